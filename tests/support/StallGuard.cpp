/*
 * Watches the test program's database work from a background thread and ends statements that would
 * otherwise hang. start makes one Guard, whose thread opens its own connection and then calls look
 * every step, or sooner when setLimits wakes it. On the server side, look logs statements on this
 * process's test databases once they pass toldAfterMs, cancels them past endedAfterMs and, if they
 * still run a step later, shuts the matching socket. On this program's side, it reads /proc to
 * find threads blocked in poll or ppoll with no time limit on a socket to the server port, and
 * shuts a socket whose server process is idle or gone. Each ending is logged and kept in g_ended
 * under g_mutex until takeEnded hands it to the fixture.
 */
#include "StallGuard.h"

#include "Waits.h"
#include "core/Db.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace lumerak::test::stallguard {

namespace {

// Guards g_limits and g_ended, which both the guard's thread and the test threads use.
std::mutex g_mutex; // the limits and the statements ended
// A zero field means that field's default, as limits() resolves it.
Limits g_limits;    // all zero: the defaults
QStringList g_ended;

Limits defaults()
{
    // Step 5 s; told after 60 s; ended after patienceMs() plus 60 s.
    return {5000, 60000, patienceMs() + 60000};
}

// The warning is written before the lock is taken; the kept copy waits for takeEnded.
void record(const QString &evidence)
{
    qWarning("%s", qPrintable(evidence));
    std::lock_guard<std::mutex> lock(g_mutex);
    g_ended << evidence;
}

qint64 steadyMs()
{
    // A monotonic clock, so since and cancel times compare correctly even if the wall clock jumps.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

quint16 serverPort()
{
    // An unset, zero or non-numeric LUMERAK_PG_PORT gives 5432.
    const int port = qEnvironmentVariableIntValue("LUMERAK_PG_PORT");
    return quint16(port > 0 ? port : 5432);
}

quint16 portOf(const sockaddr_storage &a)
{
    // Other families, such as Unix-domain sockets, give 0.
    if (a.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in *>(&a)->sin_port);
    if (a.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6 *>(&a)->sin6_port);
    return 0;
}

// The socket's own port, when its other end is the test server's port.
quint16 clientPortToServer(int fd)
{
    sockaddr_storage peer{}, own{};
    socklen_t n = sizeof peer;
    // Only the peer's port is compared, not its address. A return of 0 means no match, including
    // when either address cannot be read.
    if (getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &n) != 0 || portOf(peer) != serverPort())
        return 0;
    n = sizeof own;
    if (getsockname(fd, reinterpret_cast<sockaddr *>(&own), &n) != 0)
        return 0;
    return portOf(own);
}

// A thread of this program waiting, without a time limit, for its
// connection's socket to the server to have something to read: the driver
// waiting for the answer to a statement.
struct Waiter {
    // A kernel thread id, as named under /proc/self/task.
    long tid = 0;
    int fd = -1;
    quint16 port = 0; // the socket's own port: the server lists the process at its other end by it
};

// The threads' system calls as the kernel shows them (/proc/self/task/*/syscall:
// the call's number and arguments); the waits' descriptors read from this
// program's own memory.
QList<Waiter> waitersNow(long ownTid, int memory)
{
    QList<Waiter> out;
    // Each directory is one thread; the guard's own thread is passed over.
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        const long tid = task.toLong();
        if (tid == ownTid)
            continue;
        QFile call(QStringLiteral("/proc/self/task/%1/syscall").arg(task));
        if (!call.open(QIODevice::ReadOnly))
            continue;
        // A thread outside a blocking call reads as "running" or as -1 with two addresses, so it
        // fails either the size check or the number check below.
        const QList<QByteArray> parts = call.readAll().simplified().split(' ');
        if (parts.size() < 4)
            continue;
        bool ok = false;
        const long number = parts.at(0).toLong(&ok);
        if (!ok || (number != SYS_poll && number != SYS_ppoll))
            continue;
        // Arguments are hex with a 0x prefix, which mid(2) drops. For both calls, argument 0 is
        // the pollfd array's address and argument 1 its count; argument 2 is poll's time-out in ms
        // or ppoll's timespec pointer.
        auto arg = [&](int i) { return parts.at(1 + i).mid(2).toULongLong(nullptr, 16); };
        const quint64 fds = arg(0), count = arg(1), limit = arg(2);
        // poll's time-out of -1, ppoll's null time: no limit.
        const bool unbounded = number == SYS_poll ? qint32(quint32(limit)) < 0 : limit == 0;
        // Counts above 16 do not fit the local array and are not examined.
        if (!unbounded || count == 0 || count > 16)
            continue;
        pollfd waits[16];
        const ssize_t size = ssize_t(count * sizeof(pollfd));
        // The blocked thread's pollfd array is read from this process's memory at the address the
        // kernel shows; a short or failed read drops the thread.
        if (pread(memory, waits, size_t(size), off_t(fds)) != size)
            continue;
        for (quint64 i = 0; i < count; ++i) {
            // Only descriptors polled for input count; negative ones are entries poll ignores.
            if (!(waits[i].events & POLLIN) || waits[i].fd < 0)
                continue;
            if (const quint16 port = clientPortToServer(waits[i].fd))
                out << Waiter{tid, waits[i].fd, port};
        }
    }
    return out;
}

