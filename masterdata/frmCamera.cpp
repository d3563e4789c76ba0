/*
 * Shows a live preview from a CameraSource, captures a frame, writes it as a JPEG into the capture
 * folder and emits the slot, bytes and path to whoever opened the window. The source comes from a
 * factory that tests set; without one it comes from a loadable camera module, and when that module
 * cannot be loaded, from a MissingCameraSource that only reports the reason. start must succeed
 * before Capture does anything. The source's frame signal feeds the preview, and its captured
 * signal reaches onCaptured, which writes the file. Clear deletes only files this window wrote,
 * and the Setting dialog restarts the camera with the chosen device and format.
 */
#include "masterdata/frmCamera.h"
#include "core/AppState.h"
#include "core/Prompter.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSlider>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

namespace lumerak {

namespace {

// Shared by the whole process and empty by default; when it is empty, defaultSource opens the
// module.
std::function<CameraSource *()> &sourceFactory()
{
    static std::function<CameraSource *()> f;
    return f;
}

// Empty means captureFolder uses the Photos folder under the app-local data location.
QString &folderSetting()
{
    static QString folder;
    return folder;
}

// Empty means the usual folders are searched and a module found there is cached.
QString &pluginFolderSetting()
{
    static QString folder;
    return folder;
}

// The folder liblumerak was loaded from: the camera module is written beside it.
QString libraryFolder()
{
    // dladdr names the shared object holding this function; on failure the empty result is skipped
    // by cameraModule.
    Dl_info info;
    if (dladdr(reinterpret_cast<void *>(&libraryFolder), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QString();
}

// The camera module's entry; the module stays loaded once opened. The usual
// places are searched once per process, a folder set by a test each time.
using SourceMaker = CameraSource *(*)();

// Tries the library's folder, then the application's ../lib, then the application folder; the
// first existing file whose entry resolves wins.
SourceMaker cameraModule(QString *error)
{
    static SourceMaker found = nullptr;
    const bool usual = pluginFolderSetting().isEmpty();
    // Only a module found in the usual places is cached, so a test folder is searched again on
    // each call.
    if (usual && found)
        return found;
    QStringList folders;
    if (!usual) {
        folders << pluginFolderSetting();
    } else {
        folders << libraryFolder();
        // Without an application object, only the library's folder is searched.
        if (QCoreApplication::instance()) {
            const QString app = QCoreApplication::applicationDirPath();
            folders << app + QStringLiteral("/../lib") << app;
        }
    }
    QString lastError;
    for (const QString &folder : std::as_const(folders)) {
        const QString file = folder + QStringLiteral("/lumerak_camera.so");
        if (folder.isEmpty() || !QFileInfo::exists(file))
            continue;
        QLibrary module(file);
        if (auto entry = reinterpret_cast<SourceMaker>(module.resolve("lumerak_camera_source"))) {
            if (usual)
                found = entry;
            return entry;
        }
        // A later folder is still tried; if none works, the error of the last one that failed is
        // reported.
        lastError = module.errorString();
    }
    if (error)
        *error = lastError.isEmpty() ? QStringLiteral("lumerak_camera.so was not found in ")
                                           + folders.join(QStringLiteral(", "))
                                     : lastError;
    return nullptr;
}

// What the window has when the camera module cannot be opened: no camera,
// and the reason for the user.
class MissingCameraSource : public CameraSource {
public:
    explicit MissingCameraSource(QString reason) : m_reason(std::move(reason)) {}
    QStringList devices() const override { return {}; }
    QStringList formats(int) const override { return {}; }
    // Reached only if a caller ignores unavailable(), which frmCamera::start checks first; it
    // always fails with the reason.
    bool start(int, int, QString *error) override
    {
        if (error)
            *error = m_reason;
        return false;
    }
    void stop() override {}
    void capture() override {}
    QString unavailable() const override { return m_reason; }

private:
    QString m_reason;
};

QToolButton *bandButton(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QLatin1String(caption));
    b->setAutoRaise(true);
    b->setStyleSheet(QStringLiteral("color: #ffff00; font-weight: bold;"));
    return b;
}

} // namespace

// Returns empty bytes on failure. The quality is clamped to 1..100, so 0 becomes 1 and 150 becomes
// 100.
QByteArray jpegBytes(const QImage &image, int quality)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    // A picture with transparency is written on white; JPEG keeps no alpha.
    QImage rgb = image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_RGB32) : image;
    // Callers treat an empty result as the failure signal, so partial output is dropped.
    if (!rgb.save(&buffer, "JPG", qBound(1, quality, 100)))
        out.clear();
    return out;
}

CameraSource *frmCamera::openCameraModule(QString *error)
{
    SourceMaker maker = cameraModule(error);
    // Each call makes a new source from the cached entry.
    return maker ? maker() : nullptr;
}

