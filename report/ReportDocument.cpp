#include "report/ReportDocument.h"
#include "report/ReportBody.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <limits>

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

std::unique_ptr<QTextDocument> makeDocument(const QString &html, QPaintDevice *device, double width, double points)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->documentLayout()->setPaintDevice(device);
    doc->setDefaultFont(reportFont(points));
    doc->setDocumentMargin(0);
    doc->setUndoRedoEnabled(false);
    // The width first: the text is then laid out once, as it is read.
    doc->setTextWidth(width);
    doc->setHtml(html);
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

// The column widths of a table as width attributes, one per column: as the
// template gives them when it gives all, else as laid out over the table's
// first rows. Empty when they cannot be told.
QStringList columnWidths(const QTextDocument &sample)
{
    QTextTable *table = firstTable(sample);
    if (!table || table->columns() == 0)
        return {};
    const int cols = table->columns();
    const QList<QTextLength> given = table->format().columnWidthConstraints();
    QStringList out;
    if (given.size() == cols) {
        for (const QTextLength &l : given) {
            if (l.type() == QTextLength::PercentageLength)
                out << QString::number(l.rawValue(), 'f', 3) + QLatin1Char('%');
            else if (l.type() == QTextLength::FixedLength)
                out << QString::number(l.rawValue(), 'f', 3);
            else
                break;
        }
        if (out.size() == cols)
            return out;
        out.clear();
    }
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
// carries the column widths; the run starts below it.
std::vector<double> rowBreaks(const QTextDocument &doc)
{
    QTextTable *table = firstTable(doc);
    if (!table)
        return lineGaps(doc);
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
    for (int r = 1; r < rows; ++r) {
        if (spannedInto[r] || top[r] == kInf)
            continue;
        const double above = bottom[r - 1] == -kInf ? top[r] : bottom[r - 1];
        const double at = (above + top[r]) / 2;
        if (breaks.empty() || at > breaks.back())
            breaks.push_back(at);
    }
    const double end = layout->frameBoundingRect(table).bottom();
    if (breaks.empty())
        breaks.push_back(0);
    if (end > breaks.back())
        breaks.push_back(end);
    else
        breaks.push_back(breaks.back());
    return breaks;
}

} // namespace

ReportDocument::ReportDocument(RenderedReport report) : m_report(std::move(report)) {}

ReportDocument::~ReportDocument() = default;

void ReportDocument::setUpPage(QPagedPaintDevice &device) const
{
    device.setPageOrientation(m_report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    const double m = m_report.marginMm;
    device.setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Millimeter);
}

void ReportDocument::addFlow(const QString &html, QPagedPaintDevice &device, double width)
{
    Piece piece;
    piece.doc = makeDocument(html, &device, width, m_report.fontSize);
    piece.breaks = lineGaps(*piece.doc);
    m_pieces.push_back(std::move(piece));
}

void ReportDocument::addTable(const ReportBodyPart &part, QPagedPaintDevice &device, double width, double bodyHeight)
{
    if (part.rows.isEmpty()) {
        addFlow(part.tableHtml(0, -1, true), device, width);
        return;
    }
    // Every run must lay its columns out alike: the widths are settled once,
    // on the heading and the first rows, and handed to each run in a row of
    // empty cells that is laid out but never printed.
    const auto sample = makeDocument(part.tableHtml(0, rowsPerRun, true), &device, width, m_report.fontSize);
    const QStringList widths = columnWidths(*sample);
    if (widths.isEmpty()) {
        addFlow(part.tableHtml(0, -1, true), device, width);
        return;
    }
    QString widthRow = QStringLiteral("<tr>");
    for (const QString &w : widths)
        widthRow += QStringLiteral("<td width=\"%1\"></td>").arg(w);
    widthRow += QStringLiteral("</tr>");

    const int table = int(m_heads.size());
    m_heads.emplace_back();
    if (!part.head.isEmpty()) {
        Head head;
        head.doc = makeDocument(part.open + widthRow + part.head + part.close, &device, width, m_report.fontSize);
        // Only the heading's own rows are printed, below the widths row.
        const std::vector<double> b = rowBreaks(*head.doc);
        head.from = b.front();
        head.to = b.back();
        if (head.to - head.from <= bodyHeight / 2) {
            m_heads.back() = std::move(head);
        } else {
            // A heading taller than half a page is printed once, not on every page.
            Piece once;
            once.breaks = {head.from, head.to};
            once.doc = std::move(head.doc);
            m_pieces.push_back(std::move(once));
        }
    }
    for (int from = 0; from < part.rows.size(); from += rowsPerRun) {
        QString html = part.open + widthRow;
        const int to = std::min(int(part.rows.size()), from + rowsPerRun);
        for (int r = from; r < to; ++r)
            html += part.rows.at(r);
        html += part.close;
        Piece piece;
        piece.doc = makeDocument(html, &device, width, m_report.fontSize);
        piece.breaks = rowBreaks(*piece.doc);
        piece.table = table;
        m_pieces.push_back(std::move(piece));
    }
}

