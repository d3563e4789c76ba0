// Posting a journal into the active period's balances.
// LUMERAK_BOTH_ENGINES
#include "ledger/Akuntansi.h"
#include "tests/ledger/SmallChart.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;

namespace lumerak::test {

// Each private slot is one QtTest case; QtTest calls init before and cleanup after every one of
// them, so each case starts from a freshly loaded small chart and an empty journal.
class TestPosting : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function: builds the prompter and database anew and loads the small
    // chart into m_ctx's active period.
    void init();
    // Runs after every test function: reports any boxes left unanswered, then drops the database
    // and the prompter.
    void cleanup();
    void lineMovesOwnHeaderAndProfitRows_data();
    void lineMovesOwnHeaderAndProfitRows();
    void balancedJournalAcrossClasses();
    void postingTwiceChangesNothing();
    void cashBankAccountOnOtherLines();
    void accountWithoutRowGetsOne();
    void failureMidwayLeavesBalancesAsBefore_data();
    void failureMidwayLeavesBalancesAsBefore();
    void invalidLineRefusesJournal_data();
    void invalidLineRefusesJournal();
    void postingJurnalUmumPostsTheDaysGeneralJournals();
    void longJournalMovesEveryRowAndComesBackOut();
    void setPostsAllButTheRefusedJournals_data();
    void setPostsAllButTheRefusedJournals();

private:
    // Posts one journal inside its own unit of work; the result is whatever UnitOfWork::run
    // reports, which the failure test compares with whether the unit committed.
    bool post(const QString &id);
    std::unique_ptr<TestDatabase> m_t;
    std::unique_ptr<PrompterScope> m_prompter; // a box nobody expected answers Abort and is reported
    // Carries the active period (periodeAktif, bulanAktif, tahunAktif) that every balance query
    // and posting call in this class uses.
    LedgerContext m_ctx = chartContext();
};

void TestPosting::init()
{
    // The prompter is created before the database so a box raised while the database is opened or
    // the chart is loaded is captured too.
    m_prompter = std::make_unique<PrompterScope>();
    m_t = std::make_unique<TestDatabase>();
    // An engine that cannot be reached skips the case rather than failing it; any other setup
    // error fails.
    if (m_t->unavailable())
        QSKIP(qPrintable(m_t->error()));
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    loadSmallChart(m_t->db(), m_ctx);
}

void TestPosting::cleanup()
{
    // Unexpected boxes only produce warnings here; the cases that expect a box check
    // prompter->asked themselves.
    for (const auto &a : (*m_prompter)->asked)
        qWarning("unexpected box: %s", qPrintable(a.text));
    // Teardown runs in the reverse order of init, so the database goes while the prompter is still
    // catching boxes.
    m_t.reset();
    m_prompter.reset();
}

bool TestPosting::post(const QString &id)
{
    return UnitOfWork::run(m_t->db(), [&](UnitOfWork &u) { Akuntansi::PostingJurnal(u, m_ctx, id); });
}

