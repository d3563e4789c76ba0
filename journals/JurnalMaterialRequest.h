// The write-off journal (other-transactions kind): for each write-off request
// of the run's date that is not journalled, per line with a cost (HPP above 0)
// the cost moves out of the item's inventory account (KodeAcc1, opposite to
// its normal side) into the request's expense account (KodeOutput, on its
// normal side; the item's cost account KodeAcc3 for a request saved without
// one, the ledger off then), both with the memo "Inventory Depreciation;
// Request No. <n> , <code> - <name>", source "COSTING". The request's
// department does not enter it. The journal, the marks on the request and its
// lines and the posting go in the run's unit. A request whose lines all cost
// nothing is marked with no journal id. A request it cannot journalise whole
// (a product gone, an account missing or not a detail account) is refused:
// nothing is written and the run lists it with its cause.
#pragma once

#include "journals/SalesJournalLines.h"
#include "ledger/JournalBuilder.h"

namespace lumerak {

class JurnalMaterialRequest : public JournalBuilder {
public:
    QStringList pending(Db &db, const JournalRunContext &context) override;
    QString progressLine(const QString &item) const override;
    QString refusalLine(const QString &item, const QString &cause) const override;
    void build(UnitOfWork &unit, const QString &item, const QString &jurnalId,
               const JournalRunContext &context) override;

    static QString notDetail(const QString &kodeAcc);
    static QString accountMissing(const QString &kodeAcc); // the request's account not in the chart

private:
    SalesJournalMasters m_masters; // read once per run
};

} // namespace lumerak
