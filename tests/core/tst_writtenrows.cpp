// The rows a write statement reaches, read from its text and bound values
// (core/WrittenRows): the key conditions and inserted keys the lock-order
// check records (a ledger row by its period and account), and the writes
// whose rows it cannot name (joins, sub-selects, whole tables, ORs, ledger
// rows of no one period), which it demands be held first.
#include "core/WrittenRows.h"

#include <QtTest>

using namespace lumerak;

namespace {

// Key-column lookup handed to WrittenRows::read: the name is lowered first, so "Produk", "PRODUK"
// and "produk" all match. A table missing from the map gives an empty list. For bb the key is two
// columns, the period before the account.
QStringList keyColumn(const QString &table)
{
    // Built once, on the first call. Only these three tables have keys here, so InvoiceDetail and
    // AccountTab get none.
    static const QHash<QString, QStringList> keys{{QStringLiteral("produk"), {QStringLiteral("KodeBrg")}},
                                                 {QStringLiteral("customer"), {QStringLiteral("KodeCus")}},
                                                 {QStringLiteral("bb"), {QStringLiteral("Periode"), QStringLiteral("KodeAcc")}}};
    // QHash::value returns an empty QStringList for a name that is not in the map.
    return keys.value(table.toLower());
}

} // namespace

// Table-driven test: each row of rowsOfAStatement_data gives a statement, its bound values and the
// expected result, and rowsOfAStatement reads the statement and compares.
class TestWrittenRows : public QObject {
    Q_OBJECT
private slots:
    // Every row expecting named false also expects keys and scopes empty; named true comes with
    // every reached row listed.
    void rowsOfAStatement_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        // kind holds the WrittenRows enum as an int so it can be a test column.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("named");
        // One entry per named row, for bb its account, in the order the expected rows are listed.
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("scopes"); // a ledger row's period, beside its account

