// The delivery window driven through its widgets: the toolbar by the window's
// own rights, captions by language and state, the locked number box and the
// line editor's bounds while a delivery is keyed, a delivery saved and undone
// through the window and the delivered invoice shown, Paid (refused when paid,
// the dialog with the invoice shown, then shown again), the invoice print,
// and an invoice window keying meanwhile undisturbed.
#include "sales/Billing.h"
#include "sales/DeliveryStore.h"
#include "sales/SalesDeliver.h"
#include "tests/sales/HandOverFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Each test builds its own database with LUMERAK_TEST_DB, books the same invoice into it and opens
// a fresh SalesDeliver window through makeScreen, so no test sees another test's rows. Tests that
// do not pass a rights argument get Rights::all, so every command starts enabled. A PrompterScope
// is opened first, so messages the window raises are recorded and each question is answered from
// whatever the test queued just before the call. Commands are called directly on the window, and
// the results are checked both on its widgets and by querying the tables.
std::unique_ptr<SalesDeliver> makeScreen(TestDatabase &tdb, Rights rights = Rights::all())
{
    return makeHandOverScreen<SalesDeliver>(tdb, "T02", "Sales Delivering", rights);
}

// A packed invoice, 1,000 of its 6,050 paid.
void bookInvoice(Db &db)
{
    bookHandOverInvoice(db, true);
}

// Reads ItemAmbil for one line of the kInv invoice, picked by NoUrutNota starting at 1. The tests
// use it to see what Save wrote and what Delete reset.
double itemAmbil(Db &db, int urut)
{
    return Db::toDouble(db.scalar(
        QStringLiteral("SELECT ItemAmbil FROM InvoiceDetail WHERE NoInvoice = ? AND NoUrutNota = ?"), {kInv, urut}));
}

} // namespace

// Qt Test runs each private slot as a test, feeding each row of a slot ending in _data to the slot
// of the same name. It calls init before every test.
class TestDeliveryScreen : public QObject {
    Q_OBJECT
private slots:
    // Resets the shared state with no language argument, so the language that captions sets does
    // not carry into later tests.
    void init() { SalesFixture::setState(); }

    void toolbarByRights_data();
    void toolbarByRights();
    void captions_data();
    void captions();
    void keyingLocksTheNumberAndBoundsTheEditor();
    void deliveredShownThenUndone();
    void deliveryCommandByWhatIsLeft_data();
    void deliveryCommandByWhatIsLeft();
    void paid();
    void search();
    void print();
    void invoiceWindowKeepsItsEntry();
};

void TestDeliveryScreen::toolbarByRights_data()
{
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("hapus");
    QTest::addColumn<bool>("view");
    QTest::addColumn<bool>("print");
    // The rows switch off add, then delete, then everything, so each button is seen following its
    // own right.
    QTest::newRow("all") << true << true << true << true;
    QTest::newRow("no add") << false << true << true << true;
    QTest::newRow("no delete") << true << false << true << true;
    QTest::newRow("nothing") << false << false << false << false;
}

void TestDeliveryScreen::toolbarByRights()
{
    QFETCH(bool, add);
    QFETCH(bool, hapus);
    QFETCH(bool, view);
    QFETCH(bool, print);
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    bookInvoice(tdb.db());
    Rights r = Rights::none();
    r.add = add;
    r.hapus = hapus;
    r.view = view;
    r.print = print;
    auto w = makeScreen(tdb, r);
    QCOMPARE(w->handOverButton()->text(), QStringLiteral("D&elivery"));
    QCOMPARE(w->findChild<QToolButton *>(QStringLiteral("bttnDelete"))->text(), QStringLiteral("&Un Delevery"));
    // Delivery and Paid both follow the add right; no separate right is checked for Paid.
    QCOMPARE(usable(*w, "bttnDO"), add);
    QCOMPARE(usable(*w, "bttnBayar"), add);
    QCOMPARE(usable(*w, "bttnDelete"), hapus);
    QCOMPARE(usable(*w, "bttnFind"), view);
    QCOMPARE(usable(*w, "bttnPrint"), print);
    QVERIFY(usable(*w, "bttnClose"));
    // A usable command shows its picture.
    for (const char *name : {"bttnDO", "bttnBayar"})
        QVERIFY2(!add || !w->findChild<QToolButton *>(QLatin1String(name))->icon().isNull(), name);
    // Outside keying there is nothing to confirm or abandon, so Ok and Cancel start disabled.
    QVERIFY(!usable(*w, "bttnOk"));
    QVERIFY(!usable(*w, "bttnCancel"));
    w->TxtNoInvoice()->setText(kInv);
    // With the add right, New starts keying in ModeJual 4. Without it, New refuses with the
    // noPrivilege prompt and the mode stays 0.
    w->New();
    QCOMPARE(w->keying(), add);
    if (add) {
        QCOMPARE(w->ModeJual(), 4);
        QVERIFY(usable(*w, "bttnOk"));
        QVERIFY(!usable(*w, "bttnBayar"));
        QVERIFY(!usable(*w, "bttnClose"));
        // Cancel takes the window back to mode 0, so the final comparison holds in both branches.
        w->Cancel();
    } else {
        QCOMPARE(prompter->lastText(), DeliveryStore::noPrivilege());
    }
    QCOMPARE(w->ModeJual(), 0);
}

