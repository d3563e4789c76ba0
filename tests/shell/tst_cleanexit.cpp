// LUMERAK_BOTH_ENGINES
// The program ends cleanly: the whole start-up sequence (single copy, data
// source, parameters, splash, main window) runs in a child process on a fresh
// database, which is then left by the sign-in panel's Close, or by File > Exit
// after signing in; the child must end with status 0, not a signal (the books'
// connection, held by the static shared state, once outlived the application
// object and ended every exit with SIGSEGV).
#include "core/AppState.h"
#include "shell/MainWindow.h"
#include "shell/ProgramMain.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cstdio>

using namespace lumerak;
using namespace lumerak::test;

namespace {

const char kChild[] = "--run-program";

// The child: the program as main() runs it, left the way `mode` says.
int runChild(char *argv0, const QString &programDir, const QString &mode)
{
    static int argc = 1;
    static char *argv[] = {argv0, nullptr};
    auto prompter = std::make_shared<ScriptedPrompter>(); // answers Ok: "Are you sure ?" to quit
    ProgramHooks hooks;
    hooks.programDir = programDir;
    hooks.prompter = prompter;
    hooks.shown = [mode](MainWindow &w) {
        QTimer::singleShot(0, &w, [&w, mode] {
            if (mode == QLatin1String("close")) {
                w.cmdBatal()->click();
                return;
            }
            w.txtUserID()->setText(QStringLiteral("ADMIN"));
            w.txtPassword()->setText(QStringLiteral("secret"));
            w.txtKode()->setText(QStringLiteral("01"));
            w.signInPressed();
            if (AppState::instance().SesiLogin)
                std::fputs("signed in\n", stdout);
            std::fflush(stdout);
            w.choose(QStringLiteral("mExit"));
        });
    };
    const int status = runProgram(argc, argv, hooks);
    for (const ScriptedPrompter::Asked &a : prompter->asked)
        std::fprintf(stderr, "asked: %s\n", qPrintable(a.text));
    return status;
}

} // namespace

class TestCleanExit : public QObject {
    Q_OBJECT
private slots:
    void programEndsWithStatusZero_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("sign-in panel's Close") << "close";
        QTest::newRow("File > Exit after signing in") << "exit";
    }
    void programEndsWithStatusZero()
    {
        QFETCH(QString, mode);
        LUMERAK_TEST_DB(t);
        t.closeMain();
        QProcess child;
        // A session without a runtime folder (a terminal from su, a
        // container): the program makes its own, and Qt has nothing to say.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QLatin1String(kChild), t.programDir(), mode});
        QVERIFY(child.waitForStarted(patienceMs()));
        QVERIFY2(child.waitForFinished(patienceMs()), "the program did not end");
        const QByteArray out = child.readAllStandardOutput();
        const QByteArray err = child.readAllStandardError();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit, err.constData());
        QVERIFY2(child.exitCode() == 0, qPrintable(QString::number(child.exitCode()) + u' ' + QString::fromLocal8Bit(err)));
        if (mode == QLatin1String("exit"))
            QVERIFY2(out.contains("signed in"), err.constData());
        QVERIFY2(!err.contains("XDG_RUNTIME_DIR"), err.constData());
    }
};

int main(int argc, char *argv[])
{
    if (argc == 4 && qstrcmp(argv[1], kChild) == 0)
        return runChild(argv[0], QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    QApplication app(argc, argv);
    TestCleanExit test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cleanexit.moc"
