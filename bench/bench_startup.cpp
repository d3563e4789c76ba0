// How long the program takes to start, as a user starts it: the real
// executable (LumerakAccounting beside this benchmark) on a fresh database and
// data source, offscreen, timed from the process's start until the main
// window with its sign-in panel has been painted (the program writes a line
// then when LUMERAK_MARK_SHOWN is set). At that moment the shared libraries
// the process has mapped are counted from /proc/<pid>/maps. Median of N starts.
//   bench_startup [starts=9] [-v: list the libraries]
#include "bench/BenchSettings.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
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

// The shared objects a process has mapped, by path.
QStringList librariesOf(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    QSet<QString> seen;
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QString path = QString::fromLocal8Bit(line.mid(slash));
        if (path.contains(QStringLiteral(".so")))
            seen.insert(path);
    }
    QStringList out(seen.begin(), seen.end());
    out.sort();
    return out;
}

struct Start {
    bool ok = false;
    double ms = 0;
    QStringList libraries;
    QString output;
};

Start startOnce(const QString &exe, const QProcessEnvironment &env)
{
    Start s;
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setReadChannel(QProcess::StandardError); // what waitForReadyRead() waits for
    QByteArray err;
    QElapsedTimer t;
    t.start();
    p.start(exe, {});
    if (!p.waitForStarted(10000)) {
        s.output = p.errorString();
        return s;
    }
    while (!err.contains("lumerak: sign-in window shown")) {
        if (p.state() != QProcess::Running || t.elapsed() > 60000)
            break;
        p.waitForReadyRead(20);
        err += p.readAllStandardError();
    }
    s.ms = t.nsecsElapsed() / 1e6;
    s.ok = err.contains("lumerak: sign-in window shown");
    if (s.ok)
        s.libraries = librariesOf(p.processId());
    p.kill();
    p.waitForFinished(10000);
    s.output = QString::fromLocal8Bit(err + p.readAllStandardError() + p.readAllStandardOutput());
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int starts = 9;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-v") == 0)
            verbose = true;
        else
            starts = qMax(1, QString::fromLocal8Bit(argv[i]).toInt());
    }
    const QString exe = QCoreApplication::applicationDirPath() + QStringLiteral("/LumerakAccounting");
    if (!QFileInfo(exe).isExecutable()) {
        std::fprintf(stderr, "%s is missing: build the target LumerakAccounting\n", qPrintable(exe));
        return 1;
    }
    // The program's own data-source settings, on a fresh database.
    test::TestDatabase::setProgramSettings(true);
    test::TestDatabase t;
    if (!t.ok()) {
        std::fprintf(stderr, "cannot make the database: %s\n", qPrintable(t.error()));
        return 1;
    }
    t.closeMain();
    // The data source of the fresh database (ODBCINI of the test database),
    // and a settings folder of its own, so each start is a first start.
    QTemporaryDir config;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LUMERAK_MARK_SHOWN"), QStringLiteral("1"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());

    std::printf("start-up of %s (%s, program's data-source settings), %d starts\n", qPrintable(exe),
                qPrintable(test::TestDatabase::engineName()), starts);
    // One start not counted: it brings the files into the page cache.
    const Start warm = startOnce(exe, env);
    if (!warm.ok) {
        std::fprintf(stderr, "the program did not show its sign-in window:\n%s\n", qPrintable(warm.output));
        return 1;
    }
    std::vector<double> times;
    QStringList libraries;
    for (int i = 0; i < starts; ++i) {
        const Start s = startOnce(exe, env);
        if (!s.ok) {
            std::fprintf(stderr, "start %d failed:\n%s\n", i + 1, qPrintable(s.output));
            return 1;
        }
        times.push_back(s.ms);
        libraries = s.libraries;
    }
    const double m = median(times);
    const auto [lo, hi] = std::minmax_element(times.begin(), times.end());
    std::printf("process start to sign-in window painted: median %.1f ms (min %.1f, max %.1f); target < 250 ms: %s\n",
                m, *lo, *hi, m < 250 ? "met" : "MISSED");
    std::printf("shared libraries mapped at that moment: %lld\n", static_cast<long long>(libraries.size()));
    if (verbose)
        for (const QString &l : libraries)
            std::printf("  %s\n", qPrintable(l));
    std::printf("load average (1 min): %s\n", qPrintable(bench::loadAverage()));
    return 0;
}
