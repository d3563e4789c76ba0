// Sales returns: goods a customer brings back against one of its sales
// invoices. A new return starts from the invoice (its customer, date, tax and
// the lines with something left to return: sold less returned before, in the
// line's own unit; a cancelled invoice is refused); each return line is its
// share of the invoice line (LinePricing::returnShare), so partial returns add
// up to the line.
// The save is one unit of work: the invoice row held and every line's quantity
// left read again inside it, the number drawn (QryIDReturJual); the invoice's
// Bayar rises and Saldo falls by the return's total, the customer's balance
// falls, the invoice lines' QtyRetur rise; where the sale moved stock OnHand
// rises by the stock quantity, what the invoice had not yet delivered is
// released (OnOrder lowered, InvoiceDetail.ItemReturLepas raised, the return
// line keeps it), and stock items go back into the invoice's sales-batch trail
// rows oldest first (StockEffects::putBackLines; PersediaanRetur names the
// trail row, the batch and the stock-card row of each pass); HPP is the cost
// given back. The delete is the exact inverse, with the journal while it lies
// in the active period, or refused (the goods sold again, the journal in a
// closed period). A refusal writes nothing and says why in the system's words.
//   SalesReturnStore store(db, SalesSettings::fromAppState());
//   auto start = store.start(noInvoice, rights);       // the invoice, lines left, the proposed number
//   SalesReturn r{...};                                // quantities cut down by the user
//   auto saved = store.save(r, rights);                // saved.number: the number it was stored under
//   store.remove(saved.number, rights);
#pragma once

#include "core/Db.h"
#include "documents/DocumentStore.h"
#include "core/Rights.h"
#include "ledger/LedgerContext.h"
#include "report/ReportRequest.h"
#include "sales/InvoiceStore.h"
#include "documents/LinePricing.h"
#include "documents/ReturnLines.h"

#include <QDate>
#include <QList>
#include <QString>

namespace lumerak {

// One line of a return, as the grid holds it.
struct SalesReturnLine {
    int noUrutNota = 0;        // the invoice line returned against
    QString kodeBrg;
    QString diskripsi;
    QString satuan;            // the invoice line's unit
    double harga = 0;          // unit price of the invoice line
    double panjang = 1;        // sizes and unit factor of the invoice line
    double lebar = 1;
    double qty2 = 1;
    double nDis = 0;           // the invoice line's discount percent
    double itemTotal = 0;
    double originalPrice = 0;
    double sold = 0;           // the invoice line's quantity
    double returnedBefore = 0; // returned by earlier returns (QtyRetur)
    double qty = 0;            // this return's quantity (a start: all that is left)
    // The invoice line as the share is taken of (gross, discount, tax mode and rate).
    ReturnSource source;
    // This return's amounts (SalesReturnStore::priced; a stored return: as stored).
    ReturnAmounts amounts;
    double hpp = 0;            // a stored return: the cost given back
    double released = 0;       // a stored return: the part released from delivery

    double left() const { return sold - returnedBefore; }
};

// The invoice a return is entered against, as the header shows it.
struct SalesReturnInvoice {
    QString noInvoice;
    QDate tglInvoice;
    QString kodeCus;
    QString namaCus;
    QString alamat;            // one line: Alamat_1 Alamat_2Alamat_3 Kota
    double nPPN = 0;
    int tipePPNJual = 2;       // the invoice's own tax mode (1 prices include the tax)
};

// A return to store.
struct SalesReturn {
    QString returId;           // the number shown; the next free one when taken meanwhile
    QDate tglRetur;
    QString noInvoice;
    QString ket;               // notes
    QString ket2;              // reason (stored trimmed, in capitals)
    QList<SalesReturnLine> lines; // by noUrutNota; quantities above 0 are returned
};

// The header totals of a set of lines: the sums of their amounts.
using SalesReturnTotals = ReturnTotals;

// The captions the save's messages name (the labels as the screen shows them).
struct SalesReturnCaptions {
    QString returId = QStringLiteral("Return No.");
    QString noInvoice = QStringLiteral("Invoice No.");
    QString customer = QStringLiteral("Customer");
    QString qty = QStringLiteral("Qty");
};

class SalesReturnStore {
public:
    // What a save, cancel or delete came to, as every document store tells it.
    using Outcome = DocumentStore::Outcome;
    using Result = DocumentStore::Result;

    // A new return against an invoice: the invoice and its lines with
    // something left to return (each offering all that is left, priced).
    struct Start {
        bool ok = false;
        QString message;          // the refusal shown ("" when the invoice does not exist: nothing is told)
        SalesReturnInvoice invoice;
        QList<SalesReturnLine> lines;
        SalesReturnTotals totals;
    };

    // A stored return as the screen shows it.
    struct Shown {
        bool found = false;
        QString returId;
        QDate tglRetur;
        QString ket;
        QString ket2;
        SalesReturnInvoice invoice; // the invoice's number, date and customer as the return stored them
        QList<SalesReturnLine> lines;
        SalesReturnTotals totals;   // as stored on the header
        bool diJurnal = false;
        QString jurnalId;
    };

    SalesReturnStore(Db &db, SalesSettings settings, LedgerContext ledger = ledgerNow());

    // The signed-in user's ledger context (active period, user, profit account).
    static LedgerContext ledgerNow();

    // The texts of the refusals.
    static QString canceledInvoice();   // "The Order  was canceled ..."
    static QString aboveRemaining() { return ReturnLines::aboveRemaining(); }
    // A quantity a return line may take: from 0 up to what its invoice line has
    // left to return, at cents (the save checks the same).
    static bool withinLeft(const SalesReturnLine &line, double qty);
    // The return's print: "InvoiceRetur" over QryInvoiceRetur by item code.
    static ReportRequest printRequest(const QString &returId, bool printRight);
    static QString invalidDate();       // "Invalid date formats" CR LF "Example :" + today

    // The number a new return would get now (nothing reserved): NomorUser over QryIDReturJual.
    QString proposal();
    // Is a return of that number stored?
    bool exists(const QString &returId);

    // Take-over: the invoice and its lines left to return. An unknown invoice:
    // ok false and nothing told; a cancelled one: "The Order  was canceled ...".
    Start start(const QString &noInvoice);

    // The line's amounts for its quantity (its share of the invoice line).
    static SalesReturnLine priced(SalesReturnLine line);
    // The sums of the lines' amounts.
    static SalesReturnTotals totalsOf(const QList<SalesReturnLine> &lines) { return ReturnLines::totalsOf(lines); }

    // A stored return with its lines; found false when there is none.
    Shown load(const QString &returId);

    // Save: the add right, the header checks, then one unit: the invoice read
    // again and every line checked against what is left now; the amounts are
    // priced again from the invoice lines; the number drawn in the unit.
    Result save(const SalesReturn &ret, const Rights &rights,
                const SalesReturnCaptions &captions = SalesReturnCaptions());

    // Delete: the delete right (without it nothing happens), PesanHapus
    // (unless ask is false), then one unit that takes back exactly what the
    // save did; refused while goods it put back were sold again or its
    // journal lies in a closed period; a journal of the active period goes
    // with it (HapusJurnal).
    Result remove(const QString &returId, const Rights &rights, bool ask = true);

private:
    Result refuse(const QString &number, const QString &message);
    Db &m_db;
    SalesSettings m_settings;
    LedgerContext m_ledger;
};

} // namespace lumerak
