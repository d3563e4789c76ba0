/*
 * Keeps a search grid's rows as packed text and serves them through the table-model interface.
 * appendRows packs each page into one new QString block (sized with packedSize, written with pack)
 * and records a Where per row; cell decodes a row in place for data, text and item. The column
 * count grows to the widest row appended, and captions live apart in m_captions. A Feed is kept
 * while it reports rows left; fetchMore and fetchAll run it through feed, and clear or removing
 * every row drops it.
 */
#include "core/SearchRowsModel.h"
#include "core/ChildScreen.h"

#include <QStandardItem>
#include <algorithm>

namespace lumerak {

namespace {

// The head is one char holding the cell count, then four chars holding the 64-bit right mask, 16
// bits each.
constexpr int kHead = 5; // the cell count and the right mask

} // namespace

SearchRowsModel::SearchRowsModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

// A row of cells "ab" and "c" takes 5 + 2*2 + 3 = 12 chars. Cells are capped at 0xFFFF as in pack,
// so both agree on a row's length.
qsizetype SearchRowsModel::packedSize(const Row &row)
{
    const int cells = int(qMin(row.texts.size(), qsizetype(0xFFFF)));
    qsizetype length = kHead + 2 * cells;
    for (int c = 0; c < cells; ++c)
        length += row.texts.at(c).size();
    return length;
}

// out must have room for packedSize(row) chars. Each cell's end is the running length of the texts
// before it and itself, split into low and high 16 bits: for "ab", "c" the ends are 2 and 3, and
// the texts are laid down as "abc".
void SearchRowsModel::pack(const Row &row, QChar *out)
{
    const int cells = int(qMin(row.texts.size(), qsizetype(0xFFFF)));
    out[0] = QChar(ushort(cells));
    for (int k = 0; k < 4; ++k)
        out[1 + k] = QChar(ushort(row.right >> (16 * k)));
    QChar *ends = out + kHead;
    QChar *text = ends + 2 * cells;
    quint32 end = 0;
    for (int c = 0; c < cells; ++c) {
        const QString &t = row.texts.at(c);
        std::copy(t.cbegin(), t.cend(), text + end);
        end += quint32(t.size());
        ends[2 * c] = QChar(ushort(end & 0xFFFF));
        ends[2 * c + 1] = QChar(ushort(end >> 16));
    }
}

// Gives false for a row out of range, a negative column, or a column past this row's own cells;
// text() then returns an empty string. For column 1 of "ab", "c": from is the end of column 0 (2)
// and to is 3, giving "c". The mask has 64 bits, so a column from 64 on is never on the right.
bool SearchRowsModel::cell(int row, int column, QString *text, bool *right) const
{
    if (row < 0 || row >= int(m_rows.size()) || column < 0)
        return false;
    const Where &w = m_rows[size_t(row)];
    const QChar *p = m_blocks[w.block].constData() + w.at;
    const int cells = p[0].unicode();
    if (column >= cells)
        return false;
    auto endOf = [p](int c) { return quint32(p[kHead + 2 * c].unicode()) | (quint32(p[kHead + 2 * c + 1].unicode()) << 16); };
    const quint32 from = column == 0 ? 0 : endOf(column - 1);
    const quint32 to = endOf(column);
    if (text)
        *text = QString(p + kHead + 2 * cells + from, qsizetype(to - from));
    if (right) {
        quint64 mask = 0;
        for (int k = 0; k < 4; ++k)
            mask |= quint64(p[1 + k].unicode()) << (16 * k);
        *right = column < 64 && (mask >> column & 1);
    }
    return true;
}

void SearchRowsModel::appendRows(const QList<Row> &rows)
{
    // An empty page would give beginInsertRows a range whose last row is before its first.
    if (rows.isEmpty())
        return;
    int columns = m_columns;
    for (const Row &row : rows)
        columns = qMax(columns, int(row.texts.size()));
    // The columns are widened before the rows are inserted, so a view sees every column of the new
    // rows.
    if (columns > m_columns)
        setColumnCount(columns);
    // The page's rows packed one after another into one block of their own:
    // no block of a row's own stays behind among what the page let go.
    qsizetype length = 0;
    for (const Row &row : rows)
        length += packedSize(row);
    // Left uninitialised because the packed rows fill the block exactly: their packedSize values
    // sum to length.
    QString block(length, Qt::Uninitialized);
    // The block's number is taken before it is pushed, so it is the index it will have.
    const quint32 blockNo = quint32(m_blocks.size());
    const int first = int(m_rows.size());
    beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
    // Room for the page and as many rows again as are held: a search scrolled
    // to its end moves its rows a few times in all, not at every page.
    const size_t wanted = m_rows.size() + size_t(rows.size());
    if (wanted > m_rows.capacity())
        m_rows.reserve(std::max(wanted, 2 * m_rows.capacity()));
    QChar *out = block.data();
    qsizetype at = 0;
    for (const Row &row : rows) {
        pack(row, out + at);
        m_rows.push_back(Where{blockNo, quint32(at)});
        // The next row starts right after this one, at the offset pack's sizes imply.
        at += packedSize(row);
    }
    m_blocks.push_back(std::move(block));
    endInsertRows();
}

// A right-aligned item becomes an amount cell, a null item an empty cell. Each item is deleted as
// soon as its text is read, so the caller must not use any of them afterwards.
void SearchRowsModel::appendRows(const QList<QList<QStandardItem *>> &rows)
{
    QList<Row> packed;
    packed.reserve(rows.size());
    for (const QList<QStandardItem *> &items : rows) {
        Row row;
        for (QStandardItem *item : items) {
            if (item && (item->textAlignment() & Qt::AlignRight))
                row.amount(item->text());
            else
                row.text(item ? item->text() : QString());
            delete item;
        }
        packed.append(row);
    }
    appendRows(packed);
}

// A negative count is taken as zero. Narrowing also drops the captions past the new count.
void SearchRowsModel::setColumnCount(int columns)
{
    columns = qMax(0, columns);
    if (columns > m_columns) {
        beginInsertColumns(QModelIndex(), m_columns, columns - 1);
        m_columns = columns;
        endInsertColumns();
    } else if (columns < m_columns) {
        beginRemoveColumns(QModelIndex(), columns, m_columns - 1);
        m_columns = columns;
        if (m_captions.size() > columns)
            m_captions.resize(columns);
        endRemoveColumns();
    }
}

// Labels only widen the model; captions past the labels given keep their text.
void SearchRowsModel::setHorizontalHeaderLabels(const QStringList &labels)
{
    if (labels.size() > m_columns)
        setColumnCount(int(labels.size()));
    for (int c = 0; c < labels.size(); ++c)
        setHeaderData(c, Qt::Horizontal, labels.at(c));
}

// Only horizontal display or edit captions are kept; a section past the columns widens the model
// to reach it.
bool SearchRowsModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    if (section >= m_columns)
        setColumnCount(section + 1);
    if (m_captions.size() <= section)
        m_captions.resize(section + 1);
    m_captions[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

QVariant SearchRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A slot filled by resize holds a null string, so a caption never set falls back to the base
    // class's header.
    if (orientation == Qt::Horizontal && section >= 0 && section < m_captions.size() && !m_captions.at(section).isNull() &&
        (role == Qt::DisplayRole || role == Qt::EditRole))
        return m_captions.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// shrink_to_fit hands back the memory of a long search, not just its rows.
void SearchRowsModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_columns = 0;
    m_captions.clear();
    m_feed = nullptr;
    endResetModel();
}

QString SearchRowsModel::text(int row, int column) const
{
    QString t;
    cell(row, column, &t, nullptr);
    return t;
}

std::unique_ptr<QStandardItem> SearchRowsModel::item(int row, int column) const
{
    QString t;
    bool right = false;
    if (!cell(row, column, &t, &right))
        return nullptr;
    auto item = std::make_unique<QStandardItem>(t);
    if (right)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

std::unique_ptr<QStandardItem> SearchRowsModel::horizontalHeaderItem(int column) const
{
    if (column < 0 || column >= m_captions.size() || m_captions.at(column).isNull())
        return nullptr;
    return std::make_unique<QStandardItem>(m_captions.at(column));
}

int SearchRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SearchRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant SearchRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    QString t;
    bool right = false;
    if (!cell(index.row(), index.column(), &t, &right))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return t;
    case Qt::TextAlignmentRole:
        // A cell not on the right gives no alignment, leaving the view's default.
        return right ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
        return {};
    }
}

// A page's block stays while any row is left, since the page's other rows still point into it.
// Only when no row is left are the blocks freed and the feed dropped, even when count is zero.
bool SearchRowsModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 0 || row + count > int(m_rows.size()))
        return false;
    if (count > 0) {
        beginRemoveRows(QModelIndex(), row, row + count - 1);
        m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
        if (m_rows.empty()) {
            m_rows.shrink_to_fit();
            m_blocks.clear();
            m_blocks.shrink_to_fit();
        }
        endRemoveRows();
    }
    if (m_rows.empty())
        dropFeed();
    return true;
}

// The first page is read here, so anything the feed throws reaches the caller.
void SearchRowsModel::setFeed(Feed feed)
{
    m_feed = std::move(feed);
    this->feed(m_firstPage);
}

void SearchRowsModel::setPageSizes(int first, int later)
{
    // A page of zero or fewer rows would make fetchAll loop without end.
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
    // Kept only while it says rows are left; if it throws, m_feed stays empty and the grid stops
    // asking.
    if (f(n))
        m_feed = std::move(f);
}

void SearchRowsModel::fetchAll()
{
    // Ends once the feed says no rows are left or throws.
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
