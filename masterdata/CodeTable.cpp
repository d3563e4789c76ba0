/*
 * Runs the count, insert, update and delete statements of one table keyed by one column. Each save
 * or delete is one UnitOfWork that asks Retry or Cancel under the application's name. One template
 * check serves both deletable, through Db, and remove, through the unit, so both follow the same
 * NotFound, InUse, Deleted order. Table and column names are put into the text, while codes are
 * bound as parameters.
 */
#include "masterdata/CodeTable.h"
#include "core/AppState.h"
#include "core/UnitOfWork.h"

namespace lumerak {

namespace {

UnitOfWork::Options options()
{
    return UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi);
}

// The key's existence is checked first, then usedBy in order; the first statement that counts
// above zero gives InUse. An empty value skips every usedBy statement.
template <typename Scalar>
SetupDelete check(Scalar scalar, const QString &count, const QString &key, const QString &value,
                  const QStringList &usedBy)
{
    if (scalar(count, {key}).toLongLong() == 0)
        return SetupDelete::NotFound;
    if (!value.isEmpty())
        for (const QString &sql : usedBy)
            if (scalar(sql, {value}).toLongLong() > 0)
                return SetupDelete::InUse;
    return SetupDelete::Deleted;
}

} // namespace

CodeTable::CodeTable(Db &db, QString table, QString codeColumn, QStringList usedBy)
    : m_db(db)
    , m_table(std::move(table))
    , m_codeColumn(std::move(codeColumn))
    , m_usedBy(std::move(usedBy))
{
}

QString CodeTable::countSql() const
{
    return QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(m_table, m_codeColumn);
}

bool CodeTable::exists(const QString &key)
{
    return m_db.scalar(countSql(), {key}).toLongLong() > 0;
}

SetupSave CodeTable::insertNew(const QString &key, const QString &sql, const QVariantList &values)
{
    // An empty key answers NoCode before any unit of work starts.
    if (key.isEmpty())
        return SetupSave::NoCode;
    SetupSave result = SetupSave::Saved;
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        // The duplicate count runs inside the same unit, just before the insert.
        if (u.scalar(countSql(), {key}).toLongLong() > 0) {
            result = SetupSave::Duplicate;
            return;
        }
        u.exec(sql, values);
    }, options());
    return done ? result : SetupSave::Aborted;
}

SetupSave CodeTable::updateExisting(const QString &sql, const QVariantList &values)
{
    SetupSave result = SetupSave::Saved;
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        // A returned count of zero is taken as no record touched.
        if (u.exec(sql, values) == 0)
            result = SetupSave::NotFound;
    }, options());
    return done ? result : SetupSave::Aborted;
}

SetupDelete CodeTable::deletable(const QString &key, const QString &value)
{
    return check([this](const QString &sql, const QVariantList &v) { return m_db.scalar(sql, v); }, countSql(), key,
                 value, m_usedBy);
}

SetupDelete CodeTable::remove(const QString &key, const std::function<QString(UnitOfWork &)> &valueOf,
                              QString *failure)
{
    SetupDelete result = SetupDelete::Deleted;
    UnitOfWork::Options o = options();
    // The text is cleared first so that an earlier refusal's text does not remain. Turning off
    // askOnFailure lets a refusal reach the catch below.
    if (failure) {
        failure->clear();
        o.askOnFailure = false;
    }
    try {
        const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
            // valueOf is read inside the same unit as the counts and the delete.
            result = check([&u](const QString &sql, const QVariantList &v) { return u.scalar(sql, v); }, countSql(),
                           key, valueOf(u), m_usedBy);
            if (result == SetupDelete::Deleted)
                u.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_table, m_codeColumn), {key});
        }, o);
        return done ? result : SetupDelete::Aborted;
    } catch (const DbError &e) {
        // Without a failure text the database error goes on to the caller.
        if (!failure)
            throw;
        *failure = e.text();
        return SetupDelete::Failed;
    }
}

SetupDelete CodeTable::remove(const QString &key, QString *failure)
{
    // Others name the record by its key itself.
    return remove(key, [&key](UnitOfWork &) { return key; }, failure);
}

} // namespace lumerak
