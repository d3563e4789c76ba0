// LUMERAK_BOTH_ENGINES
// The sales order's writes: its number (proposed, replaced when taken, never
// stored twice), the save of header, lines, keys, new customer and product
// defaults, the refusals that write nothing, cancel / un-cancel / delete, the
// reversal of the order's own down payments with every balance it moves, and
// the three prints.
#include "core/AppPaths.h"
#include "core/UnitOfWork.h"
#include "report/CetakLaporan.h"
#include "sales/ReceiptStore.h"
#include "sales/SalesOrderPrints.h"
#include "sales/SalesOrderStore.h"
#include "tests/sales/ReceiptFixture.h"
#include "tests/sales/SalesFixture.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <thread>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Tests SalesOrderStore and SalesOrderPrints against a scratch database opened by LUMERAK_TEST_DB,
// on whichever engine the run selects. Each slot builds its books through SalesFixture or
// ReceiptFixture. It then drives the store with a header and DocumentLines made by the helpers
// below, and answers or records its questions through a PrompterScope, so each prompt shown can be
// compared word for word. Results are read back from the tables, with money compared in whole
// cents through cents() and with written() giving row snapshots for the cases that must change
// nothing. kToday is the date handed to every store made here.
const QDate kToday(2026, 5, 4);

// Rounds to whole cents so money compares as integers and float noise such as 9070 / 1.1 =
// 8245.4545… settles on 824545 on both sides.
qint64 cents(double v) { return qRound64(v * 100); }
double num(Db &db, const QString &sql, const QVariantList &v = {}) { return Db::toDouble(db.scalar(sql, v)); }
// Runs a one-value query, usually a COUNT, and returns it as a 64-bit integer for row-count
// checks.
qint64 count(Db &db, const QString &sql, const QVariantList &v = {}) { return db.scalar(sql, v).toLongLong(); }

// Every store in these tests is made here, so proposed numbers and stored dates all rest on kToday
// (year 26) rather than on the clock.
SalesOrderStore store(Db &db)
{
    SalesOrderStore s(db);
    s.setToday(kToday);
    return s;
}

// Inserts a bare order header with Total and Saldo of 10 and no lines, only to occupy a number for
// a given company and branch; the defaults match "001" / "01", which the save test expects to be
// written as the session's company and branch.
void storedOrder(Db &db, const QString &no, const QString &company = QStringLiteral("001"),
                 const QString &branch = QStringLiteral("01"))
{
    db.exec(QStringLiteral("INSERT INTO SalesOrder (NoSO, KodePerusahaan, KodeCabang, Total, Saldo) VALUES (?, ?, ?, 10, 10)"),
            {no, company, branch});
}

// A complete, valid header whose number, dates, customer, staff and tax settings pass every check
// of the save; tests then blank or change single fields. typeTaxJual 2 with nPPN 10 is the mode in
// which 10 % tax is added on top of the net.
SalesOrderHeader header(const QString &no = QStringLiteral("01.26.00001"))
{
    // staffText carries the code before " | " and the name after it; the letter print is expected
    // to show "Sari" taken from here.
    SalesOrderHeader h;
    h.noSO = no;
    h.tglSO = QDate(2026, 5, 4);
    h.jamTglSO = QDateTime(h.tglSO, QTime(9, 30));
    h.tglJtp = QDate(2026, 5, 5);
    h.jamTglJtp = QDateTime(h.tglJtp, QTime(17, 0));
    h.kodeCus = QStringLiteral("C001");
    h.namaCus = QStringLiteral("Andi Wijaya");
    h.alamat1 = QStringLiteral("Jl. Satu");
    h.alamat2 = QStringLiteral("RT 2");
    h.alamat3 = QStringLiteral("0811");
    h.cusPO = QStringLiteral("PO-1");
    h.tglCusPO = QDate(2026, 5, 1);
    h.kodeSales = QStringLiteral("K01");
    h.staffText = QStringLiteral("K01 | Sari");
    h.typeTaxJual = 2;
    h.nPPN = 10;
    h.ket = QStringLiteral("it's urgent");
    return h;
}

// Builds one entry line. shown below zero means the shown price equals the base price; a value
// passed in becomes the price typed on the line, as the "own price" row does with 800 against a
// base of 1000.
DocumentLine line(const QString &code, double qty, const QString &unit, double base, const QString &special = {},
               double disc = 0, double shown = -1)
{
    DocumentLine l;
    l.kodeBrg = code;
    l.diskripsi = code + QStringLiteral(" item");
    l.qty = qty;
    l.satuan = unit;
    l.hargaAsli = base;
    l.harga = shown < 0 ? base : shown;
    l.special = special;
    l.disc = disc;
    // The padded lower-case brand and the remark are stored trimmed and upper-cased, as "RED" and
    // "RUSH", which the save test checks.
    l.merk = QStringLiteral(" red ");
    l.remark = QStringLiteral("rush");
    return l;
}

// Every row the save can write, for "nothing written" comparisons.
QStringList written(Db &db)
{
    // Collects one text row per stored header (with its cancel fields), detail, customer and
    // product, ordered so two snapshots compare equal only when nothing was added, removed or
    // changed in those columns.
    QStringList out;
    // Each row's cells are joined with '|', so a changed value in any selected column shows up as
    // a different string.
    auto rows = [&](const QString &sql) {
        QSqlQuery q = db.query(sql);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << Db::toText(q.value(i));
            out << cells.join(u'|');
        }
    };
    rows(QStringLiteral("SELECT NoSO, CANCELED, TglCANCELED, NoteCANCELED FROM SalesOrder ORDER BY NoSO"));
    rows(QStringLiteral("SELECT NoSO, KodeBrg FROM SalesOrderDetail ORDER BY ID"));
    rows(QStringLiteral("SELECT KodeCus, NamaCus FROM Customer ORDER BY KodeCus"));
    rows(QStringLiteral("SELECT KodeBrg, PecahanJual, Pecahan, HargaJual FROM Produk ORDER BY KodeBrg"));
    return out;
}

} // namespace

