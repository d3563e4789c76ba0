// A loopback relay between the program's connection and the test PostgreSQL
// server, for the tests of a connection lost in the middle of a unit: it
// passes every byte both ways until it is armed; then the next COMMIT a
// client sends is cut, or the statement chosen before it.
//   CommitCutRelay relay("127.0.0.1", 5432);          // listens on relay.port()
//   relay.cutAtNextCommit(CommitCutRelay::AfterServerAnswer);
//   ... point the data source's Port at relay.port(), save ...
// AfterServerAnswer forwards the COMMIT, waits for the server's answer (the
// server has committed by then) and closes both sides without passing the
// answer on: the program's commit never hears back. BeforeServer closes both
// sides without forwarding it: the server rolls the unit back. ProgramSideOnly
// closes the program's side without forwarding the COMMIT and keeps the
// server's side open, as a workstation that lost its link before the server
// did (a VPN reconnecting): the server process stays idle in the unit,
// holding its rows, until the relay ends.
// cutAtStatement cuts the program's side the same way at a statement before
// the COMMIT: the n-th client message holding a text (a statement's text, or
// a value bound to it, as the driver sends them; the driver sends a
// statement's text when it first prepares it). Unsent never forwards it: the
// server process sits idle in the unit. CutWhenTold forwards it and what
// follows until cutNow() closes the program's side: the server process goes
// on running the statement it was running then (waiting behind a row another
// connection holds) with nobody to answer. While refuseConnections(true), a
// new connection is accepted and closed at once (a server that cannot be
// reached again yet). throughRelay(t, relay) points the test's data source
// at the relay and makes the program's connection again through it.
#pragma once

#include "core/OdbcSetup.h"
#include "tests/support/TestDatabase.h"

#include <QByteArray>
#include <QString>

#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace lumerak::test {

class CommitCutRelay {
public:
    enum Cut { AfterServerAnswer, BeforeServer, ProgramSideOnly };
    enum StatementCut { Unsent, CutWhenTold };

    CommitCutRelay(const QString &serverHost, int serverPort) : m_serverPort(serverPort)
    {
        m_serverAddress = serverHost.isEmpty() ? QByteArrayLiteral("127.0.0.1") : serverHost.toLatin1();
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        if (::bind(m_listen, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 && ::listen(m_listen, 16) == 0) {
            socklen_t len = sizeof a;
            ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&a), &len);
            m_port = ntohs(a.sin_port);
        }
        m_thread = std::thread([this] { loop(); });
    }
    ~CommitCutRelay()
    {
        m_stop = true;
        m_thread.join();
        for (Pair &p : m_pairs)
            closePair(p);
        for (int fd : m_serverSidesKept)
            ::close(fd);
        ::close(m_listen);
    }
    CommitCutRelay(const CommitCutRelay &) = delete;
    CommitCutRelay &operator=(const CommitCutRelay &) = delete;

    int port() const { return m_port; }
    void cutAtNextCommit(Cut how)
    {
        m_how = how;
        m_armed = true;
    }
    // Arms the cut at the occurrence-th client message holding text, from now.
    void cutAtStatement(const QByteArray &text, int occurrence, StatementCut how)
    {
        std::lock_guard<std::mutex> lock(m_statementMutex);
        m_statementText = text;
        m_statementLeft = occurrence;
        m_statementHow = how;
        m_cutNow = false;
    }
    // The program's side of the connection that sent the statement (CutWhenTold) closed.
    void cutNow() { m_cutNow = true; }
    void refuseConnections(bool refuse) { m_refuse = refuse; }
    // COMMITs cut so far.
    int commitsCut() const { return m_cuts; }
    // Statements cut (or marked to be cut) so far.
    int statementsCut() const { return m_statementCuts; }

