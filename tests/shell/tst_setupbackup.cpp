// LUMERAK_BOTH_ENGINES
// Backing up and restoring the books: a backup taken while the program works
// on the database is a complete database of its own; a restore refuses a file
// that is not such a database and changes nothing; a good backup brings its
// data back to every open connection, and the books as they were are kept.
// On a PostgreSQL data source the commands say plainly they are not available.
#include "core/AppState.h"
#include "core/DatabaseBackup.h"
#include "core/OdbcSetup.h"
#include "core/UnitOfWork.h"
#include "shell/FileChooser.h"
#include "shell/frmBackup.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

// Each test opens a fresh test database, skips unless the engine under test matches, resets state,
// and then drives frmBackup. Its buttons are clicked with FileChooser fed scripted paths, or
// BackUp and Restore are called directly. Messages are read back through PrompterScope, and rows
// of Cabang serve as markers of which state of the books a connection sees.
class TestSetupBackup : public QObject {
    Q_OBJECT
private:
    // Builds the backup window with no rights, under the menu key mnuUtilBackup and its caption.
    // The caller owns it through the unique_ptr.
    static std::unique_ptr<frmBackup> open(Db &db)
    {
        return std::make_unique<frmBackup>(ScreenContext{&db, Rights::none(), QStringLiteral("mnuUtilBackup"),
                                                         QStringLiteral("Back Up Databases")});
    }
    // Adds a branch row under company 001, named "Branch " plus the code. Each test checks these
    // rows to see whether a connection reads the books from before or after a backup or restore.
    static void addBranch(Db &db, const QString &code)
    {
        db.exec(QStringLiteral("INSERT INTO Cabang (KodeCabang, NamaCabang, KodePerusahaan) VALUES (?, ?, ?)"),
                {code, QStringLiteral("Branch ") + code, QStringLiteral("001")});
    }
    // Codes come back sorted, so comparisons against literal lists such as {"02", "03"} do not
    // depend on insertion order.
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
    // Returns the SHA-256 of the whole file, or an empty array when the file cannot be opened. Two
    // unreadable files would therefore hash equal.
    static QByteArray fileHash(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                           : QByteArray();
    }
    // Returns true when the engine is not SQLite, so callers QSKIP on a true result.
    static bool skipUnlessSqlite(TestDatabase &t)
    {
        return t.engine() != Engine::SQLite;
    }

private slots:
    // Runs after every test function, so paths scripted for FileChooser and left unused cannot
    // answer a later test's chooser.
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
        // The chooser offers the *.bck filter, yet the file is written under exactly the name
        // chosen. "monday" stays "monday", and no "monday.bck" appears.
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
        // The copy has the same GlobalKons row count that the live books are checked against after
        // a refused backup.
        QCOMPARE(count(*copy, QStringLiteral("SELECT COUNT(*) FROM GlobalKons")), 16);

        // An existing backup is replaced without a question.
        addBranch(t.db(), QStringLiteral("04"));
        // BackUp is called directly onto the existing file, and no prompt is queued. Success shows
        // an existing target is overwritten without asking.
        QVERIFY(s->BackUp(file));
        // The old connection to the copy is released before openFile rewrites the data source and
        // opens the new contents.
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
        // The chooser answers with no path, and the click is expected to end without any message
        // at all.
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
        // Equal byte counts and an unchanged GlobalKons count show the refused backup left the
        // live file as it was.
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
        // Yes answers the confirmation, so the refusal comes from the file check rather than from
        // the user. The first message is therefore the question and the last is the refusal.
        prompts->queue({Prompter::AnswerYes});
        s->cmdRestore()->click();
        QCOMPARE(prompts->asked.first().text, QStringLiteral("Are you sure to restore the database... ?"));
        QVERIFY(prompts->lastText().contains(QStringLiteral("not a Lumerak Accounting database")));
        QCOMPARE(QFileInfo(books).size(), size);
        QCOMPARE(branches(t.db()), QStringList{"02"});

        // Answering No leaves everything as it is, without a word more.
        FileChooser::script({text});
        // After clearing, a count of exactly one message means that answering No ends the restore
        // right after the confirmation.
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
        // The second connection already sees branch 03, which shows both connections read the same
        // file before the restore.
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

