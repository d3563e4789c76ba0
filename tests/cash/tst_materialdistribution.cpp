// The write-off request screen driven through its widgets: the toolbar by the
// window's rights, the captions in both languages, the number box, the line
// editor (listed items only, the selling unit locked, the stock test in stock
// units over the grid, a repeated item, "." and Esc), save, search, print to
// PDF and delete, and Cancel after an unsaved New.
#include "documents/LookupList.h"
#include "cash/MaterialDistribution.h"
#include "core/ScreenRegistry.h"
#include "report/CetakLaporan.h"
#include "tests/sales/SalesBooks.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

std::unique_ptr<MaterialDistribution> open(Db &db, Rights rights = Rights::all())
{
    QWidget *w = ScreenRegistry::find("T11")(ScreenContext{&db, rights, QStringLiteral("T11"),
                                                           QStringLiteral("Inventory Depriciation")});
    auto s = std::unique_ptr<MaterialDistribution>(qobject_cast<MaterialDistribution *>(w));
    if (s)
        s->Load();
    return s;
}

void books(Db &db)
{
    addProduct(db, {"X", 30, 5, 1, false, "BOX", 12});
    db.exec("UPDATE Produk SET QGudang = 30 WHERE KodeBrg = 'X'");
    addCardIn(db, "X", 30, 5);
    addProduct(db, {"N", 10, 2, 2});
    addProduct(db, {"S", 0, 0, 1, true});
    addProduct(db, {"T3", 10, 2, 3});
    db.exec("INSERT INTO Departement (KodeDept, NamaDept) VALUES ('01', 'STORE')");
}

// Keys one line through the editor, on the empty last row.
void keyLine(MaterialDistribution &w, const QString &code, const QString &qty)
{
    w.openEditor(w.OrderGrid()->rowCount() - 1);
    w.TxtKodeBrg()->setEditText(code);
    w.itemLookUp();
    w.txtQty()->setText(qty);
    w.bttnAddLine()->click();
}

QToolButton *button(MaterialDistribution &w, ScreenToolbar::Command c) { return w.toolbar()->button(c); }

} // namespace

