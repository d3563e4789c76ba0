// BankStore: the company's cash boxes, bank accounts and cards (table Bank),
// each with a three-digit code, a name, the bank account number, a kind
// ("CASH", "BANK", "CREDIT CARD"), an owner, a beginning and a current
// balance, the default-payment and prepaid flags, its ledger account and notes.
// A save is one unit of work: the Bank row and, while the general ledger is
// in use, the balance journal (the opening line of a new account, the
// reversing pair of a changed one) and the account's month row in BankSaldo.
//   BankStore s(db);
//   s.RekamData(account, BankStore::Settings::now());   // "004", balance 250: Bank row,
//                                                       // opening line 250 D on its account, BankSaldo 250/250
#pragma once

#include "core/Db.h"
#include "masterdata/BalanceJournal.h"
#include "report/ReportRequest.h"

#include <QList>
#include <QString>
#include <optional>

namespace lumerak {

class BankStore {
public:
    struct Account {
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

    // What a save needs of the signed-in state.
    struct Settings {
        bool ledgerInUse = false;
        BalanceJournal::Context journal;
        QString kodePerusahaan;
        QString kodeCabang;
        static Settings now();
    };

    enum class SaveResult {
        Saved,
        NoCode,          // an empty code
        Duplicate,       // a new account whose code is taken
        NotFound,        // a changed account that is not there (any more)
        AccountRefused,  // ledger in use: the ledger account is missing, unknown, a header or of the wrong class
        Aborted,         // the user cancelled a failing statement: nothing was written
    };
    enum class DeleteResult {
        Deleted,
        NotFound,
        InUse,   // a balance, a voucher, a bank journal or a month row with an amount names it
        Aborted,
    };

    explicit BankStore(Db &db) : m_db(db) {}

    bool exists(const QString &rekId);
    std::optional<Account> find(const QString &rekId);
    // The next code: the largest all-digit code + 1, three digits at least ("1000" after "999").
    QString NomorKode();
    // The classes the ledger account of an account of this kind may have:
    // assets, and liabilities too for a credit card.
    static QList<int> accountClasses(const QString &jenisRek);

    SaveResult RekamData(const Account &account, const Settings &settings, QString *jurnalId = nullptr);
    SaveResult RekamData2(const Account &account, const Settings &settings, QString *jurnalId = nullptr);
    // What remove() would answer, without deleting: Deleted when it may go.
    DeleteResult deletable(const QString &code);
    DeleteResult remove(const QString &rekId);

    // The accounts whose code (criterion 0) or name (criterion 1) holds the
    // typed text, literally; every account when it is blank. By name.
    QList<Account> search(int criterion, const QString &value);

    // The list of accounts as the Print button prints it.
    static ReportRequest printRequest();

    static QString memoOpening(const QString &code, const QString &name);
    static QString memoReversing(const QString &code, const QString &name);

private:
    SaveResult checkAccount(const Account &account, const Settings &settings);
    static Account read(const QSqlQuery &q);

    Db &m_db;
};

} // namespace lumerak
