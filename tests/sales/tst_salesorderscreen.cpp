// The sales-order window driven through its widgets: the toolbar by the
// window's rights, keying lines with their totals, the refusals, the customer
// look-ups and the customer window's hand-back, a stored order shown, and a
// stored number typed while keying.
#include "core/AppPaths.h"
#include "core/ChildForms.h"
#include "core/Formats.h"
#include "core/ScreenRegistry.h"
#include "masterdata/CustomerLookUpTarget.h"
#include "sales/Bayar.h"
#include "sales/SalesOrder.h"
#include "tests/sales/ReceiptFixture.h"
#include "shell/MenuDispatcher.h"
#include "tests/sales/SalesFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/ModalAnswer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTimer>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Builds a sales-order window over the test database with the given rights, defaulting to every
// right, and calls Load before handing it back, so each test starts from the loaded, browsing
// state. The window lives in a unique_ptr: it closes when the test scope ends or when the pointer
// is reset, which handBackReachesOnlyItsOpener relies on.
std::unique_ptr<SalesOrder> makeScreen(TestDatabase &tdb, Rights rights = Rights::all())
{
    auto w = std::make_unique<SalesOrder>(ScreenContext{&tdb.db(), rights, QStringLiteral("T01"),
                                                        QStringLiteral("Sales Order")});
    w->Load();
    return w;
}

// Looks the button up by object name among the window's children. A name that matches no child
// counts as not shown, the same as a hidden button or a disabled one.
bool shownButton(SalesOrder &w, const char *name)
{
    auto *b = w.findChild<QToolButton *>(QLatin1String(name));
    return b && !b->isHidden() && b->isEnabled(); // a denied toolbar command stays as a grey caption
}

// Keys one line through the editor into the empty last row.
bool keyLine(SalesOrder &w, const QString &code, const QString &qty, const QString &discount = {},
             const QString &length = {}, const QString &width = {})
{
    // The line editor keeps one empty row at the end of the grid while keying, so lineCount() - 1
    // is always that blank row, and each call adds a line after the ones already keyed. The item
    // is looked up before the quantity is typed, so the line already carries its item when the
    // amounts are worked out.
    FrameIsiBarang *e = w.editor();
    w.editor()->openRow(w.lines().lineCount() - 1);
    e->TxtKodeBrg()->setEditText(code);
    e->itemLookUp();
    e->txtQty()->setText(qty);
    // isNull rather than isEmpty: the default {} skips the box, while an empty but non-null
    // string, as the refusals rows pass for the width, is typed as an empty value.
    if (!length.isNull())
        e->txtPcs()->setText(length);
    if (!width.isNull())
        e->txtPCS2()->setText(width);
    if (!discount.isNull()) {
        // The discount goes both into the box and through setDiscountTyped, the same two steps a
        // typed discount takes. The result is commitLine's, so a refused line returns false and
        // leaves the editor open.
        e->TxtDis()->setText(discount);
        e->setDiscountTyped(discount);
    }
    return e->commitLine();
}

// Gives the text the grid shows for that cell, formatted, so amounts compare as strings such as
// "2,000.00".
QString cell(SalesOrder &w, int row, int column)
{
    return w.lines().cellText(row, column);
}

// A stand-in for the customer window: registered as "F05", it remembers the
// rights it was opened with.
class FakeCustomerWindow : public QWidget {
public:
    // Copies the rights out of the context it was built with. customerWindowOpensWithItsOwnRights
    // compares these against the SecurityUser row it writes.
    explicit FakeCustomerWindow(const ScreenContext &c) : rights(c.rights) { setObjectName(QStringLiteral("fCustomer")); }
    Rights rights;
};

} // namespace

// Each private slot is one QtTest case. A slot ending in _data feeds rows to the slot of the same
// name, and each fetched row runs as a separate pass.
class TestSalesOrderScreen : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before every test function, so each test starts from the state
    // SalesFixture::setState sets. captionsByLanguage calls it again with a language of its own.
    void init() { SalesFixture::setState(); }

    void toolbarByRights_data();
    void toolbarByRights();
    void keyingLinesKeepsTotals();
    void refusals_data();
    void refusals();
    void customerLookUps_data();
    void customerLookUps();
    void handBackReachesOnlyItsOpener();
    void lookUpListsFollowTyping();
    void customerWindowOpensWithItsOwnRights();
    void storedOrderShown();
    void storedNumberWhileKeying();
    void entryStateIsPerWindow();
    void searchFrameFindsAndTakes();
    void memberDiscountAndTaxRate();
    void captionsByLanguage_data();
    void captionsByLanguage();
    void saveCancelUncancelDelete();
    void saveRefusalKeepsTheEntry();
    void paidAndUnPaid();
};

// Each row sets exactly one of the five Rights flags, and no row sets only the third. bttnClose is
// in every shown list. bttnEdit, bttnOk and bttnCancel are hidden even with every right, because
// Ok and Cancel appear only while keying.
void TestSalesOrderScreen::toolbarByRights_data()
{
    QTest::addColumn<Rights>("rights");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    const QStringList all{"bttnAdd", "bttnBayar", "bttnDelete", "bttnhapus", "bttnFind", "bttnPrint", "bttnMarker", "bttnClose"};
    QTest::newRow("all") << Rights::all() << all << QStringList{"bttnEdit", "bttnOk", "bttnCancel"};
    QTest::newRow("view only") << Rights{true, false, false, false, false} << QStringList{"bttnFind", "bttnClose"}
                               << QStringList{"bttnAdd", "bttnBayar", "bttnDelete", "bttnhapus", "bttnPrint", "bttnMarker"};
    QTest::newRow("add") << Rights{false, true, false, false, false} << QStringList{"bttnAdd", "bttnBayar", "bttnClose"}
                         << QStringList{"bttnDelete", "bttnhapus", "bttnFind", "bttnPrint", "bttnMarker"};
    QTest::newRow("delete") << Rights{false, false, false, true, false}
                            << QStringList{"bttnDelete", "bttnhapus", "bttnClose"}
                            << QStringList{"bttnAdd", "bttnBayar", "bttnFind", "bttnPrint", "bttnMarker"};
    QTest::newRow("print") << Rights{false, false, false, false, true}
                           << QStringList{"bttnPrint", "bttnMarker", "bttnClose"}
                           << QStringList{"bttnAdd", "bttnBayar", "bttnDelete", "bttnhapus", "bttnFind"};
}

