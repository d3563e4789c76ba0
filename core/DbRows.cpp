// Db::readAll: a report's rows read at once. Through the Qt driver each value
// costs a QSqlField copy, a variant copy and, with the embedded driver (an
// ANSI ODBC driver), a UTF-8 -> UCS-2 conversion by the driver manager's iconv
// that Qt then turns into UTF-16 again: about a microsecond per value, most of
// a statement's time. Here the embedded driver's rows are fetched with the
// plain ODBC calls, texts as the UTF-8 the driver holds, every value made into
// the variant query() would give (the Qt driver's type for the column's SQL
// type, Null as it gives it). Anything this reader does not cover (a column or
// parameter type it does not know, any failure) is read again through query(),
// which reports errors as every other read does: a SELECT changes nothing.
// Db::exec's writes with bound values go the same way (execDirect, below).
#include "Db.h"
#include "BusyPointer.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QTime>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstring>

namespace lumerak {

namespace {

// A statement of one read: prepared now, or taken from those the connection
// keeps. Once read it is closed and its values let go; it is kept again
// (keep()) or freed.
class Statement {
public:
    // A statement kept prepared.
    static Statement kept(SQLHSTMT handle) { return Statement(handle, true); }
    // A new statement of the connection, to prepare.
    explicit Statement(SQLHDBC dbc)
    {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &m_handle)))
            m_handle = SQL_NULL_HSTMT;
    }
    ~Statement()
    {
        if (m_handle != SQL_NULL_HSTMT)
            SQLFreeHandle(SQL_HANDLE_STMT, m_handle);
    }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    SQLHSTMT handle() const { return m_handle; }
    bool prepared() const { return m_prepared; }
    // The handle handed to the caller, who frees it.
    SQLHSTMT release()
    {
        SQLHSTMT h = m_handle;
        m_handle = SQL_NULL_HSTMT;
        return h;
    }
    // The cursor closed and the values unbound: the statement holds nothing
    // of the database (no read of it left open) and can run again. Null when
    // that fails (the statement is then freed).
    SQLHSTMT keep()
    {
        SQLHSTMT h = m_handle;
        if (h == SQL_NULL_HSTMT || !SQL_SUCCEEDED(SQLFreeStmt(h, SQL_CLOSE))
            || !SQL_SUCCEEDED(SQLFreeStmt(h, SQL_RESET_PARAMS)))
            return SQL_NULL_HSTMT;
        m_handle = SQL_NULL_HSTMT;
        return h;
    }

private:
    Statement(SQLHSTMT handle, bool prepared) : m_handle(handle), m_prepared(prepared) {}
    SQLHSTMT m_handle = SQL_NULL_HSTMT;
    bool m_prepared = false;
};

// Statements kept for each connection, at the most.
constexpr size_t keptReads = 4;

// How a column is read, after the type the Qt driver gives its SQL type.
enum class Read { Int, UInt, LongLong, ULongLong, Double, Date, Time, DateTime, Text, Bytes };

bool readFor(SQLSMALLINT sqlType, bool isSigned, Read *read)
{
    switch (sqlType) {
    case SQL_DECIMAL:
    case SQL_NUMERIC:
    case SQL_FLOAT:
    case SQL_DOUBLE: *read = Read::Double; return true;
    case SQL_INTEGER:
    case SQL_BIT: *read = isSigned ? Read::Int : Read::UInt; return true;
    case SQL_TINYINT: *read = Read::UInt; return true;
    case SQL_BIGINT: *read = isSigned ? Read::LongLong : Read::ULongLong; return true;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: *read = Read::Bytes; return true;
    case SQL_DATE:
    case SQL_TYPE_DATE: *read = Read::Date; return true;
    case SQL_TIME:
    case SQL_TYPE_TIME: *read = Read::Time; return true;
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP: *read = Read::DateTime; return true;
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR: *read = Read::Text; return true;
    default: return false; // REAL, SMALLINT and the rest: left to the Qt driver
    }
}

