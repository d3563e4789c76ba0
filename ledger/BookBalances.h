// The cash/bank, customer and vendor books of one month: the account's or
// partner's movements in that month with its balance at the start and at the
// end of the month. Debit adds, credit subtracts, in all three books.
// The opening balance comes from the month rows (BankSaldo, CustomerSaldo,
// SupplierSaldo) that the set-up and every closing write: the row of the month
// itself, else the nearest row before it carried forward by the movements in
// between, else the nearest row after it taken back by them; only a code that
// has no month row at all starts from its stored set-up opening balance and
// adds every movement before the month. So movements before a closing, which
// the closing has already folded into the opening balance, are never counted
// twice. The closing balance is the opening plus the month's debits less its
// credits: the balance at the end of that month, not today's.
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
    enum Book { CashBank, Customer, Vendor };

    struct Balances {
        double opening = 0;
        double debit = 0;   // the month's debits
        double credit = 0;  // the month's credits
        double closing() const { return opening + debit - credit; }
    };

    // Opening balance and movements of a code in a month (1..12).
    static Balances compute(Db &db, Book book, const QString &code, int month, int year);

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
