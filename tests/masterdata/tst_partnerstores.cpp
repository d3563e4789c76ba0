// LUMERAK_BOTH_ENGINES
// Customers, vendors and customer categories: what a new and a changed
// partner write with the ledger in use and without it (the row, the opening
// line or the reversing pair on the partner's own side, ids, month rows,
// posting under AutoPosting), a failure in the middle of a save, code
// proposals past five digits, refused accounts, names, managers and terms,
// delete refusals, searches with wildcards and apostrophes, and categories.
#include "masterdata/CustomerStore.h"
#include "masterdata/JenisCustomerStore.h"
#include "masterdata/SupplierStore.h"
#include "tests/ledger/SmallChart.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Builds the save settings shared by every save in these tests. The fixed date, company "01" and
// branch "02" are the values later read back from TglJurnal, KodePerusahaan and KodeCabang.
// autoPosting defaults to false, so journal lines stay unposted unless a test asks for posting.
PartnerRecord::Settings settings(bool ledger, bool autoPosting = false)
{
    PartnerRecord::Settings s;
    s.ledgerInUse = ledger;
    // Uses the same chart context that init loads, so the account checks a save makes find the
    // accounts 1120, 2110 and their headers.
    s.journal.ledger = chartContext(QStringLiteral("07"));
    s.journal.autoPosting = autoPosting;
    // A fixed date keeps TglJurnal predictable. The expected month rows are 3/2024, which matches
    // both this date and the '032024' period that init writes to GlobalKons.
    s.journal.today = QDate(2024, 3, 18);
    s.kodePerusahaan = QStringLiteral("01");
    s.kodeCabang = QStringLiteral("02");
    return s;
}

// Builds a customer whose SaldoAwal is always 2000, whatever saldo is passed. newPartner uses this
// to show that only SaldoAkhir follows the balance argument. The apostrophe in the name is carried
// into the journal memo and checked there.
CustomerStore::Customer customer(const QString &code, double saldo, const QString &acc = QStringLiteral("1120"))
{
    CustomerStore::Customer c;
    c.kodeCus = code;
    c.namaCus = QStringLiteral("ACME O'HARA");
    c.alamat1 = QStringLiteral("Jl. Satu");
    c.kota = QStringLiteral("acme@example.com");
    // A fractional discount; newPartner expects a customer to keep 2.5 while a vendor's value is
    // cut to a whole number.
    c.nDis = 2.5;
    c.nwDis = 10;
    c.nJTP = 30;
    c.creditLimit = 5000;
    c.saldoAwal = 2000;
    c.saldoAkhir = saldo;
    c.kodeAcc = acc;
    c.jenisCus = QStringLiteral("RET");
    c.langganan = true;
    c.cardNumber = QStringLiteral("CARD-1");
    return c;
}

// Builds a vendor with SaldoAwal fixed at 100, so the stored beginning balance can be told apart
// from the saldo argument.
SupplierStore::Vendor vendor(const QString &code, double saldo, const QString &acc = QStringLiteral("2110"))
{
    SupplierStore::Vendor v;
    v.kodeSup = code;
    v.namaSup = QStringLiteral("PT PEMASOK'S");
    v.alamat1 = QStringLiteral("Jl. Dua");
    // 2.9 rather than 2.5: a cut to a whole number gives the expected 2.0, while rounding would
    // give 3, so the two can be told apart.
    v.nDis = 2.9;
    v.nwDis = 10;
    v.nJTP = 30;
    v.saldoAwal = 100;
    v.saldoAkhir = saldo;
    v.kodeAcc = acc;
    return v;
}

bool isCustomer(const QString &kind) { return kind == QLatin1String("customer"); }

// A new or changed partner of either kind, saved through its store.
int saveNew(Db &db, const QString &kind, const QString &code, double saldo, const QString &acc,
            const PartnerRecord::Settings &s, QString *id = nullptr)
{
    // Casts the store's result to int so customer and vendor outcomes compare alike; 0 is success
    // throughout these tests. id receives the journal id and is left empty when no journal line is
    // written.
    if (isCustomer(kind))
        return int(CustomerStore(db).RekamData(customer(code, saldo, acc), s, id));
    return int(SupplierStore(db).RekamData(vendor(code, saldo, acc), s, id));
}

// RekamData2 is the path for an existing partner. It takes no id argument, so changedPartner finds
// the journal only through the Jurnal table.
int saveChange(Db &db, const QString &kind, const QString &code, double saldo, const QString &acc,
               const PartnerRecord::Settings &s)
{
    if (isCustomer(kind))
        return int(CustomerStore(db).RekamData2(customer(code, saldo, acc), s));
    return int(SupplierStore(db).RekamData2(vendor(code, saldo, acc), s));
}

// Gives the table prefix for both the partner table and its month table: "%1Saldo" becomes
// CustomerSaldo or SupplierSaldo.
QString table(const QString &kind) { return isCustomer(kind) ? QStringLiteral("Customer") : QStringLiteral("Supplier"); }
QString codeColumn(const QString &kind) { return isCustomer(kind) ? QStringLiteral("KodeCus") : QStringLiteral("KodeSup"); }

// Every journal line as "type account side cents", in the order written.
QStringList journal(Db &db)
{
    // The journal rows come out in ID order, so the expected lists also check which line is
    // written first, for example D before C for a customer pair.
    QStringList out;
    QSqlQuery q = db.query(QStringLiteral("SELECT TipeNoBukti, KodeAcc, DK, Jumlah FROM Jurnal ORDER BY ID"));
    // Amounts become whole cents, so no double is compared: 1500.0 prints as 150000 and -40 as
    // -4000. The cents go in a separate arg call because the three-argument overload takes strings
    // only.
    while (q.next())
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(Db::toText(q.value(0)), Db::toText(q.value(1)), Db::toText(q.value(2)))
                   .arg(qRound64(Db::toDouble(q.value(3)) * 100));
    return out;
}