void TestDeliveryScreen::captions_data()
{
    QTest::addColumn<QString>("bahasa");
    QTest::addColumn<QStringList>("labels");  // LblOrder, LblTgl, lblTrans, lblTgl3, lblTotQty, lblSubTotal, lblCari1, lblCari2
    QTest::addColumn<QStringList>("browse");  // columns 2, 4, 5, 6, 8, 9
    QTest::addColumn<QStringList>("entry");   // columns 2, 4, 5, 6 of a first delivery
    QTest::addColumn<QStringList>("shown");   // columns 2, 4, 5, 6 of a delivered invoice
    QTest::addColumn<QStringList>("taken");   // columns 2, 4, 5, 6 of a second delivery
    // The expected texts must match exactly, trailing spaces included. English "Delivery " keeps
    // its space for a shown and a second delivery, while Indonesian "Kirim " has it only when
    // shown. The Indonesian fourth caption reads "Tot. Item" for a first delivery and "Jum. Item"
    // afterwards.
    QTest::newRow("English") << "EN" << QStringList{"Invoice No.", "Inv. Date", "Delivery ID", "Date", "Qty Items :", "Sub Total :",
                                                  "Search By", "Values"}
                             << QStringList{"Qty", "Price @", "Sub Total", "Express (Rp)", "Disc (Rp)", "Amount"}
                             << QStringList{"Order", "Delivering", "Item-", "Tot. Items"}
                             << QStringList{"Order", "Delivery ", "Item-", "Tot. Items"}
                             << QStringList{"Order", "Delivery ", "Item-", "Tot. Items"};
    QTest::newRow("Indonesian") << "ID" << QStringList{"No. Invoice", "Tgl. Inv", "Delivery ID", "Tanggal", "Qty Items:",
                                                     "Sub Total :", "Kreteria", "Nilai"}
                                << QStringList{"Qty", "Hargae @", "Sub Total", "Express (Rp)", "Diskon (Rp)", "Jumlah"}
                                << QStringList{"Pesan", "Kirim", "Item-", "Tot. Item"}
                                << QStringList{"Pesan", "Kirim ", "Item-", "Jum. Item"}
                                << QStringList{"Pesan", "Kirim", "Item-", "Jum. Item"};
}

void TestDeliveryScreen::captions()
{
    QFETCH(QString, bahasa);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, browse);
    QFETCH(QStringList, entry);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, taken);
    // The language has to be set before makeScreen so the window is built with it.
    SalesFixture::setState(bahasa);
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    bookInvoice(tdb.db());
    auto w = makeScreen(tdb);
    QStringList gotLabels;
    for (const char *name : {"LblOrder", "LblTgl", "lblTrans", "lblTgl3", "lblTotQty", "lblSubTotal", "lblCari1", "lblCari2"})
        gotLabels << w->findChild<QLabel *>(QLatin1String(name))->text();
    QCOMPARE(gotLabels, labels);
    // Browse captions are read before any keying. The same window is then taken through a first
    // delivery, the saved view and a second delivery, checking the captions in each state.
    QCOMPARE(gridCaptions(*w, {2, 4, 5, 6, 8, 9}), browse);
    startHandOver(*w);
    QVERIFY(w->keying());
    QCOMPARE(gridCaptions(*w, {2, 4, 5, 6}), entry);
    // One quantity is typed so Save has something to deliver and the window moves to the delivered
    // view.
    QVERIFY(editLine(*w, 0, QStringLiteral("1")));
    w->Save();
    QVERIFY(!w->keying());
    QCOMPARE(gridCaptions(*w, {2, 4, 5, 6}), shown);
    startHandOver(*w);
    QVERIFY(w->keying());
    QCOMPARE(gridCaptions(*w, {2, 4, 5, 6}), taken);
    w->Cancel();
    w->Find();
    shot(w.get(), QStringLiteral("SalesDeliver-") + bahasa);
}

