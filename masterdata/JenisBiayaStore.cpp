#include "masterdata/JenisBiayaStore.h"
#include "core/AppState.h"
#include "core/Numbering.h"
#include "core/UnitOfWork.h"

#include <QSqlQuery>

namespace lumerak {

bool JenisBiayaStore::exists(const QString &code)
{
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM JenisBiaya WHERE KodeJenisBiaya = ?"), {code.trimmed()})
               .toLongLong() > 0;
}

std::optional<JenisBiayaStore::Category> JenisBiayaStore::find(const QString &code)
{
    QSqlQuery q = m_db.query(QStringLiteral("SELECT KodeJenisBiaya, JenisBiaya FROM JenisBiaya WHERE KodeJenisBiaya = ?"),
                             {code.trimmed()});
    if (!q.next())
        return std::nullopt;
    return Category{Db::toText(q.value(0)), Db::toText(q.value(1))};
}

QList<JenisBiayaStore::Category> JenisBiayaStore::list()
{
    QList<Category> out;
    QSqlQuery q = m_db.query(
        QStringLiteral("SELECT KodeJenisBiaya, JenisBiaya FROM QryDaftarJenisBiaya ORDER BY KodeJenisBiaya"));
    while (q.next())
        out.append({Db::toText(q.value(0)), Db::toText(q.value(1))});
    return out;
}

QString JenisBiayaStore::NomorKode()
{
    Numbering::CodeScope scope;
    scope.table = QStringLiteral("JenisBiaya");
    scope.column = QStringLiteral("KodeJenisBiaya");
    scope.width = 3;
    return Numbering::nomorKode(m_db, scope);
}

JenisBiayaStore::SaveResult JenisBiayaStore::RekamData(const Category &c)
{
    const QString code = c.kodeJenisBiaya.trimmed().toUpper();
    if (code.isEmpty())
        return SaveResult::NoCode;
    SaveResult result = SaveResult::Saved;
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM JenisBiaya WHERE KodeJenisBiaya = ?"), {code}).toLongLong() > 0) {
            result = SaveResult::Duplicate;
            return;
        }
        u.exec(QStringLiteral("INSERT INTO JenisBiaya (KodeJenisBiaya, JenisBiaya) VALUES (?, ?)"),
               {code, c.jenisBiaya.toUpper()});
    }, UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi));
    return done ? result : SaveResult::Aborted;
}

JenisBiayaStore::SaveResult JenisBiayaStore::RekamData2(const Category &c)
{
    const QString code = c.kodeJenisBiaya.trimmed().toUpper();
    SaveResult result = SaveResult::Saved;
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        if (u.exec(QStringLiteral("UPDATE JenisBiaya SET JenisBiaya = ? WHERE KodeJenisBiaya = ?"),
                   {c.jenisBiaya.toUpper(), code}) == 0)
            result = SaveResult::NotFound;
    }, UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi));
    return done ? result : SaveResult::Aborted;
}

namespace {
// A category that cost items use stays.
template <typename Scalar> JenisBiayaStore::DeleteResult deleteCheck(Scalar scalar, const QString &key)
{
    if (scalar(QStringLiteral("SELECT COUNT(*) FROM JenisBiaya WHERE KodeJenisBiaya = ?"), {key}).toLongLong() == 0)
        return JenisBiayaStore::DeleteResult::NotFound;
    if (scalar(QStringLiteral("SELECT COUNT(*) FROM Biaya WHERE KodeJenisBiaya = ?"), {key}).toLongLong() > 0)
        return JenisBiayaStore::DeleteResult::InUse;
    return JenisBiayaStore::DeleteResult::Deleted;
}
} // namespace

JenisBiayaStore::DeleteResult JenisBiayaStore::deletable(const QString &code)
{
    return deleteCheck([this](const QString &sql, const QVariantList &v) { return m_db.scalar(sql, v); }, code.trimmed());
}

JenisBiayaStore::DeleteResult JenisBiayaStore::remove(const QString &code)
{
    const QString key = code.trimmed();
    DeleteResult result = DeleteResult::Deleted;
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        result = deleteCheck([&u](const QString &sql, const QVariantList &v) { return u.scalar(sql, v); }, key);
        if (result == DeleteResult::Deleted)
            u.exec(QStringLiteral("DELETE FROM JenisBiaya WHERE KodeJenisBiaya = ?"), {key});
    }, UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi));
    return done ? result : DeleteResult::Aborted;
}

ReportRequest JenisBiayaStore::printRequest()
{
    ReportRequest r;
    r.reportName = QStringLiteral("JenisBiaya");
    r.sql = QStringLiteral("SELECT KodeJenisBiaya, JenisBiaya FROM QryDaftarJenisBiaya ORDER BY KodeJenisBiaya");
    r.windowTitle = QStringLiteral("Cost Category");
    return r;
}

} // namespace lumerak
