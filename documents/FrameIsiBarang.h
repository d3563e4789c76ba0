// FrameIsiBarang: the line editor of the document screens. One line is keyed
// at a time — item, name, quantity, unit and sizes, price with an optional
// special price, discount, description and remark — and committed into the
// line grid ("&Add" a new line into the empty last row, "&Edit" the line taken
// back from the grid) or abandoned. The editor prices the line as it is keyed
// (LinePricing) and owns the grid's keys: a double click or Enter takes a row
// back, "." takes the current line out.
// Its number boxes (quantity, sizes, the prices, the discount) are watched by
// a NumberBoxCheck: a text that is no plain number (or a negative quantity,
// size or price) is refused as the box is left, before the line is repriced
// and the figure written back, and again at Add.
// The window that holds it (LineEditorHost) answers the questions the editor
// cannot: is a document being keyed, the express box, the customer's member
// discount, the items and units of the books.
#pragma once

#include "documents/LinePricing.h"
#include "documents/DocumentLine.h"
#include "documents/ProductLookups.h"

#include <QFrame>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace lumerak {

class Db;

class LineModel;
class LookupList;

class LineEditorHost {
public:
    virtual ~LineEditorHost() = default;
    virtual bool keyingLines() const = 0;     // the window is keying its document
    virtual bool expressTicked() const = 0;   // the document's express box
    virtual double memberDiscount() const = 0; // the customer's member discount percent
    virtual std::optional<ProductRow> findProduct(const QString &code) = 0;
    virtual LineUnits readUnits() = 0;        // the units, read once for a recompute
    // Editors that take only a quantity (quantityOnly): the line of the row
    // priced for a quantity (the editor shows it while the quantity is typed),
    // and the quantity taken into the row, checked by the window (false, told
    // why, keeps the editor open).
    virtual std::optional<DocumentLine> lineForQuantity(int row, double qty);
    virtual bool takeQuantity(int row, double qty);
};

struct LineEditorSettings {
    // The packing and delivery windows: a line of the grid is opened for its
    // quantity handed over alone (column 4), from 0 to what is left of it
    // (DocumentLine::handLimit; more gets aboveLimitMessage); "." sets it to 0.
    // Nothing is priced and no line is added.
    bool handOverLayout = false;
    QString aboveLimitMessage;
    PricingRules rules;
    bool mayChangeDiscount = false;
    QString currencySymbol;
    // Orders refuse an "&Edit" without a quantity as they refuse an "&Add";
    // invoices write a changed line as it stands.
    bool checkQuantityOnEdit = true;
    // The return screen's layout: a line of the grid is opened and only its
    // quantity is typed; the window checks and prices it (takeQuantity), no
    // line is added, and "." sets the current line's quantity to 0.
    bool quantityOnly = false;
    // The purchase side: the price is always typed (the price box is the
    // line's price); no special prices and no
    // second remark box; a line's unit must be one of its item's (else
    // unitMessage), its quantity, price and discount must be numbers, and an
    // item already on the list is added again only when the user says so.
    bool priceAlwaysOpen = false;
    bool specialPrices = true;
    bool remarkBox = true;
    bool itemUnitsOnly = false;
    QString unitMessage;
    bool numericChecks = false;
    bool askDouble = false;
    // Leaving the item box of a line opened for change refills its price,
    // unit and discount only when another item was chosen.
    bool keepLineOfSameItem = false;
};

class FrameIsiBarang : public QFrame {
    Q_OBJECT
public:
    FrameIsiBarang(LineEditorHost &host, LineModel &model, QTableView *grid, QWidget *parent = nullptr);

    void setSettings(const LineEditorSettings &settings);
    const LineEditorSettings &settings() const { return m_settings; }
    // LoadSpecialPrice and LoadProduk: the option and item lists. The item
    // list is read a page at a time (pages: ProductLookups::page), narrowed to
    // what is typed into the item box; setting it reads it again from the start
    // when it is wanted, and the box's text stays.
    void setOptions(const QList<PriceOption> &options);
    const QList<PriceOption> &options() const { return m_options; }
    using ProductPages = std::function<QList<ProductRow>(const QString &prefix, int offset, int limit)>;
    void setProductPages(const ProductPages &pages);
    LookupList *productList() const { return m_products; }

