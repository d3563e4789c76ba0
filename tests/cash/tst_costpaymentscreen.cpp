// The cost payment window driven through its widgets and the scripted
// prompter: captions and rights (no Edit command), entry with the line editor
// (combos keeping their row, the category following the item, the duplicate
// question, the budget warning), the save checks, a cleared account after
// New, delete refusals, the search, and the voucher printed to PDF.
#include "cash/CashBankPicker.h"
#include "cash/CostPayment.h"
#include "report/CetakLaporan.h"
#include "tests/ledger/LedgerBooks.h"
#include "tests/purchasing/PaymentFixture.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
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
using F = PaymentFixture;

namespace {

// Books shared by every test here: on top of the fixture's books, two cost categories, two cost
// items on accounts 5110 and 8110, and one employee. The budgets decide the warnings. The 100000
// on 5110 keeps the B01 lines silent, while the 100 on 8110 lets a B02 line of 150 raise the
// budget question in lineEditorRules.
void books(Db &db)
{
    addChart(db, chart(false));
    addPeriodRows(db, QStringLiteral("032024"));
    setGlobal(db, QStringLiteral("10"), QStringLiteral("032024"));
    F::books(db);
    db.exec(QStringLiteral("INSERT INTO JenisBiaya (KodeJenisBiaya, JenisBiaya) VALUES ('K01', 'PEGAWAI')"));
    db.exec(QStringLiteral("INSERT INTO JenisBiaya (KodeJenisBiaya, JenisBiaya) VALUES ('K02', 'BANK')"));
    db.exec(QStringLiteral("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeJenisBiaya, KodeAcc) VALUES ('B01', 'GAJI', 'K01', '5110')"));
    db.exec(QStringLiteral("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeJenisBiaya, KodeAcc) VALUES ('B02', 'ADM BANK', 'K02', '8110')"));
    db.exec(QStringLiteral("INSERT INTO Karyawan (Kode, Nama) VALUES ('E01', 'ANI')"));
    db.exec(QStringLiteral("UPDATE BB SET Anggaran = 100000 WHERE Periode = '032024' AND KodeAcc = '5110'"));
    db.exec(QStringLiteral("UPDATE BB SET Anggaran = 100 WHERE Periode = '032024' AND KodeAcc = '8110'"));
}

// The fixture's state is set first, then the active period, month and year are overwritten with
// March 2024 so they agree with the period rows that books adds.
void setState(const QString &bahasa = QStringLiteral("EN"))
{
    F::setState(bahasa);
    AppState &a = AppState::instance();
    a.PeriodeAktif = QStringLiteral("032024");
    a.BulanAktif = QStringLiteral("03");
    a.TahunAktif = QStringLiteral("2024");
}

// Load runs before the window is handed back, so each test starts from a filled window in Browse
// mode. Rights default to all; captionsAndRights passes an empty Rights to get the read-only
// window.
std::unique_ptr<CostPayment> screen(TestDatabase &tdb, Rights rights = Rights::all())
{
    auto w = std::make_unique<CostPayment>(
        ScreenContext{&tdb.db(), rights, QStringLiteral("T09"), QStringLiteral("Cost Payment")});
    w->Load();
    return w;
}

QToolButton *button(CostPayment &w, ScreenToolbar::Command c) { return w.toolbar()->button(c); }

// Only the key press is sent, and sendEvent delivers it at once, before the function returns.
void pressEnter(QWidget *w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

// Opens the editor on the entry row, picks the item and keys the amount.
void keyLine(CostPayment &w, const QString &item, const QString &amount)
{
    // The last grid row is the entry row, so the editor opens for a new line rather than over a
    // kept one; after each added line the grid holds the lines plus this row.
    w.OrderGrid()->setCurrentCell(w.OrderGrid()->rowCount() - 1, 0);
    w.openLineEditor();
    w.TxtBiaya()->setCurrentIndex(w.TxtBiaya()->findData(item));
    // The leave handlers are called directly because the test never moves focus; lineEditorRules
    // shows costItemLeft also setting the matching category.
    w.costItemLeft();
    w.TxtJumlah()->setText(amount);
    w.amountLeft();
    // Add can raise the budget or duplicate question, so callers queue their answers on the
    // prompter before calling keyLine.
    w.bttnAddLine()->click();
}

// The method is set and its leave handler run before the account is typed; complete() turns the
// typed text into the account whose rekId the tests read back.
void header(CostPayment &w, const QString &method, const QString &rek)
{
    w.TxtCaraBayar()->setCurrentText(method);
    w.paymentMethodLeft();
    w.TxtRekening()->setCurrentText(rek);
    w.TxtRekening()->complete();
    // Row 0 of the recipient combo is blank, so index 1 is the employee shown as "E01 | ANI".
    w.TxtNamaPenerima()->setCurrentIndex(1);
    w.TxtMemo()->setText(QStringLiteral("Biaya Maret"));
}

// With LUMERAK_SHOTS set to a folder, the window as it stands is saved there.
void shot(QWidget *w, const QString &name)
{
    // Nothing is written unless the variable is set, so ordinary runs leave no files behind.
    const QString dir = qEnvironmentVariable("LUMERAK_SHOTS");
    if (!dir.isEmpty()) {
        // A fixed size makes pictures from different runs comparable.
        w->resize(1366, 768);
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

} // namespace

class TestCostPaymentScreen : public QObject {
    Q_OBJECT
private slots:
    // Each test starts in English with March 2024 active; captionsAndRights and searchAndPrint
    // switch the language themselves.
    void init() { setState(); }

    void captionsAndRights_data();
    void captionsAndRights();
    void entrySaveAndDelete();
    void lineEditorRules();
    void saveChecksAndClearedAccount();
    void searchAndPrint();
};

void TestCostPaymentScreen::captionsAndRights_data()
{
    // Every row runs the whole of captionsAndRights, so the read-only checks below are made in
    // both languages.
    QTest::addColumn<QString>("bahasa");
    QTest::addColumn<QStringList>("captions"); // LblBank, lblPaidBy, lblCostCategory
    QTest::addColumn<QString>("lineHeader2");
    QTest::newRow("English") << "EN" << QStringList{"Cash/Bank Account", "Payment Method", "Cost Type"} << "Cost Description";
    QTest::newRow("Indonesian") << "ID" << QStringList{"Akun Kas/Bank", "Cara Bayar", "Type Biaya"} << "Diskripsi Biaya";
}

void TestCostPaymentScreen::captionsAndRights()
{
    QFETCH(QString, bahasa);
    QFETCH(QStringList, captions);
    QFETCH(QString, lineHeader2);
    // The language is set before screen() builds the window, so its captions come out in that
    // language.
    setState(bahasa);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    books(tdb.db());
    auto w = screen(tdb);
    QCOMPARE(w->label(QStringLiteral("LblBank"))->text(), captions.at(0));
    QCOMPARE(w->label(QStringLiteral("lblPaidBy"))->text(), captions.at(1));
    QCOMPARE(w->label(QStringLiteral("lblCostCategory"))->text(), captions.at(2));
    QCOMPARE(w->OrderGrid()->horizontalHeaderItem(2)->text(), lineHeader2);
    QCOMPARE(w->label(QStringLiteral("Label1"))->text(), QStringLiteral("TOTAL"));
    // A saved voucher is never changed here: no Edit command.
    QVERIFY(!button(*w, ScreenToolbar::Edit) || !button(*w, ScreenToolbar::Edit)->isVisible());
    // The line editor frame starts hidden and only opens in entry mode, as lineEditorRules shows.
    QVERIFY(w->FrameIsiBarang()->isHidden());
    QCOMPARE(w->TxtNamaPenerima()->itemText(0), QString());
    QCOMPARE(w->TxtNamaPenerima()->itemText(1), QStringLiteral("E01 | ANI"));
    // New, a header and one line, so the optional screenshot shows a filled entry.
    button(*w, ScreenToolbar::New)->click();
    header(*w, QStringLiteral("CASH"), QStringLiteral("101"));
    keyLine(*w, QStringLiteral("B01"), QStringLiteral("1500"));
    shot(w.get(), QStringLiteral("cost-payment-") + bahasa);

    // Without rights the commands are grey captions and do nothing.
    Rights none;
    auto ro = screen(tdb, none);
    // Each of the four commands must be disabled yet keep a caption.
    for (auto c : {ScreenToolbar::New, ScreenToolbar::Delete, ScreenToolbar::Find, ScreenToolbar::Print}) {
        QVERIFY(!button(*ro, c)->isEnabled());
        QVERIFY(!button(*ro, c)->text().isEmpty());
    }
    // The slots are called directly, past the disabled buttons, so this proves that New and Find
    // themselves refuse without rights.
    ro->New();
    QCOMPARE(ro->mode(), DocumentScreen::Browse);
    ro->Find();
    QVERIFY(ro->frmCari()->isHidden());
}

void TestCostPaymentScreen::entrySaveAndDelete()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    // The cash balance before saving, so the payment is measured as a difference.
    const double cash0 = F::bankSaldo(db, QStringLiteral("101"));
    auto w = screen(tdb);
    button(*w, ScreenToolbar::New)->click();
    // New proposes the first number of the voucher series.
    QCOMPARE(w->txtNoBukti()->text(), QStringLiteral("000000000101"));
    w->txtTglJurnal()->setDate(F::day());
    // A lowercase method text is still accepted: the save below asks nothing.
    header(*w, QStringLiteral("cash"), QStringLiteral("101"));
    // The due date follows the voucher date set just before the header.
    QCOMPARE(w->TxtTglJTP()->date(), F::day());
    QCOMPARE(w->TxtRekening()->rekId(), QStringLiteral("101"));
    // Amounts keep cents. 1500.555 shows as 1,500.56, and with 25.50 the total is 1,526.06.
    keyLine(*w, QStringLiteral("B01"), QStringLiteral("1500.555"));
    keyLine(*w, QStringLiteral("B02"), QStringLiteral("25.5"));
    // Neither line asked anything: 1500.56 is far under the 100000 budget of 5110, and 25.5 is
    // under the 100 of 8110.
    QVERIFY2(p->asked.isEmpty(), qPrintable(p->lastText()));
    // Two lines plus the empty entry row.
    QCOMPARE(w->OrderGrid()->rowCount(), 3);
    QCOMPARE(w->OrderGrid()->item(0, 1)->text(), QStringLiteral("K01"));
    QCOMPARE(w->OrderGrid()->item(0, 2)->text(), QStringLiteral("GAJI"));
    QCOMPARE(w->OrderGrid()->item(0, 3)->text(), QStringLiteral("1,500.56"));
    QCOMPARE(w->lblJumBAYAR()->text(), QStringLiteral("1,526.06"));
    button(*w, ScreenToolbar::Save)->click();
    QVERIFY2(p->asked.isEmpty(), qPrintable(p->lastText()));
    QCOMPARE(w->mode(), DocumentScreen::Browse);
    QCOMPARE(w->txtNoBukti()->text(), QStringLiteral("000000000101"));
    QCOMPARE(w->OrderGrid()->rowCount(), 3); // shown again from the database
    QCOMPARE(w->lblJumBAYAR()->text(), QStringLiteral("1,526.06"));
    // Cash fell by exactly the shown total; the comparison is at cents to avoid floating error.
    QCOMPARE(F::cents(F::bankSaldo(db, QStringLiteral("101"))), F::cents(cash0 - 1526.06));
    // The code before the bar of "E01 | ANI" is stored as the recipient's code.
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT KodePenerima FROM BKK WHERE KodeBiaya = 'B01'"))),
             QStringLiteral("E01"));

    // Delete asks first, with OK and Cancel; Cancel keeps the voucher, OK gives everything back.
    const qint64 rows = F::count(db, QStringLiteral("BKK"));
    QVERIFY(rows > 0);
    // Answers are queued before clicking because the prompter is asked inside the click.
    p->queue({Prompter::AnswerCancel});
    button(*w, ScreenToolbar::Delete)->click();
    QCOMPARE(p->asked.last().buttons, Prompter::OkCancel);
    QCOMPARE(F::count(db, QStringLiteral("BKK")), rows);
    p->queue({Prompter::AnswerOk});
    button(*w, ScreenToolbar::Delete)->click();
    // The OK run asks with the delete message and the same buttons, then empties BKK and restores
    // the cash balance.
    QCOMPARE(p->lastText(), AppState::instance().PesanHapus);
    QCOMPARE(p->asked.last().buttons, Prompter::OkCancel);
    QCOMPARE(F::count(db, QStringLiteral("BKK")), 0);
    QCOMPARE(F::cents(F::bankSaldo(db, QStringLiteral("101"))), F::cents(cash0));
    // Another window's voucher under a number: not this window's.
    db.exec(QStringLiteral("INSERT INTO BKK (NoBKK, TglBKK, RekID, Status) VALUES ('OP-1', ?, '101', '14')"), {F::day()});
    // Clearing the list makes lastText refer to this delete alone.
    p->asked.clear();
    w->txtNoBukti()->setText(QStringLiteral("OP-1"));
    button(*w, ScreenToolbar::Delete)->click();
    // The foreign voucher is reported missing, and its row stays.
    QCOMPARE(p->lastText(), AppState::instance().PesanTidakAda);
    QCOMPARE(F::count(db, QStringLiteral("BKK")), 1);
}

void TestCostPaymentScreen::lineEditorRules()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    books(tdb.db());
    auto w = screen(tdb);
    // While browsing the grid opens nothing.
    w->openLineEditor();
    QVERIFY(w->FrameIsiBarang()->isHidden());
    button(*w, ScreenToolbar::New)->click();
    // Enter on the entry row opens the editor on the first item with its category.
    w->OrderGrid()->setCurrentCell(0, 0);
    pressEnter(w->OrderGrid());
    QVERIFY(w->FrameIsiBarang()->isVisibleTo(w.get()));
    // "&Add" marks a new line; opened over a kept line the button reads "&Edit", as checked at the
    // end.
    QCOMPARE(w->bttnAddLine()->text(), QStringLiteral("&Add"));
    QCOMPARE(w->TxtBiaya()->currentText(), QStringLiteral("B01 | GAJI"));
    QCOMPARE(w->TxtJenisBiaya()->currentText(), QStringLiteral("K01 | PEGAWAI"));
    // The combos keep the picked row, leaving them again or not.
    w->TxtBiaya()->setCurrentIndex(1);
    // Leaving twice must not move the combo off the picked row.
    w->costItemLeft();
    w->costItemLeft();
    QCOMPARE(w->TxtBiaya()->currentData().toString(), QStringLiteral("B02"));
    QCOMPARE(w->TxtJenisBiaya()->currentData().toString(), QStringLiteral("K02"));
    // A typed code finds its row; a text naming none leaves no row.
    w->TxtBiaya()->setEditText(QStringLiteral("B01"));
    w->costItemLeft();
    QCOMPARE(w->TxtBiaya()->currentText(), QStringLiteral("B01 | GAJI"));
    w->TxtBiaya()->setEditText(QStringLiteral("NOTHING"));
    w->costItemLeft();
    // A text naming no item leaves no row picked, so the Add below is refused for the missing cost
    // account and no line is added.
    QCOMPARE(w->TxtBiaya()->currentIndex(), -1);
    w->TxtJumlah()->setText(QStringLiteral("5"));
    w->bttnAddLine()->click();
    QCOMPARE(p->lastText(), AppState::instance().PesanIsikan + QStringLiteral("Cost Account..."));
    QCOMPARE(w->OrderGrid()->rowCount(), 1);
    // Closed so that keyLine can reopen the editor on the entry row.
    w->closeLineEditor();

