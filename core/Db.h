// Db: the one connection to the books, opened through the ODBC data source by
// name. Every value reaches SQL as a bound parameter; no call splices a value
// into statement text, and a bound text holding a NUL is refused before any
// statement runs with it (`TextRefused`, told with `nulText()`): the unit
// around it gives itself up whole. A failure is told in the system's words: a
// key already held with `PesanSudahAda`, never the driver's text; a lost
// connection (the program's own old server process of a lost unit ended), a
// conflict and a commit whose answer was lost (`commitLost`, asked of the
// server) through `core/ConnectionLoss`. A text nobody typed is
// written with `storedText` ("", never Null).
//
// `exec` and `scalar` keep their statements prepared; on the embedded engine a
// write with bound values goes straight through ODBC (`core/DbRows.cpp`) and a
// write that fails as it runs is never run a second time. `readAll` reads a
// report's rows whole, `openRows` a part at a time (`RowReader::next`), the
// statement open between the parts. Searches compare through
// `likeAnyCase(column)` with `containsPattern` or `startsWithPattern`, so
// letters match whatever their case on both engines.
//
// The rule for computed amounts: the embedded engine's driver types an
// expression's column by the first value it returns, and a kept statement keeps
// that type, so a first integer 0 reads every later 66.67 as 66. SQL that
// returns a computed amount, quantity, price or balance gives it a real type
// (`CAST(... AS DOUBLE PRECISION)` or `0.0`); a flag or a count stays an
// integer (tests/core/tst_centsrule walks the texts, tst_computedamounts reads
// the views).
//   auto db = Db::open(QStringLiteral("Lumerak Accounting"));
//   db->exec(QStringLiteral("UPDATE Bank SET SaldoAkhir = SaldoAkhir + ? WHERE RekID = ?"), {amount, code});
#pragma once

#include <functional>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVector>
#include <memory>
#include <vector>
#include <optional>
#include <stdexcept>
#include <utility>

namespace lumerak {

enum class Engine { SQLite, PostgreSQL };

// A statement that failed: the driver's native error number and text.
class DbError : public std::runtime_error {
public:
    // Why it failed, where the program answers a failure by its cause.
    enum class Cause {
        Statement,      // the statement itself (the usual Abort / Retry / Ignore)
        ConnectionLost, // the connection to the books is gone (server restarted, file vanished)
        Conflict,       // a deadlock, serialization failure or lock time-out with another workstation
    };
    DbError(QString number, QString text, QString sql = QString());
    QString number() const { return m_number; }
    QString text() const { return m_text; }
    QString sql() const { return m_sql; }
    // The SQLSTATE the driver gave ("40P01", "08006", ...), empty when none.
    QString sqlState() const { return m_sqlState; }
    Cause cause() const { return m_cause; }
    bool connectionLost() const { return m_cause == Cause::ConnectionLost; }
    bool conflict() const { return m_cause == Cause::Conflict; }
    // A conflict because a row another workstation holds was not freed
    // within the unit's wait (55P03): it has waited as long as its user
    // should, and is told, never waited for again.
    bool lockTimedOut() const;
    // A lost connection that has been made again (the running unit was rolled back).
    bool reconnected() const { return m_reconnected; }
    // The driver's own text, where text() says it in the system's words.
    QString driverText() const { return m_driverText.isEmpty() ? m_text : m_driverText; }
    DbError &withCause(Cause cause, QString sqlState, QString driverText = QString(), bool reconnected = false);
    // The user has seen text() already (the box that asked Retry / Cancel for
    // a connection that could not be made again): whoever catches it shows
    // nothing more.
    bool told() const { return m_told; }
    DbError &markTold(bool told = true)
    {
        m_told = told;
        return *this;
    }
    // A connection lost at COMMIT, before the server's answer came, whose
    // outcome could not be asked of the server: the unit may have been
    // stored. Told as such (text()), never as "not saved".
    bool mayHaveCommitted() const { return m_mayHaveCommitted; }
    DbError &markMayHaveCommitted()
    {
        m_mayHaveCommitted = true;
        return *this;
    }
private:
    QString m_number, m_text, m_sql;
    QString m_sqlState, m_driverText;
    Cause m_cause = Cause::Statement;
    bool m_reconnected = false;
    bool m_told = false;
    bool m_mayHaveCommitted = false;
};

// A statement refused before it ran because a bound text holds a NUL, which
// the drivers would store cut at that character. Told in the system's words
// (Db::nulText()); the unit around it is given up whole (UnitOfWork).
class TextRefused : public DbError {
public:
    explicit TextRefused(QString sql);
};

class Db {
public:
    // Prepared statements a connection keeps for reuse at the most.
    static constexpr int maxKeptStatements = 200;

