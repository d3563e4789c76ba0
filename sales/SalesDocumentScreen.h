// SalesDocumentScreen: what the sales document windows share (order, invoice,
// packing, delivery, return): the header with the customer, staff and tax
// boxes, the line grid and its line editor, the running totals, the search
// frame with its status boxes, the cancel frame, and the sales commands —
// Paid, the document's Cancel, Delete and Letter — shown by the window's own
// rights and checked again when pressed.
//
// The window keys its own document: its entry state is its own (a second
// sales window never takes it out of entry), and it is the look-up target of
// the customer window it opens, so a customer registered there comes back to
// this window alone. What differs between the documents is a setting
// (SalesDocumentSettings); the concrete screen shows, finds and stores.
#pragma once

#include "core/DocumentScreen.h"
#include "masterdata/CustomerLookUpTarget.h"
#include "sales/FrameIsiBarang.h"
#include "sales/SalesLineModel.h"
#include "sales/SalesLookups.h"
#include "sales/SalesOrderData.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace lumerak {

struct SalesDocumentSettings {
    int entryMode = 1; // this window's entry mode while it keys: 1 order, 2 invoice, 3 packing, 4 delivery
    QString numberObjectName = QStringLiteral("TxtNoSalesOrder");
    QString numberCaption = QStringLiteral("S.O. No.");
    QString numberCaptionId = QStringLiteral("No. SO");
    SalesGridLayout::Headers gridHeaders = SalesGridLayout::Prices;
    bool handOverEditor = false;               // packing, delivery: the editor keys column 4 alone
    bool paidCommand = true;                   // the "&Paid" command
    bool cancelCommand = true;                 // the document's own cancel command (cancelCaption)
    bool promotionApplies = false;             // "As A Discount" options reduce lines
    bool customBoxForAnyCustomOption = true;   // see SalesPricingRules
    QString cancelCaption = QStringLiteral("&Cancel"); // the document's own cancel command
    // The document's date and time boxes (an invoice's are its own; the order's date is the document's).
    QString dateObjectName = QStringLiteral("TxtTglSalesOrder");
    QString timeObjectName = QStringLiteral("txtJamSalesOrder");
    bool orderHeaderFields = true;   // the customer's P.O. and the delivery address boxes
    bool letterCommand = true;       // the "&Letter" command
    QString deleteCaption;           // the document's own delete caption; empty keeps "&Delete"
    bool checkQuantityOnEdit = true; // "&Edit" refuses a line without a quantity, as "&Add" does
    // Leaving the number box while browsing: a stored number is shown, an unknown one told and blanked.
    bool numberLeftInBrowse = false;
    // The return's line editor: a line's quantity is all that is typed.
    bool quantityOnlyEditor = false;
};

class SalesDocumentScreen : public DocumentScreen, public SalesLineEditorHost, public CustomerLookUpTarget {
    Q_OBJECT
public:
    SalesDocumentScreen(const ScreenContext &context, const SalesDocumentSettings &settings,
                        QWidget *parent = nullptr);
    ~SalesDocumentScreen() override;

    const SalesDocumentSettings &settings() const { return m_settings; }
    // The window's entry mode: 0 while browsing, the document's own mode while keying.
    int ModeJual() const;
    bool keying() const { return mode() != Browse; }

    // Header
    QLabel *LblOrder() const { return m_lblNumber; }
    QLineEdit *numberBox() const { return m_number; }
    QDateEdit *TxtTglSalesOrder() const { return m_tgl; }
    QDateTimeEdit *txtJamSalesOrder() const { return m_jam; }
    QComboBox *txtKodeCus() const { return m_cus; }
    QToolButton *bttnCus() const { return m_bttnCus; }
    QLineEdit *TxtNamaCus() const { return m_nama; }
    QLineEdit *TxtAlamat1() const { return m_alamat1; }
    QLineEdit *TxtAlamat2() const { return m_alamat2; }
    QLineEdit *TxtAlamat3() const { return m_alamat3; }
    QLineEdit *txtAlamatShip1() const { return m_ship1; }
    QLineEdit *txtAlamatShip2() const { return m_ship2; }
    QLineEdit *txtAlamatShip3() const { return m_ship3; }
    QLineEdit *txtCusPO() const { return m_cusPO; }
    QDateEdit *txtCusPoDate() const { return m_cusPoDate; }
    QDateEdit *txtTglJtp() const { return m_jtp; }
    QDateTimeEdit *txtJamJtp() const { return m_jamJtp; }
    QComboBox *txtPIC() const { return m_pic; }
    QLineEdit *TxtPPN() const { return m_ppn; }
    QLineEdit *TxtKet() const { return m_ket; }
    QCheckBox *chkExpress() const { return m_chkExpress; }
    QLabel *label(const QString &objectName) const; // the header's and the status labels by name
    // Lines
    QTableView *OrderGrid() const { return m_grid; }
    SalesLineModel &lines() { return m_model; }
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
    const SalesTotals &totals() const { return m_totals; }
    double DiskonMember() const { return m_diskonMember; }
    // Search status boxes
    QCheckBox *statusBox(const QString &objectName) const;
    // Cancel frame
    QFrame *FrameCancel() const { return m_cancelFrame; }
    QDateEdit *tglBatalin() const { return m_tglBatalin; }
    QLineEdit *txtKetBatalin() const { return m_ketBatalin; }
    QPushButton *CmdBatalin() const { return m_cmdBatalin; }
    QPushButton *Command2() const { return m_command2; }
    // Commands
    QToolButton *bttnBayar() const { return m_bttnBayar; }
    QToolButton *bttnBatal() const { return m_bttnBatal; }
    QToolButton *bttnMarker() const { return m_bttnMarker; }

