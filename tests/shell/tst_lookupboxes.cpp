// The look-up boxes of the document windows, keyed as a user keys them: a box
// shows nothing while nothing is chosen (never a lone bar), and a code typed
// and Enter finds its record, as a pick from the list does.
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
#include <QLineEdit>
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
}

QString textOf(QWidget *w)
{
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    return QString();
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
