// LUMERAK_BOTH_ENGINES
// A sales window's save or cancel behind a row another workstation holds
// (PostgreSQL): told after its wait in a box of Retry and Cancel, never
// Ignore. Cancel gives the whole unit up: nothing written, every balance as
// before, the entry left as typed in the window (also in the receipt dialog
// and the delivery, which end their entry after an Abort) and nothing more
// said. Retry once the row is let go stores it, once.
#include "core/AppPaths.h"
#include "core/UnitOfWork.h"
#include "sales/Bayar.h"
#include "sales/BayarInvoice.h"
#include "sales/Billing.h"
#include "sales/SalesDeliver.h"
#include "sales/SalesOrder.h"
#include "tests/sales/HandOverFixture.h"
#include "tests/sales/ReceiptFixture.h"
#include "tests/sales/SalesFixture.h"
#include "tests/support/HeldRows.h"
#include "tests/support/TestDatabase.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Every figure and row a sales window's unit can write.
QString books(Db &db)
{
    // Each query's rows become part of one text, so a call before a command and a call after it
    // compare equal only when the unit wrote no row and moved no figure. The COUNT queries cover
    // tables whose rows matter only by how many there are.
    return figuresAtCents(db, {"SELECT KodeCus, SaldoAkhir FROM Customer ORDER BY KodeCus",
                               "SELECT KodeBrg, OnHand, OnOrder FROM Produk ORDER BY KodeBrg",
                               "SELECT RekID, SaldoAkhir FROM Bank ORDER BY RekID",
                               "SELECT NoInvoice, Total, Bayar, Saldo, CANCELED, PAID, TAKE FROM Invoice ORDER BY NoInvoice",
                               "SELECT NoInvoice, NoUrutNota, ItemAmbil FROM InvoiceDetail ORDER BY NoInvoice, NoUrutNota",
                               "SELECT NoSO, Bayar, CANCELED, NoteCANCELED FROM SalesOrder ORDER BY NoSO",
                               "SELECT 'BKM', COUNT(*) FROM BKM",
                               "SELECT 'InvoiceBayar', COUNT(*) FROM InvoiceBayar",
                               "SELECT 'Collected', COUNT(*) FROM Collected",
                               "SELECT 'Persediaan', COUNT(*) FROM Persediaan"});
}

// The scalar is read as a double and rounded to whole cents, so a balance of 2,000 comes back as
// 200000. Exact compares then work on integers, not doubles.
qint64 cents(Db &db, const QString &sql, const QVariantList &values = {})
{
    return qRound64(Db::toDouble(db.scalar(sql, values)) * 100);
}

// A COUNT(*) or other whole number, read as an integer.
qint64 rows(Db &db, const QString &sql, const QVariantList &values = {})
{
    return db.scalar(sql, values).toLongLong();
}

// Keys one line through a document window's line editor into its empty last row.
template <typename Window> bool keyLine(Window &w, const QString &code, const QString &qty)
{
    // The editor always keeps one empty row at the end, so lineCount() - 1 is the row a new line
    // goes into. The code's lookup runs before the quantity is set, as it would from the keyboard.
    // The result is whether the editor took the line.
    FrameIsiBarang *e = w.editor();
    e->openRow(w.lines().lineCount() - 1);
    e->TxtKodeBrg()->setEditText(code);
    e->itemLookUp();
    e->txtQty()->setText(qty);
    return e->commitLine();
}

// A window with an entry keyed, and the command that runs its unit.
class Entry {
public:
    // Each window kind keeps its own checks; the test only calls command() and compares the texts
    // these return with an empty QString.
    virtual ~Entry() = default;
    virtual void command() = 0;
    // What differs from the entry as it was keyed (empty: all of it there).
    virtual QString keptAsTyped() = 0;
    // What differs from the entry stored once and shown as stored.
    virtual QString storedOnce(Db &db) = 0;
    // The number of the document the entry holds already, where it has one.
    virtual QString heldNumber() const { return QString(); }
    // Passed to toldOnceAsConflict, so confirmations the command asks before its unit runs are set
    // apart from the conflict box itself. InvoiceCancel and OrderCancel set 1 for their "Are you
    // sure" question.
    int questions = 0; // the command's own questions before its unit
};

