// Balances and budgets: the store (both engines) and the SaldoAcc screen:
// an edit moves the header rows once each and, for income and expense
// accounts, the current-year profit rows; deletes and bad amounts are refused.
// A box the user did not type in keeps what another connection wrote into the
// row meanwhile; the headers move by what was typed alone.
// LUMERAK_BOTH_ENGINES
#include "core/ScreenRegistry.h"
#include "ledger/BalanceStore.h"
#include "ledger/SaldoAcc.h"
#include "core/TypedNumber.h"
#include "report/CetakLaporan.h"
#include "tests/ledger/LedgerBooks.h"
#include "tests/ledger/LedgerFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QHash>
#include <QLineEdit>
#include <QLocale>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <array>

using namespace lumerak;

namespace lumerak::test {

class TestBalanceScreen : public QObject {
    Q_OBJECT
private slots:
    void init() { LedgerFixture::setState(); }

    void editMovesHeadersAndProfitRows_data();
    void editMovesHeadersAndProfitRows();
    void editRefusesHeaderAndMissingRow();
    void unchangedAmountsChangeNothing();
    void deleteOnlyEmptyRowsOutsideTheChart_data();
    void deleteOnlyEmptyRowsOutsideTheChart();

    void screenEditsBalanceAndBudget();
    void screenRefusesTextAndRights();
    void screenTakesPlainNumbers_data();
    void screenTakesPlainNumbers();
    void screenPrints();
    void untypedBoxesKeepWhatWasWrittenElsewhere_data();
    void untypedBoxesKeepWhatWasWrittenElsewhere();
};

namespace {
struct Expect {
    const char *code;
    double awal, akhir, anggaran;
};

void check(Db &db, const QList<Expect> &rows)
{
    for (const Expect &e : rows) {
        const QString code = QString::fromLatin1(e.code);
        QCOMPARE(qRound64(LedgerFixture::column(db, QStringLiteral("SaldoAwal"), code) * 100), qRound64(e.awal * 100));
        QCOMPARE(qRound64(LedgerFixture::saldoAkhir(db, code) * 100), qRound64(e.akhir * 100));
        QCOMPARE(qRound64(LedgerFixture::column(db, QStringLiteral("Anggaran"), code) * 100),
                 qRound64(e.anggaran * 100));
    }
}

// The user's typing: the box's text replaced key by key.
void typeInto(QLineEdit *box, const QString &text)
{
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}

SaldoAcc *makeScreen(TestDatabase &tdb, Rights rights = Rights::all())
{
    auto *w = new SaldoAcc(
        ScreenContext{&tdb.db(), rights, QStringLiteral("T16"), QStringLiteral("Budgeting And Account Balances")});
    w->Load();
    return w;
}
} // namespace

void TestBalanceScreen::editMovesHeadersAndProfitRows_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("awal");
    QTest::addColumn<double>("akhir");
    QTest::addColumn<double>("anggaran");
    // Cash 1111 starts at 100 / 250: the example of raising it to 150 / 300 with a budget of 500.
    QTest::newRow("asset") << "1111" << 150.0 << 300.0 << 500.0;
    QTest::newRow("lower amounts") << "1111" << 40.0 << 200.0 << 0.0;
    QTest::newRow("income") << "4111" << 0.0 << 200.0 << 0.0;
    QTest::newRow("expense with budget") << "5111" << 0.0 << 100.0 << 1000.0;
    QTest::newRow("payable") << "2111" << 10.0 << 60.0 << 0.0;
}