// After the lists are checked, New is run whatever the rights are. The window must start keying
// exactly when rights.add is set, and Cancel must bring back the same browsing toolbar the row
// lists.
void TestSalesOrderScreen::toolbarByRights()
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
    QVERIFY(!shownButton(*w, "bttnEdit"));
    // A command the rights deny does nothing when run anyway.
    w->New();
    QCOMPARE(w->keying(), rights.add);
    if (rights.add) {
        QVERIFY(shownButton(*w, "bttnOk"));
        QVERIFY(shownButton(*w, "bttnCancel"));
        QVERIFY(!shownButton(*w, "bttnBayar"));
        w->Cancel();
        for (const QString &b : shown)
            QVERIFY2(shownButton(*w, qPrintable(b)), qPrintable(b));
    }
}

// Walks through a whole entry, and each total is checked against sums that follow from the keyed
// lines.
void TestSalesOrderScreen::keyingLinesKeepsTotals()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    SalesFixture::book(tdb.db());
    auto w = makeScreen(tdb);
    w->New();
    QVERIFY(w->keying());
    QCOMPARE(w->ModeJual(), 1);
    w->txtKodeCus()->setEditText(QStringLiteral("C002"));
    w->CariCustomer();
    QCOMPARE(w->DiskonMember(), 0.0);

    // A1 at 1,000: 2 x 1,000 = 2,000, with a 10 % discount of 200, leaves 1,800. The grid then
    // holds this line plus the blank row.
    QVERIFY(keyLine(*w, QStringLiteral("A1"), QStringLiteral("2"), QStringLiteral("10")));
    QCOMPARE(cell(*w, 0, LineModel::ColSubTotal), QStringLiteral("2,000.00"));
    QCOMPARE(cell(*w, 0, LineModel::ColDisc), QStringLiteral("200.00"));
    QCOMPARE(cell(*w, 0, LineModel::ColAmount), QStringLiteral("1,800.00"));
    QCOMPARE(w->lines().lineCount(), 2); // the line and the empty last row
    // 3 x 2.5 x 4 square metres at 10
    QVERIFY(keyLine(*w, QStringLiteral("B2"), QStringLiteral("3"), {}, QStringLiteral("2.5"), QStringLiteral("4")));
    QCOMPARE(cell(*w, 1, LineModel::ColSubTotal), QStringLiteral("300.00"));
    QCOMPARE(cell(*w, 1, LineModel::ColPanjang), QStringLiteral("2.5"));
    // A fractional quantity keeps its decimals; a dozen is 12 pieces.
    QVERIFY(keyLine(*w, QStringLiteral("D3"), QStringLiteral("1.5")));
    QCOMPARE(cell(*w, 2, LineModel::ColQty), QStringLiteral("1.5"));
    QCOMPARE(cell(*w, 2, LineModel::ColSubTotal), QStringLiteral("180.00"));
    QCOMPARE(w->TxtJumBru()->text(), QStringLiteral("2,480.00"));
    QCOMPARE(w->TxtJumDis()->text(), QStringLiteral("200.00"));
    QCOMPARE(w->TxtJumNetto()->text(), QStringLiteral("2,280.00"));
    QCOMPARE(w->TxtJumPPN()->text(), QStringLiteral("228.00"));
    QCOMPARE(w->txtJumTotal()->text(), QStringLiteral("2,508.00"));
    QCOMPARE(w->TxtSaldo()->text(), QStringLiteral("2,508.00"));
    QCOMPARE(w->txtTotQty()->text(), QStringLiteral("23")); // 2 + 3 + 1.5 x 12

    // Reopening the first line gives back its own discount; a recompute keeps it a percent.
    w->editor()->openRow(0);
    QCOMPARE(w->editor()->bttnAddLine()->text(), QStringLiteral("&Edit"));
    QCOMPARE(w->editor()->TxtDis()->text(), QStringLiteral("10"));
    QCOMPARE(w->editor()->TxtDisAmount()->text(), QStringLiteral("200.00"));
    w->editor()->txtQty()->setText(QStringLiteral("3"));
    QCOMPARE(w->editor()->TxtDisAmount()->text(), QStringLiteral("300.00"));
    w->editor()->UpDateHarga();
    QCOMPARE(w->editor()->TxtDisAmount()->text(), QStringLiteral("300.00"));
    // Committing an edited row replaces it in place, so there are still three lines plus the blank
    // row. Row 0 becomes 3,000 - 300 = 2,700, and gross becomes 3,000 + 300 + 180 = 3,480.
    QVERIFY(w->editor()->commitLine());
    QCOMPARE(w->editor()->bttnAddLine()->text(), QStringLiteral("&Add"));
    QCOMPARE(w->lines().lineCount(), 4);
    QCOMPARE(cell(*w, 0, LineModel::ColAmount), QStringLiteral("2,700.00"));
    QCOMPARE(w->TxtJumBru()->text(), QStringLiteral("3,480.00"));
    QCOMPARE(w->TxtJumDis()->text(), QStringLiteral("300.00"));

    // "." takes the current line out and the totals follow at once.
    w->OrderGrid()->setCurrentIndex(w->lines().index(0, 0));
    QTest::keyClick(w->OrderGrid(), '.');
    QCOMPARE(w->lines().lineCount(), 3);
    QCOMPARE(cell(*w, 0, LineModel::ColKode), QStringLiteral("B2"));
    QCOMPARE(w->TxtJumBru()->text(), QStringLiteral("480.00"));
    QCOMPARE(w->TxtJumDis()->text(), QStringLiteral("0.00"));
    QCOMPARE(w->txtJumTotal()->text(), QStringLiteral("528.00"));
    QCOMPARE(w->txtTotQty()->text(), QStringLiteral("21"));
    // The empty last row is never taken out.
    w->OrderGrid()->setCurrentIndex(w->lines().index(2, 0));
    QTest::keyClick(w->OrderGrid(), '.');
    QCOMPARE(w->lines().lineCount(), 3);
    // The lines handed to the store are the ones on screen.
    QCOMPARE(w->lines().lines().size(), 2);
    QCOMPARE(w->gatherHeader().total, w->totals().total);
    QVERIFY(prompter->asked.isEmpty());

    // While browsing the grid's keys do nothing.
    w->Cancel();
    QTest::keyClick(w->OrderGrid(), '.');
    QVERIFY(!w->keying());
}

// The width column passes QString() to skip the box, or "" to type an empty width for B2, which
// needs one. An unknown code is echoed after a newline in the message; an empty code gets the
// message alone.
void TestSalesOrderScreen::refusals_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("message");
    QTest::newRow("quantity 0") << "A1" << "0" << QString() << "Please enter order quantity ...";
    QTest::newRow("quantity empty") << "A1" << "" << QString() << "Please enter order quantity ...";
    QTest::newRow("width empty") << "B2" << "3" << "" << "Please enter order quantity ...";
    QTest::newRow("unknown item") << "ZZ" << "2" << QString() << "Record(s) not found ...\nZZ";
    QTest::newRow("no item") << "" << "2" << QString() << "Record(s) not found ...";
}

