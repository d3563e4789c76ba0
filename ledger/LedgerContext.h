// What the ledger services need of the signed-in state: the active period
// every journal belongs to, the user who writes or deletes, and the
// current-year profit account whose header rows every profit line moves.
// signedIn() reads it from AppState in one place, for every store and window
// that writes or deletes a journal.
//   LedgerContext ctx = LedgerContext::of(PeriodKey(3, 2024), "01", "3200");
//   LedgerContext now = LedgerContext::signedIn();   // the signed-in user's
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

    static LedgerContext of(const PeriodKey &period, const QString &noUser, const QString &kodeAccLabaBerjalan)
    {
        return {period.periode(), period.bulan(), period.tahun(), noUser, kodeAccLabaBerjalan.trimmed()};
    }
    // The signed-in user's: the active period, the user, the profit account of the books.
    static LedgerContext signedIn();
};

} // namespace lumerak
