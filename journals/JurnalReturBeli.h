// The purchase return journal: the purchase journal of the return's lines on
// the other sides (inventory at the line's Total - PPN, input tax, the
// vendor's payable), source "PURCHASES RETURNS", NoRef and NoBukti the
// return's number, memo "Purchase Return No. 0000000001007 Vendor- NAME
// (V.00001)". See PurchaseJournal.
#pragma once

#include "journals/PurchaseJournal.h"

namespace lumerak {

class JurnalReturBeli : public PurchaseJournal {
public:
    explicit JurnalReturBeli(QString kodeAccPPNMasukan);
    JurnalReturBeli(); // the input-tax account of the shared state
};

} // namespace lumerak
