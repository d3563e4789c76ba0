// CetakLaporan: the one way every print of the program reaches the user. It
// reads the report's rows with the caller's query, fills the report's template
// for the user's language with the rows, the parameters and the four company
// header lines, and shows the result in a maximised print preview titled with
// the window title. Print, page set-up and PDF export are offered only when the
// window that launched the report holds the print right. The preview's Print is
// its own command: it prints the whole report through `ReportDocument` once the
// fill has ended, never the preview's own paint. A report is laid out once for
// its page at the export's resolution (`ReportDocument::layoutDpi`) and painted
// scaled on any device, so Print gives Export's pages; a print that does not go
// out (a file that cannot be written, a printer in error, pages past the end) is
// told and the preview stays open. Print and Export PDF tell a file they cannot
// write in the same words (one text, in the window's language, a warning under
// the program's title).
//
// A long report shows its first page at once: the rows are read a part at a
// time (`ReportRowSource`; a request ordered by its keys reads its first rows
// with a statement of their own and the rest after the last of them), the first
// whole groups are filled and laid out and shown (their pages the same as the
// whole report's, a page's layout depending only on what comes before it), the
// other rows are read from the event loop and the whole report is filled on a
// thread of its own (`PendingFill`), its pages then taking the first ones'
// place. Print and PDF export first read and fill what is left
// (`PreviewHolder::finish`); `previewComplete` tells when every page is there.
// The preview is given blank sheets, and `PreviewHolder` paints the pages in
// sight from the layout, so a preview holds the layout, not the pages. A
// layout keeps only where each page's bands lie and lays a page out again when
// it is painted; `bench/bench_report` measures it.
//   ReportRequest r;
//   r.reportName = QStringLiteral("Cabang");
//   r.sql = QStringLiteral("SELECT * FROM Cabang ORDER BY KodeCabang");
//   r.windowTitle = QStringLiteral("Company Branch");
//   r.printRight = rights.print;
//   CetakLaporan::launch(db, r, this);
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
    // cannot be written, its text the preview's for that file.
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
