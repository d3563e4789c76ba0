// What the purchase invoice screen hands to the invoice's store: the header as
// plain values and the lines as the grid holds them (quantity, unit, sizes,
// unit factor, price, discount amount). The store prices every line again by
// the document's tax mode and rate; the screen's amounts are only shown.
// The screen holds no SQL: it calls a PurchaseInvoiceStorage, which the
// purchase invoice store registers (PurchaseInvoiceStorage::setFactory).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace lumerak {

class Db;

struct PurchaseInvoiceHeader {
    // The order's number on screen (TxtNoPO): the order taken onto the screen,
    // or the number New proposed for a direct purchase, which the save draws
    // afresh. The invoice bears its order's number.
    QString noPO;
    bool cashOnDelivery = false; // JenisFaktur 1: COD of the order written and of the invoice
    QDate tglFaktur;             // TxtTglPO
    QDateTime jamFaktur;         // TxtJamPO
    QDate tglJtp;
    QDateTime jamJtp;
    QString kodeSup;
    QString shippingTerms;
    QString shippingMethod;
    QString noFakSup;            // the vendor's own invoice number
    QDate tglFakturSup;          // and its date
    QString ship1, ship2, ship3; // all three blank: the signed-in branch's address lines
    QDate shippingDate;
    QString ket;
    double nPPN = 0;             // tax percent
    int typeTaxBeli = 2;         // the document's tax mode: 1 prices include the tax
};

// One line as the grid holds it.
struct PurchaseInvoiceLine {
    QString kodeBrg;
    QString diskripsi;
    QString satuan;          // the unit's symbol
    double qty = 0;          // in the line's unit; a line of 0 or less is not stored
    double panjang = 1;      // sizes, as the unit shows them (blank or 0 counts 1)
    double lebar = 1;
    double unitFactor = 1;   // stock units per one of the line's unit (Qty2)
    double harga = 0;        // price per pricing unit
    double disc = 0;         // discount amount
    QString itemMerk;        // remark
};

struct PurchaseInvoiceResult {
    enum class Outcome {
        Done,
        Refused, // a check said no; the message was shown, nothing written
        Aborted, // Abort in the error box: the unit was rolled back
    };
    Outcome outcome = Outcome::Refused;
    QString number;  // the number the invoice (and a direct purchase's order) was stored under
    QString message; // the refusal shown, if any
    bool ok() const { return outcome == Outcome::Done; }
};

// The invoice's data work, apart from the screen.
class PurchaseInvoiceStorage {
public:
    virtual ~PurchaseInvoiceStorage() = default;
    // Saves the invoice (and the order behind a direct purchase) as one unit;
    // tells the user itself why it refuses. The result's number is the one to show.
    virtual PurchaseInvoiceResult save(const PurchaseInvoiceHeader &header, const QList<PurchaseInvoiceLine> &lines) = 0;

    // How the purchase invoice screen gets its storage; the invoice store registers itself here.
    using Factory = std::function<std::unique_ptr<PurchaseInvoiceStorage>(Db &)>;
    static void setFactory(Factory factory);
    static std::unique_ptr<PurchaseInvoiceStorage> make(Db &db); // null while no store is registered
};

} // namespace lumerak
