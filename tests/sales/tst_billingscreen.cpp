// The sales-invoice window driven through its widgets: the toolbar by the
// window's rights, New and its number, lines with a promotion, a changed line
// without the quantity check and "." taking a line out, the tax rate and cash
// on delivery, the customer look-ups and the hand-back, a stored invoice shown,
// the number box's rules, an order copied in with its down payment, and the
// save with cash on delivery going on to the payment.
#include "core/Formats.h"
#include "core/ScreenRegistry.h"
#include "core/TypedNumber.h"
#include "masterdata/CustomerLookUpTarget.h"
#include "sales/Billing.h"
#include "sales/ReceiptStore.h"
#include "sales/SalesOrder.h"
#include "core/Formats.h"
#include <QSqlQuery>
#include "tests/sales/SalesFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Builds an invoice window on the test database under menu id T03 and calls Load before handing it
// out, since every test reads its boxes right away; rights default to all, so only toolbarByRights
// and cancelledInvoiceHasNoPaid narrow them.
std::unique_ptr<Billing> makeScreen(TestDatabase &tdb, Rights rights = Rights::all())
{
    auto w = std::make_unique<Billing>(ScreenContext{&tdb.db(), rights, QStringLiteral("T03"),
                                                     QStringLiteral("Sales Invoice")});
    w->Load();
    return w;
}

// Counts a toolbar button as shown only when it exists, is not hidden and is enabled; a name with
// no such child is not shown. isHidden is used rather than isVisible because the window itself is
// never shown, and isVisible would be false for every child of an unshown window.
bool shownButton(QWidget &w, const char *name)
{
    auto *b = w.findChild<QToolButton *>(QLatin1String(name));
    return b && !b->isHidden() && b->isEnabled();
}

// Keys one line the way a user would, in the fixed order code, item look-up, quantity, sizes,
// option, discount, then commit, and returns whether the editor took the line. Each optional box
// is touched only when its argument is not null, so passing an empty but non-null string such as
// QStringLiteral("") clears that box instead of leaving it alone.
bool keyLine(Billing &w, const QString &code, const QString &qty, const QString &discount = {},
             const QString &option = {}, const QString &length = {}, const QString &width = {})
{
    FrameIsiBarang *e = w.editor();
    // The last row is the blank entry row, so opening lineCount() - 1 adds a new line instead of
    // changing an existing one.
    e->openRow(w.lines().lineCount() - 1);
    e->TxtKodeBrg()->setEditText(code);
    // The look-up runs before the quantity is typed, so whatever it fills in for the item is in
    // place when the quantity and sizes go in.
    e->itemLookUp();
    e->txtQty()->setText(qty);
    if (!length.isNull())
        e->txtPcs()->setText(length);
    if (!width.isNull())
        e->txtPCS2()->setText(width);
    if (!option.isNull()) {
        // The option is only read when its check box is ticked, so the box is ticked first and
        // optionChosen is called after the text is set.
        e->chkOpsi()->setChecked(true);
        e->txtOpsi()->setEditText(option);
        e->optionChosen();
    }
    if (!discount.isNull()) {
        e->TxtDis()->setText(discount);
        // Setting the text alone is not enough: setDiscountTyped is called with the same string,
        // so the editor is told the discount was typed as well as seeing it in the box.
        e->setDiscountTyped(discount);
    }
    return e->commitLine();
}

// With LUMERAK_SHOTS set to a folder, the screen as it stands is saved there
// as a picture, to look at what the user sees.
void shot(QWidget *w, const QString &name)
{
    // An unset or empty variable skips the picture, so normal runs write no files.
    const QString dir = qEnvironmentVariable("LUMERAK_SHOTS");
    if (!dir.isEmpty()) {
        // A fixed size keeps pictures from different runs comparable; grab renders the widget even
        // though it was never shown.
        w->resize(1200, 700);
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

// Reads a grid cell as the line model formats it, so expectations compare against the displayed
// text, for example "200.00", not against raw numbers.
QString cell(Billing &w, int row, int column)
{
    return w.lines().cellText(row, column);
}

// Holds the header values of one invoice written straight into the database; the defaults describe
// an open, unpaid invoice of customer C002 with a total of 550 and tax mode 2, and each test
// changes only the fields it checks.
struct StoredInvoice {
    QString no;
    QString kodeCus = QStringLiteral("C002");
    QVariant tglOrder;     // null: the invoice date shows
    QString ket = QStringLiteral("Stored notes");
    QString kodeSales = QStringLiteral("K02");
    bool canceled = false, paid = false, qc = false, cod = false, express = false;
    double total = 550, bayar = 0;
    int typeTax = 2;
};

// Writes one Invoice row with fixed amounts Bruto 500, Netto 500, PPN 50 and Expres 20, date 3
// June 2024 at 9:30, order number 01.24.00007, company 001, branch 01, BILL true and TAKE false.
// Saldo is derived as total less bayar: the defaults give 550 - 0 = 550, and storedInvoiceShown
// with bayar 50 expects 500.
void storeInvoice(Db &db, const StoredInvoice &s)
{
    // A null order date is bound as a null QVariant of type QDate rather than an untyped QVariant,
    // so the parameter is still given a date type.
    db.exec(QStringLiteral("INSERT INTO Invoice (NoInvoice, TglInvoice, JamTglInvoice, CusPO, TglOrder, TglJtp, KodeCus, "
                           "Ket, Bruto, Disc, Netto, PPN, Expres, Total, Bayar, Saldo, TypeTaxJual, KodeSales, PAID, "
                           "QC, TAKE, EXPRESS, CANCELED, BILL, COD, KodePerusahaan, KodeCabang) "
                           "VALUES (?, ?, ?, ?, ?, NULL, ?, ?, 500, 0, 500, 50, 20, ?, ?, ?, ?, ?, ?, ?, FALSE, ?, ?, "
                           "TRUE, ?, '001', '01')"),
            {s.no, QDate(2024, 6, 3), QDateTime(QDate(2024, 6, 3), QTime(9, 30)), QStringLiteral("01.24.00007"),
             s.tglOrder.isNull() ? QVariant(QMetaType::fromType<QDate>()) : s.tglOrder, s.kodeCus, s.ket, s.total,
             s.bayar, s.total - s.bayar, s.typeTax, s.kodeSales, s.paid, s.qc, s.express, s.canceled, s.cod});
}

// Writes one InvoiceDetail row whose Bruto and Total are both harga x qty x panjang x lebar; Qty2
// is stored beside them but takes no part in the amount. For B2 at 10 with sizes 2 and 3 that is
// 10 x 1 x 2 x 3 = 60, the 60.00 storedInvoiceShown expects. urut becomes NoUrutNota, which orders
// the lines on screen.
void storeInvoiceLine(Db &db, const QString &no, int urut, const QString &kode, double qty, double qty2,
                      double harga, double panjang = 1, double lebar = 1, const QString &unit = QStringLiteral("PCS"))
{
    db.exec(QStringLiteral("INSERT INTO InvoiceDetail (NoInvoice, KodeBrg, Diskripsi, Qty, Satuan, Harga, Panjang, Lebar, "
                           "Qty2, HargaExpress, Bruto, Disc, Total, ItemMerk, ItemRemark, SpecialPrice, OriginalPrice, "
                           "NoUrutNota, ItemKe, ItemTotal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0, ?, 'MERK', "
                           "'REMARK', '', ?, ?, 1, 1)"),
            {no, kode, kode + QStringLiteral(" item"), qty, unit, harga, panjang, lebar, qty2, harga * qty * panjang * lebar,
             harga * qty * panjang * lebar, harga, urut});
}

// Records each invoice number the window hands to its payment dialog, so a test can count how
// often the dialog would open and for which invoice. The lambda keeps a pointer to the spy, so the
// spy has to outlive every call through the returned dialog.
class PaymentSpy {
public:
    QStringList numbers;
    Billing::PaymentDialog dialog()
    {
        return [this](Db &, const QString &number, const QString &, const QString &, const Rights &) {
            numbers << number;
        };
    }
};

} // namespace

// Each private slot is a QtTest case; a slot named X_data supplies the rows that slot X runs once
// per row.
class TestBillingScreen : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before each test function and each of its data rows, so every run starts
    // from SalesFixture::setState even when an earlier test wrote AppState fields such as
    // TipePPNJual or PersenExpress.
    void init() { SalesFixture::setState(); }

    void toolbarByRights_data();
    void toolbarByRights();
    void newTakesTheNextNumber();
    void linesWithPromotionEditAndRemoval();
    void taxRateAndCashOnDelivery();
    void lineEditorTakesPlainNumbers_data();
    void lineEditorTakesPlainNumbers();
    void shownTotalsAreWhatTheSaveStores_data();
    void shownTotalsAreWhatTheSaveStores();
    void customerLookUpsAndHandBack();
    void storedInvoiceShown();
    void cancelledInvoiceHasNoPaid();
    void numberBoxRules();
    void orderCopiedIn();
    void orderRefused_data();
    void orderRefused();
    void orderWindowLeavesTheEntryAlone();
    void saveWithCashOnDeliveryGoesOnToPayment();
    void cancelAndDeleteBill();
    void cancelBillOn_data();
    void cancelBillOn();
    void shownAsKeyed_data();
    void shownAsKeyed();
    void paidThenUnPaid();
    void refusedByAnotherWorkstationShowsTheStoredInvoice_data();
    void typedStaffCodeIsFoundOrRefused_data();
    void typedStaffCodeIsFoundOrRefused();
    void refusedByAnotherWorkstationShowsTheStoredInvoice();
};

