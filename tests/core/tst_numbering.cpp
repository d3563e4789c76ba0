// LUMERAK_BOTH_ENGINES
// Document numbers and master codes: first numbers, branch and user scopes,
// codes past their padding, and two workstations drawing numbers.
#include "core/Numbering.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {
// The tests build only the tables each numbering function reads, so the full schema is not loaded.
const TestDatabase::Options kBare{.loadSchema = false};

// Each table and view stands for one numbering scheme, with the same columns the scopes below
// name: Doc for branch numbers, Kode for master codes, Voucher with its view for user numbers, and
// Produk for the stock check.
void makeTables(Db &db)
{
    // NoDoc is UNIQUE, so a number drawn twice cannot be stored twice; the two-workstation test
    // relies on this.
    db.exec("CREATE TABLE Doc (NoDoc VARCHAR(20) NOT NULL UNIQUE, KodePerusahaan VARCHAR(3), KodeCabang VARCHAR(5))");
    db.exec("CREATE TABLE Kode (Kode VARCHAR(12), KodePerusahaan VARCHAR(3))");
    db.exec("CREATE TABLE Voucher (NoBukti VARCHAR(14))");
    // The numbering view's contract: one row per user, the highest 10-digit counter.
    db.exec("CREATE VIEW QryIdVoucher AS SELECT SUBSTR(NoBukti, 11) AS NoUser, MAX(SUBSTR(NoBukti, 1, 10)) AS NoBukti "
            "FROM Voucher GROUP BY SUBSTR(NoBukti, 11)");
    // Tipe may be left NULL, which the stock check rows use for product D.
    db.exec("CREATE TABLE Produk (KodeBrg VARCHAR(10), OnHand DOUBLE PRECISION, Tipe INTEGER)");
}
} // namespace