    // The budget of 8110 is 100: a line beyond it warns; Cancel drops it, OK keeps it.
    p->asked.clear();
    p->queue({Prompter::AnswerCancel});
    // Cancel drops the line and also closes the editor.
    keyLine(*w, QStringLiteral("B02"), QStringLiteral("150"));
    QCOMPARE(p->lastText(), QStringLiteral("Your budget insufficient ....  !\nDo you want to continue "));
    QCOMPARE(p->asked.last().title, QStringLiteral("Warning"));
    QCOMPARE(w->OrderGrid()->rowCount(), 1);
    QVERIFY(w->FrameIsiBarang()->isHidden());
    p->queue({Prompter::AnswerOk});
    keyLine(*w, QStringLiteral("B02"), QStringLiteral("150"));
    QCOMPARE(w->OrderGrid()->rowCount(), 2);
    // The same item and category again asks once per line holding it; No adds nothing.
    p->asked.clear();
    // The first answer, Ok, goes to the budget warning, since another 150 on 8110 passes its
    // budget of 100 again. The second, No, goes to the duplicate question, which comes last.
    p->queue({Prompter::AnswerOk, Prompter::AnswerNo});
    keyLine(*w, QStringLiteral("B02"), QStringLiteral("150"));
    QCOMPARE(p->lastText(), QStringLiteral("This item already in list,\nAdd more ?"));
    QCOMPARE(p->asked.last().title, QStringLiteral("Double"));
    QCOMPARE(w->OrderGrid()->rowCount(), 2);
    // An amount of 0 is refused; a text with letters adds nothing and says nothing.
    w->closeLineEditor();
    p->asked.clear();
    // An amount of 0 is refused and names the amount field.
    keyLine(*w, QStringLiteral("B01"), QStringLiteral("0"));
    QCOMPARE(p->lastText(), AppState::instance().PesanIsikan + QStringLiteral("Amount..."));
    // Writing over a line: opened on it, the amount changed, no duplicate question.
    w->closeLineEditor();
    p->asked.clear();
    // Row 0 now holds the kept B02 line of 150.
    w->OrderGrid()->setCurrentCell(0, 0);
    w->openLineEditor();
    QCOMPARE(w->bttnAddLine()->text(), QStringLiteral("&Edit"));
    // The amount comes back with two decimals.
    QCOMPARE(w->TxtJumlah()->text(), QStringLiteral("150.00"));
    w->TxtJumlah()->setText(QStringLiteral("60"));
    w->bttnAddLine()->click();
    // No question at all: the edited line is not taken as a duplicate of itself.
    QVERIFY(p->asked.isEmpty());
    QCOMPARE(w->OrderGrid()->rowCount(), 2);
    // The total is 60.00, not 210.00, so the line was replaced rather than added.
    QCOMPARE(w->lblJumBAYAR()->text(), QStringLiteral("60.00"));
}

