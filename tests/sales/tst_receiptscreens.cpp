// The receipt dialogs and the customer receipt voucher screen, driven through
// their widgets and the scripted prompter; the receipt forms printed to PDF.
#include "core/ScreenRegistry.h"
#include "core/TypedNumber.h"
#include "report/CetakLaporan.h"
#include "sales/Bayar.h"
#include "sales/BayarInvoice.h"
#include "tests/sales/ReceiptFixture.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QComboBox>
#include <QDateEdit>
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
#include <QHeaderView>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;
using Kind = ReceiptStore::Kind;
using F = ReceiptFixture;

Q_DECLARE_METATYPE(ReceiptStore::Kind)

namespace {

// Builds the receipt dialog for document doc, always for customer C01 named TOKO ABADI; rights
// default to all, so only tests that pass a narrower Rights see refusals.
std::unique_ptr<Bayar> dialog(TestDatabase &tdb, Kind kind, const QString &doc, Rights rights = Rights::all())
{
    return std::make_unique<Bayar>(tdb.db(), kind, doc, QStringLiteral("C01"), QStringLiteral("TOKO ABADI"), rights);
}

// Builds the voucher screen with Load already called, so every test starts on a loaded screen in
// browse mode; the screen code T04 and its caption are fixed.
std::unique_ptr<BayarInvoice> screen(TestDatabase &tdb, Rights rights = Rights::all())
{
    auto w = std::make_unique<BayarInvoice>(
        ScreenContext{&tdb.db(), rights, QStringLiteral("T04"), QStringLiteral("Customer Receipt")});
    w->Load();
    return w;
}

// Gives the toolbar button for a command, so tests press it through its click as a user would
// instead of calling the slot.
QToolButton *button(BayarInvoice &w, ScreenToolbar::Command c) { return w.toolbar()->button(c); }

// Keys one voucher line as a user would: the invoice number, then the lookup that fills the editor
// from that invoice, then Add. Only a null QString, the default, keeps the amount the lookup
// proposed; any other text, even an empty one, replaces it.
void keyLine(BayarInvoice &w, const QString &invoice, const QString &amount = QString())
{
    w.documentBox()->setText(invoice);
    w.invoiceLookUp();
    if (!amount.isNull())
        w.TxtJumlah()->setText(amount);
    w.bttnAddLine()->click();
}

// Fills the voucher header in the order the screen needs: the method, then paymentMethodStep, then
// the account and accountLookUp. Non-cash methods also get a bank name, cheque number and owner,
// which voucherSaveChecksInOrder shows Save demanding for such a method.
void header(BayarInvoice &w, const QString &method, const QString &rek)
{
    w.TxtCaraBayar()->setCurrentText(method);
    w.paymentMethodStep();
    w.TxtRekening()->setCurrentText(rek);
    w.accountLookUp();
    if (method != QLatin1String("CASH")) {
        w.TxtNamaBank()->setText(QStringLiteral("BCA"));
        w.TxtNoCek()->setText(QStringLiteral("CK-9"));
        w.TxtPemilik()->setText(QStringLiteral("BUDI"));
    }
}

// Collects the text of every prompt shown, in order, so a test can compare the whole sequence of
// messages and catch any extra one.
QStringList texts(const ScriptedPrompter &p)
{
    QStringList out;
    for (const auto &a : p.asked)
        out << a.text;
    return out;
}

} // namespace

class TestReceiptScreens : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before every test function, so a language chosen with setState in one test
    // is set back before the next.
    void init() { F::setState(); }

    void dialogProposesSavesAndPrints_data();
    void dialogProposesSavesAndPrints();
    void dialogMessagesInOrder();
    void dialogRightsAndLanguage();
    void voucherEntersSavesEditsDeletes();
    void voucherLineChecks();
    void voucherAddByMode_data();
    void voucherAddByMode();
    void typedAmounts_data();
    void typedAmounts();
    void voucherSaveChecksInOrder();
    void voucherRefusesFrozenAndRights();
    void voucherSearches();
    void receiptFormsToPdf();
};

// Three kinds: Bayar and Bayar2 pay invoice I1, and BayarDP pays order S1. Each row names the
// caption and the number label the dialog must show.
void TestReceiptScreens::dialogProposesSavesAndPrints_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("doc");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("numberCaption");
    QTest::newRow("Bayar") << Kind::Bayar << "I1" << "Customer Receipts" << "Invoice No.";
    QTest::newRow("Bayar2") << Kind::Bayar2 << "I1" << "Customer Receipts" << "Invoice No.";
    QTest::newRow("BayarDP") << Kind::BayarDP << "S1" << "Customer Advances Payment" << "S.O. Number";
}

