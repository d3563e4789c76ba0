/*
 * Configures the shared code-and-name store for the cost categories and supplies their printed
 * list.
 */
#include "masterdata/JenisBiayaStore.h"

namespace lumerak {

// listedFrom names QryDaftarJenisBiaya, the same source that the printed list reads; the usedBy
// count is the number of Biaya rows that carry the category's code.
JenisBiayaStore::JenisBiayaStore(Db &db)
    : CodeNameStoreOf(db, {.table = QStringLiteral("JenisBiaya"),
                           .codeColumn = QStringLiteral("KodeJenisBiaya"),
                           .nameColumn = QStringLiteral("JenisBiaya"),
                           .listedFrom = QStringLiteral("QryDaftarJenisBiaya"),
                           .usedBy = {QStringLiteral("SELECT COUNT(*) FROM Biaya WHERE KodeJenisBiaya = ?")},
                           .proposedDigits = 3,
                           .namesInCapitals = true,
                           .printRequest = &JenisBiayaStore::printRequest})
{
}

// Lists code and name from that same query, in code order.
ReportRequest JenisBiayaStore::printRequest()
{
    ReportRequest r;
    r.reportName = QStringLiteral("JenisBiaya");
    r.sql = QStringLiteral("SELECT KodeJenisBiaya, JenisBiaya FROM QryDaftarJenisBiaya ORDER BY KodeJenisBiaya");
    r.windowTitle = QStringLiteral("Cost Category");
    return r;
}

} // namespace lumerak
