/*
 * Runs either a ledger closing or the one-time beginning set-up, depending on whether the BB table
 * holds a row. The constructor builds the widgets and then calls Form_Load, which picks the mode
 * and empties the inputs, and then rightsChanged, which gates OK. Leaving the closing-year box
 * proposes the following month. OK turns the chosen months into two-digit text through monthText
 * and hands the periods to runClosing or runSetup. Each of those runs synchronously, feeds its
 * progress to the status label through say, and on success writes the opened period into AppState.
 * m_waiting and m_textBeforeWait are shared by the held-row wait pair so the status text comes
 * back after a wait.
 */
#include "ledger/TutupPeriode.h"
#include "core/TextLimit.h"
#include "core/ButtonPicture.h"

#include "core/AppPaths.h"
#include "core/AppState.h"
#include "core/ChildForms.h"
#include "core/Helpers.h"
#include "core/ParameterLoader.h"
#include "core/Prompter.h"
#include "ledger/BeginningSetup.h"
#include "ledger/PeriodClosing.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumerak {

// Registers a factory under the key "T14"; each call builds a fresh TutupPeriode from the given
// context.
LUMERAK_REGISTER_SCREEN("T14", [](const ScreenContext &c) -> QWidget * { return new TutupPeriode(c); })

namespace {
const char *const kYellow = "color: #FFFF00;";
} // namespace

