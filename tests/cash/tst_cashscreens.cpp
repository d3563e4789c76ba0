// The cash windows driven through their widgets: the cash/bank picker the
// voucher windows share (which accounts it offers, the code kept as item
// data, a typed text that names no account refused, the account shown being
// the account charged); the other payment, other receipt and transfer windows
// (rights, captions, the line editor, saving and deleting, search, print).
#include "cash/CashBankPicker.h"
#include "cash/OtherVoucherScreen.h"
#include "cash/SetoranDanPenarikan.h"
#include "report/CetakLaporan.h"
#include "core/TypedNumber.h"
#include "ledger/AccountStore.h"
#include "tests/support/PdfText.h"
#include "tests/cash/CashFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;
using F = CashFixture;

// Registers the picker's choice enum and the voucher kind as metatypes, so QTest data columns and
// QFETCH can carry them.
Q_DECLARE_METATYPE(CashBankPicker::Choice)
Q_DECLARE_METATYPE(OtherVoucherScreen::Kind)

namespace {

using Kind = OtherVoucherScreen::Kind;

// Builds a payment or receipt window over the test database and loads it. The kind picks the class
// and the screen code and title in its context. Rights default to all, so most tests see every
// command.
std::unique_ptr<OtherVoucherScreen> voucherScreen(TestDatabase &tdb, Kind kind, Rights rights = Rights::all())
{
    ScreenContext c{&tdb.db(), rights, kind == Kind::Payment ? QStringLiteral("T21") : QStringLiteral("T20"),
                    kind == Kind::Payment ? QStringLiteral("Other Payment") : QStringLiteral("Other Receipt")};
    std::unique_ptr<OtherVoucherScreen> w;
    if (kind == Kind::Payment)
        w = std::make_unique<OtherPaymet>(c);
    else
        w = std::make_unique<OtherReceipt>(c);
    w->Load();
    return w;
}

// Fetches the toolbar button for a command, so tests press the widget a user clicks; click() on a
// disabled button does nothing.
QToolButton *button(OtherVoucherScreen &w, ScreenToolbar::Command c) { return w.toolbar()->button(c); }

// A line keyed as the user does: code, leave it, amount, Add.
void keyLine(OtherVoucherScreen &w, const QString &code, const QString &amount)
{
    // Opens the editor on the last grid row, the empty entry row while a voucher is keyed, so each
    // call starts a new line instead of editing a stored one.
    w.openLine(w.OrderGrid()->rowCount() - 1);
    w.txtKodeAcc()->setText(code);
    // The lookup is called directly rather than by leaving the box. It fills the account name and
    // enables the amount only for a code in the list.
    w.codeLookUp();
    w.txtDebit()->setText(amount);
    // The editingFinished signal rounds the typed amount to cents before Add takes it, e.g.
    // 1234.567 becomes 1,234.57.
    emit w.txtDebit()->editingFinished();
    w.bttnAddLine()->click();
}

// Fills the header as a user would: the method, then the step that reacts to it, then the
// cash/bank account typed into the picker without leaving it, so Save must complete the account. A
// cheque number is keyed for any method but CASH, since Save asks for one otherwise.
void keyHeader(OtherVoucherScreen &w, const QString &method, const QString &account)
{
    w.TxtCaraBayar()->setEditText(method);
    w.paymentMethodStep();
    w.TxtRekening()->lineEdit()->setText(account);
    if (method != QLatin1String("CASH"))
        w.TxtNoCek()->setText(QStringLiteral("CK-9"));
    w.TxtNamaPenerima()->setText(QStringLiteral("Pak O'Neil"));
    w.TxtMemo()->setText(QStringLiteral("it's March"));
}

// Flattens the grid to one "code|name|amount" string per row, with missing cells as empty text, so
// a whole grid compares in one QCOMPARE. While a voucher is keyed, the last row is the empty entry
// row and reads "||".
QStringList gridRows(QTableWidget *g)
{
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < g->columnCount(); ++c)
            cells << (g->item(r, c) ? g->item(r, c)->text() : QString());
        out << cells.join(u'|');
    }
    return out;
}

// Collects the text of every message the scripted prompter was asked to show, in order. A test can
// then assert both which messages came and that no other did.
QStringList texts(const ScriptedPrompter &p)
{
    QStringList out;
    for (const auto &a : p.asked)
        out << a.text;
    return out;
}

} // namespace

// Each private slot is a QtTest test function; a slot ending in _data supplies rows, and the slot
// of the same name runs once per row.
class TestCashScreens : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and every data row, resetting the shared state to its
    // defaults. Tests that need another language or other settings call F::setState again
    // themselves.
    void init() { F::setState(); }

    void pickerOffersTheChosenAccounts_data();
    void pickerOffersTheChosenAccounts();
    void pickerLeavingTheBox_data();
    void pickerLeavingTheBox();
    void pickerAccountShownIsAccountCharged();

    void voucherCaptionsAndRights_data();
    void voucherCaptionsAndRights();
    void voucherLineEditor_data();
    void voucherLineEditor();
    void accountKeyedSinceIsFoundAtNew_data();
    void accountKeyedSinceIsFoundAtNew();
    void receiptPrepaidLines();
    void voucherSaveChecksAndStores_data();
    void voucherSaveChecksAndStores();
    void voucherNumberAndDelete_data();
    void voucherNumberAndDelete();
    void voucherLedgerOff_data();
    void voucherLedgerOff();
    void voucherSearchAndPrint_data();
    void voucherSearchAndPrint();

    void transferCaptionsAndRights_data();
    void transferCaptionsAndRights();
    void transferEntrySaveDelete();
    void transferSearchAndPrint_data();
    void transferSearchAndPrint();
};

// Expected item codes per choice, in list order: the fixture's books give ordinary accounts 101
// and 102 and prepaid accounts 108 and 109.
void TestCashScreens::pickerOffersTheChosenAccounts_data()
{
    QTest::addColumn<CashBankPicker::Choice>("choice");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("every account") << CashBankPicker::All << QStringList{"101", "102", "108", "109"};
    QTest::newRow("ordinary only") << CashBankPicker::NonPrepaid << QStringList{"101", "102"};
    QTest::newRow("prepaid only") << CashBankPicker::PrepaidOnly << QStringList{"108", "109"};
}

void TestCashScreens::pickerOffersTheChosenAccounts()
{
    QFETCH(CashBankPicker::Choice, choice);
    QFETCH(QStringList, codes);
    // LUMERAK_TEST_DB declares tdb. PrompterScope gives p, whose asked list records each message
    // shown and whose queue supplies answers. F::books fills the accounts the picker reads.
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    F::books(tdb.db());
    // The picker has no parent and takes the choice under test; reload reads the accounts for that
    // choice from the database.
    CashBankPicker picker(nullptr, choice);
    picker.reload(tdb.db());
    QStringList shown;
    // Each row keeps its account code as item data rather than only in the visible text, so the
    // codes are read through itemData.
    for (int r = 0; r < picker.count(); ++r)
        shown << picker.itemData(r).toString();
    QCOMPARE(shown, codes);
    // Four columns: code, name, account number, owner.
    QCOMPARE(picker.model()->columnCount(), 4);
    QCOMPARE(picker.model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Owner"));
    if (choice != CashBankPicker::PrepaidOnly) {
        // Row 0 is account 101 in both lists that include it, so its account number and owner
        // columns are checked there.
        QCOMPARE(picker.model()->index(0, 2).data().toString(), QStringLiteral("NR-101"));
        QCOMPARE(picker.model()->index(0, 3).data().toString(), QStringLiteral("ANI"));
    }
    // Filling the list chooses nothing: rekId stays empty until an account is shown, picked or
    // completed.
    QVERIFY(picker.rekId().isEmpty());
}

// Each row types a text, leaves the box, and states what the box then shows, which account is
// chosen and whether the not-found message came. The picker offers ordinary accounts only, which
// is why 109 is refused.
void TestCashScreens::pickerLeavingTheBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");   // the box after leaving it
    QTest::addColumn<QString>("rekId");   // the account chosen
    QTest::addColumn<bool>("refused");    // PesanTidakAda told
    QTest::newRow("a code") << "102" << "102 | BANK BCA" << "102" << false;
    QTest::newRow("small letters are capitals") << "102" << "102 | BANK BCA" << "102" << false;
    QTest::newRow("code with a shown name") << "101 | SOMETHING" << "101 | KAS BESAR" << "101" << false;
    QTest::newRow("blanks around") << " 101 " << "101 | KAS BESAR" << "101" << false;
    // 999 is no code in the list: the typed text stays, no account is chosen, and exactly one
    // message is given.
    QTest::newRow("no such account") << "999" << "999" << "" << true;
    QTest::newRow("a name is not a code") << "KAS BESAR" << "KAS BESAR" << "" << true;
    QTest::newRow("prepaid not offered") << "109" << "109" << "" << true;
    // An empty box is no error: no account and no message.
    QTest::newRow("empty chooses nothing") << "" << "" << "" << false;
}

