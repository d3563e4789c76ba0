/*
 * Reads, checks, saves, deletes, searches and prints other-receipt vouchers: a BKM header with
 * Status "10" and its lines in BKMDetail. kOwnVoucher leaves out "10" vouchers tied to invoice or
 * sales-order payments. A save raises the receiving account by the total. Each line is either a
 * detail ledger account or, for an advance while the ledger is in use, a prepaid cash or bank
 * account that rises by its amount and records the customer. A delete holds the voucher, undoes
 * every balance move, deletes the lines and the header, and deletes the voucher's journal when
 * none of it lies outside the active period. The balances involved are held through LockOrder in
 * code order before any of them moves.
 */
#include "cash/OtherReceiptStore.h"
#include "core/LockOrder.h"
#include "core/ActivePeriod.h"
#include "core/DocumentHold.h"
#include "core/Terbilang.h"
#include "core/UnitOfWork.h"
#include "ledger/Akuntansi.h"

namespace lumerak {

namespace {
const QString kStatus = QStringLiteral("10");
// A "10" voucher of this window: the customer receipt screen writes "10" too,
// for a receipt off a prepaid account, with the invoices it paid.
const QString kOwnVoucher = QStringLiteral(
    "m.Status = '10' AND NOT EXISTS (SELECT 1 FROM InvoiceBayar ib WHERE ib.NoBKM = m.NoBKM) "
    "AND NOT EXISTS (SELECT 1 FROM SalesOrderBayar sb WHERE sb.NoBKM = m.NoBKM)");
} // namespace

// Series::Receipts makes the inherited numbering and exists() work on the receipt series.
OtherReceiptStore::OtherReceiptStore(Db &db, bool ledgerInUse, const QString &noUser, LedgerContext ledger)
    : CashVoucherStore(db, Series::Receipts, noUser, std::move(ledger), ledgerInUse)
{
}

QString OtherReceiptStore::customerName(const QString &kodeCus) const
{
    return Db::toText(m_db.scalar(QStringLiteral("SELECT NamaCus FROM Customer WHERE KodeCus = ?"), {kodeCus.trimmed()}));
}

std::optional<OtherReceiptStore::Voucher> OtherReceiptStore::load(const QString &number) const
{
    auto h = m_db.query(QStringLiteral("SELECT m.NoBKM, m.TglBKM, m.CaraBayar, m.Keterangan, m.Penyetor, m.RekID, "
                                       "m.NoCek, m.NamaBank, m.TglJtp, m.Jumlah, b.NamaBank, m.JurnalID FROM BKM m "
                                       "LEFT JOIN Bank b ON b.RekID = m.RekID WHERE m.NoBKM = ? AND ") +
                            kOwnVoucher,
                        {number.trimmed()});
    // The header is read on its own first. If the number is not one of this window's vouchers,
    // there is nothing to read lines for.
    if (!h.next())
        return std::nullopt;
    Voucher v;
    VoucherCommon::readHeader(h, v);
    v.namaBank = Db::toText(h.value(10));
    v.jurnalId = Db::toText(h.value(11)).trimmed();
    h.finish();
    // The lines are matched on the number readHeader stored and come back in the order they were
    // written.
    auto l = m_db.query(QStringLiteral("SELECT d.KodeAcc, d.NamaAcc, d.Jumlah, d.KodeRek, d.KodeCus, b.NamaBank, c.NamaCus "
                                       "FROM BKMDetail d LEFT JOIN Bank b ON b.RekID = d.KodeRek "
                                       "LEFT JOIN Customer c ON c.KodeCus = d.KodeCus WHERE d.NoBKM = ? ORDER BY d.ID"),
                        {v.number});
    while (l.next()) {
        const QString kodeRek = Db::toText(l.value(3)).trimmed();
        // A line with a KodeRek is an advance. It is shown by its prepaid account and bank name,
        // and the voucher takes its customer from that line.
        if (!kodeRek.isEmpty()) {
            // An advance line shows the prepaid account it raised.
            v.advance = true;
            v.kodeCus = Db::toText(l.value(4));
            v.namaCus = Db::toText(l.value(6));
            v.lines << VoucherLine{kodeRek, Db::toText(l.value(5)), Db::toDouble(l.value(2))};
        } else {
            v.lines << VoucherLine{Db::toText(l.value(0)), Db::toText(l.value(1)), Db::toDouble(l.value(2))};
        }
    }
    return v;
}

VoucherOutcome OtherReceiptStore::frozen(const QString &number) const
{
    // b.RekID comes through the LEFT JOIN, so it is null exactly when the voucher's account is
    // gone from Bank.
    auto q = m_db.query(QStringLiteral("SELECT m.JurnalID, m.RekID, b.RekID FROM BKM m LEFT JOIN Bank b "
                                       "ON b.RekID = m.RekID WHERE m.NoBKM = ? AND ") +
                            kOwnVoucher,
                        {number.trimmed()});
    if (!q.next())
        return {VoucherOutcome::NotFound, number, {}};
    const QString jurnalId = Db::toText(q.value(0)).trimmed();
    const QString rekId = Db::toText(q.value(1));
    const bool account = !q.value(2).isNull();
    q.finish();
    // Against the period the books hold open: one this workstation has not
    // seen yet is taken in by the delete's unit.
    if (!jurnalId.isEmpty() &&
        m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM Jurnal WHERE JurnalID = ? AND Periode <> ?"),
                    {jurnalId, ActivePeriod::stored(m_db)})
                .toLongLong() > 0)
        return {VoucherOutcome::ClosedJournal, number, jurnalId};
    if (!account)
        return {VoucherOutcome::AccountGone, number, rekId};
    return {VoucherOutcome::Saved, number, {}};
}

