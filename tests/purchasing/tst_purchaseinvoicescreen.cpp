// The purchase invoice window driven through its widgets, over a stand-in
// store and over the registered one: the toolbar by the window's rights, New
// as a direct purchase or for a typed order (with the Cash On Delivery box),
// header defaults and captions, keying lines with their factors and totals in
// both tax modes, the editor's refusals, an order taken onto the screen, a
// stored invoice shown, the number box, the search, the print read back from
// its PDF, and the factor a saved line leaves for the stock effects.
// LUMERAK_BOTH_ENGINES
#include "core/AppPaths.h"
#include "purchasing/FakturOrder.h"
#include "purchasing/PurchasesOrder.h"
#include "report/CetakLaporan.h"
#include "tests/purchasing/PurchaseFixture.h"
#include "tests/purchasing/PurchaseScreenHelpers.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WindowLook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Records what the window hands over; saves under the number it was given, or refuses.
class FakeStorage : public PurchaseInvoiceStorage {
public:
    // Shared between the test and the storage by reference: the window owns the FakeStorage once
    // setStorage takes it, so each test declares its Log before the window, and the Log outlives
    // both. The refuse flag is read at every save, so turning it on mid-test changes only the
    // saves that come after.
    struct Log {
        QList<PurchaseInvoiceHeader> saved;
        QList<QList<PurchaseInvoiceLine>> savedLines;
        bool refuse = false;
    };
    explicit FakeStorage(Log &log) : m_log(log) {}
    // Every call is logged, a refused one included, so log.saved counts attempts rather than
    // stored invoices; the header and the lines are appended side by side, keeping saved.at(i) and
    // savedLines.at(i) from the same call.
    PurchaseInvoiceResult save(const PurchaseInvoiceHeader &h, const QList<PurchaseInvoiceLine> &lines) override
    {
        m_log.saved.append(h);
        m_log.savedLines.append(lines);
        PurchaseInvoiceResult r;
        // Refused or done, the result carries the header's own noPO back as the number, so a test
        // can check that the window keeps the number it proposed.
        r.outcome = m_log.refuse ? PurchaseInvoiceResult::Outcome::Refused : PurchaseInvoiceResult::Outcome::Done;
        r.number = h.noPO;
        return r;
    }

private:
    Log &m_log;
};

// Without a log the window keeps whatever storage it was built with, which the tests call the
// registered store and read back from the database; with a log every save goes to the fake and
// nothing is written.
std::unique_ptr<FakturOrder> makeScreen(TestDatabase &tdb, Rights rights = Rights::all(),
                                        FakeStorage::Log *log = nullptr)
{
    auto w = std::make_unique<FakturOrder>(
        ScreenContext{&tdb.db(), rights, QStringLiteral("T18"), QStringLiteral("Purchasing Bill")});
    if (log)
        w->setStorage(std::make_unique<FakeStorage>(*log));
    // Load comes after setStorage so that the window is set up with the fake already in place.
    w->Load();
    return w;
}


// Orders of the books: 01.24.00005 open (two lines, a price below the
// item's), 01.24.00006 billed with its invoice, 01.24.00007 cancelled,
// 01.24.00008 open and cash on delivery, 02.24.00009 of another branch.
void orders(Db &db)
{
    // Five orders go into the books; tests that call this also count them, for example newBothWays
    // expects COUNT(*) FROM PO to stay 5 after New on a direct purchase.
    PurchaseFixture::order(db, {QStringLiteral("01.24.00005"), QStringLiteral("V002"), QStringLiteral("01"),
                                QDate(2024, 5, 6), 110000});
    // Keyed with place 2 while the P1 line below has place 1: the screen shows P1 first, so lines
    // come back ordered by this place, not by insertion.
    PurchaseFixture::orderLine(db, QStringLiteral("01.24.00005"), 2, QStringLiteral("S3"), 10, QStringLiteral("PCS"),
                               20, 1, 10, 5);
    PurchaseFixture::orderLine(db, QStringLiteral("01.24.00005"), 1, QStringLiteral("P1"), 2.5,
                               QStringLiteral("BOX"), 40000, 12);
    PurchaseFixture::order(db, {QStringLiteral("01.24.00006"), QStringLiteral("V001"), QStringLiteral("01"),
                                QDate(2024, 5, 7), 55000, true});
    PurchaseFixture::orderLine(db, QStringLiteral("01.24.00006"), 1, QStringLiteral("P1"), 1, QStringLiteral("BOX"),
                               51000, 12);
    PurchaseFixture::order(db, {QStringLiteral("01.24.00007"), QStringLiteral("V001"), QStringLiteral("01"),
                                QDate(2024, 5, 8), 1000, false, false, false, true});
    PurchaseFixture::order(db, {QStringLiteral("01.24.00008"), QStringLiteral("V003"), QStringLiteral("01"),
                                QDate(2024, 5, 9), 2000});
    // Set after the fact with a plain UPDATE; this is the only order of the five with COD ticked,
    // which gives the Cash On Delivery rows of newBothWays and the refused save in
    // orderTakenAndHandedOver.
    db.exec(QStringLiteral("UPDATE PO SET COD = TRUE WHERE NoPO = '01.24.00008'"));
    PurchaseFixture::orderLine(db, QStringLiteral("01.24.00008"), 1, QStringLiteral("S3"), 1, QStringLiteral("BOX"),
                               2000, 100);
    // Branch 02 against the 01 the other orders use; it is refused for billing and shown blank
    // when taken from the search.
    PurchaseFixture::order(db, {QStringLiteral("02.24.00009"), QStringLiteral("V009"), QStringLiteral("02")});
    // The invoice of 01.24.00006: tax included at 11 %, notes, no vendor's
    // invoice date, lines stored out of order.
    db.exec(QStringLiteral(
                "INSERT INTO Faktur (NoFaktur, TglFaktur, TglJtp, JamTglFaktur, KodeSup, NoFakSup, TglFakturSup, Ket, "
                "Bruto, Disc, Netto, PPN, Total, Bayar, Saldo, nPPN, TypeTaxBeli, BILL, COD, ShippingTerms, "
                "ShippingMethod, KodePerusahaan, KodeCabang) VALUES ('01.24.00006', ?, ?, ?, 'V001', 'SUP-9', NULL, "
                "'invoice note', 55500, 500, 49549.55, 5450.45, 55000, 0, 55000, 11, 1, TRUE, TRUE, 'net 30', "
                "'truck', '001', '01')"),
            {QDate(2024, 5, 10), QDate(2024, 6, 9), QDateTime(QDate(2024, 5, 10), QTime(14, 25, 0))});
    // Each invoice line stores Bruto as qty x price and both Netto and Total as that less the
    // discount, with both sizes at 1; for S3 that is 3 x 1500 = 4500 gross and 4000 net.
    auto fakturLine = [&db](int place, const QString &code, double qty, const QString &unit, double price,
                            double qty2, double disc) {
        db.exec(QStringLiteral("INSERT INTO FakturDetail (NoFaktur, KodeSup, KodeBrg, Diskripsi, Qty, Satuan, "
                               "Panjang, Lebar, Qty2, Harga, Disc, Bruto, Netto, Total, ItemMerk, NoUrutNota) "
                               "VALUES ('01.24.00006', 'V001', ?, ?, ?, ?, 1, 1, ?, ?, ?, ?, ?, ?, 'kept', ?)"),
                {code, QStringLiteral("Item ") + code, qty, unit, qty2, price, disc, qty * price,
                 qty * price - disc, qty * price - disc, place});
    };
    // Inserted first with place 2, so storedInvoiceShown finds it in the second grid row, after
    // the P1 line inserted next with place 1.
    fakturLine(2, QStringLiteral("S3"), 3, QStringLiteral("PCS"), 1500, 1, 500);
    fakturLine(1, QStringLiteral("P1"), 1, QStringLiteral("BOX"), 51000, 12, 0);
}

} // namespace

// What reads or writes the books runs on both engines; the widgets alone once.
#define WIDGETS_ONLY()                                                                                             \
    if (TestDatabase::engineUnderTest() == Engine::PostgreSQL)                                                     \
    QSKIP("the window's widgets alone: run on the embedded engine")

