// PlainTable: the rows of a report table drawn straight with the painter. Most
// report rows are plain: cells of text, left, right or centred, some bold, a
// background, an indent or a rule above. Laying such rows out as rich text
// costs about a millisecond a row; measured and drawn here it costs a few
// microseconds, which is what lets a report of tens of thousands of rows
// reach paper in seconds. A row holding any other markup is left to the
// rich-text layout (readRow says so), and is laid out there as before.
// A cell's text is shaped when it is first drawn and kept (ShapedTexts);
// laying the rows out only measures the texts that may not fit their column.
#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QString>
#include <QTextLayout>
#include <QVector>
#include <memory>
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
    bool oneLine = false; // fits its column on one line, once laid out
};

struct PlainRow {
    QVector<PlainCell> cells;
};

// The texts of a report's cells shaped once for one font and device: their
// glyphs chosen and placed, and their width. Most cells repeat (dates,
// accounts, amounts, captions), and a text is shaped only the first time it
// is drawn; a long report draws the same text again from its shape. Texts
// used often stay; the rest are let go in batches, so the memory held stays
// in step with a few pages.
class ShapedTexts {
public:
    struct Shape {
        QTextLayout layout; // one line, glyphs kept
        // The same glyphs placed from the line's top left, one run per font
        // the text needs: what a PDF page (a file or a printer) is given.
        QList<QGlyphRun> runs;
        double advance = 0, ascent = 0;
    };
    ShapedTexts(const QFont &font, QPaintDevice *device);
    ~ShapedTexts();
    ShapedTexts(const ShapedTexts &) = delete;
    ShapedTexts &operator=(const ShapedTexts &) = delete;

    // The shapes of the font on devices of the device's resolution, kept for
    // the process: a report printed again (the preview opened once more, the
    // next month's statement) finds the texts it shares with the reports
    // before it already shaped. What a report leaves is let go with it when
    // it is more than a few pages' worth (letGo).
    static std::shared_ptr<ShapedTexts> forDevice(const QFont &font, QPaintDevice *device);
    // Called by a report that is done with the shapes: beyond a few pages'
    // worth of texts, those its own rows left are let go.
    static void letGo(std::shared_ptr<ShapedTexts> &shapes);

    const Shape &of(const QString &text, bool bold);
    // At least the width of the text on one line, from the widths of its
    // characters with room for kerning, without shaping it; -1 when the text
    // holds a character past Latin-1.
    double atMost(const QString &text, bool bold) const;
    const QFont &font(bool bold) const { return m_font[bold]; }
    // The font for the resolution of the devices shaped for (what the font
    // and the device measure together).
    const QFont &deviceFont(bool bold) const { return m_deviceFont[bold]; }
    int dpi() const { return m_dpi; }

    // Texts shaped since the last batch was let go, at the most.
    static constexpr int kept = 6000;
    // Texts kept for the next report once no report uses the shapes, at the most.
    static constexpr int keptIdle = 2000;

private:
    QFont m_font[2];
    // The same fonts for the device, made once: every text shaped with one of
    // them shares its font engine rather than looking it up again.
    QFont m_deviceFont[2];
    int m_dpi = 0, m_dpiX = 0;
    double m_char[2][256] = {};
    // The texts shaped lately, and the batch before them (a text found there
    // is taken over into the newer batch).
    QHash<QString, Shape *> m_now[2], m_before[2];
};

// A run of plain rows laid out for one page width and device.
class PlainRun {
public:
    // `edges`: the left edge of every column and the right edge of the last.
    // `shapes` gives the font (plain and bold) and keeps the shaped texts.
    PlainRun(QVector<PlainRow> rows, const std::vector<double> &edges, double paddingPx, ShapedTexts *shapes);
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
    ShapedTexts *m_shapes = nullptr;
};

} // namespace lumerak