void TestCashScreens::pickerLeavingTheBox()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, rekId);
    QFETCH(bool, refused);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    F::books(tdb.db());
    CashBankPicker picker(nullptr, CashBankPicker::NonPrepaid);
    picker.reload(tdb.db());
    picker.lineEdit()->clear();
    // Only the row with this tag types in lower case. Comparing currentText with typed.toUpper()
    // then expects the box to raise letters as they are typed.
    QTest::keyClicks(picker.lineEdit(), QTest::currentDataTag() == QByteArray("small letters are capitals")
                                            ? typed.toLower() : typed);
    QCOMPARE(picker.currentText(), typed.toUpper());
    // Leaving the box.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // A focus-out event sent straight to the picker runs its leaving-the-box handling without a
    // shown window or real focus; the typed text is matched to a code at that point.
    QApplication::sendEvent(&picker, &out);
    QCOMPARE(picker.currentText(), shown);
    QCOMPARE(picker.rekId(), rekId);
    // Only a refused text gives a message, and just one.
    QCOMPARE(p->asked.size(), refused ? 1 : 0);
    if (refused)
        QCOMPARE(p->lastText(), QStringLiteral("Record(s) not found ..."));
}

void TestCashScreens::pickerAccountShownIsAccountCharged()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    F::books(tdb.db());
    CashBankPicker picker(nullptr, CashBankPicker::All);
    picker.reload(tdb.db());
    // showAccount selects by code and returns whether it was found; the box then shows "code |
    // name" and rekId follows.
    QVERIFY(picker.showAccount(QStringLiteral("101")));
    QCOMPARE(picker.currentText(), QStringLiteral("101 | KAS BESAR"));
    QCOMPARE(picker.rekId(), QStringLiteral("101"));
    // Another code typed over it and the box not left yet: no account is
    // taken for the one still selected in the list.
    picker.lineEdit()->selectAll();
    QTest::keyClicks(picker.lineEdit(), QStringLiteral("102"));
    // rekId empties as soon as the text is typed over, so a half-edited box never reports the
    // account still selected in the list.
    QVERIFY(picker.rekId().isEmpty());
    // Save completes the box first: the account charged is the one then shown.
    QVERIFY(picker.complete());
    QCOMPARE(picker.rekId(), QStringLiteral("102"));
    QCOMPARE(picker.currentText(), QStringLiteral("102 | BANK BCA"));
    // A row picked from the list is shown as chosen at once.
    picker.setCurrentIndex(3);
    // setCurrentIndex plus activated does what a click in the list does; row 3 of the all-accounts
    // list is 109.
    emit picker.activated(3);
    QCOMPARE(picker.currentText(), QStringLiteral("109 | UANG MUKA"));
    QCOMPARE(picker.rekId(), QStringLiteral("109"));
    // A wrong code typed over it is refused and leaves no account chosen.
    picker.lineEdit()->selectAll();
    QTest::keyClicks(picker.lineEdit(), QStringLiteral("555"));
    // complete returns false for a text naming no account and clears the choice rather than
    // keeping the last good one.
    QVERIFY(!picker.complete());
    QVERIFY(picker.rekId().isEmpty());
    // A failed showAccount also leaves no account chosen, and clearAccount empties the visible
    // text as well.
    QVERIFY(!picker.showAccount(QStringLiteral("777")));
    QVERIFY(picker.rekId().isEmpty());
    picker.clearAccount();
    QVERIFY(picker.currentText().isEmpty());
}

// Each row pairs a language with label=caption pairs and the first grid header. Payment and
// receipt use different label names for like captions.
void TestCashScreens::voucherCaptionsAndRights_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("bahasa");
    QTest::addColumn<QStringList>("captions"); // label name=caption
    QTest::addColumn<QString>("gridCode");
    QTest::newRow("payment EN") << Kind::Payment << "EN"
                                << QStringList{"LblKasBank=Cash/Bank Account", "lblPaidTo=Paid To", "lblJumlah=Amounts",
                                               "LblKodeBrg=Ledger ID", "lblCheque=Cheque No."}
                                << "Ledger ID";
    QTest::newRow("payment ID") << Kind::Payment << "ID"
                                << QStringList{"LblKasBank=Akun Kas/Bank", "lblPaidTo=Dibayar Kepada", "lblJumlah=Jumlah",
                                               "LblKodeBrg=Kode Akun", "lblJTP=Tgl. Clearing"}
                                << "Kode";
    QTest::newRow("receipt EN") << Kind::Receipt << "EN"
                                << QStringList{"lblBank=Cash/Bank Account", "lblTo=Received By", "lblAmount=Amounts",
                                               "LblKodeBrg=Account Code", "lblUangMukaCus=Customer"}
                                << "Code";
    QTest::newRow("receipt ID") << Kind::Receipt << "ID"
                                << QStringList{"lblBank=Akun Kas/Bank", "lblTo=Di Terima Oleh", "LlblCekNo=No. Cek/BG",
                                               "LblKodeBrg=Kode Akun"}
                                << "Kode";
}

