// LUMERAK_BOTH_ENGINES
// The statements that set a balance column to a value (core/BalanceWrites):
// how a statement is read (the columns it sets, `col = col + ?` passed over)
// and shaped; the writers of the program, run one by one on books of their
// own (the masters' saves, Cost Budgeting, a purchase, the chart, the
// closing, the beginning set-up, new books), each write only what the table of
// core/BalanceWriteTable.cpp declares, with the verdict it gives; and a
// writer the table does not name is told by its statement, table, columns
// and the place that ran it.
#include "core/AppPaths.h"
#include "core/BalanceWrites.h"
#include "core/DatabaseInitialiser.h"
#include "ledger/AccountStore.h"
#include "ledger/BalanceStore.h"
#include "ledger/BeginningSetup.h"
#include "ledger/PeriodClosing.h"
#include "masterdata/BankStore.h"
#include "masterdata/CustomerStore.h"
#include "masterdata/ProdukStore.h"
#include "masterdata/SupplierStore.h"
#include "tests/ledger/LedgerBooks.h"
#include "tests/purchasing/PurchaseBooks.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

using V = BalanceWrites::Verdict;
// Month then year in six characters. The books, the closing's sign-in and the new-books script all
// take the period in this form.
const QString kMarch = QStringLiteral("032024");

// The ledger in use from March 2024: the chart with its rows, vendor V1,
// customer C1, product A (10 on hand at 7.00).
void books(Db &db)
{
    // The books run before any watch is set, so their own writes are never counted against a
    // writer. Global 10 holds kMarch here, and the beginning set-up writer blanks it again before
    // it runs.
    addChart(db, chart(false));
    addPeriodRows(db, kMarch);
    setGlobal(db, QStringLiteral("10"), kMarch);
    setGlobal(db, QStringLiteral("12"), QStringLiteral("1"));
    addSupplier(db, QStringLiteral("V1"));
    addCustomer(db, QStringLiteral("C1"), 0);
    // The card entry repeats the product row's 10 at 7, so stock and card agree before a writer
    // moves them.
    addProduct(db, {"A", 10, 7});
    addCardIn(db, QStringLiteral("A"), 10, 7);
}

// The ledger context the saves journal into: March 2024, user 07 and account 3200. The closing and
// the beginning set-up writers pass the same 3200, and today (18 March) falls inside the period.
BalanceJournal::Context journal()
{
    BalanceJournal::Context c;
    c.ledger = LedgerContext::of(PeriodKey(3, 2024), QStringLiteral("07"), QStringLiteral("3200"));
    c.today = QDate(2024, 3, 18);
    return c;
}

// Account 101, opening 0, closing as given. The "changed" writer saves it at 250 and then at 300,
// so only the balance differs between the two saves.
BankStore::Account cash(double saldoAkhir)
{
    BankStore::Account a;
    a.rekId = QStringLiteral("101");
    a.namaBank = QStringLiteral("PETTY CASH");
    a.jenisRek = QStringLiteral("KAS");
    a.saldoAwal = 0;
    a.saldoAkhir = saldoAkhir;
    a.kodeAcc = QStringLiteral("1110");
    return a;
}

// C9 is not among the books' partners (C1 is), so RekamData adds a new row and RekamData2 then
// changes that same row.
CustomerStore::Customer customer(double saldo)
{
    CustomerStore::Customer c;
    c.kodeCus = QStringLiteral("C9");
    c.namaCus = QStringLiteral("BUDI");
    c.saldoAkhir = saldo;
    c.kodeAcc = QStringLiteral("1120");
    return c;
}

// V9 is not the books' V1, so the first save is an insert and the second an update of it.
SupplierStore::Vendor vendor(double saldo)
{
    SupplierStore::Vendor v;
    v.kodeSup = QStringLiteral("V9");
    v.namaSup = QStringLiteral("PT PEMASOK");
    v.saldoAkhir = saldo;
    v.kodeAcc = QStringLiteral("2110");
    return v;
}

// P9 is new to the books. qAwal and onHand carry the same count, so a save's opening and on-hand
// quantities agree.
ProdukStore::Product goods(double onHand, double hpp)
{
    ProdukStore::Product p;
    p.kodeBrg = QStringLiteral("P9");
    p.namaBrg = QStringLiteral("PAKU");
    p.tipe = 1;
    p.satuan = QStringLiteral("PCS");
    p.pecahanBeli = 1;
    p.satuanBeli = QStringLiteral("PCS");
    p.pecahanJual = 1;
    p.satuanJual = QStringLiteral("PCS");
    p.qAwal = onHand;
    p.onHand = onHand;
    p.hppRata = hpp;
    p.kodeAcc = {QStringLiteral("1130"), QStringLiteral("4110"), QStringLiteral("6110"), QStringLiteral("4110"),
                 QStringLiteral("6110")};
    return p;
}

