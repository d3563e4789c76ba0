// The packing window driven through its widgets: the toolbar by the window's
// own rights, captions by language and state, an invoice shown as billed and
// a packed one with its latest packing, the line editor's bounds and ".", a
// packing saved and un-packed through the window, the number box, the search
// frame's take, the slip, and an invoice window keying meanwhile undisturbed.
#include "core/ScreenRegistry.h"
#include "masterdata/CustomerLookUpTarget.h"
#include "sales/Billing.h"
#include "sales/PackingStore.h"
#include "sales/SalesMutation.h"
#include "tests/sales/HandOverFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QComboBox>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Drives the packing window, a SalesMutation opened as screen T17, through its widgets, buttons
// and line editor against the fixture invoice kInv. Each test installs a scripted prompter, books
// the invoice, and opens the window with all or selected rights. It then browses, starts a
// packing, keys quantities through the editor or the grid, and saves or un-packs. What the window
// wrote is read back from the database: ItemQC per invoice line, the QC flags on Invoice and
// SalesOrder, and the QC rows. Messages are checked through the prompter's last text, and answers
// to questions are queued ahead of the command that asks them.
std::unique_ptr<SalesMutation> makeScreen(TestDatabase &tdb, Rights rights = Rights::all())
{
    return makeHandOverScreen<SalesMutation>(tdb, "T17", "Packaging Order", rights);
}

void bookInvoice(Db &db)
{
    // Books kInv, which belongs to sales order SO1 and has three lines; every test starts from
    // this one invoice.
    bookHandOverInvoice(db, false);
}

// urut is the invoice line number, 1 to 3, matching grid rows 0 to 2.
double itemQC(Db &db, int urut)
{
    return Db::toDouble(db.scalar(QStringLiteral("SELECT ItemQC FROM InvoiceDetail WHERE NoInvoice = ? AND NoUrutNota = ?"),
                                  {kInv, urut}));
}

} // namespace

class TestPackingScreen : public QObject {
    Q_OBJECT
private slots:
    // Resets the application state to defaults before each test; captions() then switches the
    // language itself.
    void init() { SalesFixture::setState(); }

    void toolbarByRights_data();
    void toolbarByRights();
    void captions_data();
    void captions();
    void invoiceShownAsBilledThenPacked();
    void editorBoundsAndDot();
    void saveAndUnpackThroughTheWindow();
    void startRefused();
    void numberBox();
    void searchTakesARowOnce();
    void slipPrinted();
    void invoiceWindowKeepsItsEntry();
    void customerFieldsAreDisplayOnly();
};

// Each row sets the four rights; view only still allows searching but neither printing nor
// starting a packing.
void TestPackingScreen::toolbarByRights_data()
{
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("hapus");
    QTest::addColumn<bool>("view");
    QTest::addColumn<bool>("print");
    QTest::newRow("all") << true << true << true << true;
    QTest::newRow("no add") << false << true << true << true;
    QTest::newRow("no delete") << true << false << true << true;
    QTest::newRow("view only") << false << false << true << false;
    QTest::newRow("nothing") << false << false << false << false;
}