// A valid A1 line is keyed first so there is a total to compare. The refused line must raise
// exactly one message, add no row (A1 plus the blank row stay at 2), leave the total as it was and
// keep the editor open.
void TestSalesOrderScreen::refusals()
{
    QFETCH(QString, code);
    QFETCH(QString, qty);
    QFETCH(QString, width);
    QFETCH(QString, message);
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    SalesFixture::book(tdb.db());
    auto w = makeScreen(tdb);
    w->New();
    QVERIFY(keyLine(*w, QStringLiteral("A1"), QStringLiteral("1")));
    const QString before = w->txtJumTotal()->text();
    QVERIFY(!keyLine(*w, code, qty, {}, QString(), width));
    QCOMPARE(prompter->asked.size(), 1);
    QCOMPARE(prompter->lastText(), message);
    QCOMPARE(w->lines().lineCount(), 2);
    QCOMPARE(w->txtJumTotal()->text(), before);
    QVERIFY(!w->editor()->isHidden()); // the editor stays open as it was
}

// third is what TxtAlamat3 shows, and member is the discount the look-up sets. In "phone before
// code", the typed text is C001's code, yet C002 is taken, whose third field holds that text. The
// "percent" and "underscore" rows show that % and _ are matched as plain characters, not as
// wildcards.
void TestSalesOrderScreen::customerLookUps_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("third");
    QTest::addColumn<double>("member");
    QTest::newRow("phone") << "0811" << "C001" << "Andi Wijaya" << "0811" << 10.0;
    QTest::newRow("phone before code") << "C001" << "C002" << "Budi O'Hara" << "C001" << 0.0;
    QTest::newRow("code in another case") << "c003" << "C003" << "100% Cotton" << "0813" << 0.0; // the one in any case
    QTest::newRow("code exact") << "C004" << "C004" << "1000 Shirts" << "0814" << 0.0;
    QTest::newRow("name start") << "andi" << "C001" << "Andi Wijaya" << "0811" << 10.0;
    QTest::newRow("quote") << "Budi O'" << "C002" << "Budi O'Hara" << "C001" << 0.0;
    QTest::newRow("percent is literal") << "10%" << "10%" << "" << "" << 0.0;
    QTest::newRow("percent found") << "100%" << "C003" << "100% Cotton" << "0813" << 0.0;
    QTest::newRow("underscore is literal") << "Andi_" << "C005" << "Andi_Raya" << "0815" << 0.0;
}

// The name box is filled first so that a look-up finding nobody ("10%") is shown to clear it, not
// merely leave it empty.
void TestSalesOrderScreen::customerLookUps()
{
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, third);
    QFETCH(double, member);
    LUMERAK_TEST_DB(tdb);
    SalesFixture::book(tdb.db());
    auto w = makeScreen(tdb);
    w->New();
    w->TxtNamaCus()->setText(QStringLiteral("typed before"));
    w->txtKodeCus()->setEditText(typed);
    w->CariCustomer();
    QCOMPARE(w->txtKodeCus()->currentText(), code);
    QCOMPARE(w->TxtNamaCus()->text(), name);
    QCOMPARE(w->TxtAlamat3()->text(), third);
    QCOMPARE(w->DiskonMember(), member);
}

namespace {
// The codes a look-up box's list holds, in its order.
QStringList listedCodes(QComboBox *box)
{
    // The code is read from Qt::UserRole of column 0, not from the displayed text, so the list's
    // display format doesn't affect these checks.
    QStringList out;
    for (int r = 0; r < box->model()->rowCount(); ++r)
        out << box->model()->index(r, 0).data(Qt::UserRole).toString();
    return out;
}
} // namespace

// Checks that both look-up boxes fill only when wanted and narrow as text is typed. An extra
// product S10 is added so the item list has a code beginning with S beside names beginning with S.
void TestSalesOrderScreen::lookUpListsFollowTyping()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    SalesFixture::book(tdb.db());
    SalesFixture::product(tdb.db(), QStringLiteral("S10"), QStringLiteral("Sandal"), QStringLiteral("PCS"), 50);
    auto w = makeScreen(tdb);
    QComboBox *item = w->editor()->TxtKodeBrg();
    QComboBox *cus = w->txtKodeCus();
    // Nothing is read while the window opens; the lists are read when wanted.
    QCOMPARE(item->count(), 0);
    QCOMPARE(cus->count(), 0);
    w->New();

    // The customer list narrows to what is typed; the box keeps the typed text.
    cus->setFocus();
    QTest::keyClicks(cus, QStringLiteral("andi"));
    QCOMPARE(listedCodes(cus), (QStringList{"C001", "C005"}));
    QCOMPARE(cus->currentText(), QStringLiteral("andi"));
    QCOMPARE(cus->lineEdit()->cursorPosition(), 4);
    QCOMPARE(cus->currentIndex(), -1);
    // Enter looks the text up as before: the first name that begins with it.
    cus->setEditText(QStringLiteral("andi"));
    QTest::keyClick(cus, Qt::Key_Return);
    QCOMPARE(cus->currentText(), QStringLiteral("C001"));
    QCOMPARE(w->TxtNamaCus()->text(), QStringLiteral("Andi Wijaya"));
    // F2 reads the whole list again (every customer, by name) and opens it; the text stays.
    QTest::keyClick(cus, Qt::Key_F2);
    QCOMPARE(listedCodes(cus), (QStringList{"C003", "C004", "C001", "C005", "C002"}));
    QCOMPARE(cus->currentText(), QStringLiteral("C001"));
    cus->hidePopup();
    // A row chosen from the list is the customer taken.
    w->pickCustomer(4);
    QCOMPARE(cus->currentText(), QStringLiteral("C002"));
    QCOMPARE(w->TxtNamaCus()->text(), QStringLiteral("Budi O'Hara"));
    // A code not found: an empty list, and the look-up finds nobody as before.
    cus->setEditText(QString());
    QTest::keyClicks(cus, QStringLiteral("zz"));
    QCOMPARE(cus->count(), 0);

    // The item box: typed in capitals, the list narrowed to codes and names that begin with it.
    FrameIsiBarang *e = w->editor();
    e->openRow(w->lines().lineCount() - 1);
    item->setFocus();
    // The lowercase "s" shows as "S". S10 is listed first, matched on its code, and A1 and D3
    // follow, which match by name, as the list shows.
    QTest::keyClicks(item, QStringLiteral("s"));
    QCOMPARE(listedCodes(item), (QStringList{"S10", "A1", "D3"}));
    QCOMPARE(item->currentText(), QStringLiteral("S"));
    // A code typed in full is found when the box is left, and the line takes the item.
    item->setEditText(QString());
    QTest::keyClicks(item, QStringLiteral("d3"));
    QCOMPARE(listedCodes(item), QStringList{"D3"});
    item->setEditText(QStringLiteral("D3"));
    e->itemLookUp();
    QCOMPARE(e->TxtDiskripsi()->text(), QStringLiteral("Socks"));
    // A row chosen from the list puts its code in the box.
    item->setEditText(QString());
    QTest::keyClicks(item, QStringLiteral("sa"));
    QCOMPARE(listedCodes(item), QStringList{"S10"});
    // Emitting activated(0) stands for the user choosing the first listed row; the box then holds
    // that row's code.
    emit item->activated(0);
    QCOMPARE(item->currentText(), QStringLiteral("S10"));
    e->itemLookUp();
    QCOMPARE(e->TxtDiskripsi()->text(), QStringLiteral("Sandal"));
    // A code no item has: nothing listed, and the line is refused as before.
    item->setEditText(QString());
    QTest::keyClicks(item, QStringLiteral("zz"));
    QCOMPARE(item->count(), 0);
    item->setEditText(QStringLiteral("ZZ"));
    e->txtQty()->setText(QStringLiteral("1"));
    QVERIFY(!e->commitLine());
    QCOMPARE(prompter->lastText(), QStringLiteral("Record(s) not found ...\nZZ"));
    // A box emptied (a new line) lists every item again, read when the list is wanted.
    e->BlankLine();
    QCOMPARE(item->count(), 0);
    QTest::keyClick(item, Qt::Key_Down);
    QCOMPARE(listedCodes(item), (QStringList{"B2", "S10", "A1", "D3"}));
}

