// The sales invoice journal: for each invoice of the run's date that is not
// journalled nor cancelled, per line a receivable line (Total), a revenue line
// (Netto), an output-tax line (PPN) and, for products whose cost is journalled
// (Tipe 1), cost of sales and inventory lines (HPP); memo
// "Sales Invoice No. 01.24.00007 Customer- NAME (C001)". The journal, the
// marks on the invoice and its lines and the posting go in the run's unit.
// An invoice it cannot journal whole (a product gone, an account missing for
// an amount above 0, debits and credits apart at cents) is refused: nothing
// is written and the run lists it with its cause.
#pragma once

#include "journals/SalesJournalLines.h"
#include "ledger/JournalBuilder.h"

namespace lumerak {

class JurnalInvoice : public JournalBuilder {
public:
    // The output-tax account (KodeAccPPNKeluaran); the shared state's when not given.
    explicit JurnalInvoice(QString kodeAccPPNKeluaran);
    JurnalInvoice();

    QStringList pending(Db &db, const JournalRunContext &context) override;
    QString progressLine(const QString &item) const override;
    QString refusalLine(const QString &item, const QString &cause) const override;
    void build(UnitOfWork &unit, const QString &item, const QString &jurnalId,
               const JournalRunContext &context) override;

    static QString taxAccountMissing() { return SalesJournalLines::taxMissing(); }

private:
    QString m_kodeAccPPN;
    // The chart and the products' accounts, read once per run (the run makes
    // a builder for each run).
    SalesJournalMasters m_masters;
};

} // namespace lumerak