class Guard {
public:
    // Waits until the thread has tried to open its connection. m_opened is set whether or not the
    // open succeeds, so the constructor never blocks on a failed open.
    explicit Guard(const QString &adminDsn) : m_dsn(adminDsn)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_thread = std::thread([this] { run(); });
        m_wake.wait(lock, [this] { return m_opened; });
    }

    // m_stop is set under the lock so the step wait sees it; after the join, the thread has closed
    // its memory descriptor and dropped its connection.
    void stop()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
            m_wake.notify_all();
        }
        if (m_thread.joinable())
            m_thread.join();
    }

    // The single Guard that start makes, read by setLimits and the exit routine; null before
    // start.
    static Guard *&self()
    {
        static Guard *one = nullptr;
        return one;
    }

    // A look sooner than the step (the limits changed).
    void wake()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_woken = true;
        m_wake.notify_all();
    }

private:
    // One waiting socket, tracked across looks in m_polled under its local port.
    struct Polled {
        long tid = 0;
        int fd = -1;
        qint64 since = 0;  // first seen waiting, without a break since
        // Set once the socket is shut, so it is shut and reported at most once while the same wait
        // lasts.
        bool ended = false;
    };

    void run()
    {
        // With no connection, the thread ends right after signalling and the guard does nothing
        // further.
        std::unique_ptr<Db> db = Db::open(m_dsn);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_opened = true;
            m_wake.notify_all();
        }
        if (!db)
            return;
        const long ownTid = long(syscall(SYS_gettid));
        // Opened once for all looks; on failure (-1), only the server-side checks run.
        const int memory = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                // The limits are read at every wait, so a changed step applies. std::exchange
                // clears m_woken, so one wake gives one early look.
                m_wake.wait_for(lock, std::chrono::milliseconds(limits().stepMs),
                                [this] { return m_stop || std::exchange(m_woken, false); });
                if (m_stop)
                    break;
            }
            // A DbError ends only this look; the next step tries again.
            try {
                look(*db, ownTid, memory);
            } catch (const DbError &) {
                // The server gone: the tests say so themselves.
            }
        }
        if (memory >= 0)
            ::close(memory);
        db.reset();
    }

    void look(Db &db, long ownTid, int memory)
    {
        // Read once, so one look works with a single set of limits.
        const Limits limit = limits();
        const qint64 now = steadyMs();
        // This program's side first: who has waited since when for an answer.
        std::map<quint16, Polled> still;
        if (memory >= 0) {
            for (const Waiter &w : waitersNow(ownTid, memory)) {
                auto it = m_polled.find(w.port);
                // A wait continues only if port, thread and descriptor all match the last look;
                // otherwise its since restarts at now. Waits not seen now are dropped by the swap,
                // so a wait that breaks and resumes counts again from zero.
                if (it != m_polled.end() && it->second.tid == w.tid && it->second.fd == w.fd)
                    still[w.port] = it->second;
                else
                    still[w.port] = Polled{w.tid, w.fd, now, false};
            }
        }
        m_polled.swap(still);

        // The server's side: statements on this program's test databases
        // (their names carry its process id) running past the limit to be told.
        const QString own = QStringLiteral("^lumerak_[te]%1_").arg(QCoreApplication::applicationPid());
        // Columns: 0 a key of pid and start time, so a new statement on the same server process
        // counts afresh; 1 the pid; 2 the database; 3 and 4 the wait event; 5 seconds run; 6 the
        // statement's start; 7 the sessions blocking it; 8 the client port; 9 milliseconds run.
        db.forEachRow(
            QStringLiteral(
                "SELECT CAST(a.pid AS VARCHAR(20)) || ' ' || CAST(a.query_start AS VARCHAR(40)), "
                "CAST(a.pid AS VARCHAR(20)), a.datname, COALESCE(a.wait_event_type, ''), "
                "COALESCE(a.wait_event, ''), CAST(CAST(EXTRACT(EPOCH FROM now() - a.query_start) AS INTEGER) "
                "AS VARCHAR(20)), LEFT(COALESCE(a.query, ''), 300), "
                "COALESCE((SELECT STRING_AGG(CAST(b.pid AS VARCHAR(20)) || ' (' || COALESCE(b.state, '') || "
                "', ' || b.datname || '): ' || LEFT(COALESCE(b.query, ''), 200), '; ') "
                "FROM pg_stat_activity b WHERE b.pid = ANY(pg_blocking_pids(a.pid))), ''), "
                "CAST(COALESCE(a.client_port, 0) AS INTEGER), "
                "CAST(EXTRACT(EPOCH FROM now() - a.query_start) * 1000 AS BIGINT) "
                "FROM pg_stat_activity a WHERE a.datname ~ ? AND a.state = 'active' "
                "AND a.pid <> pg_backend_pid() "
                "AND a.query_start < now() - CAST(? AS INTEGER) * INTERVAL '1 millisecond'"),
            {own, limit.toldAfterMs}, [&](const QSqlQuery &q) {
                const QString key = Db::toText(q.value(0));
                const QString wait = Db::toText(q.value(3)) + u'/' + Db::toText(q.value(4));
                const QString blockers = Db::toText(q.value(7));
                const QString what =
                    QStringLiteral("a statement of the test has run %1 s on server process %2 (%3), waiting for %4%5: %6")
                        .arg(Db::toText(q.value(5)), Db::toText(q.value(1)), Db::toText(q.value(2)),
                             wait == u"/" ? QStringLiteral("nothing (running)") : wait,
                             blockers.isEmpty() ? QString() : QStringLiteral(", blocked by ") + blockers,
                             Db::toText(q.value(6)).simplified());
                const quint16 port = quint16(q.value(8).toInt());
                // Between toldAfterMs and endedAfterMs, a statement is only logged, once per key
                // through m_told.
                if (q.value(9).toLongLong() < limit.endedAfterMs) {
                    if (m_told.insert(key).second)
                        qWarning("%s", qPrintable(what));
                    return;
                }
                auto ended = m_cancelled.find(key);
                // The first time a key passes endedAfterMs, its pid is queued and the ending
                // recorded; the cancels are sent after the loop over rows.
                if (ended == m_cancelled.end()) {
                    m_cancelled[key] = now;
                    m_told.insert(key);
                    m_pendingCancels << Db::toText(q.value(1));
                    record(what + QStringLiteral(" -- cancelled by the test's stall guard"));
                } else if (now - ended->second >= limit.stepMs && port) {
                    // Cancelled a step ago and running still (a server
                    // process that takes no signal): the link is shut.
                    auto p = m_polled.find(port);
                    // The server's client port matches the local port recorded by waitersNow; with
                    // no waiting thread on that port, nothing is shut.
                    if (p != m_polled.end() && !p->second.ended) {
                        p->second.ended = true;
                        ::shutdown(p->second.fd, SHUT_RDWR);
                        record(QStringLiteral("the statement on server process %1 ran on after its cancel: "
                                              "the test's socket to it (thread %2) was shut")
                                   .arg(Db::toText(q.value(1)))
                                   .arg(p->second.tid));
                    }
                }
            });
        // std::exchange empties the list, so each queued pid is cancelled once.
        for (const QString &pid : std::exchange(m_pendingCancels, {}))
            db.scalar(QStringLiteral("SELECT pg_cancel_backend(CAST(? AS INTEGER))"), {pid});

        // An answer that will never come: this program waits on its socket
        // while the server process at the other end sits idle, or is gone.
        for (auto &[port, p] : m_polled) {
            // Waits shorter than endedAfterMs, or already shut, are left.
            if (p.ended || now - p.since < limit.endedAfterMs)
                continue;
            QString state, process, last;
            // With no row for the port, process stays empty and the server process counts as gone;
            // if several rows match, the last one wins.
            qint64 idleMs = -1;
            db.forEachRow(QStringLiteral("SELECT COALESCE(state, ''), CAST(pid AS VARCHAR(20)), "
                                         "CAST(EXTRACT(EPOCH FROM now() - state_change) * 1000 AS BIGINT), "
                                         "LEFT(COALESCE(query, ''), 300), COALESCE(datname, '') "
                                         "FROM pg_stat_activity WHERE client_port = CAST(? AS INTEGER)"),
                          {int(port)}, [&](const QSqlQuery &q) {
                              state = Db::toText(q.value(0));
                              process = Db::toText(q.value(1)) + QStringLiteral(" (") + Db::toText(q.value(4)) + u')';
                              idleMs = q.value(2).toLongLong();
                              last = Db::toText(q.value(3)).simplified();
                          });
            const bool gone = process.isEmpty();
            // Example, with endedAfterMs at 120000: a thread that has waited 130 s on an idle
            // process whose state changed 125 s ago is shut; one whose state changed 30 s ago has
            // just answered and is left.
            if (!gone && (state == u"active" || idleMs < limit.endedAfterMs))
                continue; // the server works on it (a test database's statement is cancelled above), or just answered
            p.ended = true;
            ::shutdown(p.fd, SHUT_RDWR);
            // Whole seconds, rounded down.
            const qint64 waited = (now - p.since) / 1000;
            record(gone ? QStringLiteral("a thread of the test (%1) waited %2 s for an answer on its connection's socket "
                                         "(port %3), and no server process is at the other end: the answer would "
                                         "never come; the socket was shut by the test's stall guard")
                              .arg(p.tid)
                              .arg(waited)
                              .arg(port)
                        : QStringLiteral("a thread of the test (%1) waited %2 s for an answer on its connection's socket "
                                         "(port %3), while server process %4 at the other end has been %5 for %6 s: "
                                         "the answer would never come; the socket was shut by the test's stall guard. "
                                         "The server's last statement there: %7")
                              .arg(p.tid)
                              .arg(waited)
                              .arg(port)
                              .arg(process, state)
                              .arg(idleMs / 1000)
                              .arg(last));
        }
    }

    const QString m_dsn;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    // Set by run after its open attempt; the constructor waits on it.
    bool m_opened = false;
    bool m_stop = false;
    // Set by wake and cleared by the step wait, giving one early look per wake.
    bool m_woken = false;
    // Kept by the guard's thread alone.
    std::map<quint16, Polled> m_polled;
    // Keys already logged, so each running statement is written once.
    std::set<QString> m_told;
    // Key to the steady time its cancel was queued; a shut follows no sooner than one step later.
    std::map<QString, qint64> m_cancelled;
    // Pids to cancel, filled while reading rows and emptied after.
    QStringList m_pendingCancels;
};

