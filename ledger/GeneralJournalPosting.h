// The general-journal kind of the batch run: it writes no journal but posts
// the journals of the transaction date that still have an unposted line and
// come from the sources posted this way: other receives, other payments,
// general, reversing, adjustment and closing journals, and opening balances.
// A sales or purchase journal is left to its own builder; a journal of another
// date waits for the run of its date. A journal with an unposted line whose
// account is not in the chart is refused and listed ("Account 1150 not
// found...."), nothing of it posted. A journal's unposted lines are held
// before it is posted: one another workstation's run posted meanwhile has
// none left, is not touched and is not counted by this run.
#pragma once

#include "ledger/JournalBuilder.h"

namespace lumerak {

class GeneralJournalPosting : public JournalBuilder {
public:
    QStringList pending(Db &db, const JournalRunContext &context) override;
    bool takesJournalId() const override { return false; }
    static QString accountMissing(const QString &kodeAcc);
    // Posts the journal's lines that are not posted yet, held first; a
    // journal another workstation posted meanwhile has none left and is not
    // touched (nor taken).
    void build(UnitOfWork &unit, const QString &jurnalId, const QString &unusedJurnalId,
               const JournalRunContext &context) override;
};

} // namespace lumerak
