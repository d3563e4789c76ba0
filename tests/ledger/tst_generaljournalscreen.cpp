// The general journal: its store and ledger services (both engines) and the
// JurnalUmum screen driven through its widgets and the scripted prompter, with
// the balance rows checked after every step.
// LUMERAK_BOTH_ENGINES
#include "core/ScreenRegistry.h"
#include "ledger/FinancialStatements.h"
#include "ledger/GeneralJournalStore.h"
#include "ledger/JurnalUmum.h"
#include "report/CetakLaporan.h"
#include "tests/ledger/LedgerFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WindowLook.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;

namespace lumerak::test {

// Exercises the general journal's store and its screen with QtTest. Each slot starts from the
// state that init resets, takes a database from LUMERAK_TEST_DB, and loads the chart with
// LedgerFixture::chart. Store slots call GeneralJournalStore directly and check the Jurnal and
// Koreksi rows afterwards. Screen slots build a JurnalUmum through makeScreen, key lines with
// keyLine and press toolbar buttons; every question the screen asks is answered from answers
// queued on the PrompterScope, whose asked list records what was shown. Some fixtures write
// unposted Jurnal rows straight into the table with insertLine, so the ledger stays untouched
// until a post.
class TestGeneralJournalScreen : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before every test function, so a slot that changes the state, as
    // screenRightsAndCaptions does with "ID", leaves the next slot starting from the default
    // again.
    void init() { LedgerFixture::setState(); }

    void postingMovesOwnHeaderAndProfitRows();
    void deleteTakesPostingBackAndLogs();
    void saveRefusesAndKeepsNothing_data();
    void saveRefusesAndKeepsNothing();
    void saveWritesTheOtherSources_data();
    void saveWritesTheOtherSources();
    void documentJournalsAreNotDeleted_data();
    void documentJournalsAreNotDeleted();
    void failureBoxShowsTheErrorNumber();
    void searchBindsValues_data();
    void searchBindsValues();
    void numberingFollowsTheUser();
    void printAndSearchKeepCents();

    void screenEntersSavesFindsPrintsDeletes();
    void screenKeepsWhatWasKeyedWhenTheConnectionIsLost();
    void screenLineEditorRules();
    void screenKeepsCentsThroughPostingAndPosition();
    void screenTypedAmounts_data();
    void screenTypedAmounts();
    void screenUnbalancedAsksTwiceOpeningDoesNot();
    void screenPostButtonAsksAndNeedsRight();
    void screenRightsAndCaptions();
};

namespace {
using Line = GeneralJournalStore::Line;

// Builds an unsaved journal with a fixed date of 15 March 2024, reference REF-1 and memo "Rent for
// March". The search rows rely on these values: a memo that begins with "rent", the journal-date
// match, and a reference that differs from the INV-1 that insertLine writes.
GeneralJournalStore::Journal journal(const QString &id, const QString &type, const QList<Line> &lines)
{
    GeneralJournalStore::Journal j;
    j.jurnalId = id;
    j.tglJurnal = QDate(2024, 3, 15);
    j.noRef = QStringLiteral("REF-1");
    j.tipeNoBukti = type;
    j.memo = QStringLiteral("Rent for March");
    j.lines = lines;
    return j;
}

// Writes one Jurnal line straight into the table with Posting false, user "01", date 1 March 2024,
// NoRef INV-1 and memo "Stored", so no ledger balance includes it until something posts it. The
// Bulan, Tahun and Periode values match the fixture period, which lets remove, search and post
// find the line as if the store had written it.
void insertLine(Db &db, const QString &id, const QString &type, const QString &code, double amount, const QString &dk)
{
    db.exec(QStringLiteral("INSERT INTO Jurnal (JurnalID, TglJurnal, NoRef, TipeNoBukti, Memo, KodeAcc, NamaAcc, Jumlah, "
                           "DK, Posting, NoUser, Bulan, Tahun, Periode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {id, QDate(2024, 3, 1), QStringLiteral("INV-1"), type, QStringLiteral("Stored"), code, QStringLiteral("X"),
             amount, dk, false, QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("2024"),
             QString::fromLatin1(LedgerFixture::periode)});
}

// The caller owns the returned screen, and every slot wraps it in a unique_ptr. Load runs here so
// the widgets and search model are ready before any button is pressed.
JurnalUmum *makeScreen(TestDatabase &tdb, Rights rights = Rights::all())
{
    auto *w = new JurnalUmum(ScreenContext{&tdb.db(), rights, QStringLiteral("T12"), QStringLiteral("General Journal")});
    w->Load();
    return w;
}

// Keys one line through the line editor, on the blank last row.
void keyLine(JurnalUmum &w, const QString &code, const QString &debit, const QString &credit)
{
    // The grid always keeps one blank row after the keyed lines: it shows 1 row when empty and 3
    // after two lines. Opening the editor on the last row therefore always adds a new line rather
    // than editing an existing one.
    w.openEditor(w.OrderGrid()->rowCount() - 1);
    w.txtKodeAcc()->setText(code);
    w.accountLookUp();
    // Without amounts the proposed balancing amount stays.
    if (!debit.isNull() || !credit.isNull()) {
        // When only one amount is given, the other box is set to "0". For example, a debit of
        // "1,500" with a null credit keys 1,500 against 0, so the line has one side only.
        w.txtDebit()->setText(debit.isNull() ? QStringLiteral("0") : debit);
        w.txtKredit()->setText(credit.isNull() ? QStringLiteral("0") : credit);
    }
    w.bttnAddLine()->click();
}

QToolButton *button(JurnalUmum &w, ScreenToolbar::Command c) { return w.toolbar()->button(c); }

// Compares each account's closing balance in whole cents: 12345.67 becomes 1234567 on both sides,
// so the float error of a sum can't fail an exact comparison.
void checkRows(Db &db, const QList<QPair<QString, double>> &expected)
{
    for (const auto &e : expected)
        QCOMPARE(qRound64(LedgerFixture::saldoAkhir(db, e.first) * 100), qRound64(e.second * 100));
}
} // namespace

// One balanced save with posting on must move the detail rows and each of their parent rows. The
// 3210 chain moves with the net result: an expense of 300 gives -300 there.
void TestGeneralJournalScreen::postingMovesOwnHeaderAndProfitRows()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    GeneralJournalStore s(db);
    // These settings carry the user and period into save and post; the lines below are stored with
    // the Periode 032024 that matches the journal's March 2024 date.
    const auto settings = GeneralJournalStore::contextNow();
    // Rent paid in cash: expense debit, cash credit.
    QCOMPARE(s.save(journal(QStringLiteral("000000000101"), QStringLiteral("GENERAL JOURNALS"),
                            {{QStringLiteral("5111"), QStringLiteral("OFFICE RENT"), 300, 0},
                             {QStringLiteral("1111"), QStringLiteral("CASH ON HAND"), 0, 300}}),
                    settings, true),
             GeneralJournalStore::SaveResult::Saved);
    // Debit-side rows (1xxx and 5xxx) show +300 for a debit and -300 for a credit. The 4111 row is
    // listed at 0 to prove that an account outside the journal is not touched.
    checkRows(db, {{"5111", 300}, {"5110", 300}, {"5100", 300}, {"5000", 300}, {"1111", -300}, {"1110", -300},
                   {"1100", -300}, {"1000", -300}, {"3210", -300}, {"3200", -300}, {"3000", -300}, {"4111", 0}});
    // With the last argument true, save also posts, so after it no stored line is left with
    // Posting false.
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal WHERE Posting = ?"), {false}), 0);
    const auto loaded = s.load(QStringLiteral("000000000101"));
    QVERIFY(loaded && loaded->posted);
    QCOMPARE(loaded->lines.size(), 2);
    // Periode is built from the journal's month and year: 15 March 2024 gives 032024.
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT Periode FROM Jurnal WHERE KodeAcc = '5111'"))),
             QStringLiteral("032024"));
    // Posting again changes nothing: every line is already in the ledger.
    QCOMPARE(s.post(QStringLiteral("000000000101"), settings), GeneralJournalStore::PostResult::AlreadyPosted);
    // Checking one detail row and the 3210 row is enough to see that the second post added nothing
    // on top of the first.
    checkRows(db, {{"5111", 300}, {"3210", -300}});
}

