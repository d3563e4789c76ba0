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
    const char *master;     // Bank, Customer, Supplier
    const char *codeColumn; // RekID, KodeCus, KodeSup
    const char *nameColumn; // NamaBank, NamaCus, NamaSup
    const char *monthRows;  // BankSaldo, CustomerSaldo, SupplierSaldo
    const char *movements;  // QueryBank, QueryPiutang, QueryHutang
};

const BookTables &tablesOf(BookBalances::Book book)
{
    static const BookTables t[] = {
        {"Bank", "RekID", "NamaBank", "BankSaldo", "QueryBank"},
        {"Customer", "KodeCus", "NamaCus", "CustomerSaldo", "QueryPiutang"},
        {"Supplier", "KodeSup", "NamaSup", "SupplierSaldo", "QueryHutang"},
    };
    return t[book];
}

QString name(const char *s) { return QString::fromLatin1(s); }

// Debits less credits of a code's movements dated in [from, to); an invalid
// `from` means from the very first movement.
double netMovement(Db &db, const BookTables &t, const QString &code, const QDate &from, const QDate &to)
{
    QString sql = QStringLiteral("SELECT SUM(Debit), SUM(Kredit) FROM ") + name(t.movements) +
                  QStringLiteral(" WHERE ") + name(t.codeColumn) + QStringLiteral(" = ? AND Tanggal < ?");
    QVariantList values{code, to};
    if (from.isValid()) {
        sql += QStringLiteral(" AND Tanggal >= ?");
        values << from;
    }
    QSqlQuery q = db.query(sql, values);
    return q.next() ? Db::toDouble(q.value(0)) - Db::toDouble(q.value(1)) : 0.0;
}

// Month rows are keyed by number; a month is compared as year * 12 + month.
const char *const monthIndex = "(Tahun * 12 + Bulan)";

} // namespace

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
    const int wanted = year * 12 + month;
    Balances b;

    // The nearest month row at or before the month, else the nearest after it.
    auto monthRow = [&](bool before, int *index, double *opening) {
        const QString sql = QStringLiteral("SELECT Bulan, Tahun, SaldoAwal FROM ") + name(t.monthRows) +
                            QStringLiteral(" WHERE ") + name(t.codeColumn) + QStringLiteral(" = ? AND ") +
                            name(monthIndex) + (before ? QStringLiteral(" <= ?") : QStringLiteral(" > ?")) +
                            QStringLiteral(" ORDER BY Tahun ") + (before ? QStringLiteral("DESC") : QStringLiteral("ASC")) +
                            QStringLiteral(", Bulan ") + (before ? QStringLiteral("DESC") : QStringLiteral("ASC"));
        QSqlQuery q = db.query(sql, {code, wanted});
        if (!q.next())
            return false;
        *index = q.value(1).toInt() * 12 + q.value(0).toInt();
        *opening = Db::toDouble(q.value(2));
        return true;
    };
    auto firstDayOf = [](int index) { return QDate((index - 1) / 12, (index - 1) % 12 + 1, 1); };

    int index = 0;
    double rowOpening = 0;
    if (monthRow(true, &index, &rowOpening)) {
        b.opening = rowOpening + (index == wanted ? 0.0 : netMovement(db, t, code, firstDayOf(index), first));
    } else if (monthRow(false, &index, &rowOpening)) {
        b.opening = rowOpening - netMovement(db, t, code, first, firstDayOf(index));
    } else {
        const QVariant stored = db.scalar(QStringLiteral("SELECT SaldoAwal FROM ") + name(t.master) +
                                              QStringLiteral(" WHERE ") + name(t.codeColumn) + QStringLiteral(" = ?"),
                                          {code});
        b.opening = Db::toDouble(stored) + netMovement(db, t, code, QDate(), first);
    }

    QSqlQuery q = db.query(QStringLiteral("SELECT SUM(Debit), SUM(Kredit) FROM ") + name(t.movements) +
                               QStringLiteral(" WHERE ") + name(t.codeColumn) +
                               QStringLiteral(" = ? AND Tanggal >= ? AND Tanggal < ?"),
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
