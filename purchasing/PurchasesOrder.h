// PurchasesOrder: the purchase order window (menu T06, "Purchasing Order"). An
// order to a vendor is keyed line by line — items in their purchase unit (or
// the item's stock or sales unit), sizes, prices and discounts, tax — shown
// again by its number or found with Find, and, through the order's store,
// saved, changed, cancelled or made active again, deleted and printed. The
// screen mechanics are TradeDocumentScreen's and PurchaseDocumentScreen's;
// this class shows and finds orders and gathers what the store is handed.
//
// The purchase order window `PurchasesOrder` (T06): its own entry mode (`ModeBeli()`: 0, 1 new, 2
// edit), New's proposal (`PurchaseOrderQueries::proposedNumber`, nothing reserved), Edit by the
// edit right while the add right shows it (refused for another branch's, a billed or a cancelled
// order), the number box (shown as typed; checked on leaving while keying), the cancel frame and
// "&Delete" on the order shown, the search over `QryPOSupplier` (every company and branch;
// `documents/DocumentSearch`, which the sales order search uses too). `PurchaseOrderQueries::load`
// reads the order of the signed-in company and branch with its vendor, notes, rate and tax mode;
// "Sub Total" is quantity x sizes x price. It writes only through `PurchaseOrderStorage` (save,
// cancel steps, delete, print), which `PurchaseOrderStore` registers; with none registered the
// write commands say so.
#pragma once

#include "documents/StorageSlot.h"
#include "purchasing/PurchaseDocumentScreen.h"
#include "purchasing/PurchaseOrderQueries.h"

class QDateEdit;
class QDateTimeEdit;

namespace lumerak {

class PurchasesOrder : public PurchaseDocumentScreen {
    Q_OBJECT
public:
    explicit PurchasesOrder(const ScreenContext &context, QWidget *parent = nullptr);
    ~PurchasesOrder() override;

    static TradeDocumentSettings orderSettings();

    QLineEdit *TxtNoPO() const { return numberBox(); }
    QDateEdit *TxtTglPO() const { return dateBox(); }
    QDateTimeEdit *TxtJamPO() const { return timeBox(); }
    // The window's entry mode: 0 while browsing, 1 a new order, 2 a stored one changed.
    int ModeBeli() const { return int(mode()); }

    // The order on screen as the store is handed it.
    PurchaseOrderHeader gatherHeader() const;
    // The store the window hands its writes to (tests give their own).
    void setStorage(std::unique_ptr<PurchaseOrderStorage> storage);
    PurchaseOrderStorage *storage() const { return m_storage.current(); }

    bool CetakData(const QString &number) override;
    void EditDocument() override;

protected:
    void BlankForm() override;
    QString NomorDokumen() override;
    bool canEdit() const override;
    bool validate() override;
    bool RekamData() override;
    bool HapusData(const QString &number) override;
    bool mayChange(const QString &number) override;
    void CetakLaporan() override;
    bool documentExists(const QString &number) override;
    void cancelCommand() override;
    void processCancel() override;

private:
    PurchaseOrderQueries &queries() { return orderQueries(); }
    PurchaseOrderStorage *store(); // the registered order store, made on first use; says so when none
    StorageSlot<PurchaseOrderStorage> m_storage;
    bool m_shownBilled = false;
};

} // namespace lumerak
