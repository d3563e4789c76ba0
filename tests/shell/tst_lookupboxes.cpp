// LUMERAK_BOTH_ENGINES
// LUMERAK_X_PLATFORM
// The look-up boxes of the document windows, keyed as a user keys them: a box
// shows nothing while nothing is chosen (never a lone bar), and a code typed
// and Enter finds its record, as a pick from the list does. The item box of
// every line editor: a code typed and the box left with Enter or Tab fills
// the line (name, unit, price); a code that names no item leaves the line as
// typed and Add refuses it, naming the code.
#include "core/AppState.h"
#include "core/DocumentScreen.h"
#include "core/ScreenRegistry.h"
#include "core/ScreenToolbar.h"
#include "documents/LookUpBox.h"
#include "tests/cash/CashFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QTableView>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Books with one record behind each box: customer C01 TOKO ABADI, vendor S01
// PT MAJU, employee E01 ANI, department 01 STORE, cash 101 KAS BESAR, the chart.
void books(Db &db)
{
    CashFixture::books(db);
    CashFixture::costItems(db);
    db.exec(QStringLiteral("INSERT INTO Supplier (KodeSup, NamaSup, SaldoAwal, SaldoAkhir, KodeAcc) "
                           "VALUES ('S01', 'PT MAJU', 0, 0, '2110')"));
    db.exec(QStringLiteral("INSERT INTO Departement (KodeDept, NamaDept) VALUES ('01', 'STORE')"));
    // Item P01 KERTAS A4: sold by the ream at 45,000, bought by the box at 40,000; 10 on hand.
    db.exec(QStringLiteral("INSERT INTO Produk (KodeBrg, NamaBrg, Spesifikasi, SatuanJual, HargaJual, PecahanJual, "
                           "SatuanBeli, HargaBeli, PecahanBeli, Satuan, Pecahan, Tipe, OnHand, QGudang) "
                           "VALUES ('P01', 'KERTAS A4', '', 'RIM', 45000, 1, 'BOX', 40000, 5, 'RIM', 1, 1, 10, 10)"));
}

QString textOf(QWidget *w)
{
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    return QString();
}

// Opens the window, starts a new document and opens the line editor on the
// grid's empty last row as a user does: Enter on it.
bool openLineEditor(Db &db, const QString &window, std::unique_ptr<QWidget> &w, QFrame *&editor)
{
    if (!ScreenRegistry::has(window))
        return false;
    w.reset(ScreenRegistry::find(window)(ScreenContext{&db, Rights::all(), window, window}));
    auto *doc = qobject_cast<DocumentScreen *>(w.get());
    if (!doc)
        return false;
    w->show();
    QApplication::setActiveWindow(w.get());
    QCoreApplication::processEvents();
    doc->toolbar()->button(ScreenToolbar::New)->click();
    QCoreApplication::processEvents();
    if (doc->mode() == DocumentScreen::Browse)
        return false;
    auto *grid = w->findChild<QTableView *>(QStringLiteral("OrderGrid"));
    if (!grid)
        return false;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 1, 0));
    QTest::keyClick(grid, Qt::Key_Return);
    editor = w->findChild<QFrame *>(QStringLiteral("FrameIsiBarang"));
    return editor && editor->isVisible();
}

} // namespace

