// LedgerPrint: what every print of the ledger screens adds to its report
// request — the four company-header lines of the signed-in branch, the
// language and report folder of the user, and the print right of the window
// that prints (without it the preview offers no print or export).
#pragma once

#include "report/ReportRequest.h"

namespace lumerak {

class LedgerPrint {
public:
    static ReportRequest withHeaders(ReportRequest request, bool printRight);
};

} // namespace lumerak
