// BalanceRecord: what the stores of the master records that carry a balance on
// a ledger account (BankStore, CustomerStore, SupplierStore, each a
// RecordStore<Self, Record>) do the same way. A store describes its record
// once — a Kind (table, code column and prefix, the book its balance is
// journalled in, its memos, the tables that name a record) and a Columns map
// (each column and the member it is read into, how it is written) — and reads,
// adds, changes and deletes through here:
//  - add: refused (Duplicate) while the code is taken; the row and, with the
//    general ledger in use, the opening journal and month row (BalanceJournal);
//  - change: the record's row held and its stored balance and account read
//    (NotFound when gone), the row set (its ledger account only with the
//    ledger in use: without it the box is not shown and the stored account
//    stays; its opening and current balance each only when the window says it
//    was typed, Boxes), the reversing pair and the month row, both from the
//    balance stored when the current one was not typed: what other documents
//    posted since the record was shown stays;
//  - remove: refused (InUse) while its balance, a row of the tables that name
//    it or a month row with an amount names it; its empty month rows go with it.
// Each is one unit; a failing statement asks Retry or Cancel, and Cancel
// writes nothing (Aborted). Searches and prints stay the store's own.
//   const BalanceRecord::Columns<Account> columns{{"RekID", &Account::rekId, Write::Code}, ...};
//   BalanceRecord::add(db, kind, settings, columns.row(account, settings), &jurnalId);
#pragma once

#include "core/Db.h"
#include "masterdata/BalanceJournal.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>
#include <variant>

namespace lumerak {

// Which balance boxes of a change the user typed in since the record was
// shown (ShownFigures): Typed is written; AsShown leaves the figure stored in
// the save's unit, whatever the box showed.
struct BalanceBoxes {
    BalanceJournal::OpeningBox opening = BalanceJournal::OpeningBox::Typed; // SaldoAwal
    BalanceJournal::OpeningBox balance = BalanceJournal::OpeningBox::Typed; // SaldoAkhir
};

class BalanceRecord {
public:
    // What a save needs of the signed-in state.
    struct Settings {
        bool ledgerInUse = false;
        BalanceJournal::Context journal;
        QString kodePerusahaan;
        QString kodeCabang;
        static Settings now();
    };

    using Memo = QString (*)(const QString &code, const QString &name);
    // A kind of record.
    struct Kind {
        QString table;          // Bank / Customer / Supplier
        QString codeColumn;     // RekID / KodeCus / KodeSup
        QString codePrefix;     // a new code: the prefix and the next number,
        int codeWidth = 0;      // of this many digits at least
        BalanceJournal::Book book;
        Memo memoOpening = nullptr;
        Memo memoReversing = nullptr;
        // Whether a new record of balance 0 is still opened (its month row written).
        bool opensWithoutBalance = true;
        QStringList namedIn;    // tables whose codeColumn names a record: no delete while one does
        QStringList goesWith;   // tables whose rows of a record go with it
    };

    using Boxes = BalanceBoxes;

    // A record's row as a save writes it: the code, the ledger account, the
    // name and current balance its journal takes (balanceTyped false: the
    // stored one), and every other column.
    struct Row {
        QString code;
        QString name;
        QString kodeAcc;
        double balance = 0;
        bool balanceTyped = true;
        QList<std::pair<QString, QVariant>> columns;
    };

    enum class Saved { Saved, Duplicate, NotFound, Aborted };
    // A store's own result for a shared outcome (its enum names the same four).
    template <typename Result> static Result as(Saved s)
    {
        switch (s) {
        case Saved::Saved: return Result::Saved;
        case Saved::Duplicate: return Result::Duplicate;
        case Saved::NotFound: return Result::NotFound;
        case Saved::Aborted: return Result::Aborted;
        }
        return Result::Aborted;
    }
    static Saved add(Db &db, const Kind &kind, const Settings &s, const Row &row, QString *jurnalId = nullptr);
    static Saved change(Db &db, const Kind &kind, const Settings &s, const Row &row, QString *jurnalId = nullptr);

    static bool exists(Db &db, const Kind &kind, const QString &code);
    // The prefix and the largest number of the codes that have it + 1 (Numbering::nomorKode).
    static QString nextCode(Db &db, const Kind &kind);

    enum class Use { Free, Missing, Used };
    static Use usage(UnitOfWork &u, const Kind &kind, const QString &code);
    static Use usage(Db &db, const Kind &kind, const QString &code);
    enum class Removal { Deleted, NotFound, InUse, Aborted };
    // What remove() would answer, without deleting.
    static Removal deletable(Db &db, const Kind &kind, const QString &code);
    static Removal remove(Db &db, const Kind &kind, const QString &code);

    // How a column is written: as typed, trimmed, rounded to a whole number,
    // cut down to a whole number; or the record's code, name, ledger account,
    // current balance or opening balance (as typed; a change leaves it out
    // unless the box was typed); or the saving user's company or branch.
    enum class Write { AsTyped, Trimmed, Whole, CutDown, Code, Name, Account, Balance, Opening, Company, Branch };

    template <typename T> struct Column {
        const char *name;
        std::variant<QString T::*, double T::*, bool T::*> member;
        Write write = Write::AsTyped;
    };