// With nothing off, the join is an empty string, which is what every QCOMPARE against QString()
// expects.
QString differs(const QStringList &off) { return off.join(QStringLiteral("; ")); }

// A new sales invoice for C002 of two products, A1 and D3.
class Sale : public Entry {
public:
    // A1's on-hand is read before anything is keyed, so storedOnce can expect it to drop by
    // exactly the 2 sold (200 cents). The number is read only after both lines are keyed, once the
    // window has given the new invoice its number.
    explicit Sale(TestDatabase &t)
        : w(std::make_unique<Billing>(
              ScreenContext{&t.db(), Rights::all(), QStringLiteral("T03"), QStringLiteral("Sales Invoice")}))
    {
        onHand = cents(t.db(), QStringLiteral("SELECT COALESCE(OnHand, 0) FROM Produk WHERE KodeBrg = 'A1'"));
        w->Load();
        w->New();
        w->txtKodeCus()->setEditText(QStringLiteral("C002"));
        w->CariCustomer();
        keyLine(*w, QStringLiteral("A1"), QStringLiteral("2"));
        keyLine(*w, QStringLiteral("D3"), QStringLiteral("1"));
        number = w->TxtNoInvoice()->text();
    }
    void command() override { w->Save(); }
    QString keptAsTyped() override
    {
        QStringList off;
        // keying() false means the window went back to browsing, which after a give-up would mean
        // the entry was dropped.
        if (!w->keying())
            off << QStringLiteral("browsing");
        // An empty number is a difference too, so a window that never numbered the entry cannot
        // pass.
        if (w->TxtNoInvoice()->text() != number || number.isEmpty())
            off << QStringLiteral("number ") + w->TxtNoInvoice()->text();
        if (w->TxtNamaCus()->text() != QLatin1String("Budi O'Hara"))
            off << QStringLiteral("customer ") + w->TxtNamaCus()->text();
        if (w->lines().lines().size() != 2)
            off << QStringLiteral("lines %1").arg(w->lines().lines().size());
        return differs(off);
    }
    QString storedOnce(Db &db) override
    {
        QStringList off;
        if (w->keying())
            off << QStringLiteral("still keying");
        if (rows(db, QStringLiteral("SELECT COUNT(*) FROM Invoice")) != 1)
            off << QStringLiteral("invoices %1").arg(rows(db, QStringLiteral("SELECT COUNT(*) FROM Invoice")));
        if (rows(db, QStringLiteral("SELECT COUNT(*) FROM InvoiceDetail WHERE NoInvoice = ?"), {number}) != 2)
            off << QStringLiteral("lines stored");
        const qint64 total = cents(db, QStringLiteral("SELECT Total FROM Invoice WHERE NoInvoice = ?"), {number});
        // The balance must equal the new invoice's total, which holds only while C002 had nothing
        // owing before this sale. A zero total is refused as well, so an empty invoice cannot
        // pass.
        if (total <= 0 || cents(db, QStringLiteral("SELECT SaldoAkhir FROM Customer WHERE KodeCus = 'C002'")) != total)
            off << QStringLiteral("the customer's balance is not the invoice's %1").arg(total);
        if (cents(db, QStringLiteral("SELECT OnHand FROM Produk WHERE KodeBrg = 'A1'")) != onHand - 200)
            off << QStringLiteral("A1 on hand");
        return differs(off);
    }

    std::unique_ptr<Billing> w;
    QString number;
    qint64 onHand = 0;
};

