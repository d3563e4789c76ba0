// Deleting a journal: its postings taken back, every line logged in Koreksi.
// LUMERAK_BOTH_ENGINES
#include "ledger/Akuntansi.h"
#include "tests/ledger/SmallChart.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;

namespace lumerak::test {

// Each slot gets a fresh database with the small chart loaded by init; balances are compared
// before and after, and the Koreksi table is read back as one pipe-joined text row per line.
class TestHapusJurnal : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void deletingPostedJournalRestoresEveryBalance();
    void unpostedJournalOnlyLogged();
    void deletedAfterClosingComesOutOfTheNewPeriod();
    void unknownIdChangesNothing();

private:
    QStringList koreksi();
    std::unique_ptr<TestDatabase> m_t;
    std::unique_ptr<PrompterScope> m_prompter; // a box nobody expected answers Abort and is reported
    // The writer's context; its active period 032024 is the one posted to and checked, unless a
    // test builds another context through chartContext.
    LedgerContext m_ctx = chartContext();
};

void TestHapusJurnal::init()
{
    // The prompter scope is made before the database and released after it in cleanup, so any box
    // raised while the database is set up or torn down still gets an answer.
    m_prompter = std::make_unique<PrompterScope>();
    m_t = std::make_unique<TestDatabase>();
    // A database engine that cannot be reached skips the test instead of failing it; any other
    // setup error then fails at the QVERIFY2.
    if (m_t->unavailable())
        QSKIP(qPrintable(m_t->error()));
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    loadSmallChart(m_t->db(), m_ctx);
}

void TestHapusJurnal::cleanup()
{
    // Unexpected boxes are only warned about here, so a test whose asserts pass still shows which
    // boxes appeared.
    for (const auto &a : (*m_prompter)->asked)
        qWarning("unexpected box: %s", qPrintable(a.text));
    m_t.reset();
    m_prompter.reset();
}

QStringList TestHapusJurnal::koreksi()
{
    // ORDER BY ID keeps the rows in the order they were logged, so the expected lists below depend
    // on the order in which the journal's lines are logged.
    QSqlQuery q = m_t->db().query(
        "SELECT JurnalId, KodeAcc, Jumlah, DK, Posting, NoUser, Periode, tglHapus, NoRef, TipeNoBukti"
        " FROM Koreksi ORDER BY ID");
    QStringList out;
    while (q.next())
        out << QStringList{Db::toText(q.value(0)), Db::toText(q.value(1)), QString::number(Db::toDouble(q.value(2))),
                           Db::toText(q.value(3)), Db::toBool(q.value(4)) ? "P" : "-", Db::toText(q.value(5)),
                           Db::toText(q.value(6)), Db::toDate(q.value(7)) == QDate::currentDate() ? "today" : "?",
                           Db::toText(q.value(8)), Db::toText(q.value(9))}
                   .join('|');
    return out;
}

void TestHapusJurnal::deletingPostedJournalRestoresEveryBalance()
{
    Db &db = m_t->db();
    const QString id = "000000000101";
    addLine(db, id, "1111", 1234.56, "D");
    addLine(db, id, "4111", 1034.56, "C");
    addLine(db, id, "8111", 0.01, "D");
    addLine(db, id, "2110", 200.01, "C");
    addLine(db, "000000000201", "1112", 5, "D"); // another journal stays
    const auto before = balances(db, m_ctx.periodeAktif);
    QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) { Akuntansi::PostingJurnal(u, m_ctx, id); }));
    // This proves the posting moved the balances, so the equality after the deletion shows the
    // postings were taken back.
    QVERIFY(balances(db, m_ctx.periodeAktif) != before);

    // Deleted by another user than the writer.
    const LedgerContext deleter = chartContext("07");
    // The deleter signs in as user 07, and every Koreksi row below carries 07 in its NoUser field.
    QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) { Akuntansi::HapusJurnal(u, deleter, id); }));
    QCOMPARE(balances(db, m_ctx.periodeAktif), before);
    // There is one row per line, in the order the lines were added, each marked P because the
    // journal was posted.
    QCOMPARE(koreksi(), (QStringList{
                            id + "|1111|1234.56|D|P|07|032024|today|REF-" + id + "|GENERAL JOURNALS",
                            id + "|4111|1034.56|C|P|07|032024|today|REF-" + id + "|GENERAL JOURNALS",
                            id + "|8111|0.01|D|P|07|032024|today|REF-" + id + "|GENERAL JOURNALS",
                            id + "|2110|200.01|C|P|07|032024|today|REF-" + id + "|GENERAL JOURNALS",
                        }));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Jurnal WHERE JurnalID = ?", {id}).toInt(), 0);
    // Only journal 000000000201 is left.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Jurnal").toInt(), 1);
}

