// Journal numbering, the budget check, a cost item's account and the list
// of detail accounts.
// LUMERAK_BOTH_ENGINES
#include "core/AppState.h"
#include "ledger/Akuntansi.h"
#include "tests/ledger/SmallChart.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;

namespace lumerak::test {

// Each slot runs on a fresh TestDatabase loaded with the small chart, between init and cleanup.
class TestLedgerServices : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void getNoJurnal_data();
    void getNoJurnal();
    void getNoJurnalDrawsInsideTheStoringUnit();
    void getNoJurnalRefusesACounterPastItsRange();
    void cekAnggaran_data();
    void cekAnggaran();
    void getKodeAccBiaya();
    void loadAkunDetail();

private:
    QString next(const QString &user);
    std::unique_ptr<TestDatabase> m_t;
    std::unique_ptr<PrompterScope> m_prompter; // a box nobody expected answers Abort and is reported
    // Supplies the chart's loading in init and the active period that cekAnggaran writes and
    // reads.
    LedgerContext m_ctx = chartContext();
};

void TestLedgerServices::init()
{
    // The prompter scope is made before the database, so a box raised while the database is opened
    // or the chart is loaded is answered and recorded.
    m_prompter = std::make_unique<PrompterScope>();
    m_t = std::make_unique<TestDatabase>();
    // An unavailable engine skips the test; any other failure to open fails it at the QVERIFY2
    // below.
    if (m_t->unavailable())
        QSKIP(qPrintable(m_t->error()));
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    loadSmallChart(m_t->db(), m_ctx);
}

void TestLedgerServices::cleanup()
{
    // Each unexpected box is only warned about here; it does not fail the test.
    for (const auto &a : (*m_prompter)->asked)
        qWarning("unexpected box: %s", qPrintable(a.text));
    // The database is released before the prompter scope, the reverse of init's order.
    m_t.reset();
    m_prompter.reset();
}

// Draws the number in a unit of its own and writes nothing, so two calls with no journal added
// between them return the same id.
QString TestLedgerServices::next(const QString &user)
{
    QString id;
    UnitOfWork::run(m_t->db(), [&](UnitOfWork &u) { id = Akuntansi::GetNoJurnal(u, user); });
    return id;
}

// An id is a ten-digit counter followed by the user's suffix: from "000000012301", user "01" reads
// 123 and draws 124, giving "0000000124" + "01".
void TestLedgerServices::getNoJurnal_data()
{
    QTest::addColumn<QStringList>("existing"); // journal ids already written
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("expected");
    QTest::newRow("new user") << QStringList{} << "01" << "000000000101";
    QTest::newRow("new user among others") << QStringList{"000000000502"} << "01" << "000000000101";
    // The highest counter wins, not the last row inserted: 9 beats 3, and 9 + 1 gives "0000000010"
    // + "01".
    QTest::newRow("after 9") << QStringList{"000000000901", "000000000301"} << "01" << "000000001001";
    QTest::newRow("after 123") << QStringList{"000000012301", "000000009901"} << "01" << "000000012401";
    // Two users count apart; the opening journals' "...99" ids feed neither.
    QTest::newRow("two users, first") << QStringList{"000000012301", "000000000502", "000000900099"} << "01"
                                      << "000000012401";
    QTest::newRow("two users, second") << QStringList{"000000012301", "000000000502", "000000900099"} << "02"
                                       << "000000000602";
    // Only ids whose first ten characters are digits count; an opening
    // journal's "99..." id of the user's own suffix neither.
    QTest::newRow("letters and opening id above") << QStringList{"000000000701", "00000000X901", "990000000001"}
                                                  << "01" << "000000000801";
    // Suffixes of different lengths: user "1" does not read user "11"'s ids.
    QTest::newRow("suffix 1 beside 11") << QStringList{"00000000051", "000000000711"} << "1" << "00000000061";
}

void TestLedgerServices::getNoJurnal()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, user);
    QFETCH(QString, expected);
    // Every row is written with the same arguments, "01" among them, yet user "02" draws 0602 from
    // "000000000502", so only the id's suffix tells the users apart.
    for (const QString &id : existing)
        addLine(m_t->db(), id, "1111", 1, "D", "GENERAL JOURNALS", QDate(2024, 3, 5), false, "01");
    QCOMPARE(next(user), expected);
}

void TestLedgerServices::getNoJurnalDrawsInsideTheStoringUnit()
{
    // Numbering, writing and posting in one unit: the next draw sees the
    // journal; a unit that was rolled back leaves its number free again.
    Db &db = m_t->db();
    QString first;
    QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) {
        first = Akuntansi::GetNoJurnal(u, "03");
        addLine(db, first, "1111", 5, "D", "GENERAL JOURNALS", QDate(2024, 3, 5), false, "03");
        addLine(db, first, "2110", 5, "C", "GENERAL JOURNALS", QDate(2024, 3, 5), false, "03");
        // The lines added above in this unit are seen by the second draw, which gives 2 rather
        // than 1.
        QCOMPARE(Akuntansi::GetNoJurnal(u, "03"), QString("000000000203"));
        Akuntansi::PostingJurnal(u, m_ctx, first);
    }));
    QCOMPARE(first, QString("000000000103"));
    {
        // The unit is held by hand rather than through run, so it can be rolled back explicitly.
        UnitOfWork u(db);
        const QString id = Akuntansi::GetNoJurnal(u, "03");
        addLine(db, id, "1111", 5, "D", "GENERAL JOURNALS", QDate(2024, 3, 5), false, "03");
        u.rollback();
    }
    QCOMPARE(next("03"), QString("000000000203"));
}

