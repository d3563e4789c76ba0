// The one-time beginning set-up, run before the first business transaction:
// every non-zero balance kept in the master data becomes an opening document
// (a customer's receivable a sales invoice, a vendor's payable a purchase
// invoice, a cash or bank balance a JurnalBank row, a product's stock a
// purchase invoice with one cost layer and a stock-card row), the masters'
// current balances become their opening balances, the cost items are copied
// into the period's budget and the period becomes the active one. With the
// general ledger in use it also gives every account its balance row and posts
// a one-line opening journal per document.
// Opening numbers are a counter padded to ten digits followed by "99":
// counter 1 gives 000000000199. The whole set-up is one unit of work and is
// recorded, so it never runs twice: it holds the active period's parameter
// row from its start (ActivePeriod::holdForClosing), so a second set-up
// started on another workstation waits for it and is then refused.
#pragma once

#include "core/UnitOfWork.h"

#include <QHash>
#include <QPair>

#include <QDate>
#include <QStringList>
#include <functional>

namespace lumerak {

class BeginningSetup {
public:
    struct Settings {
        bool withLedger = false;     // AkuntansiAktif = 1
        QString noUser;              // SesiNoUser
        QString kodePerusahaan;      // SesiKodePerusahaan, for the budget rows
        QString kodeCabang;          // SesiKodeCabang
        QString bahasa;              // "ID" for the Indonesian texts
        QString kodeMataUang;        // after amounts in words
        QString kodeAccLabaBerjalan; // the posting moves its rows for profit accounts
    };
    // The period being opened, as the closing screen forms it.
    struct Period {
        QDate openingDate; // the first day of the period
        QString month;     // "01".."12"
        QString year;
        QString periode() const { return month + year; }
    };

    enum Outcome {
        Done,
        AlreadyRun,      // the set-up has run before (or the ledger already has balances)
        MissingAccounts, // items with a balance whose account is empty or not in the chart
    };

    using Progress = std::function<void(const QString &text)>;

    BeginningSetup(Db &db, Settings settings);

    // Runs the set-up in one unit. A refusal writes nothing; for MissingAccounts
    // the items concerned are in missingItems(). A database failure rolls
    // everything back and is thrown (DbError).
    Outcome run(const Period &period, const Progress &progress = {});

    const QStringList &missingItems() const { return m_missing; }
    // When and for which period the set-up ran; empty when it has not.
    QString recordedPeriod();

    // Counter 12 -> "000000001299".
    static QString openingNumber(qint64 counter);
    // The texts shown for a refusal and at the end.
    QString refusalText(Outcome outcome) const;
    QString closingText() const;

private:
    // The set-up with the ledger: ledger rows, opening documents each with its
    // posted opening journal, the budget copy, the active period.
    void SetupAwalBB(const Period &period, const Progress &say);
    // The set-up without the ledger: the opening documents alone.
    void SetupAwalTanpaBB(const Period &period, const Progress &say);
    QStringList findMissingAccounts();
    void writeLedgerRows(const Period &period);
    void receivables(const Period &period, const Progress &say);
    void payables(const Period &period, const Progress &say);
    void cashAndBank(const Period &period, const Progress &say);
    void stock(const Period &period, const Progress &say);
    void budget(const Period &period);
    void activePeriod(const Period &period);
    // The opening journal of one item: one line on the account's normal side, posted at once.
    void openingJournal(const Period &period, const QString &jurnalId, const QString &documentNo,
                        const QString &kodeAcc, double amount, const QString &memo);

    Db &m_db;
    Settings m_settings;
    UnitOfWork *m_unit = nullptr; // the unit of the run in progress
    QStringList m_missing;
    QHash<QString, QPair<QString, QString>> m_chart; // KodeAcc -> (NamaAcc, DK)
    qint64 m_journalCounter = 0;
    qint64 m_payableDocuments = 0;
};

} // namespace lumerak
