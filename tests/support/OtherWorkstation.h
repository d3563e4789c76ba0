// A second workstation for the tests of two workstations at once: its own
// connection, opened and used on a thread of its own, so it can wait for the
// first one's unit while that stays open at the point that matters; a test
// then fails when the guard it proves (a row held first) is missing.
//   OtherWorkstation second(t.dsnName(), [&](Db &db) { result = Store(db).save(...); });
//   QVERIFY(second.stillWaitingAfter(400)); // held by the first one's unit
//   first.commit();
//   QCOMPARE(second.join(), QString());
#pragma once

#include "core/Db.h"

#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <functional>
#include <thread>

namespace lumerak::test {

class OtherWorkstation {
public:
    OtherWorkstation(const QString &dsn, std::function<void(Db &)> work)
        : m_thread([this, dsn, work] {
              QString err;
              auto db = Db::open(dsn, &err);
              m_opened.release();
              if (!db) {
                  m_error = err;
              } else {
                  try {
                      work(*db);
                  } catch (const DbError &e) {
                      m_error = e.text();
                  } catch (...) {
                      m_error = QStringLiteral("unexpected exception");
                  }
              }
              m_done = true;
          })
    {
        m_opened.acquire();
    }
    ~OtherWorkstation() { join(); }
    // Gives the other workstation time to reach its wait; true while it waits.
    bool stillWaitingAfter(int ms)
    {
        QThread::msleep(ms);
        return !m_done;
    }
    QString join()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_error;
    }

private:
    QSemaphore m_opened;
    std::atomic<bool> m_done{false};
    QString m_error;
    std::thread m_thread;
};

} // namespace lumerak::test
