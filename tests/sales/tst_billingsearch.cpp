// LUMERAK_BOTH_ENGINES
// The sales-invoice window's search frame and its print: invoices found by each
// criterion and the status boxes (values with a quote and "%", a non-number, a
// non-date), the orders not yet invoiced found while an invoice is keyed and
// taken into it, and the invoice printed with "REPRINT" from the second print on.
#include "report/CetakLaporan.h"
#include "sales/Billing.h"
#include "core/SearchRowsModel.h"
#include "sales/InvoiceQueries.h"
#include "tests/sales/SalesFixture.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Builds a fresh Billing window on the test database and calls Load before returning it. The
// rights default to all rights, and printRefusals passes a reduced set to get a window without the
// print right.
std::unique_ptr<Billing> makeScreen(TestDatabase &tdb, Rights rights = Rights::all())
{
    auto w = std::make_unique<Billing>(ScreenContext{&tdb.db(), rights, QStringLiteral("T03"),
                                                     QStringLiteral("Sales Invoice")});
    w->Load();
    return w;
}

// Inserts one Invoice row for company '001' and branch '01'. The due date is the invoice date plus
// seven days, and Total is Saldo plus 100, so a balance of 500 gives a total of 600. A missing
// order date is bound as a null value typed as a date rather than as an untyped null.
void invoice(Db &db, const QString &no, const QString &kodeCus, const QDate &tgl, double saldo, bool bill, bool paid,
             bool qc, bool take, const QString &cusPO = {}, const QVariant &tglOrder = {})
{
    db.exec(QStringLiteral("INSERT INTO Invoice (NoInvoice, TglInvoice, TglJtp, CusPO, TglOrder, KodeCus, Total, Saldo, "
                           "BILL, PAID, QC, TAKE, KodePerusahaan, KodeCabang) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, '001', '01')"),
            {no, tgl, tgl.addDays(7), cusPO, tglOrder.isNull() ? QVariant(QMetaType::fromType<QDate>()) : tglOrder,
             kodeCus, saldo + 100, saldo, bill, paid, qc, take});
}

// Adds one InvoiceDetail line priced at 100 with Qty2 of 1, so Bruto and Total are qty times 100
// (qty 2 gives 200). The pieces taken so far go into ItemAmbil.
void line(Db &db, const QString &no, const QString &kode, double qty, double ambil)
{
    db.exec(QStringLiteral("INSERT INTO InvoiceDetail (NoInvoice, KodeBrg, Diskripsi, Qty, Satuan, Harga, Panjang, Lebar, "
                           "Qty2, Bruto, Disc, Total, ItemAmbil, NoUrutNota, ItemKe, ItemTotal) "
                           "VALUES (?, ?, ?, ?, 'PCS', 100, 1, 1, 1, ?, 0, ?, ?, 1, 1, 1)"),
            {no, kode, kode + QStringLiteral(" shirt"), qty, qty * 100, qty * 100, ambil});
    // The pieces left, kept on the invoice as the stores keep them.
    db.exec(QStringLiteral("UPDATE Invoice SET PcsSisa = PcsSisa + ? WHERE NoInvoice = ?"), {qty - ambil, no});
}

// Three invoices: I1 unpacked with pieces still to deliver, I2 paid, packed twice and delivered, I3 not billed.
void searchBook(Db &db)
{
    // The fixture's base book comes first, so the invoices below are added on top of it.
    SalesFixture::book(db);
    // I1 belongs to C001 with a balance of 100, billed, unpaid, not packed and not taken. It
    // carries order number 01.24.00007 and order date 30/05/2024, which the "order number" and
    // "order date" criteria rows expect to find.
    invoice(db, QStringLiteral("01.24.00001"), QStringLiteral("C001"), QDate(2024, 6, 1), 100, true, false, false,
            false, QStringLiteral("01.24.00007"), QDate(2024, 5, 30));
    // I2 belongs to C002 with a zero balance, and is billed, paid, packed and taken.
    invoice(db, QStringLiteral("01.24.00002"), QStringLiteral("C002"), QDate(2024, 6, 2), 0, true, true, true, true);
    // I3 belongs to C003 with a balance of 500 and is not billed. It is the only invoice above
    // 100, which is why the "balance" row finds only I3.
    invoice(db, QStringLiteral("01.24.00003"), QStringLiteral("C003"), QDate(2024, 6, 2), 500, false, false, false,
            false);
    // I1 gets 2 pieces with none taken, so its PcsSisa becomes 2 and only I1 passes "Remain
    // Greater Than 1". I2 gets 1 piece with 1 taken, so its PcsSisa stays 0.
    line(db, QStringLiteral("01.24.00001"), QStringLiteral("A1"), 2, 0);
    line(db, QStringLiteral("01.24.00002"), QStringLiteral("A1"), 1, 1);
    // I2 is packed twice, on 3 and 5 June. The criteria rows find I2 by 05/06/2024 but nothing by
    // 03/06/2024, so a packing-date search matches the latest packing only.
    for (const auto &[no, tgl] : {std::pair{"QC1", QDate(2024, 6, 3)}, std::pair{"QC2", QDate(2024, 6, 5)}})
        db.exec(QStringLiteral("INSERT INTO QC (NoQC, TglQC, NoInvoice) VALUES (?, ?, ?)"),
                {QLatin1String(no), tgl, QStringLiteral("01.24.00002")});
    // A single delivery of I2 on 6 June, which the "delivered on" row matches.
    SalesFixture::delivery(db, QStringLiteral("D1"), QStringLiteral("01.24.00002"), QDate(2024, 6, 6));
}

