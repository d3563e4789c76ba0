#include "masterdata/ProductSetupStores.h"
#include "core/AppState.h"
#include "core/Formats.h"
#include "core/UnitOfWork.h"

#include <QSqlQuery>

namespace lumerak {

namespace {

// The key of a record in its table: table and column names come from the program.
struct Keyed {
    QString table;
    QString column;
};

UnitOfWork::Options options()
{
    return UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi);
}

bool present(UnitOfWork &u, const Keyed &k, const QString &key)
{
    return u.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(k.table, k.column), {key}).toLongLong() > 0;
}

// Inserts a new record unless its key is taken, in one unit.
SetupSave insertNew(Db &db, const Keyed &k, const QString &key, const QString &sql, const QVariantList &values)
{
    if (key.isEmpty())
        return SetupSave::NoCode;
    SetupSave result = SetupSave::Saved;
    const bool done = UnitOfWork::run(db, [&](UnitOfWork &u) {
        if (present(u, k, key)) {
            result = SetupSave::Duplicate;
            return;
        }
        u.exec(sql, values);
    }, options());
    return done ? result : SetupSave::Aborted;
}

// Updates a record that must be there, in one unit.
SetupSave updateExisting(Db &db, const QString &sql, const QVariantList &values)
{
    SetupSave result = SetupSave::Saved;
    const bool done = UnitOfWork::run(db, [&](UnitOfWork &u) {
        if (u.exec(sql, values) == 0)
            result = SetupSave::NotFound;
    }, options());
    return done ? result : SetupSave::Aborted;
}

// Whether a record may go: there, and named by none of the counting queries
// (each takes the value as its one parameter).
template <typename Scalar>
SetupDelete check(Scalar scalar, const Keyed &k, const QString &key, const QString &value, const QStringList &usedBy)
{
    if (scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(k.table, k.column), {key}).toLongLong() == 0)
        return SetupDelete::NotFound;
    if (!value.isEmpty())
        for (const QString &sql : usedBy)
            if (scalar(sql, {value}).toLongLong() > 0)
                return SetupDelete::InUse;
    return SetupDelete::Deleted;
}

SetupDelete deletableOf(Db &db, const Keyed &k, const QString &key, const QString &value, const QStringList &usedBy)
{
    return check([&db](const QString &sql, const QVariantList &v) { return db.scalar(sql, v); }, k, key, value, usedBy);
}

// Removes a record in one unit unless something names it; `valueOf` reads,
// inside the unit, what others name it by (its key, or its unit symbol).
// With failure given, a statement the database refuses asks nothing: the unit
// is rolled back and the refusal's text goes into *failure (SetupDelete::Failed).
SetupDelete removeUnlessUsed(Db &db, const Keyed &k, const QString &key,
                             const std::function<QString(UnitOfWork &)> &valueOf, const QStringList &usedBy,
                             QString *failure = nullptr)
{
    SetupDelete result = SetupDelete::Deleted;
    UnitOfWork::Options o = options();
    if (failure) {
        failure->clear();
        o.askOnFailure = false;
    }
    try {
        const bool done = UnitOfWork::run(db, [&](UnitOfWork &u) {
            result = check([&u](const QString &sql, const QVariantList &v) { return u.scalar(sql, v); }, k, key,
                           valueOf(u), usedBy);
            if (result == SetupDelete::Deleted)
                u.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(k.table, k.column), {key});
        }, o);
        return done ? result : SetupDelete::Aborted;
    } catch (const DbError &e) {
        if (!failure)
            throw;
        *failure = e.text();
        return SetupDelete::Failed;
    }
}

const Keyed kJenis{QStringLiteral("JenisProduk"), QStringLiteral("KodeJenisProduk")};
const Keyed kSatuan{QStringLiteral("TbSatuan"), QStringLiteral("Satuan")};
const Keyed kSpecial{QStringLiteral("SpecialPrice"), QStringLiteral("Kode")};

const QStringList kCategoryUsedBy{QStringLiteral("SELECT COUNT(*) FROM Produk WHERE JenisBrg = ?"),
                                  QStringLiteral("SELECT COUNT(*) FROM Persediaan WHERE JenisBrg = ?")};

const QStringList &unitUsedBy()
{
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

const QStringList kOptionUsedBy{QStringLiteral("SELECT COUNT(*) FROM SalesOrderDetail WHERE TRIM(SpecialPrice) = ?"),
                                QStringLiteral("SELECT COUNT(*) FROM InvoiceDetail WHERE TRIM(SpecialPrice) = ?")};

} // namespace

// ---- categories ------------------------------------------------------------

std::optional<JenisProdukStore::Category> JenisProdukStore::find(const QString &kode)
{
    QSqlQuery q = m_db.query(
        QStringLiteral("SELECT KodeJenisProduk, JenisProduk FROM JenisProduk WHERE KodeJenisProduk = ?"),
        {kode.trimmed().toUpper()});
    if (!q.next())
        return std::nullopt;
    return Category{Db::toText(q.value(0)), Db::toText(q.value(1))};
}

