#include "report/CetakLaporan.h"
#include "report/ReportDocument.h"
#include "report/ReportError.h"
#include "report/ReportRenderer.h"
#include "report/ReportRows.h"
#include "report/ReportTemplate.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/Prompter.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <QStyle>
#include <QToolBar>

namespace lumerak {

const char *const CetakLaporan::printActionName = "reportPrint";
const char *const CetakLaporan::pageSetupActionName = "reportPageSetup";
const char *const CetakLaporan::exportPdfActionName = "reportExportPdf";
const char *const CetakLaporan::closeActionName = "previewClose";

namespace {

// The hourglass while rows are read and pages laid out.
class WaitCursor {
public:
    WaitCursor() { if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) { QGuiApplication::setOverrideCursor(Qt::WaitCursor); m_on = true; } }
    ~WaitCursor() { if (m_on) QGuiApplication::restoreOverrideCursor(); }
private:
    bool m_on = false;
};

void writePdf(ReportDocument &doc, const QString &path, const QString &title, int *pages)
{
    // QPdfWriter does not report a file it cannot create; check first.
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("The file %1 cannot be written: %2").arg(path, probe.errorString()));
    probe.close();
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QCoreApplication::applicationName());
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(600);
    doc.setUpPage(writer);
    const int n = doc.paint(writer);
    if (pages)
        *pages = n;
}

// Keeps what the preview paints from for as long as the preview is open.
// The preview first shows the pages laid out by then, at least the first; the
// rest is laid out a few pages at a time while the user reads, and the
// preview then shows every page.
class PreviewHolder : public QObject {
public:
    PreviewHolder(std::shared_ptr<ReportDocument> doc, QObject *parent)
        : QObject(parent), document(std::move(doc)), printer(QPrinter::HighResolution) {}
    std::shared_ptr<ReportDocument> document;
    QPrinter printer;
    bool firstShow = true;
    QTimer *rest = nullptr;

    void paint(QPrinter *target)
    {
        if (!firstShow || target != &printer || document->layOutPages(printer, 1)) {
            // A print, or the pages once all are laid out: the whole report.
            if (rest)
                rest->stop();
            document->paint(*target);
            return;
        }
        firstShow = false;
        QPainter p(target);
        const int ready = std::max(1, document->pageCount() - 1);
        for (int page = 1; page <= ready; ++page) {
            if (page > 1)
                target->newPage();
            document->paintPage(p, page);
        }
        p.end();
        rest = new QTimer(this);
        rest->setInterval(0);
        connect(rest, &QTimer::timeout, this, [this] {
            if (!document->layOutPages(printer, document->pageCount() + 8))
                return;
            rest->stop();
            if (auto *preview = parent() ? parent()->findChild<QPrintPreviewWidget *>() : nullptr)
                preview->updatePreview();
        });
        rest->start();
    }
};

// Ties the preview's own print and page set-up to the print right and adds
// the PDF export next to them.
void governPrinting(QPrintPreviewDialog *dlg, PreviewHolder *holder, const ReportRequest &request)
{
    const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    const QString setupText = QCoreApplication::translate("QPrintPreviewDialog", "Page setup");
    QToolBar *bar = dlg->findChild<QToolBar *>();
    const auto actions = dlg->findChildren<QAction *>();
    for (QAction *a : actions) {
        const QString text = a->text().remove(QLatin1Char('&'));
        if (text == printText)
            a->setObjectName(QLatin1String(CetakLaporan::printActionName));
        else if (text == setupText)
            a->setObjectName(QLatin1String(CetakLaporan::pageSetupActionName));
    }

    QAction *exportPdf = new QAction(QCoreApplication::translate("lumerak::CetakLaporan", "Export PDF"), dlg);
    exportPdf->setObjectName(QLatin1String(CetakLaporan::exportPdfActionName));
    exportPdf->setIcon(dlg->style()->standardIcon(QStyle::SP_DialogSaveButton));
    if (bar)
        bar->addAction(exportPdf);
    const QString title = request.windowTitle;
    QObject::connect(exportPdf, &QAction::triggered, dlg, [dlg, holder, title] {
        if (!holder->document)
            return;
        QString suggested = title.trimmed().isEmpty() ? QStringLiteral("report") : title.trimmed();
        const QString path = QFileDialog::getSaveFileName(dlg, QCoreApplication::translate("lumerak::CetakLaporan", "Export PDF"),
                                                          suggested + QStringLiteral(".pdf"),
                                                          QStringLiteral("PDF (*.pdf)"));
        if (path.isEmpty())
            return;
        try {
            writePdf(*holder->document, path, title, nullptr);
        } catch (const ReportError &e) {
            Prompter::get().tell(e.text(), QString(), Prompter::Information);
        }
    });

    // Besides Escape, the preview closes from its own toolbar.
    auto *closePreview = new QAction(AppState::instance().indonesian() ? QStringLiteral("&Tutup") : QStringLiteral("&Close"), dlg);
    closePreview->setObjectName(QLatin1String(CetakLaporan::closeActionName));
    closePreview->setIcon(dlg->style()->standardIcon(QStyle::SP_DialogCloseButton));
    if (bar) {
        bar->addSeparator();
        bar->addAction(closePreview);
    }
    QObject::connect(closePreview, &QAction::triggered, dlg, &QDialog::close);

    // A window without the print right gets a preview to read, not to print from.
    for (const char *name : {CetakLaporan::printActionName, CetakLaporan::pageSetupActionName,
                             CetakLaporan::exportPdfActionName}) {
        if (QAction *a = dlg->findChild<QAction *>(QLatin1String(name))) {
            a->setEnabled(request.printRight);
            a->setVisible(request.printRight);
        }
    }
}

} // namespace

