/*
 * Reads, checks, saves, deletes, searches and prints other-payment vouchers, kept as BKK rows with
 * Status "14", one row per account line and each row repeating the header. load folds those rows
 * into one header and its lines. frozen says whether a delete may go ahead. save and remove each
 * run as one unit: save checks the period and the accounts, takes a number, lowers the cash or
 * bank balance, writes the rows and raises each line account's Realisasi in BB. remove undoes all
 * of it under a hold. Budget rows are held through LockOrder before any of them changes.
 */
#include "cash/OtherPaymentStore.h"
#include "core/ActivePeriod.h"
#include "core/DocumentHold.h"
#include "core/LockOrder.h"
#include "core/Terbilang.h"
#include "core/UnitOfWork.h"

namespace lumerak {

namespace {
// Every query and delete here filters on this status, so BKK rows of any other status are never
// read, counted or removed by this store.
const QString kStatus = QStringLiteral("14");
} // namespace

// Series::Payments makes the inherited numbering and exists() work on the payment series.
OtherPaymentStore::OtherPaymentStore(Db &db, bool ledgerInUse, const QString &noUser, LedgerContext ledger)
    : CashVoucherStore(db, Series::Payments, noUser, std::move(ledger), ledgerInUse)
{
}

std::optional<OtherPaymentStore::Voucher> OtherPaymentStore::load(const QString &number) const
{
    // The LEFT JOINs let a voucher load even when its bank or a line's account is gone; the names
    // are then empty. ORDER BY k.ID gives the lines in the order they were written.
    auto q = m_db.query(QStringLiteral("SELECT k.NoBKK, k.TglBKK, k.CaraBayar, k.Keterangan, k.Penerima, k.RekID, "
                                       "k.NoCek, k.NamaBankCek, k.TglJtp, k.Jumlah, b.NamaBank, k.JurnalID, k.KodeBiaya, "
                                       "a.NamaAcc, k.JumlahBiaya FROM BKK k LEFT JOIN Bank b ON b.RekID = k.RekID "
                                       "LEFT JOIN AccountTab a ON a.KodeAcc = k.KodeBiaya "
                                       "WHERE k.NoBKK = ? AND k.Status = ? ORDER BY k.ID"),
                        {number.trimmed(), kStatus});
    // This stays nullopt when no row matches, which is how the caller learns the number is not a
    // "14" voucher.
    std::optional<Voucher> v;
    while (q.next()) {
        if (!v) {
            // The header from the first row, each row one line.
            v.emplace();
            VoucherCommon::readHeader(q, *v);
            v->namaBank = Db::toText(q.value(10));
            v->jurnalId = Db::toText(q.value(11)).trimmed();
        }
        // Column 12 is KodeBiaya, the line's account. A row with an empty KodeBiaya is the
        // account-less row of a voucher saved without lines, and it adds no line.
        const QString kode = Db::toText(q.value(12));
        // A voucher stored without lines has one row without an account.
        if (!kode.trimmed().isEmpty())
            v->lines << VoucherLine{kode, Db::toText(q.value(13)), Db::toDouble(q.value(14))};
    }
    return v;
}

VoucherOutcome OtherPaymentStore::frozen(const QString &number) const
{
    // The aggregates cover every row of the voucher. Any row with DiJurnal set or a non-empty
    // JurnalID marks the whole voucher as journalled. MAX(RekID) is enough because every row
    // repeats the same header.
    auto q = m_db.query(QStringLiteral("SELECT MAX(CASE WHEN DiJurnal THEN 1 ELSE 0 END), MAX(COALESCE(JurnalID, '')), "
                                       "COUNT(*), MAX(RekID) FROM BKK WHERE NoBKK = ? AND Status = ?"),
                        {number.trimmed(), kStatus});
    // An aggregate query returns one row even when nothing matches, so COUNT(*) = 0 is the real
    // not-found test.
    if (!q.next() || q.value(2).toLongLong() == 0)
        return {VoucherOutcome::NotFound, number, {}};
    if (q.value(0).toInt() == 1 || !Db::toText(q.value(1)).trimmed().isEmpty())
        return {VoucherOutcome::Journalled, number, Db::toText(q.value(1))};
    const QString rekId = Db::toText(q.value(3));
    // The first query is finished before a second query runs on the same connection.
    q.finish();
    // A voucher whose cash or bank account no longer exists in Bank cannot be deleted, because its
    // balance could not be given back.
    if (!m_db.scalar(QStringLiteral("SELECT 1 FROM Bank WHERE RekID = ?"), {rekId}).isValid())
        return {VoucherOutcome::AccountGone, number, rekId};
    return {VoucherOutcome::Saved, number, {}};
}

VoucherOutcome OtherPaymentStore::save(const Voucher &voucher)
{
    // The lines as stored: codes trimmed, amounts at cents; the header is their total.
    const VoucherKit::StoredLines kept = VoucherKit::storedLines(voucher.lines, voucher.jumlah, m_ledgerInUse);
    // A refusal from storedLines returns before any unit opens, so nothing is written and no
    // number is used.
    if (kept.refusal)
        return *kept.refusal;
    const QList<VoucherLine> &lines = kept.lines;
    const double total = kept.total;
    const LedgerContext ledger = m_ledger.current();

    return VoucherKit::run(m_db, QStringLiteral("Err No "), [&](UnitOfWork &u) -> VoucherOutcome {
        // The period is taken from the ledger before the unit opens and is confirmed inside it
        // before anything is written.
        ActivePeriod::require(u, ledger.periodeAktif);
        // Each line's account must be a detail account of the chart.
        for (const VoucherLine &l : lines) {
            auto a = u.step(QStringLiteral("SELECT Detail FROM AccountTab WHERE KodeAcc = ?"), {l.kode});
            const bool detail = a.next() && Db::toBool(a.value(0));
            a.finish();
            // A line whose account is missing or is not a detail account refuses the whole save,
            // unless u.ignored() is true, in which case the loop moves on.
            if (!detail && !u.ignored())
                throw VoucherKit::refuse(VoucherOutcome::UnknownCode, l.kode);
        }
        // The number is taken only after every account check has passed.
        const QString number = numberFor(u, voucher);

        // The account's balance: the update finds the account, or refuses.
        VoucherKit::moveBank(u, -total, voucher.rekId.trimmed(), VoucherOutcome::UnknownAccount, voucher.rekId);

        // The amount in words is worked out once from the total and stored on every row.
        const QString terbilang = GetTerbilang(total).trimmed();
        const QString insert = QStringLiteral(
            "INSERT INTO BKK (TglBKK, NoBKK, CaraBayar, Keterangan, Penerima, RekID, NoCek, NamaBankCek, Jumlah, "
            "KodeBiaya, JumlahBiaya, Terbilang, TglJtp, DiJurnal, Status, Accepted, NoAccepted) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Each row carries the voucher total in Jumlah and its own line amount in JumlahBiaya. It
        // is marked not journalled and accepted, with an empty NoAccepted.
        auto row = [&](const QString &kode, double amount) {
            u.exec(insert, {voucher.tgl, number, voucher.caraBayar.trimmed(), voucher.memo, voucher.person,
                            voucher.rekId.trimmed(), voucher.noCek, voucher.bankCek, total, kode, amount, terbilang,
                            voucher.tglJtp, false, kStatus, true, QString()});
        };
        // With no lines, one row with an empty KodeBiaya and 0 keeps the voucher and its total
        // stored.
        if (lines.isEmpty()) {
            row(QString(), 0.0);
        } else {
            // The lines' budget rows, all at once in account order, before the first (LockOrder).
            QStringList accounts;
            for (const VoucherLine &l : lines)
                accounts << l.kode;
            LockOrder::holdBudgets(u, ledger.periodeAktif, accounts);
            for (const VoucherLine &l : lines) {
                row(l.kode, l.amount);
                u.exec(QStringLiteral("UPDATE BB SET Realisasi = Realisasi + ? WHERE Periode = ? AND KodeAcc = ?"),
                       {l.amount, ledger.periodeAktif, l.kode});
            }
        }
        return {VoucherOutcome::Saved, number, {}};
    });
}

VoucherOutcome OtherPaymentStore::remove(const QString &numberIn)
{
    const LedgerContext ledger = m_ledger.current();
    return VoucherKit::removeHeld(m_db, numberIn, ledger.periodeAktif, DocumentHold::paymentVoucher(),
                                  [&](UnitOfWork &u, const QString &number) -> VoucherOutcome {
        struct Row {
            QString kode;
            double amount;
        };
        QList<Row> rows;
        QString rekId, jurnalId;
        double jumlah = 0;
        bool journalled = false;
        // All rows of the voucher are read. The header values are taken from the first row only,
        // since every row repeats them.
        auto q = u.step(QStringLiteral("SELECT RekID, Jumlah, KodeBiaya, JumlahBiaya, JurnalID, DiJurnal FROM BKK "
                                       "WHERE NoBKK = ? AND Status = ? ORDER BY ID"),
                        {number, kStatus});
        while (q.next()) {
            if (rows.isEmpty()) {
                rekId = Db::toText(q.value(0));
                jumlah = Db::toDouble(q.value(1));
            }
            rows << Row{Db::toText(q.value(2)).trimmed(), Db::toDouble(q.value(3))};
            // A single journalled row is enough to refuse the whole delete.
            if (!Db::toText(q.value(4)).trimmed().isEmpty() || Db::toBool(q.value(5)))
                journalled = true;
        }
        q.finish();
        if (rows.isEmpty())
            throw VoucherKit::refuse(VoucherOutcome::NotFound);
        // The refusal is thrown before anything has been changed, so the unit has nothing to undo.
        if (journalled)
            throw VoucherKit::refuse(VoucherOutcome::Journalled, jurnalId);
        // The positive amount gives the stored total back to the account the save lowered.
        VoucherKit::moveBank(u, jumlah, rekId, VoucherOutcome::AccountGone);
        QStringList accounts;
        for (const Row &r : rows)
            accounts << r.kode;
        LockOrder::holdBudgets(u, ledger.periodeAktif, accounts);
        // The account-less row of a voucher saved without lines touched no budget, so it is
        // skipped here.
        for (const Row &r : rows)
            if (!r.kode.isEmpty())
                u.exec(QStringLiteral("UPDATE BB SET Realisasi = Realisasi - ? WHERE Periode = ? AND KodeAcc = ?"),
                       {r.amount, ledger.periodeAktif, r.kode});
        // One statement removes every row of the voucher. This is done only after the balance and
        // budgets have been given back.
        u.exec(QStringLiteral("DELETE FROM BKK WHERE NoBKK = ? AND Status = ?"), {number, kStatus});
        return {VoucherOutcome::Saved, number, {}};
    });
}

std::optional<VoucherKit::Query> OtherPaymentStore::search(Criterion c, const QString &value)
{
    // The query returns one row per account line, each with the voucher's own columns. KeyID
    // (column 8) tells apart rows that share the same number.
    VoucherKit::Query q;
    // One row per account line of a voucher, the voucher's own columns on each.
    q.sql = QStringLiteral("SELECT k.NoBKK, k.TglBKK, k.Keterangan, k.Jumlah, k.RekID, b.NamaBank, b.NoRek, "
                           "k.Penerima, k.ID AS KeyID FROM BKK k LEFT JOIN Bank b ON b.RekID = k.RekID WHERE k.Status = ?");
    q.values << kStatus;
    switch (c) {
    case Criterion::Number: VoucherKit::addContains(q, QStringLiteral("k.NoBKK"), value); break;
    case Criterion::Date:
        // A date that cannot be read returns nullopt, so the caller lists nothing.
        if (!VoucherKit::addDate(q, QStringLiteral("k.TglBKK"), value))
            return std::nullopt;
        break;
    case Criterion::CashBank: VoucherKit::addContains(q, QStringLiteral("b.NamaBank"), value); break;
    case Criterion::Notes: VoucherKit::addContains(q, QStringLiteral("k.Keterangan"), value); break;
    // With no criterion, only the status condition applies, so every "14" voucher is listed.
    case Criterion::None: break;
    }
    // The order keys name each column and its position in the SELECT: TglBKK at 1, NoBKK at 0 and
    // KeyID at 8.
    return VoucherKit::ordered(q, QStringLiteral(" ORDER BY k.TglBKK, k.NoBKK, k.ID"),
                               {{QStringLiteral("TglBKK"), 1, true}, {QStringLiteral("NoBKK"), 0}, {QStringLiteral("KeyID"), 8}});
}

ReportRequest OtherPaymentStore::printRequest(const QString &number, bool printRight)
{
    // The report BKK3 reads QryBKK2, one row per line, ordered by ID.
    return VoucherCommon::printRequest(QStringLiteral("BKK3"),
                                    QStringLiteral("SELECT NoBKK, TglBKK, CaraBayar, Keterangan, Penerima, RekID, NamaBank, "
                                                   "NoRek, NoCek, NamaBankCek, TglJTP, Jumlah, Terbilang, KodeAcc, NamaAcc, "
                                                   "JumlahBiaya FROM QryBKK2 WHERE NoBKK = ? ORDER BY ID"),
                                    {number.trimmed()}, printRight);
}

} // namespace lumerak
