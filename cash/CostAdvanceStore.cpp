/*
 * Stores and reverses cost advance vouchers in the BKK (payment) and BKM (receipt) tables, with
 * Status kAdvance, kOverplus or kShortage. payout() writes an advance as a BKK row paired with a
 * BKM row, linked by NoTarik and NoSetor. It moves the amount from an ordinary account into a
 * prepaid account. settle() marks an unsettled advance accepted, writes one BKK row per cost line,
 * with a BKM receipt for an overplus, and books each line against the period budget through
 * kRealisasi. remove() undoes either kind. load() rebuilds a voucher from those rows for display,
 * and search() and printRequest() build queries over the same rows.
 */
#include "cash/CostAdvanceStore.h"
#include "core/LockOrder.h"
#include "core/ActivePeriod.h"
#include "core/AppState.h"
#include "core/DocumentHold.h"
#include "core/Terbilang.h"
#include "core/UnitOfWork.h"

namespace lumerak {

namespace {

// These three status values tell apart the rows of this window from other BKK and BKM rows; every
// query here filters on them.
const QString kAdvance = QStringLiteral("11");
const QString kOverplus = QStringLiteral("12");
const QString kShortage = QStringLiteral("13");

// The used budget of a cost item's expense account in the active period.
const QString kRealisasi = QStringLiteral("UPDATE BB SET Realisasi = Realisasi + ? WHERE Periode = ? "
                                          "AND KodeAcc = (SELECT KodeAcc FROM Biaya WHERE KodeBiaya = ?)");
using VoucherKit::moveBank;

// A cash/bank account of the list it belongs to: an ordinary one, or a prepaid one.
void requireAccount(UnitOfWork &u, const QString &rekId, bool prepaid)
{
    // COALESCE makes a NULL Prepaid flag count as an ordinary account.
    const QVariant p = u.scalar(QStringLiteral("SELECT COALESCE(Prepaid, ?) FROM Bank WHERE RekID = ?"), {false, rekId});
    // An empty RekID, no Bank row, or a flag of the wrong list all refuse with UnknownAccount.
    if (rekId.isEmpty() || !p.isValid() || Db::toBool(p) != prepaid)
        throw VoucherKit::refuse(VoucherOutcome::UnknownAccount, rekId);
}

} // namespace

CostAdvanceStore::CostAdvanceStore(Db &db, const QString &noUser, const QString &company, const QString &branch,
                                   LedgerContext ledger)
    : m_db(db)
    , m_noUser(noUser)
    , m_company(company)
    , m_branch(branch)
    , m_ledger(std::move(ledger))
{
}

// Takes the user, company and branch from the current session in AppState.
CostAdvanceStore::CostAdvanceStore(Db &db)
    : CostAdvanceStore(db, AppState::instance().SesiNoUser, AppState::instance().SesiKodePerusahaan,
                       AppState::instance().SesiKodeCabang)
{
}

QString CostAdvanceStore::proposeNumber() const { return VoucherKit::paymentProposal(m_db, m_noUser); }

bool CostAdvanceStore::numberInUse(const QString &number) const
{
    // A BKK row of any status under the trimmed number counts as the number being in use.
    return m_db.scalar(QStringLiteral("SELECT 1 FROM BKK WHERE NoBKK = ?"), {number.trimmed()}).isValid();
}

QString CostAdvanceStore::payeeCode(const QString &payee)
{
    // "E012 | Some Name" gives "E012"; a text with no bar gives the whole text, trimmed.
    const int bar = payee.indexOf(u'|');
    return (bar < 0 ? payee : payee.left(bar)).trimmed();
}

QString CostAdvanceStore::payoutNotes(const QString &payee, bool indonesian)
{
    // Used as the Keterangan text when the memo is left empty, in the session's language.
    return (indonesian ? QStringLiteral("Pembayaran Uang Muka Biaya") : QStringLiteral("Cost Advance")) +
           QLatin1Char(' ') + payee;
}

std::optional<CostAdvanceStore::Voucher> CostAdvanceStore::load(const QString &numberIn) const
{
    const QString number = numberIn.trimmed();
    if (number.isEmpty())
        return std::nullopt;
    // Rows are read in ID order, and only rows of the three statuses of this window count; a
    // number that belongs to another kind of payment loads as nothing.
    auto q = m_db.query(QStringLiteral("SELECT k.Status, k.NoBKK, k.TglBKK, k.CaraBayar, k.Keterangan, k.Penerima, k.NoCek, "
                                       "k.NamaBankCek, k.TglJtp, k.RekID, b.NamaBank, k.Jumlah, k.Accepted, k.NoAccepted, "
                                       "k.KodeBiaya, k.KodeJenisBiaya, c.Diskripsi, k.JumlahBiaya, k.JurnalID "
                                       "FROM BKK k LEFT JOIN Bank b ON b.RekID = k.RekID "
                                       "LEFT JOIN Biaya c ON c.KodeBiaya = k.KodeBiaya "
                                       "WHERE k.NoBKK = ? AND k.Status IN ('11', '12', '13') ORDER BY k.ID"),
                        {number});
    std::optional<Voucher> v;
    QString rekId, namaBank;
    while (q.next()) {
        // The first row fills the header; every row of a settlement also adds one cost line.
        if (!v) {
            v = Voucher{};
            const QString status = Db::toText(q.value(0)).trimmed();
            // The query admits only the three statuses, so any status other than kAdvance or
            // kOverplus here is kShortage.
            v->kind = status == kAdvance ? Kind::Advance : status == kOverplus ? Kind::Overplus : Kind::Shortage;
            v->number = Db::toText(q.value(1));
            v->numberProposed = false;
            v->tgl = Db::toDate(q.value(2));
            v->caraBayar = Db::toText(q.value(3));
            v->memo = Db::toText(q.value(4));
            v->person = Db::toText(q.value(5));
            v->noCek = Db::toText(q.value(6));
            v->bankCek = Db::toText(q.value(7));
            v->tglJtp = Db::toDate(q.value(8));
            rekId = Db::toText(q.value(9));
            namaBank = Db::toText(q.value(10));
            v->jumlah = Db::toDouble(q.value(11));
            v->accepted = Db::toBool(q.value(12));
            v->advanceNumber = Db::toText(q.value(13));
            v->jurnalId = Db::toText(q.value(18)).trimmed();
        }
        if (v->kind != Kind::Advance) {
            v->lines << CostLine{Db::toText(q.value(14)), Db::toText(q.value(15)), Db::toText(q.value(16)),
                                 Db::toDouble(q.value(17))};
            // The running total is rounded to cents after each line; an advance has no lines and
            // keeps costTotal at zero.
            v->costTotal = VoucherKit::cents(v->costTotal + Db::toDouble(q.value(17)));
        }
    }
    q.finish();
    if (!v)
        return v;
    auto bankName = [&](const QString &rek) {
        return Db::toText(m_db.scalar(QStringLiteral("SELECT NamaBank FROM Bank WHERE RekID = ?"), {rek}));
    };
    // A shortage has no receipt, so both accounts come from the BKK rows themselves.
    if (v->kind == Kind::Shortage) {
        // The lines carry the paying account and, in NamaBankCek, the prepaid one.
        v->rekId = rekId;
        v->namaBank = namaBank;
        v->prepaidRekId = v->bankCek;
        v->prepaidNama = bankName(v->prepaidRekId);
        v->bankCek.clear();
        return v;
    }
    // The receipt paired with the voucher: the prepaid account of an advance,
    // the cash/bank account of an overplus.
    auto m = m_db.query(QStringLiteral("SELECT RekID, JurnalID FROM BKM WHERE NoSetor = ? AND Status = ?"),
                        {v->number, v->kind == Kind::Advance ? kAdvance : kOverplus});
    QString paired;
    // Only the first matching receipt is read; its JurnalID is used only when the BKK row carried
    // none.
    if (m.next()) {
        paired = Db::toText(m.value(0));
        if (v->jurnalId.isEmpty())
            v->jurnalId = Db::toText(m.value(1)).trimmed();
    }
    m.finish();
    // An advance's BKK RekID is the paying account and its receipt names the prepaid one; an
    // overplus is the other way round, because settle() writes the prepaid account into the BKK
    // rows and the cash/bank account into the receipt.
    if (v->kind == Kind::Advance) {
        v->rekId = rekId;
        v->namaBank = namaBank;
        v->prepaidRekId = paired;
        v->prepaidNama = bankName(paired);
    } else {
        v->rekId = paired;
        v->namaBank = bankName(paired);
        v->prepaidRekId = rekId;
        v->prepaidNama = namaBank;
    }
    return v;
}

VoucherOutcome CostAdvanceStore::payout(const Payout &p)
{
    // The amount is rounded to cents before the check, so anything that rounds to zero or below is
    // refused before the database is touched.
    const double amount = VoucherKit::cents(p.jumlah);
    if (!VoucherKit::positive(amount))
        return {VoucherOutcome::NotPositive, {}, {}};
    const QString cash = p.rekId.trimmed();
    const QString prepaid = p.prepaidRekId.trimmed();
    const QString periode = m_ledger.current().periodeAktif;
    // The body runs against the UnitOfWork that VoucherKit::run passes in; every check below ends
    // it by throwing VoucherKit::refuse with the outcome to report.
    return VoucherKit::run(m_db, QStringLiteral("Err"), [&](UnitOfWork &u) -> VoucherOutcome {
        ActivePeriod::require(u, periode);
        // The source must be an ordinary account and the target a prepaid one.
        requireAccount(u, cash, false);
        requireAccount(u, prepaid, true);
        // The payment number before the receipt number, as every cash store draws them.
        QString noBkk = p.number.trimmed();
        // A proposed number is drawn anew inside the unit of work; a typed number is kept but
        // refused when it is already taken.
        if (p.numberProposed)
            noBkk = VoucherKit::paymentNumber(u, m_noUser);
        else if (VoucherKit::paymentNumberTaken(u, noBkk))
            throw VoucherKit::refuse(VoucherOutcome::NumberTaken, noBkk);
        const QString noBkm = VoucherKit::receiptNumber(u, m_noUser);
        LockOrder::holdBalances(u, {{}, {}, {cash, prepaid}}); // code order (LockOrder)
        // The money leaves the cash/bank account and arrives in the prepaid account for the same
        // amount.
        moveBank(u, -amount, cash, VoucherOutcome::UnknownAccount);
        moveBank(u, amount, prepaid, VoucherOutcome::UnknownAccount);

        // An empty memo becomes "Cost Advance <payee>", or its Indonesian form.
        const QString notes = p.memo.trimmed().isEmpty() ? payoutNotes(p.person, AppState::instance().indonesian()) : p.memo;
        const QString terbilang = GetTerbilang(amount).trimmed();
        // NoTarik holds the receipt number and Accepted starts false, which settle() and load()
        // rely on; JumlahBiaya repeats the amount.
        u.exec(QStringLiteral("INSERT INTO BKK (TglBKK, NoBKK, CaraBayar, Keterangan, Penerima, RekID, NoCek, NamaBankCek, "
                              "NoTarik, Jumlah, KodeBiaya, KodeJenisBiaya, JumlahBiaya, Terbilang, TglJtp, DiJurnal, Status, "
                              "Accepted, NoAccepted, KodeCabang, KodePerusahaan, KodePenerima) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {p.tgl, noBkk, p.caraBayar, notes, p.person, cash, p.noCek, p.bankCek, noBkm, amount, QString(), QString(),
                amount, terbilang, p.tglJtp, false, kAdvance, false, QString(), m_branch, m_company,
                payeeCode(p.person)});
        // NoSetor holds the payment number with Status kAdvance; load(), settle() and remove()
        // find the prepaid account through this pair.
        u.exec(QStringLiteral("INSERT INTO BKM (TglBKM, NoBKM, CaraBayar, Keterangan, Penyetor, NoSetor, RekID, NoCek, "
                              "NamaBank, Jumlah, Terbilang, TglJtp, DiJurnal, Status, KodeCabang, KodePerusahaan) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {p.tgl, noBkm, p.caraBayar, notes, p.person, noBkk, prepaid, p.noCek, p.bankCek, amount, terbilang,
                p.tglJtp, false, kAdvance, m_branch, m_company});
        return {VoucherOutcome::Saved, noBkk, noBkm};
    });
}

VoucherOutcome CostAdvanceStore::settle(const Settlement &s)
{
    const QString advance = s.advanceNumber.trimmed();
    const QString cash = s.rekId.trimmed();
    QList<CostLine> lines;
    double costs = 0;
    // Codes are trimmed, amounts rounded to cents, and lines of no positive amount dropped; lines
    // of 100.00, 0 and 250.50 leave two lines with costs 350.50.
    for (const CostLine &l : s.lines) {
        // A line of no amount is no cost line.
        const CostLine c{l.kodeBiaya.trimmed(), l.kodeJenisBiaya.trimmed(), l.diskripsi, VoucherKit::cents(l.amount)};
        if (!VoucherKit::positive(c.amount))
            continue;
        costs += c.amount;
        lines << c;
    }
    costs = VoucherKit::cents(costs);
    // Both checks come before any transaction: an empty advance number reports NotFound, and no
    // usable line reports NoLines.
    if (advance.isEmpty())
        return {VoucherOutcome::NotFound, {}, {}};
    if (lines.isEmpty())
        return {VoucherOutcome::NoLines, {}, {}};
    const QString periode = m_ledger.current().periodeAktif;
    return VoucherKit::run(m_db, QStringLiteral("Err"), [&](UnitOfWork &u) -> VoucherOutcome {
        ActivePeriod::require(u, periode);
        // The advance is held first; marking it accepted is the claim, so of
        // two settlements of one advance only the first goes through.
        if (!DocumentHold::hold(u, DocumentHold::paymentVoucher(), advance))
            throw VoucherKit::refuse(VoucherOutcome::NotFound, advance);
        // The advance's amount and flag are read from its first row, in ID order.
        auto k = u.step(QStringLiteral("SELECT Jumlah, Accepted FROM BKK WHERE NoBKK = ? AND Status = ? ORDER BY ID"),
                        {advance, kAdvance});
        if (!k.next())
            throw VoucherKit::refuse(VoucherOutcome::NotFound, advance);
        const double amountA = VoucherKit::cents(Db::toDouble(k.value(0)));
        const bool accepted = Db::toBool(k.value(1));
        k.finish();
        // An advance already accepted is refused as Settled.
        if (accepted)
            throw VoucherKit::refuse(VoucherOutcome::Settled, advance);
        // The prepaid account is the one the advance's kAdvance receipt paid into.
        const QString prepaid = Db::toText(
            u.scalar(QStringLiteral("SELECT RekID FROM BKM WHERE NoSetor = ? AND Status = ?"), {advance, kAdvance}));
        if (prepaid.isEmpty())
            throw VoucherKit::refuse(VoucherOutcome::NotFound, advance);
        requireAccount(u, cash, false);
        // Every cost code must have a Biaya row.
        for (const CostLine &l : lines)
            if (!u.scalar(QStringLiteral("SELECT 1 FROM Biaya WHERE KodeBiaya = ?"), {l.kodeBiaya}).isValid())
                throw VoucherKit::refuse(VoucherOutcome::UnknownCode, l.kodeBiaya);
        // The update matches only while Accepted is still false, so a second settlement that
        // reaches this point finds no row to change.
        if (u.exec(QStringLiteral("UPDATE BKK SET Accepted = ? WHERE NoBKK = ? AND Status = ? AND Accepted = ?"),
                   {true, advance, kAdvance, false}) == 0 &&
            !u.ignored())
            throw VoucherKit::refuse(VoucherOutcome::Settled, advance);

        // An advance of 500.00 with costs of 420.00 gives d = 80.00, an overplus; with costs of
        // 530.00 it gives d = -30.00, a shortage of 30.00.
        const double d = VoucherKit::cents(amountA - costs);
        // d is already rounded to cents, so this treats zero as an overplus: an exact settlement
        // writes a receipt of 0.
        const bool overplus = d > -0.005;
        QString number = s.number.trimmed();
        if (s.numberProposed)
            number = VoucherKit::paymentNumber(u, m_noUser);
        else if (VoucherKit::paymentNumberTaken(u, number))
            throw VoucherKit::refuse(VoucherOutcome::NumberTaken, number);
        // A shortage gets no receipt number, so its outcome carries an empty receipt number.
        const QString noBkm = overplus ? VoucherKit::receiptNumber(u, m_noUser) : QString();

        // difference is never negative: the overplus returned or the shortage paid.
        const double difference = overplus ? qMax(0.0, d) : -d;
        // An empty memo becomes, for example, "Overplus Cost Advance Payment No. <advance> Cost
        // Accepted No. <number>".
        const QString notes = s.memo.trimmed().isEmpty()
            ? (overplus ? QStringLiteral("Overplus") : QStringLiteral("Shortage")) +
                  QStringLiteral(" Cost Advance Payment No. ") + advance + QStringLiteral(" Cost Accepted No. ") + number
            : s.memo;
        const QString terbilang = GetTerbilang(difference).trimmed();
        LockOrder::holdBalances(u, {{}, {}, {cash, prepaid}}); // code order (LockOrder)
        // The cash/bank account receives an overplus or pays a shortage; the prepaid account gives
        // up the whole advance either way.
        moveBank(u, overplus ? difference : -difference, cash, VoucherOutcome::UnknownAccount);
        moveBank(u, -amountA, prepaid, VoucherOutcome::UnknownAccount);
        // Then the lines' budget rows, all at once in account order.
        QStringList costItems;
        for (const CostLine &l : lines)
            costItems << l.kodeBiaya;
        LockOrder::holdBudgets(u, periode, LockOrder::costAccounts(u, costItems));
        // Only an overplus gets a receipt; it goes into the cash/bank account with Status
        // kOverplus and NoSetor set to the settlement number.
        if (overplus)
            u.exec(QStringLiteral("INSERT INTO BKM (TglBKM, NoBKM, CaraBayar, Keterangan, Penyetor, NoSetor, RekID, NoCek, "
                                  "NamaBank, Jumlah, Terbilang, TglJtp, DiJurnal, Status, KodeCabang, KodePerusahaan) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {s.tgl, noBkm, s.caraBayar, notes, s.person, number, cash, s.noCek, cash, difference, terbilang,
                    s.tglJtp, false, kOverplus, m_branch, m_company});
        for (const CostLine &l : lines) {
            // All lines share the number, and Jumlah is the difference on each of them;
            // JumlahBiaya carries the line's own cost. An overplus row keeps the prepaid account
            // in RekID, and a shortage row keeps it in NamaBankCek, which is what load() and
            // remove() read back. NoAccepted links the rows to the advance.
            u.exec(QStringLiteral("INSERT INTO BKK (TglBKK, NoBKK, CaraBayar, Keterangan, Penerima, RekID, NoCek, NamaBankCek, "
                                  "Jumlah, KodeBiaya, KodeJenisBiaya, JumlahBiaya, Terbilang, TglJtp, DiJurnal, Status, "
                                  "Accepted, NoAccepted, KodeCabang, KodePerusahaan, KodePenerima) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {s.tgl, number, s.caraBayar, notes, s.person, overplus ? prepaid : cash, s.noCek,
                    overplus ? s.bankCek : prepaid, difference, l.kodeBiaya, l.kodeJenisBiaya, l.amount, terbilang,
                    s.tglJtp, false, overplus ? kOverplus : kShortage, false, advance, m_branch, m_company,
                    overplus ? payeeCode(s.person) : QString()});
            // Each line's cost is added to the Realisasi of the BB row of its Biaya's expense
            // account in the active period; remove() takes it back out.
            u.exec(kRealisasi, {l.amount, periode, l.kodeBiaya});
        }
        return {VoucherOutcome::Saved, number, noBkm};
    });
}

VoucherOutcome CostAdvanceStore::remove(const QString &numberIn)
{
    const QString periode = m_ledger.current().periodeAktif;
    // The body receives the number and the UnitOfWork from VoucherKit::removeHeld.
    return VoucherKit::removeHeld(m_db, numberIn, periode, DocumentHold::paymentVoucher(),
                                  [&](UnitOfWork &u, const QString &number) -> VoucherOutcome {
        struct Row { QString status; QString rekId; QString bankCek; QString kodeBiaya; double jumlah; double biaya;
                     bool accepted; QString advance; bool journalled; };
        QList<Row> rows;
        auto k = u.step(QStringLiteral("SELECT Status, RekID, NamaBankCek, KodeBiaya, Jumlah, JumlahBiaya, Accepted, "
                                       "NoAccepted, DiJurnal, JurnalID FROM BKK WHERE NoBKK = ? ORDER BY ID"),
                        {number});
        // Every BKK row of the number is read first, in ID order.
        while (k.next())
            rows << Row{Db::toText(k.value(0)).trimmed(), Db::toText(k.value(1)), Db::toText(k.value(2)),
                        Db::toText(k.value(3)), Db::toDouble(k.value(4)), Db::toDouble(k.value(5)), Db::toBool(k.value(6)),
                        Db::toText(k.value(7)).trimmed(), VoucherCommon::journalled(k.value(8), k.value(9))};
        k.finish();
        if (rows.isEmpty())
            throw VoucherKit::refuse(VoucherOutcome::NotFound);
        const Row &first = rows.first();
        // Rows of mixed statuses under one number are refused as NotFound, and any journalled row
        // refuses the whole removal as Journalled.
        for (const Row &r : rows) {
            if (r.status != first.status)
                throw VoucherKit::refuse(VoucherOutcome::NotFound);
            if (r.journalled)
                throw VoucherKit::refuse(VoucherOutcome::Journalled, number);
        }
        // A number of another kind of payment is not removed here.
        if (first.status != kAdvance && first.status != kOverplus && first.status != kShortage)
            throw VoucherKit::refuse(VoucherOutcome::NotFound);

        // The receipt paired with the voucher (an advance's, an overplus').
        struct Receipt { QString noBkm; QString rekId; double jumlah = 0; };
        // Reads the first receipt, by NoBKM, of a payment number and status; a journalled receipt
        // refuses the removal.
        auto receiptOf = [&](const QString &noSetor, const QString &status) -> std::optional<Receipt> {
            auto m = u.step(QStringLiteral("SELECT NoBKM, RekID, Jumlah, DiJurnal, JurnalID FROM BKM "
                                           "WHERE NoSetor = ? AND Status = ? ORDER BY NoBKM"),
                            {noSetor, status});
            if (!m.next())
                return std::nullopt;
            if (VoucherCommon::journalled(m.value(3), m.value(4)))
                throw VoucherKit::refuse(VoucherOutcome::Journalled, number);
            Receipt r{Db::toText(m.value(0)), Db::toText(m.value(1)), Db::toDouble(m.value(2))};
            m.finish();
            return r;
        };

        if (first.status == kAdvance) {
            // An advance that is already settled is refused; its settlement has to be removed
            // first.
            if (first.accepted)
                throw VoucherKit::refuse(VoucherOutcome::Settled, number);
            const auto receipt = receiptOf(number, kAdvance);
            if (receipt)
                DocumentHold::hold(u, DocumentHold::receiptVoucher(), receipt->noBkm);
            LockOrder::holdBalances(u, {{}, {}, {first.rekId, receipt ? receipt->rekId : QString()}});
            // The advance's amount goes back into the cash/bank account, and the receipt's amount
            // back out of the prepaid account, before both rows are deleted.
            moveBank(u, first.jumlah, first.rekId, VoucherOutcome::AccountGone);
            if (receipt) {
                moveBank(u, -receipt->jumlah, receipt->rekId, VoucherOutcome::AccountGone);
                u.exec(QStringLiteral("DELETE FROM BKM WHERE NoSetor = ? AND Status = ?"), {number, kAdvance});
            }
            u.exec(QStringLiteral("DELETE FROM BKK WHERE NoBKK = ?"), {number});
            return {VoucherOutcome::Saved, number, {}};
        }

        // A settlement: the overplus back from the cash/bank account (or the
        // shortage back into it), the advance back into the prepaid account,
        // the used budgets back, the advance unsettled.
        double costs = 0;
        for (const Row &r : rows)
            costs += r.biaya;
        costs = VoucherKit::cents(costs);
        // These values come from the voucher's own rows: an overplus adds its difference back to
        // the costs, and a shortage takes its difference off. With an advance of 500.00, costs of
        // 420.00 and an overplus of 80.00, this gives 500.00; with costs of 530.00 and a shortage
        // of 30.00 it also gives 500.00.
        double amountA = first.status == kOverplus ? VoucherKit::cents(costs + first.jumlah)
                                                   : VoucherKit::cents(costs - first.jumlah);
        // The prepaid account sits in RekID on overplus rows and in NamaBankCek on shortage rows,
        // as settle() wrote them.
        QString prepaid = first.status == kOverplus ? first.rekId : first.bankCek;
        // When the advance can be held, its stored amount and its receipt's account replace the
        // values worked out above.
        if (!first.advance.isEmpty() && DocumentHold::hold(u, DocumentHold::paymentVoucher(), first.advance)) {
            const QVariant a = u.scalar(QStringLiteral("SELECT Jumlah FROM BKK WHERE NoBKK = ? AND Status = ?"),
                                        {first.advance, kAdvance});
            if (a.isValid())
                amountA = Db::toDouble(a);
            const QString p = Db::toText(u.scalar(QStringLiteral("SELECT RekID FROM BKM WHERE NoSetor = ? AND Status = ?"),
                                                  {first.advance, kAdvance}));
            if (!p.isEmpty())
                prepaid = p;
        }
        const auto overplusReceipt = first.status == kOverplus ? receiptOf(number, kOverplus) : std::nullopt;
        // Its receipt held as the voucher's own row, before the accounts (LockOrder).
        if (overplusReceipt)
            DocumentHold::hold(u, DocumentHold::receiptVoucher(), overplusReceipt->noBkm);
        // Every account it moves, in code order (LockOrder), before the first moves.
        LockOrder::holdBalances(u, {{}, {}, {first.rekId, prepaid, overplusReceipt ? overplusReceipt->rekId : QString()}});
        if (first.status == kOverplus) {
            if (const auto &receipt = overplusReceipt) {
                // The overplus receipt's amount is taken back out of the account it went into.
                moveBank(u, -receipt->jumlah, receipt->rekId, VoucherOutcome::AccountGone);
                u.exec(QStringLiteral("DELETE FROM BKM WHERE NoSetor = ? AND Status = ?"), {number, kOverplus});
            }
        } else {
            // A shortage's paid difference goes back into the cash/bank account.
            moveBank(u, first.jumlah, first.rekId, VoucherOutcome::AccountGone);
        }
        // The whole advance goes back into the prepaid account, undoing settle()'s -amountA.
        moveBank(u, amountA, prepaid, VoucherOutcome::AccountGone);
        // The advance becomes unsettled again, so it can be settled once more or removed.
        u.exec(QStringLiteral("UPDATE BKK SET Accepted = ?, NoAccepted = ? WHERE NoBKK = ? AND Status = ?"),
               {false, QString(), first.advance, kAdvance});
        QStringList costItems;
        for (const Row &r : rows)
            costItems << r.kodeBiaya;
        LockOrder::holdBudgets(u, periode, LockOrder::costAccounts(u, costItems));
        // Each row's cost comes back off its budget's Realisasi, after the budget rows are held in
        // account order.
        for (const Row &r : rows)
            u.exec(kRealisasi, {-r.biaya, periode, r.kodeBiaya});
        u.exec(QStringLiteral("DELETE FROM BKK WHERE NoBKK = ?"), {number});
        return {VoucherOutcome::Saved, number, {}};
    });
}

std::optional<VoucherKit::Query> CostAdvanceStore::search(Scope scope, Criterion c, const QString &value)
{
    VoucherKit::Query q;
    // Joins each BKK row to its paired receipt by NoSetor and matching Status, so rows of an
    // advance and of an overplus show both accounts. KeyBiaya, KeyID and KeyReceipt are the
    // columns at positions 10, 11 and 12 named in the ordering below.
    q.sql = QStringLiteral("SELECT k.NoBKK, k.TglBKK, k.CaraBayar, k.RekID, b1.NamaBank, m.RekID, b2.NamaBank, k.Jumlah, "
                           "k.Penerima, k.Keterangan, k.KodeBiaya AS KeyBiaya, k.ID AS KeyID, "
                           "COALESCE(m.NoBKM, '') AS KeyReceipt FROM BKK k LEFT JOIN Bank b1 ON b1.RekID = k.RekID "
                           "LEFT JOIN BKM m ON m.NoSetor = k.NoBKK AND m.Status = k.Status "
                           "LEFT JOIN Bank b2 ON b2.RekID = m.RekID "
                           "LEFT JOIN Biaya c ON c.KodeBiaya = k.KodeBiaya WHERE ");
    // The scope only limits the statuses, in the same way as load().
    switch (scope) {
    case Scope::Advances: q.sql += QStringLiteral("k.Status = '11'"); break;
    case Scope::Settlements: q.sql += QStringLiteral("k.Status IN ('12', '13')"); break;
    case Scope::All: q.sql += QStringLiteral("k.Status IN ('11', '12', '13')"); break;
    }
    switch (c) {
    case Criterion::PaymentNumber: VoucherKit::addContains(q, QStringLiteral("k.NoBKK"), value); break;
    case Criterion::PaymentDate:
        // A date value that addDate refuses gives no query at all.
        if (!VoucherKit::addDate(q, QStringLiteral("k.TglBKK"), value))
            return std::nullopt;
        break;
    case Criterion::CashBankAccount: VoucherKit::addContains(q, QStringLiteral("b1.NamaBank"), value); break;
    case Criterion::ExpenseAccount: VoucherKit::addContains(q, QStringLiteral("c.Diskripsi"), value); break;
    case Criterion::None: break;
    }
    // Read a page at a time by the order's keys (the row id, then its receipt).
    return VoucherKit::ordered(q, QStringLiteral(" ORDER BY k.NoBKK, k.KodeBiaya, k.ID, COALESCE(m.NoBKM, '')"),
                               {{QStringLiteral("NoBKK"), 0}, {QStringLiteral("KeyBiaya"), 10, true},
                                {QStringLiteral("KeyID"), 11}, {QStringLiteral("KeyReceipt"), 12}});
}

ReportRequest CostAdvanceStore::printRequest(const QString &number, bool advance, bool printRight)
{
    // A settlement prints with the "BKK2" report from QryBKK; an advance prints with "BKKADVANCE"
    // from the joined query below.
    if (!advance)
        return VoucherCommon::printRequest(QStringLiteral("BKK2"),
                                        QStringLiteral("SELECT * FROM QryBKK WHERE NoBKK = ? AND Status IN ('12', '13') "
                                                       "ORDER BY ID"),
                                        {number.trimmed()}, printRight);
    // The receipt's account comes back as REKID2 and NamaBank2, and the payee's name is read from
    // Karyawan through KodePenerima.
    return VoucherCommon::printRequest(
        QStringLiteral("BKKADVANCE"),
        QStringLiteral("SELECT k.NoBKK, k.TglBKK, k.CaraBayar, k.Keterangan, k.Penerima, k.KodePenerima, e.Nama, "
                       "k.RekID, b1.NamaBank, m.RekID AS REKID2, b2.NamaBank AS NamaBank2, k.NoCek, k.NamaBankCek, "
                       "k.TglJtp AS TglJTP, k.Jumlah, k.Terbilang, k.NoTarik FROM BKK k "
                       "LEFT JOIN BKM m ON m.NoSetor = k.NoBKK AND m.Status = k.Status "
                       "LEFT JOIN Bank b1 ON b1.RekID = k.RekID LEFT JOIN Bank b2 ON b2.RekID = m.RekID "
                       "LEFT JOIN Karyawan e ON e.Kode = k.KodePenerima "
                       "WHERE k.NoBKK = ? AND k.Status = '11' ORDER BY k.ID"),
        {number.trimmed()}, printRight);
}

} // namespace lumerak