// Six invoices more, numbered out of the customers' order: two without a
// customer code, one whose customer has no row; three of them with pieces left.
void pagedBook(Db &db)
{
    // Built on searchBook, so the book holds nine invoices, the count pagesKeepTheWholeOrder
    // checks when no subset is given.
    searchBook(db);
    const QDate d(2024, 6, 10);
    // An empty code turns into a null QString, so two invoices carry no customer code at all. All
    // six are dated 10 June, billed, unpaid, with a balance of 10.
    for (const auto &[no, kode] : {std::pair{"01.24.00010", "C003"}, std::pair{"01.24.00004", "C001"},
                                   std::pair{"01.24.00009", ""}, std::pair{"01.24.00005", ""},
                                   std::pair{"01.24.00008", "C999"}, std::pair{"01.24.00006", "C002"}})
        invoice(db, QLatin1String(no), *kode ? QString::fromLatin1(kode) : QString(), d, 10, true, false, false, false);
    // 01.24.00005 keeps 2 pieces (3 ordered, 1 taken) and 01.24.00010 keeps 1. Together with I1's
    // 2, these are the three invoices above 0.5 in the "remain, figures filtered" row.
    line(db, QStringLiteral("01.24.00005"), QStringLiteral("A1"), 3, 1);
    line(db, QStringLiteral("01.24.00010"), QStringLiteral("A1"), 1, 0);
}

// The invoices' numbers in the order the search has always shown them: by
// customer code (where each engine puts a missing one) and number.
QStringList inSearchOrder(Db &db, const QStringList &numbers = {})
{
    QStringList out;
    // The order comes from the engine's own ORDER BY, so null customer codes land wherever that
    // engine sorts them. When given, the numbers list only filters the rows; the order comes from
    // the query, not from the list.
    QSqlQuery q = db.query(QStringLiteral("SELECT NoInvoice FROM Invoice ORDER BY KodeCus, NoInvoice"));
    while (q.next())
        if (numbers.isEmpty() || numbers.contains(Db::toText(q.value(0))))
            out << Db::toText(q.value(0));
    return out;
}

// Collects the invoice numbers of the rows found, in the order they were returned.
QStringList numbersOf(const QList<InvoiceQueries::Found> &found)
{
    QStringList out;
    for (const InvoiceQueries::Found &f : found)
        out << f.noInvoice;
    return out;
}

// Reads column c as text for the rows the model holds right now. For a SearchRowsModel, that is
// only the pages already fetched.
QStringList column(const QAbstractItemModel *m, int c)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, c).data().toString();
    return out;
}

// Sets all eight status boxes on every call: a box is ticked exactly when its name is listed, and
// each other box is unticked. Names that match no box have no effect.
void tick(Billing &w, const QStringList &boxes)
{
    for (const char *name : {"chkBill", "chkPack", "chkDelivery", "chkPaid", "chkUnBill", "chkUnPack", "chkUnDelivery",
                             "chkUNPaid"})
        w.statusBox(QLatin1String(name))->setChecked(boxes.contains(QLatin1String(name)));
}

} // namespace

class TestBillingSearch : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and resets the fixture state. This matters after
    // printMarksReprint switches the state to "ID".
    void init() { SalesFixture::setState(); }

    void invoiceCriteria_data();
    void invoiceCriteria();
    void figuresOfTheRowsFound();
    void piecesKeepTheirCents();
    void refusedValuesKeepTheList();
    void takeShowsTheInvoice();
    void orderModeFindsUnbilledOrders();
    void printMarksReprint();
    void printRefusals();
    void pagesKeepTheWholeOrder_data();
    void pagesKeepTheWholeOrder();
    void laterPagesReachedByScrolling();
    void pendingRowsDroppedOrTold();
};