void TestBalanceScreen::editMovesHeadersAndProfitRows()
{
    QFETCH(QString, code);
    QFETCH(double, awal);
    QFETCH(double, akhir);
    QFETCH(double, anggaran);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    db.exec(QStringLiteral("UPDATE BB SET SaldoAwal = 100, SaldoAkhir = 250 WHERE KodeAcc IN ('1111', '1110', '1100', '1000')"));
    // Before: the row's own amounts; the headers of 1111 hold 100 / 250 as well.
    const double oldAwal = LedgerFixture::column(db, QStringLiteral("SaldoAwal"), code);
    const double oldAkhir = LedgerFixture::saldoAkhir(db, code);
    BalanceStore s(db);
    QCOMPARE(s.setAmounts(code, awal, akhir, anggaran, LedgerFixture::periode, QStringLiteral("3210")),
             BalanceStore::Result::Saved);
    const double dAwal = awal - oldAwal, dAkhir = akhir - oldAkhir;
    const QString h3 = code.left(3) + QLatin1Char('0'), h2 = code.left(2) + QStringLiteral("00"),
                  h1 = code.left(1) + QStringLiteral("000");
    const double base = code == QLatin1String("1111") ? 1 : 0;
    for (const QString &h : {h3, h2, h1}) {
        QCOMPARE(qRound64(LedgerFixture::column(db, QStringLiteral("SaldoAwal"), h) * 100),
                 qRound64((100 * base + dAwal) * 100));
        QCOMPARE(qRound64(LedgerFixture::saldoAkhir(db, h) * 100), qRound64((250 * base + dAkhir) * 100));
        QCOMPARE(qRound64(LedgerFixture::column(db, QStringLiteral("Anggaran"), h) * 100), qRound64(anggaran * 100));
    }
    check(db, {{qPrintable(code), awal, akhir, anggaran}});
    // The year's profit: income (credit) raises it, expense (debit) lowers it; balance-sheet accounts leave it.
    double profit = 0, profitAwal = 0;
    if (code.startsWith(QLatin1Char('4'))) {
        profit = dAkhir;
        profitAwal = dAwal;
    } else if (code.startsWith(QLatin1Char('5'))) {
        profit = -dAkhir;
        profitAwal = -dAwal;
    }
    check(db, {{"3210", profitAwal, profit, 0}, {"3200", profitAwal, profit, 0}, {"3000", profitAwal, profit, 0}});
}

void TestBalanceScreen::editRefusesHeaderAndMissingRow()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    BalanceStore s(db);
    QCOMPARE(s.setAmounts(QStringLiteral("1110"), 5, 5, 5, LedgerFixture::periode, QStringLiteral("3210")),
             BalanceStore::Result::NotDetail);
    QCOMPARE(s.setAmounts(QStringLiteral("1999"), 5, 5, 5, LedgerFixture::periode, QStringLiteral("3210")),
             BalanceStore::Result::NotFound);
    QVERIFY(LedgerFixture::allZero(db));
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM BB WHERE SaldoAwal <> 0 OR Anggaran <> 0")), 0);
}

void TestBalanceScreen::unchangedAmountsChangeNothing()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    // A header out of step with its accounts stays as it is when nothing changes.
    db.exec(QStringLiteral("UPDATE BB SET SaldoAkhir = 7 WHERE KodeAcc = '1110'"));
    BalanceStore s(db);
    QCOMPARE(s.setAmounts(QStringLiteral("1111"), 0, 0, 0, LedgerFixture::periode, QStringLiteral("3210")),
             BalanceStore::Result::Saved);
    QCOMPARE(LedgerFixture::saldoAkhir(db, QStringLiteral("1110")), 7.0);
}

void TestBalanceScreen::deleteOnlyEmptyRowsOutsideTheChart_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("result");
    using R = BalanceStore::Result;
    const QString orphan = QStringLiteral("DELETE FROM AccountTab WHERE KodeAcc = '1112'; ");
    QTest::newRow("empty, left the chart") << orphan << int(R::Deleted);
    QTest::newRow("still in the chart") << QString() << int(R::InChart);
    QTest::newRow("opening balance") << orphan + "UPDATE BB SET SaldoAwal = 5 WHERE KodeAcc = '1112'" << int(R::HasBalance);
    QTest::newRow("current balance") << orphan + "UPDATE BB SET SaldoAkhir = 0.01 WHERE KodeAcc = '1112'"
                                     << int(R::HasBalance);
    QTest::newRow("budget") << orphan + "UPDATE BB SET Anggaran = 9 WHERE KodeAcc = '1112'" << int(R::HasBalance);
}

