/*
 * Reads a narrow kind of HTML table (an opening table tag, then rows of td/th cells with a few
 * attributes, bold runs and line breaks) into PlainRow and PlainCell values, and returns false on
 * anything else so the caller can leave that markup to the rich text. ShapedTexts keeps, per font
 * and device resolution, the laid-out shapes of cell texts in two generations, plus a table of
 * character advances that gives a cheap upper bound on a text's width. PlainRun measures every
 * row's height once when it is built, storing the row edges in m_breaks. draw() then paints only
 * the rows inside a vertical range, drawing one-line cells from cached shapes and wrapping the
 * others. The expected order is readTable/readRows, forDevice, the PlainRun constructor, draw as
 * often as needed, and finally letGo.
 */
#include "report/PlainTable.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace lumerak {

namespace {

// A tag's attribute: views into the markup being read.
struct Attr {
    QStringView name, value;
};

// Tag and attribute names are compared without case, so "TD" and "td" match.
bool is(QStringView text, QLatin1StringView name)
{
    return text.compare(name, Qt::CaseInsensitive) == 0;
}

// Reads the tag at html[pos] == '<': its name ("/" in front when closing) and
// attributes as they stand in the markup, and its end. False when it is no
// tag that can be read.
bool readTag(QStringView html, int pos, QStringView *name, std::vector<Attr> *attrs, int *end)
{
    const int n = int(html.size());
    // A comment is read whole up to its "-->", and the caller skips it under the name "!--".
    if (html.mid(pos).startsWith(QLatin1String("<!--"))) {
        const int e = int(html.indexOf(QLatin1String("-->"), pos + 4));
        if (e < 0)
            return false;
        *name = QStringView(u"!--");
        *end = e + 3;
        return true;
    }
    // The name starts right after '<' and keeps a leading '/', so "</td>" gives "/td".
    int i = pos + 1;
    const int start = i;
    if (i < n && html.at(i) == QLatin1Char('/'))
        ++i;
    const int letters = i;
    // Only letters and digits make a name, so "<!DOCTYPE" or a lone "< " fails here.
    while (i < n && html.at(i).isLetterOrNumber())
        ++i;
    if (i == letters)
        return false;
    *name = html.mid(start, i - start);
    attrs->clear();
    while (i < n) {
        // Slashes are skipped like blanks, so "<br/>" reads as "br" with no attributes.
        while (i < n && (html.at(i).isSpace() || html.at(i) == QLatin1Char('/')))
            ++i;
        // Running out of markup before the '>' means the tag never ends, so nothing is read.
        if (i >= n)
            return false;
        if (html.at(i) == QLatin1Char('>')) {
            *end = i + 1;
            return true;
        }
        // The attribute name runs to a blank, '=' or '>'; an attribute without '=' keeps an empty
        // value.
        const int a = i;
        while (i < n && !html.at(i).isSpace() && html.at(i) != QLatin1Char('=') && html.at(i) != QLatin1Char('>'))
            ++i;
        Attr attr;
        attr.name = html.mid(a, i - a);
        while (i < n && html.at(i).isSpace())
            ++i;
        if (i < n && html.at(i) == QLatin1Char('=')) {
            ++i;
            while (i < n && html.at(i).isSpace())
                ++i;
            // A quoted value runs to the same quote and may hold blanks or '>'; an unquoted one
            // stops at a blank or '>'.
            if (i < n && (html.at(i) == QLatin1Char('"') || html.at(i) == QLatin1Char('\''))) {
                const QChar q = html.at(i);
                const int e = int(html.indexOf(q, i + 1));
                if (e < 0)
                    return false;
                attr.value = html.mid(i + 1, e - i - 1);
                i = e + 1;
            } else {
                const int v = i;
                while (i < n && !html.at(i).isSpace() && html.at(i) != QLatin1Char('>'))
                    ++i;
                attr.value = html.mid(v, i - v);
            }
        }
        attrs->push_back(attr);
    }
    return false;
}

// Text between tags with its entities read.
QString decode(QStringView text)
{
    // Text without '&' has no entity and is returned as it is.
    if (!text.contains(QLatin1Char('&')))
        return text.toString();
    static const QHash<QString, QChar> named{{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'},
                                             {"apos", '\''}, {"nbsp", QChar(0xa0)}};
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            const int semi = int(text.indexOf(QLatin1Char(';'), i));
            // An entity is read only when its ';' comes within ten characters and something lies
            // between; "R&D;" gives name "D", which is no known entity, so the '&' is kept
            // literally.
            if (semi > i + 1 && semi - i <= 10) {
                const QStringView name = text.mid(i + 1, semi - i - 1);
                if (name.startsWith(QLatin1Char('#'))) {
                    bool ok = false;
                    // "&#x26;" is read in hex and "&#38;" in decimal; both give '&'.
                    const uint code = name.startsWith(QLatin1String("#x")) || name.startsWith(QLatin1String("#X"))
                                          ? name.mid(2).toUInt(&ok, 16)
                                          : name.mid(1).toUInt(&ok, 10);
                    if (ok) {
                        out += QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
                        i = semi;
                        continue;
                    }
                } else if (auto it = named.constFind(name.toString()); it != named.cend()) {
                    out += *it;
                    i = semi;
                    continue;
                }
            }
        }
        out += text.at(i);
    }
    return out;
}