// The cancel of a stored sales invoice of C002, with a note.
class InvoiceCancel : public Sale {
public:
    // The invoice is saved here, before any row is held, so the command under test is only the
    // cancel.
    explicit InvoiceCancel(TestDatabase &t) : Sale(t)
    {
        w->Save();
        // The cancel frame open, the note typed.
        w->findChild<QToolButton *>(QStringLiteral("bttnDelete"))->click();
        w->txtKetBatalin()->setText(note);
        questions = 1; // "Are you sure to Process ..."
    }
    // The cancel runs from the frame's own button, not the toolbar's delete.
    void command() override { w->CmdBatalin()->click(); }
    QString keptAsTyped() override
    {
        QStringList off;
        if (w->FrameCancel()->isHidden())
            off << QStringLiteral("the cancel frame closed");
        if (w->txtKetBatalin()->text() != note)
            off << QStringLiteral("note ") + w->txtKetBatalin()->text();
        if (w->TxtNoInvoice()->text() != number)
            off << QStringLiteral("number ") + w->TxtNoInvoice()->text();
        return differs(off);
    }
    QString storedOnce(Db &db) override
    {
        QStringList off;
        if (!w->FrameCancel()->isHidden())
            off << QStringLiteral("the cancel frame open");
        if (!Db::toBool(db.scalar(QStringLiteral("SELECT CANCELED FROM Invoice WHERE NoInvoice = ?"), {number})))
            off << QStringLiteral("not cancelled");
        // After the cancel the customer owes nothing again: the sale's total has come back off the
        // balance.
        if (cents(db, QStringLiteral("SELECT SaldoAkhir FROM Customer WHERE KodeCus = 'C002'")) != 0)
            off << QStringLiteral("the customer still owes");
        return differs(off);
    }
    const QString note = QStringLiteral("wrong customer");
};

// The cancel of a stored sales order of C002, with a note.
class OrderCancel : public Entry {
public:
    // The order is keyed with one line of A1 and saved before the cancel frame opens. Only the
    // cancel runs while the order's row is held.
    explicit OrderCancel(TestDatabase &t)
        : w(std::make_unique<SalesOrder>(
              ScreenContext{&t.db(), Rights::all(), QStringLiteral("T01"), QStringLiteral("Sales Order")}))
    {
        w->Load();
        w->New();
        w->txtKodeCus()->setEditText(QStringLiteral("C002"));
        w->CariCustomer();
        keyLine(*w, QStringLiteral("A1"), QStringLiteral("2"));
        number = w->TxtNoSalesOrder()->text();
        w->Save();
        // The cancel frame open, the note typed.
        w->bttnBatal()->click();
        w->txtKetBatalin()->setText(note);
        questions = 1; // "Are you sure to Process ..."
    }
    // A successful cancel leaves a cancellation notice as a preview dialog child of the window. It
    // is deleted here so it does not outlive the test row.
    ~OrderCancel() override { qDeleteAll(w->findChildren<QPrintPreviewDialog *>()); }
    // This case's held statement has no values of its own, so the test keys it by this order
    // number.
    QString heldNumber() const override { return number; }
    void command() override { w->CmdBatalin()->click(); }
    QString keptAsTyped() override
    {
        QStringList off;
        if (w->FrameCancel()->isHidden())
            off << QStringLiteral("the cancel frame closed");
        if (w->txtKetBatalin()->text() != note)
            off << QStringLiteral("note ") + w->txtKetBatalin()->text();
        // A notice after a cancel that gave up would be the window saying more than the box did.
        if (!w->findChildren<QPrintPreviewDialog *>().isEmpty())
            off << QStringLiteral("a cancellation notice");
        return differs(off);
    }
    QString storedOnce(Db &db) override
    {
        QStringList off;
        if (!w->FrameCancel()->isHidden())
            off << QStringLiteral("the cancel frame open");
        if (!Db::toBool(db.scalar(QStringLiteral("SELECT CANCELED FROM SalesOrder WHERE NoSO = ?"), {number})))
            off << QStringLiteral("not cancelled");
        if (Db::toText(db.scalar(QStringLiteral("SELECT NoteCANCELED FROM SalesOrder WHERE NoSO = ?"), {number})) != note)
            off << QStringLiteral("the note");
        return differs(off);
    }
    std::unique_ptr<SalesOrder> w;
    QString number;
    const QString note = QStringLiteral("customer's change");
};

