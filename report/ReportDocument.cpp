#include "report/ReportDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

namespace lumerak {

namespace {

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
    doc->setHtml(html);
    doc->setTextWidth(width);
    return doc;
}

void drawDocument(QPainter &p, QTextDocument &doc, const QRectF &clip)
{
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = clip;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    doc.documentLayout()->draw(&p, ctx);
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

int ReportDocument::layOut(QPagedPaintDevice &device)
{
    const QSizeF area(device.width(), device.height());
    const int dpi = device.logicalDpiY();
    if (m_body && area == m_laidOutFor && dpi == m_laidOutDpi)
        return m_pages;
    m_laidOutFor = area;
    m_laidOutDpi = dpi;
    m_gap = dpi * 0.08; // about 2 mm between header, body and footer

    m_header = makeDocument(m_report.header, &device, area.width(), m_report.fontSize);
    m_headerHeight = m_report.header.trimmed().isEmpty() ? 0 : m_header->size().height() + m_gap;

    // The footer's height does not depend on the page number; measure it once.
    const QString sampleFooter = m_report.footer ? m_report.footer(1, 1) : QString();
    auto footer = makeDocument(sampleFooter, &device, area.width(), m_report.fontSize);
    m_footerHeight = sampleFooter.trimmed().isEmpty() ? 0 : footer->size().height() + m_gap;

    m_body = makeDocument(m_report.body, &device, area.width(), m_report.fontSize);
    const double bodyHeight = std::max(area.height() - m_headerHeight - m_footerHeight, area.height() / 4);
    m_body->setPageSize(QSizeF(area.width(), bodyHeight));
    m_pages = std::max(1, m_body->pageCount());
    return m_pages;
}

int ReportDocument::paint(QPagedPaintDevice &device)
{
    layOut(device);
    const double width = m_laidOutFor.width();
    const double bodyHeight = m_body->pageSize().height();

    int first = 1, last = m_pages;
    if (auto *printer = dynamic_cast<QPrinter *>(&device)) {
        if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
            first = std::max(1, printer->fromPage());
            last = std::min(m_pages, printer->toPage() > 0 ? printer->toPage() : m_pages);
        }
    }

    QPainter p(&device);
    for (int page = first; page <= last; ++page) {
        if (page > first)
            device.newPage();
        drawDocument(p, *m_header, QRectF(0, 0, width, m_headerHeight));

        p.save();
        p.translate(0, m_headerHeight - (page - 1) * bodyHeight);
        drawDocument(p, *m_body, QRectF(0, (page - 1) * bodyHeight, width, bodyHeight));
        p.restore();

        if (m_footerHeight > 0 && m_report.footer) {
            auto footer = makeDocument(m_report.footer(page, m_pages), &device, width, m_report.fontSize);
            p.save();
            p.translate(0, m_laidOutFor.height() - footer->size().height());
            drawDocument(p, *footer, QRectF(0, 0, width, footer->size().height()));
            p.restore();
        }
    }
    p.end();
    return m_pages;
}

} // namespace lumerak
