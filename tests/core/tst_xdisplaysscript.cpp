// scripts/x-displays.sh, which scripts/test.sh runs before the tests of keys
// and focus: the two X displays it starts (one with a window manager, one
// bare) go on as they are when their last client leaves. An X server left to
// its defaults resets itself at that moment, dropping what the client left
// and every connection coming in meanwhile: on a busy machine the window
// manager, started just after the display was seen answering, or a test
// program started on the bare display just after the run step's look at it,
// found no display.
#include "core/AppPaths.h"
#include "tests/support/Waits.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QtTest>

#include <csignal>
#include <unistd.h>

namespace {

// The displays a start printed, as its export line gives them.
struct Displays {
    QString wm, bare;  // ":N"
    QList<pid_t> pids; // the first display's server, its window manager, the second display's server
    QString exports;   // the whole line, for stop
};

QProcessEnvironment scriptEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &name : env.keys())
        if (name.startsWith(QLatin1String("LUMERAK_X_")))
            env.remove(name);
    return env;
}

QString runScript(const QString &script, const QStringList &args, const QProcessEnvironment &env, int *code)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("bash"), QStringList{script} + args);
    *code = -1;
    if (!p.waitForFinished(lumerak::test::patienceMs()))
        return QStringLiteral("the script did not end: ") + QString::fromLocal8Bit(p.readAllStandardError());
    *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
}

Displays parse(const QString &output)
{
    Displays d;
    for (const QString &line : output.split(u'\n'))
        if (line.startsWith(QLatin1String("export ")))
            d.exports = line.trimmed();
    for (const QString &word : d.exports.split(u' ')) {
        const QString name = word.section(u'=', 0, 0), value = word.section(u'=', 1);
        if (name == QLatin1String("LUMERAK_X_DISPLAY"))
            d.wm = value;
        else if (name == QLatin1String("LUMERAK_X_BARE_DISPLAY"))
            d.bare = value;
        else if (name == QLatin1String("LUMERAK_X_STARTED"))
            for (const QString &pid : value.split(u','))
                d.pids << pid_t(pid.toInt());
    }
    return d;
}

QString commandOf(pid_t pid)
{
    QFile f(QStringLiteral("/proc/%1/comm").arg(pid));
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()).trimmed() : QString();
}

// The sockets a process holds open: a server's listeners, and one for each
// client it has not yet seen leave.
int socketsOf(pid_t pid)
{
    int n = 0;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[64] = {};
        if (::readlink(QFile::encodeName(fds.filePath(fd)).constData(), target, sizeof target - 1) > 0 &&
            qstrncmp(target, "socket:", 7) == 0)
            ++n;
    }
    return n;
}

// xprop on a display's root window: what it printed, and whether it ended well.
QString xprop(const QString &display, const QStringList &args, bool *ok)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("xprop"), QStringList{QStringLiteral("-display"), display, QStringLiteral("-root")} + args);
    *ok = p.waitForFinished(lumerak::test::patienceMs()) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return QString::fromLocal8Bit(p.readAll()).trimmed();
}

} // namespace

class TestXDisplaysScript : public QObject {
    Q_OBJECT
    QString m_script;
private slots:
    void initTestCase()
    {
        m_script = QDir(lumerak::AppPaths::sourceSqlDir()).absoluteFilePath(QStringLiteral("../scripts/x-displays.sh"));
        QVERIFY2(QFile::exists(m_script), qPrintable(m_script));
        for (const char *tool : {"Xvfb", "openbox", "xdpyinfo", "xprop"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QSKIP("the X displays' tools are not installed here");
    }

    // Each display's last client leaves: what it left on the display (a
    // property of the root window) is there for the next one. On the
    // display with a window manager, the manager leaves first.
    void theLastClientLeavingResetsNothing_data()
    {
        QTest::addColumn<bool>("withWindowManager");
        QTest::newRow("the bare display") << false;
        QTest::newRow("the display with a window manager") << true;
    }
    void theLastClientLeavingResetsNothing()
    {
        QFETCH(bool, withWindowManager);
        const QProcessEnvironment env = scriptEnvironment();
        int code = -1;
        const QString started = runScript(m_script, {QStringLiteral("start")}, env, &code);
        QVERIFY2(code == 0, qPrintable(started));
        const Displays d = parse(started);
        auto stop = qScopeGuard([&] {
            QProcessEnvironment withThem = env;
            for (const QString &word : d.exports.split(u' '))
                if (word.startsWith(QLatin1String("LUMERAK_X_")))
                    withThem.insert(word.section(u'=', 0, 0), word.section(u'=', 1));
            int stopped = -1;
            runScript(m_script, {QStringLiteral("stop")}, withThem, &stopped);
        });
        QVERIFY2(d.pids.size() == 3 && !d.wm.isEmpty() && !d.bare.isEmpty(), qPrintable(started));
        const QString display = withWindowManager ? d.wm : d.bare;
        const pid_t server = withWindowManager ? d.pids[0] : d.pids[2];
        QCOMPARE(commandOf(server), QStringLiteral("Xvfb"));
        QCOMPARE(commandOf(d.pids[1]), QStringLiteral("openbox"));
        int listening = socketsOf(server);
        if (withWindowManager) {
            QVERIFY(::kill(d.pids[1], SIGTERM) == 0);
            --listening; // the manager's connection, once the server has seen it leave
            LUMERAK_TRY_VERIFY(commandOf(d.pids[1]) != QLatin1String("openbox") && socketsOf(server) == listening);
        }

        bool ok = false;
        const QString set = xprop(display,
                                  {QStringLiteral("-f"), QStringLiteral("LUMERAK_LEFT"), QStringLiteral("8s"),
                                   QStringLiteral("-set"), QStringLiteral("LUMERAK_LEFT"), QStringLiteral("kept")},
                                  &ok);
        QVERIFY2(ok, qPrintable(set));
        // The server has seen the client leave once it holds no socket but
        // its listeners.
        LUMERAK_TRY_VERIFY(socketsOf(server) == listening);
        const QString read = xprop(display, {QStringLiteral("LUMERAK_LEFT")}, &ok);
        QVERIFY2(ok, qPrintable(read));
        QCOMPARE(read, QStringLiteral("LUMERAK_LEFT(STRING) = \"kept\""));
    }
};

QTEST_GUILESS_MAIN(TestXDisplaysScript)
#include "tst_xdisplaysscript.moc"
