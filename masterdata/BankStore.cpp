/*
 * Describes Bank records to the shared BalanceRecord code and adds the bank-only checks, search
 * and print. kind() and columns() are built once as function-local statics and reused by every
 * RecordStore call. refusal() runs inside RecordStore::save before BalanceRecord::add or change,
 * so an empty code or an unfit ledger account never reaches the database. search() starts from
 * columns().select(), so its column order is the one read() expects.
 */
#include "masterdata/BankStore.h"
#include "core/AppState.h"
#include "masterdata/LedgerAccount.h"

#include <QSqlQuery>

namespace lumerak {

// codePrefix stays empty, so nextCode gives bare digits. opensWithoutBalance keeps its default of
// true, so with the ledger in use a new account of balance 0 still gets its opening journal and
// month row.
const BalanceRecord::Kind &BankStore::kind()
{
    // The current balance (not the beginning one) opens the account in the
    // ledger, on the debit side.
    static const BalanceRecord::Kind k{
        .table = QStringLiteral("Bank"),
        .codeColumn = QStringLiteral("RekID"),
        .codeWidth = 3,
        .book = {BalanceJournal::bankMonths(), QStringLiteral("D")},
        .memoOpening = &memoOpening,
        .memoReversing = &memoReversing,
        .namedIn = {QStringLiteral("BKM"), QStringLiteral("BKK"), QStringLiteral("JurnalBank")},
    };
    return k;
}

const BalanceRecord::Columns<CashBankAccount> &BankStore::columns()
{
    using A = CashBankAccount;
    using W = BalanceRecord::Write;
    // This order is the SELECT order read() indexes by. Code and Account go into Row fields, not
    // columns. SaldoAwal is dropped when its box is AsShown.
    static const BalanceRecord::Columns<A> c{
        {"RekID", &A::rekId, W::Code}, {"NamaBank", &A::namaBank, W::Name}, {"NoRek", &A::noRek},
        {"JenisRek", &A::jenisRek}, {"NamaPemilik", &A::namaPemilik}, {"SaldoAwal", &A::saldoAwal, W::Opening},
        {"SaldoAkhir", &A::saldoAkhir, W::Balance}, {"Keterangan", &A::keterangan}, {"DefaultKas", &A::defaultKas},
        {"Prepaid", &A::prepaid}, {"KodeAcc", &A::kodeAcc, W::Account},
        {"KodePerusahaan", &A::kodePerusahaan, W::Company}, {"KodeCabang", &A::kodeCabang, W::Branch}};
    return c;
}

QList<int> BankStore::accountClasses(const QString &jenisRek)
{
    // For example, " credit card " is trimmed and matched regardless of case, giving {1, 2}.
    // "BANK" gives {1}.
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

BankStore::SaveResult BankStore::refusal(const Account &account, const Settings &settings, bool)
{
    if (account.rekId.trimmed().isEmpty())
        return SaveResult::NoCode;
    // The account is checked only with the ledger in use. Without it, a change does not write
    // KodeAcc and an add stores it empty.
    if (settings.ledgerInUse &&
        LedgerAccount::check(m_db, account.kodeAcc, accountClasses(account.jenisRek)) != LedgerAccount::Check::Fits)
        return SaveResult::AccountRefused;
    return SaveResult::Saved;
}

QList<BankStore::Account> BankStore::search(int criterion, const QString &value)
{
    QString sql = columns().select(kind());
    QVariantList values;
    // A blank value or any criterion other than 0 or 1 adds no filter, so every account is listed.
    if (!value.trimmed().isEmpty() && (criterion == 0 || criterion == 1)) {
        // Letters match whatever their case, on both engines.
        sql += QStringLiteral(" WHERE ") + Db::likeAnyCase(criterion == 0 ? QStringLiteral("RekID") : QStringLiteral("NamaBank"));
        values << Db::containsPattern(value);
    }
    sql += QStringLiteral(" ORDER BY NamaBank, RekID");
    return columns().readAll(m_db.query(sql, values));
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
