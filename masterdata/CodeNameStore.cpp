/*
 * Implements CodeNameStore by building SQL from its Table's table and column names, and leaves
 * counts, inserts, updates and deletes to a CodeTable on the same table. Lookup, exists, rename
 * and delete all pass the code through key(). add uses its own form of the code: trimmed, in
 * capitals and cut to codeWidth. A refused delete's text is kept in m_failure only when the Table
 * sets refusalsTold.
 */
#include "masterdata/CodeNameStore.h"
#include "core/Numbering.h"

#include <QSqlQuery>

namespace lumerak {

// m_rows reads m_table after the move; this works because m_table is declared before m_rows.
CodeNameStore::CodeNameStore(Db &db, Table table)
    : m_db(db)
    , m_table(std::move(table))
    , m_rows(db, m_table.table, m_table.codeColumn, m_table.usedBy)
{
}

QString CodeNameStore::key(const QString &code) const
{
    // With lookUpInCapitals, " ab " becomes "AB"; without it, "ab".
    return m_table.lookUpInCapitals ? code.trimmed().toUpper() : code.trimmed();
}

bool CodeNameStore::exists(const QString &code)
{
    return m_rows.exists(key(code));
}

std::optional<CodeName> CodeNameStore::lookUp(const QString &code)
{
    // %1 appears twice, so the code column is both selected and compared. Names come from the
    // Table, while the code is a bound parameter.
    QSqlQuery q = m_db.query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 = ?")
                                 .arg(m_table.codeColumn, m_table.nameColumn, m_table.table),
                             {key(code)});
    if (!q.next())
        return std::nullopt;
    return CodeName{Db::toText(q.value(0)), Db::toText(q.value(1))};
}

QList<CodeName> CodeNameStore::rows()
{
    const QString from = m_table.listedFrom.isEmpty() ? m_table.table : m_table.listedFrom;
    QList<CodeName> out;
    QSqlQuery q = m_db.query(
        QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1").arg(m_table.codeColumn, m_table.nameColumn, from));
    while (q.next())
        out.append({Db::toText(q.value(0)), Db::toText(q.value(1))});
    return out;
}

QString CodeNameStore::NomorKode()
{
    // A table without proposedDigits proposes nothing and returns empty text.
    if (m_table.proposedDigits == 0)
        return QString();
    Numbering::CodeScope scope;
    scope.table = m_table.table;
    scope.column = m_table.codeColumn;
    scope.width = m_table.proposedDigits;
    return Numbering::nomorKode(m_db, scope);
}

CodeNameStore::SaveResult CodeNameStore::add(const CodeName &record)
{
    // add always uses capitals, whatever lookUpInCapitals says. With codeWidth 3, " abcd " becomes
    // "ABC"; a blank code becomes empty and insertNew answers NoCode.
    QString code = record.code.trimmed().toUpper();
    if (m_table.codeWidth > 0)
        code = code.left(m_table.codeWidth);
    const QString name = m_table.namesInCapitals ? record.name.toUpper() : record.name;
    return m_rows.insertNew(code,
                            QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                                .arg(m_table.table, m_table.codeColumn, m_table.nameColumn),
                            {code, name});
}

CodeNameStore::SaveResult CodeNameStore::rename(const CodeName &record)
{
    const QString name = m_table.namesInCapitals ? record.name.toUpper() : record.name;
    return m_rows.updateExisting(
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(m_table.table, m_table.nameColumn, m_table.codeColumn),
        {name, key(record.code)});
}

CodeNameStore::DeleteResult CodeNameStore::deletable(const QString &code)
{
    return m_rows.deletable(key(code));
}

CodeNameStore::DeleteResult CodeNameStore::remove(const QString &code)
{
    // With refusalsTold, a delete the database refuses fills m_failure and answers Failed instead
    // of asking Retry or Cancel.
    return m_rows.remove(key(code), m_table.refusalsTold ? &m_failure : nullptr);
}

} // namespace lumerak
