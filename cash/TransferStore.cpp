/*
 * Stores a transfer between two cash or bank accounts as a linked pair: a withdrawal row in BKK
 * and a deposit row in BKM, both written with the status kStatus. save draws both numbers, moves
 * both balances and inserts both rows inside one unit of work, so a refusal at any step rolls all
 * of it back. remove holds the withdrawal and then its deposit, refuses the pair once either side
 * is journalled, and reverses the stored amounts before deleting the rows. load, frozen, search
 * and printRequest only read, finding the deposit through the withdrawal's NoTarik.
 */
#include "cash/TransferStore.h"
#include "core/LockOrder.h"
#include "core/ActivePeriod.h"
#include "core/DocumentHold.h"
#include "core/Terbilang.h"
#include "core/UnitOfWork.h"

namespace lumerak {

namespace {
// Every read, insert and delete of a BKK row here carries this status, so BKK and BKM rows with
// another status are not loaded, frozen or removed by this store.
const QString kStatus = QStringLiteral("21");
} // namespace

// Payments series, so proposeNumber, exists and numberFor count transfers by their withdrawal's
// BKK number; ledgerInUse takes its default of false.
TransferStore::TransferStore(Db &db, const QString &noUser, LedgerContext ledger)
    : CashVoucherStore(db, Series::Payments, noUser, std::move(ledger))
{
}

std::optional<TransferStore::Transfer> TransferStore::load(const QString &number) const
{
    // Indexes 10 to 13 below read the two bank names, NoTarik and JurnalID; both bank joins are
    // LEFT, so a transfer whose account row is gone still loads with an empty name, and when
    // several rows share the number only the lowest ID is read.
    auto q = m_db.query(QStringLiteral("SELECT k.NoBKK, k.TglBKK, k.CaraBayar, k.Keterangan, k.Penerima, k.RekID, k.NoCek, "
                                       "k.NamaBankCek, k.TglJtp, k.Jumlah, b.NamaBank, bt.NamaBank, k.NoTarik, k.JurnalID "
                                       "FROM BKK k LEFT JOIN Bank b ON b.RekID = k.RekID "
                                       "LEFT JOIN Bank bt ON bt.RekID = k.NamaBankCek "
                                       "WHERE k.NoBKK = ? AND k.Status = ? ORDER BY k.ID"),
                        {number.trimmed(), kStatus});
    if (!q.next())
        return std::nullopt;
    Transfer t;
    VoucherCommon::readHeader(q, t);
    // The withdrawal's cheque bank holds the code of the account paid into.
    t.toRekId = t.bankCek;
    // Cleared so the destination code is carried only in toRekId and not also in the header's
    // cheque-bank field.
    t.bankCek.clear();
    t.namaBank = Db::toText(q.value(10));
    t.toNamaBank = Db::toText(q.value(11));
    // NoTarik is the deposit's BKM number, the link that remove and frozen follow.
    t.noBkm = Db::toText(q.value(12));
    t.jurnalId = Db::toText(q.value(13)).trimmed();
    return t;
}

VoucherOutcome TransferStore::frozen(const QString &number) const
{
    // One row answers for both sides: the deposit is joined through NoTarik with its status check
    // inside the join, so a missing deposit leaves its columns null instead of dropping the
    // withdrawal.
    auto q = m_db.query(QStringLiteral("SELECT k.DiJurnal, k.JurnalID, m.DiJurnal, m.JurnalID FROM BKK k "
                                       "LEFT JOIN BKM m ON m.NoBKM = k.NoTarik AND m.Status = ? "
                                       "WHERE k.NoBKK = ? AND k.Status = ?"),
                        {kStatus, number.trimmed(), kStatus});
    if (!q.next())
        return {VoucherOutcome::NotFound, number, {}};
    // Either side freezes the pair when its DiJurnal is set or its JurnalID is not blank; the
    // detail is the withdrawal's JurnalID, which is empty when only the deposit is journalled.
    if (Db::toBool(q.value(0)) || !Db::toText(q.value(1)).trimmed().isEmpty() || Db::toBool(q.value(2)) ||
        !Db::toText(q.value(3)).trimmed().isEmpty())
        return {VoucherOutcome::Journalled, number, Db::toText(q.value(1))};
    // Saved here only means found and not journalled.
    return {VoucherOutcome::Saved, number, {}};
}

VoucherOutcome TransferStore::save(const Transfer &t)
{
    // Rounded before the check: 10.456 becomes 10.46, while 0.004 becomes 0 and is refused as
    // NotPositive before any unit is opened.
    const double amount = VoucherKit::cents(t.jumlah);
    if (!VoucherKit::positive(amount))
        return {VoucherOutcome::NotPositive, {}, {}};
    const QString from = t.rekId.trimmed();
    const QString to = t.toRekId.trimmed();
    // Taken from the context now and confirmed again inside the unit by ActivePeriod::require.
    const QString periode = m_ledger.current().periodeAktif;
    return VoucherKit::run(m_db, QStringLiteral("Err"), [&](UnitOfWork &u) -> VoucherOutcome {
        ActivePeriod::require(u, periode);
        // The payment number is drawn before the receipt number and both before any balance moves;
        // a typed number already in use throws NumberTaken and the unit is rolled back.
        const QString noBkk = numberFor(u, t);
        const QString noBkm = VoucherKit::receiptNumber(u, m_noUser);
        // Both balances by arithmetic updates, each finding its account or
        // refusing; the two accounts held in code order first (LockOrder), so
        // transfers either way between them never wait for each other.
        LockOrder::holdBalances(u, {{}, {}, {from, to}});
        // Example: 500.00 from 101 to 102 subtracts 500 from 101's SaldoAkhir and adds 500 to
        // 102's; if either account is missing the refusal is UnknownAccount and the first move
        // rolls back with the unit.
        VoucherKit::moveBank(u, -amount, from, VoucherOutcome::UnknownAccount);
        VoucherKit::moveBank(u, amount, to, VoucherOutcome::UnknownAccount);

        const QString terbilang = GetTerbilang(amount).trimmed();
        // The withdrawal keeps the To account in NamaBankCek and the deposit number in NoTarik;
        // the amount also goes to JumlahBiaya with blank cost codes, and DiJurnal starts false.
        u.exec(QStringLiteral("INSERT INTO BKK (TglBKK, NoBKK, CaraBayar, Keterangan, Penerima, RekID, NoCek, NamaBankCek, "
                              "NoTarik, Jumlah, KodeBiaya, KodeJenisBiaya, JumlahBiaya, Terbilang, TglJtp, DiJurnal, "
                              "Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {t.tgl, noBkk, t.caraBayar, t.memo, t.person, from, t.noCek, to, noBkm, amount, QString(), QString(),
                amount, terbilang, t.tglJtp, false, kStatus});
        // Mirror row: RekID is To, NamaBank holds the From code, and NoSetor points back to the
        // withdrawal, the link remove matches the deposit on.
        u.exec(QStringLiteral("INSERT INTO BKM (TglBKM, NoBKM, CaraBayar, Keterangan, Penyetor, NoSetor, RekID, NoCek, "
                              "NamaBank, Jumlah, Terbilang, TglJtp, DiJurnal, Status) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {t.tgl, noBkm, t.caraBayar, t.memo, t.person, noBkk, to, t.noCek, from, amount, terbilang, t.tglJtp,
                false, kStatus});
        // The outcome's number is the withdrawal and its detail the deposit's number.
        return {VoucherOutcome::Saved, noBkk, noBkm};
    });
}

VoucherOutcome TransferStore::remove(const QString &numberIn)
{
    // removeHeld has already trimmed the number, confirmed the period and held the withdrawal's
    // rows before this body runs.
    return VoucherKit::removeHeld(m_db, numberIn, m_ledger.current().periodeAktif, DocumentHold::paymentVoucher(),
                                  [&](UnitOfWork &u, const QString &number) -> VoucherOutcome {
        // The pair is held: the stored accounts and amounts are what is taken back.
        auto k = u.step(QStringLiteral("SELECT RekID, Jumlah, NoTarik, DiJurnal, JurnalID FROM BKK "
                                       "WHERE NoBKK = ? AND Status = ? ORDER BY ID"),
                        {number, kStatus});
        if (!k.next())
            throw VoucherKit::refuse(VoucherOutcome::NotFound);
        const QString from = Db::toText(k.value(0));
        const double paid = Db::toDouble(k.value(1));
        const QString noBkm = Db::toText(k.value(2)).trimmed();
        bool journalled = Db::toBool(k.value(3)) || !Db::toText(k.value(4)).trimmed().isEmpty();
        k.finish();
        // The deposit is held before it is read, so both rows are fixed before the journal check
        // and the balance moves.
        DocumentHold::hold(u, DocumentHold::receiptVoucher(), noBkm);
        auto m = u.step(QStringLiteral("SELECT RekID, Jumlah, DiJurnal, JurnalID FROM BKM "
                                       "WHERE NoBKM = ? AND NoSetor = ? AND Status = ?"),
                        {noBkm, number, kStatus});
        // The deposit must match both its number and its NoSetor back-link; when none does, the
        // withdrawal is removed alone and only the From balance is restored.
        const bool deposit = m.next();
        const QString to = deposit ? Db::toText(m.value(0)) : QString();
        const double received = deposit ? Db::toDouble(m.value(1)) : 0;
        if (deposit && (Db::toBool(m.value(2)) || !Db::toText(m.value(3)).trimmed().isEmpty()))
            journalled = true;
        m.finish();
        // Refused after both reads and before any balance moves, so nothing needs undoing beyond
        // the unit's rollback.
        if (journalled)
            throw VoucherKit::refuse(VoucherOutcome::Journalled);
        LockOrder::holdBalances(u, {{}, {}, {from, to}}); // code order (LockOrder)
        // Reverses the stored amounts: paid goes back onto From and received comes off To; an
        // account deleted since the save refuses with AccountGone and everything rolls back.
        VoucherKit::moveBank(u, paid, from, VoucherOutcome::AccountGone);
        if (deposit) {
            VoucherKit::moveBank(u, -received, to, VoucherOutcome::AccountGone);
            u.exec(QStringLiteral("DELETE FROM BKM WHERE NoBKM = ? AND NoSetor = ? AND Status = ?"), {noBkm, number, kStatus});
        }
        u.exec(QStringLiteral("DELETE FROM BKK WHERE NoBKK = ? AND Status = ?"), {number, kStatus});
        return {VoucherOutcome::Saved, number, {}};
    });
}

std::optional<VoucherKit::Query> TransferStore::search(Criterion c, const QString &value)
{
    VoucherKit::Query q;
    // Column order is the grid's; KeyID at index 10 and NoBKK at index 0 are the paging keys given
    // below.
    q.sql = QStringLiteral("SELECT k.NoBKK, k.TglBKK, k.CaraBayar, k.RekID, b1.NamaBank, m.RekID, b2.NamaBank, k.Jumlah, "
                           "k.Penerima, k.Keterangan, k.ID AS KeyID FROM BKK k LEFT JOIN Bank b1 ON b1.RekID = k.RekID "
                           "LEFT JOIN BKM m ON m.NoBKM = k.NoTarik LEFT JOIN Bank b2 ON b2.RekID = m.RekID "
                           "WHERE k.Status = ?");
    q.values << kStatus;
    switch (c) {
    case Criterion::Number: VoucherKit::addContains(q, QStringLiteral("k.NoBKK"), value); break;
    case Criterion::Date:
        // A date that cannot be read gives nullopt instead of a search without the date condition.
        if (!VoucherKit::addDate(q, QStringLiteral("k.TglBKK"), value))
            return std::nullopt;
        break;
    // The deposit's NamaBank holds the code of the account paid from.
    case Criterion::CashBank: VoucherKit::addContains(q, QStringLiteral("m.NamaBank"), value); break;
    // None keeps only the status filter, listing every transfer.
    case Criterion::None: break;
    }
    // ID follows NoBKK in the order so rows sharing a number still page in a fixed order.
    return VoucherKit::ordered(q, QStringLiteral(" ORDER BY k.NoBKK, k.ID"),
                               {{QStringLiteral("NoBKK"), 0}, {QStringLiteral("KeyID"), 10}});
}

ReportRequest TransferStore::printRequest(const QString &number, bool printRight)
{
    // The BKKBKM report reads QryBKKBKM by the withdrawal's trimmed number; printRight is passed
    // on unchanged.
    return VoucherCommon::printRequest(QStringLiteral("BKKBKM"),
                                    QStringLiteral("SELECT NoBKK, TglBKK, CaraBayar, Keterangan, Penerima, RekID, NamaBank, "
                                                   "NoRek, NoCek, Jumlah, Terbilang, TglJTP, NoBKM, RekIDSetor, NamaBankSetor, "
                                                   "NoRekSetor FROM QryBKKBKM WHERE NoBKK = ? ORDER BY ID"),
                                    {number.trimmed()}, printRight);
}

} // namespace lumerak