void TestHapusJurnal::unpostedJournalOnlyLogged()
{
    Db &db = m_t->db();
    addLine(db, "000000000301", "5110", 10, "D");
    addLine(db, "000000000301", "1111", 10, "C");
    const auto before = balances(db, m_ctx.periodeAktif);
    // The journal was never posted, so the balances must not move, but both lines are still
    // logged.
    QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) { Akuntansi::HapusJurnal(u, m_ctx, "000000000301"); }));
    QCOMPARE(balances(db, m_ctx.periodeAktif), before);
    const QStringList log = koreksi();
    QCOMPARE(log.size(), 2);
    for (const QString &row : log)
        QCOMPARE(row.section('|', 4, 4), QString("-"));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Jurnal").toInt(), 0);
}

void TestHapusJurnal::deletedAfterClosingComesOutOfTheNewPeriod()
{
    Db &db = m_t->db();
    addLine(db, "000000000401", "5110", 60, "D");
    addLine(db, "000000000401", "1111", 60, "C");
    QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) { Akuntansi::PostingJurnal(u, m_ctx, "000000000401"); }));
    // The next period's rows, as a closing leaves them (5110 has none yet).
    const LedgerContext april = chartContext("01", 4);
    // Each March row except the one for 5110 is copied into April, with both SaldoAwal and
    // SaldoAkhir set from March's SaldoAkhir, as a closing would leave them.
    db.exec("INSERT INTO BB (Bulan, Tahun, Periode, KodeAcc, NamaAcc, DK, Detail, TutupBuku, SaldoAwal, SaldoAkhir,"
            " Anggaran, Realisasi) SELECT ?, ?, ?, KodeAcc, NamaAcc, DK, Detail, FALSE, SaldoAkhir, SaldoAkhir, 0, 0"
            " FROM BB WHERE Periode = ? AND KodeAcc <> ?",
            {april.bulanAktif, april.tahunAktif, april.periodeAktif, m_ctx.periodeAktif, "5110"});
    const auto march = balances(db, m_ctx.periodeAktif);
    const auto aprilBefore = balances(db, april.periodeAktif);

    QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) { Akuntansi::HapusJurnal(u, april, "000000000401"); }));
    // Deleting under the April context leaves March untouched, so the reversal lands only in the
    // new period.
    QCOMPARE(balances(db, m_ctx.periodeAktif), march);
    // The reversal of the 60 posting shows on 5110 and on the accounts above it, even though 5110
    // had no April row before the deletion.
    QCOMPARE(changes(aprilBefore, balances(db, april.periodeAktif)).join(' '),
             QString("1000:+6000 1100:+6000 1110:+6000 1111:+6000 3000:+6000 3200:+6000 3210:+6000"
                     " 5000:-6000 5100:-6000 5110:-6000"));
    for (const QString &row : koreksi())
        QCOMPARE(row.section('|', 6, 6), QString("042024"));
}

void TestHapusJurnal::unknownIdChangesNothing()
{
    Db &db = m_t->db();
    addLine(db, "000000000501", "1111", 10, "D");
    const auto before = balances(db, m_ctx.periodeAktif);
    // An id that matches no journal still lets the unit of work succeed; nothing is logged and
    // journal 000000000501 stays.
    QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) { Akuntansi::HapusJurnal(u, m_ctx, "000000000599"); }));
    QCOMPARE(balances(db, m_ctx.periodeAktif), before);
    QCOMPARE(koreksi().size(), 0);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Jurnal").toInt(), 1);
}

} // namespace lumerak::test

QTEST_MAIN(lumerak::test::TestHapusJurnal)
#include "tst_hapusjurnal.moc"
