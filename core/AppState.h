// The program's shared state for one run: who is signed in (user, company,
// branch), the settings read from the parameters table (GlobalKons, through
// ParameterLoader), the four report-header lines, the message texts of the
// chosen language, the constant tables (account classes, journal sources,
// payment methods), all indexed from 1, and the main connection. Every screen
// reads the one instance; the rights of a command are not kept here but by the
// window that command opened. The values (AppValues) are one copyable whole:
// a sign-in starts them afresh (startAfresh) as a restart has them, and a test
// compares two states field by field with ==.
//   const auto &s = AppState::instance();
//   QString source = s.SumberJurnal[1];   // "SALES", when the ledger is in use
#pragma once

#include "core/Db.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

namespace lumerak {

// Every value of the shared state but the connection, each with the value it
// has before the start-up: copied and compared whole, so a field added here is
// started afresh by a sign-in and compared by its test without a word more.
struct AppValues {
    // ---- Application settings
    QString NamaAplikasi;   // "Lumerak Accounting": window captions, box titles, the data source
    QString JudulPesan;     // the same name, as message-box title
    QString StrKoneksi;     // "DSN=" + NamaAplikasi
    QString FormatTanggal;  // the regional short-date pattern, e.g. "dd/mm/yyyy"; "" when not recognised
    QString Bahasa;         // "ID" (exactly) means Indonesian, anything else English
    QString FolderReport;   // report templates of the language: <program>/Report or <program>/Report/ID
    QStringList PathFoto = QStringList(4); // 0..3: file paths of the product photo slots 0-2 (3 is never used)
    QString ModeHargaLain;  // "1": the other-price part of a special price is merged into the price

    // ---- Signed-in state
    QString SesiUserID;
    QString SesiNoUser;
    QString SesiKodePerusahaan;
    QString SesiKodeCabang;
    QString SesiKodePegawai;
    QString SesiNamaPegawai;
    bool SesiUbahHarga = false;    // may change unit prices
    bool SesiUbahDiscount = false; // may change discounts
    bool SesiCS = false;           // cashier: the cashier report is limited to today
    bool SesiLogin = false;

    // ---- Report-header lines (raw texts, as stored)
    QString HeaderNamaPerusahaan;
    QString HeaderSlogan;
    QString HeaderAlamat1;
    QString HeaderAlamat2;
    QString HeaderKota;
    QString HeaderPhone; // "Phone. " + number, or ""
    QString HeaderFax;   // "Fax. " + number, or ""
    QString HeaderZip;

    // ---- Entry modes shared by the document screens
    qint32 ModeJual = 0; // 0 none, 1 sales order, 2 sales invoice, 3 packing, 4 delivery
    qint32 ModeBeli = 0; // 0 browse, 1 new purchase order or invoice, 2 purchase order being edited

    // ---- Global parameters (GlobalKons)
    QString KodeAccPPNKeluaran;  // 03 output-tax account
    QString KodeAccPPNMasukan;   // 04 input-tax account
    QString KodeAccLabaDitahan;  // 08 retained earnings
    QString KodeAccLabaBerjalan; // 09 current-year profit
    QString PeriodeAktif;        // 10 active period "MMYYYY"
    QString BulanAktif;          //    its month "MM"
    QString TahunAktif;          //    its year "YYYY"
    qint16 AutoPosting = 0;      // 11 1: opening-balance journals are posted at once
    qint16 AkuntansiAktif = 0;   // 12 1: the general ledger is in use
    QString KodeMataUang;        // 13 currency code after amounts in words
    QString SimbolMataUang;      // 14 currency symbol on document screens
    double DiskonLangganan = 0;  // 15 regular customers' discount percent
    qint32 MetodeHPP = 0;        // 16 costing: 1 moving average, else purchase layers
    double PersenExpress = 0;    // 18 express surcharge percent
    qint32 TipePPNJual = 0;      // 20 sales tax: 1 included in the price, 2 excluded
    qint32 TipePPNBeli = 0;      // 21 purchase tax: 1 included, 2 excluded
    double PersenPPN = 0;        // 23 proposed tax percent

    // ---- Lists (index 0 exists and stays empty)
    QStringList NamaOpsiHarga = QStringList(6);       // 0..5: captions of the special-price kinds
    QStringList DaftarJenisCustomer = QStringList(1); // "code | name", 1..JmlJenisCustomer
    qint16 JmlJenisCustomer = 0;
    QStringList DaftarJenisProduk = QStringList(1);   // "code | name", 1..JmlJenisProduk
    qint16 JmlJenisProduk = 0;

    // ---- Message texts of the language chosen at start
    QString PesanHapus;
    QString PesanEdit;
    QString PesanRekam;
    QString PesanSudahAda;
    QString PesanTidakAda;
    QString PesanTidakBisaHapus;
    QString PesanTidakBisaEdit;
    QString PesanNumerik;
    QString PesanIsikan;
    QString PesanTanggal;

    // ---- Constant tables (index 0 empty; the ledger ones stay empty until the ledger is found in use, at start or a sign-in)
    QStringList GrupLaporan = QStringList(5);     // 0..4
    QStringList NamaKelasAkun = QStringList(9);   // 0..8, each padded to 19 characters
    QStringList SaldoNormal = QStringList(9);     // 0..8, "D" or "C"
    QStringList JenisRekening = QStringList(4);   // 0..3
    QStringList SumberJurnal = QStringList(15);   // 0..14
    QStringList DaftarCaraBayar = QStringList(5); // 0..4

    bool operator==(const AppValues &) const = default;
};

class AppState : public AppValues {
public:
    static AppState &instance();

    AppState();
    ~AppState();
    AppState(const AppState &) = delete;
    AppState &operator=(const AppState &) = delete;

    // Everything back to the values before start-up (used by tests); drops the connection.
    void reset();

    // ---- The program's connection to the books, opened by the start-up.
    bool hasDb() const { return m_db != nullptr; }
    Db &db(); // throws std::logic_error when the start-up has not connected
    void setDb(std::unique_ptr<Db> db);
    std::unique_ptr<Db> takeDb();

    // ---- Operations of the start-up and the sign-in
    // The values given before the database is opened.
    void setStartingValues();
    // Account groups, classes, normal sides, account kinds and journal sources.
    void fillLedgerTables();
    void fillDaftarCaraBayar();
    // Log off (and a refused branch): the user is gone, company, branch and
    // headers stay until the next sign-in.
    void signOut();
    // A sign-in's fresh start: every value as the start-up has it before it
    // reads the books (setStartingValues, no staff name), keeping the
    // connection, StrKoneksi, NamaAplikasi, FormatTanggal, PathFoto and the
    // signed-in user's values (the Sesi fields but the staff name).
    void startAfresh();

    bool indonesian() const { return Bahasa == QLatin1String("ID"); }
    bool ledgerInUse() const { return AkuntansiAktif == 1; }
    // A date written with FormatTanggal (the regional short date when it is "").
    QString formatDate(const QDate &date) const;

    // An entry of a table, "" for an index outside it (an account code that
    // begins with 0 finds the empty class 0).
    static QString entry(const QStringList &table, int index);

    static QString productName() { return QStringLiteral("Lumerak Accounting"); }

private:
    std::unique_ptr<Db> m_db;
};

} // namespace lumerak