void TestGeneralJournalScreen::deleteTakesPostingBackAndLogs()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    GeneralJournalStore s(db);
    auto settings = GeneralJournalStore::contextNow();
    // The third line has 0 on both sides. The count check below shows such a line is skipped,
    // while the other two still save.
    QCOMPARE(s.save(journal(QStringLiteral("000000000101"), QStringLiteral("GENERAL JOURNALS"),
                            {{QStringLiteral("1111"), QString(), 1000, 0},
                             {QStringLiteral("4111"), QString(), 0, 1000},
                             {QStringLiteral("1112"), QString(), 0, 0}}),
                    settings, true),
             GeneralJournalStore::SaveResult::Saved);
    // The empty line was not stored.
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal")), 2);
    // Credit-side rows rise with a credit, so the 4111 sale of 1000 shows +1000, and the 3210
    // chain also gains 1000 as income.
    checkRows(db, {{"1111", 1000}, {"1000", 1000}, {"4111", 1000}, {"4000", 1000}, {"3210", 1000}, {"3000", 1000}});
    // The removal is made as user 07, so the check below can tell the log rows written by this
    // remove apart from the saving user's rows.
    settings.noUser = QStringLiteral("07");
    QCOMPARE(s.remove(QStringLiteral("000000000101"), settings), GeneralJournalStore::DeleteResult::Deleted);
    // Removing a posted journal must take its posting back, leaving every balance at zero, and not
    // just delete the lines.
    QVERIFY(LedgerFixture::allZero(db));
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal")), 0);
    // Each stored line gets one Koreksi row carrying the remover's user, Posting true and the
    // journal's period, so the two stored lines give two rows.
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM Koreksi WHERE NoUser = '07' AND Posting = ? "
                                                     "AND Periode = '032024'"),
                                  {true}),
             2);
    // A second remove of the same id finds nothing, and it reports NotFound rather than Deleted.
    QCOMPARE(s.remove(QStringLiteral("000000000101"), settings), GeneralJournalStore::DeleteResult::NotFound);
}

void TestGeneralJournalScreen::saveRefusesAndKeepsNothing_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("debit");
    QTest::addColumn<double>("credit");
    // The expected SaveResult is stored as an int because QTest data columns need a registered
    // type. It is cast back when compared.
    QTest::addColumn<int>("result");
    using R = GeneralJournalStore::SaveResult;
    QTest::newRow("sales journal") << "SALES" << "1111" << 10.0 << 0.0 << int(R::DocumentSource);
    QTest::newRow("receipt journal") << "RECEIVES" << "1111" << 10.0 << 0.0 << int(R::DocumentSource);
    QTest::newRow("purchase journal") << "PURCHASES" << "1111" << 10.0 << 0.0 << int(R::DocumentSource);
    // A lower-case type with a trailing blank is still refused as a document type. So the type
    // check must ignore case and trailing blanks, at least for this value.
    QTest::newRow("payment journal") << "payments " << "1111" << 10.0 << 0.0 << int(R::DocumentSource);
    // 1110 is a header account in the fixture chart, and 1999 is not in the chart at all; both
    // make the line bad.
    QTest::newRow("header account") << "GENERAL JOURNALS" << "1110" << 10.0 << 0.0 << int(R::BadLine);
    QTest::newRow("unknown account") << "GENERAL JOURNALS" << "1999" << 10.0 << 0.0 << int(R::BadLine);
    QTest::newRow("debit and credit") << "GENERAL JOURNALS" << "1111" << 10.0 << 5.0 << int(R::BadLine);
    QTest::newRow("negative") << "GENERAL JOURNALS" << "1111" << -10.0 << 0.0 << int(R::BadLine);
    // A single line with 0 on both sides is dropped as empty, which leaves nothing to save. That
    // gives NoLines rather than BadLine.
    QTest::newRow("only empty lines") << "GENERAL JOURNALS" << "1111" << 0.0 << 0.0 << int(R::NoLines);
}

void TestGeneralJournalScreen::saveRefusesAndKeepsNothing()
{
    QFETCH(QString, type);
    QFETCH(QString, code);
    QFETCH(double, debit);
    QFETCH(double, credit);
    QFETCH(int, result);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    GeneralJournalStore s(db);
    // Each row saves a one-line journal, so the refusal must be reached before a balance check
    // could decide anything.
    QCOMPARE(int(s.save(journal(QStringLiteral("000000000101"), type, {{code, QString(), debit, credit}}),
                        GeneralJournalStore::contextNow(), true)),
             result);
    // A refused save must write no Jurnal row and move no balance, whichever check refused it.
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal")), 0);
    QVERIFY(LedgerFixture::allZero(db));
}

void TestGeneralJournalScreen::saveWritesTheOtherSources_data()
{
    QTest::addColumn<QString>("type");
    // These types are the ones no document owns. Each must save through this store and later
    // remove through it as well.
    for (const char *t : {"OTHER RECEIVES", "OTHER PAYMENTS", "SALES RETURNS", "PURCHASES RETURNS", "COSTING",
                          "GENERAL JOURNALS", "OPENING BALANCES"})
        QTest::newRow(t) << QString::fromLatin1(t);
}

void TestGeneralJournalScreen::saveWritesTheOtherSources()
{
    QFETCH(QString, type);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    GeneralJournalStore s(db);
    QCOMPARE(s.save(journal(QStringLiteral("000000000101"), type,
                            {{QStringLiteral("1111"), QString(), 10.0, 0.0}, {QStringLiteral("1112"), QString(), 0.0, 10.0}}),
                    GeneralJournalStore::contextNow(), true),
             GeneralJournalStore::SaveResult::Saved);
    // Both lines are stored under the type exactly as it was given, and the count is filtered by
    // that type.
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal WHERE TipeNoBukti = ?"), {type}), 2);
    // And, named by no document, it may be deleted here again.
    QCOMPARE(s.remove(QStringLiteral("000000000101"), GeneralJournalStore::contextNow()),
             GeneralJournalStore::DeleteResult::Deleted);
    QVERIFY(LedgerFixture::allZero(db));
}

