// What the two return windows share (sales/InvoiceRetur, T05, against a sales
// invoice; purchasing/FakturRetur, T08, against a purchase invoice): the box
// of the invoice the goods go back against with its "..." search button
// (ReturnSourceBox: typed in capitals; leaving it or Enter takes the invoice
// over while a return is keyed), the lines and totals the window keeps, and
// the print of the return shown (printReturn, through a ReportPrinter tests
// put in place). A return's lines all come from its invoice; the user only
// cuts their quantities down, from 0 up to what each has left
// (ReturnLineSet: one grid row per line, a quantity beyond it refused with the
// store's text, the line priced again as its share). What the stores share
// without widgets is documents/ReturnLines.
#pragma once

#include "core/AppState.h"
#include "core/BusyPointer.h"
#include "core/Prompter.h"
#include "documents/DocumentLine.h"
#include "documents/LineModel.h"
#include "documents/ReturnLines.h"
#include "documents/TradeDocumentScreen.h"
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

// The grid row of a return line: its item, quantity, unit, price, amounts,
// sizes and place on the invoice.
template <class Line>
DocumentLine returnGridLine(const Line &r)
{
    DocumentLine l;
    l.kodeBrg = r.kodeBrg;
    l.diskripsi = r.diskripsi;
    l.qty = r.qty;
    l.satuan = r.satuan;
    l.harga = r.harga;
    l.subTotal = r.amounts.bruto;
    l.gross = r.amounts.bruto;
    l.disc = r.amounts.disc;
    l.amount = r.amounts.total;
    l.panjang = r.panjang;
    l.lebar = r.lebar;
    l.faktor = r.qty2;
    l.itemKe = r.noUrutNota;
    l.hargaAsli = r.harga;
    return l;
}

// The lines and totals into a return window's grid (no row for a new line)
// and totals boxes.
void showReturnLines(TradeDocumentScreen &window, const QList<DocumentLine> &rows);
void showReturnTotals(TradeDocumentScreen &window, const ReturnTotals &totals);

// A return's lines as its window keeps them, parallel to the grid's rows, and
// the totals shown. Store gives the static priced(Line), withinLeft(Line,
// qty), aboveRemaining() and totalsOf(lines); toGrid turns a line into its
// grid row.
template <class Store, class Line>
class ReturnLineSet {
public:
    using ToGrid = DocumentLine (*)(const Line &);
    explicit ReturnLineSet(ToGrid toGrid) : m_toGrid(toGrid) {}

    const QList<Line> &lines() const { return m_lines; }
    const ReturnTotals &totals() const { return m_totals; }
    void clear()
    {
        m_lines.clear();
        m_totals = ReturnTotals{};
    }
    // Lines with their totals (as stored, or as worked out) into the window.
    void show(TradeDocumentScreen &window, const QList<Line> &lines, const ReturnTotals &totals)
    {
        m_lines = lines;
        QList<DocumentLine> rows;
        for (const Line &l : m_lines)
            rows << m_toGrid(l);
        showReturnLines(window, rows);
        showTotals(window, totals);
    }
    // The totals of the lines as they stand now.
    void recompute(TradeDocumentScreen &window) { showTotals(window, Store::totalsOf(m_lines)); }
    // The line's amounts for a quantity typed in the editor (its share of the
    // invoice line), as the grid shows them; none for a row the window has not.
    std::optional<DocumentLine> lineFor(int row, double qty) const
    {
        if (row < 0 || row >= m_lines.size())
            return std::nullopt;
        Line l = m_lines.at(row);
        l.qty = qty;
        return m_toGrid(Store::priced(l));
    }
    // A quantity typed for a line: from 0 up to what the line has left (more
    // is refused with Store::aboveRemaining() and changes nothing); the line is
    // priced again and its grid row replaced.
    bool take(LineModel &grid, int row, double qty)
    {
        if (row < 0 || row >= m_lines.size())
            return false;
        if (!Store::withinLeft(m_lines.at(row), qty)) {
            Prompter::get().tell(Store::aboveRemaining(), AppState::instance().JudulPesan);
            return false;
        }
        Line changed = m_lines.at(row);
        changed.qty = qty;
        m_lines[row] = Store::priced(changed);
        grid.replaceLine(row, m_toGrid(m_lines.at(row)));
        return true;
    }

private:
    void showTotals(TradeDocumentScreen &window, const ReturnTotals &t)
    {
        m_totals = t;
        showReturnTotals(window, t);
    }
    ToGrid m_toGrid;
    QList<Line> m_lines;
    ReturnTotals m_totals;
};

// How a return window shows its report; tests put their own in place. True once produced.
using ReportPrinter = std::function<bool(Db &db, const ReportRequest &request)>;

// The print of the return shown: the window's Print command is hidden while
// the report is made, the report shown in its preview (or handed to printer),
// and the command shown again whatever happened.
void printReturn(Db &db, const ReportRequest &request, QToolButton *printCommand, const ReportPrinter &printer,
                 QWidget *parent);

} // namespace lumerak
