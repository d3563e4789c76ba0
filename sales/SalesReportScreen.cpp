/*
 * Builds the widgets the sales report screens share and guards their launch. buildRequest checks
 * the window's view right and only then asks the subclass's buildSalesReport for the request. The
 * widget factories create children of the dialog with a bold 8.25-point font and an object name.
 * Subclasses lay them out with layKindsAndDates and move options into frames, and they call
 * resetDates and datesInOrder around the two date pickers.
 */
#include "sales/SalesReportScreen.h"
#include "core/AppState.h"
#include "core/DatePattern.h"
#include "core/Prompter.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lumerak {

SalesReportScreen::SalesReportScreen(const ScreenContext &context, QWidget *parent)
    : ReportDialog(context, parent)
{
    // An empty application name keeps the title the dialog already has.
    setWindowTitle(AppState::instance().NamaAplikasi.isEmpty() ? windowTitle() : AppState::instance().NamaAplikasi);
}

std::optional<ReportRequest> SalesReportScreen::buildRequest()
{
    // The window's own right, whatever command was opened since.
    if (!rights().view) {
        // The refusal is an Ok-only prompt, and no request is returned, so nothing is printed.
        Prompter::get().ask(Prompter::Ok, Prompter::NoIcon, QString(), QStringLiteral("You do not have access"));
        return std::nullopt;
    }
    return buildSalesReport();
}

QLabel *SalesReportScreen::band(const char *name, const QString &text)
{
    QLabel *l = label(name, text);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("background: #000080; color: white; padding: 2px"));
    return l;
}

QRadioButton *SalesReportScreen::kindOption(const char *name, const QString &text)
{
    QRadioButton *o = option(name, text);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    o->setFont(f);
    o->setStyleSheet(QStringLiteral("QRadioButton { background: #80FF80; padding: 3px }"));
    return o;
}

QRadioButton *SalesReportScreen::option(const char *name, const QString &text)
{
    auto *o = new QRadioButton(text, this);
    o->setObjectName(QLatin1String(name));
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    o->setFont(f);
    return o;
}

QLabel *SalesReportScreen::label(const char *name, const QString &text)
{
    auto *l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    l->setFont(f);
    return l;
}

QDateEdit *SalesReportScreen::datePicker(const char *name)
{
    auto *d = new QDateEdit(this);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    // The app's date pattern is turned into a Qt display format. When that gives an empty pattern,
    // the picker keeps Qt's own format.
    const QString pattern = DatePattern::toQtFormat(AppState::instance().FormatTanggal);
    if (!pattern.isEmpty())
        d->setDisplayFormat(pattern);
    d->setMinimumWidth(120);
    return d;
}

QFrame *SalesReportScreen::levelFrame(const QList<QRadioButton *> &levels)
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    auto *column = new QVBoxLayout(frame);
    // Auto-exclusive radio buttons exclude only siblings of the same parent. Moving the levels
    // into the frame therefore keeps a level choice from clearing the kind options that stay on
    // the dialog.
    for (QRadioButton *o : levels) {
        o->setParent(frame); // a group of their own
        column->addWidget(o);
    }
    return frame;
}

QFrame *SalesReportScreen::sortFrame(const char *name, QRadioButton *&byId, QRadioButton *&byPhone, QRadioButton *&byName)
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QLatin1String(name));
    byId = option("OptionID", QStringLiteral("By ID"));
    byPhone = option("OptionPhone", QStringLiteral("By Phone"));
    byName = option("OptionName", QStringLiteral("By Name"));
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton *o : {byId, byPhone, byName}) {
        // Re-parented like the levels, so the three sort options exclude only each other.
        o->setParent(frame);
        row->addWidget(o);
    }
    return frame;
}

int SalesReportScreen::layKindsAndDates(QGridLayout *grid, QLabel *kindsHeading, const QList<QRadioButton *> &kinds,
                                        QLabel *criteriaHeading, QLabel *fromLabel, QDateEdit *from, QLabel *toLabel,
                                        QDateEdit *to, QFrame *levels)
{
    // Row 0 holds the kinds heading across three columns, and each kind then takes its own row.
    grid->addWidget(kindsHeading, 0, 0, 1, 3);
    int row = 1;
    for (QRadioButton *o : kinds)
        grid->addWidget(o, row++, 0, 1, 3);
    grid->addWidget(criteriaHeading, row++, 0, 1, 3);
    grid->addWidget(fromLabel, row, 0);
    grid->addWidget(from, row, 1);
    // The level frame spans the from and to rows in column 2. Worked example with three kinds:
    // heading row 0, kinds rows 1 to 3, criteria row 4, from row 5, to row 6, and 7 is returned.
    grid->addWidget(levels, row, 2, 2, 1);
    grid->addWidget(toLabel, ++row, 0);
    grid->addWidget(to, row++, 1);
    // Column 3 is empty and takes all extra width, so the three used columns keep their natural
    // size.
    grid->setColumnStretch(3, 1);
    return row;
}

void SalesReportScreen::resetDates(QDateEdit *from, QDateEdit *to)
{
    const QDate today = QDate::currentDate();
    for (QDateEdit *d : {from, to}) {
        // The range is set before the date, so today lies inside the range it is set into.
        d->setDateRange(firstDate(), today);
        d->setDate(today);
    }
}

bool SalesReportScreen::datesInOrder(const QDate &from, const QDate &to)
{
    // Equal dates pass, so a report from today to today is allowed.
    if (to >= from)
        return true;
    Prompter::get().ask(Prompter::Ok, Prompter::NoIcon, QString(), AppState::instance().PesanTanggal);
    return false;
}

} // namespace lumerak
