// The journals of the purchase documents, written once for the purchase
// invoice (JurnalFaktur) and the purchase return (JurnalReturBeli): per line
// of the document, in row-id order, an inventory line (the product's
// KodeAcc1), an input-tax line (KodeAccPPNMasukan, the line's PPN) and a
// payable line (the vendor's KodeAcc, the line's Total), each written when its
// amount is above 0; an invoice puts them on their accounts' normal sides, a
// return on the other sides. The memo names the document and the vendor as
// stored. The journal, the marks on the document and its lines and the
// posting go in the run's unit. A document it cannot journalise whole (a
// product or the vendor gone, an account missing or not a detail account for
// an amount above 0, debits and credits apart at cents) is refused: nothing
// is written and the run lists it with its cause. In the run's groups the
// documents are held and read with their vendors and lines all at once and
// their journals written at the group's end (JournalGroup), as the sales side
// does.
#pragma once

#include "journals/SalesJournalLines.h"

namespace lumerak {

class PurchaseJournal : public SalesDocumentJournal {
public:
    // What differs between the two documents.
    struct Shape {
        QString headerTable;  // Faktur / FakturRetur (keyed by NoFaktur, dated TglFaktur)
        QString lineTable;    // FakturDetail / FakturReturDetail
        QString progress;     // the run's line before a document: progress + number
        QString refusal;      // a refused document: refusal + number + " not journalled: " + cause
        QString memoPrefix;   // memo: prefix + number + " Vendor- " + name + " (" + code + ")"
        int source = 0;       // SumberJurnal
        bool returned = false; // a return: the inventory line is Total - PPN, every line on the other side
    };

    PurchaseJournal(Shape shape, QString kodeAccPPNMasukan);

    QStringList pending(Db &db, const JournalRunContext &context) override;
    QString progressLine(const QString &item) const override;
    QString refusalLine(const QString &item, const QString &cause) const override;
    void build(UnitOfWork &unit, const QString &item, const QString &jurnalId,
               const JournalRunContext &context) override;

protected:
    DocumentHold::Table table() const override;
    QString headerQuery() const override;
    QString linesQuery() const override;

private:
    Shape m_shape;
};

// The purchase invoice journal: "PURCHASES", memo "Purchases; P.O No. ...".
class JurnalFaktur : public PurchaseJournal {
public:
    explicit JurnalFaktur(QString kodeAccPPNMasukan);
    JurnalFaktur(); // the input-tax account of the shared state
};

} // namespace lumerak
