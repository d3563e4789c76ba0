// BayarFaktur: the vendor payment voucher screen (menu T07, "Vendor Payment")
// on the shared voucher window (documents/PaymentVoucherScreen). One voucher
// pays one or more purchase invoices out of one cash or bank account, one line
// per invoice (P.O. number, amount, vendor); the invoice decides the vendor,
// and a line is within what is open on its invoice. Saves, edits and deletes go
// through SupplierPaymentStore; a journalled voucher is neither edited nor
// deleted. Two searches: saved payments (toolbar Find) and open purchase
// invoices (the "..." button of the line editor). Print: the voucher "BKK".
#pragma once

#include "documents/PaymentVoucherScreen.h"
#include "purchasing/SupplierPaymentStore.h"

namespace lumerak {

class BayarFaktur : public PaymentVoucherScreen {
    Q_OBJECT
public:
    explicit BayarFaktur(const ScreenContext &context, QWidget *parent = nullptr);

protected:
    bool validate() override;
};

} // namespace lumerak
