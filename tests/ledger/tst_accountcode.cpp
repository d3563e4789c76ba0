// Account codes and the rules a journal line follows when it moves balances.
#include "ledger/AccountCode.h"
#include "ledger/BalanceRule.h"
#include "ledger/PeriodKey.h"
#include "ledger/PostingPlan.h"
#include "ledger/SumberJurnal.h"

#include <QtTest>

using namespace lumerak;

namespace lumerak::test {

// QtTest runs each slot once per row added by its _data slot, fetching the columns by name with
// QFETCH.
class TestAccountCode : public QObject {
    Q_OBJECT
private slots:
    void validity_data();
    void validity();
    void levelAndHeaders_data();
    void levelAndHeaders();
    void classTables();
    void balanceRules_data();
    void balanceRules();
    void planMovesEachRowOncePerLine();
    void planForLevelTwoDetailAndShallowProfitAccount();
    void planReversedUndoes();
    void periodKey();
    void journalSources();
};

// Per these rows, a valid code is exactly four digits whose first digit is 1 to 8; a letter,
// quote, blank, wrong length or empty text fails.
void TestAccountCode::validity_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    QTest::newRow("level 1") << "1000" << true;
    QTest::newRow("level 2") << "1100" << true;
    QTest::newRow("level 3") << "1110" << true;
    QTest::newRow("level 4") << "8999" << true;
    QTest::newRow("zero then digit") << "1201" << true;
    QTest::newRow("zero inside") << "1010" << true;
    QTest::newRow("sales under its header") << "4101" << true;
    QTest::newRow("class 0") << "0100" << false;
    QTest::newRow("class 9") << "9100" << false;
    QTest::newRow("letter class") << "A100" << false;
    QTest::newRow("letter inside") << "11A0" << false;
    QTest::newRow("quote") << "11'0" << false;
    QTest::newRow("short") << "110" << false;
    QTest::newRow("long") << "11000" << false;
    QTest::newRow("blank") << "11 0" << false;
    QTest::newRow("empty") << "" << false;
}

void TestAccountCode::validity()
{
    QFETCH(QString, code);
    QFETCH(bool, valid);
    QCOMPARE(AccountCode::isValid(code), valid);
}

void TestAccountCode::levelAndHeaders_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QStringList>("posting");
    // headers always holds three codes, one per level above detail, repeating the code itself
    // where it is already that header; posting lists only the other header rows a line must move,
    // with no repeats.
    QTest::newRow("1000") << "1000" << 1 << QStringList{"1000", "1000", "1000"} << QStringList{};
    QTest::newRow("1100") << "1100" << 2 << QStringList{"1100", "1100", "1000"} << QStringList{"1000"};
    QTest::newRow("1110") << "1110" << 3 << QStringList{"1110", "1100", "1000"} << QStringList{"1100", "1000"};
    QTest::newRow("1111") << "1111" << 4 << QStringList{"1110", "1100", "1000"}
                          << QStringList{"1110", "1100", "1000"};
    // The first zero decides the level; the repeated header moves once only.
    QTest::newRow("1010") << "1010" << 1 << QStringList{"1010", "1000", "1000"} << QStringList{"1000"};
    // For "1201" the first zero sits in the third place, so the level is 2; its level-2 header
    // "1200" differs from the code, so it is moved along with "1000".
    QTest::newRow("1201") << "1201" << 2 << QStringList{"1200", "1200", "1000"} << QStringList{"1200", "1000"};
}

void TestAccountCode::levelAndHeaders()
{
    QFETCH(QString, code);
    QFETCH(int, level);
    QFETCH(QStringList, headers);
    QFETCH(QStringList, posting);
    QCOMPARE(AccountCode::level(code), level);
    QCOMPARE(AccountCode::headerCodes(code), headers);
    QCOMPARE(AccountCode::postingHeaders(code), posting);
}

