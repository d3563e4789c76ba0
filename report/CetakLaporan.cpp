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
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPaintEvent>
#include <QPointer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QThread>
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

// Why a file cannot be written, in the system's words ("No such file or
// directory", "Permission denied"); empty when it can. A file that was not
// there is not left behind.
QString whyNotWritable(const QString &path)
{
    const bool existed = QFileInfo::exists(path);
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
        return probe.errorString();
    probe.close();
    if (!existed)
        probe.remove();
    return QString();
}

// What the preview tells, in the window's language, when a print did not go
// out: nothing was printed, and why.
QString nothingPrinted(const QString &why)
{
    return AppState::instance().indonesian() ? why + QStringLiteral(" Tidak ada yang dicetak.")
                                             : why + QStringLiteral(" Nothing was printed.");
}

// A print or an export whose file cannot be written, in the window's
// language: the file, the system's reason where it gives one, nothing printed.
QString fileNotWritten(const QString &file, const QString &why)
{
    const bool id = AppState::instance().indonesian();
    if (why.isEmpty())
        return nothingPrinted(id ? QStringLiteral("File %1 tidak dapat ditulis.").arg(file)
                                 : QStringLiteral("The file %1 cannot be written.").arg(file));
    return nothingPrinted(id ? QStringLiteral("File %1 tidak dapat ditulis (%2).").arg(file, why)
                             : QStringLiteral("The file %1 cannot be written (%2).").arg(file, why));
}

// Throws ReportError with fileNotWritten's text when the file cannot be written.
void writePdf(ReportDocument &doc, const QString &path, const QString &title, int *pages)
{
    // QPdfWriter does not report a file it cannot create; check first.
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        throw ReportError(fileNotWritten(path, probe.errorString()));
    probe.close();
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QCoreApplication::applicationName());
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(ReportDocument::layoutDpi);
    doc.setUpPage(writer);
    const int n = doc.paint(writer);
    if (n == 0)
        throw ReportError(fileNotWritten(path, whyNotWritable(path)));
    if (pages)
        *pages = n;
}

// A print to a file: the file the printer writes; empty for a printer.
QString printFile(const QPrinter &printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
}

// The file cannot be written (the system's reason), or the printer took nothing.
QString printFailed(const QPrinter &printer)
{
    const bool id = AppState::instance().indonesian();
    const QString file = printFile(printer);
    if (!file.isEmpty())
        return fileNotWritten(file, whyNotWritable(file));
    const QString name = printer.printerName().isEmpty() ? (id ? QStringLiteral("(tanpa nama)") : QStringLiteral("(no name)"))
                                                         : printer.printerName();
    return nothingPrinted(id ? QStringLiteral("Printer %1 tidak menerima cetakan.").arg(name)
                             : QStringLiteral("The printer %1 did not take the print.").arg(name));
}

void tellNotPrinted(const QString &text)
{
    Prompter::get().tell(text, AppState::instance().NamaAplikasi, Prompter::Warning);
}

// A report whose first pages are shown while its rows are still read: the
// read left open, the rows so far, and the fill of the whole report, run on a
// thread of its own once the last row is in (the fill of a long report takes
// seconds; the user pages through the first pages meanwhile).
struct PendingFill {
    std::unique_ptr<ReportRowSource> reader;
    ReportRows rows;
    ReportTemplate tmpl;
    ReportRequest request;
    QThread *worker = nullptr;
    std::shared_ptr<ReportDocument> filled; // set by the worker
    QString failure;                        // the worker's ReportError

    void fill()
    {
        try {
            filled = std::make_shared<ReportDocument>(ReportRenderer::render(tmpl, rows, request));
        } catch (const ReportError &e) {
            failure = e.text();
        }
    }
};

