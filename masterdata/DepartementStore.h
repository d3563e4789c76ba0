// DepartementStore: the company's departments (table Departement): a code
// (proposed as the next three-digit number, "010" after "009") and a name,
// both kept in capitals. Employees and write-off requests name a department by
// its code, so a department they name is not deleted; a delete the books
// refuse is told with their text (DeleteResult::Failed, failure()).
//   DepartementStore s(db);
//   s.RekamData({"004", "Finance"});   // stored as 004 / FINANCE
#pragma once

#include "masterdata/CodeNameStore.h"

#include <QStringList>

namespace lumerak {

struct DepartmentRecord {
    QString kodeDept;
    QString namaDept;
};

class DepartementStore : public CodeNameStoreOf<DepartmentRecord> {
public:
    using Department = DepartmentRecord;

    explicit DepartementStore(Db &db);

    // The department list of the employee screen: "code | name" in code order.
    QStringList entries();

    static ReportRequest printRequest();
    // A department as the lists show it: code, " | ", name.
    static QString entryText(const QString &code, const QString &name);
};

} // namespace lumerak
