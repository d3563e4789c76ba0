// The write-off journal: for each write-off request of the run's date that is
// not journalled, per line with a cost (HPP above 0) the cost moves out of the
// item's inventory account (KodeAcc1, opposite to its normal side) into its
// cost account (KodeAcc3, on its normal side), both with the memo
// "Inventory Depreciation; Request No. <n> , <code> - <name>", source
// "COSTING". The request's own account and department do not enter it. The
// journal, the marks on the request and its lines and the posting go in the
// run's unit. A request whose lines all cost nothing is marked with no
// journal id. A request it cannot journalise whole (a product gone, an
// account missing or not a detail account) is refused: nothing is written
// and the run lists it with its cause.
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

private:
    SalesJournalMasters m_masters; // read once per run
};

} // namespace lumerak