TutupPeriode::TutupPeriode(const ScreenContext &context, QWidget *parent) : ChildScreen(context, parent)
{
    setObjectName(QStringLiteral("TutupPeriode"));
    // Without auto-fill, the dark window colour set in the palette would not be painted behind the
    // child widgets.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    setPalette(pal);
    QFont f(QStringLiteral("Tahoma"), 8);
    f.setBold(true);
    setFont(f);

    // The white band across the top with the exit button and the mode title.
    auto *band = new QWidget(this);
    band->setAutoFillBackground(true);
    QPalette white = band->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    band->setPalette(white);
    m_close = new QToolButton(band);
    m_close->setObjectName(QStringLiteral("bttnClose"));
    m_close->setText(QStringLiteral("E&xit"));
    m_close->setToolTip(QStringLiteral("Exit"));
    m_close->setIcon(buttonPicture(QStringLiteral("close.bmp")));
    m_close->setIconSize(QSize(32, 32));
    m_close->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_close->setAutoRaise(true);
    m_caption = new QLabel(band);
    m_caption->setObjectName(QStringLiteral("lblCaption"));
    m_caption->setAlignment(Qt::AlignCenter);
    QFont big(QStringLiteral("Tahoma"), 12);
    big.setBold(true);
    m_caption->setFont(big);
    auto *bandLayout = new QHBoxLayout(band);
    bandLayout->addWidget(m_close);
    bandLayout->addWidget(m_caption, 1);

    auto yellowLabel = [this](const QString &name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(name);
        l->setStyleSheet(QString::fromLatin1(kYellow));
        return l;
    };
    m_lblPeriode1 = yellowLabel(QStringLiteral("LblPeriode1"), QStringLiteral("Closing For Month"));
    m_lblTh1 = yellowLabel(QStringLiteral("lblTh1"), QStringLiteral("Year :"));
    m_lblPeriode2 = yellowLabel(QStringLiteral("LblPeriode2"), QStringLiteral("And Opening For Month"));
    m_lblTh2 = yellowLabel(QStringLiteral("lblTh2"), QStringLiteral("Year :"));
    m_bl1 = new QComboBox(this);
    m_bl1->setObjectName(QStringLiteral("TxtBl1"));
    m_bl2 = new QComboBox(this);
    m_bl2->setObjectName(QStringLiteral("TxtBl2"));
    // Both month combos are editable so a month can be typed, but NoInsert keeps typed text out of
    // the twelve-item list that Form_Load fills.
    for (QComboBox *c : {m_bl1, m_bl2}) {
        c->setEditable(true);
        TextLimit::fit(c->lineEdit(), 20); // a month's name
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    m_tgl1 = new QLineEdit(this);
    m_tgl1->setObjectName(QStringLiteral("txtTgl1"));
    m_tgl2 = new QLineEdit(this);
    m_tgl2->setObjectName(QStringLiteral("TxtTgl2"));
    for (QLineEdit *e : {m_tgl1, m_tgl2})
        TextLimit::fit(e, 6);
    // Only the closing year box is watched: leaving it fills the opening month and year through
    // eventFilter, and the opening boxes otherwise take whatever is typed.
    m_tgl1->installEventFilter(this);
    m_check1 = new QCheckBox(QStringLiteral("Yearly Closing"), this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check2 = new QCheckBox(QStringLiteral("&Beginning Setup"), this);
    m_check2->setObjectName(QStringLiteral("Check2"));
    // The beginning set-up box never takes a click; Form_Load ticks and shows it only to mark
    // set-up mode.
    m_check2->setEnabled(false);
    for (QCheckBox *c : {m_check1, m_check2})
        c->setStyleSheet(QString::fromLatin1(kYellow));
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("bttnOk"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("bttnCancel"));
    m_ket = new QLabel(this);
    m_ket->setObjectName(QStringLiteral("lblKet"));
    m_ket->setStyleSheet(QStringLiteral("color: white;"));
    m_ket->setWordWrap(true);
    m_ket->setMinimumHeight(40);

    auto *grid = new QGridLayout;
    grid->addWidget(m_lblPeriode1, 0, 0);
    grid->addWidget(m_bl1, 0, 1);
    grid->addWidget(m_lblTh1, 0, 2);
    grid->addWidget(m_tgl1, 0, 3);
    grid->addWidget(m_ok, 0, 4);
    grid->addWidget(m_lblPeriode2, 1, 0);
    grid->addWidget(m_bl2, 1, 1);
    grid->addWidget(m_lblTh2, 1, 2);
    grid->addWidget(m_tgl2, 1, 3);
    grid->addWidget(m_cancel, 1, 4);
    grid->addWidget(m_check1, 2, 0);
    grid->addWidget(m_check2, 2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(band);
    layout->addLayout(grid);
    layout->addWidget(m_ket);

    connect(m_ok, &QPushButton::clicked, this, &TutupPeriode::bttnOk_Click);
    connect(m_cancel, &QPushButton::clicked, this, &TutupPeriode::bttnCancel_Click);
    // The Exit tool button and Cancel share one slot, so both leave the screen the same way.
    connect(m_close, &QToolButton::clicked, this, &TutupPeriode::bttnCancel_Click);

    // Form_Load runs before rightsChanged, so the mode and texts are settled before OK is enabled
    // or disabled by the user's rights.
    Form_Load();
    rightsChanged();
}

// OK is only disabled here; bttnOk_Click checks the same right again, since the slot is public and
// can be called without the button.
void TutupPeriode::rightsChanged()
{
    // Closing and the beginning set-up move the ledger: they need the right to add.
    m_ok->setEnabled(rights().add);
}

// Decides the mode and resets every input. Set-up mode is chosen when there is no database, or
// when the probe on BB returns an invalid value because no row came back. In set-up mode the
// closing-month row and the yearly box are hidden, so only the period to open is asked for.
void TutupPeriode::Form_Load()
{
    const AppState &s = AppState::instance();
    if (s.indonesian()) {
        m_lblPeriode1->setText(QStringLiteral("Tutup untuk bulan"));
        m_lblTh1->setText(QStringLiteral("Tahun"));
        m_lblPeriode2->setText(QStringLiteral("Dan buka untuk bulan"));
        m_lblTh2->setText(QStringLiteral("Tahun"));
        m_check1->setText(QStringLiteral("Tutup Buku Tahunan"));
        m_check2->setText(QStringLiteral("Setup Awal"));
    }
    m_setupMode = !(hasDb() && db().scalar(QStringLiteral("SELECT 1 FROM BB")).isValid());
    for (QWidget *w : {static_cast<QWidget *>(m_lblPeriode1), static_cast<QWidget *>(m_lblTh1),
                       static_cast<QWidget *>(m_bl1), static_cast<QWidget *>(m_tgl1), static_cast<QWidget *>(m_check1)})
        w->setVisible(!m_setupMode);
    // Yearly closing always starts unticked, so a year-end run has to be chosen again each time
    // the screen loads.
    m_check1->setChecked(false);
    m_check2->setChecked(m_setupMode);
    m_check2->setVisible(m_setupMode);
    if (m_setupMode) {
        setWindowTitle(QStringLiteral("Creating general ledger for this period..."));
        m_caption->setText(QStringLiteral("Begining Setup"));
    } else {
        setWindowTitle(QStringLiteral("Closing previous period..."));
        m_caption->setText(QStringLiteral("[ Closing ]"));
    }
    for (QComboBox *c : {m_bl1, m_bl2}) {
        c->clear();
        for (qint16 m = 1; m <= 12; ++m)
            c->addItem(NamaBulan(m));
        // Index -1 together with an empty edit text leaves no month preselected, so OK refuses
        // until one is picked or typed.
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    m_tgl1->clear();
    m_tgl2->clear();
    m_ket->clear();
}

bool TutupPeriode::eventFilter(QObject *watched, QEvent *event)
{
    // The event is still passed to the base filter after reacting, so the line edit receives its
    // focus-out as usual.
    if (watched == m_tgl1 && event->type() == QEvent::FocusOut)
        txtTgl1_LostFocus();
    return ChildScreen::eventFilter(watched, event);
}

// Nothing is proposed unless the typed year parses as an integer. December rolls into January of
// the next year: month 12 and year 2023 give January and 2024, while month 3 and year 2024 give
// April and 2024. The opening boxes are overwritten each time the year box loses focus.
void TutupPeriode::txtTgl1_LostFocus()
{
    const int m = NoBulan(m_bl1->currentText());
    bool numeric = false;
    const int year = m_tgl1->text().trimmed().toInt(&numeric);
    if (!numeric)
        return;
    const int month = m == 12 ? 1 : m + 1;
    m_bl2->setEditText(NamaBulan(qint16(month)));
    m_tgl2->setText(QString::number(m == 12 ? year + 1 : year));
}

// Gives the two-digit month used in the period strings: whatever NoBulan returns is zero-padded,
// so 3 becomes "03". Because rightJustified never truncates, the result is always at least two
// characters.
QString TutupPeriode::monthText(const QString &typed)
{
    return QString::number(NoBulan(typed)).rightJustified(2, QLatin1Char('0'));
}

// Forces the status onto the screen during the long synchronous runs. repaint paints now, and
// processEvents lets pending paints through while excluding user input, so clicks and keys wait
// until the run is over.
void TutupPeriode::say(const QString &text)
{
    m_ket->setText(text);
    m_ket->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Only the first call of a wait saves the status text; later calls with a longer waited time just
// update the message, so the saved text is never the wait message itself.
void TutupPeriode::showHeldRowWait(qint64 waitedMs)
{
    if (!m_waiting)
        m_textBeforeWait = m_ket->text();
    m_waiting = true;
    say(Db::heldRowWaitText(waitedMs));
}

void TutupPeriode::endHeldRowWait()
{
    // Does nothing when no wait was shown, so the end callback can fire without overwriting the
    // current status.
    if (!m_waiting)
        return;
    m_waiting = false;
    say(m_textBeforeWait);
}

void TutupPeriode::showRunButtons(bool ok, bool cancel)
{
    m_ok->setVisible(ok);
    m_cancel->setVisible(cancel);
}

// Each period is month text plus year and must reach six characters after trimming. For example
// "03" + "2024" passes, while "03" + "24" gives four and is refused. In set-up mode the closing
// period is not asked for, so only the opening one is checked before runSetup.
void TutupPeriode::bttnOk_Click()
{
    if (!rights().add)
        return;
    const QString month1 = monthText(m_bl1->currentText());
    const QString year1 = m_tgl1->text();
    const QString month2 = monthText(m_bl2->currentText());
    const QString year2 = m_tgl2->text();
    Prompter &p = Prompter::get();
    if (!m_setupMode && (month1 + year1).trimmed().size() < 6) {
        p.ask(Prompter::Ok, Prompter::Information, Prompter::defaultTitle(), QStringLiteral("Select periode to be closed..."));
        return;
    }
    if ((month2 + year2).trimmed().size() < 6) {
        p.ask(Prompter::Ok, Prompter::NoIcon, Prompter::defaultTitle(), QStringLiteral("Select periode to be opened..."));
        return;
    }
    if (m_setupMode)
        runSetup(month2, year2);
    else
        runClosing(month1, year1, month2, year2);
}

// Runs only after a Yes to the confirmation. Both run buttons are hidden for the run and Cancel is
// renamed Close, which is how it reads whenever it is shown again.
void TutupPeriode::runClosing(const QString &month1, const QString &year1, const QString &month2, const QString &year2)
{
    const AppState &s = AppState::instance();
    const QString question =
        s.indonesian()
            ? QStringLiteral("Proses tutup buku akan memposting semua saldo akun ke periode berikutnya\r\n"
                             "Pastikan saldo masing-masing akun telah sesuai dan jurnal penyesuaian telah di posting\r\n"
                             "Anda yakin akan melanjutkan proses ini...?")
            : QStringLiteral("Closing Process will bring forward all balance of accounts to next period\r\n"
                             "Your all adjustments should be entered to the journals\r\n"
                             "Are you sure to continue...?");
    if (Prompter::get().ask(Prompter::YesNo, Prompter::Question, QStringLiteral("Closing "), question) !=
        Prompter::AnswerYes)
        return;
    showRunButtons(false, false);
    m_cancel->setText(QStringLiteral("&Close"));
    say(QStringLiteral("  Preparing process..."));

    // The request carries both periods and the Yearly Closing tick; the closing is given the two
    // account codes KodeAccLabaBerjalan and KodeAccLabaDitahan from AppState.
    PeriodClosing::Request request{month1, year1, month2, year2, m_check1->isChecked()};
    PeriodClosing closing(db(), {s.KodeAccLabaBerjalan, s.KodeAccLabaDitahan});
    // The watcher gets the two wait callbacks before the run starts, so a row held elsewhere shows
    // in the status text and the earlier text returns when the wait ends.
    Db::WatchingHeldRows watch(db(), {[this](qint64 waited) { showHeldRowWait(waited); },
                                      [this] { endHeldRowWait(); }});
    try {
        // The override cursor is restored on each way out of the try before any dialog, so no
        // prompt appears under a wait cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const PeriodClosing::Outcome outcome = closing.run(request, [this](const QString &t) { say(t); });
        QApplication::restoreOverrideCursor();
        if (outcome != PeriodClosing::Done) {
            // Nothing was written; only Exit remains, as after any closing that stops early.
            // The workstation follows the books: a month another closed
            // meanwhile leaves the open one in the program's state.
            const QString active = closing.activePeriod();
            ParameterLoader::takePeriode(AppState::instance(), active);
            QCoreApplication::processEvents();
            Prompter::get().ask(Prompter::Ok, Prompter::NoIcon, Prompter::defaultTitle(),
                                PeriodClosing::refusalText(outcome, request, active));
            return;
        }
    } catch (const DbError &e) {
        QApplication::restoreOverrideCursor();
        QCoreApplication::processEvents();
        // The closing was rolled back whole: the period stands as it was, and
        // the screen says so (or that it may have been done, lost at its
        // commit). A connection the user gave up was told already. The window
        // stays usable: OK runs the closing again once the books answer.
        showRunButtons(true, true);
        // Only the first line of the not-done text goes into the status label; the full text goes
        // to the dialog below.
        say(PeriodClosing::notDoneText(e).section(u'\n', 0, 0));
        // The dialog is shown only when the error has not been told already and the connection was
        // either never lost or came back. A lost connection that stayed lost gets no second
        // message.
        if ((!e.connectionLost() || e.reconnected()) && !e.told())
            Prompter::get().ask(Prompter::Ok, Prompter::Critical, Prompter::defaultTitle(), PeriodClosing::notDoneText(e));
        return;
    }
    // Reached only on Done: PeriodeAktif comes from the request, and the active month and year
    // become the opened ones as they were typed.
    AppState &state = AppState::instance();
    state.PeriodeAktif = request.openingPeriod();
    state.BulanAktif = month2;
    state.TahunAktif = year2;
    showRunButtons(true, true);
    say(QStringLiteral("Process has been completed..."));
    Prompter::get().ask(Prompter::Ok, Prompter::Information, Prompter::defaultTitle(),
                        QStringLiteral("Process has been completed..."));
}

// Runs the beginning set-up for the opening period after a Yes to the confirmation. Unlike the
// closing, it never shows OK again, so a finished or refused set-up cannot be started a second
// time from this window.
void TutupPeriode::runSetup(const QString &month2, const QString &year2)
{
    AppState &s = AppState::instance();
    const QString question =
        s.indonesian()
            ? QStringLiteral("Setup Awal akan membuat transaksi awal buku besar, \r\n"
                             "Proses ini hanya dibutuhkan sekali sebelum dapat melakukan transaksi bisnis.\r\n"
                             "Anda yakin akan melanjutkan proses ini...? ")
            : QStringLiteral("Beginning setup will generate beginning transaction for ledger account, \r\n"
                             "This process is required only once before first transaction.\r\n"
                             "Are you sure to continue...? ");
    if (Prompter::get().ask(Prompter::YesNo, Prompter::Question, QStringLiteral("Closing and Setup "), question) !=
        Prompter::AnswerYes)
        return;
    // The opening date is the first of the month; a period that makes no date is refused before anything runs.
    bool yearOk = false;
    const int year = year2.trimmed().toInt(&yearOk);
    // A year that does not parse becomes 0, and QDate treats year 0 as invalid, as it does month
    // "00" or "13"; "02" with "2024" gives 1 February 2024.
    const QDate openingDate(yearOk ? year : 0, month2.toInt(), 1);
    if (!openingDate.isValid()) {
        Prompter::get().ask(Prompter::Ok, Prompter::NoIcon, Prompter::defaultTitle(),
                            QStringLiteral("Select periode to be opened..."));
        return;
    }
    showRunButtons(false, false);
    m_cancel->setText(QStringLiteral("&Close"));
    // Month then year, e.g. "022024", the same form later stored as PeriodeAktif.
    const QString periode = month2 + year2;
    say(QStringLiteral("Begining setup process now in progress, please wait...  (") + periode + QLatin1Char(')'));

    // The set-up's settings are copied from the signed-in state, including whether the general
    // ledger is in use.
    BeginningSetup::Settings settings;
    settings.withLedger = s.ledgerInUse();
    settings.noUser = s.SesiNoUser;
    settings.kodePerusahaan = s.SesiKodePerusahaan;
    settings.kodeCabang = s.SesiKodeCabang;
    settings.bahasa = s.Bahasa;
    settings.kodeMataUang = s.KodeMataUang;
    settings.kodeAccLabaBerjalan = s.KodeAccLabaBerjalan;
    BeginningSetup setup(db(), settings);
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Item texts come thick and fast: repaint at most every tenth of a second.
        QElapsedTimer shown;
        shown.start();
        const BeginningSetup::Outcome outcome =
            setup.run({openingDate, month2, year2}, [this, &shown](const QString &t) {
                // Each message is set on the label at once but painted through say only when 100
                // ms have passed since the last paint, and the timer is then restarted. A burst of
                // items within one interval therefore leaves just the latest text, painted at the
                // next due message.
                m_ket->setText(t);
                if (shown.elapsed() >= 100) {
                    say(t);
                    shown.restart();
                }
            });
        QApplication::restoreOverrideCursor();
        if (outcome != BeginningSetup::Done) {
            // A refusal leaves the status empty and only Close visible.
            m_ket->clear();
            showRunButtons(false, true);
            Prompter::get().ask(Prompter::Ok, Prompter::Information, Prompter::defaultTitle(),
                                setup.refusalText(outcome));
            return;
        }
    } catch (const DbError &e) {
        QApplication::restoreOverrideCursor();
        QCoreApplication::processEvents();
        // The set-up was rolled back whole: nothing of it stays.
        Prompter::get().ask(Prompter::Ok, Prompter::Critical, Prompter::defaultTitle(), e.text());
        return;
    }
    // Only on Done: the program's period moves to the opened one, and the set-up's closing text
    // replaces the progress, with only Close left visible.
    s.PeriodeAktif = periode;
    s.BulanAktif = month2;
    s.TahunAktif = year2;
    say(setup.closingText());
    showRunButtons(false, true);
}

// When the screen sits in a child window it is closed through the child-form handling; otherwise
// it closes as a plain widget.
void TutupPeriode::bttnCancel_Click()
{
    if (childWindowOf(this))
        CloseChildForm(this);
    else
        close();
}

} // namespace lumerak
