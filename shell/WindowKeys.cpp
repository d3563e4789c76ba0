#include "shell/WindowKeys.h"
#include "core/KeyedEntry.h"
#include "core/ScreenToolbar.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace lumerak {

namespace {

// Alt + a letter or digit, nothing else held: a command's accelerator.
bool isAccelerator(const QKeyEvent *key)
{
    if (!key || key->modifiers() != Qt::AltModifier)
        return false;
    const int k = key->key();
    return (k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9);
}

QKeySequence pressedOf(const QKeyEvent *key)
{
    return QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
}

// A box a letter is typed into (or, in a list, picks an entry by).
bool typesText(QObject *watched)
{
    return qobject_cast<QLineEdit *>(watched) || qobject_cast<QAbstractSpinBox *>(watched) ||
           qobject_cast<QComboBox *>(watched) || qobject_cast<QPlainTextEdit *>(watched) ||
           qobject_cast<QTextEdit *>(watched);
}

} // namespace

WindowKeys::WindowKeys(QMdiArea *area, QObject *parent)
    : QObject(parent)
    , m_area(area)
{
    qApp->installEventFilter(this);
}

WindowKeys::~WindowKeys()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

QMdiSubWindow *WindowKeys::windowFor(QObject *focus) const
{
    if (!m_area)
        return nullptr;
    auto *w = qobject_cast<QWidget *>(focus);
    if (!w)
        return nullptr;
    // The key's window is the focus's own top-level window: a dialog, a
    // question or a drop-down list a child window opened keeps its keys, and
    // while a dialog runs no key reaches a child window behind it.
    if (w->window() != m_area->window())
        return nullptr;
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != m_area->window())
        return nullptr;
    for (QWidget *p = w; p; p = p->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(p))
            return sub->mdiArea() == m_area ? sub : nullptr;
    // Outside every child window but in the main window (the focus on nothing
    // or on the main window's own widgets): the child window in use.
    QMdiSubWindow *active = m_area->activeSubWindow();
    return active && active->isVisible() ? active : nullptr;
}

QAbstractButton *WindowKeys::commandFor(QObject *focus, const QKeyEvent *key) const
{
    if (!isAccelerator(key))
        return nullptr;
    QMdiSubWindow *sub = windowFor(focus);
    if (!sub)
        return nullptr;
    const QKeySequence pressed = pressedOf(key);
    // A command (push or tool button) before a tick box or option that underlines the same letter.
    QAbstractButton *other = nullptr;
    for (QAbstractButton *b : sub->findChildren<QAbstractButton *>()) {
        if (!b->isVisible() || !b->isEnabled() || b->text().isEmpty() ||
            QKeySequence::mnemonic(b->text()) != pressed)
            continue;
        if (qobject_cast<QPushButton *>(b) || qobject_cast<QToolButton *>(b))
            return b;
        if (!other)
            other = b;
    }
    return other ? other : hiddenExitFor(sub, key);
}

QAbstractButton *WindowKeys::hiddenExitFor(QMdiSubWindow *sub, const QKeyEvent *key) const
{
    for (ScreenToolbar *bar : sub->findChildren<ScreenToolbar *>()) {
        QAbstractButton *exit = bar->button(ScreenToolbar::Exit);
        if (bar->inEntryState() && bar->isVisible() && QKeySequence::mnemonic(exit->text()) == pressedOf(key))
            return exit;
    }
    return nullptr;
}

bool WindowKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide && watched->isWidgetType())
        windowHidden(static_cast<QWidget *>(watched));
    if (event->type() == QEvent::Show && watched->isWidgetType())
        windowShown(static_cast<QWidget *>(watched));
    if (event->type() == QEvent::ApplicationStateChange && watched == qApp &&
        QGuiApplication::applicationState() == Qt::ApplicationActive)
        m_focusComing = false;
    if (event->type() == QEvent::WindowActivate && m_area && watched == m_area->window())
        keepFocusInActiveChild();
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (!isAccelerator(key))
        return QObject::eventFilter(watched, event);
    QMdiSubWindow *sub = windowFor(watched);
    if (!sub) {
        // A dialog's own command with the letter took the key as a shortcut;
        // what reaches one of its boxes is never typed.
        return event->type() == QEvent::KeyPress && outsideMainWindow(watched) && typesText(watched);
    }
    if (QAbstractButton *b = commandFor(watched, key)) {
        if (event->type() == QEvent::ShortcutOverride) {
            // Keeps the key from the menu bar: it comes to the window as a key press.
            event->accept();
            return true;
        }
        if (auto *bar = qobject_cast<ScreenToolbar *>(b->parentWidget()); bar && !b->isEnabled()) {
            // The Exit of a window keying a record, its button hidden: a record
            // that holds something keyed stays as typed until Save or Cancel;
            // one that holds nothing keyed closes, as the button would.
            if (!KeyedEntry::holdsKeyed(bar))
                emit bar->command(ScreenToolbar::Exit);
        } else {
            b->click();
        }
        return true;
    }
    // A key no command of the window names: the menu bar may take it (the
    // override is left alone); what reaches the window is never typed.
    return event->type() == QEvent::KeyPress && qobject_cast<QWidget *>(watched) &&
           static_cast<QWidget *>(watched)->window() == m_area->window();
}

