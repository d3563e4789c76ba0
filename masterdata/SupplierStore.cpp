/*
 * Keeps the vendor master in the Supplier table. kind() fixes the table, its code column and "V."
 * prefix, the credit-side month book, the two memo builders and the tables that name a vendor.
 * columns() maps each VendorRecord field to its column, and both feed the SELECT in search().
 * refusal() screens a vendor before a save writes anything. printRequest() is the report query for
 * the full list.
 */
#include "masterdata/SupplierStore.h"
#include "core/AppState.h"
#include "core/Helpers.h"
#include "masterdata/LedgerAccount.h"

#include <QSqlQuery>
#include <cmath>

namespace lumerak {

// Built once, on the first call (function-local static), and handed out by reference, so every
// caller shares the same description for the life of the program.
const BalanceRecord::Kind &SupplierStore::kind()
{
    // A payable is a liability: its balance stands on the credit side, and a
    // new vendor without a balance opens nothing (no journal, no month row).
    static const BalanceRecord::Kind k{
        .table = QStringLiteral("Supplier"),
        .codeColumn = QStringLiteral("KodeSup"),
        .codePrefix = QStringLiteral("V."),
        .book = {BalanceJournal::supplierMonths(), QStringLiteral("C")},
        .memoOpening = &memoOpening,
        .memoReversing = &memoReversing,
        .opensWithoutBalance = false,
        .namedIn = {QStringLiteral("PO"), QStringLiteral("Faktur"), QStringLiteral("FakturBayar"),
                    QStringLiteral("FakturRetur")},
    };
    return k;
}

const BalanceRecord::Columns<VendorRecord> &SupplierStore::columns()
{
    // The partner's columns and the discount, cut down to a whole number.
    using V = VendorRecord;
    // The partner columns come first and nDis is appended after them, so this list's order decides
    // the SELECT column order that readAll() reads back.
    static const BalanceRecord::Columns<V> c(PartnerRecord::columns<V>("KodeSup", &V::kodeSup, "NamaSup", &V::namaSup) +
                                             QList<BalanceRecord::Column<V>>{{"nDis", &V::nDis, BalanceRecord::Write::CutDown}});
    return c;
}

QString SupplierStore::memoOpening(const QString &code, const QString &name)
{
    // For code "V.00001" and name "ABC" the memo ends in "(V.00001-ABC)"; the code and name are
    // joined as given, not trimmed.
    return QStringLiteral("Begining Balance, Vendor Debt-(") + code + QLatin1Char('-') + name + QLatin1Char(')');
}

QString SupplierStore::memoReversing(const QString &code, const QString &name)
{
    // Same "(code-name)" tail as the opening memo, so both journals of one vendor carry the same
    // identifier.
    return QStringLiteral("Reverser Journal, Update Vendor Balance (") + code + QLatin1Char('-') + name +
           QLatin1Char(')');
}

// Checks run in a fixed order and the first failure wins: a blank code (spaces only count as
// blank), then the purchase terms, then the account. Saved here only means nothing was refused;
// Duplicate and NotFound are not decided here.
SupplierStore::SaveResult SupplierStore::refusal(const Vendor &v, const PartnerRecord::Settings &s, bool)
{
    if (v.kodeSup.trimmed().isEmpty())
        return SaveResult::NoCode;
    if (!PartnerRecord::termsFit(v))
        return SaveResult::BadTerms;
    // Only checked while the ledger is in use; any answer other than Fits, against class 2 alone,
    // refuses the save.
    if (s.ledgerInUse && LedgerAccount::check(m_db, v.kodeAcc, accountClasses()) != LedgerAccount::Check::Fits)
        return SaveResult::AccountRefused;
    return SaveResult::Saved;
}

QList<SupplierStore::Vendor> SupplierStore::search(Criterion criterion, const QString &value, const QString &kodeCabang)
{
    // Every search is limited to one branch; its code is the first bound value, matching the first
    // "?".
    QString sql = columns().select(kind()) + QStringLiteral(" WHERE KodeCabang = ?");
    QVariantList values{kodeCabang};
    // Appends the condition and its pattern together, so each "?" in sql always has its value at
    // the same position in values.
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
        // The typed text is turned into a number before binding. A vendor whose current balance
        // equals that amount is included (">=").
        values << TextToNumber(value);
        break;
    // No extra condition: every vendor of the branch is returned.
    case Criterion::All: break;
    }
    // The code breaks ties between vendors that share a name, so the order is the same on every
    // run.
    sql += QStringLiteral(" ORDER BY NamaSup, KodeSup");
    return columns().readAll(m_db.query(sql, values));
}

ReportRequest SupplierStore::printRequest()
{
    ReportRequest r;
    r.reportName = QStringLiteral("Supplier");
    // Unlike search() there is no branch filter, and the balance columns are not selected.
    r.sql = QStringLiteral("SELECT KodeSup, NamaSup, Alamat_1, Alamat_2, Alamat_3, Kota, Telp, Fax, Contax, Jabatan, "
                           "nDis, nwDis, nJTP FROM Supplier ORDER BY NamaSup, KodeSup");
    r.windowTitle = QStringLiteral("List Of Supplier");
    return r;
}

} // namespace lumerak
