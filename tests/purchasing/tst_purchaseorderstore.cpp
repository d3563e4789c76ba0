// LUMERAK_BOTH_ENGINES
// The purchase order's writes: its number (the branch's series, another
// branch's orders not counted, past 99999, replaced when taken anywhere, never
// stored twice), the save and the in-place edit of header, lines and the
// products' purchase data, the refusals that write nothing, cancel / un-cancel
// / delete by the order's state, and the two prints.
#include "core/AppPaths.h"
#include "core/UnitOfWork.h"
#include "purchasing/PurchaseOrderPrints.h"
#include "purchasing/PurchaseOrderStore.h"
#include "report/CetakLaporan.h"
#include "tests/purchasing/PurchaseFixture.h"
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

// The fixed working day that every store in these tests is given. Numbers typed here carry the
// year part 26, and dates such as the due date and the shipping date are counted from it.
const QDate kToday(2026, 5, 4);

// Converts an amount to whole cents so that money compares exactly. For example, 249.93 becomes
// 24993, and 163.636 rounds to 16364.
qint64 cents(double v) { return qRound64(v * 100); }
// Runs a one-value query and reads the result as a double through Db's own conversion. Use it for
// sums of money columns, which the engines may return in different types.
double num(Db &db, const QString &sql, const QVariantList &v = {}) { return Db::toDouble(db.scalar(sql, v)); }
// Runs a one-value query and reads the result as a 64-bit integer. Use it for COUNT queries, which
// QCOMPARE then checks against qint64 literals.
qint64 count(Db &db, const QString &sql, const QVariantList &v = {}) { return db.scalar(sql, v).toLongLong(); }

// Builds a store over the given connection with today pinned to kToday. Without the pinned date,
// the expected numbers and dates would change with the real calendar.
PurchaseOrderStore store(Db &db)
{
    PurchaseOrderStore s(db);
    // setToday must come before any save, because the year in the next number comes from this
    // date. For example, 01.25.99999 stored moves on to 01.26.100000.
    s.setToday(kToday);
    return s;
}

// A complete header for branch 01's vendor V001. Its ten percent tax is in mode 2, which the save
// data rows call "tax added", and mode 1 is "tax included". The note holds a quote so that saves
// and edits must carry it through as text.
PurchaseOrderHeader header(const QString &no = QStringLiteral("01.26.00001"))
{
    PurchaseOrderHeader h;
    h.noPO = no;
    h.tglPO = kToday;
    // The date and the time of day are kept in separate fields. The due date is one day later at
    // 17:00, and shipping is seven days out. saveWritesHeaderLinesAndPurchaseData reads the
    // shipping date back.
    h.jamTglPO = QDateTime(kToday, QTime(9, 30));
    h.tglJtp = kToday.addDays(1);
    h.jamTglJtp = QDateTime(h.tglJtp, QTime(17, 0));
    h.kodeSup = QStringLiteral("V001");
    h.shippingTerms = QStringLiteral("FOB");
    h.shippingMethod = QStringLiteral("Truck");
    h.ship1 = QStringLiteral("Gudang 1");
    h.shippingDate = kToday.addDays(7);
    h.ket = QStringLiteral("note's text");
    h.nPPN = 10;
    h.typeTaxBeli = 2;
    return h;
}

// One entry line. The factor is the number of pieces in the unit, such as 12 in a box. The typed
// discount is a percentage. The remark holds a quote and lower case, and it is stored upper-cased
// as REMARK'S.
DocumentLine line(const QString &code, double qty, const QString &unit, double price, double factor = 1,
                  double typedDiscount = 0)
{
    DocumentLine l;
    l.kodeBrg = code;
    l.diskripsi = QStringLiteral("Line ") + code;
    l.qty = qty;
    l.satuan = unit;
    l.harga = price;
    l.faktor = factor;
    l.typedDiscount = typedDiscount;
    l.merk = QStringLiteral("remark's");
    return l;
}

// What a refused or rolled-back write must leave as it was.
QStringList written(Db &db)
{
    // Reads all three tables as text rows with cells joined by '|'. Tests take this before and
    // after an operation and compare the two lists, so a refusal, decline or rollback must leave
    // every listed column identical.
    QStringList out;
    // Appends one string per row of the query, in the query's ORDER BY order. Both snapshots are
    // therefore ordered the same way.
    auto rows = [&](const QString &sql) {
        QSqlQuery q = db.query(sql);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << Db::toText(q.value(i));
            out << cells.join(u'|');
        }
    };
    // The header columns that a cancel, un-cancel, payment or print flag would touch are all
    // included. This lets a refused operation be proved to have written none of them.
    rows(QStringLiteral("SELECT NoPO, KodeSup, Total, Bayar, PRINT, TAKE, CANCELED, TglCANCELED, NoteCANCELED "
                        "FROM PO ORDER BY NoPO"));
    rows(QStringLiteral("SELECT NoPO, KodeBrg, Qty FROM PODetail ORDER BY ID"));
    // The product's purchase units, factors, last purchase price and stock are included, because a
    // save updates the purchase data in the product table.
    rows(QStringLiteral("SELECT KodeBrg, SatuanBeli, PecahanBeli, Satuan, Pecahan, HargaBeli, OnHand FROM Produk "
                        "ORDER BY KodeBrg"));
    return out;
}

} // namespace

