// KeyedUpdate: one statement that gives many rows, each found by its key,
// their own values in several columns inside a unit of work:
//   UPDATE t SET a = CASE k WHEN ? THEN ? ... ELSE a END,
//                b = b + CASE k WHEN ? THEN ? ... ELSE 0.0 END
//   WHERE k IN (...)
// A column comes into the statement in the order it was first defined or given
// a value (define the columns first where the text must not vary with the
// rows), and only when some row was given a value for it (or its form needs
// none); a row given no value for a column keeps it. Table,
// column and key names and forms are the program's own text; keys and values
// are bound. Numbers are bound as DOUBLE PRECISION.
#pragma once

#include "core/UnitOfWork.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace lumerak {

class KeyedUpdate {
public:
    enum class Kind { Number, Text };

    explicit KeyedUpdate(QString keyColumn) : m_keyColumn(std::move(keyColumn)) {}

    // A row the statement reaches (given once, whether or not it gets values).
    void key(const QVariant &key)
    {
        m_marks += m_marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        m_keys << key;
    }
    // The column as its form: "%1" stands for the CASE of the values given
    // (ELSE otherwise); a form without "%1" sets every row reached alike.
    void define(const QString &column, const QString &form, const QString &otherwise = QString())
    {
        if (find(column) < 0)
            m_columns.push_back({column, form, otherwise, {}, {}});
    }
    // The row's new value.
    void set(const QString &column, const QVariant &key, const QVariant &value, Kind kind = Kind::Number)
    {
        defineSet(column);
        give(column, key, value, kind);
    }
    // An amount added to the row's value.
    void add(const QString &column, const QVariant &key, double amount)
    {
        defineAdd(column);
        give(column, key, amount, Kind::Number);
    }
    // A value for a defined column.
    void give(const QString &column, const QVariant &key, const QVariant &value, Kind kind = Kind::Number)
    {
        Column &c = m_columns[size_t(find(column))];
        c.whens += kind == Kind::Number ? QStringLiteral(" WHEN ? THEN CAST(? AS DOUBLE PRECISION)")
                                        : QStringLiteral(" WHEN ? THEN ?");
        c.values << key << value;
    }

    // Sets a column of its own form; an addition's form.
    void defineSet(const QString &column) { define(column, QStringLiteral("%1"), column); }
    void defineAdd(const QString &column) { define(column, column + QStringLiteral(" + %1"), QStringLiteral("0.0")); }

    // Nothing to write: no row, or no column that changes.
    bool isEmpty() const
    {
        if (m_keys.isEmpty())
            return true;
        for (const Column &c : m_columns)
            if (c.used())
                return false;
        return true;
    }

    void apply(UnitOfWork &u, const QString &table) const
    {
        if (isEmpty())
            return;
        QStringList sets;
        QVariantList values;
        for (const Column &c : m_columns) {
            if (!c.used())
                continue;
            sets << c.name + QStringLiteral(" = ") +
                        (c.form.contains(QStringLiteral("%1"))
                             ? QString(c.form).arg(QStringLiteral("CASE %1%2 ELSE %3 END").arg(m_keyColumn, c.whens, c.otherwise))
                             : c.form);
            values << c.values;
        }
        u.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 IN (%4)").arg(table, sets.join(QStringLiteral(", ")), m_keyColumn, m_marks),
               values + m_keys);
    }

private:
    struct Column {
        QString name, form, otherwise, whens;
        QVariantList values;
        bool used() const { return !values.isEmpty() || !form.contains(QStringLiteral("%1")); }
    };
    int find(const QString &column) const
    {
        for (size_t i = 0; i < m_columns.size(); ++i)
            if (m_columns[i].name == column)
                return int(i);
        return -1;
    }

    QString m_keyColumn;
    QString m_marks;
    QVariantList m_keys;
    std::vector<Column> m_columns;
};

} // namespace lumerak
