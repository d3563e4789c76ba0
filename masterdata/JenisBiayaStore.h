// JenisBiayaStore: the cost categories (table JenisBiaya) into which cost
// items are grouped: a code ("001", proposed as the next three-digit number)
// and a name, both kept in capitals. A category that cost items still use is
// not deleted.
//   JenisBiayaStore s(db);
//   s.RekamData({"004", "Transport"});   // stored as 004 / TRANSPORT
#pragma once

#include "masterdata/CodeNameStore.h"

namespace lumerak {

struct CostCategoryRecord {
    QString kodeJenisBiaya;
    QString jenisBiaya;
};

class JenisBiayaStore : public CodeNameStoreOf<CostCategoryRecord> {
public:
    using Category = CostCategoryRecord;

    explicit JenisBiayaStore(Db &db);

    static ReportRequest printRequest();
};

} // namespace lumerak