void TestGeneralJournalScreen::documentJournalsAreNotDeleted_data()
{
    QTest::addColumn<QString>("type");
    // Each owner value is a whole INSERT that puts a row naming JurnalID 000000000301 into a
    // document table. The journal itself is written separately by insertLine.
    QTest::addColumn<QString>("owner"); // the row that names the journal, empty for none
    QTest::addColumn<bool>("deleted");
    QTest::newRow("opening journal of the set-up's opening invoice")
        << "OPENING BALANCES"
        << "INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Total, CusPO, DiJurnal, JurnalID) "
           "VALUES ('000000000199', '2024-03-01', 'C.00001', 50, '-', TRUE, '000000000301')"
        << false;
    QTest::newRow("opening cash entry") << "OPENING BALANCES"
                                        << "INSERT INTO JurnalBank (JurnalID, RekID, Debit) VALUES ('000000000301', '01', 50)"
                                        << false;
    QTest::newRow("opening stock card line")
        << "OPENING BALANCES" << "INSERT INTO Persediaan (NoJurnal, KodeBrg, Qty1) VALUES ('000000000301', 'B1', 5)" << false;
    // Even a GENERAL JOURNALS line is kept once a BKM row names its id. So it is the naming row,
    // and not the type alone, that blocks the delete.
    QTest::newRow("general journal a receipt names")
        << "GENERAL JOURNALS" << "INSERT INTO BKM (NoBKM, RekID, Jumlah, JurnalID) VALUES ('R1', '01', 50, '000000000301')"
        << false;
    QTest::newRow("sales journal of its invoice")
        << "SALES" << "INSERT INTO Invoice (NoInvoice, KodeCus, Total, JurnalID) VALUES ('INV-1', 'C.00001', 50, '000000000301')"
        << false;
    QTest::newRow("purchase return journal of its return line")
        << "PURCHASES RETURNS"
        << "INSERT INTO FakturReturDetail (NoFaktur, KodeBrg, JurnalID) VALUES ('FR1', 'B1', '000000000301')" << false;
    QTest::newRow("payment journal of a supplier payment")
        << "PAYMENTS" << "INSERT INTO FakturBayar (NoFaktur, NoBKK, KodeSup, Jumlah, JurnalID) VALUES ('F1', 'P1', 'V1', 50, '000000000301')"
        << false;
    // With no row naming the id, an opening or other-receipt journal keyed on this screen may be
    // removed.
    QTest::newRow("free-standing opening journal keyed here") << "OPENING BALANCES" << "" << true;
    QTest::newRow("other receipt keyed here") << "OTHER RECEIVES" << "" << true;
}

void TestGeneralJournalScreen::documentJournalsAreNotDeleted()
{
    QFETCH(QString, type);
    QFETCH(QString, owner);
    QFETCH(bool, deleted);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    // The line is written unposted and directly, so the delete's outcome does not depend on any
    // earlier save path.
    insertLine(db, QStringLiteral("000000000301"), type, QStringLiteral("1111"), 50, QStringLiteral("D"));
    if (!owner.isEmpty())
        db.exec(owner);
    GeneralJournalStore s(db);
    QCOMPARE(s.remove(QStringLiteral("000000000301"), GeneralJournalStore::contextNow()),
             deleted ? GeneralJournalStore::DeleteResult::Deleted : GeneralJournalStore::DeleteResult::OwnedByDocument);
    // A refused delete keeps the line and writes no Koreksi row. An accepted one removes the
    // single line and logs exactly one row for it.
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal")), deleted ? 0 : 1);
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM Koreksi")), deleted ? 1 : 0);
}

void TestGeneralJournalScreen::failureBoxShowsTheErrorNumber()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    insertLine(db, QStringLiteral("000000000301"), QStringLiteral("GENERAL JOURNALS"), QStringLiteral("1111"), 50,
               QStringLiteral("D"));
    // With the log table gone, the first statement of the delete fails. The journal line must then
    // survive, as the final count checks.
    db.exec(QStringLiteral("DROP TABLE Koreksi")); // the delete logs its lines there first
    // Abort is the answer to the failure box; the status checked next is Aborted.
    p->queue({Prompter::AnswerAbort});
    GeneralJournalStore s(db);
    QCOMPARE(s.remove(QStringLiteral("000000000301"), GeneralJournalStore::contextNow()),
             GeneralJournalStore::DeleteResult::Aborted);
    QVERIFY(!p->asked.isEmpty());
    // Gathers every box shown into one text, so that if more than one box appears, the failure
    // message lists them all.
    QString all;
    for (const auto &a : p->asked)
        all += a.title + QStringLiteral(": ") + a.text + QLatin1Char('\n');
    const auto &box = p->asked.first();
    QVERIFY2(p->asked.size() == 1, qPrintable(all));
    QCOMPARE(box.title, QStringLiteral("Database Connection"));
    // A failure inside a group of statements can only give the unit up on
    // PostgreSQL: that box has OK alone.
    QCOMPARE(box.buttons, db.isPostgres() ? Prompter::Ok : Prompter::AbortRetryIgnore);
    QVERIFY2(box.text.startsWith(QStringLiteral("Error No. ")), qPrintable(box.text));
    // The first line must carry something after the ten characters of "Error No. ". This checks
    // that a real error number is shown, not just the caption.
    QVERIFY2(!box.text.section(QLatin1Char('\n'), 0, 0).mid(10).trimmed().isEmpty(), qPrintable(box.text));
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal")), 1);
}

void TestGeneralJournalScreen::searchBindsValues_data()
{
    QTest::addColumn<int>("criterion");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("found");
    using C = GeneralJournalStore::Criterion;
    // The data holds three journals: 101 and 201 saved through the store with reference REF-1 on
    // 15 March 2024, and 301 written by insertLine with reference INV-1 on 1 March 2024.
    QTest::newRow("all") << int(C::All) << QString() << QDate() << 3;
    // "00001" occurs inside 000000000101 only. In 000000000201 and 000000000301 only one zero
    // stands before the final 1.
    QTest::newRow("id contains") << int(C::JournalId) << "00001" << QDate() << 1;
    // Every id ends in the user suffix 01, so all three match.
    QTest::newRow("id of user") << int(C::JournalId) << "01" << QDate() << 3;
    // The lower-case letter matches no id, which are all digits.
    QTest::newRow("id lower case") << int(C::JournalId) << "0000000001a" << QDate() << 0;
    QTest::newRow("memo begins") << int(C::Memo) << "rent" << QDate() << 1;
    // Memo matching is a prefix match: "March" appears inside "Rent for March" but not at its
    // start, so nothing is found.
    QTest::newRow("memo not inside") << int(C::Memo) << "March" << QDate() << 0;
    // A quote in the value must be matched as text. Here it finds the memo "O'Brien settlement".
    QTest::newRow("quote in value") << int(C::Memo) << "O'Brien" << QDate() << 1;
    // The percent sign is matched literally, not as a wildcard, and no memo begins with it.
    QTest::newRow("percent is literal") << int(C::Memo) << "%" << QDate() << 0;
    // Only the insertLine row has reference INV-1; the saved journals carry REF-1.
    QTest::newRow("reference") << int(C::Reference) << "inv" << QDate() << 1;
    // Journals 101 and 201 are dated 15 March; 301 is dated 1 March.
    QTest::newRow("journal date") << int(C::JournalDate) << QString() << QDate(2024, 3, 15) << 2;
    QTest::newRow("no such date") << int(C::JournalDate) << QString() << QDate(2024, 3, 16) << 0;
}

