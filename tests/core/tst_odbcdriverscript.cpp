// scripts/odbc-drivers.sh, which scripts/run.sh and scripts/test.sh run before
// they build: the SQLite and PostgreSQL ODBC drivers registered in the
// odbcinst.ini of the folder unixODBC reads (ODBCSYSINI), from the installed
// packages' driver files, or a message naming the driver and the folder.
#include "core/AppPaths.h"
#include "tests/support/Waits.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace {

struct Run {
    int code = -1;
    QString out; // standard output and error together
};

Run runScript(const QString &script, const QString &folder)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ODBCSYSINI"), folder);
    env.remove(QStringLiteral("ODBCINSTINI"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), {script});
    if (!p.waitForFinished(lumerak::test::patienceMs()))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

// The drivers unixODBC lists for a folder.
QStringList driversIn(const QString &folder)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ODBCSYSINI"), folder);
    env.remove(QStringLiteral("ODBCINSTINI"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("odbcinst"), {QStringLiteral("-q"), QStringLiteral("-d")});
    p.waitForFinished(lumerak::test::patienceMs());
    return QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class TestOdbcDriverScript : public QObject {
    Q_OBJECT
    QString m_script;
private slots:
    void initTestCase()
    {
        m_script = QDir(lumerak::AppPaths::sourceSqlDir()).absoluteFilePath(QStringLiteral("../scripts/odbc-drivers.sh"));
        QVERIFY2(QFile::exists(m_script), qPrintable(m_script));
        if (QStandardPaths::findExecutable(QStringLiteral("odbcinst")).isEmpty())
            QSKIP("unixODBC's odbcinst is not installed here");
    }

    // A folder with no odbcinst.ini, or an emptied one: both drivers are
    // registered there, the file is named, and unixODBC lists them; a second
    // run finds them and writes nothing.
    void missingDriversAreRegistered_data()
    {
        QTest::addColumn<bool>("emptiedFile");
        QTest::newRow("an empty folder") << false;
        QTest::newRow("an emptied odbcinst.ini") << true;
    }
    void missingDriversAreRegistered()
    {
        QFETCH(bool, emptiedFile);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("odbcinst.ini"));
        if (emptiedFile)
            QVERIFY(QFile(ini).open(QIODevice::WriteOnly));
        const Run first = runScript(m_script, dir.path());
        QVERIFY2(first.code == 0, qPrintable(first.out));
        QVERIFY2(first.out.contains(ini), qPrintable(first.out));
        const QStringList listed = driversIn(dir.path());
        QVERIFY2(listed.contains(QStringLiteral("[SQLite3]")), qPrintable(listed.join(u' ')));
        QVERIFY2(listed.contains(QStringLiteral("[PostgreSQL Unicode]")), qPrintable(listed.join(u' ')));
        QFile file(ini);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromLocal8Bit(file.readAll());
        QVERIFY2(text.contains(QStringLiteral("libsqlite3odbc.so")) && text.contains(QStringLiteral("psqlodbcw.so")),
                 qPrintable(text));
        file.close();

        const Run again = runScript(m_script, dir.path());
        QVERIFY2(again.code == 0, qPrintable(again.out));
        QVERIFY2(!again.out.contains(QStringLiteral("Registered")), qPrintable(again.out));
        QFile same(ini);
        QVERIFY(same.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLocal8Bit(same.readAll()), text);
    }

    // A folder that cannot be written: the script stops, naming each driver
    // and the folder, and leaves nothing behind.
    void unwritableFolderIsNamed()
    {
        QTemporaryDir dir;
        QString folder = dir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                  QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        if (::access(QFile::encodeName(folder).constData(), W_OK) == 0) {
            // Permissions do not stop this user (root): a folder under a
            // plain file can be made by no one.
            QFile plain(dir.filePath(QStringLiteral("plain")));
            QVERIFY(plain.open(QIODevice::WriteOnly));
            folder = plain.fileName() + QStringLiteral("/odbc");
        }
        const Run run = runScript(m_script, folder);
        QFile::setPermissions(dir.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(run.code != 0, qPrintable(run.out));
        QVERIFY2(run.out.contains(QStringLiteral("\"SQLite3\"")), qPrintable(run.out));
        QVERIFY2(run.out.contains(QStringLiteral("\"PostgreSQL Unicode\"")), qPrintable(run.out));
        QVERIFY2(run.out.contains(folder), qPrintable(run.out));
        QVERIFY(!QFile::exists(folder + QStringLiteral("/odbcinst.ini")));
    }
};

QTEST_GUILESS_MAIN(TestOdbcDriverScript)
#include "tst_odbcdriverscript.moc"
