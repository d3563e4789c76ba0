// WindowKeys: a child window's own accelerators win over the main window's
// menu bar while the child window is the one in use. Alt+S in a window with a
// "&Save" command saves, where the menu bar's "&Sales" would otherwise take
// the key (or neither would, the two being ambiguous). Keys no command of the
// child window uses still open the menus.
//
// The window in use is the one holding the focus or, when the focus is in no
// child window (a command left it on nothing, or on the main window itself),
// the active child window: a key pressed after a Save reaches the window the
// user saved in. A key pressed in another top-level window (a dialog, a
// question, a drop-down list a child window opened) is that window's own: its
// command with the letter, else nothing, and no key reaches a child window
// while a dialog runs. The Exit key closes a window as its Exit button does;
// a window keying a record shows no Exit button: there the key leaves a record
// that holds something the user keyed as typed (Save or Cancel ends the entry)
// and closes one that holds nothing keyed (`core/KeyedEntry`). An Alt key that
// names no command of the window is never typed into its boxes.
// When a dialog or question a window opened closes holding the focus, the
// focus goes back, once the event loop runs again, to the window that opened
// it: to its dialog (a question a dialog asked), or to the main window, where
// the child window that opened it is still the one in use; when the opener
// has gone meanwhile, to the main window. A window that became active
// meanwhile keeps it, and the next dialog, open before it became active,
// takes it. The child window that asked stays the one in use and in front,
// also while the command it answered goes on and hides the button that held
// the focus: the focus comes back inside that window, never into the next
// child window along; a child window the command opened (a document) is the
// one in use instead, and a top-level window it opened (a print preview) is
// the active window, the hand-back giving way to it. A window the main window
// opens takes the focus as it is shown, also where nothing else gives it (an
// X display without a window manager makes only a modal dialog active),
// while the program holds the focus or is taking it back from a dialog that
// closed; a window opened while the user works in another program leaves the
// focus there. A window manager gives the focus back
// by itself; the offscreen platform and an X display without one leave it on
// nothing (the X server on the screen's root), where no key reaches the menu
// bar. A list, a tooltip, or a window closed while another program has the
// focus leaves the focus where it is.
//   auto *keys = new WindowKeys(mdiArea, this);   // watches the application's keys
#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QKeyEvent;
class QMdiArea;
class QMdiSubWindow;

namespace lumerak {

class WindowKeys : public QObject {
public:
    WindowKeys(QMdiArea *area, QObject *parent = nullptr);
    ~WindowKeys() override;

    // The child window a key pressed on `focus` belongs to, or null (the
    // focus in another top-level window, or a dialog running).
    QMdiSubWindow *windowFor(QObject *focus) const;
    // The command of that child window whose accelerator is the key (Alt +
    // letter), or null.
    QAbstractButton *commandFor(QObject *focus, const QKeyEvent *key) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The Exit of a window's toolbar that the key names while the toolbar
    // keys a record (its Exit hidden), or null.
    QAbstractButton *hiddenExitFor(QMdiSubWindow *sub, const QKeyEvent *key) const;
    // Whether the widget is in a top-level window other than the main window.
    bool outsideMainWindow(QObject *watched) const;
    // A top-level window other than the main window was hidden: the focus
    // goes back to its opener once the event loop is reached again.
    void windowHidden(QWidget *window);
    // openedBefore: how many windows had been opened when the dialog closed.
    void giveFocusBack(const QPointer<QWidget> &opener, quint64 openedBefore);
    // A top-level window the main window opened, one that takes the focus
    // when shown (a print preview): not a dialog that runs modal (Qt makes
    // it active itself), a list, a menu, a tooltip or a splash.
    bool openedWindow(const QWidget *window) const;
    // A window was shown: one the main window opened takes the focus.
    void windowShown(QWidget *window);
    // The main window is being activated: a focus it last had on a widget
    // hidden since goes to the child window in use, never to another one.
    void keepFocusInActiveChild();

    QPointer<QMdiArea> m_area;
    QPointer<QWidget> m_opened; // the window the main window opened last
    quint64 m_openedCount = 0;  // how many it has opened
    bool m_focusComing = false; // a dialog closed: the program takes the focus back
};

} // namespace lumerak
