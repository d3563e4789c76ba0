/*
 * Describes the Customer table to the shared balance-record machinery and adds the customer's own
 * rules. kind() and columns() give the table, the code, the journal side, the memo texts, the
 * tables that name a customer and the columns that are read and written. refusal() fixes the order
 * in which a save is turned down before anything is written. search() and the account-manager
 * lookups query Customer and Karyawan through m_db, and the two report requests build the customer
 * list and the new-customer letter.
 */
#include "masterdata/CustomerStore.h"
#include "core/AppState.h"
#include "core/Helpers.h"
#include "masterdata/LedgerAccount.h"

#include <QSqlQuery>
#include <cmath>

namespace lumerak {

namespace {
using C = CustomerStore::Customer;
using W = BalanceRecord::Write;
} // namespace

// Built once on first call and returned by reference, so every caller shares one description;
// memoOpening and memoReversing are handed over as function pointers, and namedIn lists the seven
// tables whose rows can name a customer.
const BalanceRecord::Kind &CustomerStore::kind()
{
    // A receivable is an asset: its balance stands on the debit side. A
    // customer goes with its vehicles (CustomerMotor).
    static const BalanceRecord::Kind k{
        .table = QStringLiteral("Customer"),
        .codeColumn = QStringLiteral("KodeCus"),
        .codePrefix = QStringLiteral("C."),
        .book = {BalanceJournal::customerMonths(), QStringLiteral("D")},
        .memoOpening = &memoOpening,
        .memoReversing = &memoReversing,
        .namedIn = {QStringLiteral("SalesOrder"), QStringLiteral("Invoice"), QStringLiteral("SalesOrderBayar"),
                    QStringLiteral("InvoiceBayar"), QStringLiteral("BKMDetail"), QStringLiteral("Collected"),
                    QStringLiteral("InvoiceRetur")},
        .goesWith = {QStringLiteral("CustomerMotor")},
    };
    return k;
}

// Also built once: PartnerRecord's shared columns, keyed on KodeCus and NamaCus, come first, and
// the eight customer-only columns are appended after them with the + operator.
const BalanceRecord::Columns<C> &CustomerStore::columns()
{
    // The partner's columns and the customer's own.
    static const BalanceRecord::Columns<C> c(
        PartnerRecord::columns<C>("KodeCus", &C::kodeCus, "NamaCus", &C::namaCus) +
        QList<BalanceRecord::Column<C>>{{"nDis", &C::nDis}, {"CreditLimit", &C::creditLimit}, {"NPWP", &C::npwp},
                                        {"AccountManager", &C::accountManager, W::Trimmed},
                                        {"JenisCus", &C::jenisCus, W::Trimmed}, {"Langganan", &C::langganan},
                                        {"CardNumber", &C::cardNumber}, {"Premium", &C::premium}});
    return c;
}

// Example: code C.00007 and name ANI give "Begining Balance A/R Customer (C.00007-ANI)";
// memoReversing builds the same bracket after its own prefix.
QString CustomerStore::memoOpening(const QString &code, const QString &name)
{
    return QStringLiteral("Begining Balance A/R Customer (") + code + QLatin1Char('-') + name + QLatin1Char(')');
}

QString CustomerStore::memoReversing(const QString &code, const QString &name)
{
    return QStringLiteral("Reverser Journal, Update Customer (") + code + QLatin1Char('-') + name + QLatin1Char(')');
}

// The checks run in a fixed order and the first one that fails decides. A missing name is reported
// only for a new customer whose code is filled in, so a new customer with neither code nor name
// gets NoCode, and a changed customer with an empty name is not refused for the name.
CustomerStore::SaveResult CustomerStore::refusal(const Customer &c, const PartnerRecord::Settings &s, bool adding)
{
    if (adding && c.namaCus.trimmed().isEmpty() && !c.kodeCus.trimmed().isEmpty())
        return SaveResult::NoName;
    if (c.kodeCus.trimmed().isEmpty())
        return SaveResult::NoCode;
    if (!PartnerRecord::termsFit(c, c.creditLimit))
        return SaveResult::BadTerms;
    // The receivable account is checked against class 1 only while the ledger is in use; otherwise
    // kodeAcc is not looked at.
    if (s.ledgerInUse && LedgerAccount::check(m_db, c.kodeAcc, accountClasses()) != LedgerAccount::Check::Fits)
        return SaveResult::AccountRefused;
    // An empty or blank manager passes. A filled one must match a Karyawan code after trimming, so
    // " E01 " is counted as E01.
    const QString manager = c.accountManager.trimmed();
    if (!manager.isEmpty() &&
        m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM Karyawan WHERE Kode = ?"), {manager}).toLongLong() == 0)
        return SaveResult::ManagerRefused;
    return SaveResult::Saved;
}

QList<CustomerStore::Customer> CustomerStore::search(Criterion criterion, const QString &value)
{
    QString sql = columns().select(kind());
    QVariantList values;
    auto like = [&](const QString &expression) {
        // Letters match whatever their case; "%", "_" and "'" are plain characters.
        sql += QStringLiteral(" WHERE ") + Db::likeAnyCase(expression);
        values << Db::containsPattern(value);
    };
    switch (criterion) {
    case Criterion::Code: like(QStringLiteral("KodeCus")); break;
    case Criterion::Name: like(QStringLiteral("NamaCus")); break;
    case Criterion::Address: like(PartnerRecord::addressExpression()); break;
    case Criterion::Phone: like(QStringLiteral("Telp")); break;
    // The typed amount is rounded to a whole number before it is bound, so 1499.5 binds 1500 and a
    // customer whose SaldoAkhir is 1499.7 is left out.
    case Criterion::Balance:
        sql += QStringLiteral(" WHERE SaldoAkhir >= ?");
        values << double(std::llround(TextToNumber(value)));
        break;
    // All adds no WHERE, so every customer is listed.
    case Criterion::All: break;
    }
    sql += QStringLiteral(" ORDER BY KodeCus, NamaCus");
    return columns().readAll(m_db.query(sql, values));
}

// Each row holds three texts in the order Kode, Nama, Jabatan; an empty Karyawan table gives an
// empty list.
QList<QStringList> CustomerStore::accountManagers()
{
    QList<QStringList> out;
    QSqlQuery q = m_db.query(QStringLiteral("SELECT Kode, Nama, Jabatan FROM Karyawan ORDER BY Kode"));
    while (q.next())
        out.append({Db::toText(q.value(0)), Db::toText(q.value(1)), Db::toText(q.value(2))});
    return out;
}

QString CustomerStore::accountManagerText(const QString &kode)
{
    // A blank code returns empty without running a query.
    if (kode.trimmed().isEmpty())
        return QString();
    QSqlQuery q = m_db.query(QStringLiteral("SELECT Kode, Nama FROM Karyawan WHERE Kode = ?"), {kode.trimmed()});
    if (!q.next())
        return QString();
    // Example: Kode E01 with Nama ANI gives "E01 | ANI".
    return Db::toText(q.value(0)) + QStringLiteral(" | ") + Db::toText(q.value(1));
}

ReportRequest CustomerStore::printRequest()
{
    ReportRequest r;
    r.reportName = QStringLiteral("Customer");
    r.sql = QStringLiteral("SELECT KodeCus, NamaCus, Alamat_1, Alamat_2, Alamat_3, Kota, Telp, SaldoAwal, SaldoAkhir "
                           "FROM Customer ORDER BY KodeCus");
    r.windowTitle = QStringLiteral("Customer List");
    return r;
}

ReportRequest CustomerStore::letterRequest(const QString &kodeCus, const QString &companyPhone)
{
    ReportRequest r;
    r.reportName = QStringLiteral("LetterIntoNewCus");
    // The LEFT OUTER JOIN keeps the customer when it has no account manager, or one without a
    // Karyawan row; Karyawan.Nama is then null.
    r.sql = QStringLiteral("SELECT Customer.KodeCus, Customer.NamaCus, Customer.Alamat_1, Customer.Alamat_2, "
                           "Customer.Alamat_3, Customer.Kota, Customer.AccountManager, Karyawan.Nama "
                           "FROM Customer LEFT OUTER JOIN Karyawan ON Customer.AccountManager = Karyawan.Kode "
                           "WHERE Customer.KodeCus = ?");
    r.values = {kodeCus.trimmed()};
    r.windowTitle = QStringLiteral("New Customer Letter");
    r.parameters = {{QStringLiteral("CompanyPhone"), companyPhone}};
    return r;
}

} // namespace lumerak
