/*
 * Books, reverses and looks up vendor payment vouchers for PaymentVoucherStore, which calls the
 * overrides: frozenIn decides whether a stored voucher may still change, charge names the paying
 * account, writeVoucher books a new voucher and reverseVoucher hands over to reverse to undo one.
 * writeVoucher and reverse follow one lock order through LockOrder: the purchase invoices are held
 * first, then the vendors and the bank account, and only then does a balance move. The static
 * searches and printRequest return Query and ReportRequest values for the screens and the printed
 * voucher.
 */
#include "purchasing/SupplierPaymentStore.h"
#include "core/AppState.h"
#include "core/DocumentHold.h"
#include "core/LockOrder.h"
#include "core/Helpers.h"
#include "core/Terbilang.h"
#include "core/UnitOfWork.h"

namespace lumerak {

namespace {

// The line's amount leaves the invoice only while that much is open on it:
// a second workstation paying the same invoice meanwhile is seen here.
const QString kPayInvoice = QStringLiteral(
    "UPDATE Faktur SET Saldo = Saldo - ?, Bayar = Bayar + ? WHERE NoFaktur = ? AND Saldo - ? > -0.005");
// Unlike kPayInvoice this has no balance guard, because putting a payment back only raises Saldo.
const QString kUnpayInvoice = QStringLiteral("UPDATE Faktur SET Saldo = Saldo + ?, Bayar = Bayar - ? WHERE NoFaktur = ?");
// kSupplier and kBank take the amount to subtract; reverse passes it negated, so -150000 raises
// SaldoAkhir by 150000 with the same statement.
const QString kSupplier = QStringLiteral("UPDATE Supplier SET SaldoAkhir = SaldoAkhir - ? WHERE KodeSup = ?");
const QString kBank = QStringLiteral("UPDATE Bank SET SaldoAkhir = SaldoAkhir - ? WHERE RekID = ?");

} // namespace

// The base is handed its hold kind, number query and column, the SQL loading a voucher's header,
// its lines, one open invoice and a vendor by code (trimmed, any case), and the invoice hold kind;
// a null noUser falls back to the session's user.
SupplierPaymentStore::SupplierPaymentStore(Db &db, QString noUser)
    : PaymentVoucherStore(
          db,
          {DocumentHold::paymentVoucher(), QStringLiteral("QryIdBKK"), QStringLiteral("NoBukti"),
           QStringLiteral("SELECT NoBKK, TglBKK, CaraBayar, Keterangan, Penerima, RekID, NoCek, NamaBankCek, TglJtp, "
                          "Jumlah, AtasNama FROM BKK WHERE NoBKK = ? AND Status = '0' ORDER BY ID"),
           QStringLiteral("SELECT fb.NoFaktur, fb.Jumlah, fb.KodeSup, s.NamaSup FROM FakturBayar fb "
                          "LEFT JOIN Supplier s ON s.KodeSup = fb.KodeSup WHERE fb.NoBKK = ? ORDER BY fb.NoFaktur, fb.ID"),
           QStringLiteral("SELECT f.NoFaktur, f.KodeSup, s.NamaSup, f.Saldo, FALSE, FALSE FROM Faktur f "
                          "LEFT JOIN Supplier s ON s.KodeSup = f.KodeSup WHERE f.NoFaktur = ?"),
           QStringLiteral("SELECT KodeSup, NamaSup FROM Supplier WHERE UPPER(TRIM(KodeSup)) = UPPER(?) ORDER BY KodeSup"), DocumentHold::purchaseInvoice(), true},
          noUser.isNull() ? AppState::instance().SesiNoUser : std::move(noUser))
{
}

SupplierPaymentStore::Outcome SupplierPaymentStore::frozenIn(const Read &read, const QString &number) const
{
    // The subquery counts the voucher's FakturBayar lines; ORDER BY ID makes the lowest-ID BKK row
    // the one read when several share the number.
    auto q = read(QStringLiteral("SELECT DiJurnal, JurnalID, Status, "
                                 "(SELECT COUNT(*) FROM FakturBayar fb WHERE fb.NoBKK = BKK.NoBKK) "
                                 "FROM BKK WHERE NoBKK = ? ORDER BY ID"),
                  {number});
    // An empty number is NotFound even though the query has run.
    if (number.isEmpty() || !q.next())
        return {Result::NotFound, {}, {}};
    const bool journalled = VoucherCommon::journalled(q.value(0), q.value(1));
    const QString jurnalId = Db::toText(q.value(1)).trimmed();
    const QString status = Db::toText(q.value(2)).trimmed();
    const qint64 rows = q.value(3).toLongLong();
    q.finish();
    // A row of another Status, or a voucher without payment lines, is not a supplier payment here
    // and reads as NotFound.
    if (status != QLatin1String("0") || rows == 0)
        return {Result::NotFound, {}, {}};
    // The JurnalID goes back with Journalled so the caller can name the journal that holds the
    // voucher.
    if (journalled)
        return {Result::Journalled, number, jurnalId};
    return {Result::Saved, number, {}};
}

SupplierPaymentStore::Charge SupplierPaymentStore::charge(UnitOfWork &, const Voucher &v, bool)
{
    // Nothing is checked or written here; writeVoucher refuses an account with no Bank row.
    return {v.rekId, false};
}

void SupplierPaymentStore::writeVoucher(UnitOfWork &u, const Voucher &v, const Charge &c)
{
    // The paying account must be a cash/bank account, whatever the method.
    if (!u.scalar(QStringLiteral("SELECT 1 FROM Bank WHERE RekID = ?"), {c.rekId}).isValid())
        throw Refused{{Result::UnknownAccount, {}, {}}};
    // paidLines sums the lines it returns into total, which is stored as Jumlah, as JumlahBiaya
    // and in words through GetTerbilang.
    double total = 0;
    QList<Line> lines = paidLines(v, &total);
    // Every invoice is held before it is read (in number order, LockOrder);
    // it decides the line's vendor.
    QStringList documents;
    for (const Line &l : std::as_const(lines))
        documents << l.document;
    const QStringList held = LockOrder::holdDocuments(u, DocumentHold::purchaseInvoice(), documents);
    LockOrder::Balances balances{{}, {}, {c.rekId}};
    for (Line &l : lines) {
        // An invoice the hold did not return is refused as NoDocument, naming that invoice.
        if (!held.contains(l.document))
            throw Refused{{Result::NoDocument, {}, l.document}};
        const QVariant kodeSup =
            u.scalar(QStringLiteral("SELECT KodeSup FROM Faktur WHERE NoFaktur = ?"), {l.document});
        if (!kodeSup.isValid())
            throw Refused{{Result::NoDocument, {}, l.document}};
        // The vendor comes from each invoice, not from the voucher, so one voucher may pay several
        // vendors' invoices, each line charging its own vendor.
        l.code = Db::toText(kodeSup);
        balances.vendors << l.code;
    }
    // The vendors before the account, before the first balance moves.
    LockOrder::holdBalances(u, balances);

    // The header starts unjournalled with Status "0", the value that frozenIn and the base's load
    // query look for.
    u.exec(QStringLiteral("INSERT INTO BKK (TglBKK, NoBKK, CaraBayar, Keterangan, Penerima, RekID, NamaBankCek, NoCek, "
                          "AtasNama, Jumlah, Terbilang, TglJtp, JumlahBiaya, DiJurnal, Status, Accepted, NoAccepted) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {v.tgl, v.number, v.caraBayar, v.memo, v.person, c.rekId, v.bankCek, v.noCek,
            Db::storedText(v.chequeName), total,
            GetTerbilang(total).trimmed(), v.tglJtp, total, false, QStringLiteral("0"), true,
            QStringLiteral("")});
    for (const Line &l : lines) {
        // No row updated means the invoice holds less than the amount, within half a cent: Saldo
        // 100000 takes 100000.004 (the rest -0.004 > -0.005) but not 100000.01. Unless u.ignored()
        // is true, this refuses the save as OverBalance for that invoice.
        if (u.exec(kPayInvoice, {l.amount, l.amount, l.document, l.amount}) == 0 && !u.ignored())
            throw Refused{{Result::OverBalance, {}, l.document}};
        u.exec(QStringLiteral("INSERT INTO FakturBayar (NoFaktur, TglBKK, NoBKK, RekID, KodeSup, CaraBayar, Memo, Jumlah, "
                              "DiJurnal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {l.document, v.tgl, v.number, c.rekId, l.code, v.caraBayar, v.memo, l.amount, false});
        // A vendor paid on two lines is debited once per line, so the two debits add up.
        u.exec(kSupplier, {l.amount, l.code});
        u.exec(kBank, {l.amount, c.rekId});
    }
}

void SupplierPaymentStore::reverse(UnitOfWork &u, const QString &noBkk)
{
    // The account is read from the first BKK row before any row is deleted.
    const QString rekId =
        Db::toText(u.scalar(QStringLiteral("SELECT RekID FROM BKK WHERE NoBKK = ? ORDER BY ID"), {noBkk}));
    struct Row { QString noFaktur; QString kodeSup; double amount; };
    QList<Row> rows;
    auto q = u.step(QStringLiteral("SELECT NoFaktur, KodeSup, Jumlah FROM FakturBayar WHERE NoBKK = ? ORDER BY ID"), {noBkk});
    while (q.next())
        rows << Row{Db::toText(q.value(0)), Db::toText(q.value(1)), Db::toDouble(q.value(2))};
    // The lines are copied out and the read finished before the holds and updates run on the same
    // unit.
    q.finish();
    // The invoices in number order, then the vendors and the account
    // (LockOrder), before any of them is written.
    QStringList invoices;
    LockOrder::Balances balances{{}, {}, {rekId}};
    for (const Row &r : rows) {
        invoices << r.noFaktur;
        balances.vendors << r.kodeSup;
    }
    // Held in the same order writeVoucher uses: invoices, then vendors and the account.
    LockOrder::holdDocuments(u, DocumentHold::purchaseInvoice(), invoices);
    LockOrder::holdBalances(u, balances);
    for (const Row &r : rows) {
        u.exec(kUnpayInvoice, {r.amount, r.amount, r.noFaktur});
        // Negated amounts turn kBank and kSupplier into additions, so each balance returns to its
        // value before the save.
        u.exec(kBank, {-r.amount, rekId});
        u.exec(kSupplier, {-r.amount, r.kodeSup});
    }
    u.exec(QStringLiteral("DELETE FROM FakturBayar WHERE NoBKK = ?"), {noBkk});
    // Deleting by number removes every BKK row with that number, not only the one read above.
    u.exec(QStringLiteral("DELETE FROM BKK WHERE NoBKK = ?"), {noBkk});
}

// ---------------------------------------------------------------------------
// Searches

std::optional<SupplierPaymentStore::Query> SupplierPaymentStore::voucherSearch(VoucherCriterion c, const QString &value)
{
    // The rows of the supplier payment vouchers (QrySupplierReceive's: the
    // voucher's header from its first line, the one no line of a lower row id
    // precedes), each payment line told apart by its row id, so the rows can
    // be read a page at a time in an index's order.
    const QString select = QStringLiteral(
        "SELECT * FROM (SELECT fb.KodeSup, s.NamaSup, fb.NoBKK, k.TglBKK, fb.NoFaktur, f.TglFaktur, fb.Jumlah, k.RekID, "
        "b.NamaBank, k.NoCek, k.TglJtp AS TglJTP, fb.ID FROM FakturBayar fb INNER JOIN BKK k ON k.NoBKK = fb.NoBKK "
        "AND NOT EXISTS (SELECT 1 FROM BKK x WHERE x.NoBKK = k.NoBKK AND x.ID < k.ID) LEFT JOIN Bank b ON b.RekID = k.RekID "
        "LEFT JOIN Faktur f ON f.NoFaktur = fb.NoFaktur LEFT JOIN Supplier s ON s.KodeSup = fb.KodeSup) v");
    // The criteria's columns in the order of VoucherCriterion.
    static const VoucherCommon::PagedSearch::Column columns[] = {{"NoBKK"}, {"TglBKK", true}, {"NamaSup"}, {"KodeSup"}, {"NoFaktur"}};
    // voucherRows gets the select and the vendor, voucher and invoice column names; by turns the
    // criterion's enum value and the entered value into the query.
    return voucherRows(select, QStringLiteral("KodeSup"), QStringLiteral("NoBKK"), QStringLiteral("NoFaktur"))
        .by(columns, int(c), value);
}

std::optional<SupplierPaymentStore::Query> SupplierPaymentStore::invoiceSearch(InvoiceCriterion c, const QString &value)
{
    const QString select = QStringLiteral("SELECT KodeSup, NamaSup, NoFaktur, TglFaktur, Bruto, Disc, Netto, PPN, Total, "
                                          "Bayar, Saldo FROM QryInvSupplier");
    const QString order = QStringLiteral(" ORDER BY KodeSup, TglFaktur, NoFaktur");
    // Every text and date criterion lists only invoices still owed (Saldo > 0), ordered by vendor,
    // date and number.
    const QString open = QStringLiteral(" AND Saldo > 0") + order;
    auto like = [&](const char *column) { return VoucherCommon::contains(select, QLatin1String(column), value, open); };
    switch (c) {
    case InvoiceCriterion::PurchaseId: return like("NoFaktur");
    case InvoiceCriterion::PurchaseDate: return VoucherCommon::onDate(select, QStringLiteral("TglFaktur"), value, open);
    case InvoiceCriterion::SupplierName: return like("NamaSup");
    case InvoiceCriterion::SupplierId: return like("KodeSup");
    case InvoiceCriterion::Balance:
        // Balance is the one criterion that can also list settled invoices: the entry is rounded
        // to a whole number (1500.6 becomes 1501) and invoices with at least that Saldo are
        // listed, so 0 lists paid invoices too.
        return Query{select + QStringLiteral(" WHERE Saldo >= ?") + order, {double(qRound64(TextToNumber(value)))},
                     {}, {}};
    case InvoiceCriterion::None: break;
    }
    // None, and any criterion not matched above, lists every open invoice.
    return Query{select + QStringLiteral(" WHERE Saldo > 0") + order, {}, {}, {}};
}

ReportRequest SupplierPaymentStore::printRequest(const QString &noBkk, bool printRight)
{
    // The number is trimmed before binding, and the voucher's lines print in invoice-number order.
    return VoucherCommon::printRequest(
        QStringLiteral("BKK"),
        QStringLiteral("SELECT KodeSup, NoBKK, TglBKK, RekID, NamaBank, Penerima, Jumlah, CaraBayar, Keterangan, NoCek, "
                       "NamaSup, NoFakSup, NoFaktur, NamaBankCek, JumlahBKK FROM QrySupplierReceive WHERE NoBKK = ? "
                       "ORDER BY NoFaktur"),
        {noBkk.trimmed()}, printRight);
}

} // namespace lumerak
