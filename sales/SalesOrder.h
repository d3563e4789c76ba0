// SalesOrder: the sales-order window (menu T01, "Sales Order"). A customer's
// order is keyed line by line — items, units and sizes, special prices,
// discounts, express and tax — shown again by its number or found with Find,
// and, through the order's store, saved, cancelled, deleted, paid down and
// printed. The window's screen mechanics are SalesDocumentScreen's; this class
// shows and finds orders and gathers what the store is handed. A cancel given
// up in the box of a conflict with another workstation leaves the cancel
// frame open as typed.
#pragma once

#include "documents/StorageSlot.h"
#include "sales/SalesDocumentScreen.h"
#include "sales/SalesOrderQueries.h"

namespace lumerak {

class SalesOrder : public SalesDocumentScreen {
    Q_OBJECT
public:
    explicit SalesOrder(const ScreenContext &context, QWidget *parent = nullptr);
    ~SalesOrder() override;

    static SalesDocumentSettings orderSettings();

    QLineEdit *TxtNoSalesOrder() const { return numberBox(); }
    // The order on screen as the store is handed it.
    SalesOrderHeader gatherHeader() const;
    // The store the window hands its writes to (tests give their own).
    void setStorage(std::unique_ptr<SalesOrderStorage> storage);
    SalesOrderStorage *storage() const { return m_storage.current(); }

    // Public for the other windows that show an order again (the down-payment dialog).
    bool CetakData(const QString &number) override;

protected:
    void BlankForm() override;
    QString NomorDokumen() override;
    bool RekamData() override;
    bool HapusData(const QString &number) override;
    QStringList searchCriteria() const override;
    int searchNumberColumn() const override { return 2; }
    void CariData(int criterion, const QString &value) override;
    void searchHeadings() override;
    void CetakLaporan() override;
    bool documentExists(const QString &number) override;
    bool validate() override;
    void paidCommand() override;
    void cancelCommand() override;
    void processCancel() override;
    void letterCommand() override;

private:
    SalesOrderQueries &queries();
    SalesOrderStorage *store(); // the registered order store, made on first use

    std::unique_ptr<SalesOrderQueries> m_queries;
    StorageSlot<SalesOrderStorage> m_storage;
};

} // namespace lumerak
