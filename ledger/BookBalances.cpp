#include "ledger/BookBalances.h"
#include "ledger/ReportChoice.h"
#include "core/Db.h"
#include "core/Helpers.h"

#include <QDate>

#include <algorithm>

namespace lumerak {

namespace {

// Amounts are read as doubles whatever the saved query's first row holds (a
// literal 0 there would make the driver read the column as whole numbers).
// Where each book keeps its things.
struct BookTables {
    const char *master;     // Bank, Customer, Supplier, Produk
    const char *codeColumn; // RekID, KodeCus, KodeSup, KodeBrg
    const char *nameColumn; // NamaBank, NamaCus, NamaSup, NamaBrg
    const char *current;    // the stored current balance: SaldoAkhir, OnHand
    const char *movements;  // QueryBank, QueryPiutang, QueryHutang, Persediaan
    const char *debit;      // what a movement adds: Debit, Qty1
    const char *credit;     // what it takes off: Kredit, Qty2
};

const BookTables &tablesOf(BookBalances::Book book)
{
    static const BookTables t[] = {
        {"Bank", "RekID", "NamaBank", "SaldoAkhir", "QueryBank", "Debit", "Kredit"},
        {"Customer", "KodeCus", "NamaCus", "SaldoAkhir", "QueryPiutang", "Debit", "Kredit"},
        {"Supplier", "KodeSup", "NamaSup", "SaldoAkhir", "QueryHutang", "Debit", "Kredit"},
        {"Produk", "KodeBrg", "NamaBrg", "OnHand", "Persediaan", "Qty1", "Qty2"},
    };
    return t[book];
}

QString name(const char *s) { return QString::fromLatin1(s); }

// The balance rule: each code's stored current balance less what its
// movements dated on or after the bound date (the first value) added.
// With `oneCode` the movements are narrowed to a second value.
BookBalances::BalanceJoin balanceJoinOf(const BookTables &t, bool oneCode, const QString &netTable = QString())
{
    const QString code = name(t.codeColumn);
    const QString narrow = oneCode ? QStringLiteral(" AND %1 = ?").arg(code) : QString();
    BookBalances::BalanceJoin j;
    j.current = name(t.current);
    // Grouped by the code cast to text rather than the bare column: SQLite
    // would otherwise read the whole movement table in code order through the
    // code index to spare a sort, where the date index finds the few
    // movements after the day. The cast keeps the column a text, so SQLite
    // still indexes the grouped rows for the join.
    j.netAfter = QStringLiteral("SELECT CAST(%1 AS VARCHAR) AS Kode, SUM(%2) - SUM(%3) AS Net FROM %4 "
                                "WHERE Tanggal >= ?%5 GROUP BY CAST(%1 AS VARCHAR)")
                     .arg(code, name(t.debit), name(t.credit), name(t.movements), narrow);
    j.movedAfter = QStringLiteral("SELECT CAST(%1 AS VARCHAR) AS Kode, COALESCE(%2, 0.0) - COALESCE(%3, 0.0) AS Net "
                                  "FROM %4 WHERE Tanggal >= ?%5")
                       .arg(code, name(t.debit), name(t.credit), name(t.movements), narrow);
    const QString net = netTable.isEmpty() ? QStringLiteral("(%1)").arg(j.netAfter) : netTable;
    j.from = QStringLiteral("%1 m LEFT JOIN %2 a ON a.Kode = m.%3").arg(name(t.master), net, code);
    j.balance = QStringLiteral("(m.%1 - COALESCE(a.Net, 0.0))").arg(j.current);
    return j;
}

// The rule as a derived table (Kode, Saldo); `oneCode` narrows the codes to a
// second value too.
QString balanceRule(const BookTables &t, bool oneCode)
{
    const BookBalances::BalanceJoin j = balanceJoinOf(t, oneCode);
    return QStringLiteral("SELECT m.%1 AS Kode, %2 AS Saldo FROM %3%4")
        .arg(name(t.codeColumn), j.balance, j.from,
             oneCode ? QStringLiteral(" WHERE m.%1 = ?").arg(name(t.codeColumn)) : QString());
}

// Debits less credits of a code's movements dated before `to`.
double netBefore(Db &db, const BookTables &t, const QString &code, const QDate &to)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT SUM(%1), SUM(%2) FROM %3 WHERE %4 = ? AND Tanggal < ?")
                               .arg(name(t.debit), name(t.credit), name(t.movements), name(t.codeColumn)),
                           {code, to});
    return q.next() ? Db::toDouble(q.value(0)) - Db::toDouble(q.value(1)) : 0.0;
}

} // namespace

BookBalances::BalanceJoin BookBalances::balanceJoin(Book book, const QString &netTable)
{
    return balanceJoinOf(tablesOf(book), false, netTable);
}

QString BookBalances::codeOf(Book book, const QString &entry)
{
    // Partner codes are seven characters and their entries are filled to
    // twelve, so the first ten characters always hold the whole code.
    return book == CashBank ? ReportChoice::codeOf(entry) : entry.left(10).trimmed();
}

BookBalances::Balances BookBalances::compute(Db &db, Book book, const QString &code, int month, int year)
{
    const BookTables &t = tablesOf(book);
    const QDate first = ReportChoice::firstDay(month, year);
    const QDate after = ReportChoice::firstDayAfter(month, year);
    Balances b;

    QSqlQuery opening = db.query(balanceRule(t, true), {first, code, code});
    if (opening.next())
        b.opening = Db::toDouble(opening.value(1));
    else // a code without its master row has only its movements
        b.opening = netBefore(db, t, code, first);

    QSqlQuery q = db.query(QStringLiteral("SELECT SUM(%1), SUM(%2) FROM %3 WHERE %4 = ? AND Tanggal >= ? AND Tanggal < ?")
                               .arg(name(t.debit), name(t.credit), name(t.movements), name(t.codeColumn)),
                           {code, first, after});
    if (q.next()) {
        b.debit = Db::toDouble(q.value(0));
        b.credit = Db::toDouble(q.value(1));
    }
    return b;
}

