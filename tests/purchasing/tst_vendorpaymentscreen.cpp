// The vendor payment voucher window driven through its widgets and the
// scripted prompter: entry, edit and delete, the method rules, the line
// editor and grid keys, the save checks in their order, refusals and rights,
// the two searches, and the voucher "BKK" printed to PDF.
#include "core/ScreenRegistry.h"
#include "purchasing/BayarFaktur.h"
#include "report/CetakLaporan.h"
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

// Builds the window on the test database with the "T07" context and calls Load before handing it
// back, so every test starts from a loaded window in browse mode; rights default to all, and
// refusalsAndRights passes view-only rights instead.
std::unique_ptr<BayarFaktur> screen(TestDatabase &tdb, Rights rights = Rights::all())
{
    auto w = std::make_unique<BayarFaktur>(
        ScreenContext{&tdb.db(), rights, QStringLiteral("T07"), QStringLiteral("Vendor Payment")});
    w->Load();
    return w;
}

// Returns the toolbar's button, so a click goes through the toolbar just as a user's would;
// refusalsAndRights also calls New, Delete and EditDocument directly to show the methods refuse on
// their own.
QToolButton *button(BayarFaktur &w, ScreenToolbar::Command c) { return w.toolbar()->button(c); }

// Keys one line the way a user would: type the invoice, run the invoice lookup so the editor is
// filled from that invoice, then optionally overwrite the amount and press Add.
void keyLine(BayarFaktur &w, const QString &invoice, const QString &amount = QString())
{
    w.documentBox()->setText(invoice);
    w.invoiceLookUp();
    // Only a null amount keeps what the lookup proposed, as entryEditDelete's P2 line does
    // (2,000.00); an empty but non-null string would still overwrite the box.
    if (!amount.isNull())
        w.TxtJumlah()->setText(amount);
    w.bttnAddLine()->click();
}

// Sets the voucher header in the order the window needs: the method step first, because it enables
// or clears the cheque boxes, then the account, whose lookup proposes the bank name and owner.
void header(BayarFaktur &w, const QString &method, const QString &rek)
{
    w.TxtCaraBayar()->setCurrentText(method);
    w.paymentMethodStep();
    w.TxtRekening()->setCurrentText(rek);
    w.accountLookUp();
    // The cheque number is typed only after both steps, so neither step can clear it, and only for
    // a method other than CASH, whose step disables that box.
    if (method != QLatin1String("CASH"))
        w.TxtNoCek()->setText(QStringLiteral("CK-9"));
}

// Collects the text of every prompt in the order asked, so a test can compare the whole sequence
// of messages rather than only the last one.
QStringList texts(const ScriptedPrompter &p)
{
    QStringList out;
    for (const auto &a : p.asked)
        out << a.text;
    return out;
}

