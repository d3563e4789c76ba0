// The chart of accounts: its store (both engines) and the DafAcc screen driven
// through its widgets and the scripted prompter.
// LUMERAK_BOTH_ENGINES
#include "core/ScreenRegistry.h"
#include "ledger/AccountStore.h"
#include "ledger/DafAcc.h"
#include "report/CetakLaporan.h"
#include "tests/ledger/LedgerFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;

namespace lumerak::test {

// Qt Test runs each private slot below as one test function, in declaration order; a slot ending
// in _data is called first to build the rows its namesake then runs once per row, reading them
// with QFETCH.
class TestAccountScreen : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function, so each one starts from LedgerFixture's
    // default state; screenPrintsTheList switches that state to "ID" and relies on the next init
    // to put it back.
    void init() { LedgerFixture::setState(); }

    // Store tests go through AccountStore directly and check the rows written to AccountTab and
    // BB; the screen tests further down drive DafAcc only through its widgets, toolbar and public
    // handlers.
    void saveWritesDerivedColumnsAndPeriodRow_data();
    void saveWritesDerivedColumnsAndPeriodRow();
    void saveRefusesBadInput_data();
    void saveRefusesBadInput();
    void renameFindsRowAddedLaterAndKeepsBalances();
    void periodRowFollowsTheActivePeriod();
    void deleteRefusedWhileReferred_data();
    void deleteRefusedWhileReferred();
    void deleteTakesEmptyPeriodRow();
    void accountInUseKeepsItsNature_data();
    void accountInUseKeepsItsNature();

    // Each screen test seeds the fixture chart, builds a screen with makeScreen and reads every
    // message the screen shows from the scripted prompter p.
    void screenCreatesRenamesAndDeletes();
    void screenRefusesWithoutRights();
    void screenRefusesBadCodeAndSide();
    void screenPrintsTheList();
};

namespace {
// Builds a DafAcc on the test database with the given rights under the screen code F11 and loads
// it; the caller owns the returned pointer, and every test here wraps it in std::unique_ptr.
DafAcc *makeScreen(TestDatabase &tdb, Rights rights = Rights::all())
{
    auto *w = new DafAcc(ScreenContext{&tdb.db(), rights, QStringLiteral("F11"), QStringLiteral("Account Setup")});
    w->Load();
    return w;
}
// Setting the text and then pressing Return is how a user picks an account; the tests use it to
// load a record before Edit or Delete.
void typeCode(DafAcc &w, const QString &code)
{
    w.TxtKodeAcc()->setText(code);
    QTest::keyClick(w.TxtKodeAcc(), Qt::Key_Return);
}
// Shortcut to the toolbar's button for one command, so a test can click it or check whether it is
// shown, enabled and has an icon.
QToolButton *button(DafAcc &w, ScreenToolbar::Command c) { return w.toolbar()->button(c); }
} // namespace

// Each row gives a code, side and detail flag plus the level and Tipe text the store should derive
// for it; the Tipe strings keep their trailing spaces because they are compared exactly.
void TestAccountScreen::saveWritesDerivedColumnsAndPeriodRow_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("dk");
    QTest::addColumn<bool>("detail");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("tipe");
    QTest::newRow("level-2 header asset") << "1200" << "D" << false << 2 << "ACTIVA           ";
    QTest::newRow("detail income") << "4112" << "C" << true << 4 << "PROFIT  AND LOSS ";
    QTest::newRow("other expense") << "8100" << "D" << false << 2 << "INCOME STATMENT-SUMMARY ";
}

