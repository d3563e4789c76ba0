// The sales invoice's writes: save, cancel, delete and un-pay, each one unit
// of work. A save writes the header (its amounts the sums of the lines it
// stores), marks the sales order invoiced, raises the customer by the total,
// writes the lines with their line keys and takes the goods out of stock
// through StockEffects, costed by the costing method. A cancel is the save's
// exact inverse; a delete takes an active invoice back the same way first;
// un-pay takes back the invoice's own receipts. A refusal writes nothing and
// says why in the system's words.
//   InvoiceStore store(db, SalesSettings::fromAppState());
//   auto r = store.save(header, lines);       // r.number: the number it was stored under
//   store.cancel(r.number, today, "wrong customer", rights);
#pragma once

#include "core/Db.h"
#include "documents/DocumentStore.h"
#include "core/Rights.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace lumerak {

// What the sales stores need of the signed-in state and the parameters.
struct SalesSettings {
    QString company;    // SesiKodePerusahaan
    QString branch;     // SesiKodeCabang
    QString noUser;     // SesiNoUser
    int metodeHPP = 2;  // 1 average cost, else purchase layers
    int tipePPNJual = 1; // stored on the header as TypeTaxJual

    static SalesSettings fromAppState();
};

struct InvoiceHeader {
    QString noInvoice;     // the number on screen; replaced when another took it meanwhile
    QDate tglInvoice;
    QDateTime jamInvoice;
    QString noSalesOrder;  // CusPO, empty for an invoice keyed directly
    QDate tglOrder;
    QDateTime jamOrder;
    QDate tglJtp;
    QDateTime jamJtp;
    QString kodeCus;
    QString namaCus;       // name and address lines of a customer the save creates
    QString alamat1;
    QString alamat2;
    QString alamat3;
    QString ket;
    QString pic;           // staff text: "code | name"
    double nPPN = 0;       // tax rate in percent
    bool express = false;
    bool cod = false;      // cash on delivery: packed and delivered at once
};

// One line with the amounts its pricing gave it (LinePricing).
struct InvoiceLine {
    QString kodeBrg;
    QString diskripsi;
    QString satuan;          // the unit's symbol
    double qty = 0;
    double panjang = 1;      // sizes, as the unit shows them (blank or 0 counts 1)
    double lebar = 1;
    double unitFactor = 1;   // the unit's factor to the stock unit (Qty2)
    double harga = 0;        // unit price
    double disc = 0;         // discount amount
    double netto = 0;
    double ppn = 0;
    double total = 0;
    double nDis = 0;
    double hargaExpress = 0; // express surcharge per pricing unit
    double nExpress = 0;
    double hargaLain = 0;
    double bruto = 0;
    double originalPrice = 0;
    QString itemMerk;
    QString itemRemark;
    QString specialPrice;    // option code
};

class InvoiceStore {
public:
    // What a save, cancel or delete came to, as every document store tells it.
    using Outcome = DocumentStore::Outcome;
    using Result = DocumentStore::Result;

    InvoiceStore(Db &db, SalesSettings settings);

    // Save: the four checks, then one unit. invoiceCaption and customerCaption
    // are the captions of the number and customer labels the messages name.
    Result save(const InvoiceHeader &header, const QList<InvoiceLine> &lines,
                const QString &invoiceCaption = QStringLiteral("Invoice No"),
                const QString &customerCaption = QStringLiteral("Customer"));

    // Cancel Bill / Process: the delete right, the question, then one unit
    // that takes back everything the save did. An invoice already cancelled
    // is refused (a cancel is final).
    Result cancel(const QString &noInvoice, const QDate &date, const QString &note, const Rights &rights);

    // Delete Bill: the delete right, PesanHapus, then one unit: an active
    // invoice is taken back as by a cancel and removed; a cancelled one loses
    // its header.
    // ask false: the window asked PesanHapus already.
    Result remove(const QString &noInvoice, const Rights &rights, bool ask = true);

    // Paid: may the receipt dialog open for the invoice? Tells the user why
    // not (no right, invoice still being entered, no number, cancelled); an
    // invoice already paid in full opens nothing without a word.
    bool mayTakePayment(const QString &noInvoice, const Rights &rights, bool entering);

    // Un Paid: the rights, the question, then one unit that takes back the
    // invoice's own receipts; "Un Paid has been process " after it.
    Result unpay(const QString &noInvoice, const Rights &rights);

    // Print: the invoice is marked printed (one unit), once its report was produced.
    bool markPrinted(const QString &noInvoice);

    // Why an active invoice cannot be taken back, or "" when it can: a
    // receipt of its own, its journal, a packing, delivery or return.
    static QString blockerOf(Db &db, const QString &noInvoice);

    // The stock quantity of a stored line: pricing quantity times unit factor.
    static double storedStockQuantity(double qtyOrder, double unitFactor);

private:
    Result refuse(const QString &number, const QString &message);
    Db &m_db;
    SalesSettings m_settings;
};

} // namespace lumerak
