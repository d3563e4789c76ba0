/*
 * Builds the return screen's two searches from one query builder. It supplies the criteria texts,
 * maps a chosen text back to a Criterion, and hands both the invoice and the return select to run.
 * run appends at most one bound condition, then wraps the SQL in a PagedQuery ordered by customer,
 * date and number, whose rows foundOf turns into Found records. invoices and returns take next(0)
 * of those same pages in a single call.
 */
#include "sales/SalesReturnSearch.h"

namespace lumerak {

QStringList SalesReturnSearch::returnCriteria(bool indonesian)
{
    // Only the first entry differs by language. criterionOf maps both Return No. and Return ID to
    // Number.
    return {indonesian ? QStringLiteral("Return No.") : QStringLiteral("Return ID"), QStringLiteral("Return Date"),
            QStringLiteral("Customer Name"), QStringLiteral("Customer Code")};
}

QStringList SalesReturnSearch::invoiceCriteria()
{
    // These names are plural, and criterionOf accepts the singular and plural forms alike.
    return {QStringLiteral("Invoice Number"), QStringLiteral("Invoice Date"), QStringLiteral("Customer Names"),
            QStringLiteral("Customer Codes")};
}

SalesReturnSearch::Criterion SalesReturnSearch::criterionOf(const QString &text)
{
    // The text is trimmed and upper-cased before matching. Any other text, an empty one included,
    // gives Everything, which adds no condition at all.
    const QString t = text.trimmed().toUpper();
    if (t == QLatin1String("INVOICE NUMBER") || t == QLatin1String("RETURN ID") || t == QLatin1String("RETURN NO."))
        return Number;
    if (t == QLatin1String("INVOICE DATE") || t == QLatin1String("RETURN DATE"))
        return Date;
    if (t == QLatin1String("CUSTOMER NAME") || t == QLatin1String("CUSTOMER NAMES"))
        return CustomerName;
    if (t == QLatin1String("CUSTOMER CODE") || t == QLatin1String("CUSTOMER CODES"))
        return CustomerCode;
    return Everything;
}

namespace {
SalesReturnSearch::Found foundOf(const QVariantList &row)
{
    // Columns are read by position, so every select passed to run must list code, name, number,
    // date and gross in that order.
    return {Db::toText(row.at(0)), Db::toText(row.at(1)), Db::toText(row.at(2)), Db::toDate(row.at(3)),
            Db::toDouble(row.at(4))};
}
} // namespace

SalesReturnSearch::Pages SalesReturnSearch::run(const QString &select, const QString &numberColumn,
                                                const QString &dateColumn, Criterion c, const QString &value,
                                                const QDate &date)
{
    QString sql = select;
    QVariantList values;
    auto like = [&](const QString &column) {
        sql += QStringLiteral(" AND ") + Db::likeAnyCase(column);
        // Each condition is appended with AND, which is why both base selects already end in a
        // WHERE clause. The value is bound as a contains-pattern, never spliced into the SQL.
        values << Db::containsPattern(value);
    };
    switch (c) {
    case Number: like(numberColumn); break;
    case CustomerName: like(QStringLiteral("c.NamaCus")); break;
    case CustomerCode: like(QStringLiteral("c.KodeCus")); break;
    case Date:
        // The day as a range, so a date stored with a time of day still belongs to it.
        sql += QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(dateColumn);
        // Example: 5 March binds 5 March and 6 March, giving date >= 5 March and date < 6 March.
        values << date << date.addDays(1);
        break;
    case Everything: break;
    }
    // By customer, date and number (an index of the document holds the three).
    const QString number = numberColumn.mid(2), day = dateColumn.mid(2);
    return Pages(PagedQuery(m_db, sql, values, {{QStringLiteral("KodeCus"), 0, true}, {day, 3, true}, {number, 2}}), foundOf);
}

SalesReturnSearch::Pages SalesReturnSearch::invoicePages(Criterion c, const QString &value, const QDate &date)
{
    // Cancelled invoices are left out here; deleted ones are not filtered by this select.
    return run(QStringLiteral("SELECT c.KodeCus, c.NamaCus, i.NoInvoice, i.TglInvoice, i.Bruto FROM Customer c "
                              "INNER JOIN Invoice i ON c.KodeCus = i.KodeCus WHERE i.CANCELED = FALSE"),
               QStringLiteral("i.NoInvoice"), QStringLiteral("i.TglInvoice"), c, value, date);
}

SalesReturnSearch::Pages SalesReturnSearch::returnPages(Criterion c, const QString &value, const QDate &date)
{
    // WHERE 1 = 1 filters nothing. It only gives run a clause to append its AND conditions to.
    return run(QStringLiteral("SELECT c.KodeCus, c.NamaCus, r.ReturID, r.TglRetur, r.Bruto FROM Customer c "
                              "INNER JOIN InvoiceRetur r ON c.KodeCus = r.KodeCus WHERE 1 = 1"),
               QStringLiteral("r.ReturID"), QStringLiteral("r.TglRetur"), c, value, date);
}

QList<SalesReturnSearch::Found> SalesReturnSearch::invoices(Criterion c, const QString &value, const QDate &date)
{
    return invoicePages(c, value, date).next(0);
}

QList<SalesReturnSearch::Found> SalesReturnSearch::returns(Criterion c, const QString &value, const QDate &date)
{
    return returnPages(c, value, date).next(0);
}

} // namespace lumerak