// Works for any settings type that has ledgerInUse and journal. It turns the ledger on with the
// March context, so each master save also has its period table (BankSaldo, CustomerSaldo, ...)
// among the expected writes.
template <typename Settings> Settings ledgerOn()
{
    Settings s;
    s.ledgerInUse = true;
    s.journal = journal();
    return s;
}

// A writer of the program: what it runs on the books above (true: done).
using Run = std::function<bool(Db &db)>;

struct Writer {
    // Returns false when the writer's own result is not its success value. The test then fails
    // with the prompter's last text.
    Run run;
    QStringList writes; // "Table: verdict" it must write, at least
};

// Gives the spelling the writes lists use, as in "BB: Computed". A value outside the four cases
// yields an empty name, which can match no expectation.
QString verdictName(V v)
{
    switch (v) {
    case V::TypedBox: return QStringLiteral("TypedBox");
    case V::Computed: return QStringLiteral("Computed");
    case V::FromColumn: return QStringLiteral("FromColumn");
    case V::NewRow: return QStringLiteral("NewRow");
    }
    return QString();
}

// The label of each pair names a data row, and the row stores only its index. The test calls
// writers() again, so the list must come out in the same order on every call.
QList<std::pair<const char *, Writer>> writers()
{
    QList<std::pair<const char *, Writer>> w;
    // A first save of account 101 inserts the Bank row and sets the period balance to the typed
    // 250.
    w << std::pair{"cash/bank account added", Writer{[](Db &db) {
        return BankStore(db).RekamData(cash(250), ledgerOn<BankStore::Settings>()) == BankStore::SaveResult::Saved;
    }, {"Bank: NewRow", "BankSaldo: TypedBox"}}};
    // The second save (RekamData2, 300) updates the row the first one added, so Bank is now
    // expected as TypedBox rather than NewRow.
    w << std::pair{"cash/bank account changed", Writer{[](Db &db) {
        BankStore s(db);
        return s.RekamData(cash(250), ledgerOn<BankStore::Settings>()) == BankStore::SaveResult::Saved &&
               s.RekamData2(cash(300), ledgerOn<BankStore::Settings>()) == BankStore::SaveResult::Saved;
    }, {"Bank: TypedBox", "BankSaldo: TypedBox"}}};
    // Both saves share one settings value. The expected writes cover the insert (40), the typed
    // change (55) and the period row.
    w << std::pair{"customer added and changed", Writer{[](Db &db) {
        CustomerStore s(db);
        const auto settings = ledgerOn<PartnerRecord::Settings>();
        return s.RekamData(customer(40), settings) == CustomerStore::SaveResult::Saved &&
               s.RekamData2(customer(55), settings) == CustomerStore::SaveResult::Saved;
    }, {"Customer: NewRow", "Customer: TypedBox", "CustomerSaldo: TypedBox"}}};
    w << std::pair{"vendor added and changed", Writer{[](Db &db) {
        SupplierStore s(db);
        const auto settings = ledgerOn<PartnerRecord::Settings>();
        return s.RekamData(vendor(40), settings) == SupplierStore::SaveResult::Saved &&
               s.RekamData2(vendor(55), settings) == SupplierStore::SaveResult::Saved;
    }, {"Supplier: NewRow", "Supplier: TypedBox", "SupplierSaldo: TypedBox"}}};
    w << std::pair{"product added and changed", Writer{[](Db &db) {
        ProdukStore s(db);
        const auto settings = ledgerOn<ProdukStore::Settings>();
        return s.RekamData(goods(3, 2), {}, settings) == ProdukStore::SaveResult::Saved &&
               s.RekamData2(goods(5, 2.5), {}, settings) == ProdukStore::SaveResult::Saved;
    }, {"Produk: NewRow", "Produk: TypedBox", "ProdukSaldo: TypedBox"}}};
    // Sets 500 on account 5110 for March, with both optional amounts left empty, so BB is written
    // from a typed value.
    w << std::pair{"Cost Budgeting", Writer{[](Db &db) {
        return BalanceStore(db).setAmounts(QStringLiteral("5110"), std::nullopt, std::nullopt, 500, kMarch,
                                           QStringLiteral("3200")) == BalanceStore::Result::Saved;
    }, {"BB: TypedBox"}}};
    // Buying 5 of A at 9 onto the 10 at 7 already held. buy returns an empty result on failure,
    // and Produk is expected to be written from a computed value.
    w << std::pair{"purchase invoice", Writer{[](Db &db) {
        return !buy(db, {purchaseLine(QStringLiteral("A"), 5, 9)}).isEmpty();
    }, {"Produk: Computed"}}};
    // Adding 1140 to the chart gives BB a row whose balance the store computes rather than takes
    // from a box.
    w << std::pair{"account added to the chart", Writer{[](Db &db) {
        return AccountStore(db).save({QStringLiteral("1140"), QStringLiteral("PREPAID"), QStringLiteral("D"), true},
                                     kMarch, QStringLiteral("3200")) == AccountStore::SaveResult::Saved;
    }, {"BB: Computed"}}};
    // Closes March into April 2024. Every balance table, master and period alike, is expected to
    // be written as Computed.
    w << std::pair{"closing", Writer{[](Db &db) {
        const PeriodClosing::Request march{QStringLiteral("03"), QStringLiteral("2024"), QStringLiteral("04"),
                                           QStringLiteral("2024"), false};
        return PeriodClosing(db, {QStringLiteral("3200"), QStringLiteral("3120")}).run(march) == PeriodClosing::Done;
    }, {"BB: Computed", "Bank: Computed", "Customer: Computed", "Supplier: Computed", "Produk: Computed",
        "BankSaldo: Computed", "CustomerSaldo: Computed", "SupplierSaldo: Computed", "ProdukSaldo: Computed"}}};
    // BB is emptied and global 10 blanked first, so the set-up starts as on books without a
    // period. It is expected to insert BB rows and to fill each master's balance from another
    // column.
    w << std::pair{"beginning set-up", Writer{[](Db &db) {
        db.exec(QStringLiteral("DELETE FROM BB"));
        db.exec(QStringLiteral("UPDATE GlobalKons SET Kode = '' WHERE NoUrut = '10'"));
        BeginningSetup::Settings s;
        s.withLedger = true;
        s.noUser = QStringLiteral("07");
        s.kodePerusahaan = QStringLiteral("001");
        s.kodeCabang = QStringLiteral("01");
        s.bahasa = QStringLiteral("EN");
        s.kodeMataUang = QStringLiteral("USD");
        s.kodeAccLabaBerjalan = QStringLiteral("3200");
        const BeginningSetup::Period january{QDate(2024, 1, 1), QStringLiteral("01"), QStringLiteral("2024")};
        return BeginningSetup(db, s).run(january) == BeginningSetup::Done;
    }, {"BB: NewRow", "Customer: FromColumn", "Supplier: FromColumn", "Bank: FromColumn", "Produk: FromColumn"}}};
    return w;
}

