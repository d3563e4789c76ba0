/*
 * Keeps the cost items of table Biaya with SQL run on the shared Db, and hands existence, delete
 * checks and deletes to a CodeTable that knows the voucher and budget counts. Each save first runs
 * check (code, then category, then the account when the ledger is in use). It then runs one unit
 * of work that either counts for a duplicate and inserts, or updates by code. A unit the user
 * cancels is reported as Aborted. The list and the print request both read the QryDaftarBiaya view
 * in code order, and the COP flag is kept as "1" or "0" text.
 */
#include "masterdata/BiayaStore.h"
#include "core/AppState.h"
#include "core/Numbering.h"
#include "core/UnitOfWork.h"
#include "masterdata/LedgerAccount.h"

#include <QSqlQuery>

namespace lumerak {

namespace {
// find and list read the flag back as true only for "1", so this is the only writer's side of that
// pair.
QString flag(bool cop) { return cop ? QStringLiteral("1") : QStringLiteral("0"); }
// An empty text is stored as an empty text, never as Null.
QString text(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }
} // namespace

BiayaStore::BiayaStore(Db &db)
    : m_db(db)
    // An item that a payment voucher line or a budget row names stays.
    , m_rows(db, QStringLiteral("Biaya"), QStringLiteral("KodeBiaya"),
             {QStringLiteral("SELECT COUNT(*) FROM BKK WHERE KodeBiaya = ?"),
              QStringLiteral("SELECT COUNT(*) FROM BiayaBudget WHERE KodeBiaya = ?")})
{
}

bool BiayaStore::exists(const QString &code)
{
    // The code is trimmed but not put in capitals, unlike the code RekamData stores; whether case
    // matters is left to the database's comparison.
    return m_rows.exists(code.trimmed());
}

std::optional<BiayaStore::Item> BiayaStore::find(const QString &code)
{
    QSqlQuery q = m_db.query(
        QStringLiteral("SELECT KodeBiaya, Diskripsi, KodeJenisBiaya, KodeAcc, COP FROM Biaya WHERE KodeBiaya = ?"),
        {code.trimmed()});
    if (!q.next())
        return std::nullopt;
    // COP becomes true only when its trimmed text is "1"; "0" and any other text give false.
    return Item{Db::toText(q.value(0)), Db::toText(q.value(1)), Db::toText(q.value(2)), Db::toText(q.value(3)),
                Db::toText(q.value(4)).trimmed() == QLatin1String("1")};
}

bool BiayaStore::categoryExists(const QString &kodeJenisBiaya)
{
    const QString code = kodeJenisBiaya.trimmed();
    // A blank category never counts as existing, and the database is not asked for it.
    return !code.isEmpty() &&
           m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM JenisBiaya WHERE KodeJenisBiaya = ?"), {code}).toLongLong() > 0;
}

QList<BiayaStore::Row> BiayaStore::list()
{
    QList<Row> out;
    // Columns 5 and 6 of the view fill Row's jenisBiaya and namaAcc next to the item's own
    // columns.
    QSqlQuery q = m_db.query(QStringLiteral("SELECT KodeBiaya, Diskripsi, KodeJenisBiaya, KodeAcc, COP, JenisBiaya, NamaAcc "
                                            "FROM QryDaftarBiaya ORDER BY KodeBiaya"));
    while (q.next())
        out.append({{Db::toText(q.value(0)), Db::toText(q.value(1)), Db::toText(q.value(2)), Db::toText(q.value(3)),
                     Db::toText(q.value(4)).trimmed() == QLatin1String("1")},
                    Db::toText(q.value(5)),
                    Db::toText(q.value(6))});
    return out;
}

QString BiayaStore::NomorKode()
{
    Numbering::CodeScope scope;
    scope.table = QStringLiteral("Biaya");
    scope.column = QStringLiteral("KodeBiaya");
    scope.width = 10;
    return Numbering::nomorKode(m_db, scope);
}

// The tests run in order (code, category, account) and the first failure is returned. For example,
// an empty category passes when categoryRequired is false, but with it true categoryExists("") is
// false, so the answer is NoCategory.
BiayaStore::SaveResult BiayaStore::check(const Item &item, bool ledgerInUse, bool categoryRequired)
{
    if (item.kodeBiaya.trimmed().isEmpty())
        return SaveResult::NoCode;
    const QString category = item.kodeJenisBiaya.trimmed();
    if ((categoryRequired || !category.isEmpty()) && !categoryExists(category))
        return SaveResult::NoCategory;
    // Any answer other than Fits, such as a header or a wrong-class account, refuses the save.
    if (ledgerInUse && LedgerAccount::check(m_db, item.kodeAcc, accountClasses()) != LedgerAccount::Check::Fits)
        return SaveResult::AccountRefused;
    return SaveResult::Saved;
}

BiayaStore::SaveResult BiayaStore::RekamData(const Item &item, bool ledgerInUse)
{
    SaveResult result = check(item, ledgerInUse, false);
    if (result != SaveResult::Saved)
        return result;
    // The duplicate count and the insert both use this key, so " ab1 " is checked and stored as
    // "AB1".
    const QString code = item.kodeBiaya.trimmed().toUpper();
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM Biaya WHERE KodeBiaya = ?"), {code}).toLongLong() > 0) {
            result = SaveResult::Duplicate;
            return;
        }
        // The description goes in capitals. An empty category or account is stored as empty text,
        // and with the ledger off the account is always empty.
        u.exec(QStringLiteral("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeJenisBiaya, KodeAcc, COP) VALUES (?, ?, ?, ?, ?)"),
               {code, item.diskripsi.toUpper(), text(item.kodeJenisBiaya.trimmed()),
                text(ledgerInUse ? item.kodeAcc.trimmed() : QString()), flag(item.cop)});
    }, UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi));
    // done is false when the unit did not complete, and then Aborted replaces whatever result
    // held.
    return done ? result : SaveResult::Aborted;
}

