// ChildScreen: what every window opened from the menu has in common — the
// books it works on and its own copy of the rights of the command that opened
// it. A window checks these rights in every handler that changes, deletes or
// prints, so opening another command never widens or narrows what it allows.
// When shown, it draws a shown record's locked fields in the normal colours,
// gives every date box the user's pattern (DatePattern::applyToBoxes) and lets
// Enter press a focused command button; its title bar carries the title its
// command opens it with. A command run through guarded() has its exception
// told in the system's words, and the window stays as it was.
#pragma once

#include "core/Rights.h"
#include "core/ScreenRegistry.h"
#include <QWidget>

#include <functional>

namespace lumerak {

class Db;
class DbError;

class ChildScreen : public QWidget {
    Q_OBJECT
public:
    explicit ChildScreen(const ScreenContext &context, QWidget *parent = nullptr);

    const Rights &rights() const { return m_rights; }
    // The command was chosen again while this window is open: its rights were
    // read anew. The window takes them and refreshes what depends on them.
    void setRights(const Rights &rights);
    QString menuId() const { return m_menuId; }
    QString title() const { return m_title; }

    // Runs a command of the window (or of a part it is built of); a database
    // failure inside it is told (once: a failure already told is not shown
    // again) and leaves the window as it stands.
    static void guarded(const std::function<void()> &command);
    // Enter on a focused command button of the form presses it; every
    // window does this once shown (a form shown on its own calls it).
    static void pressedByEnter(QWidget *form);

protected:
    // The window could not read what it shows: says so and closes the window
    // once the current event is done.
    void failedToLoad(const QString &reason);
    // The same with a first line of the screen's own in place of "Error on database connection ".
    void failedToLoad(const QString &reason, const QString &firstLine);
    // The same for a failure of the database; one the user was told already
    // (a connection given up in its Retry / Cancel box) only closes the window.
    void failedToLoad(const DbError &e, const QString &firstLine = QString());

    Db &db() const { return *m_db; }
    bool hasDb() const { return m_db != nullptr; }
    virtual void rightsChanged() {}
    // Once shown (and loaded), every box of the window keeps its text whole
    // and refuses a NUL (TextLimit::keepAllWhole); each box's own limit is
    // set by the window (TextLimit::fitToColumn, or fit for a search value
    // or an amount). Enter presses the command button that has the focus.
    bool event(QEvent *e) override;

private:
    Db *m_db;
    Rights m_rights;
    QString m_menuId;
    QString m_title;
};

} // namespace lumerak
