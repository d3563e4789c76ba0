#include "UnitOfWork.h"

#include "Prompter.h"

namespace lumerak {

UnitOfWork::UnitOfWork(Db &db, Options options) : m_db(db), m_options(std::move(options))
{
    if (m_options.title.isEmpty())
        m_options.title = Prompter::defaultTitle();
    // Another workstation may hold the books' write lock beyond the driver's
    // wait: the user may try again once it is free. A unit cannot go on
    // without its transaction, so anything but Retry gives it up.
    for (;;) {
        try {
            m_db.begin();
            return;
        } catch (const DbError &e) {
            if (!m_options.askOnFailure)
                throw;
            const auto answer =
                Prompter::get().ask(Prompter::AbortRetryIgnore, Prompter::Critical, m_options.title,
                                    m_options.prefix + e.number() + u'\n' + e.text());
            if (answer != Prompter::AnswerRetry)
                throw UnitAborted{};
        }
    }
}

UnitOfWork::~UnitOfWork()
{
    if (!m_done)
        m_db.rollback();
}

template <typename F> auto UnitOfWork::guarded(const QString &sql, F &&fn) -> decltype(fn())
{
    if (m_done)
        throw UnitAborted{};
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
            if (!m_options.askOnFailure) {
                if (m_options.rollBackOnFailure)
                    rollback();
                throw;
            }
            const auto answer = Prompter::get().ask(m_options.failureChoice, Prompter::Critical, m_options.title,
                                                    m_options.prefix + e.number() + u'\n' + e.text());
            if (answer == Prompter::AnswerRetry)
                continue;
            if (answer == Prompter::AnswerIgnore && m_options.failureChoice == Prompter::AbortRetryIgnore) {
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
    return guarded(sql, [&] { return m_db.query(sql, values); });
}

int UnitOfWork::exec(const QString &sql, const QVariantList &values)
{
    return guarded(sql, [&] { return m_db.exec(sql, values); });
}

QVariant UnitOfWork::scalar(const QString &sql, const QVariantList &values)
{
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
            if (!m_options.askOnFailure) {
                if (m_options.rollBackOnFailure)
                    rollback();
                throw;
            }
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
            if (!m_done) {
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
            if (!m_options.askOnFailure) {
                rollback();
                throw;
            }
            const auto answer =
                Prompter::get().ask(m_options.failureChoice, Prompter::Critical, m_options.title,
                                    m_options.prefix + e.number() + u'\n' + e.text());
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
    m_db.rollback();
    m_done = true;
    m_committed = false;
}

bool UnitOfWork::run(Db &db, const std::function<void(UnitOfWork &)> &body, Options options)
{
    try {
        UnitOfWork unit(db, std::move(options));
        body(unit);
        unit.commit();
        return unit.committed();
    } catch (const UnitAborted &) {
        return false;
    }
}

bool UnitOfWork::run(Db &db, const std::function<void(UnitOfWork &)> &body)
{
    return run(db, body, Options{});
}

} // namespace lumerak
