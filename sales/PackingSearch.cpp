/*
 * Builds a paged search of invoices or orders by one named criterion for the packing and delivery
 * screens, and turns each row read into a Row. findPages matches the criterion text against the
 * target's list. One small builder then sets the WHERE text and binds the typed value. When a
 * latest-date criterion needs an outer filter, the invoice query is wrapped in one. If a typed
 * date or number does not read, the search is refused with a message before any query runs. Both
 * SELECTs give the same fourteen columns in the same order, which rowOf reads by position; find
 * reads through findPages.
 */
#include "sales/PackingSearch.h"

#include "core/AppState.h"
#include "core/DatePattern.h"
#include "core/Helpers.h"
#include "core/Prompter.h"

#include <QLocale>
#include <cmath>

namespace lumerak {

// The order target's fixed condition for packing is billed, not yet packed (QC), and neither
// cancelled nor deleted. It is always ANDed onto the order query, so it must use the alias o.
QString PackingSearch::packingOrders()
{
    return QStringLiteral("o.CANCELED = FALSE AND o.DELETED = FALSE AND o.BILL = TRUE AND o.QC = FALSE");
}

// Differs from packingOrders in wanting QC set and TAKE clear, so only packed orders not yet taken
// are listed.
QString PackingSearch::deliveryOrders()
{
    return QStringLiteral("o.CANCELED = FALSE AND o.DELETED = FALSE AND o.BILL = TRUE AND o.QC = TRUE AND o.TAKE = FALSE");
}

// A caller-given condition leaves m_screen at Packing, so criteria() offers the packing screen's
// names.
PackingSearch::PackingSearch(Db &db, QString orderCondition) : m_db(db), m_orderCondition(std::move(orderCondition)) {}

// A Delivery screen gets deliveryOrders(); any other screen gets packingOrders().
PackingSearch::PackingSearch(Db &db, Screen screen)
    : m_db(db), m_orderCondition(screen == Delivery ? deliveryOrders() : packingOrders()), m_screen(screen)
{
}

// The order target has one list for both screens, while the invoice target's list depends on the
// screen. These names must equal findPages' comparisons exactly, including the two blanks inside
// "Packaging  Date".
QStringList PackingSearch::criteria(Target target, Screen screen)
{
    if (target == Orders)
        return {QStringLiteral("S.O Number"),    QStringLiteral("S.O Date"),    QStringLiteral("Customer Name"),
                QStringLiteral("Customer ID"),   QStringLiteral("Phone"),       QStringLiteral("Finished Date")};
    if (screen == Delivery)
        return {QStringLiteral("S.O Number"),     QStringLiteral("S.O Date"),      QStringLiteral("Invoice Number"),
                QStringLiteral("Invoice Date"),   QStringLiteral("Customer Name"), QStringLiteral("Customer ID"),
                QStringLiteral("Phone"),          QStringLiteral("Un-Delivered"),  QStringLiteral("Finished Date"),
                QStringLiteral("Delivered Date"), QStringLiteral("Packaging  Date"),
                QStringLiteral("Invoice Balance Greater Than")};
    return {QStringLiteral("S.O Number"),    QStringLiteral("S.O Date"),      QStringLiteral("Invoice Number"),
            QStringLiteral("Invoice Date"),  QStringLiteral("Customer Name"), QStringLiteral("Customer ID"),
            QStringLiteral("Phone"),         QStringLiteral("Finished Date"), QStringLiteral("Take Date"),
            QStringLiteral("Packaging  Date"), QStringLiteral("Un-Packaging")};
}

// Unreadable text gives an invalid QDate, which the date criteria test.
QDate PackingSearch::readDate(const QString &text)
{
    return DatePattern::readDate(text, AppState::instance().FormatTanggal);
}

namespace {
// Reads by position, so both SELECTs must keep this order: name, customer code, number, date, due
// date, total, balance, pieces, pieces left, other document, its date, phone, packing date, take
// date.
PackingSearch::Row rowOf(const QVariantList &v)
{
    PackingSearch::Row r;
    r.namaCus = Db::toText(v.at(0));
    r.kodeCus = Db::toText(v.at(1));
    r.number = Db::toText(v.at(2));
    r.date = Db::toDate(v.at(3));
    r.tglJtp = Db::toDate(v.at(4));
    r.total = Db::toDouble(v.at(5));
    r.saldo = Db::toDouble(v.at(6));
    r.pcsTotal = Db::toDouble(v.at(7));
    r.sisa = Db::toDouble(v.at(8));
    r.other = Db::toText(v.at(9));
    r.otherDate = Db::toDate(v.at(10));
    r.telp = Db::toText(v.at(11));
    r.tglQc = Db::toDate(v.at(12));
    r.tglPengambilan = Db::toDate(v.at(13));
    return r;
}
// An invoice row shows its own number as the invoice.
PackingSearch::Row invoiceRowOf(const QVariantList &v)
{
    PackingSearch::Row r = rowOf(v);
    r.invoice = r.number;
    return r;
}
// An order's row shows its pieces left in both piece columns.
PackingSearch::Row orderRowOf(const QVariantList &v)
{
    PackingSearch::Row r = rowOf(v);
    // The order query gives Sisa as NULL, so the left pieces computed into PcsTotal are copied
    // over it.
    r.sisa = r.pcsTotal;
    // The invoice shown is the order's highest-numbered invoice, read from the tenth column.
    r.invoice = r.other;
    return r;
}
} // namespace

std::optional<PackingSearch::Pages> PackingSearch::findPages(Target target, const QString &criterionText,
                                                             const QString &value)
{
    // The criterion named (letter case and outer blanks do not count); -1 for none.
    const QStringList names = criteria(target, m_screen);
    int c = -1;
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(criterionText.trimmed(), Qt::CaseInsensitive) == 0)
            c = i;
    // With no match, name stays empty and no builder runs. The query then has no typed filter: it
    // finds every invoice, or every order meeting the fixed condition.
    const QString name = c < 0 ? QString() : names[c];

