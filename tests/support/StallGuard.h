// A statement of a test that would wait for ever ends as a failure that says
// what it waited for, long before QtTest's function time-out ends the whole
// program without a word on the server's side.
//
// While a test program runs on PostgreSQL, a thread of its own looks every few
// seconds at two sides of each statement:
//  - the server's: a statement on one of this program's test databases that
//    has run a minute is written to the test's log, once, with what the server
//    says it waits for (a lock and the sessions holding it, input or output,
//    nothing); one that has run past the limit is cancelled on the server;
//  - this program's: a thread waiting without a time limit for the answer on
//    its connection's socket, while the server process at the other end of
//    that socket has sat idle (or is gone) past the limit, waits for an answer
//    that will never come; the socket is shut, so the driver finds the link
//    lost.
// Each statement ended so is kept with its evidence; the fixture
// (TestDatabase) fails the test function with it.
#pragma once

#include <QStringList>

namespace lumerak::test::stallguard {

struct Limits {
    int stepMs = 5000;    // between two looks
    int toldAfterMs = 0;  // a statement running this long is written to the log
    int endedAfterMs = 0; // a statement waiting this long is ended
};

// The limits in force: by default a minute to be told, and the tests' patience
// and a minute more to be ended (a wait a test bounds itself, such as another
// workstation's wait for a row, ends first).
Limits limits();
// For the tests of the guard itself; {} puts the defaults back.
void setLimits(const Limits &limits);

// Starts the guard once for the program; its connection is to the server's
// maintenance database through `adminDsn`, opened while the calling fixture
// waits (no fixture writes odbc.ini meanwhile).
void start(const QString &adminDsn);

// The statements ended since the last call, each with its evidence.
QStringList takeEnded();

} // namespace lumerak::test::stallguard