// With LUMERAK_SHOTS set to a folder, the window as it stands is saved there.
void shot(QWidget *w, const QString &name)
{
    // An unset or empty variable skips the picture entirely, so normal runs write no files.
    const QString dir = qEnvironmentVariable("LUMERAK_SHOTS");
    if (!dir.isEmpty()) {
        // A fixed size gives each picture the same layout whatever size the window had.
        w->resize(1366, 768);
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

// Writes a BANK voucher straight through SupplierPaymentStore, bypassing the window, and returns
// its number; refusalsAndRights treats an empty number as a failed save.
QString saveVoucher(Db &db, const QList<SupplierPaymentStore::Line> &lines, QDate tgl = F::day())
{
    SupplierPaymentStore s(db);
    SupplierPaymentStore::Voucher v;
    v.tgl = tgl;
    v.caraBayar = QStringLiteral("BANK");
    v.rekId = QStringLiteral("102");
    v.person = QStringLiteral("ANI");
    v.bankCek = QStringLiteral("BCA");
    v.noCek = QStringLiteral("CK-1");
    v.chequeName = QStringLiteral("BUDI");
    // Due date six days after the voucher date, the same offset methodRules expects for BANK;
    // searchesAndLoad reads it back as day+9 for a voucher dated day+3.
    v.tglJtp = tgl.addDays(6);
    v.memo = QStringLiteral("Payment For Vendor- PT SUMBER");
    v.lines = lines;
    return s.saveVoucher(v).number;
}

} // namespace

class TestVendorPaymentScreen : public QObject {
    Q_OBJECT
private slots:
    // Resets the shared state to its default before each test; captionsByLanguage and voucherToPdf
    // then switch the language themselves.
    void init() { F::setState(); }

    void captionsByLanguage_data();
    void captionsByLanguage();
    void entryEditDelete();
    void methodRules_data();
    void methodRules();
    void lineEditorAndGridKeys();
    void saveChecksInOrder();
    void refusalsAndRights();
    void searchesAndLoad();
    void chequeNameKept();
    void voucherToPdf();
};

// One row per language: label captions, the four line-grid headers and the third search-grid
// header.
void TestVendorPaymentScreen::captionsByLanguage_data()
{
    QTest::addColumn<QString>("bahasa");
    QTest::addColumn<QStringList>("captions"); // lblPaidTo, LblDibayarOleh, LblNoOrder, LblAtasNama, lblDate
    QTest::addColumn<QStringList>("lineHeaders");
    QTest::addColumn<QString>("searchHeader2");
    QTest::newRow("English") << "EN" << QStringList{"Paid To", "Paid By", "P.O Number", "Name", "Date"}
                             << QStringList{"P.O. No.", "Amount", "Vendor Code", "Vendor Name"} << "Voucher Number";
    QTest::newRow("Indonesian") << "ID" << QStringList{"Dibayar Kepada", "Dibayar Oleh", "No. P.O", "Nama", "Tanggal"}
                                << QStringList{"No. P.O.", "Jumlah", "Kode Suplier", "Nama Suplier"} << "No. Bukti";
}

// Checks every caption against the chosen language, then enters a line so the picture shows a
// filled voucher.
void TestVendorPaymentScreen::captionsByLanguage()
{
    QFETCH(QString, bahasa);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, lineHeaders);
    QFETCH(QString, searchHeader2);
    // The language is set before the window is built, since the window takes its captions while it
    // is being constructed.
    F::setState(bahasa);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    F::books(tdb.db());
    auto w = screen(tdb);
    const QStringList names{"lblPaidTo", "LblDibayarOleh", "LblNoOrder", "LblAtasNama", "lblDate"};
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(w->label(names.at(i))->text(), captions.at(i));
    for (int c = 0; c < 4; ++c)
        QCOMPARE(w->OrderGrid()->horizontalHeaderItem(c)->text(), lineHeaders.at(c));
    QCOMPARE(w->searchModel()->horizontalHeaderItem(2)->text(), searchHeader2);
    // The criteria lists are English in both languages.
    QCOMPARE(w->invoiceCriteria()->itemText(2), QStringLiteral("Supplier  Name"));
    QCOMPARE(w->txtKreteria()->itemText(4), QStringLiteral("Purchases ID"));
    // Every account is listed "RekID | name padded to 30/number".
    QCOMPARE(w->TxtRekening()->count(), 3);
    // "BANK BCA" is 8 characters, so 22 spaces pad it to 30 before "/NR-102".
    QCOMPARE(w->TxtRekening()->itemText(1), QStringLiteral("102 | BANK BCA") + QString(22, u' ') + QStringLiteral("/NR-102"));
    // The item data holds the bare RekID, so the account is taken from the data and not parsed
    // back out of the padded text.
    QCOMPARE(w->TxtRekening()->itemData(1).toString(), QStringLiteral("102"));
    button(*w, ScreenToolbar::New)->click();
    header(*w, QStringLiteral("BANK"), QStringLiteral("102"));
    keyLine(*w, QStringLiteral("P1"), QStringLiteral("250"));
    // Taken after the header and a line are keyed, so the picture shows a filled entry.
    shot(w.get(), QStringLiteral("vendor-payment-") + bahasa);
}