// The Rights initialiser lists five flags; from the rows, the first goes with Find, the second
// with Add and Paid, the fourth with both cancel and delete buttons and the fifth with Print.
// bttnClose is expected in every row, and with all rights the keying-only buttons Edit, Ok and
// Cancel stay hidden while browsing.
void TestBillingScreen::toolbarByRights_data()
{
    QTest::addColumn<Rights>("rights");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    const QStringList all{"bttnAdd", "bttnBayar", "bttnDelete", "bttnhapus", "bttnFind", "bttnPrint", "bttnClose"};
    QTest::newRow("all") << Rights::all() << all << QStringList{"bttnEdit", "bttnOk", "bttnCancel", "bttnMarker"};
    QTest::newRow("view only") << Rights{true, false, false, false, false} << QStringList{"bttnFind", "bttnClose"}
                               << QStringList{"bttnAdd", "bttnBayar", "bttnDelete", "bttnhapus", "bttnPrint"};
    QTest::newRow("add") << Rights{false, true, false, false, false} << QStringList{"bttnAdd", "bttnBayar", "bttnClose"}
                         << QStringList{"bttnDelete", "bttnhapus", "bttnFind", "bttnPrint"};
    QTest::newRow("delete") << Rights{false, false, false, true, false}
                            << QStringList{"bttnDelete", "bttnhapus", "bttnClose"}
                            << QStringList{"bttnAdd", "bttnBayar", "bttnFind", "bttnPrint"};
    QTest::newRow("print") << Rights{false, false, false, false, true} << QStringList{"bttnPrint", "bttnClose"}
                           << QStringList{"bttnAdd", "bttnBayar", "bttnDelete", "bttnhapus", "bttnFind"};
}

// Besides the buttons, checks their captions (bttnDelete is "Cancel Bill" and bttnhapus "Delete
// Bill") and then that New only starts an entry when the add right is held.
void TestBillingScreen::toolbarByRights()
{
    QFETCH(Rights, rights);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    LUMERAK_TEST_DB(tdb);
    SalesFixture::book(tdb.db());
    auto w = makeScreen(tdb, rights);
    for (const QString &b : shown)
        QVERIFY2(shownButton(*w, qPrintable(b)), qPrintable(b));
    for (const QString &b : hidden)
        QVERIFY2(!shownButton(*w, qPrintable(b)), qPrintable(b));
    QCOMPARE(w->findChild<QToolButton *>(QStringLiteral("bttnDelete"))->text(), QStringLiteral("&Cancel Bill"));
    QCOMPARE(w->findChild<QToolButton *>(QStringLiteral("bttnhapus"))->text(), QStringLiteral("&Delete Bill"));
    QCOMPARE(w->LblOrder()->text(), QStringLiteral("Invoice No."));
    w->New();
    // Without the add right New leaves the window browsing, so only the add rows go on to the
    // keying checks.
    QCOMPARE(w->keying(), rights.add);
    if (rights.add) {
        QCOMPARE(w->ModeJual(), 2);
        QVERIFY(shownButton(*w, "bttnOk"));
        QVERIFY(shownButton(*w, "bttnCancel"));
        QVERIFY(!shownButton(*w, "bttnBayar"));
        // Exit drops the entry without a word.
        PrompterScope prompter;
        // Exit with nothing keyed must ask nothing, go back to ModeJual 0 and write no Invoice
        // row; the prompter scope records any question it would have asked.
        w->Exit();
        QCOMPARE(w->ModeJual(), 0);
        QVERIFY(prompter->asked.isEmpty());
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Invoice")).toInt(), 0);
    }
}

// Shows a stored invoice first so that New is seen to clear fields such as the notes, then checks
// every default a new invoice starts with, and that Cancel of an unsaved entry blanks it without a
// question.
void TestBillingScreen::newTakesTheNextNumber()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    SalesFixture::book(db);
    // The expected number carries the current two-digit year, so the check follows the clock
    // rather than a fixed year.
    const QString yy = QDate::currentDate().toString(QStringLiteral("yy"));
    StoredInvoice other;
    other.no = QStringLiteral("01.23.00041"); // an earlier year: the counter runs on
    // Stored as 01.23.00041, an earlier year, yet the expected next number is 00042 in this year,
    // so the counter does not restart with the year.
    storeInvoice(db, other);
    // A row with prefix 02 and branch 02 and a higher sequence, 00090; the expected 00042 shows
    // that this row does not feed the window's counter.
    db.exec(QStringLiteral("INSERT INTO Invoice (NoInvoice, KodePerusahaan, KodeCabang) VALUES ('02.24.00090', '001', '02')"));
    auto w = makeScreen(tdb);
    w->TxtNoInvoice()->setText(other.no);
    QCOMPARE(w->TxtKet()->text(), QStringLiteral("Stored notes"));
    w->New();
    QCOMPARE(w->TxtNoInvoice()->text(), QStringLiteral("01.%1.00042").arg(yy));
    QVERIFY(!w->TxtNoInvoice()->isEnabled());
    QCOMPARE(w->TxtKet()->text(), QString()); // a new invoice starts with empty notes
    QCOMPARE(w->TxtTglInvoice()->date(), QDate::currentDate());
    QCOMPARE(w->TxtTglSalesOrder()->date(), QDate::currentDate());
    QVERIFY(!w->TxtTglSalesOrder()->isEnabled());
    // The due date defaults to tomorrow at 17:00, one day after the invoice date.
    QCOMPARE(w->txtTglJtp()->date(), QDate::currentDate().addDays(1));
    QCOMPARE(w->txtJamJtp()->time(), QTime(17, 0));
    QCOMPARE(w->txtPIC()->currentText(), QStringLiteral("K01 | Sari"));
    QCOMPARE(w->TxtPPN()->text(), QStringLiteral("10"));
    QCOMPARE(w->lines().lineCount(), 1);
    QCOMPARE(w->ModeCOD(), 2);
    // Cancel of a number never saved: blank, browsing, the number still in the box.
    w->Cancel();
    QVERIFY(!w->keying());
    QCOMPARE(w->TxtNoInvoice()->text(), QStringLiteral("01.%1.00042").arg(yy));
    QVERIFY(w->TxtNoInvoice()->isEnabled());
    QCOMPARE(w->TxtNamaCus()->text(), QString());
    QVERIFY(prompter->asked.isEmpty());
}

