// The shared state's starting values, constant tables and message texts: the
// exact texts other screens compare with and store (journal sources, account
// classes, payment methods, price-kind captions).
#include "core/AppState.h"
#include "core/ParameterLoader.h"

#include <QtTest>

namespace lumerak::test {

// Each private slot is run as one test, in declaration order, on its own AppState unless it uses
// the shared instance. Only sharedInstance touches the process-wide object, and it resets that
// object on both ends.
class TstAppState : public QObject {
    Q_OBJECT
private slots:
    // setStartingValues fills the program's defaults but keeps a date pattern set before it. No
    // database is attached, so hasDb is false and db() throws std::logic_error instead of
    // returning anything.
    void startingValues()
    {
        AppState s;
        // This is set before setStartingValues so the test can show the call leaves it alone.
        s.FormatTanggal = QStringLiteral("dd/mm/yyyy");
        s.setStartingValues();
        QCOMPARE(s.NamaAplikasi, QStringLiteral("Lumerak Accounting"));
        QCOMPARE(s.JudulPesan, QStringLiteral("Lumerak Accounting"));
        QCOMPARE(s.StrKoneksi, QStringLiteral("DSN=Lumerak Accounting"));
        QCOMPARE(s.FormatTanggal, QStringLiteral("dd/mm/yyyy")); // set before, kept
        QCOMPARE(s.SesiKodePerusahaan, QStringLiteral("001"));
        QCOMPARE(s.SesiKodeCabang, QStringLiteral("01"));
        QCOMPARE(s.SesiUserID, QStringLiteral("demo"));
        QCOMPARE(s.SesiNoUser, QStringLiteral("00"));
        QCOMPARE(s.Bahasa, QStringLiteral("EN"));
        QCOMPARE(s.AkuntansiAktif, qint16(0));
        QCOMPARE(s.AutoPosting, qint16(1));
        QCOMPARE(s.TipePPNJual, 1);
        QCOMPARE(s.TipePPNBeli, 2);
        QCOMPARE(s.ModeHargaLain, QStringLiteral("1"));
        QVERIFY(!s.SesiLogin && !s.SesiUbahHarga && !s.SesiUbahDiscount);
        // Four photo slots exist from the start, all empty, so screens can index 0 to 3 without
        // growing the list.
        QCOMPARE(s.PathFoto, QStringList(4, QString()));
        QVERIFY(!s.hasDb());
        QVERIFY_THROWS_EXCEPTION(std::logic_error, s.db());
    }

    // Before any fill call the lookup tables already have their final sizes (SumberJurnal 15,
    // NamaKelasAkun 9), but every entry is empty.
    void ledgerTablesEmptyUntilFilled()
    {
        AppState s;
        for (const QStringList *t : {&s.GrupLaporan, &s.NamaKelasAkun, &s.SaldoNormal, &s.JenisRekening, &s.SumberJurnal,
                                     &s.DaftarCaraBayar})
            for (const QString &e : *t)
                QVERIFY(e.isEmpty());
        QCOMPARE(s.SumberJurnal.size(), 15);
        QCOMPARE(s.NamaKelasAkun.size(), 9);
        // entry gives an empty string both for an empty slot in range (1) and for an index past
        // the end (99 against size 15), so callers need no bounds check.
        QCOMPARE(AppState::entry(s.SumberJurnal, 1), QString());
        QCOMPARE(AppState::entry(s.SumberJurnal, 99), QString());
    }