void TestGeneralJournalScreen::searchBindsValues()
{
    QFETCH(int, criterion);
    QFETCH(QString, value);
    QFETCH(QDate, date);
    QFETCH(int, found);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    GeneralJournalStore s(db);
    const auto settings = GeneralJournalStore::contextNow();
    auto j1 = journal(QStringLiteral("000000000101"), QStringLiteral("GENERAL JOURNALS"),
                      {{QStringLiteral("5111"), QString(), 500, 0},
                       {QStringLiteral("5111"), QString(), 500, 0},
                       {QStringLiteral("1111"), QString(), 0, 1000}});
    QCOMPARE(s.save(j1, settings, true), GeneralJournalStore::SaveResult::Saved);
    auto j2 = journal(QStringLiteral("000000000201"), QStringLiteral("ADJUSTMENT JOURNALS"),
                      {{QStringLiteral("1112"), QString(), 10, 0}, {QStringLiteral("1111"), QString(), 0, 10}});
    // The memo is changed so that the quote row and the "rent" row each match exactly one journal.
    j2.memo = QStringLiteral("O'Brien settlement");
    QCOMPARE(s.save(j2, settings, true), GeneralJournalStore::SaveResult::Saved);
    insertLine(db, QStringLiteral("000000000301"), QStringLiteral("OPENING BALANCES"), QStringLiteral("1111"), 7,
               QStringLiteral("K"));
    const auto rows = s.search(GeneralJournalStore::Criterion(criterion), value, date);
    QCOMPARE(rows.size(), found);
    // Rows come back one per journal in id order. Row 0 is 101 and row 2 is the insertLine
    // journal, 301.
    if (criterion == int(GeneralJournalStore::Criterion::All)) {
        // Two debit lines of 500 and a credit of 1,000 give one row; "K" counts as a credit.
        QCOMPARE(rows.at(0).jurnalId, QStringLiteral("000000000101"));
        QCOMPARE(rows.at(0).debit, 1000.0);
        QCOMPARE(rows.at(0).kredit, 1000.0);
        QVERIFY(rows.at(0).posting);
        // insertLine wrote 7 with DK "K"; row 2 must sum it as a credit of 7 and show that line's
        // date of 1 March.
        QCOMPARE(rows.at(2).kredit, 7.0);
        QCOMPARE(rows.at(2).tanggal, QDate(2024, 3, 1));
    }
}

// The printed voucher's side opposite the first line and the search list's
// sums keep their cents after a first row of 0 (a computed column is typed
// by its first value on the embedded engine), printed and searched again on
// the same connection too.
void TestGeneralJournalScreen::printAndSearchKeepCents()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    // A journal of debits only lists first, with no credit at all.
    insertLine(db, QStringLiteral("000000000101"), QStringLiteral("OPENING BALANCES"), QStringLiteral("1111"), 5, QStringLiteral("D"));
    insertLine(db, QStringLiteral("000000000201"), QStringLiteral("GENERAL JOURNALS"), QStringLiteral("5111"), 300.5, QStringLiteral("D"));
    // Here the credit is marked "C", while the other fixtures use "K".
    insertLine(db, QStringLiteral("000000000201"), QStringLiteral("GENERAL JOURNALS"), QStringLiteral("1111"), 300.5, QStringLiteral("C"));
    auto printed = [&](const QString &id) {
        // The print request carries its SQL and values. Running them directly gives the voucher
        // rows without rendering a report.
        const ReportRequest r = GeneralJournalStore::printRequest(id);
        const Db::Rows rows = db.readAll(r.sql, r.values);
        QStringList out;
        // Finds the Debit and Kredit columns by name, ignoring case, because the engines may
        // return column names in different cases.
        auto column = [&](const char *name) {
            for (int i = 0; i < rows.fieldNames.size(); ++i)
                if (rows.fieldNames.at(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                    return i;
            return -1;
        };
        const int debit = column("Debit"), kredit = column("Kredit");
        for (const auto &row : rows.values)
            out << QStringLiteral("%1/%2").arg(Db::toDouble(row.value(debit)), 0, 'f', 2).arg(Db::toDouble(row.value(kredit)), 0, 'f', 2);
        return out;
    };
    QCOMPARE(printed(QStringLiteral("000000000101")), QStringList{"5.00/0.00"});
    QCOMPARE(printed(QStringLiteral("000000000201")), (QStringList{"300.50/0.00", "0.00/300.50"}));
    GeneralJournalStore s(db);
    // The search runs twice on one connection, so a column type fixed by the first run can't turn
    // the second run's cents into whole numbers.
    for (int run = 0; run < 2; ++run) {
        const auto rows = s.search(GeneralJournalStore::Criterion::All, QString());
        QCOMPARE(rows.size(), 2);
        QCOMPARE(qRound64(rows.at(0).kredit * 100), 0);
        QCOMPARE(qRound64(rows.at(1).debit * 100), 30050);
        QCOMPARE(qRound64(rows.at(1).kredit * 100), 30050);
    }
}

void TestGeneralJournalScreen::numberingFollowsTheUser()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    GeneralJournalStore s(db);
    // The id is a running number followed by the two-character user, as the expected values show:
    // user 01's first id is 000000000101.
    QCOMPARE(s.nextJournalId(QStringLiteral("01")), QStringLiteral("000000000101"));
    insertLine(db, QStringLiteral("000000000901"), QStringLiteral("GENERAL JOURNALS"), QStringLiteral("1111"), 1,
               QStringLiteral("D"));
    // After 000000000901 exists, user 01's number moves from 9 to 10, giving 000000001001.
    QCOMPARE(s.nextJournalId(QStringLiteral("01")), QStringLiteral("000000001001"));
    // User 02 has no journal yet, so its numbering starts at 1 again: 000000000102.
    QCOMPARE(s.nextJournalId(QStringLiteral("02")), QStringLiteral("000000000102"));
}