// Every balance write the program runs while it lives.
struct Seen {
    QList<BalanceWrites::Seen> writes;
    BalanceWrites::Watch before;
    Seen() : before(BalanceWrites::setWatch([this](const BalanceWrites::Seen &s) { writes << s; })) {}
    ~Seen() { BalanceWrites::setWatch(std::move(before)); }
};

} // namespace

// Each writer test builds its own database, so no writer sees another's rows.
class TestBalanceWrites : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so the closing and the sales code find a signed-in user.
    void init()
    {
        signInForTheClosing(kMarch);
        signInForSales();
    }

    void readsWhatIsSetToAValue_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("a value") << "UPDATE Bank SET NamaBank = ?, SaldoAkhir = ? WHERE RekID = ?" << "Bank"
                                 << QStringList{"SaldoAkhir"};
        // A column moved by an amount of itself (col = col + ?, also through COALESCE or a CASE)
        // is no write of a value, so nothing is read.
        QTest::newRow("moved by an amount") << "UPDATE Bank SET SaldoAkhir = SaldoAkhir + ? WHERE RekID = ?" << ""
                                            << QStringList{};
        QTest::newRow("moved, by a case") << "update bb set SaldoAwal = saldoawal - CASE WHEN DK = 'D' THEN ? ELSE ? END"
                                          << "" << QStringList{};
        QTest::newRow("moved from nothing") << "UPDATE Supplier SET SaldoAkhir = COALESCE(SaldoAkhir, 0) + ? WHERE KodeSup = ?"
                                            << "" << QStringList{};
        QTest::newRow("from another column") << "UPDATE Produk SET QAwal = OnHand" << "Produk" << QStringList{"QAwal"};
        // SaldoAwal + ? lands on a different column, SaldoAkhir, so it counts as set to a value.
        QTest::newRow("another column moved") << "UPDATE BB SET SaldoAkhir = SaldoAwal + ? WHERE Periode = ?" << "BB"
                                              << QStringList{"SaldoAkhir"};
        QTest::newRow("a computed case") << "UPDATE Produk p SET HPPRata = CASE WHEN OnHand > 0 THEN ? ELSE 0 END, "
                                            "OnHand = OnHand + ? WHERE KodeBrg = ?"
                                         << "Produk" << QStringList{"HPPRata"};
        QTest::newRow("qualified names") << "UPDATE Customer AS c SET c.SaldoAwal = ?, c.Ket = 'SaldoAkhir = 0'"
                                         << "Customer" << QStringList{"SaldoAwal"};
        QTest::newRow("inserted") << "INSERT INTO BankSaldo (Bulan, Tahun, RekID, SaldoAwal, SaldoAkhir) VALUES (?, ?, ?, ?, ?)"
                                  << "BankSaldo" << QStringList{"SaldoAwal", "SaldoAkhir"};
        // Without a column list, every balance column of the table counts: BB gives three.
        QTest::newRow("inserted without columns") << "INSERT INTO BB VALUES (?)" << "BB"
                                                  << QStringList{"SaldoAwal", "SaldoAkhir", "Anggaran"};
        QTest::newRow("no balance column") << "UPDATE BB SET Realisasi = ? WHERE KodeAcc = ?" << "" << QStringList{};
        QTest::newRow("a table without balances") << "UPDATE Invoice SET SaldoAkhir = ?" << "" << QStringList{};
        QTest::newRow("a read") << "SELECT SaldoAkhir FROM Bank" << "" << QStringList{};
        // Text inside a comment or a string literal is not read as a column being set.
        QTest::newRow("in a comment and a string") << "UPDATE Bank /* SaldoAkhir = ? */ SET Ket = 'x, SaldoAwal = ?'"
                                                   << "" << QStringList{};
    }
    void readsWhatIsSetToAValue()
    {
        QFETCH(QString, sql);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        const BalanceWrites::Found f = BalanceWrites::read(sql);
        QCOMPARE(f.columns, columns);
        // When no column is found, the table is left unchecked, since there is nothing it would
        // name.
        if (!columns.isEmpty())
            QCOMPARE(f.table, table);
    }

    // The shape folds spaces, the marks of an IN list, repeated WHEN pairs and repeated VALUES
    // rows. Statements that differ only in how many keys or rows they carry therefore share one
    // declared shape.
    void shapesFoldWhatVaries_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("shape");
        QTest::newRow("spaces") << "UPDATE  BB\n   SET SaldoAwal = ?" << "UPDATE BB SET SaldoAwal = ?";
        QTest::newRow("marks of a list") << "UPDATE Produk SET HPPRata = ? WHERE KodeBrg IN (?, ?,?)"
                                         << "UPDATE Produk SET HPPRata = ? WHERE KodeBrg IN (?)";
        QTest::newRow("a case per key")
            << "UPDATE Produk SET HPPRata = CASE KodeBrg WHEN ? THEN CAST(? AS DOUBLE PRECISION) WHEN ? THEN "
               "CAST(? AS DOUBLE PRECISION) ELSE HPPRata END"
            << "UPDATE Produk SET HPPRata = CASE KodeBrg WHEN ? THEN CAST(? AS DOUBLE PRECISION) ELSE HPPRata END";
        QTest::newRow("rows inserted") << "INSERT INTO BankSaldo (Bulan, SaldoAwal) VALUES (?, ?), (?, ?), (?, ?)"
                                       << "INSERT INTO BankSaldo (Bulan, SaldoAwal) VALUES (?, ?)";
    }
    void shapesFoldWhatVaries()
    {
        QFETCH(QString, sql);
        QFETCH(QString, shape);
        QCOMPARE(BalanceWrites::shape(sql), shape);
    }

    // Every row of the table is a balance write, declared once.
    void tableRowsAreBalanceWrites()
    {
        QSet<QString> shapes;
        for (const BalanceWrites::Declared &d : BalanceWrites::table()) {
            const QString sql = QString::fromLatin1(d.shape);
            // A row that does not read as a balance write could never be matched by a statement.
            QVERIFY2(BalanceWrites::read(sql).any(), d.shape);
            // Two rows of one shape would leave a statement with two declarations.
            QVERIFY2(!shapes.contains(BalanceWrites::shape(sql)), d.shape);
            shapes.insert(BalanceWrites::shape(sql));
            QVERIFY2(qstrlen(d.site) > 0, d.shape);
        }
    }

    void writersWriteOnlyWhatIsDeclared_data()
    {
        QTest::addColumn<int>("writer");
        const auto all = writers();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all.at(i).first) << i;
    }
    void writersWriteOnlyWhatIsDeclared()
    {
#ifdef NDEBUG
        // Under NDEBUG nothing reaches the watch, so the assertions below would pass empty.
        QSKIP("the statements are read in debug builds");
#endif
        QFETCH(int, writer);
        const Writer w = writers().at(writer).second;
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        books(t.db());
        // The watch starts only after the books, so just the writer's run is collected.
        Seen seen;
        QVERIFY2(w.run(t.db()), qPrintable(prompts->lastText()));
        QStringList found, undeclared;
        // Declared writes become "Table: Verdict" strings. Undeclared ones are kept once per
        // failure text, so a statement run in a loop is reported a single time.
        for (const BalanceWrites::Seen &s : std::as_const(seen.writes)) {
            if (s.declared)
                found << s.found.table + QStringLiteral(": ") + verdictName(s.declared->verdict);
            else if (!undeclared.contains(s.failureText()))
                undeclared << s.failureText();
        }
        QVERIFY2(undeclared.isEmpty(), qPrintable(undeclared.join(u'\n')));
        // The writer may write more than it lists, but each listed write must appear. The match
        // ignores case because statements may spell tables in lower case, as "update bb".
        for (const QString &expected : w.writes)
            QVERIFY2(found.contains(expected, Qt::CaseInsensitive),
                     qPrintable(expected + QStringLiteral(" not written; written: ") + found.join(QStringLiteral(", "))));
    }

    // New books (lumerak-initdb, the first start) hold no balance but the
    // ledger period's: the scripts set no balance column.
    void newBooksSetNoBalance()
    {
#ifdef NDEBUG
        QSKIP("the statements are read in debug builds");
#endif
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Seen seen;
        QString error;
        // The watch is already set, so every statement the initialiser runs is seen, from the
        // schema scripts to the admin user and the period.
        QVERIFY2(DatabaseInitialiser::createSqliteDatabase(dir.filePath(QStringLiteral("books.db")), AppPaths::sourceSqlDir(),
                                                           QStringLiteral("ADMIN"), QStringLiteral("pw"), &error, kMarch),
                 qPrintable(error));
        QStringList written;
        // Any seen write, declared or not, fails the test, since new books must set no balance
        // column.
        for (const BalanceWrites::Seen &s : std::as_const(seen.writes))
            written << s.shape;
        QVERIFY2(written.isEmpty(), qPrintable(written.join(u'\n')));
    }

    // A writer the table does not name: told with its statement, table,
    // columns and the place that ran it.
    void undeclaredWriterIsNamed()
    {
#ifdef NDEBUG
        QSKIP("the statements are read in debug builds");
#endif
        LUMERAK_TEST_DB(t);
        books(t.db());
        Seen seen;
        {
            // Only while this object lives does a statement run from test code count as the
            // program's. The exec inside the braces is watched, and the one after them is not.
            const BalanceWrites::TestCodeCounts planted;
            t.db().exec(QStringLiteral("UPDATE Customer SET NamaCus = ?, SaldoAkhir = ? WHERE KodeCus = ?"),
                        {QStringLiteral("X"), 10.0, QStringLiteral("C1")});
        }
        // A test's own set-up is not the program's.
        t.db().exec(QStringLiteral("UPDATE Customer SET SaldoAwal = ? WHERE KodeCus = ?"), {5.0, QStringLiteral("C1")});
        // Exactly one write shows that the test's own set-up after the braces went unseen.
        QCOMPARE(seen.writes.size(), 1);
        const BalanceWrites::Seen &s = seen.writes.first();
        QVERIFY(!s.declared);
        const QString text = s.failureText();
        QVERIFY2(text.contains(QLatin1String("UPDATE Customer SET NamaCus = ?, SaldoAkhir = ? WHERE KodeCus = ?")),
                 qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("Customer sets SaldoAkhir to a value")), qPrintable(text));
        // The failure names the running test function and this file's path followed by a colon,
        // telling where the statement ran.
        QVERIFY2(text.contains(QLatin1String("undeclaredWriterIsNamed")), qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("tests/core/tst_balancewrites.cpp:")), qPrintable(text));
    }
};

// Builds the test's main from the class.
QTEST_MAIN(TestBalanceWrites)
#include "tst_balancewrites.moc"