// Checks that a customer chosen in the customer window goes back only to the window that opened
// it, and only while that window is keying.
void TestSalesOrderScreen::handBackReachesOnlyItsOpener()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    SalesFixture::book(tdb.db());
    auto w1 = makeScreen(tdb);
    auto w2 = makeScreen(tdb);
    // Empty text: nothing looked up, nothing changed.
    w1->New();
    w1->TxtNamaCus()->setText(QStringLiteral("Walk-in"));
    // Text of only spaces counts as empty: CariCustomer looks nothing up, and the name typed
    // before stays.
    w1->txtKodeCus()->setEditText(QStringLiteral("   "));
    w1->CariCustomer();
    QCOMPARE(w1->TxtNamaCus()->text(), QStringLiteral("Walk-in"));
    w2->New();

    QWidget fake;
    // The menu opener is redirected so that "F05" yields the plain widget. bttnCusClick then ties
    // that widget to w1 as its look-up target, which CustomerLookUpTarget::of reports.
    ScreenRegistry::setMenuOpener([&fake](const QString &id) { return id == QLatin1String("F05") ? &fake : nullptr; });
    w1->bttnCusClick();
    QCOMPARE(CustomerLookUpTarget::of(&fake), static_cast<CustomerLookUpTarget *>(w1.get()));
    LookedUpCustomer c{QStringLiteral("0899"), QStringLiteral("Andi W."), QStringLiteral("C001"),
                       QStringLiteral("Jl. Satu"), QStringLiteral("RT 2"), QStringLiteral("Blok C"), QStringLiteral("Bandung")};
    QVERIFY(CustomerLookUpTarget::handBack(&fake, c));
    QCOMPARE(w1->txtKodeCus()->currentText(), QStringLiteral("C001"));
    // The name shown is the stored customer's, not the "Andi W." that was handed back. The member
    // discount also comes with the customer.
    QCOMPARE(w1->TxtNamaCus()->text(), QStringLiteral("Andi Wijaya")); // as stored
    QCOMPARE(w1->TxtAlamat3()->text(), QStringLiteral("Blok C"));
    QCOMPARE(w1->DiskonMember(), 10.0);
    // The handed-back address parts end up joined by single spaces in column 3 of the code box's
    // last model row.
    const int rows = w1->txtKodeCus()->model()->rowCount();
    QCOMPARE(w1->txtKodeCus()->model()->index(rows - 1, 3).data().toString(),
             QStringLiteral("Jl. Satu RT 2 Blok C Bandung"));
    // The other keying window got nothing.
    QCOMPARE(w2->txtKodeCus()->currentText(), QString());
    QCOMPARE(w2->TxtNamaCus()->text(), QString());

    // The second window opens the same customer window: it is now its opener.
    w2->bttnCusClick();
    c.code = QStringLiteral("C004");
    QVERIFY(CustomerLookUpTarget::handBack(&fake, c));
    QCOMPARE(w2->TxtNamaCus()->text(), QStringLiteral("1000 Shirts"));
    QCOMPARE(w1->TxtNamaCus()->text(), QStringLiteral("Andi Wijaya"));
    // An opener that is no longer keying takes nothing.
    w2->Cancel();
    QVERIFY(!CustomerLookUpTarget::handBack(&fake, c));
    // A closed opener is gone.
    w2.reset();
    QVERIFY(!CustomerLookUpTarget::of(&fake));
    ScreenRegistry::setMenuOpener(nullptr);
    QVERIFY(prompter->asked.isEmpty());
}

