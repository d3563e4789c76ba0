/*
 * Proposes the next number of a series in three forms. Branch numbers are branch.year.counter,
 * user numbers are a ten-digit counter followed by NoUser, and code numbers are an optional prefix
 * plus digits. Each form is written once against Reader/ListReader callbacks, so the Db overloads
 * read without a lock, while the UnitOfWork overloads first take NumberLock on the table or view
 * name and then read through the unit. Every table and column name passes identifier before it is
 * pasted into SQL. CekStok tells whether a stock-kept product has enough on hand.
 */
#include "Numbering.h"

#include "NumberLock.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

namespace lumerak {

namespace {

using Reader = std::function<QVariant(const QString &, const QVariantList &)>;

// Table and column names come from the program, never from the user; this keeps it so.
const QString &identifier(const QString &name)
{
    // Only letters, digits and underscores, not starting with a digit; any other name throws
    // DbError before any SQL is built.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!re.match(name).hasMatch())
        throw DbError(QString(), QStringLiteral("Not a table or column name: ") + name);
    return name;
}

bool parseCounter(const QVariant &v, qint64 *out)
{
    const QString s = Db::toText(v).trimmed();
    // An empty or null reading gives false, and every caller then starts the counter at 1.
    if (s.isEmpty())
        return false;
    bool ok = false;
    const qint64 n = s.toLongLong(&ok);
    if (!ok) {
        const double d = s.toDouble(&ok);
        if (!ok)
            return false;
        *out = qint64(d);
        return true;
    }
    *out = n;
    return true;
}

// rightJustified does not cut: pad(123456, 5) stays "123456".
QString pad(qint64 n, int width) { return QString::number(n).rightJustified(width, u'0'); }

using ListReader = std::function<QStringList(const QString &, const QVariantList &)>;

// The number of a counter is the key across all companies: when another
// company holds it (same branch code), the draw passes on to the first number
// no stored row holds, so the number drawn is always free.
QString firstFree(const Reader &read, const ListReader &list, const QString &table, const QString &column,
                  const QString &prefix, qint64 counter)
{
    // The proposed number alone is checked first; the list is read only when that number is taken.
    QString number = prefix + pad(counter, 5);
    if (read(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column), {number}).toLongLong() == 0)
        return number;
    // The numbers of the prefix from this one on, read once.
    const QStringList held = list(QStringLiteral("SELECT %2 FROM %1 WHERE %2 LIKE ?").arg(table, column) +
                                      Db::likeEscape() +
                                      QStringLiteral(" AND (LENGTH(%1) > ? OR (LENGTH(%1) = ? AND %1 >= ?))").arg(column),
                                  {Db::startsWithPattern(prefix), number.size(), number.size(), number});
    QSet<qint64> taken;
    for (const QString &n : held) {
        bool ok = false;
        const qint64 c = n.mid(prefix.size()).toLongLong(&ok);
        if (ok)
            taken.insert(c);
    }
    // Walks up past every taken counter: with 7, 8 and 10 held and counter 7, the result is
    // counter 9.
    while (taken.contains(counter))
        ++counter;
    return prefix + pad(counter, 5);
}

QString branchNumber(const Reader &read, const ListReader &list, const Numbering::BranchScope &s, QDate today)
{
    const QString t = identifier(s.table), c = identifier(s.column);
    // The counter is everything after branch + "." + two-digit year + ".",
    // whatever the branch code's length ("100" works as well as "01").
    const int counterPos = s.branch.size() + 5;
    const QString where = QStringLiteral(" FROM %1 WHERE KodePerusahaan = ? AND KodeCabang = ? AND %2 LIKE ?").arg(t, c) +
                          Db::likeEscape();
    // The pattern is the branch and a dot only, so rows of every year feed the counter and it does
    // not restart with a new year.
    const QVariantList args{s.company, s.branch, Db::startsWithPattern(s.branch + u'.')};
    qint64 counter = 1;
    // The longest length is taken first, so tail "100000" wins over "99999", which would be
    // greater as text; with no row of the branch, MAX is null and the counter stays 1.
    const QVariant longest = read(QStringLiteral("SELECT MAX(LENGTH(%1))").arg(c) + where, args);
    if (!longest.isNull() && longest.isValid()) {
        QVariantList args2 = args;
        args2 << longest.toInt();
        const QVariant top =
            read(QStringLiteral("SELECT MAX(SUBSTR(%1, %2))").arg(c).arg(counterPos) + where +
                     QStringLiteral(" AND LENGTH(%1) = ?").arg(c),
                 args2);
        qint64 n = 0;
        if (parseCounter(top, &n))
            counter = n + 1;
    }
    // The last two digits of today's year, zero-padded to two.
    const QString year = QString::number(today.year()).right(2).rightJustified(2, u'0');
    return firstFree(read, list, t, c, s.branch + u'.' + year + u'.', counter);
}

QString userNumber(const Reader &read, const QString &view, const QString &column, const QString &noUser)
{
    const QVariant top = read(QStringLiteral("SELECT %1 FROM %2 WHERE NoUser = ?").arg(identifier(column), identifier(view)),
                              {noUser});
    qint64 n = 0;
    // No row for NoUser, or an empty value, starts the counter at 1.
    const qint64 counter = parseCounter(top, &n) ? n + 1 : 1;
    return Numbering::formatNomorUser(counter, noUser);
}

Reader dbReader(Db &db)
{
    // The lambda keeps a reference to db, so the Reader must not outlive the connection it was
    // made from.
    return [&db](const QString &sql, const QVariantList &v) { return db.scalar(sql, v); };
}

Reader unitReader(UnitOfWork &u)
{
    return [&u](const QString &sql, const QVariantList &v) { return u.scalar(sql, v); };
}

ListReader dbList(Db &db)
{
    return [&db](const QString &sql, const QVariantList &v) {
        QStringList out;
        QSqlQuery q = db.query(sql, v);
        while (q.next())
            out << Db::toText(q.value(0));
        return out;
    };
}

ListReader unitList(UnitOfWork &u)
{
    return [&u](const QString &sql, const QVariantList &v) {
        QStringList out;
        QSqlQuery q = u.step(sql, v);
        // A query that is not active yields an empty list rather than being read.
        while (q.isActive() && q.next())
            out << Db::toText(q.value(0));
        return out;
    };
}

} // namespace

