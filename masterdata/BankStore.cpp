#include "masterdata/BankStore.h"
#include "core/AppState.h"
#include "core/Numbering.h"
#include "core/UnitOfWork.h"
#include "masterdata/LedgerAccount.h"

#include <QSqlQuery>

namespace lumerak {

namespace {
const char *const kColumns = "RekID, NamaBank, NoRek, JenisRek, NamaPemilik, SaldoAwal, SaldoAkhir, Keterangan, "
                             "DefaultKas, Prepaid, KodeAcc, KodePerusahaan, KodeCabang";
} // namespace

BankStore::Settings BankStore::Settings::now()
{
    const AppState &a = AppState::instance();
    Settings s;
    s.ledgerInUse = a.ledgerInUse();
    s.journal = BalanceJournal::Context::now();
    s.kodePerusahaan = a.SesiKodePerusahaan;
    s.kodeCabang = a.SesiKodeCabang;
    return s;
}

BankStore::Account BankStore::read(const QSqlQuery &q)
{
    Account a;
    a.rekId = Db::toText(q.value(0));
    a.namaBank = Db::toText(q.value(1));
    a.noRek = Db::toText(q.value(2));
    a.jenisRek = Db::toText(q.value(3));
    a.namaPemilik = Db::toText(q.value(4));
    a.saldoAwal = Db::toDouble(q.value(5));
    a.saldoAkhir = Db::toDouble(q.value(6));
    a.keterangan = Db::toText(q.value(7));
    a.defaultKas = Db::toBool(q.value(8));
    a.prepaid = Db::toBool(q.value(9));
    a.kodeAcc = Db::toText(q.value(10));
    a.kodePerusahaan = Db::toText(q.value(11));
    a.kodeCabang = Db::toText(q.value(12));
    return a;
}

bool BankStore::exists(const QString &rekId)
{
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM Bank WHERE RekID = ?"), {rekId.trimmed()}).toLongLong() > 0;
}

std::optional<BankStore::Account> BankStore::find(const QString &rekId)
{
    QSqlQuery q = m_db.query(QStringLiteral("SELECT %1 FROM Bank WHERE RekID = ?").arg(QLatin1String(kColumns)),
                             {rekId.trimmed()});
    if (!q.next())
        return std::nullopt;
    return read(q);
}

QString BankStore::NomorKode()
{
    Numbering::CodeScope scope;
    scope.table = QStringLiteral("Bank");
    scope.column = QStringLiteral("RekID");
    scope.width = 3;
    return Numbering::nomorKode(m_db, scope);
}

QList<int> BankStore::accountClasses(const QString &jenisRek)
{
    if (jenisRek.trimmed().compare(QLatin1String("CREDIT CARD"), Qt::CaseInsensitive) == 0)
        return {1, 2};
    return {1};
}

QString BankStore::memoOpening(const QString &code, const QString &name)
{
    return QStringLiteral("Begining Balance (") + code + QLatin1Char('-') + name + QLatin1Char(')');
}

QString BankStore::memoReversing(const QString &code, const QString &name)
{
    return QStringLiteral("Reverser Journal, Update Cash/Bank (") + code + QLatin1Char('-') + name + QLatin1Char(')');
}

BankStore::SaveResult BankStore::checkAccount(const Account &account, const Settings &settings)
{
    if (account.rekId.trimmed().isEmpty())
        return SaveResult::NoCode;
    if (settings.ledgerInUse &&
        LedgerAccount::check(m_db, account.kodeAcc, accountClasses(account.jenisRek)) != LedgerAccount::Check::Fits)
        return SaveResult::AccountRefused;
    return SaveResult::Saved;
}

BankStore::SaveResult BankStore::RekamData(const Account &a, const Settings &s, QString *jurnalId)
{
    SaveResult result = checkAccount(a, s);
    if (result != SaveResult::Saved)
        return result;
    const QString code = a.rekId.trimmed();
    // Without the ledger a new account has no ledger account: an empty text.
    const QString kodeAcc = s.ledgerInUse ? a.kodeAcc.trimmed() : QStringLiteral("");
    QString id;
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM Bank WHERE RekID = ?"), {code}).toLongLong() > 0) {
            result = SaveResult::Duplicate;
            return;
        }
        u.exec(QStringLiteral("INSERT INTO Bank (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                   .arg(QLatin1String(kColumns)),
               {code, a.namaBank, a.noRek, a.jenisRek, a.namaPemilik, a.saldoAwal, a.saldoAkhir, a.keterangan,
                a.defaultKas, a.prepaid, kodeAcc, s.kodePerusahaan, s.kodeCabang});
        if (!s.ledgerInUse)
            return;
        // The current balance (not the beginning one) opens the account in the ledger.
        id = BalanceJournal::JurnalSaldoAwal(u, s.journal, code, kodeAcc, a.saldoAkhir, memoOpening(code, a.namaBank));
        BalanceJournal::RekamSaldoBulan(u, s.journal, BalanceJournal::bankMonths(), code, a.saldoAkhir,
                                        BalanceJournal::MonthRow::InsertWhenMissing);
    }, UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi));
    if (!done)
        return SaveResult::Aborted;
    if (jurnalId && result == SaveResult::Saved)
        *jurnalId = id;
    return result;
}