    // Opens the data source by its name (the part after "DSN=" of StrKoneksi).
    // Returns null and fills *error when it cannot be opened.
    static std::unique_ptr<Db> open(const QString &dsnName, QString *error = nullptr);
    ~Db();
    Db(const Db &) = delete;
    Db &operator=(const Db &) = delete;

    Engine engine() const { return m_engine; }
    bool isPostgres() const { return m_engine == Engine::PostgreSQL; }
    QString dsnName() const { return m_dsn; }
    QSqlDatabase handle() const;

    // A read: the rows of a SELECT, forward only. Throws DbError.
    QSqlQuery query(const QString &sql, const QVariantList &values = {});
    // A read through a statement prepared once and kept: calls row() for each
    // row, then lets the statement go. For reads repeated many times in a
    // unit of work (row() must not run the same text again). Throws DbError.
    void forEachRow(const QString &sql, const QVariantList &values, const std::function<void(const QSqlQuery &)> &row);
    // Every row of a SELECT at once, for a report of thousands of values: the
    // field names and each value as query() hands it back (the same type, Null
    // the same way). On the embedded engine the rows come straight through
    // ODBC, as UTF-8 from the driver, without the per-value conversions and
    // copies of the Qt driver (a few times faster); a statement or a type that
    // way does not cover is read through query(). Throws DbError.
    struct Rows {
        QStringList fieldNames;
        QVector<QVector<QVariant>> values;
    };
    Rows readAll(const QString &sql, const QVariantList &values = {});
    // The same read a part at a time: the statement stays open between the
    // parts, so the first rows are there before the last row is read (a long
    // report's first page). Values as readAll gives them; a reader still open
    // when the connection closes fails its next part with a DbError.
    //   auto reader = db.openRows(sql, values);
    //   QVector<QVector<QVariant>> rows;
    //   while (reader->next(500, &rows)) { ... }
    class RowReader {
    public:
        ~RowReader();
        RowReader(const RowReader &) = delete;
        RowReader &operator=(const RowReader &) = delete;
        const QStringList &fieldNames() const;
        // Appends at most n rows (every row left for n <= 0) to *rows; false
        // once the last row was read. Throws DbError.
        bool next(int n, QVector<QVector<QVariant>> *rows);
        bool atEnd() const;
        // Whether the rows came straight through ODBC.
        bool direct() const;

    private:
        friend class Db;
        struct State;
        RowReader(Db &db, const QString &sql, const QVariantList &values);
        void connectionClosing();
        std::unique_ptr<State> d;
    };
    // Throws DbError when the statement fails.
    std::unique_ptr<RowReader> openRows(const QString &sql, const QVariantList &values = {});
    // The same read through query() on every engine, to compare the two.
    Rows readAllThroughQt(const QString &sql, const QVariantList &values = {});
    // Whether the last readAll went straight through ODBC (for tests and benchmarks).
    bool lastReadWasDirect() const { return m_lastReadDirect; }
    // How many prepared statements the connection keeps for reuse (at most maxKeptStatements).
    int keptStatements() const { return int(m_cache.size()); }
    // First column of the first row, or an invalid QVariant when there is no row. Throws DbError.
    QVariant scalar(const QString &sql, const QVariantList &values = {});
    // A write; returns the number of rows it touched. Prepared once and reused. Throws DbError.
    // On the embedded engine a write with bound values goes straight through
    // ODBC (core/DbRows.cpp), values bound as the Qt driver binds them.
    int exec(const QString &sql, const QVariantList &values = {});
    // The same write through the Qt driver on every engine, to compare the two.
    int execThroughQt(const QString &sql, const QVariantList &values = {});
    // Whether the last exec went straight through ODBC (for tests and benchmarks).
    bool lastWriteWasDirect() const { return m_lastWriteDirect; }