// Each row keys a criterion as free text into the editable combo, a value, and the status boxes to
// tick. It lists the invoice numbers expected in column 2, in the order shown.
void TestBillingSearch::invoiceCriteria_data()
{
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("found");
    const QString i1 = QStringLiteral("01.24.00001"), i2 = QStringLiteral("01.24.00002"), i3 = QStringLiteral("01.24.00003");
    QTest::newRow("none") << "" << "" << QStringList() << QStringList{i1, i2, i3};
    QTest::newRow("number") << "Invoice Number" << "00002" << QStringList() << QStringList{i2};
    // Criterion text is matched regardless of case and surrounding blanks. "0000" occurs in every
    // number, so all three invoices come back.
    QTest::newRow("case and blanks") << "  invoice NUMBER " << "0000" << QStringList() << QStringList{i1, i2, i3};
    QTest::newRow("quote") << "Customer Name" << "o'h" << QStringList() << QStringList{i2};
    // A "%" in the value is searched as a character, not as a wildcard, so only I3 is expected.
    QTest::newRow("percent is literal") << "Customer Name" << "%" << QStringList() << QStringList{i3};
    QTest::newRow("customer id") << "Customer ID" << "c00" << QStringList() << QStringList{i1, i2, i3};
    // Phone values match from the start of the phone only. "081" finds I1 and I3, while "1", which
    // appears only further in, finds nothing.
    QTest::newRow("phone from its start") << "Phone" << "081" << QStringList() << QStringList{i1, i3};
    QTest::newRow("phone not inside") << "Phone" << "1" << QStringList() << QStringList();
    QTest::newRow("invoice date") << "Invoice Date" << "02/06/2024" << QStringList() << QStringList{i2, i3};
    QTest::newRow("order number") << "S.O Number" << "00007" << QStringList() << QStringList{i1};
    QTest::newRow("order date") << "S.O Date" << "30/05/2024" << QStringList() << QStringList{i1};
    QTest::newRow("finished date") << "Finished Date" << "08/06/2024" << QStringList() << QStringList{i1};
    // I2's latest packing is 5 June, so it is found by that day and, in the next row, not by the
    // earlier 3 June.
    QTest::newRow("latest packing") << "Packaging  Date" << "05/06/2024" << QStringList() << QStringList{i2};
    QTest::newRow("earlier packing") << "Packaging  Date" << "03/06/2024" << QStringList() << QStringList();
    // An empty value under Packaging Date means "never packed", so I1 and I3 are found and I2 is
    // left out.
    QTest::newRow("not packed") << "Packaging  Date" << "" << QStringList() << QStringList{i1, i3};
    // Boxes narrow a criterion. The never-packed invoices are all unpaid, so ticking Paid leaves
    // none.
    QTest::newRow("not packed, paid") << "Packaging  Date" << "" << QStringList{"chkPaid"} << QStringList();
    // With "x" under Packaging Date no prompt is expected, since invoiceCriteria checks that
    // nothing is asked. The result equals the empty-value search: I1 and I3.
    QTest::newRow("not packed, unpaid") << "Packaging  Date" << "x" << QStringList{"chkUNPaid"} << QStringList{i1, i3};
    QTest::newRow("delivered on") << "Take Date" << "06/06/2024" << QStringList() << QStringList{i2};
    QTest::newRow("not delivered") << "Take Date" << "" << QStringList() << QStringList{i1, i3};
    QTest::newRow("balance") << "Invoice Balance Greater Than" << "100" << QStringList() << QStringList{i3};
    QTest::newRow("remain") << "Remain Greater Than" << "1" << QStringList() << QStringList{i1};
    // Ticked boxes are joined as alternatives: paid gives I2, unbilled gives I3, and both are
    // listed.
    QTest::newRow("boxes are alternatives") << "" << "" << QStringList{"chkPaid", "chkUnBill"} << QStringList{i2, i3};
    // The criterion runs first (all three invoices) and the Pack box then keeps only the packed
    // I2.
    QTest::newRow("box after criterion") << "Customer ID" << "c00" << QStringList{"chkPack"} << QStringList{i2};
    // An unrecognised criterion counts as no criterion, so only the Undelivered box filters,
    // giving I1 and I3.
    QTest::newRow("unknown criterion") << "Colour" << "red" << QStringList{"chkUnDelivery"} << QStringList{i1, i3};
}

void TestBillingSearch::invoiceCriteria()
{
    QFETCH(QString, criterion);
    QFETCH(QString, value);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, found);
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    searchBook(tdb.db());
    auto w = makeScreen(tdb);
    w->Find();
    // Twelve criteria are offered in invoice mode. orderModeFindsUnbilledOrders checks that order
    // mode offers six.
    QCOMPARE(w->txtKreteria()->count(), 12);
    // Clearing the selection first makes the typed edit text the only source of the criterion.
    w->txtKreteria()->setCurrentIndex(-1);
    w->txtKreteria()->setEditText(criterion);
    w->txtValue()->setText(value);
    tick(*w, boxes);
    w->cmdExecute();
    // No row of the table may raise a prompt. On failure, the last prompt's text is printed.
    QVERIFY2(prompter->asked.isEmpty(), qPrintable(prompter->lastText()));
    // Column 2 holds the invoice number, the column headed "Invoice No." as checked in
    // refusedValuesKeepTheList.
    QCOMPARE(column(w->searchModel(), 2), found);
}

