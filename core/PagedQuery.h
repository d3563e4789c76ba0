// PagedQuery: an ordered read taken a page at a time, so a window can show the
// first rows of a large result at once and read the others as they are wanted.
// Each page is a statement of its own that starts after the last row read (by
// the values of the ordering columns, not by a count of rows skipped), so a
// page costs the same wherever it starts and no cursor stays open between
// pages. Read to the end, the pages hold the same rows in the same order as the
// whole statement read at once.
//
// The statement is a SELECT without ORDER BY; it is read as a derived table
// ordered by key columns of its select list, ascending. The last key must
// tell every row apart and never be null; the others may be null when marked
// so (their nulls come first on SQLite and last on PostgreSQL, as an ORDER BY
// puts them). A nullable later key makes the page's condition a comparison
// key by key rather than one row value.
//   PagedQuery pages(db, "SELECT NamaCus, KodeCus, NoInvoice FROM ...", values,
//                    {{"KodeCus", 1, true}, {"NoInvoice", 2}});
//   auto first = pages.next(100);   // at most 100 rows, each its columns' values
//   while (!pages.atEnd()) pages.next(500);
//
// A feed reads through `core/PagedQuery`: the search's SELECT ordered by key columns of its select
// list, each page a statement of its own after the last row's keys (a row value, served by an index
// on the keys; a nullable first key read in two runs where the engine puts its nulls; with a
// nullable later key the first key's bound stands beside the key-by-key condition, so the index is
// entered there), so the pages give the same rows in the same order as the whole read. Every
// document window's search is read so: the invoice search (`InvoiceQueries::searchPages`, ordered
// by customer and number over `ix_Invoice_KodeCus (KodeCus, NoInvoice, PcsSisa)`), the sales and
// purchase order searches (`SalesOrderQueries::searchPages`, `PurchaseOrderQueries::searchPages`,
// both windows of the purchase side), the packing and delivery windows'
// (`PackingSearch::findPages`, by customer, date and number), the payment vouchers'
// (`VoucherCommon::Query` with its unordered statement and keys, the payment line's row id last),
// the return windows' (invoices while keying, returns while browsing: `SalesReturnSearch`,
// `PurchaseReturnSearch`, by partner, date and number), the cash windows' (`VoucherKit::ordered`
// gives a store's search its keys, the row id last; `VoucherKit::fillSearch` reads them;
// `MaterialRequestStore::searchPages`; over `ix_BKK_StatusNo`, `ix_BKK_StatusDate`,
// `ix_BKM_StatusDate`, `ix_MaterialRequest_Output`, and on PostgreSQL the cost advance window's
// three statuses over the partial index `ix_BKK_Advance` in number order; a payment's own receipt,
// joined or looked up by the payment's number and status, through `ix_BKM_NoSetor (NoSetor,
// Status)`: the embedded books have no planner statistics, and with the number alone in that index
// the engine took `ix_BKM_StatusDate` and read every receipt of the status for each payment). Each
// reads the documents' own table with the partner and computes the figures other tables hold
// (pieces, the latest invoice, packing, delivery) as sub-selects for the rows read only, never
// through the aggregate views; a criterion on such a figure filters the rows found
// (`DocumentSearch::onFigures`, beside a `narrow`ing condition on the own columns) and an index
// serves each order (`ix_SalesOrder_KodeCus`, `ix_SalesOrder_CusDate`, `ix_Invoice_CusDate`,
// `ix_PO_KodeSup`, `ix_InvoiceBayar_KodeCus`, `ix_FakturBayar_KodeSup`, `ix_Faktur_KodeSup`,
// `ix_FakturRetur_KodeSup`, `ix_InvoiceRetur_KodeCus`). A later key may be null too (a document
// without a date, as an import can leave it): marked nullable, the page's condition compares the
// keys one by one with the nulls where the engine orders them (the packing, delivery and return
// searches' dates); a page costs about the same wherever it starts (`bench_documentscreens` scrolls
// every window's search to its last row). `RowPages<T>` reads a `PagedQuery` into a caller's row
// type; `SearchRowsModel::setPages` feeds the grid from it; a criterion on a latest date (packing,
// delivery) or an invoice's date first narrows to the documents with such a date through that
// date's index.
#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace lumerak {

class Db;

class PagedQuery {
public:
    struct Key {
        QString column;        // a column name of the select list
        int position = 0;      // where it stands in the select list
        bool nullable = false; // never the last key
    };

    PagedQuery(Db &db, QString select, QVariantList values, QList<Key> keys);

    // The next rows, at most n of them (every row left for n <= 0). Throws DbError.
    QList<QVariantList> next(int n);
    // Every row has been read.
    bool atEnd() const { return m_phase >= m_phases.size(); }

    // The same pages read by a caller of its own (a report reads them through
    // Db::openRows): the statement of the next page of at most `wanted` rows
    // (every row left of this run for wanted <= 0), its values in *values;
    // then pageRead() with the rows the statement gave and the key values of
    // the last of them (at the keys' positions of its row).
    QString pageStatement(int wanted, QVariantList *values) const;
    void pageRead(int wanted, int read, const QVariantList &lastRow);

private:
    enum Phase { All, Values, Nulls };
    QString condition(QVariantList &values) const;
    QString after(int from, QVariantList &values) const;

    Db &m_db;
    QString m_select;
    QVariantList m_values;
    QList<Key> m_keys;
    QList<Phase> m_phases;
    int m_phase = 0;
    QVariantList m_last; // the key values of the last row read in this phase; empty before its first
};

// A PagedQuery whose rows are read into a type of the caller's:
//   RowPages<Found> pages(query, foundOf);  auto first = pages.next(100);
template <class Row>
class RowPages {
public:
    using RowOf = Row (*)(const QVariantList &);
    RowPages(PagedQuery query, RowOf rowOf) : m_query(std::move(query)), m_rowOf(rowOf) {}
    QList<Row> next(int n)
    {
        QList<Row> out;
        for (const QVariantList &row : m_query.next(n))
            out.append(m_rowOf(row));
        return out;
    }
    bool atEnd() const { return m_query.atEnd(); }

private:
    PagedQuery m_query;
    RowOf m_rowOf;
};

} // namespace lumerak
