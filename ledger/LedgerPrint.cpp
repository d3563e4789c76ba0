/*
 * Fills a report request with the company header lines, language, report folder and print right
 * from AppState, and returns the changed copy.
 */
#include "ledger/LedgerPrint.h"
#include "core/AppState.h"

namespace lumerak {

ReportRequest LedgerPrint::withHeaders(ReportRequest request, bool printRight)
{
    const AppState &a = AppState::instance();
    request.judul = ReportRequest::headerLines(a.HeaderNamaPerusahaan, a.HeaderAlamat1, a.HeaderAlamat2, a.HeaderKota,
                                               a.HeaderZip, a.HeaderPhone, a.HeaderFax);
    // An empty language setting falls back to EN.
    request.language = a.Bahasa.isEmpty() ? QStringLiteral("EN") : a.Bahasa;
    request.reportFolder = a.FolderReport;
    request.printRight = printRight;
    return request;
}

} // namespace lumerak
