#include "report/ReportDocument.h"
#include "report/ReportBody.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <limits>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lumerak {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

QFont reportFont(double points)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    return f;
}

// A document of the markup for the device's page width; `layOut` false
// leaves it read but not laid out (for what its markup alone tells).
std::unique_ptr<QTextDocument> makeDocument(const QString &html, QPaintDevice *device, double width, double points,
                                            bool layOut = true)
{
    auto doc = std::make_unique<QTextDocument>();
    // Laid out once, when everything is set: each setting (the device, the
    // font, the margin, the width) and the text would otherwise lay the
    // document out again.
    doc->setLayoutEnabled(false);
    doc->documentLayout()->setPaintDevice(device);
    doc->setDefaultFont(reportFont(points));
    doc->setDocumentMargin(0);
    doc->setUndoRedoEnabled(false);
    doc->setTextWidth(width);
    doc->setHtml(html);
    if (layOut)
        doc->setLayoutEnabled(true);
    return doc;
}

void drawDocument(QPainter &p, const QTextDocument &doc, const QRectF &clip)
{
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = clip;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    doc.documentLayout()->draw(&p, ctx);
}

QTextTable *firstTable(const QTextDocument &doc)
{
    const QList<QTextFrame *> frames = doc.rootFrame()->childFrames();
    return frames.isEmpty() ? nullptr : qobject_cast<QTextTable *>(frames.first());
}

// The column widths the template gives a table as width attributes, one per
// column; empty unless it gives every column's.
QStringList givenWidths(const QTextTable &table)
{
    const QList<QTextLength> given = table.format().columnWidthConstraints();
    if (given.size() != table.columns())
        return {};
    QStringList out;
    for (const QTextLength &l : given) {
        if (l.type() == QTextLength::PercentageLength)
            out << QString::number(l.rawValue(), 'f', 3) + QLatin1Char('%');
        else if (l.type() == QTextLength::FixedLength)
            out << QString::number(l.rawValue(), 'f', 3);
        else
            return {};
    }
    return out;
}

// The column widths of a table as width attributes, one per column: as the
// template gives them when it gives all, else as laid out over the table's
// first rows. Empty when they cannot be told.
QStringList columnWidths(const QTextDocument &sample)
{
    QTextTable *table = firstTable(sample);
    if (!table || table->columns() == 0)
        return {};
    const int cols = table->columns();
    QStringList out = givenWidths(*table);
    if (!out.isEmpty())
        return out;
    // Measure the columns on a row where every cell stands in its own column.
    const QAbstractTextDocumentLayout *layout = sample.documentLayout();
    for (int r = 0; r < table->rows(); ++r) {
        std::vector<double> left;
        for (int c = 0; c < cols; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (!cell.isValid() || cell.row() != r || cell.column() != c || cell.columnSpan() != 1)
                break;
            left.push_back(layout->blockBoundingRect(cell.firstCursorPosition().block()).left());
        }
        if (int(left.size()) != cols)
            continue;
        const double right = layout->frameBoundingRect(table).right();
        std::vector<double> w(cols);
        double sum = 0;
        for (int c = 0; c < cols; ++c) {
            w[c] = (c + 1 < cols ? left[c + 1] : right) - left[c];
            if (w[c] <= 0)
                return {};
            sum += w[c];
        }
        for (int c = 0; c < cols; ++c)
            out << QString::number(w[c] * 100.0 / sum, 'f', 3) + QLatin1Char('%');
        return out;
    }
    return {};
}