// Each row posts one 100.00 line. Its own row moves by 10000 cents, and so does each header found
// by zeroing trailing digits, e.g. 4111 → 4110 → 4100 → 4000. Accounts of classes 4 to 8 also move
// the profit rows 3210, 3200 and 3000.
void TestPosting::lineMovesOwnHeaderAndProfitRows_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("dk");
    QTest::addColumn<QString>("moved"); // rows that change, in cents, in code order
    // The leading space is trimmed off before joining, so the profit rows come first, in code
    // order ahead of the 5xxx to 8xxx rows.
    const QString loss = " 3000:-10000 3200:-10000 3210:-10000";
    const QString gain = " 3000:+10000 3200:+10000 3210:+10000";
    QTest::newRow("asset debit") << "1111" << "D" << "1000:+10000 1100:+10000 1110:+10000 1111:+10000";
    QTest::newRow("asset credit") << "1111" << "C" << "1000:-10000 1100:-10000 1110:-10000 1111:-10000";
    // 1120 is itself the level-3 code, so only 1100 and 1000 move above it.
    QTest::newRow("level-3 detail") << "1120" << "D" << "1000:+10000 1100:+10000 1120:+10000";
    // A credit on 1130 raises 1130 itself by 10000 while its headers fall by 10000.
    QTest::newRow("contra asset credit") << "1130" << "C" << "1000:-10000 1100:-10000 1130:+10000";
    QTest::newRow("liability credit") << "2110" << "C" << "2000:+10000 2100:+10000 2110:+10000";
    QTest::newRow("liability debit") << "2110" << "D" << "2000:-10000 2100:-10000 2110:-10000";
    QTest::newRow("equity debit") << "3110" << "D" << "3000:-10000 3100:-10000 3110:-10000";
    QTest::newRow("equity credit") << "3110" << "C" << "3000:+10000 3100:+10000 3110:+10000";
    QTest::newRow("income credit") << "4111" << "C"
                                   << "3000:+10000 3200:+10000 3210:+10000 4000:+10000 4100:+10000 4110:+10000 4111:+10000";
    QTest::newRow("income debit") << "4111" << "D"
                                  << "3000:-10000 3200:-10000 3210:-10000 4000:-10000 4100:-10000 4110:-10000 4111:-10000";
    QTest::newRow("expense debit") << "5110" << "D" << loss.trimmed() + " 5000:+10000 5100:+10000 5110:+10000";
    QTest::newRow("expense credit") << "5110" << "C" << gain.trimmed() + " 5000:-10000 5100:-10000 5110:-10000";
    QTest::newRow("cost of sales level 2") << "6100" << "D" << loss.trimmed() + " 6000:+10000 6100:+10000";
    QTest::newRow("other income credit") << "7110" << "C" << gain.trimmed() + " 7000:+10000 7100:+10000 7110:+10000";
    QTest::newRow("other expense debit") << "8111" << "D"
                                         << loss.trimmed() + " 8000:+10000 8100:+10000 8110:+10000 8111:+10000";
    QTest::newRow("other expense credit") << "8111" << "C"
                                          << gain.trimmed() + " 8000:-10000 8100:-10000 8110:-10000 8111:-10000";
}

void TestPosting::lineMovesOwnHeaderAndProfitRows()
{
    QFETCH(QString, code);
    QFETCH(QString, dk);
    QFETCH(QString, moved);
    Db &db = m_t->db();
    // The amount is in currency units; balances() and changes() work in cents, so 100 becomes
    // 10000.
    addLine(db, "000000000101", code, 100, dk);
    // Snapshot of every balance row in the active period, keyed by account code, in cents.
    const auto before = balances(db, m_ctx.periodeAktif);
    QVERIFY(post("000000000101"));
    // changes() lists only the rows that differ, as "code:±cents" in code order, so a row missing
    // from the expected string must not have moved.
    QCOMPARE(changes(before, balances(db, m_ctx.periodeAktif)).join(' '), moved);
    // Posting also marks the journal's line as posted.
    QVERIFY(Db::toBool(db.scalar("SELECT Posting FROM Jurnal WHERE JurnalID = ?", {"000000000101"})));
}

void TestPosting::balancedJournalAcrossClasses()
{
    // Amounts with cents, several lines on shared headers, and a header row
    // (3000) that takes both an equity line and the profit movement.
    Db &db = m_t->db();
    const QString id = "000000000201";
    addLine(db, id, "1111", 1250.75, "D");
    addLine(db, id, "1112", 49.25, "D");
    addLine(db, id, "4111", 1000.00, "C");
    addLine(db, id, "3110", 300.00, "C");
    addLine(db, id, "5110", 200.00, "D");
    addLine(db, id, "2110", 200.00, "C");
    // Traced: 1111 +125075 and 1112 +4925 give 1110 +130000. Profit is income 1000.00 less expense
    // 200.00, so +80000 on 3210 and 3200. 3000 takes that plus the 3110 credit of 30000, giving
    // +110000.
    const auto before = balances(db, m_ctx.periodeAktif);
    QVERIFY(post(id));
    QCOMPARE(changes(before, balances(db, m_ctx.periodeAktif)).join(' '),
             QString("1000:+130000 1100:+130000 1110:+130000 1111:+125075 1112:+4925"
                     " 2000:+20000 2100:+20000 2110:+20000"
                     " 3000:+110000 3100:+30000 3110:+30000 3200:+80000 3210:+80000"
                     " 4000:+100000 4100:+100000 4110:+100000 4111:+100000"
                     " 5000:+20000 5100:+20000 5110:+20000"));
}

