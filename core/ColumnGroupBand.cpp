#include "core/ColumnGroupBand.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>

namespace lumerak {

ColumnGroupBand::ColumnGroupBand(QTableView *table, QWidget *parent)
    : QWidget(parent)
    , m_table(table)
{
    setObjectName(QStringLiteral("columnGroups"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QHeaderView *h = table->horizontalHeader();
    auto repaint = [this] { update(); };
    connect(h, &QHeaderView::sectionResized, this, repaint);
    connect(h, &QHeaderView::sectionMoved, this, repaint);
    connect(h, &QHeaderView::geometriesChanged, this, repaint);
    connect(table->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

void ColumnGroupBand::setGroups(const QList<Group> &groups)
{
    m_groups = groups;
    updateGeometry();
    update();
}

QStringList ColumnGroupBand::captions() const
{
    QStringList out;
    for (const Group &g : m_groups)
        out << g.caption;
    return out;
}

QSize ColumnGroupBand::sizeHint() const
{
    return {100, m_table->horizontalHeader()->sizeHint().height()};
}

QRect ColumnGroupBand::groupRect(int index) const
{
    if (index < 0 || index >= m_groups.size())
        return {};
    const Group &g = m_groups.at(index);
    QHeaderView *h = m_table->horizontalHeader();
    int left = -1, right = -1;
    for (int c = g.first; c < g.first + g.count && c < h->count(); ++c) {
        if (h->isSectionHidden(c))
            continue;
        const int x = h->sectionViewportPosition(c);
        left = left < 0 ? x : qMin(left, x);
        right = qMax(right, x + h->sectionSize(c));
    }
    if (left < 0)
        return {};
    // From the header's viewport to the band: the table's frame and row headings lie before it.
    const QPoint origin = h->viewport()->mapTo(m_table->window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0));
    return QRect(origin.x() + left, 0, right - left, height());
}

void ColumnGroupBand::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QHeaderView *h = m_table->horizontalHeader();
    const QPoint origin = h->viewport()->mapTo(m_table->window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0));
    p.setClipRect(QRect(origin.x(), 0, h->viewport()->width(), height()));
    for (int i = 0; i < m_groups.size(); ++i) {
        const QRect r = groupRect(i);
        if (r.isEmpty())
            continue;
        QStyleOptionHeader o;
        o.initFrom(this);
        o.rect = r;
        o.text = m_groups.at(i).caption;
        o.textAlignment = Qt::AlignCenter;
        o.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_Header, &o, &p, this);
    }
}

} // namespace lumerak
