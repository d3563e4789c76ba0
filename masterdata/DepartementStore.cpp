/*
 * Configures the shared code-and-name store for the Departement table and adds the text form that
 * the employee screen uses for its department list.
 */
#include "masterdata/DepartementStore.h"

namespace lumerak {

// The two usedBy counts are the employees and the material requests that name the department's
// code.
DepartementStore::DepartementStore(Db &db)
    : CodeNameStoreOf(db, {.table = QStringLiteral("Departement"),
                           .codeColumn = QStringLiteral("KodeDept"),
                           .nameColumn = QStringLiteral("NamaDept"),
                           .usedBy = {QStringLiteral("SELECT COUNT(*) FROM Karyawan WHERE Dept = ?"),
                                      QStringLiteral("SELECT COUNT(*) FROM MaterialRequest WHERE KodeDept = ?")},
                           .proposedDigits = 3,
                           .namesInCapitals = true,
                           .refusalsTold = true,
                           .printRequest = &DepartementStore::printRequest})
{
}

// Example: 004 and FINANCE give "004 | FINANCE", the form that EmployeeStore::deptCode splits back
// at the bar.
QString DepartementStore::entryText(const QString &code, const QString &name)
{
    return code + QStringLiteral(" | ") + name;
}

// One entry per department, in the order that list() returns them.
QStringList DepartementStore::entries()
{
    QStringList out;
    for (const Department &d : list())
        out.append(entryText(d.kodeDept, d.namaDept));
    return out;
}

ReportRequest DepartementStore::printRequest()
{
    ReportRequest r;
    r.reportName = QStringLiteral("Departement");
    r.sql = QStringLiteral("SELECT KodeDept, NamaDept FROM Departement ORDER BY KodeDept");
    r.windowTitle = QStringLiteral("Department");
    return r;
}

} // namespace lumerak
