// Balances and budgets: the store (both engines) and the SaldoAcc screen:
// an edit moves the header rows once each and, for income and expense
// accounts, the current-year profit rows; deletes and bad amounts are refused.
// LUMERAK_BOTH_ENGINES
#include "core/ScreenRegistry.h"
#include "ledger/BalanceStore.h"
#include "ledger/SaldoAcc.h"
#include "core/TypedNumber.h"
#include "report/CetakLaporan.h"
#include "tests/ledger/LedgerFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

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
    w->TxtSaldoAkhir()->setText(QStringLiteral("2,500.50"));
    w->txtAnggaran()->setText(QStringLiteral("10,000"));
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
    w->TxtSaldoAkhir()->setText(QStringLiteral("1"));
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
    w->TxtSaldoAkhir()->setText(QStringLiteral("5"));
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
    w->TxtSaldoAwal()->setText(QStringLiteral("abc"));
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
    e->setText(text);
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

} // namespace lumerak::test

QTEST_MAIN(lumerak::test::TestBalanceScreen)
#include "tst_balancescreen.moc"