void TestBalanceScreen::deleteOnlyEmptyRowsOutsideTheChart()
{
    QFETCH(QString, setup);
    QFETCH(int, result);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    for (const QString &sql : setup.split(QStringLiteral("; "), Qt::SkipEmptyParts))
        db.exec(sql);
    BalanceStore s(db);
    QCOMPARE(int(s.remove(QStringLiteral("1112"), LedgerFixture::periode)), result);
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM BB WHERE KodeAcc = '1112'")),
             result == int(BalanceStore::Result::Deleted) ? 0 : 1);
    QCOMPARE(s.remove(QStringLiteral("1110"), LedgerFixture::periode), BalanceStore::Result::NotDetail);
}

void TestBalanceScreen::screenEditsBalanceAndBudget()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    QVERIFY(ScreenRegistry::has(QStringLiteral("T16")));
    std::unique_ptr<SaldoAcc> w(makeScreen(tdb));
    QCOMPARE(w->gridModel()->rowCount(), 20);
    QCOMPARE(w->gridModel()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Beginning Balance"));

    // Pick the income account's row, edit its current balance and budget.
    const QModelIndex row = w->gridModel()->match(w->gridModel()->index(0, 0), Qt::DisplayRole, QStringLiteral("4111")).value(0);
    QVERIFY(row.isValid());
    emit w->grdCari()->doubleClicked(row);
    QCOMPARE(w->TxtNamaAcc()->text(), QStringLiteral("SALES RETAIL"));
    QCOMPARE(w->TxtSaldoAkhir()->text(), QStringLiteral("0.00"));
    w->toolbar()->button(ScreenToolbar::Edit)->click();
    QCOMPARE(w->ModeForm(), MasterScreen::Editing);
    typeInto(w->TxtSaldoAkhir(), QStringLiteral("2,500.50"));
    typeInto(w->txtAnggaran(), QStringLiteral("10,000"));
    w->toolbar()->button(ScreenToolbar::Save)->click();
    QVERIFY2(p->asked.isEmpty(), qPrintable(p->lastText()));
    QCOMPARE(w->ModeForm(), MasterScreen::Browse);
    check(db, {{"4111", 0, 2500.5, 10000}, {"4110", 0, 2500.5, 10000}, {"4100", 0, 2500.5, 10000},
               {"4000", 0, 2500.5, 10000}, {"3210", 0, 2500.5, 0}, {"3200", 0, 2500.5, 0}, {"3000", 0, 2500.5, 0},
               {"1000", 0, 0, 0}});
    const QModelIndex header = w->gridModel()->match(w->gridModel()->index(0, 0), Qt::DisplayRole, QStringLiteral("4000")).value(0);
    QCOMPARE(w->gridModel()->index(header.row(), 3).data().toString(), QStringLiteral("2,500.50"));

    // A header account's row is not edited.
    w->TxtKodeAcc()->setText(QStringLiteral("4110"));
    QTest::keyClick(w->TxtKodeAcc(), Qt::Key_Return);
    w->toolbar()->button(ScreenToolbar::Edit)->click();
    typeInto(w->TxtSaldoAkhir(), QStringLiteral("1"));
    w->toolbar()->button(ScreenToolbar::Save)->click();
    QCOMPARE(p->lastText(), QStringLiteral("This Account is not details account ... "));
    w->toolbar()->button(ScreenToolbar::Cancel)->click();
    check(db, {{"4110", 0, 2500.5, 10000}});

    // A code without a row in the period: Edit takes it; Save tells it and stores nothing.
    const qint64 rows = LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM BB"));
    p->asked.clear();
    w->TxtKodeAcc()->setText(QStringLiteral("9999"));
    w->toolbar()->button(ScreenToolbar::Edit)->click();
    QVERIFY2(p->asked.isEmpty(), qPrintable(p->lastText()));
    QCOMPARE(w->ModeForm(), MasterScreen::Editing);
    typeInto(w->TxtSaldoAkhir(), QStringLiteral("5"));
    w->toolbar()->button(ScreenToolbar::Save)->click();
    QCOMPARE(p->lastText(), QStringLiteral("This Account is not detail..."));
    QCOMPARE(p->asked.last().buttons, Prompter::Ok);
    QCOMPARE(w->ModeForm(), MasterScreen::Browse);
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM BB")), rows);

    // Delete asks, then refuses a row of an account of the chart.
    w->TxtKodeAcc()->setText(QStringLiteral("1112"));
    QTest::keyClick(w->TxtKodeAcc(), Qt::Key_Return);
    w->toolbar()->button(ScreenToolbar::Delete)->click();
    QCOMPARE(p->asked.at(p->asked.size() - 2).text, AppState::instance().PesanHapus);
    QCOMPARE(p->lastText(), QStringLiteral("This account can not be deleted ..."));
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM BB WHERE KodeAcc = '1112'")), 1);
}