class TestMaterialDistribution : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        signInForSales();
        AppState::instance().FormatTanggal = QStringLiteral("dd/mm/yyyy");
        AppState::instance().AkuntansiAktif = 0;
        AppState::instance().MetodeHPP = 2;
    }

    void rightsAndCaptions_data()
    {
        QTest::addColumn<bool>("add");
        QTest::addColumn<bool>("hapus");
        QTest::addColumn<bool>("view");
        QTest::addColumn<bool>("print");
        QTest::newRow("none") << false << false << false << false;
        QTest::newRow("add only") << true << false << false << false;
        QTest::newRow("view and print") << false << false << true << true;
        QTest::newRow("all") << true << true << true << true;
    }
    void rightsAndCaptions()
    {
        QFETCH(bool, add);
        QFETCH(bool, hapus);
        QFETCH(bool, view);
        QFETCH(bool, print);
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Rights r;
        r.add = add;
        r.hapus = hapus;
        r.view = view;
        r.print = print;
        r.edit = true;
        auto w = open(t.db(), r);
        QVERIFY(w);
        // A denied command stays as a grey caption; Edit is not used.
        const QList<QPair<ScreenToolbar::Command, bool>> commands{
            {ScreenToolbar::New, add}, {ScreenToolbar::Delete, hapus}, {ScreenToolbar::Find, view},
            {ScreenToolbar::Print, print}};
        for (const auto &[c, allowed] : commands) {
            QToolButton *b = button(*w, c);
            QVERIFY(b->isVisibleTo(w.get()));
            QCOMPARE(b->isEnabled(), allowed);
        }
        QVERIFY(!button(*w, ScreenToolbar::Edit)->isVisibleTo(w.get()));
        w->New();
        QCOMPARE(w->mode(), add ? DocumentScreen::NewDocument : DocumentScreen::Browse);
        if (add)
            w->Cancel();
        w->Find();
        QCOMPARE(w->frmCari()->isHidden(), !view);
        QCOMPARE(w->LblOrder()->text(), QStringLiteral("Request No."));
        QCOMPARE(w->OrderGrid()->horizontalHeaderItem(1)->text(), QStringLiteral("I t e m  N a m e"));
        QCOMPARE(w->searchModel()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Cost"));
    }

    void indonesianCaptionsAndLists()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        books(t.db());
        addChart(t.db(), chart(false));
        signInForSales("ID");
        AppState::instance().AkuntansiAktif = 1;
        auto w = open(t.db());
        QCOMPARE(w->LblOrder()->text(), QStringLiteral("No. Reques"));
        QCOMPARE(w->LblOutputID()->text(), QStringLiteral("Akun Penyusutan"));
        QCOMPARE(w->OrderGrid()->horizontalHeaderItem(0)->text(), QStringLiteral("Kode"));
        QCOMPARE(w->OrderGrid()->horizontalHeaderItem(1)->text(), QStringLiteral("N a m a   I t e m"));
        QCOMPARE(w->OrderGrid()->horizontalHeaderItem(4)->text(), QStringLiteral("QTY @"));
        QCOMPARE(w->searchModel()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Nilai Penyusutan"));
        QCOMPARE(w->toolbar()->button(ScreenToolbar::New)->text(), QStringLiteral("&New"));
        // Detail accounts while the ledger is in use; departments; items of types 0, 1, 2, 4.
        QVERIFY(w->txtKodeOutput()->count() > 5);
        QVERIFY(w->txtKodeOutput()->findText("6110 | COST OF GOODS SOLD") >= 0);
        QVERIFY(w->txtKodeOutput()->findText("6100 | COST OF GOODS") < 0);
        QCOMPARE(w->txtDept()->count(), 1);
        // The items are read when the list is wanted, a page at a time, narrowed to what is typed.
        QCOMPARE(w->TxtKodeBrg()->count(), 0);
        auto *items = qobject_cast<LookupList *>(w->TxtKodeBrg()->model());
        QVERIFY(items);
        items->ensureRead();
        QCOMPARE(w->TxtKodeBrg()->count(), 3);
        QCOMPARE(w->TxtKodeBrg()->findData("T3"), -1);
        const QString first = w->TxtKodeBrg()->itemData(0).toString();
        items->setPrefix(first.toLower());
        QVERIFY(w->TxtKodeBrg()->count() >= 1);
        QCOMPARE(w->TxtKodeBrg()->itemData(0).toString(), first);
        AppState::instance().AkuntansiAktif = 0;
        auto off = open(t.db());
        QCOMPARE(off->txtKodeOutput()->count(), 0);
    }

    void numberBox()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        books(db);
        auto w = open(db);
        w->New();
        QCOMPARE(w->TxtNoReq()->text(), QStringLiteral("000000000107"));
        w->txtKodeOutput()->setEditText("BIAYA | OFFICE");
        keyLine(*w, "N", "2");
        w->Save();
        QCOMPARE(w->mode(), DocumentScreen::Browse);
        QCOMPARE(w->TxtNoReq()->text(), QStringLiteral("000000000107"));
        QCOMPARE(w->lines().size(), 1);

        // New with a number in use: told, back to browsing, the stored request shown.
        w->New();
        QCOMPARE(w->TxtNoReq()->text(), QStringLiteral("000000000207"));
        w->TxtNoReq()->setText("000000000107");
        w->numberLeft();
        QCOMPARE(prompts->lastText(), AppState::instance().PesanSudahAda);
        QCOMPARE(w->mode(), DocumentScreen::Browse);
        QCOMPARE(w->lines().size(), 1);

        // Browsing: a stored number is shown as it is left, only with the view right.
        auto other = open(db);
        other->TxtNoReq()->setText("000000000107");
        other->numberLeft();
        QCOMPARE(other->lines().size(), 1);
        Rights noView = Rights::all();
        noView.view = false;
        auto blind = open(db, noView);
        blind->TxtNoReq()->setText("000000000107");
        blind->numberLeft();
        QCOMPARE(blind->lines().size(), 0);

        // Cancel after an unsaved New clears the window.
        w->New();
        keyLine(*w, "N", "1");
        QCOMPARE(w->lines().size(), 1);
        w->Cancel();
        QCOMPARE(w->lines().size(), 0);
        QCOMPARE(w->TxtNoReq()->text(), QString());
        QCOMPARE(w->OrderGrid()->rowCount(), 1);
    }

    void lineEditor()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        books(db);
        auto w = open(db);
        w->New();

        // Only what the list offers: a type 3 item and an unknown code are refused.
        w->openEditor(0);
        QVERIFY(w->FrameIsiBarang()->isVisibleTo(w.get()));
        // The look-up leaves such a line as typed, without a word; Add refuses
        // it, naming the code.
        for (const char *code : {"T3", "x"}) {
            w->TxtKodeBrg()->setEditText(QLatin1String(code));
            w->TxtDiskripsi()->setText(QStringLiteral("typed"));
            w->itemLookUp();
            QVERIFY(prompts->asked.isEmpty());
            QCOMPARE(w->TxtKodeBrg()->currentText(), QLatin1String(code));
            QCOMPARE(w->TxtDiskripsi()->text(), QStringLiteral("typed"));
            w->bttnAddLine()->click();
            QCOMPARE(w->lines().size(), 0);
            QCOMPARE(prompts->lastText(), AppState::instance().PesanTidakAda + u'\n' + QLatin1String(code));
            prompts->asked.clear();
        }

        // The selling unit, locked, with its factor; the service box follows the item.
        w->TxtKodeBrg()->setEditText("X");
        w->itemLookUp();
        QCOMPARE(w->TxtDiskripsi()->text(), QStringLiteral("Item X"));
        QCOMPARE(w->TxtSatuan()->currentText(), QStringLiteral("BOX"));
        QVERIFY(!w->TxtSatuan()->isEnabled());
        QCOMPARE(w->txtQty()->text(), QStringLiteral("1"));
        QVERIFY(!w->Check2()->isChecked());
        w->txtQty()->setText("2");
        w->bttnAddLine()->click();
        QCOMPARE(w->lines().size(), 1);
        QCOMPARE(w->lines()[0].factor, 12.0);
        QCOMPARE(w->OrderGrid()->item(0, 4)->text(), QStringLiteral("12"));
        QCOMPARE(w->OrderGrid()->item(0, 2)->text(), QStringLiteral("2.00"));
        QCOMPARE(w->OrderGrid()->rowCount(), 2);
        QVERIFY(w->FrameIsiBarang()->isHidden());

        // 24 of 30 are on the grid: one more box (12) is over stock, with the other line.
        const int asked = int(prompts->asked.size());
        keyLine(*w, "X", "1");
        QCOMPARE(prompts->lastText(), MaterialRequestStore::outOfStock());
        QCOMPARE(prompts->asked.size(), asked + 1); // the stock test comes before "Add more ?"
        QCOMPARE(w->lines().size(), 1);
        QCOMPARE(w->lines()[0].qty, 2.0);
        // Half a box passes and, answered Yes, is added to the line.
        prompts->queue({Prompter::AnswerYes});
        keyLine(*w, "X", "0.5");
        QCOMPARE(w->lines().size(), 1);
        QCOMPARE(w->lines()[0].qty, 2.5);
        // Answered No: nothing changes and the editor stays open.
        prompts->queue({Prompter::AnswerNo});
        keyLine(*w, "X", "0.25");
        QCOMPARE(w->lines()[0].qty, 2.5);
        QVERIFY(w->FrameIsiBarang()->isVisibleTo(w.get()));
        w->closeEditor();

        // A service is not tested against stock; goods kept off the card are (CekStok passes them).
        keyLine(*w, "S", "50");
        QCOMPARE(w->lines().size(), 2);
        keyLine(*w, "N", "40");
        QCOMPARE(w->lines().size(), 3);
        // A quantity that is no plain number is told and goes back to the box; 0 is refused.
        w->openEditor(3);
        w->TxtKodeBrg()->setEditText("N");
        w->itemLookUp();
        for (const char *typed : {"abc", "1e3", "12abc"}) {
            w->txtQty()->setText(typed);
            w->bttnAddLine()->click();
            QCOMPARE(w->lines().size(), 3);
            QCOMPARE(prompts->lastText(), AppState::instance().PesanNumerik);
        }
        w->txtQty()->setText("0");
        w->bttnAddLine()->click();
        QCOMPARE(w->lines().size(), 3);
        w->closeEditor();

        // Editing a line replaces it; "." takes a line out; the empty row stays.
        w->openEditor(2);
        QCOMPARE(w->bttnAddLine()->text(), QStringLiteral("&Edit"));
        w->txtQty()->setText("4");
        w->bttnAddLine()->click();
        QCOMPARE(w->lines()[2].qty, 4.0);
        w->OrderGrid()->setCurrentCell(1, 0);
        QTest::keyClick(w->OrderGrid(), Qt::Key_Period);
        QCOMPARE(w->lines().size(), 2);
        QCOMPARE(w->lines()[1].kodeBrg, QStringLiteral("N"));
        w->OrderGrid()->setCurrentCell(2, 0);
        QTest::keyClick(w->OrderGrid(), Qt::Key_Period);
        QCOMPARE(w->lines().size(), 2);
        // Esc in the quantity box leaves the editor without writing.
        w->openEditor(2);
        w->TxtKodeBrg()->setEditText("N");
        w->itemLookUp();
        QTest::keyClick(w->txtQty(), Qt::Key_Escape);
        QVERIFY(w->FrameIsiBarang()->isHidden());
        QCOMPARE(w->lines().size(), 2);
    }

    // A request keyed, saved, found, printed to PDF and deleted with its stock given back.
    void saveFindPrintDelete()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        PrompterScope prompts;
        books(db);
        auto w = open(db);
        QList<ReportRequest> printed;
        QTemporaryDir dir;
        const QString pdf = dir.filePath("request.pdf");
        w->setPrinter([&](Db &d, const ReportRequest &r, QWidget *) {
            printed << r;
            CetakLaporan::renderToPdf(d, r, pdf);
        });

        // Save refuses without an account and keeps the entry.
        w->New();
        keyLine(*w, "X", "2");
        w->Save();
        QCOMPARE(prompts->lastText(), AppState::instance().PesanIsikan + "Depreciation Acc ...");
        QCOMPARE(w->mode(), DocumentScreen::NewDocument);
        w->txtKodeOutput()->setEditText("6110 | SUPPLIES");
        w->txtDept()->setEditText("01 | STORE");
        w->departmentLeft();
        QCOMPARE(w->TxtKet()->text(), QStringLiteral("Request From : 01 | STORE To : 6110 | SUPPLIES"));
        w->TxtTglReq()->setDate(QDate(2024, 3, 15));
        w->Save();
        QCOMPARE(w->mode(), DocumentScreen::Browse);
        const QString no = w->TxtNoReq()->text();
        QCOMPARE(no, QStringLiteral("000000000107"));
        QCOMPARE(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'X'"), 6.0);
        QCOMPARE(cents(num(db, "SELECT Total FROM MaterialRequest")), cents(120));

        // Another window finds it by date and takes the row: the request is shown.
        w = open(db);
        w->setPrinter([&](Db &d, const ReportRequest &r, QWidget *) {
            printed << r;
            CetakLaporan::renderToPdf(d, r, pdf);
        });
        QCOMPARE(w->lines().size(), 0);
        w->Find();
        w->txtKreteria()->setEditText("request date");
        w->txtValue()->setText("15/03/2024");
        w->cmdExecute();
        QCOMPARE(w->searchModel()->rowCount(), 1);
        QCOMPARE(w->searchModel()->item(0, 2)->text(), no);
        QCOMPARE(w->searchModel()->item(0, 4)->text(), QStringLiteral("120"));
        w->grdCari()->setCurrentIndex(w->searchModel()->index(0, 0));
        w->cmdTutup();
        QCOMPARE(w->TxtNoReq()->text(), no);
        QCOMPARE(w->lines().size(), 1);
        QCOMPARE(w->OrderGrid()->rowCount(), 1); // a stored request: no empty entry row
        QCOMPARE(w->txtDept()->currentText(), QStringLiteral("01 | STORE"));

        w->Print();
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed[0].windowTitle, QStringLiteral("Print Depreciation Material Request"));
        const QString text = lumerak::test::pdfText(pdf);
        QVERIFY2(text.contains("Item X"), qPrintable(text));
        QVERIFY2(text.contains(no), qPrintable(text));

        // Delete answered Cancel deletes nothing; OK gives the stock back.
        prompts->queue({Prompter::AnswerCancel});
        w->toolbar()->button(ScreenToolbar::Delete)->click();
        QCOMPARE(count(db, "SELECT COUNT(*) FROM MaterialRequest"), 1);
        QCOMPARE(w->lines().size(), 1);
        prompts->queue({Prompter::AnswerOk});
        const QString account = w->txtKodeOutput()->currentText();
        QVERIFY(!account.isEmpty());
        w->toolbar()->button(ScreenToolbar::Delete)->click();
        QCOMPARE(count(db, "SELECT COUNT(*) FROM MaterialRequest"), 0);
        // The stock card's rows of the delete name the account box's text twice.
        QCOMPARE(Db::toText(db.scalar("SELECT Memo FROM Persediaan WHERE NoJurnal = ? AND Qty1 > 0", {no})),
                 QStringLiteral("MATERIAL REQUEST (DELETE) REQUEST-") + no + QStringLiteral(" ACC-") + account.trimmed() +
                     QLatin1Char(' ') + account);
        QCOMPARE(num(db, "SELECT OnHand FROM Produk WHERE KodeBrg = 'X'"), 30.0);
        QCOMPARE(num(db, "SELECT QGudang FROM Produk WHERE KodeBrg = 'X'"), 30.0);
        QCOMPARE(w->lines().size(), 0);
        QCOMPARE(w->TxtNoReq()->text(), QString());
    }
};

QTEST_MAIN(TestMaterialDistribution)
#include "tst_materialdistribution.moc"