// Checks that the customer window gets the rights of its own SecurityUser row, not those of the
// sales window that opens it. User "01"'s F05 row is replaced with view and add only.
void TestSalesOrderScreen::customerWindowOpensWithItsOwnRights()
{
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    SalesFixture::book(db);
    db.exec(QStringLiteral("DELETE FROM SecurityUser WHERE UserID = ? AND MenuID = ?"),
            {QStringLiteral("01"), QStringLiteral("F05")});
    db.exec(QStringLiteral("INSERT INTO SecurityUser (UserID, MenuID, View, \"Add\", Edit, Hapus, Print) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("01"), QStringLiteral("F05"), true, true, false, false, false});
    FakeCustomerWindow *opened = nullptr;
    // The existing F05 factory, if any, is kept and put back at the end, so the global registry is
    // left as it was found.
    const bool hadF05 = ScreenRegistry::has(QStringLiteral("F05"));
    ScreenFactory previous = ScreenRegistry::find(QStringLiteral("F05"));
    ScreenRegistry::add(QStringLiteral("F05"), [&opened](const ScreenContext &c) {
        opened = new FakeCustomerWindow(c);
        return opened;
    });
    bool keyingWhenOpened = false;
    QMdiArea area;
    {
        // The dispatcher and the window live only inside this block. Subwindows are closed before
        // the dispatcher goes, and the keying flag is read while the window still exists.
        MenuDispatcher dispatcher(db, &area);
        auto w = makeScreen(tdb);
        w->New();
        w->bttnCusClick();
        QVERIFY(opened);
        QCOMPARE(opened->rights, (Rights{true, true, false, false, false}));
        CustomerLookUpTarget *t = CustomerLookUpTarget::of(opened);
        QCOMPARE(t, static_cast<CustomerLookUpTarget *>(w.get()));
        keyingWhenOpened = t->keyingDocument();
        area.closeAllSubWindows();
    }
    QVERIFY(keyingWhenOpened);
    // With the dispatcher gone, opening F05 through the registry fails.
    QVERIFY(!ScreenRegistry::openMenu(QStringLiteral("F05"))); // the dispatcher took its opener with it
    if (hadF05)
        ScreenRegistry::add(QStringLiteral("F05"), previous);
    else
        ScreenRegistry::remove(QStringLiteral("F05"));
}

// Two stored orders: a cancelled, billed one with three lines, and a paid one with no lines and a
// due date.
void TestSalesOrderScreen::storedOrderShown()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    SalesFixture::book(db);
    SalesFixture::Order o{QStringLiteral("01.24.00007"), QStringLiteral("C002"), QDate(2024, 5, 6), QVariant()};
    o.ket = QStringLiteral("Deliver before noon");
    o.kodeSales = QStringLiteral("K99");
    o.bill = true;
    o.canceled = true;
    o.total = 90;
    o.saldo = 40;
    SalesFixture::order(db, o);
    SalesFixture::orderLine(db, o.noSO, 1, QStringLiteral("B2"), 3, QStringLiteral("M2"), 10, 2, 1.5, 1.0);
    SalesFixture::orderLine(db, o.noSO, 2, QStringLiteral("A1"), 2.5, QStringLiteral("PCS"), 1000, 1, 1, 1.0);
    SalesFixture::orderLine(db, o.noSO, 3, QStringLiteral("A1"), 2.5, QStringLiteral("PCS"), 1000, 1, 1, 1.0, "05");
    SalesFixture::Order paidUp{QStringLiteral("01.24.00008"), QStringLiteral("C001"), QDate(2024, 5, 7), QDate(2024, 5, 9)};
    paidUp.total = 100;
    paidUp.saldo = 0;
    paidUp.paid = true;
    SalesFixture::order(db, paidUp);

    auto w = makeScreen(tdb);
    // Notes are typed first so the test shows that stored notes replace them, and that an order
    // without notes empties the box.
    w->TxtKet()->setText(QStringLiteral("typed before"));
    // Typing the number shows the order as soon as the box holds it, lower case turned upper.
    QTest::keyClicks(w->TxtNoSalesOrder(), QStringLiteral("01.24.0000"));
    QCOMPARE(w->lines().lineCount(), 1);
    QTest::keyClicks(w->TxtNoSalesOrder(), QStringLiteral("7"));
    QCOMPARE(w->TxtNoSalesOrder()->text(), o.noSO);
    QCOMPARE(w->lines().lineCount(), 3); // no empty row while browsing
    QCOMPARE(cell(*w, 0, LineModel::ColHarga), QStringLiteral("10.00"));
    QCOMPARE(cell(*w, 0, LineModel::ColSubTotal), QStringLiteral("90.00")); // as keyed: price x 3 x 2 x 1.5
    QCOMPARE(cell(*w, 0, LineModel::ColPanjang), QStringLiteral("2"));
    QCOMPARE(cell(*w, 0, LineModel::ColLebar), QStringLiteral("1.5"));
    QCOMPARE(cell(*w, 1, LineModel::ColQty), QStringLiteral("2.5"));
    QCOMPARE(cell(*w, 2, LineModel::ColSpecial), QStringLiteral("05"));
    QCOMPARE(w->txtTotQty()->text(), QStringLiteral("8")); // 3, 5.5 -> 6, 8.5 -> 8
    QCOMPARE(w->TxtKet()->text(), QStringLiteral("Deliver before noon"));
    // The first order is stored with no due date, and the due-date box then shows the order date,
    // as the other three date boxes do. The second order's due date is shown as stored.
    QCOMPARE(w->TxtTglSalesOrder()->date(), QDate(2024, 5, 6));
    QCOMPARE(w->txtTglJtp()->date(), QDate(2024, 5, 6));
    QCOMPARE(w->txtCusPoDate()->date(), QDate(2024, 5, 6));
    QCOMPARE(w->txtJamSalesOrder()->date(), QDate(2024, 5, 6));
    QCOMPARE(w->txtPIC()->currentText(), QStringLiteral("K99"));
    QCOMPARE(w->txtKodeCus()->currentText(), QStringLiteral("C002"));
    QCOMPARE(w->TxtNamaCus()->text(), QStringLiteral("Budi O'Hara"));
    QCOMPARE(w->txtAlamatShip1()->text(), QStringLiteral("Gudang 3"));
    QVERIFY(!w->label(QStringLiteral("lblBILL"))->isHidden());
    QVERIFY(!w->label(QStringLiteral("lblCanceled"))->isHidden());
    QVERIFY(w->label(QStringLiteral("lblPAID"))->isHidden());
    // The total and balance are the stored header values (90 and 40), not sums recomputed from the
    // lines.
    QCOMPARE(w->txtJumTotal()->text(), QStringLiteral("90.00"));
    QCOMPARE(w->TxtSaldo()->text(), QStringLiteral("40.00"));
    QCOMPARE(w->TxtJumPPN()->text(), QStringLiteral("125.00")); // express 25 + tax 100, the order's tax mode 2
    QVERIFY(shownButton(*w, "bttnAdd"));
    QVERIFY(!shownButton(*w, "bttnBayar")); // a cancelled order takes no down payment
    QCOMPARE(w->bttnBayar()->text(), QStringLiteral("Pa&id"));
    // Enter while browsing does nothing more.
    QTest::keyClick(w->TxtNoSalesOrder(), Qt::Key_Return);
    QCOMPARE(w->lines().lineCount(), 3);

    // Switching orders resets everything from the new one: the labels swap, the blank row returns,
    // the quantity total is 0 and the notes are cleared. The payment button's caption turns to Un
    // Paid for a paid order.
    w->TxtNoSalesOrder()->setText(paidUp.noSO);
    QCOMPARE(w->txtTglJtp()->date(), QDate(2024, 5, 9));
    QVERIFY(w->label(QStringLiteral("lblCanceled"))->isHidden());
    QVERIFY(!w->label(QStringLiteral("lblPAID"))->isHidden());
    QCOMPARE(w->lines().lineCount(), 1); // no lines: one blank row
    QCOMPARE(w->txtTotQty()->text(), QStringLiteral("0"));
    QVERIFY(shownButton(*w, "bttnBayar"));
    QCOMPARE(w->bttnBayar()->text(), QStringLiteral("&Un Paid"));
    QCOMPARE(w->TxtKet()->text(), QString());
    QVERIFY(prompter->asked.isEmpty());
}

// A number typed during a new entry is checked when the box is left: empty is asked for, a free
// number is accepted silently, and a stored one ends the entry.
void TestSalesOrderScreen::storedNumberWhileKeying()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    SalesFixture::book(db);
    SalesFixture::Order o{QStringLiteral("01.24.00007"), QStringLiteral("C001"), QDate(2024, 5, 6), QDate(2024, 5, 8)};
    o.ket = QStringLiteral("Stored notes");
    SalesFixture::order(db, o);
    SalesFixture::orderLine(db, o.noSO, 1, QStringLiteral("A1"), 2, QStringLiteral("PCS"), 1000, 1, 1, 1.0);
    auto w = makeScreen(tdb);
    w->TxtKet()->setText(QStringLiteral("left from before"));
    w->New();
    // New clears notes left from browsing.
    QCOMPARE(w->TxtKet()->text(), QString()); // a new order starts with empty notes
    // An empty number is asked for.
    w->TxtNoSalesOrder()->setText(QString());
    w->numberLeft();
    QCOMPARE(prompter->lastText(), QStringLiteral("Please enter value of  S.O. No...."));
    QVERIFY(w->keying());
    // A number not stored keeps the entry.
    w->TxtNoSalesOrder()->setText(QStringLiteral("01.24.00099"));
    w->numberLeft();
    QVERIFY(w->keying());
    // Still only the one message, from the empty number.
    QCOMPARE(prompter->asked.size(), 1);
    // A stored number: shown at once, then refused and back to browsing.
    w->TxtNoSalesOrder()->setText(o.noSO);
    QCOMPARE(w->TxtKet()->text(), QStringLiteral("Stored notes"));
    // The refusal drops back to browsing (ModeJual 0) with the stored order on screen. It keeps
    // the number and shows the single stored line, with no blank row.
    w->numberLeft();
    QCOMPARE(prompter->lastText(), QStringLiteral("Record(s) already exits ..."));
    QVERIFY(!w->keying());
    QCOMPARE(w->ModeJual(), 0);
    QVERIFY(shownButton(*w, "bttnAdd"));
    QVERIFY(!shownButton(*w, "bttnOk"));
    QCOMPARE(w->TxtNoSalesOrder()->text(), o.noSO);
    QCOMPARE(w->lines().lineCount(), 1);
    QCOMPARE(cell(*w, 0, LineModel::ColKode), QStringLiteral("A1"));
}