// A customer receipt voucher paying invoice I2 (2,000) of C01 into cash 101.
class Receipt : public Entry {
public:
    explicit Receipt(TestDatabase &t)
        : w(std::make_unique<BayarInvoice>(
              ScreenContext{&t.db(), Rights::all(), QStringLiteral("T04"), QStringLiteral("Customer Receipt")}))
    {
        w->Load();
        // The toolbar's New, payment method, account and invoice are set in the order a user
        // would, and each lookup runs after its field is filled.
        w->toolbar()->button(ScreenToolbar::New)->click();
        w->TxtCaraBayar()->setCurrentText(QStringLiteral("CASH"));
        w->paymentMethodStep();
        w->TxtRekening()->setCurrentText(QStringLiteral("101"));
        w->accountLookUp();
        w->documentBox()->setText(QStringLiteral("I2"));
        w->invoiceLookUp();
        w->bttnAddLine()->click();
        number = w->txtNoBukti()->text();
    }
    void command() override { w->toolbar()->button(ScreenToolbar::Save)->click(); }
    QString keptAsTyped() override
    {
        QStringList off;
        if (w->mode() != DocumentScreen::NewDocument)
            off << QStringLiteral("mode %1").arg(int(w->mode()));
        if (w->txtNoBukti()->text() != number)
            off << QStringLiteral("number ") + w->txtNoBukti()->text();
        // The total must be 2,000, invoice I2's whole amount (200000 cents).
        if (w->OrderGrid()->rowCount() != 2 || qRound64(w->TotalBayar() * 100) != 200000)
            off << QStringLiteral("lines %1, total %2").arg(w->OrderGrid()->rowCount()).arg(w->TotalBayar());
        return differs(off);
    }
    QString storedOnce(Db &db) override
    {
        QStringList off;
        if (w->mode() != DocumentScreen::Browse)
            off << QStringLiteral("still keying");
        // One voucher in BKM and one line under this voucher's number in InvoiceBayar, so a Retry
        // that stored twice is caught.
        if (rows(db, QStringLiteral("SELECT COUNT(*) FROM BKM")) != 1 ||
            rows(db, QStringLiteral("SELECT COUNT(*) FROM InvoiceBayar WHERE NoBKM = ?"), {number}) != 1)
            off << QStringLiteral("receipts stored");
        // The expected 1,000 is 3,000 less the 2,000 paid. This is the same starting balance the
        // dialog case's 2,400 implies (3,000 less 600).
        if (cents(db, QStringLiteral("SELECT SaldoAkhir FROM Customer WHERE KodeCus = 'C01'")) != 100000)
            off << QStringLiteral("C01's balance");
        // Cash 101 ends at 2,100 once the 2,000 is paid in.
        if (cents(db, QStringLiteral("SELECT SaldoAkhir FROM Bank WHERE RekID = '101'")) != 210000)
            off << QStringLiteral("cash 101");
        return differs(off);
    }
    std::unique_ptr<BayarInvoice> w;
    QString number;
};

// The receipt dialog of invoice I1 (1,000) of C01: the balance proposed.
class ReceiptDialog : public Entry {
public:
    // The spy is attached as the dialog is built, so any finished() the save emits is counted.
    explicit ReceiptDialog(TestDatabase &t)
        : w(std::make_unique<Bayar>(t.db(), ReceiptStore::Kind::Bayar, QStringLiteral("I1"), QStringLiteral("C01"),
                                    QStringLiteral("TOKO ABADI"), Rights::all())),
          ended(w.get(), &QDialog::finished)
    {
        // 600 replaces the proposed balance, so a dialog that refilled its amount would show in
        // keptAsTyped.
        w->txtDibayar()->setText(QStringLiteral("600"));
    }
    void command() override { w->bttnSave()->click(); }
    QString keptAsTyped() override
    {
        QCoreApplication::processEvents(); // a close the save asked for comes now
        QStringList off;
        // Any finished() means the dialog ended its entry after the box's Cancel.
        if (!ended.isEmpty())
            off << QStringLiteral("the dialog closed");
        if (w->saved())
            off << QStringLiteral("saved");
        if (w->bttnSave()->isHidden())
            off << QStringLiteral("no Save");
        if (w->txtDibayar()->text() != QLatin1String("600"))
            off << QStringLiteral("amount ") + w->txtDibayar()->text();
        return differs(off);
    }
    QString storedOnce(Db &db) override
    {
        QStringList off;
        if (!w->saved())
            off << QStringLiteral("not saved");
        if (rows(db, QStringLiteral("SELECT COUNT(*) FROM BKM")) != 1)
            off << QStringLiteral("receipts stored");
        // 3,000 less the 600 typed leaves 2,400 (240000 cents).
        if (cents(db, QStringLiteral("SELECT SaldoAkhir FROM Customer WHERE KodeCus = 'C01'")) != 240000)
            off << QStringLiteral("C01's balance");
        return differs(off);
    }
    std::unique_ptr<Bayar> w;
    QSignalSpy ended;
};

