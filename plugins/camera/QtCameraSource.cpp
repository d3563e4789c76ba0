// The computer's cameras through Qt Multimedia, for the product screen's
// camera window (masterdata/frmCamera). This is a module of its own that the
// window opens when it is first needed: the program does not load Qt
// Multimedia, its sound and its codec libraries at every start.
#include "masterdata/frmCamera.h"

#include <QtMultimedia/QCamera>
#include <QtMultimedia/QCameraDevice>
#include <QtMultimedia/QImageCapture>
#include <QtMultimedia/QMediaCaptureSession>
#include <QtMultimedia/QMediaDevices>
#include <QtMultimedia/QVideoFrame>
#include <QtMultimedia/QVideoSink>

#include <memory>

namespace lumerak {

namespace {

// A capture session with the camera, a video sink for the preview and an
// image capture for the still.
class QtCameraSource : public CameraSource {
public:
    using CameraSource::CameraSource;

    QStringList devices() const override
    {
        QStringList out;
        for (const QCameraDevice &d : QMediaDevices::videoInputs())
            out << d.description();
        return out;
    }
    QStringList formats(int device) const override
    {
        QStringList out;
        const auto inputs = QMediaDevices::videoInputs();
        if (device < 0 || device >= inputs.size())
            return out;
        for (const QCameraFormat &f : inputs[device].videoFormats())
            out << QStringLiteral("%1 x %2, %3 fps")
                       .arg(f.resolution().width())
                       .arg(f.resolution().height())
                       .arg(qRound(f.maxFrameRate()));
        return out;
    }
    bool start(int device, int format, QString *error) override
    {
        stop();
        const auto inputs = QMediaDevices::videoInputs();
        if (device < 0 || device >= inputs.size()) {
            if (error)
                *error = frmCamera::noCameraText();
            return false;
        }
        m_camera = std::make_unique<QCamera>(inputs[device]);
        const auto fmts = inputs[device].videoFormats();
        if (format >= 0 && format < fmts.size())
            m_camera->setCameraFormat(fmts[format]);
        m_capture = std::make_unique<QImageCapture>();
        m_sink = std::make_unique<QVideoSink>();
        m_session = std::make_unique<QMediaCaptureSession>();
        m_session->setCamera(m_camera.get());
        m_session->setImageCapture(m_capture.get());
        m_session->setVideoSink(m_sink.get());
        connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &f) {
            m_last = f.toImage();
            emit frame(m_last);
        });
        connect(m_capture.get(), &QImageCapture::imageCaptured, this,
                [this](int, const QImage &image) { emit captured(image); });
        connect(m_capture.get(), &QImageCapture::errorOccurred, this,
                [this](int, QImageCapture::Error, const QString &text) { emit failed(text); });
        connect(m_camera.get(), &QCamera::errorOccurred, this,
                [this](QCamera::Error, const QString &text) { emit failed(text); });
        m_camera->start();
        return true;
    }
    void stop() override
    {
        if (m_camera)
            m_camera->stop();
        m_session.reset();
        m_capture.reset();
        m_sink.reset();
        m_camera.reset();
    }
    void capture() override
    {
        if (m_capture && m_capture->isReadyForCapture()) {
            m_capture->capture();
        } else if (!m_last.isNull()) {
            emit captured(m_last); // the still capture is not ready: the frame shown
        } else {
            emit failed(QStringLiteral("The camera gives no picture."));
        }
    }

private:
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QImageCapture> m_capture;
    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<QMediaCaptureSession> m_session;
    QImage m_last;
};

} // namespace

} // namespace lumerak

// What frmCamera looks up in the module: a new source of the computer's cameras.
extern "C" Q_DECL_EXPORT lumerak::CameraSource *lumerak_camera_source()
{
    return new lumerak::QtCameraSource;
}