// Each row found carries its own invoice's figures: pieces ordered and invoiced,
// the latest packing and delivery, whichever criterion found it.
void TestBillingSearch::figuresOfTheRowsFound()
{
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    searchBook(db);
    // Points I3 at order SO-B, so I3 is the only invoice with ordered pieces.
    db.exec(QStringLiteral("UPDATE Invoice SET CusPO = 'SO-B' WHERE NoInvoice = '01.24.00003'"));
    // One order line with Qty 3 and Qty2 2. The test expects 6 ordered pieces for I3, that is 3 ×
    // 2.
    db.exec(QStringLiteral("INSERT INTO SalesOrderDetail (NoSO, KodeBrg, Diskripsi, Qty, Qty2, Satuan, Harga, NoUrutNota) "
                           "VALUES ('SO-B', 'A1', 'A1 shirt', 3, 2, 'PCS', 100, 1)"));
    // I2 gets a second line of 4 pieces, so its invoiced pieces become 1 + 4 = 5.
    line(db, QStringLiteral("01.24.00002"), QStringLiteral("B2"), 4, 4);
    // Queries the store directly, with no window involved.
    InvoiceQueries q(db);
    // Default statuses, so no box filters the rows.
    const SalesOrderQueries::Statuses none;
    struct Expect {
        const char *no;
        double pcsTotal;
        QDate packed, delivered;
    };
    const Expect expected[] = {{"01.24.00001", 2, {}, {}},
                               {"01.24.00002", 5, QDate(2024, 6, 5), QDate(2024, 6, 6)},
                               {"01.24.00003", 0, {}, {}}};
    // Three criteria that each match all three invoices. The figures checked must not depend on
    // which criterion found the row.
    for (const auto &[criterion, value] : {std::pair{InvoiceQueries::NoCriterion, QString()},
                                           std::pair{InvoiceQueries::InvoiceNumber, QStringLiteral("0000")},
                                           std::pair{InvoiceQueries::CustomerId, QStringLiteral("C")}}) {
        const QList<InvoiceQueries::Found> found = q.search(criterion, value, {}, 0, none);
        QCOMPARE(found.size(), 3);
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(found[k].noInvoice, QLatin1String(expected[k].no));
            // Figures are compared in hundredths with qRound, so floating-point noise cannot fail
            // the comparison.
            QCOMPARE(qRound(found[k].pcsTotal * 100), qRound(expected[k].pcsTotal * 100));
            QCOMPARE(found[k].tglQc, expected[k].packed);
            QCOMPARE(found[k].tglPengambilan, expected[k].delivered);
        }
        // I3 has 6 ordered pieces from SO-B. I2 has no order number, so its ordered pieces are 0.
        QCOMPARE(qRound(found[2].pcsOrder * 100), 600);
        QCOMPARE(qRound(found[1].pcsOrder * 100), 0);
    }
    // What is left to deliver is read for the rows it filters: only I1 has pieces left.
    const QList<InvoiceQueries::Found> remain = q.search(InvoiceQueries::RemainGreaterThan, {}, {}, 0.5, none);
    // With 0.5 as the amount, only I1 (2 left) passes, and its invoiced pieces still read 2.
    QCOMPARE(remain.size(), 1);
    QCOMPARE(remain[0].noInvoice, QStringLiteral("01.24.00001"));
    QCOMPARE(qRound(remain[0].pcsTotal * 100), 200);
}

// The pieces ordered and invoiced keep their cents after a first invoice
// that has none (the embedded engine types a computed column by its first
// value), in the search and in the same search run again on the connection.
void TestBillingSearch::piecesKeepTheirCents()
{
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    searchBook(db);
    // I1 loses its lines, so its figures are 0.00. That puts a row with no fraction first in the
    // result.
    db.exec(QStringLiteral("DELETE FROM InvoiceDetail WHERE NoInvoice = '01.24.00001'"));
    db.exec(QStringLiteral("UPDATE Invoice SET CusPO = 'SO-B' WHERE NoInvoice = '01.24.00003'"));
    // An ordered quantity of 1.25 with Qty2 of 1, so I3 must show 1.25 ordered pieces.
    db.exec(QStringLiteral("INSERT INTO SalesOrderDetail (NoSO, KodeBrg, Diskripsi, Qty, Qty2, Satuan, Harga, NoUrutNota) "
                           "VALUES ('SO-B', 'A1', 'A1 shirt', 1.25, 1, 'PCS', 100, 1)"));
    // Half a piece added to I2's existing 1, so I2 must show 1.50.
    line(db, QStringLiteral("01.24.00002"), QStringLiteral("B2"), 0.5, 0);
    // The same search runs twice on one connection, and the second run must give the same figures.
    for (int run = 0; run < 2; ++run) {
        QStringList got;
        for (const auto &f : InvoiceQueries(db).search(InvoiceQueries::NoCriterion, {}, {}, 0, {}))
            got << QStringLiteral("%1 %2 %3").arg(f.noInvoice.right(1)).arg(f.pcsOrder, 0, 'f', 2).arg(f.pcsTotal, 0, 'f', 2);
        QCOMPARE(got, (QStringList{"1 0.00 0.00", "2 0.00 1.50", "3 1.25 0.00"}));
    }
}

