// LUMERAK_BOTH_ENGINES
// The balance journals of the master screens: the one-line opening journal of
// a new record, the reversing pair of a saved change, their ids, sides, names
// and periods, posting under AutoPosting, and the record's month row.
#include "masterdata/BalanceJournal.h"
#include "masterdata/BankStore.h"
#include "masterdata/CustomerStore.h"
#include "masterdata/SupplierStore.h"
#include "tests/ledger/SmallChart.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Every test here builds its context with this function: the small chart's ledger context for user
// 07, the given AutoPosting flag, and a fixed today of 18 March 2024. That date becomes the date
// of each opening-balance journal.
BalanceJournal::Context context(bool autoPosting = false)
{
    BalanceJournal::Context c;
    c.ledger = chartContext(QStringLiteral("07"));
    c.autoPosting = autoPosting;
    c.today = QDate(2024, 3, 18);
    return c;
}

// The lines of a journal as "account side cents", in the order written.
QStringList lines(Db &db, const QString &id)
{
    // Orders by ID so lines appear in the order they were inserted. Amounts are rounded to cents
    // through qRound64(x * 100), so 300.25 gives 30025 and -40.5 gives -4050.
    QStringList out;
    QSqlQuery q = db.query(QStringLiteral("SELECT KodeAcc, DK, Jumlah FROM Jurnal WHERE JurnalID = ? ORDER BY ID"), {id});
    while (q.next())
        out << QStringLiteral("%1 %2 %3").arg(Db::toText(q.value(0)), Db::toText(q.value(1)))
                   .arg(qRound64(Db::toDouble(q.value(2)) * 100));
    return out;
}

qint64 count(Db &db, const QString &sql, const QVariantList &values = {})
{
    return db.scalar(sql, values).toLongLong();
}

// The small chart, with the books' active period the context's.
void books(Db &db, const BalanceJournal::Context &ctx)
{
    // Sets the GlobalKons row NoUrut '10' to the context's active period, so the stored period
    // matches the context. The refusal test later moves the same row to 042024 to make them
    // differ.
    loadSmallChart(db, ctx.ledger);
    db.exec(QStringLiteral("UPDATE GlobalKons SET Kode = ? WHERE NoUrut = '10'"), {ctx.ledger.periodeAktif});
}

} // namespace

