// LedgerAccount: the ledger account a master record posts to (a cash or bank
// account, a cost item, customers and vendors). While the general ledger is in
// use the record must name a detail account of the chart whose class suits
// it: an asset account (class 1) for cash, also a liability (class 2) for a
// credit card, an asset or expense account (1, 5, 6, 8) for a cost item. The
// screens show an account as "KodeAcc | NamaAcc".
//   LedgerAccount::check(db, "1112", {1});   // Fits, NotFound, NotDetail or WrongClass
#pragma once

#include "core/Db.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lumerak {

class LedgerAccount {
public:
    enum class Check { Fits, Missing, NotFound, NotDetail, WrongClass };
    // The account must exist, be a detail account and be of one of the classes.
    static Check check(Db &db, const QString &kodeAcc, const QList<int> &classes);
    // "This Account is not details account ... ": what a screen tells for any refusal.
    static QString refusalText() { return QStringLiteral("This Account is not details account ... "); }

    // The code of an account box's text: the part before " | ", trimmed.
    static QString codeOf(const QString &text);
    // "KodeAcc | NamaAcc"
    static QString display(const QString &kodeAcc, const QString &namaAcc);
    // The box text of a stored code: "KodeAcc | NamaAcc" when the chart has it, else the code.
    static QString displayOf(Db &db, const QString &kodeAcc);
};

} // namespace lumerak
