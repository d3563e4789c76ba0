/*
 * Resolves typed text to a partner code by trying, in order, an exact phone match, the code rule,
 * and the first name beginning with the text in any case, stopping at the first step that finds
 * anything.
 */
#include "documents/PartnerLookup.h"
#include "core/Db.h"

namespace lumerak::PartnerLookup {

CodeRule::Found findCode(Db &db, const Table &t, const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    const QString table = QLatin1String(t.table), code = QLatin1String(t.code), name = QLatin1String(t.name),
                  phone = QLatin1String(t.phone);
    auto first = [&db](const QString &sql, const QString &value) {
        QSqlQuery q = db.query(sql, {value});
        return q.next() ? Db::toText(q.value(0)) : QString();
    };
    CodeRule::Found f;
    // Several partners with one phone give the lowest code.
    f.code = first(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1").arg(code, table, phone), text);
    if (!f.code.isEmpty())
        return f;
    f = CodeRule::find(CodeRule::reader(db), table, code, text);
    // Codes matching only in case return here, so no name match replaces them.
    if (!f.code.isEmpty() || !f.several.isEmpty())
        return f;
    f.code = first(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4, %1").arg(code, table, Db::likeAnyCase(name), name),
                   Db::startsWithPattern(text));
    return f;
}

QStringList sameCodeAnyCase(const CodeRule::Read &read, const Table &t, const QString &code)
{
    return CodeRule::anyCase(read, QLatin1String(t.table), QLatin1String(t.code), code);
}

} // namespace lumerak::PartnerLookup
