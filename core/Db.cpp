#include "Db.h"

#include "AppState.h"
#include "BalanceWrites.h"
#include "BusyPointer.h"
#include "OdbcSetup.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QThreadPool>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <atomic>
#include <sys/stat.h>

namespace lumerak {

namespace {
// The open connections, so a restore can close and reopen every one of them.
QList<Db *> &liveConnections()
{
    static QList<Db *> list;
    return list;
}
} // namespace

DbError::DbError(QString number, QString text, QString sql)
    : std::runtime_error(text.toStdString()), m_number(std::move(number)), m_text(std::move(text)),
      m_sql(std::move(sql))
{
}

TextRefused::TextRefused(QString sql) : DbError(QString(), Db::nulText(), std::move(sql)) {}

std::unique_ptr<Db> Db::open(const QString &dsnName, QString *error)
{
    showServerWait();
    static std::atomic<int> counter{0};
    // unixODBC remembers a data source it has connected through even after the
    // entry is gone from odbc.ini; ask the files themselves first, so a removed
    // data source never silently opens an empty database.
    if (OdbcSetup::attribute(OdbcSetup::User, dsnName, QStringLiteral("Driver")).isEmpty() &&
        OdbcSetup::attribute(OdbcSetup::System, dsnName, QStringLiteral("Driver")).isEmpty()) {
        if (error)
            *error = QStringLiteral("Data source name not found: ") + dsnName;
        return nullptr;
    }
    std::unique_ptr<Db> db(new Db);
    liveConnections().append(db.get());
    db->m_dsn = dsnName;
    db->m_connectionName = QStringLiteral("lumerak-%1").arg(++counter);
    {
        QSqlDatabase h = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), db->m_connectionName);
        if (!h.isValid()) {
            if (error)
                *error = QStringLiteral("The ODBC database driver of Qt (QODBC) is not available.");
            return nullptr; // the destructor removes the connection
        }
        // The bare data-source name makes the driver manager use SQLConnect, which
        // works where unixODBC's wide driver-connect with "DSN=..." does not.
        h.setDatabaseName(dsnName);
        if (!h.open()) {
            if (error) {
                const QSqlError e = h.lastError();
                *error = e.text().trimmed().isEmpty() ? QStringLiteral("Cannot open the data source ") + dsnName
                                                     : e.text();
            }
            return nullptr;
        }
        db->m_engine = h.driver()->dbmsType() == QSqlDriver::PostgreSQL ? Engine::PostgreSQL : Engine::SQLite;
    }
    if (db->m_engine == Engine::PostgreSQL) {
        // A failed statement must undo only itself, never the whole save: the
        // driver's "Protocol" suffix -1 (roll back the transaction) or -0 (leave
        // the transaction unusable) would break Retry and Ignore.
        QString protocol = OdbcSetup::attribute(OdbcSetup::User, dsnName, QStringLiteral("Protocol"));
        if (protocol.isEmpty())
            protocol = OdbcSetup::attribute(OdbcSetup::System, dsnName, QStringLiteral("Protocol"));
        if (protocol.endsWith(u"-1") || protocol.endsWith(u"-0")) {
            if (error)
                *error = QStringLiteral("The data source %1 must roll back only the failed statement "
                                        "(Protocol=7.4-2).").arg(dsnName);
            return nullptr;
        }
    }
    if (!db->prepareConnection(error))
        return nullptr; // the destructor closes the connection
    db->rememberBooksFile();
    return db;
}