class TestLookUpBoxes : public QObject {
    Q_OBJECT
private slots:
    void shownAndCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a record") << "E01" << "ANI" << "E01 | ANI";
        QTest::newRow("no name") << "E01" << "" << "E01";
        QTest::newRow("nothing chosen") << "" << "" << "";
        QTest::newRow("a name without a code") << "" << "KASIR SATU" << "";
    }
    void shownAndCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(LookUpBox::shown(code, name), shown);
        QCOMPARE(LookUpBox::codeOf(shown), code.trimmed());
    }

    // Each row: the window, its box, the code typed, and where the record
    // found shows (the box itself, or the box of the record's name).
    void typedCodeFindsItsRecord_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownIn");
        QTest::addColumn<QString>("shown");
        QTest::newRow("sales order staff") << "T01" << "txtPIC" << "E01" << "txtPIC" << "E01 | ANI";
        QTest::newRow("sales order staff, small letters") << "T01" << "txtPIC" << "e01" << "txtPIC" << "E01 | ANI";
        // A blank before the code: the box's own completion finds no entry that begins so.
        QTest::newRow("sales order staff, a blank before") << "T01" << "txtPIC" << " e01" << "txtPIC" << "E01 | ANI";
        QTest::newRow("sales invoice staff, a blank before") << "T03" << "txtPIC" << " E01" << "txtPIC" << "E01 | ANI";
        QTest::newRow("sales invoice staff") << "T03" << "txtPIC" << "E01" << "txtPIC" << "E01 | ANI";
        QTest::newRow("sales order customer") << "T01" << "txtKodeCus" << "C01" << "TxtNamaCus" << "TOKO ABADI";
        QTest::newRow("sales invoice customer") << "T03" << "txtKodeCus" << "C01" << "TxtNamaCus" << "TOKO ABADI";
        QTest::newRow("purchase order vendor") << "T06" << "txtKodeSup" << "S01" << "txtNamaSup" << "PT MAJU";
        QTest::newRow("other receipt cash") << "T20" << "TxtRekening" << "101" << "TxtRekening" << "101 | KAS BESAR";
        QTest::newRow("other payment cash") << "T21" << "TxtRekening" << "101" << "TxtRekening" << "101 | KAS BESAR";
        QTest::newRow("cost payment cash") << "T09" << "TxtRekening" << "101" << "TxtRekening" << "101 | KAS BESAR";
        QTest::newRow("transfer from") << "T15" << "TxtRekening" << "101" << "TxtRekening" << "101 | KAS BESAR";
        QTest::newRow("write-off department") << "T11" << "txtDept" << "01" << "txtDept" << "01 | STORE";
        QTest::newRow("write-off account") << "T11" << "txtKodeOutput" << "5110" << "txtKodeOutput"
                                           << "5110 | SALARIES";
    }
    void typedCodeFindsItsRecord()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shownIn);
        QFETCH(QString, shown);
        LUMERAK_TEST_DB(t);
        CashFixture::setState();
        // A user without a staff code of their own: the staff box starts empty.
        AppState::instance().SesiKodePegawai.clear();
        books(t.db());
        PrompterScope prompts;
        QVERIFY(ScreenRegistry::has(window));
        std::unique_ptr<QWidget> w(
            ScreenRegistry::find(window)(ScreenContext{&t.db(), Rights::all(), window, window}));
        auto *doc = qobject_cast<DocumentScreen *>(w.get());
        QVERIFY(doc);
        w->show();
        QApplication::setActiveWindow(w.get());
        QCoreApplication::processEvents();
        doc->toolbar()->button(ScreenToolbar::New)->click();
        QCoreApplication::processEvents();
        QVERIFY(doc->mode() != DocumentScreen::Browse);
        const qsizetype toldAtNew = prompts->asked.size(); // the invoice asks for its order's number
        auto *combo = w->findChild<QComboBox *>(box);
        QVERIFY2(combo, qPrintable(box));
        // Nothing chosen: nothing shown.
        QCOMPARE(combo->currentText().trimmed(), QString());
        combo->setFocus();
        QTest::keyClicks(combo, typed);
        QTest::keyClick(combo, Qt::Key_Return);
        QCoreApplication::processEvents();
        QWidget *where = w->findChild<QWidget *>(shownIn);
        QVERIFY2(where, qPrintable(shownIn));
        QCOMPARE(textOf(where), shown);
        QVERIFY2(prompts->asked.size() == toldAtNew, qPrintable(prompts->lastText()));
    }

    // The item box of every line editor, keyed as a user keys it: the empty
    // last row of the grid opened with Enter, a code typed and the box left
    // with Enter or Tab. The line takes the item's name, unit and price.
    void typedItemCodeFillsTheLine_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("price");
        struct W {
            const char *key, *name, *unit, *price;
        };
        for (const W w : {W{"T01", "sales order", "RIM", "45,000.00"}, W{"T03", "sales invoice", "RIM", "45,000.00"},
                          W{"T06", "purchase order", "BOX", "40,000.00"},
                          W{"T18", "purchase invoice", "BOX", "40,000.00"}, W{"T11", "write-off", "RIM", ""}})
            for (const auto &[key, keyName] : {std::pair{int(Qt::Key_Return), "Enter"}, std::pair{int(Qt::Key_Tab), "Tab"}})
                for (const char *typed : {"P01", "p01"})
                    QTest::addRow("%s, %s, %s", w.name, typed, keyName)
                        << QString::fromLatin1(w.key) << key << QString::fromLatin1(typed)
                        << QString::fromLatin1(w.unit) << QString::fromLatin1(w.price);
    }
    void typedItemCodeFillsTheLine()
    {
        QFETCH(QString, window);
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(QString, unit);
        QFETCH(QString, price);
        LUMERAK_TEST_DB(t);
        CashFixture::setState();
        books(t.db());
        PrompterScope prompts;
        std::unique_ptr<QWidget> w;
        QFrame *editor = nullptr;
        QVERIFY(openLineEditor(t.db(), window, w, editor));
        const qsizetype toldAtNew = prompts->asked.size();
        auto *item = editor->findChild<QComboBox *>(QStringLiteral("TxtKodeBrg"));
        QVERIFY(item && item->hasFocus());
        QTest::keyClicks(item, typed);
        QTest::keyClick(item, Qt::Key(key));
        QCoreApplication::processEvents();
        QVERIFY(!item->hasFocus());
        QCOMPARE(item->currentText(), QStringLiteral("P01"));
        QCOMPARE(editor->findChild<QLineEdit *>(QStringLiteral("TxtDiskripsi"))->text(), QStringLiteral("KERTAS A4"));
        QCOMPARE(textOf(editor->findChild<QWidget *>(QStringLiteral("TxtSatuan"))), unit);
        if (!price.isEmpty())
            QCOMPARE(editor->findChild<QLineEdit *>(QStringLiteral("txtHarga"))->text(), price);
        QVERIFY2(prompts->asked.size() == toldAtNew, qPrintable(prompts->lastText()));
    }

    // Add with a code in the item box that the box was never left with (put
    // there while the box kept the focus): the line still takes its item's
    // name and price, never 0.00.
    void addTakesTheItemOfTheBox_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("price");
        QTest::newRow("sales order") << "T01" << "45,000.00";
        QTest::newRow("sales invoice") << "T03" << "45,000.00";
        QTest::newRow("purchase order") << "T06" << "40,000.00";
        QTest::newRow("purchase invoice") << "T18" << "40,000.00";
        QTest::newRow("write-off") << "T11" << "";
    }
    void addTakesTheItemOfTheBox()
    {
        QFETCH(QString, window);
        QFETCH(QString, price);
        LUMERAK_TEST_DB(t);
        CashFixture::setState();
        books(t.db());
        PrompterScope prompts;
        std::unique_ptr<QWidget> w;
        QFrame *editor = nullptr;
        QVERIFY(openLineEditor(t.db(), window, w, editor));
        const qsizetype toldAtNew = prompts->asked.size();
        auto *item = editor->findChild<QComboBox *>(QStringLiteral("TxtKodeBrg"));
        item->setEditText(QStringLiteral("P01"));
        editor->findChild<QLineEdit *>(QStringLiteral("txtQty"))->setText(QStringLiteral("2"));
        QVERIFY(item->hasFocus());
        editor->findChild<QPushButton *>(QStringLiteral("bttnAddLine"))->click();
        QCoreApplication::processEvents();
        QVERIFY2(prompts->asked.size() == toldAtNew, qPrintable(prompts->lastText()));
        auto *grid = w->findChild<QTableView *>(QStringLiteral("OrderGrid"));
        QStringList row;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            row << grid->model()->index(0, c).data().toString().trimmed();
        const QString shown = row.join(QLatin1Char('|'));
        QVERIFY2(row.contains(QStringLiteral("P01")), qPrintable(shown));
        QVERIFY2(row.contains(QStringLiteral("KERTAS A4")), qPrintable(shown));
        if (!price.isEmpty())
            QVERIFY2(row.contains(price), qPrintable(shown));
    }

    // A code that names no item: leaving the box leaves the line as typed,
    // without a word; Add refuses the line, naming the code.
    void unknownItemCodeRefusedAtAdd_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *key : {"T01", "T03", "T06", "T18", "T11"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }
    void unknownItemCodeRefusedAtAdd()
    {
        QFETCH(QString, window);
        LUMERAK_TEST_DB(t);
        CashFixture::setState();
        books(t.db());
        PrompterScope prompts;
        std::unique_ptr<QWidget> w;
        QFrame *editor = nullptr;
        QVERIFY(openLineEditor(t.db(), window, w, editor));
        const qsizetype toldAtNew = prompts->asked.size();
        auto *item = editor->findChild<QComboBox *>(QStringLiteral("TxtKodeBrg"));
        auto *name = editor->findChild<QLineEdit *>(QStringLiteral("TxtDiskripsi"));
        auto *qty = editor->findChild<QLineEdit *>(QStringLiteral("txtQty"));
        QTest::keyClicks(item, QStringLiteral("ZZ9"));
        QTest::keyClick(item, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(item->currentText(), QStringLiteral("ZZ9"));
        QCOMPARE(name->text(), QString());
        QVERIFY2(prompts->asked.size() == toldAtNew, qPrintable(prompts->lastText()));
        name->setText(QStringLiteral("HAND TYPED"));
        qty->setText(QStringLiteral("2"));
        editor->findChild<QPushButton *>(QStringLiteral("bttnAddLine"))->click();
        QCoreApplication::processEvents();
        QCOMPARE(prompts->asked.size(), toldAtNew + 1);
        QCOMPARE(prompts->lastText(), AppState::instance().PesanTidakAda + QStringLiteral("\nZZ9"));
        // Nothing was added: the editor is still open on the line as typed.
        QVERIFY(editor->isVisible());
        QCOMPARE(item->currentText(), QStringLiteral("ZZ9"));
        QCOMPARE(name->text(), QStringLiteral("HAND TYPED"));
    }

    // The sales order saves with a staff code typed and Enter (the box's
    // record, not a text "| E01" the window refuses).
    void salesOrderSavesTypedStaff()
    {
        LUMERAK_TEST_DB(t);
        CashFixture::setState();
        AppState::instance().SesiKodePegawai.clear();
        AppState::instance().SesiNamaPegawai.clear();
        books(t.db());
        PrompterScope prompts;
        std::unique_ptr<QWidget> w(
            ScreenRegistry::find(QStringLiteral("T01"))(ScreenContext{&t.db(), Rights::all(), "T01", "Sales Order"}));
        auto *doc = qobject_cast<DocumentScreen *>(w.get());
        w->show();
        QApplication::setActiveWindow(w.get());
        QCoreApplication::processEvents();
        doc->toolbar()->button(ScreenToolbar::New)->click();
        auto *pic = w->findChild<QComboBox *>(QStringLiteral("txtPIC"));
        QCOMPARE(pic->currentText(), QString());
        pic->setFocus();
        QTest::keyClicks(pic, QStringLiteral("E01"));
        QTest::keyClick(pic, Qt::Key_Return);
        QCOMPARE(LookUpBox::codeOf(pic->currentText()), QStringLiteral("E01"));
        // Save: whatever else the order lacks, the staff is not what is refused.
        doc->toolbar()->button(ScreenToolbar::Save)->click();
        for (const auto &a : prompts->asked)
            QVERIFY2(a.text != QLatin1String("Please enter employes names ...."), "the typed staff was refused");
    }
};

QTEST_MAIN(TestLookUpBoxes)
#include "tst_lookupboxes.moc"