// The column widths when the heading gives every column its width and the
// first rows of the table add no column: rows cannot change a width the
// heading gives (the first width given for a column holds), so the heading
// alone settles them, without laying out a sample of rows. Empty otherwise.
QStringList headWidths(const ReportBodyPart &part, QPaintDevice *device, double width, double points)
{
    if (part.head.isEmpty())
        return {};
    // The widths are read from the heading's markup; it need not be laid out.
    const auto head = makeDocument(part.tableHtml(0, 0, true), device, width, points, false);
    QTextTable *table = firstTable(*head);
    if (!table || table->columns() == 0)
        return {};
    const int cols = table->columns();
    const QStringList out = givenWidths(*table);
    if (out.isEmpty())
        return {};
    // Cells of the first rows, spans counted; a cell spanning rows (which
    // moves the cells below it) or a table inside a row leaves it to the sample.
    static const QRegularExpression cell(QStringLiteral("<t[dh](\\s[^>]*)?>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression span(QStringLiteral("colspan\\s*=\\s*[\"']?(\\d+)"), QRegularExpression::CaseInsensitiveOption);
    const int rows = std::min(int(part.rows.size()), ReportDocument::rowsPerRun);
    for (int r = 0; r < rows; ++r) {
        const QString &row = part.rows.at(r);
        if (row.contains(QLatin1String("rowspan"), Qt::CaseInsensitive) || row.contains(QLatin1String("<table"), Qt::CaseInsensitive))
            return {};
        int cells = 0;
        for (auto it = cell.globalMatch(row); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QRegularExpressionMatch sm = span.match(m.captured(1));
            cells += sm.hasMatch() ? std::max(1, sm.captured(1).toInt()) : 1;
        }
        if (cells > cols)
            return {};
    }
    return out;
}

// Where a page may end without cutting a line of text: halfway in each gap
// between the lines of the document, whether they stand in paragraphs or in
// table cells side by side. Starts with the top and ends with the bottom.
std::vector<double> lineGaps(const QTextDocument &doc)
{
    const QAbstractTextDocumentLayout *layout = doc.documentLayout();
    std::vector<std::pair<double, double>> lines;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *tl = block.layout();
        if (!tl || !block.isVisible())
            continue;
        const QRectF rect = layout->blockBoundingRect(block);
        const double origin = rect.top() - tl->boundingRect().top();
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            lines.emplace_back(origin + line.y(), origin + line.y() + line.height());
        }
    }
    std::sort(lines.begin(), lines.end());
    std::vector<double> gaps{0.0};
    double end = -kInf;
    for (const auto &[top, bottom] : lines) {
        if (end > -kInf && top >= end) {
            const double at = (end + top) / 2;
            if (at > gaps.back())
                gaps.push_back(at);
        }
        end = std::max(end, bottom);
    }
    const double bottom = std::max(doc.size().height(), end);
    gaps.push_back(std::max(bottom, gaps.back()));
    return gaps;
}

// Where a page may end inside a run of rows: between two rows (halfway between
// the text of one and of the next, which is their common edge when both have
// the same padding), never inside a cell that spans rows. Row 0 is the row that
// carries the column widths; the run starts below it. `firstRows`, when given,
// receives the row each band starts with (one fewer than the breaks).
std::vector<double> rowBreaks(const QTextDocument &doc, std::vector<int> *firstRows = nullptr)
{
    QTextTable *table = firstTable(doc);
    if (!table) {
        std::vector<double> gaps = lineGaps(doc);
        if (firstRows)
            firstRows->assign(gaps.size() - 1, -1);
        return gaps;
    }
    const QAbstractTextDocumentLayout *layout = doc.documentLayout();
    const int rows = table->rows(), cols = table->columns();
    std::vector<double> top(rows, kInf), bottom(rows, -kInf);
    std::vector<bool> spannedInto(rows, false);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (!cell.isValid())
                continue;
            if (cell.row() < r) {
                spannedInto[r] = true;
                continue;
            }
            if (cell.column() != c)
                continue;
            const double t = layout->blockBoundingRect(cell.firstCursorPosition().block()).top();
            const double b = layout->blockBoundingRect(cell.lastCursorPosition().block()).bottom();
            top[r] = std::min(top[r], t);
            const int last = std::min(rows - 1, r + cell.rowSpan() - 1);
            bottom[last] = std::max(bottom[last], b);
        }
    }
    std::vector<double> breaks;
    std::vector<int> starts;
    for (int r = 1; r < rows; ++r) {
        if (spannedInto[r] || top[r] == kInf)
            continue;
        const double above = bottom[r - 1] == -kInf ? top[r] : bottom[r - 1];
        const double at = (above + top[r]) / 2;
        if (breaks.empty() || at > breaks.back()) {
            breaks.push_back(at);
            starts.push_back(r);
        }
    }
    const double end = layout->frameBoundingRect(table).bottom();
    if (breaks.empty()) {
        breaks.push_back(0);
        starts.push_back(1);
    }
    breaks.push_back(std::max(end, breaks.back()));
    if (firstRows)
        *firstRows = std::move(starts);
    return breaks;
}

} // namespace