void TestCashScreens::voucherCaptionsAndRights()
{
    QFETCH(Kind, kind);
    QFETCH(QString, bahasa);
    QFETCH(QStringList, captions);
    QFETCH(QString, gridCode);
    // The language is set before the window is made, so it loads with that language's captions.
    F::setState(bahasa);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    F::books(tdb.db());
    auto w = voucherScreen(tdb, kind);
    QCOMPARE(w->objectName(), kind == Kind::Payment ? QStringLiteral("OtherPaymet") : QStringLiteral("OtherReceipt"));
    for (const QString &c : captions) {
        const QStringList kv = c.split(u'=');
        // label returns null for a name the window lacks; QVERIFY2 stops the test there, printing
        // the name, before the text is read.
        QVERIFY2(w->label(kv.at(0)), qPrintable(kv.at(0)));
        QCOMPARE(w->label(kv.at(0))->text(), kv.at(1));
    }
    QCOMPARE(w->OrderGrid()->horizontalHeaderItem(0)->text(), gridCode);
    // Four payment methods are offered, and the account picker holds all four cash/bank accounts,
    // prepaid ones included.
    QCOMPARE(w->TxtCaraBayar()->count(), 4);
    QCOMPARE(w->TxtRekening()->count(), 4);
    QVERIFY(w->FrameAcc()->isVisibleTo(w.get()));
    QCOMPARE(w->txtKreteria()->itemText(0), bahasa == QLatin1String("ID") ? QStringLiteral("No. Bukti")
                                                                          : QStringLiteral("Voucher Number"));
    if (kind == Kind::Receipt) {
        QVERIFY(!w->TxtKodeCus()->isVisibleTo(w.get()));
        QCOMPARE(w->CheckUangMuka()->text(), QStringLiteral("Prepaid "));
    } else {
        // Only a receipt has the prepaid check box; on a payment the accessor returns null.
        QVERIFY(!w->CheckUangMuka());
    }
    // The toolbar by the window's own rights: denied commands stay grey and do nothing.
    QVERIFY(button(*w, ScreenToolbar::New)->isEnabled());
    // Edit stands by the edit right, "&Edit" with its picture, and changes nothing.
    QToolButton *edit = button(*w, ScreenToolbar::Edit);
    QVERIFY(!edit->isHidden());
    QVERIFY(edit->isEnabled());
    QCOMPARE(edit->text(), QStringLiteral("&Edit"));
    QVERIFY(!edit->icon().isNull());
    edit->click();
    QCOMPARE(w->mode(), DocumentScreen::Browse);
    QVERIFY(p->asked.isEmpty());
    // addOnly grants the add right alone; a default-built Rights, as in none below, grants
    // nothing.
    Rights addOnly;
    addOnly.add = true;
    auto ro = voucherScreen(tdb, kind, addOnly);
    for (auto c : {ScreenToolbar::Edit, ScreenToolbar::Delete, ScreenToolbar::Find, ScreenToolbar::Print})
        QVERIFY(!button(*ro, c)->isEnabled());
    QVERIFY(!button(*ro, ScreenToolbar::Edit)->isHidden()); // grey without the right
    QVERIFY(button(*ro, ScreenToolbar::New)->isEnabled());
    QVERIFY(button(*ro, ScreenToolbar::Exit)->isEnabled());
    // The commands are called directly, not through the grey buttons, so the window must check the
    // right itself: Find opens no search, and Print and Delete give no message.
    ro->Find();
    QVERIFY(!ro->frmCari()->isVisibleTo(ro.get()));
    ro->Print();
    QVERIFY(p->asked.isEmpty());
    ro->Delete();
    QVERIFY(p->asked.isEmpty());
    Rights none;
    auto nothing = voucherScreen(tdb, kind, none);
    // With no rights, New neither leaves browse mode nor proposes a number.
    nothing->New();
    QCOMPARE(nothing->mode(), DocumentScreen::Browse);
    QVERIFY(nothing->txtNoBukti()->text().isEmpty());
    // New: the proposal, the entry toolbar.
    w->New();
    QCOMPARE(w->mode(), DocumentScreen::NewDocument);
    // In the fixture's books the first proposal is 000000000101; once one voucher is stored, the
    // next New proposes 000000000201.
    QCOMPARE(w->txtNoBukti()->text(), QStringLiteral("000000000101"));
    QVERIFY(!button(*w, ScreenToolbar::Save)->isHidden());
    QVERIFY(button(*w, ScreenToolbar::New)->isHidden());
    QVERIFY(w->TxtJumlah()->isReadOnly()); // the lines' total
    // Cancel drops it: a cleared window.
    w->Cancel();
    QVERIFY(w->txtNoBukti()->text().isEmpty());
    QCOMPARE(w->mode(), DocumentScreen::Browse);
}

// The question asked when a line repeats an account; it differs by one word between payment and
// receipt.
void TestCashScreens::voucherLineEditor_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("question");
    QTest::newRow("payment") << Kind::Payment << "This Accountt already in list ,\nAdd more?";
    QTest::newRow("receipt") << Kind::Receipt << "This Accountt already in list ,\nAdded more?";
}

void TestCashScreens::voucherLineEditor()
{
    QFETCH(Kind, kind);
    QFETCH(QString, question);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    F::books(tdb.db());
    auto w = voucherScreen(tdb, kind);
    // Browsing: the grid takes nothing.
    w->openLine(0);
    // The Add caption shows no line was taken for editing.
    QCOMPARE(w->bttnAddLine()->text(), QStringLiteral("&Add"));
    w->New();
    // A code of the list fills the name; anything else leaves no line.
    w->txtKodeAcc()->setText(QStringLiteral("5110"));
    // 5110 is a postable account in the list, so the name fills and the amount box is enabled.
    w->codeLookUp();
    QCOMPARE(w->TxtNamaAcc()->currentText(), QStringLiteral("SALARIES"));
    QVERIFY(w->txtDebit()->isEnabled());
    // A header account or no account at all: no message; the name box empties,
    // the amount reads "0", disabled; Add then asks for a number.
    for (const QString &code : {QStringLiteral("5100"), QStringLiteral("9999")}) {
        // The amount is set to 25 first so the loop can see the lookup reset it to 0. 5100 is a
        // header account and 9999 no account.
        w->txtDebit()->setText(QStringLiteral("25"));
        p->asked.clear();
        w->txtKodeAcc()->setText(code);
        w->codeLookUp();
        QVERIFY(p->asked.isEmpty());
        QVERIFY(w->TxtNamaAcc()->currentText().isEmpty());
        QCOMPARE(w->txtDebit()->text(), QStringLiteral("0"));
        QVERIFY(!w->txtDebit()->isEnabled());
        // Add is enabled by hand to show that, even when pressed, it refuses the zero amount with
        // the numeric message and adds no line.
        w->bttnAddLine()->setEnabled(true);
        w->bttnAddLine()->click();
        QCOMPARE(texts(*p), QStringList{QStringLiteral("Please enter with numeric values...")});
        QCOMPARE(w->lineCount(), 0);
    }
    // The name box's "code | name" pick.
    w->TxtNamaAcc()->setEditText(QStringLiteral("8110 | BANK CHARGES"));
    // nameStep splits the "code | name" pick: the code goes to the code box and only the name
    // stays in the name box.
    w->nameStep();
    QCOMPARE(w->txtKodeAcc()->text(), QStringLiteral("8110"));
    QCOMPARE(w->TxtNamaAcc()->currentText(), QStringLiteral("BANK CHARGES"));
    // Amount 0 is refused; a typed amount is rounded to cents.
    w->txtDebit()->setText(QStringLiteral("0"));
    w->bttnAddLine()->click();
    QCOMPARE(p->lastText(), QStringLiteral("Please enter with numeric values..."));
    p->asked.clear();
    // Two lines are keyed: 1234.567 rounds to 1,234.57, and with 250.00 the total is 1,484.57. It
    // shows both under the grid and in the read-only amount.
    keyLine(*w, QStringLiteral("5110"), QStringLiteral("1234.567"));
    keyLine(*w, QStringLiteral("8110"), QStringLiteral("250"));
    QCOMPARE(gridRows(w->OrderGrid()), (QStringList{"5110|SALARIES|1,234.57", "8110|BANK CHARGES|250.00", "||"}));
    QCOMPARE(w->lblDebit()->text(), QStringLiteral("1,484.57"));
    QCOMPARE(w->TxtJumlah()->text(), QStringLiteral("1,484.57"));
    QVERIFY(p->asked.isEmpty());
    // A repeated account: No changes nothing, Yes adds to its line.
    p->queue({Prompter::AnswerNo});
    // The prompter answers No to the repeat question, asked once with Yes/No buttons; the grid and
    // total stay as they were.
    keyLine(*w, QStringLiteral("5110"), QStringLiteral("10"));
    QCOMPARE(p->asked.size(), 1);
    QCOMPARE(p->asked.last().text, question);
    QCOMPARE(p->asked.last().title, QStringLiteral("Double"));
    QCOMPARE(p->asked.last().buttons, Prompter::YesNo);
    QCOMPARE(w->lineCount(), 2);
    QCOMPARE(w->lblDebit()->text(), QStringLiteral("1,484.57"));
    p->queue({Prompter::AnswerYes});
    // With Yes, the 10 joins the existing 5110 line (1,234.57 + 10 = 1,244.57) and the total
    // becomes 1,494.57; no third line appears.
    keyLine(*w, QStringLiteral("5110"), QStringLiteral("10"));
    QCOMPARE(gridRows(w->OrderGrid()), (QStringList{"5110|SALARIES|1,244.57", "8110|BANK CHARGES|250.00", "||"}));
    QCOMPARE(w->TxtJumlah()->text(), QStringLiteral("1,494.57"));
    // Edit writes back the row taken, even with another row's account.
    w->openLine(1);
    // Opening row 1 loads its code and stored amount and turns Add into Edit.
    QCOMPARE(w->bttnAddLine()->text(), QStringLiteral("&Edit"));
    QCOMPARE(w->txtKodeAcc()->text(), QStringLiteral("8110"));
    QCOMPARE(w->txtDebit()->text(), QStringLiteral("250.00"));
    w->OrderGrid()->setCurrentCell(0, 0); // another row selected meanwhile
    w->txtDebit()->setText(QStringLiteral("300"));
    p->asked.clear();
    // Edit writes to the row that was opened, not the current cell, and asks no repeat question,
    // though row 0's account is the current one.
    w->bttnAddLine()->click();
    QVERIFY(p->asked.isEmpty());
    QCOMPARE(gridRows(w->OrderGrid()), (QStringList{"5110|SALARIES|1,244.57", "8110|BANK CHARGES|300.00", "||"}));
    QCOMPARE(w->bttnAddLine()->text(), QStringLiteral("&Add"));
    // Cancel of the editor changes nothing.
    w->openLine(0);
    // The amount is changed to 1 and then cancelled, so row 0 stays as it was. The total is
    // 1,244.57 + 300.00 = 1,544.57, and the current row returns to entry row 2.
    w->txtDebit()->setText(QStringLiteral("1"));
    w->cmdBatalLine()->click();
    QCOMPARE(w->lblDebit()->text(), QStringLiteral("1,544.57"));
    QCOMPARE(w->OrderGrid()->currentRow(), 2);

    // By keyboard alone: the code typed and left, the amount typed, Enter on Add adds the line.
    w->show();
    // The window is shown and events processed so the key clicks reach real widgets; leaving the
    // code box is still done by emitting editingFinished.
    QCoreApplication::processEvents();
    const int before = w->lineCount();
    w->openLine(w->OrderGrid()->rowCount() - 1);
    w->txtKodeAcc()->clear();
    QTest::keyClicks(w->txtKodeAcc(), QStringLiteral("8110"));
    emit w->txtKodeAcc()->editingFinished(); // left by Tab
    QCOMPARE(w->TxtNamaAcc()->currentText(), QStringLiteral("BANK CHARGES"));
    w->txtDebit()->selectAll();
    QTest::keyClicks(w->txtDebit(), QStringLiteral("5"));
    emit w->txtDebit()->editingFinished();
    w->bttnAddLine()->setFocus();
    QTest::keyClick(w->bttnAddLine(), Qt::Key_Return);
    // Whether the 5 makes a new line or joins the 8110 line, the total must rise by 5, from
    // 1,544.57 to 1,549.57.
    QVERIFY(w->lineCount() >= before); // a new line, or added to the account's own
    QCOMPARE(w->lblDebit()->text(), QStringLiteral("1,549.57"));
}

