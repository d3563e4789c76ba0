// WindowKeys: a child window's own accelerators win over the main window's
// menu bar while the child window has the focus. Alt+S in a window with a
// "&Save" command saves, where the menu bar's "&Sales" would otherwise take
// the key (or neither would, the two being ambiguous). Keys no command of the
// child window uses still open the menus.
//   auto *keys = new WindowKeys(mdiArea, this);   // watches the application's keys
//
// `shell/WindowKeys` gives a child window's own accelerators precedence over the menu bar's.
#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QKeyEvent;
class QMdiArea;

namespace lumerak {

class WindowKeys : public QObject {
public:
    WindowKeys(QMdiArea *area, QObject *parent = nullptr);
    ~WindowKeys() override;

    // The command of the child window holding focus whose accelerator is the
    // key (Alt + letter), or null.
    QAbstractButton *commandFor(QObject *focus, const QKeyEvent *key) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QMdiArea> m_area;
};

} // namespace lumerak
