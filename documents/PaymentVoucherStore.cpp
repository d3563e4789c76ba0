/*
 * Implements the store both payment voucher windows share: reads of accounts, partners, open
 * invoices and stored vouchers through the side's statements, and the three writes, each run as
 * one unit through run. A save first asks the side for the charge, then draws or checks the number
 * under the series lock, holds every row it moves with holdMoved and hands the writing to
 * writeVoucher. An edit or delete holds the stored voucher with holdUnchanged, holds the moved
 * rows, and only then lets reverseVoucher take the stored rows back before any rewrite. Refusals
 * are thrown as Refused and come back from run as an Outcome.
 */
#include "documents/PaymentVoucherStore.h"
#include "core/LockOrder.h"
#include "core/NumberLock.h"
#include "core/PickBox.h"
#include "core/Numbering.h"
#include "core/UnitOfWork.h"
#include "documents/PartnerLookup.h"

namespace lumerak {

namespace {

// Columns follow kAccounts: RekID, NamaBank, NoRek and NamaPemilik as text, then DefaultKas and
// Prepaid as flags.
PaymentVoucherStore::Account accountOf(const QSqlQuery &q)
{
    return {Db::toText(q.value(0)), Db::toText(q.value(1)), Db::toText(q.value(2)), Db::toText(q.value(3)),
            Db::toBool(q.value(4)), Db::toBool(q.value(5))};
}

const QString kAccounts = QStringLiteral("SELECT RekID, NamaBank, NoRek, NamaPemilik, DefaultKas, Prepaid FROM Bank");

} // namespace

PaymentVoucherStore::PaymentVoucherStore(Db &db, Side side, QString noUser)
    : m_db(db)
    , m_noUser(std::move(noUser))
    , m_side(std::move(side))
{
}

PaymentVoucherStore::Outcome PaymentVoucherStore::run(const QString &prefix,
                                                      const std::function<Outcome(UnitOfWork &)> &body)
{
    // The Aborted outcome is the default handed to VoucherCommon::run, alongside the message
    // prefix each write passes.
    return VoucherCommon::run<Outcome>(m_db, prefix, {Result::Aborted, {}, {}}, body);
}

QList<PaymentVoucherStore::Account> PaymentVoucherStore::accounts(bool withPrepaid) const
{
    QList<Account> list;
    auto q = m_db.query(kAccounts + QStringLiteral(" ORDER BY RekID"));
    while (q.next()) {
        const Account a = accountOf(q);
        // Prepaid accounts are dropped only when withPrepaid is false; the RekID order of the
        // query is kept.
        if (withPrepaid || !a.prepaid)
            list << a;
    }
    return list;
}

std::optional<PaymentVoucherStore::Account> PaymentVoucherStore::account(const QString &rekId) const
{
    // Every account whose code matches in any case; the typed code's own by
    // the look-up rule of the lists.
    auto q = m_db.query(kAccounts + QStringLiteral(" WHERE UPPER(RekID) = ?"), {rekId.trimmed().toUpper()});
    QList<Account> rows;
    QStringList codes;
    while (q.next()) {
        rows << accountOf(q);
        codes << rows.last().rekId;
    }
    // The query matches in any case, so several rows can come back, such as "b01" and "B01"; rows
    // and codes share indexes, so the index picked from codes reads the account from rows, and a
    // negative one means none fit.
    const int at = PickBox::indexOfCode(codes, rekId);
    if (at < 0)
        return std::nullopt;
    return rows.at(at);
}

QString PaymentVoucherStore::accountText(const Account &a, const QString &separator)
{
    return VoucherCommon::accountText(a.rekId, a.namaBank, a.noRek, separator);
}

PaymentVoucherStore::Partner PaymentVoucherStore::partner(const QString &typed) const
{
    // The side's vendors flag decides whether the typed code is sought among suppliers or
    // customers.
    const PartnerLookup::Table table = m_side.vendors ? PartnerLookup::suppliers() : PartnerLookup::customers();
    const QString code =
        CodeRule::find(CodeRule::reader(m_db), QLatin1String(table.table), QLatin1String(table.code), typed).code;
    // A code that matches nothing gives an empty Partner; otherwise the name is read by the stored
    // code found, not the one typed.
    if (code.isEmpty())
        return {};
    return {code, Db::toText(m_db.scalar(m_side.partnerSql, {code}))};
}

QString PaymentVoucherStore::proposeNumber() const
{
    return Numbering::nomorUser(m_db, m_side.series, m_side.seriesColumn, m_noUser);
}

bool PaymentVoucherStore::exists(const QString &number) const
{
    // A row holding the trimmed number gives a valid value; no row gives an invalid one and so
    // false.
    return m_db
        .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(m_side.vouchers.table, m_side.vouchers.key),
                {number.trimmed()})
        .isValid();
}

