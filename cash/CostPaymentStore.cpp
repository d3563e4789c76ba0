/*
 * Reads and writes cost payment vouchers in the BKK table, one row per cost line, with the
 * voucher's header fields and total repeated on every row. Save and remove each run in one
 * VoucherCommon::run unit of work, and a thrown Refused carries the Outcome that is returned.
 * Saving fixes the voucher number, lowers the cash/bank account's SaldoAkhir by the total and adds
 * each line to its expense account's used budget. Removing reverses both row by row and deletes
 * the voucher's journal. Both take locks in LockOrder's order: number, account, then budgets.
 */
#include "cash/CostPaymentStore.h"
#include "cash/VoucherKit.h"
#include "core/LockOrder.h"
#include "core/ActivePeriod.h"
#include "core/AppState.h"
#include "core/DocumentHold.h"
#include "core/Terbilang.h"
#include "core/UnitOfWork.h"
#include "ledger/Akuntansi.h"

namespace lumerak {

namespace {

// The used budget of a cost item's expense account in the active period.
const QString kRealisasi = QStringLiteral(
    "UPDATE BB SET Realisasi = Realisasi + ? WHERE Periode = ? "
    "AND KodeAcc = (SELECT KodeAcc FROM Biaya WHERE KodeBiaya = ?)");
// Save passes the voucher total, and remove passes each row's negated amount. For example, a
// 1,525.50 voucher lowers the balance by 1,525.50, and its delete adds back 1,500.00 and 25.50.
const QString kBank = QStringLiteral("UPDATE Bank SET SaldoAkhir = SaldoAkhir - ? WHERE RekID = ?");

} // namespace

// Copies the user, company, branch and signed-in ledger context from AppState as they stand at the
// call.
CostPaymentStore::Session CostPaymentStore::Session::current()
{
    const AppState &a = AppState::instance();
    return {a.SesiNoUser,
            a.SesiKodePerusahaan,
            a.SesiKodeCabang,
            LedgerContext::signedIn()};
}

CostPaymentStore::CostPaymentStore(Db &db, Session session) : m_db(db), m_session(std::move(session)) {}

QString CostPaymentStore::proposeNumber() const
{
    return VoucherKit::paymentProposal(m_db, m_session.noUser);
}

bool CostPaymentStore::exists(const QString &noBkk) const
{
    // Any BKK row with this number counts, whatever its Status. load, by contrast, refuses mixed
    // vouchers.
    return m_db.scalar(QStringLiteral("SELECT 1 FROM BKK WHERE NoBKK = ?"), {noBkk.trimmed()}).isValid();
}

// The payee code is the text before the first bar: "E01 | ANI" gives "E01". Text with no bar is
// returned trimmed.
QString CostPaymentStore::payeeCode(const QString &penerima)
{
    const int bar = penerima.indexOf(u'|');
    return (bar < 0 ? penerima : penerima.left(bar)).trimmed();
}

std::optional<CostPaymentStore::Voucher> CostPaymentStore::load(const QString &noBkk) const
{
    const QString number = noBkk.trimmed();
    // Only a voucher all of whose rows are cost payment lines.
    if (number.isEmpty() ||
        m_db.scalar(QStringLiteral("SELECT 1 FROM BKK WHERE NoBKK = ? AND (Status IS NULL OR Status <> '10')"), {number})
            .isValid())
        return std::nullopt;
    // Rows come back in ID order, so lines load in the order they were inserted. The header fields
    // are taken from the first row only.
    auto q = m_db.query(QStringLiteral("SELECT NoBKK, TglBKK, CaraBayar, Keterangan, Penerima, NoCek, NamaBankCek, TglJTP, "
                                       "RekID, NamaBank, Jumlah, KodeBiaya, KodeJenisBiaya, Diskripsi, JumlahBiaya "
                                       "FROM QryBKK WHERE NoBKK = ? ORDER BY ID"),
                        {number});
    // The optional stays empty when the query returns no rows, so an unknown number yields
    // nullopt.
    std::optional<Voucher> v;
    while (q.next()) {
        if (!v) {
            v = Voucher{};
            v->noBkk = Db::toText(q.value(0));
            // A loaded number is already fixed, so it is never treated as a proposal to redraw.
            v->numberProposed = false;
            v->tgl = Db::toDate(q.value(1));
            v->caraBayar = Db::toText(q.value(2));
            v->memo = Db::toText(q.value(3));
            v->penerima = Db::toText(q.value(4));
            v->noCek = Db::toText(q.value(5));
            v->bankCek = Db::toText(q.value(6));
            v->tglJtp = Db::toDate(q.value(7));
            v->rekId = Db::toText(q.value(8));
            v->namaBank = Db::toText(q.value(9));
            v->jumlah = Db::toDouble(q.value(10));
        }
        v->lines << Line{Db::toText(q.value(11)), Db::toText(q.value(12)), Db::toText(q.value(13)),
                         Db::toDouble(q.value(14))};
    }
    return v;
}

CostPaymentStore::Outcome CostPaymentStore::save(const Voucher &voucher)
{
    // The active period is read once, before the unit of work, and is used for the period check
    // and for every budget row.
    const QString periode = m_session.ledger.current().periodeAktif;
    return VoucherCommon::run<Outcome>(m_db, QStringLiteral("Err"), {Result::Aborted, {}, {}}, [&](UnitOfWork &u) -> Outcome {
        // A workstation that has not seen a month closing is told and books nothing.
        ActivePeriod::require(u, periode);
        const QString rekId = voucher.rekId.trimmed();
        if (rekId.isEmpty() || !u.scalar(QStringLiteral("SELECT 1 FROM Bank WHERE RekID = ?"), {rekId}).isValid())
            throw Refused{{Result::UnknownAccount, {}, {}}};
        if (voucher.lines.isEmpty())
            throw Refused{{Result::NoLines, {}, {}}};
        QList<Line> lines;
        double total = 0;
        for (const Line &l : voucher.lines) {
            // Each amount is rounded to cents before the check. An amount of 0.004 becomes 0 and
            // is refused as NotPositive, naming that line's cost item.
            Line c{l.kodeBiaya.trimmed(), l.kodeJenisBiaya.trimmed(), l.diskripsi, VoucherCommon::cents(l.amount)};
            if (c.amount < VoucherCommon::halfCent)
                throw Refused{{Result::NotPositive, {}, c.kodeBiaya}};
            if (!u.scalar(QStringLiteral("SELECT 1 FROM Biaya WHERE KodeBiaya = ?"), {c.kodeBiaya}).isValid())
                throw Refused{{Result::UnknownCost, {}, c.kodeBiaya}};
            total += c.amount;
            lines << c;
        }
        // The sum of the rounded amounts is rounded again, so floating-point residue does not
        // reach SaldoAkhir or the Terbilang text.
        total = VoucherCommon::cents(total);

        // The voucher's number, drawn or a typed one checked free, under the
        // lock of the payment series every cash/bank payment shares: before the
        // account and the budgets (LockOrder), so two workstations saving one
        // number take turns and the second finds the first's rows.
        QString number = voucher.noBkk.trimmed();
        // A proposed number is drawn fresh under the series lock. A typed one is only checked
        // against the same series.
        if (voucher.numberProposed)
            number = VoucherKit::paymentNumber(u, m_session.noUser);
        else if (VoucherKit::paymentNumberTaken(u, number))
            throw Refused{{Result::NumberTaken, number, {}}};

        // The balance update comes after the number and before the budget rows, in the order the
        // LockOrder comment above gives.
        u.exec(kBank, {total, rekId});
        // The lines' budget rows, all at once in account order, before the first (LockOrder).
        QStringList costs;
        for (const Line &l : lines)
            costs << l.kodeBiaya;
        LockOrder::holdBudgets(u, periode, LockOrder::costAccounts(u, costs));
        // Every row repeats the total's wording from GetTerbilang, trimmed.
        const QString terbilang = GetTerbilang(total).trimmed();
        const QString payee = payeeCode(voucher.penerima);
        for (const Line &l : lines) {
            // One row is written per line. Jumlah carries the voucher total and JumlahBiaya the
            // line amount. Each row also gets DiJurnal false, Status '10', Accepted true and an
            // empty NoAccepted.
            u.exec(QStringLiteral("INSERT INTO BKK (TglBKK, NoBKK, CaraBayar, Keterangan, Penerima, RekID, NoCek, "
                                  "NamaBankCek, Jumlah, KodeBiaya, KodeJenisBiaya, JumlahBiaya, Terbilang, TglJtp, DiJurnal, "
                                  "Status, Accepted, NoAccepted, KodeCabang, KodePerusahaan, KodePenerima) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {voucher.tgl, number, voucher.caraBayar, voucher.memo, voucher.penerima, rekId, voucher.noCek,
                    voucher.bankCek, total, l.kodeBiaya, l.kodeJenisBiaya, l.amount, terbilang, voucher.tglJtp, false,
                    QStringLiteral("10"), true, QStringLiteral(""), m_session.branch, m_session.company, payee});
            // Two lines for the same cost item each add their own amount to that account's
            // Realisasi.
            u.exec(kRealisasi, {l.amount, periode, l.kodeBiaya});
        }
        return {Result::Saved, number, {}};
    });
}

CostPaymentStore::Outcome CostPaymentStore::remove(const QString &noBkk)
{
    // An empty number is refused as NotFound without opening a unit of work.
    const QString number = noBkk.trimmed();
    if (number.isEmpty())
        return {Result::NotFound, {}, {}};
    const LedgerContext ledger = m_session.ledger.current();
    return VoucherCommon::run<Outcome>(m_db, QStringLiteral("Err  "), {Result::Aborted, {}, {}}, [&](UnitOfWork &u) -> Outcome {
        ActivePeriod::require(u, ledger.periodeAktif);
        // The rows are held first: a journal run or a second workstation waits.
        if (!DocumentHold::hold(u, DocumentHold::paymentVoucher(), number))
            throw Refused{{Result::NotFound, {}, {}}};
        struct Row { QString rekId; QString kodeBiaya; double amount; QString status; };
        QList<Row> rows;
        // If several rows carry a JurnalID, the last non-empty one read wins.
        QString jurnalId;
        auto q = u.step(QStringLiteral("SELECT RekID, KodeBiaya, JumlahBiaya, Status, JurnalID FROM BKK "
                                       "WHERE NoBKK = ? ORDER BY ID"),
                        {number});
        while (q.next()) {
            rows << Row{Db::toText(q.value(0)), Db::toText(q.value(1)), Db::toDouble(q.value(2)),
                        Db::toText(q.value(3)).trimmed()};
            if (!Db::toText(q.value(4)).trimmed().isEmpty())
                jurnalId = Db::toText(q.value(4)).trimmed();
        }
        // The read is closed before the unit runs its next statements.
        q.finish();
        if (rows.isEmpty())
            throw Refused{{Result::NotFound, {}, {}}};
        // A single row with a Status other than '10' refuses the whole delete as NotFound, so rows
        // of another kind under the same number are left alone.
        for (const Row &r : rows)
            if (r.status != QLatin1String("10"))
                throw Refused{{Result::NotFound, {}, {}}};
        // Its journal goes with it, only while the journal lies in the active period.
        if (!jurnalId.isEmpty() &&
            u.scalar(QStringLiteral("SELECT COUNT(*) FROM Jurnal WHERE JurnalID = ? AND Periode <> ?"),
                     {jurnalId, ledger.periodeAktif})
                    .toLongLong() > 0)
            throw Refused{{Result::ClosedJournal, number, jurnalId}};

        // The account before the ledger rows, as the save takes them (LockOrder).
        LockOrder::Balances accounts;
        QStringList costs;
        for (const Row &r : rows) {
            // Each row adds its account and cost item, duplicates included, to the lists whose
            // locks are taken next.
            accounts.accounts << r.rekId;
            costs << r.kodeBiaya;
        }
        LockOrder::holdBalances(u, accounts);
        // The used budgets and the rows its journal's delete moves, at once.
        LockOrder::holdBudgets(u, ledger.periodeAktif,
                               LockOrder::costAccounts(u, costs) + Akuntansi::RowsOfJournal(u, ledger, jurnalId));
        for (const Row &r : rows) {
            // Negating the amount lowers Realisasi and, through kBank's subtraction, raises
            // SaldoAkhir by that amount.
            u.exec(kRealisasi, {-r.amount, ledger.periodeAktif, r.kodeBiaya});
            u.exec(kBank, {-r.amount, r.rekId});
        }
        // The voucher rows are deleted before its journal is removed.
        u.exec(QStringLiteral("DELETE FROM BKK WHERE NoBKK = ?"), {number});
        if (!jurnalId.isEmpty())
            Akuntansi::HapusJurnal(u, ledger, jurnalId);
        return {Result::Saved, number, {}};
    });
}

std::optional<CostPaymentStore::Query> CostPaymentStore::search(Criterion c, const QString &value)
{
    // ID is selected last, as column 10, so the paging can key on it.
    const QString select = QStringLiteral("SELECT NoBKK, TglBKK, RekID, NamaBank, KodeBiaya, Diskripsi, JenisBiaya, "
                                          "JumlahBiaya, Penerima, Keterangan, ID FROM QryBKK WHERE Status = '10' AND");
    const QString order = QStringLiteral(" ORDER BY NoBKK, KodeBiaya, ID");
    // Read a page at a time by the order's keys (the row id last).
    auto paged = [&](const QString &where, const QVariantList &values) {
        Query q;
        q.sql = select + where + order;
        q.values = values;
        // Pages are keyed on NoBKK (column 0), KodeBiaya (column 4) and ID (column 10), matching
        // the ORDER BY, so the next page resumes after the last row shown.
        return *VoucherCommon::pagedBy(q, order,
                                       {{QStringLiteral("NoBKK"), 0}, {QStringLiteral("KodeBiaya"), 4, true}, {QStringLiteral("ID"), 10}});
    };
    auto like = [&](const char *column) {
        // This is a case-insensitive "contains" match of the typed value on the named column.
        return paged(u' ' + Db::likeAnyCase(QLatin1String(column)), {Db::containsPattern(value)});
    };
    switch (c) {
    case Criterion::VoucherNumber: return like("NoBKK");
    case Criterion::CashBankAccount: return like("NamaBank");
    // Cost categories are matched on their code, and CostDescription matches the KodeBiaya code,
    // not description text.
    case Criterion::CostCategory: return like("KodeJenisBiaya");
    case Criterion::CostDescription: return like("KodeBiaya");
    case Criterion::PaymentDate: {
        const QDate d = VoucherCommon::typedDate(value);
        // An unreadable date is the only case that returns nullopt, which searchValueOk reports as
        // a bad date.
        if (!d.isValid())
            return std::nullopt;
        return paged(QStringLiteral(" TglBKK = ?"), {d});
    }
    case Criterion::None: break;
    }
    // None lists all cost payment rows through the always-true condition.
    return paged(QStringLiteral(" 1 = 1"), {});
}

ReportRequest CostPaymentStore::printRequest(const QString &noBkk, bool printRight)
{
    // Prints report "BKK2" from the voucher's status '10' rows in ID order. The print right is
    // passed on for VoucherCommon to apply.
    return VoucherCommon::printRequest(QStringLiteral("BKK2"),
                                    QStringLiteral("SELECT * FROM QryBKK WHERE NoBKK = ? AND Status = '10' ORDER BY ID"),
                                    {noBkk.trimmed()}, printRight);
}

} // namespace lumerak
