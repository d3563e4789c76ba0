// AccessRights: the user's grants from SecurityUser. A row for a user number and
// a menu id grants that command (whatever its five flags say); the flags are the
// rights inside the command's window. The user number is compared as text, so
// "1" and "01" are different users.
//   Rights r = AccessRights::GetHakAkses(db, "01", "T03");
//   QSet<QString> enabled = AccessRights::HakAkses(db, "01");
#pragma once

#include "core/Db.h"
#include "core/Rights.h"
#include <QSet>

namespace lumerak {

class AccessRights {
public:
    // The rights of one command; all false when the user has no row for it.
    // Throws DbError when the rights cannot be read.
    static Rights GetHakAkses(Db &db, const QString &noUser, const QString &menuId);
    // The menu ids the user may open: those with a rights row whose id MenuList knows.
    // Throws DbError.
    static QSet<QString> HakAkses(Db &db, const QString &noUser);
};

} // namespace lumerak