void TestReceiptScreens::dialogProposesSavesAndPrints()
{
    QFETCH(Kind, kind);
    QFETCH(QString, doc);
    QFETCH(QString, caption);
    QFETCH(QString, numberCaption);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    // The delivery's payee: the signed-in user's employee.
    db.exec(QStringLiteral("INSERT INTO Karyawan (Kode, Nama) VALUES ('KS1', 'KASIR SATU')"));
    // The session's employee code, so Bayar2 can fill its receiver name with KASIR SATU.
    AppState::instance().SesiKodePegawai = QStringLiteral("KS1");
    auto w = dialog(tdb, kind, doc);
    QVERIFY(w->loaded());
    QCOMPARE(w->lblCaption()->text(), caption);
    QCOMPARE(w->label(QStringLiteral("LblInvoice"))->text(), numberCaption);
    QCOMPARE(w->windowTitle(), AppState::productName());
    // The year's last two digits, zero padded: a year ending in 07 gives "07", so Bayar2's first
    // number reads 01.07.00001, while the other kinds number plainly from 000000000101.
    const QString yy = QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QChar(u'0'));
    QCOMPARE(w->txtNoBukti()->text(), kind == Kind::Bayar2 ? QStringLiteral("01.") + yy + QStringLiteral(".00001")
                                                           : QStringLiteral("000000000101"));
    QCOMPARE(w->TxtCaraBayar()->currentText(), QStringLiteral("CASH"));
    // Four payment methods are offered, with CASH selected.
    QCOMPARE(w->TxtCaraBayar()->count(), 4);
    // Ordinary accounts only; the default one chosen.
    QCOMPARE(w->TxtRekening()->count(), 2);
    QCOMPARE(w->TxtRekening()->currentText(), QStringLiteral("101 | KAS BESAR") + QString(21, u' ') + QStringLiteral(" - NR-101"));
    QCOMPARE(w->TxtNoInvoice()->text(), doc);
    // The document's total, 1,000.00, is proposed both as the amount of the document and as the
    // sum to pay.
    QCOMPARE(w->TxtJumlah()->text(), QStringLiteral("1,000.00"));
    QCOMPARE(w->txtDibayar()->text(), QStringLiteral("1,000.00"));
    QCOMPARE(w->TxtKodeCus()->text(), QStringLiteral("C01"));
    QCOMPARE(w->TxtNamaCus()->text(), QStringLiteral("TOKO ABADI"));
    // Bayar2 has no memo field at all, and its receiver is the signed-in employee, locked. The
    // other kinds build a memo from the document number and customer and leave the receiver as
    // "-".
    if (kind == Kind::Bayar2) {
        QVERIFY(!w->TxtMemo());
        QCOMPARE(w->TxtNamaPenerima()->text(), QStringLiteral("KASIR SATU"));
        QVERIFY(!w->TxtNamaPenerima()->isEnabled());
    } else {
        QCOMPARE(w->TxtMemo()->text(), (kind == Kind::BayarDP ? QStringLiteral("Advance Payment Order No. ")
                                                               : QStringLiteral("Receipt Invoice No. ")) +
                                            doc + QStringLiteral(" Customer-TOKO ABADI /C01"));
        QCOMPARE(w->TxtNamaPenerima()->text(), QStringLiteral("-"));
    }

    // The amount: the balance and the echo follow while typing; not numeric changes nothing.
    w->txtDibayar()->setText(QStringLiteral("400.255"));
    // 400.255 is rounded to 400.26 and echoed in Text1, and the balance is 1,000.00 - 400.26 =
    // 599.74.
    QCOMPARE(w->TxtSaldo()->text(), QStringLiteral("599.74"));
    QCOMPARE(w->Text1()->text(), QStringLiteral("400.26"));
    w->txtDibayar()->setText(QStringLiteral("abc"));
    QCOMPARE(w->TxtSaldo()->text(), QStringLiteral("599.74"));
    // On amountFinished, 1200 is formatted as 1,200.00, and the balance goes negative, -200.00,
    // instead of the amount being refused.
    w->txtDibayar()->setText(QStringLiteral("1200"));
    w->amountFinished();
    QCOMPARE(w->txtDibayar()->text(), QStringLiteral("1,200.00"));
    QCOMPARE(w->TxtSaldo()->text(), QStringLiteral("-200.00"));
    // Back to 400.255, so that the save below stores 400.26.
    w->txtDibayar()->setText(QStringLiteral("400.255"));

    // Print before the save: no receipt of that number yet.
    w->bttnPrint()->click();
    // Printing looks the receipt up by its number, which is not stored yet, so the dialog answers
    // PesanTidakAda.
    QCOMPARE(p->lastText(), AppState::instance().PesanTidakAda);
    p->asked.clear();

    // The save asks nothing and hides its button. In cents: the receipt stores 40026; account 101
    // ends at 50026, so it held 10000 before; the customer balance ends at 259974, down by 40026;
    // and the document keeps 59974 open, so it is not marked paid.
    w->bttnSave()->click();
    QVERIFY(p->asked.isEmpty());
    QVERIFY(w->saved());
    QVERIFY(w->bttnSave()->isHidden());
    const QString stored = w->txtNoBukti()->text();
    QCOMPARE(F::cents(F::num(db, QStringLiteral("SELECT Jumlah FROM BKM WHERE NoBKM = ?"), {stored})), 40026);
    QCOMPARE(F::cents(F::bankSaldo(db, QStringLiteral("101"))), 50026);
    QCOMPARE(F::cents(F::customerSaldo(db, QStringLiteral("C01"))), 259974);
    const F::Doc d = kind == Kind::BayarDP ? F::orderState(db, doc) : F::invoiceState(db, doc);
    QCOMPARE(F::cents(d.saldo), 59974);
    QVERIFY(!d.paid);

    // A second press writes nothing more.
    w->Save();
    // Still a single BKM row after the repeated Save.
    QCOMPARE(F::count(db, QStringLiteral("BKM")), 1);

    // Now the number exists: no prompt, one print preview opened as a child of the dialog, and a
    // request naming KWITANSIDP for advances and KWITANSI otherwise.
    w->bttnPrint()->click();
    QVERIFY(p->asked.isEmpty());
    const auto previews = w->findChildren<QPrintPreviewDialog *>();
    QCOMPARE(previews.size(), 1);
    previews.first()->close();
    QCOMPARE(w->printRequest().reportName, kind == Kind::BayarDP ? QStringLiteral("KWITANSIDP") : QStringLiteral("KWITANSI"));
}

