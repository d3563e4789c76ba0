// No clock in the tests: every test waits on the event it needs, bounded by
// the patience of tests/support/Waits.h (a third of the test function's own
// time limit), never by a time of its own, which a busy machine outruns.
// The tests' sources (tests/, tests/support with them) are walked, their
// comments and literals left out, for a fixed limit:
//   - QtTest's QTRY_ macros without a time (five seconds), or with one that
//     is not the patience;
//   - Qt's window waits and QTest::qWaitFor without the patience (five
//     seconds);
//   - a sleep (QTest::qWait, qSleep, QThread's and the C library's sleeps,
//     sleep_for): the poll between two tries is the waits' own
//     (`waitUntil`);
//   - a process's or a socket's waitFor...() without the patience (thirty
//     seconds), a signal spy's wait() (five seconds), a wait, a semaphore's
//     tryAcquire, a deadline, a clock's elapsed() or a timer's single shot
//     given a number of milliseconds, a modal answer given a patience of its
//     own;
//   - an upper bound on a measured time: a clock's elapsed(), or a name
//     holding one (or a time reckoned from one), held under a number or a
//     constant's multiple. A test counts what it means instead (its tries,
//     a timer's ticks); a bound against another measured time is no fixed one.
// A pause between keys typed at a clerk's speed (QTest::keyClicks' delay) and
// a timer's tick that drives the code under test are no waits for an event,
// and are not looked for; nor are the benchmarks (bench/), which measure
// times and wait for no event. A pause a test needs to show that nothing happens
// meanwhile, and the waits' own poll, are listed below by file and code, each
// with its reason; an entry the walk no longer meets fails too.
#include "core/AppPaths.h"
#include "tests/support/SourceTexts.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace lumerak;
using lumerak::test::codeOf;

