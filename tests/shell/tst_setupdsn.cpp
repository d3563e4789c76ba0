// The data-source screen on private odbc.ini files: Create writes the system
// data source for the chosen database file, Modify points it at another file
// and keeps its other settings, Delete removes it, and Modify or Delete of a
// data source that is not there says "Invalid attributes". The ODBC Manager
// lists what each file holds.
#include "core/AppPaths.h"
#include "core/AppState.h"
#include "core/OdbcSetup.h"
#include "core/clsOdbc.h"
#include "shell/FileChooser.h"
#include "shell/OdbcManagerDialog.h"
#include "shell/f_CreateDSN.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {
// Tests the data-source setup screen and its clsOdbc and OdbcSetup helpers against private
// odbc.ini files. Each test starts from a database with no schema and no data source written, runs
// only on the SQLite engine, and clicks the screen's buttons found by object name. Results come
// back as prompt texts or as strings returned by ExecuteDSN, compared with fixed messages such as
// kInvalid. The ini contents are read back through OdbcSetup or as raw file text.
const QString kDsn = QStringLiteral("Lumerak Accounting");
// The exact text, newlines included, shown when Modify or Delete meets a data source that does not
// exist.
const QString kInvalid = QStringLiteral("Error: \nInvalid attributes\n");

// Reads a whole file as local 8-bit text; a file that cannot be opened gives an empty string, so
// contains checks on it fail.
QString fileText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}
} // namespace

class TestSetupDsn : public QObject {
    Q_OBJECT
private:
    // No schema is loaded and no data source written, so each test begins with none defined.
    static TestDatabase::Options noDataSource()
    {
        TestDatabase::Options o;
        o.loadSchema = false;
        o.writeDsn = false;
        return o;
    }
    static std::unique_ptr<f_CreateDSN> open()
    {
        // The application name is put in shared state before the screen is built, so the screen
        // starts from a known value.
        AppState::instance().NamaAplikasi = AppState::productName();
        return std::make_unique<f_CreateDSN>(ScreenContext{nullptr, Rights::none(), QStringLiteral("mnuUtilDbConn"),
                                                           QStringLiteral("Setup Database Connection")});
    }
    // Finds a push button by object name; it returns null when no child has that name.
    static QPushButton *button(QWidget *s, const char *name) { return s->findChild<QPushButton *>(QLatin1String(name)); }

private slots:
    // Clears any FileChooser script a test left, so a later dialog is not answered from it.
    void cleanup() { FileChooser::stopScript(); }

    void createModifyDelete()
    {
        LUMERAK_TEST_DB(t, noDataSource());
        if (t.engine() != Engine::SQLite)
            QSKIP("the embedded database only");
        const QString systemIni = OdbcSetup::iniFile(OdbcSetup::System);
        // The machine's own odbc.ini is never touched.
        QVERIFY(systemIni != QStringLiteral("/etc/odbc.ini"));
        QVERIFY(!OdbcSetup::dataSourceExists(OdbcSetup::System, kDsn));
        PrompterScope prompts;
        auto s = open();
        QCOMPARE(s->txtDatabase()->text(), AppPaths::databaseFile());
        QVERIFY(s->txtDatabase()->isReadOnly());

        // Nothing to change or remove yet.
        button(s.get(), "cmdModify")->click();
        // Before Create, both Modify and Delete fail with the Error title and kInvalid, and
        // neither creates the entry.
        QCOMPARE(prompts->asked.last().title, QStringLiteral("Error"));
        QCOMPARE(prompts->asked.last().text, kInvalid);
        button(s.get(), "cmdDelete")->click();
        QCOMPARE(prompts->asked.last().text, kInvalid);
        QVERIFY(!OdbcSetup::dataSourceExists(OdbcSetup::System, kDsn));

        button(s.get(), "cmdCreate")->click();
        // Create writes a section named after the data source with the SQLite driver and the
        // current database path; opening a connection by that name shows the entry works.
        QCOMPARE(prompts->lastText(), QStringLiteral("Databases ODBC Created..."));
        QVERIFY(fileText(systemIni).contains(QStringLiteral("[Lumerak Accounting]")));
        QCOMPARE(OdbcSetup::attribute(OdbcSetup::System, kDsn, QStringLiteral("Driver")), OdbcSetup::sqliteDriverName());
        QCOMPARE(OdbcSetup::attribute(OdbcSetup::System, kDsn, QStringLiteral("Database")), AppPaths::databaseFile());
        QVERIFY(Db::open(kDsn));

        // Another file chosen; a cancelled dialog leaves the path as it was.
        const QString other = t.programDir() + QStringLiteral("/Data/Other.db");
        // FileChooser answers the two Command4 clicks in order: first other, then an empty string.
        FileChooser::script({other, QString()});
        button(s.get(), "Command4")->click();
        QCOMPARE(s->txtDatabase()->text(), other);
        button(s.get(), "Command4")->click();
        QCOMPARE(s->txtDatabase()->text(), other);

        button(s.get(), "cmdModify")->click();
        // Modify rewrites Database and sets Description to the data source's name.
        QCOMPARE(prompts->lastText(), QStringLiteral("Done"));
        QCOMPARE(OdbcSetup::attribute(OdbcSetup::System, kDsn, QStringLiteral("Database")), other);
        QCOMPARE(OdbcSetup::attribute(OdbcSetup::System, kDsn, QStringLiteral("Description")), kDsn);
        // The data source's other settings stay.
        QCOMPARE(OdbcSetup::attribute(OdbcSetup::System, kDsn, QStringLiteral("NoCreat")), QStringLiteral("1"));
        QCOMPARE(OdbcSetup::attribute(OdbcSetup::System, kDsn, QStringLiteral("Driver")), OdbcSetup::sqliteDriverName());

        // Delete removes the whole section, so neither OdbcSetup nor the raw file shows it any
        // more.
        button(s.get(), "cmdDelete")->click();
        QCOMPARE(prompts->lastText(), QStringLiteral("Done"));
        QVERIFY(!OdbcSetup::dataSourceExists(OdbcSetup::System, kDsn));
        QVERIFY(!fileText(systemIni).contains(QStringLiteral("[Lumerak Accounting]")));
    }