void TestVendorPaymentScreen::entryEditDelete()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    // The database as it stood before entry; the final Delete must bring it back exactly.
    const QString before = F::snapshot(db);
    auto w = screen(tdb);
    // The search frame starts hidden, and it is the frame named FrmCari2.
    QVERIFY(w->frmCari()->isHidden());
    QCOMPARE(w->frmCari()->objectName(), QStringLiteral("FrmCari2"));
    // In browse mode the line editor's Add is disabled.
    QVERIFY(!w->bttnAddLine()->isEnabled());
    // The line's amount box stands right after its caption "Amount".
    {
        // The window has to be shown and events processed before the layout gives the widgets real
        // positions.
        w->resize(1200, 700);
        w->show();
        QCoreApplication::processEvents();
        auto *caption = w->findChild<QLabel *>(QStringLiteral("lblJumlah"));
        auto *box = w->findChild<QLineEdit *>(QStringLiteral("TxtJumlah"));
        QVERIFY(caption && box);
        QCOMPARE(caption->text(), QStringLiteral("Amount"));
        const QRect c(caption->mapTo(w.get(), QPoint()), caption->size());
        const QRect b(box->mapTo(w.get(), QPoint()), box->size());
        // The box starts to the right of its caption, less than 30 pixels away, and the two
        // overlap vertically.
        QVERIFY(c.right() < b.left() && b.left() - c.right() < 30);
        QVERIFY(c.top() < b.bottom() && b.top() < c.bottom());
        w->hide();
    }

    button(*w, ScreenToolbar::New)->click();
    QCOMPARE(w->mode(), DocumentScreen::NewDocument);
    // The number proposed for a new voucher.
    QCOMPARE(w->txtNoBukti()->text(), QStringLiteral("000000000101"));
    QVERIFY(w->bttnAddLine()->isEnabled());
    header(*w, QStringLiteral("BANK"), QStringLiteral("102"));
    // Leaving the account names the cheque's bank (padded) and owner.
    QCOMPARE(w->TxtNamaBank()->text(), QStringLiteral("BANK BCA").leftJustified(30, u' '));
    QCOMPARE(w->TxtPemilik()->text(), QStringLiteral("PT LUMERAK"));
    w->TxtNamaPenerima()->setText(QStringLiteral("KASIR SATU"));
    keyLine(*w, QStringLiteral("P2"));
    // Two rows for one line: the grid keeps an empty entry row after the lines.
    QCOMPARE(w->OrderGrid()->rowCount(), 2);
    QCOMPARE(w->OrderGrid()->item(0, 1)->text(), QStringLiteral("2,000.00"));
    // P3 keyed with another vendor typed: the invoice's vendor wins.
    w->partnerCodeBox()->setText(QStringLiteral("V01"));
    // 200.555 is rounded to two decimals, giving 200.56, and the vendor is taken from invoice P3
    // (V02), not from the typed V01.
    keyLine(*w, QStringLiteral("P3"), QStringLiteral("200.555"));
    QCOMPARE(w->OrderGrid()->item(1, 1)->text(), QStringLiteral("200.56"));
    QCOMPARE(w->OrderGrid()->item(1, 2)->text(), QStringLiteral("V02"));
    QCOMPARE(w->OrderGrid()->item(1, 3)->text(), QStringLiteral("CV O'NEIL"));
    // 2,000.00 + 200.56 = 2,200.56.
    QCOMPARE(w->lblJumBAYAR()->text(), QStringLiteral("2,200.56"));
    QCOMPARE(w->TxtMemo()->text(), QStringLiteral("Payment For Vendor- PT SUMBER P.O. No.P2 P.O. No.P3"));
    // Change the first line: take it, key a smaller amount, write it back; the memo stays.
    w->takeLine(0);
    QCOMPARE(w->bttnAddLine()->text(), QStringLiteral("&Edit"));
    w->TxtJumlah()->setText(QStringLiteral("1500"));
    w->bttnAddLine()->click();
    QCOMPARE(w->OrderGrid()->rowCount(), 3);
    // 1500 + 200.56 = 1700.56.
    QCOMPARE(w->TotalBayar(), 1700.56);
    QCOMPARE(w->TxtMemo()->text(), QStringLiteral("Payment For Vendor- PT SUMBER P.O. No.P2 P.O. No.P3"));
    QVERIFY(p->asked.isEmpty());
    button(*w, ScreenToolbar::Save)->click();
    QVERIFY2(p->asked.isEmpty(), qPrintable(texts(*p).join(u'\n')));
    QCOMPARE(w->mode(), DocumentScreen::Browse);
    QCOMPARE(w->txtNoBukti()->text(), QStringLiteral("000000000101"));
    QCOMPARE(w->OrderGrid()->rowCount(), 3); // shown again from the database
    QCOMPARE(w->TxtNamaPenerima()->text(), QStringLiteral("KASIR SATU"));
    // P2 is left with 50000 cents after 1500 is paid.
    QCOMPARE(F::cents(F::invoiceState(db, QStringLiteral("P2")).saldo), 50000);
    QCOMPARE(F::cents(F::bankSaldo(db, QStringLiteral("102"))), F::cents(5000 - 1700.56));
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT Penerima FROM BKK"))), QStringLiteral("KASIR SATU"));

    // Edit: the account may change; P2 may take what is open plus what the voucher holds.
    button(*w, ScreenToolbar::Edit)->click();
    QCOMPARE(w->mode(), DocumentScreen::Editing);
    QVERIFY(w->TxtRekening()->isEnabled());
    QVERIFY(w->txtNoBukti()->isReadOnly());
    w->takeLine(0);
    QCOMPARE(w->documentBox()->text(), QStringLiteral("P2"));
    w->TxtJumlah()->setText(QStringLiteral("2000.01"));
    w->bttnAddLine()->click();
    QCOMPARE(p->lastText(), QStringLiteral("Amount is greater than the balance of invoice P2..."));
    w->TxtJumlah()->setText(QStringLiteral("2000"));
    w->bttnAddLine()->click();
    // Moving to CASH on account 101 puts 102 back to 5000 (500000 cents) and takes 2000 + 200.56 =
    // 2200.56 from 101.
    header(*w, QStringLiteral("CASH"), QStringLiteral("101"));
    p->asked.clear();
    button(*w, ScreenToolbar::Save)->click();
    QVERIFY2(p->asked.isEmpty(), qPrintable(texts(*p).join(u'\n')));
    QCOMPARE(w->mode(), DocumentScreen::Browse);
    QCOMPARE(F::cents(F::invoiceState(db, QStringLiteral("P2")).saldo), 0);
    QCOMPARE(F::cents(F::bankSaldo(db, QStringLiteral("102"))), 500000);
    QCOMPARE(F::cents(F::bankSaldo(db, QStringLiteral("101"))), F::cents(10000 - 2200.56));
    // Two FakturBayar rows, one for each line of the voucher.
    QCOMPARE(F::count(db, QStringLiteral("FakturBayar")), 2);

    // Delete asks first; No keeps it, Yes restores every balance.
    p->asked.clear();
    // The scripted prompter answers the delete question No, so the voucher stays; the next click
    // is answered Yes.
    p->queue({Prompter::AnswerNo});
    button(*w, ScreenToolbar::Delete)->click();
    QCOMPARE(p->lastText(), AppState::instance().PesanHapus);
    QCOMPARE(F::count(db, QStringLiteral("BKK")), 1);
    p->queue({Prompter::AnswerYes});
    button(*w, ScreenToolbar::Delete)->click();
    // Deleting restores every balance and row, so the database matches the snapshot taken before
    // entry.
    QCOMPARE(F::snapshot(db), before);
    // Only the entry row is left.
    QCOMPARE(w->OrderGrid()->rowCount(), 1);
    QCOMPARE(w->txtNoBukti()->text(), QStringLiteral("000000000101")); // the number stays in its box
    // Edit of a number nothing is stored under.
    p->asked.clear();
    // The number is no longer stored, so Edit reports PesanTidakAda and the window stays in browse
    // mode.
    button(*w, ScreenToolbar::Edit)->click();
    QCOMPARE(p->lastText(), AppState::instance().PesanTidakAda);
    QCOMPARE(w->mode(), DocumentScreen::Browse);
}