void TestBillingSearch::refusedValuesKeepTheList()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    searchBook(tdb.db());
    auto w = makeScreen(tdb);
    w->Find();
    // An empty criterion lists all three invoices, which gives a list for the refused searches to
    // leave unchanged.
    w->txtKreteria()->setCurrentIndex(-1);
    w->txtKreteria()->setEditText(QString());
    w->cmdExecute();
    QCOMPARE(w->searchModel()->rowCount(), 3);
    QCOMPARE(w->searchModel()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Invoice No."));
    // Row 1 is I2. Columns 12 and 13 show its latest packing and its delivery as dd/MM/yyyy.
    QCOMPARE(w->searchModel()->index(1, 12).data().toString(), QStringLiteral("05/06/2024"));
    QCOMPARE(w->searchModel()->index(1, 13).data().toString(), QStringLiteral("06/06/2024"));
    w->txtKreteria()->setEditText(QStringLiteral("Invoice Balance Greater Than"));
    // The letter O in "1O0" makes the value not a number. The numeric message is expected and the
    // three rows stay.
    w->txtValue()->setText(QStringLiteral("1O0"));
    w->cmdExecute();
    QCOMPARE(prompter->lastText(), AppState::instance().PesanNumerik);
    QCOMPARE(w->searchModel()->rowCount(), 3);
    for (const QString &c : {QStringLiteral("Invoice Date"), QStringLiteral("S.O Date"), QStringLiteral("Finished Date")}) {
        w->txtKreteria()->setEditText(c);
        // The 31st of February does not exist, so each date criterion refuses it and keeps the
        // list.
        w->txtValue()->setText(QStringLiteral("31/02/2024"));
        w->cmdExecute();
        QVERIFY2(prompter->lastText().startsWith(QStringLiteral("Invalid date format,")), qPrintable(c));
        QCOMPARE(w->searchModel()->rowCount(), 3);
    }
    // Four prompts in all: one for the number and one for each of the three dates.
    QCOMPARE(prompter->asked.size(), 4);
}

void TestBillingSearch::takeShowsTheInvoice()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    searchBook(tdb.db());
    auto w = makeScreen(tdb);
    w->Find();
    w->txtKreteria()->setEditText(QStringLiteral("Customer Name"));
    w->txtValue()->setText(QStringLiteral("o'h"));
    w->cmdExecute();
    // Selects the single row found (I2) before taking it.
    w->grdCari()->setCurrentIndex(w->searchModel()->index(0, 0));
    // Taking hides the frame and loads the chosen invoice with its one line into the window.
    w->cmdTutup();
    QVERIFY(w->frmCari()->isHidden());
    QCOMPARE(w->TxtNoInvoice()->text(), QStringLiteral("01.24.00002"));
    QCOMPARE(w->TxtNamaCus()->text(), QStringLiteral("Budi O'Hara"));
    QCOMPARE(w->lines().lineCount(), 1);
    QVERIFY(prompter->asked.isEmpty());
}