void TestBalanceScreen::screenRefusesTextAndRights()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    std::unique_ptr<SaldoAcc> w(makeScreen(tdb));
    w->TxtKodeAcc()->setText(QStringLiteral("1111"));
    QTest::keyClick(w->TxtKodeAcc(), Qt::Key_Return);
    w->toolbar()->button(ScreenToolbar::Edit)->click();
    typeInto(w->TxtSaldoAwal(), QStringLiteral("abc"));
    w->toolbar()->button(ScreenToolbar::Save)->click();
    QCOMPARE(p->lastText(), AppState::instance().PesanNumerik);
    QCOMPARE(w->ModeForm(), MasterScreen::Editing);
    QVERIFY(LedgerFixture::allZero(db));
    w->Cancel();

    // A code without a row in the period shows no name and zero amounts.
    w->TxtKodeAcc()->setText(QStringLiteral("1999"));
    QTest::keyClick(w->TxtKodeAcc(), Qt::Key_Return);
    QCOMPARE(w->TxtNamaAcc()->text(), QString());
    QCOMPARE(w->TxtSaldoAkhir()->text(), QStringLiteral("0"));

    // Without the edit right neither the button nor the handler stores anything.
    Rights printOnly;
    printOnly.print = true;
    std::unique_ptr<SaldoAcc> v(makeScreen(tdb, printOnly));
    QToolButton *edit = v->toolbar()->button(ScreenToolbar::Edit);
    QVERIFY(edit->isVisibleTo(v.get()) && !edit->isEnabled() && edit->icon().isNull()); // grey, without its picture
    QVERIFY(!v->toolbar()->button(ScreenToolbar::New)->isVisibleTo(v.get()));          // no such command here
    QVERIFY(v->toolbar()->button(ScreenToolbar::Print)->isVisibleTo(v.get()));
    v->TxtKodeAcc()->setText(QStringLiteral("1111"));
    QTest::keyClick(v->TxtKodeAcc(), Qt::Key_Return);
    v->EditRecord();
    QCOMPARE(v->ModeForm(), MasterScreen::Browse);
    v->Delete();
    QCOMPARE(LedgerFixture::count(db, QStringLiteral("SELECT COUNT(*) FROM BB WHERE KodeAcc = '1111'")), 1);
}

// Each amount box takes a plain number or is refused with PesanNumerik,
// nothing stored ("1e3" was read as 13, "12abc" as 12).
void TestBalanceScreen::screenTakesPlainNumbers_data()
{
    QTest::addColumn<int>("box"); // 0 beginning, 1 current, 2 budget
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<double>("stored");
    for (int box : {0, 1, 2}) {
        const QString b = QString::number(box);
        QTest::newRow(qPrintable(b + ": 1e3")) << box << "1e3" << false << 0.0;
        QTest::newRow(qPrintable(b + ": 1.5e2")) << box << "1.5e2" << false << 0.0;
        QTest::newRow(qPrintable(b + ": 12abc")) << box << "12abc" << false << 0.0;
        QTest::newRow(qPrintable(b + ": empty")) << box << "" << false << 0.0;
        QTest::newRow(qPrintable(b + ": 1,234.5")) << box << "1,234.5" << true << 1234.5;
    }
    QTest::newRow("current: -5") << 1 << " -5 " << true << -5.0;
    QTest::newRow("current: too large") << 1 << "1,000,000,000,000" << false << 0.0;
}

