// PurchaseDocumentScreen: the purchase side of the document windows (the
// purchase order, the purchase invoice), on the shared TradeDocumentScreen
// (number box, lines, totals, search and cancel frames): the vendor block —
// the vendor box with its list, the look-up button, the vendor's name and
// address lines — the purchase tax mode, and the line editor's purchase rules
// (no express, no special prices, no member discount; a line's unit one of
// its item's, its quantity, price and discount numbers).
//
// The window is the look-up target of the vendor window it opens, so a vendor
// registered there comes back to this window alone.
#pragma once

#include "documents/TradeDocumentScreen.h"
#include "masterdata/SupplierLookUpTarget.h"
#include "purchasing/PurchaseLookups.h"

#include <memory>

class QComboBox;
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

    void CariSupplier();             // leaving the vendor box, or Enter while keying
    void pickSupplier(int row);      // a row chosen from the vendor list
    void LoadSupplier();             // the vendor list read again
    void bttnCusClick();             // opens the vendor window

    // SupplierLookUpTarget
    bool keyingDocument() const override { return keying(); }
    void takeSupplier(const LookedUpSupplier &supplier) override;

protected:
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

private:
    void buildVendorBlock();

    std::unique_ptr<PurchaseLookups> m_lookups;
    int m_typeTax = 0;
    PartnerBox *m_box;
    QComboBox *m_sup;
    QToolButton *m_bttnCus;
    QLineEdit *m_nama, *m_alamat1, *m_alamat2, *m_alamat3;
};

} // namespace lumerak
