#include "core/AppState.h"

#include "core/DatePattern.h"

#include <stdexcept>

namespace lumerak {

namespace {

QStringList blankTable(int lastIndex)
{
    return QStringList(lastIndex + 1, QString());
}

} // namespace

AppState &AppState::instance()
{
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
    m_db.reset();

    NamaAplikasi.clear();
    JudulPesan.clear();
    StrKoneksi.clear();
    FormatTanggal.clear();
    Bahasa.clear();
    FolderReport.clear();
    PathFoto = blankTable(3);
    ModeHargaLain.clear();

    SesiUserID.clear();
    SesiNoUser.clear();
    SesiKodePerusahaan.clear();
    SesiKodeCabang.clear();
    SesiKodePegawai.clear();
    SesiNamaPegawai.clear();
    SesiUbahHarga = SesiUbahDiscount = SesiCS = SesiLogin = false;

    HeaderNamaPerusahaan.clear();
    HeaderSlogan.clear();
    HeaderAlamat1.clear();
    HeaderAlamat2.clear();
    HeaderKota.clear();
    HeaderPhone.clear();
    HeaderFax.clear();
    HeaderZip.clear();

    ModeJual = ModeBeli = 0;

    KodeAccPPNKeluaran.clear();
    KodeAccPPNMasukan.clear();
    KodeAccLabaDitahan.clear();
    KodeAccLabaBerjalan.clear();
    PeriodeAktif.clear();
    BulanAktif.clear();
    TahunAktif.clear();
    AutoPosting = AkuntansiAktif = 0;
    KodeMataUang.clear();
    SimbolMataUang.clear();
    DiskonLangganan = 0;
    MetodeHPP = 0;
    PersenExpress = 0;
    TipePPNJual = TipePPNBeli = 0;
    PersenPPN = 0;

    NamaOpsiHarga = blankTable(5);
    DaftarJenisCustomer = blankTable(0);
    JmlJenisCustomer = 0;
    DaftarJenisProduk = blankTable(0);
    JmlJenisProduk = 0;

    PesanHapus.clear();
    PesanEdit.clear();
    PesanRekam.clear();
    PesanSudahAda.clear();
    PesanTidakAda.clear();
    PesanTidakBisaHapus.clear();
    PesanTidakBisaEdit.clear();
    PesanNumerik.clear();
    PesanIsikan.clear();
    PesanTanggal.clear();

    GrupLaporan = blankTable(4);
    NamaKelasAkun = blankTable(8);
    SaldoNormal = blankTable(8);
    JenisRekening = blankTable(3);
    SumberJurnal = blankTable(14);
    DaftarCaraBayar = blankTable(4);
}

Db &AppState::db()
{
    if (!m_db)
        throw std::logic_error("the books are not open: the start-up has not connected yet");
    return *m_db;
}

void AppState::setDb(std::unique_ptr<Db> db)
{
    m_db = std::move(db);
}

std::unique_ptr<Db> AppState::takeDb()
{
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
    StrKoneksi = QStringLiteral("DSN=") + NamaAplikasi;
}

void AppState::fillLedgerTables()
{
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
    return index >= 0 && index < table.size() ? table.at(index) : QString();
}

} // namespace lumerak