void TestCashScreens::accountKeyedSinceIsFoundAtNew_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("payment") << Kind::Payment;
    QTest::newRow("receipt") << Kind::Receipt;
}

// The window stays open while the chart gets an account; its next New finds
// the account in the line editor (no new start needed).
void TestCashScreens::accountKeyedSinceIsFoundAtNew()
{
    QFETCH(Kind, kind);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    F::books(tdb.db());
    auto w = voucherScreen(tdb, kind);
    w->New();
    w->txtKodeAcc()->setText(QStringLiteral("8120"));
    w->codeLookUp();
    QVERIFY(w->TxtNamaAcc()->currentText().isEmpty()); // not in the chart yet
    w->Cancel();

    // The account is stored through the chart's own store while the window stays open; save must
    // report Saved for the new code.
    AccountStore chart(tdb.db());
    QCOMPARE(chart.save({QStringLiteral("8120"), QStringLiteral("POSTAGE"), QStringLiteral("D"), true},
                        QStringLiteral("032024"), QStringLiteral("3200")),
             AccountStore::SaveResult::Saved);
    // New alone brings the new account into the name list, and keying a line with it gives no
    // message.
    w->New();
    QVERIFY(w->TxtNamaAcc()->findText(QStringLiteral("8120 | POSTAGE")) >= 0);
    p->asked.clear();
    keyLine(*w, QStringLiteral("8120"), QStringLiteral("75"));
    QVERIFY2(p->asked.isEmpty(), qPrintable(p->lastText()));
    QCOMPARE(gridRows(w->OrderGrid()), (QStringList{"8120|POSTAGE|75.00", "||"}));
}

void TestCashScreens::receiptPrepaidLines()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    auto w = voucherScreen(tdb, Kind::Receipt);
    w->New();
    // An ordinary line is keyed first so the test can see ticking Prepaid drop it.
    keyLine(*w, QStringLiteral("7110"), QStringLiteral("5"));
    QCOMPARE(w->lineCount(), 1);
    // "Prepaid": the customer shows, the lines are prepaid accounts only.
    w->CheckUangMuka()->click();
    QVERIFY(w->TxtKodeCus()->isVisibleTo(w.get()));
    QCOMPARE(w->lineCount(), 0);
    // The name list then holds two entries, with the prepaid account 109 at index 1.
    QCOMPARE(w->TxtNamaAcc()->count(), 2);
    QCOMPARE(w->TxtNamaAcc()->itemText(1), QStringLiteral("109 | UANG MUKA"));
    keyLine(*w, QStringLiteral("7110"), QStringLiteral("5")); // not in the list now: no amount, no line
    QCOMPARE(p->lastText(), QStringLiteral("Please enter with numeric values..."));
    keyLine(*w, QStringLiteral("109"), QStringLiteral("400.25"));
    QCOMPARE(gridRows(w->OrderGrid()).first(), QStringLiteral("109|UANG MUKA|400.25"));
    // The customer from the search: by name, any case; Close takes the row chosen.
    ReceiptFixture::customer(db, QStringLiteral("C02"), QStringLiteral("100% O'NEIL"), 0);
    // A second customer is added whose name holds % and an apostrophe. The search frame opens with
    // Name among its criteria.
    w->showCustomerSearch();
    QVERIFY(w->FrameCariCus()->isVisibleTo(w.get()));
    QCOMPARE(w->Combo1()->itemText(1), QStringLiteral("Name"));
    // The criterion matches whatever its case; "abadi" finds one customer by name.
    w->Combo1()->setEditText(QStringLiteral("name"));
    w->Text1()->setText(QStringLiteral("abadi"));
    w->customerFind();
    QCOMPARE(w->customerModel()->rowCount(), 1);
    // An empty criterion lists every customer, both of them here.
    w->Combo1()->setEditText(QString());
    w->customerFind();
    QCOMPARE(w->customerModel()->rowCount(), 2); // every customer
    // Both customers match "bandung" by address.
    w->Combo1()->setEditText(QStringLiteral("Address"));
    w->Text1()->setText(QStringLiteral("bandung"));
    w->customerFind();
    QCOMPARE(w->customerModel()->rowCount(), 2);
    w->Combo1()->setEditText(QStringLiteral("Code"));
    // % is taken as a literal character, not a wildcard, so no code matches.
    w->Text1()->setText(QStringLiteral("%"));
    w->customerFind();
    QCOMPARE(w->customerModel()->rowCount(), 0); // literal
    w->Combo1()->setEditText(QStringLiteral("Name"));
    w->Text1()->setText(QStringLiteral("abadi"));
    w->customerFind();
    // customerTake takes the grid's current row, closes the frame and fills code and name. Typing
    // a code and calling customerLookUp fills the name too, for either customer.
    w->SSOleDBGrid1()->setCurrentIndex(w->customerModel()->index(0, 0));
    w->customerTake();
    QVERIFY(!w->FrameCariCus()->isVisibleTo(w.get()));
    QCOMPARE(w->TxtKodeCus()->text(), QStringLiteral("C01"));
    QCOMPARE(w->txtNamaCus()->text(), QStringLiteral("TOKO ABADI"));
    w->TxtKodeCus()->setText(QStringLiteral("C02"));
    w->customerLookUp();
    QCOMPARE(w->txtNamaCus()->text(), QStringLiteral("100% O'NEIL"));
    w->TxtKodeCus()->setText(QStringLiteral("C01"));
    w->customerLookUp();
    QCOMPARE(w->txtNamaCus()->text(), QStringLiteral("TOKO ABADI"));
    // The header is keyed with CASH into cash/bank account 102. The cheque bank is filled anyway,
    // so the reload can show it was stored.
    keyHeader(*w, QStringLiteral("CASH"), QStringLiteral("102"));
    w->TxtBankCek()->setText(QStringLiteral("MANDIRI"));
    p->asked.clear();
    button(*w, ScreenToolbar::Save)->click();
    QVERIFY2(p->asked.isEmpty(), qPrintable(texts(*p).join(u';')));
    QCOMPARE(w->mode(), DocumentScreen::Browse);
    const QString number = w->txtNoBukti()->text();
    QCOMPARE(number, QStringLiteral("000000000101"));
    // Save gives no message and stores under the first proposal; the balance asserted is that of
    // 109, the account of the prepaid line.
    QCOMPARE(cents(F::bankSaldo(db, QStringLiteral("109"))), cents(1300.25));
    // Shown again: ticked for the advance, its customer, the stored cheque bank.
    QVERIFY(w->CheckUangMuka()->isChecked());
    QCOMPARE(w->TxtKodeCus()->text(), QStringLiteral("C01"));
    QCOMPARE(w->txtNamaCus()->text(), QStringLiteral("TOKO ABADI"));
    QCOMPARE(w->TxtBankCek()->text(), QStringLiteral("MANDIRI"));
    QCOMPARE(w->TxtRekening()->currentText(), QStringLiteral("102 | BANK BCA"));
    // An ordinary receipt loads unticked.
    w->New();
    // A receipt with an ordinary line, saved afterwards, shows Prepaid unticked, the customer
    // hidden, and the memo with its apostrophe unchanged.
    keyLine(*w, QStringLiteral("7110"), QStringLiteral("8"));
    keyHeader(*w, QStringLiteral("CASH"), QStringLiteral("101"));
    button(*w, ScreenToolbar::Save)->click();
    QVERIFY(!w->CheckUangMuka()->isChecked());
    QVERIFY(!w->TxtKodeCus()->isVisibleTo(w.get()));
    QCOMPARE(w->TxtMemo()->text(), QStringLiteral("it's March")); // as typed
}

