// The cost advance window driven through its widgets and the scripted
// prompter: captions and the two modes, the account lists (ordinary and
// prepaid apart), Edit offered only while an unsettled advance is shown and
// acting only with the add right, the payout and the settlement keyed and
// saved, the save checks (an account for every method, a cleared account,
// refused saves keeping the entry), delete refusals, the search and both
// prints to PDF.
#include "cash/AdvancePayment.h"
#include "cash/CashBankPicker.h"
#include "cash/CostLineEditor.h"
#include "report/CetakLaporan.h"
#include "tests/cash/CashFixture.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WindowLook.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;
using F = CashFixture;

namespace {

// Sets up the shared books and cost items, then sets the budget of account 8110 for period 032024
// to 100, so the B02 line of 150.5 in payoutSettlementAndDelete runs over it and raises the budget
// warning, while the B02 line of 50 in captionsModesAndLists stays under it.
void books(Db &db)
{
    F::books(db);
    F::costItems(db);
    db.exec(QStringLiteral("UPDATE BB SET Anggaran = 100 WHERE Periode = '032024' AND KodeAcc = '8110'"));
}

// Every test window is built here over the test database with screen code T10, and Load runs
// before it is returned, so the account lists can be compared straight away; rights default to
// all, and a test passes narrower ones to check refusals.
std::unique_ptr<AdvancePayment> screen(TestDatabase &tdb, Rights rights = Rights::all())
{
    auto w = std::make_unique<AdvancePayment>(
        ScreenContext{&tdb.db(), rights, QStringLiteral("T10"), QStringLiteral("Cost Advance")});
    w->Load();
    return w;
}

// The toolbar button for one command, so tests can click it or read its state as a user would see
// it.
QToolButton *button(AdvancePayment &w, ScreenToolbar::Command c) { return w.toolbar()->button(c); }

// Reads the item data of each picker row in row order, giving account ids such as {"101", "102"}
// to compare with a whole expected list.
QStringList codes(CashBankPicker *p)
{
    QStringList out;
    for (int i = 0; i < p->count(); ++i)
        out << p->itemData(i).toString();
    return out;
}

// Fills the header in the order a user would, calling the leave handler of the method field before
// the account is typed; complete() turns the typed text into a picker row, and recipient index 1
// is the one stored as KodePenerima E01 in payoutSettlementAndDelete.
void header(AdvancePayment &w, const QString &method, const QString &cash)
{
    w.txtTglJurnal()->setDate(F::day());
    w.TxtCaraBayar()->setCurrentText(method);
    w.paymentMethodLeft();
    w.TxtRekening()->setCurrentText(cash);
    w.TxtRekening()->complete();
    w.TxtNamaPenerima()->setCurrentIndex(1);
}

// Keys one settlement line through the line editor; each leave handler is called after its field
// so the checks that run on leaving a field, such as the budget warning, fire before Add is
// clicked.
void keyLine(AdvancePayment &w, const QString &item, const QString &amount)
{
    CostLineEditor *e = w.lines();
    // The last grid row is the one the editor opens for a new line.
    w.OrderGrid()->setCurrentCell(w.OrderGrid()->rowCount() - 1, 0);
    e->open();
    e->biaya()->setCurrentIndex(e->biaya()->findData(item));
    e->costItemLeft();
    e->jumlah()->setText(amount);
    e->amountLeft();
    e->addButton()->click();
}

// A payout keyed and saved through the window; its number.
QString payOut(AdvancePayment &w, const QString &amount, const QString &cash = QStringLiteral("101"))
{
    // The number is read back whether or not Save succeeded, so callers that need a stored payout
    // check the mode or the prompts themselves.
    button(w, ScreenToolbar::New)->click();
    header(w, QStringLiteral("CASH"), cash);
    w.TxtRekening2()->setCurrentText(QStringLiteral("108"));
    w.TxtRekening2()->complete();
    w.TxtUangMuka()->setText(amount);
    button(w, ScreenToolbar::Save)->click();
    return w.txtNoBukti()->text();
}

// Does nothing unless LUMERAK_SHOTS names a folder, so the tests never depend on pictures; when
// set, the window is sized to 1366 x 768 before it is grabbed.
void shot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("LUMERAK_SHOTS");
    if (!dir.isEmpty()) {
        w->resize(1366, 768);
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

} // namespace

class TestAdvancePaymentScreen : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and each data row, putting the application state back to its
    // default; tests that need a language call setState again with it.
    void init() { F::setState(); }

