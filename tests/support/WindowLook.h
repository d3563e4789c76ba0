// A window as a user sees it on a laptop: laid out at 1366 x 768, every
// shown box, label and button inside the window (none cut off at the right
// or bottom edge, none of no size), and, with LUMERAK_SHOTS set to a folder,
// saved there as a picture.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

namespace lumerak::test {

inline void layOutAtLaptopSize(QWidget *w)
{
    w->resize(1366, 768);
    w->show();
    QApplication::processEvents();
}

// The shown boxes, labels and buttons that lie partly outside the window or
// have no room, and the window itself when it grew beyond the screen's
// 1366 x 768; empty when every one fits.
inline QStringList cutOff(QWidget *w)
{
    QStringList out;
    if (w->width() > 1366 || w->height() > 768)
        out << QStringLiteral("window %1 x %2").arg(w->width()).arg(w->height());
    const QRect window = w->rect();
    for (QWidget *c : w->findChildren<QWidget *>()) {
        if (!c->isVisibleTo(w) || c->objectName().isEmpty())
            continue;
        if (!qobject_cast<QLineEdit *>(c) && !qobject_cast<QLabel *>(c) && !qobject_cast<QAbstractButton *>(c)
            && !qobject_cast<QComboBox *>(c))
            continue;
        const QRect r(c->mapTo(w, QPoint(0, 0)), c->size());
        if (!window.contains(r) || r.width() < 4 || r.height() < 4)
            out << c->objectName();
    }
    return out;
}

inline void saveShot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("LUMERAK_SHOTS");
    if (!dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace lumerak::test
