// LUMERAK_BOTH_ENGINES
// The write-off request store: a save issues the stock (average cost or
// batches oldest first, partly, wholly, short, an empty batch passed by),
// stores the cost at cents and the trail; goods kept off the card move
// OnHand only and services nothing; a delete gives every figure back;
// refusals and Abort write nothing; numbers per user; load, search, print.
#include "cash/MaterialRequestStore.h"
#include "core/AppState.h"
#include "report/CetakLaporan.h"
#include "tests/sales/SalesBooks.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// The request date of every request built below; loadSearchAndPrint stores its second request a
// day later, so a search for 16/03/2024 finds only that one.
const QDate kDay(2024, 3, 15);

// The first value, "07", is the trailing pair of every proposed number in these tests
// (000000000107, then 000000000207). metode 1 is average cost and 2 is batches, and ledger turns
// on the chart checks for the account.
MaterialRequestStore::Settings settings(int metode, bool ledger = false)
{
    return {QStringLiteral("07"), metode, ledger};
}

// The factor turns the typed quantity into stock units: line("X", 2, 12) takes 24 units, as in the
// "boxes of twelve" row of costing_data.
MaterialRequestLine line(const QString &code, double qty, double factor = 1)
{
    MaterialRequestLine l;
    l.kodeBrg = code;
    l.diskripsi = QStringLiteral("Item ") + code;
    l.qty = qty;
    l.satuan = QStringLiteral("BOX");
    l.factor = factor;
    return l;
}

// The account and department are stored by the code before the bar, so the default request is
// checked as KodeOutput 6110 and KodeDept 01.
MaterialRequest request(const QString &no, const QList<MaterialRequestLine> &lines,
                        const QString &account = QStringLiteral("6110 | SUPPLIES"))
{
    return {no, kDay, account, QStringLiteral("01 | STORE"), QStringLiteral("Request From : 01 To : 6110"), lines};
}

// A product with its warehouse quantity equal to what is on hand.
void product(Db &db, const ProductRow &p)
{
    addProduct(db, p);
    // Set after addProduct so the warehouse quantity starts equal to OnHand; every later check
    // then expects QGudang to move exactly as OnHand does.
    db.exec("UPDATE Produk SET QGudang = OnHand WHERE KodeBrg = ?", {p.code});
}

// Every figure a write-off moves, as text, to compare before and after.
QStringList figures(Db &db)
{
    // Covers products, batch balances, the opening card rows (NoJurnal 'OPEN') and the counts of
    // trail, header and line rows, so an unchanged list means a refused, aborted or reversed unit
    // wrote nothing.
    QStringList out;
    auto rows = [&](const QString &sql) {
        QSqlQuery q = db.query(sql);
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                // Doubles and floats are compared in whole cents, so rounding noise from a save
                // and its delete cannot make equal figures differ; integers and text go through
                // toText.
                r << (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float
                          ? QString::number(cents(Db::toDouble(v)))
                          : Db::toText(v));
            }
            out << r.join(u'|');
        }
    };
    rows("SELECT KodeBrg, OnHand, QGudang, OnOrder FROM Produk ORDER BY KodeBrg");
    rows("SELECT ID, QtySisa FROM FakturDetail ORDER BY ID");
    rows("SELECT ID, QtySisa FROM Persediaan WHERE NoJurnal = 'OPEN' ORDER BY ID");
    rows("SELECT COUNT(*) FROM PersediaanJual");
    rows("SELECT COUNT(*) FROM MaterialRequest");
    rows("SELECT COUNT(*) FROM MaterialRequestDetail");
    return out;
}

QStringList trail(Db &db, const QString &noReq)
{
    QStringList out;
    // The two IS NULL columns read as true when the trail row has no batch link or no card link.
    QSqlQuery q = db.query("SELECT Qty, Harga, NoPO, Internal, FakturDetailID IS NULL, PersediaanID IS NULL FROM PersediaanJual "
                           "WHERE NoReq = ? ORDER BY ID",
                           {noReq});
    while (q.next())
        out << QStringLiteral("%1@%2 %3%4%5%6")
                   .arg(Db::toDouble(q.value(0)))
                   .arg(Db::toDouble(q.value(1)))
                   .arg(Db::toText(q.value(2)).isEmpty() ? QStringLiteral("-") : Db::toText(q.value(2)))
                   .arg(Db::toBool(q.value(3)) ? "" : " sale")
                   .arg(Db::toBool(q.value(4)) ? "" : " layer")
                   .arg(Db::toBool(q.value(5)) ? "" : " card");
    return out;
}