// Walks one entry through a promotion line, a sized line, a refused line, an edit that skips the
// quantity check and a removal by key, checking the totals at each step. A1 priced at 1,000 and B2
// at 10 per square unit follow from the amounts expected.
void TestBillingScreen::linesWithPromotionEditAndRemoval()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    SalesFixture::book(db);
    // Adds option 07 named Promo to the books; the line keyed with it below takes a 20 % discount,
    // which matches the last argument.
    SalesFixture::option(db, QStringLiteral("07"), QStringLiteral("Promo"), 5, 20);
    auto w = makeScreen(tdb);
    w->New();
    w->txtKodeCus()->setEditText(QStringLiteral("C002"));
    w->CariCustomer();
    // An "As A Discount" option of 20 % replaces the typed 10: 1,000 less 200.
    QVERIFY(keyLine(*w, QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("07 | Promo")));
    QCOMPARE(cell(*w, 0, LineModel::ColDisc), QStringLiteral("200.00"));
    QCOMPARE(cell(*w, 0, LineModel::ColAmount), QStringLiteral("800.00"));
    // 3 x 2 x 4 square metres at 10
    QVERIFY(keyLine(*w, QStringLiteral("B2"), QStringLiteral("3"), {}, {}, QStringLiteral("2"), QStringLiteral("4")));
    // 3 x 2 x 4 x 10 = 240. The boxes then read gross 1,000 + 240 = 1,240, discount 200, net 1,040
    // and total 1,040 plus the default 10 % tax of 104, which is 1,144.
    QCOMPARE(cell(*w, 1, LineModel::ColSubTotal), QStringLiteral("240.00"));
    QCOMPARE(w->TxtJumBru()->text(), QStringLiteral("1,240.00"));
    QCOMPARE(w->TxtJumDis()->text(), QStringLiteral("200.00"));
    QCOMPARE(w->TxtJumNetto()->text(), QStringLiteral("1,040.00"));
    QCOMPARE(w->txtJumTotal()->text(), QStringLiteral("1,144.00"));
    // Two keyed lines and the blank entry row give three.
    QCOMPARE(w->lines().lineCount(), 3);

    // A new line without its length is refused; a changed one is written as it stands.
    QVERIFY(!keyLine(*w, QStringLiteral("B2"), QStringLiteral("3"), {}, {}, QStringLiteral(""), QStringLiteral("")));
    QCOMPARE(prompter->lastText(), QStringLiteral("Please enter order quantity ..."));
    // cancelLine drops the refused new line before row 1, the stored B2 line, is opened for
    // change.
    w->editor()->cancelLine();
    w->editor()->openRow(1);
    QCOMPARE(w->editor()->bttnAddLine()->text(), QStringLiteral("&Edit"));
    w->editor()->txtPcs()->setText(QString());
    // The same empty length that refused the new line is taken on a changed line, no second
    // message is raised, and the length is written as 1.
    QVERIFY(w->editor()->commitLine());
    QCOMPARE(prompter->asked.size(), 1);
    QCOMPARE(cell(*w, 1, LineModel::ColPanjang), QStringLiteral("1"));
    QCOMPARE(w->lines().lineCount(), 3);

    // "." takes the promoted line out and the totals follow at once.
    w->OrderGrid()->setCurrentIndex(w->lines().index(0, 0));
    // The "." key on the grid takes out the current row, so row 0 is made current first; B2 then
    // moves up to row 0.
    QTest::keyClick(w->OrderGrid(), '.');
    QCOMPARE(w->lines().lineCount(), 2);
    QCOMPARE(cell(*w, 0, LineModel::ColKode), QStringLiteral("B2"));
    QCOMPARE(w->TxtJumDis()->text(), QStringLiteral("0.00"));
    // With its length now 1, B2 gives 3 x 1 x 4 x 10 = 120 gross, 12 tax and 132 total, and the
    // promotion discount is gone with its line.
    QCOMPARE(w->TxtJumBru()->text(), QStringLiteral("120.00")); // 3 x 1 x 4 at 10
    QCOMPARE(w->txtJumTotal()->text(), QStringLiteral("132.00"));

    // The lines the store is handed carry the amounts the screen shows.
    const QList<InvoiceLine> stored = w->gatherLines();
    QCOMPARE(stored.size(), 1);
    QCOMPARE(qRound64(stored[0].bruto * 100), 12000);
    QCOMPARE(qRound64(stored[0].ppn * 100), 1200);
    QCOMPARE(qRound64(stored[0].total * 100), 13200);
}

// Two units of A1 at 1,000 give a net of 2,000, so the default 10 % shows 200 tax; after 11 is
// typed and taxRateChanged is called, the tax is 220 and both total and balance are 2,220. The
// line's own stored tax follows the new rate too.
void TestBillingScreen::taxRateAndCashOnDelivery()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    SalesFixture::book(tdb.db());
    auto w = makeScreen(tdb);
    w->New();
    QVERIFY(keyLine(*w, QStringLiteral("A1"), QStringLiteral("2")));
    QCOMPARE(w->TxtJumPPN()->text(), QStringLiteral("200.00"));
    w->TxtPPN()->setText(QStringLiteral("11"));
    w->taxRateChanged();
    QCOMPARE(w->TxtJumPPN()->text(), QStringLiteral("220.00"));
    QCOMPARE(w->txtJumTotal()->text(), QStringLiteral("2,220.00"));
    QCOMPARE(w->TxtSaldo()->text(), QStringLiteral("2,220.00"));
    QCOMPARE(qRound64(w->gatherLines().at(0).ppn * 100), 22000);
    // click toggles the check box and so ModeCOD between 1 and 2; the header gathered for the save
    // carries cod while it is 1.
    w->chkCOD()->click();
    QCOMPARE(w->ModeCOD(), 1);
    QVERIFY(w->gatherHeader().cod);
    w->chkCOD()->click();
    QCOMPARE(w->ModeCOD(), 2);
    // setChecked followed by Cancel checks that cancelling the entry resets the box and ModeCOD to
    // 2 however the box was set.
    w->chkCOD()->setChecked(true);
    w->Cancel();
    QCOMPARE(w->ModeCOD(), 2);
    QVERIFY(!w->chkCOD()->isChecked());
}

// Every number box of the line editor takes a plain number or refuses the
// line with PesanNumerik ("1e3" was read as 13, "12abc" as 12).
void TestBillingScreen::lineEditorTakesPlainNumbers_data()
{
    // Rows with an empty amount expect the line to be refused, with either the numeric message or
    // the too-large message.
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("amount"); // the line's amount, empty when refused
    // At 1,000 a piece, 2 gives 2,000.00 and a grouped 1,000 gives 1,000,000.00.
    QTest::newRow("plain") << "2" << "" << "" << "2,000.00";
    QTest::newRow("grouped quantity") << "1,000" << "" << "" << "1,000,000.00";
    // Spaces around the numbers are taken: 3 x 1,000 less 10 % is 3,000 - 300 = 2,700.00.
    QTest::newRow("blanks around") << " 3 " << " 10 " << "" << "2,700.00";
    QTest::newRow("quantity 1e3") << "1e3" << "" << "" << "";
    QTest::newRow("quantity 12abc") << "12abc" << "" << "" << "";
    QTest::newRow("discount 1.5e2") << "2" << "1.5e2" << "" << "";
    QTest::newRow("discount 5%") << "2" << "5%" << "" << "";
    QTest::newRow("length 2x") << "3" << "" << "2x" << "";
    // The two last rows go past what the amount can hold: the quantity itself in one, the quantity
    // of 999,999,999,999 times the 1,000 price in the other.
    QTest::newRow("quantity too large") << "999,999,999,999,999" << "" << "" << "";
    QTest::newRow("amount too large") << "999,999,999,999" << "" << "" << "";
}

void TestBillingScreen::lineEditorTakesPlainNumbers()
{
    QFETCH(QString, qty);
    QFETCH(QString, discount);
    QFETCH(QString, length);
    QFETCH(QString, amount);
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    SalesFixture::book(tdb.db());
    auto w = makeScreen(tdb);
    w->New();
    // A length is only keyed on B2, the sized item; A1 is used otherwise. When a length is given,
    // the width is set to 1 so the length alone decides the outcome.
    const QString code = length.isEmpty() ? QStringLiteral("A1") : QStringLiteral("B2");
    const bool taken = keyLine(*w, code, qty, discount.isEmpty() ? QString() : discount, {},
                               length.isEmpty() ? QString() : length, length.isEmpty() ? QString() : QStringLiteral("1"));
    // A refused line must leave exactly one message and only the blank row; a taken line must
    // raise none.
    QCOMPARE(taken, !amount.isEmpty());
    if (taken) {
        QVERIFY(prompter->asked.isEmpty());
        QCOMPARE(cell(*w, 0, LineModel::ColAmount), amount);
        return;
    }
    QCOMPARE(prompter->asked.size(), 1);
    const QString told = prompter->lastText();
    // Both the numeric message and the too-large message count as a refusal, since the too-large
    // rows can be refused with either.
    QVERIFY2(told == AppState::instance().PesanNumerik || told == TooLargeMessage(), qPrintable(told));
    QCOMPARE(w->lines().lineCount(), 1); // the blank line only
}

// The totals shown while keying are the sums of the lines at cents, as the
// save stores the header: never a cent apart after the save.
void TestBillingScreen::shownTotalsAreWhatTheSaveStores_data()
{
    // taxMode is written into AppState::TipePPNJual: 2 adds the tax to the price, 1 counts it
    // inside the price.
    QTest::addColumn<int>("taxMode");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<double>("price");
    QTest::addColumn<QStringList>("shown"); // net, tax box, total
    // Three lines of 1.00 at 12.5 % each carry 0.125 tax, kept as 0.13 per line, so the header
    // shows 0.39 and 3.39; the tax of the summed net, 0.375, would round to 0.38 and disagree.
    QTest::newRow("tax added, each line's tax to cents") << 2 << "12.5" << 1.0
                                                         << QStringList{"3.00", "0.39", "3.39"};
    // With the tax inside the price, 3.00 holds a net of 3.00 / 1.125 = 2.666..., shown as 2.67,
    // while the tax box shows 0.00 and the total stays 3.00.
    QTest::newRow("tax in the price") << 1 << "12.5" << 1.0 << QStringList{"2.67", "0.00", "3.00"};
}

