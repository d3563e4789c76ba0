// ARCHITECTURE.md names only what is there. Every path it cites (`core/Db`,
// `cash/VoucherKit`, `tests/core/tst_searchcase`, in backticks or in the layers
// picture) is a file or folder of the tree, with or without its .h or .cpp;
// every name in backticks (a class, a function, a table, a column) stands in
// the program's sources or schema (`sql/`) outside comments. A test, a
// benchmark or a comment that still names what the program dropped does not
// keep it on the map: a name the code renamed or a file it moved makes the
// map fail here, not a reader. What lives only in the tests is cited by path.
// And the map stays a map, read in ten minutes: at most 20 KB; the mechanics
// of a rule belong in the header comment of the file the rule cites.
#include "core/AppPaths.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace lumerak;

namespace {

const QStringList kAreas{QStringLiteral("core"),     QStringLiteral("shell"),      QStringLiteral("ledger"),
                         QStringLiteral("journals"), QStringLiteral("masterdata"), QStringLiteral("documents"),
                         QStringLiteral("sales"),    QStringLiteral("purchasing"), QStringLiteral("cash"),
                         QStringLiteral("report"),   QStringLiteral("plugins"),    QStringLiteral("tools"),
                         QStringLiteral("sql"),      QStringLiteral("tests"),      QStringLiteral("bench"),
                         QStringLiteral("scripts"),  QStringLiteral("cmake"),      QStringLiteral("deps"),
                         QStringLiteral("Report"),   QStringLiteral("Help")};

// A path is there as written, or as a source with its .h or .cpp.
bool pathThere(const QDir &root, const QString &path)
{
    for (const QString &suffix : {QString(), QStringLiteral(".h"), QStringLiteral(".cpp")})
        if (QFileInfo::exists(root.filePath(path + suffix)))
            return true;
    return false;
}

// What the map cites that is not there: paths in backticks and pictures not in
// the tree, words inside backticks not among `words` (the program's).
QStringList missing(const QString &map, const QDir &root, const QSet<QString> &words)
{
    QStringList out;
    static const QRegularExpression pathRe(
        QStringLiteral("(?<![\\w./-])((?:%1)/(?:[A-Za-z0-9_./-]*[A-Za-z0-9_])?|CMakeLists\\.txt)").arg(kAreas.join(u'|')));
    // Paths count in backticks and in the pictures (fenced blocks); prose may
    // say "cash/bank".
    static const QRegularExpression cited(QStringLiteral("`[^`\\n]+`|```[^`]*```"));
    for (auto c = cited.globalMatch(map); c.hasNext();) {
        for (auto it = pathRe.globalMatch(c.next().captured()); it.hasNext();) {
            const QString path = it.next().captured(1);
            if (!pathThere(root, path) && !out.contains(path))
                out << path;
        }
    }
    static const QRegularExpression quoted(QStringLiteral("`([^`\\n]+)`"));
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    for (auto it = quoted.globalMatch(map); it.hasNext();) {
        const QString span = it.next().captured(1);
        QString rest = span;
        // Paths were checked above; a span's placeholders (<area>) are no names.
        rest.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        rest.remove(pathRe);
        for (auto w = word.globalMatch(rest); w.hasNext();) {
            const QString name = w.next().captured();
            if (!words.contains(name) && !out.contains(name))
                out << name;
        }
    }
    return out;
}

// A source's text with its comments blanked: `//` and `/* */` in C++, `--`
// in SQL; string and character literals (a table named in a statement) stay.
QString withoutComments(const QString &text, bool sql)
{
    QString out = text;
    const qsizetype n = out.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = out[i];
        if (c == u'"' || c == u'\'') {
            for (++i; i < n && out[i] != c && out[i] != u'\n'; ++i)
                if (out[i] == u'\\' && !sql)
                    ++i;
        } else if ((sql && c == u'-' && i + 1 < n && out[i + 1] == u'-') ||
                   (!sql && c == u'/' && i + 1 < n && out[i + 1] == u'/')) {
            for (; i < n && out[i] != u'\n'; ++i)
                out[i] = u' ';
        } else if (!sql && c == u'/' && i + 1 < n && out[i + 1] == u'*') {
            for (; i < n && !(out[i] == u'*' && i + 1 < n && out[i + 1] == u'/'); ++i)
                if (out[i] != u'\n')
                    out[i] = u' ';
            if (i < n)
                out[i] = out[i + 1] = u' ';
            ++i;
        }
    }
    return out;
}

// The program's folders: what it is built from. Tests and benchmarks are not
// the program, and comments are not code.
const QStringList kProgram{QStringLiteral("core"),      QStringLiteral("shell"),    QStringLiteral("ledger"),
                           QStringLiteral("journals"),  QStringLiteral("masterdata"), QStringLiteral("documents"),
                           QStringLiteral("sales"),     QStringLiteral("purchasing"), QStringLiteral("cash"),
                           QStringLiteral("report"),    QStringLiteral("plugins"),  QStringLiteral("tools"),
                           QStringLiteral("sql")};