QStringList cardOut(Db &db, const QString &noReq)
{
    QStringList out;
    QSqlQuery q = db.query("SELECT Qty2, Harga2, Saldo, Qty1, Harga1 FROM Persediaan WHERE NoJurnal = ? ORDER BY ID", {noReq});
    while (q.next())
        out << (Db::toDouble(q.value(3)) > 0
                    ? QStringLiteral("in %1@%2 =%3").arg(Db::toDouble(q.value(3))).arg(Db::toDouble(q.value(4))).arg(Db::toDouble(q.value(2)))
                    : QStringLiteral("out %1@%2 =%3").arg(Db::toDouble(q.value(0))).arg(Db::toDouble(q.value(1))).arg(Db::toDouble(q.value(2))));
    return out;
}

// The request printed to PDF, its text with one blank between words.
QString pdfOf(Db &db, ReportRequest r)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("request.pdf"));
    // Gives the report a title line with the other three left blank before it is rendered.
    r.judul = {QStringLiteral("PT LUMERAK"), QString(), QString(), QString()};
    CetakLaporan::renderToPdf(db, r, path);
    // The PDF is read before dir goes out of scope and removes the file.
    return squeezed(pdfText(path));
}

// Whether some line of the text holds all the pieces, in this order.
bool hasLine(const QString &text, const QStringList &pieces)
{
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        int at = 0;
        bool all = true;
        for (const QString &p : pieces) {
            // Each piece is searched from just past the previous match, so the pieces must appear
            // in order without overlapping. For example, {"X", "Item X", "2.00"} matches "X Item X
            // 2.00 BOX".
            at = line.indexOf(p, at);
            if (at < 0) {
                all = false;
                break;
            }
            at += p.size();
        }
        if (all)
            return true;
    }
    return false;
}

} // namespace

class TestMaterialRequestStore : public QObject {
    Q_OBJECT
private slots:
    // Signs in before each test function, so every test starts as the same user.
    void init() { signInForSales(); }