void TestBillingScreen::shownTotalsAreWhatTheSaveStores()
{
    QFETCH(int, taxMode);
    QFETCH(QString, rate);
    QFETCH(double, price);
    QFETCH(QStringList, shown);
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    SalesFixture::book(db);
    SalesFixture::product(db, QStringLiteral("E5"), QStringLiteral("Button"), QStringLiteral("PCS"), price);
    AppState::instance().TipePPNJual = taxMode;
    auto w = makeScreen(tdb);
    w->New();
    w->txtKodeCus()->setEditText(QStringLiteral("C002"));
    w->CariCustomer();
    // The rate is typed before any line is keyed and taxRateChanged is called after the three
    // lines, so the shown figures come from the rate in the box.
    w->TxtPPN()->setText(rate);
    for (int i = 0; i < 3; ++i)
        QVERIFY(keyLine(*w, QStringLiteral("E5"), QStringLiteral("1")));
    w->taxRateChanged();
    // The three boxes are compared as a single list, so a failure shows net, tax and total
    // together.
    QCOMPARE((QStringList{w->TxtJumNetto()->text(), w->TxtJumPPN()->text(), w->txtJumTotal()->text()}), shown);
    const QString saldo = w->TxtSaldo()->text();
    const QString number = w->TxtNoInvoice()->text();
    w->Save();
    QVERIFY2(!w->keying(), qPrintable(prompter->lastText()));
    QSqlQuery q = db.query(QStringLiteral("SELECT Netto, PPN, Total, Saldo FROM Invoice WHERE NoInvoice = ?"), {number});
    QVERIFY(q.next());
    const double tax = Db::toDouble(q.value(1));
    // The stored header figures, formatted as the screen formats them, must match what was shown;
    // the stored tax is not compared for taxMode 1, where the tax box shows 0.00.
    QCOMPARE(Formats::amount(Db::toDouble(q.value(0))), shown[0]);
    if (taxMode != 1)
        QCOMPARE(Formats::amount(tax), shown[1]);
    QCOMPARE(Formats::amount(Db::toDouble(q.value(2))), shown[2]);
    // No payment was keyed, so the stored Saldo must equal the balance shown before the save.
    QCOMPARE(Formats::amount(Db::toDouble(q.value(3))), saldo);
    // The stored tax is the sum of the lines' own.
    QCOMPARE(qRound64(tax * 100),
             qRound64(Db::toDouble(db.scalar(QStringLiteral("SELECT SUM(PPN) FROM InvoiceDetail WHERE NoInvoice = ?"),
                                             {number})) * 100));
}

// Covers the look-ups that fill the customer: a typed text found by the customer search, and the
// separate customer window handing its choice back to the window that opened it. A sales order
// window keying beside it must not receive the hand-back.
void TestBillingScreen::customerLookUpsAndHandBack()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    SalesFixture::book(tdb.db());
    auto w1 = makeScreen(tdb);
    auto order = std::make_unique<SalesOrder>(
        ScreenContext{&tdb.db(), Rights::all(), QStringLiteral("T01"), QStringLiteral("Sales Order")});
    order->Load();
    w1->New();
    order->New();
    // The text "andi" is typed in the customer code box and CariCustomer resolves it to code C001,
    // whose member discount of 10 is loaded.
    w1->txtKodeCus()->setEditText(QStringLiteral("andi"));
    w1->CariCustomer();
    QCOMPARE(w1->txtKodeCus()->currentText(), QStringLiteral("C001"));
    QCOMPARE(w1->DiskonMember(), 10.0);
    // The member discount prices the next line.
    QVERIFY(keyLine(*w1, QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("300")));
    QCOMPARE(cell(*w1, 0, LineModel::ColDisc), QStringLiteral("100.00"));

    QWidget fake;
    // The menu opener is replaced so that opening F05 yields a local widget instead of a real
    // window; any other id gets nullptr.
    ScreenRegistry::setMenuOpener([&fake](const QString &id) { return id == QLatin1String("F05") ? &fake : nullptr; });
    w1->bttnCusClick();
    // bttnCusClick registers the invoice window as the look-up target of the opened widget, and
    // handBack through that widget fills this window only.
    QCOMPARE(CustomerLookUpTarget::of(&fake), static_cast<CustomerLookUpTarget *>(w1.get()));
    LookedUpCustomer c{QStringLiteral("0814"), QStringLiteral("1000 Shirts"), QStringLiteral("C004"),
                       QStringLiteral("Jl. Satu"), QStringLiteral("RT 2"), QStringLiteral("Blok C"), QStringLiteral("Bandung")};
    QVERIFY(CustomerLookUpTarget::handBack(&fake, c));
    QCOMPARE(w1->txtKodeCus()->currentText(), QStringLiteral("C004"));
    QCOMPARE(w1->TxtNamaCus()->text(), QStringLiteral("1000 Shirts"));
    // C004 is a customer handed back without a member discount, so the discount falls to 0.
    QCOMPARE(w1->DiskonMember(), 0.0);
    QCOMPARE(order->TxtNamaCus()->text(), QString()); // the order window keying beside it got nothing
    // The opener is reset because the lambda refers to a local widget that dies at the end of this
    // test.
    ScreenRegistry::setMenuOpener(nullptr);

    // Staff from the list; items of types 0, 1 and 5 only.
    w1->txtPIC()->setCurrentIndex(1);
    w1->pickStaff(1);
    QCOMPARE(w1->txtPIC()->currentText(), QStringLiteral("K02 | Tono"));
    QVERIFY(prompter->asked.isEmpty());
}

// Shows a stored invoice with QC, COD, express and a payment of 50, then a second one with the tax
// in the price, checking each box the window fills from the header and its lines.
void TestBillingScreen::storedInvoiceShown()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    SalesFixture::book(db);
    StoredInvoice s;
    s.no = QStringLiteral("01.24.00005");
    s.qc = true;
    s.cod = true;
    s.express = true;
    s.bayar = 50;
    storeInvoice(db, s);
    // A1 at 100 gives 100; B2 at 10 with sizes 2 and 3 gives 60. B2 has the lower NoUrutNota, 1,
    // so it is shown first.
    storeInvoiceLine(db, s.no, 2, QStringLiteral("A1"), 1, 2.5, 100);
    storeInvoiceLine(db, s.no, 1, QStringLiteral("B2"), 1, 2.5, 10, 2, 3, QStringLiteral("M2"));
    auto w = makeScreen(tdb);
    w->TxtNoInvoice()->setText(s.no);
    QCOMPARE(w->TxtNoInvoice()->text(), s.no);
    QCOMPARE(w->lines().lineCount(), 2); // no empty row while browsing
    QCOMPARE(cell(*w, 0, LineModel::ColKode), QStringLiteral("B2")); // in NoUrutNota order
    QCOMPARE(cell(*w, 0, LineModel::ColSubTotal), QStringLiteral("60.00"));
    QCOMPARE(cell(*w, 0, LineModel::ColPanjang), QStringLiteral("2"));
    QCOMPARE(w->txtTotQty()->text(), QStringLiteral("4")); // 2.5 -> 2, then 4.5 -> 4
    QCOMPARE(w->TxtKet()->text(), QStringLiteral("Stored notes"));
    QCOMPARE(w->TxtTglInvoice()->date(), QDate(2024, 6, 3));
    QCOMPARE(w->TxtTglSalesOrder()->date(), QDate(2024, 6, 3)); // no order date: the invoice's
    QCOMPARE(w->txtTglJtp()->date(), QDate(2024, 6, 3));
    QCOMPARE(w->TxtNoSalesOrder()->text(), QStringLiteral("01.24.00007"));
    QCOMPARE(w->txtPIC()->currentText(), QStringLiteral("K02 | Tono"));
    QCOMPARE(w->TxtNamaCus()->text(), QStringLiteral("Budi O'Hara"));
    QCOMPARE(w->label(QStringLiteral("lblQC"))->text(), QStringLiteral("PACKAGING "));
    QVERIFY(!w->label(QStringLiteral("lblQC"))->isHidden());
    QVERIFY(!w->label(QStringLiteral("lblExpress"))->isHidden());
    QVERIFY(!w->label(QStringLiteral("lblBILL"))->isHidden());
    QVERIFY(w->label(QStringLiteral("lblPAID"))->isHidden());
    // The COD box shows what is stored, yet ModeCOD stays 2, so showing an invoice does not start
    // a COD payment.
    QVERIFY(w->chkCOD()->isChecked());
    QCOMPARE(w->ModeCOD(), 2); // showing is display only
    QVERIFY(w->chkExpress()->isChecked());
    QCOMPARE(w->TxtJumPPN()->text(), QStringLiteral("70.00")); // express 20 + tax 50 (the invoice's tax mode 2)
    QCOMPARE(w->txtJumTotal()->text(), QStringLiteral("550.00"));
    // The balance 500 is the stored Saldo, total 550 less the 50 paid.
    QCOMPARE(w->TxtSaldo()->text(), QStringLiteral("500.00"));
    QCOMPARE(w->JumBayar(), 50.0);
    QVERIFY(shownButton(*w, "bttnBayar"));
    QCOMPARE(w->bttnBayar()->text(), QStringLiteral("Pa&id"));
    // A number no invoice has, typed: the invoice stays shown, its piece count says 0.
    w->TxtNoInvoice()->setText(QStringLiteral("01.24.99999"));
    QCOMPARE(w->txtTotQty()->text(), QStringLiteral("0"));
    QCOMPARE(w->TxtNamaCus()->text(), QStringLiteral("Budi O'Hara"));
    QVERIFY(prompter->asked.isEmpty());
    w->TxtNoInvoice()->setText(s.no);
    QCOMPARE(w->txtTotQty()->text(), QStringLiteral("4"));

    // Prices with the tax in them: the box shows the express alone.
    StoredInvoice t;
    t.no = QStringLiteral("01.24.00006");
    t.typeTax = 1;
    t.tglOrder = QDate(2024, 6, 1);
    t.kodeSales = QStringLiteral("K99");
    t.bayar = t.total;
    t.paid = true;
    storeInvoice(db, t);
    w->TxtNoInvoice()->setText(t.no);
    // With tax mode 1 the tax box shows only the stored express of 20, not the stored tax of 50.
    QCOMPARE(w->TxtJumPPN()->text(), QStringLiteral("20.00"));
    QCOMPARE(w->TxtTglSalesOrder()->date(), QDate(2024, 6, 1));
    QCOMPARE(w->txtPIC()->currentText(), QStringLiteral("K99")); // no employee: the bare code
    QCOMPARE(w->lines().lineCount(), 1);
    QCOMPARE(w->txtTotQty()->text(), QStringLiteral("0"));
    // A paid invoice turns the Paid button into Un Paid and shows the PAID label.
    QCOMPARE(w->bttnBayar()->text(), QStringLiteral("&Un Paid"));
    QVERIFY(!w->label(QStringLiteral("lblPAID"))->isHidden());
    QVERIFY(prompter->asked.isEmpty());
}