void TestCashScreens::voucherSaveChecksAndStores_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("messages"); // the Save checks in order, as each is mended
    QTest::newRow("payment") << Kind::Payment
                             << QStringList{"Please enter value of  Ledger ID", "Please Enter Payment/Receipts by...",
                                            "Please enter cheque number...", "Record(s) not found ..."};
    QTest::newRow("receipt") << Kind::Receipt
                             << QStringList{"Please enter value of  Account Code",
                                            "Please select the payment/receipt methods...", "Please enter cheque number...",
                                            "Record(s) not found ..."};
}

void TestCashScreens::voucherSaveChecksAndStores()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, messages);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    auto w = voucherScreen(tdb, kind);
    w->New();
    QAbstractButton *save = button(*w, ScreenToolbar::Save);
    // Save on a bare new voucher gives only the first check's message. Each step below mends one
    // thing, and Save then stops at the next check.
    save->click();
    QCOMPARE(texts(*p), QStringList{messages.at(0)});
    keyLine(*w, QString::fromLatin1(kind == Kind::Payment ? "5110" : "7110"), QStringLiteral("100.10"));
    save->click();
    QCOMPARE(p->lastText(), messages.at(1));
    // Choosing BANK makes the cheque number required.
    w->TxtCaraBayar()->setEditText(QStringLiteral("BANK"));
    save->click();
    QCOMPARE(p->lastText(), messages.at(2));
    w->TxtNoCek()->setText(QStringLiteral("CK-1"));
    save->click();
    QCOMPARE(p->lastText(), messages.at(3)); // no account
    QCOMPARE(w->mode(), DocumentScreen::NewDocument);
    // The four refused Saves write nothing to either the payment or the receipt table.
    QCOMPARE(F::count(db, QStringLiteral("SELECT COUNT(*) FROM BKK")) + F::count(db, QStringLiteral("SELECT COUNT(*) FROM BKM")),
             qint64(0));
    // The account typed and Save pressed without leaving the box: the account
    // shown after Save is the account charged.
    w->TxtRekening()->showAccount(QStringLiteral("101"));
    // 101 is shown, then 102 typed over it without leaving the box; Save completes the picker, so
    // 102 is charged.
    w->TxtRekening()->lineEdit()->setText(QStringLiteral("102"));
    p->asked.clear();
    save->click();
    QVERIFY2(p->asked.isEmpty(), qPrintable(texts(*p).join(u';')));
    QCOMPARE(w->mode(), DocumentScreen::Browse);
    QCOMPARE(w->TxtRekening()->currentText(), QStringLiteral("102 | BANK BCA"));
    // The line is 100.10 against 102, which held 5000: a payment leaves 4899.90 and a receipt
    // gives 5100.10, while 101 keeps its 1000.
    QCOMPARE(cents(F::bankSaldo(db, QStringLiteral("102"))), cents(kind == Kind::Payment ? 4899.90 : 5100.10));
    QCOMPARE(cents(F::bankSaldo(db, QStringLiteral("101"))), cents(1000));
    QCOMPARE(w->txtNoBukti()->text(), QStringLiteral("000000000101"));
    QCOMPARE(gridRows(w->OrderGrid()).size(), 1); // no entry row once stored
    QCOMPARE(w->TxtJumlah()->text(), QStringLiteral("100.10"));
    // A typed account that names nothing is refused at Save.
    w->New();
    keyLine(*w, QString::fromLatin1(kind == Kind::Payment ? "5110" : "7110"), QStringLiteral("1"));
    keyHeader(*w, QStringLiteral("CASH"), QStringLiteral("555"));
    p->asked.clear();
    save->click();
    // 555 names no account, so Save gives only the not-found message and stays in entry.
    QCOMPARE(texts(*p), QStringList{QStringLiteral("Record(s) not found ...")});
    QCOMPARE(w->mode(), DocumentScreen::NewDocument);
}

// The messages differ by kind: one when a stored number is typed into a new entry, one when Delete
// has no number.
void TestCashScreens::voucherNumberAndDelete_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("taken");    // a stored number typed in a new entry
    QTest::addColumn<QString>("noNumber"); // Delete with no voucher shown
    QTest::newRow("payment") << Kind::Payment << "Record(s) already exits ..." << "Record(s) not found ...";
    QTest::newRow("receipt") << Kind::Receipt << "DataAda" << "Enter voucher number/id...";
}

void TestCashScreens::voucherNumberAndDelete()
{
    QFETCH(Kind, kind);
    QFETCH(QString, taken);
    QFETCH(QString, noNumber);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    // snapshot records the database contents before any voucher, so after the delete an equal
    // snapshot shows the voucher left nothing behind.
    const QString before = F::snapshot(db);
    auto w = voucherScreen(tdb, kind);
    w->New();
    keyLine(*w, QString::fromLatin1(kind == Kind::Payment ? "5110" : "7110"), QStringLiteral("70"));
    keyHeader(*w, QStringLiteral("CASH"), QStringLiteral("101"));
    button(*w, ScreenToolbar::Save)->click();
    const QString number = w->txtNoBukti()->text();
    QCOMPARE(number, QStringLiteral("000000000101"));
    // The stored number typed in a new entry: shown, told, the entry ends.
    w->New();
    // With 000000000101 stored, the next proposal is 000000000201.
    QCOMPARE(w->txtNoBukti()->text(), QStringLiteral("000000000201"));
    w->txtNoBukti()->setText(number);
    // voucherNumberStep runs what leaving the number box does. In an entry, a stored number ends
    // the entry and shows that voucher with its one line.
    w->voucherNumberStep();
    QCOMPARE(p->lastText(), taken);
    QCOMPARE(w->mode(), DocumentScreen::Browse);
    QCOMPARE(w->txtNoBukti()->text(), number);
    QCOMPARE(w->lineCount(), 1);
    // Delete with nothing shown.
    w->Cancel();
    // With no number in the box, Delete gives just the kind's no-number message.
    w->txtNoBukti()->clear();
    p->asked.clear();
    w->Delete();
    QCOMPARE(texts(*p), QStringList{noNumber});
    // Delete of the voucher shown; Cancel at the question keeps it.
    w->txtNoBukti()->setText(number);
    w->voucherNumberStep(); // browsing: shows the voucher
    QCOMPARE(w->lineCount(), 1);
    // Cancel at the confirmation keeps the voucher, so the database still differs from the
    // snapshot; Ok then removes it and clears the number.
    p->queue({Prompter::AnswerCancel});
    w->Delete();
    QCOMPARE(p->lastText(), QStringLiteral("Are you sure to delete this record(s)... ?"));
    QCOMPARE(p->asked.last().buttons, Prompter::OkCancel);
    QVERIFY(F::snapshot(db) != before);
    p->queue({Prompter::AnswerOk});
    w->Delete();
    QCOMPARE(F::snapshot(db), before);
    QVERIFY(w->txtNoBukti()->text().isEmpty());
    // A journalled payment is refused before the question.
    if (kind == Kind::Payment) {
        w->New();
        keyLine(*w, QStringLiteral("5110"), QStringLiteral("70"));
        keyHeader(*w, QStringLiteral("CASH"), QStringLiteral("101"));
        button(*w, ScreenToolbar::Save)->click();
        const QString second = w->txtNoBukti()->text();
        // Setting JurnalID on the stored row marks the payment journalled. Delete then refuses
        // with one message, asks nothing, and the row stays.
        db.exec(QStringLiteral("UPDATE BKK SET JurnalID = 'J9' WHERE NoBKK = ?"), {second});
        p->asked.clear();
        w->Delete();
        QCOMPARE(texts(*p), QStringList{QStringLiteral("Record(s) can not be deleted...")});
        QCOMPARE(F::count(db, QStringLiteral("SELECT COUNT(*) FROM BKK WHERE NoBKK = ?"), {second}), qint64(1));
    }
}

