// PurchaseDocumentScreen: the purchase side of the document windows (the
// purchase order, the purchase invoice), on the shared TradeDocumentScreen
// (number box, lines, totals, search and cancel frames): the vendor block —
// the vendor box with its list (documents/PartnerBox), the look-up button, the
// vendor's name and address lines — the purchase tax mode (TipePPNBeli for a
// new document, a stored one's TypeTaxBeli), and the line editor's purchase
// rules (no express, no special prices, no member discount; the price and
// discount always typed; a line's unit one of its item's, its quantity, price
// and discount plain numbers). Items come with their purchase unit, price and
// factor (ProductSide::Purchase).
//
// Both windows share the purchase header (due date and time, delivery date,
// shipping method, terms and address, the status labels), showing a stored
// order's or invoice's header, and the search over the purchase orders with
// their vendors (QryPOSupplier, every company and branch).
//
// The window is the look-up target of the vendor window it opens
// (SupplierLookUpTarget), so a vendor registered there comes back to this
// window alone.
#pragma once

#include "documents/TradeDocumentScreen.h"
#include "masterdata/SupplierLookUpTarget.h"
#include "purchasing/PurchaseLookups.h"
#include "purchasing/PurchaseOrderQueries.h"

#include <memory>

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLineEdit;
class QToolButton;

namespace lumerak {

class PartnerBox;

class PurchaseDocumentScreen : public TradeDocumentScreen, public SupplierLookUpTarget {
    Q_OBJECT
public:
    PurchaseDocumentScreen(const ScreenContext &context, const TradeDocumentSettings &settings,
                           QWidget *parent = nullptr);
    ~PurchaseDocumentScreen() override;

    // Vendor block
    QComboBox *txtKodeSup() const { return m_sup; }
    QToolButton *bttnCus() const { return m_bttnCus; }
    QLineEdit *txtNamaSup() const { return m_nama; }
    QLineEdit *TxtAlamat1() const { return m_alamat1; }
    QLineEdit *TxtAlamat2() const { return m_alamat2; }
    QLineEdit *TxtAlamat3() const { return m_alamat3; }

    // The purchase header
    QDateEdit *txtTglJtp() const { return m_jtp; }
    QDateTimeEdit *txtJamJtp() const { return m_jamJtp; }
    QDateEdit *txtDeliveryDate() const { return m_delivery; }
    QLineEdit *txtShippingMethod() const { return m_method; }
    QLineEdit *txtShippingTerms() const { return m_terms; }
    QLineEdit *TxtShippingAddress1() const { return m_ship1; }
    QLineEdit *TxtShippingAddress2() const { return m_ship2; }
    QLineEdit *TxtShippingAddress3() const { return m_ship3; }

    void CariSupplier();             // leaving the vendor box, or Enter while keying
    void pickSupplier(int row);      // a row chosen from the vendor list
    void LoadSupplier();             // the vendor list read again
    void bttnCusClick();             // opens the vendor window

    // SupplierLookUpTarget
    bool keyingDocument() const override { return keying(); }
    void takeSupplier(const LookedUpSupplier &supplier) override;

protected:
    // The captions of both windows (a window changes its own few after).
    void SetBahasa() override;
    // A label's caption by the language.
    void setCaption(const char *name, const char *en, const char *in);
    void LoadLists() override;
    void BlankForm() override;
    int taxMode() const override { return m_typeTax; }
    LineEditorSettings editorSettings() const override;
    // The tax box shows the tax, in either tax mode.
    double taxShown(const DocumentTotals &totals, int) const override { return totals.ppn; }
    // The tax mode the lines and totals follow: the purchase tax type of the
    // books for a new document, a stored document's own.
    void setTaxMode(int typeTax);
    // A stored document's vendor into the block, as stored.
    void showSupplier(const QString &kode, const QString &nama, const QString &alamat1, const QString &alamat2,
                      const QString &alamat3);
    PurchaseLookups &purchaseLookups();
    PurchaseOrderQueries &orderQueries();

    // The header's rows: number, dates, vendor, shipping, tax, notes, status labels.
    void buildPurchaseHeader();
    // A stored order's or invoice's header into the boxes, as stored: dates,
    // vendor, shipping, notes, tax rate and mode, status labels.
    void showStoredHeader(const PurchaseOrderHeader &h);
    // The shared header boxes into h (dates, vendor, shipping, notes, tax).
    void gatherStoredHeader(PurchaseOrderHeader &h) const;
    void showStatus(bool paid, bool bill, bool take, bool canceled, bool cod);

    // The search over the purchase orders with their vendors.
    QStringList searchCriteria() const override;
    int searchNumberColumn() const override { return 2; }
    bool searchValueOk(int criterion, const QString &value) override;
    void CariData(int criterion, const QString &value) override;
    void searchHeadings() override;
    QStringList searchCaptions(bool indonesian) const;
    // The heading of the search's number column.
    virtual QString searchNumberCaption(bool indonesian) const;

private:
    void buildVendorBlock();

    std::unique_ptr<PurchaseLookups> m_lookups;
    std::unique_ptr<PurchaseOrderQueries> m_orderQueries;
    int m_typeTax = 0;
    PartnerBox *m_box;
    QComboBox *m_sup;
    QToolButton *m_bttnCus;
    QLineEdit *m_nama, *m_alamat1, *m_alamat2, *m_alamat3;
    // Made by buildPurchaseHeader (the order and the invoice), else none.
    QDateEdit *m_jtp = nullptr, *m_delivery = nullptr;
    QDateTimeEdit *m_jamJtp = nullptr;
    QLineEdit *m_method = nullptr, *m_terms = nullptr, *m_ship1 = nullptr, *m_ship2 = nullptr, *m_ship3 = nullptr;
};

} // namespace lumerak