    void captionsModesAndLists_data();
    void captionsModesAndLists();
    void editFollowsTheVoucherAndTheRights_data();
    void editFollowsTheVoucherAndTheRights();
    void payoutSettlementAndDelete();
    void saveChecksKeepTheEntry();
    void searchAndPrint();
    void lookAtLaptopSize_data();
    void lookAtLaptopSize();
};

void TestAdvancePaymentScreen::captionsModesAndLists_data()
{
    QTest::addColumn<QString>("bahasa");
    // Every row gives a language code and the five captions in the order of the comment on the
    // captions column.
    QTest::addColumn<QStringList>("captions"); // lblBank, lblRekUangMuka, Option1, Option2, grid column 2
    QTest::newRow("English") << "EN"
                             << QStringList{"Cash/Bank Account", "Prepaid Account", "Cost Advance", "Cost Accepted",
                                            "Cost Description"};
    QTest::newRow("Indonesian") << "ID"
                                << QStringList{"Akun Kas/Bank", "Akun Uang Muka", "Pembayaran Uang Muka Biaya",
                                               "Pengakuan Biaya", "Diskripsi Biaya"};
}

void TestAdvancePaymentScreen::captionsModesAndLists()
{
    QFETCH(QString, bahasa);
    QFETCH(QStringList, captions);
    // The language is set before the database and window are made, so the window reads its
    // captions in it.
    F::setState(bahasa);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    books(tdb.db());
    auto w = screen(tdb);
    QCOMPARE(w->label(QStringLiteral("lblBank"))->text(), captions.at(0));
    QCOMPARE(w->label(QStringLiteral("lblRekUangMuka"))->text(), captions.at(1));
    QCOMPARE(w->Option1()->text(), captions.at(2));
    QCOMPARE(w->Option2()->text(), captions.at(3));
    QCOMPARE(w->OrderGrid()->horizontalHeaderItem(2)->text(), captions.at(4));
    // A prepaid account is offered only as the prepaid account, every other only as cash/bank.
    QCOMPARE(codes(w->TxtRekening()), (QStringList{"101", "102"}));
    // The prepaid picker holds just the prepaid accounts 108 and 109, the mirror of the cash/bank
    // list above.
    QCOMPARE(codes(w->TxtRekening2()), (QStringList{"108", "109"}));
    // Straight after Load, in Browse, neither mode can be picked.
    QVERIFY(!w->Option1()->isEnabled() && !w->Option2()->isEnabled());

    // New: the payout, header only.
    button(*w, ScreenToolbar::New)->click();
    // New always starts a payout: the settlement option stays disabled, so a settlement can only
    // begin from Edit.
    QVERIFY(w->Option1()->isChecked() && w->Option1()->isEnabled() && !w->Option2()->isEnabled());
    // A payout has no lines, so the grid and its total stay hidden.
    QVERIFY(w->OrderGrid()->isHidden());
    QVERIFY(w->lblJumBAYAR()->isHidden());
    header(*w, QStringLiteral("CASH"), QStringLiteral("101"));
    w->TxtRekening2()->setCurrentText(QStringLiteral("108"));
    w->TxtRekening2()->complete();
    w->TxtUangMuka()->setText(QStringLiteral("1500"));
    shot(w.get(), QStringLiteral("cost-advance-payout-") + bahasa);
    button(*w, ScreenToolbar::Save)->click();
    // A successful Save returns the window to Browse.
    QCOMPARE(w->mode(), DocumentScreen::Browse);

    // Edit: the settlement, with its lines.
    button(*w, ScreenToolbar::Edit)->click();
    QCOMPARE(w->mode(), DocumentScreen::Editing);
    // Edit on the payout just saved starts its settlement, with the payout option now disabled.
    QVERIFY(w->Option2()->isChecked() && w->Option2()->isEnabled() && !w->Option1()->isEnabled());
    QVERIFY(!w->OrderGrid()->isHidden());
    keyLine(*w, QStringLiteral("B01"), QStringLiteral("1200"));
    keyLine(*w, QStringLiteral("B02"), QStringLiteral("50"));
    shot(w.get(), QStringLiteral("cost-advance-settlement-") + bahasa);
    button(*w, ScreenToolbar::Save)->click();
    QCOMPARE(w->mode(), DocumentScreen::Browse);
    // After this Save the window shows the settlement, not the advance it settles.
    QVERIFY(w->Option2()->isChecked());
    shot(w.get(), QStringLiteral("cost-advance-settled-") + bahasa);
}