void TestDeliveryScreen::keyingLocksTheNumberAndBoundsTheEditor()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    bookInvoice(tdb.db());
    auto w = makeScreen(tdb);
    startHandOver(*w);
    QVERIFY(w->keying());
    QVERIFY(w->TxtNoInvoice()->isReadOnly());
    QVERIFY(w->TxtNoDo()->isReadOnly());
    // The middle part is the two-digit current year, and 00001 is the first delivery number in a
    // fresh database.
    QCOMPARE(w->TxtNoDo()->text(), QStringLiteral("01.%1.00001").arg(QDate::currentDate().toString(QStringLiteral("yy"))));
    // Typing into the locked box shows nothing else.
    QTest::keyClicks(w->TxtNoInvoice(), QStringLiteral("X"));
    QCOMPARE(w->TxtNoInvoice()->text(), kInv);
    shot(w.get(), QStringLiteral("D1-entry"));
    QCOMPARE(cell(*w, 1, 4), QStringLiteral("2.5"));
    QVERIFY(!editLine(*w, 1, QStringLiteral("2.6")));
    QCOMPARE(prompter->lastText(), QStringLiteral("Qty is greater than the remaining qty ..."));
    QCOMPARE(cell(*w, 1, 4), QStringLiteral("2.5"));
    // The refused edit stays open until cancelLine drops it; the next editLine needs a closed
    // line.
    w->editor()->cancelLine();
    QVERIFY(editLine(*w, 1, QStringLiteral("0.75")));
    QCOMPARE(cell(*w, 1, 4), QStringLiteral("0.75"));
    w->OrderGrid()->setCurrentIndex(w->lines().index(0, 0));
    // A lone decimal point typed into the quantity reads as 0.
    QTest::keyClick(w->OrderGrid(), Qt::Key_Period);
    QCOMPARE(cell(*w, 0, 4), QStringLiteral("0"));
    // Editing quantities never adds or removes lines; the invoice has three.
    QCOMPARE(w->lines().lines().size(), 3);
}

void TestDeliveryScreen::deliveredShownThenUndone()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    bookInvoice(db);
    auto w = makeScreen(tdb);
    w->TxtNoInvoice()->setText(kInv);
    QVERIFY(w->FrameDO()->isHidden());
    // Before keying, the column shows the billed amount formatted with separators. After a save it
    // shows plain delivered quantities.
    QCOMPARE(cell(*w, 0, 4), QStringLiteral("1,000.00")); // as billed
    shot(w.get(), QStringLiteral("D0-billed"));
    startHandOver(*w);
    QVERIFY(editLine(*w, 0, QStringLiteral("2")));
    QVERIFY(editLine(*w, 1, QStringLiteral("0")));
    w->TxtCatatanDO()->setText(QStringLiteral("to the gate"));
    const QString number = w->TxtNoDo()->text();
    w->Save();
    QVERIFY(!w->keying());
    QCOMPARE(itemAmbil(db, 1), 2.0);
    QCOMPARE(itemAmbil(db, 2), 0.0);
    QCOMPARE(itemAmbil(db, 3), 4.0);
    QVERIFY(Db::toBool(db.scalar(QStringLiteral("SELECT TAKE FROM Invoice"))));
    // Shown: the latest delivery, what was delivered per line.
    QVERIFY(!w->FrameDO()->isHidden());
    QCOMPARE(w->TxtNoDo()->text(), number);
    QCOMPARE(w->TxtCatatanDO()->text(), QStringLiteral("to the gate"));
    QCOMPARE(cell(*w, 0, 4), QStringLiteral("2"));
    QCOMPARE(cell(*w, 1, 4), QStringLiteral("0"));
    QCOMPARE(cell(*w, 2, 4), QStringLiteral("4"));
    QCOMPARE(w->lines().lines().size(), 3); // no line shown twice
    QVERIFY(!w->label(QStringLiteral("lblTake"))->isHidden());
    shot(w.get(), QStringLiteral("SalesDeliver-delivered"));
    // Un-delivery: the question; Cancel changes nothing, OK undoes it.
    prompter->queue({Prompter::AnswerCancel});
    w->Delete();
    QCOMPARE(prompter->lastText(), DeliveryStore::undeliverQuestion());
    QCOMPARE(itemAmbil(db, 1), 2.0);
    prompter->queue({Prompter::AnswerOk});
    w->Delete();
    QCOMPARE(itemAmbil(db, 1), 0.0);
    QCOMPARE(itemAmbil(db, 3), 0.0);
    // Undoing also removes the Collected rows and clears TAKE, and the grid returns to the billed
    // view.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM Collected")), 0);
    QVERIFY(!Db::toBool(db.scalar(QStringLiteral("SELECT TAKE FROM Invoice"))));
    QVERIFY(w->FrameDO()->isHidden());
    QCOMPARE(cell(*w, 0, 4), QStringLiteral("1,000.00"));
}