// For each method: whether the cheque boxes are enabled, the four captions, the due date's day
// offset and its display format; "prepaid" is given in lower case.
void TestVendorPaymentScreen::methodRules_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("chequeBoxes");
    QTest::addColumn<QStringList>("captions"); // LblNoCek, LblBank, LblAtasNama, lblJTP
    QTest::addColumn<int>("dueDays");
    QTest::addColumn<QString>("dueFormat");
    QTest::newRow("cash") << "CASH" << false << QStringList{"Cheque No.", "Bank", "Name", "Cheque Date"} << 0
                          << "dd/MM/yyyy";
    QTest::newRow("bank") << "BANK" << true << QStringList{"Cheque No ", "Bank", "Named Cheque", "Due Date"} << 6
                          << "dd/MM/yyyy";
    QTest::newRow("credit card") << "CREDIT CARD" << true << QStringList{"Cheque No ", "Bank", "Named Cheque", "Due Date"}
                                 << 6 << "dd/MM/yyyy";
    QTest::newRow("prepaid") << "prepaid" << true << QStringList{"Card No ", "Card Name", "Card Owner", "Expire Date"} << 0
                             << "MM-yyyy";
}

void TestVendorPaymentScreen::methodRules()
{
    QFETCH(QString, method);
    QFETCH(bool, chequeBoxes);
    QFETCH(QStringList, captions);
    QFETCH(int, dueDays);
    QFETCH(QString, dueFormat);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    F::books(tdb.db());
    auto w = screen(tdb);
    button(*w, ScreenToolbar::New)->click();
    // The date is set first, because the method step derives the due date from it.
    w->txtTglJurnal()->setDate(F::day());
    // Typed before the step, to see whether the step keeps or clears it.
    w->TxtNoCek()->setText(QStringLiteral("KEPT"));
    w->TxtCaraBayar()->setCurrentText(method);
    w->paymentMethodStep();
    QCOMPARE(w->TxtNoCek()->isEnabled(), chequeBoxes);
    QCOMPARE(w->TxtNoCek()->text(), chequeBoxes ? QStringLiteral("KEPT") : QString());
    const QStringList names{"LblNoCek", "LblBank", "LblAtasNama", "lblJTP"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(w->label(names.at(i))->text(), captions.at(i));
    QCOMPARE(w->TxtTglJTP()->date(), F::day().addDays(dueDays));
    QCOMPARE(w->TxtTglJTP()->displayFormat(), dueFormat);
}

void TestVendorPaymentScreen::lineEditorAndGridKeys()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    F::books(tdb.db());
    auto w = screen(tdb);
    // In browse mode the editor does nothing.
    keyLine(*w, QStringLiteral("P1"), QStringLiteral("10"));
    QCOMPARE(w->OrderGrid()->rowCount(), 1);
    button(*w, ScreenToolbar::New)->click();
    // Typed numbers are upper case.
    QTest::keyClicks(w->documentBox(), QStringLiteral("p9"));
    QCOMPARE(w->documentBox()->text(), QStringLiteral("P9"));
    // The four refusals in order: P9 unknown, P1 with amount 0, P3 with 500.01, then P3 again with
    // 200.01 on top of the 300 already added. That second total is the same 500.01 that was
    // refused when keyed alone.
    keyLine(*w, QStringLiteral("P9"), QStringLiteral("10"));
    keyLine(*w, QStringLiteral("P1"), QStringLiteral("0"));
    keyLine(*w, QStringLiteral("P3"), QStringLiteral("500.01"));
    keyLine(*w, QStringLiteral("P3"), QStringLiteral("300"));
    keyLine(*w, QStringLiteral("P3"), QStringLiteral("200.01")); // together over the balance
    QCOMPARE(texts(*p), (QStringList{AppState::instance().PesanTidakAda, AppState::instance().PesanIsikan + QStringLiteral("Amount"),
                                     QStringLiteral("Amount is greater than the balance of invoice P3..."),
                                     QStringLiteral("Amount is greater than the balance of invoice P3...")}));
    // A refused line keeps the entry as typed.
    QCOMPARE(w->documentBox()->text(), QStringLiteral("P3"));
    QCOMPARE(w->TxtJumlah()->text(), QStringLiteral("200.01"));
    // Only the accepted P3 line for 300 plus the entry row.
    QCOMPARE(w->OrderGrid()->rowCount(), 2);
    // A text that is not a plain number adds nothing and is told PesanNumerik.
    p->asked.clear();
    keyLine(*w, QStringLiteral("P1"), QStringLiteral("abc"));
    QCOMPARE(texts(*p), QStringList{AppState::instance().PesanNumerik});
    keyLine(*w, QStringLiteral("P1"), QStringLiteral("100"));
    keyLine(*w, QStringLiteral("P2"), QStringLiteral("50"));
    // Lines P3 300, P1 100 and P2 50, plus the entry row; 300 + 100 + 50 = 450.
    QCOMPARE(w->OrderGrid()->rowCount(), 4);
    QCOMPARE(w->lblJumBAYAR()->text(), QStringLiteral("450.00"));
    // Delete on a line removes it and the total follows; on the entry row nothing.
    w->OrderGrid()->setCurrentCell(1, 0);
    QKeyEvent del(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(w->OrderGrid(), &del);
    QCOMPARE(w->OrderGrid()->rowCount(), 3);
    QCOMPARE(w->lblJumBAYAR()->text(), QStringLiteral("350.00"));
    // Row 2 is now the entry row, where Delete leaves the grid as it was.
    w->OrderGrid()->setCurrentCell(2, 0);
    QCoreApplication::sendEvent(w->OrderGrid(), &del);
    QCOMPARE(w->OrderGrid()->rowCount(), 3);
    // Double click takes a line out into the editor; the entry row stays.
    w->removeLine(0);
    QCOMPARE(w->OrderGrid()->rowCount(), 2);
    QCOMPARE(w->documentBox()->text(), QStringLiteral("P3"));
    QCOMPARE(w->lblJumBAYAR()->text(), QStringLiteral("50.00"));
    QVERIFY(!w->OrderGrid()->item(1, 0));
    // A click below the lines leaves the editor adding.
    w->takeLine(0);
    QCOMPARE(w->bttnAddLine()->text(), QStringLiteral("&Edit"));
    w->takeLine(1);
    QCOMPARE(w->bttnAddLine()->text(), QStringLiteral("&Add"));
}

void TestVendorPaymentScreen::saveChecksInOrder()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    const QString before = F::snapshot(db);
    auto w = screen(tdb);
    const QString pesan = AppState::instance().PesanIsikan;
    button(*w, ScreenToolbar::New)->click();
    // Returns "<left the entry>" when the save succeeded and the window left NewDocument, an empty
    // string when nothing was asked, and otherwise the last message.
    auto save = [&]() -> QString {
        p->asked.clear();
        button(*w, ScreenToolbar::Save)->click();
        if (w->mode() != DocumentScreen::NewDocument)
            return QStringLiteral("<left the entry>");
        return p->asked.isEmpty() ? QString() : p->lastText();
    };
    // With no line keyed, the amount check comes first.
    QCOMPARE(save(), QStringLiteral("Please enter amount/total with number values..."));
    keyLine(*w, QStringLiteral("P1"), QStringLiteral("100"));
    QCOMPARE(save(), pesan + QStringLiteral("Payment Method ..."));
    // Lower-case "cash" is taken as cash, since the cheque box is disabled after the step.
    w->TxtCaraBayar()->setCurrentText(QStringLiteral("cash"));
    w->paymentMethodStep();
    QVERIFY(!w->TxtNoCek()->isEnabled());
    QCOMPARE(save(), QStringLiteral("PleaseCash/Bank Account ...").replace(QStringLiteral("Please"), QStringLiteral("Please enter")));
    // An account that is not in the list reports PesanTidakAda.
    w->TxtRekening()->setCurrentText(QStringLiteral("888"));
    QCOMPARE(save(), AppState::instance().PesanTidakAda);
    // After switching to BANK, the cheque fields are checked before the account, even though the
    // unknown 888 is still set.
    w->TxtCaraBayar()->setCurrentText(QStringLiteral("BANK"));
    w->paymentMethodStep();
    QCOMPARE(save(), pesan + QStringLiteral("Bank ..."));
    w->TxtNamaBank()->setText(QStringLiteral("BCA"));
    QCOMPARE(save(), pesan + QStringLiteral("Cheque No  ..."));
    w->TxtNoCek()->setText(QStringLiteral("4111"));
    QCOMPARE(save(), pesan + QStringLiteral("Named Cheque..."));
    w->TxtPemilik()->setText(QStringLiteral("BUDI"));
    // A cheque payment needs its cash/bank account too: none, then an unknown one.
    QCOMPARE(save(), AppState::instance().PesanTidakAda);
    w->TxtRekening()->setCurrentText(QString());
    QCOMPARE(save(), QStringLiteral("Please enterCash/Bank Account ..."));
    // None of the refused saves wrote anything.
    QCOMPARE(F::snapshot(db), before);
    // A typed number in use: told at save, the entry kept.
    db.exec(QStringLiteral("INSERT INTO BKK (NoBKK, TglBKK, Status) VALUES ('KK-1', ?, '10')"), {F::day()});
    w->txtNoBukti()->setText(QStringLiteral("KK-1"));
    w->TxtRekening()->setCurrentText(QStringLiteral("102"));
    QCOMPARE(save(), AppState::instance().PesanSudahAda);
    QCOMPARE(w->OrderGrid()->rowCount(), 2);
    // Over the balance by a second workstation meanwhile: told, nothing written, the entry kept.
    db.exec(QStringLiteral("UPDATE Faktur SET Saldo = 50 WHERE NoFaktur = 'P1'"));
    w->txtNoBukti()->setText(QStringLiteral("KK-2"));
    QCOMPARE(save(), QStringLiteral("Amount is greater than the balance of invoice P1..."));
    QCOMPARE(F::count(db, QStringLiteral("FakturBayar")), 0);
    db.exec(QStringLiteral("UPDATE Faktur SET Saldo = 1000 WHERE NoFaktur = 'P1'"));
    QCOMPARE(save(), QStringLiteral("<left the entry>"));
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT RekID FROM BKK WHERE NoBKK = 'KK-2'"))), QStringLiteral("102"));
}

