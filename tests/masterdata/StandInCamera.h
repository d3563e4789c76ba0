// A camera for the tests of the product window's photos: one device, its
// frame given at once, a still picture captured at once (frmCamera takes it
// through setSourceFactory).
//   frmCamera::setSourceFactory([] { return new StandInCamera; });
#pragma once

#include "masterdata/frmCamera.h"

#include <QImage>

namespace lumerak::test {

class StandInCamera : public CameraSource {
public:
    QStringList devices() const override { return {QStringLiteral("Test camera")}; }
    QStringList formats(int) const override { return {QStringLiteral("64 x 48, 30 fps")}; }
    bool start(int, int, QString *) override
    {
        started = true;
        QImage f(64, 48, QImage::Format_RGB32);
        f.fill(Qt::blue);
        emit frame(f);
        return true;
    }
    void stop() override { started = false; }
    void capture() override
    {
        QImage f(64, 48, QImage::Format_RGB32);
        f.fill(Qt::red);
        emit captured(f);
    }
    bool started = false;
};

} // namespace lumerak::test
