// JurnalAdvance: the journal of cost advance settlements, in the payments kind
// of the batch run (order 30, after the payments and the transfers and advance
// payouts). Each settlement of the day ("12" overplus, "13" shortage) that has
// no journal yet becomes one "OTHER PAYMENTS" journal, posted at once:
//   overplus  D 1110 CASH       300.00  (the receipt "12", NoBukti its NoBKM)
//             D 5110 SALARIES   400.00  (a cost line)
//             D 8110 BANK COST  300.00  (a cost line)
//             C 2110 PREPAID  1,000.00  (the advance: costs + overplus)
//   shortage  D 5110 SALARIES   800.00 / D 8110 400.00  (cost lines)
//             C 1115 BANK       200.00  (the shortage paid)
//             C 2110 PREPAID  1,000.00  (the advance: costs - shortage)
// The settlement's BKK rows and the receipt naming it in NoSetor are marked.
// A settlement that cannot make a balanced journal of detail accounts (an
// account missing, a cost item without one, an overplus received into a
// prepaid account) is refused whole and listed by the run.
#pragma once

#include "journals/VoucherJournal.h"
#include "ledger/JournalBuilder.h"

#include <QHash>

namespace lumerak {

class JurnalAdvance : public JournalBuilder {
public:
    QStringList pending(Db &db, const JournalRunContext &context) override;
    void build(UnitOfWork &unit, const QString &item, const QString &jurnalId,
               const JournalRunContext &context) override;

    // "Cost Accepted No. " + number + " not journalled: " + cause
    static QString refusalText(const QString &noBkk, const QString &cause);
    QString refusalLine(const QString &item, const QString &cause) const override { return refusalText(item, cause); }

private:
    struct Bank { QString kodeAcc; bool prepaid = false; };
    void loadMasters(Db &db);
    VoucherJournal::Account bankAccount(const QString &rekId) const;

    bool m_loaded = false;
    VoucherJournal m_chart;
    QHash<QString, Bank> m_banks;    // RekID -> KodeAcc, Prepaid
    QHash<QString, QString> m_costs; // KodeBiaya -> KodeAcc
};

} // namespace lumerak