void TestBillingSearch::orderModeFindsUnbilledOrders()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    searchBook(db);
    // An order already billed, which order mode must not list.
    SalesFixture::Order billed{QStringLiteral("01.24.00007"), QStringLiteral("C001"), QDate(2024, 5, 30), QVariant()};
    billed.bill = true;
    SalesFixture::order(db, billed);
    // o8 has a date filled in the fourth place and one line of 3 pieces. o9 has no lines.
    SalesFixture::Order o8{QStringLiteral("01.24.00008"), QStringLiteral("C001"), QDate(2024, 6, 1), QDate(2024, 6, 9)};
    o8.total = 300;
    o8.saldo = 300;
    SalesFixture::order(db, o8);
    SalesFixture::orderLine(db, o8.noSO, 1, QStringLiteral("A1"), 3, QStringLiteral("PCS"), 100, 1, 1, 1.0);
    SalesFixture::Order o9{QStringLiteral("01.24.00009"), QStringLiteral("C002"), QDate(2024, 6, 2), QVariant()};
    SalesFixture::order(db, o9);

    auto w = makeScreen(tdb);
    w->btnSOClick(); // only while an invoice is keyed
    QCOMPARE(w->ModeCari(), 0);
    QVERIFY(w->frmCari()->isHidden());
    w->New();
    w->btnSOClick();
    QCOMPARE(w->ModeCari(), 1);
    QVERIFY(!w->frmCari()->isHidden());
    // Order mode offers six criteria and hides the Paid box.
    QCOMPARE(w->txtKreteria()->count(), 6);
    QVERIFY(w->statusBox(QStringLiteral("chkPaid"))->isHidden());
    // An empty search lists the unbilled o8 and o9 in column 2, now headed "SO. No".
    w->cmdExecute();
    QCOMPARE(column(w->searchModel(), 2), (QStringList{o8.noSO, o9.noSO}));
    QCOMPARE(w->searchModel()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("SO. No"));
    // Lower-case criterion text is accepted here too.
    w->txtKreteria()->setEditText(QStringLiteral("customer name"));
    w->txtValue()->setText(QStringLiteral("o'h"));
    w->cmdExecute();
    QCOMPARE(column(w->searchModel(), 2), QStringList{o9.noSO});
    w->txtKreteria()->setEditText(QStringLiteral("Phone"));
    w->txtValue()->setText(QStringLiteral("081"));
    w->cmdExecute();
    QCOMPARE(column(w->searchModel(), 2), QStringList{o8.noSO});
    w->txtValue()->setText(QStringLiteral("1")); // from the start only: neither "0811" nor "C001"
    w->cmdExecute();
    QCOMPARE(column(w->searchModel(), 2), QStringList());
    w->txtKreteria()->setEditText(QStringLiteral("S.O Date"));
    w->txtValue()->setText(QStringLiteral("01/06/2024"));
    w->cmdExecute();
    QCOMPARE(column(w->searchModel(), 2), QStringList{o8.noSO});
    // "June" is refused as a date, and the rows of the previous search stay.
    w->txtValue()->setText(QStringLiteral("June"));
    w->cmdExecute();
    QVERIFY(prompter->lastText().startsWith(QStringLiteral("Invalid date format,")));
    QCOMPARE(column(w->searchModel(), 2), QStringList{o8.noSO});

    // Take: the order comes into the invoice being keyed, and the frame goes back to invoices.
    w->grdCari()->setCurrentIndex(w->searchModel()->index(0, 0));
    // Taking an order fills the invoice being keyed instead of opening an invoice.
    w->cmdTutup();
    QVERIFY(w->keying());
    QCOMPARE(w->ModeCari(), 0);
    QCOMPARE(w->TxtNoSalesOrder()->text(), o8.noSO);
    QCOMPARE(w->TxtNamaCus()->text(), QStringLiteral("Andi Wijaya"));
    QCOMPARE(w->lines().lineCount(), 2);
    // After the take, the frame is back in invoice mode, with twelve criteria and the Paid box
    // shown again.
    QCOMPARE(w->txtKreteria()->count(), 12);
    QVERIFY(!w->statusBox(QStringLiteral("chkPaid"))->isHidden());
}

void TestBillingSearch::printMarksReprint()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    searchBook(db);
    // The apostrophe in the company header must come through into the printed text unchanged.
    AppState::instance().HeaderNamaPerusahaan = QStringLiteral("PT LUMERAK'S");
    QTemporaryDir dir;
    auto w = makeScreen(tdb);
    QStringList texts;
    // The printer hook renders each request to a numbered PDF in the temporary folder and collects
    // its squeezed text. A render result below 1 counts as not produced, and the hook returns
    // false.
    w->setPrinter([&](Db &d, const ReportRequest &r) {
        const QString pdf = dir.filePath(QStringLiteral("invoice%1.pdf").arg(texts.size()));
        if (lumerak::CetakLaporan::renderToPdf(d, r, pdf) < 1)
            return false;
        // LUMERAK_KEEP_PDF=<folder> keeps each print there, to look at.
        if (const QString keep = qEnvironmentVariable("LUMERAK_KEEP_PDF"); !keep.isEmpty()) {
            // The copy is numbered by the prints made so far, and any older copy with that name is
            // removed first, because QFile::copy does not overwrite.
            const QString copy = keep + QStringLiteral("/InvoiceLumerak-%1.pdf").arg(texts.size());
            QFile::remove(copy);
            QFile::copy(pdf, copy);
        }
        texts << squeezed(pdfText(pdf));
        return true;
    });
    w->TxtNoInvoice()->setText(QStringLiteral("01.24.00001"));
    // The first print of I1 carries no REPRINT mark and sets the invoice's PRINT flag.
    w->Print();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts[0].contains(QStringLiteral("PT LUMERAK'S")), qPrintable(texts[0]));
    QVERIFY(texts[0].contains(QStringLiteral("01.24.00001")));
    QVERIFY(texts[0].contains(QStringLiteral("A1 shirt")));
    QVERIFY(!texts[0].contains(QStringLiteral("REPRINT")));
    QVERIFY(Db::toBool(db.scalar(QStringLiteral("SELECT PRINT FROM Invoice WHERE NoInvoice = '01.24.00001'"))));
    // Because PRINT is now set, the second print of the same invoice is marked REPRINT.
    w->Print();
    QCOMPARE(texts.size(), 2);
    QVERIFY2(texts[1].contains(QStringLiteral("REPRINT")), qPrintable(texts[1]));
    QVERIFY(prompter->asked.isEmpty());

    // A report that was not produced leaves the invoice unprinted.
    w->setPrinter([](Db &, const ReportRequest &) { return false; });
    w->TxtNoInvoice()->setText(QStringLiteral("01.24.00002"));
    w->Print();
    QVERIFY(!Db::toBool(db.scalar(QStringLiteral("SELECT PRINT FROM Invoice WHERE NoInvoice = '01.24.00002'"))));

    // The Indonesian template.
    SalesFixture::setState(QStringLiteral("ID"));
    const QString pdf = dir.filePath(QStringLiteral("id.pdf"));
    // printRequest is used here without the window, passing true for both of its flags.
    QVERIFY(lumerak::CetakLaporan::renderToPdf(db, Billing::printRequest(QStringLiteral("01.24.00001"), true, true), pdf) >= 1);
    const QString text = squeezed(pdfText(pdf));
    QVERIFY2(text.contains(QStringLiteral("FAKTUR PENJUALAN")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("REPRINT")));
}