    QVariantList values;
    QString where;
    // Each builder sets the whole WHERE text and appends its one bound value; the if chains below
    // run at most one of them per search.
    auto contains = [&](const QString &column) {
        where = Db::likeAnyCase(column);
        values << Db::containsPattern(value);
    };
    auto startsWith = [&](const QString &column) {
        where = Db::likeAnyCase(column);
        values << Db::startsWithPattern(value);
    };
    bool badDate = false;
    // An unreadable date is still bound, but badDate makes findPages return before the query runs.
    auto onDate = [&](const QString &column) {
        const QDate d = readDate(value);
        badDate = !d.isValid();
        where = column + QStringLiteral(" = ?");
        values << d;
    };

    bool badNumber = false;
    auto above = [&](const QString &column) {
        double n = 0;
        // The text must read as a number and be finite. The value binds as a strict lower bound,
        // so "0" finds every invoice with a positive balance.
        badNumber = !IsNumeric(value, &n) || !std::isfinite(n);
        where = column + QStringLiteral(" > ?");
        values << n;
    };

    // The documents are found on their own and their customer's columns, in
    // the order of an index; only the rows read get their figures (pieces,
    // the latest invoice, packing and delivery). A criterion on a latest date
    // filters the rows found, and reads only the documents with such a date.
    QString sql;
    QVariantList figureValues;
    QString figures;
    // A readable date limits the inner query to invoices with a packing or take on that day. The
    // outer filter then keeps only those whose latest such date is that day. For example, an
    // invoice packed on the 2nd and again on the 5th is dropped by a search for the 2nd. Any other
    // text, empty included, is no error: it keeps rows whose latest date is null or before
    // 1900-01-01.
    auto onLatest = [&](const QString &column, const char *table, const char *dateColumn) {
        const QDate d = readDate(value);
        if (d.isValid()) {
            where = QStringLiteral("q.NoInvoice IN (SELECT NoInvoice FROM %1 WHERE %2 = ?)")
                        .arg(QLatin1String(table), QLatin1String(dateColumn));
            values << d;
            figures = column + QStringLiteral(" = ?");
            figureValues << d;
        } else {
            figures = QStringLiteral("(%1 IS NULL OR %1 < ?)").arg(column);
            figureValues << QDate(1900, 1, 1);
        }
    };
    // Sums the expression given for %1, times Qty2 (1 when null), over one invoice's lines, or
    // gives 0 when it has none. For example, Qty 3, Qty2 2 and ItemAmbil 1 give 6 pieces and
    // (3-1)*2 = 4 left.
    const QString pieces = QStringLiteral("COALESCE((SELECT SUM(%1 * COALESCE(d.Qty2, 1)) FROM InvoiceDetail d "
                                          "WHERE d.NoInvoice = q.NoInvoice), 0.0)");
    QList<PagedQuery::Key> keys;
    if (target == Orders) {
        // The pieces still to deliver: ordered, less delivered on the order's invoices not cancelled.
        const QString latest = QStringLiteral("(SELECT MAX(x.NoInvoice) FROM Invoice x WHERE x.CusPO = o.NoSO)");
        sql = QStringLiteral(
                  "SELECT c.NamaCus, o.KodeCus, o.NoSO, o.TglSO, o.TglJtp, o.Total, o.Saldo, "
                  "COALESCE((SELECT SUM(d.Qty * COALESCE(d.Qty2, 1)) FROM SalesOrderDetail d WHERE d.NoSO = o.NoSO), 0.0) - "
                  "COALESCE((SELECT SUM(d.ItemAmbil * COALESCE(d.Qty2, 1)) FROM InvoiceDetail d INNER JOIN Invoice iv "
                  "ON iv.NoInvoice = d.NoInvoice WHERE iv.CusPO = o.NoSO AND iv.CANCELED = FALSE), 0.0) AS PcsTotal, "
                  "NULL AS Sisa, %1 AS NoInvoice, (SELECT i.TglInvoice FROM Invoice i WHERE i.NoInvoice = %1) AS TglInvoice, "
                  "c.Telp, NULL AS TglQc, NULL AS TglPengambilan "
                  "FROM SalesOrder o LEFT JOIN Customer c ON c.KodeCus = o.KodeCus")
                  .arg(latest);
        if (name == QLatin1String("S.O Number")) contains(QStringLiteral("o.NoSO"));
        else if (name == QLatin1String("S.O Date")) onDate(QStringLiteral("o.TglSO"));
        else if (name == QLatin1String("Phone")) startsWith(QStringLiteral("c.Telp"));
        else if (name == QLatin1String("Customer Name")) contains(QStringLiteral("c.NamaCus"));
        else if (name == QLatin1String("Customer ID")) contains(QStringLiteral("o.KodeCus"));
        else if (name == QLatin1String("Finished Date")) onDate(QStringLiteral("o.TglJtp"));
        // The fixed condition is always added, in parentheses, so an OR inside it cannot escape
        // the AND with the typed filter.
        sql += QStringLiteral(" WHERE ") + (where.isEmpty() ? QString() : where + QStringLiteral(" AND ")) +
               QLatin1Char('(') + m_orderCondition + QLatin1Char(')');
        // The key indexes are positions in the SELECT: 1 customer code, 3 order date, 2 order
        // number.
        keys = {{QStringLiteral("KodeCus"), 1, true}, {QStringLiteral("TglSO"), 3, true}, {QStringLiteral("NoSO"), 2}};
    } else {
        // One row per invoice: its latest packing and delivery dates.
        sql = QStringLiteral(
                  "SELECT c.NamaCus, q.KodeCus, q.NoInvoice, q.TglInvoice, q.TglJtp, q.Total, q.Saldo, %1 AS PcsTotal, "
                  "%2 AS Sisa, q.CusPO, q.TglOrder, c.Telp, "
                  "(SELECT MAX(p.TglQC) FROM QC p WHERE p.NoInvoice = q.NoInvoice) AS TglQc, "
                  "(SELECT MAX(t.TglPengambilan) FROM Collected t WHERE t.NoInvoice = q.NoInvoice) AS TglPengambilan "
                  "FROM Invoice q LEFT JOIN Customer c ON c.KodeCus = q.KodeCus")
                  .arg(pieces.arg(QStringLiteral("d.Qty")), pieces.arg(QStringLiteral("(d.Qty - d.ItemAmbil)")));
        if (name == QLatin1String("Invoice Number")) contains(QStringLiteral("q.NoInvoice"));
        else if (name == QLatin1String("Invoice Date")) onDate(QStringLiteral("q.TglInvoice"));
        else if (name == QLatin1String("S.O Number")) contains(QStringLiteral("q.CusPO"));
        else if (name == QLatin1String("S.O Date")) onDate(QStringLiteral("q.TglOrder"));
        else if (name == QLatin1String("Phone")) startsWith(QStringLiteral("c.Telp"));
        else if (name == QLatin1String("Customer Name")) contains(QStringLiteral("c.NamaCus"));
        else if (name == QLatin1String("Customer ID")) contains(QStringLiteral("q.KodeCus"));
        else if (name == QLatin1String("Finished Date")) onDate(QStringLiteral("q.TglJtp"));
        else if (name == QLatin1String("Un-Packaging"))
            where = pieces.arg(QStringLiteral("d.Qty")) + QStringLiteral(" - ") + pieces.arg(QStringLiteral("d.ItemQC")) +
                    QStringLiteral(" > 0");
        else if (name == QLatin1String("Packaging  Date")) onLatest(QStringLiteral("TglQc"), "QC", "TglQC");
        else if (name == QLatin1String("Take Date") || name == QLatin1String("Delivered Date"))
            onLatest(QStringLiteral("TglPengambilan"), "Collected", "TglPengambilan");
        else if (name == QLatin1String("Un-Delivered"))
            where = pieces.arg(QStringLiteral("d.Qty")) + QStringLiteral(" - ") + pieces.arg(QStringLiteral("d.ItemAmbil")) +
                    QStringLiteral(" > 0");
        else if (name == QLatin1String("Invoice Balance Greater Than")) above(QStringLiteral("q.Saldo"));
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where;
        // TglQc and TglPengambilan are SELECT aliases, usable only outside it, so the query is
        // wrapped. The inner placeholder comes before the outer one, matching values +
        // figureValues.
        if (!figures.isEmpty())
            sql = QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") f WHERE ") + figures;
        // The same positions hold through SELECT *, which keeps the inner column order.
        keys = {{QStringLiteral("KodeCus"), 1, true}, {QStringLiteral("TglInvoice"), 3, true}, {QStringLiteral("NoInvoice"), 2}};
    }
    // Both refusals come after the SQL text is built but before any query runs.
    if (badNumber) {
        Prompter::get().tell(AppState::instance().PesanNumerik, AppState::instance().NamaAplikasi);
        return std::nullopt;
    }
    if (badDate) {
        const AppState &a = AppState::instance();
        // The example shows today's date in the user's format.
        Prompter::get().tell(QStringLiteral("Invalid date format,") + QLatin1Char('\n') + QStringLiteral("Example : ") +
                                 a.formatDate(QDate::currentDate()),
                             a.NamaAplikasi);
        return std::nullopt;
    }

    // The row reader follows the target, so order rows get orderRowOf's adjustments.
    return Pages(PagedQuery(m_db, sql, values + figureValues, keys), target == Orders ? orderRowOf : invoiceRowOf);
}

std::optional<QList<PackingSearch::Row>> PackingSearch::find(Target target, const QString &criterion, const QString &value)
{
    std::optional<Pages> pages = findPages(target, criterion, value);
    // Nothing comes back only when findPages refused and told why.
    if (!pages)
        return std::nullopt;
    return pages->next(0);
}

} // namespace lumerak
