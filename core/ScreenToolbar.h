// ScreenToolbar: the row of command buttons of a master or document screen —
// New, Edit, Delete, Find, Print, Exit in browse state, only Save and Cancel
// (in the places of New and Edit) while a record is being keyed. A screen says
// which commands it has (toolbarCommands); a command the screen does not have
// is not shown, one the window's own rights deny stays in its place as a grey
// caption without its picture and does nothing. A command standing in
// another's place (Packaging, Delivery in New's) takes its own picture with
// setPicture; one the document shown rules out is greyed the same way
// (greyOut) until the next ShowButtons.
#pragma once

#include "core/Rights.h"
#include <QIcon>
#include <QWidget>
#include <functional>

class QToolButton;
class QHBoxLayout;

namespace lumerak {

class ScreenToolbar : public QWidget {
    Q_OBJECT
public:
    enum Command { New, Edit, Delete, Find, Print, Exit, Save, Cancel };
    Q_ENUM(Command)

    explicit ScreenToolbar(QWidget *parent = nullptr);

    // Browse state: New/Edit/Delete/Find/Print usable by the rights (grey
    // without their picture otherwise) among the screen's `commands`, Exit
    // always, Save and Cancel hidden.
    void ShowButtons(const Rights &rights, const Rights &commands = Rights::all());
    // Entry state: only Save and Cancel.
    void Hidebuttons();
    bool inEntryState() const { return m_entry; }
    // A command the screen does not have: never shown.
    void setUnused(Command c);
    // A command that stands for another one of the screen's own (Packaging in
    // New's place ...) shows that command's picture.
    void setPicture(Command c, const QString &iconFile);

    QToolButton *button(Command c) const { return m_buttons[c]; }
    // A browse command the document on screen rules out (nothing left to
    // deliver): grey without its picture, as if the rights denied it, until the
    // next ShowButtons.
    void greyOut(Command c);

    // A command of a screen's own (Paid, Letter, a document's Cancel ...): shown in
    // browse state when shownWhen(rights) holds, hidden in entry state.
    // With usableWhen, a shown command the rights deny stays as a grey caption
    // without its picture.
    QToolButton *addExtra(const QString &objectName, const QString &caption, const QString &iconFile,
                          std::function<bool(const Rights &)> shownWhen,
                          std::function<bool(const Rights &)> usableWhen = {});

signals:
    void command(lumerak::ScreenToolbar::Command c);
    void extraCommand(const QString &objectName);

private:
    QToolButton *make(const QString &objectName, const QString &caption, const QString &tip,
                      const QString &iconFile);
    static void colour(QToolButton *b, bool usable);

    QHBoxLayout *m_layout;
    QToolButton *m_buttons[8] = {};
    QIcon m_pictures[8];
    struct Extra {
        QToolButton *button;
        std::function<bool(const Rights &)> shownWhen;
        std::function<bool(const Rights &)> usableWhen;
        QIcon picture;
    };
    QList<Extra> m_extras;
    bool m_entry = false;
    bool m_unused[8] = {};
};

} // namespace lumerak