void TestPackingScreen::toolbarByRights()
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
    // The hand-over button is captioned for packing, with K as its accelerator.
    QCOMPARE(w->handOverButton()->text(), QStringLiteral("Pac&kaging"));
    QCOMPARE(usable(*w, "bttnQC"), add);
    QCOMPARE(usable(*w, "bttnDelete"), hapus);
    QCOMPARE(usable(*w, "bttnFind"), view);
    QCOMPARE(usable(*w, "bttnPrint"), print);
    QVERIFY(usable(*w, "bttnClose"));
    // These commands belong to keying or to other sales windows, so none is usable while browsing.
    for (const char *gone : {"bttnOk", "bttnCancel", "bttnEdit", "bttnBayar", "bttnMarker"})
        QVERIFY2(!usable(*w, gone), gone);
    QVERIFY(w->FrameDO()->isHidden());
    QVERIFY(w->FrameCancel()->isHidden());
    QVERIFY(w->frmCari()->isHidden());
    QVERIFY(w->editor()->isHidden());
    // The due time defaults to tomorrow at 17:00.
    QCOMPARE(w->txtJamJtp()->dateTime(), QDateTime(QDate::currentDate().addDays(1), QTime(17, 0)));
    QCOMPARE(w->txtPIC()->currentText(), QStringLiteral("K01 | Sari"));
    QCOMPARE(w->TxtPPN()->text(), QStringLiteral("10"));

    // The window's own rights decide the commands, also when pressed directly.
    w->TxtNoInvoice()->setText(kInv);
    // Calling New() directly still honours the window's add right: it either starts keying or
    // shows the privilege message.
    w->New();
    QCOMPARE(w->keying(), add);
    if (add) {
        // ModeJual is 3 while packing and returns to 0 after cancel or refusal.
        QCOMPARE(w->ModeJual(), 3);
        QVERIFY(usable(*w, "bttnOk"));
        QVERIFY(usable(*w, "bttnCancel"));
        // Close and the packing button are disabled while a packing is keyed.
        QVERIFY(!usable(*w, "bttnClose"));
        QVERIFY(!usable(*w, "bttnQC"));
        w->Cancel();
    } else {
        QCOMPARE(prompter->lastText(), QStringLiteral("You did not have privilege ..."));
    }
    QCOMPARE(w->ModeJual(), 0);
    const int asked = prompter->asked.size();
    // Delete on an unpacked invoice asks no question; the cancel frame opens only with the delete
    // right.
    w->Delete();
    QCOMPARE(w->FrameCancel()->isHidden(), !hapus);
    QCOMPARE(prompter->asked.size(), asked); // an unpacked invoice: nothing asked
}

void TestPackingScreen::captions_data()
{
    QTest::addColumn<QString>("bahasa");
    QTest::addColumn<QStringList>("labels");  // LblOrder, LblTgl, lblTglSO, lblShipTo, lblTrans, lblTgl3, lblTotQty,
                                              // lblSubTotal, lblCari1, lblCari2
    QTest::addColumn<QStringList>("browse");  // columns 2, 4, 5, 6, 9, 12
    QTest::addColumn<QStringList>("entry");   // columns 2, 4, 5, 6 of a first packing
    QTest::addColumn<QStringList>("shown");   // columns 2, 4, 5, 6 of a packed invoice, and of a second packing
    QTest::newRow("English") << "EN"
                             << QStringList{"Invoice No.", "Inv. Date", "S.O. Date", "Shipping", "Packing ID", "Date", "Qty Items:",
                                                "Sub Total:", "Search By", "Values"}
                             << QStringList{"Qty", "Price @", "Sub Total", "Express (Rp)", "Amount", "Special"}
                             << QStringList{"Order", "Packaging", "Item-", "Tot. Items"}
                             << QStringList{"Order", "Packaging ", "Item-", "Tot. Items"};
    QTest::newRow("Indonesian") << "ID"
                                << QStringList{"No. Invoice", "Tgl. Inv", "Tgl. SO.", "Shipping", "Packing ID", "Tanggal", "Qty Items:",
                                                   "Sub Total:", "Kreteria", "Nilai"}
                                << QStringList{"Qty", "Harga @", "Sub Total", "Express (Rp)", "Jumlah", "Spesial"}
                                << QStringList{"Pesam", "Packaging", "Item-", "Tot. Item"}
                                << QStringList{"Pesan", "Packing ", "Item-", "Jum. Item"};
    // Only upper-case ID selects Indonesian; lower case falls back to English.
    QTest::newRow("lower-case id is English") << "id"
                                << QStringList{"Invoice No.", "Inv. Date", "S.O. Date", "Shipping", "Packing ID", "Date", "Qty Items:",
                                                "Sub Total:", "Search By", "Values"}
                                << QStringList{"Qty", "Price @", "Sub Total", "Express (Rp)", "Amount", "Special"}
                                << QStringList{"Order", "Packaging", "Item-", "Tot. Items"}
                                << QStringList{"Order", "Packaging ", "Item-", "Tot. Items"};
}

