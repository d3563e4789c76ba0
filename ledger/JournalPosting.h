// Posting and numbering as the batch run, the closing and the beginning
// set-ups use them: the next journal id of a user, and the posting of a
// journal's unposted lines into the balance rows of a period (the account's
// row, its header rows and, for income and expense lines, the current-year
// profit rows), inside the caller's unit of work.
//   QString id = JournalPosting::nextJournalId(unit, "07");   // "000000012407"
//   JournalPosting::post(unit, id, "032024", "3200");
#pragma once

#include "core/UnitOfWork.h"

namespace lumerak {

class JournalPosting {
public:
    // GetNoJurnal: the user's highest journal counter + 1, ten digits, then the user number.
    static QString nextJournalId(UnitOfWork &unit, const QString &noUser);

    // PostingJurnal for the lines of the journal that are not posted yet; lines
    // already posted are never applied a second time. Marks the lines posted
    // and records the journal's cash/bank account in accKasBank.
    static void post(UnitOfWork &unit, const QString &jurnalId, const QString &periode,
                     const QString &kodeAccLabaBerjalan);
};

} // namespace lumerak
