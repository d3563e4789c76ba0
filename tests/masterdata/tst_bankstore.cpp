// LUMERAK_BOTH_ENGINES
// Cash and bank accounts: what a new and a changed account write with the
// ledger in use and without it (the Bank row, the opening line or the
// reversing pair, the month row, posting under AutoPosting), a failure in the
// middle of a save, the code proposal, delete refusals, ledger accounts that
// are refused, and the search.
#include "masterdata/BankStore.h"
#include "tests/ledger/SmallChart.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Builds the save settings for one case. The journal date is fixed at 2024-03-18, so every
// expected month row is 3/2024 and the opening line's TglJurnal can be checked exactly. Company
// "01" and branch "02" are what the changed-account case expects to see written over the row's old
// "XX"/"YY". The chart context "07" matches the one init() loads.
BankStore::Settings settings(bool ledger, bool autoPosting = false)
{
    BankStore::Settings s;
    s.ledgerInUse = ledger;
    s.journal.ledger = chartContext(QStringLiteral("07"));
    s.journal.autoPosting = autoPosting;
    s.journal.today = QDate(2024, 3, 18);
    s.kodePerusahaan = QStringLiteral("01");
    s.kodeCabang = QStringLiteral("02");
    return s;
}

// Builds an account whose saldoAwal is always 100 while saldoAkhir varies. This lets the tests
// show that journal lines and month rows follow saldoAkhir, and that saldoAwal stays 10000 cents
// in Bank. The apostrophe in "BCA'S" checks that the journal memo carries the name with its quote
// intact.
BankStore::Account account(const QString &code, double saldoAkhir, const QString &kodeAcc = QStringLiteral("1112"))
{
    BankStore::Account a;
    a.rekId = code;
    a.namaBank = QStringLiteral("BCA'S");
    a.noRek = QStringLiteral("123-456");
    a.jenisRek = QStringLiteral("BANK");
    a.namaPemilik = QStringLiteral("PT Lumerak");
    a.saldoAwal = 100;
    a.saldoAkhir = saldoAkhir;
    a.keterangan = QStringLiteral("main account");
    a.defaultKas = true;
    a.kodeAcc = kodeAcc;
    return a;
}

// Every journal line as "type account side cents", in the order written.
QStringList journal(Db &db)
{
    QStringList out;
    // Ordering by ID gives the lines in the order written, so a reversing pair compares as debit
    // then credit.
    QSqlQuery q = db.query(QStringLiteral("SELECT TipeNoBukti, KodeAcc, DK, Jumlah FROM Jurnal ORDER BY ID"));
    while (q.next())
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(Db::toText(q.value(0)), Db::toText(q.value(1)), Db::toText(q.value(2)))
                   .arg(qRound64(Db::toDouble(q.value(3)) * 100));
    return out;
}

// The month rows of an account as "month/year awal akhir" in cents.
QStringList months(Db &db, const QString &code)
{
    QStringList out;
    // Rows are sorted by year, then month, so a list of several months compares in calendar order.
    QSqlQuery q = db.query(
        QStringLiteral("SELECT Bulan, Tahun, SaldoAwal, SaldoAkhir FROM BankSaldo WHERE RekID = ? ORDER BY Tahun, Bulan"),
        {code});
    while (q.next())
        out << QStringLiteral("%1/%2 %3 %4")
                   .arg(q.value(0).toInt())
                   .arg(q.value(1).toInt())
                   .arg(qRound64(Db::toDouble(q.value(2)) * 100))
                   .arg(qRound64(Db::toDouble(q.value(3)) * 100));
    return out;
}

// Returns the first column of a one-value query as a 64-bit count.
qint64 count(Db &db, const QString &sql, const QVariantList &values = {})
{
    return db.scalar(sql, values).toLongLong();
}

} // namespace

// init() builds a fresh database and prompter scope for each test row, so no row sees another's
// writes.
class TestBankStore : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TestDatabase> m_t;
    std::unique_ptr<PrompterScope> m_prompts;
    Db &db() { return m_t->db(); }