ReportDocument::ReportDocument(RenderedReport report) : m_report(std::move(report))
{
    m_parts = splitReportBody(m_report.body);
    // The parts hold the body now; the text itself is not needed any more.
    m_report.body.clear();
    m_report.body.squeeze();
}

ReportDocument::~ReportDocument()
{
    ShapedTexts::letGo(m_shapes);
}

void ReportDocument::keepLargeBuffers()
{
#if defined(__GLIBC__)
    static const bool once = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    Q_UNUSED(once);
#endif
}


void ReportDocument::setUpPage(QPagedPaintDevice &device) const
{
    device.setPageOrientation(m_report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    const double m = m_report.marginMm;
    device.setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Millimeter);
}

// The page a report is laid out for, at layoutDpi: a PDF page that is only
// measured with, never painted on (nothing is written to its buffer).
struct ReportDocument::LayoutDevice {
    explicit LayoutDevice(const QPageLayout &page) : page(page)
    {
        writer.setResolution(layoutDpi);
        writer.setPageLayout(page);
    }
    QPageLayout page; // as the device laid out for gives it
    QBuffer nowhere;
    QPdfWriter writer{&nowhere};
};

void ReportDocument::reset(const QPagedPaintDevice &device)
{
    // The documents of an earlier layout measured with the device they were
    // made with: they go before it does.
    m_header.reset();
    m_footerOwn.reset();
    for (FooterForm &f : m_footerForms)
        f = FooterForm();
    m_sources.clear();
    m_continued.clear();
    m_layoutDevice = std::make_unique<LayoutDevice>(device.pageLayout());
    m_device = &m_layoutDevice->writer;
    m_area = QSizeF(m_device->width(), m_device->height());
    m_dpi = m_device->logicalDpiY();
    m_gap = m_dpi * 0.08; // about 2 mm between header, body and footer

    m_header = makeDocument(m_report.header, m_device, m_area.width(), m_report.fontSize);
    m_headerHeight = m_report.header.trimmed().isEmpty() ? 0 : m_header->size().height() + m_gap;
    // The footer's height does not depend on the page number; measure it once.
    const QTextDocument *footer = footerOf(1, 1);
    m_footerHeight = !footer || m_footerForms[1].blank ? 0 : footer->size().height() + m_gap;
    m_bodyHeight = std::max(m_area.height() - m_headerHeight - m_footerHeight, m_area.height() / 4);

    ShapedTexts::letGo(m_shapes);
    m_shapes = ShapedTexts::forDevice(reportFont(m_report.fontSize), m_device);
    m_tables.assign(m_parts.size(), TableInfo());
    m_sources.clear();
    m_pages.assign(1, {});
    m_continued.clear();
    m_started = true;
    m_done = false;
    m_part = 0;
    m_row = -1;
    m_y = 0;
    m_headOn = -1;
    m_rowsLaidOut = 0;
    m_blockPart = -1;
    m_blockPage = -1;
    m_blockHeadOnPage = false;
}

bool ReportDocument::layOutPages(QPagedPaintDevice &device, int pages)
{
    // A layout holds for the page it was made for, on any device.
    if (!laidOutFor(device))
        reset(device);
    while (!m_done && (pages <= 0 || int(m_pages.size()) <= pages))
        m_done = !advance();
    return m_done;
}

