// SalesDeliver: the delivery window (menu T02, "Sales Delivering"). An invoice
// is shown as billed, or, once delivered, with its latest delivery and the
// quantity all its deliveries handed over per line. "D&elivery" starts a
// delivery of what is left, the line editor sets the quantity of each line,
// Save stores it through DeliveryStore; "&Un Delevery" undoes the delivery
// shown, "Pa&id" opens the receipt dialog for the invoice, Find looks for
// invoices or the packed orders waiting for delivery, Print gives the
// invoice. The screen mechanics are HandOverScreen's; this class holds no SQL.
#pragma once

#include "sales/DeliveryStore.h"
#include "sales/HandOverScreen.h"

namespace lumerak {

class SalesDeliver : public HandOverScreen {
    Q_OBJECT
public:
    explicit SalesDeliver(const ScreenContext &context, QWidget *parent = nullptr);
    ~SalesDeliver() override;

    static SalesDocumentSettings deliverySettings();
    static HandOverSettings handOver();

    bool CetakData(const QString &number) override;

    // The delivery keyed, as the store is handed it.
    Delivery gatherDelivery();

    // How Paid reaches the receipt dialog (tests put their own in place).
    using PaymentDialog = std::function<void(Db &db, const QString &number, const QString &kodeCus,
                                             const QString &namaCus, const Rights &rights)>;
    void setPaymentDialog(PaymentDialog dialog) { m_payment = std::move(dialog); }

protected:
    bool handedOver(const InvoiceShownHeader &invoice) const override { return invoice.take; }
    QList<DocumentLine> handedLines(const QString &noInvoice) override;
    HandOverDocument latestDocument(const QString &noInvoice) override;
    HandOverStart startLines(const QString &noInvoice) override;
    void undoDocument(const QString &noInvoice, const QString &number) override;
    QString aboveLimitMessage() const override { return DeliveryStore::aboveRemaining(); }
    bool somethingLeft(const QString &noInvoice) override;
    bool RekamData() override;
    bool HapusData(const QString &) override { return false; } // un-delivery goes through Delete
    void paidCommand() override;
    void CetakLaporan() override;

private:
    DeliveryStore store();
    PaymentDialog m_payment;
};

} // namespace lumerak
