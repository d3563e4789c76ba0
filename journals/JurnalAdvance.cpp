/*
 * Journalises cost advance settlements one at a time, without a JournalGroup: each is written and
 * posted as soon as it is built. pending() reloads the master data and lists the day's settlements
 * that have no journal yet. build() holds a settlement, reads its BKK rows and the BKM receipts
 * that name it, and holds those receipts. It then composes the receipt, cost, shortage and prepaid
 * lines, marks the BKK rows (and the receipts, if any), inserts the lines and posts them. A
 * settlement that cannot be journalised throws JournalRefusal, and refusalText() builds the line
 * the run lists for it.
 */
#include "journals/JurnalAdvance.h"
#include "core/DocumentHold.h"
#include "core/LockOrder.h"
#include "ledger/Akuntansi.h"
#include "ledger/JournalBuilderRegistry.h"
#include "ledger/SumberJurnal.h"

#include <memory>

namespace lumerak {

// Registered in the payments kind at order 30.
LUMERAK_REGISTER_JOURNAL_BUILDER(JournalKind::Payments, 30, [] { return std::make_unique<JurnalAdvance>(); })

namespace {

using Line = VoucherJournal::Line;
using Account = VoucherJournal::Account;

// Marked noreturn, so that callers such as bankAccount() need no value after calling it.
[[noreturn]] void refuse(const QString &cause) { throw JournalRefusal(cause); }

// The settlement statuses, compared with the trimmed Status of each BKK row.
const QString kOverplus = QStringLiteral("12");
const QString kShortage = QStringLiteral("13");

} // namespace

QString JurnalAdvance::refusalText(const QString &noBkk, const QString &cause)
{
    return QStringLiteral("Cost Accepted No. ") + noBkk + QStringLiteral(" not journalled: ") + cause;
}

// Empties and refills the bank and cost maps, so a reload drops rows that no longer exist;
// m_loaded lets build() skip the load once this has run.
void JurnalAdvance::loadMasters(Db &db)
{
    m_chart.readChart(db);
    m_banks.clear();
    m_costs.clear();
    auto b = db.query(QStringLiteral("SELECT RekID, KodeAcc, Prepaid FROM Bank"));
    while (b.next())
        m_banks.insert(Db::toText(b.value(0)), {Db::toText(b.value(1)).trimmed(), Db::toBool(b.value(2))});
    b.finish();
    auto c = db.query(QStringLiteral("SELECT KodeBiaya, KodeAcc FROM Biaya"));
    while (c.next())
        m_costs.insert(Db::toText(c.value(0)), Db::toText(c.value(1)).trimmed());
    m_loaded = true;
}

// Refuses an empty or unknown RekID; otherwise the chart resolves the bank's KodeAcc.
Account JurnalAdvance::bankAccount(const QString &rekId) const
{
    const auto bank = m_banks.constFind(rekId);
    if (rekId.isEmpty() || bank == m_banks.constEnd())
        refuse(QStringLiteral("cash/bank account ") + rekId + QStringLiteral(" is missing"));
    return m_chart.account(bank->kodeAcc, QStringLiteral("cash/bank account ") + rekId);
}

// Reloads the master data on every run, so build() sees the current chart; GROUP BY gives a
// settlement with several rows only once.
QStringList JurnalAdvance::pending(Db &db, const JournalRunContext &context)
{
    loadMasters(db);
    QStringList out;
    auto q = db.query(QStringLiteral("SELECT NoBKK FROM BKK WHERE ") + JournalRunContext::onTheDay(QStringLiteral("TglBKK")) +
                          QStringLiteral(" AND DiJurnal = ? AND Status IN ('12', '13') GROUP BY NoBKK ORDER BY NoBKK"),
                      context.dayValues() << false);
    while (q.next())
        out << Db::toText(q.value(0));
    return out;
}

void JurnalAdvance::build(UnitOfWork &u, const QString &item, const QString &jurnalId, const JournalRunContext &context)
{
    // Loads the master data here only when build() runs before any pending() call.
    if (!m_loaded)
        loadMasters(u.db());
    // The settlement is held before it is read: a delete of it waits.
    if (!DocumentHold::hold(u, DocumentHold::paymentVoucher(), item))
        return;
    struct Row { QString status; QString rekId; QString bankCek; QString kodeBiaya; QVariant jumlah; QVariant biaya;
                 QString memo; };
    QList<Row> rows;
    bool done = false;
    auto k = u.step(QStringLiteral("SELECT Status, RekID, NamaBankCek, KodeBiaya, Jumlah, JumlahBiaya, Keterangan, DiJurnal "
                                   "FROM BKK WHERE NoBKK = ? ORDER BY ID"),
                    {item});
    // done becomes true if any row of the settlement already has a journal.
    while (k.next()) {
        rows << Row{Db::toText(k.value(0)).trimmed(), Db::toText(k.value(1)), Db::toText(k.value(2)).trimmed(),
                    Db::toText(k.value(3)), k.value(4), k.value(5), Db::toText(k.value(6))};
        done = done || Db::toBool(k.value(7));
    }
    k.finish();
    // Journalised meanwhile by another workstation, deleted, or not a settlement.
    if (rows.isEmpty() || done)
        return;
    const Row &first = rows.first();
    // Every row must share the first row's status, and that status must be "12" or "13"; a mixed
    // voucher is left untaken.
    for (const Row &r : rows)
        if (r.status != first.status || (r.status != kOverplus && r.status != kShortage))
            return;
    const bool overplus = first.status == kOverplus;

    QList<Line> lines;
    // The receipt of an overplus, on its cash/bank account's normal side.
    auto m = u.step(QStringLiteral("SELECT NoBKM, RekID, Jumlah, Keterangan FROM BKM WHERE NoSetor = ? AND Status = ? "
                                   "ORDER BY NoBKM"),
                    {item, first.status});
    struct Receipt { QString noBkm; QString rekId; QVariant jumlah; QString memo; };
    QList<Receipt> receipts;
    while (m.next())
        receipts << Receipt{Db::toText(m.value(0)), Db::toText(m.value(1)), m.value(2), Db::toText(m.value(3))};
    m.finish();
    // Those receipts held before they are marked, after the settlement (LockOrder).
    QStringList receiptNumbers;
    for (const Receipt &r : std::as_const(receipts))
        receiptNumbers << r.noBkm;
    // The receipts are held only after the settlement, which keeps the lock order LockOrder
    // expects.
    LockOrder::holdDocuments(u, DocumentHold::receiptVoucher(), receiptNumbers);
    for (const Receipt &r : receipts) {
        const double amount = VoucherJournal::amount(r.jumlah);
        const auto bank = m_banks.constFind(r.rekId);
        // Money returned into a prepaid account makes no line: the voucher
        // then cannot balance and is refused below.
        if (bank != m_banks.constEnd() && bank->prepaid)
            continue;
        const Account a = bankAccount(r.rekId);
        lines << Line{a.kodeAcc, a.namaAcc, VoucherJournal::side(a.dk), r.memo, amount, r.noBkm};
    }
    // Only an overplus needs a receipt; a shortage has none.
    if (overplus && receipts.isEmpty())
        refuse(QStringLiteral("its overplus receipt is missing"));

    double costs = 0;
    // Each BKK row gives one cost line from its JumlahBiaya, and costs sums those amounts for the
    // advance.
    for (const Row &r : rows) {
        const auto cost = m_costs.constFind(r.kodeBiaya);
        if (cost == m_costs.constEnd())
            refuse(QStringLiteral("cost item ") + r.kodeBiaya + QStringLiteral(" is missing"));
        const Account a = m_chart.account(*cost, QStringLiteral("cost item ") + r.kodeBiaya);
        const double amount = VoucherJournal::amount(r.biaya);
        costs += amount;
        lines << Line{a.kodeAcc, a.namaAcc, VoucherJournal::side(a.dk), r.memo, amount};
    }
    // The first row's Jumlah is the difference: the overplus received or the shortage paid out.
    const double difference = VoucherJournal::amount(first.jumlah);
    if (!overplus) {
        const Account cash = bankAccount(first.rekId);
        lines << Line{cash.kodeAcc, cash.namaAcc, VoucherJournal::other(cash.dk), first.memo, difference};
    }
    // The advance leaves the prepaid account whole.
    const QString prepaidRek = overplus ? first.rekId : first.bankCek;
    const Account prepaid = bankAccount(prepaidRek);
    const double advance = overplus ? costs + difference : costs - difference;
    lines << Line{prepaid.kodeAcc, prepaid.namaAcc, VoucherJournal::other(prepaid.dk), first.memo,
                  qRound64(advance * 100.0) / 100.0};
    const DocumentJournal journal =
        VoucherJournal::journal(lines, item, SumberJurnal::name(SumberJurnal::OtherPayments), context);
    // The settlement's rows marked first: this unit journalises it only when
    // the mark finds them still without a journal (held, they cannot have
    // been journalised since they were read).
    if (u.exec(QStringLiteral("UPDATE BKK SET JurnalID = ?, DiJurnal = ? WHERE NoBKK = ? AND DiJurnal = ?"),
               {jurnalId, true, item, false}) == 0)
        return;
    // Receipts are marked with the settlement's status, as they were read.
    if (!receipts.isEmpty())
        u.exec(QStringLiteral("UPDATE BKM SET JurnalID = ?, DiJurnal = ? WHERE NoSetor = ? AND Status = ?"),
               {jurnalId, true, item, first.status});
    // Lines are inserted and posted here, because the marks were already made above.
    JournalGroup::insertLines(u, context.ledger, {{jurnalId, &journal}});
    Akuntansi::PostingJurnal(u, context.ledger, jurnalId);
    took();
}

} // namespace lumerak
