// The sales-return window driven through its widgets: the toolbar by the
// window's rights, the captions and grid headers in both languages, an invoice
// taken over with what is left of its lines, quantities bounded by what is
// left and "." setting a line to 0, the save and the next return offered only
// the rest, a cancelled invoice refused, a stored number typed while keying,
// the two searches, and the print.
#include "core/AppState.h"
#include "sales/InvoiceRetur.h"
#include "tests/sales/SalesBooks.h"
#include "tests/sales/SalesFixture.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "report/CetakLaporan.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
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
const QString kInv = QStringLiteral("01.24.00001");

// Builds the window on the test database with the given rights, the code "T05" and the title
// "Sales Return", and calls Load before handing it out. Every test drives the window only after
// Load. The title is the one printedToPdf later expects on the print request.
std::unique_ptr<InvoiceRetur> makeScreen(TestDatabase &tdb, Rights rights = Rights::all())
{
    auto w = std::make_unique<InvoiceRetur>(ScreenContext{&tdb.db(), rights, QStringLiteral("T05"),
                                                          QStringLiteral("Sales Return")});
    w->Load();
    return w;
}

// Counts a button as shown only when it exists, is not hidden and is enabled. A name the window
// lacks therefore passes every "hidden" check.
bool shownButton(QWidget &w, const char *name)
{
    auto *b = w.findChild<QToolButton *>(QLatin1String(name));
    return b && !b->isHidden() && b->isEnabled();
}

// Sets the language through the fixture and fixes the session user "07" and company "01". init
// runs it before every test, and the captions test runs it again with its own language.
void signIn(const QString &bahasa = QStringLiteral("EN"))
{
    SalesFixture::setState(bahasa);
    AppState::instance().SesiNoUser = QStringLiteral("07");
    AppState::instance().SesiKodePerusahaan = QStringLiteral("01");
}

// Two items on an invoice of 3 and 2, and a cancelled invoice.
void books(Db &db)
{
    // Items A and B both take 10 as their first figure, and customer C1 is the customer that later
    // fills the name box as "Customer C1".
    addProduct(db, {"A", 10, 60});
    addProduct(db, {"B", 10, 30});
    addCustomer(db, "C1", 0);
    // Both invoices are stored through the store itself, so their lines carry the remaining
    // quantities the return window reads back.
    InvoiceStore store(db, salesSettings(1));
    QVERIFY(store.save(invoiceHeader(kInv), {invoiceLine("A", 3, 100), invoiceLine("B", 2, 50)}).ok());
    QVERIFY(store.save(invoiceHeader("01.24.00002"), {invoiceLine("A", 1, 100)}).ok());
    // Cancelling may raise a prompt, so one OK is queued in its own scope to let the cancel go
    // through silently.
    PrompterScope prompts;
    prompts->queue({Prompter::AnswerOk});
    QVERIFY(store.cancel("01.24.00002", QDate(2024, 3, 15), "", Rights::all()).ok());
}

// Mirrors a user typing the invoice number and the window copying it. SalinData gets the same
// number the box holds.
void takeOver(InvoiceRetur &w, const QString &no)
{
    w.TxtNoInvoice()->setText(no);
    w.SalinData(no);
}

// Opens a grid row, types a quantity and applies it.
bool typeQuantity(InvoiceRetur &w, int row, const QString &qty)
{
    // Returns what commitLine returns. After a refused quantity the row stays open, so callers run
    // cancelLine before the next step.
    w.editor()->openRow(row);
    w.editor()->txtQty()->setText(qty);
    return w.editor()->commitLine();
}