void TestBalanceScreen::screenTakesPlainNumbers()
{
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QFETCH(double, stored);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    std::unique_ptr<SaldoAcc> w(makeScreen(tdb));
    w->TxtKodeAcc()->setText(QStringLiteral("1111"));
    QTest::keyClick(w->TxtKodeAcc(), Qt::Key_Return);
    w->toolbar()->button(ScreenToolbar::Edit)->click();
    QLineEdit *e = box == 0 ? w->TxtSaldoAwal() : box == 1 ? w->TxtSaldoAkhir() : w->txtAnggaran();
    typeInto(e, text);
    w->toolbar()->button(ScreenToolbar::Save)->click();
    const char *column = box == 0 ? "SaldoAwal" : box == 1 ? "SaldoAkhir" : "Anggaran";
    const double now = Db::toDouble(db.scalar(QStringLiteral("SELECT %1 FROM BB WHERE KodeAcc = '1111'").arg(QLatin1String(column))));
    if (!taken) {
        QVERIFY(p->lastText() == AppState::instance().PesanNumerik || p->lastText() == TooLargeMessage());
        QCOMPARE(w->ModeForm(), MasterScreen::Editing);
        QVERIFY(LedgerFixture::allZero(db));
        return;
    }
    QVERIFY2(p->asked.isEmpty(), qPrintable(p->lastText()));
    QCOMPARE(qRound64(now * 100), qRound64(stored * 100));
}

void TestBalanceScreen::screenPrints()
{
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    LedgerFixture::chart(tdb.db());
    std::unique_ptr<SaldoAcc> w(makeScreen(tdb));
    const ReportRequest r = w->printRequest();
    QCOMPARE(r.reportName, QStringLiteral("Saldo"));
    QCOMPARE(r.values, QVariantList{QStringLiteral("032024")});
    QTemporaryDir dir;
    QVERIFY(CetakLaporan::renderToPdf(tdb.db(), r, dir.filePath(QStringLiteral("saldo.pdf"))) >= 1);
}

// Payable 2111 and its headers 2110, 2100, 2000 hold an opening of 20, a
// closing of 30 and a budget of 7. The window shows 2111 and the user types
// into one box (or none) after Edit; before Save another connection writes
// into the same month: a journal crediting 2111 by 5 (its closing), or its
// own balances window setting 2111's budget or opening. Save stores the
// typed figure and moves the headers by it less the figure stored now; every
// box left as shown keeps what the other connection left, on 2111 and on
// its headers, and the rest of the ledger stays.
void TestBalanceScreen::untypedBoxesKeepWhatWasWrittenElsewhere_data()
{
    QTest::addColumn<int>("box"); // typed into: 0 opening, 1 closing, 2 budget, -1 none
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("elsewhere"); // the other connection: 0 a journal, 1 a budget, 2 an opening
    QTest::newRow("budget typed, journal posted") << 2 << "10" << 0;
    QTest::newRow("opening typed, journal posted") << 0 << "-40" << 0;
    QTest::newRow("closing typed, budget set") << 1 << "60" << 1;
    QTest::newRow("closing typed, opening set") << 1 << "60" << 2;
    QTest::newRow("nothing typed, journal posted") << -1 << "" << 0;
    QTest::newRow("budget typed as shown, budget set") << 2 << "7.00" << 1;
}

