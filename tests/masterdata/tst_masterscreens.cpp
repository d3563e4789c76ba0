// The cash and bank, cost-item and cost-category screens driven offscreen
// through their widgets: new records with their proposals and questions,
// search, edit, delete refusals and deletes, and the printed lists read back
// from PDF in both languages.
#include "core/AppState.h"
#include "core/ScreenRegistry.h"
#include "masterdata/fBank.h"
#include "masterdata/fBiaya.h"
#include "masterdata/fJenisBiaya.h"
#include "report/CetakLaporan.h"
#include "tests/ledger/LedgerFixture.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Builds the screen over the test database with the given rights, all of them by default, and
// empty context strings. It shows the screen, then calls Load, then hands it to the caller. The
// unique_ptr destroys it at the end of the test that opened it.
template <typename Screen> std::unique_ptr<Screen> openScreen(Db &db, Rights rights = Rights::all())
{
    auto s = std::make_unique<Screen>(ScreenContext{&db, rights, QString(), QString()});
    s->show();
    s->Load();
    return s;
}

// Renders the request into a PDF inside a temporary folder and returns its text as flattened by
// squeezed. A render result below 1 gives an empty string, so the contains() checks that follow
// fail and QVERIFY2 prints that empty text. The folder and the PDF go away when dir leaves scope,
// after the text has been read.
QString printed(Db &db, const ReportRequest &r)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.pdf"));
    if (CetakLaporan::renderToPdf(db, r, path) < 1)
        return QString();
    return squeezed(pdfText(path));
}

// With LUMERAK_SHOTS set to a folder, the screen as it stands is saved there
// as a picture, to look at what the user sees.
void shot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("LUMERAK_SHOTS");
    if (!dir.isEmpty()) {
        // The fixed 900 by 640 size gives every saved picture the same dimensions, whatever size
        // the screen had before.
        w->resize(900, 640);
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

// Returns the first value of the query as a 64-bit number. The values are bound to the query's
// placeholders and are empty by default.
qint64 count(Db &db, const QString &sql, const QVariantList &values = {})
{
    return db.scalar(sql, values).toLongLong();
}

} // namespace