void TestAccountScreen::saveWritesDerivedColumnsAndPeriodRow()
{
    QFETCH(QString, code);
    QFETCH(QString, dk);
    QFETCH(bool, detail);
    QFETCH(int, level);
    QFETCH(QString, tipe);
    LUMERAK_TEST_DB(tdb);
    // The scripted prompter records every message shown while it is in scope; later tests read it
    // through p->asked and p->lastText.
    PrompterScope p;
    LedgerFixture::chart(tdb.db());
    AccountStore s(tdb.db());
    // Saving a code that is new to the chart under the fixture's active period should write both
    // the account row and its balance row.
    QCOMPARE(s.save({code, QStringLiteral("NEW ACCOUNT"), dk, detail}, LedgerFixture::periode),
             AccountStore::SaveResult::Saved);
    QSqlQuery q = tdb.db().query(QStringLiteral("SELECT KelompokAcc, GolonganAcc, SubGolAcc, Level, Tipe, Saldo, DK, "
                                                "Detail FROM AccountTab WHERE KodeAcc = ?"),
                                 {code});
    QVERIFY(q.next());
    // The three grouping columns are prefixes of the code: for 1200 they are "1", "12" and "120".
    QCOMPARE(Db::toText(q.value(0)), code.left(1));
    QCOMPARE(Db::toText(q.value(1)), code.left(2));
    QCOMPARE(Db::toText(q.value(2)), code.left(3));
    QCOMPARE(q.value(3).toInt(), level);
    QCOMPARE(Db::toText(q.value(4)), tipe);
    // A new account starts with a zero Saldo whatever its side or level.
    QCOMPARE(q.value(5).toInt(), 0);
    QCOMPARE(Db::toText(q.value(6)), dk);
    QCOMPARE(Db::toBool(q.value(7)), detail);
    // A new period row starts at zero whatever kind of account it is.
    QSqlQuery b = tdb.db().query(QStringLiteral("SELECT SaldoAwal, SaldoAkhir, Anggaran, TutupBuku, Bulan, Tahun, Detail "
                                                "FROM BB WHERE Periode = ? AND KodeAcc = ?"),
                                 {LedgerFixture::periode, code});
    QVERIFY(b.next());
    QCOMPARE(Db::toDouble(b.value(0)), 0.0);
    QCOMPARE(Db::toDouble(b.value(1)), 0.0);
    QCOMPARE(Db::toDouble(b.value(2)), 0.0);
    QCOMPARE(Db::toBool(b.value(3)), false);
    // Month and year are compared as text; the earlier-period row inserted further down (Bulan
    // '02', Tahun '2024', Periode '022024') shows the same month-then-year layout.
    QCOMPARE(Db::toText(b.value(4)), QStringLiteral("03"));
    QCOMPARE(Db::toText(b.value(5)), QStringLiteral("2024"));
    // The period row copies the account's detail flag.
    QCOMPARE(Db::toBool(b.value(6)), detail);
}

// Codes must be exactly four digits, with a first digit from 1 to 8 (8100 is saved above, 0100 and
// 9100 are refused); the side must be D or C, and a name of only spaces counts as missing.
void TestAccountScreen::saveRefusesBadInput_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("dk");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("result");
    using R = AccountStore::SaveResult;
    QTest::newRow("five digits") << "12010" << "D" << "X" << int(R::BadCode);
    QTest::newRow("class 0") << "0100" << "D" << "X" << int(R::BadCode);
    QTest::newRow("class 9") << "9100" << "D" << "X" << int(R::BadCode);
    QTest::newRow("three characters") << "110" << "D" << "X" << int(R::BadCode);
    QTest::newRow("letter") << "11A0" << "D" << "X" << int(R::BadCode);
    QTest::newRow("quote") << "1'00" << "D" << "X" << int(R::BadCode);
    QTest::newRow("no side") << "1200" << "" << "X" << int(R::BadSide);
    QTest::newRow("side X") << "1200" << "X" << "X" << int(R::BadSide);
    QTest::newRow("no name") << "1200" << "D" << "  " << int(R::NoName);
}

void TestAccountScreen::saveRefusesBadInput()
{
    QFETCH(QString, code);
    QFETCH(QString, dk);
    QFETCH(QString, name);
    QFETCH(int, result);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    AccountStore s(tdb.db());
    // The result is compared as an int because the data column holds the enum cast to int.
    QCOMPARE(int(s.save({code, name, dk, true}, LedgerFixture::periode)), result);
    // A refused save writes nothing to either table.
    QCOMPARE(LedgerFixture::count(tdb.db(), QStringLiteral("SELECT COUNT(*) FROM AccountTab")), 0);
    QCOMPARE(LedgerFixture::count(tdb.db(), QStringLiteral("SELECT COUNT(*) FROM BB")), 0);
}

