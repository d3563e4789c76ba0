#include "masterdata/BalanceRecord.h"
#include "core/AppState.h"
#include "core/DocumentHold.h"
#include "core/LockOrder.h"
#include "core/Numbering.h"
#include "core/UnitOfWork.h"

#include <functional>

namespace lumerak {

BalanceRecord::Settings BalanceRecord::Settings::now()
{
    const AppState &a = AppState::instance();
    Settings s;
    s.ledgerInUse = a.ledgerInUse();
    s.journal = BalanceJournal::Context::now();
    s.kodePerusahaan = a.SesiKodePerusahaan;
    s.kodeCabang = a.SesiKodeCabang;
    return s;
}

namespace {

// Table and column names come from the program, never from input.
QString whereCode(const BalanceRecord::Kind &k)
{
    return QStringLiteral(" WHERE %1 = ?").arg(k.codeColumn);
}

// Runs a save's unit; Aborted when the user cancelled it, else what it decided.
BalanceRecord::Saved saveUnit(Db &db, QString *jurnalId, const std::function<BalanceRecord::Saved(UnitOfWork &, QString *)> &body)
{
    BalanceRecord::Saved result = BalanceRecord::Saved::Saved;
    QString id;
    const bool done = UnitOfWork::run(db, [&](UnitOfWork &u) {
        id.clear();
        result = body(u, &id);
    }, UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi));
    if (!done)
        return BalanceRecord::Saved::Aborted;
    if (jurnalId && result == BalanceRecord::Saved::Saved)
        *jurnalId = id;
    return result;
}

} // namespace

BalanceRecord::Saved BalanceRecord::add(Db &db, const Kind &k, const Settings &s, const Row &row, QString *jurnalId)
{
    // Without the ledger a new record has no ledger account: an empty text.
    const QString kodeAcc = s.ledgerInUse ? row.kodeAcc.trimmed() : QStringLiteral("");
    QStringList names{k.codeColumn};
    QVariantList values{row.code};
    for (const auto &[name, value] : row.columns) {
        names << name;
        values << value;
    }
    names << QStringLiteral("KodeAcc");
    values << kodeAcc;
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(k.table, names.join(QStringLiteral(", ")),
                                    QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    return saveUnit(db, jurnalId, [&](UnitOfWork &u, QString *id) {
        if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(k.table) + whereCode(k), {row.code}).toLongLong() > 0)
            return Saved::Duplicate;
        // The record's own row is the unit's document, before its journal (LockOrder).
        LockOrder::reach(u, LockOrder::Stage::Documents, k.table, {row.code});
        u.exec(insert, values);
        if (s.ledgerInUse && (k.opensWithoutBalance || BalanceJournal::hasAmount(row.balance)))
            *id = BalanceJournal::opening(u, s.journal, k.book, row.code, kodeAcc, row.balance,
                                          k.memoOpening(row.code, row.name));
        return Saved::Saved;
    });
}

BalanceRecord::Saved BalanceRecord::change(Db &db, const Kind &k, const Settings &s, const Row &row, QString *jurnalId)
{
    // The typed balances go in a statement of their own (the row holds only
    // those typed): the record's other columns never set a balance.
    QStringList sets, balanceSets;
    QVariantList values, balanceValues;
    for (const auto &[name, value] : row.columns) {
        const bool balance = name == QLatin1String("SaldoAwal") || name == QLatin1String("SaldoAkhir");
        (balance ? balanceSets : sets) << name + QStringLiteral(" = ?");
        (balance ? balanceValues : values) << value;
    }
    if (s.ledgerInUse) {
        sets << QStringLiteral("KodeAcc = ?");
        values << row.kodeAcc.trimmed();
    }
    values << row.code;
    balanceValues << row.code;
    const QString update = QStringLiteral("UPDATE %1 SET %2").arg(k.table, sets.join(QStringLiteral(", "))) + whereCode(k);
    const QString balanceUpdate =
        QStringLiteral("UPDATE %1 SET %2").arg(k.table, balanceSets.join(QStringLiteral(", "))) + whereCode(k);
    return saveUnit(db, jurnalId, [&](UnitOfWork &u, QString *id) {
        // The record's own row is the unit's document, held before its
        // journal (LockOrder): a document posting to it meanwhile waits for
        // this unit, so the balance read below is the one the unit leaves.
        if (!DocumentHold::hold(u, {k.table, k.codeColumn}, row.code))
            return Saved::NotFound;
        // The stored balance and account, read in the unit before anything is written.
        QSqlQuery old = u.step(QStringLiteral("SELECT SaldoAkhir, KodeAcc FROM %1").arg(k.table) + whereCode(k), {row.code});
        if (!old.next())
            return Saved::NotFound;
        const double oldBalance = Db::toDouble(old.value(0));
        const QString oldAcc = Db::toText(old.value(1)).trimmed();
        old.finish();
        // A balance the user did not type stays as stored: the pair then
        // cancels out, or moves it whole to a changed account.
        const double balance = row.balanceTyped ? row.balance : oldBalance;
        u.exec(update, values);
        if (!balanceSets.isEmpty())
            u.exec(balanceUpdate, balanceValues);
        if (s.ledgerInUse)
            *id = BalanceJournal::correction(u, s.journal, k.book, row.code, row.kodeAcc.trimmed(), balance, oldAcc,
                                             oldBalance, k.memoReversing(row.code, row.name));
        return Saved::Saved;
    });
}

