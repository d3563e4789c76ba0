// The ledger services every journal writer calls: numbering a journal,
// posting it into the active period's balances, taking it out again with a
// line-by-line log in Koreksi (HapusJurnal), the budget check, the cost item's
// account, the list of detail accounts (LoadAkunDetail, read from the books
// each time a box fills) and the batch run's posting of a day's journals.
// Writers call them inside their own unit of work, so a journal and its
// effects on the balances are saved or rolled back together.
// Posting goes in sets: PostingJurnal with a list of ids reads the journals'
// lines with one query, checks them in memory (a journal that fails is left
// unposted and returned as a Refusal, the others posted) and moves the
// balances by one PostingPlan for the set; a PostingSet put on a unit makes
// PostingJurnal only note each journal, and the batch run posts the group's
// journals before its commit. PostingJurnalUmum posts the day's general
// journals as one set. Posting and HapusJurnal hold the balance rows they
// move first, in account order (LockOrder::holdBudgetsInGroup): their one
// UPDATE of BB over the accounts would lock the rows in the order the
// server's plan reads them, not in account order.
//   UnitOfWork::run(db, [&](UnitOfWork &u) {
//       const QString id = Akuntansi::GetNoJurnal(u, ctx.noUser);
//       ... write the Jurnal lines under id ...
//       Akuntansi::PostingJurnal(u, ctx, id);
//   });
#pragma once

#include "core/Db.h"
#include "core/UnitOfWork.h"
#include "ledger/LedgerContext.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace lumerak {

class AppState;

// A journal PostingJurnal cannot post as it stands (an account code that is
// no code, a side that is neither "D" nor "C"). A DbError, so a screen's unit
// tells it as any failure; the batch run lists it as a refused document.
class PostingRefused : public DbError {
public:
    explicit PostingRefused(const QString &cause) : DbError(QString(), cause), m_cause(cause) {}
    QString cause() const { return m_cause; }

private:
    QString m_cause;
};

class Akuntansi {
public:
    // Posts the journal's unposted lines into the active period's BB rows
    // (the account, its header rows and, for income and expense accounts,
    // the current-year profit rows) and marks them posted, all as one step
    // of the caller's unit: a failure leaves no movement and no mark behind.
    // Lines already posted are never applied again. An account without a row
    // in the active period gets one (opening 0) first. A line whose account
    // code is not a valid code, or whose side is not "D" or "C", refuses the
    // whole journal (PostingRefused).
    static void PostingJurnal(UnitOfWork &u, const LedgerContext &ctx, const QString &jurnalId);

    // A journal of a set that was not posted, and why.
    struct Refusal {
        QString jurnalId;
        QString cause;
    };
    // Posts a set of journals as one step of the caller's unit, with a few
    // statements for the whole set: their lines read together, claimed
    // together and moved into the balance rows by one plan. Each journal is
    // checked as PostingJurnal checks it; one that cannot be posted as it
    // stands is left unposted and returned with its cause, in the set's
    // order, while the others are posted. A database failure undoes the
    // whole set, as a failed step of the unit.
    static QList<Refusal> PostingJurnal(UnitOfWork &u, const LedgerContext &ctx, const QStringList &jurnalIds);

    // Takes the journal's posted lines back out of the active period's rows,
    // logs every line (posted or not) in Koreksi with the deleting user and
    // the active period, and deletes the lines; one step of the caller's unit.
    static void HapusJurnal(UnitOfWork &u, const LedgerContext &ctx, const QString &jurnalId);
    // The ledger rows posting lines of these accounts moves (their own, their
    // headers', the running profit's), and those deleting the journal moves
    // (its posted lines'): a unit that moves ledger rows of its own as well
    // holds them all at once with LockOrder::holdBudgets.
    static QStringList RowsMoved(const QStringList &accounts, const QString &kodeAccLabaBerjalan);
    static QStringList RowsOfJournal(UnitOfWork &u, const LedgerContext &ctx, const QString &jurnalId);

    // The next journal id of a user: the user's highest ten-digit counter
    // plus one, zero-padded, followed by the user number ("0000000124" + "01").
    // Read inside the caller's unit, which then stores the journal's lines;
    // the unit holds the journal ids' NumberLock until it ends.
    static QString GetNoJurnal(UnitOfWork &u, const QString &noUser);
    // The NumberLock series of journal ids; a save that checks a keyed id is
    // still free takes it too.
    static inline const QString JournalIdSeries = QStringLiteral("QryIDJurnal");

    // The expense account of a cost item; an empty text when the item is missing.
    static QString GetKodeAccBiaya(Db &db, const QString &kodeBiaya);

    // The detail accounts as "KodeAcc | NamaAcc", in code order. A database
    // failure is shown ("error databases connection...") and what was read
    // so far is returned.
    static QStringList LoadAkunDetail(Db &db);

    // True when the amount still fits the account's budget in the period:
    // budget >= used + amount, each rounded to a whole number (half to even).
    // An account without a row in the period always fits.
    static bool CekAnggaran(Db &db, const QString &periode, const QString &kodeAcc, double jumlah);

    // Posts the day's journals that still have an unposted line and come from
    // other receives, other payments, general, reversing, adjustment or closing
    // journals or opening balances, in the order they were written.
    static void PostingJurnalUmum(UnitOfWork &u, const LedgerContext &ctx, const QDate &tanggal);

    // Posting put off to the end of a group of documents, as the batch run
    // commits them: while a PostingSet is open on a unit, PostingJurnal(u,
    // ctx, id) on that unit only notes the journal, and post() then posts
    // every noted journal as one set (the journals written meanwhile are
    // read as they stand then: one undone with its document has no lines
    // left to post). Nothing noted is posted when the set goes out of scope.
    class PostingSet {
    public:
        PostingSet(UnitOfWork &u, const LedgerContext &ctx);
        ~PostingSet();
        PostingSet(const PostingSet &) = delete;
        PostingSet &operator=(const PostingSet &) = delete;
        // Posts what was noted (and stops noting); the journals refused, as
        // the set form of PostingJurnal returns them. A failure undoes the
        // whole set, as a failed step of the unit.
        QList<Refusal> post();
        qsizetype size() const { return m_ids.size(); }

    private:
        friend class Akuntansi;
        UnitOfWork &m_unit;
        LedgerContext m_ctx;
        QStringList m_ids;
    };

    // The highest counter a user's journal id may carry: ten digits, and not
    // beginning with "99", the mark of the opening journals' ids that the
    // numbering passes over (a counter there would be drawn again and again).
    static constexpr qint64 MaxCounter = 9899999999LL;
};

} // namespace lumerak
