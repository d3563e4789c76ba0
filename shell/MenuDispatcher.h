// MenuDispatcher: what each menu command opens. A command with a menu id first
// reads the signed-in user's rights for it, then opens its window (one window
// per screen) as a child window with its title band; the window keeps those
// rights for as long as it is open. Screens not yet in the program open a plain
// window naming the command. Company, branch, backup, data-source setup and the
// closing open without reading rights; those setup screens of the core live in
// shell/ because they print through the report module, their data classes in
// core/.
#pragma once

#include "core/Rights.h"
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QMdiArea;
class QWidget;

namespace lumerak {

class Db;

class MenuDispatcher : public QObject {
    Q_OBJECT
public:
    struct Row {
        QString menuId;
        QString windowClass;
        QString title; // passed in English whatever the language
    };
    // The dispatch table, in the order the ids are compared.
    static const QList<Row> &table();
    static const Row *find(const QString &menuId);

    MenuDispatcher(Db &db, QMdiArea *area, QObject *parent = nullptr);
    ~MenuDispatcher() override;

    // Reads the rights of the command, then opens or brings forward its window.
    // False when nothing opened (unknown id, or the rights could not be read).
    // A title of the caller's own replaces the command's band title on a window that opens now.
    bool OpenMenu(const QString &menuId, const QString &title = QString());
    // The commands that open their window without reading rights: T14,
    // mnuUtilCompany, mnuUtilBranch, mnuUtilBackup, mnuUtilDbConn.
    bool OpenDirect(const QString &controlName);

    // The open window of a screen class, or null.
    QWidget *openWindow(const QString &windowClass) const;
    // Closes every child window (log off).
    void closeAll();

private:
    static MenuDispatcher *&current();
    QWidget *create(const QString &key, const QString &windowClass, const QString &menuId,
                    const QString &title, const Rights &rights);

    Db &m_db;
    QMdiArea *m_area;
    QHash<QString, QPointer<QWidget>> m_windows; // by window class
};

} // namespace lumerak
