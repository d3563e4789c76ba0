/*
 * Ties master windows to the document windows that opened them. While the opener runs, open keeps
 * the target in a static slot for each kind. It then attaches the target to the window as a named
 * child object. opener reads that child first and falls back to the slot. Targets are held in
 * QPointer, so a closed opener reads as null.
 */
#include "masterdata/LookUpLink.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace lumerak::LookUpLink {

namespace {

QString linkName(const char *kind)
{
    return QLatin1String(kind) + QStringLiteral("LookUpTarget");
}

// Lives as a child of the master window and names its opener.
class TargetLink : public QObject {
public:
    TargetLink(QWidget *window, const QString &name, QObject *target) : QObject(window), target(target)
    {
        setObjectName(name);
    }
    QPointer<QObject> target;
};

// The opener of each kind while its master window is being opened.
QPointer<QObject> &opening(const char *kind)
{
    static QHash<QString, QPointer<QObject>> openers;
    return openers[QLatin1String(kind)];
}

TargetLink *linkOf(const char *kind, const QWidget *window)
{
    return window ? window->findChild<TargetLink *>(linkName(kind), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

QWidget *open(const char *kind, QObject *target, const std::function<QWidget *()> &opener)
{
    // The previous target is restored afterwards, on a throw as well, so a nested open of the same
    // kind leaves the outer target in place.
    QPointer<QObject> previous = opening(kind);
    opening(kind) = target;
    QWidget *w = nullptr;
    try {
        w = opener ? opener() : nullptr;
    } catch (...) {
        opening(kind) = previous;
        throw;
    }
    opening(kind) = previous;
    if (w)
        attach(kind, w, target);
    return w;
}

void attach(const char *kind, QWidget *window, QObject *target)
{
    if (!window)
        return;
    // An existing link is reused, so attaching twice keeps one link per kind and the later target
    // wins.
    if (TargetLink *link = linkOf(kind, window))
        link->target = target;
    else
        new TargetLink(window, linkName(kind), target);
}

QObject *opener(const char *kind, const QWidget *window)
{
    if (TargetLink *link = linkOf(kind, window))
        return link->target;
    return opening(kind);
}

} // namespace lumerak::LookUpLink