std::optional<PaymentVoucherStore::OpenInvoice> PaymentVoucherStore::openInvoice(const QString &number) const
{
    auto q = m_db.query(m_side.openInvoiceSql, {number.trimmed()});
    if (!q.next())
        return std::nullopt;
    // The invoice reads as cancelled when either its cancelled or its deleted column is true; only
    // the first row returned is used.
    return OpenInvoice{Db::toText(q.value(0)), Db::toText(q.value(1)), Db::toText(q.value(2)),
                       Db::toDouble(q.value(3)), Db::toBool(q.value(4)) || Db::toBool(q.value(5))};
}

std::optional<PaymentVoucherStore::Voucher> PaymentVoucherStore::loadVoucher(const QString &numberIn) const
{
    const QString number = numberIn.trimmed();
    auto h = m_db.query(m_side.headerSql, {number});
    if (!h.next())
        return std::nullopt;
    Voucher v;
    // readHeader takes the first ten columns; column 10 is the name on the cheque, and the header
    // query is finished before the lines are read.
    VoucherCommon::readHeader(h, v);
    v.chequeName = Db::toText(h.value(10));
    h.finish();
    auto l = m_db.query(m_side.linesSql, {number});
    while (l.next())
        v.lines << Line{Db::toText(l.value(0)), Db::toDouble(l.value(1)), Db::toText(l.value(2)), Db::toText(l.value(3))};
    if (v.lines.isEmpty())
        return std::nullopt; // a voucher of another window
    return v;
}

PaymentVoucherStore::Outcome PaymentVoucherStore::frozen(const QString &number) const
{
    // Outside a unit the check reads straight from the database; holdUnchanged runs the same
    // frozenIn through the unit's steps.
    return frozenIn([this](const QString &sql, const QVariantList &v) { return m_db.query(sql, v); }, number.trimmed());
}

VoucherCommon::PagedSearch PaymentVoucherStore::voucherRows(const QString &select, const QString &partner,
                                                            const QString &number, const QString &document)
{
    // Each sort column is paired with its place in the row: partner 0, voucher number 2, invoice
    // 4, and the payment row's ID at 11, after the eleven shown columns.
    return {select, QStringLiteral(" ORDER BY %1, %2, %3, ID").arg(partner, number, document),
            {{partner, 0, true}, {number, 2}, {document, 4}, {QStringLiteral("ID"), 11}}};
}

QList<PaymentVoucherStore::Line> PaymentVoucherStore::paidLines(const Voucher &v, double *total)
{
    QList<Line> lines;
    double sum = 0;
    for (const Line &l : v.lines) {
        // Amounts are rounded to cents before the test, so 0.004 becomes 0 and its line is
        // skipped, as is any negative amount; the sum is rounded again at the end.
        const double amount = VoucherCommon::cents(l.amount);
        if (amount < VoucherCommon::halfCent)
            continue;
        lines << Line{l.document.trimmed(), amount, l.code, l.name};
        sum += amount;
    }
    if (lines.isEmpty())
        throw Refused{{Result::NotPositive, {}, {}}};
    *total = VoucherCommon::cents(sum);
    return lines;
}

void PaymentVoucherStore::holdUnchanged(UnitOfWork &u, const QString &number)
{
    // The voucher's rows held first: its state is read as it stands now.
    if (number.isEmpty())
        throw Refused{{Result::NotFound, {}, {}}};
    if (!DocumentHold::hold(u, m_side.vouchers, number)) {
        // Nothing held: no such voucher, or another workstation's edit took
        // back the rows this unit waited for and wrote the voucher again (an
        // edit deletes and inserts its rows; the new ones came after this
        // statement began). A statement begun now sees them: the voucher is
        // there, changed, and this unit writes nothing over it.
        if (u.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(m_side.vouchers.table, m_side.vouchers.key),
                     {number})
                .isValid())
            throw Refused{{Result::Changed, number, {}}};
        throw Refused{{Result::NotFound, {}, {}}};
    }
    // Read through the unit after the hold, so the side judges the voucher as held; any outcome
    // but Saved becomes the refusal.
    const Outcome state = frozenIn([&u](const QString &sql, const QVariantList &v) { return u.step(sql, v); }, number);
    if (!state.ok())
        throw Refused{state};
}