void TestBillingSearch::printRefusals()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    searchBook(db);
    // I3 is canceled and already marked printed.
    db.exec(QStringLiteral("UPDATE Invoice SET CANCELED = TRUE, PRINT = TRUE WHERE NoInvoice = '01.24.00003'"));
    int printed = 0;
    // Counts each call and always reports success, so any call at all would show up in printed.
    auto printer = [&printed](Db &, const ReportRequest &) { return ++printed > 0; };
    auto w = makeScreen(tdb);
    w->setPrinter(printer);
    w->TxtNoInvoice()->setText(QStringLiteral("01.24.00003"));
    w->Print();
    // A canceled invoice is refused with a message and the printer is never called.
    QCOMPARE(prompter->lastText(), QStringLiteral("The Order  was canceled ..."));
    QCOMPARE(printed, 0);

    // A window without the print right: refused before anything is read.
    auto noPrint = makeScreen(tdb, Rights{true, true, true, true, false});
    noPrint->setPrinter(printer);
    noPrint->TxtNoInvoice()->setText(QStringLiteral("01.24.00001"));
    noPrint->Print();
    QCOMPARE(printed, 0);
    // I1's PRINT flag stays unset, since nothing was printed.
    QVERIFY(!Db::toBool(db.scalar(QStringLiteral("SELECT PRINT FROM Invoice WHERE NoInvoice = '01.24.00001'"))));
}

void TestBillingSearch::pagesKeepTheWholeOrder_data()
{
    QTest::addColumn<int>("criterion");
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("found"); // empty: every invoice
    const QStringList every;
    // Page sizes from one row up to more than the nine invoices, so the page breaks fall in
    // different places, including inside the null-code group.
    for (const int page : {1, 2, 4, 100})
        QTest::addRow("every invoice, pages of %d", page)
            << int(InvoiceQueries::NoCriterion) << QString() << 0.0 << QStringList() << page << every;
    // Six invoices carry a code containing "C00". The null codes and C999 drop out. The list here
    // only selects the rows; their order comes from inSearchOrder.
    QTest::newRow("customer id") << int(InvoiceQueries::CustomerId) << "C00" << 0.0 << QStringList() << 2
                                 << QStringList{"01.24.00001", "01.24.00004", "01.24.00002", "01.24.00006",
                                                "01.24.00003", "01.24.00010"};
    // Invoices with more than 0.5 pieces left: I1 (2), 00005 (2) and 00010 (1).
    QTest::newRow("remain, figures filtered") << int(InvoiceQueries::RemainGreaterThan) << "" << 0.5 << QStringList()
                                              << 1 << QStringList{"01.24.00001", "01.24.00005", "01.24.00010"};
    // Never packed and unpaid: every invoice except the paid, packed I2, eight in all.
    QTest::newRow("not packed, unpaid") << int(InvoiceQueries::PackagingDate) << "" << 0.0 << QStringList{"unPaid"} << 3
                                        << QStringList{"01.24.00001", "01.24.00003", "01.24.00004", "01.24.00005",
                                                       "01.24.00006", "01.24.00008", "01.24.00009", "01.24.00010"};
}

// Read a page at a time, a search gives the rows the whole read gives, in the
// order the search has always shown, wherever the pages break (between the
// invoices without a customer code and the others too).
void TestBillingSearch::pagesKeepTheWholeOrder()
{
    QFETCH(int, criterion);
    QFETCH(QString, value);
    QFETCH(double, amount);
    QFETCH(QStringList, boxes);
    QFETCH(int, page);
    QFETCH(QStringList, found);
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    pagedBook(db);
    // The expected order is read from the engine itself, so the test holds on both engines
    // whatever they do with null codes.
    const QStringList expected = inSearchOrder(db, found);
    // Guards the table: an empty found means all nine invoices.
    QCOMPARE(expected.size(), found.isEmpty() ? 9 : found.size());
    SalesOrderQueries::Statuses st;
    st.unPaid = boxes.contains(QStringLiteral("unPaid"));
    InvoiceQueries q(db);
    const auto c = InvoiceQueries::Criterion(criterion);
    InvoiceQueries::FoundPages pages = q.searchPages(c, value, {}, amount, st);
    QStringList read;
    // The call bound stops a pager that never reaches its end from looping forever.
    for (int calls = 0; !pages.atEnd(); ++calls) {
        QVERIFY(calls <= expected.size() + 2);
        const QList<InvoiceQueries::Found> rows = pages.next(page);
        // A page may be short but never longer than asked.
        QVERIFY(rows.size() <= page);
        read << numbersOf(rows);
    }
    QCOMPARE(read, expected);
    // Asking again after the end must give nothing.
    QVERIFY(pages.next(page).isEmpty());
    // The one-shot search must give the same rows in the same order as the paged reads.
    QCOMPARE(numbersOf(q.search(c, value, {}, amount, st)), expected);
}