// Keeps what the preview paints from for as long as the preview is open.
// The preview's pages are blank sheets: what a page shows is painted from the
// laid-out report over the sheets in sight whenever the view paints them, so
// a preview holds the report's layout (where each page's bands lie), never a
// recording of every page.
// The preview first shows the pages laid out by then, at least the first; the
// rest is laid out a few pages at a time while the user reads, and the
// preview then shows every page. A report still being read shows the pages
// its first rows fill; its rows are read a part at a time from the event
// loop, the whole report is filled behind the preview, and its pages then
// take the place of the first ones (the same pages, and those after).
class PreviewHolder : public QObject {
public:
    PreviewHolder(std::shared_ptr<ReportDocument> doc, QObject *parent)
        : QObject(parent), document(std::move(doc)), printer(QPrinter::HighResolution) {}
    ~PreviewHolder() override
    {
        // A fill still running finishes before what it fills goes.
        if (pending && pending->worker) {
            pending->worker->wait();
            delete pending->worker;
        }
    }
    std::shared_ptr<ReportDocument> document;
    QPrinter printer;
    bool firstShow = true;
    QTimer *rest = nullptr;
    int shown = 1; // pages the preview showed before the whole report was laid out
    std::unique_ptr<PendingFill> pending;
    QTimer *reading = nullptr;

    QPrintPreviewWidget *view() const { return parent() ? parent()->findChild<QPrintPreviewWidget *>() : nullptr; }
    QGraphicsView *sheets() const
    {
        QPrintPreviewWidget *v = view();
        return v ? v->findChild<QGraphicsView *>() : nullptr;
    }
    bool painting = false;
    // The last pages painted, each as the view shows it (a few at the most).
    struct ShownPage {
        const ReportDocument *document = nullptr;
        int page = 0;
        QSize onView; // the size of the page's printed area on the view
        QImage image;
    };
    std::vector<ShownPage> shownPages;
    static constexpr size_t keptPictures = 3;

    // A page drawn for the view: on an image of the printer's resolution (so
    // its fonts come out at the size they print), scaled to the view.
    QImage pageImage(int page, const QTransform &onView, const QRect &part)
    {
        QImage image(part.size(), QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = qRound(ReportDocument::layoutDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        const QRect pageRect = printer.pageLayout().paintRectPixels(printer.resolution());
        p.setTransform(onView * QTransform::fromTranslate(-part.left(), -part.top()));
        p.translate(pageRect.topLeft());
        p.setClipRect(QRectF(QPointF(0, 0), QSizeF(pageRect.size())));
        // The sheets are the printer's pixels; the layout's units are scaled to them.
        const double scale = double(printer.resolution()) / ReportDocument::layoutDpi;
        p.scale(scale, scale);
        document->paintPage(p, page);
        return image;
    }

    // Paints the pages over the sheets the view has just painted.
    QPointer<QGraphicsView> sheetView; // the view of the sheets, whose viewport this filters
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || painting || !sheetView || watched != sheetView->viewport())
            return false;
        painting = true;
        QCoreApplication::sendEvent(watched, event);
        painting = false;
        const QRegion region = static_cast<QPaintEvent *>(event)->region();
        if (!document || !document->laidOutFor(printer) || !sheetView->scene())
            return true;
        const QRect pageRect = printer.pageLayout().paintRectPixels(printer.resolution());
        const QRect viewRect = sheetView->viewport()->rect();
        // The sheets in the order they were added: page by page.
        const QList<QGraphicsItem *> items = sheetView->scene()->items(Qt::AscendingOrder);
        const int pages = std::min<int>(int(items.size()), document->pageCount());
        QPainter p(sheetView->viewport());
        p.setClipRegion(region);
        for (int page = 1; page <= pages; ++page) {
            const QTransform onView = items.at(page - 1)->deviceTransform(sheetView->viewportTransform());
            const QRect area = onView.mapRect(QRectF(pageRect.topLeft(), QSizeF(pageRect.size()))).toAlignedRect();
            if (!region.intersects(area))
                continue;
            // A page about the view's size is kept whole for the next paints
            // (the view scrolls over it); a page zoomed far larger is drawn
            // only where it is in sight.
            const bool whole = qint64(area.width()) * area.height() <= 3 * qint64(viewRect.width()) * viewRect.height();
            if (!whole) {
                const QRect part = area & viewRect;
                if (!part.isEmpty())
                    p.drawImage(part.topLeft(), pageImage(page, onView, part));
                continue;
            }
            auto kept = std::find_if(shownPages.begin(), shownPages.end(), [&](const ShownPage &s) {
                return s.document == document.get() && s.page == page && s.onView == area.size();
            });
            if (kept == shownPages.end()) {
                shownPages.insert(shownPages.begin(),
                                  ShownPage{document.get(), page, area.size(), pageImage(page, onView, area)});
                if (shownPages.size() > keptPictures)
                    shownPages.pop_back();
                kept = shownPages.begin();
            }
            p.drawImage(area.topLeft(), kept->image);
        }
        return true;
    }