void TestDeliveryScreen::deliveryCommandByWhatIsLeft_data()
{
    // Each delivery: the quantities typed into the rows it offers (rows not
    // named keep what is left, which the start offers); then what returns
    // released of a line before delivery.
    QTest::addColumn<QList<QStringList>>("deliveries");
    QTest::addColumn<double>("releasedOfLine2");
    QTest::addColumn<bool>("left");
    QTest::newRow("nothing delivered") << QList<QStringList>{} << 0.0 << true;
    QTest::newRow("part delivered") << QList<QStringList>{{"2", "0", "4"}} << 0.0 << true;
    // An empty list starts a delivery and saves it unedited, so every row delivers all that was
    // offered: everything goes at once.
    QTest::newRow("all at once") << QList<QStringList>{{}} << 0.0 << false;
    QTest::newRow("all in two") << QList<QStringList>{{"2", "0", "4"}, {}} << 0.0 << false;
    QTest::newRow("a cent short") << QList<QStringList>{{"3", "2.49", "4"}} << 0.0 << true;
    QTest::newRow("the rest released by a return") << QList<QStringList>{{"3", "0", "4"}} << 2.5 << false;
}

void TestDeliveryScreen::deliveryCommandByWhatIsLeft()
{
    QFETCH(QList<QStringList>, deliveries);
    QFETCH(double, releasedOfLine2);
    QFETCH(bool, left);
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    bookInvoice(db);
    auto w = makeScreen(tdb);
    for (const QStringList &quantities : deliveries) {
        startHandOver(*w);
        QVERIFY(w->keying());
        for (int row = 0; row < quantities.size(); ++row)
            QVERIFY(editLine(*w, row, quantities[row]));
        w->Save();
        QVERIFY2(!w->keying(), qPrintable(prompter->lastText()));
    }
    if (releasedOfLine2 > 0) {
        // The return release is written straight into the table to stand for a return, without
        // going through any window.
        db.exec(QStringLiteral("UPDATE InvoiceDetail SET ItemReturLepas = ? WHERE NoInvoice = ? AND NoUrutNota = 2"),
                {releasedOfLine2, kInv});
        // Clearing first makes the setText below a real change of text, so the window reads the
        // invoice again with the updated row.
        w->TxtNoInvoice()->clear();
    }
    w->TxtNoInvoice()->setText(kInv);
    QCOMPARE(usable(*w, "bttnDO"), left);
    // The Delivery button shows its picture only while something is left to deliver.
    QCOMPARE(w->handOverButton()->icon().isNull(), !left);
    shot(w.get(), QStringLiteral("SalesDeliver-") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
    // A window opened afresh on the invoice shows the same.
    auto fresh = makeScreen(tdb);
    fresh->TxtNoInvoice()->setText(kInv);
    QCOMPARE(usable(*fresh, "bttnDO"), left);
    // Another number: the command takes it again.
    fresh->TxtNoInvoice()->setText(QStringLiteral("01.24.99999"));
    QVERIFY(usable(*fresh, "bttnDO"));
    if (!deliveries.isEmpty()) {
        // The latest delivery undone: something is left again.
        prompter->queue({Prompter::AnswerOk});
        w->Delete();
        QVERIFY(usable(*w, "bttnDO"));
    }
}

void TestDeliveryScreen::paid()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    bookInvoice(db);
    auto w = makeScreen(tdb);
    QStringList opened;
    // The real payment dialog is replaced by one that records the invoice number and customer code
    // it was opened with, then settles the balance in the table.
    w->setPaymentDialog([&](Db &d, const QString &number, const QString &kodeCus, const QString &, const Rights &) {
        opened << number + QLatin1Char('/') + kodeCus;
        // The dialog takes the rest of the balance.
        d.exec(QStringLiteral("UPDATE Invoice SET Bayar = Total, Saldo = 0, PAID = TRUE WHERE NoInvoice = ?"), {number});
    });
    w->TxtNoInvoice()->setText(kInv);
    QCOMPARE(w->bttnBayar()->text(), QStringLiteral("Pa&id"));
    w->bttnBayar()->click();
    QCOMPARE(opened, QStringList{kInv + QStringLiteral("/C001")});
    // Shown again: paid now.
    QVERIFY(!w->label(QStringLiteral("lblPAID"))->isHidden());
    QCOMPARE(w->TxtSaldo()->text(), QStringLiteral("0.00"));
    QVERIFY(usable(*w, "bttnBayar"));
    // Paid in full: nothing opens, nothing is said.
    const int asked = prompter->asked.size();
    w->bttnBayar()->click();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(prompter->asked.size(), asked);
}