bool ReportDocument::laidOutFor(const QPagedPaintDevice &device) const
{
    return m_started && m_layoutDevice && m_layoutDevice->page.isEquivalentTo(device.pageLayout())
           && m_layoutDevice->page.mode() == device.pageLayout().mode();
}

int ReportDocument::layOut(QPagedPaintDevice &device)
{
    layOutPages(device, 0);
    return pageCount();
}

int ReportDocument::addSource(Source s)
{
    m_sources.push_back(std::move(s));
    return int(m_sources.size()) - 1;
}

QString ReportDocument::htmlOf(const Source &s) const
{
    if (s.kind == Source::Flow)
        return m_parts.at(s.part).html;
    const ReportBodyPart &part = m_parts.at(s.part);
    const TableInfo &t = m_tables.at(s.part);
    QString html = part.open + t.widthRow;
    if (s.kind == Source::Head) {
        html += part.head;
    } else {
        for (int r = s.from; r < s.to; ++r)
            html += part.rows.at(r);
        if (s.kind == Source::Continued)
            html.replace(QLatin1String("<!--continued-->"), QLatin1Char(' ') + m_report.continued.toHtmlEscaped());
    }
    return html + part.close;
}

QTextDocument &ReportDocument::docOf(int source)
{
    Source &s = m_sources.at(source);
    if (!s.doc)
        s.doc = makeDocument(htmlOf(s), m_device, m_area.width(), m_report.fontSize);
    return *s.doc;
}

void ReportDocument::release(int source)
{
    Source &s = m_sources.at(source);
    if (s.kind == Source::Run) {
        s.doc.reset();
        s.plain.reset();
    }
}

bool ReportDocument::prepare(int source)
{
    Source &s = m_sources.at(source);
    if (s.plainState == 0) {
        s.plainState = -1;
        if (s.kind != Source::Flow && !m_tables.at(s.part).edges.empty())
            s.plainState = 1; // tried below
    }
    if (s.plainState == 1 && !s.plain) {
        const ReportBodyPart &part = m_parts.at(s.part);
        const TableInfo &t = m_tables.at(s.part);
        QString html;
        if (s.kind == Source::Head) {
            html = part.head;
        } else {
            for (int r = s.from; r < s.to; ++r)
                html += part.rows.at(r);
            if (s.kind == Source::Continued)
                html.replace(QLatin1String("<!--continued-->"), QLatin1Char(' ') + m_report.continued.toHtmlEscaped());
        }
        QVector<PlainRow> rows;
        if (PlainRun::readRows(html, int(t.edges.size()) - 1, &rows) && !rows.isEmpty())
            s.plain = std::make_unique<PlainRun>(std::move(rows), t.edges, t.padding, m_shapes.get());
        else
            s.plainState = -1;
    }
    if (s.plainState == 1)
        return true;
    docOf(source);
    return false;
}

std::vector<double> ReportDocument::breaksOf(int source, std::vector<int> *starts)
{
    if (prepare(source)) {
        const std::vector<double> &b = m_sources.at(source).plain->breaks();
        if (starts) {
            starts->resize(b.size() - 1);
            for (size_t i = 0; i + 1 < b.size(); ++i)
                (*starts)[i] = int(i) + 1;
        }
        return b;
    }
    const Source &s = m_sources.at(source);
    if (s.kind == Source::Flow) {
        std::vector<double> gaps = lineGaps(*s.doc);
        if (starts)
            starts->assign(gaps.size() - 1, -1);
        return gaps;
    }
    return rowBreaks(*s.doc, starts);
}

void ReportDocument::drawSource(QPainter &p, int source, double from, double to)
{
    const QRectF band(0, from, m_area.width(), to - from);
    p.setClipRect(band);
    if (prepare(source))
        m_sources.at(source).plain->draw(p, from, to);
    else
        drawDocument(p, *m_sources.at(source).doc, band);
}