void TestGeneralJournalScreen::screenEntersSavesFindsPrintsDeletes()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    // T12 is the screen code that makeScreen passes in ScreenContext. The screen must be
    // registered under it.
    QVERIFY(ScreenRegistry::has(QStringLiteral("T12")));
    std::unique_ptr<JurnalUmum> w(makeScreen(tdb));

    // Enter
    button(*w, ScreenToolbar::New)->click();
    QCOMPARE(w->mode(), DocumentScreen::NewDocument);
    // New proposes the next id for the context's user; with no journals yet that is 000000000101.
    QCOMPARE(w->TxtNoJurnal()->text(), QStringLiteral("000000000101"));
    QVERIFY(w->bttnAddLine()->isEnabled());
    w->TxtTipeNoBukti()->setCurrentText(QStringLiteral("GENERAL JOURNALS"));
    w->TxtMemo()->setText(QStringLiteral("Sales of the day"));
    w->TxtTglJurnal()->setText(QStringLiteral("15/03/2024"));
    // A grouped amount such as "1,500" is accepted as typed.
    keyLine(*w, QStringLiteral("1111"), QStringLiteral("1,500"), QString());
    // The editor proposes the credit that balances the journal.
    w->openEditor(w->OrderGrid()->rowCount() - 1);
    w->txtKodeAcc()->setText(QStringLiteral("4111"));
    w->accountLookUp();
    QCOMPARE(w->TxtNamaAcc()->text(), QStringLiteral("SALES RETAIL"));
    // The proposed credit is the debit total minus the credit total, 1,500 - 0, shown formatted
    // with grouping and two decimals. The debit box is set to a plain "0".
    QCOMPARE(w->txtKredit()->text(), QStringLiteral("1,500.00"));
    QCOMPARE(w->txtDebit()->text(), QStringLiteral("0"));
    w->bttnAddLine()->click();
    // Two keyed lines plus the blank row make 3 rows.
    QCOMPARE(w->OrderGrid()->rowCount(), 3);
    QCOMPARE(w->lblDebit()->text(), QStringLiteral("1,500.00"));
    QCOMPARE(w->lblKredit()->text(), QStringLiteral("1,500.00"));
    // Keying lines writes nothing; only Save reaches the database.
    QVERIFY(LedgerFixture::allZero(db));

    // Save: written and posted at once.
    button(*w, ScreenToolbar::Save)->click();
    QVERIFY2(p->asked.isEmpty(), qPrintable(p->lastText()));
    QCOMPARE(w->mode(), DocumentScreen::Browse);
    QCOMPARE(w->lblPosting()->text(), QStringLiteral("Posted"));
    // Once a journal is posted, the post button is hidden.
    QVERIFY(!w->cmdPosted()->isVisible());
    checkRows(db, {{"1111", 1500}, {"1110", 1500}, {"1000", 1500}, {"4111", 1500}, {"4100", 1500}, {"3210", 1500},
                   {"3200", 1500}, {"3000", 1500}, {"5111", 0}});
    QCOMPARE(Db::toDate(db.scalar(QStringLiteral("SELECT MIN(TglJurnal) FROM Jurnal"))), QDate(2024, 3, 15));
    // The reference left empty is stored as an empty text, as every other path stores it.
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal WHERE NoRef IS NULL OR NoBukti IS NULL"
                                                     " OR Memo IS NULL OR NamaAcc IS NULL")),
             0);
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal WHERE NoRef = ''")), 2);

    // Find it again.
    w->TxtNoJurnal()->clear();
    // The id box is overwritten with junk before Cancel. The later check that it reads
    // 000000000101 then proves the id came from the picked search row.
    w->TxtNoJurnal()->setText(QStringLiteral("X"));
    w->Cancel();
    button(*w, ScreenToolbar::Find)->click();
    QVERIFY(!w->frmCari()->isHidden());
    w->txtKreteria()->setCurrentText(QStringLiteral("Memo"));
    w->txtValue()->setText(QStringLiteral("sales"));
    w->cmdExecute();
    QCOMPARE(w->searchModel()->rowCount(), 1);
    // Column 5 shows the journal's total with grouping, and column 7 its posting flag as "True".
    QCOMPARE(w->searchModel()->item(0, 5)->text(), QStringLiteral("1,500.00"));
    QCOMPARE(w->searchModel()->item(0, 7)->text(), QStringLiteral("True"));
    w->grdCari()->setCurrentIndex(w->searchModel()->index(0, 0));
    // Closing the search with a row selected loads that journal into the screen and hides the
    // search frame.
    w->cmdTutup();
    QVERIFY(w->frmCari()->isHidden());
    QCOMPARE(w->TxtNoJurnal()->text(), QStringLiteral("000000000101"));
    QCOMPARE(w->TxtMemo()->text(), QStringLiteral("Sales of the day"));
    QCOMPARE(w->OrderGrid()->rowCount(), 3);

    // Print to PDF, and through the button into a preview.
    QTemporaryDir dir;
    const ReportRequest r = w->printRequest();
    QCOMPARE(r.reportName, QStringLiteral("Jurnal"));
    QCOMPARE(r.windowTitle, QStringLiteral("Cetak Jurnal"));
    // The request renders to a PDF file with a result of at least 1. The file goes into a
    // temporary directory that is removed with dir.
    QVERIFY(CetakLaporan::renderToPdf(db, r, dir.filePath(QStringLiteral("jurnal.pdf"))) >= 1);
    button(*w, ScreenToolbar::Print)->click();
    QVERIFY(p->asked.isEmpty());
    // The print button opens the preview as a child of the screen, titled from the request's
    // windowTitle. It is closed again so the test can go on.
    const auto previews = w->findChildren<QPrintPreviewDialog *>();
    QCOMPARE(previews.size(), 1);
    QCOMPARE(previews.first()->windowTitle(), QStringLiteral("Cetak Jurnal"));
    previews.first()->close();
    QVERIFY(button(*w, ScreenToolbar::Print)->isVisibleTo(w.get()));
    // Printing and previewing must leave the posted balances as they were.
    checkRows(db, {{"1111", 1500}, {"3210", 1500}});

    // Delete asks first; No keeps it, Yes takes it out of the ledger.
    p->queue({Prompter::AnswerNo});
    button(*w, ScreenToolbar::Delete)->click();
    QCOMPARE(p->lastText(), AppState::instance().PesanHapus);
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal")), 2);
    w->TxtNoJurnal()->setText(QStringLiteral("000000000101"));
    p->queue({Prompter::AnswerYes});
    button(*w, ScreenToolbar::Delete)->click();
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal")), 0);
    // The delete logs one Koreksi row per stored line, two here.
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM Koreksi")), 2);
    QVERIFY(LedgerFixture::allZero(db));
}

