// ARCHITECTURE.md names only what is there. Every path it cites (`core/Db`,
// `cash/VoucherKit`, `tests/core/tst_searchcase`, in backticks or in the layers
// picture) is a file or folder of the tree, with or without its .h or .cpp;
// every name in backticks (a class, a function, a table, a column, a script)
// is a word of the program's sources, SQL, scripts or build files. A name the
// code renamed or a file it moved makes the map fail here, not a reader.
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

// What the map cites that the tree does not hold: paths anywhere in the text,
// words inside backticks. `words` are the tree's words.
QStringList missing(const QString &map, const QDir &root, const QSet<QString> &words)
{
    QStringList out;
    static const QRegularExpression pathRe(
        QStringLiteral("(?<![\\w./-])((?:%1)/[A-Za-z0-9_./-]*[A-Za-z0-9_])").arg(kAreas.join(u'|')));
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
        rest.remove(pathRe);
        rest.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        for (auto w = word.globalMatch(rest); w.hasNext();) {
            const QString name = w.next().captured();
            if (!words.contains(name) && !out.contains(name))
                out << name;
        }
    }
    return out;
}

// Every word of the tree's sources, SQL, scripts, layouts and build files (no
// Markdown: the map may not vouch for itself, nor the README for it).
QSet<QString> treeWords(const QDir &root)
{
    QSet<QString> words;
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    QStringList files{root.filePath(QStringLiteral("CMakeLists.txt"))};
    for (const QString &area : kAreas) {
        QDirIterator it(root.filePath(area),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.in"), QStringLiteral("*.sql"),
                         QStringLiteral("*.sh"), QStringLiteral("*.txt"), QStringLiteral("*.json"),
                         QStringLiteral("*.mustache")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    for (const QString &path : files) {
        if (path.endsWith(QLatin1String("/tst_architecturemap.cpp"))) // its own cases name what is not there
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto w = word.globalMatch(text); w.hasNext();)
            words.insert(w.next().captured());
    }
    return words;
}

QDir sourceRoot() { return QFileInfo(AppPaths::sourceSqlDir()).dir(); }

} // namespace

class TestArchitectureMap : public QObject {
    Q_OBJECT
private slots:
    void findsWhatIsNotThere_data();
    void findsWhatIsNotThere();
    void everyCitedNameIsInTheTree();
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
}

void TestArchitectureMap::findsWhatIsNotThere()
{
    QFETCH(QString, map);
    QFETCH(QStringList, missing);
    static const QSet<QString> words = treeWords(sourceRoot());
    QCOMPARE(::missing(map, sourceRoot(), words), missing);
}

void TestArchitectureMap::everyCitedNameIsInTheTree()
{
    const QDir root = sourceRoot();
    QFile f(root.filePath(QStringLiteral("ARCHITECTURE.md")));
    QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString map = QString::fromUtf8(f.readAll());
    QVERIFY(map.size() > 5000);
    const QSet<QString> words = treeWords(root);
    QVERIFY(words.size() > 10000);
    const QStringList gone = missing(map, root, words);
    QVERIFY2(gone.isEmpty(), qPrintable(QStringLiteral("ARCHITECTURE.md cites what the tree does not hold: ") +
                                        gone.join(QLatin1String(", "))));
}

QTEST_MAIN(TestArchitectureMap)
#include "tst_architecturemap.moc"