// Cancel and Exit on w2 must leave w1's keying state and ModeJual alone, so that state belongs to
// each window, not to something they share.
void TestSalesOrderScreen::entryStateIsPerWindow()
{
    LUMERAK_TEST_DB(tdb);
    SalesFixture::book(tdb.db());
    auto w1 = makeScreen(tdb);
    auto w2 = makeScreen(tdb);
    w1->New();
    w2->New();
    w2->Cancel();
    QVERIFY(w1->keying());
    QCOMPARE(w1->ModeJual(), 1);
    QVERIFY(keyLine(*w1, QStringLiteral("A1"), QStringLiteral("1")));
    w2->Exit();
    QVERIFY(w1->keying());
}

// The search frame lists 9 criteria. A bad date is refused with a message and no rows.
void TestSalesOrderScreen::searchFrameFindsAndTakes()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    SalesFixture::book(db);
    SalesFixture::Order o{QStringLiteral("01.24.00007"), QStringLiteral("C002"), QDate(2024, 5, 6), QDate(2024, 5, 8)};
    SalesFixture::order(db, o);
    auto w = makeScreen(tdb);
    w->Find();
    QVERIFY(!w->frmCari()->isHidden());
    QCOMPARE(w->txtKreteria()->count(), 9);
    w->txtKreteria()->setCurrentText(QStringLiteral("Order Date"));
    w->txtValue()->setText(QStringLiteral("not a date"));
    w->cmdExecute();
    QVERIFY(prompter->lastText().startsWith(QStringLiteral("Invalid date format,")));
    QCOMPARE(w->searchModel()->rowCount(), 0);
    // "o'h" finds a name that contains it in another case, apostrophe included. Return in the
    // value box runs the search, like cmdExecute. Column 4 holds the due date in day/month/year
    // form.
    w->txtKreteria()->setCurrentText(QStringLiteral("customer name"));
    w->txtValue()->setText(QStringLiteral("o'h"));
    QTest::keyClick(w->txtValue(), Qt::Key_Return);
    QCOMPARE(w->searchModel()->rowCount(), 1);
    QCOMPARE(w->searchModel()->index(0, 0).data().toString(), QStringLiteral("Budi O'Hara"));
    QCOMPARE(w->searchModel()->index(0, 4).data().toString(), QStringLiteral("08/05/2024"));
    // cmdTutup closes the frame and loads the order in the current search row.
    w->grdCari()->setCurrentIndex(w->searchModel()->index(0, 0));
    w->cmdTutup();
    QVERIFY(w->frmCari()->isHidden());
    QCOMPARE(w->TxtNoSalesOrder()->text(), o.noSO);
    QCOMPARE(w->TxtNamaCus()->text(), QStringLiteral("Budi O'Hara"));
}

// Tax mode 1 is set before the window is built; the tax label's caption follows it.
void TestSalesOrderScreen::memberDiscountAndTaxRate()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    SalesFixture::book(tdb.db());
    AppState::instance().TipePPNJual = 1;
    auto w = makeScreen(tdb);
    QCOMPARE(w->LblJumPPN()->text(), QStringLiteral("Express :"));
    w->New();
    w->txtKodeCus()->setEditText(QStringLiteral("0811"));
    w->CariCustomer();
    QCOMPARE(w->DiskonMember(), 10.0);
    // The member discount wins over what is typed.
    QVERIFY(keyLine(*w, QStringLiteral("A1"), QStringLiteral("11"), QStringLiteral("300")));
    QCOMPARE(cell(*w, 0, LineModel::ColDisc), QStringLiteral("1,100.00"));
    w->editor()->openRow(0);
    QCOMPARE(w->editor()->TxtDis()->text(), QStringLiteral("10"));
    w->editor()->cancelLine();
    // Prices include the tax: 9,900 at 10 % is 9,000 and 900 of tax.
    QCOMPARE(w->TxtJumNetto()->text(), QStringLiteral("9,000.00"));
    QCOMPARE(w->txtJumTotal()->text(), QStringLiteral("9,900.00"));
    QCOMPARE(w->TxtJumPPN()->text(), QStringLiteral("0.00"));
    // A new rate takes effect only through taxRateChanged. At 0 % the net is the whole 9,900.
    w->TxtPPN()->setText(QStringLiteral("0"));
    w->taxRateChanged();
    QCOMPARE(w->TxtJumNetto()->text(), QStringLiteral("9,900.00"));
    QCOMPARE(w->totals().ppn, 0.0);
    // Express ticked counts on every line at the next recompute.
    w->chkExpress()->setChecked(true);
    w->taxRateChanged();
    QCOMPARE(w->TxtJumPPN()->text(), QStringLiteral("5,500.00"));
    QCOMPARE(w->TxtJumBru()->text(), QStringLiteral("11,000.00"));
    QVERIFY(prompter->asked.isEmpty());
}