void TestPackingScreen::captions()
{
    QFETCH(QString, bahasa);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, browse);
    QFETCH(QStringList, entry);
    QFETCH(QStringList, shown);
    SalesFixture::setState(bahasa);
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    bookInvoice(tdb.db());
    auto w = makeScreen(tdb);
    QStringList gotLabels;
    for (const char *name : {"LblOrder", "LblTgl", "lblTglSO", "lblShipTo", "lblTrans", "lblTgl3", "lblTotQty",
                             "lblSubTotal", "lblCari1", "lblCari2"})
        gotLabels << w->findChild<QLabel *>(QLatin1String(name))->text();
    QCOMPARE(gotLabels, labels);
    // The browse captions are taken before any packing starts.
    QCOMPARE(gridCaptions(*w, {2, 4, 5, 6, 9, 12}), browse);
    startHandOver(*w);
    QVERIFY(w->keying());
    QCOMPARE(gridCaptions(*w, {2, 4, 5, 6}), entry);
    // Packing one piece of row 0 and saving turns the grid into the packed view, whose captions
    // differ from a first entry's.
    editLine(*w, 0, QStringLiteral("1"));
    w->Save();
    QVERIFY(!w->keying());
    QCOMPARE(gridCaptions(*w, {2, 4, 5, 6}), shown);
    startHandOver(*w); // a second packing of the invoice
    QVERIFY(w->keying());
    // A second packing of the same invoice keeps the packed captions instead of the first entry's.
    QCOMPARE(gridCaptions(*w, {2, 4, 5, 6}), shown);
    w->Cancel();
    shot(w.get(), QStringLiteral("SalesMutation-") + bahasa);
}

void TestPackingScreen::invoiceShownAsBilledThenPacked()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    bookInvoice(db);
    auto w = makeScreen(tdb);
    // An exact invoice number displays without Enter.
    w->TxtNoInvoice()->setText(kInv); // an exact number shows at once
    QCOMPARE(w->TxtNamaCus()->text(), QStringLiteral("Andi Wijaya"));
    QCOMPARE(w->TxtNoSalesOrder()->text(), QStringLiteral("SO1"));
    QCOMPARE(w->txtPIC()->currentText(), QStringLiteral("K01 | Sari"));
    QVERIFY(w->chkExpress()->isChecked());
    QCOMPARE(w->txtAlamatShip1()->text(), QStringLiteral("Gudang 1"));
    QVERIFY(w->FrameDO()->isHidden());
    QCOMPARE(w->lines().lines().size(), 3);
    // As billed, there is no trailing empty row, so both counts are 3.
    QCOMPARE(w->lines().lineCount(), 3); // as billed: no empty row after the lines
    QCOMPARE(cell(*w, 0, 4), QStringLiteral("1,000.00")); // the price
    // Row 2 bills 4 pieces, as the editor shows later, at 10, giving 40.00.
    QCOMPARE(cell(*w, 2, 5), QStringLiteral("40.00"));    // as keyed: price x quantity (a unit of pieces takes no sizes)
    QCOMPARE(cell(*w, 1, 2), QStringLiteral("2.5"));
    QCOMPARE(w->txtTotQty()->text(), QStringLiteral("10")); // 3, 5.5 to 6, 10: halves to even a line at a time
    QCOMPARE(w->TxtJumNetto()->text(), QStringLiteral("5,500.00"));

    // Two packings: the latest in the frame, the pieces of both per line.
    PackingStore store(db, SalesSettings::fromAppState());
    // Builds a packing from the store's lines for kInv and sets each line's packed pieces from the
    // list. value(i) yields 0 past the list's end.
    auto pack = [&](const QString &no, const QDateTime &at, QList<double> pieces) {
        Packing p;
        p.noInvoice = kInv;
        p.noQC = no;
        p.tglQC = at.date();
        p.jamQC = at;
        p.ket = no + QStringLiteral(" notes");
        p.lines = store.lines(kInv);
        for (int i = 0; i < p.lines.size(); ++i)
            p.lines[i].packed = pieces.value(i);
        QVERIFY(store.save(p, Rights::all()).ok());
    };
    // Per line, the two packings sum to 2, 0.5 and 4; those are the sums shown in column 4 below.
    pack(QStringLiteral("01.24.00001"), QDateTime(QDate(2024, 3, 16), QTime(8, 0)), {1, 0.5, 0});
    pack(QStringLiteral("01.24.00002"), QDateTime(QDate(2024, 3, 17), QTime(9, 0)), {1, 0, 4});
    // Cancel re-reads the invoice, so the packings saved behind the window's back appear.
    w->Cancel(); // shows the number again
    QVERIFY(!w->FrameDO()->isHidden());
    QCOMPARE(w->TxtNoDo()->text(), QStringLiteral("01.24.00002"));
    QCOMPARE(w->txtTglDo()->date(), QDate(2024, 3, 17));
    QCOMPARE(w->TxtCatatanDO()->text(), QStringLiteral("01.24.00002 notes"));
    QCOMPARE(w->lines().lineCount(), 4); // the lines and one empty row
    QCOMPARE(cell(*w, 0, 4), QStringLiteral("2"));
    QCOMPARE(cell(*w, 1, 4), QStringLiteral("0.5"));
    QCOMPARE(cell(*w, 2, 4), QStringLiteral("4"));
    QCOMPARE(cell(*w, 1, 5), QStringLiteral("2")); // ItemKe
    QCOMPARE(cell(*w, 1, 6), QStringLiteral("2")); // ItemTotal
    // Row 0 bills 3 pieces at 1000, giving 3,000.00.
    QCOMPARE(cell(*w, 0, 7), QStringLiteral("3,000.00"));
    // The packed view shows the PIC as the bare code and express unchecked, unlike the billed
    // view.
    QCOMPARE(w->txtPIC()->currentText(), QStringLiteral("K01"));
    QVERIFY(!w->chkExpress()->isChecked());
    QVERIFY(!w->label(QStringLiteral("lblExpress"))->isHidden());
    QVERIFY(!w->label(QStringLiteral("lblQC"))->isHidden());
    QCOMPARE(w->txtTotQty()->text(), QStringLiteral("10"));
    QVERIFY(prompter->asked.isEmpty());
}