private:
    struct Pair {
        int client = -1;
        int server = -1;
        bool swallowAnswer = false; // the COMMIT went on: its answer ends the pair
        QByteArray answer;          // what the server said since
        bool marked = false;        // it sent the chosen statement: cut at cutNow()
    };

    int connectServer() const
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(quint16(m_serverPort));
        ::inet_pton(AF_INET, m_serverAddress.constData(), &a.sin_addr);
        if (::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
            ::close(s);
            return -1;
        }
        return s;
    }
    static void closePair(Pair &p)
    {
        if (p.client >= 0)
            ::close(p.client);
        if (p.server >= 0)
            ::close(p.server);
        p.client = p.server = -1;
    }
    static bool sendAll(int fd, const char *data, ssize_t n)
    {
        while (n > 0) {
            const ssize_t w = ::send(fd, data, size_t(n), MSG_NOSIGNAL);
            if (w <= 0)
                return false;
            data += w;
            n -= w;
        }
        return true;
    }
    // A COMMIT in what the client sends: a simple query or a statement to prepare.
    static bool holdsCommit(const char *data, ssize_t n)
    {
        return QByteArray::fromRawData(data, qsizetype(n)).contains(QByteArrayLiteral("COMMIT"));
    }
    // Whether what the client sends is the statement chosen: its text counted down.
    bool atChosenStatement(const char *data, ssize_t n)
    {
        std::lock_guard<std::mutex> lock(m_statementMutex);
        if (m_statementLeft <= 0)
            return false;
        m_statementLeft -= int(QByteArray::fromRawData(data, qsizetype(n)).count(m_statementText));
        return m_statementLeft <= 0;
    }
    // The program's side closed, the server's kept open and never read again.
    void keepServerSide(Pair &p)
    {
        m_serverSidesKept.push_back(p.server);
        p.server = -1;
        closePair(p);
    }

    void loop()
    {
        char buffer[65536];
        while (!m_stop) {
            std::vector<pollfd> fds;
            fds.push_back({m_listen, POLLIN, 0});
            for (const Pair &p : m_pairs) {
                fds.push_back({p.client, POLLIN, 0});
                fds.push_back({p.server, POLLIN, 0});
            }
            // No traffic either way still looks at the pairs: a cut told meanwhile is made.
            if (::poll(fds.data(), nfds_t(fds.size()), 20) < 0)
                continue;
            if (fds[0].revents & POLLIN) {
                const int c = ::accept(m_listen, nullptr, nullptr);
                if (c >= 0) {
                    const int s = m_refuse ? -1 : connectServer();
                    if (s < 0)
                        ::close(c);
                    else
                        m_pairs.push_back({c, s, false, {}});
                }
            }
            for (size_t i = 0; i < m_pairs.size(); ++i) {
                Pair &p = m_pairs[i];
                const short fromClient = fds[1 + 2 * i].revents;
                const short fromServer = fds[2 + 2 * i].revents;
                if (p.marked && m_cutNow) {
                    keepServerSide(p);
                    continue;
                }
                if (fromClient) {
                    const ssize_t n = ::recv(p.client, buffer, sizeof buffer, 0);
                    if (n <= 0) {
                        closePair(p);
                        continue;
                    }
                    if (m_armed && holdsCommit(buffer, n)) {
                        m_armed = false;
                        ++m_cuts;
                        if (m_how == BeforeServer) {
                            closePair(p);
                            continue;
                        }
                        if (m_how == ProgramSideOnly) {
                            // The server never hears of it: its side stays open, silent.
                            keepServerSide(p);
                            continue;
                        }
                        p.swallowAnswer = true;
                    } else if (atChosenStatement(buffer, n)) {
                        ++m_statementCuts;
                        if (m_statementHow == Unsent) {
                            keepServerSide(p);
                            continue;
                        }
                        p.marked = true; // forwarded below, as what follows, until cutNow()
                    }
                    if (!sendAll(p.server, buffer, n)) {
                        closePair(p);
                        continue;
                    }
                }
                if (fromServer) {
                    const ssize_t n = ::recv(p.server, buffer, sizeof buffer, 0);
                    if (n <= 0) {
                        closePair(p);
                        continue;
                    }
                    if (p.swallowAnswer) {
                        // The answers of what was sent before the COMMIT may
                        // come first: the pair ends with the COMMIT's own
                        // (its command tag; ROLLBACK for a unit already failed).
                        p.answer.append(buffer, qsizetype(n));
                        if (p.answer.contains(QByteArrayLiteral("COMMIT")) ||
                            p.answer.contains(QByteArrayLiteral("ROLLBACK")))
                            closePair(p);
                        continue;
                    }
                    if (!sendAll(p.client, buffer, n)) {
                        closePair(p);
                        continue;
                    }
                }
            }
            std::erase_if(m_pairs, [](const Pair &p) { return p.client < 0; });
        }
    }

    QByteArray m_serverAddress;
    int m_serverPort = 0;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_armed{false};
    std::atomic<bool> m_refuse{false};
    std::atomic<int> m_cuts{0};
    std::atomic<Cut> m_how{AfterServerAnswer};
    std::mutex m_statementMutex; // the chosen statement, set by the test's thread
    QByteArray m_statementText;
    int m_statementLeft = 0;
    StatementCut m_statementHow = Unsent;
    std::atomic<bool> m_cutNow{false};
    std::atomic<int> m_statementCuts{0};
    std::vector<Pair> m_pairs; // the relay thread's own
    std::vector<int> m_serverSidesKept; // server sides of pairs whose program side was cut (ProgramSideOnly)
    std::thread m_thread;
};

// The program's connection made again through the relay (connections opened
// before keep going straight to the server).
inline bool throughRelay(TestDatabase &t, CommitCutRelay &relay)
{
    if (!OdbcSetup::setAttribute(OdbcSetup::System, t.dsnName(), "Port", QString::number(relay.port())))
        return false;
    t.db().disconnect();
    return t.db().reconnect();
}

} // namespace lumerak::test
