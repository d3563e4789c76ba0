#include "UnitOfWork.h"

#include "BalanceWrites.h"
#include "LockOrder.h"
#include "Prompter.h"

#include <QRandomGenerator>
#include <QThread>

namespace lumerak {

namespace {
// Thrown through body to run(), which runs it again in a fresh unit.
struct UnitRepeat {};

// How long a unit given up in a conflict waits before it runs again: the
// other workstation was waiting for this unit's rows, and a row freed by a
// rollback goes to whichever asks first. Run again at once, the unit takes
// its first row back before the other has woken and meets the same deadlock
// (the user would then be asked). A fifth of a second, give or take, lets the
// other take the rows and finish first; random, so two workstations given up
// together do not come back together.
unsigned long pauseBeforeRepeat() { return 150 + QRandomGenerator::global()->bounded(100); }
} // namespace

UnitOfWork::UnitOfWork(Db &db, Options options) : m_db(db), m_options(std::move(options))
{
    if (m_options.title.isEmpty())
        m_options.title = Prompter::defaultTitle();
    // Another workstation may hold the books' write lock beyond the driver's
    // wait: the user may try again once it is free. A unit cannot go on
    // without its transaction, so anything but Retry gives it up.
    for (;;) {
        try {
            m_closings = m_db.closings();
            m_db.begin(m_options.waitsLong ? Db::LockWait::Long : Db::LockWait::Window);
#ifndef NDEBUG
            // Every statement on the connection while the unit is open, for the lock order's check.
            m_db.setStatementWatch([this](const QString &sql, const QVariantList &values) {
                if (!m_done)
                    LockOrder::noteStatement(*this, sql, values);
            });
#endif
            return;
        } catch (const DbError &e) {
            // Lost before anything was done and made again: begin on the new connection.
            if (e.connectionLost() && e.reconnected())
                continue;
            if (e.connectionLost()) {
                // The user gave the connection up (the box said so).
                if (!m_options.askOnFailure)
                    throw;
                throw UnitAborted{};
            }
            if (!m_options.askOnFailure)
                throw;
            if (askAbout(e, Prompter::AbortRetryIgnore) != Prompter::AnswerRetry)
                throw UnitAborted{};
        }
    }
}

UnitOfWork::~UnitOfWork()
{
#ifndef NDEBUG
    m_db.setStatementWatch({});
    LockOrder::unitEnded(this); // what it recorded of its locks goes with it
#endif
    // A unit whose connection was lost has nothing left on the new one.
    if (!m_done && !lostItsConnection())
        m_db.rollback();
}

bool UnitOfWork::lostItsConnection() const { return m_db.closings() != m_closings; }

void UnitOfWork::connectionLost(const DbError &e)
{
    // The server rolled the unit back with the connection: nothing of it is
    // kept and nothing of it is resumed on the new one. A unit lost at its
    // COMMIT whose outcome the server could not tell may have been stored,
    // and is told so (a COMMIT the server says it stored never comes here).
    rollback();
    if (!m_options.askOnFailure)
        throw e;
    if (e.reconnected())
        Prompter::get().ask(Prompter::Ok, Prompter::Warning, m_options.title,
                            e.mayHaveCommitted() ? e.text() : Db::connectionMadeAgainText());
    throw UnitAborted{};
}

void UnitOfWork::answerByCause(const DbError &e)
{
    if (e.connectionLost() || lostItsConnection())
        connectionLost(e);
    // A lock time-out has waited as long as the user should already: told, not run again.
    if (e.conflict() && !e.lockTimedOut() && m_repeatable) {
        // Another workstation holds what this unit needs, and this one holds
        // what it needs: give everything back and start again from the top.
        rollback();
        throw UnitRepeat{};
    }
}

Prompter::Answer UnitOfWork::askAbout(const DbError &e, Prompter::Buttons own)
{
    // Ignore after a conflict would go on without the statement that waited:
    // a document stored without its hold, a balance or a ledger row. Its box
    // offers Retry and Cancel only, whatever the unit offers otherwise.
    const Prompter::Buttons box = e.conflict() ? Prompter::RetryCancel : own;
    const auto answer =
        Prompter::get().ask(box, Prompter::Critical, m_options.title, m_options.prefix + e.number() + u'\n' + e.text());
    if (answer == Prompter::AnswerRetry)
        return Prompter::AnswerRetry;
    if (answer == Prompter::AnswerIgnore && box == Prompter::AbortRetryIgnore)
        return Prompter::AnswerIgnore;
    if (e.conflict())
        m_db.countConflictGivenUp(); // the window keeps what was keyed
    return Prompter::AnswerAbort;
}

void UnitOfWork::repeatForRetry()
{
    rollback();
    if (!m_inRun)
        throw UnitAborted{}; // a unit made by hand cannot be run again
    throw UnitRepeat{};
}

template <typename F> auto UnitOfWork::guarded(const QString &sql, F &&fn) -> decltype(fn())
{
    if (m_done)
        throw UnitAborted{};
    // A statement after the connection was made again (a caller that let a
    // lost connection pass) would run outside any transaction.
    if (lostItsConnection())
        connectionLost(DbError(QString(), Db::connectionMadeAgainText(), sql)
                           .withCause(DbError::Cause::ConnectionLost, QString(), QString(), m_db.isConnected()));
    // Both engines undo only the failed statement and keep the transaction:
    // SQLite by itself, PostgreSQL through the driver's statement-level
    // rollback, which Db::open insists on. So Retry and Ignore can go on.
    for (;;) {
        try {
            auto result = fn();
            m_lastIgnored = false;
            return result;
        } catch (const TextRefused &e) {
            // Trying it again or going on without it would store the rest of
            // what the user keyed: nothing of the unit is written.
            if (!m_options.askOnFailure) {
                if (m_options.rollBackOnFailure)
                    rollback();
                throw;
            }
            rollback();
            Prompter::get().ask(Prompter::Ok, Prompter::Warning, m_options.title, e.text());
            throw UnitAborted{};
        } catch (const DbError &e) {
            answerByCause(e);
            if (!m_options.askOnFailure) {
                if (m_options.rollBackOnFailure)
                    rollback();
                throw;
            }
            // Retry runs the statement again: the driver undid it alone and
            // the unit goes on from there.
            const auto answer = askAbout(e, m_options.failureChoice);
            if (answer == Prompter::AnswerRetry)
                continue;
            if (answer == Prompter::AnswerIgnore) {
                m_lastIgnored = true;
                return decltype(fn())();
            }
            rollback();
            throw UnitAborted{};
        }
    }
}

QSqlQuery UnitOfWork::step(const QString &sql, const QVariantList &values)
{
#ifndef NDEBUG
    const BalanceWrites::Caller writer(__builtin_return_address(0));
#endif
    return guarded(sql, [&] { return m_db.query(sql, values); });
}

int UnitOfWork::exec(const QString &sql, const QVariantList &values)
{
#ifndef NDEBUG
    const BalanceWrites::Caller writer(__builtin_return_address(0));
#endif
    return guarded(sql, [&] { return m_db.exec(sql, values); });
}

QVariant UnitOfWork::scalar(const QString &sql, const QVariantList &values)
{
#ifndef NDEBUG
    const BalanceWrites::Caller writer(__builtin_return_address(0));
#endif
    return guarded(sql, [&] { return m_db.scalar(sql, values); });
}

bool UnitOfWork::group(const std::function<void()> &body)
{
    if (m_done)
        throw UnitAborted{};
    if (m_db.isPostgres()) {
        // The PostgreSQL driver keeps its own savepoint around each statement
        // and releases it before the next one, which takes any savepoint of
        // ours set after it along. Without a way back to the start of the
        // group, a failure inside it can only give the whole unit up.
        try {
            body();
        } catch (const DbError &e) {
            answerByCause(e);
            if (!m_options.askOnFailure) {
                if (m_options.rollBackOnFailure)
                    rollback();
                throw;
            }
            // What the group wrote before the conflict stays in the unit and
            // cannot be undone alone: Retry runs the whole unit again.
            if (e.conflict() && m_inRun) {
                if (askAbout(e, Prompter::RetryCancel) == Prompter::AnswerRetry)
                    repeatForRetry();
                rollback();
                throw UnitAborted{};
            }
            if (e.conflict())
                m_db.countConflictGivenUp();
            Prompter::get().ask(Prompter::Ok, Prompter::Critical, m_options.title,
                                dynamic_cast<const TextRefused *>(&e) ? e.text()
                                                                      : m_options.prefix + e.number() + u'\n' + e.text());
            rollback();
            throw UnitAborted{};
        }
        m_lastIgnored = false;
        return true;
    }
    // A savepoint of one fixed name: nested groups each roll back to, or
    // release, the latest one, which is their own.
    static const QString begin = QStringLiteral("SAVEPOINT lumerak_group");
    static const QString undo = QStringLiteral("ROLLBACK TO SAVEPOINT lumerak_group");
    static const QString release = QStringLiteral("RELEASE SAVEPOINT lumerak_group");
    guarded(begin, [&] {
        m_db.exec(begin);
        try {
            body();
        } catch (const UnitAborted &) {
            throw; // an inner step gave the whole unit up; nothing is left to undo
        } catch (...) {
            // A unit whose connection was lost has nothing left to undo.
            if (!m_done && !lostItsConnection()) {
                m_db.exec(undo);
                m_db.exec(release);
            }
            throw;
        }
        m_db.exec(release);
        return true;
    });
    return !m_lastIgnored;
}

void UnitOfWork::commit()
{
    if (m_done)
        return;
    for (;;) {
        try {
            m_db.commit();
            m_done = true;
            m_committed = true;
            return;
        } catch (const DbError &e) {
            answerByCause(e);
            if (!m_options.askOnFailure) {
                rollback();
                throw;
            }
            const auto answer = askAbout(e, m_options.failureChoice);
            // A conflict at COMMIT ended the transaction on the server: Retry
            // runs the unit again from its start.
            if (answer == Prompter::AnswerRetry && e.conflict())
                repeatForRetry();
            if (answer == Prompter::AnswerRetry)
                continue;
            // Nothing can be left out of a commit: anything but Retry gives the unit up.
            rollback();
            throw UnitAborted{};
        }
    }
}

void UnitOfWork::rollback()
{
    if (m_done)
        return;
    if (!lostItsConnection())
        m_db.rollback();
    m_done = true;
    m_committed = false;
}

bool UnitOfWork::run(Db &db, const std::function<void(UnitOfWork &)> &body, Options options)
{
    for (int attempt = 0;; ++attempt) {
        try {
            UnitOfWork unit(db, options);
            unit.m_repeatable = attempt == 0;
            unit.m_inRun = true;
            try {
                body(unit);
                unit.commit();
                return unit.committed();
            } catch (const DbError &e) {
                // A statement body ran straight on the connection, by the same causes.
                unit.answerByCause(e);
                throw;
            }
        } catch (const UnitAborted &) {
            return false;
        } catch (const UnitRepeat &) {
            // Rolled back: once more from the start, after the other's turn.
            QThread::msleep(pauseBeforeRepeat());
            continue;
        }
    }
}

bool UnitOfWork::run(Db &db, const std::function<void(UnitOfWork &)> &body)
{
    return run(db, body, Options{});
}

} // namespace lumerak