    // fillLedgerTables writes fixed texts with slot 0 left empty, so a code such as account class
    // 3 indexes its name directly.
    void ledgerTables()
    {
        AppState s;
        s.fillLedgerTables();
        // The captions keep their trailing spaces. Slot 1 is 17 characters and slot 4 is 24, and
        // screens compare and store these padded texts exactly.
        QCOMPARE(s.GrupLaporan,
                 (QStringList{"", "ACTIVA           ", "PROFIT  AND LOSS ", "PROFIT  AND LOSS ", "INCOME STATMENT-SUMMARY "}));
        QCOMPARE(s.GrupLaporan[1].size(), 17);
        QCOMPARE(s.GrupLaporan[4].size(), 24);
        const QStringList classes{"ASSET", "LIABILITY", "EQUITY", "INCOMES", "EXPENSES", "COST OF SALES", "OTHER INCOMES",
                                  "OTHER EXPENSES"};
        QCOMPARE(s.NamaKelasAkun.size(), 9);
        QCOMPARE(s.NamaKelasAkun[0], QString());
        // Each class name is right-padded with spaces to 19 characters. For example, "ASSET" (5)
        // gains 14 spaces and "OTHER EXPENSES" (14) gains 5.
        for (int i = 1; i <= 8; ++i)
            QCOMPARE(s.NamaKelasAkun[i], classes[i - 1].leftJustified(19, QLatin1Char(' ')));
        // This list runs parallel to NamaKelasAkun by index: class 1 ASSET is D, 2 LIABILITY is C,
        // and 8 OTHER EXPENSES is D.
        QCOMPARE(s.SaldoNormal, (QStringList{"", "D", "C", "C", "C", "D", "D", "C", "D"}));
        QCOMPARE(s.JenisRekening, (QStringList{"", "CASH", "BANK", "CREDIT CARD"}));
        QCOMPARE(s.SumberJurnal,
                 (QStringList{"", "SALES", "RECEIVES", "OTHER RECEIVES", "PURCHASES", "PAYMENTS", "OTHER PAYMENTS",
                              "GENERAL JOURNALS", "REVERSING JOURNALS", "ADJUSTMENT JOURNALS", "CLOSING JOURNALS",
                              "OPENING BALANCES", "SALES RETURNS", "PURCHASES RETURNS", "COSTING"}));
        // An account code beginning with 0 finds the empty class 0.
        QCOMPARE(AppState::entry(s.NamaKelasAkun, 0), QString());
        QCOMPARE(AppState::entry(s.SaldoNormal, 0), QString());
        // Payment methods are filled by a separate call. They repeat the three account kinds and
        // add PREPAID as slot 4.
        s.fillDaftarCaraBayar();
        QCOMPARE(s.DaftarCaraBayar, (QStringList{"", "CASH", "BANK", "CREDIT CARD", "PREPAID"}));
    }

    // signOut clears who is signed in and the rights flags, but keeps the branch, staff code,
    // SesiCS and the header texts.
    void signOutKeepsBranchAndHeaders()
    {
        AppState s;
        s.SesiUserID = QStringLiteral("BUDI");
        s.SesiNoUser = QStringLiteral("07");
        s.SesiKodeCabang = QStringLiteral("02");
        s.SesiKodePegawai = QStringLiteral("K01");
        // All four flags are set so the test can tell which ones signOut clears. SesiCS is the one
        // that survives.
        s.SesiLogin = s.SesiUbahHarga = s.SesiUbahDiscount = s.SesiCS = true;
        s.HeaderAlamat1 = QStringLiteral("Jl. Cabang 2");
        s.signOut();
        QCOMPARE(s.SesiUserID, QString());
        QCOMPARE(s.SesiNoUser, QString());
        QVERIFY(!s.SesiLogin && !s.SesiUbahHarga && !s.SesiUbahDiscount);
        QCOMPARE(s.SesiKodeCabang, QStringLiteral("02"));
        QCOMPARE(s.SesiKodePegawai, QStringLiteral("K01"));
        QVERIFY(s.SesiCS);
        QCOMPARE(s.HeaderAlamat1, QStringLiteral("Jl. Cabang 2"));
    }

