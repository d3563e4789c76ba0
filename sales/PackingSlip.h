// The packing slip of an invoice: every packed line of all its packings, by
// item code, headed by the company lines and marked "[REPRINT]" once any
// packing of the invoice was printed and " [DELIVERED]" once its goods went.
// A cancelled invoice gets no slip. Its packings are marked printed once the
// report was produced.
//   auto slip = PackingSlip::prepare(db, noInvoice, rights);   // tells a refusal
//   if (slip.ok && CetakLaporan::launchOrTell(db, slip.request, this))
//       PackingSlip::markPrinted(db, noInvoice);
#pragma once

#include "core/Db.h"
#include "core/Rights.h"
#include "report/ReportRequest.h"

namespace lumerak {

class PackingSlip {
public:
    struct Prepared {
        bool ok = false;
        QString message;       // the refusal shown
        QString mark;          // REPRINT: "", "[REPRINT]", " [DELIVERED]", "[REPRINT] [DELIVERED]"
        ReportRequest request;
    };

    // The print right, a cancelled invoice ("The Order  was cancel ..."), then
    // the report's request. Throws DbError when the flags cannot be read.
    static Prepared prepare(Db &db, const QString &noInvoice, const Rights &rights);

    // The mark of an invoice's slip; *cancelled tells whether it was cancelled.
    static QString mark(Db &db, const QString &noInvoice, bool *cancelled = nullptr);

    // Marks the packings of the invoice the slip listed as printed (one unit).
    static bool markPrinted(Db &db, const QString &noInvoice);
};

} // namespace lumerak
