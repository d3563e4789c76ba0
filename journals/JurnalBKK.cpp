/*
 * Journalises ordinary payment vouchers: those whose BKK rows all have status empty, "0", "10" or
 * "14". pending() lists the day's vouchers with no journal and no transfer or advance row. read()
 * holds vouchers in number order, then reads their BKK rows and their FakturBayar rows in padded
 * IN lists, dropping any voucher that is already journalised or not this builder's. build() gets
 * the voucher through document(), composes either a supplier payment journal or a cost journal,
 * and hands it to put(). put() either keeps it for the group's end or writes it at once.
 */
#include "journals/JurnalBKK.h"
#include "core/DocumentHold.h"
#include "ledger/JournalBuilderRegistry.h"
#include "ledger/SumberJurnal.h"

#include <QSet>

#include <memory>

namespace lumerak {

// Registered in the payments kind at order 10, ahead of the advance settlements at 30.
LUMERAK_REGISTER_JOURNAL_BUILDER(JournalKind::Payments, 10, [] { return std::make_unique<JurnalBKK>(); })

namespace {

using Line = VoucherJournal::Line;
using Account = VoucherJournal::Account;

[[noreturn]] void refuse(const QString &cause) { throw JournalRefusal(cause); }

// Statuses of the vouchers this journal takes; a voucher with a row of a
// transfer or an advance is the other builders'.
bool ours(const QString &status)
{
    return status.isEmpty() || status == QLatin1String("0") || status == QLatin1String("10") ||
           status == QLatin1String("14");
}

// Maps the first column to the trimmed second; for a repeated key, the later row replaces the
// earlier one.
QHash<QString, QString> codes(Db &db, const QString &sql)
{
    QHash<QString, QString> out;
    auto q = db.query(sql);
    while (q.next())
        out.insert(Db::toText(q.value(0)), Db::toText(q.value(1)).trimmed());
    return out;
}

} // namespace

QString JurnalBKK::refusalText(const QString &noBkk, const QString &cause)
{
    return QStringLiteral("Payment No. ") + noBkk + QStringLiteral(" not journalled: ") + cause;
}

void JurnalBKK::loadMasters(Db &db)
{
    m_chart.readChart(db);
    m_banks = codes(db, QStringLiteral("SELECT RekID, KodeAcc FROM Bank"));
    m_suppliers = codes(db, QStringLiteral("SELECT KodeSup, KodeAcc FROM Supplier"));
    m_costs = codes(db, QStringLiteral("SELECT KodeBiaya, KodeAcc FROM Biaya"));
    m_loaded = true;
}

QStringList JurnalBKK::pending(Db &db, const JournalRunContext &context)
{
    loadMasters(db);
    QStringList out;
    // NOT EXISTS excludes a voucher if any of its rows has a transfer or advance status, so a
    // mixed voucher goes to another builder.
    auto q = db.query(QStringLiteral("SELECT k.NoBKK FROM BKK k WHERE ") + JournalRunContext::onTheDay(QStringLiteral("k.TglBKK")) +
                          QStringLiteral(" AND k.DiJurnal = ? "
                                     "AND k.Status IN ('', '0', '10', '14') "
                                     "AND NOT EXISTS (SELECT 1 FROM BKK x WHERE x.NoBKK = k.NoBKK "
                                     "AND x.Status IN ('11', '12', '13', '21')) "
                                     "GROUP BY k.NoBKK ORDER BY k.NoBKK"),
                      context.dayValues() << false);
    while (q.next())
        out << Db::toText(q.value(0));
    return out;
}

Account JurnalBKK::cashAccount(const QString &rekId) const
{
    const auto bank = m_banks.constFind(rekId);
    if (rekId.isEmpty() || bank == m_banks.constEnd())
        refuse(QStringLiteral("cash/bank account ") + rekId + QStringLiteral(" is missing"));
    // Refuses an empty or unknown RekID before the chart lookup.
    return m_chart.account(*bank, QStringLiteral("cash/bank account ") + rekId);
}

QHash<QString, PaymentVoucher> JurnalBKK::read(UnitOfWork &u, const QStringList &numbers)
{
    Db &db = u.db();
    // The vouchers are held before they are read: an edit or delete of one waits.
    JournalGroup::hold(u, DocumentHold::paymentVoucher(), numbers);
    // Each voucher's rows as they stand now, in the order written.
    QHash<QString, PaymentVoucher> out;
    QSet<QString> left; // journalised meanwhile by another workstation, or no longer ours
    JournalGroup::forEachList(numbers, 1, [&](const QString &inList, const QVariantList &values) {
        db.forEachRow(QStringLiteral("SELECT NoBKK, RekID, Jumlah, JumlahBiaya, Keterangan, Status, KodeBiaya, DiJurnal "
                                     "FROM BKK WHERE NoBKK IN (%1) ORDER BY NoBKK, ID")
                          .arg(inList),
                      values, [&](const QSqlQuery &h) {
                          const QString no = Db::toText(h.value(0));
                          PaymentVoucher::CostRow r{Db::toText(h.value(1)), h.value(2), h.value(3), Db::toText(h.value(4)),
                                                    h.value(5).isNull() ? QStringLiteral("-")
                                                                        : Db::toText(h.value(5)).trimmed(),
                                                    Db::toText(h.value(6)).trimmed()};
                          // Rows of a voucher that must be dropped are still gathered; the whole
                          // voucher is removed after the query.
                          if (Db::toBool(h.value(7)) || !ours(r.status))
                              left.insert(no);
                          out[no].rows << r;
                      });
    });
    for (const QString &no : std::as_const(left))
        out.remove(no);
    // When nothing is left to journalise, the FakturBayar query is skipped.
    if (out.isEmpty())
        return out;
    // The supplier invoices each voucher paid.
    JournalGroup::forEachList(numbers, 1, [&](const QString &inList, const QVariantList &values) {
        db.forEachRow(QStringLiteral("SELECT NoBKK, NoFaktur, KodeSup, RekID, Jumlah FROM FakturBayar "
                                     "WHERE NoBKK IN (%1) ORDER BY NoBKK, ID")
                          .arg(inList),
                      values, [&](const QSqlQuery &p) {
                          const auto it = out.find(Db::toText(p.value(0)));
                          if (it != out.end())
                              it->paid << PaymentVoucher::PaidRow{Db::toText(p.value(1)), Db::toText(p.value(2)),
                                                                  Db::toText(p.value(3)), p.value(4)};
                      });
    });
    return out;
}

void JurnalBKK::build(UnitOfWork &u, const QString &item, const QString &jurnalId, const JournalRunContext &context)
{
    if (!m_loaded)
        loadMasters(u.db());
    // In a group the voucher was held and read with the others; alone it is
    // now. Gone, journalised meanwhile or no longer ours: nothing to do.
    const PaymentVoucher *found = document(u, item);
    if (!found)
        return;
    const QList<PaymentVoucher::CostRow> &rows = found->rows;
    const QList<PaymentVoucher::PaidRow> &paid = found->paid;

    QList<Line> lines;
    QString tipe;
    // A voucher that paid supplier invoices becomes a payments journal: each FakturBayar row
    // debits the vendor's account and credits the cash account of that row's RekID, both for its
    // Jumlah.
    if (!paid.isEmpty()) {
        tipe = SumberJurnal::name(SumberJurnal::Payments);
        for (const PaymentVoucher::PaidRow &r : paid) {
            const auto sup = m_suppliers.constFind(r.kodeSup);
            if (sup == m_suppliers.constEnd())
                refuse(QStringLiteral("vendor ") + r.kodeSup + QStringLiteral(" is missing"));
            const Account vendor = m_chart.account(*sup, QStringLiteral("vendor ") + r.kodeSup);
            const Account cash = cashAccount(r.rekId);
            const double amount = VoucherJournal::amount(r.jumlah);
            lines << Line{vendor.kodeAcc, vendor.namaAcc, QStringLiteral("D"),
                          QStringLiteral("Payment; P.O. No. ") + r.noFaktur + QStringLiteral(" Vendor- ") + r.kodeSup, amount};
            lines << Line{cash.kodeAcc, cash.namaAcc, QStringLiteral("C"),
                          QStringLiteral("Payment; P.O. No. : ") + r.noFaktur + QStringLiteral(" Vendor- ") + r.kodeSup,
                          amount};
        }
    } else {
        tipe = SumberJurnal::name(SumberJurnal::OtherPayments);
        for (const PaymentVoucher::CostRow &r : rows) {
            // "10" a cost item, "14" an account code, a voucher of no status a
            // cost item first, else an account code.
            QString code;
            QString owner;
            const auto cost = m_costs.constFind(r.kodeBiaya);
            // Status "14" always takes KodeBiaya as an account code; e.g. status "0" with
            // KodeBiaya "5110" that is not a cost item uses account 5110 directly.
            const bool costItem = r.status != QLatin1String("14") && cost != m_costs.constEnd();
            if (costItem) {
                code = *cost;
                owner = QStringLiteral("cost item ") + r.kodeBiaya;
            } else if (r.status == QLatin1String("10")) {
                refuse(QStringLiteral("cost item ") + r.kodeBiaya + QStringLiteral(" is missing"));
            } else {
                code = r.kodeBiaya;
                owner = QStringLiteral("a payment line");
            }
            const Account a = m_chart.account(code, owner);
            lines << Line{a.kodeAcc, a.namaAcc, QStringLiteral("D"), r.keterangan, VoucherJournal::amount(r.jumlahBiaya)};
        }
        // The single credit line takes only the first row's RekID and Jumlah.
        const PaymentVoucher::CostRow &first = rows.first();
        const Account cash = cashAccount(first.rekId);
        lines << Line{cash.kodeAcc, cash.namaAcc, QStringLiteral("C"), first.keterangan, VoucherJournal::amount(first.jumlah)};
    }
    DocumentJournal journal = VoucherJournal::journal(lines, item, tipe, context);
    // The BKK rows are always marked; FakturBayar rows are marked only when the voucher paid
    // invoices.
    journal.marks = {{QStringLiteral("BKK"), QStringLiteral("NoBKK")}};
    if (!paid.isEmpty())
        journal.marks << DocumentJournal::Mark{QStringLiteral("FakturBayar"), QStringLiteral("NoBKK")};
    // Whether kept for the group or written now, put() counts the item as taken.
    put(u, context, std::move(journal), jurnalId);
}

} // namespace lumerak