// A delivery of 2 of invoice line 1 (A1) and all of the rest.
class Delivery : public Entry {
public:
    // The screen is built and its hand-over started from the shared fixture; then row 0 gets
    // quantity 2 and a note.
    explicit Delivery(TestDatabase &t) : w(makeHandOverScreen<SalesDeliver>(t, "T02", "Sales Delivering"))
    {
        startHandOver(*w);
        editLine(*w, 0, QStringLiteral("2"));
        w->TxtCatatanDO()->setText(note);
        number = w->TxtNoDo()->text();
    }
    void command() override { w->Save(); }
    QString keptAsTyped() override
    {
        QStringList off;
        if (!w->keying())
            off << QStringLiteral("browsing");
        if (w->TxtNoDo()->text() != number || number.isEmpty())
            off << QStringLiteral("number ") + w->TxtNoDo()->text();
        if (cell(*w, 0, 4) != QLatin1String("2"))
            off << QStringLiteral("line 1 ") + cell(*w, 0, 4);
        if (w->TxtCatatanDO()->text() != note)
            off << QStringLiteral("note ") + w->TxtCatatanDO()->text();
        return differs(off);
    }
    QString storedOnce(Db &db) override
    {
        QStringList off;
        if (w->keying())
            off << QStringLiteral("still keying");
        if (rows(db, QStringLiteral("SELECT COUNT(*) FROM Collected")) != 1)
            off << QStringLiteral("deliveries stored");
        if (cents(db, QStringLiteral("SELECT ItemAmbil FROM InvoiceDetail WHERE NoInvoice = ? AND NoUrutNota = 1"),
                  {kInv}) != 200)
            off << QStringLiteral("line 1 delivered");
        return differs(off);
    }
    std::unique_ptr<SalesDeliver> w;
    QString number;
    const QString note = QStringLiteral("to the gate");
};

struct Case {
    const char *name;
    // Runs before LUMERAK_TEST_DB opens the database, so it can set process-wide state the windows
    // read.
    std::function<void()> state;
    // Fills the freshly opened database with the rows the case needs.
    std::function<void(Db &)> books;
    // Builds the window and keys its entry.
    std::function<std::unique_ptr<Entry>(TestDatabase &)> open;
    const char *held; // what the other workstation writes and keeps, by key
    QVariantList heldValues; // none: the entry's own document number
};

// Turns a concrete entry's constructor into the one signature Case::open needs.
template <typename E> std::unique_ptr<Entry> opened(TestDatabase &t) { return std::make_unique<E>(t); }