// With LUMERAK_SHOTS set to a folder, the screen as it stands is saved there
// as a picture, to look at what the user sees.
void shot(QWidget *w, const QString &name)
{
    // Without the variable nothing is drawn, so a normal run writes no files. The fixed size of
    // 1200 by 700 keeps pictures comparable.
    const QString dir = qEnvironmentVariable("LUMERAK_SHOTS");
    if (!dir.isEmpty()) {
        w->resize(1200, 700);
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

// Reads a grid cell as its formatted text, for example "3.00", so checks also cover the number
// format.
QString cell(InvoiceRetur &w, int row, int column) { return w.lines().cellText(row, column); }

// Every text the window told, one a line.
QString told(ScriptedPrompter &p)
{
    // Used as the failure message of QVERIFY2, so a save that leaves the window keying shows every
    // prompt it raised.
    QStringList out;
    for (const ScriptedPrompter::Asked &a : p.asked)
        out << a.text;
    return out.join('\n');
}
} // namespace

class TestReturnScreen : public QObject {
    Q_OBJECT
private slots:
    // Every test starts signed in in English with the fixed session user and company.
    void init() { signIn(); }

    // Each row gives rights and two lists of toolbar names. The Rights fields are set positionally
    // in the order the row names follow: view, add, edit, delete, print. Close is shown in every
    // row, and Edit is hidden even with all rights.
    void toolbarByRights_data()
    {
        QTest::addColumn<Rights>("rights");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        const QStringList all{"bttnAdd", "bttnDelete", "bttnFind", "bttnPrint", "bttnClose"};
        // With all rights the keying buttons (Ok, Cancel), the edit button and the payment, erase
        // and marker buttons are still hidden while browsing.
        QTest::newRow("all") << Rights::all() << all
                             << QStringList{"bttnEdit", "bttnOk", "bttnCancel", "bttnBayar", "bttnhapus", "bttnMarker"};
        QTest::newRow("view only") << Rights{true, false, false, false, false} << QStringList{"bttnFind", "bttnClose"}
                                   << QStringList{"bttnAdd", "bttnDelete", "bttnPrint", "bttnEdit"};
        QTest::newRow("add and edit") << Rights{false, true, true, false, false} << QStringList{"bttnAdd", "bttnClose"}
                                      << QStringList{"bttnDelete", "bttnFind", "bttnPrint", "bttnEdit"};
        QTest::newRow("delete and print") << Rights{false, false, false, true, true}
                                          << QStringList{"bttnDelete", "bttnPrint", "bttnClose"}
                                          << QStringList{"bttnAdd", "bttnFind", "bttnEdit"};
    }
    void toolbarByRights()
    {
        QFETCH(Rights, rights);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        LUMERAK_TEST_DB(tdb);
        auto w = makeScreen(tdb, rights);
        for (const QString &b : shown)
            QVERIFY2(shownButton(*w, qPrintable(b)), qPrintable(b));
        for (const QString &b : hidden)
            QVERIFY2(!shownButton(*w, qPrintable(b)), qPrintable(b));
        // New starts keying only when add is granted. With add, the proposed return number appears
        // at once and Add gives way to Ok and Cancel.
        w->New();
        QCOMPARE(w->keying(), rights.add);
        if (rights.add) {
            QCOMPARE(w->TxtReturID()->text(), QStringLiteral("000000000107"));
            QVERIFY(shownButton(*w, "bttnOk"));
            QVERIFY(shownButton(*w, "bttnCancel"));
            QVERIFY(!shownButton(*w, "bttnAdd"));
            w->Exit(); // drops the entry without a word
            QVERIFY(!w->keying());
        } else {
            // Without the add right New leaves the number box empty.
            QCOMPARE(w->TxtReturID()->text(), QString());
        }
    }

    // Each row gives a language code, the label texts in the order of the names listed in the
    // test, and the visible grid headers.
    void captionsInBothLanguages_data()
    {
        QTest::addColumn<QString>("bahasa");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("headers");
        QTest::newRow("EN") << "EN"
                            << QStringList{"Return No.", "Return Date", "Invoice No.", "Invoice Date", "Tax(%)",
                                           "Reason", "Notes", "Sub. Total :", "Discount :", "Net :", "Tax :"}
                            << QStringList{"Code", "I t e m  N a m e", "Qty", "Unit", "Unit Price", "Gross",
                                           "Discount", "TOTAL", "QTY @"};
        QTest::newRow("ID") << "ID"
                            << QStringList{"No. Retur", "Tgl. Retur", "No. Invoice", "Tgl. Invoice", "Pajak(%)",
                                           "Catatan", "Keterangan", "Sub. Total :", "Diskon :", "Netto :", "Pajak :"}
                            << QStringList{"Kode", "N a m a   I t e m", "Qty", "Satuan", "Harga @", "Bruto", "Diskom",
                                           "TOTAL", "QTY @"};
        // Only the exact code "ID" gives Indonesian. Lower-case "id" falls back to English, and
        // its row checks just the first two labels and the first header.
        QTest::newRow("id in small letters is English") << "id" << QStringList{"Return No.", "Return Date"}
                                                         << QStringList{"Code"};
    }
    void captionsInBothLanguages()
    {
        QFETCH(QString, bahasa);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, headers);
        signIn(bahasa);
        LUMERAK_TEST_DB(tdb);
        auto w = makeScreen(tdb);
        // The names pair up by position with the label texts. The loop runs over the row's label
        // count, so shorter rows check fewer labels.
        const char *names[] = {"LblOrder", "LblTgl", "LblNoInvoice", "LblTglInvoice", "LblPPN", "lblReason",
                               "LblKet", "lblSubTotal", "lblTotDisc", "LblNettoTotal", "LblJumPPN"};
        for (int i = 0; i < labels.size(); ++i)
            QCOMPARE(w->label(QLatin1String(names[i]))->text(), labels.at(i));
        QStringList shownHeaders;
        QTableView *grid = w->OrderGrid();
        // Hidden grid columns are skipped, so the header list holds only what the user sees.
        for (int c = 0; c < w->lines().columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                shownHeaders << w->lines().headerData(c, Qt::Horizontal).toString();
        const bool id = bahasa == "ID";
        // The line editor's captions are read after New. Its total caption reads "Total" in both
        // languages.
        w->New();
        QCOMPARE(w->editor()->Lblharga()->text(), id ? QString("Harga Satuan") : QString("Unit Price"));
        QCOMPARE(w->editor()->LblHrgTot()->text(), id ? QString("Bruto") : QString("Gross"));
        QCOMPARE(w->editor()->LblNetto()->text(), QString("Total"));
        if (headers.size() == 1)
            QCOMPARE(shownHeaders.first(), headers.first());
        else
            QCOMPARE(shownHeaders, headers);
    }

    // Walks one return from take-over to save. Invoice lines: A 3 at 100 and B 2 at 50, with tax
    // 10. That gives 300 + 100 = 400, plus 10% = 440.00.
    void invoiceTakenOverAndQuantitiesBounded()
    {
        LUMERAK_TEST_DB(tdb);
        Db &db = tdb.db();
        books(db);
        PrompterScope prompts;
        auto w = makeScreen(tdb);
        w->New();
        const QString number = w->TxtReturID()->text();
        takeOver(*w, kInv);
        // The take-over itself raises no prompt.
        QVERIFY(prompts->asked.isEmpty());
        QCOMPARE(w->lines().lineCount(), 2);
        QCOMPARE(cell(*w, 0, LineModel::ColKode), QStringLiteral("A"));
        QCOMPARE(cell(*w, 0, LineModel::ColQty), QStringLiteral("3.00"));
        QCOMPARE(cell(*w, 1, LineModel::ColQty), QStringLiteral("2.00"));
        // The return number proposed by New is not replaced when the invoice is copied in.
        QCOMPARE(w->TxtReturID()->text(), number); // the proposed number survives the take-over
        QCOMPARE(w->txtKodeCus()->currentText(), QStringLiteral("C1"));
        QCOMPARE(w->TxtNamaCus()->text(), QStringLiteral("Customer C1"));
        // The customer and tax come from the invoice and are locked: the combo is disabled and the
        // boxes are read-only.
        QVERIFY(!w->txtKodeCus()->isEnabled());
        QVERIFY(w->TxtNamaCus()->isReadOnly());
        QVERIFY(w->TxtPPN()->isReadOnly());
        QCOMPARE(w->TxtPPN()->text(), QStringLiteral("10"));
        QCOMPARE(w->txtJumTotal()->text(), QStringLiteral("440.00"));
        shot(w.get(), "return-taken-over");

        // Only the quantity is typed, up to what is left.
        w->editor()->openRow(0);
        QCOMPARE(w->editor()->txtQty()->text(), QStringLiteral("3.00")); // "#,##0.#0", as the grid
        QCOMPARE(w->editor()->TxtDis()->text(), QStringLiteral("0")); // no discount: a plain "0"
        QVERIFY(!w->editor()->txtQty()->isReadOnly());
        QVERIFY(w->editor()->txtHarga()->isReadOnly());
        QVERIFY(w->editor()->TxtDiskripsi()->isReadOnly());
        shot(w.get(), "return-line-open");
        // Typing reprices the open line at once: 2 × 100 = 200.00 gross, and 200 plus 10% gives
        // 220.00.
        w->editor()->txtQty()->setText("2"); // the line priced as it is typed
        QCOMPARE(w->editor()->TxtBru()->text(), QStringLiteral("200.00"));
        QCOMPARE(w->editor()->TxtHrgTot()->text(), QStringLiteral("220.00"));
        w->editor()->cancelLine();
        prompts->queue({Prompter::AnswerOk});
        // 4 is more than the 3 left of A, so the commit is refused with one prompt and the grid
        // keeps 3.00.
        QVERIFY(!typeQuantity(*w, 0, "4"));
        QCOMPARE(prompts->asked.size(), 1);
        QVERIFY(prompts->asked.first().text.contains("Qty is greater than the remaining qty ..."));
        QCOMPARE(cell(*w, 0, LineModel::ColQty), QStringLiteral("3.00"));
        w->editor()->cancelLine();
        QVERIFY(!typeQuantity(*w, 0, "1e3")); // not a plain number: told, nothing changes
        w->editor()->cancelLine();
        QCOMPARE(prompts->asked.size(), 2);
        // The second refusal tells the numeric message from the application state, not the
        // remaining-quantity one.
        QCOMPARE(prompts->lastText(), AppState::instance().PesanNumerik);
        QCOMPARE(cell(*w, 0, LineModel::ColQty), QStringLiteral("3.00"));
        QVERIFY(typeQuantity(*w, 0, "1"));
        // One of A: 100 plus 10% = 110.00. The total becomes 110 for A plus 2 × 50 × 1.1 = 110 for
        // B, which is 220.00.
        QCOMPARE(cell(*w, 0, LineModel::ColQty), QStringLiteral("1.00"));
        QCOMPARE(cell(*w, 0, LineModel::ColAmount), QStringLiteral("110.00"));
        QCOMPARE(w->txtJumTotal()->text(), QStringLiteral("220.00"));

        // "." sets the current line to 0; the row stays.
        w->OrderGrid()->setCurrentIndex(w->lines().index(1, 0));
        QKeyEvent dot(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
        QApplication::sendEvent(w->OrderGrid(), &dot);
        QCOMPARE(w->lines().lineCount(), 2);
        QCOMPARE(cell(*w, 1, LineModel::ColQty), QStringLiteral("0.00"));
        QCOMPARE(w->txtJumTotal()->text(), QStringLiteral("110.00"));

        // Three OKs cover the prompts Save may raise. If keying goes on, the failure shows what
        // was told.
        prompts->queue({Prompter::AnswerOk, Prompter::AnswerOk, Prompter::AnswerOk});
        w->Save();
        QVERIFY2(!w->keying(), qPrintable(told(*prompts)));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM InvoiceRetur WHERE ReturID = ?", {number}), 1);
        // Only A is stored with a quantity above zero; B was set to 0.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM InvoiceReturDetail WHERE ReturID = ? AND Qty > 0", {number}), 1);
        QCOMPARE(w->TxtReturID()->text(), number);
        // After saving, the window shows the stored return, one line, with its number kept.
        QCOMPARE(w->lines().lineCount(), 1); // the stored return shown

        // The next return is offered what is left: 2 of A, all of B.
        w->New();
        // Each New proposes a fresh number, not the one just saved.
        QVERIFY(w->TxtReturID()->text() != number);
        takeOver(*w, kInv);
        // A had 3 and 1 was returned, leaving 2. B's return was 0, so all 2 remain.
        QCOMPARE(cell(*w, 0, LineModel::ColQty), QStringLiteral("2.00"));
        QCOMPARE(cell(*w, 1, LineModel::ColQty), QStringLiteral("2.00"));

        // A stored number typed while keying: told, and the entry cancelled.
        prompts->asked.clear();
        prompts->queue({Prompter::AnswerOk});
        // setText alone does not check the number; the check runs in numberLeft, which stands for
        // leaving the box.
        w->TxtReturID()->setText(number);
        // Typed, not yet left: nothing happens (the box acts on leaving only).
        QVERIFY(w->keying());
        QVERIFY(prompts->asked.isEmpty());
        QCOMPARE(w->lines().lineCount(), 2);
        w->numberLeft();
        // A number already stored ends keying with the "already exists" message. The grid falls to
        // one line, as many as the saved return holds, while the invoice number stays.
        QVERIFY(!w->keying());
        QVERIFY(told(*prompts).contains(AppState::instance().PesanSudahAda));
        QCOMPARE(w->TxtNoInvoice()->text(), kInv);
        QCOMPARE(w->lines().lineCount(), 1);
    }

    // An unknown invoice number is passed over silently, leaving one blank line. A cancelled one
    // is told and also leaves the grid blank, yet keying goes on.
    void cancelledAndUnknownInvoices()
    {
        LUMERAK_TEST_DB(tdb);
        books(tdb.db());
        PrompterScope prompts;
        auto w = makeScreen(tdb);
        w->New();
        takeOver(*w, "NO-SUCH");
        QVERIFY(prompts->asked.isEmpty());
        QCOMPARE(w->lines().lineCount(), 1);
        QVERIFY(w->lines().line(0).isBlank());
        prompts->queue({Prompter::AnswerOk});
        takeOver(*w, "01.24.00002");
        QVERIFY(told(*prompts).contains("The Order  was canceled ..."));
        QVERIFY(w->lines().line(0).isBlank());
        QVERIFY(w->keying());
    }

    // Keying opens the invoice search and browsing opens the return search; each has its own first
    // criterion.
    void searches()
    {
        LUMERAK_TEST_DB(tdb);
        Db &db = tdb.db();
        books(db);
        PrompterScope prompts;
        auto w = makeScreen(tdb);
        // Keying: the invoice search; the cancelled invoice is not offered.
        w->New();
        w->openInvoiceSearch();
        QCOMPARE(w->txtKreteria()->itemText(0), QStringLiteral("Invoice Number"));
        // The criterion is typed in lower case and the value "c1" in lower case; the one match
        // still holds kInv in column 2.
        w->txtKreteria()->setEditText("customer names");
        w->txtValue()->setText("c1");
        w->cmdExecute();
        QCOMPARE(w->searchModel()->rowCount(), 1);
        QCOMPARE(w->searchModel()->index(0, 2).data().toString(), kInv);
        w->grdCari()->setCurrentIndex(w->searchModel()->index(0, 0));
        // Closing the search with a row selected takes that invoice over, bringing its two lines.
        w->cmdTutup();
        QCOMPARE(w->lines().lineCount(), 2);
        prompts->queue({Prompter::AnswerOk, Prompter::AnswerOk});
        w->Save();
        QVERIFY2(!w->keying(), qPrintable(told(*prompts)));
        const QString number = w->TxtReturID()->text();

        // Browsing: the return search; a quote or a "%" is searched as typed.
        w->Find();
        QCOMPARE(w->txtKreteria()->itemText(0), QStringLiteral("Return ID"));
        w->txtKreteria()->setEditText("Customer Code");
        // "%" finds nothing, so it is not a wildcard here. A lone quote also finds nothing and
        // raises no error.
        w->txtValue()->setText("%");
        w->cmdExecute();
        QCOMPARE(w->searchModel()->rowCount(), 0);
        w->txtValue()->setText("'");
        w->cmdExecute();
        QCOMPARE(w->searchModel()->rowCount(), 0);
        w->txtKreteria()->setEditText("Return Date");
        // 31 February does not exist, so the search stops with the "Invalid date formats" prompt.
        w->txtValue()->setText("31/02/2024");
        prompts->queue({Prompter::AnswerOk});
        w->cmdExecute();
        QVERIFY(prompts->lastText().startsWith("Invalid date formats"));
        // Today's date, in the application's date format, finds exactly the return saved above.
        w->txtValue()->setText(AppState::instance().formatDate(QDate::currentDate()));
        w->cmdExecute();
        QCOMPARE(w->searchModel()->rowCount(), 1);
        w->grdCari()->setCurrentIndex(w->searchModel()->index(0, 0));
        // Choosing the found return loads its number and its invoice into the window.
        w->cmdTutup();
        QCOMPARE(w->TxtReturID()->text(), number);
        QCOMPARE(w->TxtNoInvoice()->text(), kInv);
    }

    // Delete asks PesanHapus with OK and Cancel: Cancel keeps the return, OK
    // takes it back whole; without the delete right nothing is asked or changed.
    void deleteByRightAndAnswer_data()
    {
        QTest::addColumn<bool>("mayDelete");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("OK deletes") << true << int(Prompter::AnswerOk) << true;
        QTest::newRow("Cancel keeps") << true << int(Prompter::AnswerCancel) << false;
        QTest::newRow("no delete right") << false << int(Prompter::AnswerOk) << false;
    }

    void deleteByRightAndAnswer()
    {
        QFETCH(bool, mayDelete);
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        LUMERAK_TEST_DB(tdb);
        Db &db = tdb.db();
        books(db);
        PrompterScope prompts;
        // A first window saves a return of the whole invoice, so QtyRetur on the invoice adds up
        // to 3 + 2 = 5.
        auto keyer = makeScreen(tdb);
        keyer->New();
        takeOver(*keyer, kInv);
        keyer->Save();
        QVERIFY2(!keyer->keying(), qPrintable(told(*prompts)));
        const QString number = keyer->TxtReturID()->text();
        QCOMPARE(num(db, "SELECT SUM(QtyRetur) FROM InvoiceDetail WHERE NoInvoice = ?", {kInv}), 5.0);

        // Without the delete right, the window keeps view and print only.
        auto w = mayDelete ? makeScreen(tdb) : makeScreen(tdb, Rights{true, false, false, false, true});
        w->TxtReturID()->setText(number);
        prompts->asked.clear();
        // An answer is queued even without the right, so an empty asked list shows the window
        // asked nothing.
        prompts->queue({Prompter::Answer(answer)});
        w->Delete();
        if (mayDelete) {
            QCOMPARE(prompts->asked.size(), 1);
            QCOMPARE(prompts->asked.first().buttons, Prompter::OkCancel);
            QCOMPARE(prompts->asked.first().icon, Prompter::Question);
            QCOMPARE(prompts->lastText(), AppState::instance().PesanHapus);
        } else {
            QVERIFY(prompts->asked.isEmpty());
        }
        // A deletion removes the header and its detail lines and returns QtyRetur on the invoice
        // to 0. A kept return leaves all three untouched.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM InvoiceRetur WHERE ReturID = ?", {number}), deleted ? 0 : 1);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM InvoiceReturDetail WHERE ReturID = ?", {number}) == 0, deleted);
        QCOMPARE(num(db, "SELECT SUM(QtyRetur) FROM InvoiceDetail WHERE NoInvoice = ?", {kInv}), deleted ? 0.0 : 5.0);
        QVERIFY(!w->keying());
        // After a deletion the window is cleared to a blank line and an empty invoice number;
        // otherwise the return number stays shown.
        if (deleted) {
            QVERIFY(w->lines().line(0).isBlank());
            QCOMPARE(w->TxtNoInvoice()->text(), QString());
        } else {
            QCOMPARE(w->TxtReturID()->text(), number);
        }
    }

    void printedToPdf()
    {
        LUMERAK_TEST_DB(tdb);
        Db &db = tdb.db();
        books(db);
        PrompterScope prompts;
        auto w = makeScreen(tdb);
        w->New();
        takeOver(*w, kInv);
        // The reason is typed freely as "broken". The PDF check accepts it in either case.
        w->Combo1()->setEditText("broken");
        prompts->queue({Prompter::AnswerOk, Prompter::AnswerOk});
        w->Save();
        const QString number = w->TxtReturID()->text();
        QVERIFY(!w->keying());

        QList<ReportRequest> printed;
        // The printer is replaced by a capture, so Print records its request instead of printing.
        w->setPrinter([&](Db &, const ReportRequest &r) {
            printed << r;
            return true;
        });
        w->Print();
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed.first().reportName, QStringLiteral("InvoiceRetur"));
        QCOMPARE(printed.first().windowTitle, QStringLiteral("Sales Return"));

        QTemporaryDir dir;
        const QString pdf = dir.filePath("retur.pdf");
        // Renders the saved return straight to a PDF file; the result must be at least 1.
        QVERIFY(CetakLaporan::renderToPdf(db, SalesReturnStore::printRequest(number, true), pdf) >= 1);
        if (!qEnvironmentVariable("LUMERAK_SHOTS").isEmpty())
            QFile::copy(pdf, qEnvironmentVariable("LUMERAK_SHOTS") + QStringLiteral("/return.pdf"));
        QString error;
        // The PDF text is squeezed before matching, and a read error fails with its message.
        const QString text = squeezed(pdfText(pdf, &error));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(text.contains("Sales Return"), qPrintable(text));
        QVERIFY(text.contains(number));
        QVERIFY(text.contains(kInv));
        QVERIFY(text.contains("Customer C1"));
        QVERIFY(text.contains("BROKEN") || text.contains("broken"));
        // A was returned whole: 3 × 110.00 = 330.00.
        QVERIFY(text.contains("330.00")); // 3 x 110.00 of A
        // Without the print right the window prints nothing.
        auto viewer = makeScreen(tdb, Rights{true, false, false, false, false});
        viewer->setPrinter([&](Db &, const ReportRequest &r) {
            printed << r;
            return true;
        });
        viewer->TxtReturID()->setText(number);
        viewer->Print();
        QCOMPARE(printed.size(), 1);
    }
};

// Runs the tests with a full application object, which the widgets and key events need.
QTEST_MAIN(TestReturnScreen)
#include "tst_returnscreen.moc"
