// LockOrder: the one order in which a unit takes the rows that other
// workstations' units change too, so that two units never hold one row each
// and wait for the other's (a deadlock, SQLSTATE 40P01, that costs the unit a
// repeat and, twice over, the user's save):
//   1. the document's own rows: its number (NumberLock) and its row
//      (DocumentHold), then the documents it moves (the invoice of a return or
//      a receipt, the order of an invoice), several of a kind in number order
//      (holdDocuments; holdDocumentSet for the batch run's thousands); among
//      documents that move each other a receipt or payment voucher comes
//      before the invoices and orders it pays (an un-pay holds the receipts
//      it takes back before the invoice or order), a return before its
//      invoice, an invoice before its order;
//   2. its products, all at once in code order (StockEffects::hold, moveLines);
//   3. the partner rows: customers, then vendors, each in code order;
//   4. the cash/bank accounts in code order; then ledger rows (BB, journals).
// A unit that writes a later kind before an earlier one holds the rows it
// will write first, in this order, and writes them afterwards in any order:
//   LockOrder::holdDocuments(u, DocumentHold::invoice(), invoices);
//   ... stock.moveLines(...) ...
//   LockOrder::holdBalances(u, {{kodeCus}, {}, {rekId}});
//   ... UPDATE Bank ...; UPDATE Customer ...;
// A unit's ledger rows (BB of the accounts it moves, in the period) are held
// once, in account order, before the first is written (holdBudgets): the cost
// vouchers' used budgets, the posting's balances.
// On PostgreSQL the rows are taken with SELECT ... FOR NO KEY UPDATE in byte
// order (the lock an UPDATE of a balance takes); an embedded unit holds the
// whole database from its start and takes nothing more.
// In debug builds every unit records what it takes, on both engines: the
// holds above, DocumentHold, NumberLock and StockEffects by their keys
// (reach()), and every statement its connection runs while it is open
// (query, scalar, exec, whether through the unit or straight through Db in a
// group) that writes or deletes rows of an ordered table: the documents'
// tables of DocumentHold (by their numbers), Produk, Customer, Supplier, Bank
// and BB (by KodeBrg, KodeCus, KodeSup, RekID, and Periode with KodeAcc: a
// ledger row is its period's, each period's rows a table of their own). Those
// rows are read from the statement's text and bound values (core/WrittenRows:
// the conditions on the key, or the keys an INSERT lists) and taken as a hold
// takes them. The unit stops the program, with the two takes named, when it
// takes
//   - rows of an earlier stage after a later one;
//   - a product, partner, account or ledger row below one of its table (of
//     its period) it already took (out of code order); rows of two periods
//     are not ordered against each other;
//   - with one UPDATE or DELETE, several rows it does not hold yet (the
//     server takes them in the order it reads them);
//   - with an UPDATE or DELETE whose rows its text does not name (no
//     condition on the key, a key from a sub-select or a join, an OR, ledger
//     rows of no one period), rows of a table it has held none of through a
//     hold.
// A row the unit holds or has written already is no new take: it may be
// written and deleted again in any order. Rows an INSERT cannot name
// (INSERT ... SELECT) are new ones and take their stage alone. So every test
// that saves a document of that kind finds a break without a second
// workstation (tests/core/tst_lockorderstages, tests/core/tst_writtenrows). A
// master window's unit records its record's own row as its document
// (masterdata/BalanceRecord, ProdukStore), before the record's journal. The
// closing and the beginning set-up, which hold the active period against
// every unit that writes ledger rows, write whole tables and are not checked
// after reachWholeBooks().
#pragma once

#include "DocumentHold.h"

#include <QStringList>
#include <functional>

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
    // Holds every document of the numbers at once, in number order, in a few
    // statements: for a unit of thousands of documents (the batch run's
    // groups), where holdDocuments would take one statement each. The rows
    // of numbers not found are passed over.
    static void holdDocumentSet(UnitOfWork &unit, const DocumentHold::Table &table, const QStringList &numbers);
    // Holds the ledger rows (BB) of the accounts in the period, in account
    // order, for the rest of the unit: after the unit's cash/bank accounts and
    // before its first ledger row is written (a used budget, a balance).
    static void holdBudgets(UnitOfWork &unit, const QString &periode, const QStringList &accounts);
    // The same, inside UnitOfWork::group: the statement goes straight to the
    // connection and a failure to the group (the posting).
    static void holdBudgetsInGroup(UnitOfWork &unit, const QString &periode, const QStringList &accounts);
    // The expense accounts of cost items (Biaya.KodeAcc), for holdBudgets.
    static QStringList costAccounts(UnitOfWork &unit, const QStringList &costItems);

    // The kinds of rows, in the order a unit takes them.
    enum class Stage { None, Documents, Products, Partners, CashBank, Ledger };
    // Records that the unit takes these rows (keys of `table`, of the part of
    // it `scope` names: BB's period) of a stage; in debug builds a take out of
    // order is a break (breakFound). Keys the unit holds already are no new
    // take. Does nothing in release builds.
    static void reach(UnitOfWork &unit, Stage stage, const QString &table, const QStringList &keys = {},
                      const QString &scope = QString());
    // A statement the unit's connection runs (UnitOfWork has its connection
    // tell it, in debug builds): a write or delete of the ordered tables'
    // rows is a take of the rows it names (WrittenRows), as a hold of them.
    static void noteStatement(UnitOfWork &unit, const QString &sql, const QVariantList &values);
    // Records that the unit holds the books whole against every unit that
    // could wait for it (the closing and the beginning set-up, which hold the
    // active period from their start: ActivePeriod::holdForClosing): from
    // here on it writes whole tables in the order it needs, unchecked.
    static void reachWholeBooks(UnitOfWork &unit);
    // What a break does: stops the program (qFatal) unless a test has set a
    // handler; returns the handler it replaces.
    using BreakHandler = std::function<void(const QString &)>;
    static BreakHandler setBreakHandler(BreakHandler handler);
    // The unit has ended: what was recorded of it is let go (UnitOfWork's
    // destructor, in debug builds).
    static void unitEnded(const UnitOfWork *unit);

    // Codes without blanks or repeats, in byte order (the order PostgreSQL's
    // COLLATE "C" gives).
    static QStringList inCodeOrder(const QStringList &codes);
};

} // namespace lumerak