namespace {

struct FixedLimit {
    int line = 0;
    QString kind;
    QString code; // the line it stands on, as written
};

// The arguments of the call whose '(' stands at `open` in `code`, split at
// its own commas (not those of the calls, lambdas or lists inside), and the
// place after its ')'.
QStringList argumentsAt(const QString &code, int open, int *end = nullptr)
{
    QStringList args;
    QString current;
    int depth = 0;
    int i = open;
    for (; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'(' || c == u'[' || c == u'{') {
            if (depth++ > 0)
                current += c;
        } else if (c == u')' || c == u']' || c == u'}') {
            if (--depth == 0)
                break;
            current += c;
        } else if (c == u',' && depth == 1) {
            args << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.trimmed().isEmpty() || !args.isEmpty())
        args << current.trimmed();
    if (end)
        *end = i + 1;
    return args;
}

bool patient(const QString &argument)
{
    return argument.contains(QLatin1String("patienceMs("));
}

bool number(const QString &argument)
{
    static const QRegularExpression digits(QStringLiteral("^\\d[\\d']*$"));
    return digits.match(argument.trimmed()).hasMatch();
}

// A time measured by a clock: its elapsed(), or a name given one, or given a
// time reckoned from one ("now - last"), found again in what it is given.
QStringList measuredNames(const QString &code)
{
    static const QRegularExpression clock(QStringLiteral("\\b(?:elapsed|nsecsElapsed)\\s*\\(\\s*\\)"));
    static const QRegularExpression given(QStringLiteral("\\b(\\w+)\\s*(?:[-+]?=(?!=)|\\{)([^;{}]*)"));
    QStringList names;
    for (bool more = true; more;) {
        more = false;
        for (auto it = given.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString name = m.captured(1);
            if (names.contains(name))
                continue;
            const QString value = m.captured(2);
            bool fromAClock = clock.match(value).hasMatch();
            for (const QString &n : std::as_const(names))
                fromAClock = fromAClock || value.contains(QRegularExpression(QStringLiteral("\\b") + n + QStringLiteral("\\b")));
            if (fromAClock) {
                names << name;
                more = true;
            }
        }
    }
    return names;
}

// Where a measured time stands under a bound a busy machine outruns: a
// number, a constant (Db::windowLockWaitMs, kLongest, LIMIT) or a sum or
// multiple of them, compared as its upper bound (t < B, t <= B, B > t,
// B >= t, QCOMPARE_LT/LE(t, B), QCOMPARE_GT/GE(B, t)). A bound holding a
// variable (a part of another measured time, the patience) is no fixed one.
QList<qsizetype> upperBoundsOnMeasuredTimes(const QString &code)
{
    QStringList alternatives{QStringLiteral("\\b(?:elapsed|nsecsElapsed)\\s*\\(\\s*\\)")};
    for (const QString &n : measuredNames(code))
        alternatives << QStringLiteral("\\b") + QRegularExpression::escape(n) + QStringLiteral("\\b(?!\\s*\\()");
    const QString measured = QStringLiteral("(?:") + alternatives.join(u'|') + u')';
    const QString term = QStringLiteral("(?:\\d[\\d'.]*[a-zA-Z]*|(?:\\w+::)+\\w+|\\bk[A-Z]\\w*|\\b[A-Z][A-Z0-9_]+\\b)");
    const QString bound = term + QStringLiteral("(?:\\s*[-+*/]\\s*") + term + u')' + u'*';
    const QString ends = QStringLiteral("(?=\\s*(?:[),;}?]|:(?!:)|&&|\\|\\||$))");
    const QString starts = QStringLiteral("(?:(?<=[(,;{}!?:=&|])|(?<=\\breturn)|^)\\s*");
    const QRegularExpression under(measured + QStringLiteral("\\s*(?:<=|<(?![<=]))\\s*") + bound + ends);
    const QRegularExpression over(starts + bound + QStringLiteral("\\s*(?:>=|>(?![>=]))\\s*(?:\\w+\\s*(?:\\.|->)\\s*)*(") +
                                  measured + u')');
    const QRegularExpression wholeTime(QStringLiteral("^(?:\\w+\\s*(?:\\.|->)\\s*)*") + measured + u'$');
    const QRegularExpression wholeBound(u'^' + bound + u'$');
    QList<qsizetype> out;
    for (auto it = under.globalMatch(code); it.hasNext();)
        out << it.next().capturedStart();
    for (auto it = over.globalMatch(code); it.hasNext();)
        out << it.next().capturedStart(1);
    static const QRegularExpression compare(QStringLiteral("\\bQCOMPARE_(LT|LE|GT|GE)\\s*\\("));
    for (auto it = compare.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QStringList args = argumentsAt(code, int(m.capturedEnd()) - 1);
        const bool below = m.captured(1).startsWith(u'L');
        if (args.size() >= 2 && wholeTime.match(args.at(below ? 0 : 1)).hasMatch() &&
            wholeBound.match(args.at(below ? 1 : 0)).hasMatch())
            out << m.capturedStart();
    }
    return out;
}

// The fixed limits of one source, in the order they stand.
QList<FixedLimit> fixedLimits(const QString &src)
{
    const QString code = codeOf(src);
    const QStringList lines = src.split(u'\n');
    QList<FixedLimit> out;
    auto lineOf = [&](qsizetype at) { return int(QStringView(code).left(at).count(u'\n')) + 1; };
    auto add = [&](qsizetype at, const QString &kind) {
        const int line = lineOf(at);
        out.append({line, kind, lines.value(line - 1).trimmed()});
    };
    // Each call of a name matching `name`: its place, its name and its arguments.
    auto calls = [&](const QString &name, const std::function<void(qsizetype, const QString &, const QStringList &)> &each) {
        const QRegularExpression call(QStringLiteral("\\b(") + name + QStringLiteral(")\\s*(<[^<>()]*>)?\\s*\\("));
        for (auto it = call.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            each(m.capturedStart(), m.captured(1), argumentsAt(code, int(m.capturedEnd()) - 1));
        }
    };

    calls(QStringLiteral("QTRY_\\w+"), [&](qsizetype at, const QString &name, const QStringList &args) {
        if (!name.endsWith(QLatin1String("_WITH_TIMEOUT")))
            add(at, QStringLiteral("QtTest's five seconds"));
        else if (args.isEmpty() || !patient(args.last()))
            add(at, QStringLiteral("a time of its own"));
    });
    calls(QStringLiteral("qWaitForWindowExposed|qWaitForWindowActive|qWaitForWindowFocused|qWaitFor"),
          [&](qsizetype at, const QString &, const QStringList &args) {
              if (args.size() < 2 || !patient(args.at(1)))
                  add(at, QStringLiteral("Qt's five seconds"));
          });
    calls(QStringLiteral("qWait|qSleep|msleep|usleep|sleep|sleep_for|sleep_until|nanosleep"),
          [&](qsizetype at, const QString &, const QStringList &) { add(at, QStringLiteral("a sleep")); });
    calls(QStringLiteral("waitForStarted|waitForFinished|waitForReadyRead|waitForBytesWritten|waitForConnected|"
                         "waitForDisconnected|waitForNewConnection|waitForEncrypted"),
          [&](qsizetype at, const QString &, const QStringList &args) {
              if (!patient(args.join(u',')))
                  add(at, QStringLiteral("thirty seconds"));
          });
    // A signal spy's wait() takes five seconds without a time.
    static const QRegularExpression spy(QStringLiteral("\\bQSignalSpy\\s+(\\w+)\\s*[({]"));
    for (auto it = spy.globalMatch(code); it.hasNext();) {
        const QString name = it.next().captured(1);
        const QRegularExpression wait(QStringLiteral("\\b") + name + QStringLiteral("\\s*\\.\\s*wait\\s*\\("));
        for (auto w = wait.globalMatch(code); w.hasNext();) {
            const QRegularExpressionMatch m = w.next();
            if (!patient(argumentsAt(code, int(m.capturedEnd()) - 1).join(u',')))
                add(m.capturedStart(), QStringLiteral("a spy's five seconds"));
        }
    }
    // A number of milliseconds given to a wait, a semaphore, a deadline or a timer.
    auto timed = [&](qsizetype at, const QString &name, const QStringList &args) {
        const bool chrono = name.startsWith(QLatin1String("try_")) || name.startsWith(QLatin1String("wait_"));
        // A semaphore's first argument is how many it takes.
        for (const QString &a : args.mid(name == QLatin1String("tryAcquire") ? 1 : 0))
            if (number(a) || (chrono && !patient(a) && a.contains(QLatin1String("::chrono")))) {
                add(at, QStringLiteral("a number of milliseconds"));
                return;
            }
    };
    calls(QStringLiteral("wait|tryAcquire|try_acquire_for|try_lock_for|wait_for|wait_until|hasExpired|QDeadlineTimer"),
          timed);
    static const QRegularExpression deadline(QStringLiteral("\\bQDeadlineTimer\\s+\\w+\\s*([({])"));
    for (auto it = deadline.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        timed(m.capturedStart(), QStringLiteral("QDeadlineTimer"), argumentsAt(code, int(m.capturedStart(1))));
    }
    static const QRegularExpression elapsed(
        QStringLiteral("\\belapsed\\s*\\(\\s*\\)\\s*(<|<=|>|>=)\\s*\\d|\\b\\d[\\d']*\\s*(<|<=|>|>=)\\s*\\w+\\s*(\\.|->)\\s*elapsed\\s*\\("));
    QSet<int> clockLines;
    for (auto it = elapsed.globalMatch(code); it.hasNext();) {
        const qsizetype at = it.next().capturedStart();
        clockLines.insert(lineOf(at));
        add(at, QStringLiteral("a number of milliseconds"));
    }
    // A measured time held under a number or a constant's multiple.
    for (const qsizetype at : upperBoundsOnMeasuredTimes(code))
        if (!clockLines.contains(lineOf(at)))
            add(at, QStringLiteral("an upper bound on a measured time"));
    calls(QStringLiteral("singleShot"), [&](qsizetype at, const QString &, const QStringList &args) {
        if (!args.isEmpty() && number(args.first()) && args.first().trimmed() != QLatin1String("0"))
            add(at, QStringLiteral("a timer's time"));
    });
    calls(QStringLiteral("answerModal"), [&](qsizetype at, const QString &, const QStringList &args) {
        if (args.size() > 1 && !patient(args.at(1)))
            add(at, QStringLiteral("a patience of its own"));
    });
    std::sort(out.begin(), out.end(), [](const FixedLimit &a, const FixedLimit &b) { return a.line < b.line; });
    return out;
}

// The places that may hold what the walk finds: a file, a piece of code on
// the line, and why.
struct Exemption {
    const char *file;
    const char *code;
    const char *reason;
};

const Exemption kExemptions[] = {
    {"tests/support/Waits.cpp", "QThread::msleep(",
     "the poll of waitUntil: a step between two tries of a wait bounded by the patience"},
    {"tests/support/OtherWorkstation.h", "QThread::msleep(ms)",
     "on the embedded engine a workstation's wait for a lock shows nowhere: the pause gives the other workstation "
     "time to reach its wait and shows that it does not finish meanwhile"},
    {"tests/support/StallGuard.cpp", "m_wake.wait_for(lock, std::chrono::milliseconds(limits().stepMs)",
     "the stall guard's step between two looks at the statements: it waits for no event, and a stop or new "
     "limits end it at once"},
    {"tests/core/tst_modalanswer.cpp", "answerModal",
     "the modal answers' own patience, kept short to show that it counts from the dialog's opening and gives up"},
};

} // namespace