void TestPackingScreen::editorBoundsAndDot()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    bookInvoice(db);
    auto w = makeScreen(tdb);
    startHandOver(*w);
    QVERIFY(w->keying());
    // The first packing number of the current two-digit year, read-only while keying.
    QCOMPARE(w->TxtNoDo()->text(), QStringLiteral("01.%1.00001").arg(QDate::currentDate().toString(QStringLiteral("yy"))));
    QVERIFY(w->TxtNoDo()->isReadOnly());
    QVERIFY(!w->TxtCatatanDO()->isReadOnly());
    // While keying, the invoice number and the customer are locked.
    QVERIFY(w->TxtNoInvoice()->isReadOnly());
    QVERIFY(!w->txtKodeCus()->isEnabled());
    // Row 1 offers its remaining 2.5 pieces.
    QCOMPARE(cell(*w, 1, 4), QStringLiteral("2.5")); // pieces left, offered whole
    QCOMPARE(w->lines().lineCount(), 4);            // the lines and one empty row

    // Enter in the grid takes the current row into the editor.
    w->OrderGrid()->setCurrentIndex(w->lines().index(2, 0));
    // Enter opens the editor on the current row, row 2, with its 4 pieces.
    QTest::keyClick(w->OrderGrid(), Qt::Key_Return);
    QVERIFY(!w->editor()->isHidden());
    QCOMPARE(w->editor()->txtQty()->text(), QStringLiteral("4"));
    w->editor()->cancelLine();
    QVERIFY(w->editor()->isHidden());
    // Opening a row: its quantity alone may be keyed.
    w->editor()->openRow(1);
    QVERIFY(!w->editor()->isHidden());
    QCOMPARE(w->editor()->txtQty()->text(), QStringLiteral("2.5"));
    // An existing row opens in edit mode with its description read-only.
    QCOMPARE(w->editor()->bttnAddLine()->text(), QStringLiteral("&Edit"));
    QVERIFY(w->editor()->TxtDiskripsi()->isReadOnly());
    w->editor()->cancelLine();

    struct Case { int row; QString typed; bool ok; QString cell; QString message; };
    // Row 1 has 2.5 left, so 3 and even 2.51 are refused, while a negative value or text is
    // refused as non-numeric. On refusal the cell keeps 2.5. Row 0 accepts its full 3 and also 0.
    // The last accepted values, 0 on row 0 and 1.25 on row 1, carry into the save below.
    const Case cases[] = {
        {1, QStringLiteral("3"), false, QStringLiteral("2.5"), QStringLiteral("Qty is greater than the remaining qty ...")},
        {1, QStringLiteral("2.51"), false, QStringLiteral("2.5"), QStringLiteral("Qty is greater than the remaining qty ...")},
        {1, QStringLiteral("-1"), false, QStringLiteral("2.5"), QStringLiteral("Please enter with numeric values...")},
        {1, QStringLiteral("abc"), false, QStringLiteral("2.5"), QStringLiteral("Please enter with numeric values...")},
        {1, QStringLiteral("1.25"), true, QStringLiteral("1.25"), QString()},
        {0, QStringLiteral("3"), true, QStringLiteral("3"), QString()},
        {0, QStringLiteral("0"), true, QStringLiteral("0"), QString()},
    };
    for (const Case &c : cases) {
        // Clearing before each case means an accepted case must leave no message at all.
        prompter->asked.clear();
        QCOMPARE(editLine(*w, c.row, c.typed), c.ok);
        QCOMPARE(cell(*w, c.row, 4), c.cell);
        QCOMPARE(prompter->lastText(), c.message);
        w->editor()->cancelLine();
    }
    // Indonesian: the message by language.
    AppState::instance().Bahasa = QStringLiteral("ID");
    prompter->asked.clear();
    auto w2 = makeScreen(tdb);
    startHandOver(*w2);
    // Row 2 has 4 left, so 5 is refused with the Indonesian message.
    QVERIFY(!editLine(*w2, 2, QStringLiteral("5")));
    QCOMPARE(prompter->lastText(), QStringLiteral("Qty melebihi sisa ..."));
    w2->Cancel();
    AppState::instance().Bahasa = QStringLiteral("EN");

    // "." sets the current line to 0 and keeps it; the empty row takes nothing.
    w->OrderGrid()->setFocus();
    w->OrderGrid()->setCurrentIndex(w->lines().index(2, 0));
    // The period key zeroes row 2's quantity but keeps its code B2.
    QTest::keyClick(w->OrderGrid(), Qt::Key_Period);
    QCOMPARE(cell(*w, 2, 4), QStringLiteral("0"));
    QCOMPARE(cell(*w, 2, 0), QStringLiteral("B2"));
    QCOMPARE(w->lines().lineCount(), 4);
    // Row 3 is the empty row, so the editor stays hidden.
    w->editor()->openRow(3);
    QVERIFY(w->editor()->isHidden());
    // Only line 2 packs: 1.25 of it.
    w->Save();
    QVERIFY(!w->keying());
    QCOMPARE(itemQC(db, 1), 0.0);
    QCOMPARE(itemQC(db, 2), 1.25);
    QCOMPARE(itemQC(db, 3), 0.0);
}