void ReportDocument::startTable(int partIndex)
{
    const ReportBodyPart &part = m_parts.at(partIndex);
    TableInfo &t = m_tables.at(partIndex);
    // Every run must lay its columns out alike: the widths are settled once,
    // on the heading and the first rows, and handed to each run in a row of
    // empty cells that is laid out but never printed.
    QStringList widths = headWidths(part, m_device, m_area.width(), m_report.fontSize);
    if (widths.isEmpty()) {
        const auto sample = makeDocument(part.tableHtml(0, rowsPerRun, true), m_device, m_area.width(), m_report.fontSize);
        widths = columnWidths(*sample);
    }
    if (widths.isEmpty())
        return;
    t.widthRow = QStringLiteral("<tr>");
    for (const QString &w : widths)
        t.widthRow += QStringLiteral("<td width=\"%1\"></td>").arg(w);
    t.widthRow += QStringLiteral("</tr>");
    // Column edges for rows drawn plain: the widths are shares of the page.
    double padding = 0;
    if (PlainRun::readTable(part.open, &padding)) {
        std::vector<double> edges{0.0};
        double sum = 0;
        for (const QString &w : widths) {
            if (!w.endsWith(QLatin1Char('%'))) {
                edges.clear();
                break;
            }
            sum += QStringView(w).chopped(1).toDouble();
            edges.push_back(m_area.width() * sum / 100.0);
        }
        if (edges.size() == size_t(widths.size()) + 1) {
            edges.back() = m_area.width();
            t.edges = std::move(edges);
            t.padding = padding;
        }
    }

    // Groups: a heading row starts one; headings one after the other start one
    // together, so that none is left alone above the next.
    const int n = int(part.rows.size());
    t.blockStart.assign(n, 0);
    t.headRows.assign(n, 0);
    static const QLatin1String mark("data-group=\"head\"");
    bool any = false;
    for (int r = 0; r < n;) {
        if (!part.rows.at(r).contains(mark)) {
            ++r;
            continue;
        }
        any = true;
        int e = r + 1;
        while (e < n && part.rows.at(e).contains(mark))
            ++e;
        t.blockStart[r] = 1;
        t.headRows[r] = e - r;
        r = e;
    }
    if (!any) // rows without groups: each row stands by itself
        t.blockStart.assign(n, 1);

    if (!part.head.isEmpty()) {
        Source head;
        head.kind = Source::Head;
        head.part = partIndex;
        const int index = addSource(std::move(head));
        const std::vector<double> b = breaksOf(index);
        Source &h = m_sources.at(index);
        h.top = b.front();
        h.bottom = b.back();
        if (h.bottom - h.top <= m_bodyHeight / 2) {
            t.head = index;
        } else {
            // A heading taller than half a page is printed once, not on every page.
            for (size_t i = 0; i + 1 < b.size(); ++i) {
                if (m_y > 0 && m_y + (b[i + 1] - b[i]) > m_bodyHeight)
                    newPage();
                place(index, b[i], b[i + 1]);
            }
        }
    }
}

bool ReportDocument::advance()
{
    if (m_part >= int(m_parts.size()))
        return false;
    const ReportBodyPart &part = m_parts.at(m_part);
    if (part.kind != ReportBodyPart::Table || part.rows.isEmpty()) {
        Source s;
        s.kind = Source::Flow;
        s.part = m_part;
        if (part.kind == ReportBodyPart::Table) {
            // A table without rows is printed as it stands.
            m_parts[m_part].kind = ReportBodyPart::Flow;
            m_parts[m_part].html = part.tableHtml(0, -1, true);
        }
        placeFlow(addSource(std::move(s)));
        ++m_part;
        return true;
    }
    if (m_row < 0) {
        startTable(m_part);
        if (m_tables.at(m_part).widthRow.isEmpty()) {
            // Columns that cannot be told: the table is laid out whole.
            m_parts[m_part].kind = ReportBodyPart::Flow;
            m_parts[m_part].html = part.tableHtml(0, -1, true);
            return true; // taken as running text on the next step
        }
        m_row = 0;
    }
    // A run ends before a group once it holds enough rows, so a group lies in one run.
    const TableInfo &t = m_tables.at(m_part);
    const int n = int(part.rows.size());
    int to = m_row + 1;
    while (to < n && !(to - m_row >= rowsPerRun && t.blockStart[to]) && to - m_row < 8 * rowsPerRun)
        ++to;
    Source s;
    s.kind = Source::Run;
    s.part = m_part;
    s.from = m_row;
    s.to = to;
    const int index = addSource(std::move(s));
    placeRun(index);
    m_rowsLaidOut += to - m_row;
    if (m_rowsLaidOut > keptRows)
        release(index);
    m_row = to;
    if (m_row >= n) {
        ++m_part;
        m_row = -1;
        m_blockPart = -1;
    }
    return true;
}