class TestNumbering : public QObject {
    Q_OBJECT
private slots:
    // Branch numbers have the form branch.yy.counter. Only rows of the scope's company and branch
    // count. The counter is the highest over all years, and the year comes from the given date.
    // For example, 01.23.00090 and 01.24.00003 on a 2024 date give 01.24.00091. Counters are
    // compared as numbers, so 01.24.100000 beats 01.24.99999 and the next is 01.24.100001.
    void nomorCabang_data()
    {
        QTest::addColumn<QStringList>("existing"); // number|company|branch
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("expected");
        const QDate y24(2024, 5, 1), y25(2025, 1, 2);
        QTest::newRow("first of the branch") << QStringList{"01.24.00009|002|01", "02.24.00005|001|02"} << "01" << y24
                                             << "01.24.00001";
        QTest::newRow("next after 00041") << QStringList{"01.24.00041|001|01", "01.24.00007|001|01"} << "01" << y24
                                          << "01.24.00042";
        QTest::newRow("counter runs on into a new year") << QStringList{"01.24.00057|001|01"} << "01" << y25
                                                         << "01.25.00058";
        QTest::newRow("counter across years, not the latest year's")
            << QStringList{"01.23.00090|001|01", "01.24.00003|001|01"} << "01" << y24 << "01.24.00091";
        QTest::newRow("branch 02 has its own counter") << QStringList{"01.24.00500|001|01", "02.24.00002|001|02"} << "02"
                                                       << y24 << "02.24.00003";
        QTest::newRow("three-character branch 100") << QStringList{"100.24.00009|001|100", "10.24.00050|001|10"} << "100"
                                                    << y24 << "100.24.00010";
        QTest::newRow("counter past 99999 keeps its digits") << QStringList{"01.24.99999|001|01"} << "01" << y24
                                                             << "01.24.100000";
        QTest::newRow("six digits win over five") << QStringList{"01.24.100000|001|01", "01.24.99999|001|01"} << "01"
                                                  << y24 << "01.24.100001";
    }
    void nomorCabang()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, branch);
        QFETCH(QDate, today);
        QFETCH(QString, expected);
        LUMERAK_TEST_DB(t, kBare);
        makeTables(t.db());
        for (const QString &row : existing) {
            const QStringList f = row.split('|');
            t.db().exec("INSERT INTO Doc (NoDoc, KodePerusahaan, KodeCabang) VALUES (?, ?, ?)", {f[0], f[1], f[2]});
        }
        // The scope names the table, the number column, company 001 and the row's branch.
        const Numbering::BranchScope scope{"Doc", "NoDoc", "001", branch};
        // The number is drawn twice: once from the connection and once inside a unit of work. Both
        // must give the same number, because nothing is inserted between the two draws.
        QCOMPARE(Numbering::nomorCabang(t.db(), scope, today), expected);
        QString drawn;
        QVERIFY(UnitOfWork::run(t.db(), [&](UnitOfWork &u) { drawn = Numbering::nomorCabang(u, scope, today); }));
        QCOMPARE(drawn, expected);
    }

    // A user number is the 10-digit counter followed by the user number. For example, 000000000701
    // splits into counter 0000000007 and user 01. For user 01, with 701 and 901 present, the
    // highest counter is 9, so the next is 0000000010 + 01 = 000000001001.
    void nomorUser_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a user without numbers starts at 1") << QStringList{"000000000501"} << "02" << "000000000102";
        QTest::newRow("next of the user, others ignored")
            << QStringList{"000000000701", "000000000302", "000000000901"} << "01" << "000000001001";
        QTest::newRow("one-character user number gives 11 characters") << QStringList{"00000000047"} << "7"
                                                                        << "00000000057";
    }
    void nomorUser()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, user);
        QFETCH(QString, expected);
        LUMERAK_TEST_DB(t, kBare);
        makeTables(t.db());
        for (const QString &n : existing)
            t.db().exec("INSERT INTO Voucher (NoBukti) VALUES (?)", {n});
        QCOMPARE(Numbering::nomorUser(t.db(), "QryIdVoucher", "NoBukti", user), expected);
    }

    // Width pads the code to at least that many digits, and a wider number is kept whole, as with
    // 99 followed by 100. Codes that are not numbers are skipped. With a prefix and width 0, codes
    // take five digits after the prefix. Only codes with at least five digits count, so C.123 and
    // C.0012X are ignored while V.1234567 gives V.1234568.
    void nomorKode_data()
    {
        QTest::addColumn<QStringList>("existing"); // code|company
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first branch code") << QStringList{} << 2 << "" << "" << "01";
        QTest::newRow("99 is followed by 100") << QStringList{"01|001", "99|001", "7|001"} << 2 << "" << "" << "100";
        QTest::newRow("100 beats 099") << QStringList{"099|001", "100|001"} << 3 << "" << "" << "101";
        QTest::newRow("codes that are not numbers do not count") << QStringList{"05|001", "X9|001", "|001"} << 2 << ""
                                                                 << "" << "06";
        QTest::newRow("per company") << QStringList{"03|001", "40|002"} << 2 << "" << "001" << "04";
        QTest::newRow("product codes") << QStringList{"0000000041|001"} << 10 << "" << "" << "0000000042";
        QTest::newRow("first customer") << QStringList{} << 0 << "C." << "" << "C.00001";
        QTest::newRow("customers of the scheme's form only")
            << QStringList{"C.00007|001", "C.ABCDE|001", "C.123|001", "C.0012X|001", "V.00090|001"} << 0 << "C." << ""
            << "C.00008";
        QTest::newRow("past five digits") << QStringList{"C.00041|001", "C.99999|001"} << 0 << "C." << "" << "C.100000";
        QTest::newRow("six digits by number, not text")
            << QStringList{"C.99999|001", "C.100000|001", "C.099998|001"} << 0 << "C." << "" << "C.100001";
        QTest::newRow("vendors") << QStringList{"V.1234567|001", "V.00090|001"} << 0 << "V." << "" << "V.1234568";
    }
    void nomorKode()
    {
        QFETCH(QStringList, existing);
        QFETCH(int, width);
        QFETCH(QString, prefix);
        QFETCH(QString, company);
        QFETCH(QString, expected);
        LUMERAK_TEST_DB(t, kBare);
        makeTables(t.db());
        for (const QString &row : existing) {
            const QStringList f = row.split('|');
            t.db().exec("INSERT INTO Kode (Kode, KodePerusahaan) VALUES (?, ?)", {f[0], f[1]});
        }
        // The last two fields stay empty unless a company is given; then only that company's codes
        // are read.
        Numbering::CodeScope s{"Kode", "Kode", width, prefix, {}, {}};
        if (!company.isEmpty()) {
            s.filterColumn = "KodePerusahaan";
            s.filterValue = company;
        }
        QCOMPARE(Numbering::nomorKode(t.db(), s), expected);
    }

    // The two connections take turns. Each one draws and stores its number inside its own unit of
    // work, so every draw sees the rows the other connection stored. The six numbers must run from
    // 1 to 6 without a gap or repeat, all under year 24 from the fixed date.
    void twoWorkstationsNeverStoreTheSameNumber()
    {
        LUMERAK_TEST_DB(t, kBare);
        makeTables(t.db());
        auto second = t.openAnother();
        QVERIFY(second);
        const QDate today(2024, 3, 1);
        const Numbering::BranchScope scope{"Doc", "NoDoc", "001", "01"};
        QStringList stored;
        for (int i = 0; i < 3; ++i) {
            for (Db *db : {&t.db(), second.get()}) {
                QVERIFY(UnitOfWork::run(*db, [&](UnitOfWork &u) {
                    const QString no = Numbering::nomorCabang(u, scope, today);
                    u.exec("INSERT INTO Doc (NoDoc, KodePerusahaan, KodeCabang) VALUES (?, ?, ?)", {no, "001", "01"});
                    stored << no;
                }));
            }
        }
        QCOMPARE(stored, (QStringList{"01.24.00001", "01.24.00002", "01.24.00003", "01.24.00004", "01.24.00005",
                                      "01.24.00006"}));
    }

    // The expected results follow these rules. Tipe 1 is a stock item, so the quantity must not
    // exceed OnHand; 4.5 on hand covers 4.5 but not 5. Tipe 2 is always enough, even with negative
    // stock. A NULL Tipe counts as a stock item. An unknown product counts as zero on hand, so
    // asking for 0 passes and asking for 1 fails.
    void cekStok_data()
    {
        QTest::addColumn<QString>("kode");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<bool>("enough");
        QTest::newRow("stock item, exactly on hand") << "A" << 5.0 << true;
        QTest::newRow("stock item, one more") << "A" << 6.0 << false;
        QTest::newRow("fraction on hand is not rounded up") << "B" << 5.0 << false;
        QTest::newRow("fraction on hand covers the same fraction") << "B" << 4.5 << true;
        QTest::newRow("not a stock item, negative stock") << "C" << 100.0 << true;
        QTest::newRow("empty type counts as stock item") << "D" << 1.0 << false;
        QTest::newRow("unknown product, nothing asked") << "Z" << 0.0 << true;
        QTest::newRow("unknown product, one asked") << "Z" << 1.0 << false;
    }
    void cekStok()
    {
        QFETCH(QString, kode);
        QFETCH(double, quantity);
        QFETCH(bool, enough);
        LUMERAK_TEST_DB(t, kBare);
        makeTables(t.db());
        t.db().exec("INSERT INTO Produk VALUES ('A', 5, 1)");
        t.db().exec("INSERT INTO Produk VALUES ('B', 4.5, 1)");
        t.db().exec("INSERT INTO Produk VALUES ('C', -3, 2)");
        // Tipe is left NULL here on purpose: this is the empty-type case.
        t.db().exec("INSERT INTO Produk (KodeBrg, OnHand) VALUES ('D', 0)");
        QCOMPARE(CekStok(t.db(), kode, quantity), enough);
    }
};

QTEST_MAIN(TestNumbering)
#include "tst_numbering.moc"
