// Document numbers and master codes.
//   NomorCabang: branch + "." + two-digit year + "." + counter of 5 digits,
//                counted per company and branch over all years  (01.24.00042);
//                the number is the key across companies, so one that another
//                company on the same branch code holds is passed over
//   NomorUser:   counter of 10 digits + the user number         (000000000701)
//   NomorKode:   largest code + 1 at the table's width, or "C."/"V." + 5 digits
//                (prefixed codes compared as numbers: "C.100000" follows "C.99999")
// A number that is stored is drawn inside the saving unit of work, which holds
// the series' NumberLock until it ends, so two workstations never store the
// same one; a proposal on New may use a plain Db (no lock: nothing is stored).
#pragma once

#include "UnitOfWork.h"

#include <QDate>

namespace lumerak {

class Numbering {
public:
    // Which rows a NomorCabang counter runs over.
    struct BranchScope {
        QString table;   // e.g. "Invoice"
        QString column;  // e.g. "NoInvoice"
        QString company; // KodePerusahaan
        QString branch;  // KodeCabang (also the number's prefix)
    };

    static QString nomorCabang(Db &db, const BranchScope &scope, QDate today = QDate::currentDate());
    static QString nomorCabang(UnitOfWork &unit, const BranchScope &scope, QDate today = QDate::currentDate());

    // Next number of a user from a numbering view (QryIDJurnal, QryIdBKK, ...),
    // whose column `column` holds the user's highest counter.
    static QString nomorUser(Db &db, const QString &view, const QString &column, const QString &noUser);
    static QString nomorUser(UnitOfWork &unit, const QString &view, const QString &column, const QString &noUser);
    // The NomorUser form of a counter.
    static QString formatNomorUser(qint64 counter, const QString &noUser);

    // Next master code: digits only, padded to `width` ("01" -> "02", "99" -> "100"),
    // or prefix + 5 digits when prefix is given ("C.00007" -> "C.00008").
    // filterColumn/filterValue narrow the rows (e.g. the branches of one company).
    struct CodeScope {
        QString table;
        QString column;
        int width = 0;
        QString prefix;
        QString filterColumn;
        QString filterValue;
    };
    static QString nomorKode(Db &db, const CodeScope &scope);
    static QString nomorKode(UnitOfWork &unit, const CodeScope &scope);

    // NextNoInvoice: the next sales-invoice number of the signed-in company and a branch.
    static QString NextNoInvoice(UnitOfWork &unit, const QString &company, const QString &branch,
                                 QDate today = QDate::currentDate());
};

// CekStok: is there enough of a product on hand for a quantity? Items that are
// not stock items (Tipe other than 1) always have enough; an unknown product has none.
bool CekStok(Db &db, const QString &kodeBrg, double quantity);

} // namespace lumerak