void TestLedgerServices::getNoJurnalRefusesACounterPastItsRange()
{
    // The counter 9899999999 would become 9900000000, which begins with the "99" the numbering
    // skips in the data rows; the draw must throw DbError.
    addLine(m_t->db(), "989999999901", "1111", 1, "D");
    bool refused = false;
    // The DbError is expected to pass out through UnitOfWork::run to this catch.
    try {
        UnitOfWork::run(m_t->db(), [&](UnitOfWork &u) { Akuntansi::GetNoJurnal(u, "01"); });
    } catch (const DbError &) {
        refused = true;
    }
    QVERIFY(refused);
}

void TestLedgerServices::cekAnggaran_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("anggaran");
    QTest::addColumn<double>("realisasi");
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("fits");
    // Code 5999 has no BB row and counts as fitting, while a row with a zero budget refuses even
    // an amount of 1.
    QTest::newRow("no row") << "5999" << 0.0 << 0.0 << 1.0 << true;
    QTest::newRow("no budget") << "5110" << 0.0 << 0.0 << 1.0 << false;
    QTest::newRow("under") << "5110" << 1000.0 << 600.0 << 399.0 << true;
    QTest::newRow("at") << "5110" << 1000.0 << 600.0 << 400.0 << true;
    QTest::newRow("over") << "5110" << 1000.0 << 600.0 << 401.0 << false;
    // Whole amounts, a half going to the even one: 999.5 + 1 counts as 1000
    // and fits a budget of 1000.4; 1000.5 + 1 counts as 1002 and does not.
    QTest::newRow("half to even") << "5110" << 1000.4 << 999.5 << 1.0 << true;
    QTest::newRow("half up to even") << "5110" << 1000.4 << 1000.5 << 1.0 << false;
    // Beyond what 32 bits hold.
    QTest::newRow("large under") << "5110" << 5e9 << 2e9 << 3e9 << true;
    // 2e9 + 3e9 reaches the budget of 5e9 exactly and fits; one more unit does not.
    QTest::newRow("large over") << "5110" << 5e9 << 2e9 << 3000000001.0 << false;
}

void TestLedgerServices::cekAnggaran()
{
    QFETCH(QString, code);
    QFETCH(double, anggaran);
    QFETCH(double, realisasi);
    QFETCH(double, amount);
    QFETCH(bool, fits);
    Db &db = m_t->db();
    // Only the active period's row of the code is set; for 5999 the UPDATE matches no row.
    db.exec("UPDATE BB SET Anggaran = ?, Realisasi = ? WHERE Periode = ? AND KodeAcc = ?",
            {anggaran, realisasi, m_ctx.periodeAktif, code});
    QCOMPARE(Akuntansi::CekAnggaran(db, m_ctx.periodeAktif, code, amount), fits);
    // Another period's budget does not count.
    QCOMPARE(Akuntansi::CekAnggaran(db, "042024", code, amount), true);
}

void TestLedgerServices::getKodeAccBiaya()
{
    Db &db = m_t->db();
    db.exec("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeAcc) VALUES (?, ?, ?)", {"B01", "Fuel", "5110"});
    // The quote in "B'02" checks that a code holding a quote is still looked up; the row has no
    // account, so the result is empty.
    db.exec("INSERT INTO Biaya (KodeBiaya, Diskripsi) VALUES (?, ?)", {"B'02", "No account"});
    QCOMPARE(Akuntansi::GetKodeAccBiaya(db, "B01"), QString("5110"));
    QCOMPARE(Akuntansi::GetKodeAccBiaya(db, "B'02"), QString());
    // An unknown code gives the same empty result as a cost item with no account.
    QCOMPARE(Akuntansi::GetKodeAccBiaya(db, "B99"), QString());
}

void TestLedgerServices::loadAkunDetail()
{
    Db &db = m_t->db();
    const QStringList list = Akuntansi::LoadAkunDetail(db);
    QStringList expected;
    // The expected list is built from the chart's detail accounts as "code | Account code", then
    // sorted, so the service's order must match plain text order.
    for (const ChartAccount &a : smallChart())
        if (a.detail)
            expected << QString::fromLatin1(a.code) + " | Account " + QString::fromLatin1(a.code);
    expected.sort();
    QCOMPARE(list, expected);
    // Pins the first entry, so an empty list cannot pass as equal to an empty expectation.
    QCOMPARE(list.first(), QString("1111 | Account 1111"));
}

} // namespace lumerak::test

QTEST_MAIN(lumerak::test::TestLedgerServices)
#include "tst_ledgerservices.moc"
