// ReportDocument: a filled report laid out on pages: the company header, the
// report title and its period at the top of every page, the body flowing from
// page to page, the footer with the page number at the foot. The same pages go
// to the preview, to a printer and to a PDF file.
//
// The body is laid out a slice at a time (ReportBody cuts it): running text as
// it stands, a table in runs of at least 64 rows (a run ends before a group),
// each run its own small text document with the column widths settled once.
// Pages are filled row by row, a table's heading repeated at the top of each
// page it runs on. A group of rows (a row marked data-group="head" and the
// rows up to the next such row) is kept on one page where it fits; one that
// does not fit goes on with its heading repeated, marked "(continued)", and a
// heading never stands alone at the foot of a page. A table wrapped in another
// element, or with markup between its rows, is laid out whole.
//
// A long report holds on to few laid-out runs: once placed on its pages a run
// is let go and laid out again when its page is painted, so memory stays in
// step with a page, not with the report. Pages are painted and handed to the
// device one by one. The layout can also be taken a few pages at a time
// (layOutPages), so a preview shows its first page before the rest is laid
// out.
#pragma once

#include "report/PlainTable.h"
#include "report/ReportBody.h"
#include "report/ReportRenderer.h"

#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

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

    // The resolution the report is laid out at, whatever device it goes to
    // (a PDF file, a printer of any resolution, the preview): the layout
    // depends only on the device's page (its size, orientation and margins),
    // so every device gets the same lines on the same pages, painted scaled.
    static constexpr int layoutDpi = 600;

    // Sets the paper's orientation and margins the report asks for.
    void setUpPage(QPagedPaintDevice &device) const;
    // Lays the report out for the device's page and paints the pages one
    // after the other, scaled to the device's resolution (only the pages of
    // the range the device is given, a printer's range the user chose).
    // Returns the number of pages of the whole report; 0 when nothing went to
    // the device: it would not start (a file that cannot be written, a
    // printer in error), it failed on the way, or the range holds none of
    // the report's pages.
    int paint(QPagedPaintDevice &device);
    // Lays the whole report out for the device's page without painting;
    // returns the number of pages.
    int layOut(QPagedPaintDevice &device);
    // Lays out until at least `pages` pages are complete or the report ends.
    // True when the whole report is laid out.
    bool layOutPages(QPagedPaintDevice &device, int pages);
    bool isLaidOut() const { return m_done; }
    // Whether the pages laid out so far are laid out for this device's page.
    bool laidOutFor(const QPagedPaintDevice &device) const;
    // More rows follow the ones filled in (a report still being read): no page
    // count is printed, and the last page laid out may not be complete.
    void setOpenEnded(bool more) { m_openEnded = more; }
    // Pages laid out so far (the whole report once isLaidOut()).
    int pageCount() const { return int(m_pages.size()); }
    // Paints one page (1-based) of the layout with the painter at the page's
    // top left, in units of layoutDpi (the caller scales the painter to its
    // device). The footer gives the page count once it is known.
    void paintPage(QPainter &painter, int page);

    // Large blocks of memory (up to 32 MB) are taken from the heap and kept
    // there once freed, for the rest of the program. The PDF writer behind
    // QPdfWriter and QPrinter takes two buffers of some sixteen megabytes for
    // every page it finishes, and a long report's text is that large too;
    // served from fresh memory mappings, as the C library does with blocks
    // that large, each costs a mapping, its page faults and its removal: a
    // third of the time of a long report. Kept on the heap, the same memory
    // serves every page.
    static void keepLargeBuffers();

    // Rows of a table laid out together in one run, at the least.
    static constexpr int rowsPerRun = 64;
    // Rows whose laid-out runs are kept after they are placed; a longer report
    // lays its runs out again when it paints them.
    static constexpr int keptRows = 1500;

