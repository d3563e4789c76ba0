/*
 * Configures the shared code-and-name store for customer categories and supplies a printed list
 * that counts the customers in each category.
 */
#include "masterdata/JenisCustomerStore.h"

namespace lumerak {

// Unlike the department and cost-category stores, no proposed digits or capitals are set here; the
// code width comes from codeWidth.
JenisCustomerStore::JenisCustomerStore(Db &db)
    : CodeNameStoreOf(db, {.table = QStringLiteral("JenisCustomer"),
                           .codeColumn = QStringLiteral("KodeJenisCus"),
                           .nameColumn = QStringLiteral("JenisCus"),
                           // Customers filed under a category keep it.
                           .usedBy = {QStringLiteral("SELECT COUNT(*) FROM Customer WHERE JenisCus = ?")},
                           .codeWidth = codeWidth,
                           .printRequest = &JenisCustomerStore::printRequest})
{
}

// The LEFT JOIN keeps categories that have no customers, and COUNT(c.KodeCus) counts only matched
// rows, so such a category prints 0; a category with three customers whose JenisCus is its code
// prints 3.
ReportRequest JenisCustomerStore::printRequest()
{
    ReportRequest r;
    r.reportName = QStringLiteral("JenisCustomer");
    r.sql = QStringLiteral("SELECT j.KodeJenisCus, j.JenisCus, COUNT(c.KodeCus) AS Jumlah FROM JenisCustomer j "
                           "LEFT JOIN Customer c ON j.KodeJenisCus = c.JenisCus "
                           "GROUP BY j.KodeJenisCus, j.JenisCus ORDER BY j.KodeJenisCus");
    r.windowTitle = QStringLiteral("Customer Category List");
    return r;
}

} // namespace lumerak
