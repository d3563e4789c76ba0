// The packing of sales invoices, a hand-over stage (HandOverStore): what is
// left to pack of an invoice (every line never packed or with pieces left), a
// new packing from it, its save and its undo (un-packaging: Invoice.QC and its
// order's QC cleared only when no packing of the invoice is left), each write
// one unit of work. The pieces packed of a line are the sum of its
// QCDetail.ItemQC over all packings of the invoice, and InvoiceDetail.ItemQC
// carries the same sum, moved by arithmetic updates. A refusal writes nothing
// and says why in the system's words. The slip is sales/PackingSlip.
//   PackingStore store(db, SalesSettings::fromAppState());
//   auto start = store.start(noInvoice, rights);       // lines left, the proposed number
//   auto r = store.save(packing, rights);              // r.number: the number it was stored under
//   store.unpack(noInvoice, r.number, rights);
#pragma once

#include "sales/HandOverStore.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace lumerak {

// One line of a packing, as the grid holds it.
struct PackingLine : HandOverLine {
    double packed = 0;       // the pieces of this packing (a start: the pieces left)
    double packedBefore = 0; // all packings of the invoice (a start: the earlier ones)
};

// A packing to store.
struct Packing : HandOverDraftOf<PackingLine> {
    QString noQC;          // the number shown; the next free one when taken meanwhile
    QDate tglQC;
    QDateTime jamQC;
    QString ket;
};

class PackingStore : public HandOverStore {
public:
    // A new packing of an invoice: the lines with pieces left to pack.
    using Start = HandOverStartOf<PackingLine>;

    PackingStore(Db &db, SalesSettings settings);

    // The texts of the refusals.
    static QString nothingToPack();        // "All items of the order was packaging or canceled or deleted..."
    static QString notUnpackable();        // "You can not taking this order because was taked, ..."

    // The add right, an empty number (PesanNumerik), an invoice that cannot be
    // packed or has nothing left: the message, and ok false.
    Start start(const QString &noInvoice, const Rights &rights);

    // Every line of an invoice in line order, packed holding the pieces left
    // and packedBefore the pieces packed by all its packings (one query).
    QList<PackingLine> lines(const QString &noInvoice);
    // Has the invoice any packing?
    bool hasPackings(const QString &noInvoice);
    // The latest packing of an invoice (entry time, then number); noQC its number.
    struct Shown : HandOverDocument {
        QString noQC;
    };
    Shown latest(const QString &noInvoice);

    // Save: one unit. packCaption is the caption of the packed column the
    // "nothing packed" message names.
    Result save(const Packing &packing, const Rights &rights,
                const QString &packCaption = QStringLiteral("Packaging "));

    // Un-packaging: the delete right, then one unit that takes back exactly
    // what the packing noQC of the invoice added. Invoice.QC (and its order's)
    // is cleared once no packing of the invoice is left.
    Result unpack(const QString &noInvoice, const QString &noQC, const Rights &rights);

private:
    // A line as linesSql() reads it; everPacked: some packing holds it.
    static PackingLine lineOf(const QSqlQuery &q, bool *everPacked);
};

} // namespace lumerak