void WindowKeys::windowHidden(QWidget *window)
{
    if (!m_area || !window->isWindow() || window == m_area->window())
        return;
    // Only a window that held the focus gives it back: a tooltip, a list (its
    // window keeps the focus while it is down) or a window closed while the
    // user works in another program leaves it where it is.
    if (!window->windowHandle() || QGuiApplication::focusWindow() != window->windowHandle())
        return;
    // The window the dialog is a child of (its dialog, or the main window
    // holding the child window it was opened from).
    QPointer<QWidget> opener = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    // After the hide has run its course: the code that ran the dialog may
    // open the next one first.
    m_focusComing = true;
    const quint64 openedBefore = m_openedCount;
    QTimer::singleShot(0, this, [this, opener, openedBefore] { giveFocusBack(opener, openedBefore); });
}

void WindowKeys::giveFocusBack(const QPointer<QWidget> &opener, quint64 openedBefore)
{
    if (!m_area)
        return;
    if (m_openedCount != openedBefore && m_opened && m_opened->isVisible() && !QApplication::activeModalWidget()) {
        // The command went on and opened a window (a print preview): that
        // window is the one in use, never the opener behind it.
        if (QApplication::activeWindow() != m_opened)
            m_opened->activateWindow();
        return;
    }
    if (QWidget *active = QApplication::activeWindow(); active && active->isVisible())
        return; // a window took the focus meanwhile
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
        // The next dialog or question, opened before the desktop made it the
        // active window: it takes the focus, never the window behind it.
        modal->activateWindow();
        return;
    }
    QWidget *target = opener && opener->isVisible() ? opener.data() : m_area->window();
    if (target->isVisible())
        target->activateWindow();
    else
        m_focusComing = false;
}

bool WindowKeys::openedWindow(const QWidget *window) const
{
    if (!window->isWindow() || window == m_area->window() || window->isModal() ||
        window->testAttribute(Qt::WA_ShowWithoutActivating))
        return false;
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog)
        return false; // a list, a menu, a tooltip, a splash
    // Opened from the main window: its parents lead there, through its dialogs.
    for (const QWidget *p = window->parentWidget(); p; p = p->window()->parentWidget())
        if (p->window() == m_area->window())
            return true;
    return false;
}

void WindowKeys::windowShown(QWidget *window)
{
    if (!m_area || !openedWindow(window))
        return;
    m_opened = window;
    ++m_openedCount;
    // A window manager gives a window a command opens the focus, and the
    // offscreen platform does; an X display without one leaves the focus
    // where it was (a window Qt shows is made active there only when it is
    // modal), and the keys would go on reaching the window behind. The
    // program gives it the focus itself, when the program has the focus or
    // is taking it back from a dialog that closed; never while the user
    // works in another program.
    if (QGuiApplication::applicationState() != Qt::ApplicationActive && !m_focusComing)
        return;
    const QPointer<QWidget> shown = window;
    QTimer::singleShot(0, this, [shown] {
        if (shown && shown->isVisible() && QApplication::activeWindow() != shown &&
            !QApplication::activeModalWidget())
            shown->activateWindow();
    });
}

void WindowKeys::keepFocusInActiveChild()
{
    // The main window comes back (a dialog or question closed, or the user
    // returns from another program), and Qt gives the focus to the widget
    // that last held it in the main window. A command may have hidden that
    // widget meanwhile (the closing hides its OK while it runs): then Qt
    // walks on from it through every child window's widgets, and the next
    // one it finds, in another child window, would bring that window in
    // front. The focus goes to the next widget in the window in use instead.
    QMdiSubWindow *active = m_area->activeSubWindow();
    if (!active || !active->isVisible())
        return;
    QWidget *last = m_area->window()->focusWidget();
    if (last && last->isVisible())
        return; // Qt gives it back, wherever it is
    QWidget *start = last && active->isAncestorOf(last) ? last : active;
    for (QWidget *w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (active->isAncestorOf(w) && w->isVisible() && w->isEnabled() && !w->focusProxy() &&
            (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
            w->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
    }
    active->setFocus(Qt::ActiveWindowFocusReason);
}

bool WindowKeys::outsideMainWindow(QObject *watched) const
{
    auto *w = qobject_cast<QWidget *>(watched);
    return m_area && w && w->window() != m_area->window();
}

} // namespace lumerak
