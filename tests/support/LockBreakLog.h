// The lock order's breaks (core/LockOrder, debug builds), from any thread,
// kept for the test instead of stopping the program, so a test of several
// workstations reports them beside its figures:
//   LockBreakLog breaks;
//   ... the workstations' units ...
//   QVERIFY2(breaks.texts().isEmpty(), qPrintable(breaks.texts().join(u'\n')));
#pragma once

#include "core/LockOrder.h"

#include <QMutex>
#include <QStringList>

namespace lumerak::test {

class LockBreakLog {
public:
    LockBreakLog()
        : m_previous(LockOrder::setBreakHandler([this](const QString &text) {
              QMutexLocker lock(&m_mutex);
              m_texts << text;
          }))
    {
    }
    ~LockBreakLog() { LockOrder::setBreakHandler(m_previous); }
    LockBreakLog(const LockBreakLog &) = delete;
    LockBreakLog &operator=(const LockBreakLog &) = delete;
    QStringList texts() const
    {
        QMutexLocker lock(&m_mutex);
        return m_texts;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_texts;
    LockOrder::BreakHandler m_previous;
};

} // namespace lumerak::test
