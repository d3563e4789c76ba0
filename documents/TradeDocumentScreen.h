// TradeDocumentScreen: what the document windows of both sides share (sales
// orders, invoices, packings, deliveries, returns; purchase orders and
// invoices): the number box and its rules (upper case, checked on leaving
// while keying), the document's date, time, tax and notes boxes, the line grid
// OrderGrid and its line editor, the running totals, the search frame with its
// status boxes (addStatusBoxes), the cancel frame and the document's cancel
// command (addCancelCommand). The tax percent box is read through
// taxRateTyped() when left and at Save: a plain percent of 0 or more, else
// PesanNumerik.
//
// The window keys its own document: its entry state is its own (another
// document window never takes it out of entry). The partner's header (the
// customer or the vendor), its tax mode, its editor settings and the side's
// own commands belong to the concrete side (sales/SalesDocumentScreen,
// purchasing/PurchaseDocumentScreen); what differs between documents of a side
// is a TradeDocumentSettings value (closeDropsKeying, numberActsOnChange,
// storedNumberEndsEntry ...). A window reads a stored document under the busy
// pointer and shows it with showStored and showStoredTotals; its store is a
// documents/StorageSlot, made on first use from the registered kind unless a
// test set its own.
#pragma once

#include "core/BusyPointer.h"
#include "core/DocumentScreen.h"
#include "documents/FrameIsiBarang.h"
#include "documents/LineModel.h"
#include "documents/ProductLookups.h"

#include <QLineEdit>
#include <QStringList>
#include <memory>
#include <type_traits>

class QCheckBox;
class QDateEdit;
class QDateTimeEdit;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace lumerak {

struct TradeDocumentSettings {
    int entryMode = 1; // this window's entry mode while it keys (sales: 1 order, 2 invoice, 3 packing, 4 delivery)
    QString numberObjectName = QStringLiteral("TxtNoSalesOrder");
    QString numberCaption = QStringLiteral("S.O. No.");
    QString numberCaptionId = QStringLiteral("No. SO");
    LineGridLayout::Headers gridHeaders = LineGridLayout::Prices;
    bool handOverEditor = false;               // packing, delivery: the editor keys column 4 alone
    bool cancelCommand = true;                 // the document's own cancel command (cancelCaption)
    bool promotionApplies = false;             // "As A Discount" options reduce lines
    bool customBoxForAnyCustomOption = true;   // see PricingRules
    QString cancelCaption = QStringLiteral("&Cancel"); // the document's own cancel command
    // The document's date and time boxes.
    QString dateObjectName = QStringLiteral("TxtTglSalesOrder");
    QString timeObjectName = QStringLiteral("txtJamSalesOrder");
    QString deleteCaption;           // the document's own delete caption; empty keeps "&Delete"
    bool checkQuantityOnEdit = true; // "&Edit" refuses a line without a quantity, as "&Add" does
    // Leaving the number box while browsing: a stored number is shown, an unknown one told and blanked.
    bool numberLeftInBrowse = false;
    // Each change of the number box's text shows the stored document it names
    // at once; without it the box acts only when left or on Enter.
    bool numberActsOnChange = true;
    // Leaving the box while keying on a stored document's number: it is shown,
    // told (PesanSudahAda) and the entry ends; without it the entry goes on
    // with Save hidden until an unused number is left in the box.
    bool storedNumberEndsEntry = true;
    // The return's line editor: a line's quantity is all that is typed.
    bool quantityOnlyEditor = false;
    // The side whose unit, price and factor an item brings into a new line.
    ProductSide productSide = ProductSide::Sales;
    // Closing the window drops a document being keyed: nothing asked, nothing saved.
    bool closeDropsKeying = false;
};

class TradeDocumentScreen : public DocumentScreen, public LineEditorHost {
    Q_OBJECT
public:
    TradeDocumentScreen(const ScreenContext &context, const TradeDocumentSettings &settings,
                        QWidget *parent = nullptr);
    ~TradeDocumentScreen() override;

    const TradeDocumentSettings &documentSettings() const { return m_base; }
    // The window's entry mode: 0 while browsing, the document's own mode while keying.
    int entryModeNow() const;
    bool keying() const { return mode() != Browse; }

    // Header
    QLabel *LblOrder() const { return m_lblNumber; }
    QLineEdit *numberBox() const { return m_number; }
    QDateEdit *dateBox() const { return m_tgl; }
    QDateTimeEdit *timeBox() const { return m_jam; }
    QLineEdit *TxtPPN() const { return m_ppn; }
    QLineEdit *TxtKet() const { return m_ket; }
    QLabel *label(const QString &objectName) const; // the header's and the status labels by name
    // Lines
    QTableView *OrderGrid() const { return m_grid; }
    LineModel &lines() { return m_model; }
    FrameIsiBarang *editor() const { return m_editor; }
    // Totals
    QLineEdit *txtTotQty() const { return m_totQty; }
    QLineEdit *TxtJumBru() const { return m_jumBru; }
    QLineEdit *TxtJumDis() const { return m_jumDis; }
    QLineEdit *TxtJumNetto() const { return m_jumNetto; }
    QLabel *LblJumPPN() const { return m_lblJumPPN; }
    QLineEdit *TxtJumPPN() const { return m_jumPPN; }
    QLineEdit *txtJumTotal() const { return m_jumTotal; }
    QLineEdit *TxtSaldo() const { return m_saldo; }
    const DocumentTotals &totals() const { return m_totals; }
    // Search status boxes
    QCheckBox *statusBox(const QString &objectName) const;
    // Cancel frame
    QFrame *FrameCancel() const { return m_cancelFrame; }
    QDateEdit *tglBatalin() const { return m_tglBatalin; }
    QLineEdit *txtKetBatalin() const { return m_ketBatalin; }
    QPushButton *CmdBatalin() const { return m_cmdBatalin; }
    QPushButton *Command2() const { return m_command2; }
    // The document's own cancel command
    QToolButton *bttnBatal() const { return m_bttnBatal; }

