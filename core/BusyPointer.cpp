#include "BusyPointer.h"

#include <QGuiApplication>
#include <QThread>
#include <QTimer>
#include <atomic>

namespace lumerak {

namespace {
std::atomic<bool> waitShown{false};
} // namespace

void showServerWait()
{
    if (waitShown.load(std::memory_order_relaxed))
        return;
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return;
    waitShown = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Put back at the event loop's next turn: the statements of one command
    // (a save's dozens, a run's thousands) share one hourglass.
    QTimer::singleShot(0, app, [] {
        waitShown = false;
        QGuiApplication::restoreOverrideCursor();
    });
}

} // namespace lumerak
