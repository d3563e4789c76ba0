// GeneralJournalStore: the journals a bookkeeper keys by hand — a header (id,
// date, two references, journal type, memo) and account lines, each a debit or
// a credit on a detail account. A save writes the lines and posts them into the
// active period in one unit of work; a delete takes a journal back out of the
// ledger, logging its lines. Journals of the four document kinds (sales,
// receipts, purchases, payments) are not keyed here, and a journal any
// document names by its id belongs to that document and is not deleted here.
//   GeneralJournalStore s(db);
//   s.save(journal, GeneralJournalStore::contextNow(), AppState::instance().ledgerInUse());
#pragma once

#include "core/Db.h"
#include "ledger/LedgerContext.h"
#include "report/ReportRequest.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace lumerak {

class GeneralJournalStore {
public:
    struct Line {
        QString kodeAcc;
        QString namaAcc;
        double debit = 0;
        double kredit = 0;
        // A line without an amount is not stored.
        bool isEmpty() const { return qRound64(debit * 100) == 0 && qRound64(kredit * 100) == 0; }
    };
    struct Journal {
        QString jurnalId;
        QDate tglJurnal;
        QString noRef;
        QString noBukti;
        QString tipeNoBukti;
        QString memo;
        QList<Line> lines;
        bool posted = false; // every line posted
        double totalDebit() const;
        double totalKredit() const;
    };
    struct Account {
        QString kodeAcc;
        QString namaAcc;
        bool detail = false;
    };
    // What a line may not be.
    enum class LineProblem { None, UnknownAccount, NotDetail, BothSides, Negative };
    enum class SaveResult { Saved, IdTaken, DocumentSource, NoLines, BadLine, Aborted };
    // OwnedByDocument: a document, voucher or opening entry names the journal.
    enum class DeleteResult { Deleted, NotFound, OwnedByDocument, Aborted };
    enum class PostResult { Posted, NotFound, AlreadyPosted, Aborted };

    // One row of the search: a journal with its debit and credit sums.
    struct Found {
        QString jurnalId;
        QDate tglJurnal;
        QString noRef;
        QString tipeNoBukti;
        QString memo;
        double debit = 0;
        double kredit = 0;
        bool posting = false;
        QDate tanggal; // date of the source document
    };
    enum class Criterion { All, JournalId, Reference, TransactionDate, JournalDate, Memo };

    explicit GeneralJournalStore(Db &db) : m_db(db) {}

    QString nextJournalId(const QString &noUser);
    bool exists(const QString &jurnalId);
    // The stored journal, lines in the order written; a "D" line (any case)
    // is a debit, every other side a credit.
    std::optional<Journal> load(const QString &jurnalId);

    std::optional<Account> account(const QString &kodeAcc);
    // The accounts lines may be keyed on, in code order.
    QList<Account> detailAccounts();
    LineProblem checkLine(const Line &line);

    // Journal types only their documents write: SALES, RECEIVES, PURCHASES, PAYMENTS.
    static bool isDocumentSource(const QString &tipeNoBukti);
    // Whether a document (invoice, voucher, return, stock issue, opening
    // entry, stock card line) names the journal by its id.
    bool ownedByDocument(const QString &jurnalId);
    // The lines a save stores: those with an amount.
    static QList<Line> storedLines(const QList<Line> &lines);

    // The active period, the signed-in user and the current-year profit
    // account as the shared state holds them now.
    static LedgerContext contextNow();

    // Writes the journal's lines (empty ones left out) stamped with the active
    // period and the user, and posts them when `post` (the ledger is in use):
    // one unit. *badLine receives the index of a refused line.
    SaveResult save(const Journal &journal, const LedgerContext &ctx, bool post, int *badLine = nullptr);
    // Posts a stored journal's unposted lines.
    PostResult post(const QString &jurnalId, const LedgerContext &ctx);
    // Takes the journal out of the ledger and deletes it, unless a document names it.
    DeleteResult remove(const QString &jurnalId, const LedgerContext &ctx);

    // The journals matching a criterion, in the order they were written.
    // Dates are given as dates; an invalid date finds nothing.
    QList<Found> search(Criterion criterion, const QString &text, const QDate &date = QDate());

    // The Jurnal print of one journal.
    static ReportRequest printRequest(const QString &jurnalId);

private:
    Db &m_db;
};

} // namespace lumerak
