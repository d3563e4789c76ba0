// MainMenu: the main window's whole command structure — File (master data),
// Sales, Purchases, Costing, Accounting (only with the general ledger),
// Reporting, Utility, Help and Log Off. The 48 commands that carry a menu id
// ("F01" .. "S07") have it as their object name; their captions come from
// MenuList in English or Indonesian, and they are enabled only for the
// commands the signed-in user has a rights row for.
#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

class QAction;
class QMenu;
class QMenuBar;

namespace lumerak {

class Db;

class MainMenu : public QObject {
    Q_OBJECT
public:
    MainMenu(QMenuBar *bar, QObject *parent = nullptr);

    // The 48 menu ids, in the order the captions are set.
    static const QStringList &menuIds();
    // The commands shown only when the general ledger is in use.
    static const QStringList &ledgerOnlyIds();

    // The entry of an id or a control name ("F01", "L01", "mnuUtilBranch", "mnuLogOf", "mExit" ...).
    QAction *action(const QString &name) const { return m_actions.value(name); }
    QMenu *menu(const QString &name) const { return m_menus.value(name); }

    // Captions in the language: the literal pairs, then MenuList's EN or ID column.
    // Throws DbError when MenuList cannot be read (the literal captions are set first).
    void NamaMenu(Db &db, const QString &bahasa);
    // Enables exactly the commands in granted; the others with an id are disabled.
    void HakAkses(const QSet<QString> &granted);
    // Signed-in menus (true) or only Help (false); ledger decides the Accounting
    // menu and the ledger-only commands.
    void showSignedIn(bool signedIn, bool ledger);

signals:
    // A command with a menu id or a control name was chosen.
    void chosen(const QString &name);

private:
    QMenu *addMenu(QMenuBar *bar, const QString &name, const QString &caption);
    QMenu *addSubMenu(QMenu *parent, const QString &name, const QString &caption);
    QAction *addCommand(QMenu *menu, const QString &name, const QString &caption);

    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
    QAction *m_logOff = nullptr;
};

} // namespace lumerak
