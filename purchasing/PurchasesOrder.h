// PurchasesOrder: the purchase order window (menu T06, "Purchasing Order"). An
// order to a vendor is keyed line by line — items in their purchase unit (or
// the item's stock or sales unit), sizes, prices and discounts, tax — shown
// again by its number or found with Find (over QryPOSupplier, every company
// and branch), and, through the order's store, saved, changed, cancelled or
// made active again, deleted and printed. New proposes a number without
// reserving it; Edit needs the edit right and is refused for another branch's,
// a billed or a cancelled order. The screen mechanics are
// TradeDocumentScreen's and PurchaseDocumentScreen's; this class shows and
// finds orders (PurchaseOrderQueries) and gathers what the store is handed; it
// writes only through the registered PurchaseOrderStorage, and with none
// registered the write commands say so. A cancel given up in the box of a
// conflict with another workstation leaves the cancel frame open as typed.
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