// The month rows of a partner as "month/year awal akhir" in cents.
QStringList months(Db &db, const QString &kind, const QString &code)
{
    QStringList out;
    // Month rows are read for one partner code, bound as a parameter, and sorted by year and then
    // month. Any row already seeded for that code is read as well.
    QSqlQuery q = db.query(QStringLiteral("SELECT Bulan, Tahun, SaldoAwal, SaldoAkhir FROM %1Saldo WHERE %2 = ? "
                                          "ORDER BY Tahun, Bulan")
                               .arg(table(kind), codeColumn(kind)),
                           {code});
    while (q.next())
        out << QStringLiteral("%1/%2 %3 %4")
                   .arg(q.value(0).toInt())
                   .arg(q.value(1).toInt())
                   .arg(qRound64(Db::toDouble(q.value(2)) * 100))
                   .arg(qRound64(Db::toDouble(q.value(3)) * 100));
    return out;
}

// Returns the first column of the first row as a count. Most tests use it with COUNT queries.
qint64 count(Db &db, const QString &sql, const QVariantList &values = {})
{
    return db.scalar(sql, values).toLongLong();
}

QString text(Db &db, const QString &sql, const QVariantList &values = {})
{
    return Db::toText(db.scalar(sql, values));
}

} // namespace

// Every test function runs on a fresh database and a fresh prompter, which init creates and
// cleanup destroys. No test sees rows left by another.
class TestPartnerStores : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TestDatabase> m_t;
    // Holds the scripted prompter for the test. failureMidSaveLeavesNothing reads its list of
    // asked prompts through operator->.
    std::unique_ptr<PrompterScope> m_prompts;
    Db &db() { return m_t->db(); }