// Each test builds its own database with LUMERAK_TEST_DB and a fresh fixture book. The data-driven
// tests repeat for every row. PrompterScope records every question and message, and it answers
// from a queue in place of a user.
class TestPurchaseOrderStore : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before every test function and every data row, so application state set by
    // one test does not carry into the next.
    void init() { PurchaseFixture::setState(); }

    // ---- Numbering

    void numbering_data()
    {
        // Each entry is "number|branch". An entry for branch 01 gets vendor V001, and any other
        // branch gets V009.
        QTest::addColumn<QStringList>("stored"); // number|branch
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // The typed number is free, so it is saved unchanged.
        QTest::newRow("free typed number kept") << QStringList{} << "01.26.00001" << "01.26.00001";
        // The typed number is taken in branch 01. The branch's highest sequence is 2, so 3 is
        // given under today's year: 01.26.00003.
        QTest::newRow("taken here: the next one")
            << QStringList{"01.26.00001|01", "01.26.00002|01"} << "01.26.00001" << "01.26.00003";
        // The typed number belongs to branch 02, yet it is still replaced. The next number comes
        // from branch 01's own highest sequence, 4 from an order of the year 25, plus one, with
        // today's year: 01.26.00005.
        QTest::newRow("taken in another branch: this branch's next")
            << QStringList{"02.26.00009|02", "01.25.00004|01"} << "02.26.00009" << "01.26.00005";
        // Branch 02's sequence of 90 is not counted. Branch 01 has no orders, so its series starts
        // at 00001.
        QTest::newRow("other branches not counted") << QStringList{"02.26.00090|02"} << "02.26.00090" << "01.26.00001";
        // The sequence grows beyond five digits rather than wrapping: 99999 plus one gives 100000,
        // with no padding cut.
        QTest::newRow("past 99999") << QStringList{"01.25.99999|01"} << "01.25.99999" << "01.26.100000";
        // A stored number whose sequence part is not numeric is ignored. The highest numeric
        // sequence, 1, gives 00002.
        QTest::newRow("a number of another shape")
            << QStringList{"01.26.ABCDE|01", "01.26.00001|01"} << "01.26.00001" << "01.26.00002";
    }
    // The header is passed by reference, and after a successful save h.noPO holds the number
    // actually used. The check for exactly one line under that number shows the lines went to the
    // replacement, not to the typed number.
    void numbering()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PurchaseFixture::book(db);
        // Stores each existing order through the fixture, choosing the vendor by branch so that
        // every order has a vendor of its own branch.
        for (const QString &s : stored) {
            const QStringList p = s.split(u'|');
            PurchaseFixture::order(db, {p.at(0), p.at(1) == QLatin1String("01") ? QStringLiteral("V001")
                                                                               : QStringLiteral("V009"),
                                        p.at(1)});
        }
        PrompterScope prompts;
        PurchaseOrderHeader h = header(typed);
        QVERIFY(store(db).save(h, {line(QStringLiteral("P1"), 1, QStringLiteral("BOX"), 1000, 12)}, false).ok());
        QCOMPARE(h.noPO, expected);
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM PODetail WHERE NoPO = ?"), {expected}), qint64(1));
        // A taken number is swapped silently. Any question or message would be recorded by the
        // prompter and fail this check.
        QVERIFY(prompts->asked.isEmpty()); // replaced without a word
    }

    // Two connections each save ten orders with the same typed number at the same time. All twenty
    // must succeed with distinct numbers 00001 to 00020, so the numbering and the insert cannot
    // hand one number to both.
    void twoConnectionsNeverStoreOneNumber()
    {
        LUMERAK_TEST_DB(t);
        // The embedded engine allows only one writing workstation, so the race runs only on
        // PostgreSQL.
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the embedded engine lets one workstation write at a time");
        Db &db = t.db();
        PurchaseFixture::book(db);
        PrompterScope prompts;
        const int perSide = 10;
        // Counted from both threads, so it is atomic.
        std::atomic<int> saved{0};
        // Each call builds its own store over the given connection and tries ten saves. Only
        // successful results are counted, so a refused or aborted save shows up as a shortfall
        // against twenty.
        auto keyOrders = [&](Db &conn) {
            PurchaseOrderStore s = store(conn);
            for (int i = 0; i < perSide; ++i) {
                PurchaseOrderHeader h = header(QStringLiteral("01.26.00001"));
                if (s.save(h, {line(QStringLiteral("P1"), 1, QStringLiteral("BOX"), 1000, 12)}, false).ok())
                    ++saved;
            }
        };
        // The second connection is opened inside the thread that uses it, and it is closed when
        // that thread's lambda ends.
        std::thread other([&] {
            auto conn = t.openAnother();
            keyOrders(*conn);
        });
        keyOrders(db);
        other.join();
        // Every save succeeded. The distinct count, the line count and a highest number of
        // 01.26.00020 then show there were no duplicates and no gaps.
        QCOMPARE(saved.load(), 2 * perSide);
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(DISTINCT NoPO) FROM PO")), qint64(2 * perSide));
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM PODetail")), qint64(2 * perSide));
        QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT MAX(NoPO) FROM PO"))), QStringLiteral("01.26.00020"));
    }

    // ---- Save and edit

    void saveWritesHeaderLinesAndPurchaseData_data()
    {
        QTest::addColumn<int>("taxMode");
        // The order's totals in cents, compared column by column with the query below.
        QTest::addColumn<QList<qint64>>("header"); // Bruto, Disc, Netto, PPN, Total (cents)
        // For tax added: the paper line is 2 x 100 = 200.00, 10 % off gives 180.00, and 10 % tax
        // gives 18.00, for 198.00. Glass is 69.93. The header is 269.93 less 20.00 = 249.93, with
        // tax 24.993 rounded to 24.99, for 274.92.
        QTest::addColumn<QList<qint64>>("first");  // the first line: Bruto, Disc, Netto, PPN, Total (cents)
        // 2 boxes of 12 at 100 less 10 % (180.00); 3 m x 1.5 m glass x 2 at 7.77 (69.93).
        QTest::newRow("tax added") << 2 << QList<qint64>{26993, 2000, 24993, 2499, 27492}
                                   << QList<qint64>{20000, 2000, 18000, 1800, 19800};
        // For tax included: the typed prices already contain the tax. The paper net is 180 / 1.1 =
        // 163.64 with tax 16.36, and its total stays 180.00. The header net is 249.93 / 1.1 =
        // 227.21 with tax 22.72, so the total equals the net before tax, 249.93.
        QTest::newRow("tax included") << 1 << QList<qint64>{26993, 2000, 22721, 2272, 24993}
                                      << QList<qint64>{20000, 2000, 16364, 1636, 18000};
    }
    void saveWritesHeaderLinesAndPurchaseData()
    {
        QFETCH(int, taxMode);
        QFETCH(QList<qint64>, header);
        QFETCH(QList<qint64>, first);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PurchaseFixture::book(db);
        // An item without purchase and stock units takes the line's.
        db.exec(QStringLiteral("UPDATE Produk SET SatuanBeli = '', Satuan = '', PecahanBeli = 0 WHERE KodeBrg = 'G2'"));
        // The branch address that the save uses when the header gives no shipping address. It is
        // read back from ShippingAddress1.
        AppState::instance().HeaderAlamat1 = QStringLiteral("Jl. Kantor 1");
        PrompterScope prompts;
        PurchaseOrderHeader h = ::header();
        h.typeTaxBeli = taxMode;
        h.ship1.clear(); // no shipping address: the branch's
        // The glass line has no factor. Its quantity is multiplied by length and width, so 2 x 3 x
        // 1.5 gives 9 M2 at 7.77 = 69.93.
        DocumentLine glass = line(QStringLiteral("G2"), 2, QStringLiteral("M2"), 7.77);
        glass.panjang = 3;
        glass.lebar = 1.5;
        // A default-constructed line stands for the empty row at the grid's end. The save must
        // skip it, which the l.next() check after the second line proves.
        DocumentLine blank; // the empty last row
        const auto r = store(db).save(h, {line(QStringLiteral("P1"), 2, QStringLiteral("BOX"), 100, 12, 10), glass,
                                          blank},
                                      false);
        QVERIFY(r.ok());
        QSqlQuery q = db.query(QStringLiteral(
            "SELECT Bruto, Disc, Netto, PPN, Total, Bayar, Saldo, NoUser, nPPN, TypeTaxBeli, KodePerusahaan, "
            "KodeCabang, ShippingAddress1, Ket, BILL, PAID, TAKE, CANCELED, PRINT, KodeSup, ShippingDate, Terbilang "
            "FROM PO WHERE NoPO = ?"),
                               {h.noPO});
        QVERIFY(q.next());
        // The first five columns match the data row's header cents one for one.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(cents(Db::toDouble(q.value(i))), header.at(i));
        // A new order has nothing paid, so its balance, checked next, equals its total.
        QCOMPARE(cents(Db::toDouble(q.value(5))), qint64(0));
        QCOMPARE(cents(Db::toDouble(q.value(6))), header.at(4));
        // The user number, company code 001 and branch 01 come from the fixture's application
        // state, not from the header.
        QCOMPARE(Db::toText(q.value(7)), QStringLiteral("01"));
        QCOMPARE(Db::toDouble(q.value(8)), 10.0);
        QCOMPARE(int(Db::toDouble(q.value(9))), taxMode);
        QCOMPARE(Db::toText(q.value(10)), QStringLiteral("001"));
        QCOMPARE(Db::toText(q.value(11)), QStringLiteral("01"));
        QCOMPARE(Db::toText(q.value(12)), QStringLiteral("Jl. Kantor 1"));
        QCOMPARE(Db::toText(q.value(13)), QStringLiteral("note's text"));
        // The billed, paid, taken, cancelled and printed flags are all false on a new order.
        for (int i = 14; i <= 18; ++i)
            QVERIFY(!Db::toBool(q.value(i)));
        QCOMPARE(Db::toDate(q.value(20)), kToday.addDays(7));
        // The amount in words is filled, so it is not empty. Its wording is not checked.
        QVERIFY(!Db::toText(q.value(21)).isEmpty());
        // The header is the sum of the lines as stored.
        QCOMPARE(cents(num(db, QStringLiteral("SELECT SUM(Total) FROM PODetail WHERE NoPO = ?"), {h.noPO})),
                 header.at(4));
        QSqlQuery l = db.query(QStringLiteral("SELECT Bruto, Disc, Netto, PPN, Total, nDis, Qty2, QtyOrder, "
                                              "NoUrutNota, ItemMerk, KodePerusahaan, KodeCabang, Tipe "
                                              "FROM PODetail WHERE NoPO = ? ORDER BY NoUrutNota"),
                               {h.noPO});
        QVERIFY(l.next());
        for (int i = 0; i < 5; ++i)
            QCOMPARE(cents(Db::toDouble(l.value(i))), first.at(i));
        QCOMPARE(Db::toDouble(l.value(5)), 10.0);
        QCOMPARE(Db::toDouble(l.value(6)), 12.0);
        QCOMPARE(Db::toDouble(l.value(7)), 2.0);
        // NoUrutNota numbers the stored lines from 1 in entry order. The glass line is 2.
        QCOMPARE(int(Db::toDouble(l.value(8))), 1);
        // The remark is stored upper-cased.
        QCOMPARE(Db::toText(l.value(9)), QStringLiteral("REMARK'S"));
        QCOMPARE(Db::toText(l.value(10)), QStringLiteral("001"));
        QVERIFY(l.next());
        QCOMPARE(Db::toDouble(l.value(7)), 9.0); // 2 x 3 x 1.5
        // The glass line's gross is its area quantity times price, 9 x 7.77 = 69.93.
        QCOMPARE(cents(Db::toDouble(l.value(0))), qint64(6993));
        QCOMPARE(int(Db::toDouble(l.value(8))), 2);
        QVERIFY(!l.next()); // the empty row is not stored

        // Purchase data: the paper keeps its units and gets its last price per box
        // (its net per piece x 12); the glass takes the line's unit and sizes.
        QSqlQuery p = db.query(QStringLiteral("SELECT SatuanBeli, PecahanBeli, Satuan, Pecahan, HargaBeli, OnHand "
                                              "FROM Produk WHERE KodeBrg IN ('P1', 'G2') ORDER BY KodeBrg"));
        // The query is ordered by KodeBrg, so G2 comes before P1.
        QVERIFY(p.next()); // G2
        QCOMPARE(Db::toText(p.value(0)), QStringLiteral("M2"));
        // The purchase factor takes the line's sizes, 3 x 1.5 = 4.5. The unit takes the line's M2,
        // and the stock unit falls back to "Unit" with a factor of 1.
        QCOMPARE(Db::toDouble(p.value(1)), 4.5);
        QCOMPARE(Db::toText(p.value(2)), QStringLiteral("Unit"));
        QCOMPARE(Db::toDouble(p.value(3)), 1.0);
        QCOMPARE(Db::toDouble(p.value(5)), 0.0);
        QVERIFY(p.next()); // P1
        QCOMPARE(Db::toText(p.value(0)), QStringLiteral("BOX"));
        QCOMPARE(Db::toDouble(p.value(1)), 12.0);
        // The last purchase price is per purchase unit: the line's net divided by its pieces,
        // times the box factor. With tax added that is 180.00 / 24 x 12 = 90.00. With tax included
        // it is 163.64 / 24 x 12, about 81.82.
        QCOMPARE(cents(Db::toDouble(p.value(4))), cents(first.at(2) / 100.0 / 24 * 12));
        QCOMPARE(Db::toDouble(p.value(5)), 0.0); // no stock moved
        QVERIFY(prompts->asked.isEmpty());
    }

    // Saves an order, then sets a payment, the printed and taken flags and an old entry stamp
    // directly. Editing then replaces the lines and the totals but must keep those four values and
    // the same single order row.
    void editChangesInPlaceKeepingPaymentsAndFlags()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PurchaseFixture::book(db);
        PrompterScope prompts;
        PurchaseOrderHeader h = header();
        QVERIFY(store(db).save(h, {line(QStringLiteral("P1"), 2, QStringLiteral("BOX"), 100, 12)}, false).ok());
        db.exec(QStringLiteral("UPDATE PO SET Bayar = 50, PRINT = TRUE, TAKE = TRUE, TglEntry = ? WHERE NoPO = ?"),
                {QDateTime(QDate(2026, 1, 2), QTime(8, 0)), h.noPO});
        h.ket = QStringLiteral("changed");
        // An edit asks for confirmation first. A queued Yes lets this edit go ahead.
        prompts->queue({Prompter::AnswerYes});
        // The true third argument makes this an edit of the order named in h.noPO, so the number
        // is not checked as taken.
        QVERIFY(store(db).save(h, {line(QStringLiteral("S3"), 1, QStringLiteral("BOX"), 300),
                                   line(QStringLiteral("P1"), 1, QStringLiteral("BOX"), 100, 12)},
                               true)
                    .ok());
        QCOMPARE(prompts->lastText(), QStringLiteral("Are you sure to edit this record(s)... ?"));
        QSqlQuery q = db.query(QStringLiteral("SELECT Total, Bayar, Saldo, PRINT, TAKE, TglEntry, Ket, CANCELED "
                                              "FROM PO WHERE NoPO = ?"),
                               {h.noPO});
        QVERIFY(q.next());
        // The new lines are S3 1 x 300 plus P1 1 x 100 = 400.00, with 10 % tax added, for 440.00.
        QCOMPARE(cents(Db::toDouble(q.value(0))), qint64(44000));
        QCOMPARE(cents(Db::toDouble(q.value(1))), qint64(5000));
        // The balance is recomputed from the kept payment: 440.00 less 50.00 = 390.00.
        QCOMPARE(cents(Db::toDouble(q.value(2))), qint64(39000));
        QVERIFY(Db::toBool(q.value(3)));
        QVERIFY(Db::toBool(q.value(4)));
        // The entry stamp set before the edit survives it.
        QCOMPARE(Db::toDate(q.value(5)), QDate(2026, 1, 2));
        QCOMPARE(Db::toText(q.value(6)), QStringLiteral("changed"));
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM PODetail WHERE NoPO = ?"), {h.noPO}), qint64(2));
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM PO")), qint64(1));

        // No to the question: nothing changes.
        const QStringList before = written(db);
        // Answering No declines before any check or write. Empty lines are enough because nothing
        // gets that far.
        prompts->queue({Prompter::AnswerNo});
        QCOMPARE(store(db).save(h, {}, true).outcome, PurchaseOrderStore::Outcome::Declined);
        QCOMPARE(written(db), before);
        // A billed order, a cancelled order: refused, nothing changed.
        db.exec(QStringLiteral("UPDATE PO SET BILL = TRUE"));
        prompts->queue({Prompter::AnswerYes});
        QVERIFY(!store(db).save(h, {}, true).ok());
        QCOMPARE(prompts->lastText(), QStringLiteral("Purchases order can not be edit ..."));
        // A cancelled order is also refused. The message shown is the one for deletion, and the
        // snapshot proves nothing was written.
        db.exec(QStringLiteral("UPDATE PO SET BILL = FALSE, CANCELED = TRUE"));
        const QStringList cancelled = written(db);
        prompts->queue({Prompter::AnswerYes});
        QVERIFY(!store(db).save(h, {}, true).ok());
        QCOMPARE(prompts->lastText(), QStringLiteral("Record(s) can not be deleted..."));
        QCOMPARE(written(db), cancelled);
    }

    void saveRefusalsWriteNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        // A number made only of spaces counts as no number.
        QTest::newRow("no number") << "number" << "Please enter value of  P.O. Number...";
        // The expected text contains the real current date, not kToday, in dd/MM/yyyy.
        QTest::newRow("no date") << "date"
                                 << "Please enter the correct date format\nExample the current date is " +
                                        QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        QTest::newRow("no vendor") << "vendor" << "Please enter value of  Vendor...";
        // V009 belongs to branch 02, so this branch may not use it, and the message is the same as
        // for an unknown vendor.
        QTest::newRow("vendor of another branch") << "otherVendor" << "Please enter your supplier ...";
        // A vendor code made of quotes and SQL words must be looked up as a literal value, so it
        // is simply unknown and refused with the same message.
        QTest::newRow("unknown vendor") << "unknownVendor" << "Please enter your supplier ...";
        // Every unknown code is listed after the heading in the order the lines were given,
        // exactly as typed, quote and percent sign included.
        QTest::newRow("unknown items") << "item" << "Record(s) not found ...\nZ%2, Z'1";
    }
    void saveRefusalsWriteNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, message);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PurchaseFixture::book(db);
        PrompterScope prompts;
        // Taken before the save, so that a refusal can be proved to have written nothing.
        const QStringList before = written(db);
        PurchaseOrderHeader h = header();
        QList<DocumentLine> lines{line(QStringLiteral("P1"), 1, QStringLiteral("BOX"), 1000, 12)};
        if (field == "number") h.noPO = QStringLiteral("  ");
        if (field == "date") h.tglPO = QDate();
        if (field == "vendor") h.kodeSup.clear();
        if (field == "otherVendor") h.kodeSup = QStringLiteral("V009");
        if (field == "unknownVendor") h.kodeSup = QStringLiteral("V' OR '1'='1");
        // P1 is known and Z%2 and Z'1 are not, so only the two unknown codes are named.
        if (field == "item")
            lines << line(QStringLiteral("Z%2"), 1, QStringLiteral("BOX"), 1) << line(QStringLiteral("Z'1"), 1,
                                                                                   QStringLiteral("BOX"), 1);
        // Every case is refused before any write, and the last message shown identifies which
        // check caught it.
        const auto r = store(db).save(h, lines, false);
        QCOMPARE(r.outcome, PurchaseOrderStore::Outcome::Refused);
        QCOMPARE(prompts->lastText(), message);
        QCOMPARE(written(db), before);
    }

    // Makes the save fail after writing the header row. The whole save must roll back, leaving the
    // tables as they were and the entry's number as typed.
    void failureMidSaveChangesNothing()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PurchaseFixture::book(db);
        PrompterScope prompts;
        const QStringList before = written(db);
        // The line table is gone for a moment: the save fails after its header row.
        db.exec(QStringLiteral("ALTER TABLE PODetail RENAME TO PODetailAway"));
        // The error is shown as a question, and Abort is queued for it so that the save gives up.
        prompts->queue({Prompter::AnswerAbort});
        PurchaseOrderHeader h = header();
        const auto r = store(db).save(h, {line(QStringLiteral("P1"), 1, QStringLiteral("BOX"), 1000, 12)}, false);
        // The table is restored before any assertion, so the snapshot below reads the real line
        // table.
        db.exec(QStringLiteral("ALTER TABLE PODetailAway RENAME TO PODetail"));
        QCOMPARE(r.outcome, PurchaseOrderStore::Outcome::Aborted);
        QVERIFY(prompts->lastText().startsWith(QStringLiteral("Err No ")));
        QCOMPARE(written(db), before);
        // The typed number is not replaced when the save does not complete.
        QCOMPARE(h.noPO, QStringLiteral("01.26.00001")); // the entry keeps its number
    }

    // ---- Cancel, un-cancel, delete

    void cancelUncancelDelete_data()
    {
        // "open" asks which cancel step applies, "process" cancels or un-cancels, and "remove"
        // deletes.
        QTest::addColumn<QString>("op");      // open, process, remove
        QTest::addColumn<QString>("state");   // active, cancelled, billed, paid, journalled, none, otherBranch
        QTest::addColumn<Rights>("rights");
        QTest::addColumn<int>("answer");      // to the question, -1 none asked
        QTest::addColumn<QString>("outcome"); // step or outcome
        QTest::addColumn<QString>("message"); // the last text shown ("" none)
        QTest::addColumn<QString>("after");   // gone, active, cancelled, unchanged
        // Both rights sets are passed in by each row. The noDelete set turns off its fourth flag.
        const Rights all = Rights::all();
        // The rows below show that the fourth flag governs opening the cancel, cancelling and
        // deleting. Cancelling without it is Declined with no message, while deleting without it
        // is Refused with the privilege message.
        const Rights noDelete{true, true, true, false, true};
        const QString cannot = QStringLiteral("Record(s) can not be deleted...");
        const QString unCancel = QStringLiteral("Item was CANCELED. Are you want to UN-CANCEL this records... ? ");
        const QString notFound = QStringLiteral("Purchases Order Number : 01.26.00007, not found ... ");
        // An active order goes straight to processing without a question.
        QTest::newRow("open active") << "open" << "active" << all << -1 << "Process" << "" << "unchanged";
        QTest::newRow("open cancelled, OK") << "open" << "cancelled" << all << int(Prompter::AnswerOk) << "UnCancel"
                                            << unCancel << "unchanged";
        QTest::newRow("open cancelled, Cancel") << "open" << "cancelled" << all << int(Prompter::AnswerCancel)
                                                << "None" << unCancel << "unchanged";
        QTest::newRow("open without right") << "open" << "active" << noDelete << -1 << "None"
                                            << "You did not have privilege ..." << "unchanged";
        // A number not on file gives None and shows nothing.
        QTest::newRow("open unknown") << "open" << "none" << all << -1 << "None" << "" << "unchanged";
        QTest::newRow("cancel") << "process" << "active" << all << -1 << "Done" << "" << "cancelled";
        QTest::newRow("un-cancel") << "process" << "cancelled" << all << -1 << "Done" << "" << "active";
        // Billed, partly paid or journalled orders cannot be cancelled, un-cancelled or deleted,
        // and all share one message.
        QTest::newRow("cancel billed") << "process" << "billed" << all << -1 << "Refused" << cannot << "unchanged";
        QTest::newRow("cancel paid down") << "process" << "paid" << all << -1 << "Refused" << cannot << "unchanged";
        QTest::newRow("cancel journalled") << "process" << "journalled" << all << -1 << "Refused" << cannot
                                           << "unchanged";
        QTest::newRow("un-cancel paid down") << "process" << "paidCancelled" << all << -1 << "Refused" << cannot
                                             << "unchanged";
        // The order is looked up within this branch only, so an order of branch 02 gets the same
        // not-found text as a missing one.
        QTest::newRow("cancel unknown") << "process" << "none" << all << -1 << "Refused" << notFound << "unchanged";
        QTest::newRow("cancel another branch's") << "process" << "otherBranch" << all << -1 << "Refused" << notFound
                                                 << "unchanged";
        QTest::newRow("cancel without right") << "process" << "active" << noDelete << -1 << "Declined" << ""
                                              << "unchanged";
        // Deleting removes the header and both of its lines, cancelled or not.
        QTest::newRow("delete active") << "remove" << "active" << all << -1 << "Done" << "" << "gone";
        QTest::newRow("delete cancelled") << "remove" << "cancelled" << all << -1 << "Done" << "" << "gone";
        QTest::newRow("delete billed") << "remove" << "billed" << all << -1 << "Refused" << cannot << "unchanged";
        QTest::newRow("delete paid down") << "remove" << "paid" << all << -1 << "Refused" << cannot << "unchanged";
        QTest::newRow("delete journalled") << "remove" << "journalled" << all << -1 << "Refused" << cannot
                                           << "unchanged";
        // Deleting without the right is Refused with a message, unlike cancelling, which is
        // Declined silently.
        QTest::newRow("delete without right") << "remove" << "active" << noDelete << -1 << "Refused"
                                              << "You did not have privilege ..." << "unchanged";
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
        PurchaseFixture::book(db);
        // Every operation targets this number.
        const QString no = QStringLiteral("01.26.00007");
        PurchaseFixture::Order o;
        // For "none", the order is stored under a different number, so 01.26.00007 is absent while
        // the tables still hold data.
        o.number = state == "none" ? QStringLiteral("01.26.00008") : no;
        o.branch = state == "otherBranch" ? QStringLiteral("02") : QStringLiteral("01");
        o.total = 500;
        // Both "paid" and "paidCancelled" carry 100 paid against a total of 500.
        o.bayar = state.startsWith(QLatin1String("paid")) ? 100 : 0;
        o.bill = state == "billed";
        o.canceled = state == "cancelled" || state == "paidCancelled";
        o.diJurnal = state == "journalled";
        PurchaseFixture::order(db, o);
        PurchaseFixture::orderLine(db, o.number, 1, QStringLiteral("P1"), 1, QStringLiteral("BOX"), 300, 12);
        PurchaseFixture::orderLine(db, o.number, 2, QStringLiteral("S3"), 1, QStringLiteral("BOX"), 200, 100);
        PrompterScope prompts;
        // A question is answered only when the row gives an answer. Otherwise an unexpected
        // question would go unanswered by the queue.
        if (answer >= 0)
            prompts->queue({Prompter::Answer(answer)});
        // Taken after the fixture rows and the prompter are ready, just before the operation.
        const QStringList before = written(db);
        PurchaseOrderStore s = store(db);
        // The cancel date passed to process. Both cancelling and un-cancelling write it to
        // TglCANCELED.
        const QDate date(2026, 5, 9);
        QString got;
        if (op == "open") {
            // openCancel reports the step and, for a cancelled order, asks the un-cancel question.
            // It writes nothing, so every open row expects the tables unchanged.
            const auto step = s.openCancel(no, rights);
            got = step == PurchaseOrderStore::CancelStep::Process    ? "Process"
                  : step == PurchaseOrderStore::CancelStep::UnCancel ? "UnCancel"
                                                                      : "None";
        } else {
            // process cancels an active order with the note, or un-cancels a cancelled one. remove
            // deletes. Both report the outcome.
            const auto r = op == "process" ? s.process(no, date, QStringLiteral("wrong size"), rights)
                                           : s.remove(no, rights);
            got = r.outcome == PurchaseOrderStore::Outcome::Done       ? "Done"
                  : r.outcome == PurchaseOrderStore::Outcome::Declined ? "Declined"
                  : r.outcome == PurchaseOrderStore::Outcome::Refused  ? "Refused"
                                                                       : "Aborted";
        }
        QCOMPARE(got, outcome);
        QCOMPARE(prompts->lastText(), message);
        if (after == "unchanged") {
            QCOMPARE(written(db), before);
        } else if (after == "gone") {
            // A delete must remove the header and its lines, leaving no orphaned lines.
            QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM PO WHERE NoPO = ?"), {no}), qint64(0));
            QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM PODetail WHERE NoPO = ?"), {no}), qint64(0));
        } else {
            // Cancel and un-cancel both keep the order, its total and its lines. Only the flag,
            // the date and the note change.
            QSqlQuery q = db.query(QStringLiteral("SELECT CANCELED, TglCANCELED, NoteCANCELED, Total FROM PO "
                                                  "WHERE NoPO = ?"),
                                   {no});
            QVERIFY(q.next());
            QCOMPARE(Db::toBool(q.value(0)), after == "cancelled");
            QCOMPARE(Db::toDate(q.value(1)), date);
            // Un-cancelling writes the fixed note UN-CANCEL in place of the typed one.
            QCOMPARE(Db::toText(q.value(2)),
                     after == "cancelled" ? QStringLiteral("wrong size") : QStringLiteral("UN-CANCEL"));
            // The fixture total of 500 is untouched.
            QCOMPARE(cents(Db::toDouble(q.value(3))), qint64(50000));
            QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM PODetail WHERE NoPO = ?"), {no}), qint64(2));
        }
    }

    // ---- Prints

    void printsRender()
    {
        // Saves an order, then prints it through a capture that renders each request to a PDF and
        // keeps its text. The test checks the titles, the marks, the printed flag, the rights, the
        // template language and a failing printer.
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PurchaseFixture::book(db);
        // The printed header reads the company name and address from the shared application state.
        // The report folder points at the templates in the source tree.
        AppState &a = AppState::instance();
        a.HeaderNamaPerusahaan = QStringLiteral("PT LUMERAK");
        a.HeaderAlamat1 = QStringLiteral("Jl. Merdeka 1");
        a.FolderReport = AppPaths::sourceReportRoot();
        PrompterScope prompts;
        PurchaseOrderHeader h = header();
        QVERIFY(store(db).save(h, {line(QStringLiteral("P1"), 2, QStringLiteral("BOX"), 100, 12),
                                   line(QStringLiteral("S3"), 1, QStringLiteral("BOX"), 300, 100)},
                               false)
                    .ok());
        // The temporary folder and its PDFs are removed when the test ends.
        QTemporaryDir dir;
        QStringList produced;
        QList<ReportRequest> requests;
        // Stands in for the printer. A request counts as printed only when at least one page was
        // rendered, and then its text and request are recorded.
        auto toPdf = [&](const ReportRequest &r) {
            // The running count keeps each file name unique across repeated prints of one report.
            const QString path = dir.filePath(r.reportName + QString::number(produced.size()) + QStringLiteral(".pdf"));
            if (CetakLaporan::renderToPdf(db, r, path) < 1)
                return false;
            // When LUMERAK_KEEP_PDF names a folder, a copy of each PDF goes there under the report
            // name. Any earlier copy is removed first, because QFile::copy does not overwrite.
            if (const QString keep = qEnvironmentVariable("LUMERAK_KEEP_PDF"); !keep.isEmpty()) {
                const QString copy = keep + QLatin1Char('/') + r.reportName + QStringLiteral(".pdf");
                QFile::remove(copy);
                QFile::copy(path, copy);
            }
            // The text is squeezed before the contains checks below are run on it.
            produced << squeezed(pdfText(path));
            requests << r;
            return true;
        };
        PurchaseOrderPrints prints(db, toPdf);
        const Rights all = Rights::all();

        // The first print marks the order printed and has no REPRINT mark. The second print of the
        // same order is marked REPRINT.
        QVERIFY(prints.printOrder(h.noPO, all));
        QVERIFY(Db::toBool(db.scalar(QStringLiteral("SELECT PRINT FROM PO"))));
        QCOMPARE(requests.last().windowTitle, QStringLiteral("Purchases Order"));
        QVERIFY2(produced.last().contains(QStringLiteral("PT LUMERAK")), qPrintable(produced.last()));
        QVERIFY(produced.last().contains(QStringLiteral("Sumber Makmur")));
        QVERIFY(produced.last().contains(QStringLiteral("Line P1")));
        // Lines print in their stored order, so P1 comes before S3.
        QVERIFY(produced.last().indexOf(QStringLiteral("Line P1")) < produced.last().indexOf(QStringLiteral("Line S3")));
        QVERIFY(!produced.last().contains(QStringLiteral("[REPRINT]")));
        QVERIFY(prints.printOrder(h.noPO, all));
        QVERIFY(produced.last().contains(QStringLiteral("[REPRINT]")));
        QVERIFY(!produced.last().contains(QStringLiteral("[BILL]")));
        // A billed order, with its printed flag cleared, is printed again.
        db.exec(QStringLiteral("UPDATE PO SET BILL = TRUE, PRINT = FALSE"));
        QVERIFY(prints.printOrder(h.noPO, all));
        // The last report parameter carries the marks. Billed and not yet printed gives " [BILL]"
        // with a leading space. Once printed, it becomes "[REPRINT] [BILL]".
        QCOMPARE(requests.last().parameters.last().value.toString(), QStringLiteral(" [BILL]"));
        QVERIFY(prints.printOrder(h.noPO, all));
        QCOMPARE(requests.last().parameters.last().value.toString(), QStringLiteral("[REPRINT] [BILL]"));
        QVERIFY(produced.last().contains(QStringLiteral("[REPRINT] [BILL]")));

        // No notice for an active order.
        const int before = int(produced.size());
        // An order that is not cancelled gets no cancel notice, and nothing is rendered or shown.
        QVERIFY(!prints.printCancelNotice(h.noPO, all));
        QCOMPARE(int(produced.size()), before);
        QVERIFY(prompts->asked.isEmpty());

        // A cancelled order: the print refused and unmarked; the notice printed.
        db.exec(QStringLiteral("UPDATE PO SET CANCELED = TRUE, PRINT = FALSE, BILL = FALSE, TglCANCELED = ?, "
                               "NoteCANCELED = 'wrong size'"),
                {QDate(2026, 5, 9)});
        // A cancelled order's print is refused with a message and stays unmarked. The notice
        // prints instead, with the cancel note and the vendor name.
        QVERIFY(!prints.printOrder(h.noPO, all));
        QCOMPARE(prompts->lastText(), QStringLiteral("The Order  was cancel ..."));
        QVERIFY(!Db::toBool(db.scalar(QStringLiteral("SELECT PRINT FROM PO"))));
        QVERIFY(prints.printCancelNotice(h.noPO, all));
        QCOMPARE(requests.last().windowTitle, QStringLiteral("Cancel Sales Order"));
        QVERIFY2(produced.last().contains(QStringLiteral("wrong size")), qPrintable(produced.last()));
        QVERIFY(produced.last().contains(QStringLiteral("Sumber Makmur")));

        // The print right.
        const Rights noPrint{true, true, true, true, false};
        // Clears the recorded texts so that the privilege message is the only one that can match.
        prompts->asked.clear();
        db.exec(QStringLiteral("UPDATE PO SET CANCELED = FALSE"));
        // Without the print right, the print is refused with a message, and the order is not
        // marked.
        QVERIFY(!prints.printOrder(h.noPO, noPrint));
        QCOMPARE(prompts->lastText(), QStringLiteral("You did not have privilege ..."));
        QVERIFY(!Db::toBool(db.scalar(QStringLiteral("SELECT PRINT FROM PO"))));
        // The preview's print and export follow the right.
        QVERIFY(!PurchaseOrderPrints::orderRequest(h.noPO, QString(), false).printRight);
        QVERIFY(PurchaseOrderPrints::orderRequest(h.noPO, QString(), true).printRight);

        // In Indonesian the templates of Report/ID.
        a.Bahasa = QStringLiteral("ID");
        // The Indonesian templates are in the ID subfolder. The language is set back to EN
        // afterwards so the remaining checks use English.
        a.FolderReport = AppPaths::sourceReportRoot() + QStringLiteral("/ID");
        QVERIFY(prints.printOrder(h.noPO, all));
        QVERIFY2(produced.last().contains(QStringLiteral("PESANAN PEMBELIAN")), qPrintable(produced.last()));
        a.Bahasa = QStringLiteral("EN");

        // A report that is not produced leaves the order unmarked.
        db.exec(QStringLiteral("UPDATE PO SET PRINT = FALSE"));
        // A printer that never produces output must make printOrder fail and leave the printed
        // flag false, so an order is marked only after its report was produced.
        PurchaseOrderPrints failing(db, [](const ReportRequest &) { return false; });
        QVERIFY(!failing.printOrder(h.noPO, all));
        QVERIFY(!Db::toBool(db.scalar(QStringLiteral("SELECT PRINT FROM PO"))));
    }
};

// QTEST_MAIN creates the application object and runs every private slot in order, with the data
// rows driving the data-driven tests.
QTEST_MAIN(TestPurchaseOrderStore)
#include "tst_purchaseorderstore.moc"
