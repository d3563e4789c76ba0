/*
 * Decides whether an invoice's packing slip may be printed, builds its report request with a
 * reprint/delivered mark, and afterwards flags its packings as printed. prepare checks the print
 * right, then cancellation; each refusal is told and returned with ok false. mark reads the
 * invoice's flags and its packings' print flags. markPrinted runs one update in a unit of work,
 * meant for after the report came out.
 */
#include "sales/PackingSlip.h"

#include "core/AppState.h"
#include "core/Prompter.h"
#include "core/UnitOfWork.h"
#include "report/CetakLaporan.h"

namespace lumerak {

QString PackingSlip::mark(Db &db, const QString &noInvoice, bool *cancelled)
{
    bool take = false, canceled = false;
    QSqlQuery q = db.query(QStringLiteral("SELECT TAKE, CANCELED FROM Invoice WHERE NoInvoice = ?"), {noInvoice});
    // An unknown invoice reads as neither taken nor cancelled, so it still gets a request.
    if (q.next()) {
        take = Db::toBool(q.value(0));
        canceled = Db::toBool(q.value(1));
    }
    // The flag query is finished before the count statement runs.
    q.finish();
    const bool printed =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM QC WHERE NoInvoice = ? AND Print = TRUE"), {noInvoice}).toLongLong() > 0;
    if (cancelled)
        *cancelled = canceled;
    // For example, printed and taken gives "[REPRINT] [DELIVERED]", while taken only gives "
    // [DELIVERED]" with its leading blank.
    QString m = printed ? QStringLiteral("[REPRINT]") : QString();
    if (take)
        m += QStringLiteral(" [DELIVERED]");
    return m;
}

PackingSlip::Prepared PackingSlip::prepare(Db &db, const QString &noInvoice, const Rights &rights)
{
    const AppState &a = AppState::instance();
    Prepared p;
    // The right is checked before anything is read, so this refusal touches no data.
    if (!rights.print) {
        p.message = QStringLiteral("You did not have privilege ...");
        Prompter::get().tell(p.message, a.JudulPesan);
        return p;
    }
    bool canceled = false;
    p.mark = mark(db, noInvoice, &canceled);
    if (canceled) {
        p.message = QStringLiteral("The Order  was cancel ...");
        Prompter::get().tell(p.message, a.JudulPesan);
        return p;
    }
    ReportRequest r = CetakLaporan::defaultsFor(a, rights.print);
    r.reportName = QStringLiteral("PackingSlip");
    r.sql = QStringLiteral(
        "SELECT NoQc, TglQC, Ket, KodeBrg, NamaBrg, Qty, Qty2, Panjang, Lebar, Satuan, ItemQC, ItemMerk, ItemRemak, "
        "CusPO, TglOrder, ShippingAddress1, ShippingAddress2, ShippingAddress3, NamaCus, Alamat_1, Alamat_2, Alamat_3, "
        "Kota, Telp, KodeCus, NoInvoice FROM QryQCDetail WHERE NoInvoice = ? ORDER BY NoInvoice, KodeBrg, NoQc");
    r.values << noInvoice;
    r.windowTitle = QStringLiteral("Packing Slip");
    // The mark reaches the report as its REPRINT parameter.
    r.parameters << ReportParameter{QStringLiteral("REPRINT"), p.mark};
    p.request = r;
    p.ok = true;
    return p;
}

bool PackingSlip::markPrinted(Db &db, const QString &noInvoice)
{
    // Flags every packing of the invoice, those printed before included, and returns what
    // UnitOfWork::run returns.
    return UnitOfWork::run(db, [&](UnitOfWork &u) {
        u.exec(QStringLiteral("UPDATE QC SET Print = TRUE WHERE NoInvoice = ?"), {noInvoice});
    });
}

} // namespace lumerak
