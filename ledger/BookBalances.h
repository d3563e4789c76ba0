// The cash/bank, customer and vendor books of one month: the account's or
// partner's movements in that month with its balance at the start and at the
// end of the month. Debit adds, credit subtracts, in all three books.
// A balance at the end of a day is the one rule the books and the closing
// share: the stored current balance less the movements dated after that day
// (QueryBank, QueryPiutang, QueryHutang; the products' quantities over their
// stock card, in less out). So documents entered into the next month before
// the month is closed count in that month only, and a month opens with
// exactly what the closing wrote as the previous month's closing balance.
// The closing writes each month's rows (BankSaldo, CustomerSaldo,
// SupplierSaldo, ProdukSaldo) and the masters' opening balances with it: the
// movements after the month's end summed once per book into a temporary table
// of its own (ClosingLaterMovements, made and dropped inside its unit), then
// one insert-or-update per book that leaves unchanged rows alone
// (balanceJoin).
//   auto b = BookBalances::compute(db, BookBalances::Customer, "C.00001", 2, 2024);
//   b.closing() == b.opening + b.debit - b.credit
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
