// DepartementStore: the company's departments (table Departement): a code
// (proposed as the next three-digit number, "010" after "009") and a name,
// both kept in capitals. Employees and write-off requests name a department by
// its code, so a department they name is not deleted.
//   DepartementStore s(db);
//   s.RekamData({"004", "Finance"});   // stored as 004 / FINANCE
#pragma once

#include "core/Db.h"
#include "report/ReportRequest.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace lumerak {

class DepartementStore {
public:
    struct Department {
        QString kodeDept;
        QString namaDept;
    };
    enum class SaveResult { Saved, NoCode, Duplicate, NotFound, Aborted };
    // Refused: the books refused the delete (the text is in errorText).
    enum class DeleteResult { Deleted, NotFound, InUse, Refused, Aborted };

    explicit DepartementStore(Db &db) : m_db(db) {}

    bool exists(const QString &code);
    std::optional<Department> find(const QString &code);
    // Every department in code order.
    QList<Department> list();
    // The department list of the employee screen: "code | name" in code order.
    QStringList entries();
    // The largest all-digit code + 1, three digits at least ("1000" after "999");
    // codes with other characters are passed by.
    QString NomorKode();

    SaveResult RekamData(const Department &d);
    // Renames the department; the code never changes.
    SaveResult RekamData2(const Department &d);
    // What remove() would answer, without deleting: Deleted when it may go.
    DeleteResult deletable(const QString &code);
    // Refused (InUse) while an employee or a write-off request names the department.
    DeleteResult remove(const QString &code, QString *errorText = nullptr);

    static ReportRequest printRequest();
    // A department as the lists show it: code, " | ", name.
    static QString entryText(const QString &code, const QString &name);

private:
    Db &m_db;
};

} // namespace lumerak