void TestPosting::postingTwiceChangesNothing()
{
    Db &db = m_t->db();
    addLine(db, "000000000301", "1111", 500, "D");
    addLine(db, "000000000301", "4111", 500, "C");
    QVERIFY(post("000000000301"));
    // The first post marks both lines, so the second post finds nothing unposted to move.
    const auto once = balances(db, m_ctx.periodeAktif);
    QVERIFY(post("000000000301"));
    QCOMPARE(balances(db, m_ctx.periodeAktif), once);

    // A line added later to a posted journal is the only thing posted next time.
    addLine(db, "000000000301", "5110", 20, "D");
    QVERIFY(post("000000000301"));
    // Only the 20.00 expense debit moves: +2000 on 5110 and its headers, −2000 on the three profit
    // rows.
    QCOMPARE(changes(once, balances(db, m_ctx.periodeAktif)).join(' '),
             QString("3000:-2000 3200:-2000 3210:-2000 5000:+2000 5100:+2000 5110:+2000"));
}

// Checks the cash/bank mark each line gets. In journal 401 the expense line gets [1111] and the
// cash line stays empty. In 402, which has no cash line, both lines get four spaces.
void TestPosting::cashBankAccountOnOtherLines()
{
    Db &db = m_t->db();
    addLine(db, "000000000401", "5110", 70, "D");
    addLine(db, "000000000401", "1111", 70, "C");
    addLine(db, "000000000402", "5110", 70, "D");
    addLine(db, "000000000402", "2110", 70, "C");
    QVERIFY(post("000000000401"));
    QVERIFY(post("000000000402"));
    QSqlQuery q = db.query("SELECT JurnalID, KodeAcc, accKasBank, Posting FROM Jurnal ORDER BY ID");
    QStringList got;
    while (q.next())
        got << Db::toText(q.value(0)).right(1) + "/" + Db::toText(q.value(1)) + "/["
                   + Db::toText(q.value(2)) + "]/" + (Db::toBool(q.value(3)) ? "P" : "-");
    QCOMPARE(got, (QStringList{"1/5110/[1111]/P", "1/1111/[]/P", "2/5110/[    ]/P", "2/2110/[    ]/P"}));
}

void TestPosting::accountWithoutRowGetsOne()
{
    Db &db = m_t->db();
    // The chart is loaded again with 1120 and 5110 named. The checks below then require a 1120 row
    // in the active period once posting is done.
    loadSmallChart(db, m_ctx, {"1120", "5110"});
    addLine(db, "000000000501", "5110", 80, "D");
    addLine(db, "000000000501", "1120", 80, "C");
    const auto before = balances(db, m_ctx.periodeAktif);
    QVERIFY(post("000000000501"));
    QCOMPARE(changes(before, balances(db, m_ctx.periodeAktif)).join(' '),
             QString("1000:-8000 1100:-8000 1120:-8000 3000:-8000 3200:-8000 3210:-8000"
                     " 5000:+8000 5100:+8000 5110:+8000"));
    QSqlQuery q = db.query("SELECT SaldoAwal, DK, Detail, Bulan, Tahun FROM BB WHERE Periode = ? AND KodeAcc = ?",
                           {m_ctx.periodeAktif, "1120"});
    QVERIFY(q.next());
    // The row found for 1120 must open at zero on the debit side, as a detail row, with Bulan
    // followed by Tahun spelling the active period.
    QCOMPARE(Db::toDouble(q.value(0)), 0.0);
    QCOMPARE(Db::toText(q.value(1)), QString("D"));
    QVERIFY(Db::toBool(q.value(2)));
    QCOMPARE(Db::toText(q.value(3)) + Db::toText(q.value(4)), m_ctx.periodeAktif);
}