    // Header look-ups
    void CariCustomer();                    // leaving the customer box, Enter, or a name typed
    void pickCustomer(int row);             // a row chosen from the customer list
    void CekDiskon(const QString &kode);    // the customer of that code into the header
    void bttnCusClick();                    // opens the customer window
    void pickStaff(int row);
    void taxRateChanged();                  // leaving the tax box
    // The running totals from the grid, shown.
    virtual void recomputeTotals();
    // The number box's rules.
    void numberChanged(const QString &text);
    void numberLeft();

    // CustomerLookUpTarget
    bool keyingDocument() const override { return keying(); }
    void takeCustomer(const LookedUpCustomer &customer) override;

    // SalesLineEditorHost
    bool keyingLines() const override { return keying(); }
    bool expressTicked() const override;
    double memberDiscount() const override { return m_diskonMember; }
    std::optional<ProductRow> findProduct(const QString &code) override;
    SalesUnits readUnits() override;

protected:
    void SetBahasa() override;
    void LoadLists() override;
    void BlankForm() override;
    void rightsChanged() override;

    // The concrete document.
    virtual bool documentExists(const QString &number) = 0;
    virtual bool documentCanceled() const { return m_shownCanceled; }
    // Sales commands (the window's rights are checked before these run).
    virtual void paidCommand() {}
    virtual void cancelCommand();          // opens the cancel frame on the shown document
    virtual void processCancel() {}        // the cancel frame's Process
    virtual void letterCommand() {}

    // Showing a stored document: the parts every sales document shares.
    void showHeaderStatus(bool paid, bool express, bool qc, bool bill, bool take, bool canceled);
    void showStoredTotals(const SalesTotals &stored, int typeTaxJual, qint64 pieces);
    void setNumberQuietly(const QString &number);
    void setStaff(const QString &kode, const QString &nama);
    void setPaidCaption(double saldo);
    void fillCustomerList(const QList<CustomerRow> &customers);
    SalesLookups &lookups();
    void setShownCanceled(bool canceled) { m_shownCanceled = canceled; }
    QString staffCode() const; // the part of the staff box before " | "

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader();
    void numberLeftBrowsing();
    void buildTotals();
    void buildSearchBoxes();
    void buildCancelFrame();
    void showTotals();
    void LoadCustomer();
    void LoadPIC();

    SalesDocumentSettings m_settings;
    std::unique_ptr<SalesLookups> m_lookups;
    SalesLineModel m_model;
    SalesTotals m_totals;
    double m_diskonMember = 0;
    bool m_shownCanceled = false;
    bool m_numberQuiet = false;
    bool m_numberLeaving = false;

    QLabel *m_lblNumber;
    QLineEdit *m_number;
    QDateEdit *m_tgl, *m_cusPoDate, *m_jtp;
    QDateTimeEdit *m_jam, *m_jamJtp;
    QComboBox *m_cus, *m_pic;
    QToolButton *m_bttnCus;
    QLineEdit *m_nama, *m_alamat1, *m_alamat2, *m_alamat3, *m_ship1, *m_ship2, *m_ship3, *m_cusPO, *m_ppn, *m_ket;
    QCheckBox *m_chkExpress;
    QTableView *m_grid;
    FrameIsiBarang *m_editor;
    QLineEdit *m_totQty, *m_jumBru, *m_jumDis, *m_jumNetto, *m_jumPPN, *m_jumTotal, *m_saldo;
    QLabel *m_lblJumPPN, *m_lblSaldo;
    QFrame *m_cancelFrame;
    QDateEdit *m_tglBatalin;
    QLineEdit *m_ketBatalin;
    QPushButton *m_cmdBatalin, *m_command2;
    QToolButton *m_bttnBayar = nullptr, *m_bttnBatal = nullptr, *m_bttnMarker = nullptr;
};

} // namespace lumerak