    // Closing and reopening this connection in place, for a restore that swaps
    // the database file under the program: whoever holds this Db keeps it.
    void disconnect();
    bool reconnect(QString *error = nullptr);
    bool isConnected() const;

    // A lost connection (core/ConnectionLoss.cpp). A statement that fails
    // because the connection is gone (PostgreSQL's SQLSTATE class 08 and the
    // server's shutdown codes, the drivers' "connection lost" texts; the
    // embedded books' file gone) closes this connection and makes it again by
    // the same data source; a failed attempt asks Retry / Cancel in the
    // system's words. The unit that was running is lost with the old
    // connection (the server rolled it back): the DbError says so
    // (connectionLost(), reconnected()). A read outside a unit is read again
    // on the new connection without a word.
    static bool isConnectionLostFailure(const QString &sqlState, const QString &driverText);
    // Deadlock (40P01), serialization failure (40001), or a row another
    // workstation held beyond the lock wait (55P03).
    static bool isConflictFailure(const QString &sqlState, const QString &driverText);
    // "The connection to the books was lost and has been made again. ..."
    static QString connectionMadeAgainText();
    // What the connection was doing when it was lost: a read outside any
    // unit (its text says nothing of saving), a unit before its COMMIT (not
    // saved), or the COMMIT itself, whose answer never came.
    enum class LostAt { Read, Unit, Commit };
    // The text of the box that asks Retry / Cancel when it cannot be made again.
    static QString connectionNotMadeAgainText(LostAt at = LostAt::Unit);
    // A COMMIT whose answer was lost and whose outcome the server could not
    // be asked: what was being saved may have been saved.
    static QString mayHaveBeenSavedText();
    // The link may fall on the workstation's side only (a VPN reconnecting,
    // a network change): the server's side of the old connection stays up
    // and its server process holds every row the unit wrote or held, until
    // the server's keep-alives end it, or never where something between keeps
    // that side up. So on PostgreSQL the connection reads its server process's
    // id and start time when it is made, and once a connection that lost a
    // unit before its COMMIT is made again, that process is ended
    // (pg_terminate_backend, waited for) before the loss is thrown and the
    // user told: only the process of that id and start time (never another
    // that took its id), whether it is idle in the lost unit or still running
    // one of its statements behind a held row; one still in a COMMIT is left
    // to end itself. Save pressed again finds the rows free. Where the server
    // refuses (no right, a pooler's connection) the user is told as before.
    // A lost COMMIT is asked of the server once the connection is made again
    // (the transaction's id, taken just before COMMIT, by txid_status):
    // committed, the commit returns as if its answer had come; not committed,
    // the loss is thrown as any lost unit's; unknown (the server could not be
    // asked, or still shows it in progress after a few seconds), it is thrown
    // marked mayHaveCommitted(). Before it asks, it ends the program's own old
    // server process where that still sits idle in the unit (the COMMIT never
    // arrived): the process of the connection's id and start time, only while
    // it still holds that transaction; the unit then reads as not committed at
    // once and its rows are free for Save pressed again. Where the server
    // refuses the question of a few seconds stands. Counts the commits that
    // ended unknown, so a window can tell that its save may have been stored.
    quint64 uncertainCommits() const { return m_uncertainCommits; }
    // Counts the units the user gave up in the box of a conflict with another
    // workstation (UnitOfWork): nothing of them was written, and a window
    // that ends its entry after a unit given up keeps what was keyed instead.
    quint64 conflictsGivenUp() const { return m_conflictsGivenUp; }
    void countConflictGivenUp() { ++m_conflictsGivenUp; }
    // "Another workstation is changing the same records. Please try again."
    static QString conflictText();
    // The embedded books' file is no longer where the data source names it.
    bool booksGone() const;
    // The connection is closed, or its driver knows it is gone.
    bool connectionDead() const;
    // Counts the times this connection was closed: a unit begun under another
    // count lost its transaction with the connection it was begun on.
    quint64 closings() const { return m_closings; }
    // The embedded database file this connection has open was replaced under it
    // (a restore on another workstation): nothing read or written here reaches
    // the books any more. Always false on PostgreSQL.
    bool booksReplaced() const;
    // What a connection to replaced books answers every unit and failed statement.
    static QString booksReplacedText();
    // A failure because a key (a document's number, a code) is already held:
    // told in the system's words (PesanSudahAda), never the driver's text.
    static bool isDuplicateKey(const QString &driverText);
    static QString duplicateKeyText();
    // What a statement with a bound text holding a NUL is refused with.
    static QString nulText();
    // Every connection the program holds on a data source, oldest first.
    static QList<Db *> connectionsTo(const QString &dsnName);