void TestBalanceScreen::untypedBoxesKeepWhatWasWrittenElsewhere()
{
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(int, elsewhere);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    const QStringList account = {QStringLiteral("2111"), QStringLiteral("2110"), QStringLiteral("2100"),
                                 QStringLiteral("2000")};
    db.exec(QStringLiteral("UPDATE BB SET SaldoAwal = 20, SaldoAkhir = 30, Anggaran = 7 "
                           "WHERE KodeAcc IN ('2111', '2110', '2100', '2000')"));
    std::unique_ptr<SaldoAcc> w(makeScreen(tdb));
    w->TxtKodeAcc()->setText(QStringLiteral("2111"));
    QTest::keyClick(w->TxtKodeAcc(), Qt::Key_Return);
    QCOMPARE(w->TxtSaldoAkhir()->text(), QStringLiteral("30.00"));
    w->toolbar()->button(ScreenToolbar::Edit)->click();
    QCOMPARE(w->ModeForm(), MasterScreen::Editing);
    QLineEdit *const boxes[3] = {w->TxtSaldoAwal(), w->TxtSaldoAkhir(), w->txtAnggaran()};
    if (box >= 0)
        typeInto(boxes[box], text);

    {
        auto other = tdb.openAnother();
        QVERIFY(other);
        if (elsewhere == 0) {
            postJournal(*other, QStringLiteral("GJ-ELSE"), QStringLiteral("1111"), QStringLiteral("2111"), 5,
                        LedgerFixture::periode, QStringLiteral("3210"));
        } else {
            // The other workstation's window: one figure typed, the rest as it stores them.
            BalanceStore theirs(*other);
            const auto row = theirs.find(LedgerFixture::periode, QStringLiteral("2111"));
            QVERIFY(row);
            QCOMPARE(theirs.setAmounts(QStringLiteral("2111"), elsewhere == 2 ? 25.0 : row->saldoAwal, row->saldoAkhir,
                                       elsewhere == 1 ? 12.0 : row->anggaran, LedgerFixture::periode,
                                       QStringLiteral("3210")),
                     BalanceStore::Result::Saved);
        }
    }
    // What the other connection left: every row of the period.
    const char *const columns[3] = {"SaldoAwal", "SaldoAkhir", "Anggaran"};
    QHash<QString, std::array<qint64, 3>> left;
    BalanceStore readBack(db);
    for (const BalanceStore::Row &r : readBack.rows(LedgerFixture::periode))
        left.insert(r.kodeAcc, {qRound64(r.saldoAwal * 100), qRound64(r.saldoAkhir * 100), qRound64(r.anggaran * 100)});
    QVERIFY(left.contains(QStringLiteral("2111")));

    w->toolbar()->button(ScreenToolbar::Save)->click();
    QVERIFY2(p->asked.isEmpty(), qPrintable(p->lastText()));
    QCOMPARE(w->ModeForm(), MasterScreen::Browse);

    // Expected: what was left, the typed box's column moved on 2111 and its
    // headers by the typed figure less 2111's figure left there.
    QHash<QString, std::array<qint64, 3>> expected = left;
    if (box >= 0) {
        const qint64 typed = qRound64(QLocale::c().toDouble(QString(text).remove(u',')) * 100);
        const qint64 moved = typed - left.value(QStringLiteral("2111"))[box];
        for (const QString &code : account)
            expected[code][box] += moved;
    }
    for (const BalanceStore::Row &r : readBack.rows(LedgerFixture::periode)) {
        const std::array<qint64, 3> now = {qRound64(r.saldoAwal * 100), qRound64(r.saldoAkhir * 100),
                                           qRound64(r.anggaran * 100)};
        for (int c = 0; c < 3; ++c)
            QVERIFY2(now[c] == expected.value(r.kodeAcc)[c],
                     qPrintable(QStringLiteral("%1 %2: %3, expected %4")
                                    .arg(r.kodeAcc, QLatin1String(columns[c]))
                                    .arg(double(now[c]) / 100, 0, 'f', 2)
                                    .arg(double(expected.value(r.kodeAcc)[c]) / 100, 0, 'f', 2)));
    }
}

} // namespace lumerak::test

QTEST_MAIN(lumerak::test::TestBalanceScreen)
#include "tst_balancescreen.moc"

