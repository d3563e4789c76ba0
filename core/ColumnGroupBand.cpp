#include "core/ColumnGroupBand.h"

#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableView>

namespace lumerak {

ColumnGroupBand::ColumnGroupBand(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setObjectName(QStringLiteral("columnGroups"));
}

ColumnGroupBand *ColumnGroupBand::install(QTableView *table)
{
    if (auto *band = qobject_cast<ColumnGroupBand *>(table->horizontalHeader()))
        return band;
    QHeaderView *old = table->horizontalHeader();
    auto *band = new ColumnGroupBand(table);
    band->setSectionsClickable(old->sectionsClickable());
    band->setHighlightSections(old->highlightSections());
    band->setStretchLastSection(old->stretchLastSection());
    band->setDefaultAlignment(old->defaultAlignment());
    band->setMinimumSectionSize(old->minimumSectionSize());
    band->setDefaultSectionSize(old->defaultSectionSize());
    band->setMinimumHeight(old->minimumHeight());
    const bool shown = !old->isHidden();
    table->setHorizontalHeader(band);
    band->setVisible(shown); // a header made after its table is not shown by itself
    return band;
}

void ColumnGroupBand::setGroups(const QList<Group> &groups)
{
    m_groups = groups;
    updateGeometry();
    // The table lays its header out again at the new height.
    if (auto *table = qobject_cast<QTableView *>(parentWidget()))
        QMetaObject::invokeMethod(table, "updateGeometries");
    viewport()->update();
}

QStringList ColumnGroupBand::captions() const
{
    QStringList out;
    for (const Group &g : m_groups)
        out << g.caption;
    return out;
}

int ColumnGroupBand::groupRowHeight() const
{
    return m_groups.isEmpty() ? 0 : fontMetrics().lineSpacing() + 8;
}

QSize ColumnGroupBand::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    // The columns' own headings keep the height they take (at least the
    // minimum the grid's format gives them); the group row comes on top.
    s.setHeight(qMax(s.height(), minimumHeight()) + groupRowHeight());
    return s;
}

int ColumnGroupBand::groupOf(int logicalIndex) const
{
    for (int i = 0; i < m_groups.size(); ++i)
        if (logicalIndex >= m_groups[i].first && logicalIndex < m_groups[i].first + m_groups[i].count)
            return i;
    return -1;
}

QRect ColumnGroupBand::groupRect(int index) const
{
    if (index < 0 || index >= m_groups.size())
        return {};
    const Group &g = m_groups.at(index);
    int left = -1, right = -1;
    for (int c = g.first; c < g.first + g.count && c < count(); ++c) {
        if (isSectionHidden(c))
            continue;
        const int x = sectionViewportPosition(c);
        left = left < 0 ? x : qMin(left, x);
        right = qMax(right, x + sectionSize(c));
    }
    if (left < 0)
        return {};
    return QRect(left, 0, right - left, groupRowHeight());
}

void ColumnGroupBand::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const int top = groupRowHeight();
    if (top == 0) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // The column's own heading below the group row.
    QHeaderView::paintSection(painter, rect.adjusted(0, top, 0, 0), logicalIndex);
    // This column's slice of its group's heading: the whole heading drawn, clipped to the column.
    const int g = groupOf(logicalIndex);
    const QRect whole = g < 0 ? QRect(rect.left(), rect.top(), rect.width(), top)
                              : groupRect(g).translated(0, rect.top());
    painter->save();
    painter->setClipRect(QRect(rect.left(), rect.top(), rect.width(), top));
    QStyleOptionHeader o;
    initStyleOption(&o);
    o.rect = whole;
    o.section = logicalIndex;
    o.text = g < 0 ? QString() : m_groups.at(g).caption;
    o.textAlignment = Qt::AlignCenter;
    o.position = QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_Header, &o, painter, this);
    painter->restore();
}

} // namespace lumerak
