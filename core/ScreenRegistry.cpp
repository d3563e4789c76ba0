/*
 * Keeps one process-wide table from command key to window factory and one menu opener, each held
 * in a function-local static. Registration replaces any earlier factory for the same key, and
 * keys() returns them sorted. openMenu with a title stores that title where the opener can read it
 * through requestedTitle() while the opener runs, and then puts back the title that was there
 * before.
 */
#include "core/ScreenRegistry.h"

namespace lumerak {

QHash<QString, ScreenFactory> &ScreenRegistry::table()
{
    // Built on first use, so registrations from any library's static
    // initialisers find it ready whatever order the libraries start in.
    static QHash<QString, ScreenFactory> t;
    return t;
}

bool ScreenRegistry::add(const QString &key, ScreenFactory factory)
{
    // QHash::insert overwrites, so registering a key twice keeps only the later factory.
    table().insert(key, std::move(factory));
    return true;
}

bool ScreenRegistry::has(const QString &key)
{
    return table().contains(key);
}

QStringList ScreenRegistry::keys()
{
    QStringList out = table().keys();
    out.sort();
    return out;
}

ScreenFactory ScreenRegistry::find(const QString &key)
{
    // An unknown key yields an empty std::function, which callers must test before calling.
    return table().value(key);
}

void ScreenRegistry::remove(const QString &key)
{
    table().remove(key);
}

ScreenRegistry::MenuOpener &ScreenRegistry::opener()
{
    static MenuOpener o;
    return o;
}

void ScreenRegistry::setMenuOpener(MenuOpener opener)
{
    ScreenRegistry::opener() = std::move(opener);
}

QWidget *ScreenRegistry::openMenu(const QString &menuId)
{
    // Before the dispatcher installs an opener, every openMenu returns null.
    return opener() ? opener()(menuId) : nullptr;
}

namespace {
QString &titleAsked()
{
    static QString t;
    return t;
}
} // namespace

QWidget *ScreenRegistry::openMenu(const QString &menuId, const QString &title)
{
    // Saving the earlier title lets a nested openMenu call made by the opener restore the outer
    // caller's title rather than clear it.
    const QString previous = titleAsked();
    titleAsked() = title;
    QWidget *w = nullptr;
    try {
        w = openMenu(menuId);
    } catch (...) {
        titleAsked() = previous;
        throw;
    }
    titleAsked() = previous;
    return w;
}

QString ScreenRegistry::requestedTitle()
{
    return titleAsked();
}

} // namespace lumerak