BiayaStore::SaveResult BiayaStore::RekamData2(const Item &item, bool ledgerInUse)
{
    SaveResult result = check(item, ledgerInUse, true);
    if (result != SaveResult::Saved)
        return result;
    // Trimmed only, so the WHERE matches the stored code exactly as given.
    const QString code = item.kodeBiaya.trimmed();
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        QString sql = QStringLiteral("UPDATE Biaya SET Diskripsi = ?, KodeJenisBiaya = ?, COP = ?");
        QVariantList values{item.diskripsi.toUpper(), text(item.kodeJenisBiaya.trimmed()), flag(item.cop)};
        // Without the ledger the account box is hidden: the stored account stays.
        if (ledgerInUse) {
            sql += QStringLiteral(", KodeAcc = ?");
            values << text(item.kodeAcc.trimmed());
        }
        // The code goes last because the WHERE placeholder follows the SET placeholders, whose
        // number depends on ledgerInUse.
        values << code;
        // No row touched means no item has this code; the unit still completes and the answer is
        // NotFound.
        if (u.exec(sql + QStringLiteral(" WHERE KodeBiaya = ?"), values) == 0)
            result = SaveResult::NotFound;
    }, UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi));
    return done ? result : SaveResult::Aborted;
}

BiayaStore::DeleteResult BiayaStore::deletable(const QString &code)
{
    // The trimmed code is also the value the voucher and budget counts look for.
    return m_rows.deletable(code.trimmed());
}

BiayaStore::DeleteResult BiayaStore::remove(const QString &code)
{
    return m_rows.remove(code.trimmed());
}

ReportRequest BiayaStore::printRequest()
{
    ReportRequest r;
    r.reportName = QStringLiteral("DetailBiaya");
    r.sql = QStringLiteral("SELECT KodeBiaya, Diskripsi, KodeJenisBiaya, JenisBiaya, KodeAcc, NamaAcc "
                           "FROM QryDaftarBiaya ORDER BY KodeBiaya");
    r.windowTitle = QStringLiteral("Cost Account");
    return r;
}

} // namespace lumerak