// A length in CSS pixels ("20px", "20"); false for any other unit.
bool pixels(QString v, double *out)
{
    // "20px" and "20" both give 20; "1em" fails the number conversion, so the caller falls back.
    v = v.trimmed();
    if (v.endsWith(QLatin1String("px")))
        v.chop(2);
    bool ok = false;
    *out = v.toDouble(&ok);
    return ok;
}

// The declarations of a style attribute that a plain cell can carry.
bool readStyle(const QString &style, PlainCell *cell)
{
    // Every declaration must be one a plain cell carries; any other property makes the whole cell
    // fail. "padding-left: 12px" gives indent 12 in CSS pixels, scaled later by m_px.
    for (const QString &decl : style.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int colon = int(decl.indexOf(QLatin1Char(':')));
        // A part holding only blanks (as after a final "; ") is passed over instead of failing.
        if (colon < 0) {
            if (decl.trimmed().isEmpty())
                continue;
            return false;
        }
        const QString prop = decl.left(colon).trimmed().toLower();
        const QString value = decl.mid(colon + 1).trimmed().toLower();
        if (prop == QLatin1String("padding-left")) {
            if (!pixels(value, &cell->indent))
                return false;
        } else if (prop == QLatin1String("border-top")) {
            // Any border-top value naming "solid" draws a rule; any other value turns it off.
            cell->ruleAbove = value.contains(QLatin1String("solid"));
        } else {
            return false;
        }
    }
    return true;
}

// Whether the text's blanks are collapsed already: single spaces between
// other characters (most cell texts are).
bool isCollapsed(QStringView text)
{
    // A no-break space and the line separator that <br> becomes are not blanks, so they survive
    // collapsing.
    const auto blank = [](QChar c) { return c.isSpace() && c != QChar(0xa0) && c != QChar(QChar::LineSeparator); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!blank(c))
            continue;
        // Only a single ' ' strictly inside the text, between two non-blanks, passes: "a b" is
        // collapsed, while " a", "a  b" and "a\tb" are not.
        if (c != QLatin1Char(' ') || i == 0 || i + 1 == text.size())
            return false;
        const QChar before = text.at(i - 1), after = text.at(i + 1);
        // A space after a line separator fails too, because collapse() drops it.
        if (before == QChar(QChar::LineSeparator) || blank(before) || blank(after))
            return false;
    }
    return true;
}