void frmCamera::setModuleFolder(const QString &folder)
{
    pluginFolderSetting() = folder;
}

QString frmCamera::moduleMissingText(const QString &reason)
{
    return QStringLiteral("The camera can not be used: its module could not be loaded.\n") + reason;
}

static CameraSource *defaultSource()
{
    // A factory a test installed takes precedence over the module.
    if (sourceFactory())
        return sourceFactory()();
    QString error;
    if (CameraSource *s = frmCamera::openCameraModule(&error))
        return s;
    // Never null, so the constructor always has a source to connect.
    return new MissingCameraSource(frmCamera::moduleMissingText(error));
}

void frmCamera::setSourceFactory(std::function<CameraSource *()> factory)
{
    sourceFactory() = std::move(factory);
}

QString frmCamera::captureFolder()
{
    if (!folderSetting().isEmpty())
        return folderSetting();
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/Photos");
}

void frmCamera::setCaptureFolder(const QString &folder)
{
    folderSetting() = folder;
}

frmCamera::frmCamera(QWidget *parent, CameraSource *source)
    : QWidget(parent, Qt::Window)
    , m_source(source ? source : defaultSource())
{
    setObjectName(QStringLiteral("frmCamera"));
    setWindowTitle(AppState::instance().NamaAplikasi);
    // Parented to the window, so Qt deletes the source with it.
    m_source->setParent(this);
    auto *v = new QVBoxLayout(this);
    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("Shape1"));
    band->setAutoFillBackground(true);
    band->setStyleSheet(QStringLiteral("#Shape1 { background: #000080; }"));
    auto *h = new QHBoxLayout(band);
    m_capture = bandButton(band, "cmdLoadPic", "Capture");
    m_clear = bandButton(band, "cmdClear", "Clear");
    m_setting = bandButton(band, "cmdSetting", "Setting");
    m_close = bandButton(band, "cmdClose", "Close");
    for (QToolButton *b : {m_capture, m_clear, m_setting, m_close})
        h->addWidget(b);
    h->addStretch(1);
    m_quality = new QSlider(Qt::Horizontal, band);
    m_quality->setObjectName(QStringLiteral("HSQuality"));
    m_quality->setRange(1, 100);
    m_quality->setPageStep(10);
    // quality() reads this value at each capture, 50 until the user moves the slider.
    m_quality->setValue(50);
    m_quality->setToolTip(QStringLiteral("JPEG quality"));
    h->addWidget(m_quality);
    v->addWidget(band);
    auto *pictures = new QHBoxLayout;
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("PIC0"));
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("PIC1"));
    for (QLabel *l : {m_preview, m_result}) {
        // Both pictures are fixed at 320 by 240, and frames and captures are scaled into them
        // keeping their aspect ratio.
        l->setFixedSize(320, 240);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("background: black;"));
        pictures->addWidget(l);
    }
    v->addLayout(pictures);
    // Clear stays disabled until a capture has been written.
    m_clear->setEnabled(false);

    connect(m_capture, &QToolButton::clicked, this, &frmCamera::cmdLoadPic);
    connect(m_clear, &QToolButton::clicked, this, &frmCamera::cmdClear);
    connect(m_setting, &QToolButton::clicked, this, &frmCamera::cmdSetting);
    connect(m_close, &QToolButton::clicked, this, &frmCamera::cmdClose);
    connect(m_source, &CameraSource::frame, this, [this](const QImage &image) {
        m_preview->setPixmap(QPixmap::fromImage(image.scaled(m_preview->size(), Qt::KeepAspectRatio)));
    });
    connect(m_source, &CameraSource::captured, this, &frmCamera::onCaptured);
    connect(m_source, &CameraSource::failed, this, [](const QString &text) {
        Prompter::get().tell(text, AppState::instance().NamaAplikasi, Prompter::NoIcon);
    });
}

frmCamera::~frmCamera()
{
    // stop calls the source only while it is running, so destroying a window that never started is
    // harmless.
    stop();
}

int frmCamera::quality() const
{
    return m_quality->value();
}

bool frmCamera::start()
{
    // Already running: the window is only brought forward, and the source is not restarted.
    if (m_running) {
        show();
        raise();
        return true;
    }
    // The camera module could not be opened: the reason, and the window stays closed.
    if (const QString reason = m_source->unavailable(); !reason.isEmpty()) {
        Prompter::get().tell(reason, AppState::instance().NamaAplikasi, Prompter::Information);
        return false;
    }
    if (m_source->devices().isEmpty()) {
        Prompter::get().tell(noCameraText(), AppState::instance().NamaAplikasi, Prompter::Information);
        return false;
    }
    QString error;
    if (!m_source->start(m_device, m_format, &error)) {
        Prompter::get().tell(error.isEmpty() ? noCameraText() : error, AppState::instance().NamaAplikasi,
                             Prompter::Information);
        return false;
    }
    // Set only after a successful start; cmdLoadPic ignores clicks until then.
    m_running = true;
    show();
    raise();
    return true;
}