void TestAdvancePaymentScreen::editFollowsTheVoucherAndTheRights_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("add");
    // "nothing" shows no voucher at all; "entry" means New was clicked after an unsettled advance
    // was shown.
    QTest::addColumn<QString>("shown"); // unsettled, settled, settlement, entry
    QTest::addColumn<bool>("offered");  // Edit visible
    QTest::addColumn<bool>("usable");   // Edit enabled
    QTest::addColumn<bool>("starts");   // a click starts the settlement
    QTest::newRow("an unsettled advance") << true << true << "unsettled" << true << true << true;
    // Without the edit right Edit is still shown but disabled; with edit but no add it is enabled
    // yet a click starts nothing.
    QTest::newRow("no edit right: a grey caption") << false << true << "unsettled" << true << false << false;
    QTest::newRow("edit without add: does nothing") << true << false << "unsettled" << true << true << false;
    QTest::newRow("a settled advance") << true << true << "settled" << false << false << false;
    QTest::newRow("a settlement") << true << true << "settlement" << false << false << false;
    QTest::newRow("during entry") << true << true << "entry" << false << false << false;
    QTest::newRow("nothing shown") << true << true << "nothing" << false << false << false;
}

void TestAdvancePaymentScreen::editFollowsTheVoucherAndTheRights()
{
    QFETCH(bool, edit);
    QFETCH(bool, add);
    QFETCH(QString, shown);
    QFETCH(bool, offered);
    QFETCH(bool, usable);
    QFETCH(bool, starts);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    // The store is driven directly to make two advances of 300 each from 101 into prepaid 108; the
    // same payout settles neither, so a2 alone is settled with one B01 line of 100.
    CostAdvanceStore s(db);
    CostAdvanceStore::Payout po;
    po.tgl = F::day();
    po.caraBayar = QStringLiteral("CASH");
    po.rekId = QStringLiteral("101");
    po.prepaidRekId = QStringLiteral("108");
    po.jumlah = 300;
    const QString a1 = s.payout(po).number;
    const QString a2 = s.payout(po).number;
    CostAdvanceStore::Settlement st;
    st.advanceNumber = a2;
    st.tgl = F::day();
    st.rekId = QStringLiteral("101");
    st.lines << CostAdvanceStore::CostLine{QStringLiteral("B01"), QStringLiteral("K01"), {}, 100};
    const QString settled = s.settle(st).number;
    QVERIFY(!settled.isEmpty());

    Rights r = Rights::all();
    r.edit = edit;
    r.add = add;
    auto w = screen(tdb, r);
    // Only the first three kinds name a voucher; "entry" and "nothing" leave the number empty.
    const QString number = shown == QLatin1String("unsettled") ? a1 : shown == QLatin1String("settled") ? a2
                         : shown == QLatin1String("settlement") ? settled : QString();
    if (!number.isEmpty()) {
        w->txtNoBukti()->setText(number);
        w->voucherNumberLeft();
        // The number still standing after the leave handler shows the voucher was found and
        // loaded.
        QCOMPARE(w->txtNoBukti()->text(), number);
    }
    if (shown == QLatin1String("entry")) {
        w->txtNoBukti()->setText(a1);
        w->voucherNumberLeft();
        // Clicking New after loading a1 leaves the window mid-entry, where Edit must not be
        // offered even though a1 would qualify.
        button(*w, ScreenToolbar::New)->click();
    }
    QToolButton *b = button(*w, ScreenToolbar::Edit);
    QCOMPARE(!b->isHidden(), offered);
    QCOMPARE(!b->isHidden() && b->isEnabled(), usable);
    if (offered)
        QVERIFY(!b->text().isEmpty());
    const auto before = w->mode();
    // EditDocument is called directly, not through the button, so a disabled button cannot be what
    // stops it: the window itself must refuse without the rights.
    w->EditDocument();
    QCOMPARE(w->mode() == DocumentScreen::Editing, starts);
    if (!starts)
        QCOMPARE(w->mode(), before);
    if (starts) {
        // The advance's amount and prepaid account stay as stored; a fresh number.
        QCOMPARE(w->advanceNumber(), a1);
        QVERIFY(w->txtNoBukti()->text() != a1);
        QVERIFY(!w->TxtRekening2()->isEnabled());
        QVERIFY(w->TxtUangMuka()->isReadOnly());
        // The stored 300 is shown with two decimals.
        QCOMPARE(w->TxtUangMuka()->text(), QStringLiteral("300.00"));
        QCOMPARE(w->TxtRekening2()->rekId(), QStringLiteral("108"));
        QVERIFY(button(*w, ScreenToolbar::Edit)->isHidden());
        // Cancel leaves the entry; the advance is still unsettled.
        button(*w, ScreenToolbar::Cancel)->click();
        QCOMPARE(w->mode(), DocumentScreen::Browse);
        // After Cancel the advance's Accepted flag in BKK is still false, so nothing of the
        // settlement was written.
        QVERIFY(!Db::toBool(db.scalar(QStringLiteral("SELECT Accepted FROM BKK WHERE NoBKK = ?"), {a1})));
    }
}

