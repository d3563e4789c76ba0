#include "documents/VoucherCommon.h"
#include "core/AppState.h"
#include "core/DatePattern.h"

namespace lumerak {

QString VoucherCommon::accountText(const QString &rekId, const QString &namaBank, const QString &noRek,
                                const QString &separator)
{
    QString name = namaBank.trimmed();
    if (name.size() < 30)
        name = name.leftJustified(30, u' ');
    return rekId + QStringLiteral(" | ") + name + separator + noRek.trimmed();
}

VoucherCommon::Query VoucherCommon::contains(const QString &select, const QString &column, const QString &typed,
                                       const QString &order)
{
    return {select + QStringLiteral(" WHERE ") + column + QStringLiteral(" LIKE ?") + Db::likeEscape() + order,
            {Db::containsPattern(typed)}};
}

std::optional<VoucherCommon::Query> VoucherCommon::onDate(const QString &select, const QString &column, const QString &typed,
                                                    const QString &order)
{
    const QDate d = typedDate(typed);
    if (!d.isValid())
        return std::nullopt;
    return Query{select + QStringLiteral(" WHERE ") + column + QStringLiteral(" = ?") + order, {d}};
}

QDate VoucherCommon::typedDate(const QString &text)
{
    return DatePattern::readDate(text, AppState::instance().FormatTanggal);
}

QString VoucherCommon::badDateText()
{
    return QStringLiteral("Invalid date format,") + QLatin1Char('\n') + QStringLiteral("Example : ") +
           AppState::instance().formatDate(QDate::currentDate());
}

ReportRequest VoucherCommon::printRequest(const QString &reportName, const QString &sql, const QVariantList &values,
                                       bool printRight)
{
    const AppState &a = AppState::instance();
    ReportRequest r;
    r.reportName = reportName;
    r.sql = sql;
    r.values = values;
    r.judul = ReportRequest::headerLines(a.HeaderNamaPerusahaan, a.HeaderAlamat1, a.HeaderAlamat2, a.HeaderKota,
                                         a.HeaderZip, a.HeaderPhone, a.HeaderFax);
    r.printRight = printRight;
    r.language = a.indonesian() ? QStringLiteral("ID") : QStringLiteral("EN");
    r.reportFolder = a.FolderReport;
    r.windowTitle = a.NamaAplikasi;
    return r;
}

bool VoucherCommon::journalled(const QVariant &diJurnal, const QVariant &jurnalId)
{
    return Db::toBool(diJurnal) || !Db::toText(jurnalId).trimmed().isEmpty();
}

} // namespace lumerak