void TestReceiptScreens::dialogMessagesInOrder()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    // IX is the invoice that later draws the canceled message.
    F::invoice(db, QStringLiteral("IX"), QStringLiteral("C01"), 700, QString(), 0, true);
    // A snapshot of the data, compared after the refusals to show that none of them wrote
    // anything.
    const QString before = F::snapshot(db);
    const QString pesan = AppState::instance().PesanIsikan;

    auto w = dialog(tdb, Kind::Bayar, QStringLiteral("I1"));
    // Each refused Save must show exactly one prompt, with no icon, and leave the dialog open and
    // unsaved.
    auto expect = [&](const QString &text) {
        p->asked.clear();
        w->bttnSave()->click();
        QCOMPARE(texts(*p), QStringList{text});
        QCOMPARE(p->asked.first().icon, Prompter::NoIcon);
        QVERIFY(!w->bttnSave()->isHidden());
        QVERIFY(!w->saved());
    };
    // Blanks count as no method. With the method, account and amount all empty, only the method is
    // named, so the checks run one at a time in this order.
    w->TxtCaraBayar()->setCurrentText(QStringLiteral("  "));
    w->TxtRekening()->setCurrentText(QString());
    w->txtDibayar()->setText(QStringLiteral("0"));
    expect(pesan + QStringLiteral("Payment Method"));
    w->TxtCaraBayar()->setCurrentText(QStringLiteral("BANK"));
    expect(pesan + QStringLiteral("Cash/Bank Account"));
    // A prepaid or unknown account is cleared when left, and refused at Save.
    w->TxtRekening()->setCurrentText(QStringLiteral("109 | UANG MUKA"));
    expect(pesan + QStringLiteral("Cash/Bank Account"));
    // accountCheck runs on leaving the account box: the prepaid entry is cleared, while the
    // ordinary code 102 stays.
    w->accountCheck();
    QCOMPARE(w->TxtRekening()->currentText(), QString());
    w->TxtRekening()->setCurrentText(QStringLiteral("102"));
    w->accountCheck();
    QCOMPARE(w->TxtRekening()->currentText(), QStringLiteral("102"));
    // With a valid method and account, the next empty field named is the amount, 0 counting as
    // none.
    expect(pesan + QStringLiteral("Amount"));
    w->txtDibayar()->setText(QStringLiteral("10"));
    // The invoice went away meanwhile.
    db.exec(QStringLiteral("UPDATE Invoice SET NoInvoice = 'I1-OLD' WHERE NoInvoice = 'I1'"));
    expect(AppState::instance().PesanTidakAda);
    // Renaming the invoice back restores the data, and the snapshot shows that no refusal wrote
    // anything.
    db.exec(QStringLiteral("UPDATE Invoice SET NoInvoice = 'I1' WHERE NoInvoice = 'I1-OLD'"));
    QCOMPARE(F::snapshot(db), before);

    // A canceled invoice is refused at Save with its own message, and nothing is written.
    auto x = dialog(tdb, Kind::Bayar, QStringLiteral("IX"));
    x->txtDibayar()->setText(QStringLiteral("10"));
    x->bttnSave()->click();
    QCOMPARE(p->lastText(), QStringLiteral("The Order  was canceled ..."));
    QCOMPARE(F::snapshot(db), before);

    // An order dialog without an order number: the customer first, then the number.
    auto dp = dialog(tdb, Kind::BayarDP, QString());
    dp->txtDibayar()->setText(QStringLiteral("10"));
    p->asked.clear();
    // Only the customer is asked for here; once its code is filled in, the order number is asked
    // for next.
    dp->bttnSave()->click();
    QCOMPARE(p->lastText(), pesan + QStringLiteral("Customer"));
    dp->TxtKodeCus()->setText(QStringLiteral("C01"));
    dp->bttnSave()->click();
    QCOMPARE(p->lastText(), QStringLiteral("The S.O. Number should not be empty. Enter a value..."));
    QCOMPARE(F::snapshot(db), before);
}

void TestReceiptScreens::dialogRightsAndLanguage()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    const QString before = F::snapshot(db);
    // Only view is set, as for a user who may look but not save.
    Rights viewOnly;
    viewOnly.view = true;
    auto w = dialog(tdb, Kind::Bayar, QStringLiteral("I1"), viewOnly);
    // Save is refused for lack of rights and writes nothing.
    w->bttnSave()->click();
    QCOMPARE(p->lastText(), QStringLiteral("You did not have privilege ..."));
    QCOMPARE(F::snapshot(db), before);

    // With the state set to ID the labels are Indonesian, while the caption asserted stays in
    // English.
    F::setState(QStringLiteral("ID"));
    auto id = dialog(tdb, Kind::BayarDP, QStringLiteral("S1"));
    QCOMPARE(id->label(QStringLiteral("LabelNoBukti"))->text(), QStringLiteral("No. Bukti"));
    QCOMPARE(id->label(QStringLiteral("LblInvoice"))->text(), QStringLiteral("No. S.O."));
    QCOMPARE(id->label(QStringLiteral("LblJumInvoice"))->text(), QStringLiteral("Total Order"));
    QCOMPARE(id->lblCaption()->text(), QStringLiteral("Customer Advances Payment"));
    // An empty method gives the Indonesian form of the fill-in message.
    id->TxtCaraBayar()->setCurrentText(QString());
    id->bttnSave()->click();
    QCOMPARE(p->lastText(), QStringLiteral("Isikan nilai dari Cara Bayar"));
    // Only "ID" exactly is Indonesian.
    F::setState(QStringLiteral("id"));
    QCOMPARE(dialog(tdb, Kind::Bayar, QStringLiteral("I1"))->label(QStringLiteral("LblAkun"))->text(),
             QStringLiteral("Cash/Bank Account"));
}