    // On PostgreSQL both BackUp and Restore return false. Their messages name pg_dump and
    // pg_restore, no backup file is created, and the data stays at branch 02.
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
    // A restore refuses, before anything is replaced, a file with a damaged
    // page, books of another layout (tables or saved queries missing, a table
    // of its own) and a file that has only the names of the program's tables.
    void restoreRefusesUnsoundBooks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");
        QTest::newRow("damaged page") << "damaged" << "damaged";
        QTest::newRow("older layout") << "older" << "not a Lumerak Accounting database";
        QTest::newRow("foreign table") << "foreign" << "not a Lumerak Accounting database";
        QTest::newRow("names only") << "names" << "not a Lumerak Accounting database";
    }
    void restoreRefusesUnsoundBooks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, says);
        LUMERAK_TEST_DB(t);
        if (skipUnlessSqlite(t))
            QSKIP("the embedded database only");
        resetState(t.db());
        addBranch(t.db(), QStringLiteral("02"));
        PrompterScope prompts;
        auto s = open(t.db());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("candidate.bck"));
        // An empty file opened through openFile becomes a database holding only the listed table
        // names, each with a single column X. It matches the program's tables by name alone.
        if (kind == QLatin1String("names")) {
            QFile empty(file);
            QVERIFY(empty.open(QIODevice::WriteOnly));
            empty.close();
            auto db = openFile(file);
            QVERIFY(db);
            for (const char *table : {"GlobalKons", "MenuList", "T_User", "SecurityUser", "Company", "Cabang",
                                      "AccountTab", "BB", "Jurnal"})
                db->exec(QStringLiteral("CREATE TABLE %1 (X INTEGER)").arg(QLatin1String(table)));
        } else {
            QVERIFY(s->BackUp(file));
            if (kind == QLatin1String("damaged")) {
                // Garbage over the start of several pages past the catalogue.
                QFile f(file);
                QVERIFY(f.open(QIODevice::ReadWrite));
                // With blocks of 4096 bytes, pages 2 to 7 start at bytes 8192 to 28672. Each page
                // gets 64 bytes of 0x5a written at its start, and the size check keeps every write
                // inside the file.
                QVERIFY(f.size() > 8 * 4096);
                for (int page = 2; page < 8; ++page) {
                    f.seek(qint64(page) * 4096);
                    f.write(QByteArray(64, char(0x5a)));
                }
                f.close();
            } else {
                auto db = openFile(file);
                QVERIFY(db);
                // older drops the view QryIDJurnal and the table Images from a good backup.
                // foreign keeps everything and adds a Notes table of its own.
                if (kind == QLatin1String("older")) {
                    db->exec(QStringLiteral("DROP VIEW QryIDJurnal"));
                    db->exec(QStringLiteral("DROP TABLE Images"));
                } else {
                    db->exec(QStringLiteral("CREATE TABLE Notes (X INTEGER)"));
                }
            }
        }
        const QString books = DatabaseBackup::databaseFileOf(t.db());
        // The live file is compared by hash, not by size, so any changed byte would fail the test.
        const QByteArray before = fileHash(books);
        prompts->asked.clear();
        QVERIFY(!s->Restore(file));
        // Restore is called directly, so no confirmation is asked. The single message is the
        // refusal. It names the reason and says nothing was restored, and an empty safetyCopy
        // shows no safety copy was made.
        QCOMPARE(prompts->asked.size(), 1);
        QVERIFY2(prompts->lastText().contains(says) && prompts->lastText().contains("Nothing has been restored"),
                 qPrintable(prompts->lastText()));
        QCOMPARE(fileHash(books), before);
        QCOMPARE(branches(t.db()), QStringList{"02"});
        QVERIFY(s->safetyCopy().isEmpty());
    }

    // A workstation that still has the replaced books open is told, at its
    // next save, that the books were restored and it must start again.
    void anotherWorkstationIsToldOfTheRestore()
    {
        // A second data source points at the same file, standing for another workstation. That
        // connection, not the restoring one, is expected to report the books as replaced.
        LUMERAK_TEST_DB(t);
        if (skipUnlessSqlite(t))
            QSKIP("the embedded database only");
        resetState(t.db());
        addBranch(t.db(), QStringLiteral("02"));
        // The other workstation reaches the same file through its own data source.
        const QString books = DatabaseBackup::databaseFileOf(t.db());
        QVERIFY(OdbcSetup::writeDataSource(OdbcSetup::System, QStringLiteral("Lumerak Elsewhere"),
                                           OdbcSetup::sqliteDriverName(), OdbcSetup::sqliteAttributes(books)));
        auto elsewhere = Db::open(QStringLiteral("Lumerak Elsewhere"));
        QVERIFY(elsewhere);
        QCOMPARE(branches(*elsewhere), QStringList{"02"});
        QVERIFY(!elsewhere->booksReplaced());

        PrompterScope prompts;
        auto s = open(t.db());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("good.bck"));
        QVERIFY(s->BackUp(file));
        addBranch(t.db(), QStringLiteral("03"));
        QVERIFY(s->Restore(file));
        QCOMPARE(branches(t.db()), QStringList{"02"});
        QVERIFY(!t.db().booksReplaced());

        QVERIFY(elsewhere->booksReplaced());
        prompts->asked.clear();
        // The save through the flagged connection fails with one message telling the user to start
        // again, and the message does not speak of a readonly database. Branch 09 never reaches
        // the books.
        const bool saved = UnitOfWork::run(*elsewhere, [&](UnitOfWork &u) {
            u.exec(QStringLiteral("INSERT INTO Cabang (KodeCabang, NamaCabang, KodePerusahaan) VALUES ('09', 'X', '001')"));
        });
        QVERIFY(!saved);
        QCOMPARE(prompts->asked.size(), 1);
        QVERIFY2(prompts->lastText().contains(QStringLiteral("Database has been fully restored!!")) &&
                     prompts->lastText().contains(QStringLiteral("start it again")),
                 qPrintable(prompts->lastText()));
        QVERIFY(!prompts->lastText().contains(QStringLiteral("readonly")));
        QCOMPARE(branches(t.db()), QStringList{"02"});
        // The connection is released before its data source entry is removed.
        elsewhere.reset();
        OdbcSetup::removeDataSource(OdbcSetup::System, QStringLiteral("Lumerak Elsewhere"));
    }
};

QTEST_MAIN(TestSetupBackup)
#include "tst_setupbackup.moc"
