// The data-source settings a benchmark that commits runs on. The program's own
// embedded data source syncs every commit to the disk (SyncPragma FULL) and
// makes and removes the rollback journal for each unit; the tests' data source
// does neither (SyncPragma OFF, JournalMode PERSIST). A save or a batch run is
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

#include "tests/support/TestDatabase.h"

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
        std::printf("--- %s\n", program ? "the program's data-source settings (SyncPragma FULL)"
                                       : "the tests' data-source settings (SyncPragma OFF, JournalMode PERSIST)");
        std::fflush(stdout);
        failed |= body();
    }
    TestDatabase::setProgramSettings(false);
    return failed;
}

} // namespace lumerak::bench
