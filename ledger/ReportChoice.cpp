/*
 * Reads the code out of a "code | name" list entry and builds such entries. It also copies the
 * company header lines, language and report folder from the signed-in state into a report request.
 */
#include "ledger/ReportChoice.h"
#include "core/AppState.h"

namespace lumerak {

QString ReportChoice::codeOf(const QString &entry)
{
    const int bar = entry.indexOf(QLatin1Char('|'));
    // "001 | X" has its bar at 4, leaving "001 " and then "001"; text with no bar is trimmed
    // whole.
    return (bar < 0 ? entry : entry.left(bar)).trimmed();
}

QString ReportChoice::entry(const QString &code, const QString &name, int width)
{
    // leftJustified only pads and never cuts a longer code.
    return code.trimmed().leftJustified(width, QLatin1Char(' ')) + QStringLiteral(" | ") + name;
}

void ReportChoice::fillFromState(ReportRequest &request, const AppState &state)
{
    request.judul = ReportRequest::headerLines(state.HeaderNamaPerusahaan, state.HeaderAlamat1,
                                               state.HeaderAlamat2, state.HeaderKota, state.HeaderZip,
                                               state.HeaderPhone, state.HeaderFax);
    request.language = state.indonesian() ? QStringLiteral("ID") : QStringLiteral("EN");
    request.reportFolder = state.FolderReport;
}

} // namespace lumerak
