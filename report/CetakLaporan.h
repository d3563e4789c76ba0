// CetakLaporan: the one way every print of the program reaches the user. It
// reads the report's rows with the caller's query, fills the report's template
// for the user's language with the rows, the parameters and the four company
// header lines, and shows the result in a maximised print preview titled with
// the window title. Print, page set-up and PDF export are offered only when the
// window that launched the report holds the print right.
//   ReportRequest r; r.reportName = "Cabang"; r.sql = "SELECT * FROM Cabang ORDER BY KodeCabang";
//   r.windowTitle = "Company Branch"; r.printRight = rights.print;
//   CetakLaporan::launch(db, r, this);
//
// Memory and speed: a layout keeps only where each page's bands lie; past `keptRows` rows a run's
// document is let go once placed and laid out again when its page is painted, and pages go to the
// device one by one, so a long report holds about a page of laid-out text. `layOutPages(device, n)`
// lays out only as far as page n: the preview (`CetakLaporan::preview`) shows the first page at
// once (its footer without the page count), lays the rest out a few pages at a time from the event
// loop and then shows every page. `CetakLaporan::launch(db, ...)` reads the rows a part at a time
// (`ReportRowSource`): a request ordered by its keys (`ReportRequest::orderBy`; the stock card by
// product and key) its first rows with a statement of their own (a page or two, `LIMIT`) and the
// rest with one statement after the last of them (`PagedQuery::pageStatement`, read through
// `Db::openRows`; a statement after a key still reads and orders the whole period, so the rest is
// not cut into more), as the embedded engine's driver reads a statement's whole result when it runs
// whenever values are bound (its `StepAPI=1` steps only statements without parameters, so the data
// source keeps 0); any other request as one statement read a part at a time. Once more than the
// first 250 are there and they come in the order the report prints them (its gathered groups
// already together), the first whole groups are filled and laid out (`setOpenEnded`: no page count)
// and the preview shows their complete pages at once (the same pages as the whole report's: a
// page's layout depends only on what comes before it); the other rows are read 4,000 at a time from
// the event loop, the whole report is filled on a thread of its own (`PendingFill`), and its pages
// then take the first ones' place, the page shown kept. Print and PDF export read and fill what is
// left first (`PreviewHolder::finish`); `previewComplete` tells when the preview holds every page.
// `QPrintPreviewWidget` keeps a recorded picture of every page it is given, so the preview is given
// blank sheets: `PreviewHolder` (an event filter on the view) paints each page in sight from the
// layout over its sheet after the view has painted, on an image of the layout's resolution scaled
// to the view, the last three pages kept for scrolling; a preview
// holds the layout, not the report's pages. The stock card's query orders its rows by product and
// key, as the card prints them. Plain rows are shaped once per text (`ShapedTexts`, kept for the
// report's device: a text's glyphs are laid out when it is first drawn and drawn again from that
// shape; texts used often stay, the rest are let go in batches of `kept`; a PDF page, file or
// printer, is handed a cell's kept glyph runs, the preview the text line, which it records as
// text); laying rows out measures only a text whose characters' widths may not fit its column, and
// the fill puts into a group's or a total's template context only the values some template of the
// report names (by word), so the template engine copies less. `ReportDocument::keepLargeBuffers()`
// (called by the fill and the paint) makes the C library serve blocks up to 32 MB from the heap and
// keep them: Qt's PDF writer takes two 16 MB buffers per page, which otherwise cost a fresh memory
// mapping each. `bench/bench_report` measures it. `core/HeapPages::serveHeapInLargePages(argv)`,
// first in the program's `main` and in `bench_report`'s, starts the program once more with the C
// library's `glibc.malloc.hugetlb=1` (read only at start; marked by `LUMERAK_HEAP_SET`, a user's
// own setting stands, skipped under valgrind): the heap is faulted in 2 MB pages, which on a
// virtual machine halves the time to a long report's first page. `Formats::amount` writes its
// digits with one `printf` into a buffer and keeps the locale's separators per thread.
#pragma once

#include "report/ReportRequest.h"

#include <QString>
#include <memory>

class QPrintPreviewDialog;
class QWidget;

namespace lumerak {

class AppState;
class Db;
class ReportDocument;
class ReportRows;

class CetakLaporan {
public:
    // What every launch of the signed-in user shares: the language, the report
    // folder and the four header lines of the signed-in company or branch,
    // with the print right of the window that launches.
    static ReportRequest defaultsFor(const AppState &state, bool printRight);

    // Reads, fills and shows the preview; returns once the preview is on screen.
    // A long report shows its first pages as soon as its first rows fill them
    // (rows that come in the order the report prints them); the other rows are
    // read and filled behind the preview, which then shows every page. Print
    // and PDF export wait for that. The preview's Print asks for the printer
    // (or a file) and the pages (as many as the report has) in the print
    // dialog and prints the whole report, page for page the pages Export PDF
    // writes, whatever the printer's resolution; the preview then closes. A
    // print that does not go out (a file that cannot be written, the
    // system's reason given; a printer in error; a range past the report's
    // end) is told in the window's language, and the preview stays. The report
    // takes the moment it is printed at once, here (ReportRequest::printedAt,
    // unless the caller gave one): every page of the preview, its print and
    // its PDF show it.
    // The preview lives on by itself (it is deleted when the user closes it).
    // Throws DbError when the query fails and ReportError when the report has
    // no usable template; the caller's print handler shows the text.
    static QPrintPreviewDialog *launch(Db &db, const ReportRequest &request, QWidget *parent = nullptr);
    // launch() for a screen's Print command: a failure (no usable template, the
    // query failing) is told in a critical box titled with the program's name.
    // Returns the preview, or nullptr after telling the failure.
    static QPrintPreviewDialog *launchOrTell(Db &db, const ReportRequest &request, QWidget *parent = nullptr);
    // The same with rows already read.
    static QPrintPreviewDialog *launch(const ReportRows &rows, const ReportRequest &request, QWidget *parent = nullptr);

    // The same report written to a PDF file without any window. Returns the
    // number of pages. Throws as launch() does, and ReportError when the file
    // cannot be written.
    static int renderToPdf(Db &db, const ReportRequest &request, const QString &path);
    static int renderToPdf(const ReportRows &rows, const ReportRequest &request, const QString &path);

    // Fills the report's template with rows already read.
    static std::shared_ptr<ReportDocument> prepare(const ReportRows &rows, const ReportRequest &request);

    // Shows a filled report in the preview: its first page at once, the
    // others as they are laid out.
    static QPrintPreviewDialog *preview(std::shared_ptr<ReportDocument> doc, const ReportRequest &request,
                                        QWidget *parent = nullptr);

    // Whether an open preview shows the whole report: every row read and
    // filled, every page laid out (a long report shows its first pages before).
    static bool previewComplete(const QPrintPreviewDialog *preview);

    // Object names of the preview actions that the print right governs.
    static const char *const printActionName;
    static const char *const pageSetupActionName;
    static const char *const exportPdfActionName;
    static const char *const closeActionName;
};

} // namespace lumerak
