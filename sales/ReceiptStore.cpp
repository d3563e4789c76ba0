/*
 * Writes and undoes customer receipts in BKM and their payment rows. saveDialog draws a number,
 * holds the paid document (and an invoice's order), then the customer and account, and inserts one
 * voucher and one payment row while moving balances by arithmetic updates. The voucher screen runs
 * through PaymentVoucherStore's hooks: frozenIn says whether a stored voucher may change, charge
 * picks the account, and writeVoucher holds every invoice, then the customers and the account,
 * before paying each line. reverse replays a receipt's payment rows with the signs turned, then
 * deletes them. The searches and the print request only build bound queries.
 */
#include "sales/ReceiptStore.h"
#include "core/AppState.h"
#include "core/DatePattern.h"
#include "core/DocumentHold.h"
#include "core/LockOrder.h"
#include "core/Helpers.h"
#include "core/Numbering.h"
#include "core/Terbilang.h"
#include "core/UnitOfWork.h"

#include <QLocale>
#include <cmath>

namespace lumerak {

namespace {
// Every memo column goes through Db's stored form before it is written; Bayar2's own note does
// not.
QString storedText(const QString &text) { return Db::storedText(text); }

// saveDialog refuses an amount whose cent rounding stays under this, so a zero receipt never
// starts a unit.
constexpr double kHalfCent = VoucherCommon::halfCent;
double cents(double v) { return VoucherCommon::cents(v); }

// The dialog insert names no Status column, while writeVoucher writes "0" or "10"; reverse takes a
// blank status to mean a dialog receipt.
bool isDialogStatus(const QString &status) { return status.trimmed().isEmpty(); }

// The document's balance and paid flag move together: PAID follows the new balance.
const QString kPayInvoice = QStringLiteral(
    "UPDATE Invoice SET Saldo = Saldo - ?, Bayar = Bayar + ?, "
    "PAID = CASE WHEN Saldo - ? < 0.005 THEN TRUE ELSE FALSE END WHERE NoInvoice = ?");
const QString kPayInvoiceWithin = QStringLiteral(
    "UPDATE Invoice SET Saldo = Saldo - ?, Bayar = Bayar + ?, "
    "PAID = CASE WHEN Saldo - ? < 0.005 THEN TRUE ELSE FALSE END "
    "WHERE NoInvoice = ? AND Saldo - ? > -0.005");
// The order's balance: a down payment, or the CusPO order of an invoice that a dialog pays.
const QString kPayOrder = QStringLiteral(
    "UPDATE SalesOrder SET Saldo = Saldo - ?, Bayar = Bayar + ?, "
    "PAID = CASE WHEN Saldo - ? < 0.005 THEN TRUE ELSE FALSE END WHERE NoSO = ?");
// The receivable goes down by the amount; reverse passes a negative amount to raise it back.
const QString kCustomer = QStringLiteral("UPDATE Customer SET SaldoAkhir = SaldoAkhir - ? WHERE KodeCus = ?");
// The account goes up by the amount; writeVoucher and reverse pass the sign that fits a prepaid
// account.
const QString kBank = QStringLiteral("UPDATE Bank SET SaldoAkhir = SaldoAkhir + ? WHERE RekID = ?");

// Fills the three amount places of kPayInvoice and kPayOrder, then the key: pay(50, "X") gives
// {50, 50, 50, "X"}, and pay(-50, "X") undoes it.
QVariantList pay(double amount, const QString &key) { return {amount, amount, amount, key}; }

QDate typedDate(const QString &text) { return VoucherCommon::typedDate(text); }

} // namespace

// Read from AppState when it is called; as the constructor's default, a store keeps whoever was
// signed in when it was built.
ReceiptStore::Session ReceiptStore::Session::current()
{
    const AppState &a = AppState::instance();
    return {a.SesiNoUser, a.SesiKodePerusahaan, a.SesiKodeCabang};
}

// The base gets the voucher hold, the per-user numbering table and column, and the reads of a
// voucher, its invoice lines, an invoice and a customer. The voucher read admits only statuses '0'
// and '10', so a dialog receipt is never loaded on the voucher screen.
ReceiptStore::ReceiptStore(Db &db, Session session)
    : PaymentVoucherStore(
          db,
          {DocumentHold::receiptVoucher(), QStringLiteral("QryIDReceive"), QStringLiteral("Id"),
           QStringLiteral("SELECT NoBKM, TglBKM, CaraBayar, Keterangan, Penerima, RekID, NoCek, NamaBank, TglJtp, "
                          "Jumlah, Debitur FROM BKM WHERE NoBKM = ? AND Status IN ('0', '10')"),
           QStringLiteral("SELECT ib.NoInvoice, ib.Jumlah, ib.KodeCus, c.NamaCus FROM InvoiceBayar ib "
                          "LEFT JOIN Customer c ON c.KodeCus = ib.KodeCus WHERE ib.NoBKM = ? "
                          "ORDER BY ib.NoInvoice, ib.ID"),
           QStringLiteral("SELECT i.NoInvoice, i.KodeCus, c.NamaCus, i.Saldo, i.CANCELED, i.DELETED "
                          "FROM Invoice i LEFT JOIN Customer c ON c.KodeCus = i.KodeCus WHERE i.NoInvoice = ?"),
           QStringLiteral("SELECT KodeCus, NamaCus FROM Customer WHERE UPPER(TRIM(KodeCus)) = UPPER(?) ORDER BY KodeCus")},
          session.noUser)
    , m_session(std::move(session))
{
}

// A plain read with no hold: an order for BayarDP, an invoice otherwise. A deleted document counts
// as cancelled, and an unknown number gives nullopt.
std::optional<ReceiptStore::Document> ReceiptStore::document(Kind kind, const QString &number) const
{
    const QString sql = kind == Kind::BayarDP
        ? QStringLiteral("SELECT d.NoSO, d.KodeCus, c.NamaCus, d.Saldo, d.CANCELED, d.DELETED "
                         "FROM SalesOrder d LEFT JOIN Customer c ON c.KodeCus = d.KodeCus WHERE d.NoSO = ?")
        : QStringLiteral("SELECT d.NoInvoice, d.KodeCus, c.NamaCus, d.Saldo, d.CANCELED, d.DELETED "
                         "FROM Invoice d LEFT JOIN Customer c ON c.KodeCus = d.KodeCus WHERE d.NoInvoice = ?");
    auto q = m_db.query(sql, {number.trimmed()});
    if (!q.next())
        return std::nullopt;
    Document d;
    d.number = Db::toText(q.value(0));
    d.kodeCus = Db::toText(q.value(1));
    d.namaCus = Db::toText(q.value(2));
    d.saldo = Db::toDouble(q.value(3));
    d.cancelled = Db::toBool(q.value(4)) || Db::toBool(q.value(5));
    return d;
}

// Bayar2 draws from the branch series of BKM.NoBKM, the others from the user's series. saveDialog
// draws again inside its unit, so the stored number can differ from the one shown.
QString ReceiptStore::proposeNumber(Kind kind) const
{
    if (kind == Kind::Bayar2)
        return Numbering::nomorCabang(m_db, {QStringLiteral("BKM"), QStringLiteral("NoBKM"), m_session.company,
                                             m_session.branch});
    return proposeNumber();
}

// ---------------------------------------------------------------------------
// Receipt dialogs

ReceiptStore::Outcome ReceiptStore::saveDialog(const DialogReceipt &r)
{
    // Rounded before the test; a refusal here writes nothing and reaches no query.
    const double amount = cents(r.amount);
    if (amount < kHalfCent)
        return {Result::NotPositive, {}, {}};
    const bool order = r.kind == Kind::BayarDP;
    const QString number = r.noDokumen.trimmed();
    // The body runs as one unit of work, and each refusal below is thrown as Refused carrying the
    // outcome to report.
    return run(
        QStringLiteral("Err  "), [&](UnitOfWork &u) -> Outcome {
            // Only ordinary cash/bank accounts take a dialog receipt.
            auto acc = u.step(QStringLiteral("SELECT Prepaid FROM Bank WHERE RekID = ?"), {r.rekId});
            // A missing account and a prepaid one both give UnknownAccount, so a dialog's bank
            // update below is always upward.
            const bool known = acc.next() && !Db::toBool(acc.value(0));
            acc.finish();
            if (!known)
                throw Refused{{Result::UnknownAccount, {}, {}}};

            // The receipt's own number first, then the document it pays
            // (LockOrder: a voucher of the same series draws its number before
            // it holds the invoices it pays).
            const QString noBkm = r.kind == Kind::Bayar2
                ? Numbering::nomorCabang(u, {QStringLiteral("BKM"), QStringLiteral("NoBKM"), m_session.company,
                                             m_session.branch})
                : Numbering::nomorUser(u, QStringLiteral("QryIDReceive"), QStringLiteral("Id"), m_session.noUser);

            // The document as it stands now, not as the dialog read it: its
            // row held first, so a cancel of another workstation either came
            // before and is seen here, or waits and then finds this receipt.
            DocumentHold::hold(u, order ? DocumentHold::salesOrder() : DocumentHold::invoice(), number);
            // The NULL columns keep one row shape for orders, which have no CusPO and no invoice
            // date: for BayarDP, cusPo stays empty and tglInvoice invalid.
            auto doc = u.step(order ? QStringLiteral("SELECT KodeCus, CANCELED, DELETED, CAST(NULL AS VARCHAR(30)), "
                                                     "CAST(NULL AS DATE) FROM SalesOrder WHERE NoSO = ?")
                                    : QStringLiteral("SELECT KodeCus, CANCELED, DELETED, CusPO, TglInvoice "
                                                     "FROM Invoice WHERE NoInvoice = ?"),
                              {number});
            if (!doc.next())
                throw Refused{{Result::NoDocument, {}, number}};
            const QString kodeCus = Db::toText(doc.value(0));
            const bool cancelled = Db::toBool(doc.value(1)) || Db::toBool(doc.value(2));
            const QString cusPo = Db::toText(doc.value(3)).trimmed();
            const QDate tglInvoice = Db::toDate(doc.value(4));
            doc.finish();
            if (cancelled)
                throw Refused{{Result::Cancelled, {}, number}};

            // The invoice's order, which the receipt pays too, then the
            // customer and the account, as every unit takes them.
            if (!order && !cusPo.isEmpty())
                DocumentHold::hold(u, DocumentHold::salesOrder(), cusPo);
            // Only one customer and one account, with no entries in the middle list.
            LockOrder::holdBalances(u, {{kodeCus}, {}, {r.rekId}});
            // Bayar2 writes a note naming the invoice; Bayar and BayarDP write the typed memo.
            const QString keterangan =
                r.kind == Kind::Bayar2 ? QStringLiteral("RECEIPTS FROM BILL NO.") + number : r.memo;
            const QString payer = r.namaCus.trimmed();
            // The payer's name goes to both Penyetor and Debitur, and Setor, Clear and DiJurnal
            // start false. The words are those of the cent amount, unlike writeVoucher's rounded
            // total.
            u.exec(QStringLiteral("INSERT INTO BKM (KodePerusahaan, KodeCabang, TglBKM, NoBKM, CaraBayar, Keterangan, "
                                  "Penerima, Penyetor, RekID, NamaBank, Debitur, NoCek, Jumlah, Terbilang, TglSetor, "
                                  "TglJtp, Setor, Clear, DiJurnal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                  "?, ?, ?, ?, ?)"),
                   {m_session.company, m_session.branch, r.tgl, noBkm, r.caraBayar, keterangan, r.penerima, payer,
                    r.rekId, QStringLiteral("-"), payer, QStringLiteral("0"), amount,
                    GetTerbilang(amount).trimmed(), r.tgl, r.tgl, false, false, false});
            u.exec(kBank, {amount, r.rekId});
            if (order) {
                u.exec(QStringLiteral("INSERT INTO SalesOrderBayar (NoSO, TglBKM, NoBKM, KodeCus, CaraBayar, Memo, "
                                      "Jumlah, DiJurnal) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {number, r.tgl, noBkm, kodeCus, r.caraBayar, storedText(r.memo), amount, false});
                // A down payment moves only the order; no invoice row is written.
                u.exec(kPayOrder, pay(amount, number));
            } else {
                // Only a Bayar2 receipt dated on the invoice's own date counts as same-day; an
                // invalid invoice date never does.
                const bool sameDay = r.kind == Kind::Bayar2 && tglInvoice.isValid() && tglInvoice == r.tgl;
                // Never Null: a receipt on another day than the invoice's writes "".
                const QString memo = r.kind == Kind::Bayar2 ? (sameDay ? QStringLiteral("LL") : QStringLiteral(""))
                                                            : storedText(r.memo);
                u.exec(QStringLiteral("INSERT INTO InvoiceBayar (NoInvoice, TglBKM, NoBKM, KodeCus, CaraBayar, Memo, "
                                      "Jumlah, KodePerusahaan, KodeCabang, DiJurnal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {number, r.tgl, noBkm, kodeCus, r.caraBayar, memo, amount, m_session.company, m_session.branch,
                        false});
                u.exec(kPayInvoice, pay(amount, number));
                // KODEGERAK gets the same "LL" or "" as the payment row's memo.
                if (r.kind == Kind::Bayar2)
                    u.exec(QStringLiteral("UPDATE Invoice SET KODEGERAK = ? WHERE NoInvoice = ?"), {memo, number});
                // The invoice's order drops by the same amount; reverse undoes this only for
                // dialog receipts, whose status is blank.
                if (!cusPo.isEmpty())
                    u.exec(kPayOrder, pay(amount, cusPo));
            }
            // The receivable drops once for the receipt, whichever document it paid.
            u.exec(kCustomer, {amount, kodeCus});
            return {Result::Saved, noBkm, {}};
        });
}

// ---------------------------------------------------------------------------
// Customer receipt vouchers

ReceiptStore::Outcome ReceiptStore::frozenIn(const Read &read, const QString &number) const
{
    // One read gives the voucher's flags and the count of its invoice payment rows.
    auto q = read(QStringLiteral("SELECT DiJurnal, JurnalID, Setor, NoSetor, Clear, Status, "
                                 "(SELECT COUNT(*) FROM InvoiceBayar ib WHERE ib.NoBKM = BKM.NoBKM) "
                                 "FROM BKM WHERE NoBKM = ?"),
                  {number});
    if (!q.next())
        return {Result::NotFound, {}, {}};
    const bool dijurnal = Db::toBool(q.value(0));
    const QString jurnalId = Db::toText(q.value(1));
    // A voucher counts as deposited when Setor is set or NoSetor holds any non-blank text.
    const bool setor = Db::toBool(q.value(2)) || !Db::toText(q.value(3)).trimmed().isEmpty();
    const bool clear = Db::toBool(q.value(4));
    const QString status = Db::toText(q.value(5)).trimmed();
    const qint64 rows = q.value(6).toLongLong();
    q.finish();
    // A dialog receipt (blank status) and a voucher with no invoice rows, such as a down payment,
    // are NotFound to the voucher screen.
    if ((status != QLatin1String("0") && status != QLatin1String("10")) || rows == 0)
        return {Result::NotFound, {}, {}};
    // The checks run in this order, so a voucher that is journalled and also deposited reports
    // Journalled, with its journal id.
    if (dijurnal || !jurnalId.trimmed().isEmpty())
        return {Result::Journalled, number, jurnalId};
    if (setor)
        return {Result::Deposited, number, {}};
    if (clear)
        return {Result::Cleared, number, {}};
    return {Result::Saved, number, {}};
}

ReceiptStore::Charge ReceiptStore::charge(UnitOfWork &u, const Voucher &v, bool edit)
{
    // An edit ignores v.rekId: the account and its prepaid flag are read from what was stored.
    if (edit) {
        // The voucher stays on the account it was stored on, in that account's direction.
        const QString rekId =
            Db::toText(u.scalar(QStringLiteral("SELECT RekID FROM BKM WHERE NoBKM = ?"), {v.number.trimmed()}));
        return {rekId, Db::toBool(u.scalar(QStringLiteral("SELECT Prepaid FROM Bank WHERE RekID = ?"), {rekId}))};
    }
    // A new voucher needs a known account; unlike the dialogs, a prepaid one is accepted here.
    auto acc = u.step(QStringLiteral("SELECT Prepaid FROM Bank WHERE RekID = ?"), {v.rekId});
    if (!acc.next())
        throw Refused{{Result::UnknownAccount, {}, {}}};
    const bool prepaid = Db::toBool(acc.value(0));
    acc.finish();
    return {v.rekId, prepaid};
}

void ReceiptStore::writeVoucher(UnitOfWork &u, const Voucher &v, const Charge &c)
{
    double total = 0;
    // paidLines gives the lines and fills total, which becomes BKM.Jumlah.
    QList<Line> lines = paidLines(v, &total);

    // Every invoice paid is held before its state is read (in the order of
    // their numbers, so two vouchers holding the same invoices never wait on
    // each other), then read as it stands now: it decides the line's customer.
    QStringList held;
    for (const Line &l : std::as_const(lines))
        held << l.document;
    // Sorted and deduplicated, so an invoice paid on two lines is held once and every unit takes
    // the same invoices in the same order.
    held.sort();
    held.removeDuplicates();
    for (const QString &no : std::as_const(held))
        DocumentHold::hold(u, DocumentHold::invoice(), no);
    QString firstName;
    for (Line &l : lines) {
        auto q = u.step(QStringLiteral("SELECT i.KodeCus, i.CANCELED, i.DELETED, c.NamaCus FROM Invoice i "
                                       "LEFT JOIN Customer c ON c.KodeCus = i.KodeCus WHERE i.NoInvoice = ?"),
                        {l.document});
        if (!q.next())
            throw Refused{{Result::NoDocument, {}, l.document}};
        l.code = Db::toText(q.value(0));
        const bool cancelled = Db::toBool(q.value(1)) || Db::toBool(q.value(2));
        // Penyetor gets the name of the first line's customer.
        if (firstName.isNull())
            firstName = Db::toText(q.value(3));
        q.finish();
        if (cancelled)
            throw Refused{{Result::Cancelled, {}, l.document}};
    }
    // The customers, then the account (LockOrder), before the first balance moves.
    LockOrder::Balances balances{{}, {}, {c.rekId}};
    for (const Line &l : std::as_const(lines))
        balances.customers << l.code;
    LockOrder::holdBalances(u, balances);

    // Status "10" marks a prepaid account and "0" any other; reverse reads it back to choose the
    // bank's direction.
    u.exec(QStringLiteral("INSERT INTO BKM (KodePerusahaan, KodeCabang, TglBKM, NoBKM, CaraBayar, Keterangan, Penerima, "
                          "Penyetor, RekID, NamaBank, Debitur, NoCek, Jumlah, Terbilang, TglSetor, TglJtp, TglClear, "
                          "Setor, Clear, DiJurnal, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                          "?, ?, ?, ?)"),
           {m_session.company, m_session.branch, v.tgl, v.number, v.caraBayar, v.memo, v.person, firstName, c.rekId,
            v.bankCek, v.chequeName, v.noCek, total,
            // The voucher's words are those of its total rounded to a whole number.
            GetTerbilang(QString::number(std::llround(total))).trimmed(), v.tgl, v.tglJtp, v.tgl, false, false,
            false, c.prepaid ? QStringLiteral("10") : QStringLiteral("0")});
    for (const Line &l : lines) {
        // Within the open balance, checked by the update itself: a second
        // workstation paying the same invoice meanwhile is seen here.
        if (u.exec(kPayInvoiceWithin, {l.amount, l.amount, l.amount, l.document, l.amount}) == 0 && !u.ignored())
            throw Refused{{Result::OverBalance, {}, l.document}};
        u.exec(QStringLiteral("INSERT INTO InvoiceBayar (NoInvoice, TglBKM, NoBKM, KodeCus, CaraBayar, Memo, Jumlah, "
                              "KodePerusahaan, KodeCabang, DiJurnal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {l.document, v.tgl, v.number, l.code, v.caraBayar, storedText(v.memo), l.amount, m_session.company,
                m_session.branch, false});
        u.exec(kCustomer, {l.amount, l.code});
        // A prepaid account is lowered by each line, any other is raised.
        u.exec(kBank, {c.prepaid ? -l.amount : l.amount, c.rekId});
    }
}

// A voucher number with no row returns without writing anything.
void ReceiptStore::reverse(UnitOfWork &u, const QString &noBkm)
{
    // The voucher's own row first (the edit and delete have held it already).
    DocumentHold::hold(u, DocumentHold::receiptVoucher(), noBkm);
    auto h = u.step(QStringLiteral("SELECT RekID, Status FROM BKM WHERE NoBKM = ?"), {noBkm});
    if (!h.next())
        return;
    const QString rekId = Db::toText(h.value(0));
    const QString status = Db::toText(h.value(1)).trimmed();
    h.finish();
    // What the save did: a voucher on a prepaid account lowered it; the
    // dialogs also moved the invoice's sales order.
    const bool prepaid = status == QLatin1String("10");
    const bool dialog = isDialogStatus(status);

    struct Row { QString doc; QString kodeCus; double amount; QString order; };
    QList<Row> invoices, orders;
    // CusPO is read from the invoice as it stands now; a missing invoice leaves the order empty,
    // and that line's order is not moved.
    auto ib = u.step(QStringLiteral("SELECT ib.NoInvoice, ib.KodeCus, ib.Jumlah, i.CusPO FROM InvoiceBayar ib "
                                    "LEFT JOIN Invoice i ON i.NoInvoice = ib.NoInvoice WHERE ib.NoBKM = ? ORDER BY ib.ID"),
                     {noBkm});
    while (ib.next())
        invoices << Row{Db::toText(ib.value(0)), Db::toText(ib.value(1)), Db::toDouble(ib.value(2)),
                        Db::toText(ib.value(3)).trimmed()};
    ib.finish();
    auto sb = u.step(QStringLiteral("SELECT NoSO, KodeCus, Jumlah FROM SalesOrderBayar WHERE NoBKM = ? ORDER BY ID"),
                     {noBkm});
    while (sb.next())
        orders << Row{Db::toText(sb.value(0)), Db::toText(sb.value(1)), Db::toDouble(sb.value(2)), {}};
    sb.finish();

    // The documents it moves (invoices, then orders, each in number order), then the customers and the
    // account (LockOrder), before any of them is written.
    QStringList invoiceNos, orderNos;
    LockOrder::Balances balances{{}, {}, {rekId}};
    for (const Row &r : invoices) {
        invoiceNos << r.doc;
        // Only a dialog receipt moved the invoice's order; a voucher screen receipt never did, so
        // its order is left alone.
        if (dialog && !r.order.isEmpty())
            orderNos << r.order;
        balances.customers << r.kodeCus;
    }
    for (const Row &r : orders) {
        orderNos << r.doc;
        balances.customers << r.kodeCus;
    }
    // Invoices first, then orders, and only then the balances, the order in which the saves take
    // them.
    LockOrder::holdDocuments(u, DocumentHold::invoice(), invoiceNos);
    LockOrder::holdDocuments(u, DocumentHold::salesOrder(), orderNos);
    LockOrder::holdBalances(u, balances);

    for (const Row &r : invoices) {
        u.exec(kPayInvoice, pay(-r.amount, r.doc));
        if (dialog && !r.order.isEmpty())
            u.exec(kPayOrder, pay(-r.amount, r.order));
        u.exec(kCustomer, {-r.amount, r.kodeCus});
        // The save's direction turned: a prepaid voucher line of 200 lowered the account by 200,
        // so 200 is added back here.
        u.exec(kBank, {prepaid ? r.amount : -r.amount, rekId});
    }
    for (const Row &r : orders) {
        u.exec(kPayOrder, pay(-r.amount, r.doc));
        u.exec(kCustomer, {-r.amount, r.kodeCus});
        // Always downward: down payments come only from dialogs, which refuse prepaid accounts.
        u.exec(kBank, {-r.amount, rekId});
    }
    // The rows go after every balance has been moved back, and the voucher row last.
    u.exec(QStringLiteral("DELETE FROM InvoiceBayar WHERE NoBKM = ?"), {noBkm});
    u.exec(QStringLiteral("DELETE FROM SalesOrderBayar WHERE NoBKM = ?"), {noBkm});
    u.exec(QStringLiteral("DELETE FROM BKM WHERE NoBKM = ?"), {noBkm});
}

// ---------------------------------------------------------------------------
// Searches

std::optional<ReceiptStore::Query> ReceiptStore::voucherSearch(VoucherCriterion c, const QString &value)
{
    // The rows of the customer payment vouchers (QryCustomerReceive's), each
    // payment line told apart by its row id, so the rows can be read a page at
    // a time in the order of an index.
    const QString select = QStringLiteral(
        "SELECT * FROM (SELECT ib.KodeCus, c.NamaCus, ib.NoBKM, m.TglBKM, ib.NoInvoice, i.TglInvoice, ib.Jumlah, m.RekID, "
        "m.NamaBank, m.NoCek, m.TglJtp AS TglJTP, ib.ID FROM InvoiceBayar ib INNER JOIN BKM m ON m.NoBKM = ib.NoBKM "
        "LEFT JOIN Invoice i ON i.NoInvoice = ib.NoInvoice LEFT JOIN Customer c ON c.KodeCus = ib.KodeCus "
        "WHERE m.Status IN ('0', '10')) v");
    // The criteria's columns in the order of VoucherCriterion.
    static const VoucherCommon::PagedSearch::Column columns[] = {
        {"NoBKM"}, {"TglBKM", true}, {"NamaCus"}, {"KodeCus"}, {"NoInvoice"}, {"TglInvoice", true}};
    // The customer code, voucher number and invoice number columns go to voucherRows, and by()
    // gets the criterion's integer position with the column table.
    return voucherRows(select, QStringLiteral("KodeCus"), QStringLiteral("NoBKM"), QStringLiteral("NoInvoice"))
        .by(columns, int(c), value);
}

std::optional<ReceiptStore::Query> ReceiptStore::invoiceSearch(InvoiceCriterion c, const QString &value)
{
    // Cancelled and deleted invoices are always left out. Every criterion except Balance also
    // keeps only invoices with Saldo above zero.
    Query q;
    q.sql = QStringLiteral("SELECT KodeCus, NamaCus, NoInvoice, TglInvoice, Bruto, Disc, Netto, PPN, Total, Bayar, Saldo "
                           "FROM QryInvCustomer WHERE CANCELED = FALSE AND DELETED = FALSE");
    const QString open = QStringLiteral(" AND Saldo > 0");
    const QString order = QStringLiteral(" ORDER BY KodeCus, TglInvoice, NoInvoice");
    // The column goes through Db's case-insensitive match, and the value is bound as a contains
    // pattern.
    auto like = [&](const char *column) {
        q.sql += QStringLiteral(" AND ") + Db::likeAnyCase(QLatin1String(column)) + open + order;
        q.values << Db::containsPattern(value);
    };
    switch (c) {
    case InvoiceCriterion::InvoiceNo: like("NoInvoice"); break;
    case InvoiceCriterion::InvoiceDate: {
        const QDate d = typedDate(value);
        // A date that cannot be read gives nullopt, and no query is built.
        if (!d.isValid())
            return std::nullopt;
        q.sql += QStringLiteral(" AND TglInvoice = ?") + open + order;
        q.values << d;
        break;
    }
    case InvoiceCriterion::CustomerName: like("NamaCus"); break;
    case InvoiceCriterion::CustomerCode: like("KodeCus"); break;
    case InvoiceCriterion::Balance:
        // No open-balance filter: the typed value is rounded to a whole number (250.6 becomes
        // 251), and 0 lists settled invoices too.
        q.sql += QStringLiteral(" AND Saldo >= ?") + order;
        q.values << double(qRound64(TextToNumber(value)));
        break;
    case InvoiceCriterion::None: q.sql += open + order; break;
    }
    return q;
}

// ---------------------------------------------------------------------------
// Receipt forms

ReportRequest ReceiptStore::printRequest(const QString &noBkm, bool downPayment, bool printRight)
{
    // A down payment prints from SalesOrderBayar with its order number, any other receipt from
    // InvoiceBayar with its invoice. The inner joins drop payment rows whose customer is missing,
    // and each line prints in ID order.
    const QString payment = downPayment ? QStringLiteral("SalesOrderBayar") : QStringLiteral("InvoiceBayar");
    const QString document = downPayment ? QStringLiteral("p.NoSO") : QStringLiteral("p.NoInvoice");
    return VoucherCommon::printRequest(
        downPayment ? QStringLiteral("KWITANSIDP") : QStringLiteral("KWITANSI"),
        QStringLiteral("SELECT m.NoBKM, m.TglBKM, m.CaraBayar, m.Jumlah, m.Penerima, m.Terbilang, %1, p.KodeCus, "
                       "c.NamaCus, c.Alamat_1, c.Alamat_2, c.Kota FROM BKM m "
                       "INNER JOIN %2 p ON p.NoBKM = m.NoBKM INNER JOIN Customer c ON c.KodeCus = p.KodeCus "
                       "WHERE m.NoBKM = ? ORDER BY m.NoBKM, p.ID")
            .arg(document, payment),
        {noBkm.trimmed()}, printRight);
}

} // namespace lumerak