// A value of any length in pieces: texts and bytes. False on a failure.
bool readPieces(SQLHSTMT st, SQLUSMALLINT column, SQLSMALLINT cType, QByteArray *out, bool *isNull)
{
    char buf[1024];
    const SQLLEN terminator = cType == SQL_C_CHAR ? 1 : 0;
    out->clear();
    *isNull = false;
    for (;;) {
        SQLLEN length = 0;
        const SQLRETURN r = SQLGetData(st, column, cType, buf, sizeof buf, &length);
        if (r == SQL_NO_DATA)
            return true;
        if (!SQL_SUCCEEDED(r))
            return false;
        if (length == SQL_NULL_DATA) {
            *isNull = true;
            return true;
        }
        const SQLLEN room = SQLLEN(sizeof buf) - terminator;
        if (length == SQL_NO_TOTAL || length > room) {
            out->append(buf, room); // a piece; the rest follows
            if (r == SQL_SUCCESS)
                return true;
            continue;
        }
        out->append(buf, length);
        return true;
    }
}

template <typename T>
bool readFixed(SQLHSTMT st, SQLUSMALLINT column, SQLSMALLINT cType, T *value, bool *isNull)
{
    SQLLEN length = 0;
    const SQLRETURN r = SQLGetData(st, column, cType, value, sizeof(T), &length);
    if (!SQL_SUCCEEDED(r))
        return false;
    *isNull = length == SQL_NULL_DATA;
    return true;
}

// A column's last text and the value made of it: a text that repeats from
// row to row (a period, a class, a side, a mark) is handed back as the same
// value again, without being converted and stored once more.
struct LastText {
    QByteArray bytes;
    QVariant value;
    bool set = false;
};

bool readValue(SQLHSTMT st, SQLUSMALLINT column, Read read, QByteArray &scratch, QVariant *out, LastText &last)
{
    bool isNull = false;
    switch (read) {
    case Read::Int:
    case Read::UInt: {
        SQLINTEGER v = 0;
        if (!readFixed(st, column, read == Read::Int ? SQL_C_SLONG : SQL_C_ULONG, &v, &isNull))
            return false;
        *out = isNull ? QVariant(QMetaType::fromType<int>()) : read == Read::Int ? QVariant(int(v)) : QVariant(uint(v));
        return true;
    }
    case Read::LongLong:
    case Read::ULongLong: {
        SQLBIGINT v = 0;
        if (!readFixed(st, column, read == Read::LongLong ? SQL_C_SBIGINT : SQL_C_UBIGINT, &v, &isNull))
            return false;
        *out = isNull ? QVariant(QMetaType::fromType<qlonglong>())
               : read == Read::LongLong ? QVariant(qint64(v))
                                        : QVariant(quint64(v));
        return true;
    }
    case Read::Double: {
        SQLDOUBLE v = 0;
        if (!readFixed(st, column, SQL_C_DOUBLE, &v, &isNull))
            return false;
        *out = isNull ? QVariant(QMetaType::fromType<double>()) : QVariant(double(v));
        return true;
    }
    case Read::Date: {
        DATE_STRUCT v{};
        if (!readFixed(st, column, SQL_C_DATE, &v, &isNull))
            return false;
        *out = isNull ? QVariant(QMetaType::fromType<QDate>()) : QVariant(QDate(v.year, v.month, v.day));
        return true;
    }
    case Read::Time: {
        TIME_STRUCT v{};
        if (!readFixed(st, column, SQL_C_TIME, &v, &isNull))
            return false;
        *out = isNull ? QVariant(QMetaType::fromType<QTime>()) : QVariant(QTime(v.hour, v.minute, v.second));
        return true;
    }
    case Read::DateTime: {
        TIMESTAMP_STRUCT v{};
        if (!readFixed(st, column, SQL_C_TIMESTAMP, &v, &isNull))
            return false;
        *out = isNull ? QVariant(QMetaType::fromType<QDateTime>())
                      : QVariant(QDateTime(QDate(v.year, v.month, v.day),
                                           QTime(v.hour, v.minute, v.second, int(v.fraction / 1000000))));
        return true;
    }
    case Read::Text:
        if (!readPieces(st, column, SQL_C_CHAR, &scratch, &isNull))
            return false;
        // The Qt driver hands a Null text back as an empty variant.
        if (isNull) {
            *out = QVariant();
        } else if (last.set && last.bytes == scratch) {
            *out = last.value;
        } else {
            *out = QVariant(QString::fromUtf8(scratch));
            last.bytes.resize(scratch.size());
            std::memcpy(last.bytes.data(), scratch.constData(), size_t(scratch.size()));
            last.value = *out;
            last.set = true;
        }
        return true;
    case Read::Bytes:
        if (!readPieces(st, column, SQL_C_BINARY, &scratch, &isNull))
            return false;
        *out = isNull ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(scratch);
        return true;
    }
    return false;
}

