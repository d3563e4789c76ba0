// The cash windows' searches read a page at a time give the rows and the order
// of the same search read whole: cost payments, cost advances and their
// settlements, transfers, other payments and receipts, write-off requests, by
// every criterion, on books with the awkward rows (a line without a cost item,
// vouchers without a date, an advance with two receipts, numbers that tie).
// LUMERAK_BOTH_ENGINES
#include "cash/CostAdvanceStore.h"
#include "cash/CostPaymentStore.h"
#include "cash/MaterialRequestStore.h"
#include "cash/OtherPaymentStore.h"
#include "cash/OtherReceiptStore.h"
#include "cash/TransferStore.h"
#include "core/AppState.h"
#include "tests/support/SearchLines.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>
#include <algorithm>
#include <functional>

using namespace lumerak;
using namespace lumerak::test;

using Search = std::function<std::optional<VoucherKit::Query>()>;
// Registering the std::function type lets each QTest data row carry its own search builder, which
// the test calls only after the books are written.
Q_DECLARE_METATYPE(Search)

namespace {

// Vouchers of every kind, their rows written out of number order.
void books(Db &db)
{
    // Two accounts, 101 and 102; the account criteria below match text against these, so a value
    // such as "kas" or "bca" picks out one account's vouchers.
    db.exec(QStringLiteral("INSERT INTO Bank (RekID, NamaBank, NoRek, SaldoAwal, SaldoAkhir) VALUES "
                           "('101', 'KAS', '001', 0, 0), ('102', 'BANK BCA', '002', 0, 0)"));
    db.exec(QStringLiteral("INSERT INTO JenisBiaya (KodeJenisBiaya, JenisBiaya) VALUES ('K01', 'PEGAWAI')"));
    // B01 and B02 both contain "B0", so a search by item for "B0" keeps every cost line except the
    // one whose KodeBiaya is null.
    db.exec(QStringLiteral("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeJenisBiaya) VALUES "
                           "('B01', 'GAJI', 'K01'), ('B02', 'LISTRIK', 'K01')"));
    // BKK holds every paid voucher kind, told apart only by Status: 10 cost payments, 11 advances,
    // 12 and 13 settlements, 21 transfers, 14 other payments, as the searches' row counts below
    // bear out.
    const QString bkk = QStringLiteral(
        "INSERT INTO BKK (NoBKK, TglBKK, Status, RekID, KodeBiaya, KodeJenisBiaya, JumlahBiaya, Jumlah, Penerima, "
        "Keterangan, NoTarik) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // A default QVariant binds as SQL NULL, which gives the rows with no date, no cost item or no
    // linked receipt.
    const QVariant none;
    const QDate d1(2024, 3, 5), d2(2024, 3, 9);
    struct Row {
        const char *no;
        QVariant date;
        const char *status;
        const char *rek;
        QVariant biaya;
        double amount;
        const char *note;
        QVariant tarik;
    };
    // Rows are written out of number and item order, so a whole read only matches expectations
    // through its own ordering, and a paged read only matches it if its keys reproduce that
    // ordering.
    const QList<Row> rows{
        // Cost payments: a voucher of three lines, one without a cost item; lines written out of item order.
        {"C002", d2, "10", "101", QStringLiteral("B02"), 50, "SECOND", none},
        {"C001", d1, "10", "102", QStringLiteral("B02"), 30, "FIRST", none},
        {"C001", d1, "10", "102", none, 20, "FIRST", none},
        {"C001", d1, "10", "102", QStringLiteral("B01"), 10, "FIRST", none},
        {"C003", none, "10", "101", QStringLiteral("B01"), 70, "UNDATED", none},
        {"C002", d2, "10", "101", QStringLiteral("B02"), 40, "SECOND", none},
        // Advances (one with two receipts), settlements.
        {"A002", d2, "11", "101", none, 500, "ADVANCE", QStringLiteral("D002")},
        {"A001", d1, "11", "102", none, 300, "ADVANCE", QStringLiteral("D001")},
        {"S001", d2, "12", "101", QStringLiteral("B02"), 100, "SETTLED", none},
        {"S001", d2, "12", "101", QStringLiteral("B01"), 150, "SETTLED", none},
        {"S002", none, "13", "102", none, 90, "SETTLED", none},
        // Transfers, one whose deposit is missing.
        {"T002", d1, "21", "101", none, 80, "MOVED", QStringLiteral("U002")},
        {"T001", d2, "21", "102", none, 60, "MOVED", QStringLiteral("U001")},
        {"T003", none, "21", "102", none, 40, "MOVED", QStringLiteral("U404")},
        // Other payments: dates that tie, none, and two lines of one voucher.
        {"P003", d1, "14", "101", QStringLiteral("6110"), 10, "RENT", none},
        {"P001", d2, "14", "102", QStringLiteral("6120"), 20, "POWER", none},
        {"P002", d1, "14", "101", QStringLiteral("6110"), 30, "RENT", none},
        {"P002", d1, "14", "101", QStringLiteral("6120"), 35, "RENT", none},
        {"P004", none, "14", "102", QStringLiteral("6110"), 40, "UNDATED", none},
    };
    // Each line binds the same amount to JumlahBiaya and Jumlah and the same kind K01, so only
    // number, date, status, account, item, note and link differ between rows.
    for (const Row &r : rows)
        db.exec(bkk, {QLatin1String(r.no), r.date, QLatin1String(r.status), QLatin1String(r.rek), r.biaya,
                      QStringLiteral("K01"), r.amount, r.amount, QStringLiteral("STAFF"), QLatin1String(r.note), r.tarik});
    const QString bkm = QStringLiteral("INSERT INTO BKM (NoBKM, TglBKM, Status, RekID, NamaBank, Jumlah, Keterangan, "
                                       "Penyetor, NoSetor) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    struct Receipt {
        const char *no;
        QVariant date;
        const char *status;
        const char *rek;
        const char *bank;
        const char *note;
        QVariant setor;
    };
    // D002 and D003 both point at A002 through NoSetor, so that advance yields two rows; U404,
    // named by T003, is never written.
    const QList<Receipt> receipts{
        {"D001", d1, "11", "102", "", "ADVANCE", QStringLiteral("A001")},
        {"D002", d2, "11", "101", "", "ADVANCE", QStringLiteral("A002")},
        {"D003", d2, "11", "102", "", "ADVANCE", QStringLiteral("A002")},
        {"U001", d2, "21", "101", "102", "MOVED", QStringLiteral("T001")},
        {"U002", d1, "21", "102", "101", "MOVED", QStringLiteral("T002")},
        {"R003", d1, "10", "101", "", "SOLD SCRAP", none},
        {"R001", d2, "10", "102", "", "RENT IN", none},
        {"R002", none, "10", "101", "", "UNDATED", none},
        {"R004", d1, "10", "101", "", "SOLD SCRAP", none},
        {"R005", d1, "10", "101", "", "A CUSTOMER'S", none},
    };
    // Every receipt gets Jumlah 100 and the same payer, leaving number, date, status, account and
    // link as the fields the searches can tell apart.
    for (const Receipt &r : receipts)
        db.exec(bkm, {QLatin1String(r.no), r.date, QLatin1String(r.status), QLatin1String(r.rek), QLatin1String(r.bank),
                      100, QLatin1String(r.note), QStringLiteral("PAYER"), r.setor});
    // A customer's receipt is not an other receipt.
    db.exec(QStringLiteral("INSERT INTO InvoiceBayar (NoBKM, NoInvoice, KodeCus, Jumlah, TglBKM) VALUES "
                           "('R005', 'I1', 'C1', 100, ?)"),
            {d1});
    // Ket is fixed to 'OUT'; W002 and W000 have no KodeOutput, and W004 has neither date nor
    // department, to test where nulls sort.
    const QString request = QStringLiteral(
        "INSERT INTO MaterialRequest (NoReq, TglReq, KodeOutput, KodeDept, Ket, Total) VALUES (?, ?, ?, ?, 'OUT', ?)");
    db.exec(request, {QStringLiteral("W003"), d1, QStringLiteral("6201"), QStringLiteral("D1"), 30});
    db.exec(request, {QStringLiteral("W001"), d2, QStringLiteral("6202"), QStringLiteral("D2"), 10});
    db.exec(request, {QStringLiteral("W002"), d1, none, QStringLiteral("D1"), 20});
    db.exec(request, {QStringLiteral("W004"), none, QStringLiteral("6201"), none, 40});
    db.exec(request, {QStringLiteral("W000"), d2, none, none, 50});
}

// Every cell of a search's rows as text, whole or n rows a page.
QStringList lines(Db &db, const VoucherKit::Query &q, int n)
{
    QStringList out;
    // Null cells print as "<null>" so they never compare equal to empty text, such as the
    // receipts' blank NamaBank.
    auto text = [](const QVariantList &row) {
        QStringList cells;
        for (const QVariant &v : row)
            cells << (v.isNull() ? QStringLiteral("<null>") : Db::toText(v));
        return cells.join(QLatin1Char('|'));
    };
    // A page size of zero or less runs q.sql as one statement; its result is the reference the
    // paged reads must equal row for row.
    if (n <= 0) {
        QSqlQuery r = db.query(q.sql, q.values);
        const int columns = r.record().count();
        while (r.next()) {
            QVariantList row;
            for (int c = 0; c < columns; ++c)
                row << r.value(c);
            out << text(row);
        }
        return out;
    }
    // Paging reads q.unordered and relies on q.keys alone for order, so any tie the keys leave
    // open can show up as rows swapped between pages.
    PagedQuery pages(db, q.unordered, q.values, q.keys);
    return pagedLines(pages, n, text);
}

} // namespace

// Each data slot feeds rows to the test slot of the same name; every test builds a fresh database
// and writes the same books.
class TestCashSearchPages : public QObject {
    Q_OBJECT

private slots:
    void pagesGiveTheWholeRead_data();
    void pagesGiveTheWholeRead();
    void writeOffPagesGiveTheWholeRead();
    void advanceScopesTogether_data();
    void advanceScopesTogether();
    void advanceReceiptFoundByItsPayment_data();
    void advanceReceiptFoundByItsPayment();
};

void TestCashSearchPages::pagesGiveTheWholeRead_data()
{
    QTest::addColumn<Search>("search");
    QTest::addColumn<int>("rows");
    // The date goes through AppState's formatting so the criterion text has the shape the stores
    // parse.
    const QString day = AppState::instance().formatDate(QDate(2024, 3, 5));
    using CP = CostPaymentStore::Criterion;
    using CA = CostAdvanceStore::Criterion;
    using CS = CostAdvanceStore::Scope;
    using TC = TransferStore::Criterion;
    using PC = OtherPaymentStore::Criterion;
    using RC = OtherReceiptStore::Criterion;
    // Six rows means lines, not vouchers: C001's three lines, C002's two and the undated C003.
    QTest::newRow("cost payments") << Search([] { return CostPaymentStore::search(CP::None, QString()); }) << 6;
    // "c00" matches the upper-case numbers C001 to C003, so the number match ignores case.
    QTest::newRow("cost payments by number") << Search([] { return CostPaymentStore::search(CP::VoucherNumber, "c00"); }) << 6;
    // Only C001 is dated 5 March, so its three lines come back and the undated C003 drops out.
    QTest::newRow("cost payments by date") << Search([day] { return CostPaymentStore::search(CP::PaymentDate, day); }) << 3;
    QTest::newRow("cost payments by account") << Search([] { return CostPaymentStore::search(CP::CashBankAccount, "bca"); }) << 3;
    QTest::newRow("cost payments by item") << Search([] { return CostPaymentStore::search(CP::CostDescription, "B0"); }) << 5;
    // Three advance rows (A001 once, A002 once per receipt) plus three settlement rows (S001's two
    // lines and S002).
    QTest::newRow("advances and settlements") << Search([] { return CostAdvanceStore::search(CS::All, CA::None, QString()); }) << 6;
    QTest::newRow("advances") << Search([] { return CostAdvanceStore::search(CS::Advances, CA::None, QString()); }) << 3;
    QTest::newRow("settlements by account")
        << Search([] { return CostAdvanceStore::search(CS::Settlements, CA::CashBankAccount, "KAS"); }) << 2;
    // GAJI and LISTRIK both contain "i", so S001's two lines match, while S002 and the advances,
    // which have no item, do not.
    QTest::newRow("advances by expense") << Search([] { return CostAdvanceStore::search(CS::All, CA::ExpenseAccount, "i"); }) << 2;
    QTest::newRow("transfers") << Search([] { return TransferStore::search(TC::None, QString()); }) << 3;
    QTest::newRow("transfers by date") << Search([day] { return TransferStore::search(TC::Date, day); }) << 1;
    QTest::newRow("transfers from account") << Search([] { return TransferStore::search(TC::CashBank, "10"); }) << 2;
    QTest::newRow("other payments") << Search([] { return OtherPaymentStore::search(PC::None, QString()); }) << 5;
    // P003 and P002's two lines share the note RENT and the date 5 March, so these pages must also
    // break ties on number and line.
    QTest::newRow("other payments by notes") << Search([] { return OtherPaymentStore::search(PC::Notes, "rent"); }) << 3;
    QTest::newRow("other payments by date") << Search([day] { return OtherPaymentStore::search(PC::Date, day); }) << 3;
    // R005 is paid against an invoice, so four of the five status-10 receipts remain, the undated
    // R002 among them.
    QTest::newRow("other receipts") << Search([] { return OtherReceiptStore::search(RC::None, QString()); }) << 4;
    QTest::newRow("other receipts by account") << Search([] { return OtherReceiptStore::search(RC::CashBank, "kas"); }) << 3;
    QTest::newRow("other receipts by number") << Search([] { return OtherReceiptStore::search(RC::Number, "R00"); }) << 4;
}

void TestCashSearchPages::pagesGiveTheWholeRead()
{
    QFETCH(Search, search);
    QFETCH(int, rows);
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    books(db);
    // The builder runs after the books exist, yet it must not need them: it only returns SQL and
    // bound values.
    const auto q = search();
    QVERIFY(q);
    QVERIFY2(!q->keys.isEmpty(), "the search is read whole");
    const QStringList whole = lines(db, *q, 0);
    QCOMPARE(whole.size(), rows);
    // A page of 1 puts a boundary between every pair of tied rows, while 100 exceeds every result
    // and reads all in one page.
    for (int n : {1, 2, 3, 100})
        QCOMPARE(lines(db, *q, n), whole);
}

// The write-off window's search: by account (some have none) and number, whatever the page.
void TestCashSearchPages::writeOffPagesGiveTheWholeRead()
{
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    books(db);
    // The store is constructed over the same test database, so its searches see the five requests
    // written by books.
    MaterialRequestStore store(db, {QStringLiteral("07"), 1, false});
    auto line = [](const MaterialRequestStore::Found &f) {
        // A null date prints as an empty string and a null code as empty, which is why W004 shows
        // as "6201||W004||40".
        return QStringList{f.kodeOutput, f.kodeDept, f.noReq, f.tglReq.toString(Qt::ISODate), QString::number(f.total)}.join(u'|');
    };
    QStringList whole;
    for (const auto &f : store.search(-1, QString(), QStringLiteral("dd/mm/yyyy")))
        whole << line(f);
    QCOMPARE(whole.size(), 5);
    // Those without an account where the engine puts them, each account's by number.
    const QStringList none{"|D1|W002|2024-03-05|20", "||W000|2024-03-09|50"};
    const QStringList some{"6201|D1|W003|2024-03-05|30", "6201||W004||40", "6202|D2|W001|2024-03-09|10"};
    // The rows without an account are in number order, W000 before W002.
    const QStringList noAccount{none.at(1), none.at(0)};
    // PostgreSQL sorts nulls last in ascending order and SQLite sorts them first, so the
    // accountless pair trails on one engine and leads on the other.
    QCOMPARE(whole, db.isPostgres() ? some + noAccount : noAccount + some);
    // Page sizes 1, 2 and 4 each split the five rows differently, with 4 leaving one row for a
    // second page.
    for (int n : {1, 2, 4}) {
        auto pages = store.searchPages(-1, QString(), QStringLiteral("dd/mm/yyyy"));
        QCOMPARE(pagedLines(pages, n, line), whole);
    }
    QStringList onDay;
    // W003 and W002 are the only requests dated 5 March, so two rows are found.
    for (const auto &f : store.search(MaterialRequestStore::RequestDate, QStringLiteral("05/03/2024"), QStringLiteral("dd/mm/yyyy")))
        onDay << line(f);
    QCOMPARE(onDay.size(), 2);
    auto byDay = store.searchPages(MaterialRequestStore::RequestDate, QStringLiteral("05/03/2024"), QStringLiteral("dd/mm/yyyy"));
    QCOMPARE(pagedLines(byDay, 1, line), onDay);
}

void TestCashSearchPages::advanceScopesTogether_data()
{
    using CA = CostAdvanceStore::Criterion;
    QTest::addColumn<int>("criterion");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("rows");
    const QString d1 = AppState::instance().formatDate(QDate(2024, 3, 5));
    const QString d2 = AppState::instance().formatDate(QDate(2024, 3, 9));
    // Nine rows: the six from books, the added advance S0015 with no receipt, and the added
    // settlement A0015's two lines.
    QTest::newRow("every voucher") << int(CA::None) << QString() << 9;
    // "001" is in A001, S001, S0015 and A0015, giving 1 + 2 + 1 + 2 = 6 rows.
    QTest::newRow("by number") << int(CA::PaymentNumber) << "001" << 6;
    // Dated 9 March are A002 (two receipts), S001's two lines and S0015, giving 5.
    QTest::newRow("by date") << int(CA::PaymentDate) << d2 << 5;
    QTest::newRow("by the other date") << int(CA::PaymentDate) << d1 << 3;
    // Account 101 carries A002 (2 rows), S001 (2 rows) and S0015 (1 row), giving 5.
    QTest::newRow("by cash/bank account") << int(CA::CashBankAccount) << "kas" << 5;
    // Adding A0015's GAJI and LISTRIK lines to S001's two gives 4.
    QTest::newRow("by expense") << int(CA::ExpenseAccount) << "i" << 4;
    // With no match every scope reads empty, so the merge and each paged read must also come back
    // empty.
    QTest::newRow("by an expense nobody has") << int(CA::ExpenseAccount) << "xyz" << 0;
}

// The cost advance window's scopes: advances and settlements searched
// together come in number order, advances and settlements interleaved, as
// each scope alone merged by number; every scope paged gives its whole read.
void TestCashSearchPages::advanceScopesTogether()
{
    QFETCH(int, criterion);
    QFETCH(QString, value);
    QFETCH(int, rows);
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    books(db);
    // An advance numbered between two settlements, a settlement between two
    // advances (two lines, written out of item order).
    const QString bkk = QStringLiteral("INSERT INTO BKK (NoBKK, TglBKK, Status, RekID, KodeBiaya, JumlahBiaya, Jumlah, "
                                       "Keterangan) VALUES (?, ?, ?, ?, ?, ?, ?, 'LATE')");
    const QVariant none;
    // Status 11 makes S0015 an advance despite its S number, and without NoTarik it has no receipt
    // yet still gives one row.
    db.exec(bkk, {QStringLiteral("S0015"), QDate(2024, 3, 9), QStringLiteral("11"), QStringLiteral("101"), none, 0, 70});
    // Status 12 makes A0015 a settlement; its B02 line is written before its B01 line.
    db.exec(bkk, {QStringLiteral("A0015"), QDate(2024, 3, 5), QStringLiteral("12"), QStringLiteral("102"),
                  QStringLiteral("B02"), 20, 30});
    db.exec(bkk, {QStringLiteral("A0015"), QDate(2024, 3, 5), QStringLiteral("12"), QStringLiteral("102"),
                  QStringLiteral("B01"), 10, 30});
    using CS = CostAdvanceStore::Scope;
    const auto c = CostAdvanceStore::Criterion(criterion);
    // The lambda captures criterion and value by reference, so each scope is searched with the
    // same row's input.
    auto search = [&](CS scope) {
        const auto q = CostAdvanceStore::search(scope, c, value);
        return q ? *q : VoucherKit::Query{};
    };
    const QStringList all = lines(db, search(CS::All), 0);
    const QStringList advances = lines(db, search(CS::Advances), 0);
    const QStringList settlements = lines(db, search(CS::Settlements), 0);
    QCOMPARE(all.size(), rows);
    // The first cell is taken as the voucher number, and lines are compared as text.
    auto number = [](const QString &line) { return line.section(QLatin1Char('|'), 0, 0); };
    QStringList merged = advances + settlements;
    // The stable sort keeps each scope's own order within one number; with "every voucher" the
    // result runs A001, A0015, A002 ×2, S001 ×2, S0015, S002.
    std::stable_sort(merged.begin(), merged.end(),
                     [&](const QString &a, const QString &b) { return number(a) < number(b); });
    QCOMPARE(all, merged);
    // Scope follows status, not the number's letter: S0015 must be among the advances and A0015
    // must not.
    for (const QString &line : advances)
        QVERIFY2(number(line) != u"A0015" && (!number(line).startsWith(u'S') || number(line) == u"S0015"), qPrintable(line));
    for (const QString &line : settlements)
        QVERIFY2(number(line).startsWith(u'S') ? number(line) != u"S0015" : number(line) == u"A0015", qPrintable(line));
    // Each scope is paged on its own because All, Advances and Settlements can each order their
    // rows by different keys.
    for (int n : {1, 2, 3}) {
        QCOMPARE(lines(db, search(CS::All), n), all);
        QCOMPARE(lines(db, search(CS::Advances), n), advances);
        QCOMPARE(lines(db, search(CS::Settlements), n), settlements);
    }
}

void TestCashSearchPages::advanceReceiptFoundByItsPayment_data()
{
    using CA = CostAdvanceStore::Criterion;
    using CS = CostAdvanceStore::Scope;
    QTest::addColumn<int>("scope");
    QTest::addColumn<int>("criterion");
    QTest::newRow("advances and settlements") << int(CS::All) << int(CA::None);
    QTest::newRow("advances") << int(CS::Advances) << int(CA::None);
    QTest::newRow("settlements by expense") << int(CS::Settlements) << int(CA::ExpenseAccount);
}

// Each voucher's receipt is read through its payment's number and status,
// never by reading every receipt of that status, on books without the
// engine's statistics, as a user's are (20,000 advances made that a minute).
void TestCashSearchPages::advanceReceiptFoundByItsPayment()
{
    QFETCH(int, scope);
    QFETCH(int, criterion);
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    // EXPLAIN QUERY PLAN is SQLite syntax, so the check only runs on the embedded engine.
    if (db.isPostgres())
        QSKIP("the embedded engine's plan");
    books(db);
    // The value "x" only fills the criterion's parameter; the test inspects the plan and never
    // reads the rows.
    const auto q = CostAdvanceStore::search(CostAdvanceStore::Scope(scope), CostAdvanceStore::Criterion(criterion),
                                            QStringLiteral("x"));
    QVERIFY(q);
    QStringList plan;
    QSqlQuery r = db.query(QStringLiteral("EXPLAIN QUERY PLAN ") + q->sql, q->values);
    // The plan's detail text is in the last column of each row, which is the text searched for
    // index names.
    while (r.next())
        plan << Db::toText(r.value(r.record().count() - 1));
    const QString text = plan.join(u'\n');
    // The plan must reach receipts through ix_BKM_NoSetor, keyed by the payment, and must not use
    // ix_BKM_StatusDate, which would scan receipts by status.
    QVERIFY2(text.contains(QLatin1String("ix_BKM_NoSetor")) && !text.contains(QLatin1String("ix_BKM_StatusDate")),
             qPrintable(text));
}

// The test runs under a GUI-less application, since nothing here needs widgets.
QTEST_GUILESS_MAIN(TestCashSearchPages)
#include "tst_cashsearchpages.moc"
