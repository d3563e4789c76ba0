/*
 * Keeps the AccountTab chart and each account's active-period BB row in step. Reads go straight
 * through m_db. save and remove work inside UnitOfWork::run and confirm the period with
 * ActivePeriod::require before writing. The checks isInUse and whatRefersTo take a Counter, so the
 * same queries run through the unit there and through m_db elsewhere. isInUse decides whether a
 * code's side and detail flag may change. whatRefersTo tries the causes that block a delete in a
 * fixed order and returns the first one found.
 */
#include "ledger/AccountStore.h"
#include "ledger/PeriodRows.h"
#include "core/ActivePeriod.h"
#include "core/UnitOfWork.h"
#include "ledger/AccountCode.h"

#include <QSqlQuery>
#include <functional>

namespace lumerak {

namespace {

// Positions follow kSelect; only the code is trimmed, so NamaAcc and DK come back as stored.
AccountStore::Account fromRow(const QSqlQuery &q)
{
    AccountStore::Account a;
    a.kodeAcc = Db::toText(q.value(0)).trimmed();
    a.namaAcc = Db::toText(q.value(1));
    a.dk = Db::toText(q.value(2));
    a.detail = Db::toBool(q.value(3));
    a.level = q.value(4).toInt();
    return a;
}

const char *const kSelect = "SELECT KodeAcc, NamaAcc, DK, Detail, Level FROM AccountTab";

bool any(Db &db, const QString &sql, const QVariantList &values)
{
    // A null count reads as 0, so it answers false like a zero count.
    return db.scalar(sql, values).toLongLong() > 0;
}

using Counter = std::function<bool(const QString &sql, const QVariantList &values)>;

// An amount below a cent is no balance.
const char *const kHasBalance = "SELECT COUNT(*) FROM BB WHERE KodeAcc = ? AND (ABS(SaldoAwal) >= 0.005 OR "
                                "ABS(SaldoAkhir) >= 0.005 OR ABS(Anggaran) >= 0.005 OR ABS(Realisasi) >= 0.005)";
// Any other code whose level-3, level-2 or level-1 header is the given one: for "1100" both "1110"
// and "1101" match. The <> excludes the code itself, because "1100"'s own level-2 header is
// "1100".
const char *const kHasChildren = "SELECT COUNT(*) FROM AccountTab WHERE KodeAcc <> ? AND "
                                 "(SUBSTR(KodeAcc, 1, 3) || '0' = ? OR SUBSTR(KodeAcc, 1, 2) || '00' = ? OR "
                                 "SUBSTR(KodeAcc, 1, 1) || '000' = ?)";

// A balance in any period, posted lines or accounts below it: what the
// account's side and detail flag already gave meaning to.
bool isInUse(const QString &code, const Counter &any)
{
    // Only posted journal lines count here; whatRefersTo counts every journal line, posted or not.
    return any(QLatin1String(kHasBalance), {code})
           || any(QStringLiteral("SELECT COUNT(*) FROM Jurnal WHERE KodeAcc = ? AND Posting = ?"), {code, true})
           || any(QLatin1String(kHasChildren), {code, code, code, code});
}

// The first thing that still refers to an account, or Deletable.
AccountStore::DeleteResult whatRefersTo(const QString &code, const Counter &any)
{
    using R = AccountStore::DeleteResult;
    // Existence comes first, so a missing code answers NotFound rather than Deletable.
    if (!any(QStringLiteral("SELECT COUNT(*) FROM AccountTab WHERE KodeAcc = ?"), {code}))
        return R::NotFound;
    if (any(QLatin1String(kHasBalance), {code}))
        return R::HasBalance;
    if (any(QStringLiteral("SELECT COUNT(*) FROM Jurnal WHERE KodeAcc = ?"), {code}))
        return R::HasJournal;
    if (any(QLatin1String(kHasChildren), {code, code, code, code}))
        return R::HasChildren;
    static const char *const kUses[] = {
        "SELECT COUNT(*) FROM Bank WHERE KodeAcc = ?",
        "SELECT COUNT(*) FROM Biaya WHERE KodeAcc = ?",
        "SELECT COUNT(*) FROM Customer WHERE KodeAcc = ?",
        "SELECT COUNT(*) FROM Supplier WHERE KodeAcc = ?",
        "SELECT COUNT(*) FROM BKMDetail WHERE KodeAcc = ?",
        "SELECT COUNT(*) FROM BiayaBudget WHERE KodeAcc = ?",
    };
    for (const char *sql : kUses)
        if (any(QLatin1String(sql), {code}))
            return R::UsedByMaster;
    // A product may refer to an account through any of its five account columns.
    if (any(QStringLiteral("SELECT COUNT(*) FROM Produk WHERE KodeAcc1 = ? OR KodeAcc2 = ? OR KodeAcc3 = ? OR "
                           "KodeAcc4 = ? OR KodeAcc5 = ?"),
            {code, code, code, code, code}))
        return R::UsedByMaster;
    // The tax, retained-earnings and current-year profit accounts of the parameters.
    if (any(QStringLiteral("SELECT COUNT(*) FROM GlobalKons WHERE NoUrut IN ('03', '04', '08', '09') "
                           "AND TRIM(Kode) = ?"),
            {code}))
        return R::UsedByMaster;
    return R::Deletable;
}

} // namespace

QList<AccountStore::Account> AccountStore::list()
{
    QList<Account> out;
    QSqlQuery q = m_db.query(QLatin1String(kSelect) + QStringLiteral(" ORDER BY KodeAcc"));
    while (q.next())
        out.append(fromRow(q));
    return out;
}

std::optional<AccountStore::Account> AccountStore::find(const QString &kodeAcc)
{
    QSqlQuery q = m_db.query(QLatin1String(kSelect) + QStringLiteral(" WHERE KodeAcc = ?"), {kodeAcc.trimmed()});
    if (!q.next())
        return std::nullopt;
    return fromRow(q);
}

bool AccountStore::exists(const QString &kodeAcc)
{
    return any(m_db, QStringLiteral("SELECT COUNT(*) FROM AccountTab WHERE KodeAcc = ?"), {kodeAcc.trimmed()});
}

bool AccountStore::hasPeriodRow(const QString &kodeAcc, const QString &periode)
{
    return any(m_db, QStringLiteral("SELECT COUNT(*) FROM BB WHERE Periode = ? AND KodeAcc = ?"),
               {periode.trimmed(), kodeAcc.trimmed()});
}

AccountStore::SaveResult AccountStore::save(const Account &account, const QString &periodeAktif,
                                            const QString &kodeAccLabaBerjalan)
{
    const QString code = account.kodeAcc.trimmed();
    // The code, side and name are each checked before any unit starts, so these three answers
    // write nothing.
    if (!AccountCode::isValid(code))
        return SaveResult::BadCode;
    const QString dk = account.dk.trimmed().toUpper();
    if (dk != QLatin1String("D") && dk != QLatin1String("C"))
        return SaveResult::BadSide;
    const QString name = account.namaAcc.trimmed();
    if (name.isEmpty())
        return SaveResult::NoName;

    const int cls = AccountCode::accountClass(code);
    // Both the UPDATE and the INSERT list their columns in this order and end with KodeAcc, so the
    // code is appended last. Saldo is written as 0 on every save, updates included.
    const QVariantList columns = {name,
                                  dk,
                                  account.detail,
                                  AccountCode::kelompokAcc(code),
                                  AccountCode::golonganAcc(code),
                                  AccountCode::subGolAcc(code),
                                  AccountCode::level(code),
                                  AccountCode::reportGroup(cls),
                                  0};
    const QString periode = periodeAktif.trimmed();
    // With this flag the lambda can stop without writing while run() still succeeds, which keeps
    // InUse apart from Aborted.
    bool refused = false;
    const bool saved = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        // The balance row goes into the period the books hold open.
        if (!periode.isEmpty())
            ActivePeriod::require(u, periode);
        // An invalid value is taken to mean the code is new. COALESCE keeps a stored row with a
        // null DK from reading the same way.
        const QVariant storedDk = u.scalar(QStringLiteral("SELECT COALESCE(DK, '') FROM AccountTab WHERE KodeAcc = ?"), {code});
        if (storedDk.isValid()) {
            const bool storedDetail =
                Db::toBool(u.scalar(QStringLiteral("SELECT Detail FROM AccountTab WHERE KodeAcc = ?"), {code}));
            // The stored side is compared trimmed and upper-cased, so "d" saved as "D" is no
            // change. When side and flag stay the same, only the name changes and the in-use check
            // is skipped.
            const bool natureChanges = Db::toText(storedDk).trimmed().toUpper() != dk || storedDetail != account.detail;
            // Counting through u runs the checks inside the unit that is about to write.
            if (natureChanges && isInUse(code, [&u](const QString &sql, const QVariantList &values) {
                    return u.scalar(sql, values).toLongLong() > 0;
                })) {
                refused = true;
                return;
            }
            u.exec(QStringLiteral("UPDATE AccountTab SET NamaAcc = ?, DK = ?, Detail = ?, KelompokAcc = ?, "
                                  "GolonganAcc = ?, SubGolAcc = ?, Level = ?, Tipe = ?, Saldo = ? WHERE KodeAcc = ?"),
                   columns + QVariantList{code});
        } else {
            u.exec(QStringLiteral("INSERT INTO AccountTab (NamaAcc, DK, Detail, KelompokAcc, GolonganAcc, SubGolAcc, "
                                  "Level, Tipe, Saldo, KodeAcc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   columns + QVariantList{code});
        }
        // The balance row of the period active now: a new one holds what the
        // accounts under it hold already (a header keyed after postings).
        if (periode.isEmpty())
            return;
        // An existing row is only renamed and re-flagged; its amounts stay as they are.
        if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM BB WHERE Periode = ? AND KodeAcc = ?"), {periode, code})
                .toLongLong() > 0) {
            u.exec(QStringLiteral("UPDATE BB SET NamaAcc = ?, DK = ?, Detail = ? WHERE Periode = ? AND KodeAcc = ?"),
                   {name, dk, account.detail, periode, code});
        } else {
            // The month is the first two characters of periode and the year the next four:
            // "032025" gives "03" and "2025".
            const LedgerContext ctx{periode, periode.left(2).trimmed(), periode.mid(2, 4), QString(),
                                    kodeAccLabaBerjalan.trimmed()};
            u.group([&] { PeriodRows::open(u.db(), ctx, {code, name, dk, account.detail}); });
        }
    });
    // A failed run is reported as Aborted before the refused flag is looked at.
    if (!saved)
        return SaveResult::Aborted;
    return refused ? SaveResult::InUse : SaveResult::Saved;
}