QString collapse(const QString &text)
{
    if (isCollapsed(text))
        return text;
    QString out;
    out.reserve(text.size());
    // A run of blanks becomes one space, dropped at either end and after a line separator: "  12\n
    // kg " gives "12 kg".
    bool space = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n') && false)
            continue;
        if (c.isSpace() && c != QChar(0xa0) && c != QChar(QChar::LineSeparator)) {
            space = true;
            continue;
        }
        if (space && !out.isEmpty() && out.back() != QChar(QChar::LineSeparator))
            out += QLatin1Char(' ');
        space = false;
        out += c;
    }
    return out;
}

} // namespace

// Only width, cellspacing, border and cellpadding are allowed, and border and spacing must be
// zero. <table width="100%" cellspacing="0" cellpadding="4"> gives true with padding 4; without
// cellpadding the padding stays 0.
bool PlainRun::readTable(const QString &openTag, double *paddingPx)
{
    QStringView name;
    std::vector<Attr> attrs;
    int end = 0;
    if (!readTag(openTag, 0, &name, &attrs, &end) || !is(name, QLatin1StringView("table")))
        return false;
    bool fullWidth = false;
    *paddingPx = 0;
    for (const Attr &a : attrs) {
        if (is(a.name, QLatin1StringView("width")))
            fullWidth = a.value.trimmed() == QLatin1String("100%");
        else if (is(a.name, QLatin1StringView("cellspacing")) || is(a.name, QLatin1StringView("border"))) {
            if (a.value.trimmed().toDouble() != 0)
                return false;
        } else if (is(a.name, QLatin1StringView("cellpadding"))) {
            if (!pixels(a.value.toString(), paddingPx))
                return false;
        } else {
            return false;
        }
    }
    // A table without cellspacing="0" has the rich-text default spacing.
    return fullWidth && openTag.contains(QLatin1String("cellspacing"));
}

