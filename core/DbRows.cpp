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
#include "Db.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QTime>

#include <sql.h>
#include <sqlext.h>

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

} // namespace

Db::Rows Db::readAllThroughQt(const QString &sql, const QVariantList &values)
{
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
    std::optional<Rows> rows = readDirect(sql, values);
    m_lastReadDirect = rows.has_value();
    if (rows)
        return std::move(*rows);
    return readAllThroughQt(sql, values);
}

std::optional<Db::Rows> Db::readDirect(const QString &sql, const QVariantList &values)
{
    // LUMERAK_ODBC_DIRECT=0 sends every read through the Qt driver, as before
    // this reader (to compare, or should a driver ever read differently).
    static const bool switchedOff = qEnvironmentVariable("LUMERAK_ODBC_DIRECT") == QLatin1String("0");
    if (m_engine != Engine::SQLite || m_directReads == 0 || switchedOff)
        return std::nullopt;
    const QSqlDatabase h = handle();
    if (!h.isOpen() || !h.driver())
        return std::nullopt;
    // Qt's own choices this reader follows: doubles as doubles.
    if (h.driver()->numericalPrecisionPolicy() != QSql::LowPrecisionDouble)
        return std::nullopt;
    const QVariant dbcHandle = h.driver()->handle();
    // The Qt driver hands its connection handle back as an SQLHANDLE (a void *).
    if (!dbcHandle.isValid() ||
        (qstrcmp(dbcHandle.typeName(), "SQLHANDLE") != 0 && qstrcmp(dbcHandle.typeName(), "void*") != 0))
        return std::nullopt;
    SQLHDBC dbc = *static_cast<const SQLHDBC *>(dbcHandle.constData());
    if (!dbc)
        return std::nullopt;
    if (m_directReads < 0) {
        // Only the embedded engine's own driver (sqlite3odbc): its texts are
        // UTF-8 and its values are read the way this reader reads them.
        char name[256] = {0};
        SQLSMALLINT length = 0;
        const SQLRETURN r = SQLGetInfo(dbc, SQL_DRIVER_NAME, name, sizeof name - 1, &length);
        m_directReads = SQL_SUCCEEDED(r) && QByteArray(name).toLower().contains("sqlite3odbc") ? 1 : 0;
        if (m_directReads == 0)
            return std::nullopt;
    }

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
        return std::nullopt;
    if (!st.prepared()) {
        SQLSetStmtAttr(st.handle(), SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_FORWARD_ONLY), SQL_IS_UINTEGER);
        const QByteArray text = sql.toUtf8();
        if (!SQL_SUCCEEDED(SQLPrepare(st.handle(), reinterpret_cast<SQLCHAR *>(const_cast<char *>(text.constData())),
                                      SQLINTEGER(text.size()))))
            return std::nullopt;
    }
    std::vector<Parameter> parameters(size_t(values.size()));
    for (int i = 0; i < values.size(); ++i)
        if (!bind(st.handle(), SQLUSMALLINT(i + 1), values.at(i), parameters[size_t(i)]))
            return std::nullopt;
    if (!SQL_SUCCEEDED(SQLExecute(st.handle())))
        return std::nullopt;

    SQLSMALLINT count = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(st.handle(), &count)) || count <= 0)
        return std::nullopt;
    Rows rows;
    std::vector<Read> reads(static_cast<size_t>(count));
    for (SQLSMALLINT i = 0; i < count; ++i) {
        char name[256] = {0};
        SQLSMALLINT nameLength = 0, type = 0, scale = 0, nullable = 0;
        SQLULEN size = 0;
        if (!SQL_SUCCEEDED(SQLDescribeCol(st.handle(), SQLUSMALLINT(i + 1), reinterpret_cast<SQLCHAR *>(name), sizeof name,
                                          &nameLength, &type, &size, &scale, &nullable)))
            return std::nullopt;
        SQLLEN isUnsigned = SQL_FALSE;
        SQLColAttribute(st.handle(), SQLUSMALLINT(i + 1), SQL_DESC_UNSIGNED, nullptr, 0, nullptr, &isUnsigned);
        if (!readFor(type, isUnsigned == SQL_FALSE, &reads[size_t(i)]))
            return std::nullopt;
        rows.fieldNames << QString::fromUtf8(name, qMin<int>(nameLength, int(sizeof name) - 1));
    }
    QByteArray scratch;
    std::vector<LastText> last(static_cast<size_t>(count));
    for (;;) {
        const SQLRETURN r = SQLFetch(st.handle());
        if (r == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(r))
            return std::nullopt;
        QVector<QVariant> row(count);
        for (SQLSMALLINT i = 0; i < count; ++i)
            if (!readValue(st.handle(), SQLUSMALLINT(i + 1), reads[size_t(i)], scratch, &row[i], last[size_t(i)]))
                return std::nullopt;
        rows.values.append(std::move(row));
    }
    // A statement that selects every column of a table ("*") is prepared
    // afresh each time: its columns follow the table's as it is then.
    if (const SQLHSTMT h = sql.contains(QLatin1Char('*')) ? SQL_NULL_HSTMT : st.keep()) {
        m_keptReads.insert(m_keptReads.begin(), KeptRead{sql, h});
        if (m_keptReads.size() > keptReads) {
            SQLFreeHandle(SQL_HANDLE_STMT, static_cast<SQLHSTMT>(m_keptReads.back().handle));
            m_keptReads.pop_back();
        }
    }
    return rows;
}

void Db::dropKeptReads()
{
    // Freed while the connection is open: closing it frees them in the driver.
    for (const KeptRead &k : m_keptReads)
        SQLFreeHandle(SQL_HANDLE_STMT, static_cast<SQLHSTMT>(k.handle));
    m_keptReads.clear();
}

} // namespace lumerak
