// ScreenRegistry: which window a menu command opens. Each screen adds itself
// with one line in its own file, so the main window learns of a new screen
// without being changed; the registrations are static initialisers of the
// shared library liblumerak, run when it is loaded, whatever the program or
// test that links it:
//   LUMERAK_REGISTER_SCREEN("F07", [](const ScreenContext &c) { return new fDept(c); });
// Keys are the menu ids ("F01" .. "S07") and, for the commands without one,
// the command's control name ("mnuUtilCompany", "mnuUtilBranch", "mnuUtilBackup",
// "mnuUtilDbConn"; T14 is keyed "T14" too). openMenu(menuId, title) opens a
// command's window with a band title of the caller's own (the purchase
// windows' "Supplier"); the dispatcher still reads the user's own rights.
#pragma once

#include "core/Rights.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace lumerak {

class Db;

// What a window gets when its command opens it: the books, its own copy of the
// user's rights for the command, and the command that opened it.
struct ScreenContext {
    Db *db = nullptr;
    Rights rights;
    QString menuId;
    QString title;
};

using ScreenFactory = std::function<QWidget *(const ScreenContext &)>;

class ScreenRegistry {
public:
    // Registers (or replaces) the window of a command. Returns true so it can
    // initialise a static in the screen's own source file.
    static bool add(const QString &key, ScreenFactory factory);
    static bool has(const QString &key);
    // Every registered key, sorted (the tests walk every window).
    static QStringList keys();
    // Null when no screen has been registered for the key.
    static ScreenFactory find(const QString &key);
    static void remove(const QString &key); // tests put the registry back as it was

    // Opening a command's window from another window, as the menu would (its
    // rights read for the signed-in user). The main window's dispatcher installs
    // the opener; openMenu returns the window, or null when nothing opened.
    using MenuOpener = std::function<QWidget *(const QString &menuId)>;
    static void setMenuOpener(MenuOpener opener);
    static QWidget *openMenu(const QString &menuId);
    // The same with a band title of the caller's own (the purchase order opens
    // the vendor window as "Supplier"); the opener reads it with requestedTitle().
    static QWidget *openMenu(const QString &menuId, const QString &title);
    // The title asked for by the openMenu running now; empty for the command's own.
    static QString requestedTitle();

private:
    static QHash<QString, ScreenFactory> &table();
    static MenuOpener &opener();
};

} // namespace lumerak

#define LUMERAK_REGISTER_SCREEN_CAT2(a, b) a##b
#define LUMERAK_REGISTER_SCREEN_CAT(a, b) LUMERAK_REGISTER_SCREEN_CAT2(a, b)
// One line in a screen's .cpp file registers it (the library is linked whole,
// so the registration runs at start).
#define LUMERAK_REGISTER_SCREEN(key, factory)                                                  \
    namespace {                                                                                \
    const bool LUMERAK_REGISTER_SCREEN_CAT(lumerakScreenRegistered_, __LINE__) =               \
        ::lumerak::ScreenRegistry::add(QStringLiteral(key), factory);                         \
    }