// The window shows the first page at once; the grid reads the others as it
// scrolls, and a row of a later page opens its own invoice.
void TestBillingSearch::laterPagesReachedByScrolling()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    pagedBook(db);
    auto w = makeScreen(tdb);
    // The window is shown at a real size so the grid has a height that the scrolling can fill.
    w->resize(1366, 768);
    w->show();
    QVERIFY(windowExposed(w.get()));
    SearchRowsModel *m = w->searchModel();
    // The first page holds two rows, as the count after cmdExecute shows.
    m->setPageSizes(2, 3);
    w->Find();
    w->txtKreteria()->setCurrentIndex(-1);
    w->txtKreteria()->setEditText(QString());
    w->cmdExecute();
    QCOMPARE(m->rowCount(), 2);
    QVERIFY(m->canFetchMore({}));
    const QStringList expected = inSearchOrder(db);
    QCOMPARE(column(m, 2), expected.mid(0, 2));
    // The grid is taller than nine rows: it reads on until its last row is read.
    w->grdCari()->scrollToBottom();
    // Waits until the grid has fetched every remaining page.
    LUMERAK_TRY_VERIFY(!m->canFetchMore({}));
    QCOMPARE(column(m, 2), expected);
    // 01.24.00006 must sit beyond the first page, so taking it proves a later page is usable.
    const int row = int(expected.indexOf(QStringLiteral("01.24.00006")));
    QVERIFY(row >= 2);
    // Column 1 holds the customer code.
    QCOMPARE(m->index(row, 1).data().toString(), QStringLiteral("C002"));
    w->grdCari()->setCurrentIndex(m->index(row, 0));
    w->cmdTutup();
    QCOMPARE(w->TxtNoInvoice()->text(), QStringLiteral("01.24.00006"));
    QCOMPARE(w->TxtNamaCus()->text(), QStringLiteral("Budi O'Hara"));
    QVERIFY2(prompter->asked.isEmpty(), qPrintable(prompter->lastText()));
}

// A new search never gets the rows still to come of the one before, and a
// failure while reading a later page is told: the rows read stay, no more are asked.
void TestBillingSearch::pendingRowsDroppedOrTold()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    pagedBook(tdb.db());
    auto w = makeScreen(tdb);
    SearchRowsModel *m = w->searchModel();
    // Pages of two, so a search of nine leaves rows still to come.
    m->setPageSizes(2, 2);
    w->Find();
    w->txtKreteria()->setCurrentIndex(-1);
    w->txtKreteria()->setEditText(QString());
    w->cmdExecute();
    QVERIFY(m->canFetchMore({}));
    w->txtKreteria()->setEditText(QStringLiteral("Customer ID"));
    w->txtValue()->setText(QStringLiteral("C002"));
    // A new search starts while the first still has rows pending.
    w->cmdExecute();
    m->fetchAll();
    // After fetching everything, only the two C002 invoices appear, and no rows are left over from
    // the earlier search.
    QCOMPARE(column(m, 2), (QStringList{"01.24.00002", "01.24.00006"}));
    // Rows cleared by the screen drop what was still to come.
    w->txtKreteria()->setEditText(QString());
    w->cmdExecute();
    QVERIFY(m->canFetchMore({}));
    // Removing every row also drops the pending pages, so nothing more can be fetched.
    m->removeRows(0, m->rowCount());
    QVERIFY(!m->canFetchMore({}));
    m->clear();

    int calls = 0;
    // A feed that adds one row on its first call and throws a DbError on every later call.
    m->setFeed([m, &calls](int) -> bool {
        if (++calls > 1)
            throw DbError(QStringLiteral("42"), QStringLiteral("connection lost"));
        m->appendRow(new QStandardItem(QStringLiteral("first")));
        return true;
    });
    QVERIFY(m->canFetchMore({}));
    // The test expects one prompt naming the error, the one row already read kept, and fetching
    // stopped.
    m->fetchMore({});
    QCOMPARE(prompter->asked.size(), 1);
    QVERIFY(prompter->lastText().contains(QStringLiteral("connection lost")));
    QCOMPARE(m->rowCount(), 1);
    QVERIFY(!m->canFetchMore({}));
}

// QTEST_MAIN builds the application object and runs every private slot as a test.
QTEST_MAIN(TestBillingSearch)
#include "tst_billingsearch.moc"