// The Paid button is hidden on a cancelled invoice whatever the rights, while Cancel Bill still
// shows; on an open invoice it is hidden as well when the add right is missing.
void TestBillingScreen::cancelledInvoiceHasNoPaid()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    SalesFixture::book(db);
    StoredInvoice s;
    s.no = QStringLiteral("01.24.00005");
    s.canceled = true;
    storeInvoice(db, s);
    // A window without the add right sees no Paid either.
    for (const Rights &r : {Rights::all(), Rights{true, false, false, true, true}}) {
        auto w = makeScreen(tdb, r);
        w->TxtNoInvoice()->setText(s.no);
        QVERIFY(!w->label(QStringLiteral("lblCanceled"))->isHidden());
        QVERIFY(!shownButton(*w, "bttnBayar"));
        QVERIFY(shownButton(*w, "bttnDelete"));
    }
    StoredInvoice open;
    open.no = QStringLiteral("01.24.00006");
    storeInvoice(db, open);
    auto w = makeScreen(tdb, Rights{true, false, false, true, true});
    w->TxtNoInvoice()->setText(open.no);
    QVERIFY(!shownButton(*w, "bttnBayar"));
    QVERIFY(prompter->asked.isEmpty());
}

// Checks what leaving the number box does, first while browsing and then while keying, and that
// Return in the box asks nothing more once typing has shown the invoice.
void TestBillingScreen::numberBoxRules()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    SalesFixture::book(db);
    StoredInvoice s;
    s.no = QStringLiteral("01.24.00005");
    storeInvoice(db, s);
    auto w = makeScreen(tdb);
    // Browsing: empty says nothing; an unknown number is told and blanked, a known one shown.
    w->TxtNoInvoice()->setText(QString());
    w->numberLeft();
    QVERIFY(prompter->asked.isEmpty());
    // The name is filled by hand so the test can see that an unknown number blanks the shown
    // invoice while the typed number stays in the box.
    w->TxtNamaCus()->setText(QStringLiteral("left over"));
    w->TxtNoInvoice()->setText(QStringLiteral("01.24.00099"));
    w->numberLeft();
    QCOMPARE(prompter->lastText(), QStringLiteral("Record(s) not found ..."));
    QCOMPARE(w->TxtNamaCus()->text(), QString());
    QCOMPARE(w->TxtNoInvoice()->text(), QStringLiteral("01.24.00099"));
    QVERIFY(!w->keying());
    w->TxtNoInvoice()->clear();
    // Typing the number key by key shows the invoice as the text changes, before the box is left.
    QTest::keyClicks(w->TxtNoInvoice(), QStringLiteral("01.24.00005"));
    QCOMPARE(w->TxtNamaCus()->text(), QStringLiteral("Budi O'Hara"));
    const int asked = prompter->asked.size();
    QTest::keyClick(w->TxtNoInvoice(), Qt::Key_Return);
    QCOMPARE(prompter->asked.size(), asked);

    // Keying: empty is asked for; an unknown number keeps the entry; a stored one is shown, told, and left.
    w->New();
    w->TxtNoInvoice()->setText(QString());
    w->numberLeft();
    // While keying, an empty number is asked for and the entry goes on.
    QCOMPARE(prompter->lastText(), QStringLiteral("Please enter value of  Invoice No...."));
    QVERIFY(w->keying());
    w->TxtNoInvoice()->setText(QStringLiteral("01.24.00098"));
    w->numberLeft();
    QVERIFY(w->keying());
    w->TxtNoInvoice()->setText(s.no);
    w->numberLeft();
    // Leaving the box on a number already stored ends the entry: the stored invoice is shown and
    // the message says it exists.
    QCOMPARE(prompter->lastText(), QStringLiteral("Record(s) already exits ..."));
    QVERIFY(!w->keying());
    QCOMPARE(w->TxtNamaCus()->text(), QStringLiteral("Budi O'Hara"));
}

// Copies a sales order into a new invoice and saves it. The order's total of 1,000 with a balance
// of 600 means a down payment of 400, which must show as paid, stay paid after a line is added and
// be stored with the invoice.
void TestBillingScreen::orderCopiedIn()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    SalesFixture::book(db);
    SalesFixture::Order o{QStringLiteral("01.24.00007"), QStringLiteral("C002"), QDate(2024, 5, 6), QVariant()};
    o.total = 1000;
    o.saldo = 600;
    o.qc = true;
    SalesFixture::order(db, o);
    // Clearing the order time makes the window fall back to the order date; EXPRESS set to true
    // must tick the invoice's express box.
    db.exec(QStringLiteral("UPDATE SalesOrder SET JamTglSO = NULL, EXPRESS = TRUE WHERE NoSO = ?"), {o.noSO});
    SalesFixture::orderLine(db, o.noSO, 2, QStringLiteral("A1"), 1, QStringLiteral("PCS"), 1000, 1, 1, 3.5);
    SalesFixture::orderLine(db, o.noSO, 1, QStringLiteral("B2"), 1, QStringLiteral("M2"), 10, 2, 3, 0.0);
    auto w = makeScreen(tdb);
    // Leaving the order box while browsing does nothing.
    w->TxtNoSalesOrder()->setText(o.noSO);
    // While browsing, leaving the order box must do nothing, so the customer name stays empty.
    w->noSalesOrderLeft();
    QCOMPARE(w->TxtNamaCus()->text(), QString());

    w->New();
    const QString number = w->TxtNoInvoice()->text();
    w->TxtKet()->setText(QStringLiteral("keyed notes"));
    w->TxtNoSalesOrder()->setText(o.noSO);
    w->noSalesOrderLeft();
    // The copy keeps the invoice's own number and the notes typed before the order was entered.
    QCOMPARE(w->TxtNoInvoice()->text(), number);
    QCOMPARE(w->TxtKet()->text(), QStringLiteral("keyed notes"));
    QCOMPARE(w->TxtNamaCus()->text(), QStringLiteral("Budi O'Hara"));
    QCOMPARE(w->TxtTglSalesOrder()->date(), QDate(2024, 5, 6));
    QCOMPARE(w->txtJamSalesOrder()->date(), QDate(2024, 5, 6)); // no order time: the order date
    QCOMPARE(w->txtTglJtp()->date(), QDate(2024, 5, 6));
    QCOMPARE(w->txtPIC()->currentText(), QStringLiteral("K01 | Sari"));
    QVERIFY(w->chkExpress()->isChecked());
    QVERIFY(!w->label(QStringLiteral("lblQC"))->isHidden());
    QCOMPARE(w->JumBayar(), 400.0);
    QCOMPARE(w->TxtSaldo()->text(), QStringLiteral("600.00"));
    QCOMPARE(w->txtJumTotal()->text(), QStringLiteral("1,000.00"));
    QCOMPARE(w->txtTotQty()->text(), QStringLiteral("4")); // 0 + 3.5 -> 4
    QCOMPARE(w->lines().lineCount(), 3); // the order's two lines and the empty row
    QCOMPARE(cell(*w, 0, LineModel::ColKode), QStringLiteral("B2"));
    QCOMPARE(cell(*w, 0, LineModel::ColSubTotal), QStringLiteral("60.00"));
    QCOMPARE(cell(*w, 0, LineModel::ColFaktor), QStringLiteral("1")); // a factor of 0 shows 1

    // A line added after the order's; the balance keeps the down payment.
    w->chkExpress()->setChecked(false);
    QVERIFY(keyLine(*w, QStringLiteral("A1"), QStringLiteral("1")));
    QCOMPARE(w->lines().lineCount(), 4);
    QCOMPARE(w->JumBayar(), 400.0);
    shot(w.get(), QStringLiteral("Billing-from-order"));
    // The balance stays the total less the 400 down payment even after the new line raised the
    // total.
    QCOMPARE(w->totals().saldo, w->totals().total - 400.0);

    w->Save();
    QVERIFY(!w->keying());
    QSqlQuery q = db.query(QStringLiteral("SELECT Bayar, Saldo, Total, CusPO, Ket FROM Invoice WHERE NoInvoice = ?"),
                           {number});
    QVERIFY(q.next());
    QCOMPARE(Db::toDouble(q.value(0)), 400.0);
    QCOMPARE(qRound64(Db::toDouble(q.value(1)) * 100), qRound64((Db::toDouble(q.value(2)) - 400.0) * 100));
    QCOMPARE(Db::toText(q.value(3)), o.noSO);
    QCOMPARE(Db::toText(q.value(4)), QStringLiteral("keyed notes"));
    q.finish();
    // The order's two lines plus the keyed one give three stored lines, and the order is marked
    // BILL once invoiced.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM InvoiceDetail WHERE NoInvoice = ?"), {number}).toInt(), 3);
    QVERIFY(Db::toBool(db.scalar(QStringLiteral("SELECT BILL FROM SalesOrder WHERE NoSO = ?"), {o.noSO})));
    // Shown again after the save.
    QCOMPARE(w->lines().lineCount(), 3);
    QCOMPARE(w->JumBayar(), 400.0);
}