void PaymentVoucherStore::holdMoved(UnitOfWork &u, const QString &stored, const QList<Line> &keyed,
                                    const QString &keyedAccount)
{
    QStringList documents;
    QStringList storedDocuments;
    LockOrder::Balances balances;
    // A reference into the vendor or customer list, chosen by the side, so the appends below land
    // in the right one.
    QStringList &partners = m_side.vendors ? balances.vendors : balances.customers;
    // A save passes no stored number and reads no stored lines or account.
    if (!stored.isEmpty()) {
        auto l = u.step(m_side.linesSql, {stored});
        while (l.next()) {
            storedDocuments << Db::toText(l.value(0));
            partners << Db::toText(l.value(2));
        }
        l.finish();
        auto h = u.step(m_side.headerSql, {stored});
        while (h.next())
            balances.accounts << Db::toText(h.value(5));
        h.finish();
    }
    // The stored invoices come first, then the keyed ones; both go to holdDocuments in one call.
    documents = storedDocuments;
    for (const Line &l : keyed)
        documents << l.document.trimmed();
    const QStringList held = LockOrder::holdDocuments(u, m_side.documents, documents);
    // The partner of a keyed invoice as it stands now that it is held.
    for (const QString &no : held) {
        // Partners of stored invoices were taken from the stored lines; only invoices new to the
        // voucher are read for theirs.
        if (storedDocuments.contains(no))
            continue;
        auto q = u.step(m_side.openInvoiceSql, {no});
        if (q.next())
            partners << Db::toText(q.value(1));
        q.finish();
    }
    // The keyed account joins the stored one and every balance is held in one call, after the
    // documents.
    balances.accounts << keyedAccount;
    LockOrder::holdBalances(u, balances);
}

PaymentVoucherStore::Outcome PaymentVoucherStore::saveVoucher(const Voucher &voucher)
{
    return run(QStringLiteral("Err  "), [&](UnitOfWork &u) -> Outcome {
        // The charge is asked before any number is drawn, so a refusal there leaves the series
        // untouched.
        const Charge c = charge(u, voucher, false);
        Voucher v = voucher;
        v.number = v.number.trimmed();
        if (v.numberProposed) {
            // The number shown was a proposal; the one stored is drawn now.
            v.number = Numbering::nomorUser(u, m_side.series, m_side.seriesColumn, m_noUser);
        } else {
            // A keyed number is checked free under its series' lock, as a drawn one is drawn (NumberLock).
            NumberLock::acquire(u, m_side.series);
            // An empty typed number is refused as NumberTaken, the same as one already in use.
            if (v.number.isEmpty() ||
                u.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(m_side.vouchers.table, m_side.vouchers.key),
                         {v.number})
                    .isValid())
                throw Refused{{Result::NumberTaken, v.number, {}}};
        }
        // No stored voucher: only the keyed invoices, their partners and the charged account are
        // held.
        holdMoved(u, QString(), v.lines, c.rekId);
        writeVoucher(u, v, c);
        return {Result::Saved, v.number, {}};
    });
}

PaymentVoucherStore::Outcome PaymentVoucherStore::replaceVoucher(const Voucher &voucher)
{
    const QString number = voucher.number.trimmed();
    return run(QStringLiteral("Err  "), [&](UnitOfWork &u) -> Outcome {
        holdUnchanged(u, number);
        // The charge is asked after the stored voucher is held and before it is taken back, as the
        // edit flag tells the side.
        const Charge c = charge(u, voucher, true);
        holdMoved(u, number, voucher.lines, c.rekId);
        // The stored rows are reversed only after every row they touch is held.
        reverseVoucher(u, number);
        Voucher v = voucher;
        v.number = number;
        writeVoucher(u, v, c);
        return {Result::Saved, number, {}};
    });
}

PaymentVoucherStore::Outcome PaymentVoucherStore::deleteVoucher(const QString &numberIn)
{
    const QString number = numberIn.trimmed();
    return run(QStringLiteral("Err Id "), [&](UnitOfWork &u) -> Outcome {
        holdUnchanged(u, number);
        // A delete keys no lines and no account, so only the stored voucher's invoices, partners
        // and account are held.
        holdMoved(u, number, {}, QString());
        reverseVoucher(u, number);
        return {Result::Saved, number, {}};
    });
}

} // namespace lumerak
