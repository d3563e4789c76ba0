#include "shell/WindowKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>

namespace lumerak {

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

QAbstractButton *WindowKeys::commandFor(QObject *focus, const QKeyEvent *key) const
{
    if (!m_area || !key || key->modifiers() != Qt::AltModifier)
        return nullptr;
    auto *w = qobject_cast<QWidget *>(focus);
    QMdiSubWindow *sub = nullptr;
    for (QWidget *p = w; p && !sub; p = p->parentWidget())
        sub = qobject_cast<QMdiSubWindow *>(p);
    if (!sub || sub->mdiArea() != m_area)
        return nullptr;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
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
    return other;
}

bool WindowKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (QAbstractButton *b = commandFor(watched, key)) {
            if (event->type() == QEvent::ShortcutOverride) {
                // Keeps the key from the menu bar: it comes to the window as a key press.
                event->accept();
                return true;
            }
            b->click();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace lumerak