void ReportDocument::newPage()
{
    m_pages.emplace_back();
    m_y = 0;
    m_headOn = -1;
    m_blockHeadOnPage = false;
}

void ReportDocument::place(int source, double from, double to)
{
    auto &page = m_pages.back();
    m_sources.at(source).lastPage = int(m_pages.size()) - 1;
    if (!page.empty()) {
        Slice &last = page.back();
        if (last.source == source && std::abs(last.to - from) < 0.01 && std::abs(last.at + (last.to - last.from) - m_y) < 0.01) {
            last.to = to;
            m_y += to - from;
            return;
        }
    }
    page.push_back(Slice{source, from, to, m_y});
    m_y += to - from;
}

double ReportDocument::headHeight(int table) const
{
    if (table < 0 || m_headOn == table)
        return 0;
    const int head = m_tables.at(table).head;
    return head >= 0 ? m_sources.at(head).bottom - m_sources.at(head).top : 0.0;
}

void ReportDocument::showHead(int table)
{
    if (table < 0 || m_headOn == table)
        return;
    m_headOn = table;
    if (const int head = m_tables.at(table).head; head >= 0)
        place(head, m_sources.at(head).top, m_sources.at(head).bottom);
}

int ReportDocument::continuedSource()
{
    const long long key = (static_cast<long long>(m_blockPart) << 32) | m_blockFrom;
    for (const auto &[k, source] : m_continued)
        if (k == key)
            return source;
    Source s;
    s.kind = Source::Continued;
    s.part = m_blockPart;
    s.from = m_blockFrom;
    s.to = m_blockTo;
    const int index = addSource(std::move(s));
    const std::vector<double> b = breaksOf(index);
    Source &c = m_sources.at(index);
    c.top = b.front();
    c.bottom = b.back();
    m_continued.emplace_back(key, index);
    return index;
}

// The heading of a group that goes on from the page before, below the table's.
void ReportDocument::showContinued()
{
    if (m_blockPart < 0 || m_blockHeadOnPage || m_blockPage == int(m_pages.size()) - 1)
        return;
    m_blockHeadOnPage = true;
    const int c = continuedSource();
    place(c, m_sources.at(c).top, m_sources.at(c).bottom);
}

void ReportDocument::placeFlow(int source)
{
    const std::vector<double> breaks = breaksOf(source);
    for (size_t b = 0; b + 1 < breaks.size(); ++b) {
        const double from = breaks[b], to = breaks[b + 1];
        if (m_y > 0 && m_y + (to - from) > m_bodyHeight + 0.5)
            newPage();
        double at = from;
        while (to - at > m_bodyHeight - m_y + 0.5) { // a line taller than a page
            const double cut = at + (m_bodyHeight - m_y);
            place(source, at, cut);
            at = cut;
            newPage();
        }
        place(source, at, to);
    }
}