    // One line of X (30 on hand, opening card row of 30) under each costing;
    // layers "bought:sisa:netto" oldest first.
    void costing_data()
    {
        QTest::addColumn<int>("metode");
        QTest::addColumn<double>("hppRata");
        QTest::addColumn<QStringList>("layers");
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("hpp");
        QTest::addColumn<QStringList>("trailRows");
        QTest::addColumn<QStringList>("layersLeft");
        QTest::addColumn<QStringList>("card");

        // Average cost takes 4 at 5.5 = 22 and leaves the batch untouched at 8.
        QTest::newRow("average cost") << 1 << 5.5 << QStringList{"8:8:48"} << 4.0 << 1.0 << 22.0
                                      << QStringList{"4@5.5 - card"} << QStringList{"8"} << QStringList{"out 4@5.5 =26"};
        QTest::newRow("average cost at cents") << 1 << 1.0 / 3 << QStringList{} << 1.0 << 1.0 << 0.33
                                               << QStringList{"1@0.333333 - card"} << QStringList{}
                                               << QStringList{"out 1@0.333333 =29"};
        // 10 wanted: F1 gives 4 at 20/4 = 5, which is 20, and F2 gives 6 at 48/8 = 6, which is 36.
        // That is 56 in all, with 0 and 2 left, and the card running 30 to 26 to 20.
        QTest::newRow("one batch wholly, the next partly")
            << 2 << 9.0 << QStringList{"4:4:20", "8:8:48"} << 10.0 << 1.0 << 56.0
            << QStringList{"4@5 F1 layer card", "6@6 F2 layer card"} << QStringList{"0", "2"}
            << QStringList{"out 4@5 =26", "out 6@6 =20"};
        QTest::newRow("a batch holding exactly what is asked")
            << 2 << 9.0 << QStringList{"5:5:25", "8:8:48"} << 5.0 << 1.0 << 25.0 << QStringList{"5@5 F1 layer card"}
            << QStringList{"0", "8"} << QStringList{"out 5@5 =25"};
        // F1 gives 3 at 5 = 15, and the missing 2 go at the average cost of 7 = 14, for 29 in all.
        // The trail row for those 2 has no batch.
        QTest::newRow("batches run short: the rest at the average cost")
            << 2 << 7.0 << QStringList{"3:3:15"} << 5.0 << 1.0 << 29.0 << QStringList{"3@5 F1 layer card", "2@7 - card"}
            << QStringList{"0"} << QStringList{"out 3@5 =27", "out 2@7 =25"};
        // F1 has nothing left and the "0:4:0" batch was bought as zero, so both are skipped. F3
        // gives 3 at 80/10 = 8 = 24, and the skipped batch keeps its 4.
        QTest::newRow("an empty batch and one of no quantity passed by")
            << 2 << 7.0 << QStringList{"6:0:30", "0:4:0", "10:10:80"} << 3.0 << 1.0 << 24.0
            << QStringList{"3@8 F3 layer card"} << QStringList{"0", "4", "7"} << QStringList{"out 3@8 =27"};
        // 2 boxes × 12 = 24 units at 5 = 120, which leaves 6 in both the batch and the card.
        QTest::newRow("boxes of twelve") << 2 << 7.0 << QStringList{"30:30:150"} << 2.0 << 12.0 << 120.0
                                         << QStringList{"24@5 F1 layer card"} << QStringList{"6"}
                                         << QStringList{"out 24@5 =6"};
    }
    void costing()
    {
        QFETCH(int, metode);
        QFETCH(double, hppRata);
        QFETCH(QStringList, layers);
        QFETCH(double, qty);
        QFETCH(double, factor);
        QFETCH(double, hpp);
        QFETCH(QStringList, trailRows);
        QFETCH(QStringList, layersLeft);
        QFETCH(QStringList, card);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        product(db, {"X", 30, hppRata});
        const qint64 open = addCardIn(db, "X", 30, hppRata);
        for (int i = 0; i < layers.size(); ++i) {
            const QStringList p = layers[i].split(u':');
            // The layer string is bought:sisa:netto, but addLayer takes them as bought, 1, netto,
            // sisa; the unit price is netto / bought.
            addLayer(db, QStringLiteral("F%1").arg(i + 1), "X", p[0].toDouble(), 1, p[2].toDouble(), p[1].toDouble());
        }
        MaterialRequestStore store(db, settings(metode));
        const QString no = store.proposal();
        QCOMPARE(no, QStringLiteral("000000000107"));
        const auto r = store.save(request(no, {line("X", qty, factor)}), Rights::all());
        QVERIFY2(r.ok(), qPrintable(prompts->lastText()));
        QCOMPARE(r.number, no);

        // The quantity in stock units. Every stock column, QtyOrder and HPPRATA are measured
        // against it, while Qty2 keeps the factor itself.
        const double out = qty * factor;
        QCOMPARE(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'X'")), cents(30 - out));
        QCOMPARE(cents(num(db, "SELECT QGudang FROM Produk WHERE KodeBrg = 'X'")), cents(30 - out));
        QCOMPARE(cents(num(db, "SELECT OnOrder FROM Produk WHERE KodeBrg = 'X'")), 0);
        QCOMPARE(cents(num(db, "SELECT HPP FROM MaterialRequestDetail WHERE NoReq = ?", {no})), cents(hpp));
        QVERIFY(qAbs(num(db, "SELECT HPP FROM MaterialRequestDetail WHERE NoReq = ?", {no}) - hpp) < 1e-9);
        // HPPRATA is the average cost times the whole quantity, whatever the costing method, so it
        // differs from HPP in the batch cases.
        QCOMPARE(cents(num(db, "SELECT HPPRATA FROM MaterialRequestDetail WHERE NoReq = ?", {no})), cents(hppRata * out));
        QCOMPARE(cents(num(db, "SELECT QtyOrder FROM MaterialRequestDetail WHERE NoReq = ?", {no})), cents(out));
        QCOMPARE(num(db, "SELECT Qty2 FROM MaterialRequestDetail WHERE NoReq = ?", {no}), factor);
        QCOMPARE(cents(num(db, "SELECT Total FROM MaterialRequest WHERE NoReq = ?", {no})), cents(hpp));
        QCOMPARE(Db::toText(db.scalar("SELECT Status FROM MaterialRequest WHERE NoReq = ?", {no})), QStringLiteral("A"));
        QCOMPARE(Db::toText(db.scalar("SELECT KodeOutput FROM MaterialRequest WHERE NoReq = ?", {no})), QStringLiteral("6110"));
        QCOMPARE(Db::toText(db.scalar("SELECT KodeDept FROM MaterialRequest WHERE NoReq = ?", {no})), QStringLiteral("01"));
        QCOMPARE(trail(db, no), trailRows);
        QCOMPARE(cardOut(db, no), card);
        QStringList left;
        QSqlQuery q = db.query("SELECT QtySisa FROM FakturDetail ORDER BY ID");
        while (q.next())
            left << QString::number(Db::toDouble(q.value(0)));
        // Ends the query before the next statements run on the same connection.
        q.finish();
        QCOMPARE(left, layersLeft);
        // The opening card row gave what went out.
        QCOMPARE(cents(num(db, "SELECT QtySisa FROM Persediaan WHERE ID = ?", {open})), cents(30 - out));
        // The card holds OnHand.
        QCOMPARE(cents(num(db, "SELECT SUM(Qty1) - SUM(Qty2) FROM Persediaan WHERE KodeBrg = 'X'")), cents(30 - out));
    }

    // The stock card's memos: every batch row, emptied or taken in part,
    // reads "... For :  To : <account>", an average-cost row "... For :
    // <account>"; the delete's rows name the account box's text trimmed and
    // then as it stands.
    void memos()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        product(db, {"X", 30, 7});
        addCardIn(db, "X", 30, 7);
        addLayer(db, "F1", "X", 4, 1, 20, 4);
        addLayer(db, "F2", "X", 8, 1, 48, 8);
        MaterialRequestStore store(db, settings(2));
        const auto r = store.save(request("R1", {line("X", 6), line("X", 10)}), Rights::all());
        QVERIFY2(r.ok(), qPrintable(prompts->lastText()));
        const QString head = QStringLiteral("Depreciation Request No. R1 To : 01 | STORE For : ");
        const QString lot = head + QStringLiteral(" To : 6110 | SUPPLIES");
        const QString average = head + QStringLiteral("6110 | SUPPLIES");
        auto memos = [&](const QString &where) {
            QStringList out;
            QSqlQuery q = db.query(QStringLiteral("SELECT Qty2, Memo FROM Persediaan WHERE NoJurnal = 'R1' AND ") + where +
                                   QStringLiteral(" ORDER BY ID"));
            while (q.next())
                out << QString::number(Db::toDouble(q.value(0))) + u' ' + Db::toText(q.value(1));
            return out;
        };
        QCOMPARE(memos(QStringLiteral("Qty2 > 0")),
                 (QStringList{"4 " + lot, "2 " + lot, "6 " + lot, "4 " + average}));
        // The account is passed with a blank on each side, so the expected memo shows it trimmed,
        // then as passed: a double blank before it and a trailing blank after.
        QVERIFY(store.remove("R1", Rights::all(), false, QStringLiteral(" 6110 | SUPPLIES ")).ok());
        const QStringList back = memos(QStringLiteral("Qty1 > 0"));
        QVERIFY(!back.isEmpty());
        for (const QString &m : back)
            QCOMPARE(m.section(u' ', 1),
                     QStringLiteral("MATERIAL REQUEST (DELETE) REQUEST-R1 ACC-6110 | SUPPLIES  6110 | SUPPLIES "));
    }

