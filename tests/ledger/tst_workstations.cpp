// LUMERAK_BOTH_ENGINES
// Two workstations on one set of books: a journal id drawn at both while
// neither has stored its journal yet is still drawn once; an id keyed at both
// is stored once; and a workstation that has not seen another's closing
// cannot write into the closed month.
#include "core/ActivePeriod.h"
#include "core/NumberLock.h"
#include "ledger/Akuntansi.h"
#include "ledger/BalanceStore.h"
#include "ledger/GeneralJournalStore.h"
#include "ledger/PeriodClosing.h"
#include "tests/ledger/LedgerFixture.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QSemaphore>
#include <QtTest>
#include <atomic>
#include <thread>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// The context passed to every ledger call in this file; insertJournal copies its user, month, year
// and period into each row it writes.
const LedgerContext kCtx{QStringLiteral("032024"), QStringLiteral("03"), QStringLiteral("2024"), QStringLiteral("01"),
                         QStringLiteral("3210")};

// Writes a balanced, unposted journal straight into Jurnal through the given unit: a debit of
// amount to 1111 and a credit of the same amount to 2111, both dated 5 March 2024. Each id
// therefore always has exactly two rows, which the row counts below rely on.
void insertJournal(UnitOfWork &u, const QString &id, double amount)
{
    for (const auto &[acc, dk] : {std::pair{QStringLiteral("1111"), QStringLiteral("D")},
                                  std::pair{QStringLiteral("2111"), QStringLiteral("C")}})
        u.exec(QStringLiteral("INSERT INTO Jurnal (JurnalID, TglJurnal, TipeNoBukti, KodeAcc, NamaAcc, Jumlah, DK, "
                              "Posting, NoUser, Bulan, Tahun, Periode) "
                              "VALUES (?, ?, 'GENERAL JOURNALS', ?, ?, ?, ?, FALSE, ?, ?, ?, ?)"),
               {id, QDate(2024, 3, 5), acc, acc, amount, dk, kCtx.noUser, kCtx.bulanAktif, kCtx.tahunAktif,
                kCtx.periodeAktif});
}

// Builds the same two-line journal in memory for the paths that go through
// GeneralJournalStore::save rather than raw inserts, with the amount in opposite columns on the
// 1111 and 2111 lines.
GeneralJournalStore::Journal journal(const QString &id, double amount)
{
    GeneralJournalStore::Journal j;
    j.jurnalId = id;
    j.tglJurnal = QDate(2024, 3, 5);
    j.tipeNoBukti = QStringLiteral("GENERAL JOURNALS");
    j.memo = QStringLiteral("rent");
    j.lines = {{QStringLiteral("1111"), QStringLiteral("CASH ON HAND"), amount, 0},
               {QStringLiteral("2111"), QStringLiteral("TRADE PAYABLE"), 0, amount}};
    return j;
}

} // namespace

// In each concurrency test, OtherWorkstation runs the second workstation's work on a connection of
// its own, opened from the test database's DSN. A hold taken by the first, still uncommitted unit
// can therefore be seen blocking it.
class TestWorkstations : public QObject {
    Q_OBJECT
private slots:
    // Resets the fixture's shared state before every test function and every data row.
    void init() { LedgerFixture::setState(); }

    void journalIdsDrawnAtOnceDiffer()
    {
        LUMERAK_TEST_DB(t);
        LedgerFixture::chart(t.db());
        PrompterScope prompts;
        // Units built with these options raise no prompt when they fail, so a failure reaches the
        // test as the error returned by join. The final check that nothing was asked depends on
        // this.
        UnitOfWork::Options quiet;
        quiet.askOnFailure = false;

        // The first workstation draws and writes its journal but has not committed.
        UnitOfWork first(t.db(), quiet);
        // The first draw happens in a unit that stays open until commit below, so whatever the
        // draw holds is still held when the second workstation starts.
        const QString firstId = Akuntansi::GetNoJurnal(first, kCtx.noUser);
        insertJournal(first, firstId, 100);
        Akuntansi::PostingJurnal(first, kCtx, firstId);

        QString secondId;
        OtherWorkstation second(t.dsnName(), [&](Db &db) {
            UnitOfWork::run(db, [&](UnitOfWork &u) {
                secondId = Akuntansi::GetNoJurnal(u, kCtx.noUser);
                insertJournal(u, secondId, 250);
                Akuntansi::PostingJurnal(u, kCtx, secondId);
            }, quiet);
        });
        // Its draw waits for the first journal to be stored ...
        QVERIFY(second.stillWaitingAfter(400));
        // Committing stores the first journal and releases the first unit, which lets the second
        // draw go ahead and see the stored id.
        first.commit();
        // ... and then comes after it.
        const QString error = second.join();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(firstId, QStringLiteral("000000000101"));
        QCOMPARE(secondId, QStringLiteral("000000000201"));
        QCOMPARE(LedgerFixture::count(t.db(), "SELECT COUNT(*) FROM Jurnal WHERE JurnalID = ?", {firstId}), qint64(2));
        QCOMPARE(LedgerFixture::count(t.db(), "SELECT COUNT(*) FROM Jurnal WHERE JurnalID = ?", {secondId}), qint64(2));
        // Both journals were posted, so cash moved by 100 + 250 = 350.00. Compared in cents, that
        // is 35000, which avoids an exact floating-point comparison.
        QCOMPARE(qRound64(LedgerFixture::saldoAkhir(t.db(), "1111") * 100), qint64(35000));
        QVERIFY(prompts->asked.isEmpty());
    }

