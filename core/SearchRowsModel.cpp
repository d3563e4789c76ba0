#include "core/SearchRowsModel.h"
#include "core/ChildScreen.h"

#include <QSignalBlocker>

namespace lumerak {

SearchRowsModel::SearchRowsModel(QObject *parent)
    : QStandardItemModel(parent)
{
    connect(this, &QAbstractItemModel::modelReset, this, [this] { dropFeed(); });
    connect(this, &QAbstractItemModel::rowsRemoved, this, [this] {
        if (rowCount() == 0)
            dropFeed();
    });
}

void SearchRowsModel::appendRows(const QList<QList<QStandardItem *>> &rows)
{
    if (rows.isEmpty())
        return;
    const int first = rowCount();
    int columns = columnCount();
    for (const QList<QStandardItem *> &row : rows)
        columns = qMax(columns, int(row.size()));
    if (columns > columnCount())
        setColumnCount(columns);
    insertRows(first, int(rows.size()));
    {
        // The new rows' cells are filled quietly and announced once.
        const QSignalBlocker quiet(this);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.at(r).size(); ++c)
                setItem(first + r, c, rows.at(r).at(c));
    }
    emit dataChanged(index(first, 0), index(rowCount() - 1, columns - 1));
}

void SearchRowsModel::setFeed(Feed feed)
{
    m_feed = std::move(feed);
    this->feed(m_firstPage);
}

void SearchRowsModel::setPageSizes(int first, int later)
{
    m_firstPage = qMax(1, first);
    m_laterPage = qMax(1, later);
}

void SearchRowsModel::feed(int n)
{
    if (!m_feed)
        return;
    // The feed is dropped before it runs: a failure leaves the rows read so far.
    Feed f = std::move(m_feed);
    m_feed = nullptr;
    if (f(n))
        m_feed = std::move(f);
}

void SearchRowsModel::fetchAll()
{
    while (m_feed)
        feed(m_laterPage);
}

bool SearchRowsModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_feed;
}

void SearchRowsModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid())
        return;
    // Asked by the grid as it scrolls: a database failure is told, not thrown into the event loop.
    ChildScreen::guarded([this] { feed(m_laterPage); });
}

} // namespace lumerak