void TestPackingScreen::saveAndUnpackThroughTheWindow()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    bookInvoice(db);
    auto w = makeScreen(tdb);
    startHandOver(*w);
    shot(w.get(), QStringLiteral("P1-entry"));
    w->editor()->openRow(0);
    shot(w.get(), QStringLiteral("P2-editor"));
    // Nothing packed: told, the entry stays.
    for (int r = 0; r < 3; ++r)
        QVERIFY(editLine(*w, r, QStringLiteral("0")));
    w->Save();
    QVERIFY(w->keying());
    QCOMPARE(prompter->lastText(), AppState::instance().PesanIsikan + QStringLiteral("Packaging"));
    QVERIFY(editLine(*w, 0, QStringLiteral("2")));
    QVERIFY(editLine(*w, 2, QStringLiteral("4")));
    w->TxtCatatanDO()->setText(QStringLiteral("it's fragile"));
    const QString number = w->TxtNoDo()->text();
    w->Save();
    QVERIFY(!w->keying());
    QCOMPARE(w->ModeJual(), 0);
    QVERIFY(usable(*w, "bttnQC"));
    // The number keyed with stays as the saved packing's number.
    QCOMPARE(w->TxtNoDo()->text(), number);
    shot(w.get(), QStringLiteral("P3-packed"));
    QCOMPARE(w->TxtCatatanDO()->text(), QStringLiteral("it's fragile"));
    QCOMPARE(cell(*w, 0, 4), QStringLiteral("2"));
    QCOMPARE(itemQC(db, 1), 2.0);
    QCOMPARE(itemQC(db, 3), 4.0);
    // Saving a packing flags both the invoice and its sales order as packed and stores the note on
    // the QC row.
    QVERIFY(Db::toBool(db.scalar(QStringLiteral("SELECT QC FROM Invoice WHERE NoInvoice = ?"), {kInv})));
    QVERIFY(Db::toBool(db.scalar(QStringLiteral("SELECT QC FROM SalesOrder WHERE NoSO = 'SO1'"))));
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT Ket FROM QC WHERE NoQC = ?"), {number})), QStringLiteral("it's fragile"));

    // Delete: the question, then the frame; Cancel on the question leaves it closed.
    prompter->asked.clear();
    // Queued answers are consumed in order by the next boxes that ask.
    prompter->queue({Prompter::AnswerCancel});
    w->Delete();
    QCOMPARE(prompter->lastText(), QStringLiteral("Item was Packaging. Are you want to UN-Packaging this records... ? "));
    QVERIFY(w->FrameCancel()->isHidden());
    prompter->queue({Prompter::AnswerOk});
    w->Delete();
    QVERIFY(!w->FrameCancel()->isHidden());
    QCOMPARE(w->CmdBatalin()->text(), QStringLiteral("Un-Packaging"));
    shot(w.get(), QStringLiteral("P4-unpackframe"));
    // Delete is disabled while the un-pack frame is open.
    QVERIFY(!usable(*w, "bttnDelete"));
    // Cancel on "are you sure": nothing changes, the frame closes.
    prompter->queue({Prompter::AnswerCancel});
    w->CmdBatalin()->click();
    QVERIFY(w->FrameCancel()->isHidden());
    QCOMPARE(itemQC(db, 1), 2.0);
    // Two Oks: one for the delete question and one for the confirmation behind CmdBatalin.
    prompter->queue({Prompter::AnswerOk, Prompter::AnswerOk});
    w->Delete();
    w->CmdBatalin()->click();
    QCOMPARE(prompter->lastText(), AppState::instance().PesanHapus);
    QVERIFY(w->FrameCancel()->isHidden());
    // Un-packing clears both lines, removes the QC row, and clears the invoice and order flags.
    QCOMPARE(itemQC(db, 1), 0.0);
    QCOMPARE(itemQC(db, 3), 0.0);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM QC")), 0);
    QVERIFY(!Db::toBool(db.scalar(QStringLiteral("SELECT QC FROM Invoice WHERE NoInvoice = ?"), {kInv})));
    QVERIFY(!Db::toBool(db.scalar(QStringLiteral("SELECT QC FROM SalesOrder WHERE NoSO = 'SO1'"))));
    // Shown as billed again.
    QVERIFY(w->FrameDO()->isHidden());
    // Back in the billed view, the price shows again in column 4.
    QCOMPARE(cell(*w, 0, 4), QStringLiteral("1,000.00"));
    QVERIFY(usable(*w, "bttnDelete"));
}

