/*
 * Maps journal source numbers 1..14 to the names stored on journal lines, and names back to
 * numbers, using one table indexed by number minus one.
 */
#include "ledger/SumberJurnal.h"

namespace lumerak {

namespace {
// The order must match the enum: index i holds source i+1, so inserting an entry mid-table would
// shift every mapping after it.
const char *const kNames[SumberJurnal::Count] = {
    "SALES", "RECEIVES", "OTHER RECEIVES", "PURCHASES", "PAYMENTS", "OTHER PAYMENTS",
    "GENERAL JOURNALS", "REVERSING JOURNALS", "ADJUSTMENT JOURNALS", "CLOSING JOURNALS",
    "OPENING BALANCES", "SALES RETURNS", "PURCHASES RETURNS", "COSTING"};
}

QString SumberJurnal::name(int source)
{
    // 0, 15 or a negative number gives an empty text.
    if (source < 1 || source > Count)
        return QString();
    return QString::fromLatin1(kNames[source - 1]);
}

int SumberJurnal::fromName(const QString &name)
{
    // An exact match only: "sales" or "SALES " gives 0.
    for (int i = 0; i < Count; ++i)
        if (name == QLatin1String(kNames[i]))
            return i + 1;
    return 0;
}

QStringList SumberJurnal::names()
{
    QStringList out;
    for (int i = 1; i <= Count; ++i)
        out.append(SumberJurnal::name(i));
    return out;
}

QStringList SumberJurnal::generalStepNames()
{
    QStringList out;
    // Seven sources in enum order, giving names in that order.
    for (int s : {OtherReceives, OtherPayments, GeneralJournals, ReversingJournals, AdjustmentJournals,
                  ClosingJournals, OpeningBalances})
        out.append(name(s));
    return out;
}

} // namespace lumerak
