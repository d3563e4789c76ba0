// LUMERAK_BOTH_ENGINES
// Loading the global parameters, the category lists and their defaults from
// the books: what every screen then reads as the active period, the ledger
// switch, the tax modes and the language.
#include "core/AppPaths.h"
#include "core/AppState.h"
#include "core/ParameterLoader.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

namespace lumerak::test {

namespace {
// A typed null: the variant carries the QString type but no value, so binding it writes SQL NULL
// into a text column rather than an empty text. nullValues and the JenisCustomer row with no name
// rely on this.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));
}

// Tests share one database for the whole run. init() rebuilds m_state before each test, and each
// test rewrites the GlobalKons rows it reads through setRows, so no result depends on the order
// the tests run in.
class TstParameterLoader : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // The state the loader fills. Some tests set fields before load() so a value the loader kept
    // can be told apart from one it wrote.
    AppState m_state;

    // Valid only after initTestCase has built m_db; a skipped run never reaches the tests that
    // call it.
    Db &db() { return m_db->db(); }

    // Each pair is NoUrut then Kode, and Keterangan is always "test". An empty list leaves the
    // table with no rows at all, which is how the row defaults are reached.
    void setRows(const QList<QPair<QString, QVariant>> &rows)
    {
        // Clears the rows the previous test left, so a row this test leaves out really is missing
        // when the loader runs.
        db().exec(QStringLiteral("DELETE FROM GlobalKons"));
        for (const auto &r : rows)
            db().exec(QStringLiteral("INSERT INTO GlobalKons (NoUrut, Keterangan, Kode) VALUES (?, ?, ?)"),
                      {r.first, QStringLiteral("test"), r.second});
    }

