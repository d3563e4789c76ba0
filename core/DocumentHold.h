// DocumentHold: a unit that changes a document, or decides by its state
// (cancelled, paid, packed, delivered, returned, journalled), holds the
// document's row before it reads that state, and keeps it to the end of the
// unit. Two workstations acting on one document then take turns, and the one
// that comes second reads what the first stored: a cancel and a receipt, a
// packing, a delivery, a return or a journal of the same invoice never both
// happen. Every document and voucher store uses it in save, cancel, delete and
// un-pay, and so do the journal builders; Table names each kind's table and
// number column. On PostgreSQL the hold is a row lock (an update of the key to
// itself); on SQLite the unit already holds the write lock from its start.
//   UnitOfWork::run(db, [&](UnitOfWork &u) {
//       if (!DocumentHold::hold(u, DocumentHold::invoice(), noInvoice))
//           ... the invoice is gone: refuse ...
//       ... read CANCELED, PAID, QC, TAKE ... and act on them ...
//   });
#pragma once

#include "UnitOfWork.h"

namespace lumerak {

class DocumentHold {
public:
    // Where a kind of document lives: its table and the column of its number.
    // Both are the program's own names, never outside input.
    struct Table {
        QString table;
        QString key;
    };
    static Table salesOrder() { return {QStringLiteral("SalesOrder"), QStringLiteral("NoSO")}; }
    static Table invoice() { return {QStringLiteral("Invoice"), QStringLiteral("NoInvoice")}; }
    static Table salesReturn() { return {QStringLiteral("InvoiceRetur"), QStringLiteral("ReturID")}; }
    static Table receiptVoucher() { return {QStringLiteral("BKM"), QStringLiteral("NoBKM")}; }
    static Table paymentVoucher() { return {QStringLiteral("BKK"), QStringLiteral("NoBKK")}; }
    static Table purchaseOrder() { return {QStringLiteral("PO"), QStringLiteral("NoPO")}; }
    static Table purchaseInvoice() { return {QStringLiteral("Faktur"), QStringLiteral("NoFaktur")}; }
    static Table purchaseReturn() { return {QStringLiteral("FakturRetur"), QStringLiteral("NoFaktur")}; }
    static Table materialRequest() { return {QStringLiteral("MaterialRequest"), QStringLiteral("NoReq")}; }

    // Holds the row whose key is `number` for the rest of the unit; false
    // when no such row exists (nothing held). Run it before the first read of
    // the document's state in the unit. A table whose number is not unique
    // (BKK) has every row of the number held.
    static bool hold(UnitOfWork &unit, const Table &table, const QVariant &number);

    // The name itself when it is a plain table or column name; else throws
    // DbError (for statements that put a program's name into their text).
    static const QString &checkedName(const QString &name);
};

} // namespace lumerak