void TestAdvancePaymentScreen::payoutSettlementAndDelete()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    // Taken before the first payout; after both vouchers are deleted the snapshot must match, so
    // the deletes undo every row the saves wrote.
    const QString before = F::snapshot(db);
    auto w = screen(tdb);
    // The amount is typed with a thousands separator and three decimals; it is stored and shown
    // rounded to 1,000.56.
    const QString advance = payOut(*w, QStringLiteral("1,000.555"));
    QVERIFY2(p->asked.isEmpty(), qPrintable(p->lastText()));
    // The first payout gets number 000000000101 and its settlement 000000000201.
    QCOMPARE(advance, QStringLiteral("000000000101"));
    QCOMPARE(w->mode(), DocumentScreen::Browse);
    QVERIFY(w->Option1()->isChecked());
    QCOMPARE(w->TxtUangMuka()->text(), QStringLiteral("1,000.56"));
    QCOMPARE(w->TxtRekening()->currentText(), QStringLiteral("101 | KAS BESAR"));
    QCOMPARE(w->TxtRekening2()->currentText(), QStringLiteral("108 | DP SUPPLIER"));
    // Bank 101 starts at 1000 in the fixture, so paying 1000.56 leaves -0.44; comparing cents
    // avoids floating point noise.
    QCOMPARE(F::toCents(F::bankSaldo(db, "101")), F::toCents(1000 - 1000.56));
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT KodePenerima FROM BKK"))), QStringLiteral("E01"));

    // The settlement: a shortage paid from the bank.
    button(*w, ScreenToolbar::Edit)->click();
    const QString number = w->txtNoBukti()->text();
    QCOMPARE(number, QStringLiteral("000000000201"));
    // The settlement pays its shortage from bank 102 instead of the payout's 101.
    w->TxtRekening()->setCurrentText(QStringLiteral("102"));
    w->TxtRekening()->complete();
    // The lines come to 900.10 + 150.50 = 1,050.60, which is 50.04 over the 1000.56 advance: that
    // shortage is what bank 102 pays out.
    keyLine(*w, QStringLiteral("B01"), QStringLiteral("900.10"));
    // The budget of 8110 is 100: the warning is the window's own, and OK keeps the line.
    p->queue({Prompter::AnswerOk});
    keyLine(*w, QStringLiteral("B02"), QStringLiteral("150.5"));
    // The expected text is matched exactly, spelling included, so any change to the window's
    // message must change it here too.
    QCOMPARE(p->lastText(), QStringLiteral("Your payment less then your budget  ...  !\nClick Cancel to abort or click OK to continue..."));
    QCOMPARE(p->asked.last().icon, Prompter::NoIcon);
    QCOMPARE(w->lblJumBAYAR()->text(), QStringLiteral("1,050.60"));
    // Cleared so that only prompts raised by Save are checked next.
    p->asked.clear();
    button(*w, ScreenToolbar::Save)->click();
    QVERIFY2(p->asked.isEmpty(), qPrintable(p->lastText()));
    QCOMPARE(w->mode(), DocumentScreen::Browse);
    QCOMPARE(w->txtNoBukti()->text(), number);
    QVERIFY(w->Option2()->isChecked());
    // The grid holds one row more than the lines: two lines give 3 rows, as the single line in
    // searchAndPrint gives 2.
    QCOMPARE(w->OrderGrid()->rowCount(), 3);
    QCOMPARE(w->lblJumBAYAR()->text(), QStringLiteral("1,050.60"));
    // A shortage shows the paying account as cash/bank and the advance's prepaid account.
    QCOMPARE(w->TxtRekening()->rekId(), QStringLiteral("102"));
    QCOMPARE(w->TxtRekening2()->rekId(), QStringLiteral("108"));
    QCOMPARE(w->TxtBankCek()->text(), QString());
    // Bank 102 starts at 5000 and loses the 50.04 shortage.
    QCOMPARE(F::toCents(F::bankSaldo(db, "102")), F::toCents(5000 - 50.04));
    QCOMPARE(F::toCents(F::bankSaldo(db, "108")), F::toCents(300));

    // The settled advance asks for its settlement to go first.
    w->txtNoBukti()->setText(advance);
    // The leave handler loads the advance so Delete acts on it.
    w->voucherNumberLeft();
    p->asked.clear();
    p->queue({Prompter::AnswerOk});
    button(*w, ScreenToolbar::Delete)->click();
    // The advance cannot be deleted while its settlement stands.
    QCOMPARE(p->lastText(), AppState::instance().PesanTidakBisaHapus + QStringLiteral(", Please delete Cost Accepted before ..."));
    // A journalled settlement is not deleted.
    db.exec(QStringLiteral("UPDATE BKK SET JurnalID = 'J9' WHERE NoBKK = ?"), {number});
    w->txtNoBukti()->setText(number);
    p->queue({Prompter::AnswerOk});
    button(*w, ScreenToolbar::Delete)->click();
    QCOMPARE(p->lastText(), AppState::instance().PesanTidakBisaHapus + QStringLiteral(", has been posted..."));
    db.exec(QStringLiteral("UPDATE BKK SET JurnalID = NULL WHERE NoBKK = ?"), {number});
    // The settlement goes first, since the advance refuses to be deleted while settled; each
    // delete asks once with OK and Cancel, and the queued OK lets it proceed.
    for (const QString &n : {number, advance}) {
        w->txtNoBukti()->setText(n);
        p->asked.clear();
        p->queue({Prompter::AnswerOk});
        button(*w, ScreenToolbar::Delete)->click();
        QCOMPARE(p->asked.size(), 1);
        QCOMPARE(p->lastText(), AppState::instance().PesanHapus);
        QCOMPARE(p->asked.last().buttons, Prompter::OkCancel);
    }
    QCOMPARE(F::snapshot(db), before);
}