void stopAtExit()
{
    if (Guard *g = Guard::self())
        g->stop();
}

} // namespace

// Each field falls back to its default on its own when zero or negative, so setLimits({}) restores
// them all, and setting only endedAfterMs keeps the default step and toldAfterMs.
Limits limits()
{
    Limits given;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        given = g_limits;
    }
    const Limits d = defaults();
    return {given.stepMs > 0 ? given.stepMs : d.stepMs, given.toldAfterMs > 0 ? given.toldAfterMs : d.toldAfterMs,
            given.endedAfterMs > 0 ? given.endedAfterMs : d.endedAfterMs};
}

void setLimits(const Limits &limits)
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_limits = limits;
    }
    // Wakes the guard so a shorter step or limit takes effect without waiting out the current
    // step.
    if (Guard *g = Guard::self())
        g->wake();
}

void start(const QString &adminDsn)
{
    // A function-local static runs its initialiser once, so later calls make no second guard and
    // their adminDsn is not used.
    static Guard *guard = [&] {
        auto *g = new Guard(adminDsn); // stopped by the application's post routine
        Guard::self() = g;
        // The stop at exit is registered only when an application object exists.
        if (QCoreApplication::instance())
            qAddPostRoutine(stopAtExit);
        return g;
    }();
    Q_UNUSED(guard);
}

QStringList takeEnded()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // Hands over the list and clears it, so each ending is returned once.
    return std::exchange(g_ended, {});
}

} // namespace lumerak::test::stallguard
