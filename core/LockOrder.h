// LockOrder: the one order in which a unit takes the rows that other
// workstations' units change too, so that two units never hold one row each
// and wait for the other's (a deadlock, SQLSTATE 40P01, that costs the unit a
// repeat and, twice over, the user's save):
//   1. the document's own rows: its number (NumberLock) and its row
//      (DocumentHold), then the documents it moves (the invoice of a return or
//      a receipt, the order of an invoice), several of a kind in number order
//      (holdDocuments); among documents that move each other a receipt or
//      payment voucher comes before the invoices and orders it pays (an
//      un-pay holds the receipts it takes back before the invoice or order),
//      a return before its invoice, an invoice before its order;
//   2. its products, all at once in code order (StockEffects::hold, moveLines);
//   3. the partner rows: customers, then vendors, each in code order;
//   4. the cash/bank accounts in code order; then ledger rows (BB, journals).
// A unit that writes a later kind before an earlier one holds the rows it
// will write first, in this order, and writes them afterwards in any order:
//   LockOrder::holdDocuments(u, DocumentHold::invoice(), invoices);
//   ... stock.moveLines(...) ...
//   LockOrder::holdBalances(u, {{kodeCus}, {}, {rekId}});
//   ... UPDATE Bank ...; UPDATE Customer ...;
// On PostgreSQL the rows are taken with SELECT ... FOR NO KEY UPDATE in byte
// order (the lock an UPDATE of a balance takes); an embedded unit holds the
// whole database from its start and takes nothing more.
#pragma once

#include "DocumentHold.h"

#include <QStringList>

namespace lumerak {

class UnitOfWork;

class LockOrder {
public:
    // The balance rows a unit moves (blank codes are passed over).
    struct Balances {
        QStringList customers;
        QStringList vendors;
        QStringList accounts; // Bank.RekID
    };

    // Holds the customers, then the vendors, then the accounts, each in code
    // order, for the rest of the unit. Call it after the unit's documents and
    // products are held and before the first balance is written.
    static void holdBalances(UnitOfWork &unit, const Balances &rows);
    // Holds every document of the numbers (DocumentHold::hold), in number
    // order, each once; returns the numbers found (held).
    static QStringList holdDocuments(UnitOfWork &unit, const DocumentHold::Table &table, const QStringList &numbers);

    // Codes without blanks or repeats, in byte order (the order PostgreSQL's
    // COLLATE "C" gives).
    static QStringList inCodeOrder(const QStringList &codes);
};

} // namespace lumerak
