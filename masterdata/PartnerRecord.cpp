#include "masterdata/PartnerRecord.h"
#include "core/AppState.h"
#include "core/TypedNumber.h"

#include <QLocale>
#include <QSqlQuery>
#include <cmath>
#include <functional>

namespace lumerak {

PartnerRecord::Settings PartnerRecord::Settings::now()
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
bool localNumber(const QString &text, double *value)
{
    // A plain number only ("1e3" or "12abc" are no number of days or percent).
    if (text.trimmed().isEmpty())
        return false;
    double v = 0;
    if (CheckTypedNumber(text, &v) != TypedNumberCheck::Ok)
        return false;
    *value = v;
    return true;
}
} // namespace

bool PartnerRecord::termDiscount(const QString &text, double *value)
{
    return localNumber(text, value);
}

bool PartnerRecord::termDays(const QString &text, double *value)
{
    double v = 0;
    if (!localNumber(text, &v) || !daysInRange(v))
        return false;
    *value = std::round(v);
    return true;
}

QString PartnerRecord::addressExpression()
{
    return QStringLiteral("COALESCE(Alamat_1, '') || COALESCE(Alamat_2, '') || COALESCE(Alamat_3, '') || "
                          "COALESCE(Kota, '')");
}

namespace {
using Scalar = std::function<QVariant(const QString &, const QVariantList &)>;

PartnerRecord::Use usageOf(const Scalar &scalar, const BalanceJournal::Read &read, const PartnerRecord::Usage &w,
                           const QString &code)
{
    // Table and column names come from the program, never from input.
    const QVariant saldo =
        scalar(QStringLiteral("SELECT SaldoAkhir FROM %1 WHERE %2 = ?").arg(w.table, w.codeColumn), {code});
    if (!saldo.isValid())
        return PartnerRecord::Use::Missing;
    if (BalanceJournal::hasAmount(Db::toDouble(saldo)))
        return PartnerRecord::Use::Used;
    for (const QString &t : w.documents)
        if (scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(t, w.codeColumn), {code}).toLongLong() > 0)
            return PartnerRecord::Use::Used;
    if (BalanceJournal::monthRowsHoldAmount(read, {w.monthTable, w.codeColumn}, code))
        return PartnerRecord::Use::Used;
    return PartnerRecord::Use::Free;
}
} // namespace

PartnerRecord::Use PartnerRecord::usage(UnitOfWork &u, const Usage &what, const QString &code)
{
    return usageOf([&u](const QString &sql, const QVariantList &v) { return u.scalar(sql, v); },
                   [&u](const QString &sql, const QVariantList &v) { return u.step(sql, v); }, what, code);
}

PartnerRecord::Use PartnerRecord::usage(Db &db, const Usage &what, const QString &code)
{
    return usageOf([&db](const QString &sql, const QVariantList &v) { return db.scalar(sql, v); },
                   [&db](const QString &sql, const QVariantList &v) { return db.query(sql, v); }, what, code);
}

namespace {
PartnerRecord::Removal removalOf(PartnerRecord::Use use)
{
    switch (use) {
    case PartnerRecord::Use::Free: return PartnerRecord::Removal::Deleted;
    case PartnerRecord::Use::Missing: return PartnerRecord::Removal::NotFound;
    case PartnerRecord::Use::Used: return PartnerRecord::Removal::InUse;
    }
    return PartnerRecord::Removal::InUse;
}
} // namespace

PartnerRecord::Removal PartnerRecord::deletable(Db &db, const Usage &what, const QString &code)
{
    return removalOf(usage(db, what, code.trimmed()));
}

PartnerRecord::Removal PartnerRecord::remove(Db &db, const Usage &what, const QString &partnerCode,
                                             const QStringList &alsoFrom)
{
    const QString code = partnerCode.trimmed();
    Removal result = Removal::Deleted;
    const bool done = UnitOfWork::run(db, [&](UnitOfWork &u) {
        result = removalOf(usage(u, what, code));
        if (result != Removal::Deleted)
            return;
        for (const QString &t : alsoFrom)
            u.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t, what.codeColumn), {code});
        BalanceJournal::removeMonthRows(u, {what.monthTable, what.codeColumn}, code);
        u.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(what.table, what.codeColumn), {code});
    }, UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi));
    return done ? result : Removal::Aborted;
}

bool PartnerRecord::stored(UnitOfWork &u, const Usage &what, const QString &code, double *saldoAkhir, QString *kodeAcc)
{
    QSqlQuery old = u.step(QStringLiteral("SELECT SaldoAkhir, KodeAcc FROM %1 WHERE %2 = ?").arg(what.table, what.codeColumn),
                           {code});
    if (!old.next())
        return false;
    *saldoAkhir = Db::toDouble(old.value(0));
    *kodeAcc = Db::toText(old.value(1)).trimmed();
    old.finish();
    return true;
}

} // namespace lumerak
