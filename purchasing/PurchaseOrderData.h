// What the purchase order screen hands to the order's store and what it shows
// of a stored order: the header as plain values, the lines as DocumentLine
// records. The screen holds no SQL that writes: it gathers a
// PurchaseOrderHeader and its lines and calls a PurchaseOrderStorage for
// everything that writes (save, cancel and un-cancel, delete, prints).
#pragma once

#include "core/Rights.h"
#include "documents/DocumentLine.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace lumerak {

class Db;

struct PurchaseOrderHeader {
    QString noPO;
    QDate tglPO;
    QDateTime jamTglPO;
    QDate tglJtp;
    QDateTime jamTglJtp;
    QString kodeSup;
    // The vendor as the header shows it (display only).
    QString namaSup, alamat1, alamat2, alamat3;
    QString shippingTerms, shippingMethod;
    QString ship1, ship2, ship3;
    QDate shippingDate;
    QString ket;              // notes
    double nPPN = 0;          // tax percent of the header box
    int typeTaxBeli = 0;      // 1: prices include the tax
    // Running totals
    double bruto = 0, disc = 0, netto = 0, ppn = 0, total = 0, bayar = 0, saldo = 0;
    // Status flags of a stored order
    bool bill = false, paid = false, take = false, canceled = false, cod = false, print = false, diJurnal = false;
};

// The order's data work, written apart from the screen. Each call that writes
// is one unit of work, checks the window's rights it is handed and tells the
// user itself why it refuses; false means nothing changed.
class PurchaseOrderStorage {
public:
    virtual ~PurchaseOrderStorage() = default;
    // Saves the order keyed on the screen: a new one (editing false) after the
    // header checks, whose messages name the two captions; or the stored order
    // of that number, changed in place (editing true; it asks first).
    // header.noPO becomes the number it was stored under.
    virtual bool save(PurchaseOrderHeader &header, const QList<DocumentLine> &lines, bool editing,
                      const QString &numberCaption, const QString &vendorCaption, const Rights &rights) = 0;
    // The Cancel command: what the cancel frame opens for (it may ask first).
    enum class CancelStep { None, Process, UnCancel };
    virtual CancelStep openCancel(const QString &number, const Rights &rights) = 0;
    // The frame's Process: cancels an active order (and prints its notice),
    // makes a cancelled one active again.
    virtual bool processCancel(const QString &number, const QDate &date, const QString &note,
                               const Rights &rights, QWidget *parent) = 0;
    // Deletes the order and its lines (asks first).
    virtual bool remove(const QString &number, const Rights &rights) = 0;
    // The order's print.
    virtual void print(const QString &number, const Rights &rights, QWidget *parent) = 0;

    // How the purchase order screen gets its storage; the order store registers itself here.
    using Factory = std::function<std::unique_ptr<PurchaseOrderStorage>(Db &)>;
    static void setFactory(Factory factory);
    static std::unique_ptr<PurchaseOrderStorage> make(Db &db); // null while no store is registered
};

} // namespace lumerak