void ReportDocument::placeRun(int source)
{
    constexpr double slack = 0.5; // device units a band may overrun by rounding
    const int table = m_sources.at(source).part;
    const int first = m_sources.at(source).from, end = m_sources.at(source).to;
    const TableInfo &t = m_tables.at(table);
    std::vector<int> starts;
    const std::vector<double> breaks = breaksOf(source, &starts);
    const bool plain = m_sources.at(source).plainState == 1;
    std::vector<double> lines; // gaps between lines, found when a band must be cut
    const size_t bands = breaks.size() - 1;
    auto rowOf = [&](size_t band) { return first + starts[band] - 1; };
    auto roomFor = [&] { return m_bodyHeight - headHeight(table); };

    for (size_t b = 0; b < bands; ++b) {
        double from = breaks[b];
        const double to = breaks[b + 1];
        const int row = rowOf(b);
        if (row >= first && row < end && t.blockStart[row]) {
            // A new group: kept on one page where it fits; else at least its
            // heading and the row after it go together.
            size_t e = b + 1;
            while (e < bands && !t.blockStart[rowOf(e)])
                ++e;
            const bool whole = e < bands || end >= int(t.blockStart.size()) || t.blockStart[end];
            double need = breaks[e] - from;
            const bool fits = whole && need <= roomFor() + slack;
            if (!fits) {
                size_t h = b;
                while (h < e && rowOf(h) < row + std::max(1, t.headRows[row]))
                    ++h;
                need = breaks[std::min(h + 1, e)] - from;
            }
            if (m_y > 0 && m_y + headHeight(table) + need > m_bodyHeight + slack)
                newPage();
            m_blockPart = t.headRows[row] > 0 ? table : -1;
            m_blockFrom = row;
            m_blockTo = row + t.headRows[row];
            m_blockPage = int(m_pages.size()) - 1;
            m_blockHeadOnPage = false;
        }
        const double cont = [&] {
            if (m_blockPart < 0 || m_blockPage == int(m_pages.size()) - 1 || m_blockHeadOnPage)
                return 0.0;
            const int c = continuedSource();
            return m_sources.at(c).bottom - m_sources.at(c).top;
        }();
        if (m_y > 0 && m_y + headHeight(table) + cont + (to - from) > m_bodyHeight + slack)
            newPage();
        showHead(table);
        showContinued();
        // A band taller than the rest of an empty page (a row with a very
        // long cell) is cut between two lines, or where the page ends when
        // a single line is taller than that.
        while (to - from > m_bodyHeight - m_y + slack) {
            const double room = m_bodyHeight - m_y;
            if (lines.empty() && !plain)
                lines = lineGaps(*m_sources.at(source).doc);
            double cut = from + room;
            auto it = std::upper_bound(lines.begin(), lines.end(), cut);
            if (it != lines.begin() && *std::prev(it) > from + 1)
                cut = *std::prev(it);
            if (cut > from + 1) {
                place(source, from, cut);
                from = cut;
            }
            newPage();
            showHead(table);
            showContinued();
        }
        place(source, from, to);
    }
}

