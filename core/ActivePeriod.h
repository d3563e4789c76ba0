// ActivePeriod: the period every journal, balance movement and document is
// stamped with (MMYYYY, global parameter row 10), as the books hold it now.
// A workstation reads it at start and at each sign-in; another may close the
// month meanwhile. So every unit that writes into the active period confirms
// it inside the unit, before it writes, and holds it until the unit ends.
// When it moved, the workstation follows the books: the unit is rolled back,
// the books' active period is taken into the program's state (AppState), the
// user is told once "Periode : 032024 has been closed. Proses canceled ... !"
// and "The period open now is 042024: please do it again." (movedText), and
// PeriodMoved is thrown. The window keeps what was typed; the command pressed
// again takes the period from the program's state and writes into the open
// period, as on the workstation that closed the month.
// On PostgreSQL the parameter row is read FOR SHARE, so a closing waits for
// the units already writing and they wait for a closing under way (which
// holds the row with holdForClosing); on SQLite the unit's write lock does it.
//   UnitOfWork::run(db, [&](UnitOfWork &u) {
//       const LedgerContext ctx = m_ledger.current(); // the program's state now
//       ActivePeriod::require(u, ctx.periodeAktif);   // refuses once when it moved
//       ... write the journal, post it ...
//   });
#pragma once

#include "UnitOfWork.h"

#include <QString>

namespace lumerak {

// Thrown by ActivePeriod::require after it has told the user; a UnitAborted,
// so UnitOfWork::run rolls the unit back and returns false.
struct PeriodMoved : UnitAborted {
    QString expected; // the period the writer meant
    QString stored;   // the active period the books hold
};

class ActivePeriod {
public:
    // The active period as the books hold it (a plain read).
    static QString stored(Db &db);
    // Inside a unit: the stored active period, held until the unit ends.
    static QString read(UnitOfWork &u);
    // True when the stored active period is `periode`; held until the unit ends.
    static bool confirm(UnitOfWork &u, const QString &periode);
    // confirm(), or roll the unit back, take the stored period into the
    // program's state, tell the user (movedText) and throw PeriodMoved.
    static void require(UnitOfWork &u, const QString &periode);
    // For a closing or the beginning set-up, which move the period: the
    // stored active period, held against every writer until the unit ends.
    static QString holdForClosing(UnitOfWork &u);

    // "Periode : 032024 has been closed. Proses canceled ... !"
    static QString closedText(const QString &periode);
    // closedText(closed), a line break and, in the program's language, "The
    // period open now is 042024: please do it again."
    static QString movedText(const QString &closed, const QString &open);
};

} // namespace lumerak
