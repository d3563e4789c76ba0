#include "LockOrder.h"

#include "UnitOfWork.h"

#include <algorithm>

namespace lumerak {

QStringList LockOrder::inCodeOrder(const QStringList &codes)
{
    QStringList out;
    for (const QString &c : codes)
        if (!c.trimmed().isEmpty() && !out.contains(c))
            out << c;
    std::sort(out.begin(), out.end(), [](const QString &a, const QString &b) { return a.toUtf8() < b.toUtf8(); });
    return out;
}

namespace {

void holdRows(UnitOfWork &u, const QString &table, const QString &key, const QStringList &codes)
{
    const QStringList sorted = LockOrder::inCodeOrder(codes);
    if (sorted.isEmpty())
        return;
    QString marks;
    QVariantList values;
    for (const QString &c : sorted) {
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        values << c;
    }
    // The rows come out of the sort one by one and are locked as they come:
    // in code order, whatever order the codes were given in.
    u.step(QStringLiteral("SELECT %2 FROM %1 WHERE %2 IN (%3) ORDER BY %2 COLLATE \"C\" FOR NO KEY UPDATE")
               .arg(DocumentHold::checkedName(table), DocumentHold::checkedName(key), marks),
           values)
        .finish();
}

} // namespace

void LockOrder::holdBalances(UnitOfWork &u, const Balances &rows)
{
    if (!u.db().isPostgres())
        return; // the embedded unit holds the whole database already
    holdRows(u, QStringLiteral("Customer"), QStringLiteral("KodeCus"), rows.customers);
    holdRows(u, QStringLiteral("Supplier"), QStringLiteral("KodeSup"), rows.vendors);
    holdRows(u, QStringLiteral("Bank"), QStringLiteral("RekID"), rows.accounts);
}

QStringList LockOrder::holdDocuments(UnitOfWork &u, const DocumentHold::Table &table, const QStringList &numbers)
{
    QStringList held;
    for (const QString &n : inCodeOrder(numbers))
        if (DocumentHold::hold(u, table, n))
            held << n;
    return held;
}

} // namespace lumerak
