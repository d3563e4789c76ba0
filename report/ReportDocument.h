// ReportDocument: a filled report laid out on pages: the company header and
// report title at the top of every page, the body flowing from page to page
// (table headings repeated), the footer with the page number at the foot.
// The same pages go to the preview, to a printer and to a PDF file.
#pragma once

#include "report/ReportRenderer.h"

#include <QSizeF>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace lumerak {

class ReportDocument {
public:
    explicit ReportDocument(RenderedReport report);
    ~ReportDocument();
    ReportDocument(const ReportDocument &) = delete;
    ReportDocument &operator=(const ReportDocument &) = delete;

    // Sets the paper's orientation and margins the report asks for.
    void setUpPage(QPagedPaintDevice &device) const;
    // Lays the report out on the device's pages and paints them (for a printer,
    // only the pages of the range the user chose). Returns the number of pages
    // of the whole report.
    int paint(QPagedPaintDevice &device);
    // Lays the report out for the device's page without painting; returns the
    // number of pages. paint() does this itself when the page has changed.
    int layOut(QPagedPaintDevice &device);
    // Number of pages of the last layout.
    int pageCount() const { return m_pages; }

private:

    RenderedReport m_report;
    std::unique_ptr<QTextDocument> m_header;
    std::unique_ptr<QTextDocument> m_body;
    QSizeF m_laidOutFor;
    int m_laidOutDpi = 0;
    double m_headerHeight = 0;
    double m_footerHeight = 0;
    double m_gap = 0;
    int m_pages = 0;
};

} // namespace lumerak
