/*
 * Builds the screen registered as "T13", which runs the batch journal-and-posting job. The
 * constructor builds the Process and Exit buttons, the date box, eight kind check boxes and a
 * status list, then calls Form_Load to set captions and starting values and rightsChanged to
 * enable Process. cmdProses_Click gathers the ticked kinds and builds a JournalRunContext, then
 * hands both to BatchJournalRun. The run's line callback feeds addLine. While a
 * Db::WatchingHeldRows guard is alive, waits on held rows reach showHeldRowWait and
 * endHeldRowWait, which update one reused list item. Each of these repaints and processes pending
 * events itself, because the run holds the GUI thread.
 */
#include "ledger/JurnalOffLine.h"
#include "core/ButtonPicture.h"

#include "core/AppPaths.h"
#include "core/AppState.h"
#include "core/ChildForms.h"
#include "ledger/BatchJournalRun.h"
#include "ledger/JournalKind.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumerak {

// The factory is registered under "T13"; the screen registry creates the screen from this key.
LUMERAK_REGISTER_SCREEN("T13", [](const ScreenContext &c) -> QWidget * { return new JurnalOffLine(c); })

namespace {
// Builds a flat tool button with a 32x32 picture and the caption under it; the object name is set
// so the button can be found by name.
QToolButton *imageButton(QWidget *parent, const QString &name, const QString &caption, const QString &tip,
                         const QString &picture)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(tip);
    b->setIcon(buttonPicture(picture));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    return b;
}
} // namespace