    // Goods kept off the card move OnHand and the warehouse at no cost; a
    // service moves nothing; the lines keep the product's service flag.
    void otherItems()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        // N is goods kept off the card. Three lines of factor 2 take 6, so OnHand and QGudang go
        // from 20 to 14 without any card or trail row.
        product(db, {"N", 20, 4, 2});
        product(db, {"S", 0, 0, 1, true});
        MaterialRequestStore store(db, settings(2));
        const auto r = store.save(request("R1", {line("N", 3, 2), line("S", 5)}), Rights::all());
        QVERIFY2(r.ok(), qPrintable(prompts->lastText()));
        QCOMPARE(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'N'"), 14.0);
        QCOMPARE(num(db, "SELECT QGudang FROM Produk WHERE KodeBrg = 'N'"), 14.0);
        QCOMPARE(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'S'"), 0.0);
        QCOMPARE(num(db, "SELECT QGudang FROM Produk WHERE KodeBrg = 'S'"), 0.0);
        QCOMPARE(num(db, "SELECT SUM(HPP) + SUM(HPPRATA) FROM MaterialRequestDetail"), 0.0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM MaterialRequestDetail WHERE Jasa"), 1);
        QCOMPARE(Db::toText(db.scalar("SELECT KodeBrg FROM MaterialRequestDetail WHERE Jasa")), QStringLiteral("S"));
        // No card and no trail rows at all: neither item reaches the stock card.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Persediaan"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM PersediaanJual"), 0);
        QVERIFY(store.remove("R1", Rights::all(), false).ok());
        QCOMPARE(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'N'"), 20.0);
        QCOMPARE(num(db, "SELECT QGudang FROM Produk WHERE KodeBrg = 'N'"), 20.0);
        QCOMPARE(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'S'"), 0.0);
    }

    // Two lines of one item, batches and the average cost mixed: the delete
    // gives every figure back, writes an incoming card row per trail row and
    // removes the trail, the lines and the header.
    void saveThenDeleteRestores_data()
    {
        QTest::addColumn<int>("metode");
        QTest::newRow("average cost") << 1;
        QTest::newRow("batches") << 2;
    }
    void saveThenDeleteRestores()
    {
        QFETCH(int, metode);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        product(db, {"X", 30, 6});
        addCardIn(db, "X", 10, 6);
        addCardIn(db, "X", 20, 6);
        addLayer(db, "F1", "X", 4, 1, 20, 4);
        addLayer(db, "F2", "X", 8, 1, 48, 8);
        product(db, {"N", 20, 4, 2});
        const QStringList before = figures(db);
        MaterialRequestStore store(db, settings(metode));
        // X goes out as 7 plus 2 × 3 = 6, which is 13 of 30 and leaves 17; N goes out as 2 × 2 = 4
        // off the card. Both X lines use the same batches, so later lines see what earlier ones
        // took.
        const auto r = store.save(request("R1", {line("X", 7), line("N", 2), line("X", 2, 3)}), Rights::all());
        QVERIFY2(r.ok(), qPrintable(prompts->lastText()));
        QCOMPARE(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'X'"), 17.0);
        const qint64 trailRows = count(db, "SELECT COUNT(*) FROM PersediaanJual WHERE NoReq = 'R1' AND Internal");
        QVERIFY(trailRows >= 2);
        // The header Total is the sum of the line HPPs, compared in cents.
        QCOMPARE(cents(num(db, "SELECT Total FROM MaterialRequest")), cents(num(db, "SELECT SUM(HPP) FROM MaterialRequestDetail")));

        QVERIFY(store.remove("R1", Rights::all(), false).ok());
        QCOMPARE(figures(db), before);
        // The delete writes one incoming card row per Internal trail row of the save.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Persediaan WHERE NoJurnal = 'R1' AND Qty1 > 0"), trailRows);
        // The newest card row for X carries the running balance, which must come back to 30.
        QCOMPARE(cents(Db::toDouble(db.scalar("SELECT Saldo FROM Persediaan WHERE KodeBrg = 'X' ORDER BY ID DESC LIMIT 1"))),
                 cents(30));
        QCOMPARE(cents(num(db, "SELECT SUM(Qty1) - SUM(Qty2) FROM Persediaan WHERE KodeBrg = 'X'")), cents(30));
    }

    // Each refusal is told and writes nothing.
    void refusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("over stock across two lines") << "overStock" << MaterialRequestStore::outOfStock();
        QTest::newRow("unknown account") << "unknownAccount" << "This Account is not details account ... ";
        QTest::newRow("a header account") << "headerAccount" << "This Account is not details account ... ";
        QTest::newRow("unknown item") << "unknownItem" << "Record(s) not found ...";
        QTest::newRow("no line") << "noLine" << "Please enter value of  Item ID ...";
        QTest::newRow("no account") << "noAccount" << "Please enter value of  Depreciation Acc ...";
        QTest::newRow("no number") << "noNumber" << "Please enter value of  Request No. ...";
        QTest::newRow("a quantity of 0") << "zero" << "Please enter value of  Qty ...";
        QTest::newRow("no add right") << "noRight" << "You did not have privilege ...";
        QTest::newRow("journalled, deleted") << "journalled" << "";
        QTest::newRow("unknown request, deleted") << "unknownDelete" << "Request No. R9 not found ... ";
    }
    void refusals()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addChart(db, chart(false));
        product(db, {"X", 10, 5});
        addCardIn(db, "X", 10, 5);
        addLayer(db, "F1", "X", 10, 1, 50, 10);
        MaterialRequestStore store(db, settings(2, true));
        // The journalled case saves R1 first, so R1 is already in "before". Only the delete that
        // follows is under test.
        if (kind == "journalled") {
            QVERIFY(store.save(request("R1", {line("X", 1)}, "6110"), Rights::all()).ok());
            db.exec("UPDATE MaterialRequest SET DiJurnal = TRUE");
            // Expected text is read from AppState at run time, overriding the empty message in the
            // data row.
            message = AppState::instance().PesanTidakBisaHapus;
        }
        const QStringList before = figures(db);
        const qint64 cards = count(db, "SELECT COUNT(*) FROM Persediaan");
        prompts->asked.clear();
        MaterialRequestStore::Result r;
        Rights rights = Rights::all();
        if (kind == "overStock")
            r = store.save(request("R2", {line("X", 6), line("X", 5)}), rights);
        else if (kind == "unknownAccount")
            r = store.save(request("R2", {line("X", 1)}, "9999 | NONE"), rights);
        else if (kind == "headerAccount")
            r = store.save(request("R2", {line("X", 1)}, "1000"), rights);
        else if (kind == "unknownItem")
            r = store.save(request("R2", {line("X", 1), line("NOPE", 1)}), rights);
        else if (kind == "noLine")
            r = store.save(request("R2", {}), rights);
        else if (kind == "noAccount")
            r = store.save(request("R2", {line("X", 1)}, "  "), rights);
        else if (kind == "noNumber")
            r = store.save(request(" ", {line("X", 1)}), rights);
        else if (kind == "zero")
            r = store.save(request("R2", {line("X", 0)}), rights);
        else if (kind == "noRight") {
            rights.add = false;
            r = store.save(request("R2", {line("X", 1)}), rights);
        } else if (kind == "journalled")
            r = store.remove("R1", rights, false);
        else if (kind == "unknownDelete")
            r = store.remove("R9", rights, false);
        QCOMPARE(r.outcome, MaterialRequestStore::Outcome::Refused);
        // Exactly one message per refusal, and it is the only thing said.
        QCOMPARE(prompts->asked.size(), 1);
        QVERIFY2(prompts->lastText().startsWith(message), qPrintable(prompts->lastText()));
        QCOMPARE(figures(db), before);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Persediaan"), cards);
    }

    // With the ledger off the account text is kept as typed: the code before
    // the bar, else a blank; the notes as typed, a quote and all.
    void ledgerOffKeepsTheText()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        product(db, {"N", 20, 4, 2});
        // Ledger off, so no account is checked against the chart.
        MaterialRequestStore store(db, settings(1, false));
        MaterialRequest r = request("R1", {line("N", 1)}, "BIAYA KANTOR");
        r.ket = "Joe's request";
        r.department = "  ";
        QVERIFY(store.save(r, Rights::all()).ok());
        // The account text has no bar, so a single blank is stored as its code. A department of
        // blanks is stored empty.
        QCOMPARE(Db::toText(db.scalar("SELECT KodeOutput FROM MaterialRequest")), QStringLiteral(" "));
        QCOMPARE(Db::toText(db.scalar("SELECT KodeDept FROM MaterialRequest")), QString());
        // The quote stored intact shows the notes are bound, not spliced into the SQL.
        QCOMPARE(Db::toText(db.scalar("SELECT Ket FROM MaterialRequest")), QStringLiteral("Joe's request"));
        // N is off the card, so the total is 0. Terbilang is checked against the text stored for
        // that total.
        QCOMPARE(Db::toText(db.scalar("SELECT Terbilang FROM MaterialRequest")), QStringLiteral("zero!"));
        r = request("R2", {line("N", 1)}, "X1 | ANY");
        QVERIFY(store.save(r, Rights::all()).ok());
        // With a bar, the code before it is kept even though X1 is in no chart.
        QCOMPARE(Db::toText(db.scalar("SELECT KodeOutput FROM MaterialRequest WHERE NoReq = 'R2'")), QStringLiteral("X1"));
    }

    void abortLeavesNothing()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        product(db, {"X", 10, 5});
        addCardIn(db, "X", 10, 5);
        const QStringList before = figures(db);
        // The trail table is gone for a moment: the save fails on its first trail row.
        db.exec("ALTER TABLE PersediaanJual RENAME TO PersediaanJualAway");
        prompts->queue({Prompter::AnswerAbort});
        MaterialRequestStore store(db, settings(1));
        QCOMPARE(store.save(request("R1", {line("X", 1)}), Rights::all()).outcome,
                 MaterialRequestStore::Outcome::Aborted);
        // The table must be back before figures() runs, since figures counts PersediaanJual.
        db.exec("ALTER TABLE PersediaanJualAway RENAME TO PersediaanJual");
        QCOMPARE(figures(db), before);
        // Only the opening card row remains, so the outgoing card row of the aborted save was
        // rolled back too.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Persediaan"), 1);
    }

    // Numbers per user; a number taken meanwhile gives way to the next free one.
    void numbering()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        product(db, {"N", 20, 4, 2});
        // A number of user 08 does not move user 07's sequence, so the first proposal is still
        // 000000000107.
        db.exec("INSERT INTO MaterialRequest (NoReq, NoUser) VALUES ('000000004108', '08')");
        MaterialRequestStore store(db, settings(1));
        QCOMPARE(store.proposal(), QStringLiteral("000000000107"));
        QVERIFY(store.save(request(store.proposal(), {line("N", 1)}), Rights::all()).ok());
        QCOMPARE(store.proposal(), QStringLiteral("000000000207"));
        // Another workstation stored 0000000002 first.
        const auto r = store.save(request("000000000107", {line("N", 1)}), Rights::all());
        QVERIFY(r.ok());
        QCOMPARE(r.number, QStringLiteral("000000000207"));
        QVERIFY(store.exists("000000000207"));
    }

