#include "masterdata/CustomerStore.h"
#include "core/AppState.h"
#include "core/Helpers.h"
#include "core/Numbering.h"
#include "core/UnitOfWork.h"
#include "masterdata/LedgerAccount.h"

#include <QSqlQuery>
#include <cmath>

namespace lumerak {

namespace {
const char *const kColumns = "KodeCus, NamaCus, Alamat_1, Alamat_2, Alamat_3, Kota, Telp, Fax, Contax, Jabatan, "
                             "nDis, nwDis, nJTP, CreditLimit, SaldoAwal, SaldoAkhir, Ket, NPWP, AccountManager, "
                             "KodeAcc, JenisCus, Langganan, CardNumber, Premium, KodePerusahaan, KodeCabang";
const QString kReceivable = QStringLiteral("D");
} // namespace

CustomerStore::Customer CustomerStore::read(const QSqlQuery &q)
{
    Customer c;
    int i = 0;
    auto text = [&] { return Db::toText(q.value(i++)); };
    auto number = [&] { return Db::toDouble(q.value(i++)); };
    c.kodeCus = text();
    c.namaCus = text();
    c.alamat1 = text();
    c.alamat2 = text();
    c.alamat3 = text();
    c.kota = text();
    c.telp = text();
    c.fax = text();
    c.contax = text();
    c.jabatan = text();
    c.nDis = number();
    c.nwDis = number();
    c.nJTP = number();
    c.creditLimit = number();
    c.saldoAwal = number();
    c.saldoAkhir = number();
    c.ket = text();
    c.npwp = text();
    c.accountManager = text();
    c.kodeAcc = text();
    c.jenisCus = text();
    c.langganan = Db::toBool(q.value(i++));
    c.cardNumber = text();
    c.premium = Db::toBool(q.value(i++));
    c.kodePerusahaan = text();
    c.kodeCabang = text();
    return c;
}

bool CustomerStore::exists(const QString &kodeCus)
{
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM Customer WHERE KodeCus = ?"), {kodeCus.trimmed()}).toLongLong() > 0;
}

std::optional<CustomerStore::Customer> CustomerStore::find(const QString &kodeCus)
{
    QSqlQuery q = m_db.query(QStringLiteral("SELECT %1 FROM Customer WHERE KodeCus = ?").arg(QLatin1String(kColumns)),
                             {kodeCus.trimmed()});
    if (!q.next())
        return std::nullopt;
    return read(q);
}

QString CustomerStore::NomorKode()
{
    Numbering::CodeScope scope;
    scope.table = QStringLiteral("Customer");
    scope.column = QStringLiteral("KodeCus");
    scope.prefix = QStringLiteral("C.");
    return Numbering::nomorKode(m_db, scope);
}

QString CustomerStore::memoOpening(const QString &code, const QString &name)
{
    return QStringLiteral("Begining Balance A/R Customer (") + code + QLatin1Char('-') + name + QLatin1Char(')');
}

QString CustomerStore::memoReversing(const QString &code, const QString &name)
{
    return QStringLiteral("Reverser Journal, Update Customer (") + code + QLatin1Char('-') + name + QLatin1Char(')');
}

PartnerRecord::Usage CustomerStore::usage()
{
    return {QStringLiteral("Customer"), QStringLiteral("KodeCus"),
            {QStringLiteral("SalesOrder"), QStringLiteral("Invoice"), QStringLiteral("SalesOrderBayar"),
             QStringLiteral("InvoiceBayar"), QStringLiteral("BKMDetail"), QStringLiteral("Collected"),
             QStringLiteral("InvoiceRetur")},
            QStringLiteral("CustomerSaldo")};
}

CustomerStore::SaveResult CustomerStore::check(const Customer &c, const PartnerRecord::Settings &s)
{
    if (c.kodeCus.trimmed().isEmpty())
        return SaveResult::NoCode;
    for (double d : {c.nDis, c.creditLimit, c.saldoAwal, c.saldoAkhir})
        if (!std::isfinite(d))
            return SaveResult::BadTerms;
    if (!PartnerRecord::daysInRange(c.nwDis) || !PartnerRecord::daysInRange(c.nJTP))
        return SaveResult::BadTerms;
    if (s.ledgerInUse && LedgerAccount::check(m_db, c.kodeAcc, accountClasses()) != LedgerAccount::Check::Fits)
        return SaveResult::AccountRefused;
    const QString manager = c.accountManager.trimmed();
    if (!manager.isEmpty() &&
        m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM Karyawan WHERE Kode = ?"), {manager}).toLongLong() == 0)
        return SaveResult::ManagerRefused;
    return SaveResult::Saved;
}

CustomerStore::SaveResult CustomerStore::RekamData(const Customer &c, const PartnerRecord::Settings &s, QString *jurnalId)
{
    if (c.namaCus.trimmed().isEmpty() && !c.kodeCus.trimmed().isEmpty())
        return SaveResult::NoName;
    SaveResult result = check(c, s);
    if (result != SaveResult::Saved)
        return result;
    const QString code = c.kodeCus.trimmed();
    // Without the ledger a new customer has no receivable account: an empty text.
    const QString kodeAcc = s.ledgerInUse ? c.kodeAcc.trimmed() : QStringLiteral("");
    QString id;
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM Customer WHERE KodeCus = ?"), {code}).toLongLong() > 0) {
            result = SaveResult::Duplicate;
            return;
        }
        u.exec(QStringLiteral("INSERT INTO Customer (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                              "?, ?, ?, ?, ?, ?, ?, ?)")
                   .arg(QLatin1String(kColumns)),
               {code, c.namaCus, c.alamat1, c.alamat2, c.alamat3, c.kota, c.telp, c.fax, c.contax, c.jabatan, c.nDis,
                std::round(c.nwDis), std::round(c.nJTP), c.creditLimit, c.saldoAwal, c.saldoAkhir, c.ket, c.npwp,
                c.accountManager.trimmed(), kodeAcc, c.jenisCus.trimmed(), c.langganan, c.cardNumber, c.premium,
                s.kodePerusahaan, s.kodeCabang});
        if (!s.ledgerInUse)
            return;
        id = BalanceJournal::JurnalSaldoAwal(u, s.journal, code, kodeAcc, c.saldoAkhir, memoOpening(code, c.namaCus),
                                             kReceivable);
        BalanceJournal::RekamSaldoBulan(u, s.journal, BalanceJournal::customerMonths(), code, c.saldoAkhir,
                                        BalanceJournal::MonthRow::InsertWhenMissing);
    }, UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi));
    if (!done)
        return SaveResult::Aborted;
    if (jurnalId && result == SaveResult::Saved)
        *jurnalId = id;
    return result;
}

