// The fourteen journal sources. A journal line stores the source's name in
// TipeNoBukti ("SALES", "GENERAL JOURNALS", ...), never its number.
#pragma once

#include <QString>
#include <QStringList>

namespace lumerak {

class SumberJurnal {
public:
    enum Source {
        Sales = 1,
        Receives = 2,
        OtherReceives = 3,
        Purchases = 4,
        Payments = 5,
        OtherPayments = 6,
        GeneralJournals = 7,
        ReversingJournals = 8,
        AdjustmentJournals = 9,
        ClosingJournals = 10,
        OpeningBalances = 11,
        SalesReturns = 12,
        PurchasesReturns = 13,
        Costing = 14,
    };
    static constexpr int Count = 14;

    // The stored name of source 1..14; an empty text for any other number.
    static QString name(int source);
    // The number of a stored name (compared exactly), 0 when it is none of them.
    static int fromName(const QString &name);
    // The names, 1..14 in order (index 0 of the list is source 1).
    static QStringList names();
    // Sources whose unposted journals the batch run's general-journal step
    // posts: other receives, other payments, general, reversing, adjustment,
    // closing journals and opening balances.
    static QStringList generalStepNames();
};

} // namespace lumerak