// Walks the markup, alternating between the text before each '<' and the tag itself. The row and
// cell state lives across iterations, and endCell() closes the open cell. A new <td> or <tr>
// closes the open cell, as HTML's optional end tags allow.
bool PlainRun::readRows(const QString &html, int columns, QVector<PlainRow> *rows)
{
    rows->clear();
    const int n = int(html.size());
    PlainRow row;
    PlainCell cell;
    bool inRow = false, inCell = false;
    int column = 0;
    int boldDepth = 0;
    bool anyPlain = false, anyBold = false;
    QString text;
    std::vector<Attr> attrs;
    auto endCell = [&] {
        if (!inCell)
            return true;
        // anyBold and anyPlain count only visible text, so blanks between a <b> and the cell's
        // edge do not split it.
        if (anyBold && anyPlain)
            return false; // part bold, part not: left to the rich text
        // A th is bold already; a td whose every visible text sits inside <b> becomes bold as a
        // whole.
        cell.bold = cell.bold || anyBold;
        cell.text = collapse(text);
        // No-break spaces are kept through collapsing and only then printed as plain spaces.
        if (cell.text.contains(QChar(0xa0)))
            cell.text.replace(QChar(0xa0), QLatin1Char(' '));
        row.cells.append(cell);
        inCell = false;
        return true;
    };
    int i = 0;
    while (i < n) {
        const int lt = int(html.indexOf(QLatin1Char('<'), i));
        const int stop = lt < 0 ? n : lt;
        if (stop > i) {
            const QStringView chunk = QStringView(html).mid(i, stop - i);
            if (inCell) {
                const QString t = decode(chunk);
                // Blank chunks leave the bold test alone, but a no-break space counts as text.
                if (!QStringView(t).trimmed().isEmpty() || t.contains(QChar(0xa0)))
                    (boldDepth > 0 ? anyBold : anyPlain) = true;
                text += t;
            } else if (!chunk.trimmed().isEmpty()) {
                return false; // text outside a cell
            }
        }
        if (lt < 0)
            break;
        QStringView name;
        int end = 0;
        if (!readTag(html, lt, &name, &attrs, &end))
            return false;
        i = end;
        // Comments and thead/tbody tags add no structure and are skipped.
        if (name == QLatin1String("!--") || is(name, QLatin1StringView("thead")) || is(name, QLatin1StringView("/thead"))
            || is(name, QLatin1StringView("tbody")) || is(name, QLatin1StringView("/tbody")))
            continue;
        if (is(name, QLatin1StringView("tr"))) {
            if (inRow) {
                if (!endCell())
                    return false;
                rows->append(row);
            }
            // A row may carry only data- attributes; anything else could change how it looks.
            for (const Attr &a : attrs)
                if (!a.name.startsWith(QLatin1String("data-"), Qt::CaseInsensitive))
                    return false;
            row = PlainRow();
            inRow = true;
            column = 0;
        } else if (is(name, QLatin1StringView("/tr"))) {
            if (!inRow || !endCell())
                return false;
            rows->append(row);
            inRow = false;
        } else if (is(name, QLatin1StringView("td")) || is(name, QLatin1StringView("th"))) {
            if (!inRow || !endCell())
                return false;
            cell = PlainCell();
            cell.column = column;
            cell.bold = is(name, QLatin1StringView("th"));
            // A th is centred by default, as in HTML; an unknown align value falls back to left.
            cell.align = cell.bold ? Qt::AlignHCenter : Qt::AlignLeft;
            for (const Attr &a : attrs) {
                if (is(a.name, QLatin1StringView("align"))) {
                    const QStringView v = a.value.trimmed();
                    cell.align = is(v, QLatin1StringView("right"))    ? Qt::AlignRight
                                 : is(v, QLatin1StringView("center")) ? Qt::AlignHCenter
                                                                      : Qt::AlignLeft;
                } else if (is(a.name, QLatin1StringView("colspan"))) {
                    bool ok = false;
                    cell.span = a.value.trimmed().toInt(&ok);
                    if (!ok || cell.span < 1)
                        return false;
                } else if (is(a.name, QLatin1StringView("bgcolor"))) {
                    cell.background = QColor(a.value.trimmed().toString());
                    if (!cell.background.isValid())
                        return false;
                } else if (is(a.name, QLatin1StringView("style"))) {
                    if (!readStyle(a.value.toString(), &cell))
                        return false;
                } else if (!is(a.name, QLatin1StringView("width"))) {
                    return false;
                }
            }
            // Spans are added up per row: with 3 columns, colspan 2 followed by colspan 2 reaches
            // 4 and fails.
            column += cell.span;
            if (column > columns)
                return false;
            inCell = true;
            // The bold state starts fresh in each cell.
            boldDepth = 0;
            anyBold = anyPlain = false;
            text.clear();
        } else if (is(name, QLatin1StringView("/td")) || is(name, QLatin1StringView("/th"))) {
            if (!endCell())
                return false;
        } else if (is(name, QLatin1StringView("b")) || is(name, QLatin1StringView("strong"))) {
            if (!inCell)
                return false;
            ++boldDepth;
        } else if (is(name, QLatin1StringView("/b")) || is(name, QLatin1StringView("/strong"))) {
            // A stray </b> never pushes the depth below zero.
            boldDepth = std::max(0, boldDepth - 1);
        } else if (is(name, QLatin1StringView("br"))) {
            if (!inCell)
                return false;
            // <br> becomes a line separator that collapse() keeps and the constructor treats as a
            // forced line break.
            text += QChar(QChar::LineSeparator);
        } else {
            return false;
        }
    }
    // A row still open when the markup ends is closed, so a fragment without </tr> is accepted.
    if (inRow) {
        if (!endCell())
            return false;
        rows->append(row);
    }
    return true;
}

// Succeeds only when the markup holds exactly one row.
bool PlainRun::readRow(const QString &html, int columns, PlainRow *row)
{
    QVector<PlainRow> rows;
    if (!readRows(html, columns, &rows) || rows.size() != 1)
        return false;
    *row = rows.first();
    return true;
}