void TestCashScreens::voucherLedgerOff_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("payment") << Kind::Payment;
    QTest::newRow("receipt") << Kind::Receipt;
}

void TestCashScreens::voucherLedgerOff()
{
    QFETCH(Kind, kind);
    // With the state set this way, the account frame is hidden and the name list is empty. The
    // amount is typed into TxtJumlah instead of summed from lines, so it is editable.
    F::setState(QStringLiteral("EN"), false);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    auto w = voucherScreen(tdb, kind);
    QVERIFY(!w->FrameAcc()->isVisibleTo(w.get()));
    QCOMPARE(w->TxtNamaAcc()->count(), 0);
    w->New();
    QVERIFY(!w->TxtJumlah()->isReadOnly());
    keyHeader(*w, QStringLiteral("CASH"), QStringLiteral("101"));
    // Only a plain number is taken, rounded to cents on leaving.
    QTest::keyClicks(w->TxtJumlah(), QStringLiteral("x12a.505"));
    QCOMPARE(w->TxtJumlah()->text(), QStringLiteral("012.505"));
    emit w->TxtJumlah()->editingFinished();
    // Leaving the box rounds 12.505 to 12.51.
    QCOMPARE(w->TxtJumlah()->text(), QStringLiteral("12.51"));
    // Beyond the largest amount the books keep: refused with its own message.
    const QString typed = w->TxtJumlah()->text();
    // Thirteen nines exceed the largest amount the books keep, so Save gives only TooLargeMessage
    // and the entry stays open; the earlier text is then put back.
    w->TxtJumlah()->setText(QStringLiteral("9999999999999"));
    button(*w, ScreenToolbar::Save)->click();
    QCOMPARE(texts(*p), QStringList{TooLargeMessage()});
    QCOMPARE(w->mode(), DocumentScreen::NewDocument);
    w->TxtJumlah()->setText(typed);
    p->asked.clear();
    button(*w, ScreenToolbar::Save)->click();
    QVERIFY2(p->asked.isEmpty(), qPrintable(texts(*p).join(u';')));
    // 101 held 1000: paying 12.51 leaves 987.49, and receiving it gives 1012.51.
    QCOMPARE(cents(F::bankSaldo(db, QStringLiteral("101"))), cents(kind == Kind::Payment ? 987.49 : 1012.51));
    QCOMPARE(w->TxtJumlah()->text(), QStringLiteral("12.51"));
    QVERIFY(!w->FrameAcc()->isVisibleTo(w.get()));
}

// Each row gives a caption expected in the printed voucher for its kind and language.
void TestCashScreens::voucherSearchAndPrint_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("bahasa");
    QTest::addColumn<QString>("printed"); // a caption of the print
    QTest::newRow("payment EN") << Kind::Payment << "EN" << "Paid To";
    QTest::newRow("payment ID") << Kind::Payment << "ID" << "Dibayar Kepada";
    QTest::newRow("receipt EN") << Kind::Receipt << "EN" << "Received From";
    QTest::newRow("receipt ID") << Kind::Receipt << "ID" << "Diterima Dari";
}

void TestCashScreens::voucherSearchAndPrint()
{
    QFETCH(Kind, kind);
    QFETCH(QString, bahasa);
    QFETCH(QString, printed);
    F::setState(bahasa);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    auto w = voucherScreen(tdb, kind);
    const QString code = QString::fromLatin1(kind == Kind::Payment ? "5110" : "7110");
    QStringList numbers;
    // Two vouchers are saved, each with a 1250.5 line; the second memo, with % and an apostrophe,
    // is what the notes search matches.
    for (const QString &memo : {QStringLiteral("gaji maret"), QStringLiteral("100% O'Neil")}) {
        w->New();
        keyLine(*w, code, QStringLiteral("1250.5"));
        // The second payment has two account lines.
        if (kind == Kind::Payment && numbers.size() == 1)
            keyLine(*w, QStringLiteral("8110"), QStringLiteral("10"));
        // For a payment, the second voucher also has an 8110 line of 10, so it has two account
        // lines totalling 1,260.50.
        keyHeader(*w, QStringLiteral("CASH"), QStringLiteral("101"));
        w->TxtMemo()->setText(memo);
        button(*w, ScreenToolbar::Save)->click();
        numbers << w->txtNoBukti()->text();
    }
    QVERIFY2(p->asked.isEmpty(), qPrintable(texts(*p).join(u';')));
    // The search: criterion typed in either language, any case; values bound.
    w->Find();
    QVERIFY(w->frmCari()->isVisibleTo(w.get()));
    // The criterion has blanks and another case, and the value holds a quote; only the second
    // voucher's memo matches.
    w->txtKreteria()->setEditText(QStringLiteral("  notes "));
    w->txtValue()->setText(QStringLiteral("o'neil"));
    w->cmdExecute();
    // A payment is listed once per account line.
    const int lines = kind == Kind::Payment ? 2 : 1;
    QCOMPARE(w->searchModel()->rowCount(), lines);
    // Every listed row is the second voucher, and column 3 shows its total: 1,250.50 + 10 =
    // 1,260.50 for the payment.
    QCOMPARE(w->searchModel()->index(lines - 1, 0).data().toString(), numbers.at(1));
    QCOMPARE(w->searchModel()->index(0, 0).data().toString(), numbers.at(1));
    QCOMPARE(w->searchModel()->index(0, 3).data().toString(),
             kind == Kind::Payment ? QStringLiteral("1,260.50") : QStringLiteral("1,250.50"));
    QCOMPARE(w->searchModel()->index(0, 5).data().toString(), QStringLiteral("KAS BESAR"));
    w->txtKreteria()->setEditText(QStringLiteral("TGL. TRANSAKSI"));
    // An impossible date gives a message starting "Invalid date format," and the earlier results
    // stay in the list.
    w->txtValue()->setText(QStringLiteral("99/99/2024"));
    w->cmdExecute();
    QVERIFY(p->lastText().startsWith(QStringLiteral("Invalid date format,")));
    QCOMPARE(w->searchModel()->rowCount(), lines); // the results shown stay
    // An empty criterion lists every line of every voucher: three rows for payments (one plus two)
    // and two for receipts. Row 0 is the first voucher, which cmdTutup loads.
    w->txtKreteria()->setEditText(QString());
    w->cmdExecute();
    QCOMPARE(w->searchModel()->rowCount(), lines + 1);
    w->grdCari()->setCurrentIndex(w->searchModel()->index(0, 0));
    w->cmdTutup();
    QCOMPARE(w->txtNoBukti()->text(), numbers.at(0));
    QCOMPARE(w->lineCount(), 1);

    // Print: the voucher shown, to PDF; none shown is told.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("voucher.pdf"));
    // renderToPdf must return at least 1 for the shown voucher's print request. The text must name
    // that voucher, its kind's caption and line, and not the other voucher's number.
    QVERIFY(CetakLaporan::renderToPdf(db, w->printRequest(), pdf) >= 1);
    const QString text = squeezed(pdfText(pdf));
    QVERIFY2(text.contains(QStringLiteral("PT LUMERAK")), qPrintable(text));
    QVERIFY2(text.contains(numbers.at(0)), qPrintable(text));
    QVERIFY2(text.contains(printed), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("1,250.50")), qPrintable(text));
    QVERIFY2(text.contains(kind == Kind::Payment ? QStringLiteral("SALARIES") : QStringLiteral("INTEREST")), qPrintable(text));
    QVERIFY2(!text.contains(numbers.at(1)), qPrintable(text));
    // Print on the window opens one preview dialog as its child, closed at once so the test can go
    // on.
    w->Print();
    const auto previews = w->findChildren<QPrintPreviewDialog *>();
    QCOMPARE(previews.size(), 1);
    previews.first()->close();
    // With the number cleared, Print has nothing to show and gives the application's PesanTidakAda
    // text.
    w->txtNoBukti()->clear();
    p->asked.clear();
    w->Print();
    QCOMPARE(texts(*p), QStringList{AppState::instance().PesanTidakAda});
}

