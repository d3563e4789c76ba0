// The sales invoice journal: for each invoice of the run's date that is not
// journalled nor cancelled, per line a receivable line (Total), a revenue line
// (Netto), an output-tax line (PPN) and, for products whose cost is journalled
// (Tipe 1), cost of sales and inventory lines (HPP); memo
// "Sales Invoice No. 01.24.00007 Customer- NAME (C001)". The journal, the
// marks on the invoice and its lines and the posting go in the run's unit.
// An invoice it cannot journal whole (a product gone, an account missing for
// an amount above 0, debits and credits apart at cents) is refused: nothing
// is written and the run lists it with its cause. In the run's groups the
// invoices are held and read all at once and their journals written at the
// group's end (JournalGroup).
#pragma once

#include "journals/SalesJournalLines.h"

namespace lumerak {

class JurnalInvoice : public SalesDocumentJournal {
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

protected:
    DocumentHold::Table table() const override { return DocumentHold::invoice(); }
    QString headerQuery() const override;
    QString linesQuery() const override;
};

} // namespace lumerak
