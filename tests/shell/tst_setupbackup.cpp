// LUMERAK_BOTH_ENGINES
// Backing up and restoring the books: a backup taken while the program works
// on the database is a complete database of its own; a restore refuses a file
// that is not such a database and changes nothing; a good backup brings its
// data back to every open connection, and the books as they were are kept.
// On a PostgreSQL data source the commands say plainly they are not available.
#include "core/AppState.h"
#include "core/DatabaseBackup.h"
#include "core/OdbcSetup.h"
#include "shell/FileChooser.h"
#include "shell/frmBackup.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

class TestSetupBackup : public QObject {
    Q_OBJECT
private:
    static std::unique_ptr<frmBackup> open(Db &db)
    {
        return std::make_unique<frmBackup>(ScreenContext{&db, Rights::none(), QStringLiteral("mnuUtilBackup"),
                                                         QStringLiteral("Back Up Databases")});
    }
    static void addBranch(Db &db, const QString &code)
    {
        db.exec(QStringLiteral("INSERT INTO Cabang (KodeCabang, NamaCabang, KodePerusahaan) VALUES (?, ?, ?)"),
                {code, QStringLiteral("Branch ") + code, QStringLiteral("001")});
    }
    static QStringList branches(Db &db)
    {
        QStringList out;
        auto q = db.query(QStringLiteral("SELECT KodeCabang FROM Cabang ORDER BY KodeCabang"));
        while (q.next())
            out << Db::toText(q.value(0));
        return out;
    }
    // Opens a database file through a data source of its own.
    static std::unique_ptr<Db> openFile(const QString &file)
    {
        const QString dsn = QStringLiteral("Lumerak Backup Check");
        OdbcSetup::writeDataSource(OdbcSetup::System, dsn, OdbcSetup::sqliteDriverName(),
                                   OdbcSetup::sqliteAttributes(file));
        return Db::open(dsn);
    }
    static bool skipUnlessSqlite(TestDatabase &t)
    {
        return t.engine() != Engine::SQLite;
    }

private slots:
    void cleanup() { FileChooser::stopScript(); }

    void backupIsACompleteDatabase()
    {
        LUMERAK_TEST_DB(t);
        if (skipUnlessSqlite(t))
            QSKIP("the embedded database only");
        resetState(t.db());
        addBranch(t.db(), QStringLiteral("02"));
        // Another workstation's connection is open too while the copy is taken.
        auto other = t.openAnother();
        QVERIFY(other);
        addBranch(*other, QStringLiteral("03"));
        PrompterScope prompts;
        auto s = open(t.db());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("monday")); // no extension is added
        FileChooser::script({file});
        s->cmdBackUp()->click();
        QCOMPARE(FileChooser::lastFilter(), QStringLiteral("Backup files (*.bck)"));
        QCOMPARE(prompts->lastText(), QStringLiteral("Backup Completed!!"));
        QVERIFY(QFileInfo::exists(file));
        QVERIFY(!QFileInfo::exists(file + QStringLiteral(".bck")));

        QString why;
        QVERIFY2(DatabaseBackup::isProgramDatabase(file, &why), qPrintable(why));
        auto copy = openFile(file);
        QVERIFY(copy);
        QCOMPARE(Db::toText(copy->scalar(QStringLiteral("PRAGMA integrity_check"))), QStringLiteral("ok"));
        QCOMPARE(branches(*copy), (QStringList{"02", "03"}));
        QCOMPARE(count(*copy, QStringLiteral("SELECT COUNT(*) FROM GlobalKons")), 16);