    // A sign-in's fresh start: everything as the start-up has it before it
    // reads the books, but what the run set before (the data source, the
    // program's name, the date pattern, the photo slots) and the user just
    // signed in; no staff name.
    void startAfreshKeepsTheRunAndTheUser()
    {
        // The values set from here to the snapshot are the run's settings and the new user, which
        // startAfresh must keep.
        AppState s;
        s.setStartingValues();
        s.NamaAplikasi = QStringLiteral("Books of PT Maju");
        s.StrKoneksi = QStringLiteral("DSN=Books of PT Maju");
        s.FormatTanggal = QStringLiteral("dd/mm/yyyy");
        s.PathFoto[1] = QStringLiteral("/tmp/photo1.jpg");
        s.SesiUserID = QStringLiteral("SITI");
        s.SesiNoUser = QStringLiteral("08");
        s.SesiKodePerusahaan = QStringLiteral("002");
        s.SesiKodeCabang = QStringLiteral("03");
        s.SesiKodePegawai = QStringLiteral("E09");
        s.SesiLogin = s.SesiUbahHarga = s.SesiCS = true;
        // The snapshot holds only the AppValues part of the state. Taken after the kept values and
        // before the session values below, it is exactly what startAfresh must restore.
        AppValues expected = s;
        // What the books and the user before left.
        s.SesiNamaPegawai = QStringLiteral("ANI");
        s.Bahasa = QStringLiteral("ID");
        s.AkuntansiAktif = 1;
        s.AutoPosting = 0;
        s.TipePPNJual = 2;
        s.TipePPNBeli = 1;
        s.MetodeHPP = 1;
        s.PersenPPN = 11;
        s.KodeAccPPNKeluaran = QStringLiteral("2101");
        s.PeriodeAktif = QStringLiteral("032024");
        s.HeaderNamaPerusahaan = QStringLiteral("PT Maju");
        s.fillLedgerTables();
        s.fillDaftarCaraBayar();
        ParameterLoader::LoadPesan(s, s.Bahasa);
        s.DaftarJenisCustomer << QStringLiteral("01 | Retail");
        s.JmlJenisCustomer = 1;
        s.ModeJual = 2;
        s.startAfresh();
        // Only the AppValues part is compared. The checks that follow spell out single fields,
        // such as the reset defaults and the kept photo path.
        QVERIFY(static_cast<const AppValues &>(s) == expected);
        QCOMPARE(s.SesiNamaPegawai, QString());
        QCOMPARE(s.Bahasa, QStringLiteral("EN"));
        QCOMPARE(s.AkuntansiAktif, qint16(0));
        QCOMPARE(s.AutoPosting, qint16(1));
        QCOMPARE(s.TipePPNJual, 1);
        QCOMPARE(s.TipePPNBeli, 2);
        // The journal sources are back to 15 empty slots, as before any fill call.
        QCOMPARE(s.SumberJurnal, QStringList(15));
        QCOMPARE(s.PathFoto.value(1), QStringLiteral("/tmp/photo1.jpg"));
    }

