// What the two return windows share (sales/InvoiceRetur against a sales
// invoice, purchasing/FakturRetur against a purchase invoice): the box of the
// invoice the goods go back against with its search button, the quantity a
// return line takes in the line editor, and the print of the return shown.
// A return's lines all come from its invoice; the user only cuts their
// quantities down, from 0 up to what each has left.
#pragma once

#include "core/AppState.h"
#include "core/Prompter.h"
#include "documents/DocumentLine.h"
#include "documents/LineModel.h"
#include "report/ReportRequest.h"

#include <QApplication>
#include <QList>
#include <QObject>
#include <functional>
#include <optional>

class QLineEdit;
class QToolButton;
class QWidget;

namespace lumerak {

class Db;

// Typed letters of a box come out in capitals.
void typeInCapitals(QLineEdit *box);

// The hourglass while the books are read.
struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

// The invoice box of a return and its "..." button. While the window keys a
// return, leaving the box (or Enter) takes the invoice typed over and the
// button opens the invoice search; while browsing the box is shown only and
// the button does nothing. A message box or another window taking the focus
// is no leaving of the box.
class ReturnSourceBox : public QObject {
    Q_OBJECT
public:
    ReturnSourceBox(QLineEdit *box, QToolButton *search, QObject *parent);

    std::function<bool()> keying;                      // the window keys a return
    std::function<void(const QString &)> onTakeOver;   // the number in the box, trimmed
    std::function<void()> onSearch;

    QLineEdit *box() const { return m_box; }
    QToolButton *searchButton() const { return m_search; }
    // The box typed and the button usable only while a return is keyed.
    void setKeying(bool keying);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void takeOver();
    QLineEdit *m_box;
    QToolButton *m_search;
};

// The line's amounts for a quantity typed in the editor (its share of the
// invoice line), as the grid shows them; none for a row the window has not.
// Store gives the static priced(Line); toGrid turns a Line into its grid row.
template <class Store, class Line, class ToGrid>
std::optional<DocumentLine> returnLineFor(const QList<Line> &lines, int row, double qty, ToGrid toGrid)
{
    if (row < 0 || row >= lines.size())
        return std::nullopt;
    Line l = lines.at(row);
    l.qty = qty;
    return toGrid(Store::priced(l));
}

// A quantity typed for a return line: from 0 up to what the line has left
// (more is refused with Store::aboveRemaining() and changes nothing); the line
// is priced again and its grid row replaced. Store gives the static
// withinLeft(Line, qty), aboveRemaining() and priced(Line).
template <class Store, class Line, class ToGrid>
bool takeReturnQuantity(QList<Line> &lines, int row, double qty, LineModel &grid, ToGrid toGrid)
{
    if (row < 0 || row >= lines.size())
        return false;
    if (!Store::withinLeft(lines.at(row), qty)) {
        Prompter::get().tell(Store::aboveRemaining(), AppState::instance().JudulPesan);
        return false;
    }
    Line changed = lines.at(row);
    changed.qty = qty;
    lines[row] = Store::priced(changed);
    grid.replaceLine(row, toGrid(lines.at(row)));
    return true;
}

// How a return window shows its report; tests put their own in place. True once produced.
using ReportPrinter = std::function<bool(Db &db, const ReportRequest &request)>;

// The print of the return shown: the window's Print command is hidden while
// the report is made, the report shown in its preview (or handed to printer),
// and the command shown again whatever happened.
void printReturn(Db &db, const ReportRequest &request, QToolButton *printCommand, const ReportPrinter &printer,
                 QWidget *parent);

} // namespace lumerak
