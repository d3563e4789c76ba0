// The modal answers: one watcher on the application sees every dialog that
// opens modally, hands it to the answer armed for its kind, and rejects the
// ones no answer takes.
#include "ModalAnswer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace lumerak::test::modal {

namespace {

// The test function (and its data row) running now: an answer armed in one
// does not answer a dialog of the next.
QString runningFunction()
{
    const char *f = QTest::currentTestFunction();
    const char *tag = QTest::currentDataTag();
    return f ? QString::fromLatin1(f) + (tag ? QStringLiteral("(%1)").arg(QString::fromUtf8(tag)) : QString())
             : QString();
}

struct Armed {
    const QMetaObject *kind;
    std::function<bool(QDialog *)> answer;
    int patience;
    QString function;
};

class Watcher : public QObject {
public:
    static Watcher &instance()
    {
        static Watcher *w = [] {
            auto *w = new Watcher;
            w->setParent(qApp); // ends with the application
            qApp->installEventFilter(w);
            return w;
        }();
        return *w;
    }

    QList<std::shared_ptr<Armed>> armed;
    QList<const QMetaObject *> kinds; // every kind ever armed
    Teller teller;
    QStringList failures;

    void tell(const QString &text)
    {
        failures.append(text);
        if (teller) {
            teller(text);
            return;
        }
        if (QTest::currentTestFunction())
            QTest::qFail(qPrintable(text), __FILE__, __LINE__);
        else
            qWarning("%s", qPrintable(text));
    }

    // The dialog is there, modal: its answer's patience starts now.
    void opened(QDialog *dialog)
    {
        const QString now = runningFunction();
        std::shared_ptr<Armed> answer;
        for (auto it = armed.begin(); it != armed.end();) {
            if ((*it)->function != now) { // armed in a test function that has ended
                it = armed.erase(it);
                continue;
            }
            if (!answer && dialog->metaObject()->inherits((*it)->kind)) {
                answer = *it;
                it = armed.erase(it);
                continue;
            }
            ++it;
        }
        const char *kind = dialog->metaObject()->className();
        if (!answer) {
            bool known = false;
            for (const QMetaObject *k : std::as_const(kinds))
                known = known || dialog->metaObject()->inherits(k);
            if (!known)
                return; // a dialog the test answers by other means
            tell(QStringLiteral("A %1 opened with no answer armed for it in this test function (its answer was used "
                                "or gave up): rejected")
                     .arg(QLatin1String(kind)));
            QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
            return;
        }
        auto since = std::make_shared<QElapsedTimer>();
        since->start();
        auto *poll = new QTimer(dialog);
        poll->setInterval(20);
        QPointer<QDialog> guard(dialog);
        QObject::connect(poll, &QTimer::timeout, dialog, [this, poll, guard, answer, since, kind] {
            if (!guard || !guard->isVisible()) { // closed by other means
                poll->deleteLater();
                return;
            }
            // Another modal dialog on top of this one is answered first.
            if (QApplication::activeModalWidget() == guard.data() && answer->answer(guard.data())) {
                poll->deleteLater();
                return;
            }
            if (since->elapsed() < answer->patience)
                return;
            poll->deleteLater();
            tell(QStringLiteral("The %1 was not answered within %2 ms of its opening: rejected")
                     .arg(QLatin1String(kind))
                     .arg(since->elapsed()));
            guard->reject();
        });
        poll->start();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *dialog = qobject_cast<QDialog *>(watched);
            if (dialog && dialog->isModal())
                opened(dialog);
        }
        return false;
    }
};

} // namespace

void arm(const QMetaObject *kind, std::function<bool(QDialog *)> answer, int patienceMs)
{
    Watcher &w = Watcher::instance();
    if (!w.kinds.contains(kind))
        w.kinds.append(kind);
    // Below QtTest's function time-out, whatever the caller asked for.
    const int patience = qMin(patienceMs, functionTimeoutMs() * 4 / 5);
    w.armed.append(std::make_shared<Armed>(Armed{kind, std::move(answer), patience, runningFunction()}));
    // A dialog of the kind already open and waiting is answered from now on.
    if (auto *open = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        open && open->metaObject()->inherits(kind))
        QTimer::singleShot(0, open, [open] { Watcher::instance().opened(open); });
}

Teller setTeller(Teller teller)
{
    Teller previous = std::move(Watcher::instance().teller);
    Watcher::instance().teller = std::move(teller);
    return previous;
}

QStringList failures() { return Watcher::instance().failures; }

} // namespace lumerak::test::modal