    void keyedIdSavedAtBothIsStoredOnce()
    {
        LUMERAK_TEST_DB(t);
        LedgerFixture::chart(t.db());
        PrompterScope prompts;
        const QString id = QStringLiteral("000000000501");

        // The first workstation is saving the id (under the journal ids' lock) ...
        UnitOfWork first(t.db());
        // Taking the journal-id series lock by hand stands in for a save in progress on the first
        // workstation. The second save must wait behind it.
        NumberLock::acquire(first, Akuntansi::JournalIdSeries);
        insertJournal(first, id, 100);

        // ... while the second saves the same id, keyed before either stored it.
        GeneralJournalStore::SaveResult result = GeneralJournalStore::SaveResult::Saved;
        OtherWorkstation second(t.dsnName(), [&](Db &db) {
            result = GeneralJournalStore(db).save(journal(id, 250), kCtx, true);
        });
        QVERIFY(second.stillWaitingAfter(400));
        first.commit();
        const QString error = second.join();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Once the first unit commits, the second save finds the id already stored and reports
        // IdTaken instead of writing a second copy.
        QCOMPARE(int(result), int(GeneralJournalStore::SaveResult::IdTaken));
        QCOMPARE(LedgerFixture::count(t.db(), "SELECT COUNT(*) FROM Jurnal WHERE JurnalID = ?", {id}), qint64(2));
        // No row carries the second workstation's amount, so its lines were not partly written
        // either.
        QCOMPARE(LedgerFixture::count(t.db(), "SELECT COUNT(*) FROM Jurnal WHERE Jumlah = 250"), qint64(0));
    }

    // One row for each kind of write that must check the period first: saving, posting and
    // deleting a journal, and editing an opening balance.
    void writesAfterAnotherClosingAreRefused_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::newRow("journal save") << "save";
        QTest::newRow("posting") << "post";
        QTest::newRow("journal delete") << "delete";
        QTest::newRow("balance edit") << "balance";
    }
    void writesAfterAnotherClosingAreRefused()
    {
        QFETCH(QString, writer);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        LedgerFixture::chart(db);
        // An unposted journal of March, for the posting and the delete.
        UnitOfWork::run(db, [&](UnitOfWork &u) { insertJournal(u, QStringLiteral("000000000101"), 40); });

        // Another workstation closes March.
        auto other = t.openAnother();
        QVERIFY(other);
        // The closing takes the books from March 2024 to April 2024. PeriodClosing must return
        // Done, so that the refusal below comes from a real closing rather than from a failed
        // setup.
        PeriodClosing::Request march{QStringLiteral("03"), QStringLiteral("2024"), QStringLiteral("04"),
                                     QStringLiteral("2024"), false};
        QCOMPARE(PeriodClosing(*other, {QStringLiteral("3210"), QStringLiteral("3210")}).run(march), PeriodClosing::Done);
        // Releasing the other connection first means this workstation's writes do not contend with
        // it.
        other.reset();

        // This workstation still holds March as its active period.
        PrompterScope prompts;
        GeneralJournalStore store(db);
        // A snapshot of the line count, so the check below holds for every writer, including the
        // delete, which would shrink it.
        const qint64 lines = LedgerFixture::count(db, "SELECT COUNT(*) FROM Jurnal");
        bool refused = false;
        if (writer == "save")
            refused = store.save(journal(QStringLiteral("000000000201"), 75), kCtx, true) ==
                      GeneralJournalStore::SaveResult::Aborted;
        else if (writer == "post")
            refused = store.post(QStringLiteral("000000000101"), kCtx) == GeneralJournalStore::PostResult::Aborted;
        else if (writer == "delete")
            refused = store.remove(QStringLiteral("000000000101"), kCtx) == GeneralJournalStore::DeleteResult::Aborted;
        else
            refused = BalanceStore(db).setAmounts(QStringLiteral("1112"), 10, 10, 0, kCtx.periodeAktif, "3210") ==
                      BalanceStore::Result::Aborted;
        QVERIFY(refused);
        // Exactly one prompt, the refusal: no other warning or confirmation is raised before it.
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked[0].text, QStringLiteral("Periode : 032024 has been closed. Proses canceled ... !\n"
                                                        "The period open now is 042024: please do it again."));
        // Nothing reached the closed month or the open one.
        QCOMPARE(LedgerFixture::count(db, "SELECT COUNT(*) FROM Jurnal"), lines);
        QCOMPARE(LedgerFixture::count(db, "SELECT COUNT(*) FROM Jurnal WHERE Posting = TRUE"), qint64(0));
        // Every ledger balance stays within half a cent of zero, so the refused post or balance
        // edit moved no amount in any period.
        QCOMPARE(LedgerFixture::count(db, "SELECT COUNT(*) FROM BB WHERE ABS(SaldoAkhir) >= 0.005 "
                                          "OR ABS(SaldoAwal) >= 0.005"), qint64(0));
        // The period stored by the other workstation's closing remains April, so the refusal did
        // not put March back.
        QCOMPARE(ActivePeriod::stored(db), QStringLiteral("042024"));
    }
};

QTEST_MAIN(TestWorkstations)
#include "tst_workstations.moc"