namespace {

// Builds and loads the transfer window over the test database with the given rights, all by
// default.
std::unique_ptr<SetoranDanPenarikan> transferScreen(TestDatabase &tdb, Rights rights = Rights::all())
{
    auto w = std::make_unique<SetoranDanPenarikan>(
        ScreenContext{&tdb.db(), rights, QStringLiteral("T15"), QStringLiteral("Withdrawl and Deposit")});
    w->Load();
    return w;
}

// A transfer keyed as the user does; the boxes are not left before Save.
void keyTransfer(SetoranDanPenarikan &w, const QString &from, const QString &to, const QString &amount)
{
    // Amount, the first method, and the from and to accounts are typed into the pickers' line
    // edits only, so Save must complete both; the memo holds an apostrophe.
    w.TxtJumlah()->setText(amount);
    w.TxtCaraBayar()->setEditText(QStringLiteral("Withdrawl"));
    w.TxtRekening()->lineEdit()->setText(from);
    w.TxtRekening2()->lineEdit()->setText(to);
    w.TxtNoCek()->setText(QStringLiteral("TRF-7"));
    w.TxtNamaPenerima()->setText(QStringLiteral("ANI"));
    w.TxtMemo()->setText(QStringLiteral("Jo's float"));
}

} // namespace

// Label=caption pairs for the transfer window; the Indonesian row also checks the memo label.
void TestCashScreens::transferCaptionsAndRights_data()
{
    QTest::addColumn<QString>("bahasa");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("EN") << "EN"
                        << QStringList{"lblVoucherNo=Voucher Number", "lbllBankFrom=From Account", "LblBankTo=To",
                                       "lblPaidBy=Paid Method", "lblRef=Reference ID", "lblPostingDate=Posted Date",
                                       "lblCreateBy=Prepared By"};
    QTest::newRow("ID") << "ID"
                        << QStringList{"lblVoucherNo=No. Bukti", "lbllBankFrom=Akun Asal", "LblBankTo=Akun Tujuan",
                                       "lblPaidBy=Cara Bayar", "lblRef=No. Referensi", "lblPostingDate=Tgl. Pengakuan",
                                       "lblCreateBy=Di Buat Oleh", "lblMemo=Keterangan"};
}

void TestCashScreens::transferCaptionsAndRights()
{
    QFETCH(QString, bahasa);
    QFETCH(QStringList, captions);
    F::setState(bahasa);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    F::books(tdb.db());
    auto w = transferScreen(tdb);
    QCOMPARE(w->objectName(), QStringLiteral("SetoranDanPenarikan"));
    for (const QString &c : captions) {
        const QStringList kv = c.split(u'=');
        QVERIFY2(w->label(kv.at(0)), qPrintable(kv.at(0)));
        QCOMPARE(w->label(kv.at(0))->text(), kv.at(1));
    }
    // The criteria stay English; the grid's heads follow the language.
    QCOMPARE(w->txtKreteria()->itemText(0), QStringLiteral("Payment No"));
    // Four criteria are offered, and the result grid's column 3 header follows the language.
    QCOMPARE(w->txtKreteria()->count(), 4);
    QCOMPARE(w->searchModel()->headerData(3, Qt::Horizontal).toString(),
             bahasa == QLatin1String("ID") ? QStringLiteral("Asal") : QStringLiteral("From"));
    QCOMPARE(w->TxtCaraBayar()->itemText(0), QStringLiteral("Withdrawl"));
    QCOMPARE(w->TxtCaraBayar()->itemText(1), QStringLiteral("Deposit"));
    // Both pickers hold all four cash/bank accounts. The Edit command is hidden on this window,
    // unlike the vouchers, where it stays visible.
    QCOMPARE(w->TxtRekening()->count(), 4);
    QCOMPARE(w->TxtRekening2()->count(), 4);
    QVERIFY(w->toolbar()->button(ScreenToolbar::Edit)->isHidden());
    // Denied commands stay grey and do nothing.
    Rights addOnly;
    // With add only, Delete, Find and Print are grey and, called directly, do nothing and ask
    // nothing. With no rights, New stays in browse.
    addOnly.add = true;
    auto ro = transferScreen(tdb, addOnly);
    for (auto c : {ScreenToolbar::Delete, ScreenToolbar::Find, ScreenToolbar::Print})
        QVERIFY(!ro->toolbar()->button(c)->isEnabled());
    ro->Find();
    QVERIFY(!ro->frmCari()->isVisibleTo(ro.get()));
    ro->Print();
    ro->Delete();
    QVERIFY(p->asked.isEmpty());
    auto nothing = transferScreen(tdb, Rights());
    nothing->New();
    QCOMPARE(nothing->mode(), DocumentScreen::Browse);
    // New: the proposal; Cancel of an unsaved one leaves the window blank.
    w->New();
    // The same first proposal as the vouchers; Cancel of the unsaved transfer clears the number.
    QCOMPARE(w->txtNoBukti()->text(), QStringLiteral("000000000101"));
    w->Cancel();
    QVERIFY(w->txtNoBukti()->text().isEmpty());
}