void TestVendorPaymentScreen::refusalsAndRights()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    const QString number = saveVoucher(db, {{QStringLiteral("P1"), 100, {}, {}}});
    QVERIFY(!number.isEmpty());
    // Marks the voucher as journalled under J-1, which freezes it for this screen.
    db.exec(QStringLiteral("UPDATE BKK SET DiJurnal = TRUE, JurnalID = 'J-1' WHERE NoBKK = ?"), {number});
    // A BKK row carrying a KodeBiaya, a cost payment that this window must not open.
    db.exec(QStringLiteral("INSERT INTO BKK (NoBKK, TglBKK, RekID, Status, KodeBiaya, JumlahBiaya, Jumlah) "
                           "VALUES ('C-1', ?, '101', '10', 'B01', 5, 5)"),
            {F::day()});
    const QString before = F::snapshot(db);
    auto w = screen(tdb);
    w->txtNoBukti()->setText(number);
    // Emitting returnPressed loads the typed number as Enter would: one line plus the entry row.
    QVERIFY(QMetaObject::invokeMethod(w->txtNoBukti(), "returnPressed"));
    QCOMPARE(w->OrderGrid()->rowCount(), 2);
    // The refusal names the journal after a newline.
    const QString frozen = AppState::instance().PesanTidakBisaHapus + QStringLiteral("\nJournalled: J-1");
    button(*w, ScreenToolbar::Edit)->click();
    QCOMPARE(p->lastText(), frozen);
    QCOMPARE(w->mode(), DocumentScreen::Browse);
    p->asked.clear();
    button(*w, ScreenToolbar::Delete)->click();
    // Only the refusal is asked; the delete question is never reached.
    QCOMPARE(texts(*p), QStringList{frozen}); // refused before the question
    // A cost payment's number is not this screen's.
    w->txtNoBukti()->setText(QStringLiteral("C-1"));
    button(*w, ScreenToolbar::Delete)->click();
    QCOMPARE(p->lastText(), AppState::instance().PesanTidakAda);
    button(*w, ScreenToolbar::Edit)->click();
    QCOMPARE(p->lastText(), AppState::instance().PesanTidakAda);
    // Neither the refusals nor the foreign number changed anything.
    QCOMPARE(F::snapshot(db), before);

    // Without rights the commands are grey captions and do nothing.
    Rights viewOnly;
    viewOnly.view = true;
    auto ro = screen(tdb, viewOnly);
    // Each command is disabled but keeps its caption.
    for (auto c : {ScreenToolbar::New, ScreenToolbar::Edit, ScreenToolbar::Delete, ScreenToolbar::Print}) {
        QVERIFY(!button(*ro, c)->isEnabled());
        QVERIFY(!button(*ro, c)->text().isEmpty());
    }
    // Find stays enabled for viewing.
    QVERIFY(button(*ro, ScreenToolbar::Find)->isEnabled());
    ro->New();
    QCOMPARE(ro->mode(), DocumentScreen::Browse);
    // Clears the journal marks so that only the missing rights can stop Delete and Edit; the one
    // FakturBayar row that remains shows neither ran.
    db.exec(QStringLiteral("UPDATE BKK SET DiJurnal = FALSE, JurnalID = NULL"));
    ro->txtNoBukti()->setText(number);
    ro->Delete();
    ro->EditDocument();
    QCOMPARE(ro->mode(), DocumentScreen::Browse);
    QCOMPARE(F::count(db, QStringLiteral("FakturBayar")), 1);
    ro->Print();
    // Print without the right opens no preview dialog.
    QVERIFY(ro->findChildren<QPrintPreviewDialog *>().isEmpty());
}