void TestPosting::failureMidwayLeavesBalancesAsBefore_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("committed");
    // With Abort the unit rolls back; with Ignore it commits, but the failed journal's own changes
    // are still gone.
    QTest::newRow("abort") << int(Prompter::AnswerAbort) << false;
    QTest::newRow("ignore") << int(Prompter::AnswerIgnore) << true;
}

void TestPosting::failureMidwayLeavesBalancesAsBefore()
{
    QFETCH(int, answer);
    QFETCH(bool, committed);
    Db &db = m_t->db();
    // PostgreSQL cannot undo part of a unit here: any failure gives the unit up.
    if (db.isPostgres())
        committed = false;
    // The level-1 asset row refuses any change: by then the line is marked
    // and its own and lower header rows have moved.
    if (db.isPostgres()) {
        // PostgreSQL needs a trigger function, so the refusal is written in PL/pgSQL and raised
        // for updates to the 1000 row only.
        db.exec("CREATE FUNCTION refuse_1000() RETURNS trigger AS $$ BEGIN"
                " IF NEW.KodeAcc = '1000' THEN RAISE EXCEPTION 'row 1000 refused'; END IF; RETURN NEW; END $$"
                " LANGUAGE plpgsql");
        db.exec("CREATE TRIGGER refuse_1000 BEFORE UPDATE ON BB FOR EACH ROW EXECUTE FUNCTION refuse_1000()");
    } else {
        // SQLite accepts the condition and the RAISE(ABORT) directly in the trigger.
        db.exec("CREATE TRIGGER refuse_1000 BEFORE UPDATE ON BB WHEN NEW.KodeAcc = '1000'"
                " BEGIN SELECT RAISE(ABORT, 'row 1000 refused'); END");
    }
    // The income line comes first, so by the time 1000 is refused, other balance rows have already
    // been updated in the same unit.
    addLine(db, "000000000601", "4111", 100, "C");
    addLine(db, "000000000601", "1111", 100, "D");
    const auto before = balances(db, m_ctx.periodeAktif);

    // A nested scope answers this case's single box with the row's answer, so nothing reaches the
    // class-wide prompter.
    PrompterScope prompter;
    prompter->queue({Prompter::Answer(answer)});
    // Set only if PostingJurnal returns normally into the lambda; with Abort it never gets there.
    bool marker = false;
    const bool ok = UnitOfWork::run(db, [&](UnitOfWork &u) {
        Akuntansi::PostingJurnal(u, m_ctx, "000000000601");
        marker = true;
    });
    QCOMPARE(ok, committed);
    QCOMPARE(marker, committed);
    QCOMPARE(prompter->asked.size(), 1);
    // PostgreSQL only offers Ok, because the unit is already lost; SQLite offers
    // Abort/Retry/Ignore.
    QCOMPARE(prompter->asked.first().buttons, db.isPostgres() ? Prompter::Ok : Prompter::AbortRetryIgnore);
    QVERIFY2(prompter->lastText().contains("row 1000 refused"), qPrintable(prompter->lastText()));
    // Even when the unit commits after Ignore, no balance keeps any part of the refused journal,
    // and no line stays marked.
    QCOMPARE(balances(db, m_ctx.periodeAktif), before);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Jurnal WHERE Posting = TRUE").toInt(), 0);
}

void TestPosting::invalidLineRefusesJournal_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("dk");
    // Each row makes one of the journal's two lines invalid: a five-digit code, a class-9 account,
    // or a side other than D or C.
    QTest::newRow("five digits") << "11110" << "D";
    QTest::newRow("class 9") << "9100" << "D";
    QTest::newRow("side K") << "1111" << "K";
}

