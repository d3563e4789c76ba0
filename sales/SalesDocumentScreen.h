// SalesDocumentScreen: the sales side of the document windows (order, invoice,
// packing, delivery, return), on the shared TradeDocumentScreen (number box,
// lines, totals, search and cancel frames): the header with the customer,
// staff, dates, shipping, express and member discount, the search's eight
// status boxes, and the sales commands — Paid, the document's Cancel, Delete
// and Letter — shown by the window's own rights and checked again when
// pressed. A typed staff code is looked up before a save (staffKnown): an
// unknown one is refused with "Please enter employes names ....".
//
// The window is the look-up target of the customer window it opens
// (CustomerLookUpTarget), so a customer registered there comes back to this
// window alone. What differs between the documents is a setting
// (SalesDocumentSettings: entry mode, number box, grid headers, the editor's
// layout, whether Paid and the document's cancel exist; the return window's
// quantity-only editor); the concrete screen shows, finds and stores. Entry
// state is the window's own: ModeJual() is 0 while browsing and the document's
// mode (1 order, 2 invoice, 3 packing, 4 delivery) while keying.
#pragma once

#include "documents/TradeDocumentScreen.h"
#include "masterdata/CustomerLookUpTarget.h"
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

class PartnerBox;

struct SalesDocumentSettings : TradeDocumentSettings {
    bool paidCommand = true;         // the "Pa&id" command
    bool orderHeaderFields = true;   // the customer's P.O. and the delivery address boxes
    bool letterCommand = true;       // the "&Letter" command
};

class SalesDocumentScreen : public TradeDocumentScreen, public CustomerLookUpTarget {
    Q_OBJECT
public:
    SalesDocumentScreen(const ScreenContext &context, const SalesDocumentSettings &settings,
                        QWidget *parent = nullptr);
    ~SalesDocumentScreen() override;

    const SalesDocumentSettings &settings() const { return m_settings; }
    // The window's entry mode: 0 while browsing, the document's mode while keying.
    int ModeJual() const { return entryModeNow(); }

    // Header
    QDateEdit *TxtTglSalesOrder() const { return dateBox(); }
    QDateTimeEdit *txtJamSalesOrder() const { return timeBox(); }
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
    QCheckBox *chkExpress() const { return m_chkExpress; }
    double DiskonMember() const { return m_diskonMember; }
    // Commands
    QToolButton *bttnBayar() const { return m_bttnBayar; }
    QToolButton *bttnMarker() const { return m_bttnMarker; }

    // Header look-ups
    void CariCustomer();                    // leaving the customer box, Enter, or a name typed
    void pickCustomer(int row);             // a row chosen from the customer list
    // After a refused save: the customers whose code matches the typed one
    // only in case (a walk-in the store will not register) open the list.
    void openOnSameCode();
    void CekDiskon(const QString &kode);    // the customer of that code into the header
    void bttnCusClick();                    // opens the customer window
    void pickStaff(int row);

    // CustomerLookUpTarget
    bool keyingDocument() const override { return keying(); }
    void takeCustomer(const LookedUpCustomer &customer) override;

    // LineEditorHost
    bool expressTicked() const override;
    double memberDiscount() const override { return m_diskonMember; }

protected:
    void SetBahasa() override;
    void LoadLists() override;
    void BlankForm() override;
    void rightsChanged() override;
    int taxMode() const override;
    LineEditorSettings editorSettings() const override;
    void balanceShown(double saldo) override { setPaidCaption(saldo); }

    // Sales commands (the window's rights are checked before these run).
    virtual void paidCommand() {}
    virtual void letterCommand() {}

    // Showing a stored document: the parts every sales document shares.
    void showHeaderStatus(bool paid, bool express, bool qc, bool bill, bool take, bool canceled);
    void setStaff(const QString &kode, const QString &nama);
    void setPaidCaption(double saldo);
    SalesLookups &lookups();
    QString staffCode() const; // the part of the staff box before " | "
    // Before a save: a staff code typed into the box (an employee added since
    // the window opened too) is looked up in the books and shown as the
    // employee's "code | name"; a code no employee has, or a text without a
    // code, is refused ("Please enter employes names ....") and false returned.
    // A blank box is left to the store.
    bool staffKnown();

private:
    void buildHeader();
    void LoadCustomer();
    void LoadPIC();

    SalesDocumentSettings m_settings;
    std::unique_ptr<SalesLookups> m_lookups;
    double m_diskonMember = 0;
    PartnerBox *m_box;

    QDateEdit *m_cusPoDate, *m_jtp;
    QDateTimeEdit *m_jamJtp;
    QComboBox *m_cus, *m_pic;
    QToolButton *m_bttnCus;
    QLineEdit *m_nama, *m_alamat1, *m_alamat2, *m_alamat3, *m_ship1, *m_ship2, *m_ship3, *m_cusPO;
    QCheckBox *m_chkExpress;
    QToolButton *m_bttnBayar = nullptr, *m_bttnMarker = nullptr;
};

} // namespace lumerak
