#include "masterdata/SupplierStore.h"
#include "core/AppState.h"
#include "core/Helpers.h"
#include "core/Numbering.h"
#include "core/UnitOfWork.h"
#include "masterdata/LedgerAccount.h"

#include <QSqlQuery>
#include <cmath>

namespace lumerak {

namespace {
const char *const kColumns = "KodeSup, NamaSup, Alamat_1, Alamat_2, Alamat_3, Kota, Telp, Fax, Contax, Jabatan, "
                             "nDis, nwDis, nJTP, Ket, SaldoAwal, SaldoAkhir, KodePerusahaan, KodeCabang, KodeAcc";
const QString kPayable = QStringLiteral("C");
} // namespace

SupplierStore::Vendor SupplierStore::read(const QSqlQuery &q)
{
    Vendor v;
    v.kodeSup = Db::toText(q.value(0));
    v.namaSup = Db::toText(q.value(1));
    v.alamat1 = Db::toText(q.value(2));
    v.alamat2 = Db::toText(q.value(3));
    v.alamat3 = Db::toText(q.value(4));
    v.kota = Db::toText(q.value(5));
    v.telp = Db::toText(q.value(6));
    v.fax = Db::toText(q.value(7));
    v.contax = Db::toText(q.value(8));
    v.jabatan = Db::toText(q.value(9));
    v.nDis = Db::toDouble(q.value(10));
    v.nwDis = Db::toDouble(q.value(11));
    v.nJTP = Db::toDouble(q.value(12));
    v.ket = Db::toText(q.value(13));
    v.saldoAwal = Db::toDouble(q.value(14));
    v.saldoAkhir = Db::toDouble(q.value(15));
    v.kodePerusahaan = Db::toText(q.value(16));
    v.kodeCabang = Db::toText(q.value(17));
    v.kodeAcc = Db::toText(q.value(18));
    return v;
}

bool SupplierStore::exists(const QString &kodeSup)
{
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM Supplier WHERE KodeSup = ?"), {kodeSup.trimmed()}).toLongLong() > 0;
}

std::optional<SupplierStore::Vendor> SupplierStore::find(const QString &kodeSup)
{
    QSqlQuery q = m_db.query(QStringLiteral("SELECT %1 FROM Supplier WHERE KodeSup = ?").arg(QLatin1String(kColumns)),
                             {kodeSup.trimmed()});
    if (!q.next())
        return std::nullopt;
    return read(q);
}

QString SupplierStore::NomorKode()
{
    Numbering::CodeScope scope;
    scope.table = QStringLiteral("Supplier");
    scope.column = QStringLiteral("KodeSup");
    scope.prefix = QStringLiteral("V.");
    return Numbering::nomorKode(m_db, scope);
}

QString SupplierStore::memoOpening(const QString &code, const QString &name)
{
    return QStringLiteral("Begining Balance, Vendor Debt-(") + code + QLatin1Char('-') + name + QLatin1Char(')');
}

QString SupplierStore::memoReversing(const QString &code, const QString &name)
{
    return QStringLiteral("Reverser Journal, Update Vendor Balance (") + code + QLatin1Char('-') + name +
           QLatin1Char(')');
}

PartnerRecord::Usage SupplierStore::usage()
{
    return {QStringLiteral("Supplier"), QStringLiteral("KodeSup"),
            {QStringLiteral("PO"), QStringLiteral("Faktur"), QStringLiteral("FakturBayar"), QStringLiteral("FakturRetur")},
            QStringLiteral("SupplierSaldo")};
}

SupplierStore::SaveResult SupplierStore::check(const Vendor &v, const PartnerRecord::Settings &s)
{
    if (v.kodeSup.trimmed().isEmpty())
        return SaveResult::NoCode;
    for (double d : {v.nDis, v.saldoAwal, v.saldoAkhir})
        if (!std::isfinite(d))
            return SaveResult::BadTerms;
    if (!PartnerRecord::daysInRange(v.nwDis) || !PartnerRecord::daysInRange(v.nJTP))
        return SaveResult::BadTerms;
    if (s.ledgerInUse && LedgerAccount::check(m_db, v.kodeAcc, accountClasses()) != LedgerAccount::Check::Fits)
        return SaveResult::AccountRefused;
    return SaveResult::Saved;
}

SupplierStore::SaveResult SupplierStore::RekamData(const Vendor &v, const PartnerRecord::Settings &s, QString *jurnalId)
{
    SaveResult result = check(v, s);
    if (result != SaveResult::Saved)
        return result;
    const QString code = v.kodeSup.trimmed();
    // Without the ledger a new vendor has no payables account: an empty text.
    const QString kodeAcc = s.ledgerInUse ? v.kodeAcc.trimmed() : QStringLiteral("");
    QString id;
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM Supplier WHERE KodeSup = ?"), {code}).toLongLong() > 0) {
            result = SaveResult::Duplicate;
            return;
        }
        u.exec(QStringLiteral("INSERT INTO Supplier (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                   .arg(QLatin1String(kColumns)),
               {code, v.namaSup, v.alamat1, v.alamat2, v.alamat3, v.kota, v.telp, v.fax, v.contax, v.jabatan,
                std::floor(v.nDis), std::round(v.nwDis), std::round(v.nJTP), v.ket, v.saldoAwal, v.saldoAkhir,
                s.kodePerusahaan, s.kodeCabang, kodeAcc});
        if (!s.ledgerInUse || !BalanceJournal::hasAmount(v.saldoAkhir))
            return;
        id = BalanceJournal::JurnalSaldoAwal(u, s.journal, code, kodeAcc, v.saldoAkhir, memoOpening(code, v.namaSup),
                                             kPayable);
        BalanceJournal::RekamSaldoBulan(u, s.journal, BalanceJournal::supplierMonths(), code, v.saldoAkhir,
                                        BalanceJournal::MonthRow::InsertWhenMissing);
    }, UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi));
    if (!done)
        return SaveResult::Aborted;
    if (jurnalId && result == SaveResult::Saved)
        *jurnalId = id;
    return result;
}