QString Numbering::nomorCabang(Db &db, const BranchScope &scope, QDate today)
{
    return branchNumber(dbReader(db), dbList(db), scope, today);
}

QString Numbering::nomorCabang(UnitOfWork &unit, const BranchScope &scope, QDate today)
{
    // The lock is held before the highest number is read, and the name passes identifier before it
    // is used as a series.
    NumberLock::acquire(unit, identifier(scope.table));
    return branchNumber(unitReader(unit), unitList(unit), scope, today);
}

QString Numbering::nomorUser(Db &db, const QString &view, const QString &column, const QString &noUser)
{
    return userNumber(dbReader(db), view, column, noUser);
}

QString Numbering::nomorUser(UnitOfWork &unit, const QString &view, const QString &column, const QString &noUser)
{
    NumberLock::acquire(unit, identifier(view));
    return userNumber(unitReader(unit), view, column, noUser);
}

// Counter 12 with NoUser "U1" gives "0000000012U1".
QString Numbering::formatNomorUser(qint64 counter, const QString &noUser) { return pad(counter, 10) + noUser; }

namespace {

QString codeNumber(const Reader &read, const Numbering::CodeScope &s)
{
    const QString t = identifier(s.table), c = identifier(s.column);
    QString filter;
    QVariantList args;
    if (!s.filterColumn.isEmpty()) {
        filter = QStringLiteral(" AND %1 = ?").arg(identifier(s.filterColumn));
        args << s.filterValue;
    }
    if (!s.prefix.isEmpty()) {
        // Only codes of the scheme's own form count: prefix + five or more
        // digits, compared as numbers, so "C.100000" follows "C.99999".
        const int start = s.prefix.size() + 1;
        // The two prepends put the pattern first and the minimum length (prefix + 5) second, ahead
        // of any filter value, matching the placeholder order.
        args.prepend(s.prefix.size() + 5);
        args.prepend(Db::startsWithPattern(s.prefix));
        // A tail whose LTRIM of all digits is empty is all digits. Ordering by the length of the
        // tail without leading zeros, then by its text, finds the numerically largest tail.
        const QVariant top = read(
            QStringLiteral("SELECT SUBSTR(%1, %2) FROM %3 WHERE %1 LIKE ?").arg(c).arg(start).arg(t) + Db::likeEscape() +
                QStringLiteral(" AND LENGTH(%1) >= ? AND LTRIM(SUBSTR(%1, %2), '0123456789') = ''%3"
                               " ORDER BY LENGTH(LTRIM(SUBSTR(%1, %2), '0')) DESC, LTRIM(SUBSTR(%1, %2), '0') DESC LIMIT 1")
                    .arg(c).arg(start).arg(filter),
            args);
        qint64 n = 0;
        // Prefix "C." with top tail "00041" gives "C.00042"; no matching code gives "C.00001".
        return s.prefix + pad(parseCounter(top, &n) ? n + 1 : 1, 5);
    }
    // Numeric codes only; compared as numbers, so "100" follows "99".
    const QVariant top = read(QStringLiteral("SELECT %1 FROM %2 WHERE %1 <> '' AND LTRIM(%1, '0123456789') = ''%3 "
                                             "ORDER BY LENGTH(LTRIM(%1, '0')) DESC, LTRIM(%1, '0') DESC LIMIT 1")
                                  .arg(c, t, filter),
                              args);
    qint64 n = 0;
    const bool found = parseCounter(top, &n);
    // A width of 0, or one smaller than the digits, leaves the number unpadded.
    return pad(found ? n + 1 : 1, s.width);
}

} // namespace

QString Numbering::nomorKode(Db &db, const CodeScope &scope)
{
    return codeNumber(dbReader(db), scope);
}

QString Numbering::nomorKode(UnitOfWork &unit, const CodeScope &scope)
{
    NumberLock::acquire(unit, identifier(scope.table));
    return codeNumber(unitReader(unit), scope);
}

QString Numbering::NextNoInvoice(UnitOfWork &unit, const QString &company, const QString &branch, QDate today)
{
    return nomorCabang(unit, {QStringLiteral("Invoice"), QStringLiteral("NoInvoice"), company, branch}, today);
}

bool CekStok(Db &db, const QString &kodeBrg, double quantity)
{
    auto q = db.query(QStringLiteral("SELECT OnHand, Tipe FROM Produk WHERE KodeBrg = ?"), {kodeBrg});
    double onHand = 0.0;
    if (q.next()) {
        const QVariant tipe = q.value(1);
        // A product whose Tipe is set and not 1 is never short; an unknown code counts as 0 on
        // hand.
        if (!tipe.isNull() && tipe.toInt() != 1)
            return true;
        onHand = Db::toDouble(q.value(0));
    }
    q.finish();
    // Quantities are compared as stored, not rounded to whole units.
    return onHand - quantity > -1e-9;
}

} // namespace lumerak