JurnalOffLine::JurnalOffLine(const ScreenContext &context, QWidget *parent) : ChildScreen(context, parent)
{
    setObjectName(QStringLiteral("JurnalOffLine"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    QFont f(QStringLiteral("Verdana"), 8);
    f.setBold(true);
    setFont(f);

    m_process = imageButton(this, QStringLiteral("cmdProses"), QStringLiteral("&Process"), QStringLiteral("Process"),
                            QStringLiteral("process.bmp"));
    m_exit = imageButton(this, QStringLiteral("CancelButton"), QStringLiteral("E&xit"), QStringLiteral("Exit"),
                         QStringLiteral("close.bmp"));
    connect(m_process, &QToolButton::clicked, this, &JurnalOffLine::cmdProses_Click);
    connect(m_exit, &QToolButton::clicked, this, &JurnalOffLine::CancelButton_Click);

    m_lblTgl = new QLabel(QStringLiteral("Transaction Date"), this);
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("TxtTglTrans"));
    m_date->setCalendarPopup(true);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    m_lblJenis = new QLabel(QStringLiteral("Transaction Type"), frame);
    m_lblJenis->setAlignment(Qt::AlignCenter);
    m_lblJenis->setFrameShape(QFrame::Box);
    auto *grid = new QGridLayout(frame);
    grid->addWidget(m_lblJenis, 0, 0, 1, 2);
    // Boxes 1-4 in the left column, 5-8 in the right, as the screen has always shown them.
    for (int box = 1; box <= 8; ++box) {
        // The boxes get English captions here; Form_Load sets them again in the session language.
        auto *c = new QCheckBox(JournalKind::caption(JournalKind::fromBox(box), false), frame);
        c->setObjectName(QStringLiteral("Check%1").arg(box));
        m_checks[box - 1] = c;
        // Worked example: box 6 lands in row 1 + (5 % 4) = 2, column 5 / 4 = 1; row 0 holds the
        // frame's caption label across both columns.
        grid->addWidget(c, 1 + (box - 1) % 4, (box - 1) / 4);
    }

    m_status = new QListWidget(this);
    m_status->setObjectName(QStringLiteral("txtStatus"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_process);
    buttons->addWidget(m_exit);
    buttons->addStretch();
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(m_lblTgl);
    dateRow->addWidget(m_date);
    dateRow->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(dateRow);
    layout->addWidget(frame);
    layout->addWidget(m_status, 1);

    // Form_Load needs every widget already built, and rightsChanged comes last so that Process
    // matches the user's rights from the start.
    Form_Load();
    rightsChanged();
}

void JurnalOffLine::rightsChanged()
{
    // The run writes and posts journals: it needs the right to add, as posting does elsewhere.
    m_process->setEnabled(rights().add);
}

void JurnalOffLine::Form_Load()
{
    const AppState &s = AppState::instance();
    // The application name from the session is the title, or the product name when that is empty.
    setWindowTitle(s.NamaAplikasi.isEmpty() ? AppState::productName() : s.NamaAplikasi);
    const bool id = s.indonesian();
    if (id) {
        m_lblTgl->setText(QStringLiteral("Tgl. Transaksi"));
        m_lblJenis->setText(QStringLiteral("Jenis Transaksi"));
    }
    for (int box = 1; box <= 8; ++box) {
        m_checks[box - 1]->setText(JournalKind::caption(JournalKind::fromBox(box), id));
        // Every box starts unticked, the date starts at today and the status list starts empty on
        // each load.
        m_checks[box - 1]->setChecked(false);
    }
    m_date->setDate(QDate::currentDate());
    m_status->clear();
}

void JurnalOffLine::addLine(const QString &line)
{
    m_status->addItem(line);
    m_status->scrollToBottom();
    // The run holds the thread; repaint now so the progress shows while it works.
    m_status->repaint();
    // Paint and timer events run, but clicks and key presses are not processed here, so Process
    // and Exit cannot be pressed while the run is going.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void JurnalOffLine::showHeldRowWait(qint64 waitedMs)
{
    // One list item is made per wait and reused, so repeated wait callbacks rewrite the same last
    // line instead of adding lines.
    if (!m_waitLine) {
        m_waitLine = new QListWidgetItem(m_status);
        m_status->scrollToBottom();
    }
    // The item's text comes from Db::heldRowWaitText for the milliseconds waited so far.
    m_waitLine->setText(Db::heldRowWaitText(waitedMs));
    m_status->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void JurnalOffLine::endHeldRowWait()
{
    // Deleting the item takes it out of the list; the reset to null lets the next wait create a
    // fresh line.
    delete m_waitLine;
    m_waitLine = nullptr;
}

void JurnalOffLine::cmdProses_Click()
{
    // The slot is public and can be invoked without the button, so the add right is checked again
    // here.
    if (!rights().add)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Each run starts with an empty status list.
    m_status->clear();
    // A set keeps each kind once; the run, not the order of ticking, decides the order in which
    // kinds are processed.
    QSet<JournalKind::Kind> ticked;
    for (int box = 1; box <= 8; ++box)
        if (m_checks[box - 1]->isChecked())
            ticked.insert(JournalKind::fromBox(box));

    const AppState &s = AppState::instance();
    JournalRunContext context;
    context.transactionDate = m_date->date();
    context.today = QDate::currentDate();
    context.ledger = LedgerContext::signedIn();
    // With nothing ticked or no database, no run starts and the list stays empty.
    if (!ticked.isEmpty() && hasDb()) {
        // The guard lives only for this block, so the held-row callbacks into this screen stop
        // when the run ends.
        Db::WatchingHeldRows watch(db(), {[this](qint64 waited) { showHeldRowWait(waited); },
                                          [this] { endHeldRowWait(); }});
        // The transaction date is also passed as text in the session's date format.
        BatchJournalRun run(db(), context, s.formatDate(context.transactionDate));
        run.run(ticked, [this](const QString &line) { addLine(line); });
    }
    QApplication::restoreOverrideCursor();
}

void JurnalOffLine::CancelButton_Click()
{
    // Inside a child window the screen closes through CloseChildForm; on its own it closes as a
    // plain widget.
    if (childWindowOf(this))
        CloseChildForm(this);
    else
        close();
}

} // namespace lumerak
