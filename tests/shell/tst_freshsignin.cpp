// LUMERAK_BOTH_ENGINES
// A sign-in after Log Off holds what a restart of the program and the same
// sign-in hold: every value of the shared state, compared whole (AppValues),
// on books whose rows the loader reads and on books with a row it cannot read
// (a value that is no number, a Null, a missing company row, a month 13), and
// with the staff name a sales document found for the user before.
#include "core/AppState.h"
#include "core/Db.h"
#include "core/Startup.h"
#include "shell/MainWindow.h"
#include "shell/SignIn.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QLineEdit>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// The state's values a line each, to name what differs; the comparison itself
// is AppValues' own, which takes every field.
QStringList lines(const AppValues &v)
{
    QStringList out;
    auto add = [&](const char *name, const QString &text) { out << QLatin1String(name) + QLatin1Char('=') + text; };
    auto num = [](double d) { return QString::number(d, 'g', 17); };
#define LINE(f) add(#f, QVariant::fromValue(v.f).toStringList().join(u'|'))
#define TEXT(f) add(#f, v.f)
#define NUMBER(f) add(#f, num(v.f))
    TEXT(NamaAplikasi); TEXT(JudulPesan); TEXT(StrKoneksi); TEXT(FormatTanggal); TEXT(Bahasa); TEXT(FolderReport);
    LINE(PathFoto); TEXT(ModeHargaLain);
    TEXT(SesiUserID); TEXT(SesiNoUser); TEXT(SesiKodePerusahaan); TEXT(SesiKodeCabang); TEXT(SesiKodePegawai);
    TEXT(SesiNamaPegawai); NUMBER(SesiUbahHarga); NUMBER(SesiUbahDiscount); NUMBER(SesiCS); NUMBER(SesiLogin);
    TEXT(HeaderNamaPerusahaan); TEXT(HeaderSlogan); TEXT(HeaderAlamat1); TEXT(HeaderAlamat2); TEXT(HeaderKota);
    TEXT(HeaderPhone); TEXT(HeaderFax); TEXT(HeaderZip);
    NUMBER(ModeJual); NUMBER(ModeBeli);
    TEXT(KodeAccPPNKeluaran); TEXT(KodeAccPPNMasukan); TEXT(KodeAccLabaDitahan); TEXT(KodeAccLabaBerjalan);
    TEXT(PeriodeAktif); TEXT(BulanAktif); TEXT(TahunAktif); NUMBER(AutoPosting); NUMBER(AkuntansiAktif);
    TEXT(KodeMataUang); TEXT(SimbolMataUang); NUMBER(DiskonLangganan); NUMBER(MetodeHPP); NUMBER(PersenExpress);
    NUMBER(TipePPNJual); NUMBER(TipePPNBeli); NUMBER(PersenPPN);
    LINE(NamaOpsiHarga); LINE(DaftarJenisCustomer); NUMBER(JmlJenisCustomer); LINE(DaftarJenisProduk);
    NUMBER(JmlJenisProduk);
    TEXT(PesanHapus); TEXT(PesanEdit); TEXT(PesanRekam); TEXT(PesanSudahAda); TEXT(PesanTidakAda);
    TEXT(PesanTidakBisaHapus); TEXT(PesanTidakBisaEdit); TEXT(PesanNumerik); TEXT(PesanIsikan); TEXT(PesanTanggal);
    LINE(GrupLaporan); LINE(NamaKelasAkun); LINE(SaldoNormal); LINE(JenisRekening); LINE(SumberJurnal);
    LINE(DaftarCaraBayar);
#undef LINE
#undef TEXT
#undef NUMBER
    return out;
}

QString differences(const AppValues &signedInAgain, const AppValues &restarted)
{
    const QStringList a = lines(signedInAgain), b = lines(restarted);
    QStringList out;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            out << QStringLiteral("after Log Off %1, after a restart %2").arg(a[i], b[i]);
    if (out.isEmpty())
        out << QStringLiteral("a field the listing does not name differs");
    return out.join(u'\n');
}

// The shared state gives up its connection before the test's books go.
struct DropBooks {
    ~DropBooks() { AppState::instance().reset(); }
};

} // namespace

