// A connection to the books that is lost under the program (the server
// restarted, the network dropped, the embedded books' file vanished): found by
// the failure's SQLSTATE (read from the ODBC handle; class 08, the server's
// shutdown codes 57P01-57P03) or the driver's text, closed and made again in
// place by the data source the connection was opened with, and told in the
// system's words; when that fails, one Retry/Cancel box with the reason on a
// second line. A read outside a unit is then read again without a word; a
// unit is never resumed: on PostgreSQL the program's own old server process,
// which still holds the unit's rows where the link fell on the workstation's
// side only, is ended on the new connection first (its id and start time read
// when the connection was made; one in a COMMIT left alone), so the server
// has rolled the unit back; then UnitOfWork tells the user once and gives the
// unit up, so a window keeps what was keyed and the user may press Save again
// and find the rows free (only when the unit is known not to have committed:
// a connection lost at the COMMIT itself is asked of the server first). With
// askOnFailure = false the DbError goes to the caller: the batch run stops,
// the closing says it was not done. Deadlocks and serialization failures
// (40P01, 40001) and lock time-outs are told apart here too: the unit repeats
// the first two once, after a short pause that lets the other workstation
// take the rows first.
// A lock time-out (55P03) is told in the same words and never repeated: the
// unit already waited as long as its user should.
#include "Db.h"

#include "AppState.h"
#include "OdbcSetup.h"
#include "Prompter.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <sql.h>
#include <sqlext.h>

