// ReportDocument: a filled report laid out on pages: the company header and
// report title at the top of every page, the body flowing from page to page,
// the footer with the page number at the foot. The same pages go to the
// preview, to a printer and to a PDF file.
//
// The body is laid out a slice at a time: running text as it stands, a table
// in runs of rows, each run its own small text document. Pages are then filled
// row by row, a table's heading repeated at the top of each page it runs on.
// Laying a long table out whole would cost time that grows with every row
// added to the same document; in runs it stays in step with the rows.
#pragma once

#include "report/ReportRenderer.h"

#include <QSizeF>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace lumerak {

struct ReportBodyPart;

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
    int pageCount() const { return int(m_pages.size()); }

    // Rows of a table laid out together in one run.
    static constexpr int rowsPerRun = 64;

private:
    // One laid-out document of the body and the places where a page may end
    // inside it (its top first, its bottom last).
    struct Piece {
        std::unique_ptr<QTextDocument> doc;
        std::vector<double> breaks;
        std::vector<double> lines; // gaps between its lines, found when a band must be cut
        int table = -1; // the table whose heading it repeats; -1 for running text
    };
    // A table's heading, printed at the top of each page the table runs on.
    struct Head {
        std::unique_ptr<QTextDocument> doc; // null when the table has none to repeat
        double from = 0, to = 0;
    };
    // A band of a piece (from..to in its own coordinates) placed on a page at y.
    struct Slice {
        const QTextDocument *doc = nullptr;
        double from = 0, to = 0, at = 0;
    };

    void addFlow(const QString &html, QPagedPaintDevice &device, double width);
    void addTable(const ReportBodyPart &part, QPagedPaintDevice &device, double width, double bodyHeight);
    void paginate(double bodyHeight);

    RenderedReport m_report;
    std::unique_ptr<QTextDocument> m_header;
    std::vector<Piece> m_pieces;
    std::vector<Head> m_heads; // per table
    std::vector<std::vector<Slice>> m_pages;
    QSizeF m_laidOutFor;
    int m_laidOutDpi = 0;
    bool m_laidOut = false;
    double m_headerHeight = 0;
    double m_footerHeight = 0;
    double m_gap = 0;
};

} // namespace lumerak
