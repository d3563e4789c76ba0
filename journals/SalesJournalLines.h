// The journal lines of one sales document (an invoice or a sales return) and
// what they are looked up in: the chart of accounts and the products'
// accounts, each read once per run. A line is written only when its amount is
// above 0; its account must then be in the chart, or the document cannot be
// journalised whole (JournalRefusal with the cause given). write() refuses a
// journal whose debits and credits are apart at cents, then inserts every line
// in one statement; the document's marks and the posting are the builder's.
//   SalesJournalLines lines(db, masters, normalMode);
//   lines.add(customerAccount, total, /*normalSide=*/true, SalesJournalLines::customerMissing());
//   lines.write(unit, {jurnalId, today, noRef, noBukti, source, memo}, ledger);
#pragma once

#include "core/UnitOfWork.h"
#include "ledger/LedgerContext.h"

#include <QDate>
#include <QHash>
#include <QVariant>
#include <vector>

namespace lumerak {

// The masters a sales builder reads once per run.
class SalesJournalMasters {
public:
    struct Product {
        bool found = false;
        int tipe = 0;
        QString inventory; // KodeAcc1
        QString revenue;   // KodeAcc2
        QString cost;      // KodeAcc3
    };
    struct Account {
        QString nama;
        QString dk;
        bool detail = false; // a postable leaf account
    };

    void readChart(Db &db);
    const Account *account(const QString &code) const;
    const Product &product(Db &db, const QString &kodeBrg);

private:
    bool m_chartRead = false;
    QHash<QString, Account> m_chart;
    QHash<QString, Product> m_products;
};

class SalesJournalLines {
public:
    struct Header {
        QString jurnalId;
        QDate tglJurnal;
        QString noRef;
        QString noBukti;
        QString tipeNoBukti;
        QString memo;
    };

    // normalMode: the run's mode is "N"; any other mode puts every line on
    // the other side.
    SalesJournalLines(Db &db, SalesJournalMasters &masters, bool normalMode);

    // One line on the account's normal side (normalSide) or the opposite one
    // ("C" where the account's DK is "D", else "D"). An empty or not positive
    // amount writes nothing.
    void add(const QString &kodeAcc, const QVariant &amount, bool normalSide, const QString &missingCause);
    int size() const { return int(m_lines.size()); }
    void write(UnitOfWork &unit, const Header &header, const LedgerContext &ledger) const;

    static QString customerMissing() { return QStringLiteral("Customer account not found...."); }
    static QString taxMissing() { return QStringLiteral("Your Tax account not found...."); }
    static QString productMissing(const QString &kodeBrg);
    static QString revenueMissing(const QString &kodeBrg);
    static QString costMissing(const QString &kodeBrg);
    static QString inventoryMissing(const QString &kodeBrg);
    static QString unbalanced() { return QStringLiteral("Debit and credit are not balanced...."); }

private:
    struct Line {
        QString kodeAcc;
        double jumlah;
        QString dk;
    };
    SalesJournalMasters &m_masters;
    bool m_normalMode;
    std::vector<Line> m_lines;
};

} // namespace lumerak
