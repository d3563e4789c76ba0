// The batch journal-and-posting run of one day: for each ticked kind, in the
// fixed run order, it lists the kind's header line, lets the kind's builders
// journalise every document of the date that has no journal yet (or, for the
// general journals, post those of the date still unposted) and lists the
// Finish line. A document's journal id, lines, marks and posting are kept
// together or not at all.
//
// Documents are committed in groups of groupSize() (250): one unit and one
// flush of the disk per group, each document inside a savepoint of its own.
// A failing document is undone alone and the Abort / Retry / Ignore box
// answers for it: Retry runs it again, Ignore goes on with the next, Abort
// keeps every finished document and leaves the builder. Where a document
// cannot be undone alone (PostgreSQL, whose driver keeps savepoints of its own
// around every statement; a failure that ended the transaction; a failed
// commit) the group is rolled back and its documents run again one unit each.
// A row another workstation holds beyond the run's wait (about a minute, in
// short tries between which the connection's watch lets the window paint and
// say it waits, Db::HeldRowWatch) gives the whole group up, nothing of it
// written: Retry runs the group again, Ignore leaves all its documents for a
// later run, Abort leaves the builder; either way the kind ends with "Left for
// a later run" in place of Finish.
// A document counts (Result::journalised) and is listed only when its
// builder says this run's unit journalised it (JournalBuilder::tookItem): one
// another workstation's run journalised meanwhile is found so under its hold
// and is neither counted nor listed, so two runs of one day at once count
// and list each document once between them.
// A document its builder refuses (JournalRefusal) is listed with its cause and
// left unjournalled, without a question. A builder that takes a whole group
// (JournalBuilder::beginGroup) reads the group's documents at once, composes
// their journals in memory and writes them at the group's end, so a refused or
// failing document is left out of the group on either engine. A lost
// connection stops the run at once: it lists what was committed, "Stopped" for
// its kind and "Not run" for every later ticked kind, and the same date can be
// run again. A period another workstation closed meanwhile stops the run at
// its next unit, told once (ActivePeriod): it lists what was committed, "Left
// for a later run" for its kind and "Not run" for every later ticked kind;
// run again, the rest goes into the period open then. On PostgreSQL the run
// takes the statistics of Jurnal and BB once, after its first group that wrote.
//   BatchJournalRun run(db, context, QStringLiteral("15/03/2024"));
//   const auto result = run.run({JournalKind::Sales, JournalKind::GeneralJournal},
//                               [&](const QString &line) { list->addItem(line); });
#pragma once

#include "ledger/JournalBuilder.h"
#include "ledger/JournalKind.h"

#include <QSet>
#include <functional>

namespace lumerak {

class BatchJournalRun {
public:
    using Progress = std::function<void(const QString &line)>;

    struct Result {
        int journalised = 0; // items this run journalised (its unit committed)
        int skipped = 0;     // items left after Ignore
        int refused = 0;     // items the builder refused, listed with their cause
        int aborted = 0;     // builders left after Abort
        bool periodMoved = false; // another workstation closed the period: the run stopped, the rest left
        // The connection to the books was lost: the run stopped there; what
        // it lists was committed, the later kinds did not run.
        bool connectionLost = false;
    };

    // dateText: the transaction date as the header lines show it (the short date format).
    BatchJournalRun(Db &db, JournalRunContext context, QString dateText);

    Result run(const QSet<JournalKind::Kind> &ticked, const Progress &progress);

    // How many documents one transaction holds at most (1: each on its own).
    int groupSize() const { return m_groupSize; }
    void setGroupSize(int documents) { m_groupSize = qMax(1, documents); }
    static constexpr int defaultGroupSize = 250;

    // ".................................................................... Finish "
    static QString finishLine();
    // In place of Finish for a kind nothing can journalise yet.
    static QString notAvailableLine();
    // In place of Finish for a kind that gave documents up behind another
    // workstation's held row (Ignore or Abort), or that the period closed
    // elsewhere stopped: a later run journalises them.
    static QString leftForLaterLine();
    // In place of Finish for the kind the lost connection stopped.
    static QString stoppedLine();
    // In place of Finish for a ticked kind after the lost connection or the
    // period closed elsewhere.
    static QString notRunLine();
    // What the run tells once when the connection was lost and made again.
    static QString connectionLostText();
    // Title and text of the failure box: "Error No. " + the number (a blank
    // before one that is not negative) + a line break + the text.
    static QString errorTitle() { return QStringLiteral("Database Connection"); }
    static QString errorText(const QString &number, const QString &text);

private:
    struct Failure {
        QString number;
        QString text;
    };
    enum class Outcome { Done, Skipped, Aborted, Refused };

    void runKind(JournalKind::Kind kind, const Progress &progress, Result &result);
    // The builder's items; false after Abort.
    bool pendingItems(JournalBuilder &builder, QStringList &items);
    // Runs items[first...] in one unit, each in its own savepoint, up to the
    // group size. Returns the index of the next item to run, or -1 after Abort.
    qsizetype runGroup(JournalBuilder &builder, const QStringList &items, qsizetype first,
                       const Progress &progress, Result &result);
    // Runs one item in a unit of its own, asking about its failures.
    Outcome runAlone(JournalBuilder &builder, const QString &item, Result &result);
    // Runs items again each in a unit of its own; false after Abort.
    bool runEachAlone(JournalBuilder &builder, const QStringList &items, Result &result);
    // Draws the item's journal id (per-document builders outside a group) and
    // builds it; whether the builder took it (else another run journalised it).
    bool buildItem(JournalBuilder &builder, UnitOfWork &unit, const QString &item, bool grouped);
    // On PostgreSQL, the journal's statistics once per run, after the first group that wrote.
    void takeStatistics(const Result &result);
    // Asks Abort / Retry / Ignore about a failure.
    static int askAboutFailure(const Failure &failure);
    // The failure as the box tells it: on PostgreSQL, whose driver numbers
    // every server error 1, the server's SQLSTATE in the number's place.
    Failure failureOf(const DbError &e) const;
    // Stops the run (RunStopped) when the connection was lost since it began.
    void stopIfConnectionLost() const;
    // The run's list: a document's lines wait until its unit has ended, so a
    // lost connection leaves out what it took back.
    void list(const QString &item, const QString &line);
    void listKept(bool all);

    Db &m_db;
    JournalRunContext m_context;
    QString m_dateText;
    int m_groupSize = defaultGroupSize;
    bool m_statisticsTaken = false;
    bool m_leftForLater = false; // the kind running gave documents up behind a held row
    const Progress *m_progress = nullptr; // the run's list, for items refused while running alone
    quint64 m_closings = 0;               // the connection's closings when the run began
    QList<QPair<QString, QString>> m_lines; // (item, line) not listed yet
    QSet<QString> m_kept;                   // items committed (or refused) by this run
    QSet<QString> m_notTaken;               // items another run journalised meanwhile (or gone)
};

} // namespace lumerak
