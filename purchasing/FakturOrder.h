// FakturOrder: the purchase invoice window (menu T18, "Purchasing Bill"). A
// vendor's invoice for goods is keyed against a purchase order — New with the
// order's number typed takes its lines over (the order of the signed-in
// company and branch; a cancelled one is refused) — or as a direct purchase
// paid on delivery, for which New proposes the branch's next order number;
// chkCOD alone decides JenisFaktur (1 direct, 2 an order's invoice). The store
// writes the order behind it and the invoice in one unit. An invoice bears its
// order's number: the number box shows the saved invoice of an invoiced order
// as soon as it is typed, Find lists the orders (an invoiced one comes up as
// its invoice) and Print prints the order behind the document shown ("Print
// Faktur"). There is no Edit or Delete.
// The screen mechanics are TradeDocumentScreen's and PurchaseDocumentScreen's;
// this class shows (PurchaseInvoiceQueries), finds and gathers, and writes
// only through the PurchaseInvoiceStorage.
#pragma once

#include "documents/StorageSlot.h"
#include "purchasing/PurchaseDocumentScreen.h"
#include "purchasing/PurchaseInvoiceData.h"
#include "purchasing/PurchaseInvoiceQueries.h"
#include "purchasing/PurchaseOrderPrints.h"

class QCheckBox;

namespace lumerak {

class FakturOrder : public PurchaseDocumentScreen {
    Q_OBJECT
public:
    explicit FakturOrder(const ScreenContext &context, QWidget *parent = nullptr);
    ~FakturOrder() override;

    static TradeDocumentSettings invoiceSettings();

    QLineEdit *TxtNoPO() const { return numberBox(); }
    QDateEdit *TxtTglPO() const { return dateBox(); }
    QDateTimeEdit *TxtJamPO() const { return timeBox(); }
    // The vendor's own invoice number and date.
    QLineEdit *TxtNoInvoice() const { return m_noInvoice; }
    QDateEdit *TxtTglInvoice() const { return m_tglInvoice; }
    QCheckBox *chkCOD() const { return m_chkCOD; }

    // The window's entry mode: 0 while browsing, 1 while an invoice is keyed.
    int ModeBeli() const { return entryModeNow(); }
    // 1 a direct purchase paid on delivery, 2 the invoice of an order; 0 after loading.
    int JenisFaktur() const { return m_jenis; }

    void New() override;
    // Takes the order of that number of the signed-in company and branch onto
    // the screen; an invoiced order shows its saved invoice. False when none.
    bool SalinData(const QString &number);
    // Shows the saved invoice of that number of the signed-in company and branch.
    bool CetakData(const QString &number) override;
    void numberLeft() override;

    // The invoice on screen as the store is handed it.
    PurchaseInvoiceHeader gatherHeader() const;
    QList<PurchaseInvoiceLine> gatherLines();
    // The store the window hands its save to (tests give their own).
    void setStorage(std::unique_ptr<PurchaseInvoiceStorage> storage);
    // How Print's report reaches the user (tests put their own in place).
    void setPrintLauncher(PurchaseOrderPrints::Launcher launcher) { m_launcher = std::move(launcher); }
    // The number of the document shown (what Print acts on); empty when none.
    QString shownNumber() const { return m_shown; }

protected:
    void SetBahasa() override;
    void LoadLists() override;
    void BlankForm() override;
    bool showAgain(const QString &number) override { return SalinData(number); }
    bool validate() override;
    bool RekamData() override;
    bool HapusData(const QString &) override { return false; }
    bool takeSearchRow(int row) override;
    QString searchNumberCaption(bool indonesian) const override;
    void CetakLaporan() override;
    bool documentExists(const QString &number) override;

private:
    void setCOD(bool ticked);
    void showTotals(const PurchaseOrderHeader &h, qint64 pieces);
    PurchaseInvoiceQueries &queries();
    PurchaseInvoiceStorage *store(); // the registered invoice store, made on first use; says so when none

    std::unique_ptr<PurchaseInvoiceQueries> m_queries;
    StorageSlot<PurchaseInvoiceStorage> m_storage;
    PurchaseOrderPrints::Launcher m_launcher;
    QLineEdit *m_noInvoice;
    QDateEdit *m_tglInvoice;
    QCheckBox *m_chkCOD;
    int m_jenis = 0;
    QString m_shown;
    bool m_leaving = false;
};

} // namespace lumerak