QStringList BookBalances::entries(Db &db, Book book)
{
    const BookTables &t = tablesOf(book);
    QStringList out;
    QSqlQuery q = db.query(QStringLiteral("SELECT ") + name(t.codeColumn) + QStringLiteral(", ") + name(t.nameColumn) +
                           QStringLiteral(" FROM ") + name(t.master) + QStringLiteral(" ORDER BY ") + name(t.codeColumn));
    while (q.next())
        out << ReportChoice::entry(Db::toText(q.value(0)), Db::toText(q.value(1)), 12);
    return out;
}

static QList<int> datePart(Db &db, BookBalances::Book book, bool month)
{
    // Dates are read back and split here: the engines name the month of a
    // date differently, and the list is small (one entry per distinct date).
    QSqlQuery q = db.query(QStringLiteral("SELECT Tanggal FROM ") + name(tablesOf(book).movements) +
                           QStringLiteral(" WHERE Tanggal IS NOT NULL GROUP BY Tanggal"));
    QList<int> out;
    while (q.next()) {
        const QDate d = Db::toDate(q.value(0));
        if (!d.isValid())
            continue;
        const int v = month ? d.month() : d.year();
        if (!out.contains(v))
            out << v;
    }
    std::sort(out.begin(), out.end());
    return out;
}

QList<int> BookBalances::months(Db &db, Book book) { return datePart(db, book, true); }
QList<int> BookBalances::years(Db &db, Book book) { return datePart(db, book, false); }

ReportRequest BookBalances::request(Db &db, Book book, const QString &code, int month, int year)
{
    const BookTables &t = tablesOf(book);
    const Balances b = compute(db, book, code, month, year);
    ReportRequest r;
    const QVariantList range{code, ReportChoice::firstDay(month, year), ReportChoice::firstDayAfter(month, year)};
    switch (book) {
    case CashBank:
        r.reportName = QStringLiteral("BukuBank");
        r.windowTitle = QStringLiteral("Cash And Bank Book");
        r.reportTitle = r.windowTitle;
        r.sql = QStringLiteral("SELECT NamaBank, RekID, NoRek, Tanggal, NoBukti, CAST(Debit AS DOUBLE PRECISION) AS Debit, "
                               "CAST(Kredit AS DOUBLE PRECISION) AS Kredit, JurnalId "
                               "FROM QueryBank WHERE RekID = ? AND Tanggal >= ? AND Tanggal < ? "
                               "ORDER BY Tanggal, NoBukti");
        break;
    case Customer:
        r.reportName = QStringLiteral("BukuPiutang");
        r.windowTitle = QStringLiteral("Customer Payments History ");
        r.reportTitle = QStringLiteral("Customer Payments History");
        r.sql = QStringLiteral("SELECT Customer.KodeCus, Customer.NamaCus, QueryPiutang.NoJurnal, QueryPiutang.Tanggal, "
                               "QueryPiutang.NoBukti, CAST(QueryPiutang.Debit AS DOUBLE PRECISION) AS Debit, "
                               "CAST(QueryPiutang.Kredit AS DOUBLE PRECISION) AS Kredit "
                               "FROM Customer INNER JOIN QueryPiutang ON Customer.KodeCus = QueryPiutang.KodeCus "
                               "WHERE Customer.KodeCus = ? AND QueryPiutang.Tanggal >= ? AND QueryPiutang.Tanggal < ? "
                               "ORDER BY QueryPiutang.Tanggal, QueryPiutang.NoBukti");
        break;
    case Vendor:
        r.reportName = QStringLiteral("BukuHutang");
        r.windowTitle = QStringLiteral("Supplier Payment History");
        r.reportTitle = r.windowTitle;
        r.sql = QStringLiteral("SELECT Supplier.KodeSup, Supplier.NamaSup, QueryHutang.NoJurnal, QueryHutang.Tanggal, "
                               "QueryHutang.NoBukti, CAST(QueryHutang.Debit AS DOUBLE PRECISION) AS Debit, "
                               "CAST(QueryHutang.Kredit AS DOUBLE PRECISION) AS Kredit "
                               "FROM Supplier INNER JOIN QueryHutang ON Supplier.KodeSup = QueryHutang.KodeSup "
                               "WHERE Supplier.KodeSup = ? AND QueryHutang.Tanggal >= ? AND QueryHutang.Tanggal < ? "
                               "ORDER BY QueryHutang.Tanggal, QueryHutang.NoBukti");
        break;
    case Stock: // no book of its own
        break;
    }
    r.values = range;
    const QString nama = Db::toText(db.scalar(QStringLiteral("SELECT ") + name(t.nameColumn) + QStringLiteral(" FROM ") +
                                                  name(t.master) + QStringLiteral(" WHERE ") + name(t.codeColumn) +
                                                  QStringLiteral(" = ?"),
                                              {code}));
    r.parameters = {{QStringLiteral("SaldoAwal"), b.opening},
                    {QStringLiteral("SaldoAkhir"), b.closing()},
                    {QStringLiteral("Kode"), code},
                    {QStringLiteral("Nama"), nama},
                    // The month and year of the book, for the page header.
                    {QStringLiteral("Judul"), QStringLiteral("Period  ") + NamaBulan(qint16(month)).toUpper() +
                                                  QLatin1Char(' ') + QString::number(year)}};
    return r;
}

} // namespace lumerak