private slots:
    // The prompter scope is created before the database and released after it in cleanup, so it
    // exists for the whole life of the database.
    void init()
    {
        m_prompts = std::make_unique<PrompterScope>();
        m_t = std::make_unique<TestDatabase>();
        // A database reported as unavailable skips the test instead of failing it. Any other setup
        // error fails at the QVERIFY2 below.
        if (m_t->unavailable())
            QSKIP(qPrintable(m_t->error()));
        QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
        // Loads the small chart under context "07", the same context settings() passes, so journal
        // lines and account checks use these accounts.
        loadSmallChart(db(), chartContext(QStringLiteral("07")));
        db().exec("UPDATE GlobalKons SET Kode = '032024' WHERE NoUrut = '10'"); // the books' active period
        // Employee K001 exists so that the refusals table can accept K001 as a manager and refuse
        // K999.
        db().exec("INSERT INTO Karyawan (Kode, Nama, Jabatan) VALUES ('K001', 'Rina', 'Sales')");
    }
    void cleanup()
    {
        m_t.reset();
        m_prompts.reset();
    }

    // Each row gives the partner kind, whether the ledger is in use, the balance, the account
    // expected to be stored, the expected journal lines and the expected month rows, all in cents.
    void newPartner_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("ledger");
        QTest::addColumn<double>("saldo");
        QTest::addColumn<QString>("storedAcc");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("monthRows");
        QTest::newRow("customer: the opening line on the debit side")
            << "customer" << true << 1500.0 << "1120" << QStringList{"OPENING BALANCES 1120 D 150000"}
            << QStringList{"3/2024 150000 150000"};
        // A customer with a zero balance still gets a month row of 0 but no journal line. The
        // vendor row further down shows that a vendor writes no month row in the same case.
        QTest::newRow("customer, balance 0: no line, a month row of 0")
            << "customer" << true << 0.0 << "1120" << QStringList{} << QStringList{"3/2024 0 0"};
        // A negative balance is not moved to the other side; it is written as a negative debit.
        QTest::newRow("customer, a negative balance: a negative debit")
            << "customer" << true << -40.0 << "1120" << QStringList{"OPENING BALANCES 1120 D -4000"}
            << QStringList{"3/2024 -4000 -4000"};
        // With the ledger off the account is stored empty, and neither a journal line nor a month
        // row is written.
        QTest::newRow("customer, ledger off: the row only, no account")
            << "customer" << false << 1500.0 << "" << QStringList{} << QStringList{};
        QTest::newRow("vendor: a payable opens on the credit side")
            << "vendor" << true << 750.0 << "2110" << QStringList{"OPENING BALANCES 2110 C 75000"}
            << QStringList{"3/2024 75000 75000"};
        // Unlike a customer, a vendor with a zero balance gets no month row at all.
        QTest::newRow("vendor, balance 0: no line, no month row")
            << "vendor" << true << 0.0 << "2110" << QStringList{} << QStringList{};
        QTest::newRow("vendor, ledger off: the row only, no account")
            << "vendor" << false << 750.0 << "" << QStringList{} << QStringList{};
    }
    void newPartner()
    {
        QFETCH(QString, kind);
        QFETCH(bool, ledger);
        QFETCH(double, saldo);
        QFETCH(QString, storedAcc);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, monthRows);
        // The same code is saved twice below, first as a new partner and then as a duplicate.
        const QString code = isCustomer(kind) ? QStringLiteral("C.00007") : QStringLiteral("V.00007");
        const QString acc = isCustomer(kind) ? QStringLiteral("1120") : QStringLiteral("2110");
        QString id;
        QCOMPARE(saveNew(db(), kind, code, saldo, acc, settings(ledger), &id), 0);
        // A shared " FROM table WHERE code = ?" suffix, reused for each column read below.
        const QString where = QStringLiteral(" FROM %1 WHERE %2 = ?").arg(table(kind), codeColumn(kind));
        QCOMPARE(text(db(), "SELECT KodeAcc" + where, {code}), storedAcc);
        QCOMPARE(qRound64(Db::toDouble(db().scalar("SELECT SaldoAwal" + where, {code}))),
                 isCustomer(kind) ? 2000 : 100); // the beginning balance stays in the row only
        // SaldoAkhir is compared in rounded cents, so -40.0 compares as -4000 on both sides.
        QCOMPARE(qRound64(Db::toDouble(db().scalar("SELECT SaldoAkhir" + where, {code})) * 100), qRound64(saldo * 100));
        QCOMPARE(text(db(), "SELECT KodeCabang" + where, {code}), QStringLiteral("02"));
        // A vendor's discount is cut down to a whole number; a customer's stays.
        QCOMPARE(Db::toDouble(db().scalar("SELECT nDis" + where, {code})), isCustomer(kind) ? 2.5 : 2.0);
        QCOMPARE(journal(db()), lines);
        QCOMPARE(months(db(), kind, code), monthRows);
        // The out-id is filled exactly when a journal line was written.
        QCOMPARE(id.isEmpty(), lines.isEmpty());
        if (!lines.isEmpty()) {
            // The expected journal id for the first entry in a fresh database.
            QCOMPARE(id, QStringLiteral("000000000107"));
            // Checks the single opening line. NoRef holds the partner code, the memo carries code
            // and name, Posting stays false with autoPosting off, and Periode matches the active
            // period.
            QSqlQuery q = db().query("SELECT NoRef, NamaAcc, Memo, Posting, TglJurnal, Bulan, Tahun, Periode FROM Jurnal");
            QVERIFY(q.next());
            QCOMPARE(Db::toText(q.value(0)), code);
            QCOMPARE(Db::toText(q.value(1)), QStringLiteral("Account ") + acc);
            QCOMPARE(Db::toText(q.value(2)), isCustomer(kind)
                                                 ? QStringLiteral("Begining Balance A/R Customer (C.00007-ACME O'HARA)")
                                                 : QStringLiteral("Begining Balance, Vendor Debt-(V.00007-PT PEMASOK'S)"));
            QVERIFY(!Db::toBool(q.value(3)));
            QCOMPARE(Db::toDate(q.value(4)), QDate(2024, 3, 18));
            QCOMPARE(Db::toText(q.value(7)), QStringLiteral("032024"));
        }
        // A second new partner of the same code is refused and writes nothing.
        QCOMPARE(saveNew(db(), kind, code, 1, acc, settings(ledger)),
                 isCustomer(kind) ? int(CustomerStore::SaveResult::Duplicate) : int(SupplierStore::SaveResult::Duplicate));
        // The refused duplicate must leave the journal exactly as the first save wrote it.
        QCOMPARE(journal(db()), lines);
    }

    // oldSaldo and oldAcc seed the stored row. monthRowThere seeds a March 2024 month row of
    // 50/60. storedAcc, lines and monthRows are the expectations after the change.
    void changedPartner_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("ledger");
        QTest::addColumn<double>("oldSaldo");
        QTest::addColumn<QString>("oldAcc");
        QTest::addColumn<double>("newSaldo");
        QTest::addColumn<QString>("newAcc");
        QTest::addColumn<bool>("monthRowThere");
        QTest::addColumn<QString>("storedAcc");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("monthRows");
        // Every line of a change carries this type, printed before account, side and cents.
        const QString rj = QStringLiteral("REVERSING JOURNALS ");
        // A customer change always debits the new balance on the new account and credits the
        // stored balance on the stored account, even when both are equal. The seeded month row
        // keeps its SaldoAwal of 50 and takes the new SaldoAkhir of 1000.
        QTest::newRow("customer: nothing changed still writes the pair")
            << "customer" << true << 1000.0 << "1120" << 1000.0 << "1120" << true << "1120"
            << QStringList{rj + "1120 D 100000", rj + "1120 C 100000"} << QStringList{"3/2024 5000 100000"};
        // The debit goes to the new account 1120 and the credit to the stored account 1130, moving
        // the whole balance between them.
        QTest::newRow("customer: the account moves")
            << "customer" << true << 1000.0 << "1130" << 1000.0 << "1120" << true << "1120"
            << QStringList{rj + "1120 D 100000", rj + "1130 C 100000"} << QStringList{"3/2024 5000 100000"};
        // A zero new balance drops the debit, and only the stored 1000 is credited.
        QTest::newRow("customer: to 0, the credit line alone")
            << "customer" << true << 1000.0 << "1120" << 0.0 << "1120" << true << "1120"
            << QStringList{rj + "1120 C 100000"} << QStringList{"3/2024 5000 0"};
        // A zero stored balance drops the credit. With no month row present, a new one is written
        // as 250/250.
        QTest::newRow("customer: from 0, the debit line alone, a new month row")
            << "customer" << true << 0.0 << "1120" << 250.0 << "1120" << false << "1120"
            << QStringList{rj + "1120 D 25000"} << QStringList{"3/2024 25000 25000"};
        // With no stored account, the credit of the stored 500 falls on the new account 1120 as
        // well.
        QTest::newRow("customer: no stored account, both lines on the new one")
            << "customer" << true << 500.0 << "" << 700.0 << "1120" << false << "1120"
            << QStringList{rj + "1120 D 70000", rj + "1120 C 50000"} << QStringList{"3/2024 70000 70000"};
        // With the ledger off the account keeps its stored 1130 and no line is written. The seeded
        // month row keeps 50/60 untouched, while SaldoAkhir in the partner row still becomes 700.
        QTest::newRow("customer, ledger off: the stored account stays")
            << "customer" << false << 500.0 << "1130" << 700.0 << "1120" << true << "1130" << QStringList{}
            << QStringList{"3/2024 5000 6000"};
        // A vendor's sides are the reverse of a customer's: the new 150 is credited first, then
        // the stored 100 is debited.
        QTest::newRow("vendor: 100 to 150, the new balance on the credit side")
            << "vendor" << true << 100.0 << "2110" << 150.0 << "2110" << true << "2110"
            << QStringList{rj + "2110 C 15000", rj + "2110 D 10000"} << QStringList{"3/2024 5000 15000"};
        // To zero with no month row present: only the debit of the stored 500 is written, and a
        // 0/0 month row is created.
        QTest::newRow("vendor: to 0, the stored balance debited alone")
            << "vendor" << true << 500.0 << "2110" << 0.0 << "2110" << false << "2110"
            << QStringList{rj + "2110 D 50000"} << QStringList{"3/2024 0 0"};
        QTest::newRow("vendor, ledger off: the stored account stays")
            << "vendor" << false << 500.0 << "2999" << 700.0 << "2110" << true << "2999" << QStringList{}
            << QStringList{"3/2024 5000 6000"};
    }
    void changedPartner()
    {
        QFETCH(QString, kind);
        QFETCH(bool, ledger);
        QFETCH(double, oldSaldo);
        QFETCH(QString, oldAcc);
        QFETCH(double, newSaldo);
        QFETCH(QString, newAcc);
        QFETCH(bool, monthRowThere);
        QFETCH(QString, storedAcc);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, monthRows);
        const QString code = QStringLiteral("P.00001");
        const QString t = table(kind), c = codeColumn(kind);
        // The row is seeded with company XX and branch YY so the test can see the save overwrite
        // both with the settings' 01 and 02.
        db().exec(QStringLiteral("INSERT INTO %1 (%2, SaldoAkhir, KodeAcc, KodePerusahaan, KodeCabang) "
                                 "VALUES (?, ?, ?, 'XX', 'YY')").arg(t, c),
                  {code, oldSaldo, oldAcc});
        if (monthRowThere)
            db().exec(QStringLiteral("INSERT INTO %1Saldo (Bulan, Tahun, %2, SaldoAwal, SaldoAkhir) "
                                     "VALUES (3, 2024, ?, 50, 60)").arg(t, c),
                      {code});
        QCOMPARE(saveChange(db(), kind, code, newSaldo, newAcc, settings(ledger)), 0);
        const QString where = QStringLiteral(" FROM %1 WHERE %2 = ?").arg(t, c);
        QCOMPARE(text(db(), "SELECT KodeAcc" + where, {code}), storedAcc);
        QCOMPARE(qRound64(Db::toDouble(db().scalar("SELECT SaldoAkhir" + where, {code})) * 100), qRound64(newSaldo * 100));
        // The saving user's company and branch.
        QCOMPARE(text(db(), "SELECT KodePerusahaan" + where, {code}), QStringLiteral("01"));
        QCOMPARE(text(db(), "SELECT KodeCabang" + where, {code}), QStringLiteral("02"));
        QCOMPARE(journal(db()), lines);
        QCOMPARE(months(db(), kind, code), monthRows);
        if (!lines.isEmpty()) {
            // All lines of the pair belong to one journal entry.
            QCOMPARE(count(db(), "SELECT COUNT(DISTINCT JurnalID) FROM Jurnal"), 1);
            QCOMPARE(count(db(), "SELECT COUNT(*) FROM Jurnal WHERE Posting = ?", {true}), 0);
            // MIN reduces the memos of the pair to a single value to compare.
            QCOMPARE(text(db(), "SELECT MIN(Memo) FROM Jurnal"),
                     isCustomer(kind) ? QStringLiteral("Reverser Journal, Update Customer (P.00001-ACME O'HARA)")
                                      : QStringLiteral("Reverser Journal, Update Vendor Balance (P.00001-PT PEMASOK'S)"));
        }
    }

    // Under AutoPosting the opening line and the pair reach the ledger at once,
    // a receivable raising its asset account, a payable its liability account.
    void autoPostingPostsAtOnce()
    {
        // balances and changes come from the small chart support. The expected lists name each
        // account whose balance moved and by how many cents. Header accounts 1000 and 1100 move
        // together with 1120, and 2000 and 2100 with 2110.
        const auto before = balances(db(), "032024");
        QCOMPARE(saveNew(db(), "customer", "C.00001", 1500, "1120", settings(true, true)), 0);
        QCOMPARE(saveNew(db(), "vendor", "V.00001", 750, "2110", settings(true, true)), 0);
        QCOMPARE(changes(before, balances(db(), "032024")),
                 (QStringList{"1000:+150000", "1100:+150000", "1120:+150000", "2000:+75000", "2100:+75000",
                              "2110:+75000"}));
        // The account moves from 1120 to 1111 and the balance drops from 1500 to 1000. Crediting
        // 1500 back off 1120 leaves it at 0, so it drops out of the list, while 1111 and its
        // headers show +1000.
        QCOMPARE(saveChange(db(), "customer", "C.00001", 1000, "1111", settings(true, true)), 0);
        // The vendor goes from 750 to 1000: credit 1000, debit 750, net +250. That brings the
        // change since the snapshot to +1000 on 2110 and its headers.
        QCOMPARE(saveChange(db(), "vendor", "V.00001", 1000, "2110", settings(true, true)), 0);
        // Every line written under AutoPosting, including the opening lines, is already posted.
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Jurnal WHERE Posting = ?", {false}), 0);
        // 1500 moved off 1120, 1000 onto 1111; the payable grew to 1000.
        QCOMPARE(changes(before, balances(db(), "032024")),
                 (QStringList{"1000:+100000", "1100:+100000", "1110:+100000", "1111:+100000",
                              "2000:+100000", "2100:+100000", "2110:+100000"}));
    }

    // A statement that fails in the middle of a save asks Retry or Cancel;
    // Cancel leaves nothing of the save behind.
    void failureMidSaveLeavesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("change");
        QTest::newRow("new customer") << "customer" << false;
        QTest::newRow("changed customer") << "customer" << true;
        QTest::newRow("new vendor") << "vendor" << false;
        QTest::newRow("changed vendor") << "vendor" << true;
    }
    void failureMidSaveLeavesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(bool, change);
        const QString t = table(kind), c = codeColumn(kind);
        // The stored row of 80 on account 1130 is the state that a cancelled change must leave as
        // it was.
        if (change)
            db().exec(QStringLiteral("INSERT INTO %1 (%2, SaldoAkhir, KodeAcc) VALUES ('P.00001', 80, '1130')").arg(t, c));
        db().exec(QStringLiteral("DROP TABLE %1Saldo").arg(t)); // the month row, written last, cannot be written
        const QString acc = isCustomer(kind) ? QStringLiteral("1120") : QStringLiteral("2110");
        // Both save paths are run against the same missing month table.
        const int result = change ? saveChange(db(), kind, "P.00001", 250, acc, settings(true))
                                  : saveNew(db(), kind, "P.00001", 250, acc, settings(true));
        // A cancel is reported as Aborted, not as success.
        QCOMPARE(result, isCustomer(kind) ? int(CustomerStore::SaveResult::Aborted) : int(SupplierStore::SaveResult::Aborted));
        // Exactly one prompt is expected, offering Retry and Cancel; the scripted answer ends the
        // save.
        QCOMPARE((*m_prompts)->asked.size(), 1);
        QCOMPARE((*m_prompts)->asked[0].buttons, Prompter::RetryCancel);
        // An empty Jurnal shows that journal lines written before the failing month-row statement
        // were undone as well.
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Jurnal"), 0);
        const QString where = QStringLiteral(" FROM %1 WHERE %2 = 'P.00001'").arg(t, c);
        if (change) {
            QCOMPARE(qRound64(Db::toDouble(db().scalar("SELECT SaldoAkhir" + where))), 80);
            QCOMPARE(text(db(), "SELECT KodeAcc" + where), QStringLiteral("1130"));
        } else {
            QCOMPARE(count(db(), "SELECT COUNT(*)" + where), 0);
        }
    }

    // Each row seeds partner codes and gives the code the store should propose next.
    void proposals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("next");
        QTest::newRow("first customer") << "customer" << QStringList{} << "C.00001";
        // The highest numbered code plus one, kept at five digits: C.00041 and C.00009 give
        // C.00042.
        QTest::newRow("customers past a nine") << "customer" << QStringList{"C.00041", "C.00009"} << "C.00042";
        // Past 99999 the number grows to six digits instead of wrapping.
        QTest::newRow("customers past five digits") << "customer" << QStringList{"C.99999"} << "C.100000";
        // The numbers are compared as numbers: C.100000 sorts before C.99999 as text, yet the
        // proposal is C.100001.
        QTest::newRow("customers past C.100000") << "customer" << QStringList{"C.99999", "C.100000"} << "C.100001";
        // C.ABCDE, C.9 and TOKO are all ignored, so the proposal follows C.00003.
        QTest::newRow("hand-keyed customer codes do not count")
            << "customer" << QStringList{"C.00003", "C.ABCDE", "C.9", "TOKO"} << "C.00004";
        QTest::newRow("first vendor") << "vendor" << QStringList{} << "V.00001";
        QTest::newRow("vendors past five digits") << "vendor" << QStringList{"V.00041", "V.99999"} << "V.100000";
        QTest::newRow("vendors past V.100000") << "vendor" << QStringList{"V.100000", "V.99999"} << "V.100001";
    }
    void proposals()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, codes);
        QFETCH(QString, next);
        for (const QString &c : codes)
            db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table(kind), codeColumn(kind)), {c});
        QCOMPARE(isCustomer(kind) ? CustomerStore(db()).NomorKode() : SupplierStore(db()).NomorKode(), next);
    }

    // What a save refuses before anything is written.
    void refusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("ledger");
        QTest::addColumn<int>("result");
        // Short names for the two account-refusal results used in many rows below.
        const int cAcc = int(CustomerStore::SaveResult::AccountRefused), vAcc = int(SupplierStore::SaveResult::AccountRefused);
        // With the ledger in use a customer account is refused when it is a payables account, a
        // header, unknown to the chart, or empty.
        QTest::newRow("customer: a payables account") << "customer" << "acc" << "2110" << true << cAcc;
        QTest::newRow("customer: a header account") << "customer" << "acc" << "1100" << true << cAcc;
        QTest::newRow("customer: an unknown account") << "customer" << "acc" << "1999" << true << cAcc;
        QTest::newRow("customer: no account") << "customer" << "acc" << "" << true << cAcc;
        // The same header 1100 is accepted when the ledger is off, since the account is then not
        // checked against the chart.
        QTest::newRow("customer: without the ledger any account") << "customer" << "acc" << "1100" << false << 0;
        // A name of blanks counts as no name.
        QTest::newRow("customer: no name") << "customer" << "name" << "  " << true
                                           << int(CustomerStore::SaveResult::NoName);
        QTest::newRow("customer: a manager who is no employee") << "customer" << "manager" << "K999" << true
                                                                << int(CustomerStore::SaveResult::ManagerRefused);
        QTest::newRow("customer: an employee as manager") << "customer" << "manager" << "K001" << true << 0;
        // 40000 days lies beyond the range termDays accepts, which termTexts below also shows.
        QTest::newRow("customer: 40000 days") << "customer" << "days" << "40000" << true
                                              << int(CustomerStore::SaveResult::BadTerms);
        QTest::newRow("vendor: a receivable account") << "vendor" << "acc" << "1120" << true << vAcc;
        QTest::newRow("vendor: a header account") << "vendor" << "acc" << "2100" << true << vAcc;
        QTest::newRow("vendor: without the ledger any account") << "vendor" << "acc" << "2100" << false << 0;
        // For a vendor the "days" field is written into nwDis, as the refusals body shows.
        QTest::newRow("vendor: -40000 days") << "vendor" << "days" << "-40000" << true
                                             << int(SupplierStore::SaveResult::BadTerms);
    }
    // Each row starts from a valid partner, changes one field, and saves it as new.
    void refusals()
    {
        QFETCH(QString, kind);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, ledger);
        QFETCH(int, result);
        int got = 0;
        if (isCustomer(kind)) {
            CustomerStore::Customer c = customer("C.00001", 10);
            if (field == "acc") c.kodeAcc = value;
            if (field == "name") c.namaCus = value;
            if (field == "manager") c.accountManager = value;
            if (field == "days") c.nJTP = value.toDouble();
            got = int(CustomerStore(db()).RekamData(c, settings(ledger)));
        } else {
            SupplierStore::Vendor v = vendor("V.00001", 10);
            if (field == "acc") v.kodeAcc = value;
            if (field == "days") v.nwDis = value.toDouble();
            got = int(SupplierStore(db()).RekamData(v, settings(ledger)));
        }
        QCOMPARE(got, result);
        // A partner row exists only when the save returned 0.
        QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(table(kind))), result == 0 ? 1 : 0);
        // A refused save writes no journal line.
        if (result != 0)
            QCOMPARE(count(db(), "SELECT COUNT(*) FROM Jurnal"), 0);
    }

    // termDiscount accepts any number, while termDays also needs the rounded value to fit in a
    // signed 16-bit range: 40000 passes as a discount but not as days, and -32768 passes both.
    // Empty text and letters fail both.
    void termTexts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("discount");
        QTest::addColumn<bool>("days");
        QTest::addColumn<double>("daysValue");
        QTest::newRow("whole") << "30" << true << true << 30.0;
        // 2.5 is accepted as 3 days.
        QTest::newRow("a fraction rounds") << "2.5" << true << true << 3.0;
        QTest::newRow("empty") << "" << false << false << 0.0;
        QTest::newRow("letters") << "abc" << false << false << 0.0;
        QTest::newRow("beyond 16 bits") << "40000" << true << false << 0.0;
        QTest::newRow("the lowest") << "-32768" << true << true << -32768.0;
    }
    void termTexts()
    {
        QFETCH(QString, typed);
        QFETCH(bool, discount);
        QFETCH(bool, days);
        QFETCH(double, daysValue);
        double d = 0;
        QCOMPARE(PartnerRecord::termDiscount(typed, &d), discount);
        double n = 0;
        QCOMPARE(PartnerRecord::termDays(typed, &n), days);
        if (days)
            QCOMPARE(n, daysValue);
    }

    // Each row links the partner P.1 somewhere, or gives it a balance, and states whether deletion
    // is refused.
    void deleteRefusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("refused");
        // Any nonzero balance refuses the delete, down to a single cent and including negative
        // values.
        QTest::newRow("customer: a balance of a cent") << "customer" << "UPDATE Customer SET SaldoAkhir = 0.01" << true;
        QTest::newRow("customer: a negative balance") << "customer" << "UPDATE Customer SET SaldoAkhir = -5" << true;
        QTest::newRow("customer: an order") << "customer" << "INSERT INTO SalesOrder (NoSO, KodeCus) VALUES ('S1', 'P.1')" << true;
        QTest::newRow("customer: an invoice") << "customer" << "INSERT INTO Invoice (NoInvoice, KodeCus) VALUES ('I1', 'P.1')" << true;
        QTest::newRow("customer: a payment")
            << "customer" << "INSERT INTO InvoiceBayar (NoInvoice, KodeCus, Jumlah) VALUES ('I1', 'P.1', 5)" << true;
        QTest::newRow("customer: an other receipt") << "customer" << "INSERT INTO BKMDetail (NoBKM, KodeCus) VALUES ('R1', 'P.1')" << true;
        // A month row with a nonzero SaldoAwal is enough to refuse the delete.
        QTest::newRow("customer: a month row with an amount")
            << "customer" << "INSERT INTO CustomerSaldo (Bulan, Tahun, KodeCus, SaldoAwal, SaldoAkhir) VALUES (1, 2024, 'P.1', 3, 0)"
            << true;
        // A month row of all zeros does not block the delete, and it is removed together with the
        // customer and its vehicle rows.
        QTest::newRow("customer: vehicles and empty month rows go with it")
            << "customer" << "INSERT INTO CustomerSaldo (Bulan, Tahun, KodeCus, SaldoAwal, SaldoAkhir) VALUES (1, 2024, 'P.1', 0, 0)"
            << false;
        QTest::newRow("vendor: a negative balance") << "vendor" << "UPDATE Supplier SET SaldoAkhir = -5" << true;
        QTest::newRow("vendor: an order") << "vendor" << "INSERT INTO PO (NoPO, KodeSup) VALUES ('P1', 'P.1')" << true;
        QTest::newRow("vendor: a bill") << "vendor" << "INSERT INTO Faktur (NoFaktur, KodeSup) VALUES ('F1', 'P.1')" << true;
        QTest::newRow("vendor: a payment") << "vendor" << "INSERT INTO FakturBayar (NoFaktur, KodeSup) VALUES ('F1', 'P.1')" << true;
        // For a vendor a nonzero SaldoAkhir in a month row refuses the delete.
        QTest::newRow("vendor: a month row with an amount")
            << "vendor" << "INSERT INTO SupplierSaldo (Bulan, Tahun, KodeSup, SaldoAwal, SaldoAkhir) VALUES (1, 2024, 'P.1', 0, 2)"
            << true;
        QTest::newRow("vendor: nothing names it") << "vendor" << "" << false;
    }
    void deleteRefusals()
    {
        QFETCH(QString, kind);
        QFETCH(QString, setup);
        QFETCH(bool, refused);
        const QString t = table(kind), c = codeColumn(kind);
        // The partner starts with a zero balance, so only the setup statement decides the outcome.
        db().exec(QStringLiteral("INSERT INTO %1 (%2, SaldoAkhir) VALUES ('P.1', 0)").arg(t, c));
        // A vehicle row under code P.1 is added in every case, vendor tests included. For a vendor
        // it stays, since only a customer delete removes it.
        db().exec("INSERT INTO CustomerMotor (KodeCus, Nopol) VALUES ('P.1', 'D 1234 AB')");
        if (!setup.isEmpty())
            db().exec(setup);
        // remove is called twice. After a real delete the second call finds nothing, while a
        // refused partner stays in use.
        int deletable = 0, removed = 0, again = 0;
        if (isCustomer(kind)) {
            CustomerStore s(db());
            deletable = int(s.deletable("P.1"));
            removed = int(s.remove("P.1"));
            again = int(s.remove("P.1"));
        } else {
            SupplierStore s(db());
            deletable = int(s.deletable("P.1"));
            removed = int(s.remove("P.1"));
            again = int(s.remove("P.1"));
        }
        // Deleted 0, NotFound 1, InUse 2 in both stores.
        QCOMPARE(deletable, refused ? 2 : 0);
        QCOMPARE(removed, refused ? 2 : 0);
        QCOMPARE(again, refused ? 2 : 1);
        // A refused delete keeps the partner row; an accepted one removes it.
        QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)), refused ? 1 : 0);
        if (!refused) {
            QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM %1Saldo").arg(t)), 0);
            QCOMPARE(count(db(), "SELECT COUNT(*) FROM CustomerMotor"), isCustomer(kind) ? 0 : 1);
        } else if (isCustomer(kind)) {
            QCOMPARE(count(db(), "SELECT COUNT(*) FROM CustomerMotor"), 1);
        }
    }

    // Each row gives a search criterion, the text typed and the expected codes in the order
    // returned.
    void customerSearch_data()
    {
        QTest::addColumn<int>("criterion");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("codes");
        using C = CustomerStore::Criterion;
        // The code search ignores case: "c.0000" finds all three C. codes.
        QTest::newRow("code") << int(C::Code) << "c.0000" << QStringList{"C.00001", "C.00002", "C.00003"};
        QTest::newRow("name, any case") << int(C::Name) << "toko" << QStringList{"C.00001", "C.00003"};
        // % and _ are matched as plain characters, so "%" finds only the name that contains a
        // percent sign.
        QTest::newRow("a percent sign is plain") << int(C::Name) << "%" << QStringList{"C.00003"};
        QTest::newRow("an underscore is plain") << int(C::Name) << "_" << QStringList{"C.00002"};
        QTest::newRow("an apostrophe") << int(C::Name) << "o'h" << QStringList{"C.00002"};
        // C.00001 has no Alamat_2 and C.00002 no Alamat_1; both are still found through the city,
        // whatever its case.
        QTest::newRow("address with a missing line") << int(C::Address) << "bandung" << QStringList{"C.00001", "C.00002"};
        QTest::newRow("phone") << int(C::Phone) << "0811" << QStringList{"C.00001"};
        // 99.6 is rounded to 100, and only C.00002, with a balance of 100, is expected.
        QTest::newRow("balance rounds to a whole number") << int(C::Balance) << "99.6" << QStringList{"C.00002"};
        // Without digits the expected rows are those with balances of 100 and 0, leaving out
        // C.00001 at -1, which is what a value of 0 would give.
        QTest::newRow("balance without digits") << int(C::Balance) << "x" << QStringList{"C.00002", "C.00003"};
        // All ignores the typed text and returns customers of every branch, including one with no
        // branch.
        QTest::newRow("every customer") << int(C::All) << "whatever" << QStringList{"C.00001", "C.00002", "C.00003"};
    }
    void customerSearch()
    {
        QFETCH(int, criterion);
        QFETCH(QString, value);
        QFETCH(QStringList, codes);
        // Three customers with different NULL columns and branches; the apostrophe in the second
        // name is doubled for SQL.
        db().exec("INSERT INTO Customer (KodeCus, NamaCus, Alamat_1, Alamat_2, Kota, Telp, SaldoAkhir, KodeCabang) "
                  "VALUES ('C.00001', 'TOKO MAJU', 'Jl. A', NULL, 'Bandung', '0811-1', -1, '01')");
        db().exec("INSERT INTO Customer (KodeCus, NamaCus, Alamat_1, Kota, SaldoAkhir, KodeCabang) "
                  "VALUES ('C.00002', 'BUDI O''HARA_JR', NULL, 'BANDUNG', 100, '09')");
        db().exec("INSERT INTO Customer (KodeCus, NamaCus, SaldoAkhir) VALUES ('C.00003', 'Toko 100% Jaya', 0)");
        QStringList got;
        for (const auto &c : CustomerStore(db()).search(CustomerStore::Criterion(criterion), value))
            got << c.kodeCus;
        QCOMPARE(got, codes);
    }

    // The vendor search is given branch "02", so V.00003 in branch 03 never appears. Results come
    // in name order: ALPHA'S before ZETA.
    void vendorSearch_data()
    {
        QTest::addColumn<int>("criterion");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("codes");
        using C = SupplierStore::Criterion;
        QTest::newRow("code, the branch's only") << int(C::Code) << "v." << QStringList{"V.00002", "V.00001"};
        // "'s" would also match V.00003, but that vendor is in another branch.
        QTest::newRow("name") << int(C::Name) << "'s" << QStringList{"V.00002"};
        QTest::newRow("a percent sign is plain") << int(C::Name) << "%" << QStringList{"V.00001"};
        QTest::newRow("address with a missing line") << int(C::Address) << "jl. dua" << QStringList{"V.00001"};
        // 50 brings back V.00002 with 60, but not V.00001 with 10.
        QTest::newRow("balance") << int(C::Balance) << "50" << QStringList{"V.00002"};
        // With All the empty text is ignored, and the whole branch is returned in name order.
        QTest::newRow("all of the branch, by name") << int(C::All) << "" << QStringList{"V.00002", "V.00001"};
    }
    void vendorSearch()
    {
        QFETCH(int, criterion);
        QFETCH(QString, value);
        QFETCH(QStringList, codes);
        db().exec("INSERT INTO Supplier (KodeSup, NamaSup, Alamat_1, Alamat_2, SaldoAkhir, KodeCabang) "
                  "VALUES ('V.00001', 'ZETA 50% OFF', NULL, 'Jl. Dua', 10, '02')");
        db().exec("INSERT INTO Supplier (KodeSup, NamaSup, SaldoAkhir, KodeCabang) VALUES ('V.00002', 'ALPHA''S', 60, '02')");
        db().exec("INSERT INTO Supplier (KodeSup, NamaSup, SaldoAkhir, KodeCabang) VALUES ('V.00003', 'ALPHA''S 2', 60, '03')");
        QStringList got;
        for (const auto &v : SupplierStore(db()).search(SupplierStore::Criterion(criterion), value, "02"))
            got << v.kodeSup;
        QCOMPARE(got, codes);
    }

    // Categories: saved under "ret" and found under "RET", so a second "RET" counts as a
    // duplicate. A code of blanks is refused, and RekamData2 changes only existing codes.
    void categories()
    {
        JenisCustomerStore s(db());
        QCOMPARE(s.RekamData({"ret", "Retail"}), JenisCustomerStore::SaveResult::Saved);
        QCOMPARE(s.find("RET")->jenisCus, QStringLiteral("Retail"));
        QCOMPARE(s.RekamData({"RET", "Again"}), JenisCustomerStore::SaveResult::Duplicate);
        QCOMPARE(s.RekamData({"  ", "x"}), JenisCustomerStore::SaveResult::NoCode);
        QCOMPARE(s.RekamData({"GRS", "O'Neil Grosir"}), JenisCustomerStore::SaveResult::Saved);
        QCOMPARE(s.RekamData({"EMP", "Empty"}), JenisCustomerStore::SaveResult::Saved);
        QCOMPARE(s.RekamData2({"GRS", "Grosir"}), JenisCustomerStore::SaveResult::Saved);
        QCOMPARE(s.RekamData2({"XXX", "Nothing"}), JenisCustomerStore::SaveResult::NotFound);
        // Customers naming RET twice and GRS once make RET undeletable and give the counts
        // expected in the print.
        db().exec("INSERT INTO Customer (KodeCus, JenisCus) VALUES ('C.00001', 'RET')");
        db().exec("INSERT INTO Customer (KodeCus, JenisCus) VALUES ('C.00002', 'RET')");
        db().exec("INSERT INTO Customer (KodeCus, JenisCus) VALUES ('C.00003', 'GRS')");
        QCOMPARE(s.deletable("RET"), JenisCustomerStore::DeleteResult::InUse);
        QCOMPARE(s.remove("RET"), JenisCustomerStore::DeleteResult::InUse);
        // The print: every category with its customers, 0 for none.
        QStringList printed;
        // The print request is run straight on the database. Its columns are code, name and the
        // number of customers; rows come in code order, and a category with no customers shows 0.
        QSqlQuery q = db().query(JenisCustomerStore::printRequest().sql);
        while (q.next())
            printed << Db::toText(q.value(0)) + " " + Db::toText(q.value(1)) + " " + QString::number(q.value(2).toInt());
        QCOMPARE(printed, (QStringList{"EMP Empty 0", "GRS Grosir 1", "RET Retail 2"}));
        // EMP has no customers, so it is deleted. The second remove then reports NotFound, and two
        // categories remain.
        QCOMPARE(s.remove("EMP"), JenisCustomerStore::DeleteResult::Deleted);
        QCOMPARE(s.remove("EMP"), JenisCustomerStore::DeleteResult::NotFound);
        QCOMPARE(s.list().size(), 2);
    }
};

// Generates main() for this test class; the .moc include supplies the meta-object code its slots
// need.
QTEST_MAIN(TestPartnerStores)
#include "tst_partnerstores.moc"