// Saving an account that is already in the chart renames it in place and leaves its balances
// alone.
void TestAccountScreen::renameFindsRowAddedLaterAndKeepsBalances()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    // Non-zero balances are set first, so a save that rewrote or re-created the period row would
    // show up as lost figures.
    db.exec(QStringLiteral("UPDATE BB SET SaldoAwal = 70, SaldoAkhir = 120 WHERE KodeAcc = '1112'"));
    AccountStore s(db);
    QCOMPARE(s.save({QStringLiteral("1112"), QStringLiteral("BANK BCA"), QStringLiteral("D"), true},
                    LedgerFixture::periode),
             AccountStore::SaveResult::Saved);
    // Still one BB row for 1112: the save updated the existing row and did not insert a second
    // one.
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM BB WHERE KodeAcc = '1112'")), 1);
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT NamaAcc FROM AccountTab WHERE KodeAcc = '1112'"))),
             QStringLiteral("BANK BCA"));
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT NamaAcc FROM BB WHERE KodeAcc = '1112'"))),
             QStringLiteral("BANK BCA"));
    QCOMPARE(LedgerFixture::column(db, QStringLiteral("SaldoAwal"), QStringLiteral("1112")), 70.0);
    QCOMPARE(LedgerFixture::saldoAkhir(db, QStringLiteral("1112")), 120.0);
}

// The first account keyed into the books gets its balance row of the active
// period (the books' first rows); without an active period only the account
// is written.
void TestAccountScreen::periodRowFollowsTheActivePeriod()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    // The books' own record of the active period, which the save confirms.
    tdb.db().exec(QStringLiteral("UPDATE GlobalKons SET Kode = ? WHERE NoUrut = '10'"),
                  {QString::fromLatin1(LedgerFixture::periode)});
    // With GlobalKons row 10 holding the fixture's period, the first save gets a period row.
    AccountStore s(tdb.db());
    QCOMPARE(s.save({QStringLiteral("1000"), QStringLiteral("ASSETS"), QStringLiteral("D"), false},
                    LedgerFixture::periode),
             AccountStore::SaveResult::Saved);
    QCOMPARE(LedgerFixture::count(tdb.db(), QStringLiteral("SELECT COUNT(*) FROM AccountTab")), 1);
    // The header 1000 was saved with detail false, so its period row carries Detail = FALSE and a
    // zero closing balance.
    QCOMPARE(LedgerFixture::count(tdb.db(), QStringLiteral("SELECT COUNT(*) FROM BB WHERE KodeAcc = '1000' AND "
                                                           "Periode = ? AND SaldoAkhir = 0 AND Detail = FALSE"),
                                  {LedgerFixture::periode}),
             1);
    // An empty period writes the account alone; the BB count stays at the one row from the first
    // save.
    QCOMPARE(s.save({QStringLiteral("2000"), QStringLiteral("LIABILITIES"), QStringLiteral("C"), false}, QString()),
             AccountStore::SaveResult::Saved);
    QCOMPARE(LedgerFixture::count(tdb.db(), QStringLiteral("SELECT COUNT(*) FROM AccountTab")), 2);
    QCOMPARE(LedgerFixture::count(tdb.db(), QStringLiteral("SELECT COUNT(*) FROM BB")), 1);
}

void TestAccountScreen::deleteRefusedWhileReferred_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("result");
    using R = AccountStore::DeleteResult;
    QTest::newRow("balance this period") << "1112" << "UPDATE BB SET SaldoAkhir = 0.01 WHERE KodeAcc = '1112'"
                                         << int(R::HasBalance);
    QTest::newRow("negative balance") << "1112" << "UPDATE BB SET SaldoAkhir = -5 WHERE KodeAcc = '1112'"
                                      << int(R::HasBalance);
    QTest::newRow("balance earlier period")
        << "1112"
        << "INSERT INTO BB (Bulan, Tahun, Periode, KodeAcc, DK, SaldoAwal, SaldoAkhir) VALUES ('02', '2024', '022024', "
           "'1112', 'D', 0, 300)"
        << int(R::HasBalance);
    QTest::newRow("journal line") << "1112"
                                  << "INSERT INTO Jurnal (JurnalID, KodeAcc, Jumlah, DK) VALUES ('000000000901', "
                                     "'1112', 0, 'D')"
                                  << int(R::HasJournal);
    QTest::newRow("accounts below") << "1110" << "" << int(R::HasChildren);
    QTest::newRow("level-1 header") << "5000" << "" << int(R::HasChildren);
    QTest::newRow("cash/bank") << "1112"
                               << "INSERT INTO Bank (RekID, NamaBank, KodeAcc) VALUES ('01', 'BCA', '1112')"
                               << int(R::UsedByMaster);
    QTest::newRow("product") << "1112" << "INSERT INTO Produk (KodeBrg, NamaBrg, KodeAcc3) VALUES ('P1', 'X', '1112')"
                             << int(R::UsedByMaster);
    QTest::newRow("profit parameter") << "3210" << "UPDATE GlobalKons SET Kode = '3210' WHERE NoUrut = '09'"
                                      << int(R::UsedByMaster);
    QTest::newRow("not in chart") << "1999" << "" << int(R::NotFound);
}

