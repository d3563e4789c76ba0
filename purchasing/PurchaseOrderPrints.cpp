/*
 * Builds and launches a purchase order's two reports, the order print and the cancellation notice,
 * through a Launcher supplied by the caller; preview wraps the program's report window as one.
 * Both requests start from base, which takes the session's report defaults and language.
 * printOrder reads the order's flags, refuses a cancelled order, and launches the report. Only
 * after the launch succeeds does it set PRINT in its own unit of work. The notice request reads
 * the cancelled order itself to fill its parameters.
 */
#include "purchasing/PurchaseOrderPrints.h"

#include "core/AppState.h"
#include "core/Db.h"
#include "core/Prompter.h"
#include "core/UnitOfWork.h"
#include "report/CetakLaporan.h"

#include <QSqlQuery>

namespace lumerak {

namespace {

const QString kNoPrivilege = QStringLiteral("You did not have privilege ...");

// Every request starts here, so all prints carry the session's defaults, and the language follows
// the session: ID when it runs in Indonesian, EN otherwise.
ReportRequest base(const QString &name, const QString &title, bool printRight)
{
    const AppState &a = AppState::instance();
    ReportRequest r = CetakLaporan::defaultsFor(a, printRight);
    r.language = a.indonesian() ? QStringLiteral("ID") : QStringLiteral("EN");
    r.reportName = name;
    r.windowTitle = title;
    return r;
}

} // namespace

PurchaseOrderPrints::Launcher PurchaseOrderPrints::preview(Db &db, QWidget *parent)
{
    // The lambda keeps db by reference and parent as a plain pointer, so both must outlive the
    // launcher. It reports success only when a report window was returned.
    return [&db, parent](const ReportRequest &r) { return CetakLaporan::launchOrTell(db, r, parent) != nullptr; };
}

QString PurchaseOrderPrints::mark(bool printed, bool billed)
{
    // The billed mark keeps its leading space. printed and billed gives "[REPRINT] [BILL]", billed
    // alone gives " [BILL]", and neither gives an empty string.
    QString m = printed ? QStringLiteral("[REPRINT]") : QString();
    if (billed)
        m += QStringLiteral(" [BILL]");
    return m;
}

ReportRequest PurchaseOrderPrints::orderRequest(const QString &number, const QString &mark, bool printRight,
                                                const QString &title)
{
    ReportRequest r = base(QStringLiteral("PO"), title, printRight);
    r.sql = QStringLiteral("SELECT NoPO, TglPO, ShippingDate, KodeSup, Ket, Bruto, Disc, PPN, Total, ShippingTerms, "
                           "ShippingMethod, ShippingAddress1, ShippingAddress2, ShippingAddress3, NamaSup, Alamat_1, "
                           "Alamat_2, Alamat_3, Kota, KodeBrg, NamaBrg, Qty, Satuan, Harga, Bruto2, NoUrutNota "
                           "FROM QryPOSupplierDetail WHERE NoPO = ? ORDER BY NoUrutNota");
    // The number is trimmed so that padded input still matches the stored NoPO.
    r.values << number.trimmed();
    r.parameters << ReportParameter{QStringLiteral("REPRINT"), mark};
    return r;
}

std::optional<ReportRequest> PurchaseOrderPrints::cancelNoticeRequest(const QString &number, bool printRight)
{
    ReportRequest r = base(QStringLiteral("pocancel"), QStringLiteral("Cancel Sales Order"), printRight);
    r.sql = QStringLiteral("SELECT NoPO, TglPO, NamaSup, Telp, Total, Terbilang, ShippingDate, NamaSales, Jabatan, "
                           "TglCANCELED, NoteCANCELED, CANCELED FROM QryPOSupplier WHERE NoPO = ?");
    r.values << number.trimmed();
    QSqlQuery q = m_db.query(r.sql, r.values);
    // Column 11 is CANCELED. With no row or an active order, no notice is built, so the notice
    // only ever prints for a cancelled order.
    if (!q.next() || !Db::toBool(q.value(11)))
        return std::nullopt;
    // An empty shipping date leaves the TglJtp parameter blank instead of showing an invalid date.
    const QDate shipping = Db::toDate(q.value(6));
    r.parameters << ReportParameter{QStringLiteral("TglJTP"),
                                    shipping.isValid() ? AppState::instance().formatDate(shipping) : QString()}
                 << ReportParameter{QStringLiteral("NamaPengirim"), Db::toText(q.value(7))}
                 << ReportParameter{QStringLiteral("JabatanPengirim"), Db::toText(q.value(8))}
                 << ReportParameter{QStringLiteral("REPRINT"), QString()};
    return r;
}

bool PurchaseOrderPrints::printOrder(const QString &number, const Rights &rights, const QString &title)
{
    const AppState &a = AppState::instance();
    if (!rights.print) {
        Prompter::get().tell(kNoPrivilege, QString());
        return false;
    }
    const QString no = number.trimmed();
    QSqlQuery q = m_db.query(QStringLiteral("SELECT CANCELED, PRINT, BILL FROM PO WHERE NoPO = ?"), {no});
    if (!q.next()) {
        Prompter::get().tell(a.PesanTidakAda, a.NamaAplikasi);
        return false;
    }
    const bool canceled = Db::toBool(q.value(0));
    const bool printed = Db::toBool(q.value(1));
    const bool billed = Db::toBool(q.value(2));
    // The flags are already copied out, so the read is released before the report and the later
    // update run.
    q.finish();
    if (canceled) {
        Prompter::get().tell(QStringLiteral("The Order  was cancel ..."), QString());
        return false;
    }
    // A launch that produced nothing returns here, and the order keeps its PRINT flag unchanged,
    // so the next print will not be marked as a reprint.
    if (!m_launch(orderRequest(no, mark(printed, billed), rights.print, title)))
        return false;
    // Marked printed only once the report was produced.
    return UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        // The return value is whether this one-statement unit ran through, not whether the report
        // printed.
        u.exec(QStringLiteral("UPDATE PO SET PRINT = TRUE WHERE NoPO = ?"), {no});
    });
}

bool PurchaseOrderPrints::printCancelNotice(const QString &number, const Rights &rights)
{
    const std::optional<ReportRequest> r = cancelNoticeRequest(number, rights.print);
    return r && m_launch(*r);
}

} // namespace lumerak
