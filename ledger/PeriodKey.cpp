/*
 * Parses and formats the six-digit MMYYYY ledger period key and steps it to the following month.
 */
#include "ledger/PeriodKey.h"

namespace lumerak {

PeriodKey PeriodKey::fromText(const QString &periode)
{
    const QString t = periode.trimmed();
    if (t.size() != 6)
        return {};
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    // "032024" gives month 3 and year 2024; "132024" passes the digit check but month 13 fails
    // isValid, so an invalid key comes back.
    PeriodKey key(t.left(2).toInt(), t.mid(2).toInt());
    return key.isValid() ? key : PeriodKey();
}

QString PeriodKey::periode() const
{
    return bulan() + tahun();
}

QString PeriodKey::bulan() const
{
    return QStringLiteral("%1").arg(m_month, 2, 10, QLatin1Char('0'));
}

QString PeriodKey::tahun() const
{
    return QStringLiteral("%1").arg(m_year, 4, 10, QLatin1Char('0'));
}

PeriodKey PeriodKey::next() const
{
    // December rolls into the next year: (12, 2024) gives (1, 2025).
    return m_month == 12 ? PeriodKey(1, m_year + 1) : PeriodKey(m_month + 1, m_year);
}

} // namespace lumerak
