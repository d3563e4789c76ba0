// What the sales-order screen hands to the order's store and what it shows of a
// stored order: the header as plain values, the lines as DocumentLine records.
// The screen holds no SQL: it gathers a SalesOrderHeader and its lines and
// calls a SalesOrderStorage for everything that writes (save, cancel, delete,
// numbering, prints, down payments); the order store registers itself with
// SalesOrderStorage::setFactory.
#pragma once

#include "core/Rights.h"
#include "documents/DocumentLine.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <functional>

class QWidget;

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
    QString staffText;        // the staff box as it stands (a save refuses an empty one)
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

// The order's data work, written apart from the screen. Each call that writes
// is one unit of work, checks the window's rights it is handed and tells the
// user itself why it refuses; false means nothing changed.
class SalesOrderStorage {
public:
    virtual ~SalesOrderStorage() = default;
    // The number New proposes.
    virtual QString nextNumber() = 0;
    // Saves a new order after the header checks (their messages name the two
    // captions); header.noSO becomes the number it was stored under.
    virtual bool save(SalesOrderHeader &header, const QList<DocumentLine> &lines, const QString &numberCaption,
                      const QString &customerCaption) = 0;
    // The Cancel button: what the cancel frame opens for (it may ask first).
    enum class CancelStep { None, Process, UnCancel };
    virtual CancelStep openCancel(const QString &number, const Rights &rights) = 0;
    // The frame's Process: cancels an active order, makes a cancelled one active again.
    virtual bool processCancel(const QString &number, const QString &caption, const QDate &date,
                               const QString &note, const Rights &rights) = 0;
    virtual bool remove(const QString &number, const Rights &rights) = 0;
    // Un Paid: takes the order's down payments back (asks first).
    virtual bool unpay(const QString &number, const Rights &rights) = 0;
    // The prints: the order, the cancellation notice (only for a cancelled
    // order), the approval letter.
    virtual void print(const QString &number, const Rights &rights, QWidget *parent) = 0;
    virtual void printCancelNotice(const QString &number, const Rights &rights, QWidget *parent) = 0;
    virtual void printLetter(const QString &number, const Rights &rights, QWidget *parent) = 0;

    // How the sales-order screen gets its storage; the order store registers itself here.
    using Factory = std::function<std::unique_ptr<SalesOrderStorage>(Db &)>;
    static void setFactory(Factory factory);
    static std::unique_ptr<SalesOrderStorage> make(Db &db); // null while no store is registered
};

} // namespace lumerak