// Each private slot is a Qt Test case; a slot ending in _data supplies the rows for the slot of
// the same name, which QFETCH reads column by column.
class TestPurchaseInvoiceScreen : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test row, so each row starts from the fixture's application state rather
    // than one a previous row changed.
    void init() { PurchaseFixture::setState(); }

    void toolbarByRights_data();
    void toolbarByRights();
    void newBothWays_data();
    void newBothWays();
    void blankInvoice();
    void captionsByLanguage_data();
    void captionsByLanguage();
    void linesAndTotals_data();
    void linesAndTotals();
    void discountsReopenedUnchanged();
    void editorRefusals_data();
    void editorRefusals();
    void orderTakenAndHandedOver();
    void storedInvoiceShown();
    void numberBoxWhileBrowsing();
    void numberBoxWhileKeying_data();
    void numberBoxWhileKeying();
    void orderOfAnotherBranchRefused_data();
    void orderOfAnotherBranchRefused();
    void saveChecks_data();
    void saveChecks();
    void orderWindowKeyingIsLeftAlone();
    void closingDropsTheInvoiceBeingKeyed();
    void search_data();
    void search();
    void searchRowTaken();
    void printReadBack();
    void factorReadByTheStockEffects_data();
    void factorReadByTheStockEffects();
    void lookAtLaptopSize_data();
    void lookAtLaptopSize();
};

// ---- Toolbar and New

void TestPurchaseInvoiceScreen::toolbarByRights_data()
{
    // Rights are given in the order view, add, edit, hapus, print, as the comment below lists.
    QTest::addColumn<Rights>("rights");
    QTest::addColumn<QStringList>("usable");
    QTest::addColumn<QStringList>("greyed");
    // Rights{view, add, edit, hapus, print}
    QTest::newRow("all") << Rights::all() << QStringList{"bttnAdd", "bttnFind", "bttnPrint", "bttnClose"}
                         << QStringList{};
    // View alone leaves Find usable and greys Add and Print, so the buttons follow the view, add
    // and print rights separately.
    QTest::newRow("view only") << Rights{true, false, false, false, false} << QStringList{"bttnFind", "bttnClose"}
                               << QStringList{"bttnAdd", "bttnPrint"};
    // View is false here, so Find is greyed even though every other right is set.
    QTest::newRow("add and print") << Rights{false, true, true, true, true}
                                   << QStringList{"bttnAdd", "bttnPrint", "bttnClose"} << QStringList{"bttnFind"};
    QTest::newRow("nothing") << Rights{false, false, false, false, false} << QStringList{"bttnClose"}
                             << QStringList{"bttnAdd", "bttnFind", "bttnPrint"};
}

// Greyed buttons are only a first check; the commands are then called directly to prove each one
// also checks its right when run.
void TestPurchaseInvoiceScreen::toolbarByRights()
{
    WIDGETS_ONLY();
    QFETCH(Rights, rights);
    QFETCH(QStringList, usable);
    QFETCH(QStringList, greyed);
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    PurchaseFixture::book(tdb.db());
    orders(tdb.db());
    FakeStorage::Log log;
    auto w = makeScreen(tdb, rights, &log);
    for (const QString &b : usable)
        QVERIFY2(test::usable(*w, b), qPrintable(b));
    for (const QString &b : greyed)
        QVERIFY2(grey(*w, b), qPrintable(b));
    // A saved invoice is neither changed nor deleted here; Save and Cancel only while keying.
    for (const char *b : {"bttnEdit", "bttnDelete", "bttnOk", "bttnCancel"})
        QVERIFY2(button(*w, QLatin1String(b))->isHidden(), b);

    // Each command checks the window's own rights when run.
    w->Find();
    // Find opens its frame only with the view right; the frame is hidden again so later steps
    // start from browsing.
    QCOMPARE(!w->frmCari()->isHidden(), rights.view);
    w->frmCari()->hide();
    int printed = 0;
    // The launcher stands in for printing and always reports success, so printed counts how many
    // times Print reached it.
    w->setPrintLauncher([&printed](const ReportRequest &) { return ++printed > 0; });
    // Typing an invoiced number while browsing shows its invoice at once, which gives Print
    // something to print.
    w->TxtNoPO()->setText(QStringLiteral("01.24.00006")); // an invoiced order: its invoice shows
    QCOMPARE(w->shownNumber(), QStringLiteral("01.24.00006"));
    w->Print();
    QCOMPARE(printed, rights.print ? 1 : 0);
    w->TxtNoPO()->clear();
    w->New();
    // New enters keying only with the add right, and ModeBeli follows it: 1 while keying, 0
    // otherwise.
    QCOMPARE(w->keying(), rights.add);
    QCOMPARE(w->ModeBeli(), rights.add ? 1 : 0);
    if (rights.add) {
        QVERIFY(test::usable(*w, QStringLiteral("bttnOk")));
        QVERIFY(test::usable(*w, QStringLiteral("bttnCancel")));
        for (const char *b : {"bttnAdd", "bttnFind", "bttnPrint", "bttnClose"})
            QVERIFY2(button(*w, QLatin1String(b))->isHidden(), b);
        // Find and Print do nothing while keying.
        w->Find();
        // While keying, Find leaves its frame hidden even with full rights.
        QVERIFY(w->frmCari()->isHidden());
    }
}

void TestPurchaseInvoiceScreen::newBothWays_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("keying");
    QTest::addColumn<int>("jenis");
    QTest::addColumn<bool>("cod");
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("message");
    // An empty number means a direct purchase: keying, kind 1, the COD box ticked, no vendor and
    // no lines.
    QTest::newRow("direct purchase") << "" << true << 1 << true << "" << 0 << QString();
    QTest::newRow("an open order") << "01.24.00005" << true << 2 << false << "V002" << 2 << QString();
    QTest::newRow("typed in lower case with blanks") << " 01.24.00005 " << true << 2 << false << "V002" << 2
                                                     << QString();
    // The order with COD set comes in as kind 1 with the box ticked, where the open order without
    // COD is kind 2.
    QTest::newRow("an order paid on delivery") << "01.24.00008" << true << 1 << true << "V003" << 1 << QString();
    // An order already invoiced does not start keying; New shows its invoice with two lines and
    // kind 1.
    QTest::newRow("an invoiced order is only shown") << "01.24.00006" << false << 1 << true << "V001" << 2
                                                     << QString();
    // A cancelled order is refused with a message, kind stays 0 and nothing starts.
    QTest::newRow("a cancelled order is refused") << "01.24.00007" << false << 0 << false << "" << 0
                                                  << "The Order  was cancel ...";
    // A number no order bears still starts keying as kind 2, with no vendor and no lines.
    QTest::newRow("a number no order bears") << "01.24.00099" << true << 2 << false << "" << 0 << QString();
}

void TestPurchaseInvoiceScreen::newBothWays()
{
    QFETCH(QString, typed);
    QFETCH(bool, keying);
    QFETCH(int, jenis);
    QFETCH(bool, cod);
    QFETCH(QString, vendor);
    QFETCH(int, lines);
    QFETCH(QString, message);
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    PurchaseFixture::book(db);
    orders(db);
    auto w = makeScreen(tdb);
    // Before any New the kind is 0, the value the refused rows expect to keep.
    QCOMPARE(w->JenisFaktur(), 0);
    // Notes typed before New are replaced: emptied for a new document, or the order's stored note
    // when an order is taken.
    w->TxtKet()->setText(QStringLiteral("typed before"));
    w->TxtNoPO()->setText(typed);
    w->New();
    QCOMPARE(w->keying(), keying);
    QCOMPARE(w->JenisFaktur(), jenis);
    QCOMPARE(w->chkCOD()->isChecked(), cod);
    QCOMPARE(w->txtKodeSup()->currentText(), vendor);
    QCOMPARE(w->lines().lines().size(), lines);
    QCOMPARE(prompter->lastText(), message);
    // The number box is disabled while keying and enabled while browsing.
    QCOMPARE(w->TxtNoPO()->isEnabled(), !keying);
    if (keying) // a new document starts with empty notes; an order brings its own
        QCOMPARE(w->TxtKet()->text(), vendor.isEmpty() ? QString() : QStringLiteral("stored note"));
    // Only an empty number gets a proposed one: branch 01, the current two-digit year, then the
    // sequence.
    if (typed.isEmpty()) {
        // The branch's next order number, nothing reserved.
        QCOMPARE(w->TxtNoPO()->text(),
                 QStringLiteral("01.") + QDate::currentDate().toString(QStringLiteral("yy")) + QStringLiteral(".00009"));
        // Proposing a number inserts no order; the five rows from orders() remain.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PO")).toInt(), 5);
    }
    // Kind follows the box both ways: ticked gives 1 and unticked gives 2, whatever the row
    // started with. For the open order (cod false) ticking gives 1, and unticking gives 2 again.
    if (keying) {
        // The box decides the kind, however it is ticked.
        w->chkCOD()->setChecked(!cod);
        QCOMPARE(w->JenisFaktur(), cod ? 2 : 1);
        w->chkCOD()->setChecked(cod);
        QCOMPARE(w->JenisFaktur(), cod ? 1 : 2);
        // Cancel: the number shown again for what it stands for.
        w->Cancel();
        QVERIFY(!w->keying());
        QVERIFY(w->TxtNoPO()->isEnabled());
    }
}

