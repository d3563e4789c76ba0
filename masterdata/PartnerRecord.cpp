/*
 * Parses the terms typed on partner screens and checks them before a save. Discount and days go
 * through one plain-number reader, and days must also round into a 16-bit range. termsFit rejects
 * non-finite amounts.
 */
#include "masterdata/PartnerRecord.h"
#include "core/TypedNumber.h"

#include <QLocale>
#include <cmath>

namespace lumerak {

namespace {
bool localNumber(const QString &text, double *value)
{
    // A plain number only ("1e3" or "12abc" are no number of days or percent).
    if (text.trimmed().isEmpty())
        return false;
    double v = 0;
    if (CheckTypedNumber(text, &v) != TypedNumberCheck::Ok)
        return false;
    *value = v;
    return true;
}
} // namespace

bool PartnerRecord::termDiscount(const QString &text, double *value)
{
    return localNumber(text, value);
}

bool PartnerRecord::termDays(const QString &text, double *value)
{
    double v = 0;
    if (!localNumber(text, &v) || !daysInRange(v))
        return false;
    *value = std::round(v);
    return true;
}

bool PartnerRecord::termsFit(const Details &d, double more)
{
    for (double amount : {d.nDis, d.saldoAwal, d.saldoAkhir, more})
        if (!std::isfinite(amount))
            return false;
    return daysInRange(d.nwDis) && daysInRange(d.nJTP);
}

QString PartnerRecord::addressExpression()
{
    // Each part is wrapped in COALESCE because a NULL joined with || makes the whole SQL text
    // NULL, and a search on it would then drop the row.
    return QStringLiteral("COALESCE(Alamat_1, '') || COALESCE(Alamat_2, '') || COALESCE(Alamat_3, '') || "
                          "COALESCE(Kota, '')");
}

} // namespace lumerak
