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
// The folder order the map writes (`core/` ← `report/` ← ...) is the one
// every program source's includes keep: a folder includes its own and those
// below it, never one beside or above it, and every folder holding program
// code stands in the order. The walk reads the order from the map, so the
// two cannot drift apart.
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

QString mapText()
{
    QFile f(sourceRoot().filePath(QStringLiteral("ARCHITECTURE.md")));
    return f.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(f.readAll()) : QString();
}

// The folders in the order the map writes them, a step per arrow, the
// folders side by side in one step: "`core/` ← `report/` ← `sales/`,
// `purchasing/`" is {{core}, {report}, {sales, purchasing}}. The first run of
// folders in backticks joined by an arrow is the order; none, no order.
using FolderOrder = QList<QStringList>;
// Sources by their path from the source root.
using Sources = QMap<QString, QString>;

FolderOrder folderOrder(const QString &map)
{
    static const QRegularExpression chain(
        QStringLiteral("`[a-z]+/`(?:(?:\\s*,\\s*|\\s+|\\s*\\x{2190}\\s*)`[a-z]+/`)*"));
    static const QRegularExpression folder(QStringLiteral("`([a-z]+)/`"));
    for (auto it = chain.globalMatch(map); it.hasNext();) {
        const QString run = it.next().captured();
        if (!run.contains(QChar(0x2190)))
            continue;
        FolderOrder order;
        for (const QString &step : run.split(QChar(0x2190))) {
            QStringList folders;
            for (auto f = folder.globalMatch(step); f.hasNext();)
                folders << f.next().captured(1);
            order << folders;
        }
        return order;
    }
    return {};
}

// Where the program's sources (path from the source root → text) leave the
// order: a source in a folder the order does not name, an include of a
// folder above its own or beside it, and a quoted include of a folder off the
// order (tests/, bench/). An include without a folder is of the source's own;
// `<QtCore/QString>` and kin are no folder of the tree. Commented-out
// includes do not count.
QStringList layerBreaks(const FolderOrder &order, const Sources &sources)
{
    QHash<QString, qsizetype> stepOf;
    for (qsizetype i = 0; i < order.size(); ++i)
        for (const QString &f : order[i])
            stepOf.insert(f, i);
    static const QRegularExpression include(QStringLiteral("^[ \\t]*#[ \\t]*include[ \\t]*([<\"])([^>\"\\n]+)[>\"]"),
                                            QRegularExpression::MultilineOption);
    QStringList out;
    for (auto s = sources.cbegin(); s != sources.cend(); ++s) {
        const QString &path = s.key();
        const QString own = path.section(u'/', 0, 0);
        if (!stepOf.contains(own)) {
            out << QStringLiteral("%1 lies in %2/, which the order leaves out").arg(path, own);
            continue;
        }
        for (auto m = include.globalMatch(withoutComments(s.value(), false)); m.hasNext();) {
            const QRegularExpressionMatch hit = m.next();
            const QString target = hit.captured(2);
            if (!target.contains(u'/'))
                continue;
            const QString folder = target.section(u'/', 0, 0);
            if (!stepOf.contains(folder)) {
                if (hit.captured(1) == u'"')
                    out << QStringLiteral("%1 includes %2, off the order").arg(path, target);
            } else if (folder != own && stepOf[folder] >= stepOf[own]) {
                out << QStringLiteral("%1 includes %2, %3 it")
                           .arg(path, target,
                                stepOf[folder] > stepOf[own] ? QStringLiteral("above") : QStringLiteral("beside"));
            }
        }
    }
    return out;
}

// Every C++ source of the program: each folder of the source root but the
// tests, the benchmarks, the build's own (cmake/, deps/) and build trees.
Sources programSources(const QDir &root)
{
    static const QStringList notProgram{QStringLiteral("tests"), QStringLiteral("bench"), QStringLiteral("cmake"),
                                        QStringLiteral("deps")};
    Sources out;
    for (const QString &dir : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (notProgram.contains(dir) || QFileInfo::exists(root.filePath(dir + QStringLiteral("/CMakeCache.txt"))))
            continue;
        QDirIterator it(root.filePath(dir), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (f.open(QIODevice::ReadOnly | QIODevice::Text))
                out.insert(root.relativeFilePath(path), QString::fromUtf8(f.readAll()));
        }
    }
    return out;
}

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
    void readsTheFolderOrder_data();
    void readsTheFolderOrder();
    void includesKeepTheOrder_data();
    void includesKeepTheOrder();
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