private:
    // Something laid out on its own: running text, a table's heading, a run of
    // its rows, or the heading of a group that goes on from the page before.
    struct Source {
        enum Kind { Flow, Head, Run, Continued };
        Kind kind = Flow;
        int part = -1;
        int from = 0, to = 0; // Run, Continued: rows [from, to) of the part
        std::unique_ptr<QTextDocument> doc;
        std::unique_ptr<PlainRun> plain; // plain rows drawn straight, in place of doc
        signed char plainState = 0;      // 0: not yet tried; 1: plain; -1: rich text
        int lastPage = -1;    // last page that shows a band of it
        double top = 0, bottom = 0; // Head, Continued: the printed band
    };
    // A band of a source placed on a page at y.
    struct Slice {
        int source = -1;
        double from = 0, to = 0, at = 0;
    };
    struct TableInfo {
        QString widthRow;              // the unprinted row that carries the column widths
        int head = -1;                 // source of the repeated heading; -1 for none
        std::vector<char> blockStart;  // per row: a group starts here
        std::vector<int> headRows;     // per row that starts a group: its heading rows
        std::vector<double> edges;     // column edges when its rows may be drawn plain
        double padding = 0;            // its cell padding, CSS pixels
    };

    struct LayoutDevice;
    void reset(const QPagedPaintDevice &device);
    const QTextDocument *footerOf(int page, int pages);
    bool advance();
    QString htmlOf(const Source &s) const;
    QTextDocument &docOf(int source);
    // Lays a source out (plain where it can) and gives where a page may end
    // in it; `starts` receives the row each band starts with (run rows from 1).
    std::vector<double> breaksOf(int source, std::vector<int> *starts = nullptr);
    void drawSource(QPainter &p, int source, double from, double to);
    bool prepare(int source); // true when the source is drawn plain
    int addSource(Source s);
    void startTable(int part);
    void placeFlow(int source);
    void placeRun(int source);
    void newPage();
    void place(int source, double from, double to);
    double headHeight(int table) const;
    void showHead(int table);
    void showContinued();
    int continuedSource();
    void release(int source);

    RenderedReport m_report;
    QList<ReportBodyPart> m_parts;
    std::vector<TableInfo> m_tables; // per part
    std::vector<Source> m_sources;
    std::vector<std::vector<Slice>> m_pages;
    std::unique_ptr<QTextDocument> m_header;
    // The footer in its two forms: without the page count (0) and with it (1).
    struct FooterForm {
        struct Number {
            int at = 0, length = 0; // where it stands in the text
            bool count = false;     // the page count, else the page number
        };
        bool tried = false, marked = false;
        bool blank = true; // the last footer's markup is only blanks
        QString html;      // the markup with the marks
        std::unique_ptr<QTextDocument> doc;
        std::vector<Number> numbers;
    };
    FooterForm m_footerForms[2];
    std::unique_ptr<QTextDocument> m_footerOwn; // a page's footer that the forms do not serve
    std::shared_ptr<ShapedTexts> m_shapes; // of the plain cells, for the device laid out for
    std::unique_ptr<LayoutDevice> m_layoutDevice; // the page laid out for, at layoutDpi
    QPaintDevice *m_device = nullptr;              // its device, which the layout measures with
    QSizeF m_area;
    int m_dpi = 0;
    double m_headerHeight = 0, m_footerHeight = 0, m_gap = 0, m_bodyHeight = 0;

    // Where the layout stands.
    bool m_started = false;
    bool m_done = false;
    bool m_openEnded = false;
    int m_part = 0;          // next part to lay out
    int m_row = -1;          // next row of a table part; -1 before the table starts
    double m_y = 0;          // filled height of the last page
    int m_headOn = -1;       // the table whose heading the last page shows
    int m_rowsLaidOut = 0;
    // The group being placed: its part, heading rows and the page it began on.
    int m_blockPart = -1, m_blockFrom = 0, m_blockTo = 0, m_blockPage = -1;
    bool m_blockHeadOnPage = false;
    std::vector<std::pair<long long, int>> m_continued; // (part << 32 | first row) -> source
};

} // namespace lumerak
