// ColumnGroupBand: a row of group headings over a table's column headings,
// each spanning the columns of its group ("Sales Price ID" over Code and
// Description). It follows the table's column widths and horizontal scroll.
//   auto *band = new ColumnGroupBand(grid, parent);
//   band->setGroups({{"Unit", 0, 2}, {"Demension", 2, 4}});
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QTableView;

namespace lumerak {

class ColumnGroupBand : public QWidget {
    Q_OBJECT
public:
    struct Group {
        QString caption;
        int first = 0; // the group's first column
        int count = 1; // how many columns it spans
    };

    ColumnGroupBand(QTableView *table, QWidget *parent = nullptr);

    void setGroups(const QList<Group> &groups);
    const QList<Group> &groups() const { return m_groups; }
    QStringList captions() const;
    // Where a group's heading stands, in the band's coordinates.
    QRect groupRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTableView *m_table;
    QList<Group> m_groups;
};

} // namespace lumerak
