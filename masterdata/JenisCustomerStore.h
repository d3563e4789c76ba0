// JenisCustomerStore: the customer categories (table JenisCustomer) that
// customers are filed under: a code of up to three capitals, chosen by the
// user, and a name kept as typed. A category that customers use is not
// deleted. The print lists every category with its number of customers.
//   JenisCustomerStore s(db);
//   s.RekamData({"ret", "Retail"});   // stored as RET / Retail
#pragma once

#include "masterdata/CodeNameStore.h"

namespace lumerak {

struct CustomerCategoryRecord {
    QString kodeJenisCus;
    QString jenisCus;
};

class JenisCustomerStore : public CodeNameStoreOf<CustomerCategoryRecord> {
public:
    using Category = CustomerCategoryRecord;
    static constexpr int codeWidth = 3;

    explicit JenisCustomerStore(Db &db);

    // Every category with its number of customers (0 for none), by code.
    static ReportRequest printRequest();
};

} // namespace lumerak