void TestCashScreens::transferEntrySaveDelete()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    // A payment row numbered 000000000301 is put in BKK first. The snapshot is taken after it, so
    // that row is part of the state to return to, and the next proposal becomes 000000000401.
    db.exec(QStringLiteral("INSERT INTO BKK (NoBKK, Status, RekID, Jumlah) VALUES ('000000000301', '10', '101', 5)"));
    const QString before = F::snapshot(db);
    auto w = transferScreen(tdb);
    QAbstractButton *save = w->toolbar()->button(ScreenToolbar::Save);
    w->New();
    QCOMPARE(w->txtNoBukti()->text(), QStringLiteral("000000000401"));
    save->click();
    // A new transfer starts at 0.00, so the first Save asks for a number.
    QCOMPARE(texts(*p), QStringList{QStringLiteral("Please enter with numeric values...")});
    // Only a plain number is taken.
    QCOMPARE(w->TxtJumlah()->text(), QStringLiteral("0.00"));
    w->TxtJumlah()->clear();
    // The minus sign and the letter are refused as typed, leaving 2500.505.
    QTest::keyClicks(w->TxtJumlah(), QStringLiteral("-2a500.505"));
    QCOMPARE(w->TxtJumlah()->text(), QStringLiteral("2500.505"));
    save->click();
    // With an amount but no method, Save asks for the method next.
    QCOMPARE(p->lastText(), QStringLiteral("Please enter payment/receipt by..."));
    keyTransfer(*w, QStringLiteral("101"), QStringLiteral("555"), QStringLiteral("2500.505"));
    save->click();
    // The To account 555 names nothing: refused, the entry kept, nothing written.
    QCOMPARE(p->lastText(), QStringLiteral("Record(s) not found ..."));
    QCOMPARE(w->mode(), DocumentScreen::NewDocument);
    QCOMPARE(F::snapshot(db), before);
    // A typed number any payment voucher holds: told, the entry kept.
    w->txtNoBukti()->setText(QStringLiteral("000000000301"));
    // The payment row inserted above holds 000000000301. Typing it gives the taken-number message
    // but, unlike the vouchers, keeps the entry and what was keyed.
    w->voucherNumberStep();
    QCOMPARE(p->lastText(), QStringLiteral("Data aleady exist..."));
    QCOMPARE(w->mode(), DocumentScreen::NewDocument);
    QCOMPARE(w->TxtMemo()->text(), QStringLiteral("Jo's float"));
    // The To account typed and Save pressed without leaving the box: the
    // typed number is still refused at Save.
    w->TxtRekening2()->lineEdit()->setText(QStringLiteral("102"));
    // Save checks the number again and refuses, writing nothing; it has still completed the To
    // picker, which now shows 102.
    save->click();
    QCOMPARE(p->lastText(), QStringLiteral("Data aleady exist..."));
    QCOMPARE(F::snapshot(db), before);
    QCOMPARE(w->TxtRekening2()->currentText(), QStringLiteral("102 | BANK BCA"));
    // With the proposed number back, Save passes without a message.
    w->txtNoBukti()->setText(QStringLiteral("000000000401"));
    p->asked.clear();
    save->click();
    QVERIFY2(p->asked.isEmpty(), qPrintable(texts(*p).join(u';')));
    QCOMPARE(w->mode(), DocumentScreen::Browse);
    QCOMPARE(w->txtNoBukti()->text(), QStringLiteral("000000000401"));
    QCOMPARE(w->TxtRekening()->currentText(), QStringLiteral("101 | KAS BESAR"));
    QCOMPARE(w->TxtRekening2()->currentText(), QStringLiteral("102 | BANK BCA"));
    QCOMPARE(w->TxtJumlah()->text(), QStringLiteral("2,500.51"));
    QCOMPARE(w->TxtMemo()->text(), QStringLiteral("Jo's float"));
    // 101 held 1000 and 102 held 5000. The typed 2500.505 is stored as 2500.51, so 101 drops to
    // -1500.51 and 102 reaches 7500.51.
    QCOMPARE(cents(F::bankSaldo(db, QStringLiteral("101"))), cents(1000 - 2500.51));
    QCOMPARE(cents(F::bankSaldo(db, QStringLiteral("102"))), cents(5000 + 2500.51));
    // Delete of the transfer shown: the stored pair comes back.
    p->queue({Prompter::AnswerCancel});
    w->Delete();
    QCOMPARE(p->asked.last().buttons, Prompter::OkCancel);
    QCOMPARE(p->lastText(), QStringLiteral("Are you sure to delete this record(s)... ?"));
    QVERIFY(F::snapshot(db) != before);
    p->queue({Prompter::AnswerOk});
    w->Delete();
    QCOMPARE(F::snapshot(db), before);
    QVERIFY(w->txtNoBukti()->text().isEmpty());
    p->asked.clear();
    // Once deleted, the number box is empty, and a further Delete gives the not-found message.
    w->Delete();
    QCOMPARE(texts(*p), QStringList{QStringLiteral("Record(s) not found ...")});
    // A journalled transfer is refused before the question.
    w->New();
    keyTransfer(*w, QStringLiteral("102"), QStringLiteral("101"), QStringLiteral("10"));
    save->click();
    const QString number = w->txtNoBukti()->text();
    // Setting DiJurnal and JurnalID marks the transfer journalled, and Delete refuses with one
    // message.
    db.exec(QStringLiteral("UPDATE BKK SET DiJurnal = ?, JurnalID = 'J1' WHERE NoBKK = ?"), {true, number});
    p->asked.clear();
    w->Delete();
    QCOMPARE(texts(*p), QStringList{QStringLiteral("Record(s) can not be deleted...")});
}

void TestCashScreens::transferSearchAndPrint_data()
{
    QTest::addColumn<QString>("bahasa");
    QTest::addColumn<QString>("printed");
    QTest::newRow("EN") << "EN" << "Reference ID";
    QTest::newRow("ID") << "ID" << "No. Referensi";
}

void TestCashScreens::transferSearchAndPrint()
{
    QFETCH(QString, bahasa);
    QFETCH(QString, printed);
    F::setState(bahasa);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    auto w = transferScreen(tdb);
    QStringList numbers;
    // Two transfers of 2500.5 are saved: 101 to 102, then 102 to 109.
    for (const auto &[from, to] : {std::pair{"101", "102"}, std::pair{"102", "109"}}) {
        w->New();
        keyTransfer(*w, QString::fromLatin1(from), QString::fromLatin1(to), QStringLiteral("2500.5"));
        w->toolbar()->button(ScreenToolbar::Save)->click();
        numbers << w->txtNoBukti()->text();
    }
    QVERIFY2(p->asked.isEmpty(), qPrintable(texts(*p).join(u';')));
    w->Find();
    // The criterion matches with blanks around it and in lower case. The value is the second
    // number's first 11 characters, so a partial number finds it.
    w->txtKreteria()->setEditText(QStringLiteral(" payment id "));
    w->txtValue()->setText(numbers.at(1).left(11));
    w->cmdExecute();
    QCOMPARE(w->searchModel()->rowCount(), 1);
    QCOMPARE(w->searchModel()->index(0, 0).data().toString(), numbers.at(1));
    // Column 6 holds the name of 109, the second transfer's To account, and column 7 the amount
    // with separators.
    QCOMPARE(w->searchModel()->index(0, 6).data().toString(), QStringLiteral("UANG MUKA"));
    QCOMPARE(w->searchModel()->index(0, 7).data().toString(), QStringLiteral("2,500.50"));
    w->txtKreteria()->setEditText(QStringLiteral("Cash or Bank"));
    // Searching by cash or bank 101 finds only the first transfer; 101 is not in the second.
    w->txtValue()->setText(QStringLiteral("101"));
    w->cmdExecute();
    QCOMPARE(w->searchModel()->rowCount(), 1);
    QCOMPARE(w->searchModel()->index(0, 0).data().toString(), numbers.at(0));
    w->txtKreteria()->setEditText(QStringLiteral("Payment Date"));
    // 32/13/2024 is no date, so the message starting "Invalid date format," is given.
    w->txtValue()->setText(QStringLiteral("32/13/2024"));
    w->cmdExecute();
    QVERIFY(p->lastText().startsWith(QStringLiteral("Invalid date format,")));
    // This criterion lists both transfers. Row 0 is the first, which cmdTutup loads with its To
    // account 102.
    w->txtKreteria()->setEditText(QStringLiteral("List of Expense"));
    w->cmdExecute();
    QCOMPARE(w->searchModel()->rowCount(), 2);
    w->grdCari()->setCurrentIndex(w->searchModel()->index(0, 0));
    w->cmdTutup();
    QCOMPARE(w->txtNoBukti()->text(), numbers.at(0));
    QCOMPARE(w->TxtRekening2()->currentText(), QStringLiteral("102 | BANK BCA"));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("transfer.pdf"));
    // The printed transfer must name its own number, the language's caption, both account names
    // and 2,500.50, and not the other transfer's number.
    QVERIFY(CetakLaporan::renderToPdf(db, w->printRequest(), pdf) >= 1);
    const QString text = squeezed(pdfText(pdf));
    QVERIFY2(text.contains(QStringLiteral("PT LUMERAK")), qPrintable(text));
    QVERIFY2(text.contains(numbers.at(0)), qPrintable(text));
    QVERIFY2(text.contains(printed), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("KAS BESAR")) && text.contains(QStringLiteral("BANK BCA")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("2,500.50")), qPrintable(text));
    QVERIFY2(!text.contains(numbers.at(1)), qPrintable(text));
    // Print opens one preview dialog; with the number cleared it gives PesanTidakAda instead.
    w->Print();
    const auto previews = w->findChildren<QPrintPreviewDialog *>();
    QCOMPARE(previews.size(), 1);
    previews.first()->close();
    w->txtNoBukti()->clear();
    p->asked.clear();
    w->Print();
    QCOMPARE(texts(*p), QStringList{AppState::instance().PesanTidakAda});
}

// QTEST_MAIN makes a main that creates the QApplication the widgets need and runs every slot. The
// moc include supplies the Q_OBJECT code for a class declared in this .cpp.
QTEST_MAIN(TestCashScreens)
#include "tst_cashscreens.moc"