void TestPosting::invalidLineRefusesJournal()
{
    QFETCH(QString, code);
    QFETCH(QString, dk);
    Db &db = m_t->db();
    addLine(db, "000000000701", "1112", 10, "D");
    addLine(db, "000000000701", code, 10, dk);
    const auto before = balances(db, m_ctx.periodeAktif);
    PrompterScope prompter;
    prompter->queue({Prompter::AnswerIgnore});
    // After Ignore, SQLite commits the unit and post() returns true; on PostgreSQL the unit gives
    // up, so it returns false.
    QCOMPARE(post("000000000701"), !db.isPostgres());
    QCOMPARE(prompter->asked.size(), 1);
    // The box names the line's code, which for the bad-side row is 1111.
    QVERIFY2(prompter->lastText().contains(code), qPrintable(prompter->lastText()));
    // The valid 1112 line is not posted either: the whole journal is refused.
    QCOMPARE(balances(db, m_ctx.periodeAktif), before);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Jurnal WHERE Posting = TRUE").toInt(), 0);
}

void TestPosting::postingJurnalUmumPostsTheDaysGeneralJournals()
{
    Db &db = m_t->db();
    const QDate day(2024, 3, 5);
    addLine(db, "000000000801", "1111", 10, "D", "GENERAL JOURNALS", day);
    addLine(db, "000000000801", "2110", 10, "C", "GENERAL JOURNALS", day);
    addLine(db, "000000000802", "1111", 20, "D", "OPENING BALANCES", day);
    addLine(db, "000000000803", "1111", 40, "D", "SALES", day);
    addLine(db, "000000000804", "1111", 80, "D", "GENERAL JOURNALS", day.addDays(1));
    // Already posted: selected by nothing, moved by nothing.
    addLine(db, "000000000805", "1111", 160, "D", "ADJUSTMENT JOURNALS", day, true);
    const auto before = balances(db, m_ctx.periodeAktif);
    QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) { Akuntansi::PostingJurnalUmum(u, m_ctx, day); }));
    // Only 801 (10.00) and 802 (20.00) post into 1111, giving 3000 cents. 803 is of another kind,
    // 804 is the next day, and 805 was already posted.
    QCOMPARE(balances(db, m_ctx.periodeAktif).value("1111") - before.value("1111"), qint64(3000));
    QSqlQuery q = db.query("SELECT DISTINCT JurnalID FROM Jurnal WHERE Posting = FALSE ORDER BY JurnalID");
    QStringList unposted;
    while (q.next())
        unposted << Db::toText(q.value(0));
    QCOMPARE(unposted, (QStringList{"000000000803", "000000000804"}));
}