CustomerStore::SaveResult CustomerStore::RekamData2(const Customer &c, const PartnerRecord::Settings &s, QString *jurnalId)
{
    SaveResult result = check(c, s);
    if (result != SaveResult::Saved)
        return result;
    const QString code = c.kodeCus.trimmed();
    QString id;
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        // The stored balance and account, read in the unit before anything is written.
        double oldSaldo = 0;
        QString oldAcc;
        if (!PartnerRecord::stored(u, usage(), code, &oldSaldo, &oldAcc)) {
            result = SaveResult::NotFound;
            return;
        }
        QVariantList values{c.namaCus, c.alamat1, c.alamat2, c.alamat3, c.kota, c.telp, c.fax, c.contax, c.jabatan,
                            c.nDis, std::round(c.nwDis), std::round(c.nJTP), c.creditLimit, c.saldoAwal, c.saldoAkhir,
                            c.ket, c.npwp, c.accountManager.trimmed(), c.jenisCus.trimmed(), c.langganan,
                            c.cardNumber, c.premium, s.kodePerusahaan, s.kodeCabang};
        QString sql = QStringLiteral("UPDATE Customer SET NamaCus = ?, Alamat_1 = ?, Alamat_2 = ?, Alamat_3 = ?, "
                                     "Kota = ?, Telp = ?, Fax = ?, Contax = ?, Jabatan = ?, nDis = ?, nwDis = ?, "
                                     "nJTP = ?, CreditLimit = ?, SaldoAwal = ?, SaldoAkhir = ?, Ket = ?, NPWP = ?, "
                                     "AccountManager = ?, JenisCus = ?, Langganan = ?, CardNumber = ?, Premium = ?, "
                                     "KodePerusahaan = ?, KodeCabang = ?");
        // Without the ledger the account box is not shown: the stored account stays.
        if (s.ledgerInUse) {
            sql += QStringLiteral(", KodeAcc = ?");
            values << c.kodeAcc.trimmed();
        }
        sql += QStringLiteral(" WHERE KodeCus = ?");
        values << code;
        u.exec(sql, values);
        if (!s.ledgerInUse)
            return;
        id = BalanceJournal::JurnalKoreksiSaldo(u, s.journal, code, c.kodeAcc.trimmed(), c.saldoAkhir, oldAcc, oldSaldo,
                                                memoReversing(code, c.namaCus), kReceivable);
        BalanceJournal::RekamSaldoBulan(u, s.journal, BalanceJournal::customerMonths(), code, c.saldoAkhir,
                                        BalanceJournal::MonthRow::InsertOrUpdate);
    }, UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi));
    if (!done)
        return SaveResult::Aborted;
    if (jurnalId && result == SaveResult::Saved)
        *jurnalId = id;
    return result;
}

CustomerStore::DeleteResult CustomerStore::deletable(const QString &code)
{
    return PartnerRecord::deletable(m_db, usage(), code);
}

CustomerStore::DeleteResult CustomerStore::remove(const QString &code)
{
    // Its vehicles go with it.
    return PartnerRecord::remove(m_db, usage(), code, {QStringLiteral("CustomerMotor")});
}

QList<CustomerStore::Customer> CustomerStore::search(Criterion criterion, const QString &value)
{
    QString sql = QStringLiteral("SELECT %1 FROM Customer").arg(QLatin1String(kColumns));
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
    case Criterion::Balance:
        sql += QStringLiteral(" WHERE SaldoAkhir >= ?");
        values << double(std::llround(TextToNumber(value)));
        break;
    case Criterion::All: break;
    }
    sql += QStringLiteral(" ORDER BY KodeCus, NamaCus");
    QSqlQuery q = m_db.query(sql, values);
    QList<Customer> out;
    while (q.next())
        out.append(read(q));
    return out;
}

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
    if (kode.trimmed().isEmpty())
        return QString();
    QSqlQuery q = m_db.query(QStringLiteral("SELECT Kode, Nama FROM Karyawan WHERE Kode = ?"), {kode.trimmed()});
    if (!q.next())
        return QString();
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