bool Db::prepareConnection(QString *error)
{
    if (m_engine == Engine::SQLite) {
        // A month of documents journalised in one run writes more pages than
        // SQLite's default cache of about 2,000 holds; a page spilled to the
        // file in the middle of a unit is written again at its end. 64 MB of
        // cache per connection keeps a run's pages in memory.
        QSqlQuery pragma(handle());
        pragma.exec(QStringLiteral("PRAGMA cache_size = -65536"));
        return true;
    }
    // A row or table another workstation holds is waited for windowLockWaitMs
    // at the most (a long unit sets its own wait for itself, in begin()). Set
    // for the session, outside any transaction (the connection is fresh, its
    // unit flag clear), so no rollback takes it back; read back with the
    // server process in the same answer: a connection without its bound
    // would wait for a lock for ever, so one whose wait is not in force is
    // refused as not made.
    m_serverProcess = {};
    auto refused = [&](const QSqlQuery &q) {
        if (error) {
            const QString said = q.lastError().text().trimmed();
            *error = QStringLiteral("The connection's lock wait could not be set") +
                     (said.isEmpty() ? QString() : QStringLiteral(": ") + said);
        }
        return false;
    };
    QSqlQuery wait(handle());
    if (!wait.exec(QStringLiteral("SET lock_timeout = %1").arg(windowLockWaitMs)))
        return refused(wait);
    // The server process of this connection, to be ended should the link
    // fall on this side only while a unit is open (endOwnOldProcess).
    QSqlQuery who(handle());
    who.setForwardOnly(true);
    if (!who.exec(QStringLiteral("SELECT CAST(pid AS VARCHAR(20)), CAST(EXTRACT(EPOCH FROM backend_start) AS VARCHAR(40)), "
                                 "(SELECT setting FROM pg_settings WHERE name = 'lock_timeout') "
                                 "FROM pg_stat_get_activity(pg_backend_pid())")) ||
        !who.next())
        return refused(who);
    if (toText(who.value(2)).trimmed() != QString::number(windowLockWaitMs)) {
        if (error)
            *error = QStringLiteral("The connection's lock wait is not in force (lock_timeout %1 ms, not %2 ms).")
                         .arg(toText(who.value(2)).trimmed())
                         .arg(windowLockWaitMs);
        return false;
    }
    m_serverProcess = {toText(who.value(0)), toText(who.value(1))};
    return true;
}

