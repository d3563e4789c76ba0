// NumberLock: one workstation at a time draws the next number of a series
// (journal ids, document numbers, master codes), from the draw until its unit
// commits or rolls back. Every code that reads "the highest number so far" to
// store the next one takes the lock first, inside the saving unit, and checks
// the stored number again inside the same unit; a save of a number the user
// keyed takes it before checking the number is still free.
// The series is the name of the table, or numbering view, the number is read
// from ("QryIDJurnal" for journal ids): two draws of one series wait for each
// other, draws of different series never do. The Numbering functions that
// take a unit and Akuntansi::GetNoJurnal take it themselves.
// On PostgreSQL it is a transaction-level advisory lock; an SQLite unit holds
// the database's write lock from its start, which serialises every draw already.
//   UnitOfWork::run(db, [&](UnitOfWork &u) {
//       NumberLock::acquire(u, QStringLiteral("Invoice"));
//       const QString no = ...highest NoInvoice + 1...;
//       u.exec(QStringLiteral("INSERT INTO Invoice ..."), {no, ...});
//   });
#pragma once

#include <QString>

namespace lumerak {

class Db;
class UnitOfWork;

class NumberLock {
public:
    // Waits until no other connection holds the series, then holds it until the
    // unit ends. Taken again in the same unit it returns at once. Under the
    // unit's Abort/Retry/Ignore box like any statement.
    static void acquire(UnitOfWork &unit, const QString &series);
    // The same on a connection inside a transaction (a step of a unit that
    // writes through db() directly). Outside a transaction nothing is stored,
    // so nothing needs holding: a proposal shown on New takes no lock.
    static void acquire(Db &db, const QString &series);

    // The advisory-lock key of a series: the same on every workstation.
    static qint32 key(const QString &series);
    // The first half of the two-part advisory key, which keeps these locks
    // apart from any other advisory lock on the server.
    static constexpr qint32 keySpace = 0x4c4d524b; // "LMRK"
};

} // namespace lumerak