// Index 0 is plain and index 1 bold. The device fonts are made for the device's resolution, and
// advances for codes 0 to 255 are tabled for atMost().
ShapedTexts::ShapedTexts(const QFont &font, QPaintDevice *device)
    : m_dpi(device->logicalDpiY()), m_dpiX(device->logicalDpiX())
{
    m_font[0] = font;
    m_font[1] = font;
    m_font[1].setBold(true);
    m_deviceFont[0] = QFont(m_font[0], device);
    m_deviceFont[1] = QFont(m_font[1], device);
    for (int bold = 0; bold < 2; ++bold) {
        const QFontMetricsF fm(m_deviceFont[bold]);
        for (int c = 0; c < 256; ++c)
            m_char[bold][c] = fm.horizontalAdvance(QChar(c));
    }
}

ShapedTexts::~ShapedTexts()
{
    for (int bold = 0; bold < 2; ++bold) {
        qDeleteAll(m_now[bold]);
        qDeleteAll(m_before[bold]);
    }
}

// A two-generation cache: a hit in the current generation returns at once. Once it holds kept
// entries, the older generation is freed and the current one takes its place. A miss first takes
// the shape back from the older generation, so a text used again survives. A returned reference
// lasts until its shape is freed, which takes two rotations with no reuse, letGo or destruction.
const ShapedTexts::Shape &ShapedTexts::of(const QString &text, bool bold)
{
    QHash<QString, Shape *> &now = m_now[bold], &before = m_before[bold];
    if (const auto it = now.constFind(text); it != now.cend())
        return **it;
    if (now.size() >= kept) {
        qDeleteAll(before);
        before = std::move(now);
        now = QHash<QString, Shape *>();
    }
    Shape *shape = before.take(text);
    if (!shape) {
        shape = new Shape;
        QTextLayout &l = shape->layout;
        l.setText(text);
        l.setFont(m_deviceFont[bold]);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        l.setTextOption(option);
        l.setCacheEnabled(true); // the glyphs stay for every later draw
        l.beginLayout();
        // With NoWrap, a single line holds the whole text.
        QTextLine line = l.createLine();
        l.endLayout();
        if (line.isValid())
            shape->runs = line.glyphRuns();
        // The width the font gives the whole text; with spaces at either end
        // measured as the font measures them.
        const bool spaceAtEnd = !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
        shape->advance = spaceAtEnd || !line.isValid() ? QFontMetricsF(m_deviceFont[bold]).horizontalAdvance(text)
                                                       : line.horizontalAdvance();
        // The ascent lets draw() put this line's baseline on the row's baseline.
        shape->ascent = line.isValid() ? line.ascent() : 0;
    }
    now.insert(text, shape);
    return *shape;
}

namespace {

// The shapes kept for the process, the most recently used first; a few
// fonts and resolutions (the preview's, the PDF's, a printer's) at the most.
std::vector<std::shared_ptr<ShapedTexts>> &keptShapes()
{
    // One list for the whole process, shared by every report.
    static std::vector<std::shared_ptr<ShapedTexts>> kept;
    return kept;
}

} // namespace

// A match needs both resolutions and the plain font to be equal; the match moves to the front as
// the most recently used.
std::shared_ptr<ShapedTexts> ShapedTexts::forDevice(const QFont &font, QPaintDevice *device)
{
    auto &kept = keptShapes();
    const int dpi = device->logicalDpiY(), dpiX = device->logicalDpiX();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if ((*it)->m_dpi == dpi && (*it)->m_dpiX == dpiX && (*it)->m_font[0] == font) {
            std::shared_ptr<ShapedTexts> found = *it;
            kept.erase(it);
            kept.insert(kept.begin(), found);
            return found;
        }
    }
    auto made = std::make_shared<ShapedTexts>(font, device);
    kept.insert(kept.begin(), made);
    constexpr size_t fonts = 4;
    // Past four entries the least recently used are dropped from the list; a report still holding
    // one keeps it alive through its pointer.
    if (kept.size() > fonts)
        kept.resize(fonts);
    return made;
}