    // A stored request shown, found by each criterion with bound values, printed.
    void loadSearchAndPrint()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        addChart(db, chart(false));
        db.exec("INSERT INTO Departement (KodeDept, NamaDept) VALUES ('01', 'STORE')");
        product(db, {"X", 10, 5});
        addCardIn(db, "X", 10, 5);
        product(db, {"N", 20, 4, 2});
        MaterialRequestStore store(db, settings(1, true));
        MaterialRequest r = request("000000000107", {line("X", 2), line("N", 3, 2)}, "6110");
        r.ket = "Joe's 50%";
        QVERIFY(store.save(r, Rights::all()).ok());
        r = request("000000000207", {line("N", 1)}, "1110 | CASH");
        // Department 99 is not in Departement, so it loads back as typed, without a name.
        r.department = "99";
        r.tglReq = kDay.addDays(1);
        QVERIFY(store.save(r, Rights::all()).ok());

        const auto shown = store.load("000000000107");
        QVERIFY(shown.found);
        QCOMPARE(shown.tglReq, kDay);
        QVERIFY2(shown.account.startsWith("6110 | "), qPrintable(shown.account));
        QCOMPARE(shown.department, QStringLiteral("01 | STORE"));
        QCOMPARE(shown.ket, QStringLiteral("Joe's 50%"));
        QCOMPARE(shown.lines.size(), 2);
        QCOMPARE(shown.lines[1].kodeBrg, QStringLiteral("N"));
        QCOMPARE(shown.lines[1].qty, 3.0);
        QCOMPARE(shown.lines[1].factor, 2.0);
        QCOMPARE(store.load("000000000207").department, QStringLiteral("99"));
        QVERIFY(!store.load("NOPE").found);

