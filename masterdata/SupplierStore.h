// SupplierStore: the vendors (table Supplier): code ("V." and five or more
// digits), name, address lines, town, phone, fax, contact person and
// position, purchase terms (discount / days, n / days), payables account,
// beginning and current balance and notes. A save is one unit of work: the
// Supplier row and, while the general ledger is in use, the balance journal
// and the vendor's month row in SupplierSaldo. A payable is a liability, so a
// vendor's balance is booked on the credit side of its payables account: the
// opening line "C", the reversing pair the new balance "C" on the new account
// and the stored balance "D" on the stored one.
//   SupplierStore s(db);
//   s.RekamData(vendor, PartnerRecord::Settings::now());   // V.00001, balance 750:
//                                                          // opening line 750 C on 2110, SupplierSaldo 750/750
#pragma once

#include "core/Db.h"
#include "masterdata/PartnerRecord.h"
#include "report/ReportRequest.h"

#include <QList>
#include <QString>
#include <optional>

namespace lumerak {

// A vendor as the Supplier table holds it; its discount percent (nDis) is
// stored cut down to a whole number.
struct VendorRecord : PartnerRecord::Details {
    QString kodeSup;
    QString namaSup;
};

class SupplierStore : public RecordStore<SupplierStore, VendorRecord> {
public:
    using Vendor = VendorRecord;
    enum class SaveResult {
        Saved,
        NoCode,
        BadTerms,        // a term day count beyond a 16-bit whole number, or an amount that is no number
        Duplicate,       // a new vendor whose code is taken
        NotFound,        // a changed vendor that is not there (any more)
        AccountRefused,  // ledger in use: no detail account of class 2
        Aborted,         // the user cancelled a failing statement: nothing was written
    };
    // The search criteria of the vendor screen.
    enum class Criterion { Code, Name, Address, Balance, All };

    using RecordStore::RecordStore;

    // The Supplier table, and what a save refuses before it writes.
    static const BalanceRecord::Kind &kind();
    static const BalanceRecord::Columns<Vendor> &columns();
    SaveResult refusal(const Vendor &vendor, const PartnerRecord::Settings &settings, bool adding);
    static QList<int> accountClasses() { return {2}; }

    // The vendors of a branch matching a criterion: the typed text literally
    // inside the code, name or address; a current balance of at least the
    // typed amount; or all of them. By name.
    QList<Vendor> search(Criterion criterion, const QString &value, const QString &kodeCabang);

    // The vendor list as Print prints it: every vendor, by name.
    static ReportRequest printRequest();

    static QString memoOpening(const QString &code, const QString &name);
    static QString memoReversing(const QString &code, const QString &name);
};

} // namespace lumerak