void ShapedTexts::letGo(std::shared_ptr<ShapedTexts> &shapes)
{
    if (!shapes)
        return;
    // Only the list of kept shapes and this report hold them: no other
    // report is using them.
    if (shapes.use_count() <= 2) {
        for (int bold = 0; bold < 2; ++bold) {
            qDeleteAll(shapes->m_before[bold]);
            shapes->m_before[bold].clear();
        }
        if (shapes->m_now[0].size() + shapes->m_now[1].size() > keptIdle) {
            for (int bold = 0; bold < 2; ++bold) {
                qDeleteAll(shapes->m_now[bold]);
                shapes->m_now[bold].clear();
            }
        }
    }
    // The caller's pointer is released in every case.
    shapes.reset();
}

// Gives an upper bound on the width, or -1 when a character lies beyond the table: ten characters
// of advance 7 give 70 × 1.1 + 7 = 84. An empty text gives 0.
double ShapedTexts::atMost(const QString &text, bool bold) const
{
    double w = 0, widest = 0;
    for (const QChar c : text) {
        if (c.unicode() > 0xff)
            return -1;
        const double a = m_char[bold][c.unicode()];
        w += a;
        widest = std::max(widest, a);
    }
    // Kerning and ligatures seldom widen a text; a tenth and a character more is room enough.
    return w * 1.1 + widest;
}

PlainRun::PlainRun(QVector<PlainRow> rows, const std::vector<double> &edges, double paddingPx, ShapedTexts *shapes)
    : m_rows(std::move(rows)), m_edges(edges), m_shapes(shapes)
{
    // At 300 dpi one CSS pixel is 300 / 96 = 3.125 device units.
    m_px = shapes->dpi() / 96.0; // CSS pixels to device units, as the rich text counts them
    m_pad = paddingPx * m_px;
    const QFontMetricsF plain(shapes->deviceFont(false)), bold(shapes->deviceFont(true));
    m_ascent = plain.ascent();
    m_boldAscent = bold.ascent();
    m_breaks.reserve(m_rows.size() + 1);
    double y = 0;
    // m_breaks holds each row's top plus one final bottom, so row r lies between m_breaks[r] and
    // m_breaks[r + 1].
    m_breaks.push_back(0);
    for (PlainRow &row : m_rows) {
        double h = plain.height();
        for (PlainCell &c : row.cells) {
            const QFontMetricsF &fm = c.bold ? bold : plain;
            // The cell spans from its column's edge to the edge after its span, clamped to the
            // last edge, less padding on both sides and the indent. With edges 0, 100, 250, column
            // 0 and span 2, the width is 250 − 2 × pad.
            const double w = m_edges[std::min<size_t>(c.column + c.span, m_edges.size() - 1)] - m_edges[c.column]
                             - 2 * m_pad - c.indent * m_px;
            double th = fm.height();
            c.oneLine = false;
            if (!c.text.contains(QChar(QChar::LineSeparator))) {
                // Most texts are short enough to fit without being measured;
                // a longer one is measured (shaped) to tell.
                const double most = m_shapes->atMost(c.text, c.bold);
                // The cheap bound settles most cells; only when it fails or gives -1 is the text
                // shaped, and that shape is cached for draw().
                c.oneLine = (most >= 0 && most <= w) || m_shapes->of(c.text, c.bold).advance <= w;
            }
            if (!c.oneLine) {
                QString t = c.text;
                t.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
                // Texts with breaks, or too wide for one line, are measured word-wrapped at a
                // width of at least 1 and with unlimited height.
                th = std::max(th, fm.boundingRect(QRectF(0, 0, std::max(1.0, w), 1e9), Qt::TextWordWrap, t).height());
            }
            h = std::max(h, th);
        }
        // A row is as tall as its tallest cell plus the padding above and below: font height 20
        // and padding 4 give 28.
        y += h + 2 * m_pad;
        m_breaks.push_back(y);
    }
}

