#include "ledger/BatchJournalRun.h"

#include "core/ActivePeriod.h"
#include "core/AppState.h"
#include "core/Prompter.h"
#include "ledger/JournalBuilderRegistry.h"
#include "ledger/Akuntansi.h"

#include <exception>
#include <optional>

namespace lumerak {

BatchJournalRun::BatchJournalRun(Db &db, JournalRunContext context, QString dateText)
    : m_db(db), m_context(std::move(context)), m_dateText(std::move(dateText))
{
}

QString BatchJournalRun::finishLine()
{
    return QString(68, QLatin1Char('.')) + QStringLiteral(" Finish ");
}

QString BatchJournalRun::notAvailableLine()
{
    return QString(68, QLatin1Char('.')) + QStringLiteral(" Not available: nothing journalised ");
}

QString BatchJournalRun::leftForLaterLine()
{
    return QString(68, QLatin1Char('.')) +
           (AppState::instance().indonesian() ? QStringLiteral(" Ditunda ke proses berikutnya ")
                                              : QStringLiteral(" Left for a later run "));
}

QString BatchJournalRun::stoppedLine()
{
    return QString(68, QLatin1Char('.')) +
           (AppState::instance().indonesian() ? QStringLiteral(" Berhenti: koneksi ke data terputus ")
                                              : QStringLiteral(" Stopped: the connection to the books was lost "));
}

QString BatchJournalRun::notRunLine()
{
    return QString(68, QLatin1Char('.')) +
           (AppState::instance().indonesian() ? QStringLiteral(" Tidak dijalankan ") : QStringLiteral(" Not run "));
}

QString BatchJournalRun::connectionLostText()
{
    return AppState::instance().indonesian()
               ? QStringLiteral("Koneksi ke data terputus dan telah dibuat kembali. Proses berhenti: yang tercantum "
                                "sudah dijurnal; jalankan lagi untuk tanggal yang sama untuk menjurnal sisanya.")
               : QStringLiteral("The connection to the books was lost and has been made again. The run stopped: "
                                "what is listed was journalised; run it again for the same date to journalise the rest.");
}

QString BatchJournalRun::errorText(const QString &number, const QString &text)
{
    // A number as its text conversion writes it: a blank in a sign's place.
    const QString shown = number.startsWith(u'-') ? number : QLatin1Char(' ') + number;
    return QStringLiteral("Error No. ") + shown + QLatin1Char('\n') + text;
}

BatchJournalRun::Failure BatchJournalRun::failureOf(const DbError &e) const
{
    if (m_db.isPostgres() && !e.sqlState().isEmpty())
        return {e.sqlState(), e.text()};
    return {e.number(), e.text()};
}

namespace {
// Thrown inside the run when the connection was lost: the run stops there.
struct RunStopped {};
} // namespace

void BatchJournalRun::stopIfConnectionLost() const
{
    if (m_db.closings() != m_closings)
        throw RunStopped{};
}

void BatchJournalRun::list(const QString &item, const QString &line)
{
    if (!line.isEmpty())
        m_lines.append({item, line});
}

void BatchJournalRun::listKept(bool all)
{
    for (const auto &[item, line] : std::as_const(m_lines))
        if ((all || m_kept.contains(item)) && !m_notTaken.contains(item))
            (*m_progress)(line);
    m_lines.clear();
}

int BatchJournalRun::askAboutFailure(const Failure &failure)
{
    return Prompter::get().ask(Prompter::AbortRetryIgnore, Prompter::Critical, errorTitle(),
                               errorText(failure.number, failure.text));
}

BatchJournalRun::Result BatchJournalRun::run(const QSet<JournalKind::Kind> &ticked, const Progress &progress)
{
    Result result;
    m_progress = &progress;
    m_closings = m_db.closings();
    m_lines.clear();
    m_kept.clear();
    m_notTaken.clear();
    for (JournalKind::Kind kind : JournalKind::runOrder()) {
        if (!ticked.contains(kind))
            continue;
        progress(JournalKind::headerText(kind) + m_dateText);
        // The run stopped: every later ticked kind is listed as not run.
        if (result.connectionLost || result.periodMoved) {
            progress(notRunLine());
            continue;
        }
        // A kind whose documents nothing journalises yet says so, not that it is done.
        if (!JournalBuilderRegistry::has(kind)) {
            progress(notAvailableLine());
            continue;
        }
        try {
            m_leftForLater = false;
            runKind(kind, progress, result);
            listKept(!result.periodMoved);
            // Documents given up behind another workstation's held row, or
            // not reached once another workstation closed the period, are
            // journalised by a later run, not finished by this one.
            progress(m_leftForLater || result.periodMoved ? leftForLaterLine() : finishLine());
        } catch (const RunStopped &) {
            // The connection was lost: the unit running then was rolled back
            // by the server. What was committed before it is listed; nothing
            // more runs, and the same date can be run again once connected.
            listKept(false);
            progress(stoppedLine());
            result.connectionLost = true;
            if (m_db.isConnected())
                Prompter::get().ask(Prompter::Ok, Prompter::Warning, errorTitle(), connectionLostText());
        }
    }
    return result;
}

namespace {

const QString kSavepoint = QStringLiteral("SAVEPOINT lumerak_document");
const QString kUndo = QStringLiteral("ROLLBACK TO SAVEPOINT lumerak_document");
const QString kRelease = QStringLiteral("RELEASE SAVEPOINT lumerak_document");

UnitOfWork::Options unitOptions(bool keepUnitOnFailure)
{
    UnitOfWork::Options options;
    options.title = BatchJournalRun::errorTitle();
    options.prefix = QStringLiteral("Error No. ");
    options.askOnFailure = false; // the run answers for the whole document
    options.rollBackOnFailure = !keepUnitOnFailure;
    options.waitsLong = true; // a group holds many rows itself, and a window's save is short
    return options;
}

} // namespace

void BatchJournalRun::runKind(JournalKind::Kind kind, const Progress &progress, Result &result)
{
    for (const auto &builder : JournalBuilderRegistry::buildersFor(kind)) {
        if (result.periodMoved)
            return;
        QStringList items;
        const bool read = pendingItems(*builder, items);
        stopIfConnectionLost();
        if (!read) {
            ++result.aborted;
            continue;
        }
        qsizetype next = 0;
        while (next >= 0 && next < items.size()) {
            next = runGroup(*builder, items, next, progress, result);
            // The group's unit has ended, whichever way; after the period
            // moved only what was committed is listed, as the run stops.
            listKept(!result.periodMoved);
            takeStatistics(result);
        }
        if (next < 0 && !result.periodMoved)
            ++result.aborted;
    }
}

void BatchJournalRun::takeStatistics(const Result &result)
{
    // The server plans a statement it keeps prepared by the statistics it
    // has; a book whose journal was empty (or nearly) when they were last
    // taken would have its journal read by scanning the whole table, each
    // group slower than the last. Taken once per run, after the first group
    // that wrote; statistics are only a help, so a failure is let go.
    if (m_statisticsTaken || !m_db.isPostgres() || result.journalised == 0)
        return;
    m_statisticsTaken = true;
    try {
        m_db.exec(QStringLiteral("ANALYZE Jurnal, BB"));
    } catch (const DbError &) {
    }
}

bool BatchJournalRun::pendingItems(JournalBuilder &builder, QStringList &items)
{
    for (;;) {
        try {
            items = builder.pending(m_db, m_context);
            return true;
        } catch (const DbError &e) {
            stopIfConnectionLost();
            const int answer = askAboutFailure(failureOf(e));
            if (answer == Prompter::AnswerRetry)
                continue;
            items.clear();
            return answer != Prompter::AnswerAbort;
        }
    }
}

bool BatchJournalRun::buildItem(JournalBuilder &builder, UnitOfWork &unit, const QString &item, bool grouped)
{
    // A builder that took the group draws its journals' ids at the group's end.
    const QString jurnalId = builder.takesJournalId() && !grouped
                                 ? Akuntansi::GetNoJurnal(unit, m_context.ledger.noUser)
                                 : QString();
    builder.tookItem(); // what an earlier build that failed said is forgotten
    builder.build(unit, item, jurnalId, m_context);
    // Journalised meanwhile by another workstation's run (or gone): that run
    // counts and lists it, this one neither.
    if (!builder.tookItem()) {
        m_notTaken.insert(item);
        return false;
    }
    m_notTaken.remove(item);
    return true;
}

qsizetype BatchJournalRun::runGroup(JournalBuilder &builder, const QStringList &items, qsizetype first,
                                    const Progress &progress, Result &result)
{
    const qsizetype end = qMin(items.size(), first + m_groupSize);
    QStringList finished; // items this unit journalises, built so far
    const qsizetype linesBefore = m_lines.size();
    std::optional<UnitOfWork> opened;

    // A row another workstation held beyond the run's wait (about a minute)
    // gives the whole group up: nothing of it is written, and running its
    // documents one by one would wait as long again for each. Retry runs
    // the group again, Ignore leaves all its documents for a later run,
    // Abort leaves the builder.
    auto heldTooLong = [&](const Failure &failure) -> qsizetype {
        if (opened)
            opened->rollback();
        builder.dropGroup();
        m_lines.resize(linesBefore);
        const int answer = askAboutFailure(failure);
        if (answer == Prompter::AnswerRetry)
            return first;
        m_leftForLater = true;
        if (answer == Prompter::AnswerAbort)
            return -1;
        result.skipped += int(end - first);
        return end;
    };

    try {
        opened.emplace(m_db, unitOptions(true));
    } catch (const DbError &) {
        stopIfConnectionLost();
        // No transaction to be had now (another workstation holds the books):
        // the first document runs alone, asking about its failure.
        list(items.at(first), builder.progressLine(items.at(first)));
        const Outcome outcome = runAlone(builder, items.at(first), result);
        if (outcome == Outcome::Skipped)
            ++result.skipped;
        return outcome == Outcome::Aborted ? -1 : first + 1;
    }
    UnitOfWork &unit = *opened;
    try {
        ActivePeriod::require(unit, m_context.ledger.periodeAktif);
    } catch (const PeriodMoved &) {
        // Another workstation closed the period (the user was told): nothing more goes into it.
        result.periodMoved = true;
        return -1;
    } catch (const DbError &e) {
        stopIfConnectionLost();
        if (e.lockTimedOut()) // a closing under way holds the period
            return heldTooLong(failureOf(e));
        throw;
    }
    // The group's journals are posted together before its commit, with a few
    // statements for them all. A journal refused then, or a posting that
    // fails, gives the group up: its documents run again each in a unit of
    // its own, where a refused journal is listed with its document.
    Akuntansi::PostingSet posting(unit, m_context.ledger);

    // A builder that takes the group reads its documents at once and keeps
    // their journals for the group's end; its documents write nothing until
    // then, so one refused or failing is left out without undoing anything.
    bool grouped = false;
    try {
        grouped = builder.beginGroup(unit, items.mid(first, end - first), m_context);
    } catch (const DbError &e) {
        stopIfConnectionLost();
        if (e.lockTimedOut())
            return heldTooLong(failureOf(e));
        // The failed read undid itself: the documents go one by one as before.
        builder.dropGroup();
    } catch (const std::exception &) {
        stopIfConnectionLost();
        // The failed read undid itself: the documents go one by one as before.
        builder.dropGroup();
    }
    struct GroupDropped {
        JournalBuilder &builder;
        ~GroupDropped() { builder.dropGroup(); }
    } dropped{builder};
    // Otherwise SQLite undoes one document by its savepoint. The PostgreSQL
    // driver sets and releases a savepoint of its own around every statement,
    // which takes ours along: there a failed document gives the group up.
    const bool savepoints = !grouped && !m_db.isPostgres();

    // The kept journals written, then the group's journals posted; a row
    // held beyond the wait is kept in heldPosting.
    std::optional<Failure> heldPosting;
    auto postGroup = [&]() -> bool {
        try {
            if (grouped)
                builder.endGroup(unit, m_context);
            return posting.post().isEmpty();
        } catch (const DbError &e) {
            if (e.lockTimedOut())
                heldPosting = failureOf(e);
            return false;
        } catch (const std::exception &) {
            return false;
        }
    };
    for (qsizetype i = first; i < end; ++i) {
        const QString &item = items.at(i);
        list(item, builder.progressLine(item));
        for (;;) {
            std::optional<Failure> failure;
            std::optional<QString> refusal;
            bool heldRow = false;
            bool unitLost = false;
            bool inSavepoint = false;
            try {
                if (savepoints) {
                    m_db.exec(kSavepoint);
                    inSavepoint = true;
                }
                const bool taken = buildItem(builder, unit, item, grouped);
                if (savepoints)
                    m_db.exec(kRelease);
                if (taken)
                    finished << item;
                break;
            } catch (const JournalRefusal &r) {
                refusal = r.cause();
            } catch (const PostingRefused &r) {
                refusal = r.cause(); // a journal that cannot be posted as it stands
            } catch (const DbError &e) {
                failure = failureOf(e);
                heldRow = e.lockTimedOut();
            } catch (const UnitAborted &) {
                // A helper that asked on its own and was told Abort: the unit is rolled back.
                unitLost = true;
            } catch (const std::exception &e) {
                failure = Failure{QStringLiteral("0"), QString::fromLocal8Bit(e.what())};
            }
            // Nothing of the unit is left to undo or keep when its connection was lost.
            stopIfConnectionLost();
            if (heldRow)
                return heldTooLong(*failure);

            if (unitLost) {
                unit.rollback();
                runEachAlone(builder, finished, result);
                return -1;
            }

            bool undone = grouped; // nothing of it was written
            if (inSavepoint) {
                try {
                    m_db.exec(kUndo);
                    m_db.exec(kRelease);
                    undone = true;
                } catch (const DbError &) {
                    // The failure ended the transaction itself.
                }
            }
            if (refusal) {
                // A refused document is listed with its cause and left as it
                // was, without a question; the run goes on with the next one.
                if (!undone) {
                    unit.rollback();
                    if (!runEachAlone(builder, finished, result))
                        return -1;
                }
                m_kept.insert(item);
                list(item, builder.refusalLine(item, *refusal));
                ++result.refused;
                if (!undone)
                    return i + 1;
                break;
            }
            if (!undone) {
                // Nothing of this unit can be kept: its finished documents run
                // again, each in a unit of its own, then the failed one as the
                // answer says.
                unit.rollback();
                const int answer = askAboutFailure(*failure);
                if (!runEachAlone(builder, finished, result))
                    return -1;
                Outcome outcome = Outcome::Skipped;
                if (answer == Prompter::AnswerRetry)
                    outcome = runAlone(builder, item, result);
                else if (answer == Prompter::AnswerAbort)
                    outcome = Outcome::Aborted;
                if (outcome == Outcome::Skipped)
                    ++result.skipped;
                return outcome == Outcome::Aborted ? -1 : i + 1;
            }

            // Only this document was undone; the unit holds the others.
            const int answer = askAboutFailure(*failure);
            if (answer == Prompter::AnswerRetry)
                continue;
            if (answer == Prompter::AnswerIgnore) {
                ++result.skipped;
                break;
            }
            // Abort: the documents finished before this one are kept.
            if (!postGroup()) {
                stopIfConnectionLost();
                unit.rollback();
                if (!heldPosting) // each alone would wait for the held row again
                    runEachAlone(builder, finished, result);
                return -1;
            }
            try {
                unit.commit();
                m_closings = m_db.closings(); // a commit whose answer was lost and that the server stored
                result.journalised += finished.size();
                for (const QString &done : std::as_const(finished))
                    m_kept.insert(done);
            } catch (const DbError &) {
                stopIfConnectionLost();
                runEachAlone(builder, finished, result);
            }
            return -1;
        }
    }
    if (!postGroup()) {
        stopIfConnectionLost();
        if (heldPosting)
            return heldTooLong(*heldPosting);
        unit.rollback();
        return runEachAlone(builder, finished, result) ? end : -1;
    }
    try {
        unit.commit();
        // A commit whose answer was lost, stored by the server (Db::commit
        // asked it): the run goes on, on the connection made again.
        m_closings = m_db.closings();
        result.journalised += finished.size();
        for (const QString &done : std::as_const(finished))
            m_kept.insert(done);
    } catch (const DbError &) {
        stopIfConnectionLost();
        // The commit rolled the group back: each of its documents gets a unit of its own.
        if (!runEachAlone(builder, finished, result))
            return -1;
    }
    return end;
}

bool BatchJournalRun::runEachAlone(JournalBuilder &builder, const QStringList &items, Result &result)
{
    for (const QString &item : items) {
        const Outcome outcome = runAlone(builder, item, result);
        if (outcome == Outcome::Aborted)
            return false;
        if (outcome == Outcome::Skipped)
            ++result.skipped;
    }
    return true;
}

BatchJournalRun::Outcome BatchJournalRun::runAlone(JournalBuilder &builder, const QString &item, Result &result)
{
    builder.dropGroup(); // read and written at once
    for (;;) {
        Failure failure;
        bool heldRow = false;
        try {
            UnitOfWork unit(m_db, unitOptions(false));
            ActivePeriod::require(unit, m_context.ledger.periodeAktif);
            const bool taken = buildItem(builder, unit, item, false);
            unit.commit();
            m_closings = m_db.closings(); // a commit whose answer was lost and that the server stored
            if (taken) {
                ++result.journalised;
                m_kept.insert(item);
            }
            return Outcome::Done;
        } catch (const JournalRefusal &r) {
            // Rolled back with the unit: nothing of it was kept.
            m_kept.insert(item);
            list(item, builder.refusalLine(item, r.cause()));
            ++result.refused;
            return Outcome::Refused;
        } catch (const PostingRefused &r) {
            m_kept.insert(item);
            list(item, builder.refusalLine(item, r.cause()));
            ++result.refused;
            return Outcome::Refused;
        } catch (const DbError &e) {
            failure = failureOf(e);
            heldRow = e.lockTimedOut();
        } catch (const PeriodMoved &) {
            result.periodMoved = true; // another workstation closed the period (the user was told)
            return Outcome::Aborted;
        } catch (const UnitAborted &) {
            return Outcome::Aborted; // a helper asked on its own and was told Abort
        } catch (const std::exception &e) {
            failure = {QStringLiteral("0"), QString::fromLocal8Bit(e.what())};
        }
        stopIfConnectionLost();
        // The unit has been rolled back: nothing of this document was kept.
        const int answer = askAboutFailure(failure);
        if (answer == Prompter::AnswerRetry)
            continue;
        if (heldRow)
            m_leftForLater = true; // given up behind another workstation's held row
        return answer == Prompter::AnswerIgnore ? Outcome::Skipped : Outcome::Aborted;
    }
}

} // namespace lumerak
