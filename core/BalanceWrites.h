// BalanceWrites: the statements that set a balance-holding column to a
// value rather than move it by an amount (`SaldoAkhir = SaldoAkhir + ?`). A
// balance another window, workstation or closing moves while a record is
// shown is lost when a save writes back a figure nobody typed, so every such
// statement the program runs is declared with where its value comes from:
//   TypedBox    a box the user typed in since the record was shown, decided
//               by the edit flag (core/ShownFigures); an untouched box hands
//               the figure stored in the unit
//   Computed    a figure computed in the unit from what it reads there (the
//               closing, the posting, a stock move)
//   FromColumn  one column set from another of the same row in the unit
//   NewRow      a row inserted with its zero or typed opening
// The balance columns: the masters' (Bank, Customer, Supplier, Produk)
// SaldoAkhir, SaldoAwal, OnHand, QGudang, QAwal, HPPRata, HPPAkhir; the month
// rows' (BankSaldo, CustomerSaldo, SupplierSaldo, ProdukSaldo) SaldoAwal and
// SaldoAkhir; BB's SaldoAwal, SaldoAkhir and Anggaran. An INSERT listing one
// sets it; an UPDATE sets it by any expression but `col = col + ...` or
// `col = col - ...`. Statements are read as Db runs them (whatever table,
// column list or table name built them) and compared by their shape: the
// text with spaces folded, `IN (?, ?, ...)` as `IN (?)`, a CASE's repeated
// `WHEN ? THEN ?` as one and an INSERT's rows as its first.
// The declared shapes are the table in core/BalanceWriteTable.cpp. In debug
// builds Db hands every statement here (note()) with the return address of
// its writer (Db's caller, or the unit's for a statement of UnitOfWork's
// exec, step or scalar); one a writer of the program (code of the lumerak
// library, not a test's own set-up) runs
// undeclared stops the program naming its shape, table, columns and the
// place that ran it, so every test that reaches a new writer fails
// (tests/core/tst_balancewrites). LUMERAK_BALANCE_WRITES_LIST=<file> instead
// appends each balance write run, declared or not, to the file and goes on.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace lumerak {

class BalanceWrites {
public:
    enum class Verdict { TypedBox, Computed, FromColumn, NewRow };

    // The balance columns a statement sets to a value (none: not a balance write).
    struct Found {
        QString table; // as the statement spells it
        QStringList columns;
        bool any() const { return !columns.isEmpty(); }
    };
    static Found read(const QString &sql);
    // The statement as the table compares it.
    static QString shape(const QString &sql);

    struct Declared {
        const char *shape;
        Verdict verdict;
        const char *site; // the writer, for the reader of the table
    };
    // Every declared statement (core/BalanceWriteTable.cpp).
    static const QList<Declared> &table();
    static const Declared *declared(const QString &shape);
    static QString verdictText(Verdict v);

    // A balance write run by the program.
    struct Seen {
        QString sql;
        QString shape;
        Found found;
        const Declared *declared = nullptr;
        QList<quintptr> callers; // return addresses from the writer outward
        // The functions (and source lines) that ran it, innermost first.
        QString place() const;
        // What the check says of an undeclared one.
        QString failureText() const;
    };
    // Who hears of every balance write the program runs (a test): it is
    // handed each one, declared or not, in place of the check stopping the
    // program. Returns the one set before.
    using Watch = std::function<void(const Seen &)>;
    static Watch setWatch(Watch watch);

    // Statements a test runs itself count as the program's while one lives
    // (a planted writer).
    class TestCodeCounts {
    public:
        TestCodeCounts();
        ~TestCodeCounts();
        TestCodeCounts(const TestCodeCounts &) = delete;
        TestCodeCounts &operator=(const TestCodeCounts &) = delete;
    };

    // Db's hook, debug builds: every statement before it runs, with the
    // return address into Db's caller.
    static void note(const QString &sql, const void *caller = nullptr);
    // The writer behind a statement a unit hands to Db: the unit's statement
    // methods name their caller for the length of the call.
    class Caller {
    public:
        explicit Caller(const void *pc);
        ~Caller();
        Caller(const Caller &) = delete;
        Caller &operator=(const Caller &) = delete;

    private:
        bool m_set = false;
    };
};

} // namespace lumerak