    void executeDsnRefusesBadRequests_data()
    {
        QTest::addColumn<int>("request");
        QTest::addColumn<int>("driver");
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("result");
        // The attribute text is a NUL-terminated pair naming a source X that is never created.
        const QString dsn = QStringLiteral("DSN=X") + QChar(u'\0');
        // Types 0 and 7 are refused as DSN types. Driver 3 is unknown, and driver 0 gives the
        // missing-driver-name message. An empty attribute string is refused, and request 6 on the
        // missing source gives kInvalid.
        QTest::newRow("request 0") << 0 << 1 << dsn << "Invalid DSN type";
        QTest::newRow("request 7") << 7 << 1 << dsn << "Invalid DSN type";
        QTest::newRow("driver 3") << 5 << 3 << dsn << "Unknow Driver\nYou need specific a correct driver";
        QTest::newRow("no driver name") << 5 << 0 << dsn << "You need first initialize ODBC_DRIVER_NAME";
        QTest::newRow("no attributes") << 5 << 1 << QString() << "You need first initialize ODBC_ATTRIBUTES";
        QTest::newRow("no such source") << 6 << 1 << dsn << kInvalid;
    }
    void executeDsnRefusesBadRequests()
    {
        QFETCH(int, request);
        QFETCH(int, driver);
        QFETCH(QString, attributes);
        QFETCH(QString, result);
        LUMERAK_TEST_DB(t, noDataSource());
        if (t.engine() != Engine::SQLite)
            QSKIP("the embedded database only");
        clsOdbc odbc;
        QCOMPARE(odbc.ExecuteDSN(request, driver, attributes), result);
    }

    void managerListsBothKinds()
    {
        LUMERAK_TEST_DB(t, noDataSource());
        if (t.engine() != Engine::SQLite)
            QSKIP("the embedded database only");
        clsOdbc odbc;
        const QString userFile = t.programDir() + QStringLiteral("/Data/Mine.db");
        // An empty string back means success; attributeText turns the pairs into attribute text.
        QCOMPARE(odbc.ExecuteDSN(clsOdbc::AddUser, 1,
                                 clsOdbc::attributeText({{QStringLiteral("DSN"), QStringLiteral("Lumerak Mine")},
                                                         {QStringLiteral("DBQ"), userFile}})),
                 QString());
        // The user entry goes into the user file only, not the system one.
        QVERIFY(OdbcSetup::dataSourceExists(OdbcSetup::User, QStringLiteral("Lumerak Mine")));
        QVERIFY(!OdbcSetup::dataSourceExists(OdbcSetup::System, QStringLiteral("Lumerak Mine")));
        QCOMPARE(odbc.ExecuteDSN(clsOdbc::AddSystem, 1,
                                 clsOdbc::attributeText({{QStringLiteral("DSN"), kDsn},
                                                         {QStringLiteral("DBQ"), AppPaths::databaseFile()}})),
                 QString());

        PrompterScope prompts;
        auto s = open();
        button(s.get(), "cmdShowOM")->click();
        auto *dialog = s->findChild<OdbcManagerDialog *>();
        QVERIFY(dialog);
        QTableWidget *list = dialog->list();
        bool user = false, system = false;
        // Scans every row, since other sources may be listed too; each expected name sets its flag
        // and has its scope, driver or database checked.
        for (int r = 0; r < list->rowCount(); ++r) {
            const QString name = list->item(r, OdbcManagerDialog::ColName)->text();
            const QString kind = list->item(r, OdbcManagerDialog::ColScope)->text();
            const QString db = list->item(r, OdbcManagerDialog::ColDatabase)->text();
            if (name == u"Lumerak Mine") {
                user = true;
                QCOMPARE(kind, QStringLiteral("User DSN"));
                QCOMPARE(db, userFile);
            } else if (name == kDsn) {
                system = true;
                QCOMPARE(kind, QStringLiteral("System DSN"));
                QCOMPARE(list->item(r, OdbcManagerDialog::ColDriver)->text(), OdbcSetup::sqliteDriverName());
                QCOMPARE(db, AppPaths::databaseFile());
            }
        }
        QVERIFY(user && system);
        // The files label names both ini paths in use.
        const QString files = dialog->findChild<QLabel *>(QStringLiteral("lblFiles"))->text();
        QVERIFY(files.contains(OdbcSetup::iniFile(OdbcSetup::System)));
        QVERIFY(files.contains(OdbcSetup::iniFile(OdbcSetup::User)));
        dialog->close();
        // Removes the user data source so the user file keeps nothing from this test.
        OdbcSetup::removeDataSource(OdbcSetup::User, QStringLiteral("Lumerak Mine"));
    }
};

QTEST_MAIN(TestSetupDsn)
#include "tst_setupdsn.moc"