// Every word of the program's sources and schema outside comments (no test,
// no benchmark, no Markdown: the map may not vouch for itself, nor the README
// or a test for it).
QSet<QString> programWords(const QDir &root)
{
    QSet<QString> words;
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    for (const QString &area : kProgram) {
        QDirIterator it(root.filePath(area), {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.sql")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            const QString text = withoutComments(QString::fromUtf8(f.readAll()), path.endsWith(QLatin1String(".sql")));
            for (auto w = word.globalMatch(text); w.hasNext();)
                words.insert(w.next().captured());
        }
    }
    return words;
}

QDir sourceRoot() { return QFileInfo(AppPaths::sourceSqlDir()).dir(); }

// The most the map may weigh, in bytes.
constexpr qint64 kMapLimit = 20 * 1024;

} // namespace

class TestArchitectureMap : public QObject {
    Q_OBJECT
private slots:
    void findsWhatIsNotThere_data();
    void findsWhatIsNotThere();
    void readsCodeOutsideComments_data();
    void readsCodeOutsideComments();
    void everyCitedNameIsInTheProgram();
    void staysAMap();
};

void TestArchitectureMap::findsWhatIsNotThere_data()
{
    QTest::addColumn<QString>("map");
    QTest::addColumn<QStringList>("missing");
    QTest::newRow("there") << "- `core/Db`: `Db::likeAnyCase`, `UnitOfWork`; `tests/core/tst_searchcase`; `BKK.Status`."
                           << QStringList();
    QTest::newRow("a path in the picture")
        << "```\n documents/PaymentVoucherStore · cash/CashVoucherStore (VoucherKit)\n```\nthen cash/bank rows"
        << QStringList{"cash/CashVoucherStore"};
    QTest::newRow("a path with a suffix") << "`core/Db.h` and `sql/views.sql`, not `core/Db.hpp`"
                                          << QStringList{"core/Db.hpp"};
    QTest::newRow("a name no source has") << "`UnitOfWork::runTwiceQuietly` and `TabelTiada.KolomTiada`"
                                          << QStringList{"runTwiceQuietly", "TabelTiada", "KolomTiada"};
    QTest::newRow("a placeholder") << "`tests/<area>/tst_<thing>.cpp`, `Report/<name>.mustache`" << QStringList();
    QTest::newRow("folders and the build file") << "`tests/`, `bench/` and `CMakeLists.txt`; `noSuchFolderHere/`"
                                                << QStringList{"noSuchFolderHere"};
    QTest::newRow("a name only the tests hold")
        << "`ScriptedPrompter`, `TestDatabase::connect`; `tests/support/ScriptedPrompter`"
        << QStringList{"ScriptedPrompter", "TestDatabase"};
    QTest::newRow("a name only a benchmark holds") << "`PreviewTimes`" << QStringList{"PreviewTimes"};
}

// Comments are blanked, literals kept: a table named in a statement is the
// program's, a name in a comment is not.
void TestArchitectureMap::readsCodeOutsideComments_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("sql");
    QTest::addColumn<QString>("code");
    QTest::newRow("line comment") << "int a; // Gone\nint b;" << false << "int a;        \nint b;";
    QTest::newRow("block comment") << "a /* Gone\n Gone */ b" << false << "a        \n         b";
    QTest::newRow("statement kept") << "q(\"SELECT x FROM BB // not a comment\"); // Gone" << false
                                    << "q(\"SELECT x FROM BB // not a comment\");        ";
    QTest::newRow("quote in a character") << "c = '\"'; d(\"BB\"); // Gone" << false << "c = '\"'; d(\"BB\");        ";
    QTest::newRow("sql comment") << "CREATE VIEW A AS -- Gone\nSELECT '--x' FROM BB" << true
                                 << "CREATE VIEW A AS        \nSELECT '--x' FROM BB";
}

void TestArchitectureMap::readsCodeOutsideComments()
{
    QFETCH(QString, text);
    QFETCH(bool, sql);
    QFETCH(QString, code);
    QCOMPARE(withoutComments(text, sql), code);
}

void TestArchitectureMap::findsWhatIsNotThere()
{
    QFETCH(QString, map);
    QFETCH(QStringList, missing);
    static const QSet<QString> words = programWords(sourceRoot());
    QCOMPARE(::missing(map, sourceRoot(), words), missing);
}

void TestArchitectureMap::everyCitedNameIsInTheProgram()
{
    const QDir root = sourceRoot();
    QFile f(root.filePath(QStringLiteral("ARCHITECTURE.md")));
    QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString map = QString::fromUtf8(f.readAll());
    QVERIFY(map.size() > 5000);
    const QSet<QString> words = programWords(root);
    QVERIFY(words.size() > 5000);
    const QStringList gone = missing(map, root, words);
    QVERIFY2(gone.isEmpty(), qPrintable(QStringLiteral("ARCHITECTURE.md cites what the program does not hold: ") +
                                        gone.join(QLatin1String(", "))));
}

void TestArchitectureMap::staysAMap()
{
    const QFileInfo map(sourceRoot().filePath(QStringLiteral("ARCHITECTURE.md")));
    QVERIFY(map.isFile());
    QVERIFY2(map.size() <= kMapLimit,
             qPrintable(QStringLiteral("ARCHITECTURE.md is %1 bytes, more than the %2 of a map read in ten minutes: "
                                       "move the mechanics into the header comments its lines cite")
                            .arg(map.size())
                            .arg(kMapLimit)));
}

QTEST_MAIN(TestArchitectureMap)
#include "tst_architecturemap.moc"
