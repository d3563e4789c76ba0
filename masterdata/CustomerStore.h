// CustomerStore: the customers (table Customer): code ("C." and five or more
// digits), name, address lines, town, phone, fax, contact, tax number, sales
// terms, credit limit, beginning and current balance, category, receivable
// account, account manager (an employee), the Standard and Premium flags with
// a card number, and notes. A save is one unit of work: the Customer row and,
// while the general ledger is in use, the balance journal (the opening line of
// a new customer, the reversing pair of every saved change, the receivable on
// its debit side) and the customer's month row in CustomerSaldo. A customer
// goes with its vehicles (CustomerMotor), and only while nothing names it.
//   CustomerStore s(db);
//   s.RekamData(customer, PartnerRecord::Settings::now());   // C.00007, balance 1500:
//                                                            // opening line 1500 D on 1130, CustomerSaldo 1500/1500
#pragma once

#include "core/Db.h"
#include "masterdata/PartnerRecord.h"
#include "report/ReportRequest.h"

#include <QList>
#include <QString>
#include <optional>

namespace lumerak {

class CustomerStore {
public:
    struct Customer {
        QString kodeCus;
        QString namaCus;
        QString alamat1, alamat2, alamat3;
        QString kota; // captioned "Email" on the screen
        QString telp;
        QString fax;  // captioned "Zip Code" on the screen
        QString contax;
        QString jabatan;
        double nDis = 0, nwDis = 0, nJTP = 0;
        double creditLimit = 0;
        double saldoAwal = 0;
        double saldoAkhir = 0;
        QString ket;
        QString npwp;
        QString accountManager; // Karyawan.Kode, or empty
        QString kodeAcc;
        QString jenisCus;
        bool langganan = false; // Standard
        QString cardNumber;
        bool premium = false;
        QString kodePerusahaan;
        QString kodeCabang;
    };

    enum class SaveResult {
        Saved,
        NoCode,
        NoName,          // a new customer without a name
        BadTerms,        // a term day count beyond a 16-bit whole number, or an amount that is no number
        Duplicate,       // a new customer whose code is taken
        NotFound,        // a changed customer that is not there (any more)
        AccountRefused,  // ledger in use: no detail account of class 1
        ManagerRefused,  // an account manager who is not an employee
        Aborted,         // the user cancelled a failing statement: nothing was written
    };
    using DeleteResult = PartnerRecord::Removal;
    // The search criteria of the customer screen.
    enum class Criterion { Code, Name, Address, Phone, Balance, All };

    explicit CustomerStore(Db &db) : m_db(db) {}

    bool exists(const QString &kodeCus);
    std::optional<Customer> find(const QString &kodeCus);
    // "C." + the largest number of the customer codes + 1, five digits at least.
    QString NomorKode();
    static QList<int> accountClasses() { return {1}; }

    SaveResult RekamData(const Customer &customer, const PartnerRecord::Settings &settings, QString *jurnalId = nullptr);
    SaveResult RekamData2(const Customer &customer, const PartnerRecord::Settings &settings, QString *jurnalId = nullptr);
    // Refused (InUse) while its balance is not 0, or documents, payments or a
    // month row with an amount name it. What remove() would answer, without deleting.
    DeleteResult deletable(const QString &kodeCus);
    DeleteResult remove(const QString &kodeCus);

    // Customers matching a criterion (the typed text literally inside the
    // code, name, address or phone; a current balance of at least the typed
    // amount rounded to a whole number; or all of them), by code.
    QList<Customer> search(Criterion criterion, const QString &value);

    // Employees for the account-manager list: "Kode\tNama\tJabatan", by code.
    QList<QStringList> accountManagers();
    // "Kode | Nama" of an employee, empty when the code names none.
    QString accountManagerText(const QString &kode);

    // The customer list as Print prints it: every customer, by code.
    static ReportRequest printRequest();
    // The letter to a new customer (its account manager's name beside it).
    static ReportRequest letterRequest(const QString &kodeCus, const QString &companyPhone);

    static QString memoOpening(const QString &code, const QString &name);
    static QString memoReversing(const QString &code, const QString &name);
    static PartnerRecord::Usage usage();

private:
    SaveResult check(const Customer &customer, const PartnerRecord::Settings &settings);
    static Customer read(const QSqlQuery &q);

    Db &m_db;
};

} // namespace lumerak