void TestReceiptScreens::voucherEntersSavesEditsDeletes()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    const QString before = F::snapshot(db);
    auto w = screen(tdb);
    // The search frame starts hidden, and Add stays disabled until New puts the screen into entry
    // mode.
    QVERIFY(w->frmCari()->isHidden());
    QCOMPARE(w->frmCari()->objectName(), QStringLiteral("FrmCari2"));
    QCOMPARE(w->OrderGrid()->horizontalHeaderItem(0)->text(), QStringLiteral("Invoice No."));
    QVERIFY(!w->bttnAddLine()->isEnabled());

    // New proposes 000000000101, the same first number the dialog proposes for Bayar.
    button(*w, ScreenToolbar::New)->click();
    QCOMPARE(w->mode(), DocumentScreen::NewDocument);
    QCOMPARE(w->txtNoBukti()->text(), QStringLiteral("000000000101"));
    QVERIFY(w->bttnAddLine()->isEnabled());
    header(*w, QStringLiteral("BANK"), QStringLiteral("102"));
    // Choosing BANK relabels the cheque field.
    QCOMPARE(w->label(QStringLiteral("LblNoCek"))->text(), QStringLiteral("Cheque No "));
    QVERIFY(w->TxtRekening()->currentText().startsWith(QStringLiteral("102 | BANK BCA")));
    // I2 keyed with no amount takes the 2,000.00 that the lookup proposed; with the empty entry
    // row, the grid has two rows.
    keyLine(*w, QStringLiteral("I2"));
    QCOMPARE(w->OrderGrid()->rowCount(), 2);
    QCOMPARE(w->OrderGrid()->item(0, 1)->text(), QStringLiteral("2,000.00"));
    // I3 keyed with another customer typed: the invoice's customer wins.
    w->partnerCodeBox()->setText(QStringLiteral("C01"));
    keyLine(*w, QStringLiteral("I3"), QStringLiteral("200"));
    QCOMPARE(w->OrderGrid()->item(1, 2)->text(), QStringLiteral("C02"));
    QCOMPARE(w->OrderGrid()->item(1, 3)->text(), QStringLiteral("CV MAJU"));
    // The total is 2,000.00 + 200.00 = 2,200.00, and the memo names the customer once and then
    // each invoice in turn.
    QCOMPARE(w->lblJumBAYAR()->text(), QStringLiteral("2,200.00"));
    QCOMPARE(w->TxtMemo()->text(), QStringLiteral("Customer- TOKO ABADI Invoice No.I2 Invoice No.I3"));
    // Change the first line: take it, key a smaller amount, write it back.
    w->takeLine(0);
    QCOMPARE(w->bttnAddLine()->text(), QStringLiteral("&Edit"));
    w->TxtJumlah()->setText(QStringLiteral("1500"));
    w->bttnAddLine()->click();
    // The line goes back as its own row: two lines plus the entry row, and a total of 1,500.00 +
    // 200.00 = 1,700.00.
    QCOMPARE(w->OrderGrid()->rowCount(), 3);
    QCOMPARE(w->TotalBayar(), 1700.0);
    QVERIFY(p->asked.isEmpty());
    // Save asks nothing, returns to browse and reloads the voucher. I2 keeps 2,000.00 - 1,500.00 =
    // 500.00 open, and bank 102 ends at 6,700.00 after taking 1,700.00, so it held 5,000.00
    // before; the voucher's status reads 0.
    button(*w, ScreenToolbar::Save)->click();
    QVERIFY(p->asked.isEmpty());
    QCOMPARE(w->mode(), DocumentScreen::Browse);
    QCOMPARE(w->txtNoBukti()->text(), QStringLiteral("000000000101"));
    QCOMPARE(w->OrderGrid()->rowCount(), 3); // shown again from the database
    QCOMPARE(F::cents(F::invoiceState(db, QStringLiteral("I2")).saldo), 50000);
    QCOMPARE(F::cents(F::bankSaldo(db, QStringLiteral("102"))), 670000);
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT Status FROM BKM"))), QStringLiteral("0"));

    // Edit: the stored account is locked; I2 may take what is open plus what the voucher holds.
    button(*w, ScreenToolbar::Edit)->click();
    QCOMPARE(w->mode(), DocumentScreen::Editing);
    QVERIFY(!w->TxtRekening()->isEnabled());
    QVERIFY(w->txtNoBukti()->isReadOnly());
    w->takeLine(0);
    QCOMPARE(w->documentBox()->text(), QStringLiteral("I2"));
    // The limit is 500.00 open plus the 1,500.00 already held = 2,000.00, so 2,000.01 is refused
    // and 2,000.00 is accepted.
    w->TxtJumlah()->setText(QStringLiteral("2000.01"));
    w->bttnAddLine()->click();
    QCOMPARE(p->lastText(), QStringLiteral("Amount is greater than the balance of invoice I2..."));
    w->TxtJumlah()->setText(QStringLiteral("2000"));
    w->bttnAddLine()->click();
    // After this save I2 is paid, the bank is at 5,000.00 + 2,000.00 + 200.00 = 7,200.00, and the
    // stored lines are replaced, leaving two payment rows.
    button(*w, ScreenToolbar::Save)->click();
    QCOMPARE(w->mode(), DocumentScreen::Browse);
    QVERIFY(F::invoiceState(db, QStringLiteral("I2")).paid);
    QCOMPARE(F::cents(F::bankSaldo(db, QStringLiteral("102"))), 720000);
    QCOMPARE(F::count(db, QStringLiteral("InvoiceBayar")), 2);

    // Delete asks first; No keeps it, Yes restores every balance.
    p->asked.clear();
    // The answer is No: the question shown is PesanHapus, and the voucher stays.
    p->queue({Prompter::AnswerNo});
    button(*w, ScreenToolbar::Delete)->click();
    QCOMPARE(p->lastText(), AppState::instance().PesanHapus);
    QCOMPARE(F::count(db, QStringLiteral("BKM")), 1);
    // Delete acts on the number in the number box, which is keyed again before the second press;
    // Yes then brings the data back to its state before the voucher.
    p->queue({Prompter::AnswerYes});
    w->txtNoBukti()->setText(QStringLiteral("000000000101"));
    button(*w, ScreenToolbar::Delete)->click();
    QCOMPARE(F::snapshot(db), before);
    QCOMPARE(w->OrderGrid()->rowCount(), 1);
    // The number deleted stays shown; the form is blank.
    QCOMPARE(w->txtNoBukti()->text(), QStringLiteral("000000000101"));
    QCOMPARE(w->TxtMemo()->text(), QString());
}