        auto numbers = [&](int criterion, const QString &value) {
            QStringList out;
            for (const auto &f : store.search(criterion, value, "dd/mm/yyyy"))
                out << f.noReq;
            return out;
        };
        // An empty value lists every request, the later number first.
        QCOMPARE(numbers(MaterialRequestStore::RequestNumber, ""), (QStringList{"000000000207", "000000000107"}));
        QCOMPARE(numbers(MaterialRequestStore::RequestNumber, "0107"), QStringList{"000000000107"});
        // A quote-laden value and a lone "%" find nothing, so the value is bound and compared as
        // plain text, with "%" not acting as a wildcard.
        QCOMPARE(numbers(MaterialRequestStore::RequestNumber, "x' OR '1'='1"), QStringList{});
        QCOMPARE(numbers(MaterialRequestStore::RequestNumber, "%"), QStringList{});
        QCOMPARE(numbers(MaterialRequestStore::RequestDate, "16/03/2024"), QStringList{"000000000207"});
        // "611" matches inside 6110 but not inside 1110.
        QCOMPARE(numbers(MaterialRequestStore::Account, "611"), QStringList{"000000000107"});
        QCOMPARE(numbers(MaterialRequestStore::Department, "9"), QStringList{"000000000207"});
        // An unknown criterion lists everything, like an empty value.
        QCOMPARE(numbers(-1, "whatever"), (QStringList{"000000000207", "000000000107"}));
        prompts->asked.clear();
        bool ok = true;
        // An impossible date gives an empty list, clears ok and prompts with the invalid-date
        // message.
        QVERIFY(store.search(MaterialRequestStore::RequestDate, "32/13/2024", "dd/mm/yyyy", &ok).isEmpty());
        QVERIFY(!ok);
        QVERIFY(prompts->lastText().startsWith("Invalid Date Formats"));
        // Criterion names are matched with the surrounding blanks removed.
        QCOMPARE(MaterialRequestStore::criterionOf("  request date "), int(MaterialRequestStore::RequestDate));
        QCOMPARE(MaterialRequestStore::criterionOf("nothing"), -1);

        // The blanks around the number are removed before it is bound as the report's only value.
        const ReportRequest print = MaterialRequestStore::printRequest(" 000000000107 ", true);
        QCOMPARE(print.reportName, QStringLiteral("MaterialRequest"));
        QCOMPARE(print.values, QVariantList{QStringLiteral("000000000107")});
        QCOMPARE(print.windowTitle, QStringLiteral("Print Depreciation Material Request"));
        QVERIFY(print.printRight);
        const QString pdf = pdfOf(db, print);
        // Quantities print in the line's unit with two decimals, so N shows 3.00 boxes, not the 6
        // stock units.
        QVERIFY2(hasLine(pdf, {"X", "Item X", "2.00", "BOX"}), qPrintable(pdf));
        QVERIFY2(hasLine(pdf, {"N", "Item N", "3.00", "BOX"}), qPrintable(pdf));
        QVERIFY2(pdf.contains("000000000107"), qPrintable(pdf));
        QVERIFY2(pdf.contains("Joe's 50%"), qPrintable(pdf));
    }
};

// Builds the program's main, which runs every private slot above with init before each.
QTEST_MAIN(TestMaterialRequestStore)
#include "tst_materialrequeststore.moc"