ReportRequest CetakLaporan::defaultsFor(const AppState &state, bool printRight)
{
    ReportRequest r;
    r.language = state.Bahasa;
    r.reportFolder = state.FolderReport;
    r.judul = ReportRequest::headerLines(state.HeaderNamaPerusahaan, state.HeaderAlamat1, state.HeaderAlamat2,
                                         state.HeaderKota, state.HeaderZip, state.HeaderPhone, state.HeaderFax);
    r.printRight = printRight;
    return r;
}

std::shared_ptr<ReportDocument> CetakLaporan::prepare(const ReportRows &rows, const ReportRequest &request)
{
    const ReportTemplate tmpl = ReportTemplate::load(request.reportName, request.language, request.reportFolder);
    return std::make_shared<ReportDocument>(ReportRenderer::render(tmpl, rows, request));
}

QPrintPreviewDialog *CetakLaporan::launch(Db &db, const ReportRequest &request, QWidget *parent)
{
    std::shared_ptr<ReportDocument> doc;
    {
        WaitCursor wait;
        // Every launch starts afresh: nothing of an earlier print is carried over.
        const ReportRows rows = ReportRows::fromQuery(db, request.sql, request.values);
        doc = prepare(rows, request);
    }
    return preview(doc, request, parent);
}

QPrintPreviewDialog *CetakLaporan::launchOrTell(Db &db, const ReportRequest &request, QWidget *parent)
{
    QString failure;
    try {
        return launch(db, request, parent);
    } catch (const ReportError &e) {
        failure = e.text();
    } catch (const DbError &e) {
        failure = e.text();
    }
    Prompter::get().tell(failure, AppState::instance().NamaAplikasi, Prompter::Critical);
    return nullptr;
}

QPrintPreviewDialog *CetakLaporan::launch(const ReportRows &rows, const ReportRequest &request, QWidget *parent)
{
    std::shared_ptr<ReportDocument> doc;
    {
        WaitCursor wait;
        doc = prepare(rows, request);
    }
    return preview(doc, request, parent);
}

QPrintPreviewDialog *CetakLaporan::preview(std::shared_ptr<ReportDocument> doc, const ReportRequest &request,
                                           QWidget *parent)
{
    auto *holder = new PreviewHolder(doc, nullptr);
    doc->setUpPage(holder->printer);
    holder->printer.setDocName(request.windowTitle);
    auto *dlg = new QPrintPreviewDialog(&holder->printer, parent);
    holder->setParent(dlg);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowTitle(request.windowTitle);
    QObject::connect(dlg, &QPrintPreviewDialog::paintRequested, holder, [holder](QPrinter *printer) {
        holder->paint(printer);
    });
    governPrinting(dlg, holder, request);
    // Opened whole: most of the main window (or of the screen), the page as wide as the view.
    QWidget *main = parent ? parent->window() : nullptr;
    QSize room = main ? main->size() : QSize();
    if (QScreen *s = main ? main->screen() : QGuiApplication::primaryScreen())
        room = room.isValid() && !room.isEmpty() ? room.boundedTo(s->availableGeometry().size())
                                                 : s->availableGeometry().size();
    if (room.isValid() && !room.isEmpty())
        dlg->resize(std::max(640, room.width() * 9 / 10), std::max(480, room.height() * 9 / 10));
    if (auto *view = dlg->findChild<QPrintPreviewWidget *>())
        view->fitToWidth();
    dlg->setWindowState(dlg->windowState() | Qt::WindowMaximized);
    {
        WaitCursor wait;
        dlg->show();
    }
    if (auto *view = dlg->findChild<QPrintPreviewWidget *>())
        view->fitToWidth();
    return dlg;
}

int CetakLaporan::renderToPdf(Db &db, const ReportRequest &request, const QString &path)
{
    const ReportRows rows = ReportRows::fromQuery(db, request.sql, request.values);
    return renderToPdf(rows, request, path);
}

int CetakLaporan::renderToPdf(const ReportRows &rows, const ReportRequest &request, const QString &path)
{
    std::shared_ptr<ReportDocument> doc = prepare(rows, request);
    int pages = 0;
    writePdf(*doc, path, request.windowTitle, &pages);
    return pages;
}

} // namespace lumerak