// The bound values, kept alive until the statement has run.
struct Parameter {
    QByteArray bytes;
    union {
        SQLINTEGER i;
        SQLBIGINT ll;
        SQLDOUBLE d;
        unsigned char bit;
        DATE_STRUCT date;
    } fixed{};
    SQLLEN indicator = 0;
};

// Binds as the Qt driver does, texts as UTF-8 (what the embedded driver takes
// from the driver manager either way). False for a type left to the Qt driver.
bool bind(SQLHSTMT st, SQLUSMALLINT n, const QVariant &v, Parameter &p)
{
    const SQLSMALLINT io = SQL_PARAM_INPUT;
    // A variant without a value (of any type) binds Null, as in the Qt driver.
    if (v.isNull())
        p.indicator = SQL_NULL_DATA;
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        p.indicator = SQL_NULL_DATA;
        return SQL_SUCCEEDED(SQLBindParameter(st, n, io, SQL_C_CHAR, SQL_VARCHAR, 1, 0, &p.fixed, 0, &p.indicator));
    case QMetaType::QString: {
        const QString s = v.toString();
        if (s.contains(QChar(u'\0')))
            return false; // refused by query(), as every statement with such a text
        if (s.isNull() || p.indicator == SQL_NULL_DATA) {
            p.indicator = SQL_NULL_DATA;
        } else {
            p.bytes = s.toUtf8();
            p.indicator = p.bytes.size();
        }
        return SQL_SUCCEEDED(SQLBindParameter(st, n, io, SQL_C_CHAR, SQL_VARCHAR, SQLULEN(qMax<qsizetype>(p.bytes.size(), 1)),
                                              0, p.bytes.data(), p.bytes.size(), &p.indicator));
    }
    case QMetaType::Int:
        p.fixed.i = v.toInt();
        return SQL_SUCCEEDED(SQLBindParameter(st, n, io, SQL_C_SLONG, SQL_INTEGER, 15, 0, &p.fixed.i, 0, &p.indicator));
    case QMetaType::LongLong:
        p.fixed.ll = v.toLongLong();
        return SQL_SUCCEEDED(SQLBindParameter(st, n, io, SQL_C_SBIGINT, SQL_BIGINT, 20, 0, &p.fixed.ll, 0, &p.indicator));
    case QMetaType::Double:
        p.fixed.d = v.toDouble();
        return SQL_SUCCEEDED(SQLBindParameter(st, n, io, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &p.fixed.d, 0, &p.indicator));
    case QMetaType::Bool:
        p.fixed.bit = v.toBool() ? 1 : 0;
        return SQL_SUCCEEDED(SQLBindParameter(st, n, io, SQL_C_BIT, SQL_BIT, 1, 0, &p.fixed.bit, 0, &p.indicator));
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        if (!d.isValid() || p.indicator == SQL_NULL_DATA) {
            p.indicator = SQL_NULL_DATA;
        } else {
            p.fixed.date.year = SQLSMALLINT(d.year());
            p.fixed.date.month = SQLUSMALLINT(d.month());
            p.fixed.date.day = SQLUSMALLINT(d.day());
        }
        return SQL_SUCCEEDED(SQLBindParameter(st, n, io, SQL_C_DATE, SQL_TYPE_DATE, 10, 0, &p.fixed.date, 0, &p.indicator));
    }
    default: return false; // times, timestamps, bytes, and the rest: the Qt driver's way
    }
}