void TestPurchaseInvoiceScreen::blankInvoice()
{
    WIDGETS_ONLY();
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    PurchaseFixture::book(tdb.db());
    auto w = makeScreen(tdb);
    const QDate today = QDate::currentDate();
    QCOMPARE(w->TxtTglPO()->date(), today);
    // The due date defaults to tomorrow, and its time box to tomorrow at 17:00.
    QCOMPARE(w->txtTglJtp()->date(), today.addDays(1));
    QCOMPARE(w->txtJamJtp()->dateTime(), QDateTime(today.addDays(1), QTime(17, 0, 0)));
    QCOMPARE(w->TxtNoInvoice()->text(), QString());
    QCOMPARE(w->TxtTglInvoice()->date(), today);
    QCOMPARE(w->txtDeliveryDate()->date(), today);
    // The blank window's tax rate is 10.
    QCOMPARE(w->TxtPPN()->text(), QStringLiteral("10"));
    for (QLineEdit *t : {w->txtTotQty(), w->TxtJumBru(), w->TxtJumDis(), w->TxtJumNetto(), w->TxtJumPPN(),
                         w->txtJumTotal(), w->TxtSaldo()})
        QCOMPARE(t->text(), QStringLiteral("0"));
    for (const char *l : {"lblPAID", "lblBILL", "lblTake", "lblCanceled"})
        QVERIFY2(w->label(QLatin1String(l))->isHidden(), l);
    QVERIFY(w->editor()->isHidden());
    QVERIFY(!w->chkCOD()->isChecked());
    QVERIFY(w->frmCari()->isHidden());
    // The criterion box holds 12 entries; the sixth, index 5, is the supplier invoice date.
    QCOMPARE(w->txtKreteria()->count(), 12);
    QCOMPARE(w->txtKreteria()->itemText(5), QStringLiteral("Date of Suplier Invoice"));
    // The blank row: sizes and factor 1, no line number.
    QCOMPARE(w->lines().lineCount(), 1);
    // The blank row starts with both sizes and its factor at 1, so a quantity keyed into it is
    // multiplied by 1 until a unit changes that.
    QCOMPARE(w->lines().line(0).panjang, 1.0);
    QCOMPARE(w->lines().line(0).lebar, 1.0);
    QCOMPARE(w->lines().line(0).faktor, 1.0);
    QCOMPARE(w->lines().line(0).itemKe, 0);
    // and "0" from the price to the remark, nothing under code, name, quantity and unit.
    for (int c : {LineModel::ColKode, LineModel::ColNama, LineModel::ColQty, LineModel::ColSatuan})
        QCOMPARE(cell(*w, 0, c), QString());
    for (int c : {LineModel::ColHarga, LineModel::ColSubTotal, LineModel::ColDisc, LineModel::ColAmount,
                  LineModel::ColMerk})
        QCOMPARE(cell(*w, 0, c), QStringLiteral("0"));
    // A new invoice: an empty entry row whose editor opens in "&Add" with quantity 1, price 0.
    w->New();
    // New on the blank window still leaves exactly one row, the empty entry row, and opening it
    // puts the editor into "&Add".
    QCOMPARE(w->lines().lineCount(), 1);
    w->editor()->openRow(0);
    QCOMPARE(w->editor()->bttnAddLine()->text(), QStringLiteral("&Add"));
    QVERIFY(prompter->asked.isEmpty());
}

void TestPurchaseInvoiceScreen::captionsByLanguage_data()
{
    QTest::addColumn<QString>("bahasa");
    // The eight captions are compared in this order against the label names listed in the test.
    QTest::addColumn<QStringList>("captions"); // LblOrder, LblTgl, LblCustomerID, lblSONo, lblShip1, lblShip3, LblPPN, lblJTP
    QTest::addColumn<QString>("numberHeading");
    QTest::newRow("EN") << "EN"
                        << QStringList{"P.O. Number", "P.O. Date", "Vendor", "Invoice Number", "Shiping Methods",
                                       "Shiping Address", "Tax(%)", "Due Date"}
                        << "P.O. Number";
    QTest::newRow("ID") << "ID"
                        << QStringList{"No. P.O.", "Tgl. P.O", "Suplier", "Nomor Faktur", "Cara Pengiriman",
                                       "Alamat Pengiriman", "Pajak(%)", "Tgl. JTP"}
                        << "No. P.O.";
    // Only "ID" in upper case gives Indonesian; "id" falls back to the English captions.
    QTest::newRow("id in lower case is English") << "id"
                        << QStringList{"P.O. Number", "P.O. Date", "Vendor", "Invoice Number", "Shiping Methods",
                                       "Shiping Address", "Tax(%)", "Due Date"}
                        << "P.O. Number";
}

void TestPurchaseInvoiceScreen::captionsByLanguage()
{
    WIDGETS_ONLY();
    QFETCH(QString, bahasa);
    QFETCH(QStringList, captions);
    QFETCH(QString, numberHeading);
    // The language is set before the window is built, as the captions are read while it loads.
    PurchaseFixture::setState(bahasa);
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    PurchaseFixture::book(tdb.db());
    auto w = makeScreen(tdb);
    const QStringList names{"LblOrder", "LblTgl", "LblCustomerID", "lblSONo", "lblShip1", "lblShip3", "LblPPN",
                            "lblJTP"};
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(w->label(names.at(i))->text(), captions.at(i));
    QCOMPARE(w->chkCOD()->text(), QStringLiteral("Cash On Delivery"));
    // The search is run so that its model has headers; column 2 is the number column the other
    // tests read too.
    w->Find();
    w->cmdExecute();
    QCOMPARE(w->searchModel()->horizontalHeaderItem(2)->text(), numberHeading);
}

// ---- Lines

void TestPurchaseInvoiceScreen::linesAndTotals_data()
{
    QTest::addColumn<int>("taxMode");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("total");
    // With tax added: 114,400 gross less 10,000 discount is 104,400 net, 10 % adds 10,440 for
    // 114,840; at 12 % the same net gives 104,400 x 1.12 = 116,928.
    QTest::addColumn<QString>("total12"); // after the rate became 12 %
    // The lines of keyThreePurchaseLines: gross 114,400.00, discount 10,000.00.
    QTest::newRow("tax added") << 2 << "104,400.00" << "10,440.00" << "114,840.00" << "116,928.00";
    // With tax included the total is the net, 104,400, and the tax is taken out of it: 104,400 /
    // 1.1 = 94,909.09, leaving 9,490.91. At 12 % the total stays 104,400.
    QTest::newRow("tax included") << 1 << "94,909.09" << "9,490.91" << "104,400.00" << "104,400.00";
}