Db::~Db()
{
    liveConnections().removeAll(this);
    waitForLogFolds();
    if (m_connectionName.isEmpty())
        return;
    m_cache.clear();
    dropKeptReads();
    {
        QSqlDatabase h = QSqlDatabase::database(m_connectionName, false);
        if (h.isOpen()) {
            if (m_inTransaction)
                rollback();
            h.close();
        }
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

void Db::disconnect()
{
    // A fold still running reads the file this connection lets go of (a
    // restore replaces it next).
    waitForLogFolds();
    m_cache.clear(); // prepared statements belong to the connection being closed
    dropKeptReads();
    ++m_closings;
    QSqlDatabase h = handle();
    if (h.isOpen()) {
        if (m_inTransaction)
            rollback();
        h.close();
    }
    m_inTransaction = false;
}

bool Db::reconnect(QString *error)
{
    showServerWait();
    QSqlDatabase h = handle();
    if (h.isOpen())
        return true;
    if (h.open()) {
        QString why;
        if (!prepareConnection(&why)) {
            // Not a connection to hand out: closed, and told as one not made.
            h.close();
            if (error)
                *error = why;
            return false;
        }
        rememberBooksFile();
        return true;
    }
    if (error)
        *error = h.lastError().text().trimmed().isEmpty() ? QStringLiteral("Cannot open the data source ") + m_dsn
                                                         : h.lastError().text();
    return false;
}

bool Db::isConnected() const { return handle().isOpen(); }

namespace {
bool fileIdentity(const QString &file, quint64 *device, quint64 *inode)
{
    struct stat st;
    if (file.isEmpty() || ::stat(QFile::encodeName(file).constData(), &st) != 0)
        return false;
    *device = quint64(st.st_dev);
    *inode = quint64(st.st_ino);
    return true;
}
} // namespace

void Db::rememberBooksFile()
{
    m_booksFile.clear();
    if (m_engine != Engine::SQLite)
        return;
    // The driver manager looks the per-user data source up first.
    for (OdbcSetup::Scope scope : {OdbcSetup::User, OdbcSetup::System}) {
        const QString file = OdbcSetup::attribute(scope, m_dsn, QStringLiteral("Database")).trimmed();
        if (!file.isEmpty()) {
            if (fileIdentity(file, &m_booksDevice, &m_booksInode))
                m_booksFile = file;
            return;
        }
    }
}

bool Db::booksReplaced() const
{
    if (m_booksFile.isEmpty())
        return false;
    quint64 device = 0, inode = 0;
    // Another file in its place: a restore swaps a new file in by renaming it.
    // A file gone is a lost connection (booksGone).
    if (!fileIdentity(m_booksFile, &device, &inode))
        return false;
    return device != m_booksDevice || inode != m_booksInode;
}

QString Db::booksReplacedText()
{
    return QStringLiteral("Database has been fully restored!!") + QLatin1Char('\n') +
           QStringLiteral("The books were replaced while this program had them open: "
                          "close Lumerak Accounting and start it again.");
}

QList<Db *> Db::connectionsTo(const QString &dsnName)
{
    QList<Db *> out;
    for (Db *db : std::as_const(liveConnections()))
        if (db->m_dsn == dsnName)
            out.append(db);
    return out;
}

bool Db::isDuplicateKey(const QString &driverText)
{
    // SQLite: "UNIQUE constraint failed: T.C" (or "PRIMARY KEY must be unique",
    // "column C is not unique" of older engines); PostgreSQL: "duplicate key
    // value violates unique constraint ..." (SQLSTATE 23505).
    return driverText.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive) ||
           driverText.contains(QLatin1String("must be unique"), Qt::CaseInsensitive) ||
           driverText.contains(QLatin1String("is not unique"), Qt::CaseInsensitive) ||
           driverText.contains(QLatin1String("duplicate key value"), Qt::CaseInsensitive) ||
           driverText.contains(QLatin1String("23505"));
}

QString Db::duplicateKeyText()
{
    const QString loaded = AppState::instance().PesanSudahAda;
    return loaded.isEmpty() ? QStringLiteral("Record(s) already exits ...") : loaded;
}

QString Db::nulText()
{
    if (AppState::instance().indonesian())
        return QStringLiteral("Teks berisi karakter yang tidak dapat disimpan. Tidak ada yang disimpan.");
    return QStringLiteral("The text holds a character that cannot be stored. Nothing was saved.");
}

QSqlDatabase Db::handle() const { return QSqlDatabase::database(m_connectionName, false); }

void Db::fail(const QSqlQuery &q, const QString &sql)
{
    const QSqlError e = q.lastError();
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    failWith(e.nativeErrorCode(), text, lastSqlState(&q), sql);
}

void Db::failWith(const QString &nativeCode, QString text, const QString &state, const QString &sql)
{
    // The embedded engine says only "attempt to write a readonly database"
    // when the file it has open was replaced; say what happened instead.
    if (booksGone() || isConnectionLostFailure(state, text) || connectionDead())
        throwFailure(DbError(nativeCode, text, sql).withCause(DbError::Cause::ConnectionLost, state));
    if (booksReplaced())
        text = booksReplacedText();
    else if (isDuplicateKey(text))
        text = duplicateKeyText();
    else if (isConflictFailure(state, text)) {
        DbError conflict = DbError(nativeCode, conflictText(), sql).withCause(DbError::Cause::Conflict, state, text);
        if (conflict.lockTimedOut() && !(m_inTransaction && m_waitsLong))
            if (const QString note = lockTimeoutNote(sql); !note.isEmpty())
                conflict.withCause(DbError::Cause::Conflict, state, text + QLatin1Char('\n') + note);
        // Told in the system's words; the unit repeats itself once first.
        throw conflict;
    }
    throw DbError(nativeCode, text, sql).withCause(DbError::Cause::Statement, state);
}

namespace {
Db::LockTimeoutWatch &lockTimeoutWatch()
{
    static Db::LockTimeoutWatch watch;
    return watch;
}
} // namespace

Db::LockTimeoutWatch Db::setLockTimeoutWatch(LockTimeoutWatch watch)
{
    return std::exchange(lockTimeoutWatch(), std::move(watch));
}

QString Db::lockTimeoutNote(const QString &sql)
{
    // The watch reads the server's locks on this connection: a time-out of
    // its own reads is not told again.
    static thread_local bool telling = false;
    if (telling || !lockTimeoutWatch())
        return QString();
    telling = true;
    struct Done {
        ~Done() { telling = false; }
    } done;
    try {
        return lockTimeoutWatch()(*this, sql);
    } catch (const std::exception &) {
        return QString();
    }
}

template <typename F> auto Db::readAgainAfterLoss(F &&read) -> decltype(read())
{
    const bool inUnit = m_inTransaction;
    try {
        return read();
    } catch (const DbError &e) {
        if (inUnit || !e.connectionLost() || !e.reconnected())
            throw;
    }
    return read();
}

template <typename F> auto Db::waitOutHeldRows(F &&statement, const bool *rowsHandedOut) -> decltype(statement())
{
    if (!m_inTransaction || !m_waitsLong)
        return statement();
    // The unit's lock wait is one try; the statement that timed out was
    // undone alone by the driver, and runs again until it has waited the
    // unit's whole wait. The watch is told between the tries.
    QElapsedTimer waited;
    waited.start();
    bool watched = false;
    struct Over {
        Db *db;
        bool &watched;
        ~Over()
        {
            if (watched && db->m_heldRowWatch.over)
                db->m_heldRowWatch.over();
        }
    } over{this, watched};
    for (;;) {
        try {
            return statement();
        } catch (const DbError &e) {
            if (!e.lockTimedOut() || !m_inTransaction || (rowsHandedOut && *rowsHandedOut) ||
                waited.elapsed() + heldRowTryMs / 2 >= longLockWaitMs)
                throw;
        }
        watched = true;
        if (m_heldRowWatch.waiting)
            m_heldRowWatch.waiting(waited.elapsed());
    }
}

// Both drivers end a bound text at its first NUL and store the rest of the
// statement as if nothing was missing: a text holding one is refused before
// the statement runs, once here for every store (blobs are bytes and pass).
static void refuseCutTexts(const QVariantList &values, const QString &sql)
{
    for (const QVariant &v : values)
        if (v.typeId() == QMetaType::QString && v.toString().contains(QChar(u'\0')))
            throw TextRefused(sql);
}

static void bindAll(QSqlQuery &q, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
}

QSqlQuery Db::query(const QString &sql, const QVariantList &values)
{
    showServerWait();
    refuseCutTexts(values, sql);
    BalanceWrites::note(sql, __builtin_return_address(0));
    if (m_statementWatch)
        m_statementWatch(sql, values);
    return waitOutHeldRows([&] { return readAgainAfterLoss([&] { return queryOnce(sql, values); }); });
}

QSqlQuery Db::queryOnce(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fail(q, sql);
    bindAll(q, values);
    if (!q.exec())
        fail(q, sql);
    return q;
}

std::shared_ptr<QSqlQuery> Db::prepared(const QString &sql)
{
    auto it = m_cache.find(sql);
    if (it != m_cache.end())
        return it.value();
    auto q = std::make_shared<QSqlQuery>(handle());
    q->setForwardOnly(true);
    if (!q->prepare(sql))
        fail(*q, sql);
    // Statements whose text depends on how many values they take (a journal's
    // balance rows, IN lists) come in many forms; each kept one holds a driver
    // statement, so the cache starts afresh rather than grow without end.
    if (m_cache.size() >= maxKeptStatements)
        m_cache.clear();
    m_cache.insert(sql, q);
    return q;
}

void Db::forEachRow(const QString &sql, const QVariantList &values, const std::function<void(const QSqlQuery &)> &row)
{
    showServerWait();
    refuseCutTexts(values, sql);
    BalanceWrites::note(sql, __builtin_return_address(0));
    if (m_statementWatch)
        m_statementWatch(sql, values);
    bool started = false; // rows handed out are not handed out twice
    // A held row is waited out before the first row is handed out; a
    // failure after it (row() ran a statement of its own) is not this read's.
    waitOutHeldRows(
        [&] {
            try {
                forEachRowOnce(sql, values, row, &started);
            } catch (const DbError &e) {
                if (started || m_inTransaction || !e.connectionLost() || !e.reconnected())
                    throw;
                forEachRowOnce(sql, values, row, &started);
            }
            return true;
        },
        &started);
}

void Db::forEachRowOnce(const QString &sql, const QVariantList &values,
                        const std::function<void(const QSqlQuery &)> &row, bool *started)
{
    const std::shared_ptr<QSqlQuery> kept = prepared(sql);
    QSqlQuery &q = *kept;
    bindAll(q, values);
    if (!q.exec()) {
        m_cache.remove(sql);
        fail(q, sql);
    }
    try {
        while (q.next()) {
            *started = true;
            row(q);
        }
    } catch (...) {
        q.finish();
        throw;
    }
    q.finish();
}

QVariant Db::scalar(const QString &sql, const QVariantList &values)
{
    showServerWait();
    refuseCutTexts(values, sql);
    BalanceWrites::note(sql, __builtin_return_address(0));
    if (m_statementWatch)
        m_statementWatch(sql, values);
    return waitOutHeldRows([&] { return readAgainAfterLoss([&] { return scalarOnce(sql, values); }); });
}

QVariant Db::scalarOnce(const QString &sql, const QVariantList &values)
{
    const std::shared_ptr<QSqlQuery> kept = prepared(sql);
    QSqlQuery &q = *kept;
    bindAll(q, values);
    if (!q.exec()) {
        m_cache.remove(sql);
        fail(q, sql);
    }
    QVariant v;
    if (q.next())
        v = q.value(0);
    q.finish();
    return v;
}

int Db::exec(const QString &sql, const QVariantList &values)
{
    showServerWait();
    refuseCutTexts(values, sql);
    BalanceWrites::note(sql, __builtin_return_address(0));
    if (m_statementWatch)
        m_statementWatch(sql, values);
    return waitOutHeldRows([&] {
        int rows = 0;
        m_lastWriteDirect = execDirect(sql, values, &rows);
        if (m_lastWriteDirect)
            return rows;
        return execThroughQt(sql, values);
    });
}

int Db::execThroughQt(const QString &sql, const QVariantList &values)
{
    showServerWait();
    refuseCutTexts(values, sql);
    const std::shared_ptr<QSqlQuery> kept = prepared(sql);
    QSqlQuery &q = *kept;
    bindAll(q, values);
    if (!q.exec()) {
        m_cache.remove(sql);
        fail(q, sql);
    }
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

void Db::begin(LockWait wait)
{
    showServerWait();
    if (m_inTransaction)
        throw DbError(QString(), QStringLiteral("A unit of work is already open on this connection."));
    // A loss from here on cuts a save short (its texts say so).
    m_phase = LostAt::Unit;
    m_waitsLong = false;
    struct PhaseBack {
        Db *db;
        ~PhaseBack() { db->m_phase = LostAt::Read; }
    } phaseBack{this};
    if (m_engine == Engine::SQLite) {
        // Books replaced under this connection would take the writes nowhere.
        if (booksReplaced())
            throw DbError(QStringLiteral("8"), booksReplacedText());
        if (booksGone())
            throwFailure(DbError(QStringLiteral("8"), QStringLiteral("Database file doesn't exist!"))
                             .withCause(DbError::Cause::ConnectionLost, QString()));
        // Take the write lock at the start, so two workstations never both read a
        // counter and then both try to write it.
        exec(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        QSqlDatabase h = handle();
        if (!h.transaction())
            connectionFailure(h.lastError());
        if (wait == LockWait::Long) {
            // For this transaction only: the connection's own wait comes back
            // with its end. One try of the unit's long wait (waitOutHeldRows).
            m_inTransaction = true;
            try {
                exec(QStringLiteral("SET LOCAL lock_timeout = %1").arg(heldRowTryMs));
            } catch (const DbError &) {
                if (m_inTransaction && isConnected())
                    rollback();
                m_inTransaction = false;
                throw;
            }
            m_waitsLong = true;
        }
    }
    m_inTransaction = true;
}

void Db::commit()
{
    showServerWait();
    if (!m_inTransaction)
        return;
    const bool foldLater = std::exchange(m_foldApart, false) && m_engine == Engine::SQLite;
    // SQLite's own folding limit, which the program never changes otherwise,
    // back for the next commit whatever this one did.
    auto limitBack = [this] {
        try {
            exec(QStringLiteral("PRAGMA wal_autocheckpoint = 1000"));
        } catch (const DbError &) {
        }
    };
    if (foldLater)
        exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0")); // this commit leaves the log as it is
    try {
        if (m_engine == Engine::SQLite) {
            exec(QStringLiteral("COMMIT"));
        } else {
            // The unit's id on the server, for asking what became of it
            // should the COMMIT's answer never come (commitLost), with the
            // process running it (kept here: a reconnect reads the new
            // one's). One read in the unit: a loss here is a lost unit like
            // any other.
            const QString transactionId =
                toText(scalar(QStringLiteral("SELECT CAST(txid_current_if_assigned() AS VARCHAR(20))"))).trimmed();
            const ServerProcess process = m_serverProcess;
            m_phase = LostAt::Commit;
            struct PhaseBack {
                Db *db;
                ~PhaseBack() { db->m_phase = LostAt::Read; }
            } phaseBack{this};
            QSqlDatabase h = handle();
            if (!h.commit()) {
                try {
                    connectionFailure(h.lastError());
                } catch (const DbError &e) {
                    if (!e.connectionLost())
                        throw;
                    commitLost(e, transactionId, process); // returns when the server says it was committed
                }
            }
        }
    } catch (const DbError &) {
        if (foldLater)
            limitBack();
        throw;
    }
    m_inTransaction = false;
    if (foldLater) {
        limitBack();
        startLogFold();
    }
}

namespace {
Db::LogFoldRunner &logFoldRunner()
{
    static Db::LogFoldRunner runner;
    return runner;
}

// The folds run one at a time on a thread of their own. The pool belongs to
// the application, which waits for a fold still running as it ends.
QPointer<QThreadPool> &logFoldPool()
{
    static QPointer<QThreadPool> pool;
    return pool;
}

QThreadPool *logFolds()
{
    QPointer<QThreadPool> &pool = logFoldPool();
    if (!pool) {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return nullptr;
        pool = new QThreadPool(app);
        pool->setMaxThreadCount(1);
    }
    return pool;
}

// Folds the log of the books behind a data source on a connection of its own
// (a connection serves the thread that opened it only). Passive: it copies
// what no reader still needs and never waits for a writer; what it leaves is
// folded by a later commit. A fold that cannot connect leaves the log as it
// is: every unit in it is already safe on the disk.
void foldLogOf(const QString &dsnName)
{
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("lumerak-fold-%1").arg(++counter);
    {
        QSqlDatabase h = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        h.setDatabaseName(dsnName);
        if (h.open()) {
            {
                QSqlQuery q(h);
                q.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
            }
            h.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
}
} // namespace

void Db::setLogFoldRunner(LogFoldRunner runner) { logFoldRunner() = std::move(runner); }

void Db::waitForLogFolds()
{
    if (QThreadPool *pool = logFoldPool())
        pool->waitForDone();
}

void Db::startLogFold()
{
    std::function<void()> fold = [dsn = m_dsn] { foldLogOf(dsn); };
    if (logFoldRunner()) {
        logFoldRunner()(std::move(fold));
        return;
    }
    QThreadPool *pool = logFolds();
    if (!pool) {
        // No application to wait for a thread: folded here and now.
        QSqlQuery q(handle());
        q.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
        return;
    }
    pool->start(std::move(fold));
}

void Db::rollback()
{
    showServerWait();
    m_foldApart = false;
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    if (m_engine == Engine::SQLite) {
        QSqlQuery q(handle());
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        handle().rollback();
    }
}

static QString escapeLike(const QString &typed)
{
    QString out;
    out.reserve(typed.size() + 4);
    for (QChar c : typed) {
        if (c == u'!' || c == u'%' || c == u'_')
            out += u'!';
        out += c;
    }
    return out;
}

QString Db::containsPattern(const QString &typed) { return u'%' + escapeLike(typed) + u'%'; }

QString Db::startsWithPattern(const QString &typed) { return escapeLike(typed) + u'%'; }

bool Db::toBool(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return false;
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString s = v.toString().trimmed().toLower();
        return s == u"1" || s == u"-1" || s == u"t" || s == u"true" || s == u"y" || s == u"yes";
    }
    default: return v.toLongLong() != 0;
    }
}

double Db::toDouble(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0.0;
}

QString Db::toText(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    return v.toString();
}

QDate Db::toDate(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QDate();
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate();
    case QMetaType::QDateTime: return v.toDateTime().date();
    default: {
        const QString s = v.toString().trimmed();
        QDate d = QDate::fromString(s.left(10), Qt::ISODate);
        return d;
    }
    }
}

} // namespace lumerak