void TestBillingScreen::orderRefused_data()
{
    // Each row names the SalesOrder column set to true before the order is entered.
    QTest::addColumn<QString>("flag");
    QTest::newRow("invoiced") << "BILL";
    QTest::newRow("cancelled") << "CANCELED";
    QTest::newRow("deleted") << "DELETED";
}

void TestBillingScreen::orderRefused()
{
    QFETCH(QString, flag);
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    SalesFixture::book(db);
    SalesFixture::Order o{QStringLiteral("01.24.00007"), QStringLiteral("C002"), QDate(2024, 5, 6), QVariant()};
    SalesFixture::order(db, o);
    // The column name comes only from the fixed data rows; the order number is bound as a
    // parameter.
    db.exec(QStringLiteral("UPDATE SalesOrder SET %1 = TRUE WHERE NoSO = ?").arg(flag), {o.noSO});
    auto w = makeScreen(tdb);
    w->New();
    QVERIFY(keyLine(*w, QStringLiteral("A1"), QStringLiteral("1")));
    w->TxtNoSalesOrder()->setText(o.noSO);
    w->noSalesOrderLeft();
    // A refused order leaves its number in the box but copies nothing: the keyed line and the
    // blank row remain and no customer is filled.
    QCOMPARE(prompter->lastText(), QStringLiteral("Order Already invoiced, cancelled or deleted ..."));
    QCOMPARE(w->TxtNoSalesOrder()->text(), o.noSO);
    QCOMPARE(w->lines().lineCount(), 2);
    QCOMPARE(w->TxtNamaCus()->text(), QString());
    // An unknown number changes nothing but the piece count.
    w->TxtNoSalesOrder()->setText(QStringLiteral("01.24.00099"));
    w->noSalesOrderLeft();
    QCOMPARE(w->lines().lineCount(), 2);
    QCOMPARE(w->txtTotQty()->text(), QStringLiteral("0"));
    QCOMPARE(prompter->asked.size(), 1);
}

// A sales order window opened, started and closed while an invoice is being keyed must leave the
// invoice entry as it was: still keying, ModeJual 2, its line kept, and another line can still be
// keyed.
void TestBillingScreen::orderWindowLeavesTheEntryAlone()
{
    LUMERAK_TEST_DB(tdb);
    SalesFixture::book(tdb.db());
    auto w = makeScreen(tdb);
    w->New();
    QVERIFY(keyLine(*w, QStringLiteral("A1"), QStringLiteral("1")));
    {
        auto order = std::make_unique<SalesOrder>(
            ScreenContext{&tdb.db(), Rights::all(), QStringLiteral("T01"), QStringLiteral("Sales Order")});
        order->Load();
        order->New();
        order->Exit();
    }
    QVERIFY(w->keying());
    QCOMPARE(w->ModeJual(), 2);
    QCOMPARE(w->lines().lineCount(), 2);
    QVERIFY(keyLine(*w, QStringLiteral("A1"), QStringLiteral("2")));
}

// Saving an invoice with COD ticked goes straight to the payment dialog for the saved number; the
// spy records that instead of opening a dialog.
void TestBillingScreen::saveWithCashOnDeliveryGoesOnToPayment()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    SalesFixture::book(db);
    auto w = makeScreen(tdb);
    PaymentSpy spy;
    w->setPaymentDialog(spy.dialog());
    w->New();
    w->txtKodeCus()->setEditText(QStringLiteral("C002"));
    w->CariCustomer();
    QVERIFY(keyLine(*w, QStringLiteral("A1"), QStringLiteral("2")));
    w->chkCOD()->setChecked(true);
    const QString number = w->TxtNoInvoice()->text();
    w->Save();
    QVERIFY(!w->keying());
    // Exactly one call, with the saved invoice's number.
    QCOMPARE(spy.numbers, QStringList{number});
    QVERIFY(Db::toBool(db.scalar(QStringLiteral("SELECT COD FROM Invoice WHERE NoInvoice = ?"), {number})));
    // Two units at 1,000 plus 10 % tax give 2,200.
    QCOMPARE(w->txtJumTotal()->text(), QStringLiteral("2,200.00"));
    QVERIFY(shownButton(*w, "bttnBayar"));
    // Paid again from the toolbar opens the dialog once more; a second New does not pay.
    w->findChild<QToolButton *>(QStringLiteral("bttnBayar"))->click();
    QCOMPARE(spy.numbers.size(), 2);
    w->New();
    QVERIFY(keyLine(*w, QStringLiteral("A1"), QStringLiteral("1")));
    w->txtKodeCus()->setEditText(QStringLiteral("C002"));
    w->CariCustomer();
    w->Save();
    QCOMPARE(spy.numbers.size(), 2);
    QVERIFY(prompter->asked.isEmpty());
}

// Saves an invoice, cancels it through the cancel frame, then saves another and deletes it,
// checking the customer balance and what the window shows after each.
void TestBillingScreen::cancelAndDeleteBill()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    SalesFixture::book(db);
    auto w = makeScreen(tdb);
    // Keys and saves one invoice of two A1 at 1,000 for C002 and returns its number; used twice,
    // so each call takes a new number.
    auto save = [&w] {
        w->New();
        w->txtKodeCus()->setEditText(QStringLiteral("C002"));
        w->CariCustomer();
        keyLine(*w, QStringLiteral("A1"), QStringLiteral("2"));
        const QString number = w->TxtNoInvoice()->text();
        w->Save();
        return number;
    };
    const QString first = save();
    const double owed = Db::toDouble(db.scalar(QStringLiteral("SELECT SaldoAkhir FROM Customer WHERE KodeCus = 'C002'")));
    // The saved 2,200 is added to the customer's SaldoAkhir, which then falls back to 0 once the
    // invoice is cancelled.
    QCOMPARE(owed, 2200.0);
    // Cancel Bill: the frame, the question, then the invoice shown cancelled without Paid.
    w->findChild<QToolButton *>(QStringLiteral("bttnDelete"))->click();
    QVERIFY(!w->FrameCancel()->isHidden());
    w->txtKetBatalin()->setText(QStringLiteral("wrong customer"));
    // The answer is queued before the click, because the process button asks its question during
    // the click.
    prompter->answers << Prompter::AnswerOk;
    w->CmdBatalin()->click();
    QVERIFY(w->FrameCancel()->isHidden());
    QVERIFY(!w->label(QStringLiteral("lblCanceled"))->isHidden());
    QVERIFY(!shownButton(*w, "bttnBayar"));
    QCOMPARE(Db::toDouble(db.scalar(QStringLiteral("SELECT SaldoAkhir FROM Customer WHERE KodeCus = 'C002'"))), 0.0);

    // Delete Bill asks once; the invoice is gone and the screen blank.
    const QString second = save();
    QVERIFY(second != first);
    const int asked = prompter->asked.size();
    // Delete asks exactly one question, answered yes; then the row is gone and both number and
    // name boxes are empty.
    prompter->answers << Prompter::AnswerYes;
    w->Delete();
    QCOMPARE(prompter->asked.size(), asked + 1);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Invoice WHERE NoInvoice = ?"), {second}).toInt(), 0);
    QCOMPARE(w->TxtNoInvoice()->text(), QString());
    QCOMPARE(w->TxtNamaCus()->text(), QString());
    shot(w.get(), QStringLiteral("Billing-browse"));
}

void TestBillingScreen::refusedByAnotherWorkstationShowsTheStoredInvoice_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Cancel Bill") << "cancel";
    QTest::newRow("Delete Bill") << "delete";
}