void TestPurchaseInvoiceScreen::linesAndTotals()
{
    WIDGETS_ONLY();
    QFETCH(int, taxMode);
    QFETCH(QString, net);
    QFETCH(QString, tax);
    QFETCH(QString, total);
    QFETCH(QString, total12);
    // The tax mode is set in the application state before the window is made; 2 adds tax and 1
    // includes it, as the two rows show.
    PurchaseFixture::setState(QStringLiteral("EN"), taxMode);
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    PurchaseFixture::book(tdb.db());
    FakeStorage::Log log;
    auto w = makeScreen(tdb, Rights::all(), &log);
    w->New();

    keyThreePurchaseLines(*w);
    // keyThreePurchaseLines reports its own failures; returning here keeps the later checks from
    // running on a half-keyed grid.
    if (QTest::currentTestFailed())
        return;
    FrameIsiBarang *e = w->editor();
    QCOMPARE(w->TxtJumNetto()->text(), net);
    QCOMPARE(w->TxtJumPPN()->text(), tax);
    QCOMPARE(w->txtJumTotal()->text(), total);
    QCOMPARE(w->TxtSaldo()->text(), total);
    // The quantity total is each quantity times its factor: 2 BOX at 12, 3 at 1, and 1.5 PAK at 6
    // give 24 + 3 + 9 = 36.
    QCOMPARE(w->txtTotQty()->text(), QStringLiteral("36")); // 2 x 12 + 3 + 1.5 x 6

    // The stock unit: factor 1.
    e->openRow(0);
    // Changing the unit to the stock unit changes the factor shown in the editor to 1 before the
    // line is committed.
    e->TxtSatuan()->setText(QStringLiteral("PCS"));
    QCOMPARE(e->TxtUnit()->text(), QStringLiteral("1"));
    QVERIFY(e->commitLine());
    QCOMPARE(w->lines().line(0).faktor, 1.0);
    QCOMPARE(w->txtTotQty()->text(), QStringLiteral("14")); // 2 + 3 + 9
    e->openRow(0);
    e->TxtSatuan()->setText(QStringLiteral("BOX"));
    QVERIFY(e->commitLine());

    // Leaving the tax box recomputes by the document's mode.
    w->TxtPPN()->setText(QStringLiteral("12"));
    // Setting the text alone does not recompute; taxRateChanged applies the new rate to the totals
    // under the document's mode.
    w->taxRateChanged();
    QCOMPARE(w->txtJumTotal()->text(), total12);
    // The rate moves only tax and total, so gross stays 114,400.00.
    QCOMPARE(w->TxtJumBru()->text(), QStringLiteral("114,400.00"));

    // A line taken out by quantity 0 in "&Edit": left in the grid, out of the totals.
    e->openRow(1);
    QCOMPARE(e->bttnAddLine()->text(), QStringLiteral("&Edit"));
    // Quantity 0 keeps the line in the grid but out of the totals: gross falls from 114,400.00 to
    // 113,500.00, so this line counted 900.00.
    e->txtQty()->setText(QStringLiteral("0"));
    QVERIFY(e->commitLine());
    QCOMPARE(w->TxtJumBru()->text(), QStringLiteral("113,500.00"));

    // The store is handed the lines as the grid holds them, with the rate and mode.
    w->txtKodeSup()->setEditText(QStringLiteral("V001"));
    w->CariSupplier();
    // V001 is set and looked up so that the save passes the vendor check; the fake accepts it,
    // which ends keying.
    w->Save();
    QVERIFY(!w->keying());
    QCOMPARE(log.saved.size(), 1);
    QCOMPARE(log.saved.at(0).nPPN, 12.0);
    QCOMPARE(log.saved.at(0).typeTaxBeli, taxMode);
    QCOMPARE(log.saved.at(0).cashOnDelivery, true);
    const QList<PurchaseInvoiceLine> &l = log.savedLines.at(0);
    // All three grid lines are handed over, the zero-quantity one included, keeping its sizes 1.5
    // and 2; the empty entry row is not.
    QCOMPARE(l.size(), 3);
    QCOMPARE(l.at(0).unitFactor, 12.0);
    QCOMPARE(l.at(0).disc, 10000.0);
    QCOMPARE(l.at(1).qty, 0.0);
    QCOMPARE(l.at(1).panjang, 1.5);
    QCOMPARE(l.at(1).lebar, 2.0);
    QCOMPARE(l.at(2).qty, 1.5);
    // The unit is compared in upper case only, so the stored case does not matter; PAK keeps its
    // factor 6 and price 9000.
    QCOMPARE(l.at(2).satuan.toUpper(), QStringLiteral("PAK"));
    QCOMPARE(l.at(2).unitFactor, 6.0);
    QCOMPARE(l.at(2).harga, 9000.0);
}

void TestPurchaseInvoiceScreen::discountsReopenedUnchanged()
{
    WIDGETS_ONLY();
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    PurchaseFixture::book(tdb.db());
    auto w = makeScreen(tdb);
    w->New();
    // The shared helper runs its own discount checks on the window once New has opened an entry.
    test::discountsReopenedUnchanged(*w);
}

void TestPurchaseInvoiceScreen::editorRefusals_data()
{
    // The refusal rows are shared with the other purchase screens through the helper.
    editorRefusalRows();
}

void TestPurchaseInvoiceScreen::editorRefusals()
{
    WIDGETS_ONLY();
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    PurchaseFixture::book(tdb.db());
    auto w = makeScreen(tdb);
    w->New();
    // The helper is handed the prompter behind the scope so it can read the messages each refusal
    // shows.
    editorRefusal(*w, *prompter.operator->());
}

void TestPurchaseInvoiceScreen::orderTakenAndHandedOver()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    PurchaseFixture::book(db);
    orders(db);
    FakeStorage::Log log;
    auto w = makeScreen(tdb, Rights::all(), &log);
    // The number is only typed while browsing; the order is taken when New runs.
    w->TxtNoPO()->setText(QStringLiteral("01.24.00005"));
    // Typed while browsing, an open order shows nothing yet.
    QCOMPARE(w->txtKodeSup()->currentText(), QString());
    w->TxtKet()->setText(QStringLiteral("typed before"));
    w->New();
    QCOMPARE(w->TxtNoPO()->text(), QStringLiteral("01.24.00005"));
    QCOMPARE(w->txtKodeSup()->currentText(), QStringLiteral("V002"));
    QCOMPARE(w->txtNamaSup()->text(), QStringLiteral("Toko O'Neil"));
    QCOMPARE(w->TxtAlamat3()->text(), QStringLiteral("Blok D"));
    QCOMPARE(w->TxtTglPO()->date(), QDate(2024, 5, 6));
    // The order's date is 6 May 2024 and the due date comes up as 5 June, 30 days later.
    QCOMPARE(w->txtTglJtp()->date(), QDate(2024, 6, 5));
    QCOMPARE(w->TxtKet()->text(), QStringLiteral("stored note")); // the order's notes, as stored
    // The invoice takes the order's rate of 11 rather than the blank window's 10.
    QCOMPARE(w->TxtPPN()->text(), QStringLiteral("11"));          // the order's rate
    QCOMPARE(w->TxtNoInvoice()->text(), QString());
    // The lines in their order, as keyed; "Sub Total" = quantity x sizes x price.
    QCOMPARE(w->lines().lineCount(), 3); // two lines and the empty entry row
    QCOMPARE(cell(*w, 0, LineModel::ColKode), QStringLiteral("P1"));
    QCOMPARE(cell(*w, 0, LineModel::ColQty), QStringLiteral("2.5"));
    QCOMPARE(cell(*w, 0, LineModel::ColSubTotal), QStringLiteral("100,000.00"));
    QCOMPARE(cell(*w, 1, LineModel::ColDisc), QStringLiteral("10.00"));
    // 2.5 BOX at factor 12 plus 10 PCS at factor 1 gives 30 + 10 = 40.
    QCOMPARE(w->txtTotQty()->text(), QStringLiteral("40")); // 2.5 x 12 + 10
    // Totals worked out again for the invoice: the lines at the order's 11 %, tax added.
    QCOMPARE(w->TxtJumBru()->text(), QStringLiteral("100,200.00"));
    QCOMPARE(w->TxtJumPPN()->text(), QStringLiteral("11,020.90"));
    QCOMPARE(w->txtJumTotal()->text(), QStringLiteral("111,210.90"));

    // "&Edit" of the quantity alone keeps the ordered price, not the item's.
    FrameIsiBarang *e = w->editor();
    e->openRow(0);
    // The editor shows the order's price, 40,000.00, on this line.
    QCOMPARE(e->txtHarga()->text(), QStringLiteral("40,000.00"));
    e->txtQty()->setText(QStringLiteral("3"));
    // itemLookUp with the code unchanged must not reload the item's own price over the ordered
    // one.
    e->itemLookUp(); // leaving the item box unchanged refills nothing
    QVERIFY(e->commitLine());
    // Three BOX at the kept price: 3 x 40,000 = 120,000, with the factor still 12.
    QCOMPARE(cell(*w, 0, LineModel::ColSubTotal), QStringLiteral("120,000.00"));
    QCOMPARE(w->lines().line(0).faktor, 12.0);
    // A line added after the order's.
    QVERIFY(keyLine(*w, QStringLiteral("G2"), QStringLiteral("2"), {}, {}, {}, QStringLiteral("1"),
                    QStringLiteral("1")));

    // The supplier's invoice number and date are filled by hand; the order gives neither.
    w->TxtNoInvoice()->setText(QStringLiteral("SUP-1"));
    w->TxtTglInvoice()->setDate(QDate(2024, 5, 20));
    w->Save();
    QVERIFY(!w->keying());
    QCOMPARE(log.saved.size(), 1);
    const PurchaseInvoiceHeader &h = log.saved.at(0);
    QCOMPARE(h.noPO, QStringLiteral("01.24.00005"));
    QCOMPARE(h.cashOnDelivery, false);
    QCOMPARE(h.kodeSup, QStringLiteral("V002"));
    QCOMPARE(h.noFakSup, QStringLiteral("SUP-1"));
    QCOMPARE(h.tglFakturSup, QDate(2024, 5, 20));
    // The header carries the order's date, 6 May 2024, as the invoice date, and the order's COD
    // flag, false here.
    QCOMPARE(h.tglFaktur, QDate(2024, 5, 6));
    QCOMPARE(h.nPPN, 11.0);
    QCOMPARE(h.ket, QStringLiteral("stored note"));
    const QList<PurchaseInvoiceLine> &l = log.savedLines.at(0);
    QCOMPARE(l.size(), 3);
    QCOMPARE(l.at(0).qty, 3.0);
    QCOMPARE(l.at(0).harga, 40000.0);
    QCOMPARE(l.at(0).unitFactor, 12.0);
    QCOMPARE(l.at(1).disc, 10.0);
    // The added G2 line comes third, after the two lines taken from the order.
    QCOMPARE(l.at(2).kodeBrg, QStringLiteral("G2"));

    // A refused save keeps the entry.
    log.refuse = true;
    // Typed while keying is over: the previous save ended keying, so New takes this COD order
    // fresh.
    w->TxtNoPO()->setText(QStringLiteral("01.24.00008"));
    w->New();
    QVERIFY(w->keying());
    w->Save();
    // A refused save leaves keying on, so the entry can be saved again; the log still records the
    // attempt as the second save.
    QVERIFY(w->keying());
    QCOMPARE(log.saved.size(), 2);
    QCOMPARE(log.saved.last().cashOnDelivery, true); // the order's COD ticks the box
}

