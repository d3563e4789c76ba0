// DocumentSearch: the statement of a document search frame — one criterion on
// one column (a text found anywhere in it, literally; a date; or, for a date
// that was not typed, the documents without one) and the ticked status boxes,
// which are alternatives: OR-ed and bracketed after the criterion. Every value
// is bound.
//   DocumentSearch s("SELECT NoPO, ... FROM QryPOSupplier");
//   s.contains("NamaSup", "o'brien");
//   s.status(true, "BILL = TRUE");
//   QSqlQuery q = db.query(s.sql("KodeSup, NoPO"), s.values());
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace lumerak {

class DocumentSearch {
public:
    explicit DocumentSearch(QString selectFrom) : m_select(std::move(selectFrom)) {}

    // The criterion (one of these, or none).
    void contains(const char *column, const QString &value);
    void onDate(const char *column, const QDate &date);
    // A valid date: that date; none: the documents without a date in the column
    // (empty, or before 1900).
    void onDateOrNone(const char *column, const QDate &date);
    void condition(const QString &sqlCondition, const QVariantList &values);
    // A ticked status box and the condition it stands for.
    void status(bool ticked, const char *sqlCondition);

    QString sql(const char *orderBy) const;
    const QVariantList &values() const { return m_values; }

private:
    QString m_select;
    QString m_where;
    QStringList m_statuses;
    QVariantList m_values;
};

} // namespace lumerak
