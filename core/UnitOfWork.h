// UnitOfWork: one save, delete, cancel, posting or closing, run as a single
// transaction. A statement that fails asks the user Abort / Retry / Ignore:
// Retry runs it again, Ignore goes on without it, Abort rolls the whole unit
// back (run() returns false). A unit that must happen whole (a master record
// with its balance journal) passes retryOrCancel(): Cancel rolls everything
// back. Helpers that write (numbering, balances, stock, posting) take the unit
// they run in and never open a connection of their own; group() runs several
// statements as one step.
//
// A deadlock or serialization failure rolls the unit back and runs its body
// once more from the start, so a body sets what it sets outside the unit
// afresh each run; a lock time-out is never run again by itself. On
// PostgreSQL a window's unit waits about 5 s for a row another workstation
// holds, a unit with waitsLong (the batch run, the closing) about a minute.
// A conflict with another workstation that is asked about (a lock time-out,
// a deadlock or serialization failure met again after the repeat) is asked
// in a box of its own, whatever the unit's options offer for other failures:
// Retry / Cancel. Going on without the statement that waited would store the
// document without a hold, a balance or a ledger row. Retry runs the
// statement again (the driver undid it alone: the unit is still open); Cancel
// gives the whole unit up, nothing written, and counts it on the connection
// (Db::conflictsGivenUp) so a window that ends its entry after an Abort keeps
// what was keyed instead. Where the statement cannot be run again alone (a
// group on PostgreSQL, a COMMIT) Retry runs the unit again from its start. With askOnFailure = false a failure goes to the
// caller as a DbError; rollBackOnFailure = false then leaves the unit open for
// a caller that undoes its own part to a savepoint (the batch run). On SQLite
// a unit starts with BEGIN IMMEDIATE, so two workstations never read the same
// counter and both write it.
//   bool saved = UnitOfWork::run(db, [&](UnitOfWork &u) {
//       u.step(QStringLiteral("INSERT INTO Bank (RekID, NamaRek) VALUES (?, ?)"), {code, name});
//       u.step(QStringLiteral("UPDATE Bank SET SaldoAkhir = SaldoAkhir + ? WHERE RekID = ?"), {amt, code});
//   });
#pragma once

#include "Db.h"
#include "Prompter.h"
#include <functional>

namespace lumerak {

// Thrown by step() after Abort; run() catches it and rolls back.
struct UnitAborted {};

class UnitOfWork {
public:
    struct Options {
        QString title;               // box title; empty = the product name
        QString prefix = QStringLiteral("Err No "); // "Err No " + number + line break + text
        // false: a failing statement asks nothing; the unit is rolled back and
        // the DbError goes to the caller, who answers for the unit as a whole
        // (a batch run retries or skips one document, a closing reports and stops).
        bool askOnFailure = true;
        // With askOnFailure false: false leaves the unit open after a failed
        // statement, for a caller that undoes its own part up to a savepoint
        // and goes on (the batch run keeps many documents in one unit, each in
        // its own savepoint). A failed commit always rolls back.
        bool rollBackOnFailure = true;
        // The choice a failing statement offers: Abort/Retry/Ignore, or
        // Retry/Cancel for a unit that has no sense without every statement
        // (Cancel then acts as Abort). A conflict with another workstation
        // always offers Retry/Cancel.
        Prompter::Buttons failureChoice = Prompter::AbortRetryIgnore;
        // A unit that holds many rows for long itself (the batch run, the
        // closing) waits longer for a row another workstation holds than a
        // window's save: about a minute, in short tries between which the
        // connection's watch is told (Db::LockWait, Db::HeldRowWatch).
        bool waitsLong = false;
    };
    // Options of a unit whose failure box offers Retry or Cancel.
    static Options retryOrCancel(const QString &title = QString())
    {
        Options o;
        o.title = title;
        o.failureChoice = Prompter::RetryCancel;
        return o;
    }

    // Starts the transaction. When it cannot start (another workstation holds
    // the write lock) the box asks: Retry tries again, Abort, Ignore or Cancel
    // throw UnitAborted (run() returns false); without askOnFailure the DbError is thrown.
    UnitOfWork(Db &db, Options options);
    explicit UnitOfWork(Db &db) : UnitOfWork(db, Options{}) {}
    ~UnitOfWork(); // rolls back unless committed
    UnitOfWork(const UnitOfWork &) = delete;
    UnitOfWork &operator=(const UnitOfWork &) = delete;

    Db &db() { return m_db; }

