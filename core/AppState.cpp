/*
 * Holds the program-wide state in one object: AppValues carries every setting and session value,
 * and AppState adds only the owned connection. setStartingValues gives the values the program has
 * before it opens the books. fillLedgerTables and fillDaftarCaraBayar fill the constant tables. A
 * sign-in's startAfresh wipes the values but carries the connection, the run's environment and the
 * session fields over, while reset clears everything, the connection included.
 */
#include "core/AppState.h"

#include "core/DatePattern.h"

#include <stdexcept>

namespace lumerak {

// Every value lives in AppValues, where a sign-in's fresh start and a compare
// of two states take it: the class itself holds nothing but the connection.
static_assert(sizeof(AppState) == sizeof(AppValues) + sizeof(std::unique_ptr<Db>),
              "a value of the shared state belongs in AppValues");

namespace {

QStringList blankTable(int lastIndex)
{
    // The list gets lastIndex + 1 empty entries, so blankTable(3) gives indexes 0..3.
    return QStringList(lastIndex + 1, QString());
}

} // namespace

AppState &AppState::instance()
{
    // Constructed on the first call; every caller gets this one object.
    static AppState state;
    return state;
}

AppState::AppState()
{
    reset();
}

AppState::~AppState() = default;

void AppState::reset()
{
    // The connection is dropped first. The slice assignment then puts every value back to its
    // AppValues initialiser and leaves m_db alone.
    m_db.reset();
    static_cast<AppValues &>(*this) = AppValues{};
}

Db &AppState::db()
{
    if (!m_db)
        throw std::logic_error("the books are not open: the start-up has not connected yet");
    return *m_db;
}

void AppState::setDb(std::unique_ptr<Db> db)
{
    // Destroys any Db held before.
    m_db = std::move(db);
}

std::unique_ptr<Db> AppState::takeDb()
{
    // The moved-from pointer is null, so hasDb is false and db() throws until setDb runs again.
    return std::move(m_db);
}

void AppState::setStartingValues()
{
    NamaAplikasi = productName();
    JudulPesan = productName();
    PathFoto = blankTable(3);
    SesiKodePerusahaan = QStringLiteral("001");
    SesiKodeCabang = QStringLiteral("01");
    Bahasa = QStringLiteral("EN");
    AkuntansiAktif = 0;
    AutoPosting = 1;
    SesiUserID = QStringLiteral("demo");
    SesiNoUser = QStringLiteral("00");
    TipePPNJual = 1;
    TipePPNBeli = 2;
    SesiLogin = false;
    SesiUbahHarga = false;
    SesiUbahDiscount = false;
    ModeHargaLain = QStringLiteral("1");
    // Built from NamaAplikasi, which therefore has to be set first.
    StrKoneksi = QStringLiteral("DSN=") + NamaAplikasi;
}

void AppState::startAfresh()
{
    // The whole value set is copied before it is wiped, so the listed fields can be put back.
    // Every other field, such as the headers, the parameters, Bahasa and SesiNamaPegawai, returns
    // to its starting value.
    const AppValues held = *this;
    static_cast<AppValues &>(*this) = AppValues{};
    // This overwrites user, company and branch with the demo defaults and rebuilds StrKoneksi from
    // productName(); the assignments below restore the held ones.
    setStartingValues();
    // What the run set before it read the books: the data source it opened,
    // the program's name, the regional date, the photo slots.
    NamaAplikasi = held.NamaAplikasi;
    StrKoneksi = held.StrKoneksi;
    FormatTanggal = held.FormatTanggal;
    PathFoto = held.PathFoto;
    // Who has just signed in, as the sign-in read them; the staff name is the
    // staff box's to find again.
    SesiUserID = held.SesiUserID;
    SesiNoUser = held.SesiNoUser;
    SesiKodePerusahaan = held.SesiKodePerusahaan;
    SesiKodeCabang = held.SesiKodeCabang;
    SesiKodePegawai = held.SesiKodePegawai;
    SesiUbahHarga = held.SesiUbahHarga;
    SesiUbahDiscount = held.SesiUbahDiscount;
    SesiCS = held.SesiCS;
    SesiLogin = held.SesiLogin;
}

void AppState::fillLedgerTables()
{
    // Each table keeps an empty index 0 so that entries are addressed from 1; the texts keep their
    // trailing spaces as written.
    GrupLaporan = QStringList{QString(), QStringLiteral("ACTIVA           "), QStringLiteral("PROFIT  AND LOSS "),
                              QStringLiteral("PROFIT  AND LOSS "), QStringLiteral("INCOME STATMENT-SUMMARY ")};
    NamaKelasAkun = QStringList{QString(),
                                QStringLiteral("ASSET              "),
                                QStringLiteral("LIABILITY          "),
                                QStringLiteral("EQUITY             "),
                                QStringLiteral("INCOMES            "),
                                QStringLiteral("EXPENSES           "),
                                QStringLiteral("COST OF SALES      "),
                                QStringLiteral("OTHER INCOMES      "),
                                QStringLiteral("OTHER EXPENSES     ")};
    // One normal side per class of NamaKelasAkun, at the same index: class 1 (asset) is D, class 2
    // (liability) is C.
    SaldoNormal = QStringList{QString(),         QStringLiteral("D"), QStringLiteral("C"),
                              QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("D"),
                              QStringLiteral("D"), QStringLiteral("C"), QStringLiteral("D")};
    JenisRekening = QStringList{QString(), QStringLiteral("CASH"), QStringLiteral("BANK"), QStringLiteral("CREDIT CARD")};
    SumberJurnal = QStringList{QString(),
                               QStringLiteral("SALES"),
                               QStringLiteral("RECEIVES"),
                               QStringLiteral("OTHER RECEIVES"),
                               QStringLiteral("PURCHASES"),
                               QStringLiteral("PAYMENTS"),
                               QStringLiteral("OTHER PAYMENTS"),
                               QStringLiteral("GENERAL JOURNALS"),
                               QStringLiteral("REVERSING JOURNALS"),
                               QStringLiteral("ADJUSTMENT JOURNALS"),
                               QStringLiteral("CLOSING JOURNALS"),
                               QStringLiteral("OPENING BALANCES"),
                               QStringLiteral("SALES RETURNS"),
                               QStringLiteral("PURCHASES RETURNS"),
                               QStringLiteral("COSTING")};
}

void AppState::fillDaftarCaraBayar()
{
    DaftarCaraBayar = QStringList{QString(), QStringLiteral("CASH"), QStringLiteral("BANK"),
                                  QStringLiteral("CREDIT CARD"), QStringLiteral("PREPAID")};
}

void AppState::signOut()
{
    // SesiCS and the staff fields are not touched here.
    SesiUserID.clear();
    SesiNoUser.clear();
    SesiLogin = false;
    SesiUbahHarga = false;
    SesiUbahDiscount = false;
}

QString AppState::formatDate(const QDate &date) const
{
    return DatePattern::formatDate(date, FormatTanggal);
}

QString AppState::entry(const QStringList &table, int index)
{
    // entry(SumberJurnal, 15) and entry(SumberJurnal, -1) both give an empty string, since the
    // list holds 0..14.
    return index >= 0 && index < table.size() ? table.at(index) : QString();
}

} // namespace lumerak
