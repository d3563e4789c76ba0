// frmCamera: the webcam window of the product screen. It shows the camera's
// live picture; Capture writes the frame as a JPEG file (at the quality of
// the slider, 50 at the start) into the per-user data folder and hands its
// bytes to the photo slot that was chosen when the window was opened
// (captured(slot, bytes, path); the product window's OK makes it the slot's);
// Clear deletes the file of the last capture (only files this window wrote)
// and empties that capture; Setting picks the camera and its picture format.
// The clipboard is never used. The camera is reached through a CameraSource
// from the module plugins/camera (lumerak_camera.so, Qt Multimedia), opened
// with QLibrary only when this window first needs it (openCameraModule), so
// the program does not load Qt Multimedia at start; tests give their own
// source (setSourceFactory). Without a camera or without the module the window
// says so (moduleMissingText) and does not open.
//   auto *cam = new frmCamera;
//   cam->setSlot(2);
//   if (cam->start()) ...      // captured(2, jpeg, path) on Capture
#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QSlider;
class QToolButton;

namespace lumerak {

// Where pictures come from: the camera, or a stand-in in tests.
class CameraSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The cameras, by their description; empty when the computer has none.
    virtual QStringList devices() const = 0;
    // The picture formats a camera offers ("640 x 480, 30 fps").
    virtual QStringList formats(int device) const = 0;
    // Starts the preview of a camera in a format (-1: its own choice).
    virtual bool start(int device, int format, QString *error) = 0;
    virtual void stop() = 0;
    // Takes a still picture: captured() or failed() follows.
    virtual void capture() = 0;
    // Why there is no camera at all (its module could not be loaded); empty normally.
    virtual QString unavailable() const { return QString(); }
signals:
    void frame(const QImage &image);
    void captured(const QImage &image);
    void failed(const QString &error);
};

// JPEG bytes of a picture at a quality of 1 to 100.
QByteArray jpegBytes(const QImage &image, int quality);

class frmCamera : public QWidget {
    Q_OBJECT
public:
    explicit frmCamera(QWidget *parent = nullptr, CameraSource *source = nullptr);
    ~frmCamera() override;

    // Tests put their own source in: every new window takes one from it.
    static void setSourceFactory(std::function<CameraSource *()> factory);
    // The computer's cameras come from a module of their own (lumerak_camera.so,
    // Qt Multimedia), opened when a window first needs it and looked for beside
    // liblumerak, then in ../lib and beside the program. Null, and the reason,
    // when it cannot be opened; the caller owns the source.
    static CameraSource *openCameraModule(QString *error = nullptr);
    // Tests: look for the module in this folder only (empty: the usual places).
    static void setModuleFolder(const QString &folder);
    // What the window tells when the module is missing.
    static QString moduleMissingText(const QString &reason);
    // The folder the captures go to; by default the user's data folder of the program.
    static QString captureFolder();
    static void setCaptureFolder(const QString &folder);
    static QString noCameraText() { return QStringLiteral("No camera found on this computer..."); }

    void setSlot(int slot) { m_slot = slot; }
    int slot() const { return m_slot; }
    // Starts the first camera; false (and the user told) when there is none.
    bool start();
    void stop();

    // The buttons.
    void cmdLoadPic(); // Capture
    void cmdClear();
    void cmdSetting();
    void cmdClose();

    int quality() const;
    QSlider *HSQuality() const { return m_quality; }
    QToolButton *clearButton() const { return m_clear; }
    QLabel *preview() const { return m_preview; }
    QLabel *result() const { return m_result; }
    QString lastCapture() const { return m_last; }

signals:
    void captured(int slot, const QByteArray &jpeg, const QString &path);
    void cleared(int slot, const QString &path);

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void onCaptured(const QImage &image);

    CameraSource *m_source;
    QLabel *m_preview, *m_result;
    QSlider *m_quality;
    QToolButton *m_capture, *m_clear, *m_setting, *m_close;
    int m_slot = 0;
    int m_device = 0;
    int m_format = -1;
    bool m_running = false;
    QString m_last;
    QSet<QString> m_written;
};

} // namespace lumerak