AccountStore::DeleteResult AccountStore::canDelete(const QString &kodeAcc)
{
    return whatRefersTo(kodeAcc.trimmed(), [this](const QString &sql, const QVariantList &values) {
        return any(m_db, sql, values);
    });
}

bool AccountStore::inUse(const QString &kodeAcc)
{
    return isInUse(kodeAcc.trimmed(), [this](const QString &sql, const QVariantList &values) {
        return any(m_db, sql, values);
    });
}

AccountStore::DeleteResult AccountStore::remove(const QString &kodeAcc, const QString &periodeAktif)
{
    const QString code = kodeAcc.trimmed();
    const QString periode = periodeAktif.trimmed();
    // Carries the cause found inside the lambda out to the result below.
    DeleteResult why = DeleteResult::Deletable;
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        // The balance row that goes with it is the open period's.
        if (!periode.isEmpty())
            ActivePeriod::require(u, periode);
        // Checked again inside the unit: nothing may have come to refer to it since.
        why = whatRefersTo(code, [&u](const QString &sql, const QVariantList &values) {
            return u.scalar(sql, values).toLongLong() > 0;
        });
        // Any cause other than Deletable returns before either delete runs.
        if (why != DeleteResult::Deletable)
            return;
        // Its balance row of the active period is empty (checked above) and goes with it.
        u.exec(QStringLiteral("DELETE FROM BB WHERE Periode = ? AND KodeAcc = ?"), {periode, code});
        // The account row is deleted after its BB row.
        u.exec(QStringLiteral("DELETE FROM AccountTab WHERE KodeAcc = ?"), {code});
    });
    if (!done)
        return DeleteResult::Aborted;
    // Deletable turns into Deleted only here; every other cause, NotFound included, is passed back
    // as found.
    return why == DeleteResult::Deletable ? DeleteResult::Deleted : why;
}

QString AccountStore::printSql()
{
    // The Detail flag prints as DETAIL or HEADER.
    return QStringLiteral("SELECT KodeAcc, NamaAcc, DK, CASE WHEN Detail = TRUE THEN 'DETAIL' ELSE 'HEADER' END AS Jenis, "
                          "Level, Tipe, KelompokAcc FROM AccountTab ORDER BY KodeAcc");
}

} // namespace lumerak
