// The cash/bank, customer and vendor books of one month: the account's or
// partner's movements in that month with its balance at the start and at the
// end of the month. Debit adds, credit subtracts, in all three books.
// A balance at the end of a day is the one rule the books and the closing
// share: the stored current balance less the movements dated after that day.
// So documents entered into the next month before the month is closed count
// in that month only, and a month opens with exactly what the closing wrote
// as the previous month's closing balance. The products' quantities follow
// the same rule over their stock card (in less out).
//   auto b = BookBalances::compute(db, BookBalances::Customer, "C.00001", 2, 2024);
//   b.closing() == b.opening + b.debit - b.credit
//
// `BookBalances` holds the one rule for the balance of a cash/bank account, customer, vendor or
// product (quantity) at the end of a day: the stored current balance less the movements dated after
// it (`QueryBank`, `QueryPiutang`, `QueryHutang`, the stock card `Persediaan`). The books open a
// month with it and the closing writes the month rows (`BankSaldo`, `CustomerSaldo`,
// `SupplierSaldo`, `ProdukSaldo`) and the masters' opening balances with it, so documents entered
// into the next month before a closing stay in the next month. The closing writes each month's rows
// with one `INSERT ... SELECT ... ON CONFLICT DO UPDATE ... WHERE ... IS DISTINCT FROM` (missing
// rows added, changed rows written over, unchanged rows and rows of codes no master has left
// alone), from the master joined once to its movements after the month's end
// (`BookBalances::balanceJoin`; the movements grouped by the code cast to text so SQLite reads them
// through the date index). The movements after the month's end are summed once per book into a
// temporary table of the closing's own (`ClosingLaterMovements`: code and net; made and dropped
// inside the closing's unit), which the closing month's write and the update of the masters join;
// the opening month is written after that update, from the master's opening column alone. On SQLite
// that table is a `WITHOUT ROWID` one (one tree per code written and looked up), filled row by row
// with each movement's net added to its code's row (`BookBalances::BalanceJoin::movedAfter`, a
// missing amount counting as nothing; a grouped sum sorts every movement first, at about three
// times the cost), and the masters' opening column is set by one plain update in the master's order
// that looks each code's later movements up by key (an `UPDATE ... FROM` copies every row it writes
// aside first), over the rows whose opening can change: the stored balance differs from it or
// something was entered after the month's end (one look-up a row); on PostgreSQL by two plain
// updates (no later movement: the stored balance; otherwise less the movements, joined). Its commit
// leaves the folding of the log to a thread of its own (`Db::foldLogApart`, Core).
#pragma once

#include "report/ReportRequest.h"

#include <QString>
#include <QStringList>

namespace lumerak {

class Db;

class BookBalances {
public:
    // Stock is the products' quantities: kept by the closing, no book of its own.
    enum Book { CashBank, Customer, Vendor, Stock };

    struct Balances {
        double opening = 0;
        double debit = 0;   // the month's debits
        double credit = 0;  // the month's credits
        double closing() const { return opening + debit - credit; }
    };

    // Opening balance and movements of a code in a month (1..12).
    static Balances compute(Db &db, Book book, const QString &code, int month, int year);

    // The balance of every code of the book at the end of the day before
    // `from`, in the shapes the closing writes it with. Every part takes one
    // value to bind, `from`; with `netTable` (a table of Kode, Net the caller
    // filled from netAfter: the movements summed once for several statements)
    // `from` joins that table and binds nothing.
    struct BalanceJoin {
        QString from;       // "<master> m LEFT JOIN (netAfter) a ON a.Kode = m.<code>", or netTable in its place
        QString balance;    // the balance as an expression over m and a
        QString current;    // the master's stored current balance column
        QString netAfter;   // derived table (Kode, Net): what the movements from `from` on added
        QString movedAfter; // the same movements one row each (Kode, Net), a missing amount counting as
                            // nothing, for a caller that sums them itself
    };
    static BalanceJoin balanceJoin(Book book, const QString &netTable = QString());

    // The list entries of the accounts or partners: code filled to 12, " | ", name.
    static QStringList entries(Db &db, Book book);
    // The months (1..12) and years in which any code of the book has a movement.
    static QList<int> months(Db &db, Book book);
    static QList<int> years(Db &db, Book book);

    // The code chosen in the dialog's list: the cash/bank code before the
    // bar, the partner code in the first ten characters of the entry.
    static QString codeOf(Book book, const QString &entry);

    // The print of a month: its movements in date order, with the parameters
    // SaldoAwal and SaldoAkhir and the code and name of the account or partner.
    static ReportRequest request(Db &db, Book book, const QString &code, int month, int year);
};

} // namespace lumerak