void TestPackingScreen::startRefused()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    bookInvoice(db);
    auto w = makeScreen(tdb);
    // New without an invoice number asks for a number and stays in browse.
    w->New(); // no number
    QCOMPARE(prompter->lastText(), AppState::instance().PesanNumerik);
    QVERIFY(!w->keying());
    // With every invoice marked TAKE, starting is refused as having nothing to pack, and the
    // window shows the invoice again in browse.
    db.exec(QStringLiteral("UPDATE Invoice SET TAKE = TRUE"));
    startHandOver(*w);
    QCOMPARE(prompter->lastText(), PackingStore::nothingToPack());
    QVERIFY(!w->keying());
    QCOMPARE(w->TxtNoInvoice()->text(), kInv); // browse again, the invoice shown
    QCOMPARE(w->TxtNamaCus()->text(), QStringLiteral("Andi Wijaya"));
    QVERIFY(usable(*w, "bttnQC"));
}

void TestPackingScreen::numberBox()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    bookInvoice(tdb.db());
    auto w = makeScreen(tdb);
    w->show();
    // A partial number shows nothing; appending 1 makes the exact number, which shows at once.
    QTest::keyClicks(w->TxtNoInvoice(), QStringLiteral("01.24.0003"));
    QCOMPARE(w->TxtNoInvoice()->text(), QStringLiteral("01.24.0003"));
    QVERIFY(w->TxtNamaCus()->text().isEmpty());
    QTest::keyClicks(w->TxtNoInvoice(), QStringLiteral("1"));
    QCOMPARE(w->TxtNamaCus()->text(), QStringLiteral("Andi Wijaya")); // shown on the exact number
    w->TxtNoInvoice()->clear();
    // Typed letters are upper-cased.
    QTest::keyClicks(w->TxtNoInvoice(), QStringLiteral("x1"));
    QCOMPARE(w->TxtNoInvoice()->text(), QStringLiteral("X1")); // upper case
    // Enter on an unknown number reports it as not found and clears nothing else into view.
    QTest::keyClick(w->TxtNoInvoice(), Qt::Key_Return);           // left: unknown
    QCOMPARE(prompter->lastText(), AppState::instance().PesanTidakAda);
    QVERIFY(w->TxtNamaCus()->text().isEmpty());
    QVERIFY(!w->keying());
}