QList<JenisProdukStore::Category> JenisProdukStore::list()
{
    QList<Category> out;
    QSqlQuery q = m_db.query(QStringLiteral("SELECT KodeJenisProduk, JenisProduk FROM JenisProduk ORDER BY KodeJenisProduk"));
    while (q.next())
        out.append({Db::toText(q.value(0)), Db::toText(q.value(1))});
    return out;
}

SetupSave JenisProdukStore::RekamData(const Category &c)
{
    const QString code = c.kode.trimmed().toUpper().left(5);
    return insertNew(m_db, kJenis, code,
                     QStringLiteral("INSERT INTO JenisProduk (KodeJenisProduk, JenisProduk) VALUES (?, ?)"), {code, c.nama});
}

SetupSave JenisProdukStore::RekamData2(const Category &c)
{
    return updateExisting(m_db, QStringLiteral("UPDATE JenisProduk SET JenisProduk = ? WHERE KodeJenisProduk = ?"),
                          {c.nama, c.kode.trimmed().toUpper()});
}

SetupDelete JenisProdukStore::deletable(const QString &kode)
{
    const QString key = kode.trimmed().toUpper();
    return deletableOf(m_db, kJenis, key, key, kCategoryUsedBy);
}

SetupDelete JenisProdukStore::remove(const QString &kode)
{
    const QString key = kode.trimmed().toUpper();
    return removeUnlessUsed(m_db, kJenis, key, [&key](UnitOfWork &) { return key; }, kCategoryUsedBy);
}

ReportRequest JenisProdukStore::printRequest()
{
    ReportRequest r;
    r.reportName = QStringLiteral("JenisProduk");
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

SetupSave SatuanStore::RekamData(const Unit &u)
{
    return insertNew(m_db, kSatuan, u.satuan,
                     QStringLiteral("INSERT INTO TbSatuan (Satuan, Simbol, Dimensi, Label1, Label2, Label3) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {u.satuan, u.simbol, u.dimensi, u.label1.trimmed(), u.label2.trimmed(), u.label3});
}

SetupSave SatuanStore::RekamData2(const Unit &u)
{
    return updateExisting(m_db,
                          QStringLiteral("UPDATE TbSatuan SET Simbol = ?, Dimensi = ?, Label1 = ?, Label2 = ?, "
                                         "Label3 = ? WHERE Satuan = ?"),
                          {u.simbol, u.dimensi, u.label1, u.label2, u.label3, u.satuan});
}

SetupDelete SatuanStore::deletable(const QString &satuan)
{
    const auto u = find(satuan);
    return deletableOf(m_db, kSatuan, satuan, u ? u->simbol : QString(), unitUsedBy());
}

SetupDelete SatuanStore::remove(const QString &satuan)
{
    return removeUnlessUsed(
        m_db, kSatuan, satuan,
        [&satuan](UnitOfWork &u) {
            return Db::toText(u.scalar(QStringLiteral("SELECT Simbol FROM TbSatuan WHERE Satuan = ?"), {satuan}));
        },
        unitUsedBy(), &m_failure);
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

SetupSave SpecialPriceStore::RekamData(const Option &o, const QString &kodePerusahaan, const QString &kodeCabang)
{
    return insertNew(m_db, kSpecial, o.kode,
                     QStringLiteral("INSERT INTO SpecialPrice (Kode, Description, Type, Range, Nilai, KodePerusahaan, "
                                    "KodeCabang) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {o.kode, o.description, o.type, o.range, Formats::roundHalfAway(o.nilai), kodePerusahaan,
                      kodeCabang});
}

SetupSave SpecialPriceStore::RekamData2(const Option &o)
{
    return updateExisting(m_db,
                          QStringLiteral("UPDATE SpecialPrice SET Description = ?, Type = ?, Range = ?, Nilai = ? "
                                         "WHERE Kode = ?"),
                          {o.description, o.type, o.range, Formats::roundHalfAway(o.nilai), o.kode});
}

SetupDelete SpecialPriceStore::deletable(const QString &kode)
{
    return deletableOf(m_db, kSpecial, kode, kode.trimmed(), kOptionUsedBy);
}

SetupDelete SpecialPriceStore::remove(const QString &kode)
{
    const QString value = kode.trimmed();
    return removeUnlessUsed(m_db, kSpecial, kode, [&value](UnitOfWork &) { return value; }, kOptionUsedBy,
                            &m_failure);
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
    for (int i = 1; i <= 5; ++i)
        r.values << namaOpsiHarga.value(i);
    r.windowTitle = QStringLiteral("Configure Sales Price Option");
    return r;
}

} // namespace lumerak
