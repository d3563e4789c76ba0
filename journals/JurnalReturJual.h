// The sales return journal: for each sales return of the run's date that is
// not journalled, per return line the sale taken back: the customer's
// receivable (Total), the revenue (Netto), the output tax (PPN) and, when the
// line's HPP is above 0, cost of sales (HPP), each on the side opposite to
// its account's normal side, and the inventory (HPP) on its normal side; memo
// "Sales Return Return No. 0000000003007 Customer-NAME (C001)". NoRef carries
// the return, NoBukti the invoice it came back from. The journal, the marks on
// the return and its lines and the posting go in the run's unit. A return it
// cannot journalise whole (a product gone, an account missing for an amount
// above 0, debits and credits apart at cents) is refused: nothing is written
// and the run lists it with its cause. In the run's groups the returns are
// held and read all at once and their journals written at the group's end
// (JournalGroup).
#pragma once

#include "journals/SalesJournalLines.h"

namespace lumerak {

class JurnalReturJual : public SalesDocumentJournal {
public:
    // The output-tax account (KodeAccPPNKeluaran); the shared state's when not given.
    explicit JurnalReturJual(QString kodeAccPPNKeluaran);
    JurnalReturJual();

    QStringList pending(Db &db, const JournalRunContext &context) override;
    QString progressLine(const QString &item) const override;
    QString refusalLine(const QString &item, const QString &cause) const override;
    void build(UnitOfWork &unit, const QString &item, const QString &jurnalId,
               const JournalRunContext &context) override;

protected:
    DocumentHold::Table table() const override { return DocumentHold::salesReturn(); }
    QString headerQuery() const override;
    QString linesQuery() const override;
};

} // namespace lumerak