int ReportDocument::layOut(QPagedPaintDevice &device)
{
    const QSizeF area(device.width(), device.height());
    const int dpi = device.logicalDpiY();
    if (m_laidOut && area == m_laidOutFor && dpi == m_laidOutDpi)
        return pageCount();
    m_laidOutFor = area;
    m_laidOutDpi = dpi;
    m_gap = dpi * 0.08; // about 2 mm between header, body and footer

    m_header = makeDocument(m_report.header, &device, area.width(), m_report.fontSize);
    m_headerHeight = m_report.header.trimmed().isEmpty() ? 0 : m_header->size().height() + m_gap;

    // The footer's height does not depend on the page number; measure it once.
    const QString sampleFooter = m_report.footer ? m_report.footer(1, 1) : QString();
    auto footer = makeDocument(sampleFooter, &device, area.width(), m_report.fontSize);
    m_footerHeight = sampleFooter.trimmed().isEmpty() ? 0 : footer->size().height() + m_gap;

    const double bodyHeight = std::max(area.height() - m_headerHeight - m_footerHeight, area.height() / 4);
    m_pieces.clear();
    m_heads.clear();
    for (const ReportBodyPart &part : splitReportBody(m_report.body)) {
        if (part.kind == ReportBodyPart::Table)
            addTable(part, device, area.width(), bodyHeight);
        else
            addFlow(part.html, device, area.width());
    }
    paginate(bodyHeight);
    m_laidOut = true;
    return pageCount();
}

void ReportDocument::paginate(double bodyHeight)
{
    constexpr double slack = 0.5; // device units a band may overrun by rounding

    m_pages.assign(1, {});
    double y = 0;
    int headOn = -1; // the table whose heading this page shows
    auto newPage = [&] {
        m_pages.emplace_back();
        y = 0;
        headOn = -1;
    };
    auto place = [&](const QTextDocument *doc, double from, double to) {
        auto &page = m_pages.back();
        if (!page.empty()) {
            Slice &last = page.back();
            if (last.doc == doc && std::abs(last.to - from) < 0.01 && std::abs(last.at + (last.to - last.from) - y) < 0.01) {
                last.to = to;
                y += to - from;
                return;
            }
        }
        page.push_back(Slice{doc, from, to, y});
        y += to - from;
    };
    auto headHeight = [&](int table) {
        return table >= 0 && headOn != table && m_heads[table].doc ? m_heads[table].to - m_heads[table].from : 0.0;
    };
    auto showHead = [&](int table) {
        if (table < 0 || headOn == table)
            return;
        headOn = table;
        if (const Head &h = m_heads[table]; h.doc)
            place(h.doc.get(), h.from, h.to);
    };

    for (Piece &piece : m_pieces) {
        const int table = piece.table;
        for (size_t b = 0; b + 1 < piece.breaks.size(); ++b) {
            double from = piece.breaks[b];
            const double to = piece.breaks[b + 1];
            if (y > 0 && y + headHeight(table) + (to - from) > bodyHeight + slack)
                newPage();
            showHead(table);
            // A band taller than the rest of an empty page (a row with a very
            // long cell) is cut between two lines, or where the page ends when
            // a single line is taller than that.
            while (to - from > bodyHeight - y + slack) {
                const double room = bodyHeight - y;
                if (piece.lines.empty())
                    piece.lines = lineGaps(*piece.doc);
                double cut = from + room;
                auto it = std::upper_bound(piece.lines.begin(), piece.lines.end(), cut);
                if (it != piece.lines.begin() && *std::prev(it) > from + 1)
                    cut = *std::prev(it);
                if (cut > from + 1) {
                    place(piece.doc.get(), from, cut);
                    from = cut;
                }
                newPage();
                showHead(table);
            }
            place(piece.doc.get(), from, to);
        }
    }
}

int ReportDocument::paint(QPagedPaintDevice &device)
{
    layOut(device);
    const double width = m_laidOutFor.width();
    const int pages = pageCount();

    int first = 1, last = pages;
    if (auto *printer = dynamic_cast<QPrinter *>(&device)) {
        if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
            first = std::max(1, printer->fromPage());
            last = std::min(pages, printer->toPage() > 0 ? printer->toPage() : pages);
        }
    }

    QPainter p(&device);
    for (int page = first; page <= last; ++page) {
        if (page > first)
            device.newPage();
        drawDocument(p, *m_header, QRectF(0, 0, width, m_headerHeight));

        for (const Slice &s : m_pages[page - 1]) {
            p.save();
            p.translate(0, m_headerHeight + s.at - s.from);
            const QRectF band(0, s.from, width, s.to - s.from);
            p.setClipRect(band);
            drawDocument(p, *s.doc, band);
            p.restore();
        }

        if (m_footerHeight > 0 && m_report.footer) {
            auto footer = makeDocument(m_report.footer(page, pages), &device, width, m_report.fontSize);
            p.save();
            p.translate(0, m_laidOutFor.height() - footer->size().height());
            drawDocument(p, *footer, QRectF(0, 0, width, footer->size().height()));
            p.restore();
        }
    }
    p.end();
    return pages;
}

} // namespace lumerak