// Shown unpaid, paid meanwhile on another workstation: the cancel or delete is
// refused by what is stored, and after the message the window shows the
// invoice as stored (paid).
void TestBillingScreen::refusedByAnotherWorkstationShowsTheStoredInvoice()
{
    QFETCH(QString, command);
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    SalesFixture::book(db);
    StoredInvoice s;
    s.no = QStringLiteral("01.24.00060");
    storeInvoice(db, s);
    auto w = makeScreen(tdb);
    w->TxtNoInvoice()->setText(s.no);
    QVERIFY(w->label(QStringLiteral("lblPAID"))->isHidden());
    // The other workstation's receipt (for a cancel, after the frame opened
    // on the invoice shown unpaid).
    auto receipt = [&] {
        db.exec(QStringLiteral("INSERT INTO InvoiceBayar (NoInvoice, TglBKM, NoBKM, KodeCus, CaraBayar, Jumlah) "
                               "VALUES (?, ?, 'BKM-9', ?, 'CASH', ?)"),
                {s.no, QDate(2024, 6, 4), s.kodeCus, s.total});
        db.exec(QStringLiteral("UPDATE Invoice SET Bayar = Total, Saldo = 0, PAID = TRUE WHERE NoInvoice = ?"), {s.no});
    };
    // For a cancel the frame is opened while the invoice still shows unpaid and the payment lands
    // before Process is pressed; for a delete the payment lands before Delete.
    if (command == "cancel") {
        w->findChild<QToolButton *>(QStringLiteral("bttnDelete"))->click();
        QVERIFY(!w->FrameCancel()->isHidden());
        QVERIFY(w->label(QStringLiteral("lblPAID"))->isHidden());
        receipt();
        prompter->answers << Prompter::AnswerOk;
        w->CmdBatalin()->click();
    } else {
        receipt();
        prompter->answers << Prompter::AnswerYes;
        w->Delete();
    }
    // Either way the window checks what is stored, refuses with PesanTidakBisaHapus, leaves the
    // invoice uncancelled and then shows it as stored, paid.
    QCOMPARE(prompter->lastText(), AppState::instance().PesanTidakBisaHapus);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Invoice WHERE NoInvoice = ? AND CANCELED = FALSE"), {s.no})
                 .toInt(),
             1);
    QCOMPARE(w->TxtNoInvoice()->text(), s.no);
    QVERIFY(!w->label(QStringLiteral("lblPAID"))->isHidden());
}

// An empty stored value means the save must refuse the typed staff code.
void TestBillingScreen::typedStaffCodeIsFoundOrRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty: refused
    QTest::newRow("an employee added since the window opened") << "K77" << "K77";
    QTest::newRow("in small letters, with blanks") << " k77 " << "K77";
    QTest::newRow("a code no employee has") << "K78" << "";
    // A name with no code in front of the bar is refused, even though the name belongs to an
    // employee.
    QTest::newRow("a name without a code") << " | Rudi" << "";
}

// The staff box takes a typed code: found in the books (an employee keyed
// while the window was open too, its list read again at New) and stored, or
// refused with the save's own text; never an invoice with an empty staff code.
void TestBillingScreen::typedStaffCodeIsFoundOrRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    SalesFixture::book(db);
    auto w = makeScreen(tdb);
    // The employee is inserted after the window loaded, so finding it proves New reads the staff
    // list again.
    db.exec(QStringLiteral("INSERT INTO Karyawan (Kode, Nama, Jabatan) VALUES ('K77', 'Rudi', 'Sales')"));
    w->New();
    QVERIFY(w->txtPIC()->findText(QStringLiteral("K77 | Rudi")) >= 0); // the list read again
    w->txtKodeCus()->setEditText(QStringLiteral("C002"));
    w->CariCustomer();
    keyLine(*w, QStringLiteral("A1"), QStringLiteral("2"));
    // Clearing the current index first means only the typed text counts, not a list entry chosen
    // earlier.
    w->txtPIC()->setCurrentIndex(-1);
    w->txtPIC()->setEditText(typed);
    const QString number = w->TxtNoInvoice()->text();
    // The message log is cleared so lastText can only come from the save.
    prompter->asked.clear();
    w->Save();
    const QVariant kept = db.scalar(QStringLiteral("SELECT KodeSales FROM Invoice WHERE NoInvoice = ?"), {number});
    if (stored.isEmpty()) {
        QCOMPARE(prompter->lastText(), QStringLiteral("Please enter employes names ...."));
        // The refused save writes no row, so the query can yield an invalid QVariant as well as a
        // null one; either is accepted, and the window stays on the new document.
        QVERIFY(!kept.isValid() || kept.isNull());
        QCOMPARE(w->mode(), DocumentScreen::NewDocument); // the entry stays
    } else {
        QVERIFY2(prompter->lastText() != QStringLiteral("Please enter employes names ...."), qPrintable(number));
        QCOMPARE(Db::toText(kept), stored);
        // A found code is stored bare, trimmed and upper-cased from " k77 ", while the box shows
        // the code with the name.
        QCOMPARE(w->txtPIC()->currentText(), QStringLiteral("K77 | Rudi"));
    }
}

// Each row says whether the invoice exists, whether it was cancelled when shown or after, whether
// the cancel frame must open, and which message, if any, must come at once.
void TestBillingScreen::cancelBillOn_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("canceled");          // as stored when shown
    QTest::addColumn<bool>("canceledElsewhere"); // by another workstation after it was shown
    QTest::addColumn<bool>("frame");
    QTest::addColumn<QString>("told");           // the message, at once
    QTest::newRow("a saved invoice") << true << false << false << true << QString();
    QTest::newRow("a cancelled invoice") << true << true << false << false << QStringLiteral("PesanTidakBisaHapus");
    QTest::newRow("cancelled since it was shown") << true << false << true << false
                                                  << QStringLiteral("PesanTidakBisaHapus");
    QTest::newRow("no such invoice") << false << false << false << false << QStringLiteral("PesanTidakAda");
}

void TestBillingScreen::cancelBillOn()
{
    QFETCH(bool, stored);
    QFETCH(bool, canceled);
    QFETCH(bool, canceledElsewhere);
    QFETCH(bool, frame);
    QFETCH(QString, told);
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    SalesFixture::book(db);
    const QString no = QStringLiteral("01.24.00050");
    if (stored) {
        StoredInvoice s;
        s.no = no;
        s.canceled = canceled;
        storeInvoice(db, s);
        storeInvoiceLine(db, no, 1, QStringLiteral("A1"), 2, 1, 250);
    }
    auto w = makeScreen(tdb);
    w->TxtNoInvoice()->setText(no);
    // CetakData shows the invoice explicitly, after the number box, so the state seen is the one
    // shown before another workstation's change.
    w->CetakData(no);
    // The cancel is written to the database after the window has shown the invoice, so the refusal
    // must come from what is stored.
    if (canceledElsewhere)
        db.exec(QStringLiteral("UPDATE Invoice SET CANCELED = TRUE WHERE NoInvoice = ?"), {no});
    prompter->asked.clear();
    w->findChild<QToolButton *>(QStringLiteral("bttnDelete"))->click();
    QCOMPARE(!w->FrameCancel()->isHidden(), frame);
    const AppState &a = AppState::instance();
    if (told.isEmpty()) {
        QVERIFY(prompter->asked.isEmpty());
        // With no refusal the frame opens without a question and its button reads Process once the
        // accelerator & is removed.
        QCOMPARE(w->CmdBatalin()->text().remove(QLatin1Char('&')), QStringLiteral("Process"));
    } else {
        // Said once, before any question, and nothing changed.
        QCOMPARE(prompter->asked.size(), 1);
        QCOMPARE(prompter->lastText(), told == QLatin1String("PesanTidakAda") ? a.PesanTidakAda : a.PesanTidakBisaHapus);
        // A refusal is a single message with only an Ok button, given before any question.
        QCOMPARE(prompter->asked.first().buttons, Prompter::Ok);
    }
    // Whatever the row, the stored CANCELED flag is only what the data set, and the single detail
    // line is kept.
    if (stored) {
        QCOMPARE(Db::toBool(db.scalar(QStringLiteral("SELECT CANCELED FROM Invoice WHERE NoInvoice = ?"), {no})),
                 canceled || canceledElsewhere);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM InvoiceDetail WHERE NoInvoice = ?"), {no}).toInt(), 1);
    }
}

