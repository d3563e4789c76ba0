// The department and employee screens driven offscreen through their widgets:
// code proposals and the save question, the employee's pages, keys and Enter
// moves, the pay the basic salary proposes, the code look-up while adding,
// the search by each criterion, rights, and the printed lists read back from
// PDF in both languages.
#include "core/AppState.h"
#include "core/ScreenRegistry.h"
#include "masterdata/fDept.h"
#include "masterdata/fEmployer.h"
#include "report/CetakLaporan.h"
#include "tests/ledger/LedgerFixture.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Builds the screen on the given database with every right unless told otherwise, shows it and
// calls Load. Each test therefore starts from a screen that has already read its lists, so a load
// error is asked about before the screen is returned.
template <typename Screen> std::unique_ptr<Screen> openScreen(Db &db, Rights rights = Rights::all())
{
    auto s = std::make_unique<Screen>(ScreenContext{&db, rights, QString(), QString()});
    s->show();
    s->Load();
    return s;
}

// Renders the request into a temporary folder and returns the PDF's text after squeezed. If
// renderToPdf returns less than 1, it returns an empty string, and the callers' contains checks
// then fail. The temporary folder is removed when dir goes out of scope, so the copy and the text
// read must both happen before the return.
QString printed(Db &db, const ReportRequest &r)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.pdf"));
    if (CetakLaporan::renderToPdf(db, r, path) < 1)
        return QString();
    // With LUMERAK_SHOTS set to a folder the PDF is kept there to look at.
    const QString shots = qEnvironmentVariable("LUMERAK_SHOTS");
    if (!shots.isEmpty())
        QFile::copy(path, shots + QLatin1Char('/') + r.reportName + r.language + QStringLiteral(".pdf"));
    return squeezed(pdfText(path));
}

// Resizes the widget and writes a PNG only when LUMERAK_SHOTS names a folder. Otherwise it leaves
// the widget untouched, so no check depends on it.
void shot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("LUMERAK_SHOTS");
    if (!dir.isEmpty()) {
        w->resize(900, 700);
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

// Returns the query's single value as qint64. The tests use it for COUNT(*) queries, optionally
// with bound values.
qint64 count(Db &db, const QString &sql, const QVariantList &values = {})
{
    return db.scalar(sql, values).toLongLong();
}

// Writes an employee straight into Karyawan, past the screens. Each one gets the same join date,
// is male, not resigned and single. The three amounts go to the basic salary, overtime and
// insurance columns in that order. The search test reads the join date back in the grid.
void addEmployee(Db &db, const char *kode, const char *nama, const char *dept, const char *jabatan, const char *area,
                 double basic = 1000, double ot = 7.5, double ins = 25)
{
    db.exec("INSERT INTO Karyawan (Kode, Nama, Dept, Jabatan, AreaKerja, TglDOJ, GajiBasic, GajiOT, GajiJamsostek, "
            "JenKel, Resign, StatKawin) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'L', 'T', 'SINGLE')",
            {QLatin1String(kode), QLatin1String(nama), QLatin1String(dept), QLatin1String(jabatan), QLatin1String(area),
             QDate(2021, 4, 5), basic, ot, ins});
}

} // namespace

