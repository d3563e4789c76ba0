// How fast a delivery is saved and undone: a 20-line invoice (its products,
// two units with sizes) delivered whole as one unit (number drawn, header,
// lines, invoice lines, OnOrder, TAKE) and the delivery taken back as one
// unit, among many deliveries of other invoices of the same branch (10 lines
// each); the median and the slowest of each over repeated rounds.
// Target: median under 20 ms each on SQLite.
//   bench_deliverystore [CollectedDetail rows=1000000] [rounds=40]
// Runs on SQLite, or on PostgreSQL with LUMERAK_TEST_ENGINE=postgres.
#include "bench/BenchSettings.h"
#include "sales/DeliveryStore.h"
#include "tests/sales/SalesBooks.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace lumerak;
using namespace lumerak::test;

int benchMain(int argc, char **argv)
{
    const int detailRows = argc > 1 ? QString(argv[1]).toInt() : 1000000;
    const int rounds = argc > 2 ? QString(argv[2]).toInt() : 40;
    const int lines = 20;
    PrompterScope prompter;
    signInForSales();

    TestDatabase t;
    if (!t.ok()) {
        std::fprintf(stderr, "cannot make the database: %s\n", qPrintable(t.error()));
        return 1;
    }
    Db &db = t.db();
    const QString inv = QStringLiteral("01.24.00001");
    db.begin();
    addUnit(db, QStringLiteral("M2"), 2);
    addCustomer(db, QStringLiteral("C1"), 0);
    db.exec(QStringLiteral("INSERT INTO SalesOrder (NoSO, KodeCus, BILL, QC) VALUES ('SO1', 'C1', TRUE, TRUE)"));
    db.exec(QStringLiteral("INSERT INTO Invoice (NoInvoice, CusPO, KodeCus, QC, BILL) VALUES (?, 'SO1', 'C1', TRUE, TRUE)"),
            {inv});
    for (int i = 1; i <= lines; ++i) {
        const QString code = QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'));
        addProduct(db, {code, 0, 0, 1, i % 7 == 0});
        const bool sized = i % 2 == 0;
        db.exec(QStringLiteral("INSERT INTO InvoiceDetail (NoInvoice, KodeBrg, Diskripsi, Qty, Satuan, Panjang, Lebar, Qty2, "
                               "QtyOrder, NoUrutNota, ItemKe, ItemTotal, Jasa) VALUES (?, ?, 'Item', 10, ?, ?, ?, 2, ?, ?, "
                               "1, 1, ?)"),
                {inv, code, sized ? QStringLiteral("M2") : QStringLiteral("BOX"), sized ? 1.5 : 1.0, sized ? 2.0 : 1.0,
                 sized ? 30.0 : 10.0, i, i % 7 == 0});
    }
    // Other invoices' deliveries of 10 lines each, numbered in the same branch.
    int written = 0, delivery = 0;
    while (written < detailRows) {
        const QString no = QStringLiteral("01.24.%1").arg(++delivery, 5, 10, QLatin1Char('0'));
        const QString other = QStringLiteral("02.24.%1").arg(delivery, 6, 10, QLatin1Char('0'));
        db.exec(QStringLiteral("INSERT INTO Collected (NoPengambilan, NoInvoice, TglEntry, KodePerusahaan, KodeCabang) "
                               "VALUES (?, ?, ?, '01', '01')"),
                {no, other, QDateTime(QDate(2024, 3, 1), QTime(8, 0)).addSecs(delivery)});
        for (int i = 1; i <= 10; ++i, ++written)
            db.exec(QStringLiteral("INSERT INTO CollectedDetail (NoPengambilan, NoInvoice, KodeBrg, ItemAmbil, ItemKe, "
                                   "ItemTotal) VALUES (?, ?, ?, 2, 1, 1)"),
                    {no, other, QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'))});
    }
    db.commit();
    // A server keeps statistics of its tables; a freshly loaded one has none yet.
    if (db.isPostgres() && !qEnvironmentVariableIsSet("BENCH_NO_ANALYZE"))
        db.exec(QStringLiteral("ANALYZE"));
    std::printf("engine %s, %d CollectedDetail rows, %d deliveries, invoice of %d lines\n",
                qPrintable(TestDatabase::engineName()), written, delivery, lines);

    DeliveryStore store(db, salesSettings(1));
    std::vector<double> saves, undos;
    bool right = true;
    for (int r = 0; r < rounds; ++r) {
        Delivery d;
        d.noInvoice = inv;
        d.tglPengambilan = QDate(2024, 3, 21);
        d.jamPengambilan = QDateTime(d.tglPengambilan, QTime(14, 0));
        d.lines = store.lines(inv);
        d.noPengambilan = store.proposal();
        QElapsedTimer timer;
        timer.start();
        const DeliveryStore::Result saved = store.save(d, Rights::all());
        saves.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        const DeliveryStore::Result undone = store.undeliver(inv, saved.number, Rights::all());
        undos.push_back(timer.nsecsElapsed() / 1e6);
        right = right && saved.ok() && undone.ok() && d.lines.size() == lines;
    }
    right = right && qRound64(Db::toDouble(db.scalar(QStringLiteral("SELECT SUM(ItemAmbil) FROM InvoiceDetail")))) == 0 &&
            qRound64(Db::toDouble(db.scalar(QStringLiteral("SELECT SUM(OnOrder) FROM Produk"))) * 100) == 0;
    std::sort(saves.begin(), saves.end());
    std::sort(undos.begin(), undos.end());
    std::printf("save a 20-line delivery: median %.2f ms, max %.2f ms over %d rounds\n", saves[saves.size() / 2],
                saves.back(), rounds);
    std::printf("undo it:                 median %.2f ms, max %.2f ms over %d rounds\n", undos[undos.size() / 2],
                undos.back(), rounds);
    return right ? 0 : 2;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return lumerak::bench::forEachSetting([&] { return benchMain(argc, argv); });
}
