#include "ledger/BatchJournalRun.h"

#include "core/Prompter.h"
#include "ledger/JournalBuilderRegistry.h"
#include "ledger/Akuntansi.h"

#include <exception>

namespace lumerak {

BatchJournalRun::BatchJournalRun(Db &db, JournalRunContext context, QString dateText)
    : m_db(db), m_context(std::move(context)), m_dateText(std::move(dateText))
{
}

QString BatchJournalRun::finishLine()
{
    return QString(68, QLatin1Char('.')) + QStringLiteral(" Finish ");
}

QString BatchJournalRun::errorText(const QString &number, const QString &text)
{
    return QStringLiteral("Error No. ") + number + QLatin1Char('\n') + text;
}

int BatchJournalRun::askAboutFailure(const QString &number, const QString &text)
{
    return Prompter::get().ask(Prompter::AbortRetryIgnore, Prompter::Critical, errorTitle(), errorText(number, text));
}

BatchJournalRun::Result BatchJournalRun::run(const QSet<JournalKind::Kind> &ticked, const Progress &progress)
{
    Result result;
    for (JournalKind::Kind kind : JournalKind::runOrder()) {
        if (!ticked.contains(kind))
            continue;
        progress(JournalKind::headerText(kind) + m_dateText);
        runKind(kind, progress, result);
        progress(finishLine());
    }
    return result;
}

void BatchJournalRun::runKind(JournalKind::Kind kind, const Progress &progress, Result &result)
{
    UnitOfWork::Options options;
    options.title = errorTitle();
    options.prefix = QStringLiteral("Error No. ");
    options.askOnFailure = false; // the run answers for the whole document

    for (const auto &builder : JournalBuilderRegistry::buildersFor(kind)) {
        QStringList items;
        for (;;) {
            try {
                items = builder->pending(m_db, m_context);
                break;
            } catch (const DbError &e) {
                const int answer = askAboutFailure(e.number(), e.text());
                if (answer == Prompter::AnswerRetry)
                    continue;
                items.clear();
                if (answer == Prompter::AnswerAbort)
                    ++result.aborted;
                break;
            }
        }

        bool abortBuilder = false;
        for (const QString &item : std::as_const(items)) {
            const QString line = builder->progressLine(item);
            if (!line.isEmpty())
                progress(line);
            for (;;) {
                QString number, text;
                try {
                    UnitOfWork unit(m_db, options);
                    const QString jurnalId =
                        builder->takesJournalId() ? Akuntansi::GetNoJurnal(unit, m_context.ledger.noUser) : QString();
                    builder->build(unit, item, jurnalId, m_context);
                    unit.commit();
                    ++result.journalised;
                    break;
                } catch (const JournalRefused &r) {
                    // Nothing of it was kept; the run says why and goes on.
                    progress(r.line());
                    ++result.refused;
                    break;
                } catch (const DbError &e) {
                    number = e.number();
                    text = e.text();
                } catch (const UnitAborted &) {
                    // A helper that asked on its own and was told Abort: the unit is already rolled back.
                    abortBuilder = true;
                    break;
                } catch (const std::exception &e) {
                    number = QStringLiteral("0");
                    text = QString::fromLocal8Bit(e.what());
                }
                // The unit has been rolled back: nothing of this document was kept.
                const int answer = askAboutFailure(number, text);
                if (answer == Prompter::AnswerRetry)
                    continue;
                if (answer == Prompter::AnswerIgnore) {
                    ++result.skipped;
                    break;
                }
                abortBuilder = true;
                break;
            }
            if (abortBuilder) {
                ++result.aborted;
                break;
            }
        }
    }
}

} // namespace lumerak
