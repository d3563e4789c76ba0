/*
 * Reads a user's command rights from SecurityUser through the shared Db: either the five flags of
 * one command or the set of menu ids the user holds a row for.
 */
#include "core/AccessRights.h"

namespace lumerak {

Rights AccessRights::GetHakAkses(Db &db, const QString &noUser, const QString &menuId)
{
    QSqlQuery q = db.query(QStringLiteral(
        "SELECT View, \"Add\", Edit, Hapus, Print FROM SecurityUser WHERE UserID = ? AND MenuID = ?"),
        {noUser, menuId});
    Rights r;
    // Only the first matching row is read; with none, every flag keeps its default.
    if (q.next()) {
        r.view = Db::toBool(q.value(0));
        r.add = Db::toBool(q.value(1));
        r.edit = Db::toBool(q.value(2));
        r.hapus = Db::toBool(q.value(3));
        r.print = Db::toBool(q.value(4));
    }
    return r;
}

QSet<QString> AccessRights::HakAkses(Db &db, const QString &noUser)
{
    QSqlQuery q = db.query(QStringLiteral(
        "SELECT a.MenuID FROM SecurityUser a INNER JOIN MenuList b ON a.MenuID = b.MenuID "
        "WHERE a.UserID = ? ORDER BY a.MenuID"), {noUser});
    QSet<QString> granted;
    // Ids are trimmed before they go into the set, so a padded stored id and its plain form are
    // one entry.
    while (q.next())
        granted.insert(Db::toText(q.value(0)).trimmed());
    return granted;
}

} // namespace lumerak