SupplierStore::SaveResult SupplierStore::RekamData2(const Vendor &v, const PartnerRecord::Settings &s, QString *jurnalId)
{
    SaveResult result = check(v, s);
    if (result != SaveResult::Saved)
        return result;
    const QString code = v.kodeSup.trimmed();
    QString id;
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        // The stored balance and account, read in the unit before anything is written.
        double oldSaldo = 0;
        QString oldAcc;
        if (!PartnerRecord::stored(u, usage(), code, &oldSaldo, &oldAcc)) {
            result = SaveResult::NotFound;
            return;
        }
        QVariantList values{v.namaSup, v.alamat1, v.alamat2, v.alamat3, v.kota, v.telp, v.fax, v.contax, v.jabatan,
                            std::floor(v.nDis), std::round(v.nwDis), std::round(v.nJTP), v.ket, v.saldoAwal,
                            v.saldoAkhir, s.kodePerusahaan, s.kodeCabang};
        QString sql = QStringLiteral("UPDATE Supplier SET NamaSup = ?, Alamat_1 = ?, Alamat_2 = ?, Alamat_3 = ?, "
                                     "Kota = ?, Telp = ?, Fax = ?, Contax = ?, Jabatan = ?, nDis = ?, nwDis = ?, "
                                     "nJTP = ?, Ket = ?, SaldoAwal = ?, SaldoAkhir = ?, KodePerusahaan = ?, "
                                     "KodeCabang = ?");
        // Without the ledger the account box is not shown: the stored account stays.
        if (s.ledgerInUse) {
            sql += QStringLiteral(", KodeAcc = ?");
            values << v.kodeAcc.trimmed();
        }
        sql += QStringLiteral(" WHERE KodeSup = ?");
        values << code;
        u.exec(sql, values);
        if (!s.ledgerInUse)
            return;
        id = BalanceJournal::JurnalKoreksiSaldo(u, s.journal, code, v.kodeAcc.trimmed(), v.saldoAkhir, oldAcc, oldSaldo,
                                                memoReversing(code, v.namaSup), kPayable);
        BalanceJournal::RekamSaldoBulan(u, s.journal, BalanceJournal::supplierMonths(), code, v.saldoAkhir,
                                        BalanceJournal::MonthRow::InsertOrUpdate);
    }, UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi));
    if (!done)
        return SaveResult::Aborted;
    if (jurnalId && result == SaveResult::Saved)
        *jurnalId = id;
    return result;
}

SupplierStore::DeleteResult SupplierStore::deletable(const QString &code)
{
    return PartnerRecord::deletable(m_db, usage(), code);
}

SupplierStore::DeleteResult SupplierStore::remove(const QString &code)
{
    // Nothing but the vendor and its empty month rows goes.
    return PartnerRecord::remove(m_db, usage(), code);
}

QList<SupplierStore::Vendor> SupplierStore::search(Criterion criterion, const QString &value, const QString &kodeCabang)
{
    QString sql = QStringLiteral("SELECT %1 FROM Supplier WHERE KodeCabang = ?").arg(QLatin1String(kColumns));
    QVariantList values{kodeCabang};
    auto like = [&](const QString &expression) {
        // Letters match whatever their case; "%", "_" and "'" are plain characters.
        sql += QStringLiteral(" AND ") + Db::likeAnyCase(expression);
        values << Db::containsPattern(value);
    };
    switch (criterion) {
    case Criterion::Code: like(QStringLiteral("KodeSup")); break;
    case Criterion::Name: like(QStringLiteral("NamaSup")); break;
    case Criterion::Address: like(PartnerRecord::addressExpression()); break;
    case Criterion::Balance:
        sql += QStringLiteral(" AND SaldoAkhir >= ?");
        values << TextToNumber(value);
        break;
    case Criterion::All: break;
    }
    sql += QStringLiteral(" ORDER BY NamaSup, KodeSup");
    QSqlQuery q = m_db.query(sql, values);
    QList<Vendor> out;
    while (q.next())
        out.append(read(q));
    return out;
}

ReportRequest SupplierStore::printRequest()
{
    ReportRequest r;
    r.reportName = QStringLiteral("Supplier");
    r.sql = QStringLiteral("SELECT KodeSup, NamaSup, Alamat_1, Alamat_2, Alamat_3, Kota, Telp, Fax, Contax, Jabatan, "
                           "nDis, nwDis, nJTP FROM Supplier ORDER BY NamaSup, KodeSup");
    r.windowTitle = QStringLiteral("List Of Supplier");
    return r;
}

} // namespace lumerak
