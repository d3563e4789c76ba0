/*
 * Reads the numbered GlobalKons parameters, the language's price captions and messages, and the
 * two category lists into the shared state. LoadGlobalKons reads the whole table once into a hash
 * keyed by each row's number. Each parameter is then looked up there, and a small helper per kind
 * of value decides what a missing row, a Null value or a value out of range does to the field. A
 * failed read is shown through the Prompter and returns false before any field changes. Category
 * lists are built aside and assigned only after their read succeeds.
 */
#include "core/ParameterLoader.h"

#include "core/AppPaths.h"
#include "core/Helpers.h"

#include <QHash>
#include <QSqlQuery>
#include <cmath>
#include <limits>
#include <optional>

namespace lumerak {

namespace {

// One GlobalKons row as read: absent, present with a Null value, or a text.
struct Row {
    // A number with no row comes back from QHash::value as this default: present false, null true
    // and an empty text. Checking present first tells a missing row from a Null one.
    bool present = false;
    bool null = true;
    QString text;
};

// Callers floor or round first, so the cast only drops nothing. For qint16, 40000.0 gives no value
// and -3.0 gives -3; NaN and infinity give no value too.
template <typename Int>
std::optional<Int> fitting(double value)
{
    if (!std::isfinite(value) || value < double(std::numeric_limits<Int>::min())
        || value > double(std::numeric_limits<Int>::max()))
        return std::nullopt; // a value the parameter cannot hold leaves it as it was
    return Int(value);
}

} // namespace

QString ParameterLoader::connectionErrorText(const QString &error)
{
    return QStringLiteral("Error on database connection ") + QLatin1Char('\n') + error;
}

void ParameterLoader::reportFailure(AppState &state, Prompter &prompter, const QString &error)
{
    // An empty NamaAplikasi falls back to the product name, so the dialog always has a title.
    const QString title = state.NamaAplikasi.isEmpty() ? AppState::productName() : state.NamaAplikasi;
    prompter.ask(Prompter::Ok, Prompter::Critical, title, connectionErrorText(error));
}

bool ParameterLoader::isPeriode(const QString &text)
{
    // Only ASCII digits pass, and the month is the first two: "012025" is accepted, while
    // "132024", "12025" and "01202a" are not. The year may be any four digits.
    if (text.size() != 6)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    const int month = text.left(2).toInt();
    return month >= 1 && month <= 12;
}

// Only a real MMYYYY period is taken, so that a mistyped value can never move
// postings into a month 72 or a year 024.
void ParameterLoader::takePeriode(AppState &s, const QString &stored)
{
    // Trimming first lets a stored " 012025 " be taken as "012025".
    const QString period = stored.trimmed();
    if (isPeriode(period))
        setPeriodeAktif(s, period);
}

void ParameterLoader::setPeriodeAktif(AppState &s, const QString &periode)
{
    // The text is not checked here, so callers pass a six-character MMYYYY: "072024" gives month
    // "07" and year "2024".
    s.PeriodeAktif = periode;
    s.BulanAktif = periode.left(2);
    s.TahunAktif = periode.mid(2, 4);
}

QString ParameterLoader::folderReport(const QString &bahasa)
{
    const QString root = AppPaths::reportRoot();
    // The match is exact and case-sensitive; LoadGlobalKons upper-cases the language before
    // calling, so a stored "id" still reaches the ID folder.
    return bahasa == QLatin1String("ID") ? root + QStringLiteral("/ID") : root;
}

bool ParameterLoader::LoadGlobalKons(Db &db, AppState &s, Prompter &prompter)
{
    // Numbers are compared as text: row("03") finds only a row whose NoUrut reads exactly "03",
    // not "3".
    QHash<QString, Row> rows;
    try {
        QSqlQuery q = db.query(QStringLiteral("SELECT NoUrut, Kode FROM GlobalKons"));
        while (q.next()) {
            const QString key = Db::toText(q.value(0));
            if (rows.contains(key))
                continue; // the first row of a number counts
            Row r;
            r.present = true;
            // Null is recorded apart from the text, because NullToText turns Null into a text and
            // the helpers below treat a Null row differently from a missing one.
            r.null = q.value(1).isNull();
            r.text = NullToText(q.value(1));
            rows.insert(key, r);
        }
    } catch (const DbError &e) {
        reportFailure(s, prompter, e.text());
        return false;
    }

    // A missing key yields the default Row, present false.
    auto row = [&](const char *key) { return rows.value(QString::fromLatin1(key)); };

    // Account codes: a missing or Null row leaves the code as it was.
    auto accountCode = [&](const char *key, QString &target) {
        const Row r = row(key);
        if (r.present && !r.null)
            target = r.text.trimmed();
    };
    accountCode("03", s.KodeAccPPNKeluaran);
    accountCode("04", s.KodeAccPPNMasukan);
    accountCode("08", s.KodeAccLabaDitahan);
    accountCode("09", s.KodeAccLabaBerjalan);

    // A Null period keeps the one held; any other text still passes takePeriode's MMYYYY check.
    if (const Row r = row("10"); r.present && !r.null)
        takePeriode(s, r.text);

    // Switches: the whole part of the leading number; a missing row is off.
    auto wholeSwitch = [&](const char *key, qint16 &target) {
        const Row r = row(key);
        if (!r.present) {
            target = 0;
            return;
        }
        // A Null switch keeps its value, unlike a missing row, which turns it off.
        if (r.null)
            return;
        // The number is floored, not rounded: 1.9 gives 1 and -0.5 gives -1. A value beyond
        // qint16, such as 70000, keeps the old value.
        if (auto v = fitting<qint16>(std::floor(LeadingNumber(r.text))))
            target = *v;
    };
    wholeSwitch("11", s.AutoPosting);
    wholeSwitch("12", s.AkuntansiAktif);

    // Texts and numbers from here on read a Null value as the empty text.
    auto text = [&](const char *key, QString &target, const QString &fallback) {
        const Row r = row(key);
        target = r.present ? r.text : fallback;
    };
    // No range or sign check here: the leading number is taken as read, and a missing row gives
    // the fallback.
    auto leading = [&](const char *key, double &target, double fallback) {
        const Row r = row(key);
        target = r.present ? LeadingNumber(r.text) : fallback;
    };
    // A missing row takes the fallback (1 for sales tax, 2 for purchase tax). A present one is
    // rounded, so 2.5 gives 2 and 1.5 gives 2. A value outside qint32 keeps the old value.
    auto roundedLeading = [&](const char *key, qint32 &target, qint32 fallback) {
        const Row r = row(key);
        if (!r.present) {
            target = fallback;
            return;
        }
        // halves to the even neighbour
        if (auto v = fitting<qint32>(std::nearbyint(LeadingNumber(r.text))))
            target = *v;
    };

    text("13", s.KodeMataUang, QStringLiteral("USD"));
    text("14", s.SimbolMataUang, QStringLiteral("$"));
    leading("15", s.DiskonLangganan, 0);

    // Costing method: a value that is no number (FIFO, or nothing) keeps the method.
    if (const Row r = row("16"); !r.present) {
        // A missing costing row means method 2.
        s.MetodeHPP = 2;
    } else {
        double n = 0;
        // A numeric "2.7" is floored to 2.
        if (IsNumeric(QVariant(r.text), &n))
            if (auto v = fitting<qint32>(std::floor(n)))
                s.MetodeHPP = *v;
    }

    // A present but Null row gives an empty language, and so the root report folder and English
    // messages elsewhere.
    if (const Row r = row("17"); r.present)
        s.Bahasa = r.text.trimmed().toUpper();
    else
        s.Bahasa = QStringLiteral("EN");
    // Set after Bahasa so the folder always matches the language just read.
    s.FolderReport = folderReport(s.Bahasa);

    leading("18", s.PersenExpress, 50);
    roundedLeading("20", s.TipePPNJual, 1);
    roundedLeading("21", s.TipePPNBeli, 2);
    leading("23", s.PersenPPN, 10);
    return true;
}

void ParameterLoader::LoadOpsiHarga(AppState &s)
{
    // Entry 0 is empty, so the five captions sit at indexes 1 to 5.
    if (s.indonesian())
        s.NamaOpsiHarga = QStringList{QString(), QStringLiteral("Penambahan"), QStringLiteral("Pengurangan"),
                                      QStringLiteral("Free"), QStringLiteral("Custom"), QStringLiteral("Sebagai Diskon")};
    else
        s.NamaOpsiHarga = QStringList{QString(), QStringLiteral("Increment"), QStringLiteral("Decrement"),
                                      QStringLiteral("Free"), QStringLiteral("Custom"), QStringLiteral("As A Discount")};
}

void ParameterLoader::LoadPesan(AppState &s, const QString &bahasa)
{
    // "ID" must match exactly; "id" or " ID" gives the English texts.
    if (bahasa == QLatin1String("ID")) {
        s.PesanHapus = QStringLiteral("Anda yakin untuk menghapus data ini... ?");
        s.PesanEdit = QStringLiteral("Anda yakin untuk mengganti data ini... ?");
        s.PesanRekam = QStringLiteral("Anda yakin untuk merekam data ini... ?");
        s.PesanSudahAda = QStringLiteral("Data tersebut telah ada...");
        s.PesanTidakAda = QStringLiteral("Data tesebut tidak ada...");
        s.PesanTidakBisaHapus = QStringLiteral("Data tidak dapat di hapus...");
        s.PesanTidakBisaEdit = QStringLiteral("Data tidak dapat di ganti...");
        s.PesanNumerik = QStringLiteral("Isikan dengan nilai numerik...");
        s.PesanIsikan = QStringLiteral("Isikan nilai dari ");
        s.PesanTanggal = QStringLiteral("Tanggal akhir harus lebih besar atau sama dengan tanggal awal...");
    } else {
        s.PesanHapus = QStringLiteral("Are you sure to delete this record(s)... ?");
        s.PesanEdit = QStringLiteral("Are you sure to edit this record(s)... ?");
        s.PesanRekam = QStringLiteral("Are you sure to save this record(s)... ?");
        s.PesanSudahAda = QStringLiteral("Record(s) already exits ...");
        s.PesanTidakAda = QStringLiteral("Record(s) not found ...");
        s.PesanTidakBisaHapus = QStringLiteral("Record(s) can not be deleted...");
        s.PesanTidakBisaEdit = QStringLiteral("Record(s) can not be edit...");
        s.PesanNumerik = QStringLiteral("Please enter with numeric values...");
        s.PesanIsikan = QStringLiteral("Please enter value of  ");
        s.PesanTanggal = QStringLiteral("Ending date must greater/equal than begining date...");
    }
}

// The list starts with an empty entry, then one "code | name" per row. The count leaves that entry
// out and is capped at the qint16 maximum, so three rows give a list of four and a count of 3.
bool ParameterLoader::loadCategories(Db &db, AppState &s, Prompter &prompter, const QString &sql,
                                     QStringList *list, qint16 *count)
{
    // Built aside and taken over whole, so a failure never leaves a half list.
    QStringList entries{QString()};
    try {
        QSqlQuery q = db.query(sql);
        while (q.next())
            entries.append(NullToText(q.value(0)) + QStringLiteral(" | ") + NullToText(q.value(1)));
    } catch (const DbError &e) {
        reportFailure(s, prompter, e.text());
        return false;
    }
    *list = entries;
    *count = qint16(qMin<qsizetype>(entries.size() - 1, std::numeric_limits<qint16>::max()));
    return true;
}

bool ParameterLoader::LoadJenisCustomer(Db &db, AppState &s, Prompter &prompter)
{
    // By name as the category lists show them; Null names first, as an empty text.
    return loadCategories(db, s, prompter,
                          QStringLiteral("SELECT KodeJenisCus, JenisCus FROM JenisCustomer"
                                         " ORDER BY UPPER(COALESCE(JenisCus, '')), KodeJenisCus"),
                          &s.DaftarJenisCustomer, &s.JmlJenisCustomer);
}

bool ParameterLoader::LoadJenisProduk(Db &db, AppState &s, Prompter &prompter)
{
    // Names are compared upper-cased with Null as empty, and equal names fall back to code order,
    // so the list order is fixed.
    return loadCategories(db, s, prompter,
                          QStringLiteral("SELECT KodeJenisProduk, JenisProduk FROM JenisProduk"
                                         " ORDER BY UPPER(COALESCE(JenisProduk, '')), KodeJenisProduk"),
                          &s.DaftarJenisProduk, &s.JmlJenisProduk);
}

bool ParameterLoader::LoadGlobalKons()
{
    // These use the shared state's own connection and the default Prompter.
    AppState &s = AppState::instance();
    return LoadGlobalKons(s.db(), s);
}

bool ParameterLoader::LoadJenisCustomer()
{
    AppState &s = AppState::instance();
    return LoadJenisCustomer(s.db(), s);
}

bool ParameterLoader::LoadJenisProduk()
{
    AppState &s = AppState::instance();
    return LoadJenisProduk(s.db(), s);
}

} // namespace lumerak
