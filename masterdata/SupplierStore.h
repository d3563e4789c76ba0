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

class SupplierStore {
public:
    struct Vendor {
        QString kodeSup;
        QString namaSup;
        QString alamat1, alamat2, alamat3;
        QString kota; // captioned "Email" on the screen
        QString telp;
        QString fax;  // captioned "Zip" on the screen
        QString contax;
        QString jabatan;
        double nDis = 0;  // discount percent: stored cut down to a whole number
        double nwDis = 0; // days within which the discount holds
        double nJTP = 0;  // days to the due date
        QString ket;
        double saldoAwal = 0;
        double saldoAkhir = 0;
        QString kodeAcc;
        QString kodePerusahaan;
        QString kodeCabang;
    };

    enum class SaveResult {
        Saved,
        NoCode,
        BadTerms,        // a term day count beyond a 16-bit whole number, or an amount that is no number
        Duplicate,       // a new vendor whose code is taken
        NotFound,        // a changed vendor that is not there (any more)
        AccountRefused,  // ledger in use: no detail account of class 2
        Aborted,         // the user cancelled a failing statement: nothing was written
    };
    using DeleteResult = PartnerRecord::Removal;
    // The search criteria of the vendor screen.
    enum class Criterion { Code, Name, Address, Balance, All };

    explicit SupplierStore(Db &db) : m_db(db) {}

    bool exists(const QString &kodeSup);
    std::optional<Vendor> find(const QString &kodeSup);
    // "V." + the largest number of the vendor codes + 1, five digits at least.
    QString NomorKode();
    static QList<int> accountClasses() { return {2}; }

    SaveResult RekamData(const Vendor &vendor, const PartnerRecord::Settings &settings, QString *jurnalId = nullptr);
    SaveResult RekamData2(const Vendor &vendor, const PartnerRecord::Settings &settings, QString *jurnalId = nullptr);
    // Refused (InUse) while its balance is not 0, or documents, payments or a
    // month row with an amount name it. What remove() would answer, without deleting.
    DeleteResult deletable(const QString &kodeSup);
    DeleteResult remove(const QString &kodeSup);

    // The vendors of a branch matching a criterion: the typed text literally
    // inside the code, name or address; a current balance of at least the
    // typed amount; or all of them. By name.
    QList<Vendor> search(Criterion criterion, const QString &value, const QString &kodeCabang);

    // The vendor list as Print prints it: every vendor, by name.
    static ReportRequest printRequest();

    static QString memoOpening(const QString &code, const QString &name);
    static QString memoReversing(const QString &code, const QString &name);
    static PartnerRecord::Usage usage();

private:
    SaveResult check(const Vendor &vendor, const PartnerRecord::Settings &settings);
    static Vendor read(const QSqlQuery &q);

    Db &m_db;
};

} // namespace lumerak
