#include "sales/SalesOrderQueries.h"
#include "core/Db.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "documents/ProductLookups.h"
#include "documents/StoredLines.h"
#include "documents/DocumentSearch.h"

namespace lumerak {

namespace {
QDateTime toDateTime(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    QDateTime dt = v.toDateTime();
    if (!dt.isValid()) {
        const QString s = v.toString();
        dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid())
            dt = QDateTime::fromString(s, Qt::ISODate);
    }
    return dt;
}

} // namespace

bool SalesOrderQueries::exists(const QString &number)
{
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM SalesOrder WHERE NoSO = ?"), {number}).toInt() > 0;
}

std::optional<SalesOrderShown> SalesOrderQueries::load(const QString &number)
{
    QSqlQuery q = m_db.query(
        QStringLiteral(
            "SELECT so.NoSO, so.TglSO, so.TglJtp, so.JamTglSO, so.JamTglJtp, so.KodeCus, c.NamaCus, c.Alamat_1, "
            "c.Alamat_2, c.Alamat_3, so.CusPO, so.TglCusPO, so.KodeSales, k.Nama, so.TypeTaxJual, so.nPPN, so.Ket, "
            "so.EXPRESS, so.ShippingAddress1, so.ShippingAddress2, so.ShippingAddress3, so.Bruto, so.Disc, so.Netto, "
            "so.PPN, so.Total, so.Bayar, so.Saldo, so.Expres, so.BILL, so.QC, so.PAID, so.TAKE, so.CANCELED, so.DELETED "
            "FROM SalesOrder so LEFT JOIN Customer c ON c.KodeCus = so.KodeCus "
            "LEFT JOIN Karyawan k ON k.Kode = so.KodeSales WHERE so.NoSO = ?"),
        {number});
    if (!q.next())
        return std::nullopt;
    SalesOrderShown s;
    SalesOrderHeader &h = s.header;
    h.noSO = Db::toText(q.value(0));
    h.tglSO = Db::toDate(q.value(1));
    const QDate jtp = Db::toDate(q.value(2));
    h.tglJtp = jtp.isValid() ? jtp : h.tglSO;
    const QDateTime jam = toDateTime(q.value(3));
    h.jamTglSO = jam.isValid() ? jam : h.tglSO.startOfDay();
    const QDateTime jamJtp = toDateTime(q.value(4));
    h.jamTglJtp = jamJtp.isValid() ? jamJtp : h.tglSO.startOfDay();
    h.kodeCus = Db::toText(q.value(5));
    h.namaCus = Db::toText(q.value(6));
    h.alamat1 = Db::toText(q.value(7));
    h.alamat2 = Db::toText(q.value(8));
    h.alamat3 = Db::toText(q.value(9));
    h.cusPO = Db::toText(q.value(10));
    const QDate po = Db::toDate(q.value(11));
    h.tglCusPO = po.isValid() ? po : h.tglSO;
    h.kodeSales = Db::toText(q.value(12));
    h.namaSales = Db::toText(q.value(13));
    h.typeTaxJual = int(Db::toDouble(q.value(14)));
    h.nPPN = Db::toDouble(q.value(15));
    h.ket = Db::toText(q.value(16));
    h.express = Db::toBool(q.value(17));
    h.ship1 = Db::toText(q.value(18));
    h.ship2 = Db::toText(q.value(19));
    h.ship3 = Db::toText(q.value(20));
    h.bruto = Db::toDouble(q.value(21));
    h.disc = Db::toDouble(q.value(22));
    h.netto = Db::toDouble(q.value(23));
    h.ppn = Db::toDouble(q.value(24));
    h.total = Db::toDouble(q.value(25));
    h.bayar = Db::toDouble(q.value(26));
    h.saldo = Db::toDouble(q.value(27));
    h.expres = Db::toDouble(q.value(28));
    h.bill = Db::toBool(q.value(29));
    h.qc = Db::toBool(q.value(30));
    h.paid = Db::toBool(q.value(31));
    h.take = Db::toBool(q.value(32));
    h.canceled = Db::toBool(q.value(33));
    h.deleted = Db::toBool(q.value(34));
    // A staff code with no employee row keeps the bare code.
    if (!h.kodeSales.isEmpty() && q.value(13).isNull())
        h.namaSales.clear();

    // Shown as keyed: the editor's own columns (see StoredLines).
    StoredLines stored = readStoredLines(m_db, QStringLiteral("SalesOrderDetail"), QStringLiteral("NoSO"), number,
                                         ProductLookups(m_db).units());
    s.lines = std::move(stored.lines);
    s.pieces = stored.pieces;
    return s;
}