    // As many blank sheets as pages in the preview.
    static void blankSheets(QPrinter *target, int pages)
    {
        QPainter p(target);
        for (int page = 2; page <= pages; ++page)
            target->newPage();
    }

    // The whole report on a printer, once every row is in. False when nothing
    // was printed, told: the read or the fill failed, the range chosen holds
    // none of the report's pages, or the file or the printer took nothing.
    bool printWhole(QPrinter &target)
    {
        if (!finish())
            return false;
        if (rest)
            rest->stop();
        int pages = 0;
        {
            WaitCursor wait;
            pages = document->layOut(target);
        }
        const QPageRanges ranges = target.printRange() == QPrinter::PageRange ? target.pageRanges() : QPageRanges();
        if (!ranges.isEmpty() && ranges.firstPage() > pages) {
            const bool id = AppState::instance().indonesian();
            const QString from = QString::number(ranges.firstPage()), to = QString::number(ranges.lastPage());
            tellNotPrinted(nothingPrinted(
                id ? QStringLiteral("Laporan ini %1 halaman; halaman %2 sampai %3 tidak ada.").arg(pages).arg(from, to)
                   : QStringLiteral("The report has %1 pages; it has no pages %2 to %3.").arg(pages).arg(from, to)));
            return false;
        }
        bool printed = false;
        {
            WaitCursor wait;
            printed = document->paint(target) > 0;
        }
        if (!printed) {
            tellNotPrinted(printFailed(target));
            return false;
        }
        return true;
    }

    // A print to a file that is there already replaces it once the user says
    // so; one that cannot be written is told (the system's reason) before
    // anything is read or laid out. False when nothing is to be printed.
    static bool fileTakesThePrint(const QPrinter &target)
    {
        const QString file = printFile(target);
        if (file.isEmpty())
            return true;
        const QFileInfo info(file);
        if (info.exists() && !info.isDir()) {
            const bool id = AppState::instance().indonesian();
            if (!Prompter::get().confirm(id ? QStringLiteral("File %1 sudah ada. Ganti file tersebut?").arg(file)
                                            : QStringLiteral("The file %1 already exists. Do you want to replace it?").arg(file),
                                         AppState::instance().NamaAplikasi))
                return false;
        }
        if (!whyNotWritable(file).isEmpty()) {
            tellNotPrinted(printFailed(target));
            return false;
        }
        return true;
    }