    // How long a statement on PostgreSQL waits for a row (or table) another
    // workstation holds before it gives up with SQLSTATE 55P03, a conflict
    // the unit tells at once in the system's words (a lock time-out is never
    // repeated: it waited as long as its user should). A window's save or
    // delete waits windowLockWaitMs. The batch run and the closing, which
    // hold many rows and run long themselves, wait up to longLockWaitMs
    // (UnitOfWork::Options::waitsLong), in tries of heldRowTryMs: between two
    // tries the connection's HeldRowWatch is told how long the statement has
    // waited (its window says so and keeps painting), and the statement,
    // which the driver undid alone, runs again. Two units that wait long
    // for each other in a deadlock are told after the minute, not by the
    // server's deadlock check (a window's unit, which waits whole seconds,
    // still is). The server's own lock wait, never a statement time-out: a
    // long posting that holds nothing another wants runs as long as it
    // needs. The embedded books wait by the driver's busy time-out instead.
    static constexpr int windowLockWaitMs = 5000;
    static constexpr int longLockWaitMs = 60000;
    static constexpr int heldRowTryMs = 250;
    enum class LockWait { Window, Long };
    // What a unit that waits long does between two tries of a statement that
    // waits for a held row (waiting: how long it has waited so far), and once
    // that statement has gone through or given up (over). Called on the
    // thread of the connection, inside the unit: they must not use it.
    struct HeldRowWatch {
        std::function<void(qint64 waitedMs)> waiting;
        std::function<void()> over;
    };
    // Sets the watch; returns the one set before.
    HeldRowWatch setHeldRowWatch(HeldRowWatch watch) { return std::exchange(m_heldRowWatch, std::move(watch)); }
    // The watch for the length of a scope (a window's run).
    class WatchingHeldRows {
    public:
        WatchingHeldRows(Db &db, HeldRowWatch watch) : m_db(db), m_before(db.setHeldRowWatch(std::move(watch))) {}
        ~WatchingHeldRows() { m_db.setHeldRowWatch(std::move(m_before)); }
        WatchingHeldRows(const WatchingHeldRows &) = delete;
        WatchingHeldRows &operator=(const WatchingHeldRows &) = delete;

    private:
        Db &m_db;
        HeldRowWatch m_before;
    };
    // "Waiting for another workstation, which is changing the same records
    // (12 s) ...": what a window says while its unit waits for a held row.
    static QString heldRowWaitText(qint64 waitedMs);

    // Who hears of each statement run through query, forEachRow, scalar or
    // exec, with its bound values, before it runs: in debug builds the unit
    // open on the connection, for the lock-order check (core/LockOrder).
    // Returns the one set before.
    using StatementWatch = std::function<void(const QString &sql, const QVariantList &values)>;
    StatementWatch setStatementWatch(StatementWatch watch) { return std::exchange(m_statementWatch, std::move(watch)); }

