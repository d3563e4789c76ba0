// Db: one connection to the books, opened through the ODBC data source by name.
// Every value reaches SQL as a bound parameter; there is no call that splices a
// value into statement text.
//   auto db = Db::open("Lumerak Accounting");
//   db->exec("UPDATE Bank SET SaldoAkhir = SaldoAkhir + ? WHERE RekID = ?", {amount, code});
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

namespace lumerak {

enum class Engine { SQLite, PostgreSQL };

// A statement that failed: the driver's native error number and text.
class DbError : public std::runtime_error {
public:
    DbError(QString number, QString text, QString sql = QString());
    QString number() const { return m_number; }
    QString text() const { return m_text; }
    QString sql() const { return m_sql; }
private:
    QString m_number, m_text, m_sql;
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
    int exec(const QString &sql, const QVariantList &values = {});

    // Closing and reopening this connection in place, for a restore that swaps
    // the database file under the program: whoever holds this Db keeps it.
    void disconnect();
    bool reconnect(QString *error = nullptr);
    bool isConnected() const;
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
    // Every connection the program holds on a data source, oldest first.
    static QList<Db *> connectionsTo(const QString &dsnName);

    // Transactions; a UnitOfWork is the usual way to use them.
    void begin();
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
    void dropKeptReads();
    [[noreturn]] void fail(const QSqlQuery &q, const QString &sql);

    QString m_connectionName;
    QString m_dsn;
    Engine m_engine = Engine::SQLite;
    bool m_inTransaction = false;
    bool m_foldApart = false;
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