namespace lumerak {

DbError &DbError::withCause(Cause cause, QString sqlState, QString driverText, bool reconnected)
{
    m_cause = cause;
    m_sqlState = std::move(sqlState);
    m_driverText = std::move(driverText);
    m_reconnected = reconnected;
    return *this;
}

namespace {

// The ODBC handle Qt's driver hands back (an SQLHANDLE, that is a void *).
SQLHANDLE odbcHandle(const QVariant &v)
{
    if (!v.isValid() || (qstrcmp(v.typeName(), "SQLHANDLE") != 0 && qstrcmp(v.typeName(), "void*") != 0))
        return SQL_NULL_HANDLE;
    return *static_cast<const SQLHANDLE *>(v.constData());
}

// The first diagnostic record's SQLSTATE; Qt's driver keeps only the texts.
QString stateOf(SQLSMALLINT type, SQLHANDLE handle)
{
    if (handle == SQL_NULL_HANDLE)
        return {};
    SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {0};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    const SQLRETURN r = SQLGetDiagRec(type, handle, 1, state, &native, nullptr, 0, &length);
    if (!SQL_SUCCEEDED(r))
        return {};
    return QString::fromLatin1(reinterpret_cast<const char *>(state)).trimmed();
}

bool indonesian() { return AppState::instance().indonesian(); }

} // namespace

bool Db::connectionDead() const
{
    // Asked of the driver alone, without a round trip to the server: the
    // PostgreSQL driver knows its socket is gone once a statement found it so.
    const QSqlDatabase h = handle();
    if (!h.isOpen() || !h.driver())
        return true;
    const SQLHANDLE dbc = odbcHandle(h.driver()->handle());
    if (dbc == SQL_NULL_HANDLE)
        return false;
    SQLUINTEGER dead = SQL_CD_FALSE;
    const SQLRETURN r = SQLGetConnectAttr(dbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
    return SQL_SUCCEEDED(r) && dead == SQL_CD_TRUE;
}

QString Db::lastSqlState(const QSqlQuery *q) const
{
    QString state;
    if (q && q->result())
        state = stateOf(SQL_HANDLE_STMT, odbcHandle(q->result()->handle()));
    if (state.isEmpty() && handle().driver())
        state = stateOf(SQL_HANDLE_DBC, odbcHandle(handle().driver()->handle()));
    return state;
}

bool Db::isConnectionLostFailure(const QString &sqlState, const QString &driverText)
{
    // Class 08: connection exceptions (08001 cannot connect, 08003 no
    // connection, 08006 connection failure, 08S01 communication link failure);
    // 57P01-57P03: the server shut down, crashed or is starting.
    if (sqlState.startsWith(u"08") || sqlState == u"57P01" || sqlState == u"57P02" || sqlState == u"57P03")
        return true;
    static const char *const texts[] = {
        "connection lost",                  // psqlODBC: "SQLPrepareW unable due to the connection lost"
        "connection has been lost",         // psqlODBC: "The connection has been lost"
        "connection dead",                  // psqlODBC: "Could not send Query(connection dead)"
        "server closed the connection",     // libpq: "server closed the connection unexpectedly"
        "terminating connection",           // the server: "terminating connection due to administrator command"
        "no connection to the server",
        "connection to the server was lost",
        "could not send data to server",
        "could not receive data from server",
        "communication link failure",
    };
    for (const char *t : texts)
        if (driverText.contains(QLatin1String(t), Qt::CaseInsensitive))
            return true;
    return false;
}

bool DbError::lockTimedOut() const
{
    return conflict() && (m_sqlState == u"55P03" ||
                          driverText().contains(QLatin1String("due to lock timeout"), Qt::CaseInsensitive));
}

bool Db::isConflictFailure(const QString &sqlState, const QString &driverText)
{
    // 55P03: a row another workstation holds was not freed within the lock
    // wait of its unit (Db::windowLockWaitMs, Db::longLockWaitMs), told in
    // the same words as a deadlock but never repeated (DbError::lockTimedOut).
    return sqlState == u"40P01" || sqlState == u"40001" || sqlState == u"55P03" ||
           driverText.contains(QLatin1String("deadlock detected"), Qt::CaseInsensitive) ||
           driverText.contains(QLatin1String("could not serialize access"), Qt::CaseInsensitive) ||
           driverText.contains(QLatin1String("due to lock timeout"), Qt::CaseInsensitive);
}

QString Db::connectionMadeAgainText()
{
    return indonesian() ? QStringLiteral("Koneksi ke data terputus dan telah dibuat kembali. Yang sedang disimpan "
                                         "belum tersimpan: silakan simpan lagi.")
                        : QStringLiteral("The connection to the books was lost and has been made again. What you "
                                         "were saving was not saved: please save it again.");
}

QString Db::connectionNotMadeAgainText(LostAt at)
{
    if (indonesian()) {
        const QString first = QStringLiteral("Koneksi ke data terputus dan belum dapat dibuat kembali. ");
        const QString last = QStringLiteral("Retry mencoba menyambung lagi.");
        switch (at) {
        case LostAt::Read: return first + last;
        case LostAt::Unit: return first + QStringLiteral("Yang sedang disimpan belum tersimpan. ") + last;
        case LostAt::Commit: return first + QStringLiteral("Yang sedang disimpan mungkin sudah tersimpan. ") + last;
        }
    }
    const QString first = QStringLiteral("The connection to the books was lost and cannot be made again now. ");
    const QString last = QStringLiteral("Retry tries to connect again.");
    switch (at) {
    case LostAt::Read: return first + last;
    case LostAt::Unit: return first + QStringLiteral("What you were saving was not saved. ") + last;
    case LostAt::Commit: return first + QStringLiteral("What you were saving may have been saved. ") + last;
    }
    return first + last;
}

QString Db::mayHaveBeenSavedText()
{
    return indonesian() ? QStringLiteral("Koneksi ke data terputus saat yang sedang disimpan dikirim, dan belum dapat "
                                         "diketahui apakah sudah tersimpan. Yang sedang disimpan mungkin sudah "
                                         "tersimpan: periksa datanya sebelum menyimpan lagi.")
                        : QStringLiteral("The connection to the books was lost as what you were saving was being "
                                         "stored, and whether it was stored cannot be known now. What you were "
                                         "saving may have been saved: look at it again before saving it again.");
}

QString Db::conflictText()
{
    return indonesian() ? QStringLiteral("Workstation lain sedang mengubah data yang sama. Silakan coba lagi.")
                        : QStringLiteral("Another workstation is changing the same records. Please try again.");
}

QString Db::heldRowWaitText(qint64 waitedMs)
{
    const qint64 seconds = (waitedMs + 500) / 1000;
    return indonesian() ? QStringLiteral("Menunggu workstation lain yang sedang mengubah data yang sama (%1 detik) ...")
                              .arg(seconds)
                        : QStringLiteral("Waiting for another workstation, which is changing the same records (%1 s) ...")
                              .arg(seconds);
}

bool Db::booksGone() const
{
    return !m_booksFile.isEmpty() && !QFile::exists(m_booksFile);
}

void Db::connectionFailure(const QSqlError &e)
{
    const QString state = lastSqlState(nullptr);
    const QString text = e.text().trimmed();
    DbError error(e.nativeErrorCode(), text);
    if (booksGone() || isConnectionLostFailure(state, text) || connectionDead())
        throwFailure(error.withCause(DbError::Cause::ConnectionLost, state));
    if (isConflictFailure(state, text))
        throw DbError(e.nativeErrorCode(), conflictText()).withCause(DbError::Cause::Conflict, state, text);
    throw error.withCause(DbError::Cause::Statement, state);
}

void Db::throwFailure(DbError error)
{
    if (!error.connectionLost())
        throw error;
    const LostAt at = m_inTransaction && m_phase == LostAt::Read ? LostAt::Unit : m_phase;
    // Whatever the old connection held (its unit, its prepared statements)
    // went with it; the server rolls the unit back (at once where its old
    // process is ended, below), unless it was lost at its COMMIT (Db::commit
    // asks the server then).
    const QString driverText = error.driverText();
    const ServerProcess lostProcess = m_serverProcess;
    m_foldApart = false;
    disconnect();
    for (;;) {
        QString reason;
        // The embedded books are never made anew where their file vanished
        // (the data source says NoCreat; this says it without the driver).
        const bool fileBack = m_booksFile.isEmpty() || QFile::exists(m_booksFile);
        if (fileBack && reconnect(&reason)) {
            // Where the link fell on this side only, the old process still
            // holds the unit's rows: ended before anyone is told, so Save
            // pressed again finds them free. A lost COMMIT is asked of the
            // server first (commitLost).
            if (at == LostAt::Unit)
                endOwnOldProcess(lostProcess);
            error = DbError(error.number(), connectionMadeAgainText(), error.sql())
                        .withCause(DbError::Cause::ConnectionLost, error.sqlState(), driverText, true);
            throw error;
        }
        if (!fileBack)
            reason = QStringLiteral("Database file doesn't exist!") + QLatin1Char(' ') + m_booksFile;
        const QString text = connectionNotMadeAgainText(at) + QLatin1Char('\n') + (reason.isEmpty() ? driverText : reason);
        if (Prompter::get().ask(Prompter::RetryCancel, Prompter::Critical, Prompter::defaultTitle(), text) !=
            Prompter::AnswerRetry) {
            // The box said it all: whoever catches this shows nothing more.
            error = DbError(error.number(), text, error.sql())
                        .withCause(DbError::Cause::ConnectionLost, error.sqlState(), driverText, false)
                        .markTold();
            throw error;
        }
    }
}

void Db::endOwnOldProcess(const ServerProcess &process, const QString &transactionId)
{
    if (!process.known())
        return;
    // The process of that id and start time (never another that took its
    // id). After a lost COMMIT only while still idle in that very
    // transaction (its 32-bit id the low half of the 64-bit one); after a
    // unit lost before its COMMIT whatever it does (idle in the unit, or a
    // statement waiting behind a row another holds), but a COMMIT, which is
    // left to end itself. Waited for, a few seconds at the most, so its rows
    // are free when the user is told.
    const QString sql =
        QStringLiteral("SELECT CAST(pg_terminate_backend(pid, CAST(? AS BIGINT)) AS INTEGER) FROM pg_stat_activity "
                       "WHERE pid = CAST(? AS INTEGER) AND CAST(EXTRACT(EPOCH FROM backend_start) AS VARCHAR(40)) = ? ") +
        (transactionId.isEmpty()
             ? QStringLiteral("AND (state IS DISTINCT FROM 'active' OR UPPER(LEFT(LTRIM(query), 6)) <> 'COMMIT')")
             : QStringLiteral("AND state IN ('idle in transaction', 'idle in transaction (aborted)') "
                              "AND CAST(CAST(backend_xid AS VARCHAR(20)) AS BIGINT) = CAST(? AS BIGINT) % 4294967296"));
    QVariantList values{oldProcessPatienceMs, process.pid, process.start};
    if (!transactionId.isEmpty())
        values.append(transactionId);
    try {
        scalar(sql, values);
    } catch (const DbError &) {
        // Refused (no right to end it, a pooler's connection): the process
        // ends by itself, as the server's keep-alives find the link gone.
    }
}

void Db::commitLost(const DbError &e, const QString &transactionId, const ServerProcess &process)
{
    // A unit that wrote nothing has no id: committed or not, the books are
    // the same, and it is done.
    if (transactionId.isEmpty())
        return;
    if (e.reconnected()) {
        // The link may have been cut on this side only (a VPN reconnecting):
        // the old process would sit in the unit, holding its rows, until the
        // server's keep-alives end it.
        endOwnOldProcess(process, transactionId);
        // The old connection's server process may still be ending the unit:
        // "in progress" is asked again for a few seconds.
        QDeadlineTimer patience(5000);
        for (;;) {
            QString status;
            try {
                status = toText(scalar(QStringLiteral("SELECT CAST(txid_status(CAST(? AS BIGINT)) AS VARCHAR(20))"),
                                       {transactionId}))
                             .trimmed();
            } catch (const DbError &) {
                break;
            }
            if (status == u"committed")
                return; // stored: as if the answer had come
            if (status == u"aborted")
                throw e; // not stored: told as any unit lost with its connection
            if (status != u"in progress" || patience.hasExpired())
                break;
            QThread::msleep(100);
        }
    }
    ++m_uncertainCommits;
    // Unknown: the server could not be asked. A connection the user gave up
    // was told in the Retry / Cancel box already (which said it may have been saved).
    DbError unknown(e.number(), e.reconnected() ? mayHaveBeenSavedText() : e.text(), e.sql());
    unknown.withCause(DbError::Cause::ConnectionLost, e.sqlState(), e.driverText(), e.reconnected())
        .markTold(e.told())
        .markMayHaveCommitted();
    throw unknown;
}

} // namespace lumerak
