// PartnerRecord: what the customer and vendor stores share: the signed-in
// state a save needs, the sales or purchase terms as the screens type them,
// the refusal of a delete while anything still names the partner, and the
// address as one searchable text.
//   double days = 0;
//   PartnerRecord::termDays("30", &days);         // true: 30
//   PartnerRecord::termDays("40000", &days);      // false: beyond a 16-bit whole number
#pragma once

#include "core/UnitOfWork.h"
#include "masterdata/BalanceJournal.h"

#include <QString>
#include <QStringList>

namespace lumerak {

class PartnerRecord {
public:
    // What a save needs of the signed-in state.
    struct Settings {
        bool ledgerInUse = false;
        BalanceJournal::Context journal;
        QString kodePerusahaan;
        QString kodeCabang;
        static Settings now();
    };

    // A discount typed in the user's number settings ("2.5", "1,000"); false
    // when it is empty or no number.
    static bool termDiscount(const QString &text, double *value);
    // Days of a term: a number that rounds to a whole number from -32768 to
    // 32767 ("2.5" passes as 3); false when empty, no number or out of range.
    static bool termDays(const QString &text, double *value);
    static bool daysInRange(double days) { return days >= -32768.5 && days < 32767.5; }

    // The partner's address lines and town as one text to search in; a
    // missing line counts as empty, so it hides no partner.
    static QString addressExpression();

    // Whether anything still names a partner: its current balance (either
    // way, to the cent), a row of one of the tables that name it by
    // codeColumn, or one of its month rows holding an amount.
    struct Usage {
        QString table;          // Customer / Supplier
        QString codeColumn;     // KodeCus / KodeSup
        QStringList documents;  // tables whose codeColumn names it
        QString monthTable;     // CustomerSaldo / SupplierSaldo
    };
    enum class Use { Free, Missing, Used };
    static Use usage(UnitOfWork &u, const Usage &what, const QString &code);
    static Use usage(Db &db, const Usage &what, const QString &code);

    // A delete: refused (InUse) while anything names the partner; otherwise
    // the partner, its month rows (which hold nothing) and its rows in
    // alsoFrom go in one unit.
    enum class Removal { Deleted, NotFound, InUse, Aborted };
    static Removal deletable(Db &db, const Usage &what, const QString &code);
    static Removal remove(Db &db, const Usage &what, const QString &code, const QStringList &alsoFrom = {});

    // The stored balance and ledger account of a partner, read inside the
    // saving unit before anything is written; false when it is not there.
    static bool stored(UnitOfWork &u, const Usage &what, const QString &code, double *saldoAkhir, QString *kodeAcc);
};

} // namespace lumerak
