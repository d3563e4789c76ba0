// JournalLedger: the three ledger services the ledger screens call on a
// journal — draw the next journal id of a user, post a journal into the active
// period's balance rows, and take a journal out of the ledger (its posted lines
// taken back, every line logged in Koreksi, the lines deleted). Each runs
// inside the caller's unit of work, so a save or delete is all or nothing.
//   UnitOfWork::run(db, [&](UnitOfWork &u) { ...write lines...; JournalLedger::PostingJurnal(u, id, s); });
// The period, profit account and user come in a Settings value taken from the
// shared state at the moment of the call.
#pragma once

#include "core/UnitOfWork.h"

#include <QString>

namespace lumerak {

class JournalLedger {
public:
    struct Settings {
        QString periodeAktif;        // "MMYYYY": the period posting moves
        QString bulanAktif;          // "MM"
        QString tahunAktif;          // "YYYY"
        QString kodeAccLabaBerjalan; // current-year profit account
        QString noUser;              // the signed-in user's number
        bool ledgerInUse = false;    // AkuntansiAktif = 1
        // The values of the shared state now.
        static Settings current();
    };

    // Next journal id of a user: ten-digit counter + the user number.
    static QString GetNoJurnal(Db &db, const QString &noUser);
    static QString GetNoJurnal(UnitOfWork &unit, const QString &noUser);

    // Posts the journal's lines into the active period's balance rows (own
    // row, header rows, and the current-year profit rows for lines of profit
    // accounts), stamps the journal's cash/bank account on its other lines and
    // marks every line posted. Only lines not yet posted are applied, so a
    // journal is never counted twice.
    static void PostingJurnal(UnitOfWork &unit, const QString &jurnalId, const Settings &s);

    // Takes the journal's posted lines back out of the active period's rows,
    // logs every line in Koreksi (the deleting user and the active period),
    // then deletes the lines.
    static void HapusJurnal(UnitOfWork &unit, const QString &jurnalId, const Settings &s);
};

} // namespace lumerak
