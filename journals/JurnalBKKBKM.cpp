/*
 * Journalises each transfer or advance pay-out voucher of the run's day whose BKK rows, filtered
 * to Status "11" or "21", still have no journal. pending lists the voucher numbers. build then,
 * inside the run's unit, does these steps in order: it holds the voucher, reads its paying BKK
 * rows and the unjournalled BKM rows whose NoSetor names it, holds those receipts, and turns both
 * sets into balanced cash/bank lines. It then marks the BKK and BKM rows and inserts the Jurnal
 * rows before posting. Both methods share the account and bank masters that loadMasters caches.
 */
#include "journals/JurnalBKKBKM.h"
#include "core/DocumentHold.h"
#include "core/LockOrder.h"
#include "ledger/Akuntansi.h"
#include "ledger/JournalBuilderRegistry.h"
#include "ledger/SumberJurnal.h"

#include <memory>

namespace lumerak {

// Registered in the payments kind with order value 20, and made fresh by the registry's factory.
LUMERAK_REGISTER_JOURNAL_BUILDER(JournalKind::Payments, 20, [] { return std::make_unique<JurnalBKKBKM>(); })

namespace {

// Amounts are compared and summed in whole cents to avoid floating drift, e.g. 12.345 gives
// qRound64(1234.5) = 1235.
qint64 cents(double v) { return qRound64(v * 100.0); }
// Any DK other than "D" after trimming and upper-casing counts as credit, so " d " gives "D" while
// "" or "K" give "C".
QString side(const QString &dk) { return dk.trimmed().toUpper() == QLatin1String("D") ? QStringLiteral("D") : QStringLiteral("C"); }
QString other(const QString &dk) { return side(dk) == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D"); }

struct Line {
    QString kodeAcc, namaAcc, dk, memo, noBukti;
    double amount = 0;
};

// Transfers ("21") and advance pay-outs ("11"); every BKK query and the final mark use the same
// list, so a voucher read here is marked here.
const QString kStatuses = QStringLiteral("('11', '21')");

} // namespace

QString JurnalBKKBKM::refusalText(const QString &noBkk, const QString &cause)
{
    return QStringLiteral("Voucher No. ") + noBkk + QStringLiteral(" not journalled: ") + cause;
}

// Both caches are keyed so that build's lookups meet. The chart is keyed by trimmed KodeAcc, and
// bank codes are stored trimmed to match it.
void JurnalBKKBKM::loadMasters(Db &db)
{
    m_accounts.clear();
    m_banks.clear();
    auto a = db.query(QStringLiteral("SELECT KodeAcc, NamaAcc, DK, Detail FROM AccountTab"));
    while (a.next())
        m_accounts.insert(Db::toText(a.value(0)).trimmed(),
                          {Db::toText(a.value(0)), Db::toText(a.value(1)), Db::toText(a.value(2)), Db::toBool(a.value(3))});
    a.finish();
    auto b = db.query(QStringLiteral("SELECT RekID, KodeAcc FROM Bank"));
    while (b.next())
        m_banks.insert(Db::toText(b.value(0)), Db::toText(b.value(1)).trimmed());
    b.finish();
    m_loaded = true;
}

// Masters are reloaded at every run, so build sees the chart and banks as they were when the list
// was made. DISTINCT collapses a voucher's several BKK rows to one number.
QStringList JurnalBKKBKM::pending(Db &db, const JournalRunContext &context)
{
    loadMasters(db);
    QStringList out;
    auto q = db.query(QStringLiteral("SELECT DISTINCT NoBKK FROM BKK WHERE ") + JournalRunContext::onTheDay(QStringLiteral("TglBKK")) +
                          QStringLiteral(" AND DiJurnal = ? AND Status IN ") + kStatuses + QStringLiteral(" ORDER BY NoBKK"),
                      context.dayValues() << false);
    while (q.next())
        out << Db::toText(q.value(0));
    return out;
}

void JurnalBKKBKM::build(UnitOfWork &u, const QString &item, const QString &jurnalId, const JournalRunContext &context)
{
    if (!m_loaded)
        loadMasters(u.db());
    // Throwing ends build at once, so the lines after a failed check (such as the dereference of a
    // bank not found) never run.
    auto refuse = [&](const QString &cause) { throw JournalRefusal(cause); };
    // The voucher is held before it is read: a delete of it waits.
    if (!DocumentHold::hold(u, DocumentHold::paymentVoucher(), item))
        return;

    // The paying rows, by row id; the first decides the kind. Another
    // workstation may have journalised the voucher meanwhile: then nothing.
    struct Row { QString number; QString rekId; QVariant amount; QString memo; };
    QList<Row> paying, receiving;
    QString status;
    // Row order by ID makes the first row's Status the voucher's kind even if later rows carry the
    // other status.
    auto k = u.step(QStringLiteral("SELECT Status, RekID, Jumlah, Keterangan FROM BKK WHERE NoBKK = ? AND DiJurnal = ? "
                                   "AND Status IN ") + kStatuses + QStringLiteral(" ORDER BY ID"),
                    {item, false});
    while (k.next()) {
        if (status.isNull())
            status = Db::toText(k.value(0)).trimmed();
        paying << Row{item, Db::toText(k.value(1)), k.value(2), Db::toText(k.value(3))};
    }
    k.finish();
    // No rows left means the voucher was journalised or changed since pending; it is skipped
    // silently, not refused.
    if (paying.isEmpty())
        return;
    // The receipt of the same kind that names the voucher: a payout's "11",
    // a transfer's "21".
    auto m = u.step(QStringLiteral("SELECT NoBKM, RekID, Jumlah, Keterangan FROM BKM WHERE NoSetor = ? AND DiJurnal = ? "
                                   "AND Status = ? ORDER BY NoBKM"),
                    {item, false, status});
    while (m.next())
        receiving << Row{Db::toText(m.value(0)), Db::toText(m.value(1)), m.value(2), Db::toText(m.value(3))};
    m.finish();
    // Those receipts held before they are marked, after the voucher (LockOrder).
    QStringList receipts;
    for (const Row &r : std::as_const(receiving))
        receipts << r.number;
    // Receipts are held only after the voucher, keeping the order the rest of the run uses.
    LockOrder::holdDocuments(u, DocumentHold::receiptVoucher(), receipts);

    // Checks run in order: bank known, bank has a ledger code, code in the chart, code a detail
    // account; the first failure names its cause.
    auto account = [&](const QString &rekId) -> Account {
        const auto bank = m_banks.constFind(rekId);
        if (rekId.isEmpty() || bank == m_banks.constEnd())
            refuse(QStringLiteral("cash/bank account ") + rekId + QStringLiteral(" is missing"));
        const QString code = *bank;
        if (code.isEmpty())
            refuse(QStringLiteral("cash/bank account ") + rekId + QStringLiteral(" has no ledger account"));
        const auto it = m_accounts.constFind(code);
        if (it == m_accounts.constEnd())
            refuse(QStringLiteral("account ") + code + QStringLiteral(" of cash/bank account ") + rekId +
                   QStringLiteral(" is not in the chart of accounts"));
        if (!it->detail)
            refuse(QStringLiteral("account ") + code + QStringLiteral(" of cash/bank account ") + rekId +
                   QStringLiteral(" is not a detail account"));
        return *it;
    };

    // Receiving lines on the account's normal side, then paying lines on the other.
    QList<Line> lines;
    for (const Row &r : receiving) {
        const double amount = Db::toDouble(r.amount);
        // Rows of zero or negative cents make no line, e.g. 0.004 rounds to 0 cents and is
        // dropped.
        if (cents(amount) <= 0)
            continue;
        const Account a = account(r.rekId);
        lines << Line{a.kodeAcc, a.namaAcc, side(a.dk), r.memo, r.number, amount};
    }
    for (const Row &r : paying) {
        const double amount = Db::toDouble(r.amount);
        if (cents(amount) <= 0)
            continue;
        const Account a = account(r.rekId);
        lines << Line{a.kodeAcc, a.namaAcc, other(a.dk), r.memo, r.number, amount};
    }
    // Outside mode "N" every line changes side, so the journal still balances but runs the other
    // way.
    if (context.mode != QLatin1String("N"))
        for (Line &l : lines)
            l.dk = other(l.dk);

    qint64 debit = 0, credit = 0;
    for (const Line &l : lines)
        (l.dk == QLatin1String("D") ? debit : credit) += cents(l.amount);
    if (lines.isEmpty())
        refuse(QStringLiteral("it has no amount"));
    // E.g. a BKM of 2,500.00 debited and BKK rows of 2,000.00 credited give 250000 against 200000
    // cents and refuse the voucher before anything is written.
    if (debit != credit)
        refuse(QStringLiteral("received %1 and paid %2 differ").arg(debit / 100.0, 0, 'f', 2).arg(credit / 100.0, 0, 'f', 2));

    // The voucher's rows marked first: this unit journalises the voucher
    // only when the mark finds them still without a journal (held, they
    // cannot have been journalised since they were read).
    if (u.exec(QStringLiteral("UPDATE BKK SET JurnalID = ?, DiJurnal = ? WHERE NoBKK = ? AND DiJurnal = ? AND Status IN ") +
                   kStatuses,
               {jurnalId, true, item, false}) == 0)
        return;
    // The receipts are marked with the same filters as their read, including the voucher's status,
    // so only the rows that made lines get this journal.
    if (!receipts.isEmpty())
        u.exec(QStringLiteral("UPDATE BKM SET JurnalID = ?, DiJurnal = ? WHERE NoSetor = ? AND DiJurnal = ? AND Status = ?"),
               {jurnalId, true, item, false, status});

    // Status "21" (transfer) is sourced as general journals; anything else reaching here ("11") as
    // other payments.
    const QString tipe = SumberJurnal::name(status == QLatin1String("21") ? SumberJurnal::GeneralJournals
                                                                          : SumberJurnal::OtherPayments);
    const QString head = QStringLiteral("INSERT INTO Jurnal (JurnalID, TglJurnal, NoRef, NoBukti, TipeNoBukti, Memo, KodeAcc, "
                                        "NamaAcc, Jumlah, DK, Posting, NoUser, Bulan, Tahun, Periode) VALUES ");
    const QString row = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const LedgerContext &ledger = context.ledger;
    // Each row binds 15 values, so 40 rows make 600 per statement; 95 lines go out as inserts of
    // 40, 40 and 15.
    constexpr int perStatement = 40; // well inside every engine's limit of bound values
    for (int from = 0; from < lines.size(); from += perStatement) {
        QString sql = head;
        QVariantList values;
        for (int i = from; i < qMin<int>(lines.size(), from + perStatement); ++i) {
            const Line &l = lines.at(i);
            sql += i > from ? QStringLiteral(", ") + row : row;
            values << jurnalId << context.today << item << l.noBukti << tipe << l.memo << l.kodeAcc << l.namaAcc
                   << l.amount << l.dk << false << ledger.noUser << ledger.bulanAktif << ledger.tahunAktif
                   << ledger.periodeAktif;
        }
        u.exec(sql, values);
    }
    // Posting runs only after every Jurnal row of the voucher is inserted in the same unit.
    Akuntansi::PostingJurnal(u, ledger, jurnalId);
    took();
}

} // namespace lumerak
