// How fast the product screen finds and saves: the search of the search
// frame (Execute until the grid is filled) over N products by name, by code
// and by quantity, and the save of a new goods item with its photos row,
// opening stock-card row, opening journal line and month row; then the delete
// of an item with nothing left (its check and the rows it takes along) once
// every product has two years of month rows.
//   QT_QPA_PLATFORM=offscreen bench_produk [products=100000] [saves=200]
#include "bench/BenchSettings.h"
#include "core/AppState.h"
#include "core/UnitOfWork.h"
#include "masterdata/ProdukStore.h"
#include "masterdata/fProduk.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace lumerak;

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The screen's Find: criterion, value, Execute; milliseconds until the grid is filled.
double search(fProduk &s, int criterion, const QString &value, int *rows)
{
    std::vector<double> times;
    for (int i = 0; i < 7; ++i) {
        s.txtKreteria()->setCurrentIndex(criterion);
        s.txtValue()->setText(value);
        QElapsedTimer t;
        t.start();
        s.cmdExecute();
        times.push_back(t.nsecsElapsed() / 1e6);
        *rows = s.gridModel()->rowCount();
    }
    return median(times);
}

} // namespace

int benchMain(int argc, char **argv)
{
    const int products = argc > 1 ? QString(argv[1]).toInt() : 100000;
    const int saves = argc > 2 ? QString(argv[2]).toInt() : 200;
    test::PrompterScope prompter;
    test::TestDatabase t;
    if (!t.ok()) {
        std::fprintf(stderr, "cannot make the database: %s\n", qPrintable(t.error()));
        return 1;
    }
    Db &db = t.db();
    AppState &a = AppState::instance();
    a.AkuntansiAktif = 1;
    a.PeriodeAktif = QStringLiteral("032024");
    a.BulanAktif = QStringLiteral("03");
    a.TahunAktif = QStringLiteral("2024");
    a.SesiNoUser = QStringLiteral("01");
    db.exec("UPDATE GlobalKons SET Kode = '032024' WHERE NoUrut = '10'"); // the open period the saves write into
    db.exec("INSERT INTO AccountTab (KodeAcc, NamaAcc, DK, Detail, KelompokAcc, GolonganAcc, SubGolAcc, Level) "
            "VALUES ('1130', 'INVENTORY', 'D', TRUE, '1', '11', '113', 4)");

    QElapsedTimer fill;
    fill.start();
    db.begin();
    for (int i = 1; i <= products; ++i)
        db.exec("INSERT INTO Produk (KodeBrg, NamaBrg, OnHand, HPPRata, PecahanJual, SatuanJual, HargaJual, Tipe, Ket) "
                "VALUES (?, ?, ?, 2.5, 12, 'DZ', 30, 1, 'stock item')",
                {QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')), QStringLiteral("BARANG NOMOR %1").arg(i),
                 double((i * 7) % 1000)});
    db.commit();
    std::printf("engine %s, %d products written in %.1f s\n", qPrintable(test::TestDatabase::engineName()), products,
                fill.nsecsElapsed() / 1e9);

    fProduk screen(ScreenContext{&db, Rights::all(), QString(), QString()});
    screen.show();
    screen.Load();
    screen.Find();
    struct Case {
        const char *what;
        int criterion;
        QString value;
    } cases[] = {
        {"name holding one number", ProdukStore::ByName, QStringLiteral("NOMOR 12345")},
        {"name holding 999", ProdukStore::ByName, QStringLiteral("999")},
        {"code holding 0004242", ProdukStore::ByCode, QStringLiteral("0004242")},
        {"quantity equal to 3", ProdukStore::QtyEqual, QStringLiteral("3")},
        {"quantity less than 10", ProdukStore::QtyLess, QStringLiteral("10")},
    };
    bool fast = true;
    for (const Case &c : cases) {
        int rows = 0;
        const double ms = search(screen, c.criterion, c.value, &rows);
        std::printf("search, %s: %d rows, median %.1f ms to the filled grid\n", c.what, rows, ms);
        fast = fast && ms < 50;
        QElapsedTimer q;
        q.start();
        const int found = int(ProdukStore(db).search(c.criterion, c.value).size());
        std::printf("    (the query alone: %d rows in %.1f ms)\n", found, q.nsecsElapsed() / 1e6);
    }

    ProdukStore store(db);
    ProdukStore::Settings settings = ProdukStore::Settings::now();
    std::vector<double> times;
    for (int i = 0; i < saves; ++i) {
        ProdukStore::Product p;
        p.kodeBrg = QStringLiteral("N%1").arg(i, 6, 10, QLatin1Char('0'));
        p.namaBrg = QStringLiteral("NEW ITEM %1").arg(i);
        p.tipe = 1;
        p.satuan = QStringLiteral("PCS");
        p.onHand = p.qAwal = 10;
        p.hppRata = 2.5;
        p.kodeAcc[0] = QStringLiteral("1130");
        QElapsedTimer t;
        t.start();
        if (store.RekamData(p, {}, settings) != ProdukStore::SaveResult::Saved) {
            std::fprintf(stderr, "save %d failed\n", i);
            return 2;
        }
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    const double saveMs = median(times);
    // For comparison: a unit that writes one row and commits (the durable commit alone).
    std::vector<double> floor;
    for (int i = 0; i < saves; ++i) {
        QElapsedTimer t;
        t.start();
        UnitOfWork::run(db, [&](UnitOfWork &u) {
            u.exec(QStringLiteral("UPDATE Produk SET QCounter = ? WHERE KodeBrg = '0000000001'"), {double(i)});
        });
        floor.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("a unit of one update and its commit: median %.2f ms\n", median(floor));
    std::printf("new goods item with its opening journal: median %.2f ms over %d saves (slowest %.2f ms)\n", saveMs,
                saves, *std::max_element(times.begin(), times.end()));

    // Two years of month rows for every product (a product with nothing on
    // hand has empty ones, so it may be deleted), then such products deleted.
    fill.restart();
    db.exec("WITH RECURSIVE m(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM m WHERE i < 23) "
            "INSERT INTO ProdukSaldo (Bulan, Tahun, KodeBrg, SaldoAwal, SaldoAkhir) "
            "SELECT i % 12 + 1, 2022 + i / 12, KodeBrg, OnHand, OnHand FROM Produk, m");
    std::printf("month rows for 24 months written in %.1f s (%lld rows)\n", fill.nsecsElapsed() / 1e9,
                db.scalar("SELECT COUNT(*) FROM ProdukSaldo").toLongLong());
    QStringList free;
    for (QSqlQuery q = db.query("SELECT KodeBrg FROM Produk WHERE OnHand = 0 ORDER BY KodeBrg"); q.next();)
        free << Db::toText(q.value(0));
    std::vector<double> deletes;
    for (const QString &code : std::as_const(free)) {
        QElapsedTimer t;
        t.start();
        if (store.deletable(code) != ProdukStore::DeleteResult::Deleted ||
            store.remove(code) != ProdukStore::DeleteResult::Deleted) {
            std::fprintf(stderr, "product %s not deleted\n", qPrintable(code));
            return 2;
        }
        deletes.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("delete of an item with nothing left, its check first, 24 month rows: median %.2f ms over %d "
                "(slowest %.2f ms)\n",
                median(deletes), int(deletes.size()), deletes.empty() ? 0.0 : *std::max_element(deletes.begin(), deletes.end()));
    std::printf("targets: search under 50 ms %s, save under 20 ms %s\n", fast ? "met" : "MISSED",
                saveMs < 20 ? "met" : "MISSED");
    return prompter->asked.isEmpty() ? 0 : 2;
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return lumerak::bench::forEachSetting([&] { return benchMain(argc, argv); });
}
