/*
 * Builds the state-following ledger context from AppState's active period, user and trimmed profit
 * account.
 */
#include "ledger/LedgerContext.h"
#include "core/AppState.h"

namespace lumerak {

LedgerContext LedgerContext::signedIn()
{
    const AppState &a = AppState::instance();
    return {a.PeriodeAktif, a.BulanAktif, a.TahunAktif, a.SesiNoUser, a.KodeAccLabaBerjalan.trimmed(), true};
}

} // namespace lumerak