void TestVendorPaymentScreen::searchesAndLoad()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    const QString number =
        saveVoucher(db, {{QStringLiteral("P3"), 100, {}, {}}, {QStringLiteral("P2"), 50.5, {}, {}}}, F::day().addDays(3));
    auto w = screen(tdb);
    button(*w, ScreenToolbar::Find)->click();
    QVERIFY(w->frmCari()->isVisibleTo(w.get()));
    QCOMPARE(w->txtKreteria()->count(), 5);
    // The search gives one row for each voucher line, so there are two rows for the voucher's
    // date.
    w->txtKreteria()->setCurrentIndex(1); // Payment Date: the voucher's date
    w->txtValue()->setText(QStringLiteral("18/03/2024"));
    w->cmdExecute();
    QCOMPARE(w->searchModel()->rowCount(), 2);
    QCOMPARE(w->searchModel()->index(0, 4).data().toString(), QStringLiteral("P2"));
    QCOMPARE(w->searchModel()->index(0, 8).data().toString(), QStringLiteral("BANK BCA"));
    // 50.5 is shown with two decimals.
    QCOMPARE(w->searchModel()->index(0, 6).data().toString(), QStringLiteral("50.50"));
    // A date that is not one: said, and the rows stay.
    w->txtValue()->setText(QStringLiteral("18/13/2024"));
    w->cmdExecute();
    QVERIFY(p->lastText().startsWith(QStringLiteral("Invalid date format,")));
    QCOMPARE(w->searchModel()->rowCount(), 2);
    // Taking a row shows the voucher with every stored header column.
    w->TxtPemilik()->setText(QStringLiteral("OLD"));
    w->grdCari()->setCurrentIndex(w->searchModel()->index(1, 0));
    // Closing the search with row 1 current hides the frame and loads that voucher.
    w->cmdTutup();
    QVERIFY(w->frmCari()->isHidden());
    QCOMPARE(w->txtNoBukti()->text(), number);
    QCOMPARE(w->OrderGrid()->rowCount(), 3);
    QCOMPARE(w->txtTglJurnal()->date(), F::day().addDays(3));
    // Six days after the voucher's day+3.
    QCOMPARE(w->TxtTglJTP()->date(), F::day().addDays(9));
    QCOMPARE(w->TxtNamaBank()->text(), QStringLiteral("BCA"));
    QCOMPARE(w->TxtNoCek()->text(), QStringLiteral("CK-1"));
    QCOMPARE(w->TxtNamaPenerima()->text(), QStringLiteral("ANI"));
    QCOMPARE(w->TxtPemilik()->text(), QStringLiteral("BUDI")); // the stored name, not the account's owner
    QVERIFY(w->TxtRekening()->currentText().startsWith(QStringLiteral("102 | BANK BCA")));
    // 100 + 50.5 = 150.50.
    QCOMPARE(w->lblJumBAYAR()->text(), QStringLiteral("150.50"));

    // The invoice search fills the editor of a new voucher.
    button(*w, ScreenToolbar::New)->click();
    // Opens the invoice search from a new voucher; the default criterion lists three invoices.
    w->Command1()->click();
    QVERIFY(w->invoiceSearchFrame()->isVisibleTo(w.get()));
    w->invoiceSearch();
    QCOMPARE(w->invoiceModel()->rowCount(), 3);
    // Column 10 is shown with a thousands separator and no decimals.
    QCOMPARE(w->invoiceModel()->index(1, 10).data().toString(), QStringLiteral("1,950"));
    w->invoiceGrid()->setCurrentIndex(w->invoiceModel()->index(2, 0));
    // Taking row 2 hides the frame and fills the editor with P3, its vendor V02 and a proposed
    // amount.
    w->invoiceTake();
    QVERIFY(w->invoiceSearchFrame()->isHidden());
    QCOMPARE(w->documentBox()->text(), QStringLiteral("P3"));
    QCOMPARE(w->partnerCodeBox()->text(), QStringLiteral("V02"));
    QCOMPARE(w->TxtJumlah()->text(), QStringLiteral("400.00"));
    // A date criterion with text that is not a date: told, and the three rows stay.
    w->invoiceCriteria()->setCurrentIndex(1);
    w->invoiceValue()->setText(QStringLiteral("someday"));
    w->invoiceSearch();
    QVERIFY(p->lastText().startsWith(QStringLiteral("Invalid date format,")));
    QCOMPARE(w->invoiceModel()->rowCount(), 3);
}

