// The batch journal-and-posting run of one day: for each ticked kind, in the
// fixed run order, it lists the kind's header line, lets the kind's builders
// journalise every document of the date that has no journal yet (or, for the
// general journals, post those of the date still unposted) and lists the
// Finish line. Each document is one unit of work: its journal id, lines, marks
// and posting are kept together or not at all. When a document fails the run
// asks Abort / Retry / Ignore: Retry runs the whole document again, Ignore goes
// on with the next document, Abort leaves the builder with every finished
// document kept; the run then goes on with the next builder or kind.
//   BatchJournalRun run(db, context, "15/03/2024");
//   run.run({JournalKind::Sales, JournalKind::GeneralJournal}, [&](const QString &line) { list->addItem(line); });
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
        int journalised = 0; // items whose unit was committed
        int skipped = 0;     // items left after Ignore
        int aborted = 0;     // builders left after Abort
        int refused = 0;     // items a builder refused as they stand (listed)
    };

    // dateText: the transaction date as the header lines show it (the short date format).
    BatchJournalRun(Db &db, JournalRunContext context, QString dateText);

    Result run(const QSet<JournalKind::Kind> &ticked, const Progress &progress);

    // ".................................................................... Finish "
    static QString finishLine();
    // Title and text of the failure box.
    static QString errorTitle() { return QStringLiteral("Database Connection"); }
    static QString errorText(const QString &number, const QString &text);

private:
    void runKind(JournalKind::Kind kind, const Progress &progress, Result &result);
    // Asks Abort / Retry / Ignore about a failure.
    static int askAboutFailure(const QString &number, const QString &text);

    Db &m_db;
    JournalRunContext m_context;
    QString m_dateText;
};

} // namespace lumerak