VoucherOutcome OtherReceiptStore::save(const Voucher &voucher)
{
    const VoucherKit::StoredLines kept = VoucherKit::storedLines(voucher.lines, voucher.jumlah, m_ledgerInUse);
    if (kept.refusal)
        return *kept.refusal;
    const QList<VoucherLine> &lines = kept.lines;
    const double total = kept.total;
    // Lines count as advances only while the ledger is in use. Otherwise they are taken as ledger
    // accounts, even if the voucher asks for an advance.
    const bool advance = m_ledgerInUse && voucher.advance;
    const LedgerContext ledger = m_ledger.current();

    return VoucherKit::run(m_db, QStringLiteral("Err No "), [&](UnitOfWork &u) -> VoucherOutcome {
        ActivePeriod::require(u, ledger.periodeAktif);
        // For an advance the customer must exist, unless u.ignored() is true.
        if (advance &&
            !u.scalar(QStringLiteral("SELECT 1 FROM Customer WHERE KodeCus = ?"), {voucher.kodeCus.trimmed()}).isValid() &&
            !u.ignored())
            throw VoucherKit::refuse(VoucherOutcome::UnknownCustomer, voucher.kodeCus);
        // Each line's account as it stands now: a detail account of the
        // chart, or for an advance a prepaid cash/bank account.
        struct Stored {
            QString kodeAcc, namaAcc, kodeRek;
            double amount;
        };
        QList<Stored> stored;
        for (const VoucherLine &l : lines) {
            if (advance) {
                // For an advance, the line's code is the RekID of a prepaid account. The stored
                // KodeAcc and NamaAcc are that account's ledger account and its name from the
                // chart.
                auto b = u.step(QStringLiteral("SELECT b.KodeAcc, a.NamaAcc FROM Bank b LEFT JOIN AccountTab a "
                                               "ON a.KodeAcc = b.KodeAcc WHERE b.RekID = ? AND b.Prepaid = ?"),
                                {l.kode, true});
                // When u.ignored() is true, a line that fails its check is skipped, so it gets no
                // detail row and moves no prepaid balance.
                if (!b.next()) {
                    if (u.ignored())
                        continue;
                    throw VoucherKit::refuse(VoucherOutcome::UnknownCode, l.kode);
                }
                stored << Stored{Db::toText(b.value(0)), Db::toText(b.value(1)), l.kode, l.amount};
            } else {
                auto a = u.step(QStringLiteral("SELECT NamaAcc, Detail FROM AccountTab WHERE KodeAcc = ?"), {l.kode});
                if (!a.next() || !Db::toBool(a.value(1))) {
                    if (u.ignored())
                        continue;
                    throw VoucherKit::refuse(VoucherOutcome::UnknownCode, l.kode);
                }
                stored << Stored{l.kode, Db::toText(a.value(0)), QString(), l.amount};
            }
        }
        // The number is taken only after every customer and account check has passed.
        const QString number = numberFor(u, voucher);

        // Every account it moves in code order (LockOrder), before the first moves.
        LockOrder::Balances accounts{{}, {}, {voucher.rekId.trimmed()}};
        for (const Stored &s : stored)
            accounts.accounts << s.kodeRek;
        LockOrder::holdBalances(u, accounts);
        // The receiving account rises by the whole total.
        VoucherKit::moveBank(u, total, voucher.rekId.trimmed(), VoucherOutcome::UnknownAccount, voucher.rekId);

        u.exec(QStringLiteral("INSERT INTO BKM (TglBKM, NoBKM, CaraBayar, Keterangan, Penyetor, RekID, NoCek, NamaBank, "
                              "Jumlah, Terbilang, TglJtp, DiJurnal, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {voucher.tgl, number, voucher.caraBayar.trimmed(), voucher.memo, voucher.person, voucher.rekId.trimmed(),
                voucher.noCek, voucher.bankCek, total, GetTerbilang(total).trimmed(), voucher.tglJtp, false, kStatus});
        // For example, an advance of 500.00 to prepaid account 201 received into 101 raises 101 by
        // 500.00 and 201 by 500.00. The detail row stores 500.00 as both Jumlah and Saldo.
        for (const Stored &s : stored) {
            // A ledger line writes its account code and name only. It moves no balance here.
            if (s.kodeRek.isEmpty()) {
                u.exec(QStringLiteral("INSERT INTO BKMDetail (NoBKM, KodeAcc, NamaAcc, Jumlah, DiJurnal) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {number, s.kodeAcc, s.namaAcc, s.amount, false});
            } else {
                u.exec(QStringLiteral("INSERT INTO BKMDetail (NoBKM, KodeAcc, NamaAcc, Jumlah, KodeRek, KodeCus, Saldo, "
                                      "DiJurnal) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {number, s.kodeAcc, s.namaAcc, s.amount, s.kodeRek, voucher.kodeCus.trimmed(), s.amount, false});
                u.exec(QStringLiteral("UPDATE Bank SET SaldoAkhir = SaldoAkhir + ? WHERE RekID = ?"),
                       {s.amount, s.kodeRek});
            }
        }
        return {VoucherOutcome::Saved, number, {}};
    });
}

VoucherOutcome OtherReceiptStore::remove(const QString &numberIn)
{
    const LedgerContext ledger = m_ledger.current();
    return VoucherKit::removeHeld(m_db, numberIn, ledger.periodeAktif, DocumentHold::receiptVoucher(),
                                  [&](UnitOfWork &u, const QString &number) -> VoucherOutcome {
        // Reading the header through kOwnVoucher means a customer receipt's "10" voucher is
        // reported as not found and cannot be deleted from here.
        auto h = u.step(QStringLiteral("SELECT m.RekID, m.Jumlah, m.JurnalID, m.DiJurnal FROM BKM m WHERE m.NoBKM = ? AND ") +
                            kOwnVoucher,
                        {number});
        if (!h.next())
            throw VoucherKit::refuse(VoucherOutcome::NotFound);
        const QString rekId = Db::toText(h.value(0));
        const double jumlah = Db::toDouble(h.value(1));
        const QString jurnalId = Db::toText(h.value(2)).trimmed();
        h.finish();
        // Its journal goes with it, only while it lies in the active period.
        if (!jurnalId.isEmpty()) {
            // Any journal row outside the active period refuses the delete before anything moves.
            if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM Jurnal WHERE JurnalID = ? AND Periode <> ?"),
                         {jurnalId, ledger.periodeAktif})
                    .toLongLong() > 0)
                throw VoucherKit::refuse(VoucherOutcome::ClosedJournal, jurnalId);
        }
        struct Advance {
            QString kodeRek;
            double amount;
        };
        QList<Advance> advances;
        // Only lines with a KodeRek moved a prepaid balance on save, so only those are given back.
        auto d = u.step(QStringLiteral("SELECT KodeRek, Jumlah FROM BKMDetail WHERE NoBKM = ? ORDER BY ID"), {number});
        while (d.next())
            if (!Db::toText(d.value(0)).trimmed().isEmpty())
                advances << Advance{Db::toText(d.value(0)).trimmed(), Db::toDouble(d.value(1))};
        d.finish();
        // Every account it moves in code order (LockOrder), before the first moves.
        LockOrder::Balances accounts{{}, {}, {rekId}};
        for (const Advance &a : advances)
            accounts.accounts << a.kodeRek;
        LockOrder::holdBalances(u, accounts);
        // Each move is the negative of what the save added: the header total from the receiving
        // account, and each advance amount from its prepaid account.
        VoucherKit::moveBank(u, -jumlah, rekId, VoucherOutcome::AccountGone);
        for (const Advance &a : advances)
            VoucherKit::moveBank(u, -a.amount, a.kodeRek, VoucherOutcome::AccountGone);
        // The detail rows are deleted before the header, and the journal last, all inside the same
        // unit.
        u.exec(QStringLiteral("DELETE FROM BKMDetail WHERE NoBKM = ?"), {number});
        u.exec(QStringLiteral("DELETE FROM BKM WHERE NoBKM = ?"), {number});
        if (!jurnalId.isEmpty())
            Akuntansi::HapusJurnal(u, ledger, jurnalId);
        return {VoucherOutcome::Saved, number, {}};
    });
}

std::optional<VoucherKit::Query> OtherReceiptStore::search(Criterion c, const QString &value)
{
    VoucherKit::Query q;
    // The query returns one row per voucher with no line columns, so the date and number alone
    // order it.
    q.sql = QStringLiteral("SELECT m.NoBKM, m.TglBKM, m.Keterangan, m.Jumlah, m.RekID, b.NamaBank, b.NoRek, m.Penyetor "
                           "FROM BKM m LEFT JOIN Bank b ON b.RekID = m.RekID WHERE ") +
            kOwnVoucher;
    switch (c) {
    case Criterion::Number: VoucherKit::addContains(q, QStringLiteral("m.NoBKM"), value); break;
    case Criterion::Date:
        if (!VoucherKit::addDate(q, QStringLiteral("m.TglBKM"), value))
            return std::nullopt;
        break;
    case Criterion::CashBank: VoucherKit::addContains(q, QStringLiteral("b.NamaBank"), value); break;
    case Criterion::Notes: VoucherKit::addContains(q, QStringLiteral("m.Keterangan"), value); break;
    case Criterion::None: break;
    }
    return VoucherKit::ordered(q, QStringLiteral(" ORDER BY m.TglBKM, m.NoBKM"),
                               {{QStringLiteral("TglBKM"), 1, true}, {QStringLiteral("NoBKM"), 0}});
}

VoucherKit::Query OtherReceiptStore::customerSearch(CustomerCriterion c, const QString &value)
{
    VoucherKit::Query q;
    // DISTINCT collapses repeated rows of the same customer in QryCustomerNopol. The listed
    // address joins only the first two lines.
    q.sql = QStringLiteral("SELECT DISTINCT KodeCus, NamaCus, COALESCE(Alamat_1, '') || ' ' || COALESCE(Alamat_2, ''), Telp "
                           "FROM QryCustomerNopol WHERE 1 = 1");
    switch (c) {
    case CustomerCriterion::Code: VoucherKit::addContains(q, QStringLiteral("KodeCus"), value); break;
    case CustomerCriterion::Name: VoucherKit::addContains(q, QStringLiteral("NamaCus"), value); break;
    // The address search matches across all three address lines and the city joined together. So a
    // value can match text that the listed address column does not show.
    case CustomerCriterion::Address:
        VoucherKit::addContains(q, QStringLiteral("COALESCE(Alamat_1, '') || COALESCE(Alamat_2, '') || COALESCE(Alamat_3, '') "
                                                  "|| COALESCE(Kota, '')"),
                                value);
        break;
    case CustomerCriterion::None: break;
    }
    q.sql += QStringLiteral(" ORDER BY KodeCus");
    return q;
}

ReportRequest OtherReceiptStore::printRequest(const QString &number, bool printRight)
{
    // BKM2 reads the header joined with each line in ID order. The LEFT JOIN still prints a
    // voucher that has no lines, as one row.
    return VoucherCommon::printRequest(
        QStringLiteral("BKM2"),
        QStringLiteral("SELECT m.NoBKM, m.TglBKM, m.CaraBayar, m.Keterangan, m.Penyetor, m.RekID, b.NamaBank, b.NoRek, "
                       "m.NoCek, m.NamaBank AS NamaBankCek, m.Jumlah, m.Terbilang, d.KodeAcc, d.NamaAcc, d.KodeCus, "
                       "d.Jumlah AS Jumlah2 FROM BKM m LEFT JOIN Bank b ON b.RekID = m.RekID "
                       "LEFT JOIN BKMDetail d ON d.NoBKM = m.NoBKM WHERE m.NoBKM = ? ORDER BY d.ID"),
        {number.trimmed()}, printRight);
}

} // namespace lumerak