BankStore::SaveResult BankStore::RekamData2(const Account &a, const Settings &s, QString *jurnalId)
{
    SaveResult result = checkAccount(a, s);
    if (result != SaveResult::Saved)
        return result;
    const QString code = a.rekId.trimmed();
    QString id;
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        // The stored balance and account, read in the unit before anything is written.
        QSqlQuery old = u.step(QStringLiteral("SELECT SaldoAkhir, KodeAcc FROM Bank WHERE RekID = ?"), {code});
        if (!old.next()) {
            result = SaveResult::NotFound;
            return;
        }
        const double oldSaldo = Db::toDouble(old.value(0));
        const QString oldAcc = Db::toText(old.value(1)).trimmed();
        old.finish();
        QVariantList values{a.namaBank, a.noRek,      a.jenisRek, a.namaPemilik,
                            a.saldoAwal, a.saldoAkhir, a.keterangan, a.defaultKas,
                            a.prepaid};
        QString sql = QStringLiteral("UPDATE Bank SET NamaBank = ?, NoRek = ?, JenisRek = ?, NamaPemilik = ?, "
                                     "SaldoAwal = ?, SaldoAkhir = ?, Keterangan = ?, DefaultKas = ?, Prepaid = ?, ");
        // Without the ledger the account box is not shown: the stored account stays.
        if (s.ledgerInUse) {
            sql += QStringLiteral("KodeAcc = ?, ");
            values << a.kodeAcc.trimmed();
        }
        sql += QStringLiteral("KodePerusahaan = ?, KodeCabang = ? WHERE RekID = ?");
        values << s.kodePerusahaan << s.kodeCabang << code;
        u.exec(sql, values);
        if (!s.ledgerInUse)
            return;
        id = BalanceJournal::JurnalKoreksiSaldo(u, s.journal, code, a.kodeAcc.trimmed(), a.saldoAkhir, oldAcc, oldSaldo,
                                                memoReversing(code, a.namaBank));
        BalanceJournal::RekamSaldoBulan(u, s.journal, BalanceJournal::bankMonths(), code, a.saldoAkhir,
                                        BalanceJournal::MonthRow::InsertOrUpdate);
    }, UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi));
    if (!done)
        return SaveResult::Aborted;
    if (jurnalId && result == SaveResult::Saved)
        *jurnalId = id;
    return result;
}

namespace {
// Why an account may not go: a balance either way, or anything that names it.
template <typename Scalar> BankStore::DeleteResult deleteCheck(Scalar scalar, const BalanceJournal::Read &read, const QString &code)
{
    const QVariant saldo = scalar(QStringLiteral("SELECT SaldoAkhir FROM Bank WHERE RekID = ?"), {code});
    if (!saldo.isValid())
        return BankStore::DeleteResult::NotFound;
    auto count = [&](const QString &sql) { return scalar(sql, {code}).toLongLong(); };
    if (BalanceJournal::hasAmount(Db::toDouble(saldo)) || count(QStringLiteral("SELECT COUNT(*) FROM BKM WHERE RekID = ?")) > 0 ||
        count(QStringLiteral("SELECT COUNT(*) FROM BKK WHERE RekID = ?")) > 0 ||
        count(QStringLiteral("SELECT COUNT(*) FROM JurnalBank WHERE RekID = ?")) > 0 ||
        BalanceJournal::monthRowsHoldAmount(read, BalanceJournal::bankMonths(), code))
        return BankStore::DeleteResult::InUse;
    return BankStore::DeleteResult::Deleted;
}
} // namespace

BankStore::DeleteResult BankStore::deletable(const QString &rekId)
{
    return deleteCheck([this](const QString &sql, const QVariantList &v) { return m_db.scalar(sql, v); },
                       [this](const QString &sql, const QVariantList &v) { return m_db.query(sql, v); }, rekId.trimmed());
}

BankStore::DeleteResult BankStore::remove(const QString &rekId)
{
    const QString code = rekId.trimmed();
    DeleteResult result = DeleteResult::Deleted;
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        result = deleteCheck([&u](const QString &sql, const QVariantList &v) { return u.scalar(sql, v); },
                             [&u](const QString &sql, const QVariantList &v) { return u.step(sql, v); }, code);
        if (result != DeleteResult::Deleted)
            return;
        // Its month rows hold nothing: they go with it, so that a new account
        // of the same code starts from its own balance.
        BalanceJournal::removeMonthRows(u, BalanceJournal::bankMonths(), code);
        u.exec(QStringLiteral("DELETE FROM Bank WHERE RekID = ?"), {code});
    }, UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi));
    return done ? result : DeleteResult::Aborted;
}

QList<BankStore::Account> BankStore::search(int criterion, const QString &value)
{
    QString sql = QStringLiteral("SELECT %1 FROM Bank").arg(QLatin1String(kColumns));
    QVariantList values;
    if (!value.trimmed().isEmpty() && (criterion == 0 || criterion == 1)) {
        // Letters match whatever their case, on both engines.
        sql += QStringLiteral(" WHERE ") + Db::likeAnyCase(criterion == 0 ? QStringLiteral("RekID") : QStringLiteral("NamaBank"));
        values << Db::containsPattern(value);
    }
    sql += QStringLiteral(" ORDER BY NamaBank, RekID");
    QSqlQuery q = m_db.query(sql, values);
    QList<Account> out;
    while (q.next())
        out.append(read(q));
    return out;
}

ReportRequest BankStore::printRequest()
{
    ReportRequest r;
    r.reportName = QStringLiteral("bank");
    r.sql = QStringLiteral("SELECT RekID, NamaBank, NoRek, SaldoAwal, SaldoAkhir FROM Bank ORDER BY RekID");
    r.windowTitle = QStringLiteral("Report Of Cash And Bank");
    r.finishingCall = false;
    return r;
}

} // namespace lumerak