// Drives three master screens through their widget accessors and commands. It checks the prompts
// raised through the scripted prompter and the rows left in the test database.
class TestMasterScreens : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init before every test function, so each test starts from the state
    // LedgerFixture::setState sets up, whatever an earlier test changed.
    void init() { LedgerFixture::setState(); }

    void registered()
    {
        // Each screen id must be known to the registry; QVERIFY2 names the id that is missing.
        for (const char *id : {"F06", "F08", "F09"})
            QVERIFY2(ScreenRegistry::has(QLatin1String(id)), id);
    }

    void cashAndBank()
    {
        LUMERAK_TEST_DB(t);
        // Questions raised while the scope lives go to the scripted prompter. The prompter records
        // each text and its buttons in asked and answers from what was queued.
        PrompterScope prompts;
        Db &db = t.db();
        LedgerFixture::chart(db);
        auto s = openScreen<fBank>(db);
        QVERIFY(s->LblAcc()->isVisibleTo(s.get()));
        QCOMPARE(s->gridModel()->rowCount(), 0); // nothing listed until a search

        // New: the proposal, a typed balance, a header account refused, the notes' question.
        s->New();
        // On an empty Bank table the first proposed code is 001.
        QCOMPARE(s->txtRekID()->text(), QStringLiteral("001"));
        // The apostrophe must survive the save and the later search for "bca'" as one plain
        // character.
        s->txtNamaBank()->setText(QStringLiteral("BCA'S"));
        s->txtJenisRek()->setCurrentIndex(1);
        QCOMPARE(s->txtJenisRek()->currentText(), QStringLiteral("BANK"));
        s->txtSaldoAkhir()->selectAll();
        // After selectAll the typed keys replace the whole proposed balance. The grouped text
        // 1,234.56 is what the grid and the form show again later.
        QTest::keyClicks(s->txtSaldoAkhir(), QStringLiteral("1,234.56"));
        s->TxtKodeAcc()->setEditText(QStringLiteral("1110"));
        // The look-up turns the bare code 1110 into the "code | name" form shown in the box.
        s->accountLookUp();
        QCOMPARE(s->TxtKodeAcc()->currentText(), QStringLiteral("1110 | CASH AND BANK"));
        s->TxtKet()->setPlainText(QStringLiteral("main"));
        // Enter in the notes box starts the save. The header-account question comes up with Yes
        // and No, and even a Yes answer leaves the form in Adding with nothing written.
        prompts->queue({Prompter::AnswerYes});
        QTest::keyClick(s->TxtKet(), Qt::Key_Return);
        QCOMPARE(prompts->asked.value(0).buttons, Prompter::YesNo);
        QCOMPARE(prompts->lastText(), QStringLiteral("This Account is not details account ... "));
        QCOMPARE(s->ModeForm(), MasterScreen::Adding);
        QCOMPARE(s->TxtKet()->toPlainText(), QStringLiteral("main")); // Enter put no line break in
        // A detail account typed already in "code | name" form is taken as it stands, without a
        // look-up.
        s->TxtKodeAcc()->setEditText(QStringLiteral("1112 | BANK"));
        prompts->queue({Prompter::AnswerYes});
        QTest::keyClick(s->TxtKet(), Qt::Key_Return);
        QCOMPARE(prompts->asked.last().text, QStringLiteral("Are you sure to save this record(s)... ?"));
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        QCOMPARE(s->txtRekID()->text(), QStringLiteral("002")); // the next code, empty fields
        QVERIFY(s->txtNamaBank()->text().isEmpty());
        // Only the account code is stored, without the name part of the box text.
        QCOMPARE(Db::toText(db.scalar("SELECT KodeAcc FROM Bank WHERE RekID = '001'")), QStringLiteral("1112"));
        // The opening balance books exactly one debit line on 1112. The amount is matched within a
        // hundredth of 1234.56 rather than compared exactly.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE KodeAcc = '1112' AND DK = 'D' AND Jumlah > 1234.55 AND Jumlah < 1234.57"),
                 qint64(1));

        // Search: the frame, a bound LIKE on the name, Close shows the account.
        s->Find();
        QVERIFY(s->frmCari()->isVisibleTo(s.get()));
        // Criterion 1 with the lower-case "bca'" finds "BCA'S". The match ignores case and treats
        // the apostrophe as a literal character.
        s->txtKreteria()->setCurrentIndex(1);
        s->txtValue()->setText(QStringLiteral("bca'"));
        s->cmdExecute();
        QCOMPARE(s->gridModel()->rowCount(), 1);
        // Grid column 3 shows the balance grouped with two decimals; column 6 shows 0 for this
        // record.
        QCOMPARE(s->gridModel()->index(0, 3).data().toString(), QStringLiteral("1,234.56"));
        QCOMPARE(s->gridModel()->index(0, 6).data().toString(), QStringLiteral("0"));
        // Making row 0 current and then closing the frame loads that record into the form and
        // hides the frame.
        s->grdCari()->setCurrentIndex(s->gridModel()->index(0, 0));
        s->cmdTutup();
        QVERIFY(!s->frmCari()->isVisibleTo(s.get()));
        QCOMPARE(s->txtRekID()->text(), QStringLiteral("001"));
        QCOMPARE(s->txtNamaBank()->text(), QStringLiteral("BCA'S"));
        QCOMPARE(s->txtSaldoAkhir()->text(), QStringLiteral("1,234.56"));
        QCOMPARE(s->TxtKodeAcc()->currentText(), QStringLiteral("1112 | BANK"));
        // The frame is opened and searched again only so the saved picture shows it with its grid.
        s->Find();
        s->cmdExecute();
        shot(s.get(), QStringLiteral("fBank"));
        s->cmdTutup();

        // A rename keeps a balance that has more than the shown decimals.
        db.exec("UPDATE Bank SET SaldoAkhir = 1234.5678 WHERE RekID = '001'");
        s->EditRecord();
        QCOMPARE(s->ModeForm(), MasterScreen::Editing);
        s->txtNamaBank()->setText(QStringLiteral("BCA UTAMA"));
        s->Save();
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        QCOMPARE(qRound64(Db::toDouble(db.scalar("SELECT SaldoAkhir FROM Bank WHERE RekID = '001'")) * 10000),
                 qint64(12345678));
        // Saving the edited record leaves two lines of type REVERSING JOURNALS in Jurnal.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE TipeNoBukti = 'REVERSING JOURNALS'"), qint64(2));

        // Delete: refused while the balance is there.
        prompts->asked.clear();
        s->Delete();
        QCOMPARE(prompts->asked.size(), 1); // refused before the question
        QCOMPARE(prompts->lastText(), QStringLiteral("This data can not be deleted..."));
        QVERIFY(count(db, "SELECT COUNT(*) FROM Bank") == 1);

        // Print: the list from its template, in English and in Indonesian.
        const QString en = printed(db, s->printRequest());
        QVERIFY2(en.contains(QStringLiteral("BCA UTAMA")), qPrintable(en));
        QVERIFY(en.contains(QStringLiteral("1,234.57")));
        QVERIFY(en.contains(QStringLiteral("Current Balances")));
        QCOMPARE(s->printRequest().windowTitle, QStringLiteral("Report Of Cash And Bank"));
        // With the state set to ID the same request prints Indonesian headings. setState() with no
        // argument brings English back for the rest of the test.
        LedgerFixture::setState(QStringLiteral("ID"));
        QVERIFY(printed(db, s->printRequest()).contains(QStringLiteral("Saldo Akhir")));
        LedgerFixture::setState();

        // With the balance brought to 0 the month row still holds its opening
        // amount; once no row holds one the account goes.
        s->EditRecord();
        s->txtSaldoAkhir()->selectAll();
        // After selectAll, typing 0 replaces the whole balance.
        QTest::keyClicks(s->txtSaldoAkhir(), QStringLiteral("0"));
        s->Save();
        QCOMPARE(Db::toDouble(db.scalar("SELECT SaldoAkhir FROM Bank WHERE RekID = '001'")), 0.0);
        // The stored balance is 0, yet Delete is still refused while a BankSaldo row holds an
        // opening amount.
        s->Delete();
        QCOMPARE(prompts->lastText(), QStringLiteral("This data can not be deleted..."));
        // Once no BankSaldo row holds an opening amount, Delete asks its question and, answered
        // Yes, removes both the Bank row and its BankSaldo rows.
        db.exec("UPDATE BankSaldo SET SaldoAwal = 0");
        prompts->queue({Prompter::AnswerYes});
        s->Delete();
        QCOMPARE(prompts->asked.last().text, QStringLiteral("Are you sure to delete this record(s)... ?"));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Bank"), qint64(0));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM BankSaldo"), qint64(0));
    }

    void cashAndBankWithoutTheLedger()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        // With AkuntansiAktif at 0 the account label and box stay hidden, even while editing.
        // Saving keeps the stored account unchanged and writes neither journal lines nor BankSaldo
        // rows.
        AppState::instance().AkuntansiAktif = 0;
        Db &db = t.db();
        // The record is inserted directly with account 1111, and no chart of accounts is loaded
        // for this test.
        db.exec("INSERT INTO Bank (RekID, NamaBank, SaldoAkhir, KodeAcc) VALUES ('007', 'KAS', 5, '1111')");
        auto s = openScreen<fBank>(db);
        QVERIFY(!s->LblAcc()->isVisibleTo(s.get()));
        QVERIFY(!s->TxtKodeAcc()->isVisibleTo(s.get()));
        // The code typed into the box picks the record that EditRecord opens.
        s->txtRekID()->setText(QStringLiteral("007"));
        s->EditRecord();
        QVERIFY(!s->TxtKodeAcc()->isVisibleTo(s.get()));
        s->txtNamaBank()->setText(QStringLiteral("KAS BESAR"));
        s->Save();
        QCOMPARE(Db::toText(db.scalar("SELECT KodeAcc FROM Bank WHERE RekID = '007'")), QStringLiteral("1111"));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal"), qint64(0));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM BankSaldo"), qint64(0));
        // The whole edit and save run without a single question.
        QVERIFY(prompts->asked.isEmpty());
    }

    void costItems()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        LedgerFixture::chart(db);
        // One category lets the category box offer an entry at index 0.
        db.exec("INSERT INTO JenisBiaya (KodeJenisBiaya, JenisBiaya) VALUES ('001', 'OPERATIONAL')");
        auto s = openScreen<fBiaya>(db);

        s->New();
        // Cost-item codes are proposed as ten digits, starting at 0000000001.
        QCOMPARE(s->txtKode()->text(), QStringLiteral("0000000001"));
        s->txtNama()->setFocus();
        QTest::keyClicks(s->txtNama(), QStringLiteral("fuel"));
        // The name box turns typed letters into capitals as they are keyed.
        QCOMPARE(s->txtNama()->text(), QStringLiteral("FUEL"));
        s->TxtJenisBiaya()->setCurrentIndex(0);
        QCOMPARE(s->TxtJenisBiaya()->currentText(), QStringLiteral("001 | OPERATIONAL"));
        s->TxtKodeAcc()->setEditText(QStringLiteral("5110")); // a header account
        s->ChkCOP()->setChecked(true);
        // Without a look-up the save itself refuses header account 5110 and leaves the form in
        // Adding.
        s->Save();
        QCOMPARE(prompts->lastText(), QStringLiteral("This Account is not details account ... "));
        QCOMPARE(s->ModeForm(), MasterScreen::Adding);
        s->TxtKodeAcc()->setEditText(QStringLiteral("5111"));
        s->accountLookUp();
        QCOMPARE(s->TxtKodeAcc()->currentText(), QStringLiteral("5111 | OFFICE RENT"));
        s->Save();
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        QCOMPARE(s->gridModel()->rowCount(), 1);
        QCOMPARE(s->gridModel()->index(0, 2).data().toString(), QStringLiteral("0000000001"));
        // Grid column 4 shows -1 for the checked COP box, while the table stores 1.
        QCOMPARE(s->gridModel()->index(0, 4).data().toString(), QStringLiteral("-1"));
        QCOMPARE(Db::toText(db.scalar("SELECT COP FROM Biaya")), QStringLiteral("1"));

        // Without a category: the question; Cancel writes nothing, OK writes the item without one.
        s->New();
        QCOMPARE(s->txtKode()->text(), QStringLiteral("0000000002"));
        s->txtNama()->setText(QStringLiteral("PARKING"));
        s->TxtKodeAcc()->setEditText(QStringLiteral("1111"));
        // Cancel to the missing-category question writes nothing, so the count stays at 1.
        prompts->queue({Prompter::AnswerCancel});
        s->Save();
        QCOMPARE(prompts->asked.last().text, fBiaya::categoryQuestion());
        QCOMPARE(prompts->asked.last().buttons, Prompter::OkCancel);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Biaya"), qint64(1));
        prompts->queue({Prompter::AnswerOk});
        s->Save();
        // Answered OK, the item is stored with an empty category code rather than NULL.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Biaya WHERE KodeJenisBiaya = ''"), qint64(1));

        // A click on a row shows it; Edit and Save keep the item Edit loaded.
        emit s->grdCari()->clicked(s->gridModel()->index(0, 0));
        QCOMPARE(s->txtNama()->text(), QStringLiteral("FUEL"));
        s->EditRecord();
        s->txtNama()->setText(QStringLiteral("FUEL AND OIL"));
        s->ChkCOP()->setChecked(false);
        // The save updates 0000000001 in place: the new name is stored, and clearing the box
        // stores COP as 0.
        s->Save();
        QCOMPARE(Db::toText(db.scalar("SELECT Diskripsi FROM Biaya WHERE KodeBiaya = '0000000001'")),
                 QStringLiteral("FUEL AND OIL"));
        QCOMPARE(Db::toText(db.scalar("SELECT COP FROM Biaya WHERE KodeBiaya = '0000000001'")), QStringLiteral("0"));
        shot(s.get(), QStringLiteral("fBiaya"));

        // Delete refused while a payment names the item.
        db.exec("INSERT INTO BKK (NoBKK, KodeBiaya) VALUES ('P1', '0000000001')");
        prompts->asked.clear();
        s->Delete();
        QCOMPARE(prompts->asked.size(), 1); // refused before the question
        QCOMPARE(prompts->lastText(), QStringLiteral("Record(s) can not be deleted..."));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Biaya"), qint64(2));

        // The printed list shows the item with its category name and its account name.
        const QString en = printed(db, s->printRequest());
        QVERIFY2(en.contains(QStringLiteral("FUEL AND OIL")), qPrintable(en));
        QVERIFY(en.contains(QStringLiteral("OPERATIONAL")));
        QVERIFY(en.contains(QStringLiteral("OFFICE RENT")));
        LedgerFixture::setState(QStringLiteral("ID"));
        QVERIFY(printed(db, s->printRequest()).contains(QStringLiteral("Akun Ladger")));
        LedgerFixture::setState();

        db.exec("DELETE FROM BKK");
        prompts->queue({Prompter::AnswerYes});
        // With the payment gone and Yes answered, the item on the form is deleted and the grid
        // reloads to the one remaining row.
        s->Delete();
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Biaya"), qint64(1));
        QCOMPARE(s->gridModel()->rowCount(), 1);
    }

    void costCategories()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        auto s = openScreen<fJenisBiaya>(db);
        s->New();
        // Category codes are proposed as three digits, starting at 001.
        QCOMPARE(s->txtKode()->text(), QStringLiteral("001"));
        s->txtNama()->setFocus();
        QTest::keyClicks(s->txtNama(), QStringLiteral("transport"));
        prompts->queue({Prompter::AnswerOk});
        // Enter in the name box saves once the OK and Cancel question is answered OK, and the
        // typed name is stored in capitals.
        QTest::keyClick(s->txtNama(), Qt::Key_Return);
        QCOMPARE(prompts->asked.last().buttons, Prompter::OkCancel);
        QCOMPARE(Db::toText(db.scalar("SELECT JenisBiaya FROM JenisBiaya WHERE KodeJenisBiaya = '001'")),
                 QStringLiteral("TRANSPORT"));
        // Keying goes on with the next category.
        QCOMPARE(s->ModeForm(), MasterScreen::Adding);
        // After a save started by Enter, the form stays in Adding and proposes 002.
        QCOMPARE(s->txtKode()->text(), QStringLiteral("002"));
        s->txtNama()->setText(QStringLiteral("OFFICE"));
        // A toolbar Save returns to Browse, and the code box then shows the next proposal, 003.
        s->Save();
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        QCOMPARE(s->txtKode()->text(), QStringLiteral("003"));
        QCOMPARE(s->gridModel()->rowCount(), 2);
        shot(s.get(), QStringLiteral("fJenisBiaya"));

        // Look-ups by query, whatever was saved last.
        emit s->grdCari()->clicked(s->gridModel()->index(0, 0));
        QCOMPARE(s->txtNama()->text(), QStringLiteral("TRANSPORT"));
        s->txtKode()->setText(QStringLiteral("002"));
        // Enter in the code box looks the category up by the typed code and fills the name.
        QTest::keyClick(s->txtKode(), Qt::Key_Return);
        QCOMPARE(s->txtNama()->text(), QStringLiteral("OFFICE"));

        // A code with no row makes EditRecord report that nothing was found.
        s->txtKode()->setText(QStringLiteral("077"));
        s->EditRecord();
        QCOMPARE(prompts->lastText(), QStringLiteral("Cost categories not found..."));

        // One cost item using category 001 blocks its delete, and the count stays at 2.
        db.exec("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeJenisBiaya) VALUES ('B1', 'X', '001')");
        s->txtKode()->setText(QStringLiteral("001"));
        s->Delete();
        QCOMPARE(prompts->lastText(), QStringLiteral("Record(s) can not be deleted..."));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM JenisBiaya"), qint64(2));
        // Category 002 is used by no item, so Delete with Yes removes it and the grid drops to one
        // row.
        s->txtKode()->setText(QStringLiteral("002"));
        prompts->queue({Prompter::AnswerYes});
        s->Delete();
        QCOMPARE(count(db, "SELECT COUNT(*) FROM JenisBiaya"), qint64(1));
        QCOMPARE(s->gridModel()->rowCount(), 1);

        const QString en = printed(db, s->printRequest());
        // The flattened print shows code and name next to each other as "001 TRANSPORT".
        QVERIFY2(en.contains(QStringLiteral("001 TRANSPORT")), qPrintable(en));
        QCOMPARE(s->printRequest().windowTitle, QStringLiteral("Cost Category"));
        LedgerFixture::setState(QStringLiteral("ID"));
        QVERIFY(printed(db, s->printRequest()).contains(QStringLiteral("Kode Jenis")));
    }

    // A user without rights can use only Exit; the commands do nothing.
    void noRights()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        db.exec("INSERT INTO JenisBiaya (KodeJenisBiaya, JenisBiaya) VALUES ('001', 'A')");
        // Rights::none() disables every command button except Exit.
        auto s = openScreen<fJenisBiaya>(db, Rights::none());
        for (auto c : {ScreenToolbar::New, ScreenToolbar::Edit, ScreenToolbar::Delete, ScreenToolbar::Find,
                       ScreenToolbar::Print})
            QVERIFY(!s->toolbar()->button(c)->isEnabled()); // a grey caption, no picture
        QVERIFY(s->toolbar()->button(ScreenToolbar::Exit)->isVisibleTo(s.get()));
        // Load still fills the grid without any right.
        QCOMPARE(s->gridModel()->rowCount(), 1);
        s->txtKode()->setText(QStringLiteral("001"));
        // Called directly, the three commands change no mode, delete no row and ask nothing.
        s->New();
        s->EditRecord();
        s->Delete();
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM JenisBiaya"), qint64(1));
        QVERIFY(prompts->asked.isEmpty());
    }
};

QTEST_MAIN(TestMasterScreens)
#include "tst_masterscreens.moc"
