// Purchase returns: goods sent back to the vendor against one purchase
// invoice, batch by batch. A new return starts from the invoice (its vendor,
// date and tax, shown only) with one line per purchase batch (FakturDetail
// row) that still holds something, offering what it holds in the line's own
// unit; goods that move stock are capped by OnHand as well. Each return line
// is its share of the invoice line (LinePricing::returnShare by the
// invoice's tax mode and rate, to cents cumulatively), so partial returns add
// up to the line; the header is the sums of the stored lines.
// The save is one unit of work: the number drawn (QryIDReturBeli; a typed one
// must be free), the invoice row held, the lines sent out through
// StockEffects::takeFromLayers, which re-checks each batch (QtySisa, and
// OnHand for goods that move stock) and lowers the batch, the stock-card row
// it came in with, OnHand and the average cost; each line records what it
// moved. The invoice's Bayar rises and Saldo falls by the total, the vendor's
// balance falls. The delete replays the stored lines the other way
// (StockEffects::giveToLayers), with the return's journal while it lies in
// the active period. A refusal writes nothing and says why.
//   PurchaseReturnStore store(db, PurchaseSettings::fromAppState());
//   auto start = store.start(invoiceNo);           // the invoice and its batches left
//   PurchaseReturn r{...};                         // quantities cut down by the user
//   auto saved = store.save(r, rights);            // saved.number: the number it was stored under
//   store.remove(saved.number, rights);
#pragma once

#include "core/Db.h"
#include "documents/DocumentStore.h"
#include "core/Rights.h"
#include "ledger/LedgerContext.h"
#include "purchasing/PurchaseInvoiceStore.h"
#include "report/ReportRequest.h"
#include "documents/LinePricing.h"
#include "documents/ReturnLines.h"

#include <QDate>
#include <QList>
#include <QString>

namespace lumerak {

// One line of a return: one purchase batch of the invoice.
struct PurchaseReturnLine {
    qint64 batchId = 0;        // FakturDetail.ID
    int noUrutNota = 0;        // the invoice line's number
    QString kodeBrg;
    QString diskripsi;
    QString satuan;            // the invoice line's unit
    double harga = 0;
    double panjang = 1;        // sizes and unit factor of the invoice line
    double lebar = 1;
    double qty2 = 1;
    bool jasa = false;         // a service line: its batch alone moves
    double bought = 0;         // the invoice line's quantity (line unit)
    double returnedBefore = 0; // returned by earlier returns (QtyRetur, line unit)
    double left = 0;           // what may be returned now (line unit): the batch's rest, capped by OnHand for goods
    double qty = 0;            // this return's quantity (a start: all that is left)
    ReturnSource source;       // the invoice line as the share is taken of
    ReturnAmounts amounts;     // this return's amounts
};

// The invoice a return is entered against, as the header shows it.
struct PurchaseReturnInvoice {
    QString invoiceNo;         // Faktur.NoFaktur (the order's number)
    QDate tglFaktur;
    QString kodeSup;
    QString namaSup;
    QString alamat1, alamat2, alamat3;
    double nPPN = 0;
    int typeTaxBeli = 2;       // 1 prices include the tax
};

// A return to store.
struct PurchaseReturn {
    QString returnNo;          // FakturRetur.NoFaktur as shown
    bool proposed = true;      // the number is New's proposal: drawn again in the unit; a typed one must be free
    QDate tglFaktur;           // the return's date
    QString invoiceNo;         // FakturRetur.NoPO: the purchase invoice
    QString ket;               // the note, also the memo of the stock-card rows
    QList<PurchaseReturnLine> lines; // by batch; quantities above 0 are returned
};

using PurchaseReturnTotals = ReturnTotals;

class PurchaseReturnStore {
public:
    // What a save, cancel or delete came to, as every document store tells it.
    using Outcome = DocumentStore::Outcome;
    using Result = DocumentStore::Result;
    struct Start {
        bool ok = false;
        QString message;
        PurchaseReturnInvoice invoice;
        QList<PurchaseReturnLine> lines;
        PurchaseReturnTotals totals;
    };
    // A stored return as the screen shows it.
    struct Shown {
        bool found = false;
        QString returnNo;
        QDate tglFaktur;
        QString ket;
        PurchaseReturnInvoice invoice;
        QList<PurchaseReturnLine> lines; // the stored lines (qty and amounts as stored)
        PurchaseReturnTotals totals;
        bool diJurnal = false;
    };

    PurchaseReturnStore(Db &db, PurchaseSettings settings, LedgerContext ledger = ledgerNow());
    static LedgerContext ledgerNow();

    // The texts the window and the store say.
    static QString aboveRemaining() { return ReturnLines::aboveRemaining(); }
    static QString vendorMissing() { return QStringLiteral("Vendor data not found..."); }
    static QString question() { return QStringLiteral("Are you sure to return this items ... ? "); }
    static QString deleteQuestion() { return QStringLiteral("Delete this purchase return and take back all it did ... ?"); }
    // The note a return takes when its invoice is taken over.
    static QString noteOf(const QString &returnNo, const PurchaseReturnInvoice &invoice);

    // A quantity a line may take: from 0 up to what it has left, at cents (the save checks it again).
    static bool withinLeft(const PurchaseReturnLine &line, double qty);
    static PurchaseReturnLine priced(PurchaseReturnLine line);
    static PurchaseReturnTotals totalsOf(const QList<PurchaseReturnLine> &lines) { return ReturnLines::totalsOf(lines); }
    // The print of a stored return: "PORetur" over QryPORetur, Judul1-Judul4;
    // refused (and told) without the print right or for a number no return bears.
    struct Print {
        bool ok = false;
        QString message;
        ReportRequest request;
    };
    Print printRequest(const QString &returnNo, const Rights &rights);

    // The number New proposes (nothing reserved): NomorUser over QryIDReturBeli.
    QString proposal();
    bool exists(const QString &returnNo);

    // Take-over: the invoice (its number trimmed) and its batches with something left.
    // An unknown invoice: ok false, PesanTidakAda told.
    Start start(const QString &invoiceNo);
    // A stored return; found false when there is none.
    Shown load(const QString &returnNo);

    // Save: the add right, the question, the checks, then one unit.
    Result save(const PurchaseReturn &ret, const Rights &rights, bool ask = true);
    // Delete: the delete right, PesanHapus and the second question (unless
    // ask is false), then one unit replaying the stored lines.
    Result remove(const QString &returnNo, const Rights &rights, bool ask = true);

private:
    Result refuse(const QString &number, const QString &message);
    Db &m_db;
    PurchaseSettings m_settings;
    LedgerContext m_ledger;
};

} // namespace lumerak
