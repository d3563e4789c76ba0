// BalanceJournal: how a balance typed on a master screen (cash and bank
// accounts, customers, vendors and products) enters the ledger, inside the
// caller's unit of work:
//  - a new record: a one-line "OPENING BALANCES" journal of its balance on its
//    ledger account (single-sided: the other side is the opening balances the
//    bookkeeper enters in the ledger itself);
//  - a saved change: the "REVERSING JOURNALS" pair, the new balance on the new
//    account and the stored balance, on the other side, on the stored account;
//  - the record's row of the active month in its balance table (BankSaldo,
//    CustomerSaldo, SupplierSaldo, ProdukSaldo: one MonthTable each, reached
//    by its key only, a month at a time).
// Each line is written only when its amount is not 0 (to the cent); the lines
// share one journal id, dated today in the active period, NoRef the record's
// code; the active period is confirmed first (requirePeriod); with
// AutoPosting they are posted at once, otherwise the batch run's
// general-journal step posts them.
//   BalanceJournal::Context ctx = BalanceJournal::Context::now();
//   UnitOfWork::run(db, [&](UnitOfWork &u) {
//       ... write the Bank row ...
//       BalanceJournal::JurnalSaldoAwal(u, ctx, "004", "1112", 250.0, "Begining Balance (004-BCA)");
//       BalanceJournal::RekamSaldoBulan(u, ctx, BalanceJournal::bankMonths(), "004", 250.0,
//                                       BalanceJournal::MonthRow::InsertWhenMissing);
//   });
#pragma once

#include "core/UnitOfWork.h"
#include "ledger/LedgerContext.h"

#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QString>

#include <functional>
#include <utility>

namespace lumerak {

class BalanceJournal {
public:
    struct Context {
        LedgerContext ledger; // active period and the writing user
        bool autoPosting = false;
        QDate today = QDate::currentDate();
        // The signed-in state: active period, user, AutoPosting, today.
        static Context now();
    };

    // The balance table of a kind of record: its name and the code column
    // (BankSaldo/RekID, CustomerSaldo/KodeCus, SupplierSaldo/KodeSup).
    struct MonthTable {
        QString table;
        QString codeColumn;
    };
    static MonthTable bankMonths() { return {QStringLiteral("BankSaldo"), QStringLiteral("RekID")}; }
    static MonthTable customerMonths() { return {QStringLiteral("CustomerSaldo"), QStringLiteral("KodeCus")}; }
    static MonthTable supplierMonths() { return {QStringLiteral("SupplierSaldo"), QStringLiteral("KodeSup")}; }
    static MonthTable productMonths() { return {QStringLiteral("ProdukSaldo"), QStringLiteral("KodeBrg")}; }

    // A record's month rows are reached through the table's key (Bulan,
    // Tahun, code): the month tables keep no index on the code alone, which
    // every closing would have to grow by a row for each record. The months
    // the table holds are listed first (one statement seeking from month to
    // month along the key), then the record's rows are read or taken out
    // through the key by one statement.
    using Read = std::function<QSqlQuery(const QString &, const QVariantList &)>;
    // The months the table holds rows for, as (Bulan, Tahun) in key order.
    static QList<std::pair<int, int>> monthsHeld(const Read &read, const MonthTable &table);
    // Whether a month row of the code holds an amount (either balance, to the cent).
    static bool monthRowsHoldAmount(const Read &read, const MonthTable &table, const QString &code);
    // Takes every month row of the code out, inside the caller's unit.
    static void removeMonthRows(UnitOfWork &u, const MonthTable &table, const QString &code);

    // New record: insert the month row only when it is missing (both amounts
    // the balance). Saved change: insert it, or set its SaldoAkhir and keep its SaldoAwal.
    enum class MonthRow { InsertWhenMissing, InsertOrUpdate };

    // A saved change's opening balance (SaldoAwal; a product's QAwal) as the
    // window hands it over. Typed: the user changed the box since the record
    // was shown, and it is written. AsShown: the box shows the record as it
    // was read, and the stored opening stays; a closing made since then (on
    // this workstation or another) carried the month-end balance into it.
    enum class OpeningBox { Typed, AsShown };

    // The opening line of a new record's balance on `side` ("D" for an asset,
    // "C" for a payable). Returns the journal id, empty when the amount is 0
    // and nothing was written.
    static QString JurnalSaldoAwal(UnitOfWork &u, const Context &ctx, const QString &noRef, const QString &kodeAcc,
                                   double amount, const QString &memo, const QString &side = QStringLiteral("D"));

    // The reversing pair of a saved change: the new amount on the new account
    // on `newSide`, then the old amount on the old account (the new account
    // when the old is empty) on the other side. Every save writes it, changed
    // or not. Returns the journal id, empty when both amounts are 0.
    static QString JurnalKoreksiSaldo(UnitOfWork &u, const Context &ctx, const QString &noRef,
                                      const QString &newKodeAcc, double newAmount, const QString &oldKodeAcc,
                                      double oldAmount, const QString &memo,
                                      const QString &newSide = QStringLiteral("D"));

    // Where a kind of record keeps its balance: its month table, and the side
    // of the ledger the balance stands on ("D" an asset or a receivable, "C" a payable).
    struct Book {
        MonthTable months;
        QString side;
    };
    // A new record's balance: its opening line and its month row (inserted
    // when missing). Returns the journal id, empty when nothing was journalled.
    static QString opening(UnitOfWork &u, const Context &ctx, const Book &book, const QString &code,
                           const QString &kodeAcc, double balance, const QString &memo);
    // A saved change: the reversing pair (the new balance on the book's side)
    // and the month row inserted or set.
    static QString correction(UnitOfWork &u, const Context &ctx, const Book &book, const QString &code,
                              const QString &newKodeAcc, double newBalance, const QString &oldKodeAcc,
                              double oldBalance, const QString &memo);

    // The record's row of the active month and year.
    static void RekamSaldoBulan(UnitOfWork &u, const Context &ctx, const MonthTable &table, const QString &code,
                                double balance, MonthRow how);

    // The journals and month rows go into the active period the workstation
    // holds: when another has closed that month since, the user is told and
    // the caller's unit is rolled back (PeriodMoved). Every write above calls it.
    static void requirePeriod(UnitOfWork &u, const Context &ctx);

    // The account's name in the chart, empty when the chart lacks it.
    static QString namaAcc(UnitOfWork &u, const QString &kodeAcc);

    // Not 0 when rounded to the cent.
    static bool hasAmount(double amount) { return qRound64(amount * 100.0) != 0; }
};

} // namespace lumerak