private slots:
    void init()
    {
        // The prompter scope is created first, so any prompt raised while the database is set up
        // or used is recorded; failureMidSaveLeavesNothing reads it through m_prompts.
        m_prompts = std::make_unique<PrompterScope>();
        m_t = std::make_unique<TestDatabase>();
        // An engine that cannot be reached skips the test; a database that is reachable but failed
        // to set up fails it.
        if (m_t->unavailable())
            QSKIP(qPrintable(m_t->error()));
        QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
        loadSmallChart(db(), chartContext(QStringLiteral("07")));
        db().exec("UPDATE GlobalKons SET Kode = '032024' WHERE NoUrut = '10'"); // the books' active period
    }
    void cleanup()
    {
        // The database is released before the prompter scope, the reverse of the order init()
        // created them in.
        m_t.reset();
        m_prompts.reset();
    }

    // Columns: ledger in use, the account's saldoAkhir, the KodeAcc expected in Bank, the journal
    // lines, and the month rows. With the ledger on, the month row takes the current balance as
    // both its awal and its akhir, e.g. 250.0 gives "3/2024 25000 25000".
    void newAccount_data()
    {
        QTest::addColumn<bool>("ledger");
        QTest::addColumn<double>("saldo");
        QTest::addColumn<QString>("kodeAcc"); // stored
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("monthRows");
        QTest::newRow("ledger on: the opening line of the current balance")
            << true << 250.0 << "1112" << QStringList{"OPENING BALANCES 1112 D 25000"} << QStringList{"3/2024 25000 25000"};
        QTest::newRow("ledger on, balance 0: no line, a month row of 0")
            << true << 0.0 << "1112" << QStringList{} << QStringList{"3/2024 0 0"};
        // With the ledger off, 1112 is passed in but a blank KodeAcc is stored, and neither a
        // journal line nor a month row is written.
        QTest::newRow("ledger off: the Bank row only") << false << 250.0 << "" << QStringList{} << QStringList{};
    }
    void newAccount()
    {
        QFETCH(bool, ledger);
        QFETCH(double, saldo);
        QFETCH(QString, kodeAcc);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, monthRows);
        BankStore store(db());
        QString id;
        QCOMPARE(store.RekamData(account("004", saldo), settings(ledger), &id), BankStore::SaveResult::Saved);
        const auto a = store.find("004");
        QVERIFY(a);
        QCOMPARE(a->namaBank, QStringLiteral("BCA'S"));
        QCOMPARE(qRound64(a->saldoAwal * 100), 10000); // the beginning balance stays in Bank only
        QCOMPARE(qRound64(a->saldoAkhir * 100), qRound64(saldo * 100));
        QCOMPARE(a->kodeAcc, kodeAcc);
        QCOMPARE(a->kodePerusahaan, QStringLiteral("01"));
        QCOMPARE(a->kodeCabang, QStringLiteral("02"));
        QVERIFY(a->defaultKas);
        QVERIFY(!a->prepaid);
        QCOMPARE(journal(db()), lines);
        QCOMPARE(months(db(), "004"), monthRows);
        // With the balance at 0 or the ledger off, no journal is written and the id stays empty.
        QCOMPARE(id.isEmpty(), lines.isEmpty());
        if (!lines.isEmpty()) {
            QCOMPARE(id, QStringLiteral("000000000107"));
            // There is only one journal line here, so the first row read is the opening line.
            // NoRef is the account code, NamaAcc comes from the chart, Posting stays false without
            // AutoPosting, and TglJurnal is the settings date.
            QSqlQuery q = db().query("SELECT NoRef, NamaAcc, Memo, Posting, TglJurnal FROM Jurnal");
            QVERIFY(q.next());
            QCOMPARE(Db::toText(q.value(0)), QStringLiteral("004"));
            QCOMPARE(Db::toText(q.value(1)), QStringLiteral("Account 1112"));
            QCOMPARE(Db::toText(q.value(2)), QStringLiteral("Begining Balance (004-BCA'S)"));
            QVERIFY(!Db::toBool(q.value(3)));
            QCOMPARE(Db::toDate(q.value(4)), QDate(2024, 3, 18));
        }
        // A second new account of the same code is refused and writes nothing.
        QCOMPARE(store.RekamData(account("004", 1), settings(ledger)), BankStore::SaveResult::Duplicate);
        // The refused duplicate leaves the journal exactly as the first save wrote it.
        QCOMPARE(journal(db()), lines);
    }

    // Each row starts from a Bank row holding oldSaldo on oldAcc. The reversing pair debits the
    // new account with the new balance and credits the stored account with the old one. In "no
    // stored account", the credit falls back on the new account: D 70000 for 700, C 50000 for 500.
    void changedAccount_data()
    {
        QTest::addColumn<bool>("ledger");
        QTest::addColumn<double>("oldSaldo");
        QTest::addColumn<QString>("oldAcc");
        QTest::addColumn<double>("newSaldo");
        QTest::addColumn<QString>("newAcc");
        QTest::addColumn<bool>("monthRowThere");
        QTest::addColumn<QString>("storedAcc");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("monthRows");
        const QString rj = QStringLiteral("REVERSING JOURNALS ");
        QTest::newRow("only the account changed")
            << true << 1000.0 << "1111" << 1000.0 << "1112" << true << "1112"
            << QStringList{rj + "1112 D 100000", rj + "1111 C 100000"} << QStringList{"3/2024 5000 100000"};
        // With no month row yet, one is created with the new balance as both awal and akhir.
        QTest::newRow("no stored account: both lines on the new one")
            << true << 500.0 << "" << 700.0 << "1112" << false << "1112"
            << QStringList{rj + "1112 D 70000", rj + "1112 C 50000"} << QStringList{"3/2024 70000 70000"};
        QTest::newRow("nothing changed still writes the pair")
            << true << 1234.56 << "1112" << 1234.56 << "1112" << true << "1112"
            << QStringList{rj + "1112 D 123456", rj + "1112 C 123456"} << QStringList{"3/2024 5000 123456"};
        // With both balances 0, no pair is written, but the month row's akhir is still reset to 0.
        QTest::newRow("both balances 0: no line, the month row set to 0")
            << true << 0.0 << "1112" << 0.0 << "1112" << true << "1112" << QStringList{} << QStringList{"3/2024 5000 0"};
        // With the ledger off, the account change and the month row are both left alone: the
        // seeded 50/60 row is unchanged, not set to 700.
        QTest::newRow("ledger off: the stored account stays, nothing else")
            << false << 500.0 << "1111" << 700.0 << "1112" << true << "1111" << QStringList{}
            << QStringList{"3/2024 5000 6000"};
    }
    void changedAccount()
    {
        QFETCH(bool, ledger);
        QFETCH(double, oldSaldo);
        QFETCH(QString, oldAcc);
        QFETCH(double, newSaldo);
        QFETCH(QString, newAcc);
        QFETCH(bool, monthRowThere);
        QFETCH(QString, storedAcc);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, monthRows);
        // The old row carries company "XX", branch "YY" and NamaBank "Old", so the checks below
        // show that a change overwrites them from the account and the settings.
        db().exec("INSERT INTO Bank (RekID, NamaBank, SaldoAwal, SaldoAkhir, KodeAcc, KodePerusahaan, KodeCabang, "
                  "Keterangan) VALUES ('004', 'Old', 1, ?, ?, 'XX', 'YY', 'kept')",
                  {oldSaldo, oldAcc});
        // The seeded month row holds 50 and 60, so the expected rows show which side the save
        // rewrote.
        if (monthRowThere)
            db().exec("INSERT INTO BankSaldo (Bulan, Tahun, RekID, SaldoAwal, SaldoAkhir) VALUES (3, 2024, '004', 50, 60)");
        BankStore store(db());
        BankStore::Account a = account("004", newSaldo, newAcc);
        a.keterangan = QStringLiteral("kept");
        QCOMPARE(store.RekamData2(a, settings(ledger)), BankStore::SaveResult::Saved);
        const auto stored = store.find("004");
        QCOMPARE(stored->namaBank, QStringLiteral("BCA'S"));
        QCOMPARE(qRound64(stored->saldoAkhir * 100), qRound64(newSaldo * 100));
        QCOMPARE(stored->kodeAcc, storedAcc);
        QCOMPARE(stored->kodePerusahaan, QStringLiteral("01")); // the saving user's company and branch
        QCOMPARE(stored->kodeCabang, QStringLiteral("02"));
        QCOMPARE(stored->keterangan, QStringLiteral("kept"));
        QCOMPARE(journal(db()), lines);
        QCOMPARE(months(db(), "004"), monthRows);
        if (!lines.isEmpty()) {
            // One id for the pair, the memo naming the account.
            QCOMPARE(count(db(), "SELECT COUNT(DISTINCT JurnalID) FROM Jurnal"), 1);
            QCOMPARE(Db::toText(db().scalar("SELECT Memo FROM Jurnal")),
                     QStringLiteral("Reverser Journal, Update Cash/Bank (004-BCA'S)"));
        }
    }

    void autoPostingPostsAtOnce()
    {
        // Balances for period 032024 are taken before any save, so the changes below are measured
        // against the chart as loaded.
        const auto before = balances(db(), "032024");
        BankStore store(db());
        QCOMPARE(store.RekamData(account("004", 250), settings(true, true)), BankStore::SaveResult::Saved);
        // With AutoPosting, the opening line is posted at once. The expected changes show 250.00
        // on 1112 and the same amount on the header accounts 1110, 1100 and 1000.
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Jurnal WHERE Posting = ?", {true}), 1);
        QCOMPARE(changes(before, balances(db(), "032024")),
                 (QStringList{"1000:+25000", "1100:+25000", "1110:+25000", "1112:+25000"}));
        BankStore::Account changed = account("004", 300, "1111");
        // The pair for this change is D 1111 30000 and C 1112 25000. Measured from before, 1112
        // nets back to zero and drops out of the list, while 1111 and the headers show +300.00.
        QCOMPARE(store.RekamData2(changed, settings(true, true)), BankStore::SaveResult::Saved);
        // No line is left unposted, so the reversing pair was posted as well as the opening line.
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Jurnal WHERE Posting = ?", {false}), 0);
        // 250 moved from 1112 to 1111 and 50 more on 1111.
        QCOMPARE(changes(before, balances(db(), "032024")),
                 (QStringList{"1000:+30000", "1100:+30000", "1110:+30000", "1111:+30000"}));
    }

    // A statement that fails in the middle of a save asks Retry or Cancel;
    // Cancel leaves nothing of the save behind.
    void failureMidSaveLeavesNothing_data()
    {
        // Each row runs one of the two save paths, RekamData for a new account and RekamData2 for
        // a changed one.
        QTest::addColumn<bool>("change");
        QTest::newRow("new account") << false;
        QTest::newRow("changed account") << true;
    }
    void failureMidSaveLeavesNothing()
    {
        QFETCH(bool, change);
        if (change)
            db().exec("INSERT INTO Bank (RekID, NamaBank, SaldoAkhir, KodeAcc) VALUES ('004', 'Old', 80, '1111')");
        db().exec("DROP TABLE BankSaldo"); // the month row, written last, cannot be written
        BankStore store(db());
        const auto result = change ? store.RekamData2(account("004", 250), settings(true))
                                   : store.RekamData(account("004", 250), settings(true));
        // One failure produces exactly one Retry/Cancel prompt, and the save reports Aborted.
        QCOMPARE(result, BankStore::SaveResult::Aborted);
        QCOMPARE((*m_prompts)->asked.size(), 1);
        QCOMPARE((*m_prompts)->asked[0].buttons, Prompter::RetryCancel);
        // The journal line written before the failed month row is gone too, so the whole save is
        // undone together.
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Jurnal"), 0);
        if (change) {
            // The changed row still holds its old name and balance.
            QCOMPARE(store.find("004")->namaBank, QStringLiteral("Old"));
            QCOMPARE(qRound64(store.find("004")->saldoAkhir), 80);
        } else {
            QVERIFY(!store.exists("004"));
        }
    }

    // The proposal is the highest code read as a number, plus one, padded to three digits. It may
    // grow past three digits: 999 gives "1000". "1000" beats "999" because codes are compared as
    // numbers, a typed "7" counts as 7 and gives "008", and codes that are not numbers are
    // ignored.
    void proposal_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("next");
        QTest::newRow("empty table") << QStringList{} << "001";
        QTest::newRow("past a nine") << QStringList{"001", "009"} << "010";
        QTest::newRow("past 999") << QStringList{"998", "999"} << "1000";
        QTest::newRow("after 1000, by number not text") << QStringList{"999", "1000"} << "1001";
        QTest::newRow("a short typed code") << QStringList{"002", "7"} << "008";
        QTest::newRow("a code that is not a number") << QStringList{"003", "A01", "KAS"} << "004";
        QTest::newRow("only codes that are not numbers") << QStringList{"A01"} << "001";
    }
    void proposal()
    {
        QFETCH(QStringList, codes);
        QFETCH(QString, next);
        // The table is cleared first, since the test database already holds rows such as K01 that
        // would change the proposal.
        db().exec("DELETE FROM Bank");
        for (const QString &c : codes)
            db().exec("INSERT INTO Bank (RekID, NamaBank) VALUES (?, 'x')", {c});
        QCOMPARE(BankStore(db()).NomorKode(), next);
    }

    // With the ledger on, BANK and CASH accounts need a known, non-header asset account. CREDIT
    // CARD also accepts a liability. With the ledger off, no account is checked.
    void accountRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("kodeAcc");
        QTest::addColumn<bool>("ledger");
        QTest::addColumn<bool>("saved");
        QTest::newRow("a header account") << "BANK" << "1110" << true << false;
        QTest::newRow("an unknown account") << "BANK" << "1999" << true << false;
        QTest::newRow("no account") << "CASH" << "" << true << false;
        QTest::newRow("a liability for a bank") << "BANK" << "2110" << true << false;
        QTest::newRow("an expense account") << "CASH" << "6100" << true << false;
        QTest::newRow("a liability for a credit card") << "CREDIT CARD" << "2110" << true << true;
        QTest::newRow("an asset for a credit card") << "CREDIT CARD" << "1111" << true << true;
        QTest::newRow("without the ledger anything goes") << "BANK" << "1110" << false << true;
    }
    void accountRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, kodeAcc);
        QFETCH(bool, ledger);
        QFETCH(bool, saved);
        BankStore store(db());
        BankStore::Account a = account("004", 10, kodeAcc);
        a.jenisRek = kind;
        QCOMPARE(store.RekamData(a, settings(ledger)),
                 saved ? BankStore::SaveResult::Saved : BankStore::SaveResult::AccountRefused);
        QCOMPARE(store.exists("004"), saved);
        // A separate existing row 005 on 1111 runs the same account through the change path.
        db().exec("INSERT INTO Bank (RekID, NamaBank, KodeAcc) VALUES ('005', 'x', '1111')");
        a.rekId = QStringLiteral("005");
        QCOMPARE(store.RekamData2(a, settings(ledger)),
                 saved ? BankStore::SaveResult::Saved : BankStore::SaveResult::AccountRefused);
        // The account is replaced only when the save succeeds with the ledger on. A refusal, or
        // the ledger being off, leaves 1111.
        QCOMPARE(store.find("005")->kodeAcc, saved && ledger ? kodeAcc : QStringLiteral("1111"));
        // A refused save writes no journal line on either path.
        if (!saved)
            QCOMPARE(count(db(), "SELECT COUNT(*) FROM Jurnal"), 0);
    }

    // Any SaldoAkhir other than zero refuses the delete, a single cent or a negative amount alike.
    // So does any receipt, payment or bank journal naming the code, or a month row with an amount.
    // Month rows that are all zero do not block the delete and are removed with the account.
    void deleteRefusals_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("result");
        const int inUse = int(BankStore::DeleteResult::InUse), deleted = int(BankStore::DeleteResult::Deleted);
        QTest::newRow("a balance of a cent") << "UPDATE Bank SET SaldoAkhir = 0.01 WHERE RekID = '004'" << inUse;
        QTest::newRow("a negative balance") << "UPDATE Bank SET SaldoAkhir = -5 WHERE RekID = '004'" << inUse;
        QTest::newRow("a receipt") << "INSERT INTO BKM (NoBKM, RekID) VALUES ('R1', '004')" << inUse;
        QTest::newRow("a payment") << "INSERT INTO BKK (NoBKK, RekID) VALUES ('P1', '004')" << inUse;
        QTest::newRow("a bank journal") << "INSERT INTO JurnalBank (JurnalID, RekID) VALUES ('J1', '004')" << inUse;
        QTest::newRow("a month row with an amount")
            << "INSERT INTO BankSaldo (Bulan, Tahun, RekID, SaldoAwal, SaldoAkhir) VALUES (1, 2024, '004', 0, 3)" << inUse;
        QTest::newRow("empty month rows go with it")
            << "INSERT INTO BankSaldo (Bulan, Tahun, RekID, SaldoAwal, SaldoAkhir) VALUES (1, 2024, '004', 0, 0)"
            << deleted;
        QTest::newRow("nothing names it") << "" << deleted;
    }
    void deleteRefusals()
    {
        QFETCH(QString, setup);
        QFETCH(int, result);
        db().exec("INSERT INTO Bank (RekID, NamaBank, SaldoAkhir) VALUES ('004', 'x', 0)");
        if (!setup.isEmpty())
            db().exec(setup);
        BankStore store(db());
        // deletable() and remove() must give the same answer for the same state.
        QCOMPARE(int(store.deletable("004")), result);
        QCOMPARE(int(store.remove("004")), result);
        const bool gone = result == int(BankStore::DeleteResult::Deleted);
        QCOMPARE(store.exists("004"), !gone);
        if (gone)
            QCOMPARE(count(db(), "SELECT COUNT(*) FROM BankSaldo WHERE RekID = '004'"), 0);
        // A second remove reports NotFound once the account is gone, or InUse again when it was
        // refused.
        QCOMPARE(store.remove("004"), gone ? BankStore::DeleteResult::NotFound : BankStore::DeleteResult::InUse);
        // Neither a refused nor a finished delete writes to the journal.
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Jurnal"), 0);
    }

    // Criterion 0 matches codes containing the value, and criterion 1 matches names without regard
    // to case. Results come back sorted by name: BCA BANK (010), MANDIRI BANK (001), PETTY CASH
    // (K01), RUDI (020). A blank value returns every row. "%" matches only the name that contains
    // it.
    void search_data()
    {
        QTest::addColumn<int>("criterion");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("codes holding 0, by name") << 0 << "0" << QStringList{"010", "001", "K01", "020"};
        QTest::newRow("codes holding 1, by name") << 0 << "1" << QStringList{"010", "001", "K01"};
        QTest::newRow("a blank value: all, by name") << 0 << " " << QStringList{"010", "001", "K01", "020"};
        QTest::newRow("names, whatever the case") << 1 << "bank" << QStringList{"010", "001", "020"};
        QTest::newRow("a wildcard is a plain character") << 1 << "%" << QStringList{"020"};
        QTest::newRow("an apostrophe") << 1 << "'s" << QStringList{"020"};
    }
    void search()
    {
        QFETCH(int, criterion);
        QFETCH(QString, value);
        QFETCH(QStringList, codes);
        db().exec("INSERT INTO Bank (RekID, NamaBank) VALUES ('001', 'MANDIRI BANK')");
        db().exec("INSERT INTO Bank (RekID, NamaBank) VALUES ('010', 'BCA BANK')");
        db().exec("INSERT INTO Bank (RekID, NamaBank) VALUES ('020', 'RUDI 100% BANK''S')");
        // K01 is already in the test database. Renaming it PETTY CASH fixes its place in the name
        // order and keeps it out of the "bank" search.
        db().exec("UPDATE Bank SET NamaBank = 'PETTY CASH' WHERE RekID = 'K01'");
        QStringList got;
        for (const auto &a : BankStore(db()).search(criterion, value))
            got << a.rekId;
        QCOMPARE(got, codes);
    }
};

QTEST_MAIN(TestBankStore)
#include "tst_bankstore.moc"
