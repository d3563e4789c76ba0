/*
 * Builds the column captions and width shares of the line grids for each kind of document and each
 * language (LineGridLayout), and serves a list of DocumentLine rows to a QTableView as a table
 * model. Every mutator shown keeps at least one line, and a trailing blank line serves as the row
 * where the next line is keyed. cellText formats each column from the layout: hand-over layouts
 * reuse the price, sub total and express columns for the handed quantity and the item counters,
 * and return layouts show the factor in the merk column. lines() hands back only the filled rows,
 * and applyTo turns the layout's shares into pixel widths and hidden columns.
 */
#include "documents/LineModel.h"
#include "core/Formats.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QTableView>
#include <cmath>

namespace lumerak {

// Starts from the thirteen sales captions, then adjusts them per Headers value. Packing and
// Delivery rename column 4, and every layout but Prices renames columns 5 and 6 to item counters.
// Purchases, Returns and PurchaseReturns then replace the whole caption and width lists, which
// discards those earlier changes.
LineGridLayout LineGridLayout::forDocument(bool indonesian, const QString &symbol, Headers headers)
{
    LineGridLayout l;
    // With symbol "$", this yields captions such as "Express ($)".
    const QString sym = QLatin1Char('(') + symbol + QLatin1Char(')');
    if (indonesian)
        l.captions = {QStringLiteral("Kode"), QStringLiteral("N a m a   I t e m"), QStringLiteral("Qty"),
                      QStringLiteral("Unit"), QStringLiteral("Harga @"), QStringLiteral("Sub Total"),
                      QStringLiteral("Express ") + sym, QStringLiteral("Total") + sym, QStringLiteral("Dis ") + sym,
                      QStringLiteral("Amount"), QStringLiteral("Diskripsi"), QStringLiteral("Remark"),
                      QStringLiteral("Kd. Harga")};
    else
        l.captions = {QStringLiteral("Code"), QStringLiteral("I t e m  N a m e"), QStringLiteral("Qty"),
                      QStringLiteral("Unit"), QStringLiteral("Price @"), QStringLiteral("Sub Total"),
                      QStringLiteral("Express ") + sym, QStringLiteral("Total ") + sym, QStringLiteral("Disc ") + sym,
                      QStringLiteral("Amount"), QStringLiteral("Description"), QStringLiteral("Remark"),
                      QStringLiteral("Special")};
    if (headers == Packing)
        l.captions[4] = indonesian ? QStringLiteral("Pengepakan") : QStringLiteral("Packaging");
    if (headers == Delivery)
        l.captions[4] = indonesian ? QStringLiteral("Pengiriman") : QStringLiteral("Delivery");
    // For example, Packing in English ends up with "Packaging", "Item-" and "Tot. Items" in
    // columns 4 to 6.
    if (headers != Prices) {
        l.captions[5] = QStringLiteral("Item-");
        l.captions[6] = QStringLiteral("Tot. Items");
    }
    // Each share is a fraction of the view's width that applyTo turns into pixels. A share of 0
    // hides the column.
    l.widths = {0.1, 0.2, 0.05, 0.05, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.2, 0.3, 0.04};
    l.headers = headers;
    if (headers == Purchases) {
        // Nine columns: code, name, quantity, unit, price, sub total, discount, amount, description.
        const QString money = QStringLiteral(" (") + symbol + QLatin1Char(')');
        if (indonesian)
            l.captions = {QStringLiteral("Kode"), QStringLiteral("N a m a   I t e m"), QStringLiteral("Qty"),
                          QStringLiteral("Satuan"), QStringLiteral("Harga Satuan"), QStringLiteral("Sub Total"),
                          QString(), QString(), QStringLiteral("Diskon") + money, QStringLiteral("Jumlah") + money,
                          QStringLiteral("Remark"), QString(), QString()};
        else
            l.captions = {QStringLiteral("Code"), QStringLiteral("I t e m  N a m e"), QStringLiteral("Qty"),
                          QStringLiteral("Unit"), QStringLiteral("Price @"), QStringLiteral("Sub Total"),
                          QString(), QString(), QStringLiteral("Disc") + money, QStringLiteral("Amount") + money,
                          QStringLiteral("Description"), QString(), QString()};
        // Zero shares hide columns 6, 7, 11 and 12, the same ones given empty captions, which
        // leaves the nine columns listed above.
        l.widths = {0.1, 0.2, 0.04, 0.05, 0.1, 0.1, 0, 0, 0.1, 0.1, 0.2, 0, 0};
    }
    if (headers == Returns) {
        if (indonesian)
            l.captions = {QStringLiteral("Kode"), QStringLiteral("N a m a   I t e m"), QStringLiteral("Qty"),
                          QStringLiteral("Satuan"), QStringLiteral("Harga @"), QString(), QString(),
                          QStringLiteral("Bruto"), QStringLiteral("Diskom"), QStringLiteral("TOTAL"),
                          QStringLiteral("QTY @"), QString(), QString()};
        else
            l.captions = {QStringLiteral("Code"), QStringLiteral("I t e m  N a m e"), QStringLiteral("Qty"),
                          QStringLiteral("Unit"), QStringLiteral("Unit Price"), QString(), QString(),
                          QStringLiteral("Gross"), QStringLiteral("Discount"), QStringLiteral("TOTAL"),
                          QStringLiteral("QTY @"), QString(), QString()};
        // Columns 5, 6, 11 and 12 are hidden. The caption "QTY @" sits over the column that
        // cellText fills with the line's factor when the layout has return columns.
        l.widths = {0.10, 0.20, 0.08, 0.08, 0.10, 0, 0, 0.12, 0.10, 0.12, 0.10, 0, 0};
    }
    if (headers == PurchaseReturns) {
        if (indonesian)
            l.captions = {QStringLiteral("Kode"), QStringLiteral("N a m a   I t e m"), QStringLiteral("Qty"),
                          QStringLiteral("Satuan"), QStringLiteral("Harga @"), QString(), QString(),
                          QStringLiteral("Bruto"), QStringLiteral("Diskon"), QStringLiteral("Total"),
                          QStringLiteral("QTY @"), QString(), QString()};
        else
            l.captions = {QStringLiteral("Code"), QStringLiteral("I t e m  N a m e"), QStringLiteral("Qty"),
                          QStringLiteral("Unit"), QStringLiteral("Price"), QString(), QString(),
                          QStringLiteral("Gross"), QStringLiteral("Discount"), QStringLiteral("Total"),
                          QStringLiteral("QTY @"), QString(), QString()};
        // Same shares as Returns; only the captions differ.
        l.widths = {0.10, 0.20, 0.08, 0.08, 0.10, 0, 0, 0.12, 0.10, 0.12, 0.10, 0, 0};
    }
    return l;
}

// Captions for the packing and delivery windows. Browse keeps the ordinary layout. Every other
// state turns on handOverColumns and renames the quantity, hand-over and counter columns, and
// Entry takes its own set of captions.
LineGridLayout LineGridLayout::forHandOver(bool id, const QString &symbol, HandOver stage, HandOverState state)
{
    LineGridLayout l;
    const QString sym = QStringLiteral(" (") + symbol + QLatin1Char(')');
    const bool packing = stage == PackingStage;
    l.captions = {id ? QStringLiteral("Kode") : QStringLiteral("Code"),
                  id ? QStringLiteral("N a m a   I t e m") : QStringLiteral("I t e m  N a m e"),
                  QStringLiteral("Qty"),
                  QStringLiteral("Unit"),
                  id ? (packing ? QStringLiteral("Harga @") : QStringLiteral("Hargae @")) : QStringLiteral("Price @"),
                  QStringLiteral("Sub Total"),
                  QStringLiteral("Express") + sym,
                  QStringLiteral("Total") + sym,
                  (id ? (packing ? QStringLiteral("Dis") : QStringLiteral("Diskon")) : QStringLiteral("Disc")) + sym,
                  id ? QStringLiteral("Jumlah") : QStringLiteral("Amount"),
                  id ? QStringLiteral("Diskripsi") : QStringLiteral("Description"),
                  QStringLiteral("Remark"),
                  id ? QStringLiteral("Spesial") : QStringLiteral("Special")};
    l.widths = {0.1, 0.2, 0.05, 0.05, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.2, 0.3, 0.04};
    if (state == Browse)
        return l;
    // This flag makes cellText show the handed quantity in the price column and itemKe and
    // itemTotal in the sub total and express columns.
    l.handOverColumns = true;
    l.captions[5] = QStringLiteral("Item-");
    if (state == Entry) {
        l.captions[2] = id ? (packing ? QStringLiteral("Pesam") : QStringLiteral("Pesan")) : QStringLiteral("Order");
        l.captions[4] = packing ? QStringLiteral("Packaging")
                                : (id ? QStringLiteral("Kirim") : QStringLiteral("Delivering"));
        l.captions[6] = id ? QStringLiteral("Tot. Item") : QStringLiteral("Tot. Items");
        return l;
    }
    l.captions[2] = id ? QStringLiteral("Pesan") : QStringLiteral("Order");
    // The captions for states other than Entry differ from the Entry ones by a trailing space or
    // by wording. applyTo trims that space when it measures a caption.
    if (packing)
        l.captions[4] = id ? QStringLiteral("Packing ") : QStringLiteral("Packaging ");
    else if (id)
        l.captions[4] = state == Taken ? QStringLiteral("Kirim") : QStringLiteral("Kirim ");
    else
        l.captions[4] = QStringLiteral("Delivery ");
    l.captions[6] = id ? QStringLiteral("Jum. Item") : QStringLiteral("Tot. Items");
    return l;
}

// Captions for the columns past visibleColumns. headerData maps section visibleColumns + i to
// entry i, and applyTo always hides these columns.
QStringList LineGridLayout::twinCaptions()
{
    return {QStringLiteral("QTY"), QStringLiteral("QTY2"), QStringLiteral("PCS"), QStringLiteral("#Item"),
            QStringLiteral("Total"), QStringLiteral("Harga Asli")};
}

// The default layout is English with an empty symbol, so the model has captions and one row before
// any setLayout or setLines.
LineModel::LineModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_layout(LineGridLayout::forDocument(false, QString()))
{
    // The one blank row ensures that lineCount() is never 0, so addLine and the views always have
    // a last row.
    m_lines.append(DocumentLine{});
}

void LineModel::setLayout(const LineGridLayout &layout)
{
    m_layout = layout;
    // Only the captions are signalled. Hidden columns and widths change only when applyTo is
    // called again.
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void LineModel::applyTo(QTableView *view) const
{
    // Before the view is shown its viewport can still be 0 wide, so the view's own width is used
    // instead.
    const int width = view->viewport()->width() > 0 ? view->viewport()->width() : view->width();
    // Each shown column takes its share of the width, and never less than its caption.
    const QFontMetrics fm(view->horizontalHeader()->font());
    // Example: a width of 1000 and a share of 0.2 give 200 px. A caption measured at 210 px
    // instead gives 222, because 12 px of padding is added. A multi-line caption counts its widest
    // line.
    for (int c = 0; c < visibleColumns; ++c) {
        const double share = m_layout.widths.value(c);
        view->setColumnHidden(c, share <= 0);
        if (share <= 0)
            continue;
        int caption = 0;
        for (const QString &line : headerData(c, Qt::Horizontal).toString().split(QLatin1Char('\n')))
            caption = qMax(caption, fm.horizontalAdvance(line.trimmed()));
        view->setColumnWidth(c, qMax(int(width * share), caption > 0 ? caption + 12 : 0));
    }
    // The twin columns are always hidden, whatever the layout.
    for (int c = visibleColumns; c < ColumnCount; ++c)
        view->setColumnHidden(c, true);
}

int LineModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : lineCount();
}

int LineModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// Whole numbers go through Formats::plain. Fractions are printed to six decimals, then trailing
// zeros are cut, so 2.5 gives "2.500000" and then "2.5".
QString LineModel::quantityText(double qty)
{
    if (qty == std::floor(qty))
        return Formats::plain(qty);
    return QString::number(qty, 'f', 6).remove(QRegularExpression(QStringLiteral("0+$")));
}

// On a blank row, amount() leaves a zero cell empty, while blankZero() shows "0". Filled rows are
// always formatted as amounts.
QString LineModel::cellText(int row, int column) const
{
    const DocumentLine &l = m_lines.at(row);
    const bool blank = l.isBlank();
    auto amount = [&](double v) { return blank && v == 0 ? QString() : Formats::amount(v); };
    // An empty row shows "0" in price, sub total and express.
    auto blankZero = [&](double v) { return blank && v == 0 ? QStringLiteral("0") : Formats::amount(v); };
    const bool returns = m_layout.returnColumns();
    // A purchase grid's empty row: "0" in discount, amount and remark too.
    const bool purchases = m_layout.headers == LineGridLayout::Purchases;
    // This check runs before the switch, so on a purchase grid these three cells read "0" whatever
    // the blank line holds.
    if (blank && purchases && (column == ColDisc || column == ColAmount || column == ColMerk))
        return QStringLiteral("0");
    switch (column) {
    case ColKode: return l.kodeBrg;
    case ColNama: return l.diskripsi;
    // A return's quantities carry two decimals ("#,##0.#0"), as its amounts.
    case ColQty: return blank ? QString() : returns ? Formats::amount(l.qty) : quantityText(l.qty);
    case ColSatuan: return l.satuan;
    case ColHarga:
        // On a hand-over grid the price column shows what is handed over, and the sub total and
        // express columns show the line's item number and item total (0 on the blank row).
        return m_layout.handOverColumns ? quantityText(l.handed) : blankZero(l.harga);
    case ColSubTotal:
        return m_layout.handOverColumns ? QString::number(blank ? 0 : l.itemKe) : blankZero(l.subTotal);
    case ColExpress:
        return m_layout.handOverColumns ? QString::number(blank ? 0 : l.itemTotal) : blankZero(l.express);
    case ColGross: return amount(l.gross);
    case ColDisc: return amount(l.disc);
    case ColAmount: return amount(l.amount);
    case ColMerk:
        // Return layouts show the factor here as an amount, and nothing on the blank row.
        if (returns)
            return blank ? QString() : Formats::amount(l.faktor);
        return l.merk;
    case ColRemark: return l.remark;
    case ColSpecial: return l.special;
    // The twin columns stay empty on the blank row, so its zeros never show.
    case ColPanjang: return blank ? QString() : QString::number(l.panjang);
    case ColLebar: return blank ? QString() : QString::number(l.lebar);
    case ColFaktor: return blank ? QString() : QString::number(l.faktor);
    case ColItemKe: return blank ? QString() : QString::number(l.itemKe);
    case ColItemTotal: return blank ? QString() : QString::number(l.itemTotal);
    case ColHargaAsli: return blank ? QString() : Formats::amount(l.hargaAsli);
    default: return {};
    }
}

QVariant LineModel::data(const QModelIndex &index, int role) const
{
    // Rows past the list and invalid indexes give an empty QVariant for every role.
    if (!index.isValid() || index.row() >= lineCount())
        return {};
    if (role == Qt::DisplayRole)
        return cellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        const int c = index.column();
        // Quantities, every column from ColHarga through ColAmount, and the factor column of
        // return layouts are right-aligned. All other columns use the view's default alignment.
        if (c == ColQty || (c >= ColHarga && c <= ColAmount) ||
            (c == ColMerk && m_layout.returnColumns()))
            return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant LineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Row headers count from 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    // A section with no caption in the layout gets an empty string from value(), not a failure.
    if (section < visibleColumns)
        return m_layout.captions.value(section);
    return LineGridLayout::twinCaptions().value(section - visibleColumns);
}

// Example: the rows A, blank, B and the blank entry row give A and B, so neither blank rows nor
// the entry row are ever handed on.
QList<DocumentLine> LineModel::lines() const
{
    QList<DocumentLine> out;
    for (int r = 0; r < lineCount(); ++r)
        if (!isEntryRow(r) && !m_lines.at(r).isBlank())
            out.append(m_lines.at(r));
    return out;
}

// This leaves exactly one blank row, whether or not the entry row is on.
void LineModel::BlankGrid()
{
    beginResetModel();
    m_lines.clear();
    m_lines.append(DocumentLine{});
    endResetModel();
}

// With the entry row off and lines given, no blank row is added, so the grid ends at the last real
// line.
void LineModel::setLines(const QList<DocumentLine> &lines)
{
    beginResetModel();
    m_lines = lines;
    if (m_lines.isEmpty() || m_entryRow)
        m_lines.append(DocumentLine{});
    endResetModel();
}

// Turning the row off leaves any trailing blank line in place. Turning it on adds a blank line
// only when the last line is filled.
void LineModel::setEntryRow(bool on)
{
    m_entryRow = on;
    if (on && (m_lines.isEmpty() || !m_lines.last().isBlank())) {
        beginInsertRows({}, lineCount(), lineCount());
        m_lines.append(DocumentLine{});
        endInsertRows();
    }
}

// A trailing blank row is filled in place; otherwise the line is appended. A fresh blank row
// always follows. Example: both [A, blank] and [A] become [A, B, blank] when B is added.
void LineModel::addLine(const DocumentLine &line)
{
    const int row = lineCount() - 1;
    if (row < 0 || !m_lines.last().isBlank()) {
        beginInsertRows({}, lineCount(), lineCount());
        m_lines.append(line);
        endInsertRows();
    } else {
        m_lines[row] = line;
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    }
    beginInsertRows({}, lineCount(), lineCount());
    m_lines.append(DocumentLine{});
    endInsertRows();
}

// A row out of range is ignored without a signal. The blank row itself can be replaced.
void LineModel::replaceLine(int row, const DocumentLine &line)
{
    if (row < 0 || row >= lineCount())
        return;
    m_lines[row] = line;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

// The entry row and blank rows are refused with false. If the last line goes, a blank row is put
// back so the model never has zero rows.
bool LineModel::removeLine(int row)
{
    if (row < 0 || row >= lineCount() || isEntryRow(row) || m_lines.at(row).isBlank())
        return false;
    beginRemoveRows({}, row, row);
    m_lines.removeAt(row);
    endRemoveRows();
    if (m_lines.isEmpty()) {
        beginInsertRows({}, 0, 0);
        m_lines.append(DocumentLine{});
        endInsertRows();
    }
    return true;
}

} // namespace lumerak