class TestFreshSignIn : public QObject {
    Q_OBJECT
private:
    static void prepare(Db &db)
    {
        // Books a first sign-in reads in full: the ledger in use, an output
        // tax account, average costing, March open, Indonesian, a company row.
        setParameter(db, QStringLiteral("03"), QStringLiteral("2101"));
        setParameter(db, QStringLiteral("10"), QStringLiteral("032024"));
        setParameter(db, QStringLiteral("12"), QStringLiteral("1"));
        setParameter(db, QStringLiteral("16"), QStringLiteral("1"));
        setParameter(db, QStringLiteral("17"), QStringLiteral("ID"));
        setParameter(db, QStringLiteral("23"), QStringLiteral("11"));
        db.exec(QStringLiteral("UPDATE Company SET NamaPerusahaan = ?, Slogan = ?, Phone = ?"),
                {QStringLiteral("PT Maju"), QStringLiteral("Slogan"), QStringLiteral("021-555")});
        // BUDI at branch 02 (its own header lines); SITI at the head office,
        // her employee code naming no employee.
        addUser(db, QStringLiteral("BUDI"), QStringLiteral("07"), QStringLiteral("Rahasia1"), QStringLiteral("02"));
        addUser(db, QStringLiteral("SITI"), QStringLiteral("08"), QStringLiteral("pass"), QString());
        db.exec(QStringLiteral("UPDATE T_User SET KodePegawai = ? WHERE UserID = ?"),
                {QStringLiteral("E09"), QStringLiteral("SITI")});
        db.exec(QStringLiteral("INSERT INTO Cabang (KodeCabang, NamaCabang, AlamatCabang1, AlamatCabang2, KotaCabang, "
                               "NoTelpCabang, FaxCabang, KodePosCabang, KodePerusahaan) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {"02", "Cabang Bandung", "Jl. Asia Afrika 8", "Lantai 2", "Bandung", "022-4201", "022-4202", "40111",
                 "001"});
    }

private slots:
    void signInAfterLogOffHoldsWhatARestartHolds_data()
    {
        QTest::addColumn<QStringList>("changes");  // written while BUDI is signed in
        QTest::addColumn<QString>("staffName");    // what BUDI's staff box found
        const QString row = QStringLiteral("UPDATE GlobalKons SET Kode = %1 WHERE NoUrut = '%2'");
        QTest::newRow("books without odd rows")
            << QStringList{row.arg("'042024'", "10"), row.arg("'2'", "16"), row.arg("'12'", "23")} << QString();
        QTest::newRow("ledger switched off: its lists") << QStringList{row.arg("'0'", "12")} << QString();
        QTest::newRow("the staff name of the user before") << QStringList{} << QStringLiteral("ANI");
        QTest::newRow("costing row FIFO") << QStringList{row.arg("'FIFO'", "16")} << QString();
        QTest::newRow("Null ledger switch") << QStringList{row.arg("NULL", "12")} << QString();
        QTest::newRow("Null output tax account") << QStringList{row.arg("NULL", "03")} << QString();
        QTest::newRow("deleted company row") << QStringList{QStringLiteral("DELETE FROM Company")} << QString();
        QTest::newRow("period 13-2024") << QStringList{row.arg("'132024'", "10")} << QString();
    }
    void signInAfterLogOffHoldsWhatARestartHolds()
    {
        QFETCH(QStringList, changes);
        QFETCH(QString, staffName);
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        PrompterScope prompts;
        DropBooks drop;
        AppState &st = AppState::instance();
        st.reset();
        {
            Startup start(t.programDir(), st, *prompts);
            QVERIFY(start.run());
        }
        MainWindow w(st.db());
        w.setEndProgram([] {});
        auto signIn = [&](const QString &user, const QString &password, const QString &branch) {
            w.txtUserID()->setText(user);
            w.txtPassword()->setText(password);
            w.txtKode()->setText(branch);
            w.signInPressed();
            QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
            QVERIFY(st.SesiLogin);
        };
        signIn(QStringLiteral("BUDI"), QStringLiteral("Rahasia1"), QStringLiteral("02"));
        QCOMPARE(st.KodeAccPPNKeluaran, QStringLiteral("2101"));
        QCOMPARE(st.HeaderSlogan, QStringLiteral("Cabang Bandung"));
        if (!staffName.isEmpty())
            st.SesiNamaPegawai = staffName; // as a new sales document's staff box sets it
        for (const QString &sql : changes)
            t.db().exec(sql);
        w.choose(QStringLiteral("mnuLogOf"));
        QVERIFY(!st.SesiLogin);
        signIn(QStringLiteral("SITI"), QStringLiteral("pass"), QStringLiteral("01"));

        AppState restarted;
        {
            Startup start(t.programDir(), restarted, *prompts);
            QVERIFY(start.run());
        }
        SignIn again(restarted.db(), restarted);
        QCOMPARE(again.press(QStringLiteral("SITI"), QStringLiteral("pass"), QStringLiteral("01")), SignIn::SignedIn);
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));

        const AppValues &afterLogOff = st, &afterRestart = restarted;
        QVERIFY2(afterLogOff == afterRestart, qPrintable(differences(afterLogOff, afterRestart)));
        // SITI's employee code names no employee: no name is left from BUDI.
        QCOMPARE(st.SesiNamaPegawai, QString());
        QCOMPARE(st.SesiKodePegawai, QStringLiteral("E09"));
    }

    // A sign-in that cannot read the books tells it once and goes on with
    // what the state held of them, the new user's values taken; the staff
    // name of the user before goes all the same.
    void booksThatCannotBeReadLeaveWhatWasHeld()
    {
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        PrompterScope prompts;
        AppState state;
        state.setStartingValues();
        QVERIFY(Startup::readFromBooks(t.db(), state, *prompts));
        const AppValues held = state;
        state.SesiNamaPegawai = QStringLiteral("ANI");
        t.db().exec(QStringLiteral("DROP TABLE GlobalKons"));
        QVERIFY(!Startup::readAtSignIn(t.db(), state, *prompts));
        QCOMPARE(prompts->asked.size(), 1);
        const AppValues &after = state;
        QVERIFY2(after == held, qPrintable(differences(after, held)));
    }
};

QTEST_MAIN(TestFreshSignIn)
#include "tst_freshsignin.moc"
