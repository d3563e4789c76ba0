// DocumentSearch: the statement of a document search frame — one criterion on
// one column (a text found anywhere in it, literally; a date; or, for a date
// that was not typed, the documents without one) and the ticked status boxes,
// which are alternatives: OR-ed and bracketed after the criterion. Every value
// is bound.
//
// The select reads the documents' own table with their partner, and the
// figures of other tables (pieces, the latest invoice or delivery) as
// sub-selects for the rows found only. A criterion on such a figure is set
// after onFigures(): it filters the rows found (the select wrapped), and a
// narrowing condition on the documents' own columns may come beside it.
// pages() reads the result a page at a time, ordered by its keys.
//   DocumentSearch s("SELECT s.NamaSup, p.KodeSup, p.NoPO, ... FROM PO p LEFT JOIN Supplier s ...");
//   s.contains("s.NamaSup", "o'brien");
//   s.status(true, "p.BILL = TRUE");
//   PagedQuery pages = s.pages(db, {{"KodeSup", 1, true}, {"NoPO", 2}});
#pragma once

#include "core/PagedQuery.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace lumerak {

class Db;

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
    // The criterion set next is on a figure of the select list (named as the
    // select names it), read for the rows found: it filters them.
    void onFigures() { m_onFigures = true; }
    // With a criterion on a figure: a condition on the documents' own columns
    // that every row the figure's criterion keeps meets (so fewer rows are read).
    void narrow(const QString &sqlCondition, const QVariantList &values);
    // A ticked status box and the condition it stands for.
    void status(bool ticked, const char *sqlCondition);

    // The whole search, in the keys' order: read with PagedQuery, a page at a time.
    PagedQuery pages(Db &db, QList<PagedQuery::Key> keys) const;

private:
    void setCriterion(const QString &sqlCondition, const QVariantList &values);

    QString m_select;
    QString m_where;   // on the documents' own columns
    QString m_figures; // on the figures of the rows found
    QStringList m_statuses;
    QVariantList m_whereValues, m_figureValues;
    bool m_onFigures = false;
};

} // namespace lumerak