void TestPurchaseInvoiceScreen::storedInvoiceShown()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    PurchaseFixture::book(db);
    orders(db);
    auto w = makeScreen(tdb);
    // Typed into the box while browsing, an invoiced order's number shows its invoice at once.
    QTest::keyClicks(w->TxtNoPO(), QStringLiteral("01.24.00006"));
    // Typing key by key into the box is enough to show the invoice; no New and no leaving of the
    // box is needed.
    QCOMPARE(w->shownNumber(), QStringLiteral("01.24.00006"));
    QVERIFY(!w->keying());
    QCOMPARE(w->TxtNoPO()->text(), QStringLiteral("01.24.00006"));
    QCOMPARE(w->txtKodeSup()->currentText(), QStringLiteral("V001"));
    QCOMPARE(w->txtNamaSup()->text(), QStringLiteral("Sumber Makmur"));
    // The header shows the invoice's own date and time from the Faktur row, not the order's date.
    QCOMPARE(w->TxtTglPO()->date(), QDate(2024, 5, 10));                                   // TglFaktur
    QCOMPARE(w->TxtJamPO()->dateTime(), QDateTime(QDate(2024, 5, 10), QTime(14, 25, 0))); // JamTglFaktur
    QCOMPARE(w->TxtNoInvoice()->text(), QStringLiteral("SUP-9"));
    // With TglFakturSup stored as NULL, the supplier invoice date shows the invoice's date.
    QCOMPARE(w->TxtTglInvoice()->date(), QDate(2024, 5, 10)); // none stored: the invoice's date
    QCOMPARE(w->txtDeliveryDate()->date(), QDate(2024, 5, 10));
    QCOMPARE(w->txtShippingTerms()->text(), QStringLiteral("net 30"));
    QCOMPARE(w->TxtKet()->text(), QStringLiteral("invoice note"));
    QCOMPARE(w->TxtPPN()->text(), QStringLiteral("11"));
    QVERIFY(w->chkCOD()->isChecked());
    // COD on the invoice makes kind 1; the BILL mark shows and the PAID mark stays hidden.
    QCOMPARE(w->JenisFaktur(), 1);
    QVERIFY(!w->label(QStringLiteral("lblBILL"))->isHidden());
    QVERIFY(w->label(QStringLiteral("lblPAID"))->isHidden());
    // The lines in their order with no entry row; "Sub Total" = quantity x sizes x price.
    QCOMPARE(w->lines().lineCount(), 2);
    QCOMPARE(cell(*w, 0, LineModel::ColKode), QStringLiteral("P1"));
    QCOMPARE(cell(*w, 1, LineModel::ColSubTotal), QStringLiteral("4,500.00"));
    QCOMPARE(cell(*w, 1, LineModel::ColDisc), QStringLiteral("500.00"));
    QCOMPARE(cell(*w, 1, LineModel::ColMerk), QStringLiteral("kept"));
    // 1 BOX at factor 12 plus 3 PCS at factor 1 gives 15.
    QCOMPARE(w->txtTotQty()->text(), QStringLiteral("15")); // 1 x 12 + 3
    // A stored invoice shows its stored tax and total, 5,450.45 and 55,000.00, matching 55,000
    // with 11 % included: 55,000 / 1.11 = 49,549.55.
    QCOMPARE(w->TxtJumPPN()->text(), QStringLiteral("5,450.45"));
    QCOMPARE(w->txtJumTotal()->text(), QStringLiteral("55,000.00"));
    QCOMPARE(w->TxtSaldo()->text(), QStringLiteral("55,000.00"));

    // A number of no invoice of this branch leaves the screen as it was, the quantity total "0".
    QVERIFY(!w->CetakData(QStringLiteral("02.24.00009")));
    QCOMPARE(w->txtKodeSup()->currentText(), QStringLiteral("V001"));
    QCOMPARE(w->txtTotQty()->text(), QStringLiteral("0"));
    QVERIFY(prompter->asked.isEmpty());
}

// ---- The number box

void TestPurchaseInvoiceScreen::numberBoxWhileBrowsing()
{
    WIDGETS_ONLY();
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    PurchaseFixture::book(db);
    orders(db);
    auto w = makeScreen(tdb);
    // Leaving the box while browsing does nothing, whatever it holds.
    for (const char *typed : {"", "01.24.00005", "01.24.00099"}) {
        // numberLeft stands for leaving the box; while browsing it neither loads nor prompts,
        // whatever the box holds.
        w->TxtNoPO()->setText(QLatin1String(typed));
        w->numberLeft();
        QCOMPARE(w->txtKodeSup()->currentText(), QString());
        QVERIFY(!w->keying());
    }
    QVERIFY(prompter->asked.isEmpty());
    // A quote in the number is a plain character.
    w->TxtNoPO()->setText(QStringLiteral("01'24"));
    // With a quote in it the number matches nothing and nothing is shown, with no error.
    QCOMPARE(w->shownNumber(), QString());
}

void TestPurchaseInvoiceScreen::numberBoxWhileKeying_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("keying");
    QTest::addColumn<int>("jenis");
    QTest::addColumn<QString>("vendor");
    // An empty number is refused with a message but keying goes on as a direct purchase, kind 1.
    QTest::newRow("empty") << "" << "Please enter value of  P.O. Number..." << true << 1 << "";
    // A number no order bears while keying makes it a direct purchase under that number.
    QTest::newRow("no order: a direct purchase under it") << "01.24.X0099" << QString() << true << 1 << "";
    // An open order typed while keying is taken over: kind 2 and the order's vendor.
    QTest::newRow("an open order taken") << "01.24.00005" << QString() << true << 2 << "V002";
    QTest::newRow("an invoiced order: its invoice, the entry ends") << "01.24.00006" << QString() << false << 1
                                                                    << "V001";
    // Refused, the entry ends and the number shows what it stands for.
    QTest::newRow("a cancelled order refused") << "01.24.00007" << "The Order  was cancel ..." << false << 2
                                               << "V001";
}