// Whether bind() takes the value (a text holding a NUL is refused before).
bool bindable(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
    case QMetaType::QDate: return true;
    default: return false;
    }
}

} // namespace

Db::Rows Db::readAllThroughQt(const QString &sql, const QVariantList &values)
{
    showServerWait();
    QSqlQuery q = query(sql, values);
    Rows rows;
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    for (int i = 0; i < n; ++i)
        rows.fieldNames << rec.fieldName(i);
    while (q.next()) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = q.value(i);
        rows.values.append(std::move(row));
    }
    return rows;
}

Db::Rows Db::readAll(const QString &sql, const QVariantList &values)
{
    showServerWait();
    const std::unique_ptr<RowReader> reader = openRows(sql, values);
    Rows rows;
    rows.fieldNames = reader->fieldNames();
    reader->next(0, &rows.values);
    m_lastReadDirect = reader->direct();
    return rows;
}

// What a read keeps between its parts: the statement straight through ODBC
// with its bound values and how each column is read, or the Qt driver's query.
struct Db::RowReader::State {
    Db *db = nullptr;
    QString sql;
    QVariantList values;
    QStringList fieldNames;
    SQLHSTMT statement = SQL_NULL_HSTMT;
    std::vector<Parameter> parameters;
    std::vector<Read> reads;
    std::vector<LastText> last;
    QByteArray scratch;
    std::optional<QSqlQuery> query;
    qint64 delivered = 0;
    bool end = false;
    bool direct = false;

    // The statement let go: kept for the next read of the same text, else freed.
    void letGo()
    {
        if (statement == SQL_NULL_HSTMT)
            return;
        Statement st = Statement::kept(statement);
        statement = SQL_NULL_HSTMT;
        // A statement that selects every column of a table ("*") is prepared
        // afresh each time: its columns follow the table's as it is then.
        if (db && !sql.contains(QLatin1Char('*'))) {
            if (const SQLHSTMT h = st.keep()) {
                db->m_keptReads.insert(db->m_keptReads.begin(), KeptRead{sql, h});
                if (db->m_keptReads.size() > keptReads) {
                    SQLFreeHandle(SQL_HANDLE_STMT, static_cast<SQLHSTMT>(db->m_keptReads.back().handle));
                    db->m_keptReads.pop_back();
                }
            }
        }
    }
    // From here on through the Qt driver: the statement run again and the
    // rows already handed over passed by (the same statement gives them in
    // the same order).
    void throughQt()
    {
        if (statement != SQL_NULL_HSTMT) {
            SQLFreeHandle(SQL_HANDLE_STMT, statement);
            statement = SQL_NULL_HSTMT;
        }
        direct = false;
        query.emplace(db->query(sql, values));
        if (fieldNames.isEmpty()) {
            const QSqlRecord rec = query->record();
            for (int i = 0; i < rec.count(); ++i)
                fieldNames << rec.fieldName(i);
        }
        for (qint64 i = 0; i < delivered; ++i)
            if (!query->next())
                break;
    }
};

Db::RowReader::RowReader(Db &db, const QString &sql, const QVariantList &values) : d(std::make_unique<State>())
{
    d->db = &db;
    d->sql = sql;
    d->values = values;
    if (!db.openDirect(*d))
        d->throughQt();
    db.m_readers.push_back(this);
}