    void taxRateChanged();                  // leaving the tax box
    // The tax percent box, when the user keys it: a plain number of 0 or
    // more, else PesanNumerik (an empty box too) and false. Leaving the box
    // and Save check it; the windows' own validate() calls it first.
    bool taxRateTyped();
    // The running totals from the grid, shown.
    virtual void recomputeTotals();
    // The number box's rules.
    void numberChanged(const QString &text);
    // Enter in the number box, or leaving it.
    virtual void numberLeft();

    // LineEditorHost
    bool keyingLines() const override { return keying(); }
    bool expressTicked() const override { return false; }
    double memberDiscount() const override { return 0; }
    std::optional<ProductRow> findProduct(const QString &code) override;
    LineUnits readUnits() override;

protected:
    void SetBahasa() override;
    void LoadLists() override;
    void BlankForm() override;
    bool validate() override;
    void closeEvent(QCloseEvent *event) override;

    // The header's grid: the side lays out the boxes made here and its own.
    QGridLayout *headerGrid() const { return m_headerGrid; }
    // The document's cancel command, added where the side wants it among its
    // commands; greyWhenDenied: shown as a grey caption without the delete right
    // (else hidden).
    void addCancelCommand(bool greyWhenDenied = false);
    // The search's results: the grid's captions and rows; the columns named
    // are right-aligned (amounts).
    void showFound(const QStringList &captions, const QList<QStringList> &rows, const QList<int> &rightAligned);
    // The search frame's status boxes (object names and captions, in columns of four).
    void addStatusBoxes(const QStringList &names, const QStringList &captions);
    // The tax mode the totals show the tax by (1: prices include the tax).
    virtual int taxMode() const = 0;
    // The line editor's settings (pricing rules included), read when the lists are loaded.
    virtual LineEditorSettings editorSettings() const;
    // What the totals' tax box shows of the totals, by the tax mode.
    virtual double taxShown(const DocumentTotals &totals, int typeTax) const;
    // The balance of a stored document was shown.
    virtual void balanceShown(double saldo) { Q_UNUSED(saldo) }

    // The concrete document.
    virtual bool documentExists(const QString &number) = 0;
    virtual bool documentCanceled() const { return m_shownCanceled; }
    virtual void cancelCommand();          // opens the cancel frame on the shown document
    virtual void processCancel() {}        // the cancel frame's Process

    // Showing a stored document.
    void showStoredTotals(const DocumentTotals &stored, int typeTax, qint64 pieces);
    // A stored header's figures as totals: gross, discount, net, tax, total,
    // balance, paid and (the sales side) express; the pieces as given.
    template <typename Header>
    static DocumentTotals storedTotals(const Header &h, qint64 pieces)
    {
        DocumentTotals t;
        t.bruto = h.bruto;
        t.disc = h.disc;
        t.netto = h.netto;
        t.ppn = h.ppn;
        t.total = h.total;
        t.saldo = h.saldo;
        t.bayar = h.bayar;
        if constexpr (requires { h.expres; })
            t.expres = h.expres;
        t.pieces = pieces;
        return t;
    }
    void setNumberQuietly(const QString &number);
    // A stored document read under the busy pointer (load() gives it as an
    // optional with its header and lines) and, when found, its lines on a
    // blank form under the header's number (numberOf); when not, the pieces
    // box shows 0. What else the document shows is the side's.
    template <typename Load, typename Header>
    auto showStored(QString Header::*numberOf, Load &&load)
    {
        std::invoke_result_t<Load> shown;
        {
            BusyPointer busy;
            shown = load();
        }
        if (!shown) {
            txtTotQty()->setText(QStringLiteral("0"));
            return shown;
        }
        BlankForm();
        lines().setLines(shown->lines);
        lines().applyTo(OrderGrid());
        setNumberQuietly(shown->header.*numberOf);
        return shown;
    }
    void setShownCanceled(bool canceled) { m_shownCanceled = canceled; }
    ProductLookups &productLookups();
    void loadProducts();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader();
    void numberLeftBrowsing();
    void buildTotals();
    void buildCancelFrame();
    void showTotals();

    TradeDocumentSettings m_base;
    std::unique_ptr<ProductLookups> m_products;
    LineModel m_model;
    DocumentTotals m_totals;
    bool m_shownCanceled = false;
    bool m_numberQuiet = false;
    bool m_numberLeaving = false;
    bool m_taxTelling = false;

    QGridLayout *m_headerGrid;
    QLabel *m_lblNumber;
    QLineEdit *m_number;
    QDateEdit *m_tgl;
    QDateTimeEdit *m_jam;
    QLineEdit *m_ppn, *m_ket;
    QTableView *m_grid;
    FrameIsiBarang *m_editor;
    QLineEdit *m_totQty, *m_jumBru, *m_jumDis, *m_jumNetto, *m_jumPPN, *m_jumTotal, *m_saldo;
    QLabel *m_lblJumPPN, *m_lblSaldo;
    QFrame *m_cancelFrame;
    QDateEdit *m_tglBatalin;
    QLineEdit *m_ketBatalin;
    QPushButton *m_cmdBatalin, *m_command2;
    QToolButton *m_bttnBatal = nullptr;
};

} // namespace lumerak
