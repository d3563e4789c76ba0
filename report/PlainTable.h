// PlainTable: the rows of a report table drawn straight with the painter. Most
// report rows are plain: cells of text, left, right or centred, some bold, a
// background, an indent or a rule above. Laying such rows out as rich text
// costs about a millisecond a row; measured and drawn here it costs a few
// microseconds, which is what lets a report of tens of thousands of rows
// reach paper in seconds. A row holding any other markup is left to the
// rich-text layout (readRow says so), and is laid out there as before.
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <QVector>
#include <vector>

class QFontMetricsF;
class QPainter;
class QPaintDevice;

namespace lumerak {

struct PlainCell {
    int column = 0, span = 1;
    Qt::Alignment align = Qt::AlignLeft;
    QColor background;   // invalid: none
    bool bold = false;
    double indent = 0;   // padding-left, CSS pixels
    bool ruleAbove = false;
    QString text;        // lines separated by '\n'
    double advance = -1; // its width on one line, once laid out; -1 when it wraps
};

struct PlainRow {
    QVector<PlainCell> cells;
};

// The widths of the texts of a report's cells on one line, measured once for
// one font and device: most cells repeat (dates, accounts, amounts), and a
// long report measures its runs again when it paints them.
class TextWidths {
public:
    double of(const QString &text, bool bold, const QFontMetricsF &metrics);

    // Texts kept at the most; past it the widths are measured afresh.
    static constexpr int kept = 50000;

private:
    QHash<QString, double> m_plain, m_bold;
};

// A run of plain rows laid out for one page width and device.
class PlainRun {
public:
    // `edges`: the left edge of every column and the right edge of the last.
    // `widths`, when given, keeps the widths measured for the font and device.
    PlainRun(QVector<PlainRow> rows, const std::vector<double> &edges, double paddingPx, const QFont &font,
             QPaintDevice *device, TextWidths *widths = nullptr);
    // The top of every row and the bottom of the last.
    const std::vector<double> &breaks() const { return m_breaks; }
    // Draws the rows between from and to (the run's own coordinates) at the painter's origin.
    void draw(QPainter &p, double from, double to) const;

    // The table's opening tag: true when it is one drawn here (full width, no
    // spacing or border); gives its cell padding in CSS pixels.
    static bool readTable(const QString &openTag, double *paddingPx);
    // Reads one row (a heading's <thead> around it is allowed); false when it
    // holds markup not drawn here or more cells than `columns`.
    static bool readRow(const QString &html, int columns, PlainRow *row);
    // The rows of a piece of markup, or false as readRow.
    static bool readRows(const QString &html, int columns, QVector<PlainRow> *rows);

private:
    QVector<PlainRow> m_rows;
    std::vector<double> m_edges;
    std::vector<double> m_breaks;
    double m_pad = 0, m_px = 1, m_ascent = 0, m_boldAscent = 0;
    QFont m_font, m_bold;
    QPaintDevice *m_device = nullptr;
};

} // namespace lumerak