    // The preview's own Print. The preview's printer is also the device the
    // preview paints its sheets on, so a print on it cannot be told from a
    // paint of the preview in the paint handler: the print is this command's
    // own. The user's print dialog on the preview's printer (a printer or a
    // file, the pages: as many as the report has once it is laid out), then
    // the whole report painted on it, once every row is in (a Print pressed
    // while the preview still fills waits for the end); the preview then
    // closes, as after any print from it. A print that does not go out is
    // told, and the preview stays.
    void printAsked(QDialog *dlg)
    {
        QPointer<PreviewHolder> self(this);
        if (!pending) {
            WaitCursor wait;
            document->layOut(printer);
        }
        QPointer<QPrintDialog> ask = new QPrintDialog(&printer, dlg);
        if (!pending)
            ask->setMinMax(1, std::max(1, document->pageCount()));
        // The dialog's own check of a file name asks in boxes of its own and
        // checks a relative name where the file does not go (the printer puts
        // it in the home folder): its Print takes the choice as it stands,
        // and the file the printer is given is checked below.
        if (auto *buttons = ask->findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly)) {
            QObject::disconnect(buttons, &QDialogButtonBox::accepted, ask, nullptr);
            QObject::connect(buttons, &QDialogButtonBox::accepted, ask, &QDialog::accept);
        }
        const int answer = ask->exec();
        delete ask.data();
        // The preview may have gone meanwhile (a read that failed closes it).
        if (!self || answer != QDialog::Accepted)
            return;
        if (fileTakesThePrint(printer) && printWhole(printer))
            dlg->accept();
    }

    // The preview's paint request: on the preview's own printer the preview
    // painting its sheets (its Print is printAsked), on another a print.
    void paint(QPrinter *target)
    {
        if (target != &printer) {
            // A print on another printer: the whole report.
            if (!printWhole(*target))
                return;
            // The preview then shows the whole report too.
            QTimer::singleShot(0, this, [this] { if (auto *v = view()) v->updatePreview(); });
            return;
        }
        // The pages are painted afresh from the report as it now stands.
        shownPages.clear();
        if (pending) {
            // The first rows' pages, laid out for the preview's page.
            document->layOutPages(printer, 0);
            showReady(target);
            if (!reading)
                startReading();
            return;
        }
        if (!firstShow || document->layOutPages(printer, shown)) {
            // The pages once all are laid out: the whole report.
            if (rest)
                rest->stop();
            blankSheets(target, document->layOut(printer));
            return;
        }
        firstShow = false;
        showReady(target);
        if (!rest) {
            rest = new QTimer(this);
            rest->setInterval(0);
            connect(rest, &QTimer::timeout, this, [this] {
                if (!document->layOutPages(printer, document->pageCount() + 8))
                    return;
                rest->stop();
                if (auto *v = view())
                    v->updatePreview();
            });
        }
        rest->start();
    }

    // The pages laid out so far but the last, which may still grow.
    void showReady(QPrinter *target)
    {
        const int ready = std::max(1, document->pageCount() - 1);
        blankSheets(target, ready);
        shown = std::max(shown, ready);
    }

    void startReading()
    {
        reading = new QTimer(this);
        reading->setInterval(0);
        connect(reading, &QTimer::timeout, this, [this] {
            if (!pending || pending->worker)
                return;
            try {
                // A part small enough for the preview to answer the user in between.
                if (pending->reader->readMore(pending->rows, 4000))
                    return;
            } catch (const DbError &e) {
                failed(e.text());
                return;
            }
            reading->stop();
            pending->reader.reset();
            pending->worker = QThread::create([fill = pending.get()] { fill->fill(); });
            connect(pending->worker, &QThread::finished, this, [this] { filled(); });
            pending->worker->start();
        });
        reading->start();
    }

    // Every row read and the whole report filled, waiting for it here. False
    // (told) when the read or the fill failed.
    bool finish()
    {
        if (!pending)
            return true;
        if (reading)
            reading->stop();
        if (!pending->worker) {
            WaitCursor wait;
            try {
                if (pending->reader)
                    pending->reader->readMore(pending->rows, 0);
            } catch (const DbError &e) {
                failed(e.text());
                return false;
            }
            pending->reader.reset();
            pending->fill();
        } else {
            WaitCursor wait;
            pending->worker->wait();
        }
        return take();
    }

    // The worker is done: its pages take the place of the first ones.
    void filled()
    {
        if (!pending || !take())
            return;
        if (auto *v = view())
            v->updatePreview();
    }

    bool take()
    {
        std::unique_ptr<PendingFill> done = std::move(pending);
        if (done->worker) {
            done->worker->wait();
            delete done->worker;
        }
        if (!done->filled) {
            failed(done->failure);
            return false;
        }
        document = done->filled;
        shownPages.clear();
        firstShow = true;
        return true;
    }

    void failed(const QString &text)
    {
        if (reading)
            reading->stop();
        pending.reset();
        Prompter::get().tell(text, AppState::instance().NamaAplikasi, Prompter::Critical);
        if (auto *dlg = qobject_cast<QDialog *>(parent()))
            QTimer::singleShot(0, dlg, &QDialog::close);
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
        if (text == printText) {
            // The preview's Print gives way to the report's own, in its place
            // on the toolbar (see PreviewHolder::printAsked).
            auto *print = new QAction(a->icon(), a->text(), dlg);
            print->setObjectName(QLatin1String(CetakLaporan::printActionName));
            print->setToolTip(a->toolTip());
            print->setShortcuts(a->shortcuts());
            if (bar)
                bar->insertAction(a, print);
            a->setShortcuts({});
            a->setEnabled(false);
            a->setVisible(false);
            QObject::connect(print, &QAction::triggered, holder, [dlg, holder] { holder->printAsked(dlg); });
        } else if (text == setupText) {
            a->setObjectName(QLatin1String(CetakLaporan::pageSetupActionName));
        }
    }

    QAction *exportPdf = new QAction(QCoreApplication::translate("lumerak::CetakLaporan", "Export PDF"), dlg);
    exportPdf->setObjectName(QLatin1String(CetakLaporan::exportPdfActionName));
    exportPdf->setIcon(dlg->style()->standardIcon(QStyle::SP_DialogSaveButton));
    if (bar)
        bar->addAction(exportPdf);
    const QString title = request.windowTitle;
    QObject::connect(exportPdf, &QAction::triggered, dlg, [dlg, holder, title] {
        if (!holder->document && !holder->pending)
            return;
        QString suggested = title.trimmed().isEmpty() ? QStringLiteral("report") : title.trimmed();
        const QString path = QFileDialog::getSaveFileName(dlg, QCoreApplication::translate("lumerak::CetakLaporan", "Export PDF"),
                                                          suggested + QStringLiteral(".pdf"),
                                                          QStringLiteral("PDF (*.pdf)"));
        if (path.isEmpty() || !holder->finish())
            return;
        try {
            writePdf(*holder->document, path, title, nullptr);
        } catch (const ReportError &e) {
            tellNotPrinted(e.text()); // as the preview's Print tells its file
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

// A report takes the moment it is printed once, as it starts: the pages the
// preview shows first, the whole report filled behind them, its print and
// its PDF export all show it, however long the user reads before printing.
ReportRequest startingNow(const ReportRequest &request)
{
    ReportRequest started = request;
    if (!started.printedAt.isValid())
        started.printedAt = QDateTime::currentDateTime();
    return started;
}

// Rows read before a long report's first pages are filled.
constexpr int firstRows = 250;

bool numericValue(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: return true;
    default: return false;
    }
}

// Two group keys in the order the report gathers its groups: Null first,
// numbers by value, dates by date, the rest as text.
int compareKeys(const QVariant &a, const QVariant &b)
{
    const bool an = a.isNull() || !a.isValid(), bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    if (numericValue(a) && numericValue(b))
        return a.toDouble() < b.toDouble() ? -1 : (a.toDouble() > b.toDouble() ? 1 : 0);
    const bool ad = a.typeId() == QMetaType::QDate || a.typeId() == QMetaType::QDateTime;
    const bool bd = b.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDateTime;
    if (ad && bd)
        return a.toDateTime() < b.toDateTime() ? -1 : (a.toDateTime() > b.toDateTime() ? 1 : 0);
    return QString::compare(Db::toText(a), Db::toText(b));
}

// The first pages of a report whose rows are not all read yet, filled from
// its first whole groups (the last group read may go on in rows still to
// come) once these give a few complete pages: the same pages as the whole
// report's, as the layout of a page depends only on what comes before it.
// Only when the rows come in the order the report prints them (the groups it
// gathers already together, as the query orders them); null otherwise, or
// when the rows run out first (more are read on the way as needed).
QPrintPreviewDialog *openPreview(std::shared_ptr<ReportDocument> doc, const ReportRequest &request, QWidget *parent,
                                 std::unique_ptr<PendingFill> pending);

std::shared_ptr<ReportDocument> earlyPages(ReportRowSource &reader, ReportRows &rows, const ReportTemplate &tmpl,
                                           const ReportRequest &request)
{
    QVector<int> fields, gathered;
    for (const ReportDescription::Group &g : tmpl.description.groups) {
        const int f = rows.fieldIndex(g.field);
        if (f < 0)
            return nullptr; // the fill tells it
        if (g.sort && gathered.size() == fields.size())
            gathered << f;
        fields << f;
    }
    int checked = 1;
    for (int more = firstRows;; more *= 2) {
        for (; checked < rows.size(); ++checked)
            for (int f : std::as_const(gathered)) {
                const int c = compareKeys(rows.value(checked - 1, f), rows.value(checked, f));
                if (c > 0)
                    return nullptr;
                if (c < 0)
                    break;
            }
        int cut = rows.size(), groups = 2;
        if (!fields.isEmpty()) {
            const int f = fields.first();
            cut = 0;
            groups = 0;
            for (int i = 1; i < rows.size(); ++i)
                if (Db::toText(rows.value(i, f)) != Db::toText(rows.value(i - 1, f))) {
                    cut = i;
                    ++groups;
                }
        }
        // Two groups at least: a group alone in the report may print differently.
        if (groups >= 2 && cut > 0) {
            auto doc = std::make_shared<ReportDocument>(ReportRenderer::render(tmpl, rows.head(cut), request));
            doc->setOpenEnded(true);
            QPrinter probe(QPrinter::HighResolution);
            doc->setUpPage(probe);
            if (!doc->layOutPages(probe, 3))
                return doc;
        }
        if (!reader.readMore(rows, more))
            return nullptr;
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

QPrintPreviewDialog *CetakLaporan::launch(Db &db, const ReportRequest &asked, QWidget *parent)
{
    const ReportRequest request = startingNow(asked);
    std::unique_ptr<PendingFill> pending;
    std::shared_ptr<ReportDocument> doc;
    {
        WaitCursor wait;
        // Every launch starts afresh: nothing of an earlier print is carried over.
        auto reader = std::make_unique<ReportRowSource>(db, request, firstRows);
        ReportRows rows(reader->fieldNames());
        if (reader->readMore(rows, firstRows)) {
            ReportTemplate tmpl = ReportTemplate::load(request.reportName, request.language, request.reportFolder);
            doc = earlyPages(*reader, rows, tmpl, request);
            if (doc) {
                pending = std::make_unique<PendingFill>();
                pending->reader = std::move(reader);
                pending->rows = std::move(rows);
                pending->tmpl = std::move(tmpl);
                pending->request = request;
            } else {
                reader->readMore(rows, 0);
            }
        }
        if (!doc)
            doc = prepare(rows, request);
    }
    return openPreview(doc, request, parent, std::move(pending));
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

QPrintPreviewDialog *CetakLaporan::launch(const ReportRows &rows, const ReportRequest &asked, QWidget *parent)
{
    const ReportRequest request = startingNow(asked);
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
    return openPreview(std::move(doc), request, parent, nullptr);
}

namespace {

QPrintPreviewDialog *openPreview(std::shared_ptr<ReportDocument> doc, const ReportRequest &request, QWidget *parent,
                                 std::unique_ptr<PendingFill> pending)
{
    auto *holder = new PreviewHolder(doc, nullptr);
    holder->setObjectName(QStringLiteral("reportPreviewHolder"));
    holder->pending = std::move(pending);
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
    if (QGraphicsView *sheets = holder->sheets()) {
        holder->sheetView = sheets;
        sheets->viewport()->installEventFilter(holder);
    }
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

} // namespace

bool CetakLaporan::previewComplete(const QPrintPreviewDialog *preview)
{
    const auto *holder = preview ? static_cast<const PreviewHolder *>(
                                       preview->findChild<QObject *>(QStringLiteral("reportPreviewHolder")))
                                 : nullptr;
    return holder && !holder->pending && holder->document->isLaidOut();
}

int CetakLaporan::renderToPdf(Db &db, const ReportRequest &asked, const QString &path)
{
    const ReportRequest request = startingNow(asked);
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