// The server ends the connection in the middle of a save: Save is told once
// in the system's words, nothing is written, the window keeps what was keyed,
// and Save pressed again saves and posts it.
void TestGeneralJournalScreen::screenKeepsWhatWasKeyedWhenTheConnectionIsLost()
{
    LUMERAK_TEST_DB(tdb);
    // Ending the backend connection needs a server, so other engines skip the test.
    if (tdb.engine() != Engine::PostgreSQL)
        QSKIP("the server's connection");
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    std::unique_ptr<JurnalUmum> w(makeScreen(tdb));
    button(*w, ScreenToolbar::New)->click();
    w->TxtTipeNoBukti()->setCurrentText(QStringLiteral("GENERAL JOURNALS"));
    w->TxtMemo()->setText(QStringLiteral("Sales of the day"));
    w->TxtTglJurnal()->setText(QStringLiteral("15/03/2024"));
    keyLine(*w, QStringLiteral("1111"), QStringLiteral("1,500"), QString());
    keyLine(*w, QStringLiteral("4111"), QString(), QStringLiteral("1,500"));
    QCOMPARE(w->OrderGrid()->rowCount(), 3);

    // The server ends the connection at the journal's first line, once
    // (a sequence counts outside the unit that is rolled back).
    db.exec(QStringLiteral("CREATE SEQUENCE lost_once"));
    // pg_sleep keeps the trigger from returning, and the insert from completing, before the
    // backend is terminated.
    db.exec(QStringLiteral("CREATE FUNCTION lose_connection() RETURNS trigger AS $$ BEGIN "
                           "IF nextval('lost_once') = 1 THEN PERFORM pg_terminate_backend(pg_backend_pid()); "
                           "PERFORM pg_sleep(5); END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
    db.exec(QStringLiteral("CREATE TRIGGER lose_connection BEFORE INSERT ON Jurnal FOR EACH ROW "
                           "EXECUTE FUNCTION lose_connection()"));
    button(*w, ScreenToolbar::Save)->click();
    // The lost connection produces one box with the reconnection text, and no second error box.
    QCOMPARE(p->asked.size(), 1);
    QCOMPARE(p->lastText(), Db::connectionMadeAgainText());
    // The failed save leaves the screen in NewDocument with the memo, date, lines and totals
    // exactly as keyed.
    QCOMPARE(w->mode(), DocumentScreen::NewDocument);
    QCOMPARE(w->TxtMemo()->text(), QStringLiteral("Sales of the day"));
    QCOMPARE(w->TxtTglJurnal()->text(), QStringLiteral("15/03/2024"));
    QCOMPARE(w->OrderGrid()->rowCount(), 3);
    QCOMPARE(w->lblDebit()->text(), QStringLiteral("1,500.00"));
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal")), 0);
    QVERIFY(LedgerFixture::allZero(db));

    button(*w, ScreenToolbar::Save)->click();
    // The second Save asks nothing new, since the count is still 1, and it saves and posts both
    // lines.
    QCOMPARE(p->asked.size(), 1);
    QCOMPARE(w->mode(), DocumentScreen::Browse);
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal")), 2);
    checkRows(db, {{"1111", 1500}, {"4111", 1500}});
}

void TestGeneralJournalScreen::screenLineEditorRules()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    std::unique_ptr<JurnalUmum> w(makeScreen(tdb));
    // In browse the editor does not open.
    w->openEditor(0);
    QVERIFY(w->FrameIsiBarang()->isHidden());
    button(*w, ScreenToolbar::New)->click();

    // An empty code, an unknown code and a header account are refused.
    keyLine(*w, QString(), QStringLiteral("10"), QString());
    QCOMPARE(p->lastText(), AppState::instance().PesanTidakAda);
    w->closeEditor();
    keyLine(*w, QStringLiteral("1110"), QStringLiteral("10"), QString());
    // 1110 is a header account, so it is refused with this message.
    QCOMPARE(p->lastText(), QStringLiteral("This Account is not details account ... "));
    w->closeEditor();
    // Debit and credit on one line are refused.
    keyLine(*w, QStringLiteral("1111"), QStringLiteral("10"), QStringLiteral("5"));
    QCOMPARE(p->lastText(), QStringLiteral("A journal line has a debit or a credit amount, not both..."));
    w->closeEditor();
    // None of the refused lines reached the grid; only the blank row is there.
    QCOMPARE(w->OrderGrid()->rowCount(), 1);

    // Amounts keep their cents; lower-case codes are looked up in capitals.
    w->openEditor(0);
    // keyClicks types the code key by key, as a user would, rather than setting the text.
    QTest::keyClicks(w->txtKodeAcc(), QStringLiteral("5111"));
    w->accountLookUp();
    w->txtDebit()->setText(QStringLiteral("12345.675"));
    w->reformatAmount(w->txtDebit());
    // An amount with three decimals is rounded to two when reformatted: 12345.675 shows as
    // 12,345.68.
    QCOMPARE(w->txtDebit()->text(), QStringLiteral("12,345.68"));
    w->txtDebit()->setText(QStringLiteral("12,345.67"));
    w->reformatAmount(w->txtDebit());
    // An amount already in the display form is left unchanged.
    QCOMPARE(w->txtDebit()->text(), QStringLiteral("12,345.67"));
    w->bttnAddLine()->click();
    QCOMPARE(w->OrderGrid()->rowCount(), 2);

    // The same account again asks "Double": No changes nothing, Yes adds a second line.
    const int asked = p->asked.size();
    p->queue({Prompter::AnswerNo});
    keyLine(*w, QStringLiteral("5111"), QStringLiteral("100"), QString());
    QCOMPARE(p->asked.size(), asked + 1);
    QCOMPARE(p->asked.last().title, QStringLiteral("Double"));
    // The duplicate-account question carries the title "Double" and this exact text.
    QCOMPARE(p->lastText(), QStringLiteral("This Account already in list,\nAdd more?"));
    // After No, the editor stays open with its values, and no line is added.
    QVERIFY(!w->FrameIsiBarang()->isHidden());
    QCOMPARE(w->OrderGrid()->rowCount(), 2);
    p->queue({Prompter::AnswerYes});
    // The editor still holds 5111 and 100, so pressing Add again repeats the question, and Yes
    // adds the second line.
    w->bttnAddLine()->click();
    QCOMPARE(w->OrderGrid()->rowCount(), 3);
    QCOMPARE(w->OrderGrid()->item(0, 2)->text(), QStringLiteral("12,345.67"));
    QCOMPARE(w->OrderGrid()->item(1, 2)->text(), QStringLiteral("100.00"));
    // 12,345.67 + 100.00 = 12,445.67, which is 1244567 cents.
    QCOMPARE(qRound64(w->debitTotal() * 100), 1244567);

    // Editing a line changes it in place; an edited-to-zero line is not stored.
    w->openEditor(1);
    // Opening an existing row switches the button caption to "&Edit". After the change, the
    // caption goes back to "&Add".
    QCOMPARE(w->bttnAddLine()->text(), QStringLiteral("&Edit"));
    w->txtDebit()->setText(QStringLiteral("0"));
    w->bttnAddLine()->click();
    QCOMPARE(w->bttnAddLine()->text(), QStringLiteral("&Add"));
    QCOMPARE(w->OrderGrid()->item(1, 2)->text(), QStringLiteral("0.00"));
    // With row 1 edited to 0, the debit total drops back to 12,345.67.
    QCOMPARE(qRound64(w->debitTotal() * 100), 1234567);
    // Without amounts the editor keeps its proposed credit of 12,345.67 - 0, which balances the
    // journal.
    keyLine(*w, QStringLiteral("1111"), QString(), QString()); // proposes the balancing credit
    QCOMPARE(qRound64(w->creditTotal() * 100), 1234567);

    w->TxtTipeNoBukti()->setCurrentText(QStringLiteral("GENERAL JOURNALS"));
    w->TxtMemo()->setText(QStringLiteral("Rent"));
    const int before = p->asked.size();
    button(*w, ScreenToolbar::Save)->click();
    // The balance check counts only lines that will be stored. The zero line is dropped, so no
    // question is asked, and only two Jurnal rows are written.
    QCOMPARE(p->asked.size(), before); // balanced over the lines stored: no question
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal")), 2);
    checkRows(db, {{"5111", 12345.67}, {"1111", -12345.67}, {"3210", -12345.67}});

    // The picker lists detail accounts only, in code order.
    button(*w, ScreenToolbar::New)->click();
    w->openEditor(0);
    w->bttnSearch()->click();
    QVERIFY(!w->FrameCari()->isHidden());
    // The fixture chart has six detail accounts, listed from 1111 up.
    QCOMPARE(w->GridCari()->rowCount(), 6);
    QCOMPARE(w->GridCari()->item(0, 0)->text(), QStringLiteral("1111"));
    // Taking picked row 1 fills the code with 1112 and its name, and closes the picker.
    w->takePicked(1);
    QCOMPARE(w->txtKodeAcc()->text(), QStringLiteral("1112"));
    QCOMPARE(w->TxtNamaAcc()->text(), QStringLiteral("BANK"));
    QVERIFY(w->FrameCari()->isHidden());
}

// A typed debit or credit is a plain number or refused with PesanNumerik,
// and nothing reaches the lines ("1e3" would have been 13).
void TestGeneralJournalScreen::screenTypedAmounts_data()
{
    QTest::addColumn<QString>("typed");
    // An empty shown value means the line must be refused, so the grid keeps only its blank row.
    QTest::addColumn<QString>("shown"); // the line's debit; empty = no line
    QTest::addColumn<QString>("told");  // "numeric" = PesanNumerik
    QTest::newRow("exponent") << "1e3" << "" << "numeric";
    QTest::newRow("exponent with fraction") << "1.5e2" << "" << "numeric";
    QTest::newRow("letters") << "12abc" << "" << "numeric";
    QTest::newRow("grouped") << "1,234.5" << "1,234.50" << "";
    // A negative amount gets its own message rather than PesanNumerik.
    QTest::newRow("negative") << "-5" << "" << "Please Enter number values for debt/credit column...";
    QTest::newRow("empty") << "" << "" << "numeric";
    // Blanks around the number are trimmed before it is read.
    QTest::newRow("blanks around") << " 7 " << "7.00" << "";
    QTest::newRow("cents") << "5.49" << "5.49" << "";
}

void TestGeneralJournalScreen::screenTypedAmounts()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, told);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    std::unique_ptr<JurnalUmum> w(makeScreen(tdb));
    button(*w, ScreenToolbar::New)->click();
    // The credit is given as "0", so only the typed debit is under test.
    keyLine(*w, QStringLiteral("5111"), typed, QStringLiteral("0"));
    // An accepted amount must raise no question at all.
    if (told.isEmpty())
        QVERIFY(p->asked.isEmpty());
    else
        QCOMPARE(p->lastText(), told == QLatin1String("numeric") ? AppState::instance().PesanNumerik : told);
    QCOMPARE(w->OrderGrid()->rowCount(), shown.isEmpty() ? 1 : 2);
    if (!shown.isEmpty())
        QCOMPARE(w->OrderGrid()->item(0, 2)->text(), shown);
    // The credit box is checked the same way.
    w->closeEditor();
    p->asked.clear();
    // The credit box gets the same check: "1e3" there is refused with PesanNumerik, and the grid
    // keeps only its earlier rows.
    keyLine(*w, QStringLiteral("1111"), QStringLiteral("0"), QStringLiteral("1e3"));
    QCOMPARE(p->lastText(), AppState::instance().PesanNumerik);
    QCOMPARE(w->OrderGrid()->rowCount(), shown.isEmpty() ? 1 : 2);
    // Nothing is saved in this test, so any failure here would mean a refused entry reached the
    // database.
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal")), 0);
}