    // Runs one statement under the error box. Returns the query (rows for a
    // SELECT). After Ignore the returned query is inactive and ignored() is true.
    QSqlQuery step(const QString &sql, const QVariantList &values = {});
    // A write under the error box; rows touched (0 after Ignore).
    int exec(const QString &sql, const QVariantList &values = {});
    // First column of the first row (invalid when none, or after Ignore).
    QVariant scalar(const QString &sql, const QVariantList &values = {});
    bool ignored() const { return m_lastIgnored; }

    // Runs several statements as one step that happens whole or not at all
    // (posting a journal, deleting one). Statements inside body go straight to
    // db(); a DbError thrown from body undoes everything body did and asks like
    // a failed statement: Retry runs body again from the start, Ignore goes on
    // without it, Abort rolls the whole unit back. False after Ignore.
    // On PostgreSQL (driver-managed statement savepoints) a failure inside a
    // group is shown and gives the whole unit up; a conflict there asks
    // Retry / Cancel, and Retry runs the whole unit again from its start.
    bool group(const std::function<void()> &body);

    void commit();
    void rollback();
    bool committed() const { return m_done && m_committed; }

    // Runs body inside a unit and commits it; false when the user chose Abort
    // (everything rolled back). Other exceptions roll back and propagate.
    // A deadlock or serialization failure with another workstation rolls the
    // unit back and runs body once more from its start, in a fresh unit,
    // after a pause of about 0.2 s that lets the other workstation finish first;
    // body must therefore start from what it is given: whatever it sets
    // outside the unit (a result, a number drawn) it sets afresh on each run,
    // and it collects nothing across runs. A second conflict asks like any
    // failed statement, in the system's words (Db::conflictText()), in the
    // Retry / Cancel box. A row another workstation held beyond the unit's
    // wait (a lock time-out) is asked about at once, never run again by
    // itself: the unit waited as long as its user should.
    // A lost connection (Db made it again, or the user gave up) is never
    // resumed: the unit is gone, the user is told once and run() returns
    // false, so the window keeps what was keyed and Save can be pressed again.
    // A connection lost at COMMIT, before its answer came, is asked of the
    // server (Db::commit): stored, run() returns true as after any commit and
    // body never runs again; not stored, as above; unknown, the user is told
    // it may have been saved, run() returns false and the connection's
    // uncertainCommits() has grown (a window then shows what is stored).
    // Units made without run() get the same answers, except the repeat.
    static bool run(Db &db, const std::function<void(UnitOfWork &)> &body, Options options);
    static bool run(Db &db, const std::function<void(UnitOfWork &)> &body);

private:
    template <typename F> auto guarded(const QString &sql, F &&fn) -> decltype(fn());
    // Answers a failure by its cause when the cause decides it (a lost
    // connection, a conflict the unit may repeat); returns for the rest.
    void answerByCause(const DbError &e);
    // Asks about a failure in the box its cause calls for: a conflict with
    // another workstation in Retry / Cancel, any other in `own`. Returns
    // AnswerRetry, AnswerIgnore (only where the box offered it) or AnswerAbort
    // (Abort, Cancel, a box closed); a Cancel in a conflict's box is counted
    // on the connection.
    Prompter::Answer askAbout(const DbError &e, Prompter::Buttons own);
    // A conflict's Retry where the statement cannot run again alone: the unit
    // rolled back and run() runs it again from its start.
    [[noreturn]] void repeatForRetry();
    // The connection was closed since the unit began: its transaction is gone.
    bool lostItsConnection() const;
    // Tells the user once that the connection was lost, and gives the unit up.
    [[noreturn]] void connectionLost(const DbError &e);

    Db &m_db;
    Options m_options;
    bool m_done = false;
    bool m_committed = false;
    bool m_lastIgnored = false;
    bool m_repeatable = false; // run()'s first attempt: a conflict repeats the unit
    bool m_inRun = false;      // made by run(), which can run the unit again
    quint64 m_closings = 0;    // the connection's closings when the unit began
};

// Whether a unit run on the connection since the watch was made was given up
// in the box of a conflict with another workstation (Cancel): nothing of it
// was written, and a window that ends its entry after a unit given up (a
// dialog that closes, a stage that goes back to browsing, a cancel frame
// that closes) keeps what was keyed instead, and says nothing more.
//   const ConflictWatch conflict(db());
//   const auto out = store().save(...);
//   if (conflict.givenUp()) return; // the entry stays as typed
class ConflictWatch {
public:
    explicit ConflictWatch(const Db &db) : m_db(db), m_before(db.conflictsGivenUp()) {}
    bool givenUp() const { return m_db.conflictsGivenUp() != m_before; }

private:
    const Db &m_db;
    quint64 m_before;
};

} // namespace lumerak