namespace {

// A text wrapped into its box as the font's metrics wrapped it when its row
// was measured (lines as a word-wrapped drawText puts them), on the font made
// for the shapes' resolution: drawn by a painter scaled to another device the
// lines stay, where the painter's own font would be made for that device.
void drawWrapped(QPainter &p, const QRectF &box, int align, const QString &text, const QFont &font)
{
    // The constructor measured with '\n'; QTextLayout breaks lines on the line separator instead.
    QString t = text;
    t.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
    QTextLayout layout(t, font);
    QTextOption option(Qt::Alignment(align) & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const double leading = QFontMetricsF(font).leading();
    // Lines are placed as a word-wrapped drawText places them: the first at 0, each next at the
    // rounded-up bottom of the one before plus the leading.
    double y = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        y = std::ceil(y + leading);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    // Drawn from the box's top left, so vertical alignment plays no part.
    layout.draw(&p, box.topLeft());
}

} // namespace

void PlainRun::draw(QPainter &p, double from, double to) const
{
    // The 0.01 margin makes a row that starts exactly at `from` the first one drawn: with breaks
    // 0, 28, 56 and from = 28, upper_bound lands on index 2 and r is 1.
    auto first = std::upper_bound(m_breaks.begin(), m_breaks.end(), from + 0.01);
    size_t r = first == m_breaks.begin() ? 0 : size_t(first - m_breaks.begin() - 1);
    p.save();
    p.setPen(Qt::black);
    // A PDF page (a file, or a printer, which is given one) takes a cell's
    // glyphs as they are: handed over as glyph runs they go straight to the
    // page, at the very places the text line would put them, without the
    // line's own walk over its text. Other devices (the preview records the
    // text to draw it again) are given the text line.
    const bool pdf = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Pdf;
    // A row is drawn while its top lies before `to`.
    for (; r < size_t(m_rows.size()) && m_breaks[r] < to - 0.01; ++r) {
        const double top = m_breaks[r], bottom = m_breaks[r + 1];
        for (const PlainCell &c : m_rows.at(r).cells) {
            const double left = m_edges[c.column];
            const double right = m_edges[std::min<size_t>(c.column + c.span, m_edges.size() - 1)];
            const QRectF box(left, top, right - left, bottom - top);
            if (c.background.isValid())
                p.fillRect(box, c.background);
            if (c.ruleAbove) {
                p.save();
                p.setPen(QPen(Qt::black, m_px));
                // The rule sits half a pen width below the top, so the whole line stays inside the
                // row.
                p.drawLine(QPointF(left, top + m_px / 2), QPointF(right, top + m_px / 2));
                p.restore();
            }
            if (c.text.isEmpty())
                continue;
            const double inLeft = left + m_pad + c.indent * m_px, inRight = right - m_pad;
            if (c.oneLine) {
                // One line that fits: placed by its width and drawn from its
                // shape, without shaping the text again.
                const ShapedTexts::Shape &shape = m_shapes->of(c.text, c.bold);
                // Placed by the shape's advance, the same width that decided the cell fits on one
                // line.
                const double x = c.align & Qt::AlignRight     ? inRight - shape.advance
                                 : c.align & Qt::AlignHCenter ? (inLeft + inRight - shape.advance) / 2
                                                              : inLeft;
                // The row baseline is the padding plus the font's ascent; subtracting the shape's
                // ascent gives the line's top.
                const double baseline = top + m_pad + (c.bold ? m_boldAscent : m_ascent);
                const QPointF at(x, baseline - shape.ascent);
                if (pdf) {
                    for (const QGlyphRun &run : shape.runs)
                        p.drawGlyphRun(at, run);
                } else {
                    shape.layout.lineAt(0).draw(&p, at);
                }
                continue;
            }
            // Wrapped cells get the box less padding on every side and the indent on the left.
            const QRectF inner = box.adjusted(m_pad + c.indent * m_px, m_pad, -m_pad, -m_pad);
            drawWrapped(p, inner, c.align, c.text, m_shapes->deviceFont(c.bold));
        }
    }
    p.restore();
}

} // namespace lumerak