void TestAccountScreen::deleteRefusedWhileReferred()
{
    QFETCH(QString, code);
    QFETCH(QString, setup);
    QFETCH(int, result);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    // An empty setup leaves the refusal to the chart itself, as for 1110 and 5000, which have
    // accounts below them.
    if (!setup.isEmpty())
        db.exec(setup);
    AccountStore s(db);
    QCOMPARE(int(s.remove(code, LedgerFixture::periode)), result);
    // NotFound has nothing to check; for every other refusal the account and its period row must
    // still be there.
    if (result != int(AccountStore::DeleteResult::NotFound)) {
        QVERIFY(s.exists(code));
        QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM BB WHERE Periode = ? AND KodeAcc = ?"),
                                      {LedgerFixture::periode, code}),
                 1);
    }
}

// An unused detail account is deleted along with all of its BB rows, while its sibling 1111 keeps
// its own row.
void TestAccountScreen::deleteTakesEmptyPeriodRow()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    AccountStore s(db);
    QCOMPARE(s.remove(QStringLiteral("1112"), LedgerFixture::periode), AccountStore::DeleteResult::Deleted);
    QVERIFY(!s.exists(QStringLiteral("1112")));
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM BB WHERE KodeAcc = '1112'")), 0);
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM BB WHERE KodeAcc = '1111'")), 1);
}

// An edit is refused when the side or detail flag changes on an account with a balance in any
// period, with posted journal lines, or with accounts below it; a name-only change, an unused
// account and unposted lines alone are let through.
void TestAccountScreen::accountInUseKeepsItsNature_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("dk");    // what the edit asks for
    QTest::addColumn<bool>("detail");
    QTest::addColumn<bool>("refused");
    // 120.5 is an arbitrary non-zero closing balance; it also lets the final check confirm the
    // balance text is kept exactly.
    const char *balance = "UPDATE BB SET SaldoAkhir = 120.5 WHERE KodeAcc = '1112'";
    const char *earlier = "INSERT INTO BB (Bulan, Tahun, Periode, KodeAcc, DK, SaldoAwal, SaldoAkhir) "
                          "VALUES ('02', '2024', '022024', '1112', 'D', 0, 300)";
    const char *posted = "INSERT INTO Jurnal (JurnalID, KodeAcc, Jumlah, DK, Posting) VALUES ('000000000901', '1112', 10, 'D', TRUE)";
    const char *unposted = "INSERT INTO Jurnal (JurnalID, KodeAcc, Jumlah, DK, Posting) VALUES ('000000000901', '1112', 10, 'D', FALSE)";
    QTest::newRow("side of an account with a balance") << "1112" << balance << "C" << true << true;
    QTest::newRow("detail flag of an account with a balance") << "1112" << balance << "D" << false << true;
    QTest::newRow("side with a balance in an earlier period") << "1112" << earlier << "C" << true << true;
    QTest::newRow("side of an account with posted lines") << "1112" << posted << "C" << true << true;
    QTest::newRow("header with accounts below turned detail") << "1110" << "" << "D" << true << true;
    QTest::newRow("side of a header with accounts below") << "1110" << "" << "C" << false << true;
    QTest::newRow("name only of an account with a balance") << "1112" << balance << "D" << true << false;
    QTest::newRow("side of an unused account") << "1112" << "" << "C" << true << false;
    QTest::newRow("side with unposted lines only") << "1112" << unposted << "C" << true << false;
}