// A page's footer is laid out once per report for each of its two forms
// (before the page count is known and after), with marks where the page
// number and the count go; each page then only puts its numbers in place of
// the marks' text, which lays out that line again. A page whose footer does
// not read as the form with its numbers in place of the marks (a footer that
// prints its numbers otherwise) has its footer laid out on its own.
const QTextDocument *ReportDocument::footerOf(int page, int pages)
{
    if (!m_report.footer)
        return nullptr;
    static const QString pageMark = QStringLiteral("918273645"), pagesMark = QStringLiteral("918273646");
    FooterForm &f = m_footerForms[pages > 0 ? 1 : 0];
    if (!f.tried) {
        f.tried = true;
        f.html = m_report.footer(pageMark.toInt(), pages > 0 ? pagesMark.toInt() : 0);
        // Laid out once the first page's numbers are in (below), not with the marks first.
        f.doc = makeDocument(f.html, m_device, m_area.width(), m_report.fontSize, false);
        // Where the marks stand in the text, in the order of the text; each
        // mark of the markup must be found there, as text.
        int found = 0;
        for (const bool count : {false, true}) {
            const QString &mark = count ? pagesMark : pageMark;
            for (QTextCursor c = f.doc->find(mark); !c.isNull(); c = f.doc->find(mark, c), ++found)
                f.numbers.push_back({c.selectionStart(), int(mark.size()), count});
        }
        std::sort(f.numbers.begin(), f.numbers.end(), [](const auto &a, const auto &b) { return a.at < b.at; });
        f.marked = found > 0 && found == f.html.count(pageMark) + f.html.count(pagesMark);
        if (!f.marked)
            f.doc.reset();
    }
    // The page's own footer; the laid-out form serves when it reads the same
    // with the page's numbers in place of the marks.
    const QString html = m_report.footer(page, pages);
    f.blank = html.trimmed().isEmpty();
    if (!f.marked
        || QString(f.html).replace(pageMark, QString::number(page)).replace(pagesMark, QString::number(pages)) != html) {
        m_footerOwn = makeDocument(html, m_device, m_area.width(), m_report.fontSize);
        return m_footerOwn.get();
    }
    // The numbers put in from the last to the first, so the places before stay.
    for (size_t i = f.numbers.size(); i-- > 0;) {
        FooterForm::Number &n = f.numbers[i];
        const QString text = QString::number(n.count ? pages : page);
        QTextCursor c(f.doc.get());
        c.setPosition(n.at);
        c.setPosition(n.at + n.length, QTextCursor::KeepAnchor);
        if (c.selectedText() != text) {
            const QTextCharFormat format = c.charFormat();
            c.insertText(text, format);
            const int delta = int(text.size()) - n.length;
            n.length = int(text.size());
            for (size_t j = i + 1; j < f.numbers.size(); ++j)
                f.numbers[j].at += delta;
        }
    }
    if (!f.doc->isLayoutEnabled())
        f.doc->setLayoutEnabled(true);
    return f.doc.get();
}

void ReportDocument::paintPage(QPainter &p, int page)
{
    const double width = m_area.width();
    drawDocument(p, *m_header, QRectF(0, 0, width, m_headerHeight));
    for (const Slice &s : m_pages.at(page - 1)) {
        p.save();
        p.translate(0, m_headerHeight + s.at - s.from);
        drawSource(p, s.source, s.from, s.to);
        p.restore();
    }
    if (m_footerHeight > 0 && m_report.footer) {
        const QTextDocument *footer = footerOf(page, m_done && !m_openEnded ? pageCount() : 0);
        p.save();
        p.translate(0, m_area.height() - footer->size().height());
        drawDocument(p, *footer, QRectF(0, 0, width, footer->size().height()));
        p.restore();
    }
    // A long report keeps only the runs of the pages still to come.
    if (m_rowsLaidOut > keptRows) {
        for (const Slice &s : m_pages.at(page - 1))
            if (m_sources.at(s.source).lastPage <= page - 1)
                release(s.source);
    }
}

int ReportDocument::paint(QPagedPaintDevice &device)
{
    keepLargeBuffers();
    layOut(device);
    const int pages = pageCount();

    // The pages of the range the device is given (a printer's, as the user
    // chose it), else all.
    std::vector<int> chosen;
    QPageRanges ranges = device.pageRanges();
    if (const auto *printer = dynamic_cast<const QPrinter *>(&device); printer && printer->printRange() != QPrinter::PageRange)
        ranges = QPageRanges();
    for (int page = 1; page <= pages; ++page)
        if (ranges.isEmpty() || ranges.contains(page))
            chosen.push_back(page);
    if (chosen.empty())
        return 0;

    QPainter p;
    if (!p.begin(&device))
        return 0;
    // The layout's units to the device's: the same page at its resolution.
    p.scale(double(device.logicalDpiX()) / layoutDpi, double(device.logicalDpiY()) / layoutDpi);
    bool painted = true;
    for (size_t i = 0; i < chosen.size() && painted; ++i) {
        if (i > 0 && !device.newPage())
            painted = false;
        else
            paintPage(p, chosen[i]);
    }
    painted = p.end() && painted;
    if (const auto *printer = dynamic_cast<const QPrinter *>(&device))
        painted = painted && printer->printerState() != QPrinter::Error && printer->printerState() != QPrinter::Aborted;
    return painted ? pages : 0;
}

} // namespace lumerak
