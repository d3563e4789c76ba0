// The purchase-return window driven through its widgets: the toolbar by the
// window's rights (denied commands grey, and refused again when pressed), the
// captions in both languages, a purchase invoice taken over batch by batch
// with what is left, quantities bounded by what is left and "." setting a line
// to 0, the save's checks and messages, the save and the delete through the
// window, the two searches, and the print.
#include "purchasing/FakturRetur.h"
#include "report/CetakLaporan.h"
#include "tests/purchasing/PurchaseBooks.h"
#include "tests/sales/SalesFixture.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WindowLook.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

void signIn(const QString &bahasa = QStringLiteral("EN"))
{
    SalesFixture::setState(bahasa);
    AppState &a = AppState::instance();
    a.SesiNoUser = QStringLiteral("07");
    a.SesiKodePerusahaan = QStringLiteral("01");
    a.SesiKodeCabang = QStringLiteral("01");
    a.TipePPNBeli = 2;
    a.JudulPesan = AppState::productName();
}

std::unique_ptr<FakturRetur> makeScreen(TestDatabase &tdb, Rights rights = Rights::all())
{
    auto w = std::make_unique<FakturRetur>(
        ScreenContext{&tdb.db(), rights, QStringLiteral("T08"), QStringLiteral("Purchases Return")});
    w->Load();
    return w;
}

// Two boxes of 12 of A at 1,200 a box and 3 of the service S at 50, tax 10% added.
QString books(Db &db)
{
    addProduct(db, {"A", 0, 0});
    addProduct(db, {"S", 0, 0, 1, true});
    addSupplier(db, "V1");
    return buy(db, {purchaseLine("A", 2, 1200, 0, "BOX", 12), purchaseLine("S", 3, 50)});
}

void takeOver(FakturRetur &w, const QString &no)
{
    w.TxtNoPO()->setText(no);
    w.SalinData(no);
}

// Opens a grid row, types a quantity and applies it.
bool typeQuantity(FakturRetur &w, int row, const QString &qty)
{
    w.editor()->openRow(row);
    w.editor()->txtQty()->setText(qty);
    const bool taken = w.editor()->commitLine();
    w.editor()->cancelLine();
    return taken;
}

QString cell(FakturRetur &w, int row, int column) { return w.lines().cellText(row, column); }

// Every text the window told, one a line.
QString told(ScriptedPrompter &p)
{
    QStringList out;
    for (const ScriptedPrompter::Asked &a : p.asked)
        out << a.text;
    return out.join('\n');
}