void TestAdvancePaymentScreen::saveChecksKeepTheEntry()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    auto w = screen(tdb);
    button(*w, ScreenToolbar::New)->click();
    // Returns a marker when Save left the entry, an empty string when it refused without a prompt,
    // and otherwise the last prompt's text.
    auto save = [&]() -> QString {
        p->asked.clear();
        button(*w, ScreenToolbar::Save)->click();
        if (w->mode() == DocumentScreen::Browse)
            return QStringLiteral("<left the entry>");
        return p->asked.isEmpty() ? QString() : p->lastText();
    };
    // The window's fill-in prefix, put in front of several field names in the checks below.
    const QString pesan = AppState::instance().PesanIsikan;
    QCOMPARE(save(), QStringLiteral("Please select Payment Method..."));
    // Any method needs an account, a cheque payment too: none ends Save without a word.
    w->TxtCaraBayar()->setCurrentText(QStringLiteral("BANK"));
    // BANK with no account ends Save without a prompt, and the entry stays in NewDocument.
    QCOMPARE(save(), QString());
    QCOMPARE(w->mode(), DocumentScreen::NewDocument);
    // One gone from the books since the list was read is looked up at Save.
    db.exec(QStringLiteral("INSERT INTO Bank (RekID, NamaBank) VALUES ('199', 'KAS KECIL')"));
    w->TxtRekening()->reload(db);
    db.exec(QStringLiteral("DELETE FROM Bank WHERE RekID = '199'"));
    w->TxtRekening()->setCurrentText(QStringLiteral("199"));
    QCOMPARE(save(), QStringLiteral("Plase enterCash/Bank Account..."));
    QCOMPARE(p->asked.last().buttons, Prompter::Ok);
    // The combo keeps its row when left again.
    w->TxtRekening()->setCurrentText(QStringLiteral("102"));
    QVERIFY(w->TxtRekening()->complete());
    // Leaving the combo a second time still succeeds and keeps the same row.
    QVERIFY(w->TxtRekening()->complete());
    QCOMPARE(w->TxtRekening()->rekId(), QStringLiteral("102"));
    // A prepaid account typed as cash/bank names no account of its list.
    w->TxtRekening()->setCurrentText(QStringLiteral("108"));
    // 108 is a prepaid account, absent from the cash/bank list, so complete() fails and the
    // account id is cleared.
    QVERIFY(!w->TxtRekening()->complete());
    QCOMPARE(w->TxtRekening()->rekId(), QString());
    // Typed without complete(): Save still takes 102 and moves on to the next check, the cheque
    // number.
    w->TxtRekening()->setCurrentText(QStringLiteral("102"));
    QCOMPARE(save(), pesan + QStringLiteral("Cheque No...."));
    w->TxtNoCek()->setText(QStringLiteral("CK-7"));
    QCOMPARE(save(), QStringLiteral("Plase enterPrepaid Account..."));
    // 109 is typed without complete() and Save moves past the prepaid account check.
    w->TxtRekening2()->setCurrentText(QStringLiteral("109"));
    QCOMPARE(save(), pesan + QStringLiteral("Total Amounts..."));
    w->TxtUangMuka()->setText(QStringLiteral("0.004"));
    // 0.004 is refused like no amount at all.
    QCOMPARE(save(), pesan + QStringLiteral("Total Amounts..."));
    // A typed number in use is told at Save; the entry stays.
    w->TxtUangMuka()->setText(QStringLiteral("75"));
    // A BKK row inserted straight into the table takes number X-1, so the typed number clashes at
    // Save.
    db.exec(QStringLiteral("INSERT INTO BKK (NoBKK, TglBKK, RekID, Status) VALUES ('X-1', ?, '101', '10')"), {F::day()});
    w->txtNoBukti()->setText(QStringLiteral("X-1"));
    QCOMPARE(save(), QStringLiteral("The Voucher Number already exist..."));
    // The refused Save keeps what was keyed, the amount now shown as 75.00.
    QCOMPARE(w->TxtUangMuka()->text(), QStringLiteral("75.00"));
    w->txtNoBukti()->setText(QStringLiteral("ADV-1"));
    QCOMPARE(save(), QStringLiteral("<left the entry>"));
    // A payout writes the cash/bank side into BKK and the prepaid side into BKM, both under the
    // same number.
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT RekID FROM BKK WHERE NoBKK = 'ADV-1'"))), QStringLiteral("102"));
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT RekID FROM BKM WHERE NoSetor = 'ADV-1'"))), QStringLiteral("109"));

    // New clears both accounts: nothing is charged to the accounts last shown.
    button(*w, ScreenToolbar::New)->click();
    QCOMPARE(w->TxtRekening()->rekId(), QString());
    QCOMPARE(w->TxtRekening2()->rekId(), QString());
    // A card payment with a card number but no account is refused without a prompt, like the
    // cheque payment earlier.
    w->TxtCaraBayar()->setCurrentText(QStringLiteral("CREDIT CARD"));
    w->TxtNoCek()->setText(QStringLiteral("4111"));
    QCOMPARE(save(), QString()); // no account: Save ends without a word
    QCOMPARE(w->mode(), DocumentScreen::NewDocument);
    button(*w, ScreenToolbar::Cancel)->click();

    // A settlement needs a line above 0.
    w->txtNoBukti()->setText(QStringLiteral("ADV-1"));
    w->voucherNumberLeft();
    button(*w, ScreenToolbar::Edit)->click();
    QCOMPARE(w->mode(), DocumentScreen::Editing);
    QCOMPARE(save(), pesan + QStringLiteral("Amount..."));
    // No BKK row with Status 12 or 13 exists after the refused Save.
    QCOMPARE(F::count(db, QStringLiteral("SELECT COUNT(*) FROM BKK WHERE Status IN ('12', '13')")), 0);
}