Db::RowReader::~RowReader()
{
    if (d->db) {
        auto &readers = d->db->m_readers;
        readers.erase(std::remove(readers.begin(), readers.end(), this), readers.end());
        d->letGo();
    }
}

const QStringList &Db::RowReader::fieldNames() const
{
    return d->fieldNames;
}

bool Db::RowReader::atEnd() const
{
    return d->end;
}

bool Db::RowReader::direct() const
{
    return d->direct;
}

void Db::RowReader::connectionClosing()
{
    if (d->statement != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, d->statement);
    d->statement = SQL_NULL_HSTMT;
    d->query.reset();
    d->db = nullptr;
}

bool Db::RowReader::next(int n, QVector<QVector<QVariant>> *out)
{
    showServerWait();
    if (d->end)
        return false;
    if (!d->db)
        throw DbError(QString(), QStringLiteral("The connection to the books was closed while a report was read."), d->sql);
    const int count = int(d->fieldNames.size());
    int read = 0;
    while (n <= 0 || read < n) {
        if (d->statement != SQL_NULL_HSTMT) {
            const SQLRETURN r = SQLFetch(d->statement);
            if (r == SQL_NO_DATA) {
                d->end = true;
                break;
            }
            QVector<QVariant> row(count);
            bool ok = SQL_SUCCEEDED(r);
            for (SQLSMALLINT i = 0; ok && i < count; ++i)
                ok = readValue(d->statement, SQLUSMALLINT(i + 1), d->reads[size_t(i)], d->scratch, &row[i],
                               d->last[size_t(i)]);
            if (!ok) {
                d->throughQt();
                continue;
            }
            out->append(std::move(row));
        } else {
            if (!d->query->next()) {
                d->end = true;
                break;
            }
            QVector<QVariant> row(count);
            for (int i = 0; i < count; ++i)
                row[i] = d->query->value(i);
            out->append(std::move(row));
        }
        ++read;
        ++d->delivered;
    }
    if (d->end) {
        d->letGo();
        d->query.reset();
    }
    return !d->end;
}

std::unique_ptr<Db::RowReader> Db::openRows(const QString &sql, const QVariantList &values)
{
    showServerWait();
    return std::unique_ptr<RowReader>(new RowReader(*this, sql, values));
}

void *Db::directConnection()
{
    // LUMERAK_ODBC_DIRECT=0 sends every statement through the Qt driver, as
    // before (to compare, or should a driver ever read differently).
    static const bool switchedOff = qEnvironmentVariable("LUMERAK_ODBC_DIRECT") == QLatin1String("0");
    if (m_engine != Engine::SQLite || m_directReads == 0 || switchedOff)
        return nullptr;
    const QSqlDatabase h = handle();
    if (!h.isOpen() || !h.driver())
        return nullptr;
    // Qt's own choices this reader follows: doubles as doubles.
    if (h.driver()->numericalPrecisionPolicy() != QSql::LowPrecisionDouble)
        return nullptr;
    const QVariant dbcHandle = h.driver()->handle();
    // The Qt driver hands its connection handle back as an SQLHANDLE (a void *).
    if (!dbcHandle.isValid() ||
        (qstrcmp(dbcHandle.typeName(), "SQLHANDLE") != 0 && qstrcmp(dbcHandle.typeName(), "void*") != 0))
        return nullptr;
    SQLHDBC dbc = *static_cast<const SQLHDBC *>(dbcHandle.constData());
    if (!dbc)
        return nullptr;
    if (m_directReads < 0) {
        // Only the embedded engine's own driver (sqlite3odbc): its texts are
        // UTF-8 and its values are read the way this reader reads them.
        char name[256] = {0};
        SQLSMALLINT length = 0;
        const SQLRETURN r = SQLGetInfo(dbc, SQL_DRIVER_NAME, name, sizeof name - 1, &length);
        m_directReads = SQL_SUCCEEDED(r) && QByteArray(name).toLower().contains("sqlite3odbc") ? 1 : 0;
        if (m_directReads == 0)
            return nullptr;
    }
    return dbc;
}

