#include "core/WheelGuard.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QWheelEvent>
#include <QWidget>

namespace lumerak {

namespace {

// A box whose value the wheel turns.
bool isGuarded(const QObject *o)
{
    return qobject_cast<const QComboBox *>(o) || qobject_cast<const QAbstractSpinBox *>(o);
}

// The box the watched widget is or belongs to (the line edit inside a
// combo or spin box); null for any other widget.
QWidget *boxOf(QObject *o)
{
    if (isGuarded(o))
        return static_cast<QWidget *>(o);
    if (o && o->isWidgetType() && isGuarded(o->parent()))
        return static_cast<QWidget *>(o->parent());
    return nullptr;
}

void noWheelFocus(QWidget *box)
{
    if (box->focusPolicy() == Qt::WheelFocus)
        box->setFocusPolicy(Qt::StrongFocus);
}

class Filter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
            if (isGuarded(watched))
                noWheelFocus(static_cast<QWidget *>(watched));
            break;
        case QEvent::Wheel:
            if (QWidget *box = boxOf(watched); box && !box->hasFocus()) {
                // Not the box's: the window around it scrolls (the child
                // window's scroll area), and the box stays as it was.
                for (QWidget *w = box->parentWidget(); w; w = w->parentWidget())
                    if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
                        QCoreApplication::sendEvent(area->viewport(), event);
                        return true;
                    }
                event->ignore();
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void WheelGuard::install()
{
    static QObject *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new Filter(qApp);
    qApp->installEventFilter(filter);
}

void WheelGuard::guardBoxesOf(QWidget *window)
{
    if (!window)
        return;
    for (QComboBox *box : window->findChildren<QComboBox *>())
        noWheelFocus(box);
    for (QAbstractSpinBox *box : window->findChildren<QAbstractSpinBox *>())
        noWheelFocus(box);
}

} // namespace lumerak