// A journal touching more rows than the balances move in one statement:
// every row moves by its own amount, each header by the sum below it, and
// deleting the journal brings every balance back to the cent.
void TestPosting::longJournalMovesEveryRowAndComesBackOut()
{
    Db &db = m_t->db();
    QMap<QString, qint64> expected; // cents each row must move by
    // Adds a debit account and its balance row, opening and closing at 7, so each row has a
    // nonzero starting balance.
    auto addRow = [&](const QString &code, bool detail) {
        db.exec("INSERT INTO AccountTab (KodeAcc, NamaAcc, DK, Detail) VALUES (?, ?, 'D', ?)",
                {code, "Account " + code, detail});
        db.exec("INSERT INTO BB (Bulan, Tahun, Periode, KodeAcc, NamaAcc, DK, Detail, TutupBuku, SaldoAwal,"
                " SaldoAkhir, Anggaran, Realisasi) VALUES (?, ?, ?, ?, ?, 'D', ?, FALSE, 7, 7, 0, 0)",
                {m_ctx.bulanAktif, m_ctx.tahunAktif, m_ctx.periodeAktif, code, "Account " + code, detail});
    };
    const QString id = "000000000901";
    qint64 total = 0;
    int n = 0;
    // Classes 5 and 8 with second digits 2 and 3 give four level-2 headers, each with nine level-3
    // headers of nine detail accounts: 364 new rows, 324 of them details with a line each.
    for (const char cls : {'5', '8'}) {
        for (const char a : {'2', '3'}) {
            addRow(QString("%1%200").arg(cls).arg(a), false);
            for (char b = '1'; b <= '9'; ++b) {
                addRow(QString("%1%2%30").arg(cls).arg(a).arg(b), false);
                for (char c = '1'; c <= '9'; ++c) {
                    const QString code = QString("%1%2%3%4").arg(cls).arg(a).arg(b).arg(c);
                    addRow(code, true);
                    // Line n is 101·n cents, from 1.01 up to 327.24; the 324 lines total
                    // 101·324·325/2 = 5317650 cents.
                    const qint64 cents = 101 * (++n); // 1.01, 2.02, ...
                    addLine(db, id, code, cents / 100.0, "D");
                    expected[code] += cents;
                    // Every header above the detail collects the line, e.g. 5234 adds to 5230,
                    // 5200 and 5000.
                    expected[code.left(3) + "0"] += cents;
                    expected[code.left(2) + "00"] += cents;
                    expected[code.left(1) + "000"] += cents;
                    total += cents;
                }
            }
        }
    }
    // One credit on cash for the whole total balances the journal.
    addLine(db, id, "1111", total / 100.0, "C");
    for (const char *code : {"1111", "1110", "1100", "1000"})
        expected[code] -= total;
    for (const char *code : {"3210", "3200", "3000"})
        expected[code] -= total; // the year's profit falls by the expenses

    const auto before = balances(db, m_ctx.periodeAktif);
    QVERIFY(post(id));
    const auto after = balances(db, m_ctx.periodeAktif);
    QStringList wrong;
    // Rows absent from expected must not move at all, because expected.value() gives 0 for them.
    for (auto it = after.begin(); it != after.end(); ++it)
        if (it.value() - before.value(it.key()) != expected.value(it.key()))
            wrong << QString("%1 moved %2, expected %3").arg(it.key()).arg(it.value() - before.value(it.key()))
                         .arg(expected.value(it.key()));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    // Guards that the journal really spans more than 300 rows; the keys come to 373.
    QVERIFY(expected.size() > 300);

    // Deleting the posted journal must reverse every movement, back to the snapshot taken before
    // posting.
    QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) { Akuntansi::HapusJurnal(u, m_ctx, id); }));
    QCOMPARE(balances(db, m_ctx.periodeAktif), before);
}

} // namespace lumerak::test