void TestDeliveryScreen::search()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    bookInvoice(tdb.db());
    auto w = makeScreen(tdb);
    w->Find();
    // Find offers twelve search criteria; the order button below offers six.
    QCOMPARE(w->txtKreteria()->count(), 12);
    // The balance takes a number; anything else is told and the rows stay.
    w->txtKreteria()->setEditText(QStringLiteral("Invoice Balance Greater Than"));
    // The invoice's balance is 6,050 − 1,000 = 5,050, so "greater than 5000" finds exactly this
    // one row.
    w->txtValue()->setText(QStringLiteral("5000"));
    w->cmdExecute();
    QCOMPARE(w->searchModel()->rowCount(), 1);
    w->txtValue()->setText(QStringLiteral("lots"));
    w->cmdExecute();
    // A non-numeric value is answered with the shared numeric-input message, and the earlier
    // result rows are kept.
    QCOMPARE(prompter->lastText(), AppState::instance().PesanNumerik);
    QCOMPARE(w->searchModel()->rowCount(), 1);
    w->grdCari()->setCurrentIndex(w->searchModel()->index(0, 0));
    // Closing the search with a row selected loads that invoice and its customer into the window.
    w->cmdTutup();
    QCOMPARE(w->TxtNoInvoice()->text(), kInv);
    QCOMPARE(w->TxtNamaCus()->text(), QStringLiteral("Andi Wijaya"));
    // The order button: the packed orders waiting for delivery.
    w->btnSOClick();
    QCOMPARE(w->txtKreteria()->count(), 6);
    w->txtKreteria()->setEditText(QStringLiteral("Customer ID"));
    w->txtValue()->setText(QStringLiteral("C001"));
    w->cmdExecute();
    QCOMPARE(w->searchModel()->rowCount(), 1);
    shot(w.get(), QStringLiteral("D3-searchSO"));
    // Column 9 of the order search result holds the invoice number.
    QCOMPARE(w->searchModel()->index(0, 9).data().toString(), kInv);
}

void TestDeliveryScreen::print()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    bookInvoice(tdb.db());
    auto w = makeScreen(tdb);
    QStringList printed;
    // The printer is replaced by one that saves the PDF through keepPdf and records the report
    // name and window title.
    w->setPrinter([&printed](Db &d, const ReportRequest &r) {
        keepPdf(d, r, QStringLiteral("SalesDeliver-invoice"));
        printed << r.reportName + QLatin1Char('/') + r.windowTitle;
        return true;
    });
    w->TxtNoInvoice()->setText(kInv);
    w->Print();
    QCOMPARE(printed, QStringList{QStringLiteral("InvoiceLumerak/Print Invoice")});
    // Printing through this path does not set the invoice's PRINT flag.
    QVERIFY(!Db::toBool(tdb.db().scalar(QStringLiteral("SELECT PRINT FROM Invoice"))));
    Rights r = Rights::all();
    r.print = false;
    // A second window without the print right must not reach its printer, so the recorded list
    // stays at one entry.
    auto w2 = makeScreen(tdb, r);
    w2->setPrinter([&printed](Db &, const ReportRequest &) {
        printed << QStringLiteral("again");
        return true;
    });
    w2->TxtNoInvoice()->setText(kInv);
    w2->Print();
    QCOMPARE(printed.size(), 1);
}

void TestDeliveryScreen::invoiceWindowKeepsItsEntry()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    bookInvoice(db);
    // An invoice window is left in keying mode 2 with one line entered, to check that delivering
    // in another window does not disturb it.
    auto invoice = keyingInvoiceWindow(db);
    QCOMPARE(invoice->lines().lines().size(), 1);
    {
        auto w = makeScreen(tdb);
        startHandOver(*w);
        QCOMPARE(w->ModeJual(), 4);
        // Saving without edits delivers everything the start offered.
        w->Save();
        QVERIFY(!w->keying());
        w->Exit();
    }
    QVERIFY(invoice->keying());
    QCOMPARE(invoice->ModeJual(), 2);
    QCOMPARE(invoice->lines().lines().size(), 1);
}

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestDeliveryScreen)
#include "tst_deliveryscreen.moc"
