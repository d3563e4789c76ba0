/*
 * Journalises the day's customer and other receipts (BKM) still without a journal and without a
 * NoSetor. pending lists their numbers. read holds a batch of vouchers and loads, for those still
 * eligible, the header and the rows of one kind. build then turns one read voucher into cash/bank
 * and counter-account lines and hands them, with the tables to mark, to put. The bank, customer
 * and chart masters from loadMasters are shared by both steps.
 */
#include "journals/JurnalBKM.h"
#include "core/DocumentHold.h"
#include "ledger/Akuntansi.h"
#include "ledger/JournalBuilderRegistry.h"
#include "ledger/SumberJurnal.h"

#include <memory>

namespace lumerak {

LUMERAK_REGISTER_JOURNAL_BUILDER(JournalKind::Receipts, 10, [] { return std::make_unique<JurnalBKM>(); })

namespace {

// Side rules come from VoucherJournal, so this journal and the payment journal read DK the same
// way.
QString side(const QString &dk) { return VoucherJournal::side(dk); }
QString other(const QString &dk) { return VoucherJournal::other(dk); }
using Line = VoucherJournal::Line;
using Account = VoucherJournal::Account;

// The values equal the literal kind numbers selected in read's union, which is how a row's kind is
// told.
enum RowKind { InvoiceRows = 1, OrderRows = 2, AccountRows = 3 };

} // namespace

QString JurnalBKM::refusalText(const QString &noBkm, const QString &cause)
{
    return QStringLiteral("Receipt No. ") + noBkm + QStringLiteral(" not journalled: ") + cause;
}

// Bank rows keep their prepaid flag with the trimmed ledger code; build needs the flag to choose
// the cash side.
void JurnalBKM::loadMasters(Db &db)
{
    m_chart.readChart(db);
    m_banks.clear();
    m_customers.clear();
    auto b = db.query(QStringLiteral("SELECT RekID, KodeAcc, Prepaid FROM Bank"));
    while (b.next())
        m_banks.insert(Db::toText(b.value(0)), {Db::toText(b.value(1)).trimmed(), Db::toBool(b.value(2))});
    b.finish();
    auto c = db.query(QStringLiteral("SELECT KodeCus, KodeAcc FROM Customer"));
    while (c.next())
        m_customers.insert(Db::toText(c.value(0)), Db::toText(c.value(1)).trimmed());
    c.finish();
    m_loaded = true;
}

// Masters are reloaded at every run, before any build of the run reads them.
QStringList JurnalBKM::pending(Db &db, const JournalRunContext &context)
{
    loadMasters(db);
    QStringList out;
    // Customer receipts ("" from the dialogs, "0", "10" prepaid) and other
    // receipts ("10"); transfers and advances carry a NoSetor and are not ours.
    auto q = db.query(QStringLiteral("SELECT NoBKM FROM BKM WHERE ") + JournalRunContext::onTheDay(QStringLiteral("TglBKM")) +
                          QStringLiteral(" AND DiJurnal = ? AND Status IN ('', '0', '10') AND (NoSetor IS NULL OR NoSetor = '') "
                                         "ORDER BY NoBKM"),
                      context.dayValues() << false);
    while (q.next())
        out << Db::toText(q.value(0));
    return out;
}

// Vouchers are filtered again after the hold, because pending's list may be stale by the time the
// group runs.
QHash<QString, ReceiptVoucher> JurnalBKM::read(UnitOfWork &u, const QStringList &numbers)
{
    Db &db = u.db();
    // The vouchers are held before they are read: an edit or delete of one waits.
    JournalGroup::hold(u, DocumentHold::receiptVoucher(), numbers);
    QHash<QString, ReceiptVoucher> out;
    JournalGroup::forEachList(numbers, 1, [&](const QString &inList, const QVariantList &values) {
        db.forEachRow(
            QStringLiteral("SELECT NoBKM, RekID, Jumlah, Keterangan, Status, DiJurnal, NoSetor FROM BKM WHERE NoBKM IN (%1)")
                .arg(inList),
            values, [&](const QSqlQuery &h) {
                // A null Status becomes "-" so it fails the eligibility test below instead of
                // passing as the empty status.
                const QString status = h.value(4).isNull() ? QStringLiteral("-") : Db::toText(h.value(4)).trimmed();
                const bool done = Db::toBool(h.value(5));
                const QString noSetor = Db::toText(h.value(6)).trimmed();
                // Another workstation journalised it meanwhile, or it is no longer ours.
                if (done || !noSetor.isEmpty() ||
                    (status != QLatin1String("") && status != QLatin1String("0") && status != QLatin1String("10")))
                    return;
                ReceiptVoucher v;
                v.rekId = Db::toText(h.value(1));
                v.amount = h.value(2);
                v.keterangan = Db::toText(h.value(3));
                out.insert(Db::toText(h.value(0)), v);
            });
    });
    // Rows decide the journal: invoices, else orders, else account lines.
    JournalGroup::forEachList(numbers, 3, [&](const QString &inList, const QVariantList &values) {
        // All three selects use the same number list; the sort by NoBKM, kind, ID brings a
        // voucher's lowest kind first and its rows in written order.
        db.forEachRow(
            QStringLiteral("SELECT NoBKM, 1, ID, NoInvoice, KodeCus, Jumlah FROM InvoiceBayar WHERE NoBKM IN (%1) "
                           "UNION ALL SELECT NoBKM, 2, ID, NoSO, KodeCus, Jumlah FROM SalesOrderBayar WHERE NoBKM IN (%1) "
                           "UNION ALL SELECT NoBKM, 3, ID, KodeAcc, NULL, Jumlah FROM BKMDetail WHERE NoBKM IN (%1) "
                           "ORDER BY 1, 2, 3")
                .arg(inList),
            values, [&](const QSqlQuery &r) {
                const auto it = out.find(Db::toText(r.value(0)));
                if (it == out.end())
                    return;
                // The first row seen fixes the kind, e.g. a voucher with both InvoiceBayar and
                // BKMDetail rows gets kind 1 and its BKMDetail rows are dropped.
                const int k = r.value(1).toInt();
                if (it->kind == 0)
                    it->kind = k;
                if (k == it->kind)
                    it->rows << ReceiptVoucher::Row{Db::toText(r.value(3)), Db::toText(r.value(4)), r.value(5)};
            });
    });
    return out;
}

void JurnalBKM::build(UnitOfWork &u, const QString &item, const QString &jurnalId, const JournalRunContext &context)
{
    if (!m_loaded)
        loadMasters(u.db());
    // In a group the voucher was held and read with the others; alone it is now.
    const ReceiptVoucher *found = document(u, item);
    // A voucher not returned by read, because it is journalled, linked or of another status, is
    // skipped without refusal.
    if (!found)
        return;
    const ReceiptVoucher &voucher = *found;
    const QString &rekId = voucher.rekId;
    const QString &keterangan = voucher.keterangan;
    const int kind = voucher.kind;

    auto refuse = [&](const QString &cause) { throw JournalRefusal(cause); };
    if (voucher.rows.isEmpty())
        refuse(QStringLiteral("it has no invoice, order or account lines"));

    auto account = [&](const QString &code, const QString &owner) { return m_chart.account(code, owner); };
    auto amountOf = [](const QVariant &v) { return VoucherJournal::amount(v); };

    const auto bank = m_banks.constFind(rekId);
    if (rekId.isEmpty() || bank == m_banks.constEnd())
        refuse(QStringLiteral("cash/bank account ") + rekId + QStringLiteral(" is missing"));
    const Account cash = account(bank->kodeAcc, QStringLiteral("cash/bank account ") + rekId);

    QList<Line> lines;
    QString tipe;
    // Kind 3 debits the cash account with the header's Jumlah, not the sum of the lines, and
    // credits each line's account with its own amount.
    if (kind == AccountRows) {
        tipe = SumberJurnal::name(SumberJurnal::OtherReceives);
        lines << Line{cash.kodeAcc, cash.namaAcc, QStringLiteral("D"), keterangan, amountOf(voucher.amount)};
        for (const ReceiptVoucher::Row &row : voucher.rows) {
            const Account a = account(row.doc.trimmed(), QStringLiteral("an account line"));
            lines << Line{a.kodeAcc, a.namaAcc, QStringLiteral("C"), keterangan, amountOf(row.amount)};
        }
    } else {
        tipe = SumberJurnal::name(SumberJurnal::Receives);
        // For a prepaid bank the cash line flips, e.g. a cash account with DK "D" gets "C";
        // otherwise it stays on its normal side.
        const bool order = kind == OrderRows;
        // A prepaid account gave the money back out of the customer's deposit.
        const QString cashSide = bank->prepaid ? other(cash.dk) : side(cash.dk);
        for (const ReceiptVoucher::Row &row : voucher.rows) {
            const auto cus = m_customers.constFind(row.kodeCus);
            if (cus == m_customers.constEnd())
                refuse(QStringLiteral("customer ") + row.kodeCus + QStringLiteral(" is missing"));
            const Account c = account(*cus, QStringLiteral("customer ") + row.kodeCus);
            const double amount = amountOf(row.amount);
            const QString cashMemo = order ? QStringLiteral("Receipt; S.O. No : ") + row.doc + QStringLiteral(" Customer-") + row.kodeCus
                                           : QStringLiteral("Receipt; Invoice No : ") + row.doc + QStringLiteral(" Customer-") + row.kodeCus;
            const QString cusMemo = order ? QStringLiteral("Receipt; S.O. No. ") + row.doc + QStringLiteral(" Cus : ") + row.kodeCus
                                          : QStringLiteral("Receipt; Invoice No. ") + row.doc + QStringLiteral(" Cus : ") + row.kodeCus;
            lines << Line{cash.kodeAcc, cash.namaAcc, cashSide, cashMemo, amount};
            // The customer line takes the side opposite the customer account's normal side, e.g. a
            // receivable of DK "D" is credited.
            lines << Line{c.kodeAcc, c.namaAcc, other(c.dk), cusMemo, amount};
        }
    }
    DocumentJournal journal = VoucherJournal::journal(lines, item, tipe, context);
    // Only the table of the chosen kind is marked; rows of other kinds stay unmarked.
    const QString rowTable = kind == InvoiceRows ? QStringLiteral("InvoiceBayar")
                             : kind == OrderRows ? QStringLiteral("SalesOrderBayar")
                                                 : QStringLiteral("BKMDetail");
    journal.marks = {{QStringLiteral("BKM"), QStringLiteral("NoBKM")}, {rowTable, QStringLiteral("NoBKM")}};
    put(u, context, std::move(journal), jurnalId);
}

} // namespace lumerak