class TestStaffScreens : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and every data row, so each case begins in LedgerFixture's
    // default state. This matters because departments and staffList switch the state to "ID"
    // partway through.
    void init() { LedgerFixture::setState(); }

    // F07 and F10 must both be known to ScreenRegistry; the id is the failure message.
    void registered()
    {
        for (const char *id : {"F07", "F10"})
            QVERIFY2(ScreenRegistry::has(QLatin1String(id)), id);
    }

    void departments()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        auto s = openScreen<fDept>(db);
        s->New();
        // With an empty Departement table the first proposal is 001, and letters typed into the
        // name appear in capitals.
        QCOMPARE(s->txtKode()->text(), QStringLiteral("001"));
        s->txtNama()->setFocus();
        QTest::keyClicks(s->txtNama(), QStringLiteral("finance"));
        QCOMPARE(s->txtNama()->text(), QStringLiteral("FINANCE"));
        // Cancel on the question saves nothing and keeps the entry.
        prompts->queue({Prompter::AnswerCancel});
        // Enter in the name asks the save question, and the queued Cancel is its answer, so the
        // table stays empty and the screen stays in Adding.
        QTest::keyClick(s->txtNama(), Qt::Key_Return);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Departement"), qint64(0));
        QCOMPARE(s->ModeForm(), MasterScreen::Adding);
        prompts->queue({Prompter::AnswerOk});
        QTest::keyClick(s->txtNama(), Qt::Key_Return);
        // The second Enter, answered Ok, saves, and the question's wording is compared exactly.
        QCOMPARE(prompts->asked.last().text, QStringLiteral("Are you sure to save this record(s)... ?"));
        QCOMPARE(Db::toText(db.scalar("SELECT NamaDept FROM Departement WHERE KodeDept = '001'")), QStringLiteral("FINANCE"));
        // Keying goes on with the next department.
        QCOMPARE(s->ModeForm(), MasterScreen::Adding);
        // After a save made in Adding, the screen stays in Adding with the next code, 002,
        // proposed.
        QCOMPARE(s->txtKode()->text(), QStringLiteral("002"));
        // The apostrophe checks that a quote in a name is stored as data. Save called directly
        // ends in Browse with both departments in the grid.
        s->txtNama()->setText(QStringLiteral("O'NEIL"));
        s->Save();
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        QCOMPARE(s->gridModel()->rowCount(), 2);
        shot(s.get(), QStringLiteral("fDept"));

        // A grid row shows its department; Edit asks PesanEdit before renaming.
        emit s->grdCari()->clicked(s->gridModel()->index(1, 0));
        QCOMPARE(s->txtNama()->text(), QStringLiteral("O'NEIL"));
        s->EditRecord();
        QCOMPARE(s->ModeForm(), MasterScreen::Editing);
        s->txtNama()->setText(QStringLiteral("SALES"));
        prompts->queue({Prompter::AnswerOk});
        QTest::keyClick(s->txtNama(), Qt::Key_Return);
        // Enter while Editing asks the edit question, not the save question, and the Ok answer
        // renames 002 and returns to Browse.
        QCOMPARE(prompts->asked.last().text, QStringLiteral("Are you sure to edit this record(s)... ?"));
        QCOMPARE(Db::toText(db.scalar("SELECT NamaDept FROM Departement WHERE KodeDept = '002'")), QStringLiteral("SALES"));
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);

        // Delete: refused while an employee names it; the books' own refusal is told with its text.
        addEmployee(db, "E1", "ANI", "001", "CLERK", "BDG");
        s->txtKode()->setText(QStringLiteral("001"));
        s->Delete();
        QCOMPARE(prompts->lastText(), QStringLiteral("Record(s) can not be deleted..."));
        // The trigger makes the database itself abort the delete. The screen reports the
        // database's own text after its message and a newline, and both rows remain.
        db.exec("CREATE TRIGGER keep_dept BEFORE DELETE ON Departement BEGIN SELECT RAISE(ABORT, 'kept for audit'); END");
        s->txtKode()->setText(QStringLiteral("002"));
        prompts->queue({Prompter::AnswerYes});
        s->Delete();
        QVERIFY2(prompts->lastText().startsWith(QStringLiteral("Record(s) can not be deleted... Error :\n")),
                 qPrintable(prompts->lastText()));
        QVERIFY(prompts->lastText().contains(QStringLiteral("kept for audit")));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Departement"), qint64(2));
        // With the trigger gone, the third Delete, answered Yes, removes 002 from the table and
        // from the grid.
        db.exec("DROP TRIGGER keep_dept");
        prompts->queue({Prompter::AnswerYes});
        s->Delete();
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Departement"), qint64(1));
        QCOMPARE(s->gridModel()->rowCount(), 1);

        // The default state prints English headings, and the remaining department's code and name
        // sit next to each other in the extracted text.
        const QString en = printed(db, s->printRequest());
        QVERIFY2(en.contains(QStringLiteral("001 FINANCE")), qPrintable(en));
        QVERIFY(en.contains(QStringLiteral("Dept. ID")));
        QCOMPARE(s->printRequest().windowTitle, QStringLiteral("Department"));
        // printRequest is called again after the switch, and the new request prints the Indonesian
        // heading.
        LedgerFixture::setState(QStringLiteral("ID"));
        QVERIFY(printed(db, s->printRequest()).contains(QStringLiteral("Departemen")));
    }

    // Overtime is B / 173 ("#,##0.#0") and insurance 2 % of B ("#0"), B the basic salary rounded half to even.
    void basicSalary_data()
    {
        // Worked cases for the proposal made when the basic salary box changes; overtime and
        // insurance are compared as the screen shows them.
        QTest::addColumn<QString>("basic");
        QTest::addColumn<QString>("overtime");
        QTest::addColumn<QString>("insurance");
        // 865 / 173 = 5.00, and 2 % of 865 = 17.3, shown as 17.
        QTest::newRow("865") << "865" << "5.00" << "17";
        // 2.5 rounds to 2, so 2 / 173 = 0.0116 shows as 0.01, and 2 % of 2 = 0.04 shows as 0.
        QTest::newRow("two and a half goes to 2") << "2.5" << "0.01" << "0";
        // 3.5 rounds to 4, so 4 / 173 = 0.023 shows as 0.02; insurance is 0.08, shown as 0.
        QTest::newRow("three and a half goes to 4") << "3.5" << "0.02" << "0";
        // Grouping commas are read. 1730000 / 173 = 10000 is shown grouped with two decimals,
        // while the 34600 of insurance follows "#0" and has no grouping.
        QTest::newRow("grouped") << "1,730,000" << "10,000.00" << "34600";
        // 1025 / 173 = 5.9249 shows as 5.92. 2 % of 1025 = 20.5 shows as 21, so the insurance half
        // goes up while the basic salary's half goes to even.
        QTest::newRow("a half of insurance rounds up") << "1025" << "5.92" << "21";
        // "12a" is not read as a number, so both boxes keep the "0" that New put there.
        QTest::newRow("not a number changes nothing") << "12a" << "0" << "0";
    }
    void basicSalary()
    {
        QFETCH(QString, basic);
        QFETCH(QString, overtime);
        QFETCH(QString, insurance);
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        auto s = openScreen<fEmployer>(t.db());
        s->New();
        // This starting "0" is what the last data row expects to survive.
        QCOMPARE(s->box("txtOT")->text(), QStringLiteral("0"));
        s->box("TxtBasic")->setText(basic);
        QCOMPARE(s->box("txtOT")->text(), overtime);
        QCOMPARE(s->box("txtJamsostek")->text(), insurance);
    }

    void employeeEntry()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        // The doubled quote stores O'NEIL WORKS, and the combo entries take the form "code |
        // name".
        db.exec("INSERT INTO Departement (KodeDept, NamaDept) VALUES ('001', 'FINANCE'), ('002', 'O''NEIL WORKS')");
        // The stored 9.99 and 30 differ from the 5.00 and 17 that 865 would propose, so the later
        // checks show that a loaded employee keeps its stored values.
        addEmployee(db, "E01", "ANI", "001", "CLERK", "BDG", 865, 9.99, 30);
        auto s = openScreen<fEmployer>(db);
        s->activateWindow();
        // The focus and Enter moves below are checked through QApplication::focusWidget, so the
        // window is made active first.
        QVERIFY(windowActive(s.get()));
        QCOMPARE(s->TxtDept()->count(), 2);
        QCOMPARE(s->TxtDept()->itemText(1), QStringLiteral("002 | O'NEIL WORKS"));
        QCOMPARE(s->txtStatkawin()->count(), 5);
        QCOMPARE(s->FrmEmp()->tabText(0), QStringLiteral("Emp Detail"));
        QCOMPARE(s->FrmEmp()->tabText(1), QStringLiteral("Salary"));
        QCOMPARE(s->FrmEmp()->tabText(2), QStringLiteral("Qualification"));
        // In Browse with no employee shown, the name box is disabled.
        QVERIFY(!s->box("txtNama")->isEnabled());

        // New: a blank employee on the first page.
        s->BttnEmp(2);
        s->New();
        QCOMPARE(s->page(), 0);
        QCOMPARE(s->ModeForm(), MasterScreen::Adding);
        QVERIFY(s->txtKode()->text().isEmpty());
        QCOMPARE(s->box("txtJabPihak1")->text(), QStringLiteral("Manager"));
        QCOMPARE(s->txtDOA()->date(), QDate::currentDate());
        QVERIFY(!s->OpMale()->isChecked() && !s->opFimale()->isChecked());
        for (const char *pay : {"TxtBasic", "txtOT", "txtJamsostek", "TxtFoodMoney", "txtAdvance", "TxtSite"})
            QCOMPARE(s->box(QLatin1String(pay))->text(), QStringLiteral("0"));

        // Enter moves: position of the first party to page 1, the dates to their next field.
        s->txtDOJ()->setFocus();
        // Enter on the join date moves to the marital status combo.
        QTest::keyClick(s->txtDOJ(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(s->txtStatkawin()));
        s->box("txtJabPihak1")->setFocus();
        // Enter on the first party's position turns to page 1.
        QTest::keyClick(s->box("txtJabPihak1"), Qt::Key_Return);
        QCOMPARE(s->page(), 1);
        // Pay keys: letters never reach the basic salary; the overtime box takes them.
        QLineEdit *basic = s->box("TxtBasic");
        basic->setFocus();
        basic->selectAll();
        // Letters, the minus and the blank are dropped, leaving "1234.5". Overtime uses the basic
        // salary rounded half to even, 1234, so 1234 / 173 = 7.133 shows as 7.13.
        QTest::keyClicks(basic, QStringLiteral("1a2-3 4.5"));
        QCOMPARE(basic->text(), QStringLiteral("1234.5"));
        QCOMPARE(s->box("txtOT")->text(), QStringLiteral("7.13")); // 1234 / 173
        // selectAll replaced the "0", and appending "678901" makes twelve characters, which the
        // box cuts to ten.
        QTest::keyClicks(basic, QStringLiteral("678901"));
        QCOMPARE(basic->text().size(), 10); // the box takes ten characters
        basic->setText(QStringLiteral("2500"));
        QTest::keyClick(basic, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(s->box("TxtFoodMoney")));
        // Without selectAll the "0" from New stays; the x is dropped and the 1 is appended, giving
        // "01".
        QTest::keyClicks(s->box("TxtFoodMoney"), QStringLiteral("x1"));
        QCOMPARE(s->box("TxtFoodMoney")->text(), QStringLiteral("01"));
        QTest::keyClick(s->box("TxtFoodMoney"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(s->box("txtAdvance")));
        QTest::keyClick(s->box("txtAdvance"), Qt::Key_Return);
        QLineEdit *site = s->box("TxtSite");
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(site));
        // amountLeft is the leaving handler called directly: text that is not a number becomes
        // 0.00.
        site->setText(QStringLiteral("abc"));
        s->amountLeft(site);
        QCOMPARE(site->text(), QStringLiteral("0.00"));
        // Enter on the site box, the last on page 1, turns to page 2.
        QTest::keyClick(site, Qt::Key_Return);
        QCOMPARE(s->page(), 2);
        // A grouped amount with cents is written back unchanged.
        s->box("txtOT")->setText(QStringLiteral("12,500.50"));
        s->amountLeft(s->box("txtOT"));
        QCOMPARE(s->box("txtOT")->text(), QStringLiteral("12,500.50"));

        // The code of an existing employee while adding shows that employee and gives the entry up.
        s->BttnEmp(0);
        // Enter on a stored code while Adding gives up the entry and shows E01 in Browse, and no
        // question is asked.
        s->txtKode()->setText(QStringLiteral("E01"));
        QTest::keyClick(s->txtKode(), Qt::Key_Return);
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        QCOMPARE(s->box("txtNama")->text(), QStringLiteral("ANI"));
        QCOMPARE(s->TxtDept()->currentText(), QStringLiteral("001 | FINANCE"));
        // A shown employee keeps the stored overtime and insurance.
        QCOMPARE(s->box("TxtBasic")->text(), QStringLiteral("865"));
        QCOMPARE(s->box("txtOT")->text(), QStringLiteral("9.99"));
        QCOMPARE(s->box("txtJamsostek")->text(), QStringLiteral("30"));
        QVERIFY(prompts->asked.isEmpty());

        // A new employee: the blank name on leaving and on Save, a refused department, the save question.
        s->New();
        s->txtKode()->setText(QStringLiteral("E02"));
        s->nameLeft();
        QCOMPARE(prompts->lastText(), QStringLiteral("Enter Name Of Employee ...!!"));
        s->Save();
        QCOMPARE(prompts->lastText(), QStringLiteral("Enter Name Of Employee..."));
        QCOMPARE(s->ModeForm(), MasterScreen::Adding);
        s->box("txtNama")->setText(QStringLiteral("BUDI"));
        // A department text that is neither a stored code nor a list entry is refused, and
        // Karyawan still holds only E01.
        s->TxtDept()->setEditText(QStringLiteral("SALES"));
        s->Save();
        QCOMPARE(prompts->lastText(), QStringLiteral("Record(s) not found ..."));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Karyawan"), qint64(1));
        // Index 1 is "002 | O'NEIL WORKS", which is stored as the code 002.
        s->TxtDept()->setCurrentIndex(1);
        // A typed status in lower case gives JmAnak 2 at once, before any save.
        s->txtStatkawin()->setEditText(QStringLiteral("married (2)"));
        QCOMPARE(s->JmAnak(), 2);
        s->OpMale()->setChecked(true);
        s->chkResign()->setChecked(true);
        s->box("TxtBasic")->setText(QStringLiteral("865"));
        prompts->queue({Prompter::AnswerOk});
        // The Ok answer stores E02. Male becomes L and the checked resign box becomes Y. The basic
        // of 865 proposed overtime 5.00, read back as 500 hundredths, and insurance 17.
        s->confirmAndSave();
        QCOMPARE(prompts->asked.last().text, QStringLiteral("Are you sure to save this record(s)... ?"));
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        QSqlQuery q = db.query("SELECT Dept, JenKel, Resign, JmlAnak, GajiOT, GajiJamsostek FROM Karyawan WHERE Kode = 'E02'");
        QVERIFY(q.next());
        QCOMPARE(Db::toText(q.value(0)), QStringLiteral("002"));
        QCOMPARE(Db::toText(q.value(1)), QStringLiteral("L"));
        QCOMPARE(Db::toText(q.value(2)), QStringLiteral("Y"));
        QCOMPARE(q.value(3).toInt(), 2);
        QCOMPARE(qRound(Db::toDouble(q.value(4)) * 100), 500);
        QCOMPARE(qRound(Db::toDouble(q.value(5))), 17);
        // finish ends the open result before the screen and the test write to the database again.
        q.finish();

        // A stored badge number is not taken again; Edit writes the employee it loaded.
        s->New();
        s->txtKode()->setText(QStringLiteral("E01"));
        s->box("txtNama")->setText(QStringLiteral("SOMEONE ELSE"));
        // E01 is already stored, so the save is refused as a duplicate and E01 keeps the name ANI.
        s->Save();
        QCOMPARE(prompts->lastText(), QStringLiteral("Record(s) already exits ..."));
        QCOMPARE(Db::toText(db.scalar("SELECT Nama FROM Karyawan WHERE Kode = 'E01'")), QStringLiteral("ANI"));
        // Showing E02 and editing it locks the code box. The save then rewrites E02 in place:
        // there are still two rows and its overtime is still 5.00.
        s->txtKode()->setText(QStringLiteral("E02"));
        QTest::keyClick(s->txtKode(), Qt::Key_Return);
        s->EditRecord();
        QCOMPARE(s->ModeForm(), MasterScreen::Editing);
        QVERIFY(s->txtKode()->isReadOnly());
        s->box("txtNama")->setText(QStringLiteral("BUDI SANTOSO"));
        s->Save();
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Karyawan"), qint64(2));
        QCOMPARE(Db::toText(db.scalar("SELECT Nama FROM Karyawan WHERE Kode = 'E02'")), QStringLiteral("BUDI SANTOSO"));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Karyawan WHERE GajiOT > 4.99 AND GajiOT < 5.01"), qint64(1));
        shot(s.get(), QStringLiteral("fEmployer"));

        // Delete: refused while a user names the employee.
        db.exec("INSERT INTO T_User (UserID, NoUser, KodePegawai) VALUES ('BUDI', '07', 'E02')");
        s->Delete();
        QCOMPARE(prompts->lastText(), QStringLiteral("Record(s) can not be deleted..."));
        db.exec("DELETE FROM T_User WHERE UserID = 'BUDI'");
        prompts->queue({Prompter::AnswerYes});
        s->Delete();
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Karyawan"), qint64(1));
    }

    // Leaving fields: a blank name is told and keeps the focus, an amount is written again, the last
    // experience line asks before saving.
    void leavingFields()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        auto s = openScreen<fEmployer>(db);
        s->activateWindow();
        QVERIFY(windowActive(s.get()));
        s->New();
        s->txtKode()->setText(QStringLiteral("E05"));
        QLineEdit *nama = s->box("txtNama");
        nama->setFocus();
        // Leaving the blank name for an address field tells the missing name and puts the focus
        // back on the name box.
        s->box("txtAlamat_A1")->setFocus();
        LUMERAK_TRY_COMPARE(prompts->lastText(), QStringLiteral("Enter Name Of Employee ...!!"));
        LUMERAK_TRY_VERIFY(nama->hasFocus());
        nama->setText(QStringLiteral("DEWI"));

        s->BttnEmp(1);
        QLineEdit *food = s->box("TxtFoodMoney");
        food->setFocus();
        food->selectAll();
        // Typing 1500 and leaving the box rewrites it grouped with two decimals.
        QTest::keyClicks(food, QStringLiteral("1500"));
        s->box("txtAdvance")->setFocus();
        QCOMPARE(food->text(), QStringLiteral("1,500.00"));

        s->BttnEmp(2);
        // Leaving txtExp4 for txtExp3 asks the save question. Cancel keeps Adding with an empty
        // table, while Ok stores the employee and goes to Browse.
        s->box("txtExp4")->setFocus();
        prompts->queue({Prompter::AnswerCancel});
        s->box("txtExp3")->setFocus();
        LUMERAK_TRY_COMPARE(prompts->lastText(), QStringLiteral("Are you sure to save this record(s)... ?"));
        QCOMPARE(s->ModeForm(), MasterScreen::Adding);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Karyawan"), qint64(0));
        prompts->queue({Prompter::AnswerOk});
        s->box("txtExp4")->setFocus();
        s->box("txtExp3")->setFocus();
        LUMERAK_TRY_COMPARE(s->ModeForm(), MasterScreen::Browse);
        // The box showed "1,500.00", and the stored value is 1500, so the grouped text is read
        // back as a number.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Karyawan WHERE GajiFoodMoney > 1499.99 AND GajiFoodMoney < 1500.01"),
                 qint64(1));

        // Amounts with cents are shown with them, so a save of the shown employee keeps them.
        db.exec("UPDATE Karyawan SET GajiAdvance = 10.5, GajiBasic = 2500.25");
        s->txtKode()->setText(QStringLiteral("E05"));
        QTest::keyClick(s->txtKode(), Qt::Key_Return);
        QCOMPARE(s->box("txtAdvance")->text(), QStringLiteral("10.50"));
        QCOMPARE(s->box("TxtFoodMoney")->text(), QStringLiteral("1500"));
        s->EditRecord();
        s->Save();
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Karyawan WHERE GajiAdvance > 10.49 AND GajiAdvance < 10.51 "
                           "AND GajiBasic > 2500.24 AND GajiBasic < 2500.26"),
                 qint64(1));
    }

    // The department list cannot be read: the box of this screen, and the window closes.
    void loadFailure()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        // Without Departement the screen's load fails. That gives exactly one critical prompt
        // under the title "Database Connection", and then the window is hidden.
        t.db().exec("DROP TABLE Departement");
        auto s = openScreen<fEmployer>(t.db());
        QCOMPARE(prompts->asked.size(), 1);
        QVERIFY2(prompts->lastText().startsWith(QStringLiteral("Database connectiOn Error...\r\n")),
                 qPrintable(prompts->lastText()));
        QCOMPARE(prompts->asked.last().title, QStringLiteral("Database Connection"));
        QCOMPARE(prompts->asked.last().icon, Prompter::Critical);
        LUMERAK_TRY_VERIFY(!s->isVisible());
    }

    void search_data()
    {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("found");
        // An empty value lists everyone, and the order A1, A2, B'3 differs from the insertion
        // order A1, B'3, A2.
        QTest::newRow("badge number, empty: everyone") << "Kode" << "" << QStringList{"A1", "A2", "B'3"};
        QTest::newRow("name") << "Name" << "bu" << QStringList{"A2"};
        // "00" matches departments 001 and 002 but not B'3's empty department.
        QTest::newRow("department") << "Departement" << "00" << QStringList{"A1", "A2"};
        QTest::newRow("designation") << "Designation" << "SALES" << QStringList{"B'3"};
        // Blanks around the criterion and lower case still choose area of work, and "jkt" finds
        // JKT.
        QTest::newRow("area of work, typed in lower case") << " area of work " << "jkt" << QStringList{"A2"};
        // A criterion that names none of the columns lists everyone.
        QTest::newRow("a typed criterion that is none of them") << "Salary" << "x" << QStringList{"A1", "A2", "B'3"};
        // B'3 holds "B'" but not "B'%", so an empty result shows that the percent sign is compared
        // as a character.
        QTest::newRow("an apostrophe and a percent are plain") << "Kode" << "B'%" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, criterion);
        QFETCH(QString, value);
        QFETCH(QStringList, found);
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        addEmployee(db, "A1", "ANI", "001", "CLERK", "BDG");
        addEmployee(db, "B'3", "CICI", "", "SALES", "SBY");
        addEmployee(db, "A2", "BUDI", "002", "DRIVER", "JKT");
        auto s = openScreen<fEmployer>(db);
        s->Find();
        QVERIFY(s->frmCari()->isVisibleTo(s.get()));
        s->txtKreteria()->setEditText(criterion);
        s->txtValue()->setText(value);
        s->cmdExecute();
        QStringList codes;
        for (int r = 0; r < s->gridModel()->rowCount(); ++r)
            codes << s->gridModel()->index(r, 0).data().toString();
        QCOMPARE(codes, found);
        // The grid always has six columns, and column 5 shows the join date in the locale's short
        // format.
        QCOMPARE(s->gridModel()->columnCount(), 6);
        if (found.isEmpty())
            return;
        QCOMPARE(s->gridModel()->index(0, 5).data().toString(), QLocale().toString(QDate(2021, 4, 5), QLocale::ShortFormat));
        // Close takes the current row and shows its employee in browse state.
        s->grdCari()->setCurrentIndex(s->gridModel()->index(0, 0));
        s->cmdTutup();
        QVERIFY(!s->frmCari()->isVisibleTo(s.get()));
        QCOMPARE(s->txtKode()->text(), found.first());
        QVERIFY(!s->box("txtNama")->text().isEmpty());
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
    }

    // Without rights only Exit is offered; the commands do nothing and no employee is shown.
    void noRights()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        addEmployee(db, "E01", "ANI", "001", "CLERK", "BDG");
        db.exec("INSERT INTO Departement (KodeDept, NamaDept) VALUES ('001', 'FINANCE')");
        auto e = openScreen<fEmployer>(db, Rights::none());
        auto d = openScreen<fDept>(db, Rights::none());
        for (MasterScreen *s : {static_cast<MasterScreen *>(e.get()), static_cast<MasterScreen *>(d.get())}) {
            // Without rights every command but Exit is disabled.
            for (auto c : {ScreenToolbar::New, ScreenToolbar::Edit, ScreenToolbar::Delete, ScreenToolbar::Find,
                           ScreenToolbar::Print})
                QVERIFY(!s->toolbar()->button(c)->isEnabled());
            QVERIFY(s->toolbar()->button(ScreenToolbar::Exit)->isEnabled());
            // Enter on a stored code and each command called directly leave both screens in
            // Browse. They ask nothing and change no table.
            s->codeField()->setText(QStringLiteral("E01"));
            QTest::keyClick(s->codeField(), Qt::Key_Return);
            s->New();
            s->EditRecord();
            s->Delete();
            s->Find();
            QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        }
        QVERIFY(e->box("txtNama")->text().isEmpty()); // pay data stays hidden
        QVERIFY(!e->frmCari()->isVisibleTo(e.get()));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Karyawan"), qint64(1));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Departement"), qint64(1));
        QVERIFY(prompts->asked.isEmpty());
    }

    void staffList()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        db.exec("INSERT INTO Departement (KodeDept, NamaDept) VALUES ('001', 'FINANCE'), ('002', 'SALES')");
        // The employees are inserted out of code order, so the checks below show that the report
        // sorts them itself.
        addEmployee(db, "E02", "BUDI", "002", "DRIVER", "JKT");
        addEmployee(db, "E01", "ANI", "001", "CLERK", "BDG");
        addEmployee(db, "E03", "CICI", "001", "CASHIER", "BDG");
        auto s = openScreen<fEmployer>(db);
        const ReportRequest r = s->printRequest();
        QCOMPARE(r.windowTitle, QStringLiteral("Employee Profile"));
        const QString en = printed(db, r);
        QVERIFY2(en.contains(QStringLiteral("MAN POWER STATUS")), qPrintable(en));
        QVERIFY(en.contains(QStringLiteral("PT LUMERAK")));
        QVERIFY(en.contains(QStringLiteral("Employees in all")));
        // By department, then badge number.
        const int finance = en.indexOf(QStringLiteral("FINANCE")), sales = en.indexOf(QStringLiteral("SALES"));
        QVERIFY(finance >= 0 && sales > finance);
        QVERIFY(en.indexOf(QStringLiteral("E01 ANI")) > finance && en.indexOf(QStringLiteral("E03 CICI")) > en.indexOf(QStringLiteral("E01 ANI")));
        QVERIFY(en.indexOf(QStringLiteral("E02 BUDI")) > sales);

        // In "ID" the window title stays in English while the printed headings and the count line
        // are Indonesian.
        LedgerFixture::setState(QStringLiteral("ID"));
        const ReportRequest ri = s->printRequest();
        QCOMPARE(ri.windowTitle, QStringLiteral("Employee Profile"));
        const QString id = printed(db, ri);
        QVERIFY2(id.contains(QStringLiteral("DATA KARYAWAN")), qPrintable(id));
        QVERIFY(id.contains(QStringLiteral("Jumlah karyawan")));
    }
};

QTEST_MAIN(TestStaffScreens)
#include "tst_staffscreens.moc"