    // Only the exact upper-case "ID" selects Indonesian. Lower-case "id" and an empty string both
    // fall back to English.
    void language_data()
    {
        QTest::addColumn<QString>("bahasa");
        QTest::addColumn<bool>("indonesian");
        QTest::newRow("EN") << "EN" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("lower-case id") << "id" << false;
        QTest::newRow("ID") << "ID" << true;
    }
    void language()
    {
        QFETCH(QString, bahasa);
        QFETCH(bool, indonesian);
        AppState s;
        s.Bahasa = bahasa;
        QCOMPARE(s.indonesian(), indonesian);
        ParameterLoader::LoadPesan(s, bahasa);
        // LoadOpsiHarga gets no language argument, so its texts follow the Bahasa already set on
        // the state.
        ParameterLoader::LoadOpsiHarga(s);
        if (indonesian) {
            // The message texts are compared character for character, spacing and ellipses
            // included, because screens show them unchanged.
            QCOMPARE(s.PesanHapus, QStringLiteral("Anda yakin untuk menghapus data ini... ?"));
            QCOMPARE(s.PesanEdit, QStringLiteral("Anda yakin untuk mengganti data ini... ?"));
            QCOMPARE(s.PesanRekam, QStringLiteral("Anda yakin untuk merekam data ini... ?"));
            QCOMPARE(s.PesanSudahAda, QStringLiteral("Data tersebut telah ada..."));
            QCOMPARE(s.PesanTidakAda, QStringLiteral("Data tesebut tidak ada..."));
            QCOMPARE(s.PesanTidakBisaHapus, QStringLiteral("Data tidak dapat di hapus..."));
            QCOMPARE(s.PesanTidakBisaEdit, QStringLiteral("Data tidak dapat di ganti..."));
            QCOMPARE(s.PesanNumerik, QStringLiteral("Isikan dengan nilai numerik..."));
            QCOMPARE(s.PesanIsikan, QStringLiteral("Isikan nilai dari "));
            QCOMPARE(s.PesanTanggal, QStringLiteral("Tanggal akhir harus lebih besar atau sama dengan tanggal awal..."));
            // Slot 0 stays empty and slots 1 to 5 hold the price-kind captions, so a stored
            // price-option code indexes its caption directly.
            QCOMPARE(s.NamaOpsiHarga,
                     (QStringList{"", "Penambahan", "Pengurangan", "Free", "Custom", "Sebagai Diskon"}));
        } else {
            QCOMPARE(s.PesanHapus, QStringLiteral("Are you sure to delete this record(s)... ?"));
            QCOMPARE(s.PesanEdit, QStringLiteral("Are you sure to edit this record(s)... ?"));
            QCOMPARE(s.PesanRekam, QStringLiteral("Are you sure to save this record(s)... ?"));
            QCOMPARE(s.PesanSudahAda, QStringLiteral("Record(s) already exits ..."));
            QCOMPARE(s.PesanTidakAda, QStringLiteral("Record(s) not found ..."));
            QCOMPARE(s.PesanTidakBisaHapus, QStringLiteral("Record(s) can not be deleted..."));
            QCOMPARE(s.PesanTidakBisaEdit, QStringLiteral("Record(s) can not be edit..."));
            QCOMPARE(s.PesanNumerik, QStringLiteral("Please enter with numeric values..."));
            // The two spaces at the end are part of the stored text, and a field name is appended
            // after them.
            QCOMPARE(s.PesanIsikan, QStringLiteral("Please enter value of  "));
            QCOMPARE(s.PesanTanggal, QStringLiteral("Ending date must greater/equal than begining date..."));
            QCOMPARE(s.NamaOpsiHarga, (QStringList{"", "Increment", "Decrement", "Free", "Custom", "As A Discount"}));
        }
    }

    // A period is exactly six digits, month then year, with a month from 01 to 12. "132024" fails
    // because 13 is past December, and "72024" fails on length even though 7 is a month.
    void periodAcceptsOnlyMonthsOfTheYear_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("July 2024") << "072024" << true;
        QTest::newRow("January") << "012025" << true;
        QTest::newRow("December") << "121999" << true;
        QTest::newRow("five characters") << "72024" << false;
        QTest::newRow("month 00") << "002024" << false;
        QTest::newRow("month 13") << "132024" << false;
        QTest::newRow("letters") << "07ab24" << false;
        QTest::newRow("seven characters") << "0720245" << false;
        QTest::newRow("empty") << "" << false;
    }
    void periodAcceptsOnlyMonthsOfTheYear()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // isPeriode is static and needs no state, so the check depends on the text alone.
        QCOMPARE(ParameterLoader::isPeriode(text), valid);
    }

    // instance() returns the same object on every call, so a change made through one reference
    // shows through the next call.
    void sharedInstance()
    {
        AppState &a = AppState::instance();
        // The reset comes first so the shared object starts known, whatever earlier code did to
        // it.
        a.reset();
        a.SesiKodeCabang = QStringLiteral("03");
        QCOMPARE(AppState::instance().SesiKodeCabang, QStringLiteral("03"));
        a.reset();
        // After reset the branch code is empty rather than "01", so reset does not apply
        // setStartingValues.
        QCOMPARE(AppState::instance().SesiKodeCabang, QString());
    }
};

} // namespace lumerak::test

// This builds main on QCoreApplication, with no GUI. The moc include below is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(lumerak::test::TstAppState)
#include "tst_appstate.moc"