// With LUMERAK_SHOTS set to a folder, the window as it stands is saved there
// as a picture at a laptop's screen size.
void shot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("LUMERAK_SHOTS");
    if (!dir.isEmpty()) {
        w->resize(1366, 768);
        w->show();
        QCoreApplication::processEvents();
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

// What a return moves and its delete brings back.
QStringList figures(Db &db)
{
    QStringList out;
    QSqlQuery q = db.query(QStringLiteral("SELECT ID, QtySisa, QtyRetur FROM FakturDetail ORDER BY ID"));
    while (q.next())
        out << QStringLiteral("batch %1: %2 %3").arg(q.value(0).toString()).arg(cents(Db::toDouble(q.value(1))))
                   .arg(cents(Db::toDouble(q.value(2))));
    out << QStringLiteral("A on hand %1").arg(cents(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'A'")));
    out << QStringLiteral("invoice %1 %2").arg(cents(num(db, "SELECT Bayar FROM Faktur"))).arg(cents(num(db, "SELECT Saldo FROM Faktur")));
    out << QStringLiteral("vendor %1").arg(cents(num(db, "SELECT SaldoAkhir FROM Supplier WHERE KodeSup = 'V1'")));
    out << QStringLiteral("returns %1").arg(count(db, "SELECT COUNT(*) FROM FakturRetur"));
    return out;
}

bool usable(FakturRetur &w, const char *name)
{
    auto *b = w.findChild<QToolButton *>(QLatin1String(name));
    return b && !b->isHidden() && b->isEnabled();
}
bool grey(FakturRetur &w, const char *name)
{
    auto *b = w.findChild<QToolButton *>(QLatin1String(name));
    return b && !b->isHidden() && !b->isEnabled();
}

} // namespace

class TestPurchaseReturnScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { signIn(); } // the tables of cases read the messages
    void init() { signIn(); }

    // Each command by the window's own rights: shown usable, or a grey
    // caption; pressed anyway (the handler), a denied one does nothing.
    void rights_data()
    {
        QTest::addColumn<Rights>("rights");
        QTest::newRow("all") << Rights::all();
        QTest::newRow("view only") << Rights{true, false, false, false, false};
        QTest::newRow("add only") << Rights{false, true, false, false, false};
        QTest::newRow("delete and print") << Rights{false, false, false, true, true};
    }
    void rights()
    {
        QFETCH(Rights, rights);
        LUMERAK_TEST_DB(tdb);
        Db &db = tdb.db();
        const QString inv = books(db);
        PrompterScope prompts;
        // One stored return to delete and print.
        {
            auto maker = makeScreen(tdb);
            maker->New();
            takeOver(*maker, inv);
            maker->Save();
            QVERIFY2(!maker->keying(), qPrintable(told(*prompts)));
        }
        const QString number = QStringLiteral("000000000107");
        QCOMPARE(count(db, "SELECT COUNT(*) FROM FakturRetur WHERE NoFaktur = ?", {number}), 1);

        auto w = makeScreen(tdb, rights);
        const std::pair<const char *, bool> commands[] = {
            {"bttnAdd", rights.add}, {"bttnDelete", rights.hapus}, {"bttnFind", rights.view}, {"bttnPrint", rights.print}};
        for (const auto &[name, allowed] : commands)
            QVERIFY2(allowed ? usable(*w, name) : grey(*w, name), name);
        QVERIFY(usable(*w, "bttnClose"));
        QVERIFY(!usable(*w, "bttnEdit") && !grey(*w, "bttnEdit")); // a stored return is never changed

        int printed = 0;
        w->setPrinter([&](Db &, const ReportRequest &) { return ++printed > 0; });
        w->TxtNoFaktur()->setText(number);
        w->numberLeft();
        QCOMPARE(w->takenInvoice(), QString()); // shown, not taken
        QCOMPARE(w->TxtNoPO()->text(), inv);
        prompts->asked.clear();
        w->Print();
        QCOMPARE(printed, rights.print ? 1 : 0);
        w->Find();
        QCOMPARE(!w->frmCari()->isHidden(), rights.view);
        w->frmCari()->hide();
        w->Delete(); // OK to PesanHapus, Yes to the second question
        QCOMPARE(count(db, "SELECT COUNT(*) FROM FakturRetur WHERE NoFaktur = ?", {number}), rights.hapus ? 0 : 1);
        if (!rights.hapus)
            QVERIFY(prompts->asked.isEmpty());
        w->New();
        QCOMPARE(w->keying(), rights.add);
        if (rights.add) {
            // The next number of the user's series: the first again once the return went.
            QCOMPARE(w->TxtNoFaktur()->text(), rights.hapus ? number : QStringLiteral("000000000207"));
            QVERIFY(usable(*w, "bttnOk") && usable(*w, "bttnCancel"));
            QVERIFY(!usable(*w, "bttnAdd") && !usable(*w, "bttnPrint"));
            w->Exit(); // drops the entry without a word
            QVERIFY(!w->keying());
        }
    }

    void captionsInBothLanguages_data()
    {
        QTest::addColumn<QString>("bahasa");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("EN") << "EN"
                            << QStringList{"Return No.", "Return Date", "P.O. Number", "P.O. Date", "Vendor", "Tax",
                                           "Notes", "Sub. Total :", "Tax :", "Total :"};
        QTest::newRow("ID") << "ID"
                            << QStringList{"No. Retur", "Tgl. Retur", "No. P.O.", "P.O. Date", "Suplier", "Pajak",
                                           "Catatan", "Sub. Total :", "Pajak", "Total"};
        QTest::newRow("id in small letters is English") << "id" << QStringList{"Return No.", "Return Date"};
    }
    void captionsInBothLanguages()
    {
        QFETCH(QString, bahasa);
        QFETCH(QStringList, labels);
        signIn(bahasa);
        LUMERAK_TEST_DB(tdb);
        auto w = makeScreen(tdb);
        const char *names[] = {"LblOrder", "LblTglRetur", "LblNoPO", "LblPajak", "LblKodeSup", "lblVATPo",
                               "lblKet", "lblSubTotal", "LblJumPPN", "lblTotal"};
        for (int i = 0; i < labels.size(); ++i)
            QCOMPARE(w->label(QLatin1String(names[i]))->text(), labels.at(i));
        const bool id = bahasa == "ID";
        QCOMPARE(w->lines().headerData(0, Qt::Horizontal).toString(), id ? QString("Kode") : QString("Code"));
        // The grid's price, gross, discount, total and pieces by the return's own captions.
        const QStringList grid = id ? QStringList{"Harga @", "Bruto", "Diskon", "Total", "QTY @"}
                                    : QStringList{"Price", "Gross", "Discount", "Total", "QTY @"};
        const int columns[] = {LineModel::ColHarga, LineModel::ColGross, LineModel::ColDisc, LineModel::ColAmount,
                               LineModel::ColMerk};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(w->lines().headerData(columns[i], Qt::Horizontal).toString(), grid.at(i));
        QCOMPARE(w->searchModel()->headerData(2, Qt::Horizontal).toString(),
                 id ? QString("No. Retur.") : QString("Return Number"));
        QCOMPARE(w->txtKreteria()->itemText(0), QString("Return ID")); // criteria in English in both
    }

    // The take-over: one line per batch with what is left, the vendor, date
    // and tax shown only, the note; quantities from 0 up to what is left.
    void takeOverAndBounds()
    {
        LUMERAK_TEST_DB(tdb);
        Db &db = tdb.db();
        const QString inv = books(db);
        PrompterScope prompts;
        auto w = makeScreen(tdb);
        w->New();
        const QString number = w->TxtNoFaktur()->text();
        QCOMPARE(number, QStringLiteral("000000000107"));
        takeOver(*w, "  " + inv + " ");
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(told(*prompts)));
        QCOMPARE(w->takenInvoice(), inv);
        QCOMPARE(w->TxtNoPO()->text(), inv);
        QCOMPARE(w->lines().lineCount(), 2);
        QCOMPARE(cell(*w, 0, LineModel::ColKode), QStringLiteral("A"));
        QCOMPARE(cell(*w, 0, LineModel::ColQty), QStringLiteral("2.00"));
        QCOMPARE(cell(*w, 1, LineModel::ColKode), QStringLiteral("S"));
        QCOMPARE(cell(*w, 1, LineModel::ColQty), QStringLiteral("3.00"));
        QCOMPARE(w->TxtNoFaktur()->text(), number); // the proposed number survives the take-over
        QCOMPARE(w->txtKodeSup()->currentText(), QStringLiteral("V1"));
        QCOMPARE(w->txtNamaSup()->text(), QStringLiteral("Vendor V1"));
        QCOMPARE(w->TxtTglPO()->text(), AppState::instance().formatDate(QDate(2024, 3, 15)));
        QVERIFY(!w->txtKodeSup()->isEnabled());
        for (QLineEdit *e : {w->txtNamaSup(), w->TxtAlamat1(), w->TxtPPN(), w->TxtTglPO()})
            QVERIFY2(e->isReadOnly(), qPrintable(e->objectName()));
        QVERIFY(!w->TxtNoPO()->isReadOnly());
        QCOMPARE(w->TxtPPN()->text(), QStringLiteral("10"));
        QCOMPARE(w->TxtKet()->text(), QStringLiteral("Purchases Return No. 000000000107 SUP-V1 Vendor V1"));
        QCOMPARE(w->txtJumTotal()->text(), QStringLiteral("2,805.00"));
        QCOMPARE(w->TxtJumPPN()->text(), QStringLiteral("255.00"));

        // Only the quantity is typed, up to what is left.
        w->editor()->openRow(0);
        QVERIFY(!w->editor()->txtQty()->isReadOnly());
        QVERIFY(w->editor()->txtHarga()->isReadOnly());
        w->editor()->txtQty()->setText("1"); // the line priced as it is typed
        QCOMPARE(w->editor()->TxtBru()->text(), QStringLiteral("1,200.00"));
        w->editor()->cancelLine();
        QVERIFY(!typeQuantity(*w, 0, "3"));
        QCOMPARE(told(*prompts), QStringLiteral("Qty is greater than the remaining qty ..."));
        QCOMPARE(cell(*w, 0, LineModel::ColQty), QStringLiteral("2.00"));
        QVERIFY(!typeQuantity(*w, 0, "-1"));
        QCOMPARE(prompts->asked.size(), 2);
        QVERIFY(!typeQuantity(*w, 0, "abc")); // not a number: nothing changes
        QCOMPARE(cell(*w, 0, LineModel::ColQty), QStringLiteral("2.00"));
        QVERIFY(typeQuantity(*w, 0, "1.5"));
        QCOMPARE(cell(*w, 0, LineModel::ColQty), QStringLiteral("1.50"));
        QCOMPARE(cell(*w, 0, LineModel::ColAmount), QStringLiteral("1,980.00"));
        QCOMPARE(w->txtJumTotal()->text(), QStringLiteral("2,145.00"));

        // "." sets the current line to 0; the row stays.
        w->OrderGrid()->setCurrentIndex(w->lines().index(1, 0));
        QKeyEvent dot(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
        QApplication::sendEvent(w->OrderGrid(), &dot);
        QCOMPARE(w->lines().lineCount(), 2);
        QCOMPARE(cell(*w, 1, LineModel::ColQty), QStringLiteral("0.00"));
        QCOMPARE(w->txtJumTotal()->text(), QStringLiteral("1,980.00"));
        shot(w.get(), "purchase-return-en");

        // The same invoice left again: the quantities cut down stay.
        w->SalinData(inv);
        QCOMPARE(cell(*w, 0, LineModel::ColQty), QStringLiteral("1.50"));
        // An unknown invoice is told; the lines go, the number typed stays to be mended.
        prompts->asked.clear();
        takeOver(*w, "NO-SUCH");
        QCOMPARE(told(*prompts), AppState::instance().PesanTidakAda);
        QVERIFY(w->lines().line(0).isBlank());
        QCOMPARE(w->TxtNoPO()->text(), QStringLiteral("NO-SUCH"));
        QCOMPARE(w->txtJumTotal()->text(), QStringLiteral("0"));
        QCOMPARE(w->TxtNoFaktur()->text(), number);
        QVERIFY(w->keying());
        // Browsing, the box takes nothing over.
        w->Cancel();
        QVERIFY(w->TxtNoPO()->isReadOnly());
        w->SalinData(inv);
        QVERIFY(w->lines().line(0).isBlank());
    }

    // The save's checks: each refusal told in the system's words, nothing
    // written, the entry kept.
    void saveRefusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message"); // the last told: PesanIsikan + what is missing, or the whole text
        const QString isikan = AppState::instance().PesanIsikan;
        QTest::newRow("no number") << "number" << isikan + "Return No.";
        QTest::newRow("no invoice") << "invoice" << isikan + "P.O. Number...";
        QTest::newRow("an unknown invoice after one taken over") << "unknown" << AppState::instance().PesanTidakAda;
        QTest::newRow("nothing returned") << "zero" << isikan + "Qty";
        QTest::newRow("No to the question") << "no" << PurchaseReturnStore::question();
        QTest::newRow("another invoice typed, the box not left") << "another" << "";
    }
    void saveRefusals()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        LUMERAK_TEST_DB(tdb);
        Db &db = tdb.db();
        const QString inv = books(db);
        const QStringList before = figures(db);
        PrompterScope prompts;
        auto w = makeScreen(tdb);
        w->New();
        if (kind != "invoice")
            takeOver(*w, inv);
        if (kind == "number")
            w->TxtNoFaktur()->clear();
        if (kind == "unknown")
            takeOver(*w, "NO-SUCH");
        const QString other = kind == "another" ? buy(db, {purchaseLine("A", 1, 1000)}) : QString();
        if (kind == "another")
            w->TxtNoPO()->setText(other);
        if (kind == "zero") {
            QVERIFY(typeQuantity(*w, 0, "0"));
            QVERIFY(typeQuantity(*w, 1, "0"));
        }
        prompts->asked.clear();
        prompts->queue({kind == "no" ? Prompter::AnswerNo : Prompter::AnswerYes});
        w->Save();
        QVERIFY(w->keying());
        if (kind == "another") {
            // Taken over to be looked at, nothing asked or saved.
            QVERIFY(prompts->asked.isEmpty());
            QCOMPARE(w->takenInvoice(), other);
            QCOMPARE(w->lines().lineCount(), 1);
            QCOMPARE(count(db, "SELECT COUNT(*) FROM FakturRetur"), 0);
            return;
        }
        QCOMPARE(figures(db), before);
        QCOMPARE(prompts->lastText(), message);
    }

    // Saved and deleted through the window: the books move and come back; the
    // next return is offered only the rest; the delete asks twice.
    void saveAndDelete()
    {
        LUMERAK_TEST_DB(tdb);
        Db &db = tdb.db();
        const QString inv = books(db);
        const QStringList before = figures(db);
        PrompterScope prompts;
        auto w = makeScreen(tdb);
        w->New();
        const QString number = w->TxtNoFaktur()->text();
        takeOver(*w, inv);
        QVERIFY(typeQuantity(*w, 0, "1"));
        QVERIFY(typeQuantity(*w, 1, "0"));
        w->TxtKet()->setText("broken seals");
        prompts->asked.clear();
        w->Save();
        QVERIFY2(!w->keying(), qPrintable(told(*prompts)));
        QCOMPARE(told(*prompts), PurchaseReturnStore::question());
        QCOMPARE(count(db, "SELECT COUNT(*) FROM FakturReturDetail WHERE NoFaktur = ?", {number}), 1);
        QCOMPARE(Db::toText(db.scalar("SELECT Ket FROM FakturRetur WHERE NoFaktur = ?", {number})),
                 QStringLiteral("broken seals"));
        QCOMPARE(num(db, "SELECT QtySisa FROM FakturDetail WHERE KodeBrg = 'A'"), 12.0);
        QCOMPARE(num(db, "SELECT Saldo FROM Faktur"), 2805.0 - 1320.0);
        // The stored return is shown.
        QCOMPARE(w->TxtNoFaktur()->text(), number);
        QCOMPARE(w->lines().lineCount(), 1);
        QCOMPARE(w->txtJumTotal()->text(), QStringLiteral("1,320.00"));
        QCOMPARE(w->TxtKet()->text(), QStringLiteral("broken seals"));

        // The next return is offered what is left: 1 box of A, all of S.
        w->New();
        QVERIFY(w->TxtNoFaktur()->text() != number);
        takeOver(*w, inv);
        QCOMPARE(cell(*w, 0, LineModel::ColQty), QStringLiteral("1.00"));
        QCOMPARE(cell(*w, 1, LineModel::ColQty), QStringLiteral("3.00"));
        w->Cancel();

        // No to PesanHapus, or to the second question: nothing goes.
        w->TxtNoFaktur()->setText(number);
        prompts->asked.clear();
        prompts->queue({Prompter::AnswerCancel});
        w->Delete();
        QCOMPARE(told(*prompts), AppState::instance().PesanHapus);
        QCOMPARE(prompts->asked.last().buttons, Prompter::OkCancel);
        prompts->queue({Prompter::AnswerOk, Prompter::AnswerNo});
        w->Delete();
        QVERIFY2(told(*prompts).endsWith(PurchaseReturnStore::deleteQuestion()), qPrintable(told(*prompts)));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM FakturRetur WHERE NoFaktur = ?", {number}), 1);
        QCOMPARE(w->TxtNoFaktur()->text(), number);

        prompts->queue({Prompter::AnswerOk, Prompter::AnswerYes});
        w->Delete();
        QCOMPARE(figures(db), before);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM FakturReturDetail"), 0);
        QVERIFY(w->lines().line(0).isBlank());
        QCOMPARE(w->TxtNoPO()->text(), QString());
    }

    // Another workstation took the number New proposed: the return is stored
    // under the next one, and the note the take-over wrote names that one.
    void proposalTakenMeanwhile()
    {
        LUMERAK_TEST_DB(tdb);
        Db &db = tdb.db();
        const QString inv = books(db);
        PrompterScope prompts;
        auto w = makeScreen(tdb);
        w->New();
        takeOver(*w, inv);
        QVERIFY(typeQuantity(*w, 1, "0"));
        QCOMPARE(w->TxtNoFaktur()->text(), QStringLiteral("000000000107"));
        {
            auto other = makeScreen(tdb);
            other->New();
            takeOver(*other, inv);
            QVERIFY(typeQuantity(*other, 0, "0"));
            other->Save();
            QVERIFY2(!other->keying(), qPrintable(told(*prompts)));
        }
        w->Save();
        QVERIFY2(!w->keying(), qPrintable(told(*prompts)));
        const QString number = QStringLiteral("000000000207");
        QCOMPARE(w->TxtNoFaktur()->text(), number);
        const QString note = QStringLiteral("Purchases Return No. 000000000207 SUP-V1 Vendor V1");
        QCOMPARE(Db::toText(db.scalar("SELECT Ket FROM FakturRetur WHERE NoFaktur = ?", {number})), note);
        QCOMPARE(Db::toText(db.scalar("SELECT Memo FROM Persediaan WHERE NoJurnal = ?", {number})), note);
        QCOMPARE(w->TxtKet()->text(), note);
    }

    void searches()
    {
        LUMERAK_TEST_DB(tdb);
        Db &db = tdb.db();
        const QString inv = books(db);
        PrompterScope prompts;
        auto w = makeScreen(tdb);
        // Keying: the invoice search.
        w->New();
        w->bttnSearch()->click();
        QVERIFY(!w->frmCari()->isHidden());
        QCOMPARE(w->txtKreteria()->itemText(0), QStringLiteral("Order Number"));
        QCOMPARE(w->searchModel()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("P.O. Number"));
        w->txtKreteria()->setEditText(" vendor name ");
        w->txtValue()->setText("v1");
        w->cmdExecute();
        QCOMPARE(w->searchModel()->rowCount(), 1);
        QCOMPARE(w->searchModel()->index(0, 2).data().toString(), inv);
        QCOMPARE(w->searchModel()->index(0, 4).data().toString(), QStringLiteral("INV-77"));
        QCOMPARE(w->searchModel()->index(0, 6).data().toString(), QStringLiteral("2,805"));
        w->grdCari()->setCurrentIndex(w->searchModel()->index(0, 0));
        w->cmdTutup();
        QCOMPARE(w->takenInvoice(), inv);
        QCOMPARE(w->lines().lineCount(), 2);
        w->Save();
        QVERIFY2(!w->keying(), qPrintable(told(*prompts)));
        const QString number = w->TxtNoFaktur()->text();

        // Browsing: the return search; a quote or a "%" is searched as typed.
        w->TxtNoFaktur()->clear();
        w->Find();
        QCOMPARE(w->txtKreteria()->itemText(0), QStringLiteral("Return ID"));
        QCOMPARE(w->searchModel()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Return Number"));
        w->txtKreteria()->setEditText("Vendor Code");
        for (const char *literal : {"%", "'", "_"}) {
            w->txtValue()->setText(QLatin1String(literal));
            w->cmdExecute();
            QCOMPARE(w->searchModel()->rowCount(), 0);
        }
        w->txtKreteria()->setEditText("Return Date");
        w->txtValue()->setText("31/02/2024");
        prompts->asked.clear();
        w->cmdExecute();
        QCOMPARE(prompts->lastText(), QStringLiteral("Invalid date format\nExample ") +
                                          AppState::instance().formatDate(QDate::currentDate()));
        w->txtValue()->setText(AppState::instance().formatDate(QDate::currentDate()));
        w->cmdExecute();
        QCOMPARE(w->searchModel()->rowCount(), 1);
        QCOMPARE(w->searchModel()->index(0, 4).data().toString(), inv);
        w->grdCari()->setCurrentIndex(w->searchModel()->index(0, 0));
        w->cmdTutup();
        QCOMPARE(w->TxtNoFaktur()->text(), number);
        QCOMPARE(w->TxtNoPO()->text(), inv);
        QCOMPARE(w->lines().lineCount(), 2);
        signIn("ID");
        auto id = makeScreen(tdb);
        id->TxtNoFaktur()->setText(number);
        id->numberLeft();
        shot(id.get(), "purchase-return-id");
    }

    // The return number acts only when the box is left (or on Enter), never
    // as it is typed: a stored return's number shows that return and is told,
    // the entry kept with Save hidden; an unused number blanks the form.
    void returnNumberActsOnLeaving()
    {
        LUMERAK_TEST_DB(tdb);
        Db &db = tdb.db();
        const QString inv = books(db);
        PrompterScope prompts;
        auto w = makeScreen(tdb);
        w->New();
        takeOver(*w, inv);
        QVERIFY(typeQuantity(*w, 1, "0"));
        w->Save();
        QVERIFY2(!w->keying(), qPrintable(told(*prompts)));
        const QString number = w->TxtNoFaktur()->text();
        w->Cancel();

        // Browsing: typed, nothing shown until the box is left.
        auto b = makeScreen(tdb);
        prompts->asked.clear();
        b->TxtNoFaktur()->setText(number);
        QCOMPARE(b->TxtNoPO()->text(), QString());
        b->numberLeft();
        QCOMPARE(b->TxtNoPO()->text(), inv);
        QCOMPARE(b->lines().lineCount(), 1);
        QVERIFY(prompts->asked.isEmpty());

        // Keying: typed character by character over a taken invoice, nothing loads.
        b->New();
        QVERIFY(b->keying());
        const QString proposed = b->TxtNoFaktur()->text();
        takeOver(*b, inv);
        // What is left of the invoice: the service alone (the goods went back).
        QCOMPARE(b->lines().lineCount(), 1);
        QCOMPARE(b->lines().line(0).kodeBrg, QStringLiteral("S"));
        b->TxtNoFaktur()->clear();
        for (const QChar c : number)
            QTest::keyClick(b->TxtNoFaktur(), c.toLatin1());
        QCOMPARE(b->TxtNoFaktur()->text(), number);
        QCOMPARE(b->takenInvoice(), inv);
        QCOMPARE(b->lines().line(0).kodeBrg, QStringLiteral("S"));
        QVERIFY(prompts->asked.isEmpty());
        // Left: the stored return shown, told, the entry kept with Save hidden.
        b->numberLeft();
        QCOMPARE(told(*prompts), AppState::instance().PesanSudahAda);
        QVERIFY(b->keying());
        QCOMPARE(b->mode(), DocumentScreen::NewDocument);
        QCOMPARE(b->TxtNoFaktur()->text(), number);
        QCOMPARE(b->TxtNoPO()->text(), inv);
        QCOMPARE(b->lines().lineCount(), 1);
        QCOMPARE(b->lines().line(0).kodeBrg, QStringLiteral("A")); // the stored return's line
        QVERIFY(b->toolbar()->button(ScreenToolbar::Save)->isHidden());
        // An unused number left: a blank form under it, Save shown again.
        prompts->asked.clear();
        b->TxtNoFaktur()->setText(proposed);
        QCOMPARE(b->TxtNoPO()->text(), inv);
        b->numberLeft();
        QVERIFY(prompts->asked.isEmpty());
        QVERIFY(b->keying());
        QCOMPARE(b->TxtNoFaktur()->text(), proposed);
        QCOMPARE(b->TxtNoPO()->text(), QString());
        QVERIFY(b->lines().line(0).isBlank());
        QVERIFY(usable(*b, "bttnOk"));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM FakturRetur"), 1);
    }

    void printedToPdf()
    {
        LUMERAK_TEST_DB(tdb);
        Db &db = tdb.db();
        const QString inv = books(db);
        PrompterScope prompts;
        auto w = makeScreen(tdb);
        w->New();
        takeOver(*w, inv);
        QVERIFY(typeQuantity(*w, 1, "0"));
        w->Save();
        const QString number = w->TxtNoFaktur()->text();
        QVERIFY(!w->keying());

        QList<ReportRequest> printed;
        w->setPrinter([&](Db &, const ReportRequest &r) {
            printed << r;
            return true;
        });
        w->TxtNoFaktur()->setText(" " + number + " ");
        w->Print();
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed.first().reportName, QStringLiteral("PORetur"));
        QCOMPARE(printed.first().windowTitle, QStringLiteral("Purchases Return"));
        QVERIFY(!w->toolbar()->button(ScreenToolbar::Print)->isHidden());

        QTemporaryDir dir;
        const QString pdf = dir.filePath("poretur.pdf");
        QVERIFY(CetakLaporan::renderToPdf(db, printed.first(), pdf) >= 1);
        if (!qEnvironmentVariable("LUMERAK_SHOTS").isEmpty())
            QFile::copy(pdf, qEnvironmentVariable("LUMERAK_SHOTS") + QStringLiteral("/purchase-return.pdf"));
        QString error;
        const QString text = squeezed(pdfText(pdf, &error));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(text.contains(number), qPrintable(text));
        QVERIFY(text.contains("Vendor V1"));
        QVERIFY(text.contains("Item A"));

        // A number no return bears is told and nothing printed.
        prompts->asked.clear();
        w->TxtNoFaktur()->setText("NONE");
        w->Print();
        QCOMPARE(printed.size(), 1);
        QCOMPARE(prompts->lastText(), AppState::instance().PesanTidakAda);
    }

    // A stored return shown, then the search of returns open, in either
    // language: nothing cut off at 1366 x 768.
    void lookAtLaptopSize_data()
    {
        QTest::addColumn<QString>("bahasa");
        QTest::newRow("English") << QStringLiteral("EN");
        QTest::newRow("Indonesian") << QStringLiteral("ID");
    }
    void lookAtLaptopSize()
    {
        QFETCH(QString, bahasa);
        signIn(bahasa);
        LUMERAK_TEST_DB(tdb);
        Db &db = tdb.db();
        const QString inv = books(db);
        PrompterScope prompts;
        auto w = makeScreen(tdb);
        layOutAtLaptopSize(w.get());
        // As a user: New, into the invoice box, the number typed, Enter.
        w->New();
        w->TxtNoPO()->setFocus();
        QTest::keyClicks(w->TxtNoPO(), inv);
        QTest::keyClick(w->TxtNoPO(), Qt::Key_Return);
        QCOMPARE(w->takenInvoice(), inv);
        QVERIFY(typeQuantity(*w, 0, QStringLiteral("1")));
        w->Save();
        QVERIFY(!w->keying());
        QApplication::processEvents();
        QCOMPARE(cutOff(w.get()), QStringList());
        saveShot(w.get(), QStringLiteral("purchase-return-shown-") + bahasa);
        w->Find();
        w->cmdExecute();
        QApplication::processEvents();
        QVERIFY(w->searchModel()->rowCount() > 0);
        QCOMPARE(cutOff(w.get()), QStringList());
        saveShot(w.get(), QStringLiteral("purchase-return-search-") + bahasa);
    }

};

QTEST_MAIN(TestPurchaseReturnScreen)
#include "tst_purchasereturnscreen.moc"
