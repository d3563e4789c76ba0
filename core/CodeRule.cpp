#include "core/CodeRule.h"
#include "core/Db.h"
#include "core/PickBox.h"
#include "core/UnitOfWork.h"

namespace lumerak::CodeRule {

Read reader(Db &db)
{
    return [&db](const QString &sql, const QVariantList &values) { return db.query(sql, values); };
}

Read reader(UnitOfWork &unit)
{
    return [&unit](const QString &sql, const QVariantList &values) { return unit.step(sql, values); };
}

namespace {

// A code that is the bound one (given trimmed) in any case, blanks around the
// stored code aside; UPPER folds alike on both engines, as Db::likeAnyCase's.
QString equalsAnyCase(const QString &column)
{
    return QStringLiteral("UPPER(TRIM(") + column + QStringLiteral(")) = UPPER(?)");
}

} // namespace

QStringList anyCase(const Read &read, const QString &table, const QString &column, const QString &typed)
{
    const QString wanted = typed.trimmed();
    if (wanted.isEmpty())
        return {};
    QSqlQuery q = read(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1").arg(column, table, equalsAnyCase(column)),
                       {wanted});
    QStringList codes;
    while (q.isActive() && q.next())
        codes << Db::toText(q.value(0));
    return codes;
}

Found find(const Read &read, const QString &table, const QString &column, const QString &typed)
{
    const QStringList codes = anyCase(read, table, column, typed);
    QList<int> several;
    const int at = PickBox::indexOfCode(codes, typed, &several);
    Found f;
    if (at >= 0)
        f.code = codes.at(at);
    for (const int i : std::as_const(several))
        f.several << codes.at(i);
    return f;
}

} // namespace lumerak::CodeRule
