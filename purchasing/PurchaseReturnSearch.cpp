/*
 * Supports the purchase return window's lookup with criterion names, grid captions and paged
 * queries. It queries QryInvSupplier while a return is being keyed and QryInvSupplierRetur while
 * browsing. criterionOf turns the chosen text into a Criterion. invoicePages or returnPages hand
 * their view's own number, date and fallback columns to one shared search, and foundOf maps every
 * result row into a Found.
 */
#include "purchasing/PurchaseReturnSearch.h"

namespace lumerak {

QStringList PurchaseReturnSearch::invoiceCriteria()
{
    return {QStringLiteral("Order Number"), QStringLiteral("Order Date"), QStringLiteral("Vendor Name"),
            QStringLiteral("Vendor Code")};
}

QStringList PurchaseReturnSearch::returnCriteria()
{
    return {QStringLiteral("Return ID"), QStringLiteral("Return Date"), QStringLiteral("Vendor Name"),
            QStringLiteral("Vendor Code")};
}

// keying selects the invoice columns, and each list follows the field order of Found.
QStringList PurchaseReturnSearch::captions(bool keying, bool indonesian)
{
    if (keying)
        return indonesian ? QStringList{"Kode Suplier", "Nama Suplier", "No. P.O.", "Tgl. P.O.", "No.Faktur", "Tgl. Faktur",
                                        "Total"}
                          : QStringList{"Vendor Code", "Vendor Name", "P.O. Number", "P.O. Date", "Invoice Number",
                                        "Invoice Date", "Total"};
    return indonesian ? QStringList{"Kode Suplier", "Nama Suplier", "No. Retur.", "Tgl. Retur", "No.P.O.", "Tgl. P.O",
                                    "Total"}
                      : QStringList{"Vendor Code", "Vendor Name", "Return Number", "Return Date", "P.O. Number",
                                    "P.O. Date", "Total"};
}

PurchaseReturnSearch::Criterion PurchaseReturnSearch::criterionOf(const QString &text)
{
    // The text is trimmed and uppercased first, so " order date " names Date. The first two
    // entries of either list map to the same Number and Date. Any other text, the empty one
    // included, gives Everything.
    const QString t = text.trimmed().toUpper();
    if (t == QLatin1String("ORDER NUMBER") || t == QLatin1String("RETURN ID"))
        return Number;
    if (t == QLatin1String("ORDER DATE") || t == QLatin1String("RETURN DATE"))
        return Date;
    if (t == QLatin1String("VENDOR NAME"))
        return VendorName;
    if (t == QLatin1String("VENDOR CODE"))
        return VendorCode;
    return Everything;
}

namespace {

PurchaseReturnSearch::Found foundOf(const QVariantList &row)
{
    // Positions follow search's SELECT: vendor code and name, number, date, the two view-specific
    // columns, then Total.
    return {Db::toText(row.at(0)), Db::toText(row.at(1)), Db::toText(row.at(2)), Db::toDate(row.at(3)),
            Db::toText(row.at(4)), Db::toDate(row.at(5)), Db::toDouble(row.at(6))};
}

PurchaseReturnSearch::Pages search(Db &db, const QString &view, const QString &columns, const QString &numberColumn,
                                   const QString &dateColumn, const QString &everything, PurchaseReturnSearch::Criterion c,
                                   const QString &value, const QDate &date)
{
    using S = PurchaseReturnSearch;
    // The two view-specific columns take positions 4 and 5, where foundOf reads otherNumber and
    // otherDate.
    QString sql = QStringLiteral("SELECT KodeSup, NamaSup, NoFaktur, TglFaktur, %1, Total FROM %2 WHERE ").arg(columns, view);
    QVariantList values;
    auto like = [&](const QString &column) {
        sql += Db::likeAnyCase(column);
        values << Db::containsPattern(value);
    };
    switch (c) {
    case S::Number: like(numberColumn); break;
    case S::VendorName: like(QStringLiteral("NamaSup")); break;
    case S::VendorCode: like(QStringLiteral("KodeSup")); break;
    // Only this case reads date, and it ignores value; every other case ignores date.
    case S::Date:
        // The day as a range, so a date stored with a time of day still belongs to it.
        sql += QStringLiteral("%1 >= ? AND %1 < ?").arg(dateColumn);
        values << date << date.addDays(1);
        break;
    // Each view passes its own condition: Saldo > 0 for invoices with a balance left, or 1 = 1 for
    // returns so the trailing WHERE stays valid.
    case S::Everything: sql += everything; break;
    }
    // By vendor, date and number (an index of the document holds the three).
    return S::Pages(PagedQuery(db, sql, values,
                               {{QStringLiteral("KodeSup"), 0, true}, {QStringLiteral("TglFaktur"), 3, true}, {QStringLiteral("NoFaktur"), 2}}),
                    foundOf);
}

} // namespace

PurchaseReturnSearch::Pages PurchaseReturnSearch::invoicePages(Criterion c, const QString &value, const QDate &date)
{
    // While keying, Number and Date match NoPO and TglPO rather than the NoFaktur shown in column
    // 2.
    return search(m_db, QStringLiteral("QryInvSupplier"), QStringLiteral("NoFakSup, TglFakturSup"),
                  QStringLiteral("NoPO"), QStringLiteral("TglPO"), QStringLiteral("Saldo > 0"), c, value, date);
}

PurchaseReturnSearch::Pages PurchaseReturnSearch::returnPages(Criterion c, const QString &value, const QDate &date)
{
    return search(m_db, QStringLiteral("QryInvSupplierRetur"), QStringLiteral("NoPO, TglPO"), QStringLiteral("NoFaktur"),
                  QStringLiteral("TglFaktur"), QStringLiteral("1 = 1"), c, value, date);
}

QList<PurchaseReturnSearch::Found> PurchaseReturnSearch::invoices(Criterion c, const QString &value, const QDate &date)
{
    // Builds the same query as invoicePages and takes its rows through next(0).
    return invoicePages(c, value, date).next(0);
}

QList<PurchaseReturnSearch::Found> PurchaseReturnSearch::returns(Criterion c, const QString &value, const QDate &date)
{
    return returnPages(c, value, date).next(0);
}

} // namespace lumerak