// The name typed on the cheque is what is stored, edited and shown again,
// not the paying account's owner that leaving the account proposes.
void TestVendorPaymentScreen::chequeNameKept()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    auto w = screen(tdb);
    button(*w, ScreenToolbar::New)->click();
    header(*w, QStringLiteral("BANK"), QStringLiteral("102"));
    // Leaving the account proposed its owner; an apostrophe in the typed name must still be stored
    // as typed.
    QCOMPARE(w->TxtPemilik()->text(), QStringLiteral("PT LUMERAK")); // proposed
    w->TxtPemilik()->setText(QStringLiteral("BUDI O'NEIL"));
    w->TxtNamaPenerima()->setText(QStringLiteral("KASIR SATU"));
    keyLine(*w, QStringLiteral("P2"));
    button(*w, ScreenToolbar::Save)->click();
    QVERIFY2(p->asked.isEmpty(), qPrintable(texts(*p).join(u'\n')));
    // The number the window proposed, read back after the save.
    const QString number = w->txtNoBukti()->text();
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT AtasNama FROM BKK WHERE NoBKK = ?"), {number})),
             QStringLiteral("BUDI O'NEIL"));
    QCOMPARE(w->TxtPemilik()->text(), QStringLiteral("BUDI O'NEIL")); // shown again from the books

    // Edited: the new name stored.
    button(*w, ScreenToolbar::Edit)->click();
    QCOMPARE(w->mode(), DocumentScreen::Editing);
    QCOMPARE(w->TxtPemilik()->text(), QStringLiteral("BUDI O'NEIL"));
    w->TxtPemilik()->setText(QStringLiteral("SITI"));
    button(*w, ScreenToolbar::Save)->click();
    QVERIFY2(p->asked.isEmpty(), qPrintable(texts(*p).join(u'\n')));
    QCOMPARE(w->mode(), DocumentScreen::Browse);
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT AtasNama FROM BKK WHERE NoBKK = ?"), {number})),
             QStringLiteral("SITI"));

    // Another window shows the voucher with its own name.
    auto other = screen(tdb);
    other->txtNoBukti()->setText(number);
    other->Cancel(); // shows the number's voucher again
    QCOMPARE(other->TxtPemilik()->text(), QStringLiteral("SITI"));
    QCOMPARE(other->TxtNamaPenerima()->text(), QStringLiteral("KASIR SATU"));
}