void TestAccountCode::classTables()
{
    // Both lists are indexed by the class digit minus one, so class 1 is "D" and "ASSET" and class
    // 8 is "D" and "OTHER EXPENSES".
    const QStringList sides{"D", "C", "C", "C", "D", "D", "C", "D"};
    const QStringList names{"ASSET", "LIABILITY", "EQUITY", "INCOMES", "EXPENSES", "COST OF SALES",
                            "OTHER INCOMES", "OTHER EXPENSES"};
    for (int c = 1; c <= 8; ++c) {
        QCOMPARE(AccountCode::normalSide(c), sides.at(c - 1));
        // Class names are expected padded with blanks to 19 characters.
        QCOMPARE(AccountCode::className(c), names.at(c - 1).leftJustified(19));
        // A code counts as a profit account exactly when its class is 4 to 8; classes 1 to 3 never
        // do.
        QCOMPARE(AccountCode::isProfitAccount(QString::number(c) + "111"), c > 3);
    }
    QCOMPARE(AccountCode::normalSide(0), QString());
    QCOMPARE(AccountCode::normalSide(9), QString());
    QCOMPARE(AccountCode::className(9), QString());
    // Report group texts are compared with their trailing blanks, so the padding is part of the
    // expected value.
    QCOMPARE(AccountCode::reportGroup(3), QString("ACTIVA           "));
    QCOMPARE(AccountCode::reportGroup(7), QString("PROFIT  AND LOSS "));
    QCOMPARE(AccountCode::reportGroup(8), QString("INCOME STATMENT-SUMMARY "));
    QCOMPARE(AccountCode::subGolAcc("4111"), QString("411"));
}

void TestAccountCode::balanceRules_data()
{
    QTest::addColumn<QString>("lineDK");
    QTest::addColumn<QString>("rowDK");
    QTest::addColumn<double>("account");
    QTest::addColumn<double>("profit");
    // With an amount of 100, the account moves +100 when the line's side matches the row's side
    // and -100 otherwise; the profit row moves +100 for a credit line and -100 for a debit line,
    // whatever the row.
    QTest::newRow("debit on debit row") << "D" << "D" << 100.0 << -100.0;
    QTest::newRow("credit on debit row") << "C" << "D" << -100.0 << 100.0;
    QTest::newRow("credit on credit row") << "C" << "C" << 100.0 << 100.0;
    QTest::newRow("debit on credit row") << "D" << "C" << -100.0 << -100.0;
    // Any side text other than "D" counts as credit on the row.
    QTest::newRow("credit on blank row") << "C" << "" << 100.0 << 100.0;
}

void TestAccountCode::balanceRules()
{
    QFETCH(QString, lineDK);
    QFETCH(QString, rowDK);
    QFETCH(double, account);
    QFETCH(double, profit);
    QCOMPARE(BalanceRule::accountMove(lineDK, rowDK, 100.0), account);
    QCOMPARE(BalanceRule::profitMove(lineDK, 100.0), profit);
    // The debit-sense figure turned by the row's side gives the same movement.
    const double net = BalanceRule::netDebit(lineDK, 100.0);
    QCOMPARE(BalanceRule::rowSide(rowDK) == "D" ? net : -net, account);
}

// The pointer aims into the plan's own list of moves, so it is valid only while that plan lives;
// nullptr means no move touches the code.
static const PostingPlan::Move *find(const PostingPlan &p, const QString &code)
{
    for (const auto &m : p.moves())
        if (m.kodeAcc == code)
            return &m;
    return nullptr;
}

void TestAccountCode::planMovesEachRowOncePerLine()
{
    // Traced: the headers of 1111 and 1112 are the same, so 1110, 1100 and 1000 each get one
    // combined move of 100 - 30 = 70. The profit lines are credit 100 on 4111 and debit 30 on
    // 5110, so 3200 and its header 3000 each get a profit move of 70.
    const PostingPlan plan = PostingPlan::build(
        {{"1111", 100, "D"}, {"4111", 100, "C"}, {"1112", 30, "C"}, {"5110", 30, "D"}}, "3200");
    struct Want { const char *code; double own, header, profit; };
    const Want want[] = {
        {"1111", 100, 0, 0},   {"1110", 0, 70, 0},  {"1100", 0, 70, 0},   {"1000", 0, 70, 0},
        {"4111", -100, 0, 0},  {"4110", 0, -100, 0}, {"4100", 0, -100, 0}, {"4000", 0, -100, 0},
        {"3200", 0, 0, 70},    {"3000", 0, 0, 70},  {"1112", -30, 0, 0},  {"5110", 30, 0, 0},
        {"5100", 0, 30, 0},    {"5000", 0, 30, 0},
    };
    // Fourteen moves for four lines shows that each row appears once, with the lines' figures
    // summed into it, never as one move per line.
    QCOMPARE(plan.moves().size(), int(std::size(want)));
    for (const Want &w : want) {
        const auto *m = find(plan, w.code);
        QVERIFY2(m, w.code);
        QCOMPARE(m->own, w.own);
        QCOMPARE(m->header, w.header);
        QCOMPARE(m->profit, w.profit);
    }
}