// The language code is compared case-sensitively: only "ID" gives the first set of captions, and
// "id" falls back to the English ones.
void TestSalesOrderScreen::captionsByLanguage_data()
{
    QTest::addColumn<QString>("bahasa");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("total");
    QTest::newRow("ID") << "ID" << "No. SO" << "Kode" << "Total(Rp)";
    QTest::newRow("id is English") << "id" << "S.O. No." << "Code" << "Total (Rp)";
    QTest::newRow("EN") << "EN" << "S.O. No." << "Code" << "Total (Rp)";
}

void TestSalesOrderScreen::captionsByLanguage()
{
    QFETCH(QString, bahasa);
    QFETCH(QString, number);
    QFETCH(QString, code);
    QFETCH(QString, total);
    SalesFixture::setState(bahasa);
    LUMERAK_TEST_DB(tdb);
    SalesFixture::book(tdb.db());
    auto w = makeScreen(tdb);
    // Header 0 is the item-code column and header 7 the total column. The salesperson box shows a
    // code and a name joined by " | ", read when the window loads.
    QCOMPARE(w->LblOrder()->text(), number);
    QCOMPARE(w->lines().headerData(0, Qt::Horizontal).toString(), code);
    QCOMPARE(w->lines().headerData(7, Qt::Horizontal).toString(), total);
    QCOMPARE(w->txtPIC()->currentText(), QStringLiteral("K01 | Sari")); // the name read when the window loads
}

namespace {
// With LUMERAK_SHOTS set to a folder, the window as it stands is saved there as a picture.
void shot(QWidget *w, const QString &name)
{
    // Nothing happens unless the variable names a folder. The fixed 1100 x 720 size gives every
    // saved picture the same dimensions.
    const QString dir = qEnvironmentVariable("LUMERAK_SHOTS");
    if (!dir.isEmpty()) {
        w->resize(1100, 720);
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

// Closes the report previews a command left open.
int closePreviews(QWidget &screen)
{
    // Every preview child is deleted, so each call counts only the previews opened since the
    // previous call.
    const auto previews = screen.findChildren<QPrintPreviewDialog *>();
    for (QPrintPreviewDialog *d : previews)
        delete d;
    return int(previews.size());
}
} // namespace

// Follows one order through save, cancel, un-cancel, print and delete, checking the screen, the
// prompts and the stored rows at each step.
void TestSalesOrderScreen::saveCancelUncancelDelete()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    SalesFixture::book(db);
    // Reports are looked for under the source tree's report folder, so the print commands can open
    // previews.
    AppState::instance().FolderReport = AppPaths::sourceReportRoot();
    auto w = makeScreen(tdb);
    // The number is "01.", the two-digit year, then ".00001" for the first order in an empty book.
    // A year ending in 7 pads to "07".
    const QString yy = QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QChar(u'0'));
    const QString no = QStringLiteral("01.") + yy + QStringLiteral(".00001");
    w->New();
    QCOMPARE(w->TxtNoSalesOrder()->text(), no);
    w->txtKodeCus()->setEditText(QStringLiteral("C002"));
    w->CariCustomer();
    QVERIFY(keyLine(*w, QStringLiteral("A1"), QStringLiteral("2"), QStringLiteral("10")));
    QVERIFY(keyLine(*w, QStringLiteral("B2"), QStringLiteral("3"), {}, QStringLiteral("2.5"), QStringLiteral("4")));
    const QString shownTotal = w->txtJumTotal()->text();
    // Save runs with the editor open on the blank row. It must close the editor and store only the
    // two keyed lines.
    w->editor()->openRow(w->lines().lineCount() - 1);
    w->Save();
    QVERIFY(prompter->asked.isEmpty());
    QVERIFY(!w->keying());
    QVERIFY(w->editor()->isHidden()); // the line editor closes on Save
    QCOMPARE(w->TxtNoSalesOrder()->text(), no);
    QCOMPARE(w->txtJumTotal()->text(), shownTotal); // shown again from the books
    QCOMPARE(Formats::amount(Db::toDouble(db.scalar(QStringLiteral("SELECT Total FROM SalesOrder WHERE NoSO = ?"), {no}))),
             shownTotal);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SalesOrderDetail WHERE NoSO = ?"), {no}).toInt(), 2);
    QCOMPARE(w->bttnBayar()->text(), QStringLiteral("Pa&id"));

    // Cancel: the frame for a cancel, the question, the flags, the notice.
    w->bttnBatal()->click();
    QVERIFY(!w->FrameCancel()->isHidden());
    QVERIFY(w->bttnBatal()->isHidden());
    QCOMPARE(w->CmdBatalin()->text(), QStringLiteral("Process"));
    w->txtKetBatalin()->setText(QStringLiteral("customer's change"));
    shot(w.get(), QStringLiteral("SalesOrder-cancel"));
    w->CmdBatalin()->click();
    QCOMPARE(prompter->lastText(), QStringLiteral("Are you sure to Process this record(s)... ? "));
    QVERIFY(w->FrameCancel()->isHidden());
    QVERIFY(Db::toBool(db.scalar(QStringLiteral("SELECT CANCELED FROM SalesOrder WHERE NoSO = ?"), {no})));
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT NoteCANCELED FROM SalesOrder WHERE NoSO = ?"), {no})),
             QStringLiteral("customer's change"));
    QVERIFY(!w->label(QStringLiteral("lblCanceled"))->isHidden());
    QVERIFY(!shownButton(*w, "bttnBayar"));
    QVERIFY(shownButton(*w, "bttnDelete"));
    QCOMPARE(closePreviews(*w), 1); // the cancellation notice
    // Print refuses a cancelled order.
    w->Print();
    QCOMPARE(prompter->lastText(), QStringLiteral("The Order  was cancel ..."));
    QCOMPARE(closePreviews(*w), 0);

    // Un-cancel: asked first, then the frame says so; no notice.
    prompter->asked.clear();
    w->bttnBatal()->click();
    QCOMPARE(prompter->lastText(), QStringLiteral("Item was CANCELED. Are you want to UN-CANCEL this records... ? "));
    QCOMPARE(w->CmdBatalin()->text(), QStringLiteral("Un-Cancel"));
    w->CmdBatalin()->click();
    QCOMPARE(prompter->lastText(), QStringLiteral("Are you sure to Un-Cancel this record(s)... ? "));
    QVERIFY(!Db::toBool(db.scalar(QStringLiteral("SELECT CANCELED FROM SalesOrder WHERE NoSO = ?"), {no})));
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT NoteCANCELED FROM SalesOrder WHERE NoSO = ?"), {no})),
             QStringLiteral("UN-CANCEL"));
    QVERIFY(w->label(QStringLiteral("lblCanceled"))->isHidden());
    QCOMPARE(closePreviews(*w), 0);

    // Print and Letter: a preview each; the order is marked printed.
    w->Print();
    w->bttnMarker()->click();
    QCOMPARE(closePreviews(*w), 2);
    QVERIFY(Db::toBool(db.scalar(QStringLiteral("SELECT PRINT FROM SalesOrder WHERE NoSO = ?"), {no})));

    // Delete: header and lines.
    prompter->asked.clear();
    // Delete asks with the app's delete message, then removes the header and its lines.
    w->Delete();
    QCOMPARE(prompter->lastText(), AppState::instance().PesanHapus);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SalesOrder")).toInt(), 0);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SalesOrderDetail")).toInt(), 0);
}