void TestAdvancePaymentScreen::searchAndPrint()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    auto w = screen(tdb);
    // Two payouts, 500 from 101 and 80 from 102; only the first is settled, with one B01 line of
    // 120.
    const QString a1 = payOut(*w, QStringLiteral("500"));
    const QString a2 = payOut(*w, QStringLiteral("80"), QStringLiteral("102"));
    w->txtNoBukti()->setText(a1);
    w->voucherNumberLeft();
    button(*w, ScreenToolbar::Edit)->click();
    keyLine(*w, QStringLiteral("B01"), QStringLiteral("120"));
    button(*w, ScreenToolbar::Save)->click();
    const QString st = w->txtNoBukti()->text();
    QVERIFY(st != a1);

    // A second window over the same database searches what the first one saved.
    auto w2 = screen(tdb);
    button(*w2, ScreenToolbar::Find)->click();
    QCOMPARE(w2->txtKreteria()->count(), 4);
    QCOMPARE(w2->opCari(0)->text(), QStringLiteral("Cost Advance"));
    w2->cmdExecute();
    // With no kind chosen the search finds all three vouchers: two advances and one settlement.
    QCOMPARE(w2->searchModel()->rowCount(), 3); // no choice: every voucher
    w2->opCari(0)->setChecked(true);
    w2->cmdExecute();
    // Advances alone give two rows; column 5 of the first holds prepaid account 108.
    QCOMPARE(w2->searchModel()->rowCount(), 2);
    QCOMPARE(w2->searchModel()->index(0, 5).data().toString(), QStringLiteral("108"));
    w2->opCari(1)->setChecked(true);
    // Criterion 3 with the value "gaj" finds the single settlement.
    w2->txtKreteria()->setCurrentIndex(3);
    w2->txtValue()->setText(QStringLiteral("gaj"));
    w2->cmdExecute();
    QCOMPARE(w2->searchModel()->rowCount(), 1);
    // The same criterion typed, in other letters and with blanks around it.
    w2->txtKreteria()->lineEdit()->clear();
    // The criterion typed by hand, in other case and with blanks around it, must match the same
    // entry as picking index 3.
    QTest::keyClicks(w2->txtKreteria()->lineEdit(), QStringLiteral(" expense ACCOUNTS "));
    w2->cmdExecute();
    QCOMPARE(w2->searchModel()->rowCount(), 1);
    // Column 7 of the settlement row reads 380.00, the 500 advance less its 120 line.
    QCOMPARE(w2->searchModel()->index(0, 7).data().toString(), QStringLiteral("380.00"));
    QCOMPARE(w2->searchModel()->index(0, 7).data().toString(), QStringLiteral("380.00"));
    w2->txtKreteria()->setCurrentIndex(1);
    // 31 February does not exist, so the search answers with the invalid date prompt.
    w2->txtValue()->setText(QStringLiteral("31/02/2024"));
    w2->cmdExecute();
    QVERIFY(p->lastText().startsWith(QStringLiteral("Invalid date format,")));
    w2->grdCari()->setCurrentIndex(w2->searchModel()->index(0, 0));
    // Closing the search with the first row selected loads that voucher, the settlement, with its
    // one line plus the grid's extra row.
    w2->cmdTutup();
    QCOMPARE(w2->txtNoBukti()->text(), st);
    QVERIFY(w2->Option2()->isChecked());
    QCOMPARE(w2->OrderGrid()->rowCount(), 2);

    QTemporaryDir dir;
    for (const QString &lang : {QStringLiteral("EN"), QStringLiteral("ID")}) {
        // Each language gets a fresh window built after setState, so the print carries that
        // language's captions.
        F::setState(lang);
        auto shown = screen(tdb);
        shown->txtNoBukti()->setText(a2);
        shown->voucherNumberLeft();
        const QString advancePdf = dir.filePath(lang + QStringLiteral("-advance.pdf"));
        // The window's print request is rendered to a PDF, and the text read back from it is
        // checked for the voucher number, the account name, the amount and the prepaid caption in
        // that language.
        QVERIFY(CetakLaporan::renderToPdf(db, shown->printRequest(), advancePdf) >= 1);
        const QString text = squeezed(pdfText(advancePdf));
        QVERIFY2(text.contains(a2) && text.contains(QStringLiteral("BANK BCA")) && text.contains(QStringLiteral("80.00")) &&
                     text.contains(QStringLiteral("PT LUMERAK")) &&
                     text.contains(lang == QLatin1String("ID") ? QStringLiteral("Akun Uang Muka")
                                                               : QStringLiteral("Prepaid Account")),
                 qPrintable(text));
        shown->txtNoBukti()->setText(st);
        shown->voucherNumberLeft();
        const QString settlementPdf = dir.filePath(lang + QStringLiteral("-settlement.pdf"));
        QVERIFY(CetakLaporan::renderToPdf(db, shown->printRequest(), settlementPdf) >= 1);
        const QString text2 = squeezed(pdfText(settlementPdf));
        QVERIFY2(text2.contains(st) && text2.contains(QStringLiteral("GAJI")) && text2.contains(QStringLiteral("120.00")),
                 qPrintable(text2));
        // With LUMERAK_SHOTS set the PDFs are kept next to the screenshots.
        if (!qEnvironmentVariableIsEmpty("LUMERAK_SHOTS")) {
            QFile::copy(advancePdf, qEnvironmentVariable("LUMERAK_SHOTS") + QStringLiteral("/bkkadvance-") + lang + QStringLiteral(".pdf"));
            QFile::copy(settlementPdf, qEnvironmentVariable("LUMERAK_SHOTS") + QStringLiteral("/settlement-") + lang + QStringLiteral(".pdf"));
        }
    }
    // Back to the default language for the rest of the test.
    F::setState();
    // Without the print and view rights nothing is printed or found.
    Rights none;
    auto ro = screen(tdb, none);
    for (auto c : {ScreenToolbar::New, ScreenToolbar::Delete, ScreenToolbar::Find, ScreenToolbar::Print}) {
        QVERIFY(!button(*ro, c)->isEnabled());
        QVERIFY(!button(*ro, c)->text().isEmpty());
    }
    ro->txtNoBukti()->setText(a2);
    p->asked.clear();
    // The slots are called directly so the window's own rights checks are tested: no prompt, no
    // search frame and the mode unchanged.
    ro->Print();
    ro->Find();
    ro->New();
    QVERIFY(p->asked.isEmpty());
    QVERIFY(ro->frmCari()->isHidden());
    QCOMPARE(ro->mode(), DocumentScreen::Browse);
}