    // Who hears, on PostgreSQL, of a statement that gave up its wait for a
    // lock another connection held (SQLSTATE 55P03), but for the tries of a
    // unit that waits long, before the failure is thrown: what it returns is
    // added to the failure's driver text (the tests name the statement and
    // the sessions that held locks then). For every connection of the
    // process; returns the one set before.
    using LockTimeoutWatch = std::function<QString(Db &db, const QString &sql)>;
    static LockTimeoutWatch setLockTimeoutWatch(LockTimeoutWatch watch);

    // Transactions; a UnitOfWork is the usual way to use them.
    void begin(LockWait wait = LockWait::Window);
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }
    // The embedded books' write-ahead log is folded into the database file by
    // SQLite in the commit that takes it past its limit (1,000 pages): that
    // commit also copies every page of the log into the file and syncs the
    // file. A unit of thousands of pages (the closing) calls this before its
    // commit: the commit then writes and syncs the log only, as every commit
    // does, and the log is folded in by a thread of its own on a connection of
    // its own (one fold at a time), while the user goes on. A rollback forgets
    // it; nothing changes on PostgreSQL.
    void foldLogApart() { m_foldApart = true; }
    // Waits for the folds started so far (a restore, a closing connection).
    static void waitForLogFolds();
    // Who runs a fold: a thread of the program's by default. Tests hand in
    // their own to run it when they choose; an empty one brings the thread back.
    using LogFoldRunner = std::function<void(std::function<void()> fold)>;
    static void setLogFoldRunner(LogFoldRunner runner);

    // Pattern for "col LIKE ? ESCAPE '!'" that matches the typed text anywhere, literally.
    static QString containsPattern(const QString &typed);
    static QString startsWithPattern(const QString &typed);
    // The ESCAPE clause that goes with the patterns above.
    static QString likeEscape() { return QStringLiteral(" ESCAPE '!'"); }
    // "UPPER(column) LIKE UPPER(?) ESCAPE '!'": how every search criterion
    // compares a typed text, so letters match whatever their case on both
    // engines (the embedded engine's LIKE folds case, PostgreSQL's does not).
    static QString likeAnyCase(const QString &column)
    {
        return QStringLiteral("UPPER(") + column + QStringLiteral(") LIKE UPPER(?)") + likeEscape();
    }

