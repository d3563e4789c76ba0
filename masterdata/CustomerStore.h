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

// A customer as the Customer table holds it.
struct CustomerRecord : PartnerRecord::Details {
    QString kodeCus;
    QString namaCus;
    double creditLimit = 0;
    QString npwp;
    QString accountManager; // Karyawan.Kode, or empty
    QString jenisCus;
    bool langganan = false; // Standard
    QString cardNumber;
    bool premium = false;
};

class CustomerStore : public RecordStore<CustomerStore, CustomerRecord> {
public:
    using Customer = CustomerRecord;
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
    // The search criteria of the customer screen.
    enum class Criterion { Code, Name, Address, Phone, Balance, All };

    using RecordStore::RecordStore;

    // The Customer table, and what a save refuses before it writes.
    static const BalanceRecord::Kind &kind();
    static const BalanceRecord::Columns<Customer> &columns();
    SaveResult refusal(const Customer &customer, const PartnerRecord::Settings &settings, bool adding);
    static QList<int> accountClasses() { return {1}; }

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
};

} // namespace lumerak
