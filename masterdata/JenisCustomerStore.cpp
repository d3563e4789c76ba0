#include "masterdata/JenisCustomerStore.h"
#include "core/AppState.h"
#include "core/UnitOfWork.h"

#include <QSqlQuery>

namespace lumerak {

bool JenisCustomerStore::exists(const QString &code)
{
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM JenisCustomer WHERE KodeJenisCus = ?"), {code.trimmed()})
               .toLongLong() > 0;
}

std::optional<JenisCustomerStore::Category> JenisCustomerStore::find(const QString &code)
{
    QSqlQuery q = m_db.query(QStringLiteral("SELECT KodeJenisCus, JenisCus FROM JenisCustomer WHERE KodeJenisCus = ?"),
                             {code.trimmed()});
    if (!q.next())
        return std::nullopt;
    return Category{Db::toText(q.value(0)), Db::toText(q.value(1))};
}

QList<JenisCustomerStore::Category> JenisCustomerStore::list()
{
    QList<Category> out;
    QSqlQuery q = m_db.query(QStringLiteral("SELECT KodeJenisCus, JenisCus FROM JenisCustomer ORDER BY KodeJenisCus"));
    while (q.next())
        out.append({Db::toText(q.value(0)), Db::toText(q.value(1))});
    return out;
}

JenisCustomerStore::SaveResult JenisCustomerStore::RekamData(const Category &c)
{
    const QString code = key(c.kodeJenisCus);
    if (code.isEmpty())
        return SaveResult::NoCode;
    SaveResult result = SaveResult::Saved;
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM JenisCustomer WHERE KodeJenisCus = ?"), {code}).toLongLong() > 0)
            result = SaveResult::Duplicate;
        else
            u.exec(QStringLiteral("INSERT INTO JenisCustomer (KodeJenisCus, JenisCus) VALUES (?, ?)"), {code, c.jenisCus});
    }, UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi));
    return done ? result : SaveResult::Aborted;
}

JenisCustomerStore::SaveResult JenisCustomerStore::RekamData2(const Category &c)
{
    const QString code = key(c.kodeJenisCus);
    SaveResult result = SaveResult::Saved;
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        if (u.exec(QStringLiteral("UPDATE JenisCustomer SET JenisCus = ? WHERE KodeJenisCus = ?"), {c.jenisCus, code}) == 0)
            result = SaveResult::NotFound;
    }, UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi));
    return done ? result : SaveResult::Aborted;
}

namespace {
// A category that customers use stays: they would be filed under nothing.
template <typename Scalar> JenisCustomerStore::DeleteResult usage(Scalar scalar, const QString &code)
{
    if (scalar(QStringLiteral("SELECT COUNT(*) FROM JenisCustomer WHERE KodeJenisCus = ?"), {code}).toLongLong() == 0)
        return JenisCustomerStore::DeleteResult::NotFound;
    if (scalar(QStringLiteral("SELECT COUNT(*) FROM Customer WHERE JenisCus = ?"), {code}).toLongLong() > 0)
        return JenisCustomerStore::DeleteResult::InUse;
    return JenisCustomerStore::DeleteResult::Deleted;
}
} // namespace

JenisCustomerStore::DeleteResult JenisCustomerStore::deletable(const QString &code)
{
    return usage([this](const QString &sql, const QVariantList &v) { return m_db.scalar(sql, v); }, code.trimmed());
}

JenisCustomerStore::DeleteResult JenisCustomerStore::remove(const QString &code)
{
    const QString k = code.trimmed();
    DeleteResult result = DeleteResult::Deleted;
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        result = usage([&u](const QString &sql, const QVariantList &v) { return u.scalar(sql, v); }, k);
        if (result == DeleteResult::Deleted)
            u.exec(QStringLiteral("DELETE FROM JenisCustomer WHERE KodeJenisCus = ?"), {k});
    }, UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi));
    return done ? result : DeleteResult::Aborted;
}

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