// Add on a new voucher writes the line and extends the notes; on a saved
// voucher being edited it only extends the notes: no line, the editor keeps
// the invoice and amount typed, and Save stores the voucher's own lines.
void TestReceiptScreens::voucherAddByMode_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<int>("rows");     // the grid's rows after Add (the empty entry row included)
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("editorInvoice");
    QTest::newRow("a new voucher") << false << 3 << "Customer- TOKO ABADI Invoice No.I1 Invoice No.I2" << "";
    QTest::newRow("a saved voucher being edited") << true << 2 << "Customer- TOKO ABADI Invoice No.I1 Invoice No.I2"
                                                  << "I2";
}

void TestReceiptScreens::voucherAddByMode()
{
    QFETCH(bool, editing);
    QFETCH(int, rows);
    QFETCH(QString, memo);
    QFETCH(QString, editorInvoice);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    auto w = screen(tdb);
    button(*w, ScreenToolbar::New)->click();
    header(*w, QStringLiteral("CASH"), QStringLiteral("101"));
    keyLine(*w, QStringLiteral("I1"), QStringLiteral("100"));
    QCOMPARE(w->TxtMemo()->text(), QStringLiteral("Customer- TOKO ABADI Invoice No.I1"));
    // In the editing row, the voucher is saved with I1 and reopened for editing before the second
    // Add.
    if (editing) {
        button(*w, ScreenToolbar::Save)->click();
        QVERIFY2(w->mode() == DocumentScreen::Browse, qPrintable(p->lastText()));
        button(*w, ScreenToolbar::Edit)->click();
        QCOMPARE(w->mode(), DocumentScreen::Editing);
    }
    // This is the second Add. When editing, only the memo grows, the total stays at I1's 100.00,
    // and Save keeps just that one line.
    keyLine(*w, QStringLiteral("I2"), QStringLiteral("300"));
    QCOMPARE(w->OrderGrid()->rowCount(), rows);
    QCOMPARE(w->TxtMemo()->text(), memo);
    QCOMPARE(w->documentBox()->text(), editorInvoice);
    QCOMPARE(w->TotalBayar(), editing ? 100.0 : 400.0);
    button(*w, ScreenToolbar::Save)->click();
    QVERIFY2(w->mode() == DocumentScreen::Browse, qPrintable(p->lastText()));
    QCOMPARE(F::count(db, QStringLiteral("InvoiceBayar")), editing ? 1 : 2);
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT Keterangan FROM BKM"))), memo);
}

void TestReceiptScreens::voucherLineChecks()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    F::invoice(db, QStringLiteral("IX"), QStringLiteral("C01"), 700, QString(), 0, true);
    auto w = screen(tdb);
    // In browse mode the editor does nothing.
    keyLine(*w, QStringLiteral("I1"), QStringLiteral("10"));
    // Only the empty entry row is there.
    QCOMPARE(w->OrderGrid()->rowCount(), 1);
    button(*w, ScreenToolbar::New)->click();
    // Six attempts after New: the unknown I9, the canceled IX, a zero amount on I1, 500.01 on I3,
    // then 300 and 200.01 on I3. Only the 300 is taken. The 500.01 exceeds I3's open 500.00 alone,
    // and the 200.01 exceeds it together with the 300 already keyed.
    keyLine(*w, QStringLiteral("I9"), QStringLiteral("10"));
    keyLine(*w, QStringLiteral("IX"), QStringLiteral("10"));
    keyLine(*w, QStringLiteral("I1"), QStringLiteral("0"));
    keyLine(*w, QStringLiteral("I3"), QStringLiteral("500.01"));
    keyLine(*w, QStringLiteral("I3"), QStringLiteral("300"));
    keyLine(*w, QStringLiteral("I3"), QStringLiteral("200.01")); // together over the balance
    QCOMPARE(texts(*p), (QStringList{AppState::instance().PesanTidakAda, QStringLiteral("The Order  was canceled ..."),
                                     AppState::instance().PesanIsikan + QStringLiteral("Amount"),
                                     QStringLiteral("Amount is greater than the balance of invoice I3..."),
                                     QStringLiteral("Amount is greater than the balance of invoice I3...")}));
    // One line plus the entry row.
    QCOMPARE(w->OrderGrid()->rowCount(), 2);
    // A text that is not a plain number adds nothing and is told PesanNumerik.
    p->asked.clear();
    keyLine(*w, QStringLiteral("I1"), QStringLiteral("abc"));
    QCOMPARE(texts(*p), QStringList{AppState::instance().PesanNumerik});
    QCOMPARE(w->OrderGrid()->rowCount(), 2);
    // Double click takes a line out into the editor.
    w->removeLine(0);
    QCOMPARE(w->OrderGrid()->rowCount(), 1);
    QCOMPARE(w->documentBox()->text(), QStringLiteral("I3"));
    // With its only line taken out, the voucher's total falls to 0.00.
    QCOMPARE(w->lblJumBAYAR()->text(), QStringLiteral("0.00"));

    // In Indonesian the labels, grid headers and balance message change; the 600 is over I3's
    // 500.00.
    F::setState(QStringLiteral("ID"));
    auto id = screen(tdb);
    QCOMPARE(id->label(QStringLiteral("LblDiterimaOleh"))->text(), QStringLiteral("Di Bayar Kepada"));
    QCOMPARE(id->OrderGrid()->horizontalHeaderItem(2)->text(), QStringLiteral("Kode Pelanggan"));
    button(*id, ScreenToolbar::New)->click();
    keyLine(*id, QStringLiteral("I3"), QStringLiteral("600"));
    QCOMPARE(p->lastText(), QStringLiteral("Jumlah melebihi saldo invoice I3..."));
}

