/*
 * Reads and writes the rows behind the category, unit and special-price setup screens.
 * JenisProdukStore is described declaratively to CodeNameStoreOf: its table, columns, code width,
 * usage queries and report. SatuanStore and SpecialPriceStore map rows to Unit and Option structs
 * by fixed column order. They leave inserts, updates and guarded deletes to their m_rows helper,
 * which is built from the table, the key column and the usage queries. Each usage query counts
 * rows elsewhere that still name a record.
 */
#include "masterdata/ProductSetupStores.h"
#include "core/Formats.h"
#include "core/UnitOfWork.h"

#include <QSqlQuery>

namespace lumerak {

namespace {

// Categories are named by JenisBrg in both Produk and Persediaan.
const QStringList kCategoryUsedBy{QStringLiteral("SELECT COUNT(*) FROM Produk WHERE JenisBrg = ?"),
                                  QStringLiteral("SELECT COUNT(*) FROM Persediaan WHERE JenisBrg = ?")};

const QStringList &unitUsedBy()
{
    // Built once on first call: three Produk unit columns plus nine detail tables, 12 counting
    // queries in all, with names taken only from the fixed lists here.
    static const QStringList sql = [] {
        QStringList out;
        // Products carry the symbol as their stock, purchase and sales unit.
        for (const char *column : {"Satuan", "SatuanBeli", "SatuanJual"})
            out << QStringLiteral("SELECT COUNT(*) FROM Produk WHERE %1 = ?").arg(QLatin1String(column));
        for (const char *table : {"SalesOrderDetail", "InvoiceDetail", "PODetail", "FakturDetail", "FakturReturDetail",
                                  "InvoiceReturDetail", "QCDetail", "CollectedDetail", "MaterialRequestDetail"})
            out << QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Satuan = ?").arg(QLatin1String(table));
        return out;
    }();
    return sql;
}

// TRIM on the stored side matches the trimmed code these queries are given.
const QStringList kOptionUsedBy{QStringLiteral("SELECT COUNT(*) FROM SalesOrderDetail WHERE TRIM(SpecialPrice) = ?"),
                                QStringLiteral("SELECT COUNT(*) FROM InvoiceDetail WHERE TRIM(SpecialPrice) = ?")};

} // namespace

// ---- categories ------------------------------------------------------------

JenisProdukStore::JenisProdukStore(Db &db)
    : CodeNameStoreOf(db, {.table = QStringLiteral("JenisProduk"),
                           .codeColumn = QStringLiteral("KodeJenisProduk"),
                           .nameColumn = QStringLiteral("JenisProduk"),
                           .usedBy = kCategoryUsedBy,
                           .codeWidth = 5,
                           .lookUpInCapitals = true,
                           .printRequest = &JenisProdukStore::printRequest})
{
}

ReportRequest JenisProdukStore::printRequest()
{
    ReportRequest r;
    r.reportName = QStringLiteral("JenisProduk");
    // LEFT JOIN keeps categories that have no products, and COUNT(Produk.KodeBrg) gives them 0
    // because it counts only non-null keys.
    r.sql = QStringLiteral("SELECT JenisProduk.KodeJenisProduk, JenisProduk.JenisProduk, COUNT(Produk.KodeBrg) AS Jumlah "
                           "FROM JenisProduk LEFT JOIN Produk ON JenisProduk.KodeJenisProduk = Produk.JenisBrg "
                           "GROUP BY JenisProduk.KodeJenisProduk, JenisProduk.JenisProduk "
                           "ORDER BY JenisProduk.KodeJenisProduk");
    r.windowTitle = QStringLiteral("Daftar Jenis Produk Dan Jasa");
    return r;
}

// ---- units -----------------------------------------------------------------

namespace {
SatuanStore::Unit readUnit(const QSqlQuery &q)
{
    // Reads by position, so the SELECT in find and list must keep the order Satuan, Simbol,
    // Dimensi, Label1, Label2, Label3; a null Dimensi reads as 0.
    SatuanStore::Unit u;
    u.satuan = Db::toText(q.value(0));
    u.simbol = Db::toText(q.value(1));
    u.dimensi = q.value(2).toInt();
    u.label1 = Db::toText(q.value(3));
    u.label2 = Db::toText(q.value(4));
    u.label3 = Db::toText(q.value(5));
    return u;
}
} // namespace

std::optional<SatuanStore::Unit> SatuanStore::find(const QString &satuan)
{
    QSqlQuery q = m_db.query(
        QStringLiteral("SELECT Satuan, Simbol, Dimensi, Label1, Label2, Label3 FROM TbSatuan WHERE Satuan = ?"), {satuan});
    // No row for the code gives an empty optional, which the screens treat as not found.
    if (!q.next())
        return std::nullopt;
    return readUnit(q);
}

QList<SatuanStore::Unit> SatuanStore::list()
{
    QList<Unit> out;
    QSqlQuery q = m_db.query(QStringLiteral("SELECT Satuan, Simbol, Dimensi, Label1, Label2, Label3 FROM TbSatuan "
                                            "ORDER BY Satuan"));
    while (q.next())
        out.append(readUnit(q));
    return out;
}

SatuanStore::SatuanStore(Db &db)
    : m_db(db)
    , m_rows(db, QStringLiteral("TbSatuan"), QStringLiteral("Satuan"), unitUsedBy())
{
}

SetupSave SatuanStore::RekamData(const Unit &u)
{
    // insertNew gets the code for its existence check, then the bound values in the order of the
    // placeholders.
    return m_rows.insertNew(u.satuan,
                     QStringLiteral("INSERT INTO TbSatuan (Satuan, Simbol, Dimensi, Label1, Label2, Label3) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {u.satuan, u.simbol, u.dimensi, u.label1.trimmed(), u.label2.trimmed(), u.label3});
}

SetupSave SatuanStore::RekamData2(const Unit &u)
{
    // The key comes last in the bound values to match the WHERE clause.
    return m_rows.updateExisting(QStringLiteral("UPDATE TbSatuan SET Simbol = ?, Dimensi = ?, Label1 = ?, Label2 = ?, "
                                         "Label3 = ? WHERE Satuan = ?"),
                          {u.simbol, u.dimensi, u.label1, u.label2, u.label3, u.satuan});
}

SetupDelete SatuanStore::deletable(const QString &satuan)
{
    const auto u = find(satuan);
    // The usage queries compare product and line units by symbol, so the unit's symbol is passed
    // rather than its code; an unknown code passes an empty QString.
    return m_rows.deletable(satuan, u ? u->simbol : QString());
}

SetupDelete SatuanStore::remove(const QString &satuan)
{
    // The symbol is read inside the unit of work, just before the removal, for the usage check;
    // the failure text is written into m_failure for the screen to show.
    return m_rows.remove(
        satuan,
        [&satuan](UnitOfWork &u) {
            return Db::toText(u.scalar(QStringLiteral("SELECT Simbol FROM TbSatuan WHERE Satuan = ?"), {satuan}));
        },
        &m_failure);
}

ReportRequest SatuanStore::printRequest()
{
    ReportRequest r;
    r.reportName = QStringLiteral("Dimensi");
    r.sql = QStringLiteral("SELECT Satuan, Simbol, Dimensi, Label1, Label2, Label3 FROM TbSatuan ORDER BY Satuan");
    r.windowTitle = QStringLiteral("Unit Setup");
    return r;
}

// ---- special prices --------------------------------------------------------

namespace {
SpecialPriceStore::Option readOption(const QSqlQuery &q)
{
    SpecialPriceStore::Option o;
    o.kode = Db::toText(q.value(0));
    o.description = Db::toText(q.value(1));
    o.type = q.value(2).toInt();
    o.range = q.value(3).toInt();
    o.nilai = Db::toDouble(q.value(4));
    return o;
}
// Shared by find and list, so readOption's positions 0 to 4 stay in step with both queries.
const char *const kOptionColumns = "Kode, Description, Type, Range, Nilai";
} // namespace

std::optional<SpecialPriceStore::Option> SpecialPriceStore::find(const QString &kode)
{
    QSqlQuery q = m_db.query(QStringLiteral("SELECT %1 FROM SpecialPrice WHERE Kode = ?").arg(QLatin1String(kOptionColumns)),
                             {kode});
    if (!q.next())
        return std::nullopt;
    return readOption(q);
}

QList<SpecialPriceStore::Option> SpecialPriceStore::list()
{
    QList<Option> out;
    QSqlQuery q = m_db.query(QStringLiteral("SELECT %1 FROM SpecialPrice ORDER BY Kode").arg(QLatin1String(kOptionColumns)));
    while (q.next())
        out.append(readOption(q));
    return out;
}

SpecialPriceStore::SpecialPriceStore(Db &db)
    : m_db(db)
    , m_rows(db, QStringLiteral("SpecialPrice"), QStringLiteral("Kode"), kOptionUsedBy)
{
}

SetupSave SpecialPriceStore::RekamData(const Option &o, const QString &kodePerusahaan, const QString &kodeCabang)
{
    // The value is rounded with Formats::roundHalfAway before storing; the company and branch
    // codes fill the last two columns.
    return m_rows.insertNew(o.kode,
                     QStringLiteral("INSERT INTO SpecialPrice (Kode, Description, Type, Range, Nilai, KodePerusahaan, "
                                    "KodeCabang) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {o.kode, o.description, o.type, o.range, Formats::roundHalfAway(o.nilai), kodePerusahaan,
                      kodeCabang});
}

SetupSave SpecialPriceStore::RekamData2(const Option &o)
{
    // An update leaves KodePerusahaan and KodeCabang untouched.
    return m_rows.updateExisting(QStringLiteral("UPDATE SpecialPrice SET Description = ?, Type = ?, Range = ?, Nilai = ? "
                                         "WHERE Kode = ?"),
                          {o.description, o.type, o.range, Formats::roundHalfAway(o.nilai), o.kode});
}

SetupDelete SpecialPriceStore::deletable(const QString &kode)
{
    // The trimmed code is the value the TRIM(SpecialPrice) usage queries compare.
    return m_rows.deletable(kode, kode.trimmed());
}

SetupDelete SpecialPriceStore::remove(const QString &kode)
{
    const QString value = kode.trimmed();
    // The lambda returns the trimmed code computed up front and reads nothing from the unit of
    // work.
    return m_rows.remove(kode, [&value](UnitOfWork &) { return value; }, &m_failure);
}

ReportRequest SpecialPriceStore::printRequest(const QStringList &namaOpsiHarga)
{
    ReportRequest r;
    r.reportName = QStringLiteral("SpecialPrice");
    // The kind by its caption, and where the option applies.
    r.sql = QStringLiteral("SELECT Kode, Description, Type, CASE Type WHEN 1 THEN ? WHEN 2 THEN ? WHEN 3 THEN ? "
                           "WHEN 4 THEN ? WHEN 5 THEN ? ELSE '' END AS NamaType, Range, "
                           "CASE WHEN Range = 1 THEN 'Per Item' ELSE 'Per Nota' END AS NamaRange, Nilai "
                           "FROM SpecialPrice ORDER BY Kode");
    // One caption per placeholder, types 1 to 5 in order. QStringList::value gives an empty string
    // past the list's end, so with only four entries (indices 0 to 3), types 4 and 5 print blank.
    for (int i = 1; i <= 5; ++i)
        r.values << namaOpsiHarga.value(i);
    r.windowTitle = QStringLiteral("Configure Sales Price Option");
    return r;
}

} // namespace lumerak