// A journal keyed at cents keeps them on its lines and totals, in the
// balancing amount it proposes, in the search list, through posting and in the
// financial position, where assets are liabilities plus equity to the cent.
void TestGeneralJournalScreen::screenKeepsCentsThroughPostingAndPosition()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    // The class rows the statements total.
    db.exec(QStringLiteral("UPDATE AccountTab SET Level = 1 WHERE KodeAcc IN ('1000', '2000', '3000', '4000', '5000')"));
    std::unique_ptr<JurnalUmum> w(makeScreen(tdb));
    button(*w, ScreenToolbar::New)->click();
    w->TxtTipeNoBukti()->setCurrentText(QStringLiteral("GENERAL JOURNALS"));
    w->TxtMemo()->setText(QStringLiteral("Goods on credit, rent by bank"));
    w->TxtTglJurnal()->setText(QStringLiteral("15/03/2024"));
    keyLine(*w, QStringLiteral("1111"), QStringLiteral("17,370.10"), QString());
    // The proposed credit equals the open difference, 17,370.10 - 0 = 17,370.10.
    keyLine(*w, QStringLiteral("2111"), QString(), QString()); // the balancing credit, proposed
    keyLine(*w, QStringLiteral("5111"), QStringLiteral("5.49"), QString());
    // The open difference is now 5.49, which is proposed for the bank line.
    keyLine(*w, QStringLiteral("1112"), QString(), QString());
    QVERIFY2(p->asked.isEmpty(), qPrintable(p->lastText()));
    QTableWidget *g = w->OrderGrid();
    QCOMPARE(g->rowCount(), 5);
    const QStringList shown{g->item(0, 2)->text(), g->item(1, 3)->text(), g->item(2, 2)->text(), g->item(3, 3)->text()};
    QCOMPARE(shown, (QStringList{"17,370.10", "17,370.10", "5.49", "5.49"}));
    // 17,370.10 + 5.49 = 17,375.59 on each side.
    QCOMPARE(w->lblDebit()->text(), QStringLiteral("17,375.59"));
    QCOMPARE(w->lblKredit()->text(), QStringLiteral("17,375.59"));
    // At laptop size, no widget may be cut off. Any names reported are printed on failure.
    layOutAtLaptopSize(w.get());
    QVERIFY2(cutOff(w.get()).isEmpty(), qPrintable(cutOff(w.get()).join(u' ')));
    saveShot(w.get(), QStringLiteral("general-journal-cents-keyed"));

    button(*w, ScreenToolbar::Save)->click();
    QVERIFY2(p->asked.isEmpty(), qPrintable(p->lastText()));
    QCOMPARE(w->mode(), DocumentScreen::Browse);
    QCOMPARE(w->lblPosting()->text(), QStringLiteral("Posted"));
    // The stored debits sum to 1737559 cents, which matches the screen's total exactly.
    QCOMPARE(qRound64(Db::toDouble(db.scalar(QStringLiteral("SELECT SUM(Jumlah) FROM Jurnal WHERE DK = 'D'"))) * 100),
             1737559);
    // 1000 nets cash and bank: 17,370.10 - 5.49 = 17,364.61. Liabilities rise by the 17,370.10
    // credit, and the 5.49 expense shows as -5.49 on the 3210 chain.
    checkRows(db, {{"1111", 17370.10}, {"1112", -5.49}, {"1000", 17364.61}, {"2111", 17370.10}, {"2000", 17370.10},
                   {"5111", 5.49}, {"3210", -5.49}, {"3000", -5.49}});
    // Shown again as stored.
    QCOMPARE(w->OrderGrid()->item(0, 2)->text(), QStringLiteral("17,370.10"));
    QCOMPARE(w->lblDebit()->text(), QStringLiteral("17,375.59"));
    saveShot(w.get(), QStringLiteral("general-journal-cents-saved"));

    const auto t = FinancialStatements::totals(db, QString::fromLatin1(LedgerFixture::periode));
    QCOMPARE(qRound64(t.assets * 100), 1736461);
    QCOMPARE(qRound64(t.liabilities * 100), 1737010);
    QCOMPARE(qRound64(t.equity * 100), -549);
    // 1736461 = 1737010 + (-549), so assets equal liabilities plus equity to the cent.
    QCOMPARE(qRound64(t.assets * 100), qRound64(t.liabilities * 100) + qRound64(t.equity * 100));

    // The search list holds the journal's cents.
    button(*w, ScreenToolbar::Find)->click();
    w->txtKreteria()->setCurrentText(QStringLiteral("Memo"));
    w->txtValue()->setText(QStringLiteral("goods"));
    w->cmdExecute();
    QCOMPARE(w->searchModel()->rowCount(), 1);
    QCOMPARE(w->searchModel()->item(0, 5)->text(), QStringLiteral("17,375.59"));
}

