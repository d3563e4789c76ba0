// A second workstation for the tests of two workstations at once: its own
// connection, opened and used on a thread of its own, so it can wait for the
// first one's unit while that stays open at the point that matters; a test
// then fails when the guard it proves (a row held first) is missing.
//   OtherWorkstation second(t.dsnName(), [&](Db &db) { result = Store(db).save(...); });
//   QVERIFY(second.stillWaitingAfter(400)); // waits for a row the first one's unit holds
//   first.commit();
//   QCOMPARE(second.join(), QString());
#pragma once

#include "core/Db.h"
#include "tests/support/Waits.h"

#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <functional>
#include <thread>

namespace lumerak::test {

class OtherWorkstation {
public:
    OtherWorkstation(const QString &dsn, std::function<void(Db &)> work)
        : m_dsn(dsn), m_thread([this, dsn, work] {
              QString err;
              auto db = Db::open(dsn, &err);
              if (db && db->engine() == Engine::PostgreSQL) {
                  m_pid = db->scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
                  // It waits behind a held row as long as that takes, up to
                  // the tests' patience: a window's few seconds are a
                  // wall-clock limit a busy machine reaches, and these tests
                  // are about what it finds after.
                  waitForLocksWithPatience(*db);
              }
              m_opened.release();
              if (!db) {
                  m_error = err;
              } else {
                  try {
                      work(*db);
                  } catch (const DbError &e) {
                      // A lock never let go: the statement and its holder too.
                      m_error = e.lockTimedOut() ? e.text() + u'\n' + e.driverText() : e.text();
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
    // True while the other workstation waits. On PostgreSQL it returns as
    // soon as the other waits for a lock (false when it ended first); the
    // embedded engine's writer waits inside the driver, where nothing shows
    // it: there the other is given `ms` to reach its wait.
    bool stillWaitingAfter(int ms)
    {
        if (m_pid > 0) {
            if (auto observer = Db::open(m_dsn))
                return waitUntilWaiting(*observer, m_pid, m_done) && !m_done;
        }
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
    QString m_dsn;
    QSemaphore m_opened;
    std::atomic<int> m_pid{0};
    std::atomic<bool> m_done{false};
    QString m_error;
    std::thread m_thread;
};

} // namespace lumerak::test
