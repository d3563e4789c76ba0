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
#include "journals/JournalGroup.h"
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
    // The products of a group's lines not read yet, with one query per list.
    void readProducts(Db &db, const QStringList &kodeBrg);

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
    // detailOnly: an account that is not a detail account counts as missing.
    SalesJournalLines(Db &db, SalesJournalMasters &masters, bool normalMode, bool detailOnly);

    // One line on the account's normal side (normalSide) or the opposite one
    // ("C" where the account's DK is "D", else "D"). An empty or not positive
    // amount writes nothing.
    void add(const QString &kodeAcc, const QVariant &amount, bool normalSide, const QString &missingCause);
    int size() const { return int(m_lines.size()); }
    void write(UnitOfWork &unit, const Header &header, const LedgerContext &ledger) const;
    // The lines as a document's journal (no id yet, no marks), refused as
    // write() refuses them.
    DocumentJournal journal(const Header &header) const;

    static QString customerMissing() { return QStringLiteral("Customer account not found...."); }
    static QString vendorMissing() { return QStringLiteral("Vendor account not found...."); }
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
    bool m_detailOnly = false;
    std::vector<Line> m_lines;
};

// A sales document (an invoice or a sales return) as its journal needs it:
// its customer (customerFound false when the row is gone) and its lines.
struct SalesDocument {
    struct Line {
        QString kodeBrg;
        QVariant total, netto, ppn, hpp;
    };
    QString kodeCus;
    QString noInvoice; // a return's invoice
    double netto = 0, ppn = 0;
    bool customerFound = false;
    QString customerAccount, customerName;
    std::vector<Line> lines;
};

// The sales builders' reads: the documents held, then those still to be
// journalised read with their customers, their lines, and the products not
// read yet, one query each for a whole group.
class SalesDocumentJournal : public GroupedJournalBuilder<SalesDocument> {
protected:
    // The document's table; the header read: number, KodeCus, the invoice
    // (or NULL), Netto, PPN, the customer's KodeCus, KodeAcc and NamaCus, for
    // the numbers IN (%1) still to be journalised; the lines read: number,
    // KodeBrg, Total, Netto, PPN, HPP for the numbers IN (%1), in each
    // document's order.
    virtual DocumentHold::Table table() const = 0;
    virtual QString headerQuery() const = 0;
    virtual QString linesQuery() const = 0;

    QHash<QString, SalesDocument> read(UnitOfWork &unit, const QStringList &numbers) override;

    QString m_kodeAccPPN;
    // The chart and the products' accounts, read once per run (the run makes
    // a builder for each run).
    SalesJournalMasters m_masters;
};

} // namespace lumerak
