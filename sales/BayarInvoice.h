// BayarInvoice: the customer receipt voucher screen (menu T04, "Customer
// Receipt") on the shared voucher window (documents/PaymentVoucherScreen). One
// voucher takes a customer's money into a cash or bank account (or off a
// prepaid account) and settles one or more open invoices, one line per
// invoice paid. Each line is checked against the invoice's open balance when
// it is added and again when the voucher is saved (ReceiptStore); a stored
// voucher is edited (reversed and written again on its own account) or deleted
// until it is journalled, deposited or cleared.
#pragma once

#include "documents/PaymentVoucherScreen.h"
#include "sales/ReceiptStore.h"

namespace lumerak {

class BayarInvoice : public PaymentVoucherScreen {
    Q_OBJECT
public:
    explicit BayarInvoice(const ScreenContext &context, QWidget *parent = nullptr);

protected:
    bool validate() override;
};

} // namespace lumerak
