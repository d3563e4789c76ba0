/*
 * Builds the base window for report dialogs: a white panel with Print and Exit tool buttons on
 * top, a vertical layout below for a subclass's own choices, and optional month and year boxes
 * filled from the database. Print calls the subclass's printReport() and turns any failure into an
 * information box. request() copies the launch defaults and overrides the fields specific to one
 * report; launch() then passes that request to CetakLaporan. Each time the widget is shown,
 * TextLimit::keepAllWhole is applied to it.
 */
#include "report/ReportDialogFrame.h"
#include "core/ButtonPicture.h"
#include "report/CetakLaporan.h"
#include "report/ReportError.h"
#include "report/ReportPeriods.h"
#include "core/AppPaths.h"
#include "core/ChildForms.h"
#include "core/Db.h"
#include "core/Prompter.h"
#include "core/TextLimit.h"

#include <QEvent>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumerak {

namespace {

QToolButton *frameButton(QWidget *parent, const char *name, const QString &caption,
                         const QString &tip, const QString &picture)
{
    // Each button is parented to the frame, shows a 32-pixel icon above its caption in bold
    // 8.25-point Tahoma, and gets its object name from the given name.
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolTip(tip);
    b->setIcon(buttonPicture(picture));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    b->setFont(f);
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, Qt::black);
    b->setPalette(pal);
    return b;
}

} // namespace

ReportDialogFrame::ReportDialogFrame(Db &db, const ReportRequest &launchDefaults, QWidget *parent)
    : QWidget(parent), m_db(db), m_defaults(launchDefaults)
{
    setWindowTitle(Prompter::defaultTitle());
    // Auto-fill is needed for the white Window colour set below to be painted behind the widget.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // The frame's own captions stay English whatever the language.
    m_print = frameButton(this, "OKButton", QStringLiteral("&Print"), QStringLiteral("Print"), QStringLiteral("print.bmp"));
    m_exit = frameButton(this, "CancelButton", QStringLiteral("E&xit"), QStringLiteral("Exit"), QStringLiteral("close.bmp"));
    connect(m_print, &QToolButton::clicked, this, &ReportDialogFrame::print);
    connect(m_exit, &QToolButton::clicked, this, &ReportDialogFrame::exit);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_print);
    buttons->addWidget(m_exit);
    buttons->addStretch();

    // m_choices exists before any subclass constructor runs, so subclasses can fill
    // choicesLayout() there; addPeriodLists() also appends its grid here.
    m_choices = new QVBoxLayout;
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(buttons);
    outer->addLayout(m_choices);
    // The trailing stretch keeps the buttons and choices at the top when the window is taller than
    // they need.
    outer->addStretch();
}

bool ReportDialogFrame::indonesian() const
{
    // Only the exact code "ID" selects Indonesian captions; any other value, including an empty
    // one, gives English.
    return m_defaults.language == QLatin1String("ID");
}

void ReportDialogFrame::addPeriodLists()
{
    // A non-null m_month means the lists were already added, so a second call does not add a
    // second grid.
    if (m_month)
        return;
    auto *grid = new QGridLayout;
    m_monthLabel = new QLabel(indonesian() ? QStringLiteral("Bulan") : QStringLiteral("Month"), this);
    m_monthLabel->setObjectName(QStringLiteral("Label1"));
    m_yearLabel = new QLabel(indonesian() ? QStringLiteral("Tahun") : QStringLiteral("Year"), this);
    m_yearLabel->setObjectName(QStringLiteral("Label2"));
    m_month = new QComboBox(this);
    m_month->setObjectName(QStringLiteral("Text1"));
    m_month->setEditable(true);
    m_year = new QComboBox(this);
    m_year->setObjectName(QStringLiteral("Text2"));
    m_year->setEditable(true);
    TextLimit::fitToColumn(m_month->lineEdit(), m_db, QStringLiteral("BB"), QStringLiteral("Bulan"));
    TextLimit::fitToColumn(m_year->lineEdit(), m_db, QStringLiteral("BB"), QStringLiteral("Tahun"));
    m_monthLabel->setBuddy(m_month);
    m_yearLabel->setBuddy(m_year);
    grid->addWidget(m_monthLabel, 0, 0);
    grid->addWidget(m_month, 0, 1);
    grid->addWidget(m_yearLabel, 1, 0);
    grid->addWidget(m_year, 1, 1);
    // Column 2 takes the spare width, so labels and boxes stay compact on the left.
    grid->setColumnStretch(2, 1);
    m_choices->addLayout(grid);

    // A ledger that cannot be read leaves the lists as far as they got; the
    // period check then stops the print with its message.
    try {
        m_month->addItems(ReportPeriods::months(m_db));
        m_year->addItems(ReportPeriods::years(m_db));
    } catch (const DbError &) {
    }
    // Both boxes are left empty after filling, so the user must choose a period; left unchosen,
    // the period fails checkPeriod().
    m_month->setCurrentIndex(-1);
    m_month->setEditText(QString());
    m_year->setCurrentIndex(-1);
    m_year->setEditText(QString());
}

bool ReportDialogFrame::checkPeriod(bool tellUser) const
{
    // Null boxes, when addPeriodLists() was never called, count as no period, so the check fails
    // rather than dereferencing them.
    const bool ok = m_month && m_year && ReportPeriods::isPeriod(m_month->currentText(), m_year->currentText());
    if (!ok && tellUser)
        Prompter::get().ask(Prompter::Ok, Prompter::Critical, QString(), ReportPeriods::periodMessage());
    return ok;
}

void ReportDialogFrame::print()
{
    // Errors from printReport(), including those from launch(), end here: DbError and ReportError
    // show their text(), any other std::exception shows what() read as UTF-8. Either way the
    // dialog stays open.
    try {
        printReport();
    } catch (const DbError &e) {
        Prompter::get().ask(Prompter::Ok, Prompter::Information, QString(), e.text());
    } catch (const ReportError &e) {
        Prompter::get().ask(Prompter::Ok, Prompter::Information, QString(), e.text());
    } catch (const std::exception &e) {
        Prompter::get().ask(Prompter::Ok, Prompter::Information, QString(), QString::fromUtf8(e.what()));
    }
}

void ReportDialogFrame::exit()
{
    // The child window the form lives in (through its scrolling holder), not
    // the form alone: that would leave an empty window with its band.
    CloseChildForm(this);
}

ReportRequest ReportDialogFrame::request(const QString &reportName, const QString &sql, const QVariantList &values,
                                         const QString &windowTitle, const QString &reportTitle) const
{
    // Starts from the shared defaults; parameters are cleared and both flags set on every call, so
    // none of their default values carry into a launch.
    ReportRequest r = m_defaults;
    r.reportName = reportName;
    r.sql = sql;
    r.values = values;
    r.windowTitle = windowTitle;
    r.reportTitle = reportTitle;
    r.parameters.clear();
    r.finishingCall = true;
    r.extraSwitch = false;
    return r;
}

void ReportDialogFrame::launch(const ReportRequest &request)
{
    CetakLaporan::launch(m_db, request, this);
}

bool ReportDialogFrame::event(QEvent *e)
{
    // The base handler runs first, so the show is fully processed before TextLimit walks the
    // widget; its result is returned unchanged.
    const bool handled = QWidget::event(e);
    if (e->type() == QEvent::Show)
        TextLimit::keepAllWhole(this);
    return handled;
}

}