namespace lumerak::test {

// A set of journals posted as one step: a journal whose unposted lines fail
// the checks is left unposted and named, every other one is posted as if
// alone (its own, header and profit rows, its cash/bank mark, lines posted
// before left as they are), on sets smaller and larger than one statement's
// list of journals.
void TestPosting::setPostsAllButTheRefusedJournals_data()
{
    QTest::addColumn<int>("journals");
    QTest::addColumn<QList<int>>("bad"); // journals with a line that fails the checks
    QTest::addColumn<QString>("code");   // that line's account and side
    QTest::addColumn<QString>("dk");
    QTest::newRow("second of three, bad code") << 3 << QList<int>{1} << "11110" << "D";
    QTest::newRow("first of three, bad side") << 3 << QList<int>{0} << "1111" << "K";
    QTest::newRow("last of two, account of class 9") << 2 << QList<int>{1} << "9100" << "C";
    QTest::newRow("none refused") << 5 << QList<int>{} << "" << "";
    // A side of X fails the checks on journals 0, 129 and 299, spread across a set larger than one
    // statement's list.
    QTest::newRow("300 journals, three refused") << 300 << QList<int>{0, 129, 299} << "1111" << "X";
}

void TestPosting::setPostsAllButTheRefusedJournals()
{
    QFETCH(int, journals);
    QFETCH(QList<int>, bad);
    QFETCH(QString, code);
    QFETCH(QString, dk);
    Db &db = m_t->db();
    QStringList ids;
    QStringList refusedIds;
    QMap<QString, qint64> expected; // cents each row must move by
    auto move = [&](const QStringList &rows, qint64 cents) {
        for (const QString &r : rows)
            expected[r] += cents;
    };
    for (int i = 0; i < journals; ++i) {
        // Builds a 12-character id, e.g. i = 0 gives "0000001000" + "01".
        const QString id = QString("%1").arg(1000 + i, 10, 10, QChar('0')) + "01";
        ids << id;
        const qint64 cents = 101 * (i + 1);
        const double amount = cents / 100.0;
        const bool refused = bad.contains(i);
        // Even journals are sales into cash; odd journals are expenses on credit.
        if (i % 2 == 0) {
            // A sale into petty cash; the cash line is marked with nothing, the other with the cash account.
            addLine(db, id, "1111", amount, "D");
            addLine(db, id, "4111", amount, "C");
            // A refused journal must not move any row, so nothing is added to expected for it.
            if (!refused)
                move({"1000", "1100", "1110", "1111", "4000", "4100", "4110", "4111", "3000", "3200", "3210"}, cents);
        } else {
            // An expense on credit whose first line was posted before: only the second one moves.
            addLine(db, id, "5110", 5, "D", "GENERAL JOURNALS", QDate(2024, 3, 5), true);
            addLine(db, id, "2110", amount, "C");
            if (!refused)
                move({"2000", "2100", "2110"}, cents);
        }
        if (refused) {
            // The bad line is 1.00 on the row's code and side; only refused journals get it.
            addLine(db, id, code, 1, dk);
            refusedIds << id;
        }
    }
    const auto before = balances(db, m_ctx.periodeAktif);

    QList<Akuntansi::Refusal> refusals;
    QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) { refusals = Akuntansi::PostingJurnal(u, m_ctx, ids); }));

    QStringList named;
    for (const auto &r : refusals) {
        named << r.jurnalId;
        // The cause must name the journal and the offending value: the code when the side is D or
        // C, otherwise the side itself.
        QVERIFY2(r.cause.contains(r.jurnalId) && r.cause.contains(dk == "D" || dk == "C" ? code : dk),
                 qPrintable(r.cause));
    }
    // Refusals come back in the order the journals were given.
    QCOMPARE(named, refusedIds);
    QStringList want;
    // expected is a QMap, so the rows come out in code order, matching changes(); rows that net to
    // zero are left out.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        if (it.value() != 0)
            want << it.key() + (it.value() >= 0 ? ":+" : ":") + QString::number(it.value());
    QCOMPARE(changes(before, balances(db, m_ctx.periodeAktif)), want);

    // Every line of a refused journal is as it was; every line of the others is posted.
    QSqlQuery q = db.query("SELECT JurnalID, KodeAcc, Posting, accKasBank FROM Jurnal ORDER BY ID");
    while (q.next()) {
        const QString id = Db::toText(q.value(0));
        const QString acc = Db::toText(q.value(1));
        const bool posted = Db::toBool(q.value(2));
        const QString kasBank = Db::toText(q.value(3));
        const int i = ids.indexOf(id);
        if (refusedIds.contains(id)) {
            // In a refused odd journal the earlier 5110 line keeps its posted mark; every other
            // line stays unposted and unmarked.
            QCOMPARE(posted, i % 2 == 1 && acc == "5110"); // only the line posted before
            QCOMPARE(kasBank, QString());
        } else {
            QVERIFY2(posted, qPrintable(id + " " + acc));
            // In a posted sale the cash line stays blank and the income line gets 1111. In a
            // posted expense the earlier 5110 line keeps its empty mark and the new 2110 line gets
            // four spaces.
            if (i % 2 == 0)
                QCOMPARE(kasBank, acc == "1111" ? QString() : QString("1111"));
            else
                QCOMPARE(kasBank, acc == "5110" ? QString() : QString("    "));
        }
    }

    // Posting the same set again moves nothing and refuses the same journals.
    const auto once = balances(db, m_ctx.periodeAktif);
    // The second run finds only the refused journals' lines still unposted; they fail the same
    // checks again, and nothing moves.
    QVERIFY(UnitOfWork::run(db, [&](UnitOfWork &u) { refusals = Akuntansi::PostingJurnal(u, m_ctx, ids); }));
    QCOMPARE(refusals.size(), refusedIds.size());
    QCOMPARE(balances(db, m_ctx.periodeAktif), once);
}

} // namespace lumerak::test

// QTEST_MAIN supplies main() and runs every slot; the .moc include is needed because Q_OBJECT is
// declared in this .cpp.
QTEST_MAIN(lumerak::test::TestPosting)
#include "tst_posting.moc"