        // The enum values are copied to ints so that the values streamed below match the int
        // column, as QTest expects of each column.
        const int none = WrittenRows::None, update = WrittenRows::Update, remove = WrittenRows::Delete,
                  insert = WrittenRows::Insert;
        // Bound values follow the order of the ? marks: 1.5 goes to OnHand and "P1" to KodeBrg, so
        // only the second is a key.
        QTest::newRow("an update by its key")
            << "UPDATE Produk SET OnHand = OnHand + ? WHERE KodeBrg = ?" << QVariantList{1.5, "P1"} << update
            << "Produk" << true << QStringList{"P1"} << QStringList{};
        // For bb the account, the third value, is expected in keys, and the period, the second
        // value, in scopes.
        QTest::newRow("a ledger row of a period")
            << "UPDATE BB SET Realisasi = Realisasi + ? WHERE Periode = ? AND KodeAcc = ?"
            << QVariantList{10.0, "032024", "5110"} << update << "BB" << true << QStringList{"5110"} << QStringList{"032024"};
        // Six marks: the first four sit in the CASE, so the keys are the last two, "P2" and "P1",
        // kept in that order.
        QTest::newRow("a set update: values in its CASE, keys in its list")
            << "UPDATE Produk SET OnHand = OnHand + CASE KodeBrg WHEN ? THEN CAST(? AS DOUBLE PRECISION) "
               "WHEN ? THEN CAST(? AS DOUBLE PRECISION) ELSE 0.0 END WHERE KodeBrg IN (?, ?)"
            << QVariantList{"P2", 1.0, "P1", 2.0, "P2", "P1"} << update << "Produk" << true << QStringList{"P2", "P1"} << QStringList{};
        // The doubled quote in the literal is halved, so 'P''7' gives the key P'7. The alias p
        // qualifies the column.
        QTest::newRow("a key written into the text, the column qualified")
            << "UPDATE Produk AS p SET OnOrder = 0 WHERE p.KodeBrg = 'P''7' AND OnOrder <> 0" << QVariantList{}
            << update << "Produk" << true << QStringList{"P'7"} << QStringList{};
        // IS DISTINCT FROM takes the second value, 1.0, without it being read as a key; the key is
        // the third value.
        QTest::newRow("a comparison of DISTINCT FROM beside the key")
            << "UPDATE Produk SET QAwal = ? WHERE QAwal IS DISTINCT FROM ? AND KodeBrg = ?"
            << QVariantList{1.0, 1.0, "P3"} << update << "Produk" << true << QStringList{"P3"} << QStringList{};
        // Marks inside a string, a line comment and a block comment take no value, so the one
        // bound value is the key.
        QTest::newRow("a question mark in a string and a comment is no value")
            << "UPDATE Produk SET Ket = 'why?' -- and ? here\n WHERE /* ? */ KodeBrg = ?" << QVariantList{"P1"}
            << update << "Produk" << true << QStringList{"P1"} << QStringList{};
        // The quotes are gone from the expected table name, and the case of keywords and column
        // names does not matter.
        QTest::newRow("names quoted, words in any case")
            << "update \"Produk\" set OnHand = 0 where \"kodebrg\" = ?" << QVariantList{"P1"} << update << "Produk"
            << true << QStringList{"P1"} << QStringList{};
        // No WHERE at all, so every row is reached and none is named.
        QTest::newRow("a whole table") << "UPDATE Customer SET SaldoAwal = SaldoAkhir" << QVariantList{} << update
                                       << "Customer" << false << QStringList{} << QStringList{};
        // The period is bound, but the accounts come from a sub-select, so no row can be listed.
        QTest::newRow("keys from a sub-select")
            << "UPDATE BB SET TutupBuku = TRUE WHERE Periode = ? AND KodeAcc IN (SELECT KodeAcc FROM AccountTab)"
            << QVariantList{"032024"} << update << "BB" << false << QStringList{} << QStringList{};
        // A FROM list brings in another table, so the row is not named even beside m.KodeBrg = ?.
        QTest::newRow("rows found through a join")
            << "UPDATE Produk AS m SET QAwal = a.Net FROM Later a WHERE a.Kode = m.KodeBrg AND m.KodeBrg = ?"
            << QVariantList{"P1"} << update << "Produk" << false << QStringList{} << QStringList{};
        QTest::newRow("an OR at the condition's top")
            << "UPDATE Customer SET SaldoAkhir = 0 WHERE KodeCus = ? OR SaldoAkhir < 0" << QVariantList{"C1"} << update
            << "Customer" << false << QStringList{} << QStringList{};
        // The key is ANDed with the whole bracket, so it still bounds every row the OR lets
        // through.
        QTest::newRow("an OR inside brackets beside the key")
            << "UPDATE Customer SET SaldoAkhir = 0 WHERE (SaldoAkhir < 0 OR SaldoAwal < 0) AND KodeCus = ?"
            << QVariantList{"C1"} << update << "Customer" << true << QStringList{"C1"} << QStringList{};
        // A key that is a whole condition beside an OR at the top bounds one side only.
        QTest::newRow("a key before an OR at the condition's top")
            << "UPDATE Customer SET SaldoAkhir = 0 WHERE KodeCus = ? AND SaldoAkhir < 0 OR SaldoAwal < 0"
            << QVariantList{"C1"} << update << "Customer" << false << QStringList{} << QStringList{};
        // AND binds tighter than OR, so the key list bounds only the right side, and rows with
        // SaldoAwal < 0 go unlisted.
        QTest::newRow("a key after an OR at the condition's top")
            << "DELETE FROM Customer WHERE SaldoAwal < 0 OR SaldoAkhir < 0 AND KodeCus IN (?, ?)"
            << QVariantList{"C1", "C2"} << remove << "Customer" << false << QStringList{} << QStringList{};
        // The same rule for a ledger row: its period and account bound only the left side of the
        // OR.
        QTest::newRow("a ledger row's period and account before an OR")
            << "UPDATE BB SET Realisasi = 0 WHERE Periode = ? AND KodeAcc = ? AND Realisasi < 0 OR Anggaran < 0"
            << QVariantList{"032024", "5110"} << update << "BB" << false << QStringList{} << QStringList{};
        QTest::newRow("a ledger row's period and account after an OR")
            << "DELETE FROM BB WHERE Anggaran < 0 OR Realisasi < 0 AND Periode = ? AND KodeAcc = ?"
            << QVariantList{"032024", "5110"} << remove << "BB" << false << QStringList{} << QStringList{};
        // A ledger row is named by its period and its account together.
        QTest::newRow("ledger rows of listed accounts and periods")
            << "UPDATE BB AS b SET Anggaran = 0 WHERE KodeAcc IN (?, ?) AND b.Periode IN (?, ?)"
            << QVariantList{"5110", "8110", "032024", "042024"} << update << "BB" << true
            << QStringList{"5110", "8110", "5110", "8110"} << QStringList{"032024", "032024", "042024", "042024"};
        // BETWEEN gives a range of periods, not one, so the row is unnamed though its account is
        // fixed.
        QTest::newRow("a ledger row of no one period")
            << "DELETE FROM BB WHERE Periode BETWEEN ? AND ? AND KodeAcc = ?" << QVariantList{"012024", "122024", "8110"}
            << remove << "BB" << false << QStringList{} << QStringList{};
        // Only the account is fixed, so the statement reaches that account's row in every period.
        QTest::newRow("an account's row of every period")
            << "UPDATE BB SET NamaAcc = ? WHERE KodeAcc = ?" << QVariantList{"CASH", "1110"} << update << "BB" << false
            << QStringList{} << QStringList{};
        QTest::newRow("a whole period") << "UPDATE BB SET TutupBuku = TRUE WHERE Periode = ?" << QVariantList{"032024"}
                                        << update << "BB" << false << QStringList{} << QStringList{};
        QTest::newRow("a delete by its key")
            << "DELETE FROM Customer WHERE KodeCus = ?" << QVariantList{"C1"} << remove << "Customer" << true
            << QStringList{"C1"} << QStringList{};
        // The AND inside BETWEEN ? AND ? joins no conditions. The first two values fill the range,
        // and the period and account are the third and fourth.
        QTest::newRow("a delete after a BETWEEN")
            << "DELETE FROM BB WHERE Realisasi BETWEEN ? AND ? AND Periode = ? AND KodeAcc = ?"
            << QVariantList{0.0, 1.0, "122024", "8110"} << remove << "BB" << true << QStringList{"8110"}
            << QStringList{"122024"};
        QTest::newRow("a delete of every row") << "DELETE FROM Produk" << QVariantList{} << remove << "Produk" << false
                                               << QStringList{} << QStringList{};
        // USING joins another table, so the rows go unnamed.
        QTest::newRow("a delete through a join")
            << "DELETE FROM Produk USING Later WHERE Later.Kode = Produk.KodeBrg" << QVariantList{} << remove << "Produk"
            << false << QStringList{} << QStringList{};
        // The key is read from the VALUES position of the KodeCus column. The literals 'New' and 0
        // take no values, so "C9" is the key.
        QTest::newRow("an insert of one row")
            << "INSERT INTO Customer (KodeCus, NamaCus, SaldoAwal) VALUES (?, 'New', 0)" << QVariantList{"C9"} << insert
            << "Customer" << true << QStringList{"C9"} << QStringList{};
        // The CAST mark in the first tuple takes 1.0, and the second tuple's literal 0 takes none.
        // The values split three and two, giving accounts 5110 and 8110, both in period 032024.
        QTest::newRow("an insert of several rows, values around the key")
            << "INSERT INTO BB (Periode, KodeAcc, SaldoAkhir) VALUES (?, ?, CAST(? AS DOUBLE PRECISION)), (?, ?, 0)"
            << QVariantList{"032024", "5110", 1.0, "032024", "8110"} << insert << "BB" << true
            << QStringList{"5110", "8110"} << QStringList{"032024", "032024"};
        // Keys mix bound and literal values: the second tuple's account '5110' and period '042024'
        // are literals, and its one mark fills NamaAcc with "SALARIES".
        QTest::newRow("an insert of ledger rows of two periods, the account first")
            << "INSERT INTO BB (KodeAcc, NamaAcc, Periode) VALUES (?, 'CASH', ?), ('5110', ?, '042024')"
            << QVariantList{"1110", "032024", "SALARIES"} << insert << "BB" << true << QStringList{"1110", "5110"}
            << QStringList{"032024", "042024"};
        QTest::newRow("an insert of a ledger row without its period")
            << "INSERT INTO BB (KodeAcc, NamaAcc) VALUES (?, ?)" << QVariantList{"1110", "CASH"} << insert << "BB"
            << false << QStringList{} << QStringList{};
        // The period is built by concatenating two values, so it is no single value.
        QTest::newRow("an insert of a ledger row whose period is an expression")
            << "INSERT INTO BB (Periode, KodeAcc) VALUES (? || ?, ?)" << QVariantList{"03", "2024", "1110"} << insert
            << "BB" << false << QStringList{} << QStringList{};
        // OR REPLACE, the alias r and ON CONFLICT still allow a name. KodeBrg is the second
        // column, so the key is "P4".
        QTest::newRow("an insert or replace, an upsert")
            << "INSERT OR REPLACE INTO Produk AS r (NamaBrg, KodeBrg) VALUES (?, ?) ON CONFLICT (KodeBrg) DO NOTHING"
            << QVariantList{"Widget", "P4"} << insert << "Produk" << true << QStringList{"P4"} << QStringList{};
        // UPPER(?) may change the key, so the bound "p1" is not taken as it stands.
        QTest::newRow("an insert whose key is an expression")
            << "INSERT INTO Produk (KodeBrg, NamaBrg) VALUES (UPPER(?), ?)" << QVariantList{"p1", "x"} << insert
            << "Produk" << false << QStringList{} << QStringList{};
        QTest::newRow("an insert of selected rows")
            << "INSERT INTO BB (Periode, KodeAcc) SELECT ?, KodeAcc FROM AccountTab" << QVariantList{"032024"} << insert
            << "BB" << false << QStringList{} << QStringList{};
        // A write inside WITH is expected unnamed despite its key condition.
        QTest::newRow("a write inside WITH")
            << "WITH moved AS (UPDATE Produk SET OnHand = 0 WHERE KodeBrg = ? RETURNING KodeBrg) SELECT * FROM moved"
            << QVariantList{"P1"} << update << "Produk" << false << QStringList{} << QStringList{};
        // A SELECT that holds rows is expected as kind None with an empty table name.
        QTest::newRow("a hold is a read") << "SELECT KodeBrg FROM Produk WHERE KodeBrg = ? FOR NO KEY UPDATE"
                                          << QVariantList{"P1"} << none << QString() << false << QStringList{} << QStringList{};
        // InvoiceDetail has no keyColumn entry, so a write to it comes back as None.
        QTest::newRow("a table of no concern")
            << "UPDATE InvoiceDetail SET Qty = 0 WHERE KodeBrg = ?" << QVariantList{"P1"} << none << QString() << false
            << QStringList{} << QStringList{};
    }
    void rowsOfAStatement()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(int, kind);
        QFETCH(QString, table);
        QFETCH(bool, named);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, scopes);
        // keyColumn is passed as a function, so the key names come only from its map.
        const WrittenRows w = WrittenRows::read(sql, values, keyColumn);
        QCOMPARE(int(w.kind), kind);
        QCOMPARE(w.table, table);
        QCOMPARE(w.named, named);
        // QStringList compares by position, so keys and scopes must come out in the expected
        // order.
        QCOMPARE(w.keys, keys);
        QCOMPARE(w.scopes, scopes);
    }
};

// Runs the tests with a QCoreApplication, since no widget is made.
QTEST_GUILESS_MAIN(TestWrittenRows)
#include "tst_writtenrows.moc"
