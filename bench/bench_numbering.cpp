// Journal ids drawn by several workstations of one user at once: N worker
// processes each write and post M two-line journals of user "01", drawing
// each id with GetNoJurnal inside the unit that stores and posts it (as the
// batch run does). Afterwards: how many ids were stored twice (must be 0),
// how many journals there are, and whether every balance row equals the sum
// of its posted lines.
//   bench_numbering [processes=4] [journals per process=200]
// The engine is LUMERAK_TEST_ENGINE (sqlite or postgres), as for the tests.
#include "bench/BenchSettings.h"
#include "ledger/Akuntansi.h"
#include "tests/ledger/LedgerFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <cmath>
#include <cstdio>

using namespace lumerak;

namespace {

const LedgerContext kCtx{QStringLiteral("032024"), QStringLiteral("03"), QStringLiteral("2024"), QStringLiteral("01"),
                         QStringLiteral("3210")};

// One workstation: its own connection through the program's data source.
int worker(const QString &dsn, int journals)
{
    test::PrompterScope prompter; // a failure is counted, never waited on
    QString err;
    auto db = Db::open(dsn, &err);
    if (!db) {
        std::fprintf(stderr, "worker cannot connect: %s\n", qPrintable(err));
        return 2;
    }
    // Balance-sheet accounts only: an income or expense line also moves the
    // current-year profit rows, which would hide a row's own lines.
    const QStringList debit{"1111", "1112"}, credit{"2111"};
    UnitOfWork::Options options;
    options.askOnFailure = false;
    int retries = 0;
    for (int j = 0; j < journals; ++j) {
        const double amount = QRandomGenerator::global()->bounded(1, 10000000) / 100.0;
        const QString d = debit.at(j % debit.size()), c = credit.at((j / 3) % credit.size());
        for (;;) {
            try {
                UnitOfWork::run(*db, [&](UnitOfWork &u) {
                    const QString id = Akuntansi::GetNoJurnal(u, kCtx.noUser);
                    for (const auto &[acc, dk] : {std::pair{d, QStringLiteral("D")}, std::pair{c, QStringLiteral("C")}})
                        u.exec(QStringLiteral("INSERT INTO Jurnal (JurnalID, TglJurnal, NoRef, TipeNoBukti, KodeAcc, "
                                              "NamaAcc, Jumlah, DK, Posting, NoUser, Bulan, Tahun, Periode, Memo) "
                                              "VALUES (?, ?, ?, 'GENERAL JOURNALS', ?, ?, ?, ?, FALSE, ?, ?, ?, ?, ?)"),
                               {id, QDate(2024, 3, 5), id, acc, acc, amount, dk, kCtx.noUser, kCtx.bulanAktif,
                                kCtx.tahunAktif, kCtx.periodeAktif, QStringLiteral("bench")});
                    Akuntansi::PostingJurnal(u, kCtx, id);
                }, options);
                break;
            } catch (const DbError &e) {
                // A lock the engine gave up waiting for: the journal is written again.
                if (++retries > 1000) {
                    std::fprintf(stderr, "worker gives up: %s\n", qPrintable(e.text()));
                    return 3;
                }
            }
        }
    }
    std::printf("%d\n", retries);
    return 0;
}

} // namespace

int benchMain(QCoreApplication &app)
{
    const QStringList args = app.arguments();

    const int processes = args.size() > 1 ? args.at(1).toInt() : 4;
    const int journals = args.size() > 2 ? args.at(2).toInt() : 200;
    test::TestDatabase t;
    if (!t.ok()) {
        std::fprintf(stderr, "cannot make the database: %s\n", qPrintable(t.error()));
        return 1;
    }
    test::LedgerFixture::chart(t.db());
    std::printf("engine %s: %d processes x %d journals of user %s\n", qPrintable(test::TestDatabase::engineName()),
                processes, journals, qPrintable(kCtx.noUser));

    QElapsedTimer timer;
    timer.start();
    QList<QProcess *> workers;
    for (int p = 0; p < processes; ++p) {
        auto *w = new QProcess(&app);
        w->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        w->start(app.applicationFilePath(), {QStringLiteral("--worker"), t.dsnName(), QString::number(journals)});
        workers.append(w);
    }
    int failed = 0;
    qint64 retries = 0;
    for (QProcess *w : workers) {
        w->waitForFinished(-1);
        if (w->exitStatus() != QProcess::NormalExit || w->exitCode() != 0)
            ++failed;
        retries += w->readAllStandardOutput().trimmed().toLongLong();
    }
    const double seconds = timer.nsecsElapsed() / 1e9;

    Db &db = t.db();
    const qint64 stored = db.scalar(QStringLiteral("SELECT COUNT(DISTINCT JurnalID) FROM Jurnal")).toLongLong();
    const qint64 shared = db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT JurnalID FROM Jurnal "
                                                   "GROUP BY JurnalID HAVING COUNT(*) <> 2) AS x"))
                              .toLongLong();
    // Every detail row: opening 0, so its balance is the sum of its lines by its own side.
    int wrongBalances = 0;
    QSqlQuery q = db.query(QStringLiteral(
        "SELECT b.KodeAcc, b.DK, b.SaldoAkhir, "
        "COALESCE((SELECT SUM(CASE WHEN j.DK = 'D' THEN j.Jumlah ELSE -j.Jumlah END) FROM Jurnal j "
        "WHERE j.KodeAcc = b.KodeAcc AND j.Posting = TRUE), 0) FROM BB b WHERE b.Periode = ? AND b.Detail = TRUE"),
        {kCtx.periodeAktif});
    while (q.next()) {
        const double debitSense = Db::toDouble(q.value(3));
        const double expected = Db::toText(q.value(1)).trimmed() == QLatin1String("D") ? debitSense : -debitSense;
        if (std::llround(Db::toDouble(q.value(2)) * 100) != std::llround(expected * 100)) {
            ++wrongBalances;
            std::printf("balance of %s: %.2f, lines %.2f\n", qPrintable(Db::toText(q.value(0))),
                        Db::toDouble(q.value(2)), expected);
        }
    }
    std::printf("%.2f s, %.0f journals per second; workers failed: %d, units written again: %lld\n", seconds,
                processes * journals / seconds, failed, retries);
    std::printf("journals stored: %lld of %d; ids stored twice: %lld; balance rows unequal to their lines: %d\n",
                stored, processes * journals, shared, wrongBalances);
    return (failed == 0 && shared == 0 && wrongBalances == 0 && stored == processes * journals) ? 0 : 1;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 3 && args.at(1) == QLatin1String("--worker"))
        return worker(args.at(2), args.at(3).toInt());
    return lumerak::bench::forEachSetting([&] { return benchMain(app); });
}
