// No exception ends the program: a command's failure, whatever it throws, is
// told in the system's words and leaves the window as it was; an exception
// that leaves an event handler is caught by the application's last guard.
// The test runs under the program's own application object.
#include "core/AppState.h"
#include "core/ChildScreen.h"
#include "core/Db.h"
#include "core/DocumentScreen.h"
#include "core/GuardedApplication.h"
#include "core/MasterScreen.h"
#include "core/ScreenRegistry.h"
#include "core/UnitOfWork.h"
#include "tests/cash/CashFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <stdexcept>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// An object whose event handler throws, as a faulty handler would.
class Thrower : public QObject {
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("The handler failed");
        return QObject::event(e);
    }
};

// The search frame of a window, its value box and its Find.
struct Search {
    QFrame *frame = nullptr;
    QLineEdit *value = nullptr;
    QAbstractButton *find = nullptr;
};

Search searchOf(QWidget *w)
{
    Search s;
    if (auto *m = qobject_cast<MasterScreen *>(w)) {
        if (!m->frmCari() || m->settings().find != MasterSettings::Find::SearchFrame)
            return {};
        m->Find();
        s.frame = m->frmCari();
        s.value = m->txtValue();
    } else if (auto *d = qobject_cast<DocumentScreen *>(w)) {
        if (!d->toolbar()->button(ScreenToolbar::Find)->isVisible())
            return {};
        d->Find();
        s.frame = d->frmCari();
        s.value = d->txtValue();
    } else {
        return {};
    }
    for (QAbstractButton *b : s.frame->findChildren<QAbstractButton *>())
        if (b->objectName().startsWith(QLatin1String("cmdExecute")))
            s.find = b;
    return s;
}

} // namespace

class TestExceptionGuard : public QObject {
    Q_OBJECT
private slots:
    // A search whose text the data layer refuses (a NUL, which no box lets a
    // user type: put in as a program would) is told, and the window stays
    // with its search open and the text as it was.
    void refusedSearchTextIsTold_data()
    {
        QTest::addColumn<QString>("key");
        for (const QString &key : ScreenRegistry::keys())
            QTest::addRow("%s", qPrintable(key)) << key;
    }
    void refusedSearchTextIsTold()
    {
        QFETCH(QString, key);
        LUMERAK_TEST_DB(t);
        CashFixture::setState();
        CashFixture::books(t.db());
        PrompterScope prompts;
        std::unique_ptr<QWidget> w(ScreenRegistry::find(key)(ScreenContext{&t.db(), Rights::all(), key, key}));
        w->show();
        QCoreApplication::processEvents();
        if (!w->isVisible())
            QSKIP("the window does not open on these books");
        const Search s = searchOf(w.get());
        if (!s.frame || !s.find || !s.value)
            QSKIP("a window without a search frame");
        const QString refused = QStringLiteral("C0") + QChar(0) + QStringLiteral("1");
        s.value->setText(refused);
        // By its Find button, and by the search command itself (as the window's own keys run it).
        for (int way = 0; way < 2; ++way) {
            const qsizetype told = prompts->asked.size();
            if (way == 0)
                s.find->click();
            else if (auto *m = qobject_cast<MasterScreen *>(w.get()))
                m->cmdExecute();
            else
                qobject_cast<DocumentScreen *>(w.get())->cmdExecute();
            QCoreApplication::processEvents();
            QVERIFY(w->isVisible());
            QVERIFY(s.frame->isVisible());
            QCOMPARE(s.value->text(), refused);
            // Told: the refused text, or the window's own refusal of the value (a date criterion).
            QVERIFY2(prompts->asked.size() > told, "nothing was told");
        }
    }

    // Whatever a command throws is told in the system's words (its text, in
    // an OK box titled with the product name); a unit given up was told by
    // the unit and is not told again.
    void commandExceptionsAreTold_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("told");
        QTest::newRow("database failure") << 0 << "The books refused";
        QTest::newRow("other exception") << 1 << "Index out of range";
        QTest::newRow("anything else") << 2 << "Unexpected error";
        QTest::newRow("unit given up") << 3 << "";
    }
    void commandExceptionsAreTold()
    {
        QFETCH(int, kind);
        QFETCH(QString, told);
        AppState::instance().NamaAplikasi = AppState::productName();
        PrompterScope prompts;
        bool after = false;
        ChildScreen::guarded([kind] {
            switch (kind) {
            case 0: throw DbError(QString(), QStringLiteral("The books refused"));
            case 1: throw std::out_of_range("Index out of range");
            case 2: throw 42;
            default: throw UnitAborted{};
            }
        });
        after = true; // the caller goes on
        QVERIFY(after);
        if (told.isEmpty()) {
            QVERIFY(prompts->asked.isEmpty());
            return;
        }
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->lastText(), told);
        QCOMPARE(prompts->asked.last().buttons, Prompter::Ok);
        if (kind != 0)
            QCOMPARE(prompts->asked.last().title, AppState::productName());
    }

    // The last guard: an exception leaving an event handler, sent or posted
    // (a timer's), is told and the program goes on with the next event.
    void eventHandlerExceptionIsCaught()
    {
        QVERIFY(dynamic_cast<GuardedApplication *>(QCoreApplication::instance()));
        AppState::instance().NamaAplikasi = AppState::productName();
        PrompterScope prompts;
        Thrower thrower;
        QEvent e(QEvent::User);
        QCoreApplication::sendEvent(&thrower, &e);
        QCOMPARE(prompts->lastText(), QStringLiteral("The handler failed"));
        QCOMPARE(prompts->asked.last().icon, Prompter::Critical);

        bool next = false;
        QTimer::singleShot(0, [] { throw std::runtime_error("The timer failed"); });
        QTimer::singleShot(0, [&next] { next = true; });
        LUMERAK_TRY_VERIFY(next);
        QCOMPARE(prompts->asked.size(), 2);
        QCOMPARE(prompts->lastText(), QStringLiteral("The timer failed"));
    }
};

int main(int argc, char *argv[])
{
    GuardedApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestExceptionGuard test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exceptionguard.moc"