        // An existing backup is replaced without a question.
        addBranch(t.db(), QStringLiteral("04"));
        QVERIFY(s->BackUp(file));
        copy.reset();
        copy = openFile(file);
        QCOMPARE(branches(*copy), (QStringList{"02", "03", "04"}));
    }

    void cancelAndSelfAreRefusedQuietlyOrPlainly()
    {
        LUMERAK_TEST_DB(t);
        if (skipUnlessSqlite(t))
            QSKIP("the embedded database only");
        resetState(t.db());
        PrompterScope prompts;
        auto s = open(t.db());
        FileChooser::script({QString()});
        s->cmdBackUp()->click();
        QVERIFY(prompts->asked.isEmpty());

        // The books themselves are never the target of a backup.
        const QByteArray before = [&] {
            QFile f(DatabaseBackup::databaseFileOf(t.db()));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        QVERIFY(!s->BackUp(DatabaseBackup::databaseFileOf(t.db())));
        QVERIFY(prompts->lastText().contains(QStringLiteral("over the database itself")));
        QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM GlobalKons")), 16);
        QFile f(DatabaseBackup::databaseFileOf(t.db()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().size(), before.size());
    }

    void restoringATextFileChangesNothing()
    {
        LUMERAK_TEST_DB(t);
        if (skipUnlessSqlite(t))
            QSKIP("the embedded database only");
        resetState(t.db());
        addBranch(t.db(), QStringLiteral("02"));
        QTemporaryDir dir;
        const QString text = dir.filePath(QStringLiteral("notes.bck"));
        {
            QFile f(text);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Backup of Monday, see the safe.\n");
        }
        const QString books = DatabaseBackup::databaseFileOf(t.db());
        const qint64 size = QFileInfo(books).size();
        PrompterScope prompts;
        auto s = open(t.db());
        FileChooser::script({text});
        prompts->queue({Prompter::AnswerYes});
        s->cmdRestore()->click();
        QCOMPARE(prompts->asked.first().text, QStringLiteral("Are you sure to restore the database... ?"));
        QVERIFY(prompts->lastText().contains(QStringLiteral("not a Lumerak Accounting database")));
        QCOMPARE(QFileInfo(books).size(), size);
        QCOMPARE(branches(t.db()), QStringList{"02"});

        // Answering No leaves everything as it is, without a word more.
        FileChooser::script({text});
        prompts->asked.clear();
        prompts->queue({Prompter::AnswerNo});
        s->cmdRestore()->click();
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(branches(t.db()), QStringList{"02"});
    }

    void goodBackupComesBack()
    {
        LUMERAK_TEST_DB(t);
        if (skipUnlessSqlite(t))
            QSKIP("the embedded database only");
        resetState(t.db());
        addBranch(t.db(), QStringLiteral("02"));
        t.db().exec(QStringLiteral("UPDATE GlobalKons SET Kode = ? WHERE NoUrut = ?"),
                    {QStringLiteral("072024"), QStringLiteral("10")});
        auto other = t.openAnother();
        QVERIFY(other);
        PrompterScope prompts;
        auto s = open(t.db());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("good.bck"));
        QVERIFY(s->BackUp(file));

        // Work goes on after the backup ...
        t.db().exec(QStringLiteral("DELETE FROM Cabang"));
        addBranch(t.db(), QStringLiteral("03"));
        t.db().exec(QStringLiteral("UPDATE GlobalKons SET Kode = ? WHERE NoUrut = ?"),
                    {QStringLiteral("082024"), QStringLiteral("10")});
        QCOMPARE(branches(*other), QStringList{"03"});

        // ... and the backup is put back.
        FileChooser::script({file});
        prompts->asked.clear();
        prompts->queue({Prompter::AnswerYes});
        s->cmdRestore()->click();
        QCOMPARE(prompts->lastText(), QStringLiteral("Database has been fully restored!!"));
        // The program's connection and every other one read the restored books.
        QCOMPARE(branches(t.db()), QStringList{"02"});
        QCOMPARE(branches(*other), QStringList{"02"});
        QCOMPARE(AppState::instance().PeriodeAktif, QStringLiteral("072024"));
        // They can write as before.
        addBranch(t.db(), QStringLiteral("05"));
        QCOMPARE(branches(*other), (QStringList{"02", "05"}));

        // The books as they were before the restore are kept.
        QVERIFY(QFileInfo::exists(s->safetyCopy()));
        auto kept = openFile(s->safetyCopy());
        QVERIFY(kept);
        QCOMPARE(branches(*kept), QStringList{"03"});
    }

    void postgresSaysPlainly()
    {
        LUMERAK_TEST_DB(t);
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("a PostgreSQL data source only");
        resetState(t.db());
        addBranch(t.db(), QStringLiteral("02"));
        PrompterScope prompts;
        auto s = open(t.db());
        QTemporaryDir dir;
        QVERIFY(!s->BackUp(dir.filePath(QStringLiteral("pg.bck"))));
        QVERIFY(prompts->lastText().contains(QStringLiteral("pg_dump")));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("pg.bck"))));
        QVERIFY(!s->Restore(dir.filePath(QStringLiteral("pg.bck"))));
        QVERIFY(prompts->lastText().contains(QStringLiteral("pg_restore")));
        QCOMPARE(branches(t.db()), QStringList{"02"});
    }
};

QTEST_MAIN(TestSetupBackup)
#include "tst_setupbackup.moc"
