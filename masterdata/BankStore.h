// BankStore: the company's cash boxes, bank accounts and cards (table Bank,
// the window fBank, F06), each with a three-digit code, a name, the bank
// account number, a kind ("CASH", "BANK", "CREDIT CARD"), an owner, a
// beginning and a current balance, the default-payment and prepaid flags, its
// ledger account and notes. A save is one unit of work: the Bank row and,
// while the general ledger is in use, the balance journal (the opening line of
// a new account, the reversing pair of a changed one) and the account's month
// row in BankSaldo.
//   BankStore s(db);
//   s.RekamData(account, BankStore::Settings::now());   // "004", balance 250: Bank row,
//                                                       // opening line 250 D on its account, BankSaldo 250/250
#pragma once

#include "core/Db.h"
#include "masterdata/BalanceRecord.h"
#include "report/ReportRequest.h"

#include <QList>
#include <QString>
#include <optional>

namespace lumerak {

// A cash box, bank account or card as the Bank table holds it.
struct CashBankAccount {
    QString rekId;
    QString namaBank;
    QString noRek;
    QString jenisRek;
    QString namaPemilik;
    double saldoAwal = 0;
    double saldoAkhir = 0;
    QString keterangan;
    bool defaultKas = false;
    bool prepaid = false;
    QString kodeAcc;
    QString kodePerusahaan;
    QString kodeCabang;
};

class BankStore : public RecordStore<BankStore, CashBankAccount> {
public:
    using Account = CashBankAccount;
    enum class SaveResult {
        Saved,
        NoCode,          // an empty code
        Duplicate,       // a new account whose code is taken
        NotFound,        // a changed account that is not there (any more)
        AccountRefused,  // ledger in use: the ledger account is missing, unknown, a header or of the wrong class
        Aborted,         // the user cancelled a failing statement: nothing was written
    };

    using RecordStore::RecordStore;

    // The Bank table, and what a save refuses before it writes. The next
    // code is the largest all-digit code + 1, three digits at least ("1000"
    // after "999"); a delete is refused while a balance, a voucher, a bank
    // journal or a month row with an amount names the account.
    static const BalanceRecord::Kind &kind();
    static const BalanceRecord::Columns<Account> &columns();
    SaveResult refusal(const Account &account, const Settings &settings, bool adding);
    // The classes the ledger account of an account of this kind may have:
    // assets, and liabilities too for a credit card.
    static QList<int> accountClasses(const QString &jenisRek);

    // The accounts whose code (criterion 0) or name (criterion 1) holds the
    // typed text, literally; every account when it is blank. By name.
    QList<Account> search(int criterion, const QString &value);

    // The list of accounts as the Print button prints it.
    static ReportRequest printRequest();

    static QString memoOpening(const QString &code, const QString &name);
    static QString memoReversing(const QString &code, const QString &name);
};

} // namespace lumerak