// Typed amounts in the receipt dialog and on the voucher's line: a plain
// number is taken, anything else is refused with PesanNumerik and nothing is
// stored ("1e3" was stored as 13.00, "12abc" as 12.00).
void TestReceiptScreens::typedAmounts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<double>("stored"); // by the dialog; 0 = nothing
    // plain says whether the text counts as a number, and stored is what the dialog saves. A plain
    // number that is not above zero, such as -5, is refused as an empty amount rather than as not
    // numeric.
    QTest::newRow("exponent") << "1e3" << false << 0.0;
    QTest::newRow("exponent with fraction") << "1.5e2" << false << 0.0;
    QTest::newRow("letters") << "12abc" << false << 0.0;
    QTest::newRow("grouped") << "1,234.5" << true << 1234.5;
    QTest::newRow("negative") << "-5" << true << 0.0; // a number, yet no receipt
    QTest::newRow("empty") << "" << false << 0.0;
    // The blanks around the number do not stop it, and 7.00 is saved.
    QTest::newRow("blanks around") << " 7 " << true << 7.0;
    // One trillion is beyond the largest amount and gets TooLargeMessage instead of PesanNumerik.
    QTest::newRow("beyond the largest") << "1,000,000,000,000" << false << 0.0;
}

void TestReceiptScreens::typedAmounts()
{
    QFETCH(QString, typed);
    QFETCH(bool, plain);
    QFETCH(double, stored);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    const QString before = F::snapshot(db);
    // The too-large row is told apart by its prefix, since it alone has its own refusal.
    const bool tooLarge = typed.startsWith(QLatin1String("1,000,000"));
    const QString refusal = tooLarge ? TooLargeMessage() : AppState::instance().PesanNumerik;

    auto w = dialog(tdb, Kind::Bayar, QStringLiteral("I1"));
    w->txtDibayar()->setText(typed);
    w->bttnSave()->click();
    // The dialog saves exactly when stored is above zero.
    QCOMPARE(w->saved(), stored > 0);
    if (stored > 0) {
        // Jumlah in cents equals stored times 100, rounded: 1,234.5 gives 123450.
        QCOMPARE(F::cents(F::num(db, QStringLiteral("SELECT Jumlah FROM BKM"))), qRound64(stored * 100));
        QVERIFY(p->asked.isEmpty());
    } else {
        // A refusal shows one prompt and leaves the data as before.
        QCOMPARE(texts(*p), QStringList{plain ? AppState::instance().PesanIsikan + QStringLiteral("Amount") : refusal});
        QCOMPARE(F::snapshot(db), before);
    }
    const QString afterDialog = F::snapshot(db);

    p->asked.clear();
    // The same text is keyed on the line of a new voucher.
    auto v = screen(tdb);
    button(*v, ScreenToolbar::New)->click();
    keyLine(*v, QStringLiteral("I1"), typed);
    // A plain number is never refused as not numeric, though another check may still speak, as for
    // -5. Any other text gets exactly the refusal and adds no line.
    if (plain) {
        QVERIFY(!texts(*p).contains(refusal));
    } else {
        QCOMPARE(texts(*p), QStringList{refusal});
        QCOMPARE(v->OrderGrid()->rowCount(), 1);
    }
    QCOMPARE(F::snapshot(db), afterDialog); // a line is stored only with the voucher
}

void TestReceiptScreens::voucherSaveChecksInOrder()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    const QString before = F::snapshot(db);
    auto w = screen(tdb);
    const QString pesan = AppState::instance().PesanIsikan;
    button(*w, ScreenToolbar::New)->click();
    // No line: nothing is said or saved.
    button(*w, ScreenToolbar::Save)->click();
    QVERIFY(p->asked.isEmpty());
    keyLine(*w, QStringLiteral("I1"), QStringLiteral("100"));
    // Clears the prompts, presses Save and returns the last prompt, an empty string if none was
    // shown, or a marker if the screen left new-document mode, meaning the save went through.
    auto save = [&]() -> QString {
        p->asked.clear();
        button(*w, ScreenToolbar::Save)->click();
        if (w->mode() != DocumentScreen::NewDocument)
            return QStringLiteral("<left the entry>");
        return p->asked.isEmpty() ? QString() : p->lastText();
    };
    // There is a line, but no payment method yet.
    QCOMPARE(save(), QStringLiteral("Enter Payment Method..."));
    // Lowercase cash is taken as the cash method: paymentMethodStep disables the cheque number.
    w->TxtCaraBayar()->setCurrentText(QStringLiteral("cash"));
    w->paymentMethodStep();
    QVERIFY(!w->TxtNoCek()->isEnabled());
    QCOMPARE(save(), QString()); // cash without an account: silent
    // An account code that is not known is named as an empty account.
    w->TxtRekening()->setCurrentText(QStringLiteral("888"));
    QCOMPARE(save(), pesan + QStringLiteral("Cash/Bank Account..."));
    // PREPAID relabels the bank field as a card name, and Save then asks for the card name, number
    // and owner one at a time.
    w->TxtCaraBayar()->setCurrentText(QStringLiteral("PREPAID"));
    w->paymentMethodStep();
    QCOMPARE(w->label(QStringLiteral("LblBankCek"))->text(), QStringLiteral("Card Name"));
    QCOMPARE(save(), pesan + QStringLiteral("Card Name for check/bg transaction..."));
    w->TxtNamaBank()->setText(QStringLiteral("VISA"));
    QCOMPARE(save(), pesan + QStringLiteral("Card No ..."));
    w->TxtNoCek()->setText(QStringLiteral("4111"));
    QCOMPARE(save(), pesan + QStringLiteral("Card Owner..."));
    w->TxtPemilik()->setText(QStringLiteral("BUDI"));
    // A non-cash voucher on an unknown account reaches the save, which refuses it.
    QCOMPARE(save(), AppState::instance().PesanTidakAda);
    // A typed number in use.
    db.exec(QStringLiteral("INSERT INTO BKM (NoBKM, TglBKM, Status) VALUES ('KW-1', ?, '1')"), {F::day()});
    w->txtNoBukti()->setText(QStringLiteral("KW-1"));
    w->TxtRekening()->setCurrentText(QStringLiteral("109"));
    QCOMPARE(save(), AppState::instance().PesanSudahAda);
    QCOMPARE(w->OrderGrid()->rowCount(), 2); // the entry is kept
    // Removing it restores the data, so nothing of the refused entry was written.
    db.exec(QStringLiteral("DELETE FROM BKM"));
    QCOMPARE(F::snapshot(db), before);
    // A voucher on the prepaid account lowers it.
    w->txtNoBukti()->setText(QStringLiteral("KW-2"));
    p->asked.clear();
    button(*w, ScreenToolbar::Save)->click();
    QVERIFY(p->asked.isEmpty());
    // The status is 10 for this prepaid voucher, against 0 for the bank voucher earlier, and
    // account 109 ends at 800.00.
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT Status FROM BKM WHERE NoBKM = 'KW-2'"))), QStringLiteral("10"));
    QCOMPARE(F::cents(F::bankSaldo(db, QStringLiteral("109"))), 80000);
}