void TestAccountScreen::accountInUseKeepsItsNature()
{
    QFETCH(QString, code);
    QFETCH(QString, setup);
    QFETCH(QString, dk);
    QFETCH(bool, detail);
    QFETCH(bool, refused);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    if (!setup.isEmpty())
        db.exec(setup);
    AccountStore s(db);
    // The account exists in the fixture chart for every data row, so find's result is dereferenced
    // without a check.
    const AccountStore::Account before = *s.find(code);
    // The old closing balance is kept as text so that the comparison after the save is exact.
    const QString oldSaldo = Db::toText(db.scalar(QStringLiteral("SELECT SaldoAkhir FROM BB WHERE Periode = ? AND KodeAcc = ?"),
                                                  {LedgerFixture::periode, code}));
    AccountStore::Account edited = before;
    edited.namaAcc = QStringLiteral("RENAMED");
    edited.dk = dk;
    edited.detail = detail;
    // Every edit also renames the account, so a refused edit must be seen to drop the new name as
    // well.
    QCOMPARE(s.save(edited, LedgerFixture::periode),
             refused ? AccountStore::SaveResult::InUse : AccountStore::SaveResult::Saved);
    const AccountStore::Account after = *s.find(code);
    // A refused edit writes nothing at all, its name neither.
    QCOMPARE(after.namaAcc, refused ? before.namaAcc : QStringLiteral("RENAMED"));
    QCOMPARE(after.dk, refused ? before.dk : dk);
    QCOMPARE(after.detail, refused ? before.detail : detail);
    QSqlQuery row = db.query(QStringLiteral("SELECT DK, Detail, SaldoAkhir FROM BB WHERE Periode = ? AND KodeAcc = ?"),
                             {LedgerFixture::periode, code});
    QVERIFY(row.next());
    // Whichever way the save went, the period row mirrors the account's stored side and detail
    // flag.
    QCOMPARE(Db::toText(row.value(0)), after.dk);
    QCOMPARE(Db::toBool(row.value(1)), after.detail);
    QCOMPARE(Db::toText(row.value(2)), oldSaldo);
    // The store reports a refusal only through its result and never shows a message.
    QVERIFY(p->asked.isEmpty());
}

