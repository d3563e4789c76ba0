// LineModel: the lines of a sales document on screen. One record per line
// (DocumentLine) behind the visible line grid (OrderGrid, thirteen columns) and
// its hidden twin (OrderGridSatuan: length, width, pieces, the line's place
// among its item's lines, their count, the item's price before any special
// price), which the view keeps as hidden columns 13 to 18. While a document is
// keyed the last row is the empty one the next line goes into.
// Amounts are shown with "#,##0.#0" and kept as numbers; a fractional
// quantity shows its decimals.
#pragma once

#include "documents/DocumentLine.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class QTableView;

namespace lumerak {

// Captions and widths (fractions of the grid's width) of the line grid's thirteen
// columns; the packing and delivery screens give their own headers. A column of
// width 0 is not shown. The return screen shows nine: code, name, quantity,
// unit, price, gross, discount, total and, in the description column, the
// line's pieces per unit ("QTY @"). A purchase grid's empty row shows "0"
// from the price to the remark.
struct LineGridLayout {
    // PurchaseReturns: the return's columns under the purchase return's own captions.
    enum Headers { Prices, Packing, Delivery, Returns, Purchases, PurchaseReturns };
    bool returnColumns() const { return headers == Returns || headers == PurchaseReturns; }
    // The packing and delivery windows: the invoice as billed (Browse), a
    // document being keyed (Entry), a new document of an invoice handed over
    // before (Taken), an invoice with its documents shown (Shown).
    enum HandOver { PackingStage, DeliveryStage };
    enum HandOverState { Browse, Entry, Taken, Shown };
    Headers headers = Prices;
    QStringList captions;    // 13
    QList<double> widths;    // 13
    // Columns 4, 5 and 6 show the quantity handed over and the line's place
    // among its item's lines (ItemKe, ItemTotal) in place of the prices.
    bool handOverColumns = false;
    static LineGridLayout forDocument(bool indonesian, const QString &currencySymbol, Headers headers = Prices);
    static LineGridLayout forHandOver(bool indonesian, const QString &currencySymbol, HandOver stage,
                                       HandOverState state);
    static QStringList twinCaptions(); // "QTY", "QTY2", "PCS", "#Item", "Total", "Harga Asli"
};

class LineModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        ColKode, ColNama, ColQty, ColSatuan, ColHarga, ColSubTotal, ColExpress, ColGross, ColDisc, ColAmount,
        ColMerk, ColRemark, ColSpecial,
        // the hidden twin
        ColPanjang, ColLebar, ColFaktor, ColItemKe, ColItemTotal, ColHargaAsli,
        ColumnCount
    };
    static constexpr int visibleColumns = ColSpecial + 1;

    explicit LineModel(QObject *parent = nullptr);

    void setLayout(const LineGridLayout &layout);
    const LineGridLayout &gridLayout() const { return m_layout; }
    // Column widths of the view from its own width; the twin columns hidden.
    void applyTo(QTableView *view) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Every row, the empty last one included.
    int lineCount() const { return int(m_lines.size()); }
    const DocumentLine &line(int row) const { return m_lines.at(row); }
    // The rows that hold a line (not the empty last one).
    QList<DocumentLine> lines() const;
    bool isEntryRow(int row) const { return m_entryRow && row == lineCount() - 1; }

    // The grid emptied to one blank row.
    void BlankGrid();
    // The lines of a stored document, without an empty row after them.
    void setLines(const QList<DocumentLine> &lines);
    // Keying: keep an empty last row for the next line.
    void setEntryRow(bool on);
    // A new line into the empty last row; a fresh empty row follows.
    void addLine(const DocumentLine &line);
    void replaceLine(int row, const DocumentLine &line);
    // Takes a line out of the grid (never the empty last row).
    bool removeLine(int row);

    // Cell texts as the grid shows them.
    static QString quantityText(double qty);
    QString cellText(int row, int column) const;

private:
    LineGridLayout m_layout;
    QList<DocumentLine> m_lines;
    bool m_entryRow = false;
};

} // namespace lumerak