    // Reading helpers that smooth over how the two drivers hand back values.
    static bool toBool(const QVariant &v);
    static double toDouble(const QVariant &v); // Null -> 0
    static QString toText(const QVariant &v);  // Null -> ""
    static QDate toDate(const QVariant &v);
    // A text as a text column keeps it: "" where nothing was typed, never
    // Null (an empty box's text binds as Null otherwise).
    static QString storedText(const QString &text) { return text.isNull() ? QStringLiteral("") : text; }

private:
    Db() = default;
    void rememberBooksFile();
    void startLogFold();
    std::shared_ptr<QSqlQuery> prepared(const QString &sql);
    bool openDirect(RowReader::State &state);
    // The embedded engine's ODBC connection when statements may go straight
    // through it, else null.
    void *directConnection();
    // A write straight through ODBC on a statement kept for its text; false
    // (nothing written) when the write is left to the Qt driver.
    bool execDirect(const QString &sql, const QVariantList &values, int *rows);
    void dropKeptReads();
    [[noreturn]] void fail(const QSqlQuery &q, const QString &sql);
    // The same from a failure's own parts (a statement run straight through ODBC).
    [[noreturn]] void failWith(const QString &nativeCode, QString text, const QString &state, const QString &sql);
    // A failure of the connection itself (starting or committing a unit).
    [[noreturn]] void connectionFailure(const QSqlError &e);
    QSqlQuery queryOnce(const QString &sql, const QVariantList &values);
    QVariant scalarOnce(const QString &sql, const QVariantList &values);
    void forEachRowOnce(const QString &sql, const QVariantList &values,
                        const std::function<void(const QSqlQuery &)> &row, bool *started);
    // The SQLSTATE of the last failure on a statement (or, without one, on the connection).
    QString lastSqlState(const QSqlQuery *q) const;
    // Throws the failure of a statement by its cause; a lost connection is made again first.
    [[noreturn]] void throwFailure(DbError error);
    // The server process behind this connection, by its id and start time,
    // read when the connection is made (PostgreSQL; empty on the embedded books).
    struct ServerProcess {
        QString pid;
        QString start;
        bool known() const { return !pid.isEmpty() && !start.isEmpty(); }
    };
    // PostgreSQL's COMMIT with its answer lost: asks the server what became
    // of the unit of that transaction id (empty when it wrote nothing), run
    // by that process.
    void commitLost(const DbError &e, const QString &transactionId, const ServerProcess &process);
    // The program's own old server process ended after the connection was
    // made again, so the rows of the unit lost with it are free, waiting a
    // few seconds for it to go. With a transaction id (a lost COMMIT) only
    // while it sits idle in that transaction; without one (a unit lost before
    // its COMMIT) whatever it does, but a COMMIT. Left alone where the server
    // refuses (no right, a pooler's connection).
    void endOwnOldProcess(const ServerProcess &process, const QString &transactionId = QString());
    static constexpr int oldProcessPatienceMs = 5000; // how long the server waits for it to go
    // Runs a statement; in a unit that waits long, runs it again while it
    // fails for a row another workstation holds, up to longLockWaitMs; not
    // once *rowsHandedOut (a failure after it is no longer the statement's).
    template <typename F> auto waitOutHeldRows(F &&statement, const bool *rowsHandedOut = nullptr) -> decltype(statement());
    // Runs a read; when it lost the connection outside a unit and the
    // connection was made again, runs it once more.
    template <typename F> auto readAgainAfterLoss(F &&read) -> decltype(read());
    // What open() and reconnect() set on a fresh connection, and the server
    // process it reads (m_serverProcess); false with the reason where the
    // connection's lock wait could not be set or is not in force.
    bool prepareConnection(QString *error);
    // What the lock time-out watch adds to a failure of `sql` ("" without one).
    QString lockTimeoutNote(const QString &sql);

    QString m_connectionName;
    QString m_dsn;
    Engine m_engine = Engine::SQLite;
    bool m_inTransaction = false;
    bool m_waitsLong = false; // the unit open waits long for a held row (PostgreSQL)
    HeldRowWatch m_heldRowWatch;
    StatementWatch m_statementWatch;
    bool m_foldApart = false;
    quint64 m_closings = 0;
    // What a loss now would cut short: a unit (from its begin) or its COMMIT.
    LostAt m_phase = LostAt::Read;
    ServerProcess m_serverProcess; // the connection's own, as it was made
    quint64 m_uncertainCommits = 0;
    quint64 m_conflictsGivenUp = 0;
    // Whether reads may go straight through ODBC (the embedded engine's
    // driver, found at the first read): -1 not looked at yet.
    int m_directReads = -1;
    bool m_lastReadDirect = false;
    // The statements readAll read through last, kept prepared on the
    // connection (most recent first): the embedded engine's driver compiles a
    // statement each time it is prepared, as long as reading a statement's rows.
    struct KeptRead {
        QString sql;
        void *handle = nullptr; // the statement's ODBC handle
    };
    std::vector<KeptRead> m_keptReads;
    // The writes' statements kept prepared, by text (execDirect).
    QHash<QString, void *> m_keptWrites;
    bool m_lastWriteDirect = false;
    std::vector<RowReader *> m_readers; // reads still open
    // Kept statements are shared with whoever is running one, so the cache can
    // start afresh while a statement is still being read.
    QHash<QString, std::shared_ptr<QSqlQuery>> m_cache;
    // The embedded database file as it was when the connection opened.
    QString m_booksFile;
    quint64 m_booksDevice = 0;
    quint64 m_booksInode = 0;
};

} // namespace lumerak
