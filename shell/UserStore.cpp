/*
 * Reads and writes the users and their rights through Db. storedUserId is the look-up shared by
 * find, remove and the sign-in: it trims the name, fetches every id equal in any case, and leaves
 * the choice among them to PickBox::indexOfCode, a negative index meaning no user. Rights rows sit
 * in SecurityUser under the user number, in its UserID column, not under the sign-in name. save
 * checks its input in a fixed order and writes the user and all its rights rows in one UnitOfWork;
 * remove deletes the rights rows and then the user in one unit.
 */
#include "shell/UserStore.h"
#include "core/SignInText.h"
#include "core/Db.h"
#include "core/PasswordHash.h"
#include "core/PickBox.h"
#include "core/UnitOfWork.h"

#include <QHash>

namespace lumerak {

QStringList UserStore::idsInAnyCase(Db &db, const QString &userId)
{
    QStringList ids;
    // Sorted by id, so the list order is the same on every call; an empty list means no user in
    // any case.
    QSqlQuery q = db.query(QStringLiteral("SELECT UserID FROM T_User WHERE UPPER(UserID) = UPPER(?) ORDER BY UserID"),
                           {userId.trimmed()});
    while (q.next())
        ids << Db::toText(q.value(0));
    return ids;
}

std::optional<QString> UserStore::storedUserId(Db &db, const QString &userId)
{
    const QString name = userId.trimmed();
    // A blank name is refused before any query.
    if (name.isEmpty())
        return std::nullopt;
    const QStringList ids = idsInAnyCase(db, name);
    const int i = PickBox::indexOfCode(ids, name);
    if (i < 0)
        return std::nullopt;
    return ids.at(i);
}

std::optional<UserStore::User> UserStore::find(const QString &userId)
{
    const std::optional<QString> id = storedUserId(m_db, userId);
    if (!id)
        return std::nullopt;
    // LEFT JOIN: a user whose employee code has no Karyawan row still comes back, with an empty
    // employee name.
    QSqlQuery q = m_db.query(QStringLiteral(
        "SELECT u.UserID, u.NoUser, u.KodePegawai, k.Nama, u.KodeCabang, u.UbahHarga, u.UbahDiscount, u.CS, "
        "u.MaxHari, u.Password, u.KodePerusahaan FROM T_User u LEFT JOIN Karyawan k ON u.KodePegawai = k.Kode "
        "WHERE u.UserID = ?"), {*id});
    if (!q.next())
        return std::nullopt;
    User u;
    u.userId = Db::toText(q.value(0));
    u.noUser = Db::toText(q.value(1));
    u.kodePegawai = Db::toText(q.value(2));
    u.namaPegawai = Db::toText(q.value(3));
    u.kodeCabang = Db::toText(q.value(4));
    u.ubahHarga = Db::toBool(q.value(5));
    u.ubahDiscount = Db::toBool(q.value(6));
    u.cs = Db::toBool(q.value(7));
    // Truncated: a stored 3.9 becomes 3.
    u.maxHari = int(Db::toDouble(q.value(8)));
    u.hasPassword = !Db::toText(q.value(9)).isEmpty();
    const QString company = Db::toText(q.value(10));
    // Releases the result set before the branch query runs.
    q.finish();

    // The branch name: the head office is the company row, the others their Cabang row.
    if (u.kodeCabang == QLatin1String("01") || u.kodeCabang.isEmpty()) {
        u.namaCabang = Db::toText(m_db.scalar(QStringLiteral("SELECT NamaPerusahaan FROM Company ORDER BY ID")));
    } else {
        QSqlQuery b = m_db.query(QStringLiteral(
            "SELECT NamaCabang FROM Cabang WHERE KodeCabang = ? ORDER BY CASE WHEN KodePerusahaan = ? THEN 0 ELSE 1 END"),
            {u.kodeCabang, company});
        if (b.next())
            u.namaCabang = Db::toText(b.value(0));
    }
    return u;
}

QList<UserStore::MenuRight> UserStore::allMenus(bool ticked)
{
    QList<MenuRight> rows;
    QSqlQuery q = m_db.query(QStringLiteral("SELECT MenuID, NamaMenu, Ket FROM MenuList ORDER BY MenuID"));
    while (q.next()) {
        MenuRight r;
        r.menuId = Db::toText(q.value(0));
        r.namaMenu = Db::toText(q.value(1));
        r.ket = Db::toText(q.value(2));
        r.granted = ticked;
        r.rights = ticked ? Rights::all() : Rights::none();
        rows.append(r);
    }
    return rows;
}

QList<UserStore::MenuRight> UserStore::rightsOf(const QString &noUser)
{
    QList<MenuRight> rows = allMenus(false);
    if (noUser.isEmpty())
        return rows;
    // One read of the user's rows rather than one per command.
    QHash<QString, Rights> granted;
    // The UserID column here holds the user number.
    QSqlQuery q = m_db.query(QStringLiteral(
        "SELECT MenuID, View, \"Add\", Edit, Hapus, Print FROM SecurityUser WHERE UserID = ?"), {noUser});
    // Two rows for one menu id leave the last one read; rows for menu ids absent from MenuList are
    // ignored.
    while (q.next())
        granted.insert(Db::toText(q.value(0)),
                       Rights{Db::toBool(q.value(1)), Db::toBool(q.value(2)), Db::toBool(q.value(3)),
                              Db::toBool(q.value(4)), Db::toBool(q.value(5))});
    // Commands without a row keep granted false and no rights from allMenus(false).
    for (MenuRight &r : rows) {
        auto it = granted.constFind(r.menuId);
        if (it != granted.constEnd()) {
            r.granted = true;
            r.rights = *it;
        }
    }
    return rows;
}

QList<UserStore::Choice> UserStore::employees()
{
    QList<Choice> list;
    QSqlQuery q = m_db.query(QStringLiteral("SELECT Kode, Nama, Dept FROM Karyawan ORDER BY Kode"));
    while (q.next())
        list.append({Db::toText(q.value(0)), Db::toText(q.value(1)), Db::toText(q.value(2))});
    return list;
}

QList<UserStore::Choice> UserStore::branches()
{
    QList<Choice> list;
    QSqlQuery c = m_db.query(QStringLiteral("SELECT NamaPerusahaan FROM Company ORDER BY ID"));
    // The head office line comes first even without a Company row, then with an empty name.
    if (c.next())
        list.append({QStringLiteral("01"), Db::toText(c.value(0)), QString()});
    else
        list.append({QStringLiteral("01"), QString(), QString()});
    // Releases the company result before the branch query.
    c.finish();
    QSqlQuery q = m_db.query(QStringLiteral("SELECT KodeCabang, NamaCabang FROM Cabang ORDER BY KodeCabang"));
    while (q.next())
        list.append({Db::toText(q.value(0)), Db::toText(q.value(1)), QString()});
    return list;
}

UserStore::SaveResult UserStore::save(const Entry &entry, const QList<MenuRight> &grid, const QString &kodePerusahaan)
{
    const QString userId = entry.userId.trimmed();
    const QString noUser = entry.noUser.trimmed();
    // Checks run in this order and the first failure is returned: a blank id and a blank number
    // give MissingUserId.
    if (userId.isEmpty())
        return MissingUserId;
    if (!SignInText::fits(userId))
        return UnsignableUserId;
    if (noUser.isEmpty())
        return MissingNumber;

    // The row of this sign-in name, if any, and its present number. A name
    // that differs from another user's only in case is not a new user: the
    // sign-in could not tell the two apart.
    const QStringList twins = idsInAnyCase(m_db, userId);
    // The exact id wins: when it exists, case twins beside it do not stop an update.
    const bool exists = twins.contains(userId);
    if (!exists && !twins.isEmpty())
        return SameIdOtherCase;
    QString oldNumber;
    if (exists)
        oldNumber = Db::toText(m_db.scalar(QStringLiteral("SELECT NoUser FROM T_User WHERE UserID = ?"), {userId}));
    // A user number is the key of the rights and ends per-user document numbers:
    // two users must never share one.
    const QVariant holder = m_db.scalar(QStringLiteral(
        "SELECT UserID FROM T_User WHERE NoUser = ? AND UserID <> ?"), {noUser, userId});
    if (holder.isValid())
        return DuplicateNumber;
    const QString typed = entry.password.trimmed();
    // A blank password on an existing user keeps the stored hash, since the update below leaves
    // Password alone.
    if (!exists && typed.isEmpty())
        return MissingPassword;
    if (!typed.isEmpty() && !SignInText::fits(typed))
        return UnsignablePassword;
    const QString hash = typed.isEmpty() ? QString() : hashPassword(typed);

    const bool written = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        if (exists) {
            // CS is written false and MaxHari 0 on every save, whatever was stored.
            u.exec(QStringLiteral(
                "UPDATE T_User SET NoUser = ?, UbahHarga = ?, UbahDiscount = ?, CS = ?, KodePegawai = ?, "
                "KodePerusahaan = ?, KodeCabang = ?, MaxHari = ? WHERE UserID = ?"),
                {noUser, entry.ubahHarga, entry.ubahDiscount, false, entry.kodePegawai, kodePerusahaan,
                 entry.kodeCabang, 0, userId});
            if (!hash.isEmpty())
                u.exec(QStringLiteral("UPDATE T_User SET Password = ? WHERE UserID = ?"), {hash, userId});
            // A new number takes the rights with it: nothing stays granted under the old one.
            if (oldNumber != noUser)
                u.exec(QStringLiteral("DELETE FROM SecurityUser WHERE UserID = ?"), {oldNumber});
        } else {
            u.exec(QStringLiteral(
                "INSERT INTO T_User (UserID, NoUser, Password, UbahHarga, UbahDiscount, CS, KodePegawai, "
                "KodePerusahaan, KodeCabang, MaxHari) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {userId, noUser, hash, entry.ubahHarga, entry.ubahDiscount, false, entry.kodePegawai,
                 kodePerusahaan, entry.kodeCabang, 0});
        }
        // Clears whatever sits under the new number before writing the grid, so the saved rows are
        // exactly the granted lines.
        u.exec(QStringLiteral("DELETE FROM SecurityUser WHERE UserID = ?"), {noUser});
        for (const MenuRight &r : grid) {
            if (!r.granted)
                continue; // rights ticked on a command that is not selected are not granted
            u.exec(QStringLiteral(
                "INSERT INTO SecurityUser (UserID, MenuID, View, \"Add\", Edit, Hapus, Print) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {noUser, r.menuId, r.rights.view, r.rights.add, r.rights.edit, r.rights.hapus, r.rights.print});
        }
    }, UnitOfWork::Options{});
    // Any failure inside the unit leaves the save reported as NotWritten.
    return written ? Saved : NotWritten;
}

bool UserStore::remove(const QString &userId)
{
    const std::optional<QString> id = storedUserId(m_db, userId);
    if (!id)
        return false;
    const QString storedId = *id;
    // Read before the unit, since the user row is deleted inside it.
    const QString number = Db::toText(m_db.scalar(QStringLiteral("SELECT NoUser FROM T_User WHERE UserID = ?"),
                                                  {storedId}));
    // False both when no user matched and when the unit did not write.
    return UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        u.exec(QStringLiteral("DELETE FROM SecurityUser WHERE UserID = ?"), {number});
        u.exec(QStringLiteral("DELETE FROM T_User WHERE UserID = ?"), {storedId});
    }, UnitOfWork::Options{});
}

} // namespace lumerak