void TestReceiptScreens::voucherRefusesFrozenAndRights()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    // A voucher and a dialog receipt are written through ReceiptStore directly, without either
    // screen.
    ReceiptStore s(db);
    ReceiptStore::Voucher v;
    v.tgl = F::day();
    v.caraBayar = QStringLiteral("CASH");
    v.rekId = QStringLiteral("101");
    v.lines = {{QStringLiteral("I1"), 100, {}, {}}};
    const QString number = s.saveVoucher(v).number;
    QVERIFY(!number.isEmpty());
    const QString dialogReceipt = [&] {
        ReceiptStore::DialogReceipt r;
        r.tgl = F::day();
        r.rekId = QStringLiteral("101");
        r.noDokumen = QStringLiteral("I2");
        r.amount = 5;
        return s.saveDialog(r).number;
    }();
    // Marking the voucher as journalled under J-1 makes the screen refuse to change it.
    db.exec(QStringLiteral("UPDATE BKM SET DiJurnal = TRUE, JurnalID = 'J-1' WHERE NoBKM = ?"), {number});
    const QString before = F::snapshot(db);
    auto w = screen(tdb);
    w->txtNoBukti()->setText(number);
    // Enter in the number box loads the voucher: its one line plus the entry row.
    QVERIFY(QMetaObject::invokeMethod(w->txtNoBukti(), "returnPressed"));
    QCOMPARE(w->OrderGrid()->rowCount(), 2);
    // The refusal appends the journal id to PesanTidakBisaHapus.
    const QString frozen = AppState::instance().PesanTidakBisaHapus + QStringLiteral("\nJournalled: J-1");
    button(*w, ScreenToolbar::Edit)->click();
    QCOMPARE(p->lastText(), frozen);
    QCOMPARE(w->mode(), DocumentScreen::Browse);
    p->asked.clear();
    button(*w, ScreenToolbar::Delete)->click();
    QCOMPARE(texts(*p), QStringList{frozen}); // refused before the question
    // A dialog receipt is not this screen's.
    w->txtNoBukti()->setText(dialogReceipt);
    button(*w, ScreenToolbar::Delete)->click();
    // A dialog receipt's number gives PesanTidakAda here, and across all these refusals the
    // snapshot is unchanged.
    QCOMPARE(p->lastText(), AppState::instance().PesanTidakAda);
    QCOMPARE(F::snapshot(db), before);

    // Without rights the commands are greyed and do nothing.
    Rights viewOnly;
    viewOnly.view = true;
    auto ro = screen(tdb, viewOnly);
    QVERIFY(!button(*ro, ScreenToolbar::New)->isEnabled());
    QVERIFY(!button(*ro, ScreenToolbar::Delete)->isEnabled());
    // Calling the commands directly must not get past the rights either.
    ro->New();
    QCOMPARE(ro->mode(), DocumentScreen::Browse);
    ro->txtNoBukti()->setText(number);
    // The journal mark is lifted, so only the lacking right can stop the delete; both receipts
    // stay.
    db.exec(QStringLiteral("UPDATE BKM SET DiJurnal = FALSE, JurnalID = NULL"));
    ro->Delete();
    QCOMPARE(F::count(db, QStringLiteral("BKM")), 2);
    // No print preview is opened.
    ro->Print();
    QVERIFY(ro->findChildren<QPrintPreviewDialog *>().isEmpty());
}