// Each slot opens its own database; the data-driven slots run once per row of their _data table.
class TestSalesOrderStore : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test slot, so each starts from the shared application state SalesFixture
    // sets up rather than from what the previous slot left.
    void init() { SalesFixture::setState(); }

    // ---- Numbers

    void proposedNumber_data()
    {
        // Each entry is "number/company/branch", split on '/' in the test below and stored as a
        // bare header.
        QTest::addColumn<QStringList>("stored"); // number/company/branch
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("expected");
        // With nothing stored the counter starts at 1 and is padded to five digits, giving branch
        // "01", year "26" of kToday, and 00001.
        QTest::newRow("first") << QStringList{} << "01" << "01.26.00001";
        // The counter runs on from the highest stored number of the same company and branch,
        // whatever its year: 00157 from year 25 leads to 00158 in year 26.
        QTest::newRow("counter goes on across years") << QStringList{"01.24.00009/001/01", "01.25.00157/001/01"} << "01"
                                                      << "01.26.00158";
        // Only 01.25.00003 is of company 001 and branch 01; the branch-02 and company-002 rows are
        // ignored, so the next is 00004 even though 00500 and 00900 are higher.
        QTest::newRow("other branches and companies not counted")
            << QStringList{"01.25.00003/001/01", "02.26.00500/001/02", "01.26.00900/002/01"} << "01" << "01.26.00004";
        // The branch prefix can be three characters; 10.25.00900 belongs to branch 10 and must not
        // feed branch 100's counter, so the next after 00041 is 00042.
        QTest::newRow("branch 100") << QStringList{"100.25.00041/001/100", "10.25.00900/001/10"} << "100"
                                    << "100.26.00042";
        // The counter is not capped at five digits: 99999 plus one is written in full as 100000.
        QTest::newRow("past 99999") << QStringList{"01.25.99998/001/01", "01.25.99999/001/01"} << "01" << "01.26.100000";
        // Once a six-digit number exists it has to count as the highest; compared as text, 100000
        // would sort below 99999, so this row checks the counter goes on to 100001.
        QTest::newRow("after 100000") << QStringList{"01.25.99999/001/01", "01.26.100000/001/01"} << "01"
                                      << "01.26.100001";
    }
    void proposedNumber()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, branch);
        QFETCH(QString, expected);
        LUMERAK_TEST_DB(t);
        for (const QString &s : stored) {
            const QStringList p = s.split(u'/');
            storedOrder(t.db(), p[0], p[1], p[2]);
        }
        // The proposal reads the session's branch code, so it is set per row before asking.
        AppState::instance().SesiKodeCabang = branch;
        QCOMPARE(store(t.db()).proposeNumber(), expected);
    }

    // Orders 00001 to 00017 exist, and the entry arrives still carrying 00017, as if another
    // workstation had taken it meanwhile. The save must store under the next free number, 00018,
    // write it back into the header, leave the existing 00017 row alone (its Total stays 10, i.e.
    // 1000 cents) and ask nothing.
    void takenNumberReplacedAtSave()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        SalesFixture::book(db);
        PrompterScope prompts;
        // Zero-padded to five digits so these match the shape the counter reads.
        for (int i = 1; i <= 17; ++i)
            storedOrder(db, QStringLiteral("01.26.%1").arg(i, 5, 10, QLatin1Char('0')));
        SalesOrderStore s = store(db);
        SalesOrderHeader h = header(QStringLiteral("01.26.00017"));
        QVERIFY(s.save(h, {line(QStringLiteral("A1"), 1, QStringLiteral("PCS"), 1000)}).ok());
        QCOMPARE(h.noSO, QStringLiteral("01.26.00018"));
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM SalesOrderDetail WHERE NoSO = '01.26.00018'")), 1);
        // The pre-existing 00017 still has the 10 that storedOrder gave it, proving the save did
        // not overwrite it.
        QCOMPARE(cents(num(db, QStringLiteral("SELECT Total FROM SalesOrder WHERE NoSO = '01.26.00017'"))), 1000);
        QVERIFY(prompts->asked.isEmpty()); // replaced without a word

        // A stored number of another shape makes the counter start again: the next free one is taken.
        db.exec(QStringLiteral("DELETE FROM SalesOrder"));
        // ABCDE cannot be read as a counter; alongside 00001 the save lands on 00002, the first
        // number not already stored.
        storedOrder(db, QStringLiteral("01.26.ABCDE"));
        storedOrder(db, QStringLiteral("01.26.00001"));
        h = header(QStringLiteral("01.26.00001"));
        QVERIFY(s.save(h, {line(QStringLiteral("A1"), 1, QStringLiteral("PCS"), 1000)}).ok());
        QCOMPARE(h.noSO, QStringLiteral("01.26.00002"));
    }

    // Two connections save ten orders each, at the same time, all starting from the same proposed
    // number. Every save must succeed and no number may be stored twice, so exactly 20 distinct
    // numbers and 20 detail rows result, the highest being 00020.
    void twoConnectionsNeverStoreOneNumber()
    {
        LUMERAK_TEST_DB(t);
        // Only PostgreSQL is run here; the embedded engine admits one writer at a time, so there
        // is no race to test.
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the embedded engine lets one workstation write at a time");
        Db &db = t.db();
        SalesFixture::book(db);
        PrompterScope prompts;
        const int perSide = 10;
        // Atomic because both threads increment it.
        std::atomic<int> saved{0};
        auto keyOrders = [&](Db &conn) {
            SalesOrderStore s = store(conn);
            for (int i = 0; i < perSide; ++i) {
                SalesOrderHeader h = header(QStringLiteral("01.26.00001"));
                if (s.save(h, {line(QStringLiteral("A1"), 1, QStringLiteral("PCS"), 1000)}).ok())
                    ++saved;
            }
        };
        std::thread other([&] {
            // The second thread gets its own connection, since a Db connection is not shared
            // across threads here.
            auto conn = t.openAnother();
            keyOrders(*conn);
        });
        keyOrders(db);
        other.join();
        QCOMPARE(saved.load(), 2 * perSide);
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(DISTINCT NoSO) FROM SalesOrder")), qint64(2 * perSide));
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM SalesOrderDetail")), qint64(2 * perSide));
        // With 20 saves numbered from 00001 without gaps, the largest number is 00020; a skipped
        // or reused number would change either this or the distinct count.
        QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT MAX(NoSO) FROM SalesOrder"))), QStringLiteral("01.26.00020"));
    }

    // ---- Save

    void saveWritesHeaderLinesKeysCustomerAndDefaults_data()
    {
        QTest::addColumn<int>("taxMode");
        QTest::addColumn<bool>("express");
        // Header Bruto, Expres, Disc, Netto, PPN, Total in cents.
        QTest::addColumn<QList<qint64>>("amounts");
        // Bruto 9270 = 2200 + 270 + 0 + 800 + 2500 + 1000 + 2500 from the seven lines below; Disc
        // 200 from line one; Netto 9070; PPN 10 % = 907; Total 9977.
        QTest::newRow("tax added") << 2 << false << QList<qint64>{927000, 0, 20000, 907000, 90700, 997700};
        // Express adds half the gross, 4635, so Netto = 9270 + 4635 − 200 = 13705, PPN 1370.50,
        // Total 15075.50.
        QTest::newRow("tax added, express")
            << 2 << true << QList<qint64>{927000, 463500, 20000, 1370500, 137050, 1507550};
        // With tax included, the total stays at the net 9070 and Netto is 9070 / 1.1 = 8245.45,
        // leaving PPN 824.55.
        QTest::newRow("tax included") << 1 << false << QList<qint64>{927000, 0, 20000, 824545, 82455, 907000};
        // Express with tax included: 13705 is the total, 13705 / 1.1 = 12459.09 the Netto and
        // 1245.91 the tax.
        QTest::newRow("tax included, express")
            << 1 << true << QList<qint64>{927000, 463500, 20000, 1245909, 124591, 1370500};
    }
    void saveWritesHeaderLinesKeysCustomerAndDefaults()
    {
        QFETCH(int, taxMode);
        QFETCH(bool, express);
        QFETCH(QList<qint64>, amounts);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        SalesFixture::book(db);
        // Options 04 and 06 are added to the books; line four uses 04 with its own typed price,
        // line six uses 06, whose promotion is expected to be ignored on orders.
        SalesFixture::option(db, QStringLiteral("04"), QStringLiteral("Own price"), 4, 0);
        SalesFixture::option(db, QStringLiteral("06"), QStringLiteral("Promo"), 5, 10);
        // Products without sales defaults: a blank (and a missing) unit counts factor 1.
        db.exec(QStringLiteral("INSERT INTO Produk (KodeBrg, NamaBrg, SatuanJual, PecahanJual, Satuan, Pecahan, HargaJual) "
                               "VALUES ('E5', 'Plain', '  ', 3, NULL, 4, 0), ('F6', 'Boxed', 'BOX', 3, 'PCS', 2, 0)"));
        PrompterScope prompts;
        SalesOrderHeader h = header();
        h.typeTaxJual = taxMode;
        h.express = express;
        // C900 is not yet a customer, so the save must also create it from the typed name and
        // address.
        h.kodeCus = QStringLiteral("C900"); // not in the books yet
        h.namaCus = QStringLiteral("Budi O'Hara");
        h.alamat1 = QStringLiteral("Jl. Dua");
        h.alamat2 = QStringLiteral("RT 3");
        // A third address line of blanks: it is copied as typed into the ship-to fallback but not
        // written into the new customer row.
        h.alamat3 = QStringLiteral("   ");
        // Only in the first data row is a ship-to line typed; there the three ship-to fields are
        // taken as typed, even with the other two empty, instead of copying the address.
        if (taxMode == 2 && !express)
            h.ship2 = QStringLiteral("Gudang 2"); // the ship-to boxes win as typed
        // Three pieces of 2.5 × 4 give 30 m2; special 02 brings the price of 10 down to 9, so this
        // line is worth 270.
        DocumentLine sizes = line(QStringLiteral("B2"), 3, QStringLiteral("M2"), 10, QStringLiteral("02"));
        sizes.panjang = 2.5;
        sizes.lebar = 4;
        // Special 05 makes the line free; factor 12 is expected in Qty2 while QtyOrder stays 1.5.
        DocumentLine dozen = line(QStringLiteral("D3"), 1.5, QStringLiteral("DZ"), 120, QStringLiteral("05"));
        dozen.faktor = 12;
        const QList<DocumentLine> lines{
            line(QStringLiteral("A1"), 2, QStringLiteral("PCS"), 1000, QStringLiteral("01"), 200), // +10 %: 1,100
            sizes,                                                                                   // 30 m2 at 9
            dozen,                                                                                   // free
            line(QStringLiteral("A1"), 1, QStringLiteral("PCS"), 1000, QStringLiteral("04"), 0, 800), // own price
            line(QStringLiteral("E5"), 1, QStringLiteral("PCS"), 2500),
            line(QStringLiteral("A1"), 1, QStringLiteral("PCS"), 1000, QStringLiteral("06")), // no promotion on orders
            line(QStringLiteral("F6"), 1, QStringLiteral("BOX"), 2500),
        };
        SalesOrderStore s = store(db);
        const auto r = s.save(h, lines);
        // On failure the last prompt text is printed, since a refused save explains itself only
        // through the prompter.
        QVERIFY2(r.ok(), qPrintable(prompts->lastText()));
        // No order exists yet, so the first number is kept.
        QCOMPARE(h.noSO, QStringLiteral("01.26.00001"));

        QSqlQuery q = db.query(QStringLiteral(
            "SELECT Bruto, Expres, Disc, Netto, PPN, Total, Bayar, Saldo, TypeTaxJual, EXPRESS, KodeSales, NoUser, "
            "KodePerusahaan, KodeCabang, Ket, CusPO, Terbilang, BILL, QC, PAID, TAKE, CANCELED, DELETED, PRINT, "
            "KODEGERAK, ShippingAddress1, ShippingAddress2, ShippingAddress3, nPPN, KodeCus, Lain FROM SalesOrder"));
        QVERIFY(q.next());
        QList<qint64> got;
        // The first six selected columns are the money in the amounts column order.
        for (int i = 0; i < 6; ++i)
            got << cents(Db::toDouble(q.value(i)));
        QCOMPARE(got, amounts);
        QCOMPARE(cents(Db::toDouble(q.value(6))), 0);
        // Nothing is paid at save, so Bayar is 0 and Saldo equals Total.
        QCOMPARE(cents(Db::toDouble(q.value(7))), amounts[5]);
        QCOMPARE(q.value(8).toInt(), taxMode);
        QCOMPARE(Db::toBool(q.value(9)), express);
        QCOMPARE(Db::toText(q.value(10)), QStringLiteral("K01"));
        // NoUser, company and branch come from the session set up by SalesFixture, not from the
        // header.
        QCOMPARE(Db::toText(q.value(11)), QStringLiteral("01"));
        QCOMPARE(Db::toText(q.value(12)), QStringLiteral("001"));
        QCOMPARE(Db::toText(q.value(13)), QStringLiteral("01"));
        QCOMPARE(Db::toText(q.value(14)), QStringLiteral("it's urgent")); // as typed
        QCOMPARE(Db::toText(q.value(15)), QStringLiteral("PO-1"));
        // Terbilang holds the total in words; only its presence is checked.
        QVERIFY(!Db::toText(q.value(16)).isEmpty());
        // Columns 17 to 23, BILL through PRINT, all start false on a new order.
        for (int i = 17; i <= 23; ++i)
            QVERIFY(!Db::toBool(q.value(i)));
        QCOMPARE(Db::toText(q.value(24)), QString());
        const QStringList ship{Db::toText(q.value(25)), Db::toText(q.value(26)), Db::toText(q.value(27))};
        if (taxMode == 2 && !express)
            QCOMPARE(ship, QStringList({"", "Gudang 2", ""}));
        else
            QCOMPARE(ship, QStringList({"Jl. Dua", "RT 3", "   "}));
        // nPPN of 10 is stored as is, read back as 1000 cents.
        QCOMPARE(cents(Db::toDouble(q.value(28))), 1000);
        QCOMPARE(Db::toText(q.value(29)), QStringLiteral("C900"));
        q.finish();
        // The amounts handed back are the stored ones.
        QCOMPARE(cents(h.total), amounts[5]);

        // Lines: the price after the special price, sizes, factor, keys in one pass.
        QSqlQuery l = db.query(QStringLiteral(
            "SELECT KodeBrg, NoUrutNota, ItemKe, ItemTotal, Harga, QtyOrder, Panjang, Lebar, Qty2, Bruto, Disc, "
            "HargaExpress, nExpress, ItemMerk, ItemRemark, SpecialPrice, OriginalPrice, KodeCus, Qty, Satuan "
            "FROM SalesOrderDetail WHERE NoSO = '01.26.00001' ORDER BY NoUrutNota"));
        QStringList rows;
        // Each row prints code, line order, ItemKe/ItemTotal, price in cents, QtyOrder, Panjang x
        // Lebar x Qty2 and Qty.
        while (l.next())
            rows << QStringLiteral("%1 %2 %3/%4 %5 %6 %7x%8x%9 %10")
                        .arg(Db::toText(l.value(0)))
                        .arg(l.value(1).toInt())
                        .arg(l.value(2).toInt())
                        .arg(l.value(3).toInt())
                        .arg(cents(Db::toDouble(l.value(4))))
                        .arg(Db::toDouble(l.value(5)))
                        .arg(Db::toDouble(l.value(6)))
                        .arg(Db::toDouble(l.value(7)))
                        .arg(Db::toDouble(l.value(8)))
                        .arg(Db::toDouble(l.value(18)));
        // A1 appears three times, numbered 1/3, 2/3, 3/3 across the order; its first line carries
        // 1100 after the +10 % special, its fourth the typed 800, its sixth the base 1000 with no
        // promotion. B2's QtyOrder 30 is 3 × 2.5 × 4; D3 keeps factor 12 in Qty2 at price 0.
        QCOMPARE(rows, QStringList({"A1 1 1/3 110000 2 1x1x1 2", "B2 2 1/1 900 30 2.5x4x1 3", "D3 3 1/1 0 1.5 1x1x12 1.5",
                                    "A1 4 2/3 80000 1 1x1x1 1", "E5 5 1/1 250000 1 1x1x1 1", "A1 6 3/3 100000 1 1x1x1 1",
                                    "F6 7 1/1 250000 1 1x1x1 1"}));
        l.finish();
        QSqlQuery first = db.query(QStringLiteral(
            "SELECT Bruto, Disc, nDis, HargaExpress, nExpress, Netto, PPN, Total, ItemMerk, ItemRemark, SpecialPrice, "
            "OriginalPrice, KodeCus, nPPN FROM SalesOrderDetail WHERE NoUrutNota = 1"));
        QVERIFY(first.next());
        // Line one is 2 × 1100 = 2200, or 3300 with express adding 550 per piece (nExpress 50 %).
        const double gross = express ? 3300 : 2200;
        QCOMPARE(cents(Db::toDouble(first.value(0))), cents(gross));
        QCOMPARE(cents(Db::toDouble(first.value(1))), 20000);
        // nDis is the discount as a percent of the gross: 200 / 2200 × 100 = 9.09, or 200 / 3300 ×
        // 100 = 6.06 with express.
        QCOMPARE(cents(Db::toDouble(first.value(2))), cents(200 / gross * 100));
        QCOMPARE(cents(Db::toDouble(first.value(3))), express ? 55000 : 0);
        QCOMPARE(cents(Db::toDouble(first.value(4))), express ? 5000 : 0);
        const double net = gross - 200;
        // Per line the same tax rule holds as on the header: included splits net 2000 into 1818.18
        // + 181.82, added puts 200 on top for 2200.
        if (taxMode == 1) {
            QCOMPARE(cents(Db::toDouble(first.value(5))), cents(net / 1.1));
            QCOMPARE(cents(Db::toDouble(first.value(6))), cents(net - net / 1.1));
            QCOMPARE(cents(Db::toDouble(first.value(7))), cents(net));
        } else {
            QCOMPARE(cents(Db::toDouble(first.value(5))), cents(net));
            QCOMPARE(cents(Db::toDouble(first.value(6))), cents(net * 0.1));
            QCOMPARE(cents(Db::toDouble(first.value(7))), cents(net * 1.1));
        }
        QCOMPARE(Db::toText(first.value(8)), QStringLiteral("RED"));
        QCOMPARE(Db::toText(first.value(9)), QStringLiteral("RUSH"));
        QCOMPARE(Db::toText(first.value(10)), QStringLiteral("01"));
        // OriginalPrice keeps the base 1000 before the special price raised it.
        QCOMPARE(cents(Db::toDouble(first.value(11))), 100000);
        QCOMPARE(Db::toText(first.value(12)), QStringLiteral("C900"));
        QCOMPARE(cents(Db::toDouble(first.value(13))), 1000);
        first.finish();
        // The header is the sum of its lines.
        QCOMPARE(cents(num(db, QStringLiteral("SELECT SUM(Total) FROM SalesOrderDetail"))), amounts[5]);
        QCOMPARE(cents(num(db, QStringLiteral("SELECT SUM(PPN) FROM SalesOrderDetail"))), amounts[4]);

        // The new customer, as typed; a third address line of blanks is not written.
        QSqlQuery c = db.query(QStringLiteral("SELECT NamaCus, Alamat_1, Alamat_2, Alamat_3, SaldoAkhir, nDis, nJTP "
                                              "FROM Customer WHERE KodeCus = 'C900'"));
        QVERIFY(c.next());
        QCOMPARE(Db::toText(c.value(0)), QStringLiteral("Budi O'Hara"));
        QCOMPARE(Db::toText(c.value(1)), QStringLiteral("Jl. Dua"));
        QCOMPARE(Db::toText(c.value(2)), QStringLiteral("RT 3"));
        // The blank third address line is left NULL rather than stored as spaces.
        QVERIFY(c.value(3).isNull());
        // A new customer starts with a zero balance; the order itself does not move it.
        QCOMPARE(cents(Db::toDouble(c.value(4))), 0);
        c.finish();

        // Product defaults: E5 (blank and missing units) takes factor 1 and the price
        // sold at; F6 keeps its factor and takes 3 x 2,500; A1 keeps its price.
        auto product = [&](const char *code) {
            QSqlQuery p = db.query(QStringLiteral("SELECT PecahanJual, Pecahan, HargaJual FROM Produk WHERE KodeBrg = ?"),
                                   {QLatin1String(code)});
            p.next();
            return QStringLiteral("%1 %2 %3")
                .arg(Db::toDouble(p.value(0)))
                .arg(Db::toDouble(p.value(1)))
                .arg(cents(Db::toDouble(p.value(2))));
        };
        // E5 takes factor 1 for both units, its blank and missing units counting as 1, and the
        // price it was sold at, 2500.
        QCOMPARE(product("E5"), QStringLiteral("1 1 250000"));
        // F6 keeps its factors 3 and 2 and gets 3 × 2500 = 7500 as its selling price, the BOX
        // price multiplied by the sales factor.
        QCOMPARE(product("F6"), QStringLiteral("3 2 750000"));
        // A1 already had a price in the books, so its 1000 is left unchanged.
        QCOMPARE(product("A1"), QStringLiteral("1 1 100000"));
        QVERIFY(prompts->asked.isEmpty());
    }

    void saveRefusalsWriteNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        // Messages are compared by prefix, with the doubled space as shown; the date message goes
        // on with the current date, so only its start is fixed.
        QTest::newRow("no number") << "number" << "Please enter value of  S.O. No....";
        QTest::newRow("no date") << "date" << "Please enter the correct date format\nExample the current date is ";
        QTest::newRow("no customer") << "customer" << "Please enter value of  Customer...";
        QTest::newRow("no staff") << "staff" << "Please enter employes names ....";
        // ZZ is never inserted as a product here, so its line fails the lookup and the message
        // names it.
        QTest::newRow("product gone") << "product" << "Record(s) not found ...\nZZ";
    }
    void saveRefusalsWriteNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, message);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        SalesFixture::book(db);
        PrompterScope prompts;
        // before is taken ahead of the E9 insert and is not used; the comparison uses withProduct.
        const QStringList before = written(db);
        SalesOrderHeader h = header();
        h.kodeCus = QStringLiteral("C777"); // a new customer is not written either
        QList<DocumentLine> lines{line(QStringLiteral("E9"), 1, QStringLiteral("PCS"), 5)};
        // E9 is added with a zero price, so a successful save would have written its defaults, and
        // a refused one must not.
        db.exec(QStringLiteral("INSERT INTO Produk (KodeBrg, NamaBrg, HargaJual) VALUES ('E9', 'New', 0)"));
        const QStringList withProduct = written(db);
        if (field == "number")
            h.noSO = QStringLiteral("  ");
        else if (field == "date")
            h.tglSO = QDate();
        else if (field == "customer")
            h.kodeCus = QStringLiteral(" ");
        else if (field == "staff")
            h.staffText = h.kodeSales = QString();
        else
            lines << line(QStringLiteral("ZZ"), 1, QStringLiteral("PCS"), 5);
        const auto r = store(db).save(h, lines);
        // Each refusal asks once, with its message, and leaves every row exactly as after the E9
        // insert, including no new customer C777.
        QCOMPARE(r.outcome, SalesOrderStore::Outcome::Refused);
        QCOMPARE(prompts->asked.size(), 1);
        QVERIFY2(prompts->lastText().startsWith(message), qPrintable(prompts->lastText()));
        QCOMPARE(written(db), withProduct);
        Q_UNUSED(before)

        // A staff box of blanks passes and stores no staff code.
        if (field == "staff") {
            h.staffText = QStringLiteral("   ");
            QVERIFY(store(db).save(h, lines).ok());
            QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT KodeSales FROM SalesOrder"))), QString());
        }
    }

    // A failure after the header insert must be rolled back: the header row, new customer C777 and
    // product defaults all vanish, the outcome is Aborted once the error prompt is answered Abort,
    // and the entry keeps its proposed number.
    void abortLeavesNothing()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        SalesFixture::book(db);
        PrompterScope prompts;
        const QStringList before = written(db);
        // The line table is gone for a moment: the save fails after its header row.
        db.exec(QStringLiteral("ALTER TABLE SalesOrderDetail RENAME TO SalesOrderDetailAway"));
        prompts->queue({Prompter::AnswerAbort});
        SalesOrderHeader h = header();
        h.kodeCus = QStringLiteral("C777");
        const auto r = store(db).save(h, {line(QStringLiteral("A1"), 1, QStringLiteral("PCS"), 1000)});
        // The table is renamed back before any assert, so a failing check cannot leave the schema
        // broken for the snapshot.
        db.exec(QStringLiteral("ALTER TABLE SalesOrderDetailAway RENAME TO SalesOrderDetail"));
        QCOMPARE(r.outcome, SalesOrderStore::Outcome::Aborted);
        QVERIFY(prompts->lastText().startsWith(QStringLiteral("Err No ")));
        QCOMPARE(written(db), before);
        QCOMPARE(h.noSO, QStringLiteral("01.26.00001")); // the entry keeps its number
    }

    // ---- Cancel, un-cancel, delete

    void cancelUncancelDelete_data()
    {
        // open asks what the cancel button may do, process carries it out, remove deletes the
        // order.
        QTest::addColumn<QString>("op");      // open, process, remove
        QTest::addColumn<QString>("state");   // active, cancelled, invoiced, paid
        QTest::addColumn<Rights>("rights");
        // The answer queued for the confirmation; -1 means the row expects no question, so none is
        // queued.
        QTest::addColumn<int>("answer");      // to the question, -1 none asked
        QTest::addColumn<QString>("outcome"); // step or outcome
        QTest::addColumn<QString>("message"); // the last text shown ("" none)
        QTest::addColumn<QString>("after");   // gone, active, cancelled, unchanged
        const Rights all = Rights::all();
        // The fourth flag is the one withheld here; the rows using it expect the privilege refusal
        // for open and remove, and a silent Declined for process.
        const Rights noDelete{true, true, true, false, true};
        const QString cannot = QStringLiteral("Record(s) can not be deleted...");
        // An active order that may be changed leads straight to the Process step without asking.
        QTest::newRow("open active") << "open" << "active" << all << -1 << "Process" << "" << "unchanged";
        QTest::newRow("open cancelled, OK") << "open" << "cancelled" << all << int(Prompter::AnswerOk) << "UnCancel"
                                            << "Item was CANCELED. Are you want to UN-CANCEL this records... ? "
                                            << "unchanged";
        QTest::newRow("open cancelled, Cancel") << "open" << "cancelled" << all << int(Prompter::AnswerCancel) << "None"
                                                << "Item was CANCELED. Are you want to UN-CANCEL this records... ? "
                                                << "unchanged";
        // An invoiced order, or one with a down payment (Saldo 400 of 500), cannot be cancelled or
        // deleted.
        QTest::newRow("open invoiced") << "open" << "invoiced" << all << -1 << "None" << cannot << "unchanged";
        QTest::newRow("open with down payment") << "open" << "paid" << all << -1 << "None" << cannot << "unchanged";
        QTest::newRow("open without right") << "open" << "active" << noDelete << -1 << "None"
                                            << "You did not have privilege ..." << "unchanged";
        QTest::newRow("process cancel") << "process" << "active" << all << int(Prompter::AnswerOk) << "Done"
                                        << "Are you sure to Process this record(s)... ? " << "cancelled";
        QTest::newRow("process un-cancel") << "process" << "cancelled" << all << int(Prompter::AnswerOk) << "Done"
                                           << "Are you sure to Un-Cancel this record(s)... ? " << "active";
        QTest::newRow("process answered Cancel") << "process" << "active" << all << int(Prompter::AnswerCancel)
                                                 << "Declined" << "Are you sure to Process this record(s)... ? "
                                                 << "unchanged";
        // process checks again even though open already would have refused: the order may have
        // been invoiced after the screen opened.
        QTest::newRow("process invoiced meanwhile") << "process" << "invoiced" << all << int(Prompter::AnswerOk)
                                                    << "Refused" << cannot << "unchanged";
        QTest::newRow("process with down payment") << "process" << "paid" << all << int(Prompter::AnswerOk)
                                                   << "Refused" << cannot << "unchanged";
        // Without the right, process declines without a message.
        QTest::newRow("process without right") << "process" << "active" << noDelete << -1 << "Declined" << ""
                                               << "unchanged";
        // Deletion asks nothing; it removes header and both lines whether active or cancelled.
        QTest::newRow("delete active") << "remove" << "active" << all << -1 << "Done" << "" << "gone";
        QTest::newRow("delete cancelled") << "remove" << "cancelled" << all << -1 << "Done" << "" << "gone";
        QTest::newRow("delete invoiced") << "remove" << "invoiced" << all << -1 << "Refused" << cannot << "unchanged";
        QTest::newRow("delete with down payment") << "remove" << "paid" << all << -1 << "Refused" << cannot
                                                  << "unchanged";
        QTest::newRow("delete without right") << "remove" << "active" << noDelete << -1 << "Refused"
                                              << "You did not have privilege ..." << "unchanged";
        // The stored order is 00008, while 00007 is asked for, so there is nothing to find.
        QTest::newRow("delete unknown") << "remove" << "none" << all << -1 << "Refused" << "Record(s) not found ..."
                                        << "unchanged";
    }
    void cancelUncancelDelete()
    {
        QFETCH(QString, op);
        QFETCH(QString, state);
        QFETCH(Rights, rights);
        QFETCH(int, answer);
        QFETCH(QString, outcome);
        QFETCH(QString, message);
        QFETCH(QString, after);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        SalesFixture::book(db);
        const QString no = QStringLiteral("01.26.00007");
        SalesFixture::Order o;
        // Only the "none" row stores a different number, leaving the asked-for 00007 absent.
        o.noSO = state == "none" ? QStringLiteral("01.26.00008") : no;
        o.kodeCus = QStringLiteral("C001");
        o.tglSO = kToday;
        o.total = 500;
        // Saldo 400 against Total 500 stands for 100 already paid down.
        o.saldo = state == "paid" ? 400 : 500;
        o.bill = state == "invoiced";
        o.canceled = state == "cancelled";
        SalesFixture::order(db, o);
        SalesFixture::orderLine(db, o.noSO, 1, QStringLiteral("A1"), 1, QStringLiteral("PCS"), 500, 1, 1, 1);
        SalesFixture::orderLine(db, o.noSO, 2, QStringLiteral("B2"), 1, QStringLiteral("M2"), 10, 1, 1, 1);
        PrompterScope prompts;
        if (answer >= 0)
            prompts->queue({Prompter::Answer(answer)});
        const QStringList before = written(db);
        SalesOrderStore s = store(db);
        const QDate date(2026, 5, 9);
        QString got;
        if (op == "open") {
            const auto step = s.openCancel(no, rights);
            got = step == SalesOrderStore::CancelStep::Process    ? "Process"
                  : step == SalesOrderStore::CancelStep::UnCancel ? "UnCancel"
                                                                   : "None";
        } else {
            // A cancelled order is passed the "Un-Cancel" action, any other "Process"; the date
            // and note are used only when cancelling.
            const auto r = op == "process"
                ? s.process(no, state == "cancelled" ? QStringLiteral("Un-Cancel") : QStringLiteral("Process"), date,
                            QStringLiteral("wrong size"), rights)
                : s.remove(no, rights);
            got = r.outcome == SalesOrderStore::Outcome::Done       ? "Done"
                  : r.outcome == SalesOrderStore::Outcome::Declined ? "Declined"
                  : r.outcome == SalesOrderStore::Outcome::Refused  ? "Refused"
                                                                    : "Aborted";
        }
        QCOMPARE(got, outcome);
        // lastText() is empty when nothing was shown, so "" rows also prove no prompt appeared.
        QCOMPARE(prompts->lastText(), message);
        if (after == "unchanged") {
            QCOMPARE(written(db), before);
        } else if (after == "gone") {
            QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM SalesOrder WHERE NoSO = ?"), {no}), 0);
            QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM SalesOrderDetail WHERE NoSO = ?"), {no}), 0);
        } else {
            QSqlQuery q = db.query(QStringLiteral("SELECT CANCELED, TglCANCELED, NoteCANCELED, Total, Saldo "
                                                  "FROM SalesOrder WHERE NoSO = ?"),
                                   {no});
            QVERIFY(q.next());
            QCOMPARE(Db::toBool(q.value(0)), after == "cancelled");
            // Both directions stamp TglCANCELED with the action date; the note is the given reason
            // on cancel and "UN-CANCEL" on un-cancel.
            QCOMPARE(Db::toDate(q.value(1)), date);
            QCOMPARE(Db::toText(q.value(2)),
                     after == "cancelled" ? QStringLiteral("wrong size") : QStringLiteral("UN-CANCEL"));
            // An order's cancel moves nothing else.
            QCOMPARE(cents(Db::toDouble(q.value(3))), 50000);
            QCOMPARE(cents(Db::toDouble(q.value(4))), 50000);
            QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM SalesOrderDetail WHERE NoSO = ?"), {no}), 2);
        }
    }

    // ---- Un Paid

    void unpayTakesBackOnlyThisOrdersDownPayments()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        ReceiptFixture::setState();
        ReceiptFixture::books(db); // order S1 (1000) of C01; cash 101, bank 102
        ReceiptFixture::order(db, QStringLiteral("S2"), QStringLiteral("C02"), 800);
        PrompterScope prompts;
        ReceiptStore receipts(db);
        // Records a down payment through the receipt screen's own save, so vouchers, payment rows
        // and balances are moved as a real entry would move them.
        auto downPayment = [&](const QString &order, const QString &rek, double amount) {
            ReceiptStore::DialogReceipt r;
            r.kind = ReceiptStore::Kind::BayarDP;
            r.tgl = ReceiptFixture::day();
            r.caraBayar = QStringLiteral("CASH");
            r.rekId = rek;
            r.noDokumen = order;
            r.amount = amount;
            const auto out = receipts.saveDialog(r);
            QVERIFY(out.ok());
        };
        // S1 gets 300 via account 101 and 200 via 102; S2 gets 100 via 101, which must survive.
        downPayment(QStringLiteral("S1"), QStringLiteral("101"), 300);
        downPayment(QStringLiteral("S1"), QStringLiteral("102"), 200);
        downPayment(QStringLiteral("S2"), QStringLiteral("101"), 100);
        // One voucher of the receipt screen paid invoice I2 and, as well, 150 down on S1.
        db.exec(QStringLiteral("INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah, Status) VALUES ('V9', ?, '101', 350, '0')"),
                {ReceiptFixture::day()});
        db.exec(QStringLiteral("INSERT INTO InvoiceBayar (NoInvoice, NoBKM, KodeCus, Jumlah) VALUES ('I2', 'V9', 'C01', 200)"));
        db.exec(QStringLiteral("INSERT INTO SalesOrderBayar (NoSO, NoBKM, KodeCus, Jumlah) VALUES ('S1', 'V9', 'C01', 150)"));
        db.exec(QStringLiteral("UPDATE Bank SET SaldoAkhir = SaldoAkhir + 350 WHERE RekID = '101'"));
        db.exec(QStringLiteral("UPDATE Customer SET SaldoAkhir = SaldoAkhir - 350 WHERE KodeCus = 'C01'"));
        db.exec(QStringLiteral("UPDATE Invoice SET Bayar = 200, Saldo = 1800 WHERE NoInvoice = 'I2'"));
        db.exec(QStringLiteral("UPDATE SalesOrder SET Bayar = Bayar + 150, Saldo = Saldo - 150 WHERE NoSO = 'S1'"));
        const double cash = ReceiptFixture::bankSaldo(db, QStringLiteral("101"));
        const double bank = ReceiptFixture::bankSaldo(db, QStringLiteral("102"));
        const double c01 = ReceiptFixture::customerSaldo(db, QStringLiteral("C01"));
        const double c02 = ReceiptFixture::customerSaldo(db, QStringLiteral("C02"));
        // S1 has 300 + 200 + 150 = 650 paid at this point.
        QCOMPARE(cents(ReceiptFixture::orderState(db, QStringLiteral("S1")).bayar), 65000);

        prompts->asked.clear();
        // Every question so far is cleared, so the count below is just the un-pay confirmation.
        const auto r = store(db).unpay(QStringLiteral("S1"), Rights::all());
        QVERIFY(r.ok());
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->lastText(), QStringLiteral("Are you sure to Un-Paid this payment... ? "));
        // Each account moves back by its own rows; the customer is raised by all three.
        QCOMPARE(cents(ReceiptFixture::bankSaldo(db, QStringLiteral("101"))), cents(cash - 300 - 150));
        QCOMPARE(cents(ReceiptFixture::bankSaldo(db, QStringLiteral("102"))), cents(bank - 200));
        QCOMPARE(cents(ReceiptFixture::customerSaldo(db, QStringLiteral("C01"))), cents(c01 + 650));
        QCOMPARE(cents(ReceiptFixture::customerSaldo(db, QStringLiteral("C02"))), cents(c02));
        const auto s1 = ReceiptFixture::orderState(db, QStringLiteral("S1"));
        QCOMPARE(cents(s1.bayar), 0);
        // With nothing paid, Saldo returns to the full 1000 and PAID is cleared.
        QCOMPARE(cents(s1.saldo), 100000);
        QVERIFY(!s1.paid);
        // The shared voucher stays with the invoice's part; the order's own vouchers are gone.
        QCOMPARE(cents(num(db, QStringLiteral("SELECT Jumlah FROM BKM WHERE NoBKM = 'V9'"))), 20000);
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM BKM")), 2); // V9 and S2's
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM SalesOrderBayar WHERE NoSO = 'S1'")), 0);
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM SalesOrderBayar WHERE NoSO = 'S2'")), 1);
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM InvoiceBayar")), 1);
        QCOMPARE(cents(ReceiptFixture::orderState(db, QStringLiteral("S2")).bayar), 10000);
        QCOMPARE(cents(ReceiptFixture::invoiceState(db, QStringLiteral("I2")).bayar), 20000);
    }

    // Each row blocks the un-pay one way and must leave the receipt snapshot untouched.
    void unpayRefusals_data()
    {
        QTest::addColumn<QString>("case_");
        QTest::addColumn<Rights>("rights");
        QTest::addColumn<QString>("message");
        const QString cannot = QStringLiteral("Record(s) can not be deleted...");
        // A journalled voucher, or a journalled payment row, locks the payment; so does an
        // invoiced order.
        QTest::newRow("voucher journalled") << "voucher" << Rights::all() << cannot;
        QTest::newRow("row journalled") << "row" << Rights::all() << cannot;
        QTest::newRow("invoiced") << "invoiced" << Rights::all() << cannot;
        // The second flag withheld gives the privilege message; the fourth gives "You do not have
        // access".
        QTest::newRow("no add right") << "" << Rights{true, false, true, true, true}
                                      << "You did not have privilege ...";
        QTest::newRow("no delete right") << "" << Rights{true, true, true, false, true} << "You do not have access";
        QTest::newRow("answered No") << "no" << Rights::all() << "Are you sure to Un-Paid this payment... ? ";
        // A blank number is refused before anything is looked up.
        QTest::newRow("no number") << "nonumber" << Rights::all() << "Please enter Order Number ...";
    }
    void unpayRefusals()
    {
        QFETCH(QString, case_);
        QFETCH(Rights, rights);
        QFETCH(QString, message);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        ReceiptFixture::setState();
        ReceiptFixture::books(db);
        PrompterScope prompts;
        ReceiptStore::DialogReceipt dp;
        dp.kind = ReceiptStore::Kind::BayarDP;
        dp.tgl = ReceiptFixture::day();
        dp.rekId = QStringLiteral("101");
        dp.noDokumen = QStringLiteral("S1");
        dp.amount = 400;
        // Two down payments of 400 on S1, one per account, so the row and voucher cases can lock
        // just the second.
        QVERIFY(ReceiptStore(db).saveDialog(dp).ok());
        dp.rekId = QStringLiteral("102");
        QVERIFY(ReceiptStore(db).saveDialog(dp).ok());
        if (case_ == "voucher")
            db.exec(QStringLiteral("UPDATE BKM SET DiJurnal = TRUE WHERE RekID = '102'"));
        else if (case_ == "row")
            db.exec(QStringLiteral("UPDATE SalesOrderBayar SET DiJurnal = TRUE WHERE ID = (SELECT MAX(ID) FROM "
                                   "SalesOrderBayar)"));
        else if (case_ == "invoiced")
            db.exec(QStringLiteral("UPDATE SalesOrder SET BILL = TRUE"));
        else if (case_ == "no")
            prompts->queue({Prompter::AnswerNo});
        // Snapshot taken after the setup changes, so only the un-pay itself is compared.
        const QString before = ReceiptFixture::snapshot(db);
        prompts->asked.clear();
        const auto r = store(db).unpay(case_ == "nonumber" ? QStringLiteral(" ") : QStringLiteral("S1"), rights);
        QVERIFY(!r.ok());
        QCOMPARE(prompts->lastText(), message);
        QCOMPARE(ReceiptFixture::snapshot(db), before);
    }

    // ---- Prints

    void printsRenderWithHeaderLinesAndParameters()
    {
        // The order, letter and cancel notice are rendered to real PDFs and their text searched.
        // The checks cover company header lines, customer, the REPRINT marks, the PRINT flag set
        // only after a report is produced, the cancelled-order rule and the print right, and the
        // Indonesian templates.
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        SalesFixture::book(db);
        AppState &a = AppState::instance();
        a.HeaderNamaPerusahaan = QStringLiteral("PT LUMERAK");
        a.HeaderAlamat1 = QStringLiteral("Jl. Merdeka 1");
        a.HeaderKota = QStringLiteral("Bandung");
        a.HeaderPhone = QStringLiteral("Phone. 022-555");
        // Templates are read from the source tree's report folder, so the test renders with the
        // shipped layouts.
        a.FolderReport = AppPaths::sourceReportRoot();
        PrompterScope prompts;
        SalesOrderHeader h = header();
        h.tglCusPO = QDate(2026, 4, 30);
        // A1 2 × 1000 plus D3 1 × 120 gives 2120, with 10 % tax added 2332, the amount the letter
        // must show.
        QVERIFY(store(db).save(h, {line(QStringLiteral("A1"), 2, QStringLiteral("PCS"), 1000),
                                   line(QStringLiteral("D3"), 1, QStringLiteral("DZ"), 120)})
                    .ok());
        QTemporaryDir dir;
        QStringList produced;
        // Renders each request to a numbered PDF in the temporary folder and appends its squeezed
        // text to produced; a render of fewer than one page counts as not produced and returns
        // false.
        auto toPdf = [&](const ReportRequest &r) {
            const QString path = dir.filePath(r.reportName + QString::number(produced.size()) + QStringLiteral(".pdf"));
            if (CetakLaporan::renderToPdf(db, r, path) < 1)
                return false;
            // LUMERAK_KEEP_PDF=<folder> keeps each print there, to look at.
            if (const QString keep = qEnvironmentVariable("LUMERAK_KEEP_PDF"); !keep.isEmpty()) {
                // The kept copy is named after the report alone, so a later print of the same
                // report replaces the earlier one.
                const QString copy = keep + QLatin1Char('/') + r.reportName + QStringLiteral(".pdf");
                QFile::remove(copy);
                QFile::copy(path, copy);
            }
            produced << squeezed(pdfText(path));
            return true;
        };
        SalesOrderPrints prints(db, toPdf);
        const Rights all = Rights::all();

        // The order: its lines under the company's lines; PRINT set once produced.
        QVERIFY(!Db::toBool(db.scalar(QStringLiteral("SELECT PRINT FROM SalesOrder"))));
        // The first print sets PRINT, and the next one is marked REPRINT because of it.
        QVERIFY(prints.printOrder(h.noSO, all));
        QVERIFY(Db::toBool(db.scalar(QStringLiteral("SELECT PRINT FROM SalesOrder"))));
        QVERIFY2(produced.last().contains(QStringLiteral("PT LUMERAK")), qPrintable(produced.last()));
        QVERIFY(produced.last().contains(QStringLiteral("Jl. Merdeka 1")));
        QVERIFY(produced.last().contains(QStringLiteral("Shirt")) || produced.last().contains(QStringLiteral("A1")));
        QVERIFY(produced.last().contains(QStringLiteral("Andi Wijaya")));
        QVERIFY(!produced.last().contains(QStringLiteral("REPRINT")));
        QVERIFY(prints.printOrder(h.noSO, all));
        QVERIFY(produced.last().contains(QStringLiteral("REPRINT"))); // printed before

        // The letter: the amount with its words, the due date, the sender.
        QVERIFY(prints.printLetter(h.noSO, all));
        // The total 2332 written with its words after the opening parenthesis; 05/05/2026 is
        // tglJtp, Sari the name part of staffText.
        QVERIFY2(produced.last().contains(QStringLiteral("Rp 2,332.00 (")), qPrintable(produced.last()));
        QVERIFY(produced.last().contains(QStringLiteral("05/05/2026")));
        QVERIFY(produced.last().contains(QStringLiteral("Sari")));
        QVERIFY(produced.last().contains(QStringLiteral("Phone. 022-555")));
        QVERIFY(!produced.last().contains(QStringLiteral("[ REPRINT ]")));
        // The letter's REPRINT mark follows PAID, not PRINT.
        db.exec(QStringLiteral("UPDATE SalesOrder SET PAID = TRUE"));
        QVERIFY(prints.printLetter(h.noSO, all));
        QVERIFY(produced.last().contains(QStringLiteral("[ REPRINT ]")));

        // No notice for an active order.
        const int before = produced.size();
        // The notice is only for cancelled orders: refused here with no prompt and no report
        // produced.
        QVERIFY(!prints.printCancelNotice(h.noSO, all));
        QCOMPARE(produced.size(), before);
        QVERIFY(prompts->asked.isEmpty());

        // A cancelled order: the order print is refused, unmarked; the notice carries the PO date.
        db.exec(QStringLiteral("UPDATE SalesOrder SET CANCELED = TRUE, PRINT = FALSE"));
        QVERIFY(!prints.printOrder(h.noSO, all));
        QCOMPARE(prompts->lastText(), QStringLiteral("The Order  was cancel ..."));
        QVERIFY(!Db::toBool(db.scalar(QStringLiteral("SELECT PRINT FROM SalesOrder"))));
        QVERIFY(prints.printCancelNotice(h.noSO, all));
        // The notice shows the customer's PO date, 30/04/2026, set on the header before saving.
        QVERIFY2(produced.last().contains(QStringLiteral("30/04/2026")), qPrintable(produced.last()));
        QVERIFY(produced.last().contains(QStringLiteral("PT LUMERAK")));
        QVERIFY(produced.last().contains(QStringLiteral("Andi Wijaya")));

        // Print and Letter need the print right.
        const Rights noPrint{true, true, true, true, false};
        prompts->asked.clear();
        QVERIFY(!prints.printOrder(h.noSO, noPrint));
        QVERIFY(!prints.printLetter(h.noSO, noPrint));
        QCOMPARE(prompts->asked.size(), 2);
        QCOMPARE(prompts->lastText(), QStringLiteral("You did not have privilege ..."));

        // In Indonesian the templates of Report/ID.
        a.Bahasa = QStringLiteral("ID");
        a.FolderReport = AppPaths::sourceReportRoot() + QStringLiteral("/ID");
        QVERIFY(prints.printLetter(h.noSO, all));
        QVERIFY2(produced.last().contains(QStringLiteral("PERSETUJUAN PESANAN PENJUALAN")), qPrintable(produced.last()));
        QVERIFY(prints.printCancelNotice(h.noSO, all));
        QVERIFY(produced.last().contains(QStringLiteral("PEMBATALAN PESANAN PENJUALAN")));
        // Set back so later output is in English again.
        a.Bahasa = QStringLiteral("EN");

        // A report that is not produced leaves the order unmarked.
        db.exec(QStringLiteral("UPDATE SalesOrder SET CANCELED = FALSE"));
        SalesOrderPrints failing(db, [](const ReportRequest &) { return false; });
        QVERIFY(!failing.printOrder(h.noSO, all));
        QVERIFY(!Db::toBool(db.scalar(QStringLiteral("SELECT PRINT FROM SalesOrder"))));
    }
};

// Standard QtTest entry point, running each private slot in turn with init() before each.
QTEST_MAIN(TestSalesOrderStore)
#include "tst_salesorderstore.moc"
