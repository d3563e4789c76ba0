#include "documents/LookupPrefix.h"
#include "core/Db.h"

namespace lumerak::LookupPrefix {

namespace {

// Plain ASCII text whose last character has a successor below DEL: its range
// [text, text with the last character raised) holds exactly the values that
// begin with it, in bytewise order.
bool rangeServes(const QString &upper)
{
    for (QChar c : upper)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return !upper.isEmpty();
}

QString asciiUpper(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 0x20);
    return out;
}

} // namespace

// Whether the prefix indexes hold kManyRows rows or more of the range (read from the indexes alone).
bool manyRows(Db &db, const QString &table, const QStringList &columns, const QString &low, const QString &high)
{
    QStringList counts;
    QVariantList values;
    for (const QString &c : columns) {
        counts << QStringLiteral("(SELECT COUNT(*) FROM (SELECT 1 FROM %1 WHERE UPPER(%2) >= ? AND UPPER(%2) < ? LIMIT %3))")
                      .arg(table, c)
                      .arg(kManyRows);
        values << low << high;
    }
    return db.scalar(QStringLiteral("SELECT ") + counts.join(QStringLiteral(" + ")), values).toLongLong() >= kManyRows;
}

QString condition(Db &db, const QString &table, const QStringList &columns, const QString &text, QVariantList &values)
{
    if (text.isEmpty() || columns.isEmpty())
        return QStringLiteral("1 = 1");
    const QString upper = asciiUpper(text);
    const bool range = rangeServes(upper);
    // The order of the prefix indexes: C on PostgreSQL, SQLite's own (binary) there.
    const QString bytewise = db.isPostgres() ? QStringLiteral(" COLLATE \"C\"") : QString();
    QString high = upper;
    if (range)
        high[high.size() - 1] = QChar(high.at(high.size() - 1).unicode() + 1);
    // A unary plus keeps SQLite off the prefix indexes (PostgreSQL weighs the ranges by its statistics).
    const QString plus = range && !db.isPostgres() && manyRows(db, table, columns, upper, high) ? QStringLiteral("+")
                                                                                               : QString();
    QStringList terms;
    for (const QString &c : columns) {
        if (range) {
            terms << QStringLiteral("(%3UPPER(%1)%2 >= ? AND %3UPPER(%1)%2 < ?)").arg(c, bytewise, plus);
            values << upper << high;
        } else {
            terms << Db::likeAnyCase(c);
            values << Db::startsWithPattern(text);
        }
    }
    return QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString page(int offset, int limit)
{
    return QStringLiteral(" LIMIT %1 OFFSET %2").arg(qMax(limit, 0)).arg(qMax(offset, 0));
}

} // namespace lumerak::LookupPrefix