void TestReceiptScreens::voucherSearches()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    ReceiptStore s(db);
    ReceiptStore::Voucher v;
    // Dated three days later than the other records, with two lines, I3 and I2.
    v.tgl = F::day().addDays(3);
    v.caraBayar = QStringLiteral("CASH");
    v.rekId = QStringLiteral("101");
    v.lines = {{QStringLiteral("I3"), 100, {}, {}}, {QStringLiteral("I2"), 50, {}, {}}};
    QVERIFY(s.saveVoucher(v).ok());
    auto w = screen(tdb);
    button(*w, ScreenToolbar::Find)->click();
    QVERIFY(w->frmCari()->isVisibleTo(w.get()));
    // Six search criteria are offered.
    QCOMPARE(w->txtKreteria()->count(), 6);
    w->txtKreteria()->setCurrentIndex(1); // Payment Date
    w->txtValue()->setText(QStringLiteral("18/03/2024"));
    w->cmdExecute();
    // Both lines of the voucher match as two result rows; column 4 of the first row holds I2.
    QCOMPARE(w->searchModel()->rowCount(), 2);
    QCOMPARE(w->searchModel()->index(0, 4).data().toString(), QStringLiteral("I2"));
    QCOMPARE(w->searchModel()->horizontalHeaderItem(3)->text(), QStringLiteral("Paid Date"));
    // A date that is not one: said, and the rows stay.
    w->txtValue()->setText(QStringLiteral("18/13/2024"));
    w->cmdExecute();
    QVERIFY(p->lastText().startsWith(QStringLiteral("Invalid date format,")));
    QCOMPARE(w->searchModel()->rowCount(), 2);
    // Picking a row and closing the search loads its voucher: two lines plus the entry row.
    w->grdCari()->setCurrentIndex(w->searchModel()->index(1, 0));
    w->cmdTutup();
    QVERIFY(w->frmCari()->isHidden());
    QCOMPARE(w->txtNoBukti()->text(), QStringLiteral("000000000101"));
    QCOMPARE(w->OrderGrid()->rowCount(), 3);

    // The invoice search fills the editor of a new voucher.
    button(*w, ScreenToolbar::New)->click();
    // Command1 opens the invoice search.
    w->Command1()->click();
    QVERIFY(w->invoiceSearchFrame()->isVisibleTo(w.get()));
    // It stands in the place of the lines, with room for ten rows.
    QVERIFY(w->OrderGrid()->isHidden());
    QVERIFY(w->invoiceGrid()->minimumHeight() >= 10 * w->invoiceGrid()->verticalHeader()->defaultSectionSize());
    w->invoiceSearch();
    // Three invoices are found; I2's open amount reads 2,000 - 50 = 1,950 after the voucher above.
    QCOMPARE(w->invoiceModel()->rowCount(), 3);
    QCOMPARE(w->invoiceModel()->index(1, 10).data().toString(), QStringLiteral("1,950"));
    // Taking I3 closes the search, shows the lines again and fills the editor with I3, its
    // customer C02 and its 500.00 less the 100.00 paid, 400.00.
    w->invoiceGrid()->setCurrentIndex(w->invoiceModel()->index(2, 0));
    w->invoiceTake();
    QVERIFY(w->invoiceSearchFrame()->isHidden());
    QVERIFY(!w->OrderGrid()->isHidden());
    QCOMPARE(w->documentBox()->text(), QStringLiteral("I3"));
    QCOMPARE(w->partnerCodeBox()->text(), QStringLiteral("C02"));
    QCOMPARE(w->TxtJumlah()->text(), QStringLiteral("400.00"));
    // A text that is no date, on the second criterion, is refused, and the rows stay.
    w->invoiceCriteria()->setCurrentIndex(1);
    w->invoiceValue()->setText(QStringLiteral("someday"));
    w->invoiceSearch();
    QVERIFY(p->lastText().startsWith(QStringLiteral("Invalid date format,")));
    QCOMPARE(w->invoiceModel()->rowCount(), 3);
}

void TestReceiptScreens::receiptFormsToPdf()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    ReceiptStore s(db);
    // Three lines, 100 + 50 + 25 = 175.00, for the receipt printed below.
    ReceiptStore::Voucher v;
    v.tgl = F::day();
    v.caraBayar = QStringLiteral("CASH");
    v.rekId = QStringLiteral("101");
    v.person = QStringLiteral("ANI");
    v.lines = {{QStringLiteral("I3"), 100, {}, {}}, {QStringLiteral("I1"), 50, {}, {}}, {QStringLiteral("I2"), 25, {}, {}}};
    const QString number = s.saveVoucher(v).number;
    ReceiptStore::DialogReceipt dp;
    dp.kind = Kind::BayarDP;
    dp.tgl = F::day();
    dp.caraBayar = QStringLiteral("CASH");
    dp.rekId = QStringLiteral("101");
    dp.noDokumen = QStringLiteral("S1");
    // An advance receipt of 250 on order S1, printed as the second form.
    dp.amount = 250;
    const QString dpNumber = s.saveDialog(dp).number;

    QTemporaryDir dir;
    // Each language renders both forms to PDF. renderToPdf must return at least one, and the text
    // is read back with its spaces squeezed.
    for (const QString &lang : {QStringLiteral("EN"), QStringLiteral("ID")}) {
        F::setState(lang);
        const QString pdf = dir.filePath(lang + QStringLiteral("-kw.pdf"));
        QVERIFY(CetakLaporan::renderToPdf(db, ReceiptStore::printRequest(number, false, true), pdf) >= 1);
        const QString text = squeezed(pdfText(pdf));
        QVERIFY2(text.contains(QStringLiteral("PT LUMERAK")), qPrintable(text));
        QVERIFY(text.contains(number));
        // Three rows, in payment-row order.
        const int i3 = text.indexOf(QStringLiteral("I3 C02")), i1 = text.indexOf(QStringLiteral("I1 C01")),
                  i2 = text.indexOf(QStringLiteral("I2 C01"));
        // i3 > 0 also proves that I3 was found at all.
        QVERIFY2(i3 > 0 && i1 > i3 && i2 > i1, qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("175.00")));
        // Only the caption phrase differs by language.
        QVERIFY(text.contains(lang == QLatin1String("ID") ? QStringLiteral("Sudah Terima Dari")
                                                          : QStringLiteral("Received From")));

        const QString pdf2 = dir.filePath(lang + QStringLiteral("-dp.pdf"));
        // The advance form carries the order and its customer, the amount and the language's word
        // for the advance.
        QVERIFY(CetakLaporan::renderToPdf(db, ReceiptStore::printRequest(dpNumber, true, true), pdf2) >= 1);
        const QString text2 = squeezed(pdfText(pdf2));
        QVERIFY2(text2.contains(QStringLiteral("S1 C01")), qPrintable(text2));
        QVERIFY(text2.contains(QStringLiteral("250.00")));
        QVERIFY(text2.contains(lang == QLatin1String("ID") ? QStringLiteral("UANG MUKA") : QStringLiteral("ADVANCE")));
    }
}

QTEST_MAIN(TestReceiptScreens)
#include "tst_receiptscreens.moc"