const QList<Case> &cases()
{
    // Built once and kept for the process, because the data function and every test row index into
    // it. Each held statement sets a column to itself, so it changes no figure, yet the other
    // connection still takes the row lock on the one row it matches.
    static const QList<Case> list{
        {"a sale behind its customer", [] { SalesFixture::setState(); }, SalesFixture::book, opened<Sale>,
         "UPDATE Customer SET SaldoAkhir = SaldoAkhir WHERE KodeCus = ?", {QStringLiteral("C002")}},
        {"a sale behind one of its products", [] { SalesFixture::setState(); }, SalesFixture::book, opened<Sale>,
         "UPDATE Produk SET OnHand = OnHand WHERE KodeBrg = ?", {QStringLiteral("D3")}},
        {"an invoice's cancel behind its customer", [] { SalesFixture::setState(); }, SalesFixture::book,
         opened<InvoiceCancel>, "UPDATE Customer SET SaldoAkhir = SaldoAkhir WHERE KodeCus = ?", {QStringLiteral("C002")}},
        {"an order's cancel behind the order",
         [] {
             SalesFixture::setState();
             // The order cancel prints a cancellation notice, which needs the report folder
             // pointed at the report sources.
             AppState::instance().FolderReport = AppPaths::sourceReportRoot(); // the cancellation notice
         },
         SalesFixture::book, opened<OrderCancel>,
         "UPDATE SalesOrder SET Ket = Ket WHERE NoSO = ?", {}},
        {"a receipt behind its customer", [] { ReceiptFixture::setState(); }, ReceiptFixture::books, opened<Receipt>,
         "UPDATE Customer SET SaldoAkhir = SaldoAkhir WHERE KodeCus = ?", {QStringLiteral("C01")}},
        {"the receipt dialog behind its customer", [] { ReceiptFixture::setState(); }, ReceiptFixture::books,
         opened<ReceiptDialog>, "UPDATE Customer SET SaldoAkhir = SaldoAkhir WHERE KodeCus = ?", {QStringLiteral("C01")}},
        {"a delivery behind one of its products", [] { SalesFixture::setState(); },
         [](Db &db) { bookHandOverInvoice(db, true); }, opened<Delivery>,
         "UPDATE Produk SET OnOrder = OnOrder WHERE KodeBrg = ?", {QStringLiteral("A1")}},
    };
    return list;
}

} // namespace

class TestHeldRowAnswers : public QObject {
    Q_OBJECT
private slots:
    void cancelThenRetry_data()
    {
        // Rows carry only an index into cases(), and each is named by its case.
        QTest::addColumn<int>("index");
        for (int i = 0; i < cases().size(); ++i)
            QTest::newRow(cases()[i].name) << i;
    }
    void cancelThenRetry()
    {
        QFETCH(int, index);
        const Case &c = cases()[index];
        // The state must be set before LUMERAK_TEST_DB opens the database.
        c.state();
        LUMERAK_TEST_DB(t);
        // Only PostgreSQL holds a row for another connection, so the other engine skips each row.
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the server's row locks");
        Db &db = t.db();
        c.books(db);
        // The prompter stays installed for this scope and answers the conflict box with its
        // give-up choice.
        PrompterInstalled<ConflictAnswers> box(ConflictAnswers::Plan::GiveUp);
        auto entry = c.open(t);
        // The entry must be fully keyed before anything is held, or the later compare would prove
        // nothing.
        QCOMPARE(entry->keptAsTyped(), QString());
        box->asked.clear(); // what keying it asked
        // Taken after keying and before the row is held, so it is exactly what a give-up must
        // leave.
        const QString before = books(db);
        // The other workstation runs on its own connection to the same database and keeps its
        // transaction open, holding the row. With no values of its own, the case is keyed by the
        // entry's document number.
        HeldRow held(t.dsnName(), QLatin1String(c.held),
                     c.heldValues.isEmpty() ? QVariantList{entry->heldNumber()} : c.heldValues);
        // The held statement must match exactly one row. If it matched none, nothing would be
        // locked and the compares below would pass without any wait.
        QCOMPARE(held.rows(), 1);

        // The box's way out: nothing written, the entry as typed, nothing more said.
        entry->command();
        // The whole unit was given up, so every figure and count reads as before.
        QCOMPARE(books(db), before);
        QCOMPARE(entry->keptAsTyped(), QString());
        // The box came up once, as a conflict offering Retry and Cancel, and nothing was asked
        // after it.
        QCOMPARE(box->toldOnceAsConflict(entry->questions), QString());

        // Pressed again, Retry once the other workstation has let the row go: stored once.
        box->retryOnceFree(held);
        entry->command();
        // Stored once: a unit kept from the first attempt and written again would double the
        // counts checked here.
        QCOMPARE(entry->storedOnce(db), QString());
        QCOMPARE(box->toldOnceAsConflict(entry->questions), QString());
    }
};

// The windows need a full QApplication, so the GUI main is used.
QTEST_MAIN(TestHeldRowAnswers)
#include "tst_heldrowanswers.moc"