QTEST_MAIN(TestAdvancePaymentScreen)
// A settled advance shown, then the search open with every voucher found, in
// either language: nothing cut off at 1366 x 768.
void TestAdvancePaymentScreen::lookAtLaptopSize_data()
{
    // The same layout check in each language, since caption lengths differ.
    QTest::addColumn<QString>("bahasa");
    QTest::newRow("English") << QStringLiteral("EN");
    QTest::newRow("Indonesian") << QStringLiteral("ID");
}

void TestAdvancePaymentScreen::lookAtLaptopSize()
{
    QFETCH(QString, bahasa);
    F::setState(bahasa);
    PrompterScope p;
    LUMERAK_TEST_DB(tdb);
    books(tdb.db());
    auto w = screen(tdb);
    // The laptop size is set first so every later layout is done at 1366 x 768.
    layOutAtLaptopSize(w.get());
    payOut(*w, QStringLiteral("300"));
    button(*w, ScreenToolbar::Edit)->click();
    // A 320.50 line on a 300 advance makes a settlement with a shortage of 20.50.
    keyLine(*w, QStringLiteral("B01"), QStringLiteral("320.50"));
    button(*w, ScreenToolbar::Save)->click();
    QCOMPARE(w->mode(), DocumentScreen::Browse);
    // Pending events are processed so the layout is settled before cutOff measures it.
    QApplication::processEvents();
    // An empty list from cutOff means no widget was found cut off.
    QCOMPARE(cutOff(w.get()), QStringList());
    saveShot(w.get(), QStringLiteral("cost-advance-shown-") + bahasa);
    button(*w, ScreenToolbar::Find)->click();
    w->cmdExecute();
    QApplication::processEvents();
    // The search with no kind chosen finds the advance and its settlement.
    QCOMPARE(w->searchModel()->rowCount(), 2);
    QCOMPARE(cutOff(w.get()), QStringList());
    saveShot(w.get(), QStringLiteral("cost-advance-search-") + bahasa);
}

#include "tst_advancepaymentscreen.moc"
