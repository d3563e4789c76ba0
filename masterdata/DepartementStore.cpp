#include "masterdata/DepartementStore.h"
#include "core/AppState.h"
#include "core/Numbering.h"
#include "core/UnitOfWork.h"

#include <QSqlQuery>

namespace lumerak {

namespace {
const char *const kCount = "SELECT COUNT(*) FROM Departement WHERE KodeDept = ?";

// A department that employees or write-off requests name stays.
template <typename Scalar> DepartementStore::DeleteResult deleteCheck(Scalar scalar, const QString &key)
{
    if (scalar(QLatin1String(kCount), {key}).toLongLong() == 0)
        return DepartementStore::DeleteResult::NotFound;
    if (scalar(QStringLiteral("SELECT COUNT(*) FROM Karyawan WHERE Dept = ?"), {key}).toLongLong() > 0 ||
        scalar(QStringLiteral("SELECT COUNT(*) FROM MaterialRequest WHERE KodeDept = ?"), {key}).toLongLong() > 0)
        return DepartementStore::DeleteResult::InUse;
    return DepartementStore::DeleteResult::Deleted;
}
} // namespace

bool DepartementStore::exists(const QString &code)
{
    return m_db.scalar(QLatin1String(kCount), {code.trimmed()}).toLongLong() > 0;
}

std::optional<DepartementStore::Department> DepartementStore::find(const QString &code)
{
    QSqlQuery q = m_db.query(QStringLiteral("SELECT KodeDept, NamaDept FROM Departement WHERE KodeDept = ?"),
                             {code.trimmed()});
    if (!q.next())
        return std::nullopt;
    return Department{Db::toText(q.value(0)), Db::toText(q.value(1))};
}

QList<DepartementStore::Department> DepartementStore::list()
{
    QList<Department> out;
    QSqlQuery q = m_db.query(QStringLiteral("SELECT KodeDept, NamaDept FROM Departement ORDER BY KodeDept"));
    while (q.next())
        out.append({Db::toText(q.value(0)), Db::toText(q.value(1))});
    return out;
}

QString DepartementStore::entryText(const QString &code, const QString &name)
{
    return code + QStringLiteral(" | ") + name;
}

QStringList DepartementStore::entries()
{
    QStringList out;
    for (const Department &d : list())
        out.append(entryText(d.kodeDept, d.namaDept));
    return out;
}

QString DepartementStore::NomorKode()
{
    Numbering::CodeScope scope;
    scope.table = QStringLiteral("Departement");
    scope.column = QStringLiteral("KodeDept");
    scope.width = 3;
    return Numbering::nomorKode(m_db, scope);
}

DepartementStore::SaveResult DepartementStore::RekamData(const Department &d)
{
    const QString code = d.kodeDept.trimmed().toUpper();
    if (code.isEmpty())
        return SaveResult::NoCode;
    SaveResult result = SaveResult::Saved;
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        if (u.scalar(QLatin1String(kCount), {code}).toLongLong() > 0) {
            result = SaveResult::Duplicate;
            return;
        }
        u.exec(QStringLiteral("INSERT INTO Departement (KodeDept, NamaDept) VALUES (?, ?)"), {code, d.namaDept.toUpper()});
    }, UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi));
    return done ? result : SaveResult::Aborted;
}

DepartementStore::SaveResult DepartementStore::RekamData2(const Department &d)
{
    const QString code = d.kodeDept.trimmed();
    SaveResult result = SaveResult::Saved;
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        if (u.exec(QStringLiteral("UPDATE Departement SET NamaDept = ? WHERE KodeDept = ?"), {d.namaDept.toUpper(), code}) == 0)
            result = SaveResult::NotFound;
    }, UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi));
    return done ? result : SaveResult::Aborted;
}

DepartementStore::DeleteResult DepartementStore::deletable(const QString &code)
{
    return deleteCheck([this](const QString &sql, const QVariantList &v) { return m_db.scalar(sql, v); }, code.trimmed());
}

DepartementStore::DeleteResult DepartementStore::remove(const QString &code, QString *errorText)
{
    const QString key = code.trimmed();
    DeleteResult result = DeleteResult::Deleted;
    // A statement the books refuse is told with its text; nothing is deleted.
    UnitOfWork::Options options;
    options.askOnFailure = false;
    try {
        UnitOfWork::run(m_db, [&](UnitOfWork &u) {
            result = deleteCheck([&u](const QString &sql, const QVariantList &v) { return u.scalar(sql, v); }, key);
            if (result == DeleteResult::Deleted)
                u.exec(QStringLiteral("DELETE FROM Departement WHERE KodeDept = ?"), {key});
        }, options);
    } catch (const DbError &e) {
        if (errorText)
            *errorText = e.text();
        return DeleteResult::Refused;
    }
    return result;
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
