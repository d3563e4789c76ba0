// The delivery of sales invoices, a hand-over stage (HandOverStore): what is
// left to hand over of an invoice, a new delivery from it, its save and its
// undo (un-delivery), each write one unit of work. The quantity delivered of
// a line is the sum of its CollectedDetail.ItemAmbil over all deliveries of
// the invoice, and InvoiceDetail.ItemAmbil carries the same sum, moved by
// arithmetic updates in a few statements.
// What is left of a line is its quantity less what was delivered and less what
// sales returns released before delivery (ItemReturLepas). start() refuses an
// invoice not found, cancelled, not packed or cash on delivery, and one with
// nothing left. A delivery lowers the products' OnOrder by the stock quantity
// it hands over (for the lines whose sale moved stock); an un-delivery raises
// it again, and is refused while the invoice has a sales return. Each holds
// the invoice, then its order, then those products all at once in code order
// (LockOrder) before the first is written. Receipts are
// never touched here. A refusal writes nothing and says why in the system's
// words. The delivery window's search is PackingSearch(db, PackingSearch::Delivery).
//   DeliveryStore store(db, SalesSettings::fromAppState());
//   auto start = store.start(noInvoice, rights);       // lines left, the proposed number
//   auto r = store.save(delivery, rights);             // r.number: the number it was stored under
//   store.undeliver(noInvoice, r.number, rights);
#pragma once

#include "report/ReportRequest.h"
#include "sales/HandOverStore.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace lumerak {

// One line of a delivery, as the grid holds it.
struct DeliveryLine : HandOverLine {
    double delivered = 0;       // the quantity of this delivery (a start: the quantity left)
    double deliveredBefore = 0; // all deliveries of the invoice
    double released = 0;        // released by sales returns before delivery
    // What is left to deliver: quantity - delivered before - released.
    double left() const { return qty - deliveredBefore - released; }
};

// A delivery to store.
struct Delivery : HandOverDraftOf<DeliveryLine> {
    QString noPengambilan;     // the number shown; the next free one when taken meanwhile
    QDate tglPengambilan;
    QDateTime jamPengambilan;
    QString ket;
};

class DeliveryStore : public HandOverStore {
public:
    // A new delivery of an invoice: the lines with something left to deliver.
    using Start = HandOverStartOf<DeliveryLine>;

    // A print of the invoice, ready for CetakLaporan.
    struct Print {
        bool ok = false;
        QString message;        // the refusal shown
        ReportRequest request;
    };

    DeliveryStore(Db &db, SalesSettings settings);

    // The texts of the messages.
    static QString enterNumber();        // "Please enter Order Number ..."
    static QString orderNotFound();      // "Order not foud..."
    static QString orderCancelled();     // "The Order was CANCELLED..."
    static QString orderDeleted();       // "The Order was DELETED..."
    static QString notPacked();          // "Please enter order packaging process..."
    static QString nothingToDeliver();   // "All items of the order was delivered or canceled or deleted..."
    static QString undeliverQuestion();  // "Are you sure to UN-DELIVERED this record(s)... ? "

    // The add right, a number (blanks count as one), the invoice's checks
    // (found, not cancelled, not deleted, packed), cash on delivery or nothing
    // left: the message, and ok false.
    Start start(const QString &noInvoice, const Rights &rights);

    // Every line of an invoice in line order, delivered holding the quantity
    // left and deliveredBefore the quantity of all its deliveries (one query).
    QList<DeliveryLine> lines(const QString &noInvoice);
    // Has the invoice any delivery?
    bool hasDeliveries(const QString &noInvoice);
    // What is left to deliver of an invoice, in pieces: the sum of
    // (Qty - ItemAmbil - ItemReturLepas) x Qty2 over its lines.
    double remaining(const QString &noInvoice);

    // Save: one unit. deliverCaption is the caption of the delivered column
    // the "nothing delivered" message names.
    Result save(const Delivery &delivery, const Rights &rights,
                const QString &deliverCaption = QStringLiteral("Delivering"));

    // Un-delivery: the delete right (without it nothing, no message), then one
    // unit that takes back exactly what the delivery noPengambilan of the
    // invoice did. Refused while the invoice has a sales return. TAKE of the
    // invoice and its order is cleared once no delivery of it is left. The
    // screen asks undeliverQuestion() first.
    Result undeliver(const QString &noInvoice, const QString &noPengambilan, const Rights &rights);

    // Paid: may the receipt dialog open for the invoice? The add right and a
    // number are told; an invoice whose stored balance is not above 0 (or
    // that is not found) opens nothing without a word.
    bool mayTakePayment(const QString &noInvoice, const Rights &rights);

    // Print: the print right, then the invoice report "InvoiceLumerak" over
    // its lines by item code, titled "Print Invoice". No reprint mark; the
    // invoice is not marked printed.
    Print printRequest(const QString &noInvoice, const Rights &rights);

protected:
    // "Nothing to deliver" is told as information, every other refusal plainly.
    Prompter::Icon refusalIcon(const QString &message) const override;

private:
    struct StoredLine;
    // A line as linesSql() reads it, and what a save or an un-delivery needs of it.
    static DeliveryLine lineOf(const QSqlQuery &q, StoredLine *stored);
    QHash<QString, StoredLine> storedLines(UnitOfWork &unit, const QString &noInvoice) const;
};

} // namespace lumerak