void TestPurchaseInvoiceScreen::numberBoxWhileKeying()
{
    WIDGETS_ONLY();
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(bool, keying);
    QFETCH(int, jenis);
    QFETCH(QString, vendor);
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    PurchaseFixture::book(db);
    orders(db);
    auto w = makeScreen(tdb);
    w->New(); // a direct purchase
    QVERIFY(keyLine(*w, QStringLiteral("P1"), QStringLiteral("1")));
    w->TxtNoPO()->setText(typed);
    w->numberLeft();
    QCOMPARE(prompter->lastText(), message);
    QCOMPARE(w->keying(), keying);
    QCOMPARE(w->JenisFaktur(), jenis);
    QCOMPARE(w->txtKodeSup()->currentText(), vendor);
    // Only the direct-purchase row under a new number gets here: the number is kept, the line
    // keyed earlier is gone, and Save stays usable.
    if (keying && !typed.isEmpty() && vendor.isEmpty()) {
        QCOMPARE(w->TxtNoPO()->text(), typed); // kept, the lines gone
        QCOMPARE(w->lines().lines().size(), 0);
        QVERIFY(usable(*w, QStringLiteral("bttnOk")));
    }
}

// An order is billed by its own company and branch only: another's number is
// refused at New and on leaving the box, and the window stays as it was.
void TestPurchaseInvoiceScreen::orderOfAnotherBranchRefused_data()
{
    QTest::addColumn<QString>("number");
    QTest::newRow("another branch") << "02.24.00009";
    QTest::newRow("another company") << "01.24.00010";
}

void TestPurchaseInvoiceScreen::orderOfAnotherBranchRefused()
{
    QFETCH(QString, number);
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    PurchaseFixture::book(db);
    orders(db);
    // A sixth order with branch 01 but company 002, to be refused like the other branch's order.
    PurchaseFixture::order(db, {QStringLiteral("01.24.00010"), QStringLiteral("V001"), QStringLiteral("01")});
    PurchaseFixture::orderLine(db, QStringLiteral("01.24.00010"), 1, QStringLiteral("P1"), 1, QStringLiteral("BOX"), 100);
    db.exec(QStringLiteral("UPDATE PO SET KodePerusahaan = '002' WHERE NoPO = '01.24.00010'"));
    // The expected message is the application's own not-found text, read from the state rather
    // than written out.
    const QString notFound = AppState::instance().PesanTidakAda;
    auto w = makeScreen(tdb);

    // New with the number typed while browsing: told, nothing started.
    const int rows = w->lines().lineCount();
    w->TxtKet()->setText(QStringLiteral("typed before"));
    w->TxtNoPO()->setText(number);
    w->New();
    // A single prompt; kind stays 0 and the typed notes, number and blank first row stay as they
    // were.
    QCOMPARE(prompter->asked.size(), 1);
    QCOMPARE(prompter->lastText(), notFound);
    QVERIFY(!w->keying());
    QCOMPARE(w->JenisFaktur(), 0);
    QCOMPARE(w->TxtNoPO()->text(), number);
    QCOMPARE(w->TxtKet()->text(), QStringLiteral("typed before"));
    QCOMPARE(w->txtKodeSup()->currentText(), QString());
    QCOMPARE(w->lines().lineCount(), rows);
    QVERIFY(w->lines().line(0).isBlank());

    // Leaving the box while keying a direct purchase: told, the entry kept.
    w->TxtNoPO()->clear();
    w->New();
    QVERIFY(w->keying());
    QVERIFY(keyLine(*w, QStringLiteral("P1"), QStringLiteral("1")));
    const int keyed = w->lines().lineCount();
    w->TxtNoPO()->setText(number);
    w->numberLeft();
    // The second prompt: keying goes on, kind stays 1 and the keyed P1 line stays, with the
    // refused number left in the box.
    QCOMPARE(prompter->asked.size(), 2);
    QCOMPARE(prompter->lastText(), notFound);
    QVERIFY(w->keying());
    QCOMPARE(w->JenisFaktur(), 1);
    QCOMPARE(w->lines().lineCount(), keyed);
    QCOMPARE(w->lines().line(0).kodeBrg, QStringLiteral("P1"));
    QCOMPARE(w->TxtNoPO()->text(), number);
    // The other branch's order is left as it stands, billed by nobody.
    QVERIFY(!Db::toBool(db.scalar(QStringLiteral("SELECT BILL FROM PO WHERE NoPO = ?"), {number})));
    // Neither refusal wrote anything: the order is not billed and no invoice row exists under its
    // number.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Faktur WHERE NoFaktur = ?"), {number}).toInt(), 0);
}

// ---- Save

void TestPurchaseInvoiceScreen::saveChecks_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("message");
    // An empty number is refused before the vendor is checked, as the message names the number.
    QTest::newRow("no number") << "" << "" << "Please enter value of  P.O. Number...";
    // Blanks count as no number even with a vendor given.
    QTest::newRow("blanks for a number") << "  " << "V001" << "Please enter value of  P.O. Number...";
    QTest::newRow("no vendor") << "01.24.00099" << "" << "Please enter value of  Vendor...";
    QTest::newRow("saved") << "01.24.00099" << "V001" << QString();
}

void TestPurchaseInvoiceScreen::saveChecks()
{
    WIDGETS_ONLY();
    QFETCH(QString, number);
    QFETCH(QString, vendor);
    QFETCH(QString, message);
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    PurchaseFixture::book(tdb.db());
    FakeStorage::Log log;
    auto w = makeScreen(tdb, Rights::all(), &log);
    w->New();
    QVERIFY(keyLine(*w, QStringLiteral("P1"), QStringLiteral("1")));
    // The editor is opened on the entry row so that the save can be seen to close it.
    w->editor()->openRow(1);
    w->TxtNoPO()->setText(number);
    w->txtKodeSup()->setEditText(vendor);
    w->Save();
    QVERIFY(w->editor()->isHidden()); // closed whatever the checks say
    QCOMPARE(prompter->lastText(), message);
    // A refusal keeps keying; only the accepted row reaches the fake store and returns to browsing
    // with Add usable.
    QCOMPARE(w->keying(), !message.isEmpty());
    QCOMPARE(log.saved.size(), message.isEmpty() ? 1 : 0);
    if (message.isEmpty()) {
        QVERIFY(w->TxtNoPO()->isEnabled());
        QVERIFY(usable(*w, QStringLiteral("bttnAdd")));
    }
}

void TestPurchaseInvoiceScreen::orderWindowKeyingIsLeftAlone()
{
    WIDGETS_ONLY();
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    PurchaseFixture::book(db);
    orders(db);
    // A purchase order window opened first and left keying, so the invoice window's commands can
    // be seen not to touch it.
    PurchasesOrder order(ScreenContext{&db, Rights::all(), QStringLiteral("T06"), QStringLiteral("Purchasing Order")});
    order.Load();
    order.New();
    QCOMPARE(order.ModeBeli(), 1);
    FakeStorage::Log log;
    auto w = makeScreen(tdb, Rights::all(), &log);
    // Taking an order, cancelling, starting a direct purchase, saving and closing all run while
    // the other window keys.
    w->TxtNoPO()->setText(QStringLiteral("01.24.00005"));
    w->New();
    w->Cancel();
    w->New();
    w->txtKodeSup()->setEditText(QStringLiteral("V001"));
    w->Save();
    QCOMPARE(log.saved.size(), 1);
    w->close();
    // The order window still keys its own order.
    QCOMPARE(order.ModeBeli(), 1);
    // The order window is still keying with mode 1 and its add button still showing.
    QVERIFY(order.keying());
    QVERIFY(!order.editor()->bttnAddLine()->isHidden());
}

void TestPurchaseInvoiceScreen::closingDropsTheInvoiceBeingKeyed()
{
    WIDGETS_ONLY();
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    PurchaseFixture::book(db);
    orders(db);
    FakeStorage::Log log;
    auto w = makeScreen(tdb, Rights::all(), &log);
    // The window is shown before it is closed.
    w->show();
    w->TxtNoPO()->setText(QStringLiteral("01.24.00005"));
    w->New();
    w->txtKodeSup()->setEditText(QStringLiteral("V001"));
    QVERIFY(w->keying());
    // Closing while keying asks nothing and saves nothing; it ends keying and hides the editor.
    w->close();
    // Nothing asked, nothing saved, the window back to browsing with its editor shut.
    QVERIFY(prompter->asked.isEmpty());
    QVERIFY(log.saved.isEmpty());
    QVERIFY(!w->keying());
    QVERIFY(w->editor()->isHidden());
}