SalesOrderQueries::Criterion SalesOrderQueries::criterionOf(const QString &text)
{
    const QString t = text.trimmed().toUpper();
    static const QList<std::pair<const char *, Criterion>> names = {
        {"ORDER NUMBER", OrderNumber},   {"ORDER DATE", OrderDate},       {"PHONE", Phone},
        {"CUSTOMER NAME", CustomerName}, {"CUSTOMER ID", CustomerId},     {"DUE DATE", DueDate},
        {"INVOICE BALANCE GREATER THAN", BalanceGreaterThan},             {"INVOICE NUMBER", InvoiceNumber},
        {"INVOICE DATE", InvoiceDate},   {"DELIVERY DATE", DeliveryDate},
    };
    for (const auto &[name, c] : names)
        if (t == QLatin1String(name))
            return c;
    return NoCriterion;
}

QStringList SalesOrderQueries::criteriaList()
{
    return {QStringLiteral("Order Number"), QStringLiteral("Invoice Number"), QStringLiteral("Customer Name"),
            QStringLiteral("Customer ID"),  QStringLiteral("Phone"),          QStringLiteral("Due Date"),
            QStringLiteral("Order Date"),   QStringLiteral("Invoice Date"),   QStringLiteral("Delivery Date")};
}

QList<SalesOrderQueries::Found> SalesOrderQueries::search(Criterion criterion, const QString &value, const QDate &date,
                                                          double amount, const Statuses &statuses)
{
    DocumentSearch s(QStringLiteral("SELECT NamaCus, KodeCus, NoSO, TglSO, TglJtp, Total, Saldo, PcsTotal, PcsBill, "
                                    "NoInvoice, TglInvoice, Telp FROM QryOrderCustomer"));
    switch (criterion) {
    case OrderNumber: s.contains("NoSO", value); break;
    case InvoiceNumber: s.contains("NoInvoice", value); break;
    case CustomerName: s.contains("NamaCus", value); break;
    case CustomerId: s.contains("KodeCus", value); break;
    case Phone: s.contains("Telp", value); break;
    case OrderDate: s.onDate("TglSO", date); break;
    case DueDate: s.onDate("TglJtp", date); break;
    case InvoiceDate: s.onDateOrNone("TglInvoice", date); break;
    case DeliveryDate: s.onDateOrNone("TglPengambilan", date); break;
    case BalanceGreaterThan: s.condition(QStringLiteral("Saldo > ?"), {amount}); break;
    case NoCriterion: break;
    }
    s.status(statuses.bill, "BILL = TRUE");
    s.status(statuses.pack, "QC = TRUE");
    s.status(statuses.delivery, "TAKE = TRUE");
    s.status(statuses.paid, "PAID = TRUE");
    s.status(statuses.unBill, "BILL = FALSE");
    s.status(statuses.unPack, "QC = FALSE");
    s.status(statuses.unDelivery, "TAKE = FALSE");
    s.status(statuses.unPaid, "PAID = FALSE");

    QList<Found> out;
    QSqlQuery q = m_db.query(s.sql("KodeCus, NoSO"), s.values());
    while (q.next()) {
        Found f;
        f.namaCus = Db::toText(q.value(0));
        f.kodeCus = Db::toText(q.value(1));
        f.noSO = Db::toText(q.value(2));
        f.tglSO = Db::toDate(q.value(3));
        f.tglJtp = Db::toDate(q.value(4));
        f.total = Db::toDouble(q.value(5));
        f.saldo = Db::toDouble(q.value(6));
        f.pcsTotal = Db::toDouble(q.value(7));
        f.pcsBill = Db::toDouble(q.value(8));
        f.noInvoice = Db::toText(q.value(9));
        f.tglInvoice = Db::toDate(q.value(10));
        f.telp = Db::toText(q.value(11));
        out.append(f);
    }
    return out;
}

} // namespace lumerak