void TestCostPaymentScreen::saveChecksAndClearedAccount()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    auto w = screen(tdb);
    button(*w, ScreenToolbar::New)->click();
    // Clicks Save and returns a marker when the window left NewDocument mode, meaning it saved;
    // otherwise it returns the last question's text, or an empty string when nothing was asked.
    auto save = [&]() -> QString {
        p->asked.clear();
        button(*w, ScreenToolbar::Save)->click();
        if (w->mode() != DocumentScreen::NewDocument)
            return QStringLiteral("<left the entry>");
        return p->asked.isEmpty() ? QString() : p->lastText();
    };
    const QString pesan = AppState::instance().PesanIsikan;
    // The checks come in order: a line, then the method, then the account, then the cheque number.
    QCOMPARE(save(), pesan + QStringLiteral("Amount..."));
    keyLine(*w, QStringLiteral("B01"), QStringLiteral("40"));
    QCOMPARE(save(), pesan + QStringLiteral("Payment Method..."));
    // Any method needs an account: a cheque payment first of all.
    w->TxtCaraBayar()->setCurrentText(QStringLiteral("BANK"));
    QCOMPARE(save(), QStringLiteral("Enter your Cash/Bank Account..."));
    // Typed without complete(), the account 102 is still found at Save.
    w->TxtRekening()->setCurrentText(QStringLiteral("102"));
    QCOMPARE(save(), QStringLiteral("Enter your Cheque No...."));
    w->TxtNoCek()->setText(QStringLiteral("CK-7"));
    // With the cheque number the save goes through, stores 102 and keeps showing it.
    QCOMPARE(save(), QStringLiteral("<left the entry>"));
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT RekID FROM BKK"))), QStringLiteral("102"));
    QCOMPARE(w->TxtRekening()->rekId(), QStringLiteral("102"));
    // New clears the account: a cheque payment is never charged to the account last shown.
    button(*w, ScreenToolbar::New)->click();
    QCOMPARE(w->TxtRekening()->rekId(), QString());
    QCOMPARE(w->TxtRekening()->currentText(), QString());
    keyLine(*w, QStringLiteral("B01"), QStringLiteral("10"));
    // With a card method and a card number, the missing account is still asked for, and nothing is
    // written.
    w->TxtCaraBayar()->setCurrentText(QStringLiteral("CREDIT CARD"));
    w->TxtNoCek()->setText(QStringLiteral("4111"));
    QCOMPARE(save(), QStringLiteral("Enter your Cash/Bank Account..."));
    QCOMPARE(F::count(db, QStringLiteral("BKK")), 1);
    // A typed number in use is told at Save; the entry stays.
    w->TxtRekening()->setCurrentText(QStringLiteral("101"));
    // The number the first save took.
    w->txtNoBukti()->setText(QStringLiteral("000000000101"));
    QCOMPARE(save(), AppState::instance().PesanSudahAda);
    // The entry stays: its one line plus the entry row.
    QCOMPARE(w->OrderGrid()->rowCount(), 2);
    // An account gone from the books since the list was read: the account's caption + " not found...", plain.
    w->txtNoBukti()->setText(QStringLiteral("000000000201"));
    // The bank row is removed after the combo read its list, so only Save can notice.
    db.exec(QStringLiteral("DELETE FROM Bank WHERE RekID = '101'"));
    QCOMPARE(save(), QStringLiteral("Cash/Bank Account not found..."));
    QCOMPARE(p->asked.last().buttons, Prompter::Ok);
    QCOMPARE(p->asked.last().icon, Prompter::NoIcon);
    // Only the first voucher's row is in BKK; none of the refused saves wrote.
    QCOMPARE(F::count(db, QStringLiteral("BKK")), 1);
}

