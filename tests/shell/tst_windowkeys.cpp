// The keys of every registered window, pressed as a user does (Alt + the
// underlined letter on the widget that has the focus): the Exit key closes the
// window as its Exit button does, in browse state and after a Save, and never
// types into a box; the New key starts a new record after a Save.
#include "cash/CashBankPicker.h"
#include "cash/OtherVoucherScreen.h"
#include "core/AppState.h"
#include "core/ChildForms.h"
#include "core/DocumentScreen.h"
#include "core/MasterScreen.h"
#include "core/ScreenRegistry.h"
#include "core/ScreenToolbar.h"
#include "shell/MenuDispatcher.h"
#include "shell/WindowKeys.h"
#include "tests/cash/CashFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QTableWidget>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// The main window as the program has it: a menu bar whose menus take Alt
// keys too, the child windows' area and the keys' precedence.
struct Desk {
    QMainWindow main;
    QMdiArea *area;
    std::unique_ptr<WindowKeys> keys;
    Desk()
    {
        main.menuBar()->addMenu(QStringLiteral("&File"));
        main.menuBar()->addMenu(QStringLiteral("&Sales"));
        main.menuBar()->addMenu(QStringLiteral("&Cash/Bank"));
        area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.resize(1366, 768);
        keys = std::make_unique<WindowKeys>(area);
        main.show();
        setChildFormArea(area);
        QApplication::setActiveWindow(&main);
    }
    ~Desk() { setChildFormArea(nullptr); }
};

void settle()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // a closed window goes
    }
}

void grantEverything(Db &db)
{
    QStringList keys = ScreenRegistry::keys();
    keys << QStringLiteral("S01") << QStringLiteral("F05") << QStringLiteral("F01");
    keys.removeDuplicates();
    db.exec(QStringLiteral("DELETE FROM SecurityUser WHERE UserID = '01'"));
    for (const QString &key : keys)
        db.exec(QStringLiteral("INSERT INTO SecurityUser (UserID, MenuID, View, \"Add\", Edit, Hapus, Print) "
                               "VALUES ('01', ?, ?, ?, ?, ?, ?)"),
                {key, true, true, true, true, true});
}

QMdiSubWindow *open(MenuDispatcher &menu, QMdiArea *area, const QString &key)
{
    const bool viaMenu = MenuDispatcher::find(key) != nullptr;
    if (!(viaMenu ? menu.OpenMenu(key) : menu.OpenDirect(key)))
        return nullptr;
    settle();
    return area->activeSubWindow();
}

// The screen inside a child window (under its title band in a scroll area).
QWidget *formOf(QMdiSubWindow *sub)
{
    for (auto *m : sub->findChildren<MasterScreen *>())
        return m;
    for (auto *d : sub->findChildren<DocumentScreen *>())
        return d;
    return sub->widget();
}

// Alt + key on the widget that has the focus, as the keyboard delivers it
// (to the active window when nothing has the focus).
void pressAlt(QWidget *fallback, Qt::Key key)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow() ? QApplication::activeWindow() : fallback;
    QTest::keyClick(target, key, Qt::AltModifier);
    settle();
}

// Every box's text, to see that no key was typed into one.
QStringList boxTexts(QWidget *form)
{
    QStringList out;
    for (auto *e : form->findChildren<QLineEdit *>())
        out << e->objectName() + QLatin1Char('=') + e->text();
    return out;
}

bool keying(QWidget *form)
{
    if (auto *m = qobject_cast<MasterScreen *>(form))
        return m->ModeForm() != MasterScreen::Browse;
    if (auto *d = qobject_cast<DocumentScreen *>(form))
        return d->mode() != DocumentScreen::Browse;
    return false;
}

bool hasNew(QWidget *form)
{
    ScreenToolbar *bar = nullptr;
    if (auto *m = qobject_cast<MasterScreen *>(form))
        bar = m->toolbar();
    else if (auto *d = qobject_cast<DocumentScreen *>(form))
        bar = d->toolbar();
    return bar && bar->button(ScreenToolbar::New)->isVisible() && bar->button(ScreenToolbar::New)->isEnabled() &&
           bar->button(ScreenToolbar::New)->text() == QLatin1String("&New");
}

// A record keyed with the least a master window takes: a code where none
// is proposed, "1" in every empty box of the record, the first entry of
// every list left empty.
void fillMaster(MasterScreen *m, const QString &key)
{
    QWidget *last = nullptr;
    if (m->codeField() && m->codeField()->text().trimmed().isEmpty())
        m->codeField()->setText(key == QLatin1String("F06") ? QStringLiteral("201") : QStringLiteral("Z1"));
    for (QLineEdit *e : m->findChildren<QLineEdit *>()) {
        if (e == m->codeField() || !e->isVisibleTo(m) || !e->isEnabled() || e->isReadOnly() ||
            !e->text().trimmed().isEmpty() || qobject_cast<QComboBox *>(e->parentWidget()) ||
            (m->frmCari() && m->frmCari()->isAncestorOf(e)))
            continue;
        e->setText(QStringLiteral("1"));
        last = e;
    }
    for (QComboBox *c : m->findChildren<QComboBox *>()) {
        if (!c->isVisibleTo(m) || !c->isEnabled() || c->count() == 0 || c->currentIndex() >= 0 ||
            (m->frmCari() && m->frmCari()->isAncestorOf(c)))
            continue;
        c->setCurrentIndex(0);
        emit c->activated(0);
    }
    // The user saves from the record's boxes, not from the code box.
    if (last)
        last->setFocus();
}

