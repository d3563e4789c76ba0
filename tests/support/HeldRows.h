// Another workstation holding the rows a window's unit needs until the test
// lets them go, and the answers the window's failure box gets meanwhile. The
// rows are written (an UPDATE that changes nothing, or an INSERT) in a unit
// left open on a connection of its own, so a save on this workstation waits
// for them its few seconds (PostgreSQL) and is then asked about them.
//   HeldRow held(t.dsnName(), "UPDATE Customer SET SaldoAkhir = SaldoAkhir WHERE KodeCus = ?", {"C01"});
//   ConflictAnswers box(ConflictAnswers::Plan::GiveUp);  // installed for its lifetime
//   ... the window's Save ...                             // told after its wait: Cancel
//   box.retryOnceFree(held);
//   ... Save again ...                                    // told again: the rows let go, Retry
//   QCOMPARE(box->toldOnceAsConflict(0), QString());
#pragma once

#include "core/UnitOfWork.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/ScriptedPrompter.h"

#include <QSemaphore>
#include <QSqlRecord>
#include <functional>
#include <memory>
#include <optional>

namespace lumerak::test {

class HeldRow {
public:
    // Returns once the rows are held; rows() is 0 when the statement held
    // none or failed (error() says why once let go).
    HeldRow(const QString &dsn, const QString &sql, const QVariantList &values = {})
    {
        m_other = std::make_unique<OtherWorkstation>(dsn, [this, sql, values](Db &db) {
            UnitOfWork::Options o;
            o.askOnFailure = false;
            std::optional<UnitOfWork> u;
            try {
                u.emplace(db, o);
                m_rows = u->exec(sql, values);
            } catch (...) {
                m_held.release(); // the test goes on and finds error() set
                throw;
            }
            m_held.release();
            m_letGo.acquire();
            u->rollback();
        });
        m_held.acquire();
    }
    ~HeldRow() { letGo(); }
    HeldRow(const HeldRow &) = delete;
    HeldRow &operator=(const HeldRow &) = delete;

    // The rows the statement wrote (held).
    int rows() const { return m_rows; }
    // Ends the other unit, nothing of it kept; returns once its rows are free.
    void letGo()
    {
        if (!m_other)
            return;
        m_letGo.release();
        m_error = m_other->join();
        m_other.reset();
    }
    QString error() const { return m_error; }

private:
    QSemaphore m_held, m_letGo;
    int m_rows = 0;
    QString m_error;
    std::unique_ptr<OtherWorkstation> m_other;
};

// Answers the boxes a window's command brings while it waits behind held
// rows, recording every one: a question the command asks itself (Yes/No,
// OK/Cancel) with Yes or OK; a box that offers Retry (a failure of the unit)
// by the plan:
//   GiveUp: the way out that does not wait again: Cancel, or Ignore where the
//     box offers it (what the user answered when the document was stored
//     without the statement that waited);
//   RetryOnceFree: the held rows let go first, then Retry.
class ConflictAnswers : public ScriptedPrompter {
public:
    enum class Plan { GiveUp, RetryOnceFree };
    explicit ConflictAnswers(Plan plan) : m_plan(plan) {}

    Answer ask(Buttons buttons, Icon icon, const QString &title, const QString &text) override
    {
        asked.append({buttons, icon, title, text});
        switch (buttons) {
        case AbortRetryIgnore:
        case RetryCancel:
            if (m_plan == Plan::RetryOnceFree) {
                if (m_held)
                    m_held->letGo();
                if (m_letGo)
                    m_letGo();
                return AnswerRetry;
            }
            return buttons == AbortRetryIgnore ? AnswerIgnore : AnswerCancel;
        case YesNo:
        case YesNoCancel: return AnswerYes;
        case RetryQuit: return AnswerQuit;
        default: return AnswerOk;
        }
    }
    // From now on a failure's box lets the rows go and answers Retry; the
    // boxes asked so far are forgotten.
    void retryOnceFree(HeldRow &held)
    {
        m_plan = Plan::RetryOnceFree;
        m_held = &held;
        asked.clear();
    }
    // The same, where what the unit waits for is let go by `letGo`.
    void retryOnceFree(std::function<void()> letGo)
    {
        m_plan = Plan::RetryOnceFree;
        m_letGo = std::move(letGo);
        asked.clear();
    }
    // What differs from a command told about another workstation's rows
    // once, after its own `questions`, in the box of Retry and Cancel and
    // the system's words (empty: as it should be).
    QString toldOnceAsConflict(int questions) const
    {
        QStringList off;
        const QList<Asked> failures = failureBoxes();
        if (failures.size() != 1)
            off << QStringLiteral("%1 failure boxes").arg(failures.size());
        else if (failures[0].buttons != RetryCancel)
            off << QStringLiteral("the box's buttons %1").arg(int(failures[0].buttons));
        else if (!failures[0].text.endsWith(u'\n' + Db::conflictText()))
            off << QStringLiteral("told ") + failures[0].text;
        if (asked.size() != questions + 1)
            off << QStringLiteral("%1 boxes in all, the last: %2").arg(asked.size()).arg(asked.value(asked.size() - 1).text);
        return off.join(QStringLiteral("; "));
    }
    // The boxes that offered Retry: the unit's failures.
    QList<Asked> failureBoxes() const
    {
        QList<Asked> out;
        for (const Asked &a : asked)
            if (a.buttons == AbortRetryIgnore || a.buttons == RetryCancel)
                out << a;
        return out;
    }

private:
    Plan m_plan;
    HeldRow *m_held = nullptr;
    std::function<void()> m_letGo;
};

// The rows the statements read, one line each, its values joined by "|": a
// number at cents, Null as "-": what a unit could have written, compared
// before and after to find it wrote nothing.
inline QString figuresAtCents(Db &db, std::initializer_list<const char *> selects)
{
    QStringList lines;
    for (const char *sql : selects) {
        auto q = db.query(QLatin1String(sql));
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                bool number = false;
                const double d = v.toDouble(&number);
                row << (v.isNull() ? QStringLiteral("-")
                        : number && v.typeId() != QMetaType::QString ? QString::number(qRound64(d * 100))
                                                                     : Db::toText(v));
            }
            lines << row.join(u'|');
        }
    }
    return lines.join(u'\n');
}

// Installs a prompter for the lifetime of the object.
template <typename P> class PrompterInstalled {
public:
    template <typename... A> explicit PrompterInstalled(A &&...args) : m_p(std::make_shared<P>(std::forward<A>(args)...))
    {
        m_previous = Prompter::install(m_p);
    }
    ~PrompterInstalled() { Prompter::install(m_previous); }
    P &operator*() { return *m_p; }
    P *operator->() { return m_p.get(); }

private:
    std::shared_ptr<P> m_p;
    std::shared_ptr<Prompter> m_previous;
};

} // namespace lumerak::test