    // Runs the loader against the current table into m_state and passes its success flag through;
    // the tests expect false only when the table cannot be read.
    bool load()
    {
        return ParameterLoader::LoadGlobalKons(db(), m_state);
    }

private slots:
    // One set of books for the whole program: every test writes the rows it reads.
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>();
        // A database engine that cannot be reached skips the whole program; any other failure to
        // build the books fails it with the error text.
        if (m_db->unavailable())
            QSKIP(qPrintable(m_db->error()));
        QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
    }
    void cleanupTestCase() { m_db.reset(); }
    void init()
    {
        // Reset first, then the starting values, so every test begins from the same state.
        // emptyTableGivesDefaults shows where a missing row overrides a starting value.
        m_state.reset();
        m_state.setStartingValues();
    }

    // With no rows at all the load still succeeds, and each field takes the default of its missing
    // row without asking the clerk anything.
    void emptyTableGivesDefaults()
    {
        // Whatever the loader would ask lands in prompter->asked instead, and that list must still
        // be empty at the end of this test.
        PrompterScope prompter;
        setRows({});
        QVERIFY(load());
        QCOMPARE(m_state.KodeAccPPNKeluaran, QString());
        QCOMPARE(m_state.KodeAccPPNMasukan, QString());
        QCOMPARE(m_state.KodeAccLabaDitahan, QString());
        QCOMPARE(m_state.KodeAccLabaBerjalan, QString());
        QCOMPARE(m_state.PeriodeAktif, QString());
        QCOMPARE(m_state.BulanAktif, QString());
        QCOMPARE(m_state.TahunAktif, QString());
        QCOMPARE(m_state.AutoPosting, qint16(0)); // the starting 1 gives way to the missing row's 0
        QCOMPARE(m_state.AkuntansiAktif, qint16(0));
        QCOMPARE(m_state.KodeMataUang, QStringLiteral("USD"));
        QCOMPARE(m_state.SimbolMataUang, QStringLiteral("$"));
        QCOMPARE(m_state.DiskonLangganan, 0.0);
        QCOMPARE(m_state.MetodeHPP, 2);
        QCOMPARE(m_state.Bahasa, QStringLiteral("EN"));
        // With language EN the report folder is the bare root, with no language subfolder
        // appended.
        QCOMPARE(m_state.FolderReport, AppPaths::reportRoot());
        QVERIFY(m_state.FolderReport.endsWith(QStringLiteral("/Report")));
        QCOMPARE(m_state.PersenExpress, 50.0);
        QCOMPARE(m_state.TipePPNJual, 1);
        QCOMPARE(m_state.TipePPNBeli, 2);
        QCOMPARE(m_state.PersenPPN, 10.0);
        QVERIFY(prompter->asked.isEmpty());
    }

    void everyRowRead()
    {
        // Values are stored exactly as a clerk might type them to exercise the loader's clean-up.
        // " 2-1100 " is trimmed, " id " is trimmed and upper-cased to ID, "10%" becomes 10, and
        // "072024" is split into month 07 and year 2024.
        setRows({{"23", "11"},
                 {"03", " 2-1100 "},
                 {"04", "1-1500"},
                 {"08", "3-2000"},
                 {"09", "3-3000"},
                 {"10", "072024"},
                 {"11", "1"},
                 {"12", "1"},
                 {"13", "IDR"},
                 {"14", "Rp"},
                 {"15", "12.5"},
                 {"16", "1"},
                 {"17", " id "},
                 {"18", "10%"},
                 {"20", "2"},
                 {"21", "1"}});
        QVERIFY(load());
        QCOMPARE(m_state.KodeAccPPNKeluaran, QStringLiteral("2-1100"));
        QCOMPARE(m_state.KodeAccPPNMasukan, QStringLiteral("1-1500"));
        QCOMPARE(m_state.KodeAccLabaDitahan, QStringLiteral("3-2000"));
        QCOMPARE(m_state.KodeAccLabaBerjalan, QStringLiteral("3-3000"));
        QCOMPARE(m_state.PeriodeAktif, QStringLiteral("072024"));
        QCOMPARE(m_state.BulanAktif, QStringLiteral("07"));
        QCOMPARE(m_state.TahunAktif, QStringLiteral("2024"));
        QCOMPARE(m_state.AutoPosting, qint16(1));
        QCOMPARE(m_state.AkuntansiAktif, qint16(1));
        QCOMPARE(m_state.KodeMataUang, QStringLiteral("IDR"));
        QCOMPARE(m_state.SimbolMataUang, QStringLiteral("Rp"));
        QCOMPARE(m_state.DiskonLangganan, 12.5);
        QCOMPARE(m_state.MetodeHPP, 1);
        QCOMPARE(m_state.Bahasa, QStringLiteral("ID"));
        // A language other than EN adds its own subfolder to the root, here "/ID".
        QCOMPARE(m_state.FolderReport, AppPaths::reportRoot() + QStringLiteral("/ID"));
        QCOMPARE(m_state.PersenExpress, 10.0);
        // Rows 20 and 21 land in TipePPNJual and TipePPNBeli, each read as a whole number: "2" and
        // "1".
        QCOMPARE(m_state.TipePPNJual, 2);
        QCOMPARE(m_state.TipePPNBeli, 1);
        QCOMPARE(m_state.PersenPPN, 11.0);
    }

    // A missing row changes only its own field. Row 18 falls back to 50 and row 21 to 2, while
    // rows 20, 23 and 13 in the same table are still read.
    void missingRowsTakeTheirOwnDefaultsOnly()
    {
        // Row 18 and 21 missing: the rows after them are still found.
        setRows({{"23", "12"}, {"20", "2"}, {"13", "EUR"}});
        QVERIFY(load());
        QCOMPARE(m_state.PersenExpress, 50.0);
        QCOMPARE(m_state.TipePPNJual, 2);
        QCOMPARE(m_state.TipePPNBeli, 2);
        QCOMPARE(m_state.PersenPPN, 12.0);
        QCOMPARE(m_state.KodeMataUang, QStringLiteral("EUR"));
    }

    // Each row gives the stored Kode and the PeriodeAktif expected from it. Every refused text,
    // whether too short, with month 13 or 00, or with letters, gives an empty period.
    void period_data()
    {
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("periode");
        QTest::newRow("July 2024") << "072024" << "072024";
        QTest::newRow("blanks around") << " 122023 " << "122023";
        QTest::newRow("five characters refused") << "72024" << "";
        QTest::newRow("month 13 refused") << "132024" << "";
        QTest::newRow("month 00 refused") << "002024" << "";
        QTest::newRow("letters refused") << "JUL2024" << "";
    }
    // The month is the period's first two characters and the year the rest. For a refused period
    // all three fields come out empty, since left(2) and mid(2) of an empty string are empty.
    void period()
    {
        QFETCH(QString, kode);
        QFETCH(QString, periode);
        setRows({{"10", kode}});
        QVERIFY(load());
        QCOMPARE(m_state.PeriodeAktif, periode);
        QCOMPARE(m_state.BulanAktif, periode.left(2));
        QCOMPARE(m_state.TahunAktif, periode.mid(2));
    }

    // One row per conversion rule, read back from the field its NoUrut feeds. Switches 11 and 12
    // take the floor ("-0.5" gives -1) or a leading number ("1 (on)" gives 1). Tax modes 20 and 21
    // round half to even ("2.5" to 2, "1.5" to 2). A percent sign is dropped, and text with no
    // number gives 0.
    void numbers_data()
    {
        QTest::addColumn<QString>("noUrut");
        QTest::addColumn<QString>("kode");
        QTest::addColumn<double>("expected");
        QTest::newRow("switch whole part") << "12" << "1.9" << 1.0;
        QTest::newRow("switch toward minus infinity") << "12" << "-0.5" << -1.0;
        QTest::newRow("switch not a number") << "11" << "abc" << 0.0;
        QTest::newRow("switch leading number") << "11" << "1 (on)" << 1.0;
        QTest::newRow("tax mode half to even down") << "20" << "2.5" << 2.0;
        QTest::newRow("tax mode half to even up") << "21" << "1.5" << 2.0;
        QTest::newRow("discount percent sign") << "15" << "7.5%" << 7.5;
        QTest::newRow("express not a number") << "18" << "none" << 0.0;
        QTest::newRow("costing whole part") << "16" << "1.7" << 1.0;
        QTest::newRow("costing FIFO keeps value") << "16" << "FIFO" << 0.0;
    }
    void numbers()
    {
        QFETCH(QString, noUrut);
        QFETCH(QString, kode);
        QFETCH(double, expected);
        setRows({{noUrut, kode}});
        QVERIFY(load());
        // Maps each NoUrut to the field it fills, widened to double so one comparison serves both
        // integer and real fields. A NoUrut missing from the map would read 0.0 through value().
        const QHash<QString, double> read{{"11", m_state.AutoPosting},       {"12", m_state.AkuntansiAktif},
                                          {"15", m_state.DiskonLangganan},   {"16", double(m_state.MetodeHPP)},
                                          {"18", m_state.PersenExpress},     {"20", double(m_state.TipePPNJual)},
                                          {"21", double(m_state.TipePPNBeli)}};
        QCOMPARE(read.value(noUrut), expected);
    }

    // Every row is present but NULL. Fields are seeded first so that a kept value shows up as
    // different from anything the loader could have written.
    void nullValues()
    {
        m_state.KodeAccPPNKeluaran = QStringLiteral("2-1100");
        m_state.PeriodeAktif = QStringLiteral("012024");
        m_state.MetodeHPP = 1;
        setRows({{"03", kNull}, {"10", kNull}, {"11", kNull}, {"12", kNull}, {"13", kNull}, {"14", kNull},
                 {"15", kNull}, {"16", kNull}, {"17", kNull}, {"18", kNull}, {"20", kNull}, {"21", kNull},
                 {"23", kNull}});
        QVERIFY(load());
        // Rows 03 to 12 keep what they held.
        QCOMPARE(m_state.KodeAccPPNKeluaran, QStringLiteral("2-1100"));
        QCOMPARE(m_state.PeriodeAktif, QStringLiteral("012024"));
        // The 1 is the starting value from init(), left untouched by the NULL row.
        QCOMPARE(m_state.AutoPosting, qint16(1));
        QCOMPARE(m_state.AkuntansiAktif, qint16(0));
        // Rows 13 to 23 read an empty text.
        QCOMPARE(m_state.KodeMataUang, QString());
        QCOMPARE(m_state.SimbolMataUang, QString());
        QCOMPARE(m_state.Bahasa, QString());
        // An empty language adds no subfolder, the same as EN.
        QCOMPARE(m_state.FolderReport, AppPaths::reportRoot());
        QCOMPARE(m_state.DiskonLangganan, 0.0);
        QCOMPARE(m_state.PersenExpress, 0.0);
        QCOMPARE(m_state.TipePPNJual, 0);
        QCOMPARE(m_state.TipePPNBeli, 0);
        QCOMPARE(m_state.PersenPPN, 0.0);
        // Row 16 behaves unlike the other later rows: its NULL leaves the 1 that was set before
        // the load.
        QCOMPARE(m_state.MetodeHPP, 1);
    }

    // The quote character in the stored text reaches the state unchanged.
    void currencyKeepsItsApostrophe()
    {
        setRows({{"13", "US'D"}});
        QVERIFY(load());
        QCOMPARE(m_state.KodeMataUang, QStringLiteral("US'D"));
    }

    // The second load's table lacks rows 03 and 10, yet the account code and period from the first
    // load survive. The empty values seen in emptyTableGivesDefaults therefore come from init()'s
    // reset, not from the load.
    void reloadKeepsValuesOfRowsWithoutDefault()
    {
        setRows({{"03", "2-1100"}, {"10", "052024"}});
        QVERIFY(load());
        setRows({{"17", "ID"}});
        QVERIFY(load());
        QCOMPARE(m_state.KodeAccPPNKeluaran, QStringLiteral("2-1100"));
        QCOMPARE(m_state.PeriodeAktif, QStringLiteral("052024"));
        QCOMPARE(m_state.Bahasa, QStringLiteral("ID"));
        QVERIFY(m_state.FolderReport.endsWith(QStringLiteral("/Report/ID")));
    }

    // Renaming the table makes the loader's read fail. It must then return false, show exactly one
    // critical prompt with only an OK button and the program's title, and leave the language it
    // found.
    void unreadableTableIsReported()
    {
        PrompterScope prompter;
        db().exec(QStringLiteral("ALTER TABLE GlobalKons RENAME TO GlobalKonsLama"));
        m_state.Bahasa = QStringLiteral("EN");
        const bool loaded = load();
        // Renamed back before any check, because a failing QVERIFY returns at once and would
        // otherwise leave the table missing for every later test on the shared database.
        db().exec(QStringLiteral("ALTER TABLE GlobalKonsLama RENAME TO GlobalKons"));
        QVERIFY(!loaded);
        QCOMPARE(prompter->asked.size(), 1);
        QVERIFY(prompter->lastText().startsWith(QStringLiteral("Error on database connection \n")));
        // The fixed prefix must be followed by more text, so the prompt carries something beyond
        // those words.
        QVERIFY(prompter->lastText().size() > QStringLiteral("Error on database connection \n").size());
        QCOMPARE(prompter->asked.first().icon, Prompter::Critical);
        QCOMPARE(prompter->asked.first().buttons, Prompter::Ok);
        QCOMPARE(prompter->asked.first().title, QStringLiteral("Lumerak Accounting"));
        QCOMPARE(m_state.Bahasa, QStringLiteral("EN"));
    }

    // In both the empty and the filled case the list starts with one empty entry, which the count
    // leaves out. Entries read "code | name", and a NULL name leaves nothing after the bar. The
    // expected order follows the names, NULL first and then grosir before Retail whatever their
    // case, not the codes or the insertion order.
    void categoryLists()
    {
        db().exec(QStringLiteral("DELETE FROM JenisCustomer"));
        // An empty table is not a failure: the count is 0 and the list holds just the empty entry.
        QVERIFY(ParameterLoader::LoadJenisCustomer(db(), m_state));
        QCOMPARE(m_state.JmlJenisCustomer, qint16(0));
        QCOMPARE(m_state.DaftarJenisCustomer, QStringList{QString()});

        const QString insert = QStringLiteral("INSERT INTO JenisCustomer (KodeJenisCus, JenisCus) VALUES (?, ?)");
        db().exec(insert, {QStringLiteral("K02"), QStringLiteral("Retail")});
        db().exec(insert, {QStringLiteral("K01"), kNull});
        db().exec(insert, {QStringLiteral("K03"), QStringLiteral("grosir")});
        QVERIFY(ParameterLoader::LoadJenisCustomer(db(), m_state));
        QCOMPARE(m_state.JmlJenisCustomer, qint16(3));
        QCOMPARE(m_state.DaftarJenisCustomer, (QStringList{"", "K01 | ", "K03 | grosir", "K02 | Retail"}));

        db().exec(QStringLiteral("DELETE FROM JenisProduk"));
        const QString insertProduk = QStringLiteral("INSERT INTO JenisProduk (KodeJenisProduk, JenisProduk) VALUES (?, ?)");
        db().exec(insertProduk, {QStringLiteral("P2"), QStringLiteral("Oli")});
        db().exec(insertProduk, {QStringLiteral("P1"), QStringLiteral("Ban")});
        QVERIFY(ParameterLoader::LoadJenisProduk(db(), m_state));
        QCOMPARE(m_state.JmlJenisProduk, qint16(2));
        QCOMPARE(m_state.DaftarJenisProduk, (QStringList{"", "P1 | Ban", "P2 | Oli"}));
    }

    // A failed reload leaves the product list and its count exactly as they were, and reports once
    // with a critical prompt.
    void unreadableCategoriesKeepTheList()
    {
        PrompterScope prompter;
        m_state.DaftarJenisProduk = QStringList{QString(), QStringLiteral("P1 | Ban")};
        m_state.JmlJenisProduk = 1;
        db().exec(QStringLiteral("ALTER TABLE JenisProduk RENAME TO JenisProdukLama"));
        const bool loaded = ParameterLoader::LoadJenisProduk(db(), m_state);
        // Restored before the checks for the same reason as in unreadableTableIsReported.
        db().exec(QStringLiteral("ALTER TABLE JenisProdukLama RENAME TO JenisProduk"));
        QVERIFY(!loaded);
        QCOMPARE(prompter->asked.size(), 1);
        QVERIFY(prompter->lastText().startsWith(QStringLiteral("Error on database connection \n")));
        QCOMPARE(prompter->asked.first().icon, Prompter::Critical);
        QCOMPARE(m_state.JmlJenisProduk, qint16(1));
        QCOMPARE(m_state.DaftarJenisProduk, (QStringList{"", "P1 | Ban"}));
    }
};

} // namespace lumerak::test

// Runs without a GUI application object.
QTEST_GUILESS_MAIN(lumerak::test::TstParameterLoader)
#include "tst_parameterloader.moc"
