// What the sales-order screen hands to the order's store and what it shows of a
// stored order: the header as plain values, the lines as SalesLine records.
// The screen holds no SQL: it gathers a SalesOrderHeader and its lines and
// calls a SalesOrderStorage for everything that writes (save, cancel, delete,
// numbering, prints, down payments).
#pragma once

#include "sales/SalesLine.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <functional>

namespace lumerak {

class Db;

struct SalesOrderHeader {
    QString noSO;
    QDate tglSO;
    QDateTime jamTglSO;
    QDate tglJtp;
    QDateTime jamTglJtp;
    QString kodeCus;
    // The customer as the header shows it (a customer the books do not know is registered from these).
    QString namaCus, alamat1, alamat2, alamat3;
    QString cusPO;
    QDate tglCusPO;
    QString kodeSales;        // the staff code (the part of the staff box before " | ")
    QString namaSales;
    int typeTaxJual = 0;
    double nPPN = 0;          // tax percent of the header box
    QString ket;              // notes
    bool express = false;
    QString ship1, ship2, ship3;
    // Running totals
    double bruto = 0, disc = 0, netto = 0, ppn = 0, total = 0, bayar = 0, saldo = 0, expres = 0;
    // Status flags of a stored order
    bool bill = false, qc = false, paid = false, take = false, canceled = false, deleted = false;
};

// The order's data work, written apart from the screen. Each call is one unit
// of work and tells the user itself when it fails; false means nothing changed.
class SalesOrderStorage {
public:
    virtual ~SalesOrderStorage() = default;
    // The number New proposes.
    virtual QString nextNumber() = 0;
    // Saves a new order; may renumber header.noSO when its number was taken meanwhile.
    virtual bool save(SalesOrderHeader &header, const QList<SalesLine> &lines) = 0;
    // Cancels (or makes active again) the order of the number.
    virtual bool cancelOrder(const QString &number, const QDate &date, const QString &note) = 0;
    virtual bool remove(const QString &number) = 0;
    // Down payment (bayar true) or taking the down payments back.
    virtual bool pay(const QString &number, bool bayar) { Q_UNUSED(number) Q_UNUSED(bayar) return false; }
    virtual void print(const QString &number) { Q_UNUSED(number) }
    virtual void printLetter(const QString &number) { Q_UNUSED(number) }

    // How the sales-order screen gets its storage; the order store registers itself here.
    using Factory = std::function<std::unique_ptr<SalesOrderStorage>(Db &)>;
    static void setFactory(Factory factory);
    static std::unique_ptr<SalesOrderStorage> make(Db &db); // null while no store is registered
};

} // namespace lumerak
