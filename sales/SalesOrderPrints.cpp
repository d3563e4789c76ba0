/*
 * Builds and launches the sales order's three reports, which are the order itself, the
 * cancellation notice and the approval letter. Each request starts from a shared base taken from
 * the application settings, then adds its SQL, the bound order number and its parameters. Where
 * parameters depend on the order's state, the builders first run the report's query to read it.
 * The print methods launch through m_launch, and printOrder also sets the order's PRINT flag after
 * a successful launch.
 */
#include "sales/SalesOrderPrints.h"

#include "core/AppState.h"
#include "core/Db.h"
#include "core/Formats.h"
#include "core/Prompter.h"
#include "core/UnitOfWork.h"
#include "report/CetakLaporan.h"

#include <QSqlQuery>

namespace lumerak {

namespace {

const QString kNoPrivilege = QStringLiteral("You did not have privilege ...");

// The report defaults come from the application state and the print right, and the language
// follows the interface: "ID" or "EN".
ReportRequest base(const QString &name, const QString &title, bool printRight)
{
    const AppState &a = AppState::instance();
    ReportRequest r = CetakLaporan::defaultsFor(a, printRight);
    r.language = a.indonesian() ? QStringLiteral("ID") : QStringLiteral("EN");
    r.reportName = name;
    r.windowTitle = title;
    return r;
}

// A null or invalid date gives an empty text rather than a formatted invalid date.
QString dateText(const QVariant &v)
{
    const QDate d = Db::toDate(v);
    return d.isValid() ? AppState::instance().formatDate(d) : QString();
}

} // namespace

SalesOrderPrints::Launcher SalesOrderPrints::preview(Db &db, QWidget *parent)
{
    // The launcher holds db by reference, so the Db must outlive it. It reports success only when
    // launchOrTell returns a non-null result.
    return [&db, parent](const ReportRequest &r) { return CetakLaporan::launchOrTell(db, r, parent) != nullptr; };
}

ReportRequest SalesOrderPrints::orderRequest(const QString &number, bool reprint, bool printRight)
{
    ReportRequest r = base(QStringLiteral("SalesOrder"), QStringLiteral("Print Invoice"), printRight);
    r.sql = QStringLiteral("SELECT NoSO, TglSO, Ket, Disc, Total, KodeBrg, NamaBrg, Qty, Satuan, Harga, Total2, Disc2, "
                           "KodeCus, NamaCus, Alamat_1, Alamat_2, Alamat_3, Kota, Nama, Jabatan FROM QryOrder "
                           "WHERE NoSO = ? ORDER BY NoUrutNota");
    r.values << number.trimmed();
    // On a reprint the parameter carries the word REPRINT; on a first print it is an empty string.
    r.parameters << ReportParameter{QStringLiteral("REPRINT"), reprint ? QStringLiteral("REPRINT") : QString()};
    return r;
}

std::optional<ReportRequest> SalesOrderPrints::cancelNoticeRequest(const QString &number, bool printRight)
{
    ReportRequest r = base(QStringLiteral("socancel"), QStringLiteral("Cancel Sales Order"), printRight);
    r.sql = QStringLiteral("SELECT NamaCus, Alamat_1, Alamat_2, Alamat_3, Kota, CusPo, TglCusPO, Total, TglJtp, "
                           "NamaSales, Jabatan, Terbilang, TAKE, QC, BILL, PAID, CANCELED FROM QryOrderCustomer "
                           "WHERE NoSO = ?");
    r.values << number.trimmed();
    // The report's own query is run once here to read the status and values that the parameters
    // need.
    QSqlQuery q = m_db.query(r.sql, r.values);
    // No notice is built for an unknown order or for one that is not cancelled (column 16).
    if (!q.next() || !Db::toBool(q.value(16)))
        return std::nullopt;
    // The notice's date is the customer's PO date.
    r.parameters << ReportParameter{QStringLiteral("TglJTP"), dateText(q.value(6))}
                 << ReportParameter{QStringLiteral("NamaPengirim"), Db::toText(q.value(9))}
                 << ReportParameter{QStringLiteral("JabatanPengirim"), Db::toText(q.value(10))}
                 << ReportParameter{QStringLiteral("REPRINT"), QString()};
    return r;
}

std::optional<ReportRequest> SalesOrderPrints::letterRequest(const QString &number, bool printRight)
{
    const AppState &a = AppState::instance();
    ReportRequest r = base(QStringLiteral("soapproved"), QStringLiteral("Approved Sales Order"), printRight);
    r.sql = QStringLiteral("SELECT NamaCus, Alamat_1, Alamat_2, Alamat_3, Kota, CusPo, Total, TglJtp, NamaSales, "
                           "Jabatan, Terbilang, TAKE, QC, BILL, PAID FROM QryOrderCustomer WHERE NoSO = ?");
    r.values << number.trimmed();
    QSqlQuery q = m_db.query(r.sql, r.values);
    if (!q.next())
        return std::nullopt;
    // The letter is marked as a reprint when the order is taken (column 11) or paid (column 14).
    const bool reprint = Db::toBool(q.value(11)) || Db::toBool(q.value(14));
    // For example, with symbol "Rp" this yields "Rp ", then the formatted total, then " ( ", the
    // spelled-out amount from Terbilang, and ")".
    r.parameters << ReportParameter{QStringLiteral("MataUang"), a.SimbolMataUang + u' ' +
                                                                    Formats::amount(Db::toDouble(q.value(6))) +
                                                                    QStringLiteral(" ( ") + Db::toText(q.value(10)) +
                                                                    u')'}
                 << ReportParameter{QStringLiteral("CompanyTelp"), a.HeaderPhone}
                 << ReportParameter{QStringLiteral("TglJTP"), dateText(q.value(7))}
                 << ReportParameter{QStringLiteral("NamaPengirim"), Db::toText(q.value(8))}
                 << ReportParameter{QStringLiteral("JabatanPengirim"), Db::toText(q.value(9))}
                 << ReportParameter{QStringLiteral("REPRINT"), reprint ? QStringLiteral("[ REPRINT ]") : QString()};
    return r;
}

bool SalesOrderPrints::printOrder(const QString &number, const Rights &rights)
{
    const AppState &a = AppState::instance();
    if (!rights.print) {
        Prompter::get().tell(kNoPrivilege, a.NamaAplikasi);
        return false;
    }
    const QString no = number.trimmed();
    // The number is trimmed once and then reused for the lookup, the report and the update.
    QSqlQuery q = m_db.query(QStringLiteral("SELECT CANCELED, PRINT FROM SalesOrder WHERE NoSO = ?"), {no});
    if (!q.next()) {
        Prompter::get().tell(a.PesanTidakAda, a.NamaAplikasi);
        return false;
    }
    const bool canceled = Db::toBool(q.value(0));
    const bool printed = Db::toBool(q.value(1));
    // finish releases this query's result before the report runs and the update writes.
    q.finish();
    if (canceled) {
        Prompter::get().tell(QStringLiteral("The Order  was cancel ..."), a.NamaAplikasi);
        return false;
    }
    // A cancelled order was refused above. An order already printed is sent as a reprint, and
    // nothing is marked if the launch fails.
    if (!m_launch(orderRequest(no, printed, rights.print)))
        return false;
    // Marked printed only once the report was produced.
    return UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        // The method's result is the outcome of this unit of work.
        u.exec(QStringLiteral("UPDATE SalesOrder SET PRINT = TRUE WHERE NoSO = ?"), {no});
    });
}

bool SalesOrderPrints::printCancelNotice(const QString &number, const Rights &rights)
{
    const std::optional<ReportRequest> r = cancelNoticeRequest(number, rights.print);
    // A missing request, meaning an unknown or uncancelled order, returns false without launching.
    return r && m_launch(*r);
}

bool SalesOrderPrints::printLetter(const QString &number, const Rights &rights)
{
    if (!rights.print) {
        Prompter::get().tell(kNoPrivilege, AppState::instance().NamaAplikasi);
        return false;
    }
    const std::optional<ReportRequest> r = letterRequest(number, rights.print);
    // When no order row is found the builder returns nothing, and this returns false.
    return r && m_launch(*r);
}

} // namespace lumerak
