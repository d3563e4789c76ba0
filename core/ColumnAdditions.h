// ColumnAdditions: adds amounts to one column of many rows, each found by its
// key, in few statements inside a unit of work:
//   UPDATE t SET c = c + CASE k WHEN ? THEN ? ... END WHERE k IN (...)
// Amounts of one key are summed first; keys in the order met. Table, column
// and key names are the program's own text; keys and amounts are bound.
#pragma once

#include "core/UnitOfWork.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>

namespace lumerak {

class ColumnAdditions {
public:
    void add(const QVariant &key, double amount)
    {
        const QString k = key.toString();
        if (!m_amounts.contains(k)) {
            m_order << k;
            m_keys.insert(k, key);
        }
        m_amounts[k] += amount;
    }
    bool isEmpty() const { return m_order.isEmpty(); }
    void apply(UnitOfWork &u, const QString &table, const QString &column, const QString &keyColumn) const
    {
        constexpr int kChunk = 100;
        for (int from = 0; from < m_order.size(); from += kChunk) {
            QString cases, marks;
            QVariantList values, keys;
            for (int i = from; i < std::min<int>(from + kChunk, m_order.size()); ++i) {
                const QString &k = m_order[i];
                cases += QStringLiteral(" WHEN ? THEN CAST(? AS DOUBLE PRECISION)");
                values << m_keys.value(k) << m_amounts.value(k);
                marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
                keys << m_keys.value(k);
            }
            u.exec(QStringLiteral("UPDATE %1 SET %2 = %2 + CASE %3%4 ELSE 0 END WHERE %3 IN (%5)")
                       .arg(table, column, keyColumn, cases, marks),
                   values + keys);
        }
    }

private:
    QStringList m_order;
    QHash<QString, QVariant> m_keys;
    QHash<QString, double> m_amounts;
};

} // namespace lumerak