void TestPackingScreen::searchTakesARowOnce()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    bookInvoice(tdb.db());
    auto w = makeScreen(tdb);
    w->Find();
    QVERIFY(!w->frmCari()->isHidden());
    // The invoice search offers 11 criteria and the order search 6; the headers are set before any
    // search runs.
    QCOMPARE(w->txtKreteria()->count(), 11);
    // Headed before anything is found.
    QCOMPARE(w->searchModel()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Customer Name"));
    QCOMPARE(w->searchModel()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Invoice No."));
    w->txtKreteria()->setEditText(QStringLiteral("customer name"));
    w->txtValue()->setText(QStringLiteral("andi w"));
    w->cmdExecute();
    QCOMPARE(w->searchModel()->rowCount(), 1);
    shot(w.get(), QStringLiteral("P5-search"));
    QCOMPARE(w->searchModel()->index(0, 2).data().toString(), kInv);
    // A date criterion without a date: told, the rows stay.
    w->txtKreteria()->setEditText(QStringLiteral("Invoice Date"));
    w->txtValue()->setText(QStringLiteral("soon"));
    w->cmdExecute();
    QVERIFY(prompter->lastText().startsWith(QStringLiteral("Invalid date format,")));
    QCOMPARE(w->searchModel()->rowCount(), 1);
    // Take: the invoice shown, from one read of it.
    int shows = 0;
    // Counts non-empty customer-name changes, proving the taken row is read and shown once.
    connect(w->TxtNamaCus(), &QLineEdit::textChanged, this, [&shows](const QString &t) {
        if (!t.isEmpty())
            ++shows;
    });
    // cmdTutup takes the current row and closes the frame.
    w->grdCari()->setCurrentIndex(w->searchModel()->index(0, 0));
    w->cmdTutup();
    QVERIFY(w->frmCari()->isHidden());
    QCOMPARE(w->TxtNoInvoice()->text(), kInv);
    QCOMPARE(w->TxtNamaCus()->text(), QStringLiteral("Andi Wijaya"));
    QCOMPARE(shows, 1);

    // The order button: the orders waiting for packing; a row taken shows the order's invoice.
    w->TxtNoInvoice()->clear();
    // The field is cleared and browsing cancelled before the order search opens.
    w->Cancel();
    w->btnSOClick();
    QCOMPARE(w->ModeCari(), 1);
    QCOMPARE(w->txtKreteria()->count(), 6);
    QCOMPARE(w->searchModel()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("SO. No"));
    QCOMPARE(w->searchModel()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("Invoice No."));
    w->txtKreteria()->setEditText(QStringLiteral("S.O Number"));
    w->txtValue()->setText(QStringLiteral("SO"));
    w->cmdExecute();
    QCOMPARE(w->searchModel()->rowCount(), 1);
    // The order search carries the invoice number in column 9; taking the row shows that invoice.
    QCOMPARE(w->searchModel()->index(0, 9).data().toString(), kInv);
    shot(w.get(), QStringLiteral("P6-searchSO"));
    w->grdCari()->setCurrentIndex(w->searchModel()->index(0, 0));
    w->cmdTutup();
    QCOMPARE(w->TxtNoInvoice()->text(), kInv);
    // Taking a row returns to invoice search mode with its 11 criteria.
    QCOMPARE(w->ModeCari(), 0);
    QCOMPARE(w->txtKreteria()->count(), 11);
}

void TestPackingScreen::slipPrinted()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    bookInvoice(db);
    auto w = makeScreen(tdb);
    startHandOver(*w);
    // Saved with the quantities as offered, so a packing exists to print.
    w->Save();
    QStringList printed;
    // The printer is replaced by a stub that keeps the PDF and records the report name with its
    // first parameter.
    w->setPrinter([&printed](Db &d, const ReportRequest &r) {
        keepPdf(d, r, QStringLiteral("PackingSlip-%1").arg(printed.size()));
        printed << r.reportName + QLatin1Char('/') + r.parameters.value(0).value.toString();
        return true;
    });
    w->Print();
    w->Print();
    // The first print has an empty first parameter and the second carries [REPRINT]; printing sets
    // the QC row's Print flag.
    QCOMPARE(printed, (QStringList{QStringLiteral("PackingSlip/"), QStringLiteral("PackingSlip/[REPRINT]")}));
    QVERIFY(Db::toBool(db.scalar(QStringLiteral("SELECT Print FROM QC"))));
    QVERIFY(usable(*w, "bttnPrint"));
    // A cancelled invoice: no slip.
    db.exec(QStringLiteral("UPDATE Invoice SET CANCELED = TRUE"));
    w->Print();
    QCOMPARE(prompter->lastText(), QStringLiteral("The Order  was cancel ..."));
    QCOMPARE(printed.size(), 2);
    // A window opened without the print right prints nothing.
    Rights r = Rights::all();
    r.print = false;
    // A window opened without the print right prints nothing, so the count stays at 2.
    auto w2 = makeScreen(tdb, r);
    w2->TxtNoInvoice()->setText(kInv);
    w2->Print();
    QCOMPARE(printed.size(), 2);
}