void TestAccountScreen::screenCreatesRenamesAndDeletes()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    // The registry must know F11, the same code makeScreen passes to the screen.
    QVERIFY(ScreenRegistry::has(QStringLiteral("F11")));
    std::unique_ptr<DafAcc> w(makeScreen(tdb));
    // The fixture chart has 20 accounts, and the grid lists all of them.
    QCOMPARE(w->gridModel()->rowCount(), 20);
    QCOMPARE(w->gridModel()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("CODE"));

    // Create: a free code typed, then New keeps it and proposes class side and detail.
    typeCode(*w, QStringLiteral("1113"));
    // 1113 is not in the chart, so clicking New gets the class-1 defaults.
    button(*w, ScreenToolbar::New)->click();
    QCOMPARE(w->ModeForm(), MasterScreen::Adding);
    QCOMPARE(w->TxtKodeAcc()->text(), QStringLiteral("1113"));
    QCOMPARE(w->lblKelAcc()->text().trimmed(), QStringLiteral("ASSET"));
    QCOMPARE(w->txtDK()->text(), QStringLiteral("D"));
    QVERIFY(w->Check1()->isChecked());
    w->TxtNamaAcc()->setText(QStringLiteral("PETTY CASH"));
    // Saving with no prompt means the input passed every check; the grid grows from 20 to 21 rows
    // and a period row is written for the new account.
    button(*w, ScreenToolbar::Save)->click();
    QCOMPARE(w->ModeForm(), MasterScreen::Browse);
    QVERIFY(p->asked.isEmpty());
    QCOMPARE(w->gridModel()->rowCount(), 21);
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM BB WHERE Periode = ? AND KodeAcc = '1113'"),
                                  {LedgerFixture::periode}),
             1);

    // Rename through Edit.
    typeCode(*w, QStringLiteral("1113"));
    // Typing an existing code and pressing Return loads its name into the form.
    QCOMPARE(w->TxtNamaAcc()->text(), QStringLiteral("PETTY CASH"));
    button(*w, ScreenToolbar::Edit)->click();
    QCOMPARE(w->ModeForm(), MasterScreen::Editing);
    w->TxtNamaAcc()->setText(QStringLiteral("PETTY CASH HQ"));
    button(*w, ScreenToolbar::Save)->click();
    // The rename reaches the name kept on the BB row as well.
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT NamaAcc FROM BB WHERE KodeAcc = '1113'"))),
             QStringLiteral("PETTY CASH HQ"));

    // A header with accounts below it keeps its side: only its name may change.
    typeCode(*w, QStringLiteral("1110"));
    button(*w, ScreenToolbar::Edit)->click();
    // 1110 has accounts below it, so changing its side from D to C is refused with the in-use
    // message and its side stays D.
    w->txtDK()->setText(QStringLiteral("C"));
    button(*w, ScreenToolbar::Save)->click();
    QVERIFY2(p->lastText().startsWith(QStringLiteral("This account is in use")), qPrintable(p->lastText()));
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT DK FROM AccountTab WHERE KodeAcc = '1110'"))), QStringLiteral("D"));
    // The mode left after the refusal is not pinned down; Cancel is clicked only if the form is
    // still editing, and Browse is required either way.
    if (w->ModeForm() != MasterScreen::Browse)
        button(*w, ScreenToolbar::Cancel)->click();
    QCOMPARE(w->ModeForm(), MasterScreen::Browse);

    // A header with accounts below it is refused at once, without the question.
    typeCode(*w, QStringLiteral("1110"));
    qsizetype before = p->asked.size();
    button(*w, ScreenToolbar::Delete)->click();
    // Exactly one message is shown: the refusal, with no Yes/No question before it.
    QCOMPARE(p->asked.size(), before + 1);
    QCOMPARE(p->lastText(), QStringLiteral("This account can not be deleted..."));
    QVERIFY(AccountStore(db).exists(QStringLiteral("1110")));

    // Delete asks first, titled "Delete"; No keeps the account and says so.
    typeCode(*w, QStringLiteral("1113"));
    // The queued No answers the delete question that comes next.
    p->queue({Prompter::AnswerNo});
    before = p->asked.size();
    button(*w, ScreenToolbar::Delete)->click();
    // Two messages are shown: the question, then the outcome of answering No.
    QCOMPARE(p->asked.size(), before + 2);
    QCOMPARE(p->asked.at(before).text, AppState::instance().PesanHapus);
    QCOMPARE(p->asked.at(before).title, QStringLiteral("Delete"));
    QCOMPARE(p->asked.at(before).buttons, Prompter::YesNo);
    QCOMPARE(p->lastText(), QStringLiteral("Cancel...")); // it has its (zero) row in the active period
    // The "Cancel..." outcome is shown with no icon, unlike the "Canceled of process..." text
    // below, which shows Information.
    QCOMPARE(p->asked.last().icon, Prompter::NoIcon);
    QVERIFY(AccountStore(db).exists(QStringLiteral("1113")));
    // Without a row in the active period No tells the other text.
    db.exec(QStringLiteral("DELETE FROM BB WHERE KodeAcc = '1113'"));
    p->queue({Prompter::AnswerNo});
    button(*w, ScreenToolbar::Delete)->click();
    QCOMPARE(p->lastText(), QStringLiteral("Canceled of process..."));
    QCOMPARE(p->asked.last().icon, Prompter::Information);
    QVERIFY(AccountStore(db).exists(QStringLiteral("1113")));
    // Yes deletes the account and its BB rows, and the grid goes back to 20 rows.
    p->queue({Prompter::AnswerYes});
    button(*w, ScreenToolbar::Delete)->click();
    QVERIFY(!AccountStore(db).exists(QStringLiteral("1113")));
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM BB WHERE KodeAcc = '1113'")), 0);
    QCOMPARE(w->gridModel()->rowCount(), 20);
}