void TestVendorPaymentScreen::voucherToPdf()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    F::books(db);
    // Saved in the order P3, P1, P2, for a total of 100 + 50 + 25.25 = 175.25.
    const QString number = saveVoucher(
        db, {{QStringLiteral("P3"), 100, {}, {}}, {QStringLiteral("P1"), 50, {}, {}}, {QStringLiteral("P2"), 25.25, {}, {}}});
    QTemporaryDir dir;
    for (const QString &lang : {QStringLiteral("EN"), QStringLiteral("ID")}) {
        // Set before the window is built so the printed captions follow the language.
        F::setState(lang);
        auto w = screen(tdb);
        // The number is given with a leading space, and the print still finds the voucher.
        w->txtNoBukti()->setText(QStringLiteral(" ") + number);
        const QString pdf = dir.filePath(lang + QStringLiteral("-bkk.pdf"));
        // The test requires a render result of at least one, and then reads the text back out of
        // the file.
        QVERIFY(CetakLaporan::renderToPdf(db, w->printRequest(), pdf) >= 1);
        const QString text = squeezed(pdfText(pdf));
        QVERIFY2(text.contains(QStringLiteral("PT LUMERAK")), qPrintable(text));
        QVERIFY(text.contains(number));
        // Three rows, by P.O. number.
        const int p1 = text.indexOf(QStringLiteral("P1 SUP-P1 V01")), p2 = text.indexOf(QStringLiteral("P2 SUP-P2 V01")),
                  p3 = text.indexOf(QStringLiteral("P3 SUP-P3 V02"));
        // The rows appear by P.O. number, P1 then P2 then P3, although they were saved in another
        // order.
        QVERIFY2(p1 > 0 && p2 > p1 && p3 > p2, qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("175.25")));
        QVERIFY(text.contains(QStringLiteral("BANK BCA")));
        QVERIFY(text.contains(lang == QLatin1String("ID") ? QStringLiteral("Dibayar Oleh") : QStringLiteral("Paid By")));
        // With LUMERAK_SHOTS set, each language's PDF is also kept in that folder.
        if (!qEnvironmentVariableIsEmpty("LUMERAK_SHOTS"))
            QFile::copy(pdf, qEnvironmentVariable("LUMERAK_SHOTS") + QStringLiteral("/bkk-") + lang + QStringLiteral(".pdf"));
    }
    // No voucher shown: told, nothing printed.
    F::setState();
    auto w = screen(tdb);
    w->txtNoBukti()->setText(QStringLiteral("NONE"));
    // A number that is not stored reports PesanTidakAda, and nothing is printed.
    w->Print();
    QCOMPARE(p->lastText(), AppState::instance().PesanTidakAda);
}

// Runs the test slots with the application object that QtTest creates.
QTEST_MAIN(TestVendorPaymentScreen)
#include "tst_vendorpaymentscreen.moc"