// ---- Find

void TestPurchaseInvoiceScreen::search_data()
{
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("message");
    // Orders sorted by vendor, then number: V001 has 01.24.00006 and 01.24.00007, then V002 with
    // 00005, V003 with 00008, and V009 with 02.24.00009.
    const QStringList all{"01.24.00006", "01.24.00007", "01.24.00005", "01.24.00008", "02.24.00009"};
    QTest::newRow("nothing chosen: every order, by vendor and number") << "" << "" << QStringList{} << all
                                                                       << QString();
    // The number criterion matches a part of the number, so ".24.0000" finds the orders of both
    // branches.
    QTest::newRow("number, any branch") << "PO. Number" << ".24.0000" << QStringList{} << all << QString();
    // The criterion is matched whatever its case and surrounding blanks.
    QTest::newRow("criterion typed in lower case") << "  po. number " << "0005" << QStringList{}
                                                   << QStringList{"01.24.00005"} << QString();
    QTest::newRow("a quote") << "Supplier Name" << "o'n" << QStringList{} << QStringList{"01.24.00005"}
                             << QString();
    // The percent sign is searched for as itself, not as a pattern; "100%" finds only 01.24.00008.
    QTest::newRow("percent is a character") << "Supplier Name" << "100%" << QStringList{}
                                            << QStringList{"01.24.00008"} << QString();
    QTest::newRow("percent alone") << "Supplier Name" << "0%" << QStringList{} << QStringList{"01.24.00008"}
                                   << QString();
    // The date is typed day first: 07/05/2024 is 7 May, the date of 01.24.00006.
    QTest::newRow("order date") << "PO. Date" << "07/05/2024" << QStringList{} << QStringList{"01.24.00006"}
                                << QString();
    // Text that is no date gives a message and no rows.
    QTest::newRow("a date that is no date") << "PO. Date" << "soon" << QStringList{} << QStringList{}
                                            << "Invalid date format,\nExample : ";
    QTest::newRow("billed box") << "" << "" << QStringList{"chkBill"} << QStringList{"01.24.00006"} << QString();
    QTest::newRow("billed or paid") << "" << "" << QStringList{"chkBill", "chkPaid"}
                                    << QStringList{"01.24.00006"} << QString();
    // The un-billing criterion leaves out 01.24.00006, the only billed order, and keeps the
    // vendor-then-number order.
    QTest::newRow("un-billing criterion") << "UN-Billing" << "" << QStringList{}
                                          << QStringList{"01.24.00007", "01.24.00005", "01.24.00008", "02.24.00009"}
                                          << QString();
    // Names holding "a" that are not billed: 01.24.00005 drops out, so its vendor's name must hold
    // no "a", and 01.24.00006 drops out as billed.
    QTest::newRow("name and un-billed") << "Supplier Name" << "a" << QStringList{"chkUnBill"}
                                        << QStringList{"01.24.00007", "01.24.00008", "02.24.00009"}
                                        << QString();
}

void TestPurchaseInvoiceScreen::search()
{
    QFETCH(QString, criterion);
    QFETCH(QString, value);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, numbers);
    QFETCH(QString, message);
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    PurchaseFixture::book(db);
    orders(db);
    auto w = makeScreen(tdb);
    w->Find();
    QVERIFY(!w->frmCari()->isHidden());
    w->txtKreteria()->setEditText(criterion);
    w->txtValue()->setText(value);
    for (const QString &b : boxes)
        w->statusBox(b)->setChecked(true);
    w->cmdExecute();
    // startsWith lets the date row give only the start of its message; the rest of it, the
    // example, is not compared.
    QVERIFY(prompter->lastText().startsWith(message));
    QStringList found;
    // Column 2 of the search model holds the order number.
    for (int r = 0; r < w->searchModel()->rowCount(); ++r)
        found << w->searchModel()->index(r, 2).data().toString();
    QCOMPARE(found, numbers);
}

void TestPurchaseInvoiceScreen::searchRowTaken()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    PurchaseFixture::book(db);
    orders(db);
    auto w = makeScreen(tdb);
    w->Find();
    w->cmdExecute();
    // Opens the search again, makes the row with the given number current, and closes it; cmdTutup
    // loads the current row.
    auto take = [&w](const QString &number) {
        w->Find();
        for (int r = 0; r < w->searchModel()->rowCount(); ++r)
            if (w->searchModel()->index(r, 2).data().toString() == number)
                w->grdCari()->setCurrentIndex(w->searchModel()->index(r, 0));
        // Closing the search hides its frame and shows the selected order.
        w->cmdTutup();
        QVERIFY(w->frmCari()->isHidden());
    };
    // An open order is shown as it stands, browsing.
    take(QStringLiteral("01.24.00005"));
    QCOMPARE(w->txtKodeSup()->currentText(), QStringLiteral("V002"));
    QCOMPARE(w->lines().lineCount(), 2);
    QCOMPARE(w->shownNumber(), QStringLiteral("01.24.00005"));
    QVERIFY(!w->keying());
    // An invoiced order comes up as its invoice.
    take(QStringLiteral("01.24.00006"));
    QCOMPARE(w->TxtNoInvoice()->text(), QStringLiteral("SUP-9"));
    QCOMPARE(w->TxtKet()->text(), QStringLiteral("invoice note"));
    // A cancelled order is shown with its mark.
    take(QStringLiteral("01.24.00007"));
    QVERIFY(!w->label(QStringLiteral("lblCanceled"))->isHidden());
    // Another branch's order: a blank screen with the number.
    take(QStringLiteral("02.24.00009"));
    QCOMPARE(w->TxtNoPO()->text(), QStringLiteral("02.24.00009"));
    QCOMPARE(w->txtKodeSup()->currentText(), QString());
    QCOMPARE(w->txtTotQty()->text(), QStringLiteral("0"));
    // Another branch's order leaves nothing shown, so shownNumber is empty although the box holds
    // the number.
    QCOMPARE(w->shownNumber(), QString());
    QVERIFY(prompter->asked.isEmpty());
}

// ---- Print