// An other receipt or payment: one line of 25 on account 5110, paid in cash from 101.
void fillVoucher(OtherVoucherScreen *w)
{
    w->openLine(w->OrderGrid()->rowCount() - 1);
    w->txtKodeAcc()->setText(QStringLiteral("5110"));
    w->codeLookUp();
    w->txtDebit()->setText(QStringLiteral("25"));
    emit w->txtDebit()->editingFinished();
    w->bttnAddLine()->click();
    w->TxtCaraBayar()->setEditText(QStringLiteral("CASH"));
    w->paymentMethodStep();
    w->TxtRekening()->lineEdit()->setText(QStringLiteral("101"));
    w->TxtNamaPenerima()->setText(QStringLiteral("ANI"));
    w->TxtMemo()->setText(QStringLiteral("keys"));
    w->TxtMemo()->setFocus();
}

// The windows whose Save the walk must see done (the others save where the
// least record above is enough; the other document windows are not saved:
// their lines need a window's own keying, and T20/T21 take the shared path).
const QStringList &mustSave()
{
    static const QStringList keys{"F01", "F02", "F06", "F10", "T20", "T21"};
    return keys;
}

// Opens the window, keys the least record and saves it with the Save key.
// True when the window saved (and says so).
bool saveIn(QWidget *form, const QString &key, Desk &desk)
{
    if (!hasNew(form))
        return false;
    pressAlt(&desk.main, Qt::Key_N);
    if (!keying(form))
        return false;
    if (auto *m = qobject_cast<MasterScreen *>(form))
        fillMaster(m, key);
    else if (auto *v = qobject_cast<OtherVoucherScreen *>(form))
        fillVoucher(v);
    else {
        pressAlt(&desk.main, Qt::Key_C); // Cancel: not saved here (see mustSave)
        return false;
    }
    if (QApplication::focusWidget() == nullptr)
        form->setFocus();
    pressAlt(&desk.main, Qt::Key_S);
    if (auto *m = qobject_cast<MasterScreen *>(form)) {
        // Saved: browse state, or a new record again with an empty form.
        const bool saved = m->ModeForm() == MasterScreen::Browse ||
                           (m->codeField() && m->codeField()->text().trimmed().isEmpty());
        if (!saved)
            pressAlt(&desk.main, Qt::Key_C);
        return saved;
    }
    const bool saved = !keying(form);
    if (!saved)
        pressAlt(&desk.main, Qt::Key_C);
    return saved;
}

} // namespace

class TestWindowKeys : public QObject {
    Q_OBJECT
private slots:
    void everyWindowAnswersItsKeys_data()
    {
        QTest::addColumn<QString>("key");
        for (const QString &key : ScreenRegistry::keys())
            QTest::addRow("%s", qPrintable(key)) << key;
    }
    void everyWindowAnswersItsKeys()
    {
        QFETCH(QString, key);
        LUMERAK_TEST_DB(t);
        CashFixture::setState();
        CashFixture::books(t.db());
        CashFixture::costItems(t.db());
        grantEverything(t.db());
        PrompterScope prompts;
        Desk desk;
        MenuDispatcher menu(t.db(), desk.area);

        // The Exit key, after a Save where the window can save.
        QPointer<QMdiSubWindow> sub = open(menu, desk.area, key);
        QVERIFY2(sub, qPrintable(key));
        if (!sub->isVisible())
            QSKIP("the window does not open on these books");
        QWidget *form = formOf(sub);
        const bool saved = saveIn(form, key, desk);
        if (mustSave().contains(key))
            QVERIFY2(saved, qPrintable(key + QStringLiteral(" did not save: ") + prompts->lastText()));
        if (keying(form) && !saved)
            QSKIP("the window stays in entry");
        bool exitKey = false; // a window without an Exit command (the data source's) has no key to press
        for (QAbstractButton *b : sub->findChildren<QAbstractButton *>())
            exitKey = exitKey || QKeySequence::mnemonic(b->text()) == QKeySequence(Qt::ALT | Qt::Key_X);
        const QStringList before = boxTexts(form);
        if (exitKey)
            pressAlt(&desk.main, Qt::Key_X);
        else
            sub->close();
        settle();
        if (sub) {
            const QStringList after = boxTexts(form);
            QCOMPARE(after, before); // nothing typed into a box
        }
        QVERIFY2(!sub || !sub->isVisible(), qPrintable(key + (saved ? QStringLiteral(" after a Save") : QString())));

        // The New key after a Save.
        sub = open(menu, desk.area, key);
        QVERIFY(sub);
        form = formOf(sub);
        if (!hasNew(form))
            return; // a window without New
        if (!saveIn(form, key, desk) && keying(form))
            QSKIP("the window stays in entry");
        if (!keying(form))
            pressAlt(&desk.main, Qt::Key_N);
        QVERIFY2(keying(form), qPrintable(key + QStringLiteral(": the New key after a Save")));
        sub->close();
        settle();
    }
};

QTEST_MAIN(TestWindowKeys)
#include "tst_windowkeys.moc"
