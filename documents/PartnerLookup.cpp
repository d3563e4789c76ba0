#include "documents/PartnerLookup.h"
#include "core/Db.h"

#include <utility>

namespace lumerak::PartnerLookup {

QString findCode(Db &db, const Table &t, const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    const QString table = QLatin1String(t.table), code = QLatin1String(t.code), name = QLatin1String(t.name),
                  phone = QLatin1String(t.phone);
    const QString byPhone = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1").arg(code, table, phone);
    const QString byCode = QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(code, table);
    const QString byName = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4, %1")
                               .arg(code, table, Db::likeAnyCase(name), name);
    for (const auto &[sql, value] : {std::pair{byPhone, text}, std::pair{byCode, text},
                                     std::pair{byName, Db::startsWithPattern(text)}}) {
        QSqlQuery q = db.query(sql, {value});
        if (q.next())
            return Db::toText(q.value(0));
    }
    return {};
}

} // namespace lumerak::PartnerLookup