class TestBalanceJournal : public QObject {
    Q_OBJECT
private slots:
    // A negative balance still goes on the debit side, with a negative amount. Anything that
    // rounds to zero cents writes no line: 0.004 is 0.4 cents, so it writes nothing, just as 0
    // does.
    void openingLine_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("a balance") << 250.0 << QStringList{"1112 D 25000"};
        QTest::newRow("a negative balance") << -40.5 << QStringList{"1112 D -4050"};
        QTest::newRow("nothing") << 0.0 << QStringList{};
        QTest::newRow("less than a cent") << 0.004 << QStringList{};
    }
    void openingLine()
    {
        QFETCH(double, amount);
        QFETCH(QStringList, expected);
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        const auto ctx = context();
        books(t.db(), ctx);
        // An earlier journal of the same user is already on file, so the id drawn for the opening
        // line must come after it rather than start the series.
        addLine(t.db(), QStringLiteral("000000004107"), QStringLiteral("1111"), 5, QStringLiteral("D"));
        QString id;
        QVERIFY(UnitOfWork::run(t.db(), [&](UnitOfWork &u) {
            id = BalanceJournal::JurnalSaldoAwal(u, ctx, QStringLiteral("004"), QStringLiteral("1112"), amount,
                                                 QStringLiteral("Begining Balance (004-BCA'S)"));
        }));
        QCOMPARE(lines(t.db(), id), expected);
        if (expected.isEmpty()) {
            QVERIFY(id.isEmpty());
            // With nothing written, only the line added above remains in Jurnal, and no id was
            // drawn.
            QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM Jurnal")), 1);
            return;
        }
        QCOMPARE(id, QStringLiteral("000000004207")); // the user's next id, drawn in the unit
        // The opening journal has a single line, so one row holds all of its header fields.
        QSqlQuery q = t.db().query(
            QStringLiteral("SELECT TglJurnal, NoRef, NoBukti, TipeNoBukti, NamaAcc, Posting, NoUser, Bulan, Tahun, "
                           "Periode, Memo FROM Jurnal WHERE JurnalID = ?"),
            {id});
        QVERIFY(q.next());
        QCOMPARE(Db::toDate(q.value(0)), QDate(2024, 3, 18));
        QCOMPARE(Db::toText(q.value(1)), QStringLiteral("004"));
        QCOMPARE(Db::toText(q.value(2)), QString());
        QCOMPARE(Db::toText(q.value(3)), QStringLiteral("OPENING BALANCES"));
        QCOMPARE(Db::toText(q.value(4)), QStringLiteral("Account 1112"));
        // The journal stays unposted because this context has AutoPosting off.
        QCOMPARE(Db::toBool(q.value(5)), false);
        QCOMPARE(Db::toText(q.value(6)), QStringLiteral("07"));
        QCOMPARE(Db::toText(q.value(7)), QStringLiteral("03"));
        QCOMPARE(Db::toText(q.value(8)), QStringLiteral("2024"));
        QCOMPARE(Db::toText(q.value(9)), QStringLiteral("032024"));
        QCOMPARE(Db::toText(q.value(10)), QStringLiteral("Begining Balance (004-BCA'S)"));
    }

    // The debit goes to the new account with the new amount, and the credit to the stored account
    // with the stored amount. An empty stored account puts the credit on the new account instead.
    // Any side whose amount is zero is left out, and when both are zero no journal is written.
    void reversingPair_data()
    {
        QTest::addColumn<QString>("newAcc");
        QTest::addColumn<double>("newAmount");
        QTest::addColumn<QString>("oldAcc");
        QTest::addColumn<double>("oldAmount");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("only the account changed")
            << "1112" << 1000.0 << "1111" << 1000.0 << QStringList{"1112 D 100000", "1111 C 100000"};
        QTest::newRow("no stored account: both on the new one")
            << "1112" << 700.0 << "" << 500.0 << QStringList{"1112 D 70000", "1112 C 50000"};
        QTest::newRow("nothing changed still writes the pair")
            << "1111" << 300.25 << "1111" << 300.25 << QStringList{"1111 D 30025", "1111 C 30025"};
        QTest::newRow("new balance 0: only the credit") << "1111" << 0.0 << "1111" << 400.0 << QStringList{"1111 C 40000"};
        QTest::newRow("stored balance 0: only the debit") << "1111" << 90.0 << "1112" << 0.0 << QStringList{"1111 D 9000"};
        QTest::newRow("both 0: no journal") << "1111" << 0.0 << "1111" << 0.0 << QStringList{};
    }
    void reversingPair()
    {
        QFETCH(QString, newAcc);
        QFETCH(double, newAmount);
        QFETCH(QString, oldAcc);
        QFETCH(double, oldAmount);
        QFETCH(QStringList, expected);
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        const auto ctx = context();
        books(t.db(), ctx);
        QString id;
        QVERIFY(UnitOfWork::run(t.db(), [&](UnitOfWork &u) {
            id = BalanceJournal::JurnalKoreksiSaldo(u, ctx, QStringLiteral("K01"), newAcc, newAmount, oldAcc, oldAmount,
                                                    QStringLiteral("Reverser Journal, Update Cash/Bank (K01-Petty cash)"));
        }));
        QCOMPARE(lines(t.db(), id), expected);
        // The whole of Jurnal equals the expected lines, so the pair writes nothing beyond its own
        // lines.
        QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM Jurnal")), qint64(expected.size()));
        if (expected.isEmpty()) {
            QVERIFY(id.isEmpty());
            return;
        }
        // With no journal on file, the first id drawn for user 07 is the same one the AutoPosting
        // test expects for its first journal.
        QCOMPARE(id, QStringLiteral("000000000107"));
        // Every line of the pair carries the reversing type, the record code as NoRef, the active
        // period, and Posting false.
        QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM Jurnal WHERE TipeNoBukti = ? AND Posting = ? AND "
                                              "NoRef = ? AND Periode = ?"),
                       {QStringLiteral("REVERSING JOURNALS"), false, QStringLiteral("K01"), QStringLiteral("032024")}),
                 qint64(expected.size()));
    }

    // Two journals of one unit draw two ids; under AutoPosting both are posted
    // at once, otherwise the balances wait for the batch run.
    void postingFollowsAutoPosting_data()
    {
        // The flag decides whether the three lines are posted in the unit that writes them or left
        // for the batch run.
        QTest::addColumn<bool>("autoPosting");
        QTest::newRow("left to the batch run") << false;
        QTest::newRow("posted at once") << true;
    }
    void postingFollowsAutoPosting()
    {
        QFETCH(bool, autoPosting);
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        const auto ctx = context(autoPosting);
        books(t.db(), ctx);
        const auto before = balances(t.db(), ctx.ledger.periodeAktif);
        QString first, second;
        QVERIFY(UnitOfWork::run(t.db(), [&](UnitOfWork &u) {
            // The opening journal writes one line (1111 D 25000). The change then writes 1112 D
            // 30000 and 1111 C 25000, which gives the three lines counted below.
            first = BalanceJournal::JurnalSaldoAwal(u, ctx, "001", "1111", 250, "open");
            second = BalanceJournal::JurnalKoreksiSaldo(u, ctx, "001", "1112", 300, "1111", 250, "change");
        }));
        QCOMPARE(first, QStringLiteral("000000000107"));
        // Both draws run in one uncommitted unit, and the second still comes after the first, so a
        // draw sees ids drawn earlier in its own unit.
        QCOMPARE(second, QStringLiteral("000000000207"));
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM Jurnal WHERE Posting = ?", {true}), qint64(autoPosting ? 3 : 0));
        const QStringList moved = changes(before, balances(t.db(), ctx.ledger.periodeAktif));
        if (!autoPosting) {
            QVERIFY(moved.isEmpty());
            return;
        }
        // 1111: +250 -250; 1112: +300; their headers by the sum.
        QCOMPARE(moved, (QStringList{"1000:+30000", "1100:+30000", "1110:+30000", "1112:+30000"}));
    }

    // With InsertWhenMissing, an existing March row is left as it is (10, 20). With
    // InsertOrUpdate, only its closing amount is set, giving (10, 250.5). In both modes a missing
    // row is inserted with 250.5 as both opening and closing.
    void monthRow_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("how");
        QTest::addColumn<double>("saldoAwal");
        QTest::addColumn<double>("saldoAkhir");
        const int missing = int(BalanceJournal::MonthRow::InsertWhenMissing);
        const int update = int(BalanceJournal::MonthRow::InsertOrUpdate);
        QTest::newRow("new record, no row: both amounts the balance") << false << missing << 250.5 << 250.5;
        QTest::newRow("new record, row there: kept") << true << missing << 10.0 << 20.0;
        QTest::newRow("change, row there: closing set, opening kept") << true << update << 10.0 << 250.5;
        QTest::newRow("change, no row: inserted") << false << update << 250.5 << 250.5;
    }
    void monthRow()
    {
        QFETCH(bool, present);
        QFETCH(int, how);
        QFETCH(double, saldoAwal);
        QFETCH(double, saldoAkhir);
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        const auto ctx = context();
        // Only BankSaldo is touched here, so the chart is not loaded. The active period alone
        // makes RekamSaldoBulan write the March 2024 row.
        t.db().exec("UPDATE GlobalKons SET Kode = '032024' WHERE NoUrut = '10'");
        if (present)
            t.db().exec("INSERT INTO BankSaldo (Bulan, Tahun, RekID, SaldoAwal, SaldoAkhir) VALUES (3, 2024, '004', 10, 20)");
        // A February row for the same account must come through unchanged, whichever mode runs.
        t.db().exec("INSERT INTO BankSaldo (Bulan, Tahun, RekID, SaldoAwal, SaldoAkhir) VALUES (2, 2024, '004', 1, 2)");
        QVERIFY(UnitOfWork::run(t.db(), [&](UnitOfWork &u) {
            BalanceJournal::RekamSaldoBulan(u, ctx, BalanceJournal::bankMonths(), "004", 250.5,
                                            BalanceJournal::MonthRow(how));
        }));
        QSqlQuery q = t.db().query("SELECT SaldoAwal, SaldoAkhir FROM BankSaldo WHERE Bulan = 3 AND Tahun = 2024 AND RekID = '004'");
        QVERIFY(q.next());
        QCOMPARE(qRound64(Db::toDouble(q.value(0)) * 100), qRound64(saldoAwal * 100));
        QCOMPARE(qRound64(Db::toDouble(q.value(1)) * 100), qRound64(saldoAkhir * 100));
        // Exactly one March row for 004, so the insert-or-update path never adds a second row
        // beside an existing one.
        QVERIFY(!q.next());
        // Finishing the query releases it before the next statement runs on the same connection.
        q.finish();
        // Another month's row is never touched.
        QCOMPARE(Db::toDouble(t.db().scalar("SELECT SaldoAkhir FROM BankSaldo WHERE Bulan = 2")), 2.0);
    }

    // A record's month rows found a month at a time along the key: every
    // month the table holds, whoever's rows it holds, in key order (a month
    // sorts before a later year's same month); an amount in any of them
    // keeps the record; the delete takes its rows of every month and no one
    // else's.
    void monthRowsOfARecord_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("codeColumn");
        QTest::addColumn<int>("bulan");
        QTest::addColumn<int>("tahun");
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("holds");
        // The same four rows run against each of the four month tables, with each row's name
        // prefixed by its table.
        const QList<BalanceJournal::MonthTable> tables{BalanceJournal::bankMonths(), BalanceJournal::customerMonths(),
                                                       BalanceJournal::supplierMonths(), BalanceJournal::productMonths()};
        for (const auto &m : tables) {
            auto row = [&](const char *what) -> QTestData & {
                return QTest::newRow(qPrintable(m.table + QStringLiteral(": ") + QLatin1String(what))) << m.table
                                                                                                      << m.codeColumn;
            };
            // A month of 0 means no extra row is inserted, leaving A1 with only its two empty
            // rows.
            row("empty rows only") << 0 << 0 << 0.0 << false;
            row("an amount in the first month held") << 1 << 2023 << -3.0 << true;
            row("an amount in the last month held") << 12 << 2025 << 0.01 << true;
            row("under a cent is nothing") << 6 << 2024 << 0.004 << false;
        }
    }
    void monthRowsOfARecord()
    {
        QFETCH(QString, table);
        QFETCH(QString, codeColumn);
        QFETCH(int, bulan);
        QFETCH(int, tahun);
        QFETCH(double, amount);
        QFETCH(bool, holds);
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        const BalanceJournal::MonthTable m{table, codeColumn};
        const QString insert = QStringLiteral("INSERT INTO %1 (Bulan, Tahun, %2, SaldoAwal, SaldoAkhir) VALUES (?, ?, ?, ?, ?)")
                                   .arg(table, codeColumn);
        // Another record's rows span the months; the record has empty rows in two of them.
        for (const auto &[b, y] : {std::pair{1, 2023}, std::pair{6, 2024}, std::pair{12, 2025}, std::pair{2, 2024},
                                   std::pair{12, 2023}})
            t.db().exec(insert, {b, y, QStringLiteral("B1"), 5.0, 7.0});
        t.db().exec(insert, {12, 2023, QStringLiteral("A1"), 0.0, 0.0});
        t.db().exec(insert, {2, 2024, QStringLiteral("A1"), 0.0, 0.0});
        if (bulan)
            t.db().exec(insert, {bulan, tahun, QStringLiteral("A1"), 0.0, amount});

        // monthsHeld and monthRowsHoldAmount read through this callable on the test connection
        // instead of through a unit.
        const BalanceJournal::Read read = [&t](const QString &sql, const QVariantList &v) { return t.db().query(sql, v); };
        // Sorted by month first, then year, so 12/2023 comes after 6/2024 and before 12/2025.
        const QList<std::pair<int, int>> held{{1, 2023}, {2, 2024}, {6, 2024}, {12, 2023}, {12, 2025}};
        QCOMPARE(BalanceJournal::monthsHeld(read, m), held);
        QCOMPARE(BalanceJournal::monthRowsHoldAmount(read, m, QStringLiteral("A1")), holds);
        QVERIFY(BalanceJournal::monthRowsHoldAmount(read, m, QStringLiteral("B1")));
        // A code with no rows at all holds no amount.
        QVERIFY(!BalanceJournal::monthRowsHoldAmount(read, m, QStringLiteral("C1")));

        QVERIFY(UnitOfWork::run(t.db(), [&](UnitOfWork &u) { BalanceJournal::removeMonthRows(u, m, QStringLiteral("A1")); }));
        const QString rowsOf = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, codeColumn);
        QCOMPARE(count(t.db(), rowsOf, {QStringLiteral("A1")}), 0);
        QCOMPARE(count(t.db(), rowsOf, {QStringLiteral("B1")}), 5);
        // B1's five rows each keep a closing amount of 7, and 5 × 7 = 35. So the removal took A1's
        // row that had an amount and left B1's rows as they were.
        QCOMPARE(Db::toDouble(t.db().scalar(QStringLiteral("SELECT SUM(SaldoAkhir) FROM %1").arg(table))), 35.0);

        // An empty table holds no month.
        t.db().exec(QStringLiteral("DELETE FROM %1").arg(table));
        // With every row gone, the months are found from the table itself, so none remain.
        // Removing a code that has no rows still completes its unit.
        QVERIFY(BalanceJournal::monthsHeld(read, m).isEmpty());
        QVERIFY(UnitOfWork::run(t.db(), [&](UnitOfWork &u) { BalanceJournal::removeMonthRows(u, m, QStringLiteral("B1")); }));
    }

    // Another workstation closed the month since this one started: a cash/bank,
    // customer or vendor save with the ledger in use is told so and writes
    // nothing, neither the record nor its journal or month row.
    void savesAfterAnotherClosingAreRefused_data()
    {
        // Each kind runs twice: once as a new record saved through RekamData, and once as a change
        // to a stored record saved through RekamData2.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("change");
        for (const char *kind : {"bank", "customer", "vendor"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, new").arg(QLatin1String(kind)))) << QString::fromLatin1(kind) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, changed").arg(QLatin1String(kind)))) << QString::fromLatin1(kind) << true;
        }
    }
    void savesAfterAnotherClosingAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(bool, change);
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        const auto ctx = context();
        books(db, ctx);
        // The stored records the change path edits, each with a closing balance of 10 on its own
        // account.
        if (change) {
            db.exec("INSERT INTO Bank (RekID, NamaBank, SaldoAkhir, KodeAcc) VALUES ('B1', 'Old', 10, '1112')");
            db.exec("INSERT INTO Customer (KodeCus, NamaCus, SaldoAkhir, KodeAcc) VALUES ('C1', 'Old', 10, '1120')");
            db.exec("INSERT INTO Supplier (KodeSup, NamaSup, SaldoAkhir, KodeAcc) VALUES ('S1', 'Old', 10, '2110')");
        }
        // Another workstation closes March.
        auto other = t.openAnother();
        QVERIFY(other);
        // Moving the stored period to April on another connection is how this test shows the month
        // closed, without running a full period closing.
        other->exec("UPDATE GlobalKons SET Kode = '042024' WHERE NoUrut = '10'");
        other.reset();

        // Customers and vendors share PartnerRecord settings; the bank store takes its own
        // Settings type, filled the same way.
        PartnerRecord::Settings partner;
        partner.ledgerInUse = true;
        partner.journal = ctx;
        bool refused = false;
        if (kind == "bank") {
            BankStore::Settings s;
            s.ledgerInUse = true;
            s.journal = ctx;
            BankStore::Account a;
            a.rekId = "B1";
            a.namaBank = "New";
            a.saldoAkhir = 250;
            a.kodeAcc = "1112";
            BankStore store(db);
            refused = (change ? store.RekamData2(a, s) : store.RekamData(a, s)) == BankStore::SaveResult::Aborted;
        } else if (kind == "customer") {
            CustomerStore::Customer c;
            c.kodeCus = "C1";
            c.namaCus = "New";
            c.saldoAkhir = 250;
            c.kodeAcc = "1120";
            CustomerStore store(db);
            refused = (change ? store.RekamData2(c, partner) : store.RekamData(c, partner)) ==
                      CustomerStore::SaveResult::Aborted;
        } else {
            SupplierStore::Vendor v;
            v.kodeSup = "S1";
            v.namaSup = "New";
            v.saldoAkhir = 250;
            v.kodeAcc = "2110";
            SupplierStore store(db);
            refused = (change ? store.RekamData2(v, partner) : store.RekamData(v, partner)) ==
                      SupplierStore::SaveResult::Aborted;
        }
        QVERIFY(refused);
        // Exactly one prompt, the refusal, is raised before anything is written.
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked[0].text, QStringLiteral("Periode : 032024 has been closed. Proses canceled ... !\n"
                                                        "The period open now is 042024: please do it again."));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal"), qint64(0));
        // No month row exists in any of the three month tables, so the refused saves wrote none.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM BankSaldo") + count(db, "SELECT COUNT(*) FROM CustomerSaldo") +
                     count(db, "SELECT COUNT(*) FROM SupplierSaldo"),
                 qint64(0));
        // No record carries the new name, so neither the insert nor the update of the record
        // itself went through.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Bank WHERE NamaBank = 'New'") +
                     count(db, "SELECT COUNT(*) FROM Customer WHERE NamaCus = 'New'") +
                     count(db, "SELECT COUNT(*) FROM Supplier WHERE NamaSup = 'New'"),
                 qint64(0));
    }
};

QTEST_MAIN(TestBalanceJournal)
#include "tst_balancejournal.moc"