void TestAccountCode::planForLevelTwoDetailAndShallowProfitAccount()
{
    // "1100" as a detail account: own row once, level-1 header once, never
    // itself as a header. Profit account "3000": one distinct profit row.
    const PostingPlan plan = PostingPlan::build({{"1100", 50, "D"}, {"7100", 50, "C"}}, "3000");
    QCOMPARE(find(plan, "1100")->own, 50.0);
    QCOMPARE(find(plan, "1100")->header, 0.0);
    QCOMPARE(find(plan, "1000")->header, 50.0);
    QCOMPARE(find(plan, "7100")->header, 0.0);
    QCOMPARE(find(plan, "3000")->profit, 50.0);
    // "3000" is both the profit account and its own level-1 header, so only one profit row moves.
    QCOMPARE(plan.moves().size(), 5); // 1100 1000 7100 7000 3000

    // Without a current-year profit account, profit lines move no profit rows.
    const PostingPlan none = PostingPlan::build({{"7100", 50, "C"}}, "");
    // Only the own row 7100 and its header 7000 move; the empty profit account adds no profit
    // rows.
    QCOMPARE(none.moves().size(), 2);
}

void TestAccountCode::planReversedUndoes()
{
    const PostingPlan plan = PostingPlan::build({{"5111", 12.5, "D"}, {"1111", 12.5, "C"}}, "3210");
    const PostingPlan back = plan.reversed();
    QCOMPARE(back.moves().size(), plan.moves().size());
    // The comparison is by index, so reversed must keep the moves in the same order while turning
    // the sign of each figure.
    for (int i = 0; i < plan.moves().size(); ++i) {
        QCOMPARE(back.moves()[i].kodeAcc, plan.moves()[i].kodeAcc);
        QCOMPARE(back.moves()[i].own + plan.moves()[i].own, 0.0);
        QCOMPARE(back.moves()[i].header + plan.moves()[i].header, 0.0);
        QCOMPARE(back.moves()[i].profit + plan.moves()[i].profit, 0.0);
    }
}

void TestAccountCode::periodKey()
{
    const PeriodKey k = PeriodKey::fromText("032024");
    QVERIFY(k.isValid());
    QCOMPARE(k.bulan(), QString("03"));
    QCOMPARE(k.tahun(), QString("2024"));
    QCOMPARE(k.periode(), QString("032024"));
    // December's next period is January of the following year.
    QCOMPARE(PeriodKey(12, 2024).next().periode(), QString("012025"));
    QCOMPARE(PeriodKey::fromDate(QDate(2024, 7, 31)).periode(), QString("072024"));
    // Months 13 and 00, a dash, five characters and empty text all give an invalid key.
    for (const char *bad : {"132024", "002024", "3-2024", "32024", ""})
        QVERIFY2(!PeriodKey::fromText(bad).isValid(), bad);
}

void TestAccountCode::journalSources()
{
    // There are fourteen source names; an unknown number gives an empty name, and fromName matches
    // case-sensitively, giving 0 when nothing matches.
    QCOMPARE(SumberJurnal::names().size(), 14);
    QCOMPARE(SumberJurnal::name(SumberJurnal::Sales), QString("SALES"));
    QCOMPARE(SumberJurnal::name(SumberJurnal::OpeningBalances), QString("OPENING BALANCES"));
    QCOMPARE(SumberJurnal::name(SumberJurnal::Costing), QString("COSTING"));
    QCOMPARE(SumberJurnal::name(15), QString());
    QCOMPARE(SumberJurnal::fromName("PURCHASES RETURNS"), 13);
    QCOMPARE(SumberJurnal::fromName("purchases returns"), 0);
    // The expected names are compared as a list, so their order is part of the expectation.
    QCOMPARE(SumberJurnal::generalStepNames(),
             (QStringList{"OTHER RECEIVES", "OTHER PAYMENTS", "GENERAL JOURNALS", "REVERSING JOURNALS",
                          "ADJUSTMENT JOURNALS", "CLOSING JOURNALS", "OPENING BALANCES"}));
}

} // namespace lumerak::test

// No application object is created, since these tests use no GUI and no database.
QTEST_APPLESS_MAIN(lumerak::test::TestAccountCode)
#include "tst_accountcode.moc"