bool Db::openDirect(RowReader::State &state)
{
    const QString &sql = state.sql;
    const QVariantList &values = state.values;
    SQLHDBC dbc = directConnection();
    if (!dbc)
        return false;

    // The statement of the same text read before, when it is kept.
    SQLHSTMT kept = SQL_NULL_HSTMT;
    for (auto it = m_keptReads.begin(); it != m_keptReads.end(); ++it)
        if (it->sql == sql) {
            kept = static_cast<SQLHSTMT>(it->handle);
            m_keptReads.erase(it);
            break;
        }
    Statement st = kept != SQL_NULL_HSTMT ? Statement::kept(kept) : Statement(dbc);
    if (st.handle() == SQL_NULL_HSTMT)
        return false;
    if (!st.prepared()) {
        SQLSetStmtAttr(st.handle(), SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_FORWARD_ONLY), SQL_IS_UINTEGER);
        const QByteArray text = sql.toUtf8();
        if (!SQL_SUCCEEDED(SQLPrepare(st.handle(), reinterpret_cast<SQLCHAR *>(const_cast<char *>(text.constData())),
                                      SQLINTEGER(text.size()))))
            return false;
    }
    state.parameters.resize(size_t(values.size()));
    for (int i = 0; i < values.size(); ++i)
        if (!bind(st.handle(), SQLUSMALLINT(i + 1), values.at(i), state.parameters[size_t(i)]))
            return false;
    if (!SQL_SUCCEEDED(SQLExecute(st.handle())))
        return false;

    SQLSMALLINT count = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(st.handle(), &count)) || count <= 0)
        return false;
    state.reads.resize(static_cast<size_t>(count));
    QStringList names;
    for (SQLSMALLINT i = 0; i < count; ++i) {
        char name[256] = {0};
        SQLSMALLINT nameLength = 0, type = 0, scale = 0, nullable = 0;
        SQLULEN size = 0;
        if (!SQL_SUCCEEDED(SQLDescribeCol(st.handle(), SQLUSMALLINT(i + 1), reinterpret_cast<SQLCHAR *>(name), sizeof name,
                                          &nameLength, &type, &size, &scale, &nullable)))
            return false;
        SQLLEN isUnsigned = SQL_FALSE;
        SQLColAttribute(st.handle(), SQLUSMALLINT(i + 1), SQL_DESC_UNSIGNED, nullptr, 0, nullptr, &isUnsigned);
        if (!readFor(type, isUnsigned == SQL_FALSE, &state.reads[size_t(i)]))
            return false;
        names << QString::fromUtf8(name, qMin<int>(nameLength, int(sizeof name) - 1));
    }
    state.fieldNames = names;
    state.last.resize(static_cast<size_t>(count));
    // The statement stays open for the rows; the reader lets it go.
    state.statement = st.handle();
    state.direct = true;
    (void)st.release();
    return true;
}