void TestAccountScreen::screenRefusesWithoutRights()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    // viewOnly starts from a default Rights with only the view right set.
    Rights viewOnly;
    viewOnly.view = true;
    std::unique_ptr<DafAcc> w(makeScreen(tdb, viewOnly));
    // Withheld commands stay as grey captions without their pictures.
    for (auto c : {ScreenToolbar::New, ScreenToolbar::Edit, ScreenToolbar::Delete, ScreenToolbar::Print})
        QVERIFY(button(*w, c)->isVisibleTo(w.get()) && !button(*w, c)->isEnabled() && button(*w, c)->icon().isNull());
    QVERIFY(!button(*w, ScreenToolbar::Find)->isVisibleTo(w.get())); // the list is the search
    // The handlers check the window's own rights, not the buttons.
    typeCode(*w, QStringLiteral("1113"));
    // Even when called directly, the handlers refuse silently: the mode stays Browse, 1111
    // survives and no message is recorded.
    w->New();
    QCOMPARE(w->ModeForm(), MasterScreen::Browse);
    typeCode(*w, QStringLiteral("1111"));
    w->EditRecord();
    QCOMPARE(w->ModeForm(), MasterScreen::Browse);
    w->Delete();
    QVERIFY(AccountStore(db).exists(QStringLiteral("1111")));
    QVERIFY(p->asked.isEmpty());

    // With the add right only, an existing account cannot be renamed.
    Rights addOnly;
    addOnly.add = true;
    // A second screen on the same database, this time with only the add right.
    std::unique_ptr<DafAcc> a(makeScreen(tdb, addOnly));
    typeCode(*a, QStringLiteral("1111"));
    a->EditRecord();
    QCOMPARE(a->ModeForm(), MasterScreen::Browse);
    // The name of 1111 is still the fixture's, so the add right alone does not allow the rename.
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT NamaAcc FROM AccountTab WHERE KodeAcc = '1111'"))),
             QStringLiteral("CASH ON HAND"));
}

void TestAccountScreen::screenRefusesBadCodeAndSide()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    std::unique_ptr<DafAcc> w(makeScreen(tdb));
    // New is clicked before any code is typed; the code and name are filled in afterwards.
    button(*w, ScreenToolbar::New)->click();
    // 9201 has class 9, which the store also refuses; the form stays in Adding so the user can
    // correct it.
    w->TxtKodeAcc()->setText(QStringLiteral("9201"));
    w->TxtNamaAcc()->setText(QStringLiteral("WRONG"));
    button(*w, ScreenToolbar::Save)->click();
    QVERIFY(p->lastText().startsWith(QStringLiteral("Invalid account code")));
    QCOMPARE(w->ModeForm(), MasterScreen::Adding);
    QVERIFY(!AccountStore(db).exists(QStringLiteral("9201")));

    // A side other than D or C is emptied with its message; "c" becomes "C".
    w->TxtKodeAcc()->setText(QStringLiteral("1200"));
    // Setting the text without pressing Return is enough for the screen to propose side D for a
    // class-1 code.
    QCOMPARE(w->txtDK()->text(), QStringLiteral("D"));
    w->txtDK()->clear();
    // keyClicks sends real key events, so the side box's own key handling runs; a plain setText
    // would bypass it.
    QTest::keyClicks(w->txtDK(), QStringLiteral("x"));
    QCOMPARE(w->txtDK()->text(), QString());
    QCOMPARE(p->lastText(), QStringLiteral("Enter D for Debit Account or C for Credit Account "));
    QTest::keyClicks(w->txtDK(), QStringLiteral("c"));
    QCOMPARE(w->txtDK()->text(), QStringLiteral("C"));
    // An empty side reaches Save, gets the same message, and 1200 is not stored.
    w->txtDK()->clear();
    button(*w, ScreenToolbar::Save)->click();
    QCOMPARE(p->lastText(), QStringLiteral("Enter D for Debit Account or C for Credit Account "));
    QVERIFY(!AccountStore(db).exists(QStringLiteral("1200")));
}

void TestAccountScreen::screenPrintsTheList()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    LedgerFixture::chart(tdb.db());
    std::unique_ptr<DafAcc> w(makeScreen(tdb));
    // QTemporaryDir removes the folder and the PDFs in it when the test ends.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("accounts.pdf"));
    const ReportRequest r = w->printRequest();
    QCOMPARE(r.reportName, QStringLiteral("DaftarAccount"));
    QCOMPARE(r.windowTitle, QStringLiteral("Chat of Account"));
    QCOMPARE(r.judul[0], QStringLiteral("PT LUMERAK"));
    // renderToPdf must return at least 1, and the file must not be empty.
    QVERIFY(CetakLaporan::renderToPdf(tdb.db(), r, pdf) >= 1);
    QVERIFY(QFileInfo(pdf).size() > 0);
    // The same request built under the "ID" state must render too; init restores the default state
    // for the next test.
    LedgerFixture::setState(QStringLiteral("ID"));
    QVERIFY(CetakLaporan::renderToPdf(tdb.db(), w->printRequest(), dir.filePath(QStringLiteral("id.pdf"))) >= 1);
}

} // namespace lumerak::test

// QTEST_MAIN supplies main and runs every private slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(lumerak::test::TestAccountScreen)
#include "tst_accountscreen.moc"
