/*
 * Wires up the invoice box of a return window and fills that window's grid and totals boxes.
 * ReturnSourceBox reaches the window only through its keying, onTakeOver and onSearch functions,
 * so Enter and leaving the box both end in the same takeOver check. printReturn hides the Print
 * command while the report is made and shows it again on every way out.
 */
#include "documents/ReturnScreenParts.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "report/CetakLaporan.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QToolButton>

namespace lumerak {

void typeInCapitals(QLineEdit *box)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString &t) {
        const QString up = t.toUpper();
        if (up != t) {
            // The cursor is put back where it was, because setText would leave it at the end;
            // setText does not emit textEdited, so this handler does not run again.
            const int pos = box->cursorPosition();
            box->setText(up);
            box->setCursorPosition(pos);
        }
    });
}

ReturnSourceBox::ReturnSourceBox(QLineEdit *box, QToolButton *search, QObject *parent)
    : QObject(parent), m_box(box), m_search(search)
{
    typeInCapitals(m_box);
    m_box->installEventFilter(this);
    connect(m_box, &QLineEdit::returnPressed, this, [this] { takeOver(); });
    connect(m_search, &QToolButton::clicked, this, [this] {
        // An unset keying function counts as not keying, so the button does nothing until the
        // window sets one.
        if (keying && keying() && onSearch)
            onSearch();
    });
}

void ReturnSourceBox::setKeying(bool keyingNow)
{
    m_box->setReadOnly(!keyingNow);
    m_search->setEnabled(keyingNow);
}

void ReturnSourceBox::takeOver()
{
    // Both Enter and leaving the box come here; an unset keying or onTakeOver makes it a no-op.
    if (keying && keying() && onTakeOver)
        onTakeOver(m_box->text().trimmed());
}

bool ReturnSourceBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && event->type() == QEvent::FocusOut) {
        if (!leftForAnotherWindow(static_cast<QFocusEvent *>(event)->reason()))
            takeOver();
    }
    // The focus event is always passed on, never consumed, so the box still loses focus normally.
    return QObject::eventFilter(watched, event);
}

void showReturnLines(TradeDocumentScreen &window, const QList<DocumentLine> &rows)
{
    // The entry row is turned off before the lines go in, so no blank row for a new line follows
    // the return's rows; applyTo then lays them into OrderGrid.
    window.lines().setEntryRow(false);
    window.lines().setLines(rows);
    window.lines().applyTo(window.OrderGrid());
}

void showReturnTotals(TradeDocumentScreen &window, const ReturnTotals &t)
{
    window.TxtJumBru()->setText(Formats::amount(t.bruto));
    window.TxtJumDis()->setText(Formats::amount(t.disc));
    window.TxtJumNetto()->setText(Formats::amount(t.netto));
    window.TxtJumPPN()->setText(Formats::amount(t.ppn));
    window.txtJumTotal()->setText(Formats::amount(t.total));
}

void printReturn(Db &db, const ReportRequest &request, QToolButton *printCommand, const ReportPrinter &printer,
                 QWidget *parent)
{
    printCommand->hide();
    // The guard's destructor shows the command again even when the printer or the report launch
    // throws.
    struct ShownAgain {
        QToolButton *b;
        ~ShownAgain() { b->show(); }
    } shownAgain{printCommand};
    BusyPointer busy;
    // A printer put in place replaces the report launch; its true/false result is not used here.
    if (printer)
        printer(db, request);
    else
        CetakLaporan::launchOrTell(db, request, parent);
}

} // namespace lumerak