    QComboBox *TxtKodeBrg() const { return m_kode; }
    QLineEdit *TxtDiskripsi() const { return m_nama; }
    QLabel *LblQty() const { return m_lblQty; }
    QLineEdit *txtQty() const { return m_qty; }
    QLineEdit *TxtSatuan() const { return m_satuan; }
    QLabel *lblKali() const { return m_lblKali; }
    QLineEdit *txtPcs() const { return m_pcs; }
    QLabel *lblKali2() const { return m_lblKali2; }
    QLineEdit *txtPCS2() const { return m_pcs2; }
    QLineEdit *TxtUnit() const { return m_unit; }
    QLabel *Lblharga() const { return m_lblHarga; }
    QLineEdit *txtHarga() const { return m_harga; }
    QLineEdit *txtHarga2() const { return m_harga2; }
    QLineEdit *txtHargaAsli() const { return m_hargaAsli; }
    QCheckBox *chkOpsi() const { return m_chkOpsi; }
    QComboBox *txtOpsi() const { return m_opsi; }
    QLabel *LblDis() const { return m_lblDis; }
    QLineEdit *TxtDis() const { return m_dis; }
    QLineEdit *TxtDisAmount() const { return m_disAmount; }
    QLabel *lblKetExpress() const { return m_lblExpress; }
    QLineEdit *TxtExpress() const { return m_express; }
    QLabel *LblHrgTot() const { return m_lblBru; }
    QLineEdit *TxtBru() const { return m_bru; }
    QLabel *LblNetto() const { return m_lblNetto; }
    QLineEdit *TxtHrgTot() const { return m_hrgTot; }
    QLineEdit *TxtMerk() const { return m_merk; }
    QLineEdit *txtRemark() const { return m_remark; }
    QPushButton *bttnAddLine() const { return m_add; }
    QPushButton *cmdBatalLine() const { return m_batal; }

    void setCaptions(bool indonesian);
    bool editing() const; // the caption reads "&Edit"
    double typedDiscount() const { return m_typedDiscount; }

    // The editor's named members.
    void BlankLine();
    bool commitLine();      // bttnAddLine: true when the line went into the grid
    void cancelLine();      // cmdBatalLine
    void openRow(int row);  // a double click (or Enter) on a grid row
    bool removeRow(int row); // "." on the grid
    void itemLookUp();      // leaving the item box
    void CekSatuan(const QString &symbol);
    double QtyDimensi(const LineUnits &units) const;
    QString quantityShown(double qty) const;
    void UpDateHarga();
    void CekOpsiHarga();
    void optionChosen();    // the special-price box ticked, an option chosen, or the list left
    void setDiscountTyped(const QString &text); // what the user typed into the discount box

signals:
    // Lines were added, changed or taken out: the totals follow.
    void linesChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool commitHandOver();
    void openHandOver(int row, const DocumentLine &line);
    bool pricing() const; // keying, and this editor prices lines
    void lockForQuantity();
    void showLine(const DocumentLine &line);
    bool commitQuantity();
    bool zeroRow(int row);
    bool shown(QWidget *w) const;
    void moveFocus(const QList<QWidget *> &chain);
    DocumentLine lineFromEditor(const LineUnits &units, const std::optional<ProductRow> &product) const;
    bool purchaseChecks(const ProductRow &product);
public:
    // The line boxes take what the document line's columns hold; number boxes a number.
    void limitBoxes(Db &db);

private:
    // The number boxes shown hold plain numbers (or nothing); else told (NumberBoxCheck).
    bool typedNumbersArePlain();
    double basePrice() const; // the price the line is priced from
    void unitChanged();
    QString optionText() const;

    LineEditorHost &m_host;
    LineModel &m_model;
    QTableView *m_grid;
    LineEditorSettings m_settings;
    QList<PriceOption> m_options;
    ProductPages m_pages;
    LookupList *m_products = nullptr;
    double m_typedDiscount = 0;
    int m_editRow = -1;
    std::optional<ProductRow> m_product; // the item last looked up (its units give a line's factor)
    QString m_filledCode;                // the item a new line was filled from by the look-up
    bool m_filling = false;

    QComboBox *m_kode;
    QLineEdit *m_nama, *m_qty, *m_satuan, *m_pcs, *m_pcs2, *m_unit, *m_harga, *m_harga2, *m_hargaAsli;
    QLabel *m_lblKode, *m_lblNama, *m_lblQty, *m_lblSatuan, *m_lblKali, *m_lblKali2, *m_lblHarga;
    QCheckBox *m_chkOpsi;
    QComboBox *m_opsi;
    QLabel *m_lblDis, *m_lblExpress, *m_lblBru, *m_lblNetto, *m_lblMerk, *m_lblRemark;
    QLineEdit *m_dis, *m_disAmount, *m_express, *m_bru, *m_hrgTot, *m_merk, *m_remark;
    QPushButton *m_add, *m_batal;
};

} // namespace lumerak