// Each refused Save shows one message and leaves the entry keying with its lines. No row reaches
// SalesOrder.
void TestSalesOrderScreen::saveRefusalKeepsTheEntry()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    SalesFixture::book(tdb.db());
    auto w = makeScreen(tdb);
    w->New();
    QVERIFY(keyLine(*w, QStringLiteral("A1"), QStringLiteral("2")));
    // The one line is still there after the refusal.
    w->Save(); // no customer
    QCOMPARE(prompter->lastText(), QStringLiteral("Please enter value of  Customer..."));
    QVERIFY(w->keying());
    QCOMPARE(w->lines().lines().size(), 1);
    w->txtKodeCus()->setEditText(QStringLiteral("C001"));
    w->txtPIC()->setEditText(QString());
    w->Save();
    QCOMPARE(prompter->lastText(), QStringLiteral("Please enter employes names ...."));
    QVERIFY(w->keying());
    QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM SalesOrder")).toInt(), 0);
}

void TestSalesOrderScreen::paidAndUnPaid()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    SalesFixture::book(db);
    // The payment methods and a bank record are set up so that the payment dialog can save a
    // receipt.
    AppState::instance().fillDaftarCaraBayar();
    ReceiptFixture::bank(db, QStringLiteral("101"), QStringLiteral("KAS BESAR"), false, true, 0);
    SalesFixture::Order o{QStringLiteral("01.24.00007"), QStringLiteral("C001"), QDate(2024, 5, 6), QDate(2024, 5, 8)};
    o.total = 500;
    o.saldo = 500;
    SalesFixture::order(db, o);
    auto w = makeScreen(tdb);
    w->TxtNoSalesOrder()->setText(o.noSO);
    QCOMPARE(w->bttnBayar()->text(), QStringLiteral("Pa&id"));

    // Paid: the down-payment dialog for this order and customer, modal; the order is shown again.
    QString dialogNumber;
    bool downPayment = false;
    // answerModal handles the next Bayar dialog that opens: it records the dialog's number and
    // kind, saves and rejects. The click below therefore returns without a person at the screen.
    answerModal<Bayar>([&](Bayar *d) {
        dialogNumber = d->TxtNoInvoice()->text();
        downPayment = d->kind() == ReceiptStore::Kind::BayarDP;
        d->Save();
        d->reject();
        return true;
    });
    w->bttnBayar()->click();
    QVERIFY(downPayment);
    QCOMPARE(dialogNumber, o.noSO);
    // The full 500 is paid, which the fixture reads as 50000 cents, and the window reloads the
    // order as paid.
    QCOMPARE(ReceiptFixture::cents(Db::toDouble(db.scalar(QStringLiteral("SELECT Bayar FROM SalesOrder")))), 50000);
    QCOMPARE(w->bttnBayar()->text(), QStringLiteral("&Un Paid"));
    QVERIFY(shownButton(*w, "bttnBayar"));
    QVERIFY(!w->label(QStringLiteral("lblPAID"))->isHidden());
    // An order with down payments is not cancelled.
    w->bttnBatal()->click();
    QCOMPARE(prompter->lastText(), AppState::instance().PesanTidakBisaHapus);
    QVERIFY(w->FrameCancel()->isHidden());

    // Un Paid: asked, taken back, shown again, told.
    prompter->asked.clear();
    // Un Paid raises two messages: the confirmation, then the done notice. The paid amount, the
    // bank balance and the BKM rows all go back to zero, and the caption returns to Paid.
    w->bttnBayar()->click();
    QCOMPARE(prompter->asked.size(), 2);
    QCOMPARE(prompter->asked.first().text, QStringLiteral("Are you sure to Un-Paid this payment... ? "));
    QCOMPARE(prompter->lastText(), QStringLiteral("Un Paid has been process "));
    QCOMPARE(ReceiptFixture::cents(Db::toDouble(db.scalar(QStringLiteral("SELECT Bayar FROM SalesOrder")))), 0);
    QCOMPARE(ReceiptFixture::cents(Db::toDouble(db.scalar(QStringLiteral("SELECT SaldoAkhir FROM Bank")))), 0);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM BKM")).toInt(), 0);
    QCOMPARE(w->bttnBayar()->text(), QStringLiteral("Pa&id"));

    // Without the delete right Un Paid is refused; without the add right Paid too.
    Rights noDelete = Rights::all();
    noDelete.hapus = false;
    auto limited = makeScreen(tdb, noDelete);
    // The order is set paid directly in the table, so the limited window opens on a paid order
    // without going through the dialog.
    db.exec(QStringLiteral("UPDATE SalesOrder SET Bayar = 500, Saldo = 0, PAID = TRUE"));
    limited->TxtNoSalesOrder()->setText(o.noSO);
    QCOMPARE(limited->bttnBayar()->text(), QStringLiteral("&Un Paid"));
    limited->bttnBayar()->click();
    QCOMPARE(prompter->lastText(), QStringLiteral("You do not have access"));
}

// QTEST_MAIN supplies main, builds the application object and runs the private slots in order,
// calling init before each one.
QTEST_MAIN(TestSalesOrderScreen)
#include "tst_salesorderscreen.moc"