void TestPackingScreen::invoiceWindowKeepsItsEntry()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    bookInvoice(db);
    // An invoice window already keying, with ModeJual 2 and one line, stays open throughout.
    auto invoice = keyingInvoiceWindow(db);
    QCOMPARE(invoice->lines().lines().size(), 1);
    {
        auto w = makeScreen(tdb);
        startHandOver(*w);
        QCOMPARE(w->ModeJual(), 3);
        QCOMPARE(invoice->ModeJual(), 2);
        QVERIFY(editLine(*w, 0, QStringLiteral("1")));
        w->Save();
        QCOMPARE(itemQC(db, 1), 1.0);
        // Closing the packing window leaves the invoice window keying with its line and customer;
        // its save then adds the second invoice.
        w->Exit();
    }
    QVERIFY(invoice->keying());
    QCOMPARE(invoice->ModeJual(), 2);
    QCOMPARE(invoice->lines().lines().size(), 1);
    QCOMPARE(invoice->TxtNamaCus()->text(), QStringLiteral("Budi O'Hara"));
    invoice->Save();
    QVERIFY(!invoice->keying());
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM Invoice")), 2);
}

void TestPackingScreen::customerFieldsAreDisplayOnly()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    bookInvoice(db);
    auto invoice = keyingInvoiceWindow(db); // another sales window keys meanwhile
    auto w = makeScreen(tdb);
    w->TxtNoInvoice()->setText(kInv);
    // Leaving the customer box while browsing looks nothing up.
    w->txtKodeCus()->setEditText(QStringLiteral("C002"));
    // While browsing, the lookup leaves the shown customer in place and ignores the typed C002.
    w->CariCustomer();
    QCOMPARE(w->TxtNamaCus()->text(), QStringLiteral("Andi Wijaya"));
    startHandOver(*w);
    QVERIFY(!w->txtKodeCus()->isEnabled());
    // The customer window opened from here is this window's, and hands nothing back.
    QWidget fake;
    // The menu opener returns the fake widget for F05, so bttnCus opens it and registers this
    // window as its look-up target.
    ScreenRegistry::setMenuOpener([&fake](const QString &id) { return id == QLatin1String("F05") ? &fake : nullptr; });
    w->bttnCus()->click();
    QCOMPARE(CustomerLookUpTarget::of(&fake), static_cast<CustomerLookUpTarget *>(w.get()));
    LookedUpCustomer c{QStringLiteral("0814"), QStringLiteral("1000 Shirts"), QStringLiteral("C004"),
                       QStringLiteral("Jl. Satu"), QStringLiteral("RT 2"), QStringLiteral("Blok C"), QStringLiteral("Bandung")};
    // handBack is refused and nothing changes, on this window or on the invoice window.
    QVERIFY(!CustomerLookUpTarget::handBack(&fake, c));
    // The opener is reset so that later tests open real screens.
    ScreenRegistry::setMenuOpener(nullptr);
    QCOMPARE(w->TxtNamaCus()->text(), QStringLiteral("Andi Wijaya"));
    QCOMPARE(w->txtKodeCus()->currentText(), QStringLiteral("C001"));
    QCOMPARE(invoice->TxtNamaCus()->text(), QStringLiteral("Budi O'Hara"));
    QVERIFY(w->keying());
    QVERIFY(prompter->asked.isEmpty());
}

QTEST_MAIN(TestPackingScreen)
#include "tst_packingscreen.moc"