void TestGeneralJournalScreen::screenUnbalancedAsksTwiceOpeningDoesNot()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    std::unique_ptr<JurnalUmum> w(makeScreen(tdb));
    button(*w, ScreenToolbar::New)->click();
    w->TxtTipeNoBukti()->setCurrentText(QStringLiteral("GENERAL JOURNALS"));
    keyLine(*w, QStringLiteral("1111"), QStringLiteral("1,000"), QString());

    // The header checks come first, in their order.
    button(*w, ScreenToolbar::Save)->click();
    QCOMPARE(p->lastText(), QStringLiteral("Please enter journal memo..."));
    w->TxtMemo()->setText(QStringLiteral("Capital paid in"));
    // 31 February is not a real date, so the date is refused even though it is written in the
    // right format.
    w->TxtTglJurnal()->setText(QStringLiteral("31/02/2024"));
    button(*w, ScreenToolbar::Save)->click();
    QCOMPARE(p->lastText(), QStringLiteral("Invalid date format..."));
    w->TxtTglJurnal()->setText(QStringLiteral("01/03/2024"));

    // Cancel at the second question keeps the entry.
    p->queue({Prompter::AnswerOk, Prompter::AnswerCancel});
    const int before = p->asked.size();
    button(*w, ScreenToolbar::Save)->click();
    QCOMPARE(p->asked.size(), before + 2);
    QCOMPARE(p->asked.at(before).text, QStringLiteral("Amount of debit not equal amount of credit\nDo you want to continue ?"));
    QCOMPARE(p->asked.at(before + 1).text,
             QStringLiteral("Amount of debit not equal amount of credit \nDo you want to continue ?"));
    QCOMPARE(w->mode(), DocumentScreen::NewDocument);
    // Cancel leaves the screen in NewDocument and writes nothing.
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal")), 0);

    // An opening balance is one-sided: saved without a question.
    w->TxtTipeNoBukti()->setCurrentText(QStringLiteral("OPENING BALANCES"));
    const int n = p->asked.size();
    button(*w, ScreenToolbar::Save)->click();
    QCOMPARE(p->asked.size(), n);
    QCOMPARE(w->mode(), DocumentScreen::Browse);
    // The one-sided opening debit raises 1111 and 1000, while 3210 stays at 0, so an opening
    // balance is not treated as income.
    checkRows(db, {{"1111", 1000}, {"1000", 1000}, {"3210", 0}});

    // OK twice saves an unbalanced general journal.
    button(*w, ScreenToolbar::New)->click();
    // Journal 101 was saved above, so the next id for this user is 000000000201.
    QCOMPARE(w->TxtNoJurnal()->text(), QStringLiteral("000000000201"));
    w->TxtTipeNoBukti()->setCurrentText(QStringLiteral("GENERAL JOURNALS"));
    w->TxtMemo()->setText(QStringLiteral("Half"));
    keyLine(*w, QStringLiteral("1112"), QStringLiteral("10"), QString());
    p->queue({Prompter::AnswerOk, Prompter::AnswerOk});
    button(*w, ScreenToolbar::Save)->click();
    QCOMPARE(w->mode(), DocumentScreen::Browse);
    // 1000 is now 1,000 from the opening balance plus 10 from this journal, 1,010.
    checkRows(db, {{"1112", 10}, {"1000", 1010}});

    // A journal id already used is refused with the stored journal untouched.
    button(*w, ScreenToolbar::New)->click();
    w->TxtNoJurnal()->setText(QStringLiteral("000000000101"));
    w->TxtTipeNoBukti()->setCurrentText(QStringLiteral("GENERAL JOURNALS"));
    w->TxtMemo()->setText(QStringLiteral("Again"));
    keyLine(*w, QStringLiteral("1112"), QStringLiteral("10"), QString());
    button(*w, ScreenToolbar::Save)->click();
    // 000000000101 is already stored, so it is refused with PesanSudahAda and the screen stays in
    // NewDocument.
    QCOMPARE(p->lastText(), AppState::instance().PesanSudahAda);
    QCOMPARE(w->mode(), DocumentScreen::NewDocument);
    // The two stored journals each have one line, and the count is unchanged.
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal")), 2);
    // A journal type that documents own is not keyed here.
    w->TxtNoJurnal()->setText(QStringLiteral("000000000301"));
    w->TxtTipeNoBukti()->setCurrentText(QStringLiteral("SALES"));
    button(*w, ScreenToolbar::Save)->click();
    // SALES journals belong to their documents, so this screen refuses to save one.
    QVERIFY(p->lastText().startsWith(QStringLiteral("Journals of this type belong to their documents")));
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM Jurnal")), 2);
}

void TestGeneralJournalScreen::screenPostButtonAsksAndNeedsRight()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    // Both lines are written unposted, so the ledger stays at zero until a post.
    insertLine(db, QStringLiteral("000000000501"), QStringLiteral("ADJUSTMENT JOURNALS"), QStringLiteral("5111"), 40,
               QStringLiteral("D"));
    insertLine(db, QStringLiteral("000000000501"), QStringLiteral("ADJUSTMENT JOURNALS"), QStringLiteral("2111"), 40,
               QStringLiteral("C"));

    Rights noAdd = Rights::all();
    noAdd.add = false;
    std::unique_ptr<JurnalUmum> v(makeScreen(tdb, noAdd));
    v->TxtNoJurnal()->setText(QStringLiteral("000000000501"));
    // Return in the id box loads the stored journal, which shows as UN-Posted.
    QTest::keyClick(v->TxtNoJurnal(), Qt::Key_Return);
    QCOMPARE(v->lblPosting()->text(), QStringLiteral("UN-Posted"));
    // Without the add right the post button stays hidden, and calling Posting directly also leaves
    // every balance at zero.
    QVERIFY(!v->cmdPosted()->isVisibleTo(v.get()));
    v->Posting();
    QVERIFY(LedgerFixture::allZero(db));

    std::unique_ptr<JurnalUmum> w(makeScreen(tdb));
    w->TxtNoJurnal()->setText(QStringLiteral("000000000501"));
    QTest::keyClick(w->TxtNoJurnal(), Qt::Key_Return);
    QVERIFY(w->cmdPosted()->isVisibleTo(w.get()));
    // The post button asks first. No leaves the ledger at zero; Yes posts, shows Posted and hides
    // the button.
    p->queue({Prompter::AnswerNo});
    w->cmdPosted()->click();
    QVERIFY(LedgerFixture::allZero(db));
    p->queue({Prompter::AnswerYes});
    w->cmdPosted()->click();
    QCOMPARE(w->lblPosting()->text(), QStringLiteral("Posted"));
    QVERIFY(!w->cmdPosted()->isVisibleTo(w.get()));
    // The 2111 credit of 40 shows as +40 because credit-side rows rise with credits. The 40
    // expense puts -40 on the 3210 chain.
    checkRows(db, {{"5111", 40}, {"5000", 40}, {"2111", 40}, {"2000", 40}, {"3210", -40}, {"3000", -40}});
}

void TestGeneralJournalScreen::screenRightsAndCaptions()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    LedgerFixture::chart(tdb.db());
    // The default Rights is used here; the checks below show that it withholds New, Delete, Find
    // and Print.
    Rights none;
    std::unique_ptr<JurnalUmum> w(makeScreen(tdb, none));
    // Withheld commands stay as grey captions without their pictures; there is no Edit.
    for (auto c : {ScreenToolbar::New, ScreenToolbar::Delete, ScreenToolbar::Find, ScreenToolbar::Print}) {
        QToolButton *b = w->toolbar()->button(c);
        QVERIFY(b->isVisibleTo(w.get()) && !b->isEnabled() && b->icon().isNull());
    }
    // The Edit button is hidden with no rights and with all rights, so its absence doesn't come
    // from rights.
    QVERIFY(!w->toolbar()->button(ScreenToolbar::Edit)->isVisibleTo(w.get()));
    std::unique_ptr<JurnalUmum> all(makeScreen(tdb));
    QVERIFY(!all->toolbar()->button(ScreenToolbar::Edit)->isVisibleTo(all.get()));
    QVERIFY(all->toolbar()->button(ScreenToolbar::New)->isEnabled());
    // Calling New or Find directly is also refused without the right: the mode stays Browse and
    // the search frame stays hidden.
    w->New();
    QCOMPARE(w->mode(), DocumentScreen::Browse);
    w->Find();
    QVERIFY(w->frmCari()->isHidden());

    // After setState("ID"), a new screen shows the captions checked below, while the toolbar's New
    // keeps "&New".
    LedgerFixture::setState(QStringLiteral("ID"));
    std::unique_ptr<JurnalUmum> id(makeScreen(tdb));
    QCOMPARE(id->findChild<QLabel *>(QStringLiteral("lblJournalID"))->text(), QStringLiteral("No. Jurnal"));
    QCOMPARE(id->OrderGrid()->horizontalHeaderItem(3)->text(), QStringLiteral("Kredit"));
    QCOMPARE(id->searchModel()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Tgl. Jurnal"));
    QCOMPARE(id->toolbar()->button(ScreenToolbar::New)->text(), QStringLiteral("&New"));
    id->TxtTipeNoBukti()->setCurrentText(QStringLiteral("SALES"));
    // editingFinished is emitted by hand, as leaving the box would do. Choosing SALES then
    // relabels the reference field "Invoice No.".
    id->TxtTipeNoBukti()->lineEdit()->editingFinished();
    QCOMPARE(id->lblRef()->text(), QStringLiteral("Invoice No."));
}

} // namespace lumerak::test

// QTEST_MAIN builds the program's main, which runs the private slots in declaration order and
// calls init before each one.
QTEST_MAIN(lumerak::test::TestGeneralJournalScreen)
#include "tst_generaljournalscreen.moc"