// A write through ODBC: its statement prepared once per text and kept (the
// Qt driver's per-value work, a variant conversion and a UTF-16 copy that the
// driver manager turns back into UTF-8 for the embedded driver, costs more
// than the engine's own for a document's rows). Only writes with bound values
// whose types bind() knows; a statement that cannot be prepared or bound is
// left to the Qt driver, one that fails as it runs is told as every failure.
bool Db::execDirect(const QString &sql, const QVariantList &values, int *rows)
{
    if (values.isEmpty())
        return false; // BEGIN, COMMIT and the like: as they always went
    for (const QVariant &v : values)
        if (!bindable(v))
            return false;
    SQLHDBC dbc = directConnection();
    if (!dbc)
        return false;
    SQLHSTMT st = SQL_NULL_HSTMT;
    const auto kept = m_keptWrites.constFind(sql);
    if (kept != m_keptWrites.cend()) {
        st = static_cast<SQLHSTMT>(*kept);
    } else {
        Statement fresh(dbc);
        if (fresh.handle() == SQL_NULL_HSTMT)
            return false;
        const QByteArray text = sql.toUtf8();
        if (!SQL_SUCCEEDED(SQLPrepare(fresh.handle(), reinterpret_cast<SQLCHAR *>(const_cast<char *>(text.constData())),
                                      SQLINTEGER(text.size()))))
            return false;
        // Texts that depend on how many rows a statement writes come in many
        // forms: the kept ones start afresh rather than grow without end.
        if (m_keptWrites.size() >= maxKeptStatements) {
            for (void *h : std::as_const(m_keptWrites))
                SQLFreeHandle(SQL_HANDLE_STMT, static_cast<SQLHSTMT>(h));
            m_keptWrites.clear();
        }
        st = fresh.release();
        m_keptWrites.insert(sql, st);
    }
    // The statement goes back unbound and closed whatever happens below; one
    // that cannot is let go.
    auto done = [&](bool ok) {
        if (!SQL_SUCCEEDED(SQLFreeStmt(st, SQL_CLOSE)) || !SQL_SUCCEEDED(SQLFreeStmt(st, SQL_RESET_PARAMS)) || !ok) {
            m_keptWrites.remove(sql);
            SQLFreeHandle(SQL_HANDLE_STMT, st);
        }
        return ok;
    };
    std::vector<Parameter> parameters(size_t(values.size()));
    for (int i = 0; i < values.size(); ++i)
        if (!bind(st, SQLUSMALLINT(i + 1), values.at(i), parameters[size_t(i)]))
            return done(false);
    const SQLRETURN r = SQLExecute(st);
    // SQL_NO_DATA: a searched update or delete that found no row. A failure
    // is told from the statement's own diagnostics, as the Qt driver tells
    // it; the write is never run a second time (an engine that gave the unit
    // up with the statement would run it again outside the unit).
    if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA) {
        QString state, nativeCode;
        QStringList texts;
        for (SQLSMALLINT record = 1;; ++record) {
            SQLCHAR code[SQL_SQLSTATE_SIZE + 1] = {0};
            SQLINTEGER native = 0;
            SQLCHAR message[SQL_MAX_MESSAGE_LENGTH] = {0};
            SQLSMALLINT length = 0;
            if (!SQL_SUCCEEDED(SQLGetDiagRec(SQL_HANDLE_STMT, st, record, code, &native, message,
                                             SQLSMALLINT(sizeof message), &length)))
                break;
            if (record == 1) {
                state = QString::fromLatin1(reinterpret_cast<const char *>(code)).trimmed();
                nativeCode = QString::number(native);
            }
            texts << QString::fromUtf8(reinterpret_cast<const char *>(message)).trimmed();
        }
        done(false);
        failWith(nativeCode, texts.join(QLatin1Char(' ')).simplified(), state, sql);
    }
    // Written: from here on it is never run again. A count the driver cannot
    // give is -1, as the Qt driver gives it.
    SQLLEN count = 0;
    if (r != SQL_NO_DATA && !SQL_SUCCEEDED(SQLRowCount(st, &count)))
        count = -1;
    *rows = int(count);
    done(true);
    return true;
}

void Db::dropKeptReads()
{
    // A read still open lets its statement go first: it belongs to the connection.
    for (RowReader *r : std::vector<RowReader *>(m_readers))
        r->connectionClosing();
    m_readers.clear();
    // Freed while the connection is open: closing it frees them in the driver.
    for (const KeptRead &k : m_keptReads)
        SQLFreeHandle(SQL_HANDLE_STMT, static_cast<SQLHSTMT>(k.handle));
    m_keptReads.clear();
    for (void *h : std::as_const(m_keptWrites))
        SQLFreeHandle(SQL_HANDLE_STMT, static_cast<SQLHSTMT>(h));
    m_keptWrites.clear();
}

} // namespace lumerak