class TestTestWaits : public QObject {
    Q_OBJECT
private slots:
    // What the walk takes for a fixed limit, and what it leaves.
    void findsFixedLimits_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("kind"); // empty: no fixed limit
        const QString none;
        QTest::newRow("QTRY_VERIFY") << "QTRY_VERIFY(dlg.isNull());" << "QtTest's five seconds";
        QTest::newRow("QTRY_COMPARE") << "QTRY_COMPARE(n, 2);" << "QtTest's five seconds";
        QTest::newRow("QTRY_VERIFY2") << "QTRY_VERIFY2(ok, \"the window\");" << "QtTest's five seconds";
        QTest::newRow("a time in QTRY") << "QTRY_VERIFY_WITH_TIMEOUT(complete(dlg), 60000);" << "a time of its own";
        QTest::newRow("a named time in QTRY") << "QTRY_COMPARE_WITH_TIMEOUT(n, 2, kLong);" << "a time of its own";
        QTest::newRow("QTRY with the patience")
            << "QTRY_VERIFY2_WITH_TIMEOUT(complete(dlg), \"filled\", patienceMs());" << none;
        QTest::newRow("the tests' own QTRY") << "LUMERAK_TRY_VERIFY(dlg.isNull()); LUMERAK_TRY_COMPARE(n, 2);" << none;
        QTest::newRow("window exposed") << "QVERIFY(QTest::qWaitForWindowExposed(&w));" << "Qt's five seconds";
        QTest::newRow("window active") << "QVERIFY(QTest::qWaitForWindowActive(w.get()));" << "Qt's five seconds";
        QTest::newRow("window active in 10 s") << "QTest::qWaitForWindowActive(w.get(), 10000);" << "Qt's five seconds";
        QTest::newRow("qWaitFor") << "QTest::qWaitFor([&] { return done; });" << "Qt's five seconds";
        QTest::newRow("window exposed with the patience") << "QTest::qWaitForWindowExposed(&w, patienceMs());" << none;
        QTest::newRow("the tests' own window waits") << "QVERIFY(windowExposed(&w)); QVERIFY(windowActive(&w));" << none;
        QTest::newRow("qWait") << "QTest::qWait(200);" << "a sleep";
        QTest::newRow("qSleep") << "QTest::qSleep(50);" << "a sleep";
        QTest::newRow("msleep") << "while (!held)\n    QThread::msleep(5);" << "a sleep";
        QTest::newRow("sleep_for") << "std::this_thread::sleep_for(std::chrono::milliseconds(20));" << "a sleep";
        QTest::newRow("usleep") << "::usleep(1000);" << "a sleep";
        QTest::newRow("a process started") << "QVERIFY(child.waitForStarted());" << "thirty seconds";
        QTest::newRow("a process ended in 5 s") << "child.waitForFinished(5000);" << "thirty seconds";
        QTest::newRow("a process with the patience") << "child.waitForFinished(patienceMs());" << none;
        QTest::newRow("a spy") << "QSignalSpy saved(w, &W::saved);\nQVERIFY(saved.wait());" << "a spy's five seconds";
        QTest::newRow("a spy with the patience") << "QSignalSpy saved(w, &W::saved);\nsaved.wait(patienceMs());" << none;
        QTest::newRow("a semaphore") << "letGo.tryAcquire(1, 40000);" << "a number of milliseconds";
        QTest::newRow("a semaphore with the patience") << "letGo.tryAcquire(1, patienceMs());" << none;
        QTest::newRow("a semaphore taken if free") << "if (letGo.tryAcquire(1)) return;" << none;
        QTest::newRow("a thread's wait") << "worker->wait(3000);" << "a number of milliseconds";
        QTest::newRow("a deadline") << "QDeadlineTimer patience(20000);" << "a number of milliseconds";
        QTest::newRow("a deadline of the patience") << "QDeadlineTimer patience(patienceMs());" << none;
        QTest::newRow("a condition's wait_for")
            << "wake.wait_for(lock, std::chrono::seconds(5), [&] { return done; });" << "a number of milliseconds";
        QTest::newRow("a clock") << "while (t.elapsed() < 30000)" << "a number of milliseconds";
        QTest::newRow("a clock, the number first") << "if (30'000 <= t.elapsed())" << "a number of milliseconds";
        QTest::newRow("a measured time under a number")
            << "const qint64 answered = clock.elapsed();\nQVERIFY2(answered < 70000, \"late\");"
            << "an upper bound on a measured time";
        QTest::newRow("under a constant's multiple")
            << "const qint64 told = clock.elapsed();\nQVERIFY(told < 2 * Db::windowLockWaitMs - 500);"
            << "an upper bound on a measured time";
        QTest::newRow("a gap reckoned from a clock")
            << "const qint64 now = clock.elapsed();\nlongestGap = qMax(longestGap, now - last);\n"
               "if (fired >= 60 && ticks.longestGap < 5000)"
            << "an upper bound on a measured time";
        QTest::newRow("a clock under a constant") << "QVERIFY(clock.elapsed() <= Db::longLockWaitMs + 5000);"
                                                  << "an upper bound on a measured time";
        QTest::newRow("the bound first") << "qint64 took{t.elapsed()};\nQVERIFY(kLongest > took);"
                                         << "an upper bound on a measured time";
        QTest::newRow("a compared time") << "const qint64 took = t.nsecsElapsed();\nQCOMPARE_LT(took, 3'000'000'000);"
                                         << "an upper bound on a measured time";
        QTest::newRow("the bound first, compared") << "const qint64 took = t.elapsed();\nQCOMPARE_GE(MAX_MS, took);"
                                                   << "an upper bound on a measured time";
        QTest::newRow("a measured time over a constant")
            << "const qint64 told = clock.elapsed();\nQVERIFY(told >= Db::windowLockWaitMs - 500);" << none;
        QTest::newRow("a gap against a part of the wait")
            << "const qint64 gap = clock.elapsed() - last;\nQVERIFY(gap < waitedMs / 4);" << none;
        QTest::newRow("a count of ticks") << "const qint64 now = clock.elapsed();\n++fired;\nQVERIFY(fired <= 260);"
                                          << none;
        QTest::newRow("a clock under the patience") << "while (t.elapsed() < patienceMs())" << none;
        QTest::newRow("a timer's time") << "QTimer::singleShot(500, &w, [&] { w.close(); });" << "a timer's time";
        QTest::newRow("a timer at once") << "QTimer::singleShot(0, &w, [&] { w.close(); });" << none;
        QTest::newRow("an answer's own patience")
            << "answerModal<QFileDialog>([](QFileDialog *d) { d->reject(); return true; }, 2000);"
            << "a patience of its own";
        QTest::newRow("an answer") << "answerModal<QFileDialog>([](QFileDialog *d) { d->reject(); return true; });"
                                   << none;
        QTest::newRow("keys at a clerk's speed") << "QTest::keyClicks(box, QStringLiteral(\"PAKU\"), Qt::NoModifier, 30);"
                                                 << none;
        QTest::newRow("a condition without a time") << "m_wake.wait(lock, [this] { return m_opened; });" << none;
        QTest::newRow("in a comment") << "// QTRY_VERIFY(x); QTest::qWait(100);\n/* QThread::msleep(5); */" << none;
        QTest::newRow("in a text") << "qInfo(\"QTRY_VERIFY(x) and QTest::qWait(100)\");" << none;
        QTest::newRow("in a raw text") << "const char *t = R\"x(QTRY_VERIFY(a); \"QTest::qWait(1)\")x\";" << none;
        QTest::newRow("after a character and a digit separator")
            << "const QChar q = u'\"'; const int n = 1'000; QTRY_VERIFY(n > 0);" << "QtTest's five seconds";
    }
    void findsFixedLimits()
    {
        QFETCH(QString, code);
        QFETCH(QString, kind);
        const QList<FixedLimit> found = fixedLimits(code);
        QStringList kinds;
        for (const FixedLimit &f : found)
            kinds << f.kind;
        QCOMPARE(kinds, kind.isEmpty() ? QStringList() : QStringList{kind});
        // Each fixed limit of the table stands on its code's last line.
        if (!found.isEmpty())
            QCOMPARE(found.first().line, int(code.count(u'\n')) + 1);
    }

    // Every test's source, and what they share, waits with the patience.
    void noFixedLimitInTheTests()
    {
        const QDir root = QFileInfo(AppPaths::sourceSqlDir()).dir();
        QStringList found;
        QSet<int> used;
        int files = 0;
        QDirIterator it(root.filePath(QStringLiteral("tests")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = root.relativeFilePath(path);
            QFile f(path);
            QVERIFY2(f.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(name));
            ++files;
            for (const FixedLimit &limit : fixedLimits(QString::fromUtf8(f.readAll()))) {
                bool exempt = false;
                for (int e = 0; e < int(std::size(kExemptions)); ++e)
                    if (name == QLatin1String(kExemptions[e].file) && limit.code.contains(QLatin1String(kExemptions[e].code))) {
                        exempt = true;
                        used.insert(e);
                    }
                if (!exempt)
                    found << QStringLiteral("%1:%2: %3: %4").arg(name).arg(limit.line).arg(limit.kind, limit.code);
            }
        }
        QVERIFY2(files > 150, qPrintable(QString::number(files)));
        for (const QString &f : std::as_const(found))
            qWarning("%s", qPrintable(f));
        QVERIFY2(found.isEmpty(), qPrintable(QString::number(found.size()) +
                                             QStringLiteral(" waits or bounds with a time of their own (wait by tests/support/Waits.h; "
                                                            "count tries or ticks, not milliseconds)")));
        for (int e = 0; e < int(std::size(kExemptions)); ++e)
            QVERIFY2(used.contains(e), qPrintable(QStringLiteral("no longer needed: %1 %2")
                                                      .arg(QLatin1String(kExemptions[e].file),
                                                           QLatin1String(kExemptions[e].code))));
    }
};

QTEST_MAIN(TestTestWaits)
#include "tst_testwaits.moc"
