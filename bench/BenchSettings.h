// The data-source settings a benchmark that commits runs on. The program's own
// embedded data source syncs every commit to the disk (SyncPragma FULL, with
// the write-ahead log on a local disk: one sync of one file per unit); the
// tests' data source does not sync (SyncPragma OFF). A save or a batch run is
// measured on the program's settings, the figure a user's machine sees, and
// then on the tests' settings for comparison: forEachSetting runs the
// benchmark's body once for each, on a fresh database, after a line naming the
// setting. On PostgreSQL (the server's own settings) the body runs once.
//   int main(int argc, char **argv)
//   {
//       QCoreApplication app(argc, argv);
//       return bench::forEachSetting([&] { return benchMain(app, argc, argv); });
//   }
#pragma once

#include "core/OdbcSetup.h"
#include "tests/support/TestDatabase.h"

#include <QDir>

#include <QFile>
#include <QString>

#include <cstdio>
#include <functional>

namespace lumerak::bench {

// The machine's load average over the last minute, printed beside a figure:
// the benchmarks share the machine with other work.
inline QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readLine()).section(QLatin1Char(' '), 0, 0);
}

inline int forEachSetting(const std::function<int()> &body)
{
    using test::TestDatabase;
    if (TestDatabase::engineUnderTest() != Engine::SQLite)
        return body();
    int failed = 0;
    for (const bool program : {true, false}) {
        TestDatabase::setProgramSettings(program);
        // The journal follows the folder the benchmark's database lies in.
        const QString journal = OdbcSetup::journalModeFor(QDir::tempPath() + QStringLiteral("/books.db"));
        std::printf("--- the %s data-source settings (SyncPragma %s, JournalMode %s)\n",
                    program ? "program's" : "tests'", program ? "FULL" : "OFF", qPrintable(journal));
        std::fflush(stdout);
        failed |= body();
    }
    TestDatabase::setProgramSettings(false);
    return failed;
}

} // namespace lumerak::bench
