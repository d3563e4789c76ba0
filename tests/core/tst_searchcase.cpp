// Searches fold case on both engines. The embedded engine's LIKE folds the
// case of letters, PostgreSQL's does not: every search and look-up criterion
// compares through Db::likeAnyCase (UPPER on both sides), so a lower-case
// criterion finds upper-case data on either engine, and the typed text stays
// literal. The program's sources are walked for any other LIKE of a search.
// LUMERAK_BOTH_ENGINES
#include "core/AppPaths.h"
#include "tests/support/TestDatabase.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

class TestSearchCase : public QObject {
    Q_OBJECT
private slots:
    void foldsCaseLiterally_data();
    void foldsCaseLiterally();
    void everySearchComparesThroughIt();
};

void TestSearchCase::foldsCaseLiterally_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("contains");
    QTest::addColumn<bool>("startsWith");
    QTest::newRow("lower finds upper") << "PT BANK BCA" << "bca" << true << false;
    QTest::newRow("upper finds lower") << "kas kecil" << "KAS" << true << true;
    QTest::newRow("mixed") << "Toko O'Neil" << "o'NEIL" << true << false;
    QTest::newRow("percent is a character") << "DISKON 50% TUNAI" << "n 50% t" << true << false;
    QTest::newRow("underscore is a character") << "KODE_A1" << "e_a" << true << false;
    QTest::newRow("underscore matches no other") << "KODEXA1" << "e_a" << false << false;
    QTest::newRow("another text") << "BANK MANDIRI" << "bca" << false << false;
}

void TestSearchCase::foldsCaseLiterally()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, contains);
    QFETCH(bool, startsWith);
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    db.exec(QStringLiteral("INSERT INTO Bank (RekID, NamaBank) VALUES ('101', ?)"), {stored});
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM Bank WHERE ") + Db::likeAnyCase(QStringLiteral("NamaBank"));
    QCOMPARE(db.scalar(sql, {Db::containsPattern(typed)}).toInt() == 1, contains);
    QCOMPARE(db.scalar(sql, {Db::startsWithPattern(typed)}).toInt() == 1, startsWith);
}

// Every LIKE in the program's statements is Db::likeAnyCase, but for those
// that compare no typed text (the number series, the engine's own tables) and
// the product search's embedded form, whose LIKE folds exactly the letters
// the engine's UPPER does (a to z).
void TestSearchCase::everySearchComparesThroughIt()
{
    const QDir root = QFileInfo(AppPaths::sourceSqlDir()).dir();
    const QStringList allowed{QStringLiteral("core/Db.h"), QStringLiteral("core/Numbering.cpp"),
                              QStringLiteral("core/DatabaseBackup.cpp"), QStringLiteral("masterdata/ProdukStore.cpp")};
    const QRegularExpression like(QStringLiteral("\"[^\"]*\\bLIKE\\b"), QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    int files = 0;
    for (const char *area : {"cash", "core", "documents", "journals", "ledger", "masterdata", "purchasing", "report",
                             "sales", "shell", "plugins"}) {
        QDirIterator it(root.filePath(QLatin1String(area)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = root.relativeFilePath(path);
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
            ++files;
            int n = 0;
            for (const QByteArray &raw : f.readAll().split('\n')) {
                ++n;
                const QString line = QString::fromUtf8(raw).trimmed();
                if (line.startsWith(QLatin1String("//")) || !like.match(line).hasMatch() || allowed.contains(name))
                    continue;
                found << QStringLiteral("%1:%2: %3").arg(name).arg(n).arg(line);
            }
        }
    }
    QVERIFY(files > 100);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

QTEST_MAIN(TestSearchCase)
#include "tst_searchcase.moc"