void TestPurchaseInvoiceScreen::printReadBack()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    PurchaseFixture::book(db);
    orders(db);
    AppState &a = AppState::instance();
    a.HeaderNamaPerusahaan = QStringLiteral("PT LUMERAK");
    a.FolderReport = AppPaths::sourceReportRoot();
    QTemporaryDir dir;
    QStringList produced;
    QList<ReportRequest> requests;
    bool fail = false;
    // Stands in for the print launcher: it writes a numbered PDF, keeps its text and the request,
    // and returns false when fail is set or the report renders no pages.
    auto toPdf = [&](const ReportRequest &r) {
        if (fail)
            return false;
        const QString path = dir.filePath(QString::number(produced.size()) + QStringLiteral(".pdf"));
        if (CetakLaporan::renderToPdf(db, r, path) < 1)
            return false;
        produced << squeezed(pdfText(path));
        requests << r;
        return true;
    };
    auto w = makeScreen(tdb);
    w->setPrintLauncher(toPdf);
    // Reads the PRINT flag stored on the order.
    auto printed = [&db](const char *number) {
        return Db::toBool(db.scalar(QStringLiteral("SELECT PRINT FROM PO WHERE NoPO = ?"), {QLatin1String(number)}));
    };

    // Nothing shown: nothing printed.
    w->Print();
    // With nothing shown, Print only says "Record(s) not found ..." and renders nothing.
    QCOMPARE(prompter->lastText(), QStringLiteral("Record(s) not found ..."));
    QVERIFY(produced.isEmpty());

    // The order shown, whatever the box says meanwhile.
    w->Find();
    w->cmdExecute();
    for (int r = 0; r < w->searchModel()->rowCount(); ++r)
        if (w->searchModel()->index(r, 2).data().toString() == QLatin1String("01.24.00005"))
            w->grdCari()->setCurrentIndex(w->searchModel()->index(r, 0));
    w->cmdTutup();
    // Typing another number after the search changes the box only; the order shown stays
    // 01.24.00005, and that is what prints.
    w->TxtNoPO()->setText(QStringLiteral("01.24.00008"));
    QCOMPARE(w->shownNumber(), QStringLiteral("01.24.00005"));
    // A failing report leaves the order unprinted.
    fail = true;
    // A failed print leaves the PRINT flag unset.
    w->Print();
    QVERIFY(!printed("01.24.00005"));
    fail = false;
    // One PDF: the company header, the vendor's name, and the lines in their order, P1 before S3,
    // with no "[REPRINT]" on a first print.
    w->Print();
    QCOMPARE(produced.size(), 1);
    QCOMPARE(requests.last().windowTitle, QStringLiteral("Print Faktur"));
    QCOMPARE(requests.last().values.value(0).toString(), QStringLiteral("01.24.00005"));
    QVERIFY2(produced.last().contains(QStringLiteral("PT LUMERAK")), qPrintable(produced.last()));
    QVERIFY(produced.last().contains(QStringLiteral("Toko O'Neil")));
    QVERIFY(produced.last().indexOf(QStringLiteral("Item P1")) < produced.last().indexOf(QStringLiteral("Item S3")));
    QVERIFY(!produced.last().contains(QStringLiteral("[REPRINT]")));
    // Only the order printed gets its flag; 01.24.00008, typed into the box, stays unprinted.
    QVERIFY(printed("01.24.00005"));
    QVERIFY(!printed("01.24.00008"));
    // A second print of the same order carries "[REPRINT]".
    w->Print();
    QVERIFY2(produced.last().contains(QStringLiteral("[REPRINT]")), qPrintable(produced.last()));
    QVERIFY(!produced.last().contains(QStringLiteral("[BILL]")));

    // An invoice shown: its order, marked billed.
    w->TxtNoPO()->setText(QStringLiteral("01.24.00006"));
    w->Print();
    // An invoiced order's print gets " [BILL]" as its last parameter, and the mark shows in the
    // PDF.
    QCOMPARE(requests.last().parameters.last().value.toString(), QStringLiteral(" [BILL]"));
    QVERIFY(produced.last().contains(QStringLiteral("[BILL]")));

    // A cancelled order is refused.
    const int before = int(produced.size());
    // SalinData shows the cancelled order; Print then refuses it with a message, produces no PDF
    // and leaves PRINT unset.
    QVERIFY(w->SalinData(QStringLiteral("01.24.00007")));
    w->Print();
    QCOMPARE(prompter->lastText(), QStringLiteral("The Order  was cancel ..."));
    QCOMPARE(int(produced.size()), before);
    QVERIFY(!printed("01.24.00007"));

    // A window without the print right prints nothing.
    auto denied = makeScreen(tdb, Rights{true, true, true, true, false});
    // Without the print right the window never calls the launcher, so no PDF is added.
    denied->setPrintLauncher(toPdf);
    denied->TxtNoPO()->setText(QStringLiteral("01.24.00006"));
    denied->Print();
    QCOMPARE(int(produced.size()), before);
}

// ---- The factor a saved line leaves

void TestPurchaseInvoiceScreen::factorReadByTheStockEffects_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("width");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("onHand");
    // BOX is P1's unit at factor 12: 2 x 12 = 24 in stock.
    QTest::newRow("purchase unit") << "P1" << "BOX" << "2" << QString() << QString() << 12.0 << 24.0;
    QTest::newRow("stock unit") << "P1" << "pcs" << "5" << QString() << QString() << 1.0 << 5.0;
    QTest::newRow("sales unit") << "P1" << "PAK" << "3" << QString() << QString() << 6.0 << 18.0;
    // Sizes give factor 1, yet stock counts quantity x length x width: 3 x 1.5 x 2 = 9.
    QTest::newRow("sizes") << "G2" << "M2" << "3" << "1.5" << "2" << 1.0 << 9.0;
    // A fractional quantity goes into stock whole: 1.5 x 100 = 150.
    QTest::newRow("fractional quantity") << "S3" << "BOX" << "1.5" << QString() << QString() << 100.0 << 150.0;
}

void TestPurchaseInvoiceScreen::factorReadByTheStockEffects()
{
    QFETCH(QString, code);
    QFETCH(QString, unit);
    QFETCH(QString, qty);
    QFETCH(QString, length);
    QFETCH(QString, width);
    QFETCH(double, factor);
    QFETCH(double, onHand);
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    PurchaseFixture::book(db);
    auto w = makeScreen(tdb); // the registered store
    w->New();
    const QString proposed = w->TxtNoPO()->text();
    w->txtKodeSup()->setEditText(QStringLiteral("0811"));
    w->CariSupplier();
    // The line is keyed at price 1000, with the sizes given only in the G2 row.
    QVERIFY(keyLine(*w, code, qty, {}, unit, QStringLiteral("1000"), length, width));
    QCOMPARE(w->lines().line(0).faktor, factor);
    w->Save();
    QVERIFY2(!w->keying(), qPrintable(prompter->lastText()));
    // The registered store saves under the number proposed at New.
    QCOMPARE(w->TxtNoPO()->text(), proposed);
    // Qty2 on the saved line holds the factor, and QtySisa and OnHand both expect quantity x
    // factor x sizes.
    QCOMPARE(Db::toDouble(db.scalar(QStringLiteral("SELECT Qty2 FROM FakturDetail WHERE NoFaktur = ?"), {proposed})),
             factor);
    QCOMPARE(Db::toDouble(db.scalar(QStringLiteral("SELECT QtySisa FROM FakturDetail WHERE NoFaktur = ?"),
                                    {proposed})),
             onHand);
    QCOMPARE(Db::toDouble(db.scalar(QStringLiteral("SELECT OnHand FROM Produk WHERE KodeBrg = ?"), {code})), onHand);
    QVERIFY(Db::toBool(db.scalar(QStringLiteral("SELECT COD FROM Faktur WHERE NoFaktur = ?"), {proposed})));
    // Shown again as keyed: the line's unit, quantity and factor.
    QCOMPARE(w->shownNumber(), proposed);
    QCOMPARE(w->lines().lineCount(), 1);
    QCOMPARE(w->lines().line(0).faktor, factor);
    QCOMPARE(cell(*w, 0, LineModel::ColQty), qty);
    // The quantity total leaves the sizes out: for G2 it is qRound(3 x 1) = 3, while stock took 9.
    QCOMPARE(w->txtTotQty()->text(), QString::number(qRound(qty.toDouble() * factor)));
}

// QTEST_MAIN only needs the class declared above; the slots defined after it still run in the same
// program.
QTEST_MAIN(TestPurchaseInvoiceScreen)
// A stored invoice shown, then the search open with every invoice found, in
// either language: nothing cut off at 1366 x 768.
void TestPurchaseInvoiceScreen::lookAtLaptopSize_data()
{
    QTest::addColumn<QString>("bahasa");
    QTest::newRow("English") << QStringLiteral("EN");
    QTest::newRow("Indonesian") << QStringLiteral("ID");
}

void TestPurchaseInvoiceScreen::lookAtLaptopSize()
{
    WIDGETS_ONLY();
    QFETCH(QString, bahasa);
    PurchaseFixture::setState(bahasa);
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    PurchaseFixture::book(tdb.db());
    orders(tdb.db());
    auto w = makeScreen(tdb);
    // The window is laid out at 1366 x 768 before anything is shown.
    layOutAtLaptopSize(w.get());
    QVERIFY(w->CetakData(QStringLiteral("01.24.00006")));
    QApplication::processEvents();
    // cutOff lists whatever is cut off at this size; an empty list means everything fits, both for
    // the invoice shown and for the open search.
    QCOMPARE(cutOff(w.get()), QStringList());
    saveShot(w.get(), QStringLiteral("purchase-invoice-shown-") + bahasa);
    w->Find();
    w->cmdExecute();
    QApplication::processEvents();
    // The search must find at least one order, so the check covers a filled grid and not an empty
    // one.
    QVERIFY(w->searchModel()->rowCount() > 0);
    QCOMPARE(cutOff(w.get()), QStringList());
    saveShot(w.get(), QStringLiteral("purchase-invoice-search-") + bahasa);
}

#include "tst_purchaseinvoicescreen.moc"