bool BalanceRecord::exists(Db &db, const Kind &k, const QString &code)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(k.table) + whereCode(k), {code.trimmed()}).toLongLong() > 0;
}

QString BalanceRecord::nextCode(Db &db, const Kind &k)
{
    Numbering::CodeScope scope;
    scope.table = k.table;
    scope.column = k.codeColumn;
    scope.width = k.codeWidth;
    scope.prefix = k.codePrefix;
    return Numbering::nomorKode(db, scope);
}

namespace {
using Scalar = std::function<QVariant(const QString &, const QVariantList &)>;

BalanceRecord::Use usageOf(const Scalar &scalar, const BalanceJournal::Read &read, const BalanceRecord::Kind &k,
                           const QString &code)
{
    const QVariant saldo = scalar(QStringLiteral("SELECT SaldoAkhir FROM %1").arg(k.table) + whereCode(k), {code});
    if (!saldo.isValid())
        return BalanceRecord::Use::Missing;
    if (BalanceJournal::hasAmount(Db::toDouble(saldo)))
        return BalanceRecord::Use::Used;
    for (const QString &t : k.namedIn)
        if (scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t) + whereCode(k), {code}).toLongLong() > 0)
            return BalanceRecord::Use::Used;
    if (BalanceJournal::monthRowsHoldAmount(read, k.book.months, code))
        return BalanceRecord::Use::Used;
    return BalanceRecord::Use::Free;
}

BalanceRecord::Removal removalOf(BalanceRecord::Use use)
{
    switch (use) {
    case BalanceRecord::Use::Free: return BalanceRecord::Removal::Deleted;
    case BalanceRecord::Use::Missing: return BalanceRecord::Removal::NotFound;
    case BalanceRecord::Use::Used: return BalanceRecord::Removal::InUse;
    }
    return BalanceRecord::Removal::InUse;
}
} // namespace

BalanceRecord::Use BalanceRecord::usage(UnitOfWork &u, const Kind &k, const QString &code)
{
    return usageOf([&u](const QString &sql, const QVariantList &v) { return u.scalar(sql, v); },
                   [&u](const QString &sql, const QVariantList &v) { return u.step(sql, v); }, k, code);
}

BalanceRecord::Use BalanceRecord::usage(Db &db, const Kind &k, const QString &code)
{
    return usageOf([&db](const QString &sql, const QVariantList &v) { return db.scalar(sql, v); },
                   [&db](const QString &sql, const QVariantList &v) { return db.query(sql, v); }, k, code);
}

BalanceRecord::Removal BalanceRecord::deletable(Db &db, const Kind &k, const QString &code)
{
    return removalOf(usage(db, k, code.trimmed()));
}

BalanceRecord::Removal BalanceRecord::remove(Db &db, const Kind &k, const QString &recordCode)
{
    const QString code = recordCode.trimmed();
    Removal result = Removal::Deleted;
    const bool done = UnitOfWork::run(db, [&](UnitOfWork &u) {
        result = removalOf(usage(u, k, code));
        if (result != Removal::Deleted)
            return;
        for (const QString &t : k.goesWith)
            u.exec(QStringLiteral("DELETE FROM %1").arg(t) + whereCode(k), {code});
        // Its month rows hold nothing: they go with it, so that a new record
        // of the same code starts from its own balance.
        BalanceJournal::removeMonthRows(u, k.book.months, code);
        u.exec(QStringLiteral("DELETE FROM %1").arg(k.table) + whereCode(k), {code});
    }, UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi));
    return done ? result : Removal::Aborted;
}

} // namespace lumerak
