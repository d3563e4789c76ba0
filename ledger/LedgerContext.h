// What the ledger services need of the signed-in state: the active period
// every journal belongs to, the user who writes or deletes, and the
// current-year profit account whose header rows every profit line moves.
// signedIn() reads it from AppState in one place, for every store and window
// that writes or deletes a journal, and marks it as following that state: a
// store keeps the context it was made with and takes current() as each of its
// units runs, so a window opened before a closing (its own or another
// workstation's, which ActivePeriod takes into AppState) writes into the
// period open then. A context made with of() or by hand stays as given.
//   LedgerContext ctx = LedgerContext::of(PeriodKey(3, 2024), "01", "3200");
//   LedgerContext now = LedgerContext::signedIn();   // the signed-in user's
//   const LedgerContext unit = now.current();        // AppState as it is at this unit
#pragma once

#include "ledger/PeriodKey.h"
#include <QString>

namespace lumerak {

struct LedgerContext {
    QString periodeAktif;         // MMYYYY
    QString bulanAktif;           // MM
    QString tahunAktif;           // YYYY
    QString noUser;               // SesiNoUser
    QString kodeAccLabaBerjalan;  // may be empty: profit lines then move no profit rows
    bool followsState = false;    // made by signedIn(): current() reads the signed-in state again

    static LedgerContext of(const PeriodKey &period, const QString &noUser, const QString &kodeAccLabaBerjalan)
    {
        return {period.periode(), period.bulan(), period.tahun(), noUser, kodeAccLabaBerjalan.trimmed()};
    }
    // The signed-in user's: the active period, the user, the profit account of the books.
    static LedgerContext signedIn();
    // What a unit writes with now: signedIn() again for a context that follows
    // the signed-in state, else this one.
    LedgerContext current() const { return followsState ? signedIn() : *this; }
};

} // namespace lumerak
