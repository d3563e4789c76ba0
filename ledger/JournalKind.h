// The eight kinds of a batch journal run, in the order a run takes them
// whatever the order they were ticked: purchases, sales, receipts, the general
// journals (posted before the payments), payments, purchase returns, sales
// returns and the other transactions (stock issues). Each kind has its tick box
// on the run screen and a header line in the run's list.
//   JournalKind::headerText(JournalKind::Sales) == "Sales Journal Date :"
#pragma once

#include <QList>
#include <QString>

namespace lumerak {

class JournalKind {
public:
    enum Kind {
        Purchases = 1,       // Check1
        Sales = 2,           // Check2
        Receipts = 3,        // Check3
        GeneralJournal = 4,  // Check5
        Payments = 5,        // Check4
        PurchasesReturn = 6, // Check6
        SalesReturn = 7,     // Check7
        Others = 8,          // Check8
    };

    // Every kind in run order.
    static QList<Kind> runOrder();
    // The kind whose tick box is CheckN (1..8); the boxes are laid out by box number.
    static Kind fromBox(int box);
    static int box(Kind kind);
    static QString headerText(Kind kind);
    static QString caption(Kind kind, bool indonesian);
    // A short name for messages and the builder registry ("Sales").
    static QString name(Kind kind);
};

} // namespace lumerak