void TestArchitectureMap::readsTheFolderOrder_data()
{
    QTest::addColumn<QString>("map");
    QTest::addColumn<FolderOrder>("order");
    QTest::newRow("steps and sides")
        << "Includes: `core/` \u2190 `report/` \u2190 `sales/`, `purchasing/` \u2190 `shell/`; `sales/` and `cash/`."
        << FolderOrder{{"core"}, {"report"}, {"sales", "purchasing"}, {"shell"}};
    QTest::newRow("over a line break") << "see `core/` \u2190\n`ledger/` `cash/` here"
                                       << FolderOrder{{"core"}, {"ledger", "cash"}};
    QTest::newRow("folders without an arrow") << "`sales/` and `purchasing/`, `cash/`" << FolderOrder{};
}

void TestArchitectureMap::readsTheFolderOrder()
{
    QFETCH(QString, map);
    QFETCH(FolderOrder, order);
    QCOMPARE(folderOrder(map), order);
}

// The map's own order against planted sources, each leaving it one way, and
// against the program, which keeps it.
void TestArchitectureMap::includesKeepTheOrder_data()
{
    QTest::addColumn<Sources>("sources");
    QTest::addColumn<QStringList>("breaks");
    QTest::newRow("downward, own folder, Qt, a comment")
        << Sources{{"sales/A.cpp", "#include \"A.h\"\n#include \"documents/B.h\"\n#include \"core/Db.h\"\n"
                                   "#include <QtCore/QString>\n// #include \"purchasing/C.h\"\n"},
                   {"plugins/camera/D.cpp", "#include \"masterdata/E.h\"\n"}}
        << QStringList();
    QTest::newRow("core includes ledger") << Sources{{"core/A.h", "#include \"core/B.h\"\n#include \"ledger/C.h\"\n"}}
                                          << QStringList{"core/A.h includes ledger/C.h, above it"};
    QTest::newRow("masterdata includes sales") << Sources{{"masterdata/A.cpp", "  #  include \"sales/B.h\"\n"}}
                                               << QStringList{"masterdata/A.cpp includes sales/B.h, above it"};
    QTest::newRow("report includes ledger by angle")
        << Sources{{"report/A.cpp", "#include <ledger/B.h>\n"}} << QStringList{"report/A.cpp includes ledger/B.h, above it"};
    QTest::newRow("sales and purchasing include each other")
        << Sources{{"sales/A.cpp", "#include \"purchasing/B.h\"\n"}, {"purchasing/C.h", "#include \"sales/D.h\"\n"}}
        << QStringList{"purchasing/C.h includes sales/D.h, beside it", "sales/A.cpp includes purchasing/B.h, beside it"};
    QTest::newRow("cash includes sales") << Sources{{"cash/A.cpp", "#include \"sales/B.h\"\n"}}
                                         << QStringList{"cash/A.cpp includes sales/B.h, beside it"};
    QTest::newRow("the program includes a test")
        << Sources{{"shell/A.cpp", "#include \"tests/support/B.h\"\n"}}
        << QStringList{"shell/A.cpp includes tests/support/B.h, off the order"};
    QTest::newRow("a folder the order leaves out") << Sources{{"newarea/A.cpp", "#include \"core/Db.h\"\n"}}
                                                   << QStringList{"newarea/A.cpp lies in newarea/, which the order leaves out"};
    QTest::newRow("the program") << programSources(sourceRoot()) << QStringList();
}

void TestArchitectureMap::includesKeepTheOrder()
{
    QFETCH(Sources, sources);
    QFETCH(QStringList, breaks);
    const FolderOrder order = folderOrder(mapText());
    QVERIFY2(order.size() > 3, "ARCHITECTURE.md writes no folder order (`core/` \u2190 `report/` \u2190 ...)");
    QVERIFY(sources.size() > 0);
    // Joined, so that a failure names each include.
    QCOMPARE(layerBreaks(order, sources).join(u'\n'), breaks.join(u'\n'));
}

QTEST_MAIN(TestArchitectureMap)
#include "tst_architecturemap.moc"
