// ColumnGroupBand: a table's column heading with a row of group headings over
// the columns' own, each spanning the columns of its group ("Sales Price ID"
// over Code and Description). It is the table's horizontal header, so the
// groups follow the column widths and the horizontal scroll.
//   auto *band = ColumnGroupBand::install(grid);
//   band->setGroups({{"Unit", 0, 2}, {"Demension", 2, 4}});
#pragma once

#include <QHeaderView>
#include <QList>
#include <QString>

class QTableView;

namespace lumerak {

class ColumnGroupBand : public QHeaderView {
    Q_OBJECT
public:
    struct Group {
        QString caption;
        int first = 0; // the group's first column
        int count = 1; // how many columns it spans
    };

    explicit ColumnGroupBand(QWidget *parent = nullptr);
    // Puts a band in place of the table's horizontal header, keeping its settings.
    static ColumnGroupBand *install(QTableView *table);

    void setGroups(const QList<Group> &groups);
    const QList<Group> &groups() const { return m_groups; }
    QStringList captions() const;
    // Where a group's heading stands, in the header's viewport; empty when none of its columns is shown.
    QRect groupRect(int index) const;
    // The height of the group row (the columns' own headings stand below it).
    int groupRowHeight() const;

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    int groupOf(int logicalIndex) const;
    QList<Group> m_groups;
};

} // namespace lumerak
