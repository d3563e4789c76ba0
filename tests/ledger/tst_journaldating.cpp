// LUMERAK_BOTH_ENGINES
// Journal lines by transaction date: a line takes the date of the document
// that carries its journal's id, whatever numbers its reference holds; a
// journal no document carries keeps its own date.
#include "ledger/JournalReport.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;

namespace {

void line(Db &db, const QString &jurnalId, const QDate &tgl, const QString &noRef, const QString &noBukti,
          const QString &kodeAcc, const QString &dk, double jumlah)
{
    db.exec("INSERT INTO Jurnal (JurnalID, TglJurnal, NoRef, NoBukti, TipeNoBukti, KodeAcc, NamaAcc, Jumlah, DK, Posting, "
            "Bulan, Tahun, Periode, Memo) VALUES (?, ?, ?, ?, 'GENERAL JOURNALS', ?, '', ?, ?, FALSE, '03', '2024', '032024', '')",
            {jurnalId, tgl, noRef, noBukti, kodeAcc, jumlah, dk});
}

void journal(Db &db, const QString &jurnalId, const QDate &tgl, const QString &ref, double jumlah)
{
    line(db, jurnalId, tgl, ref, ref, QStringLiteral("1110"), QStringLiteral("D"), jumlah);
    line(db, jurnalId, tgl, ref, ref, QStringLiteral("4110"), QStringLiteral("C"), jumlah);
}

// A receipt and a payment voucher that share the number 000000000101 (each
// user's numbers run per voucher kind), both journalled on 25 March; an
// invoice of 2 March journalled on 4 March; a general journal of 28 March
// whose reference names that invoice; a receipt journal whose id two
// receipts of different days carry; an opening journal no document carries.
void books(Db &db)
{
    const QString same = QStringLiteral("000000000101");
    db.exec("INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah, Status, JurnalID) VALUES (?, ?, '001', 100, '14', 'JR')",
            {same, QDate(2024, 3, 5)});
    db.exec("INSERT INTO BKK (NoBKK, TglBKK, RekID, Jumlah, JumlahBiaya, Status, JurnalID) "
            "VALUES (?, ?, '001', 40, 40, '14', 'JP')",
            {same, QDate(2024, 3, 20)});
    journal(db, "JR", QDate(2024, 3, 25), same, 100);
    journal(db, "JP", QDate(2024, 3, 25), same, 40);

    db.exec("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Total, JurnalID) VALUES ('INV1', ?, 'C.00001', 250, 'JI')",
            {QDate(2024, 3, 2)});
    journal(db, "JI", QDate(2024, 3, 4), "INV1", 250);
    journal(db, "JG", QDate(2024, 3, 28), "INV1", 10);

    db.exec("INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah, Status, JurnalID) VALUES ('000000000201', ?, '001', 5, '14', 'JD')",
            {QDate(2024, 3, 11)});
    db.exec("INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah, Status, JurnalID) VALUES ('000000000301', ?, '001', 7, '14', 'JD')",
            {QDate(2024, 3, 12)});
    journal(db, "JD", QDate(2024, 3, 13), "", 12);

    journal(db, "JO", QDate(2024, 3, 1), "000000000199", 500);
}

} // namespace

class TestJournalDating : public QObject {
    Q_OBJECT
private slots:
    void linesTakeTheirDocumentsDate_data()
    {
        QTest::addColumn<QString>("jurnalId");
        QTest::addColumn<QString>("dates"); // the transaction dates of its lines, each line once per date
        QTest::newRow("receipt sharing its number with a payment") << "JR" << "2024-03-05 2024-03-05";
        QTest::newRow("payment sharing its number with a receipt") << "JP" << "2024-03-20 2024-03-20";
        QTest::newRow("invoice journalled two days later") << "JI" << "2024-03-02 2024-03-02";
        QTest::newRow("general journal naming the invoice") << "JG" << "2024-03-28 2024-03-28";
        QTest::newRow("journal carried by receipts of two days")
            << "JD" << "2024-03-11 2024-03-11 2024-03-12 2024-03-12";
        QTest::newRow("opening journal without a document") << "JO" << "2024-03-01 2024-03-01";
    }
    void linesTakeTheirDocumentsDate()
    {
        QFETCH(QString, jurnalId);
        QFETCH(QString, dates);
        LUMERAK_TEST_DB(t);
        books(t.db());
        QSqlQuery q = t.db().query("SELECT Tanggal FROM QueryJurnal WHERE JurnalID = ? ORDER BY Tanggal, ID", {jurnalId});
        QStringList got;
        while (q.next())
            got << Db::toDate(q.value(0)).toString(Qt::ISODate);
        QCOMPARE(got.join(QLatin1Char(' ')), dates);
    }

    // The journal list by transaction date picks the lines by those dates.
    void journalListByTransactionDate()
    {
        LUMERAK_TEST_DB(t);
        books(t.db());
        JournalReport::Choice c;
        c.from = QDate(2024, 3, 2);
        c.to = QDate(2024, 3, 10);
        c.formatTanggal = QStringLiteral("dd/mm/yyyy");
        c.byTransactionDate = true;
        const ReportRequest r = JournalReport::request(c, false);
        QSqlQuery q = t.db().query(r.sql, r.values);
        QStringList ids;
        while (q.next())
            ids << Db::toText(q.value(0));
        QCOMPARE(ids, (QStringList{"JI", "JI", "JR", "JR"}));
    }
};

QTEST_MAIN(TestJournalDating)
#include "tst_journaldating.moc"
