/*
 * Sets the application's override wait cursor only when a GUI application exists, restoring it
 * only if set.
 */
#include "shell/WaitCursor.h"

#include <QGuiApplication>

namespace lumerak {

WaitCursor::WaitCursor()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_on = true;
    }
}

WaitCursor::~WaitCursor()
{
    if (m_on)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace lumerak