    // The columns of a record and the members of T they are read into.
    template <typename T> class Columns {
    public:
        Columns(std::initializer_list<Column<T>> columns) : m_columns(columns) {}
        explicit Columns(const QList<Column<T>> &columns) : m_columns(columns) {}

        // "SELECT <every column> FROM <table>"
        QString select(const Kind &kind) const
        {
            QStringList names;
            for (const Column<T> &c : m_columns)
                names << QLatin1String(c.name);
            return QStringLiteral("SELECT %1 FROM %2").arg(names.join(QStringLiteral(", ")), kind.table);
        }

        T read(const QSqlQuery &q) const
        {
            T record;
            int i = 0;
            for (const Column<T> &c : m_columns) {
                const QVariant v = q.value(i++);
                if (auto text = std::get_if<QString T::*>(&c.member))
                    record.**text = Db::toText(v);
                else if (auto number = std::get_if<double T::*>(&c.member))
                    record.**number = Db::toDouble(v);
                else
                    record.*std::get<bool T::*>(c.member) = Db::toBool(v);
            }
            return record;
        }

        QList<T> readAll(QSqlQuery q) const
        {
            QList<T> out;
            while (q.next())
                out.append(read(q));
            return out;
        }

        std::optional<T> find(Db &db, const Kind &kind, const QString &code) const
        {
            QSqlQuery q = db.query(select(kind) + QStringLiteral(" WHERE %1 = ?").arg(kind.codeColumn), {code.trimmed()});
            if (!q.next())
                return std::nullopt;
            return read(q);
        }

        // The row a save writes; a box AsShown leaves its balance column out.
        Row row(const T &record, const Settings &s, const Boxes &boxes = {}) const
        {
            using Box = BalanceJournal::OpeningBox;
            Row r;
            r.balanceTyped = boxes.balance == Box::Typed;
            for (const Column<T> &c : m_columns) {
                if (c.write == Write::Opening && boxes.opening == Box::AsShown)
                    continue;
                QVariant v = std::visit([&record](auto member) { return QVariant::fromValue(record.*member); }, c.member);
                switch (c.write) {
                case Write::AsTyped: break;
                case Write::Opening: break;
                case Write::Trimmed: v = v.toString().trimmed(); break;
                case Write::Whole: v = std::round(v.toDouble()); break;
                case Write::CutDown: v = std::floor(v.toDouble()); break;
                case Write::Code: r.code = v.toString().trimmed(); continue;
                case Write::Account: r.kodeAcc = v.toString(); continue;
                case Write::Name: r.name = v.toString(); break;
                case Write::Balance:
                    r.balance = v.toDouble();
                    if (!r.balanceTyped)
                        continue;
                    break;
                case Write::Company: v = s.kodePerusahaan; break;
                case Write::Branch: v = s.kodeCabang; break;
                }
                r.columns.append({QLatin1String(c.name), v});
            }
            return r;
        }

    private:
        QList<Column<T>> m_columns;
    };
};

// The store of a kind of record T: what every such store does, through
// BalanceRecord. Self describes its record (static kind() and columns()), says
// what it refuses before a save (refusal(record, settings, adding), its own
// SaveResult::Saved when nothing) and adds its own searches and prints.
template <typename Self, typename T> class RecordStore {
public:
    using Settings = BalanceRecord::Settings;
    using DeleteResult = BalanceRecord::Removal;

    explicit RecordStore(Db &db) : m_db(db) {}

    bool exists(const QString &code) { return BalanceRecord::exists(m_db, Self::kind(), code); }
    std::optional<T> find(const QString &code) { return Self::columns().find(m_db, Self::kind(), code); }
    QString NomorKode() { return BalanceRecord::nextCode(m_db, Self::kind()); }

    // A new record, and a saved change of a stored one (its opening and
    // current balance each written only when `boxes` says the user typed it).
    auto RekamData(const T &record, const Settings &s, QString *jurnalId = nullptr)
    {
        return save(record, s, jurnalId, true, {});
    }
    auto RekamData2(const T &record, const Settings &s, const BalanceRecord::Boxes &boxes = {},
                    QString *jurnalId = nullptr)
    {
        return save(record, s, jurnalId, false, boxes);
    }
    // Refused (InUse) while its balance is not 0 or anything names it; what
    // remove() would answer, without deleting.
    DeleteResult deletable(const QString &code) { return BalanceRecord::deletable(m_db, Self::kind(), code); }
    DeleteResult remove(const QString &code) { return BalanceRecord::remove(m_db, Self::kind(), code); }

protected:
    Db &m_db;

private:
    auto save(const T &record, const Settings &s, QString *jurnalId, bool adding, const BalanceRecord::Boxes &boxes)
    {
        using Result = typename Self::SaveResult;
        const Result refused = static_cast<Self *>(this)->refusal(record, s, adding);
        if (refused != Result::Saved)
            return refused;
        const BalanceRecord::Row row = Self::columns().row(record, s, boxes);
        return BalanceRecord::as<Result>(adding ? BalanceRecord::add(m_db, Self::kind(), s, row, jurnalId)
                                                : BalanceRecord::change(m_db, Self::kind(), s, row, jurnalId));
    }
};

} // namespace lumerak