// Rows cover both windows and both tax modes; the expected figures follow from the prices and the
// express percentage set in the test.
void TestBillingScreen::shownAsKeyed_data()
{
    QTest::addColumn<QString>("menu");     // T01 the order window, T03 the invoice window
    QTest::addColumn<int>("typeTax");      // 1 prices include the tax, 2 the tax is added
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<bool>("express");
    // Sub Total, Express, Gross, Disc, Amount as keyed ({} for: whatever was keyed).
    QTest::addColumn<QStringList>("figures");
    // 3 x 240,000 = 720,000; express at 20 % is 144,000; gross 864,000 with no discount. The same
    // five figures are expected whatever the window or tax mode.
    const QStringList issued{"720,000.00", "144,000.00", "864,000.00", "0.00", "864,000.00"};
    QTest::newRow("order, 3 at 240,000 with express") << "T01" << 2 << "P240" << "3" << "" << "" << "" << true << issued;
    QTest::newRow("invoice, 3 at 240,000 with express") << "T03" << 2 << "P240" << "3" << "" << "" << "" << true << issued;
    QTest::newRow("invoice, tax in the price") << "T03" << 1 << "P240" << "3" << "" << "" << "" << true << issued;
    // B2 at 10 with sizes 2.5 and 4: 3 x 2.5 x 4 x 10 = 300; express at 50 % is 150, gross 450, a
    // 10 % discount 45, amount 405. Without express the gross stays 300, the discount is 30 and
    // the amount 270.
    QTest::newRow("order, sizes and a discount") << "T01" << 2 << "B2" << "3" << "2.5" << "4" << "10" << true
                                                 << QStringList{"300.00", "150.00", "450.00", "45.00", "405.00"};
    QTest::newRow("invoice, sizes and a discount") << "T03" << 2 << "B2" << "3" << "2.5" << "4" << "10" << false
                                                   << QStringList{"300.00", "0.00", "300.00", "30.00", "270.00"};
    // A third of a unit with a 7 % discount has no fixed figures; only the round trip of whatever
    // was shown is checked.
    QTest::newRow("invoice, a third of a unit") << "T03" << 2 << "A1" << "0.333" << "" << "" << "7" << false
                                                << QStringList{};
}

// A saved order or invoice shown again gives the line figures it was keyed
// with (price x quantity, express for the quantity, the amount before tax),
// in a window of its own as in the one that saved it; the stored rows keep
// the unit figures and the total with tax.
void TestBillingScreen::shownAsKeyed()
{
    QFETCH(QString, menu);
    QFETCH(int, typeTax);
    QFETCH(QString, code);
    QFETCH(QString, qty);
    QFETCH(QString, length);
    QFETCH(QString, width);
    QFETCH(QString, discount);
    QFETCH(bool, express);
    QFETCH(QStringList, figures);
    // The express percentage is 20 only for P240 with express ticked and 50 otherwise, which gives
    // 144,000 on 720,000 and 150 on 300.
    AppState::instance().PersenExpress = express && code == QLatin1String("P240") ? 20 : 50;
    AppState::instance().TipePPNJual = typeTax;
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    SalesFixture::book(db);
    SalesFixture::product(db, QStringLiteral("P240"), QStringLiteral("Cabinet"), QStringLiteral("PCS"), 240000);
    // Builds a fresh order window for T01 and an invoice window otherwise, through the shared
    // SalesDocumentScreen type, so the same steps drive both.
    auto open = [&]() -> std::unique_ptr<SalesDocumentScreen> {
        const ScreenContext c{&db, Rights::all(), menu, QStringLiteral("Sales")};
        std::unique_ptr<SalesDocumentScreen> w;
        if (menu == QLatin1String("T01"))
            w = std::make_unique<SalesOrder>(c);
        else
            w = std::make_unique<Billing>(c);
        w->Load();
        return w;
    };
    const QList<int> columns{LineModel::ColQty, LineModel::ColHarga, LineModel::ColSubTotal, LineModel::ColExpress,
                             LineModel::ColGross, LineModel::ColDisc, LineModel::ColAmount};
    // Collects row 0's quantity, price, sub total, express, gross, discount and amount as
    // displayed; figures skips the first two, hence mid(2).
    auto row = [&columns](SalesDocumentScreen &w) {
        QStringList out;
        for (int c : columns)
            out << w.lines().cellText(0, c);
        return out;
    };
    auto w = open();
    w->New();
    w->txtKodeCus()->setEditText(QStringLiteral("C002"));
    w->CariCustomer();
    w->chkExpress()->setChecked(express);
    FrameIsiBarang *e = w->editor();
    e->openRow(w->lines().lineCount() - 1);
    e->TxtKodeBrg()->setEditText(code);
    e->itemLookUp();
    e->txtQty()->setText(qty);
    if (!length.isEmpty()) {
        e->txtPcs()->setText(length);
        e->txtPCS2()->setText(width);
    }
    if (!discount.isEmpty()) {
        e->TxtDis()->setText(discount);
        e->setDiscountTyped(discount);
    }
    QVERIFY(e->commitLine());
    const QStringList keyed = row(*w);
    if (!figures.isEmpty())
        QCOMPARE(keyed.mid(2), figures);
    const QString number = w->numberField()->text();
    const QStringList totalsKeyed{w->TxtJumBru()->text(), w->TxtJumNetto()->text(), w->txtJumTotal()->text()};
    w->Save();
    QVERIFY2(!w->keying(), qPrintable(prompter->lastText()));
    // The saved document, as the same window shows it after the save, must read exactly as keyed,
    // line and totals alike.
    QCOMPARE(row(*w), keyed);
    // The Net box keeps the net once saved, as while keying.
    QCOMPARE((QStringList{w->TxtJumBru()->text(), w->TxtJumNetto()->text(), w->txtJumTotal()->text()}), totalsKeyed);
    // A second, freshly loaded window must show the same row, so the figures come from what was
    // stored rather than from the window that keyed them.
    auto again = open();
    again->numberField()->setText(number);
    if (auto *order = qobject_cast<SalesOrder *>(again.get()))
        QVERIFY(order->CetakData(number));
    else
        QVERIFY(qobject_cast<Billing *>(again.get())->CetakData(number));
    QCOMPARE(row(*again), keyed);
    shot(again.get(), QStringLiteral("shown-as-keyed-") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
    // What is stored is unchanged: the unit price and express a unit, the gross, the total with its tax.
    const QString table = menu == QLatin1String("T01") ? QStringLiteral("SalesOrderDetail") : QStringLiteral("InvoiceDetail");
    const QString key = menu == QLatin1String("T01") ? QStringLiteral("NoSO") : QStringLiteral("NoInvoice");
    QSqlQuery q = db.query(QStringLiteral("SELECT Harga, HargaExpress, Bruto, Total, PPN FROM ") + table +
                               QStringLiteral(" WHERE ") + key + QStringLiteral(" = ?"),
                           {number});
    QVERIFY(q.next());
    // The stored price equals the shown price and the stored Bruto the shown gross.
    QCOMPARE(Formats::amount(Db::toDouble(q.value(0))), keyed.at(1));
    QCOMPARE(Formats::amount(Db::toDouble(q.value(2))), keyed.at(4));
    if (code == QLatin1String("P240")) {
        // HargaExpress is stored per unit, 20 % of 240,000 = 48,000. Total holds 864,000 when the
        // tax is inside the price, and 864,000 plus the default 10 % = 950,400 when it is added.
        QCOMPARE(Db::toDouble(q.value(1)), 48000.0);
        QCOMPARE(Formats::amount(Db::toDouble(q.value(3))), typeTax == 1 ? QStringLiteral("864,000.00")
                                                                          : QStringLiteral("950,400.00"));
    }
}

void TestBillingScreen::paidThenUnPaid()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    SalesFixture::book(db);
    db.exec(QStringLiteral("INSERT INTO Bank (RekID, NamaBank, SaldoAkhir) VALUES ('101', 'Cash', 0)"));
    auto w = makeScreen(tdb);
    // The dialog's stand-in takes the whole balance in cash, as the user would.
    w->setPaymentDialog([](Db &d, const QString &number, const QString &, const QString &namaCus, const Rights &) {
        ReceiptStore::DialogReceipt r;
        r.tgl = QDate::currentDate();
        r.caraBayar = QStringLiteral("CASH");
        r.rekId = QStringLiteral("101");
        r.namaCus = namaCus;
        r.noDokumen = number;
        // The amount is the invoice's stored Saldo, read at the time of the call, so the whole
        // balance is paid.
        r.amount = Db::toDouble(d.scalar(QStringLiteral("SELECT Saldo FROM Invoice WHERE NoInvoice = ?"), {number}));
        ReceiptStore(d).saveDialog(r);
    });
    w->New();
    w->txtKodeCus()->setEditText(QStringLiteral("C002"));
    w->CariCustomer();
    QVERIFY(keyLine(*w, QStringLiteral("A1"), QStringLiteral("1")));
    w->Save();
    QCOMPARE(w->bttnBayar()->text(), QStringLiteral("Pa&id"));
    w->bttnBayar()->click();
    QCOMPARE(w->bttnBayar()->text(), QStringLiteral("&Un Paid"));
    // Once paid the balance is 0 and the button offers Un Paid; it stays shown, so the payment can
    // be taken back.
    QCOMPARE(w->TxtSaldo()->text(), QStringLiteral("0.00"));
    QVERIFY(shownButton(*w, "bttnBayar"));
    prompter->answers << Prompter::AnswerYes;
    w->bttnBayar()->click();
    QCOMPARE(w->bttnBayar()->text(), QStringLiteral("Pa&id"));
    // Un Paid, answered yes, restores the 1,000 plus 10 % tax = 1,100 balance and leaves no BKM
    // row.
    QCOMPARE(w->TxtSaldo()->text(), QStringLiteral("1,100.00"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM BKM")).toInt(), 0);
}

// QTEST_MAIN builds the application object the widgets need and runs every private slot of
// TestBillingScreen.
QTEST_MAIN(TestBillingScreen)
#include "tst_billingscreen.moc"