void frmCamera::stop()
{
    if (m_running)
        m_source->stop();
    m_running = false;
}

void frmCamera::cmdLoadPic()
{
    if (!m_running)
        return;
    // Disabled so only one capture is asked at a time until onCaptured comes back.
    m_capture->setEnabled(false);
    m_source->capture();
}

void frmCamera::onCaptured(const QImage &image)
{
    // Re-enabled first, so Capture stays usable even when the JPEG or the file cannot be written.
    m_capture->setEnabled(true);
    const AppState &s = AppState::instance();
    const QByteArray jpeg = jpegBytes(image, quality());
    if (jpeg.isEmpty()) {
        Prompter::get().tell(QStringLiteral("The picture can not be written as JPEG."), s.NamaAplikasi,
                             Prompter::Information);
        return;
    }
    const QString folder = captureFolder();
    QDir().mkpath(folder);
    // Date, time and the slot, as the captures were always named; a second
    // capture within the same second gets a suffix rather than replacing the first.
    const QString stem = QDateTime::currentDateTime().toString(QStringLiteral("yyMMddhhmmss")) + QString::number(m_slot);
    QString path = folder + QLatin1Char('/') + stem + QStringLiteral(".jpg");
    for (int n = 2; QFile::exists(path); ++n)
        path = folder + QLatin1Char('/') + stem + QStringLiteral("_%1.jpg").arg(n);
    QFile f(path);
    // A file that failed to open or was written short is removed, so no partial JPEG is left.
    if (!f.open(QIODevice::WriteOnly) || f.write(jpeg) != jpeg.size()) {
        f.remove();
        Prompter::get().tell(QStringLiteral("The picture can not be written: ") + path, s.NamaAplikasi,
                             Prompter::Information);
        return;
    }
    f.close();
    // Recorded so cmdClear may delete it; m_last always holds the newest capture.
    m_written.insert(path);
    m_last = path;
    QImage shown;
    // Shown from the JPEG bytes, so the result shows the quality chosen on the slider.
    shown.loadFromData(jpeg);
    m_result->setPixmap(QPixmap::fromImage(shown.scaled(m_result->size(), Qt::KeepAspectRatio)));
    m_clear->setEnabled(true);
    emit captured(m_slot, jpeg, path);
}

void frmCamera::cmdClear()
{
    // Copied before m_last is cleared, so the signal still carries the path.
    const QString path = m_last;
    // Only a file this window wrote is deleted.
    if (!path.isEmpty() && m_written.contains(path)) {
        QFile::remove(path);
        m_written.remove(path);
    }
    m_result->clear();
    m_clear->setEnabled(false);
    m_last.clear();
    // Nothing is emitted when there was no capture to clear.
    if (!path.isEmpty())
        emit cleared(m_slot, path);
}

void frmCamera::cmdSetting()
{
    if (const QString reason = m_source->unavailable(); !reason.isEmpty()) {
        Prompter::get().tell(reason, AppState::instance().NamaAplikasi, Prompter::Information);
        return;
    }
    const QStringList devices = m_source->devices();
    if (devices.isEmpty()) {
        Prompter::get().tell(noCameraText(), AppState::instance().NamaAplikasi, Prompter::Information);
        return;
    }
    QDialog dialog(this);
    dialog.setWindowTitle(AppState::instance().NamaAplikasi);
    auto *form = new QFormLayout(&dialog);
    auto *device = new QComboBox(&dialog);
    auto *format = new QComboBox(&dialog);
    device->addItems(devices);
    // The stored device is clamped into the list in case fewer cameras are present now.
    device->setCurrentIndex(qBound(0, m_device, int(devices.size()) - 1));
    auto fillFormats = [&] {
        format->clear();
        format->addItems(m_source->formats(device->currentIndex()));
        // The saved format is selected only for the saved device; another device starts with no
        // format chosen.
        format->setCurrentIndex(device->currentIndex() == m_device ? m_format : -1);
    };
    fillFormats();
    // The formats are refilled whenever another device is picked; the lambda's captured locals
    // live while exec runs.
    QObject::connect(device, &QComboBox::currentIndexChanged, &dialog, fillFormats);
    form->addRow(QStringLiteral("Camera"), device);
    form->addRow(QStringLiteral("Format"), format);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_device = device->currentIndex();
    m_format = format->currentIndex();
    // Stopping first makes start open the source again with the new device and format instead of
    // only raising the window.
    stop();
    start();
}

void frmCamera::cmdClose()
{
    close();
}

void frmCamera::closeEvent(QCloseEvent *e)
{
    // Closing stops the source, and a later start opens it again.
    stop();
    QWidget::closeEvent(e);
}

} // namespace lumerak