void TestCostPaymentScreen::searchAndPrint()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    books(db);
    // The voucher goes in through the store directly, so the window only searches and loads it.
    CostPaymentStore s(db);
    CostPaymentStore::Voucher v;
    v.tgl = F::day();
    v.caraBayar = QStringLiteral("CASH");
    v.rekId = QStringLiteral("101");
    v.penerima = QStringLiteral("E01 | ANI");
    v.memo = QStringLiteral("Gaji Maret");
    // Saved with B02 first; the date search lists B01 at row 0.
    v.lines = {{QStringLiteral("B02"), QStringLiteral("K02"), {}, 25.25}, {QStringLiteral("B01"), QStringLiteral("K01"), {}, 1000}};
    const QString number = s.save(v).noBkk;
    QVERIFY(!number.isEmpty());
    auto w = screen(tdb);
    button(*w, ScreenToolbar::Find)->click();
    // Five criteria; index 1 is the payment date, whose caption ends in a blank.
    QCOMPARE(w->txtKreteria()->count(), 5);
    QCOMPARE(w->txtKreteria()->itemText(1), QStringLiteral("Payment Date "));
    w->txtKreteria()->setCurrentIndex(1);
    w->txtValue()->setText(QStringLiteral("15/03/2024"));
    w->cmdExecute();
    // Both lines of the voucher come back, and column 7 shows the amount with a thousands
    // separator.
    QCOMPARE(w->searchModel()->rowCount(), 2);
    QCOMPARE(w->searchModel()->index(0, 4).data().toString(), QStringLiteral("B01"));
    QCOMPARE(w->searchModel()->index(0, 7).data().toString(), QStringLiteral("1,000.00"));
    // The criterion may be typed: known whatever its case and blanks; text
    // naming no criterion lists every line.
    for (const auto &[typed, rows] : {std::pair{QStringLiteral("  payment DATE  "), 2},
                                      std::pair{QStringLiteral("cost description"), 0},
                                      std::pair{QStringLiteral("no such criterion"), 2}}) {
        // Typed into the combo's line edit, so the text, not the current index, picks the
        // criterion; with the date value still in place, the cost description finds nothing.
        w->txtKreteria()->lineEdit()->clear();
        QTest::keyClicks(w->txtKreteria()->lineEdit(), typed);
        w->cmdExecute();
        QVERIFY2(w->searchModel()->rowCount() == rows, qPrintable(typed));
    }
    w->txtKreteria()->setCurrentIndex(1);
    // Month 15 is no date: the message is shown and the two rows found before stay.
    w->txtValue()->setText(QStringLiteral("15/15/2024"));
    w->cmdExecute();
    QVERIFY(p->lastText().startsWith(QStringLiteral("Invalid date format,")));
    QCOMPARE(w->searchModel()->rowCount(), 2);
    w->grdCari()->setCurrentIndex(w->searchModel()->index(1, 0));
    // cmdTutup takes the picked row into the window: two lines plus the entry row, and 25.25 +
    // 1000 gives 1,025.25.
    w->cmdTutup();
    QCOMPARE(w->txtNoBukti()->text(), number);
    QCOMPARE(w->OrderGrid()->rowCount(), 3);
    QCOMPARE(w->TxtRekening()->rekId(), QStringLiteral("101"));
    QCOMPARE(w->lblJumBAYAR()->text(), QStringLiteral("1,025.25"));

    // The PDFs go into a temporary folder that is removed when the test ends.
    QTemporaryDir dir;
    for (const QString &lang : {QStringLiteral("EN"), QStringLiteral("ID")}) {
        // A fresh window per language after setState, so each print is built in that language.
        setState(lang);
        auto shown = screen(tdb);
        shown->txtNoBukti()->setText(number);
        const QString pdf = dir.filePath(lang + QStringLiteral("-bkk2.pdf"));
        // renderToPdf must return at least 1 for the voucher.
        QVERIFY(CetakLaporan::renderToPdf(db, shown->printRequest(), pdf) >= 1);
        // squeezed leaves one blank between words, so item, description, category and amount can
        // match as one text.
        const QString text = squeezed(pdfText(pdf));
        QVERIFY2(text.contains(number), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("PT LUMERAK")));
        QVERIFY(text.contains(QStringLiteral("B01 GAJI PEGAWAI 1,000.00")));
        QVERIFY(text.contains(QStringLiteral("1,025.25")));
        QVERIFY(text.contains(lang == QLatin1String("ID") ? QStringLiteral("Dibayar Kepada") : QStringLiteral("Paid To")));
        // With the shots folder set, each voucher PDF is also kept there.
        if (!qEnvironmentVariableIsEmpty("LUMERAK_SHOTS"))
            QFile::copy(pdf, qEnvironmentVariable("LUMERAK_SHOTS") + QStringLiteral("/bkk2-") + lang + QStringLiteral(".pdf"));
    }
    setState();
    // A window holding an unknown number prints nothing and says the voucher does not exist.
    auto none = screen(tdb);
    none->txtNoBukti()->setText(QStringLiteral("NONE"));
    none->Print();
    QCOMPARE(p->lastText(), AppState::instance().PesanTidakAda);
}

QTEST_MAIN(TestCostPaymentScreen)
#include "tst_costpaymentscreen.moc"
