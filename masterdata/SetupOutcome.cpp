/*
 * Turns a SetupDelete answer into what the user is told through Prompter, titled with the
 * application name from AppState, and returns whether the screen may go on.
 */
#include "masterdata/SetupOutcome.h"
#include "core/AppState.h"
#include "core/Prompter.h"

namespace lumerak::SetupOutcome {

bool refused(SetupDelete r)
{
    if (r != SetupDelete::InUse)
        return false;
    Prompter::get().tell(AppState::instance().PesanTidakBisaHapus, AppState::instance().NamaAplikasi);
    return true;
}

bool deleted(SetupDelete r, const QString &notFound, const QString &failureText)
{
    const AppState &s = AppState::instance();
    switch (r) {
    case SetupDelete::Deleted: return true;
    case SetupDelete::NotFound: Prompter::get().tell(notFound, s.NamaAplikasi); return false;
    case SetupDelete::InUse: Prompter::get().tell(s.PesanTidakBisaHapus, s.NamaAplikasi); return false;
    case SetupDelete::Failed: Prompter::get().tell(failureText, s.NamaAplikasi); return false;
    // A cancelled delete says nothing more: the user already chose to stop.
    case SetupDelete::Aborted: return false;
    }
    // Reached only for a value outside the listed cases, which counts as not deleted.
    return false;
}

} // namespace lumerak::SetupOutcome
