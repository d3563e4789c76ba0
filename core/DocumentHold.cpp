#include "DocumentHold.h"

#include "LockOrder.h"

#include <QRegularExpression>

namespace lumerak {

// Table and column names come from the program, never from the user; this keeps it so.
const QString &DocumentHold::checkedName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!re.match(name).hasMatch())
        throw DbError(QString(), QStringLiteral("Not a table or column name: ") + name);
    return name;
}

bool DocumentHold::hold(UnitOfWork &unit, const Table &table, const QVariant &number)
{
    // The key set to itself: a write that changes nothing, yet holds the row
    // against every other writer (and every other hold) until the unit ends.
    const QString &k = checkedName(table.key);
    LockOrder::reach(unit, LockOrder::Stage::Documents, table.table, {number.toString()});
    return unit.exec(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %2 = ?").arg(checkedName(table.table), k), {number}) > 0;
}

} // namespace lumerak
