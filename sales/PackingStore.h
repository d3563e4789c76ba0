// The packing of sales invoices: what is left to pack of an invoice, a new
// packing from it, its save and its undo (un-packaging), each write one unit
// of work. A packing line finds its invoice line by the line key (KodeBrg,
// ItemKe, ItemTotal); the pieces packed of a line are the sum of its packing
// lines over all packings of the invoice, and InvoiceDetail.ItemQC carries
// the same sum, moved by arithmetic updates. A refusal writes nothing and
// says why in the system's words.
//   PackingStore store(db, SalesSettings::fromAppState());
//   auto start = store.start(noInvoice, rights);       // lines left, the proposed number
//   auto r = store.save(packing, rights);              // r.number: the number it was stored under
//   store.unpack(noInvoice, r.number, rights);
#pragma once

#include "core/Db.h"
#include "core/Rights.h"
#include "sales/InvoiceStore.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace lumerak {

// One line of a packing, as the grid holds it.
struct PackingLine {
    QString kodeBrg;
    QString namaBrg;
    double qty = 0;       // the invoice line's quantity (Order)
    QString satuan;
    double packed = 0;    // the pieces of this packing (a start: the pieces left)
    double bruto = 0;
    double disc = 0;
    double total = 0;
    QString itemMerk;
    QString itemRemark;
    QString specialPrice;
    double panjang = 1;
    double lebar = 1;
    double qty2 = 1;
    double originalPrice = 0;
    int itemKe = 0;
    int itemTotal = 0;
    double packedBefore = 0; // all packings of the invoice (a start: the earlier ones)
};

// A packing to store.
struct Packing {
    QString noQC;          // the number shown; the next free one when taken meanwhile
    QDate tglQC;
    QDateTime jamQC;
    QString ket;
    QString noInvoice;
    QList<PackingLine> lines;
};

class PackingStore {
public:
    enum class Outcome {
        Done,
        Refused,  // a check said no; the message was shown, nothing written
        Aborted,  // Abort in the error box: the unit was rolled back
    };
    struct Result {
        Outcome outcome = Outcome::Refused;
        QString number;   // the packing's number (a save: the one it was stored under)
        QString message;  // the refusal shown, if any
        bool ok() const { return outcome == Outcome::Done; }
    };

    // A new packing of an invoice: the lines with pieces left to pack.
    struct Start {
        bool ok = false;
        QString message;        // the refusal shown
        QString proposal;       // the packing number proposed (not reserved)
        bool earlierPackings = false;
        QList<PackingLine> lines;
        qint32 totalPieces = 0; // Qty x Qty2 over every line of the invoice
    };

    // A saved packing as the screen shows it.
    struct Shown {
        bool found = false;
        QString noQC;
        QDate tglQC;
        QDateTime jamQC;
        QString ket;
        bool print = false;
    };

    PackingStore(Db &db, SalesSettings settings);

    // The texts of the refusals.
    static QString nothingToPack();        // "All items of the order was packaging or canceled or deleted..."
    static QString notUnpackable();        // "You can not taking this order because was taked, ..."
    static QString aboveRemaining();       // by language: "Qty is greater than the remaining qty ..."

    // The add right, an empty number (PesanNumerik), an invoice that cannot be
    // packed or has nothing left: the message, and ok false.
    Start start(const QString &noInvoice, const Rights &rights);

    // Every line of an invoice in line order, packed holding the pieces left
    // and packedBefore the pieces packed by all its packings (one query).
    QList<PackingLine> lines(const QString &noInvoice);
    // Has the invoice any packing?
    bool hasPackings(const QString &noInvoice);
    // The latest packing of an invoice (entry time, then number).
    Shown latest(const QString &noInvoice);

    // The number a new packing would get now (nothing reserved).
    QString proposal();

    // Save: one unit. packCaption is the caption of the packed column the
    // "nothing packed" message names.
    Result save(const Packing &packing, const Rights &rights,
                const QString &packCaption = QStringLiteral("Packaging "));

    // Un-packaging: the delete right, then one unit that takes back exactly
    // what the packing noQC of the invoice added. Invoice.QC (and its order's)
    // is cleared once no packing of the invoice is left.
    Result unpack(const QString &noInvoice, const QString &noQC, const Rights &rights);

private:
    Result refuse(const QString &number, const QString &message);
    Db &m_db;
    SalesSettings m_settings;
};

} // namespace lumerak
