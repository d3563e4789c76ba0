// UserStore: the people who may sign in (T_User) and, per user number, the
// menu commands each may open with the rights inside them (SecurityUser).
// A save writes the user and the whole set of rights rows in one unit of work;
// the user number belongs to one user only, and a user's rights rows always sit
// under the number the user has now. Passwords are kept only as salted hashes.
//   UserStore store(db);
//   store.save(user, rows, "001");   // Saved, DuplicateNumber, ...
#pragma once

#include "core/Rights.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace lumerak {

class Db;

class UserStore {
public:
    struct User {
        QString userId;   // sign-in name
        QString noUser;   // user number, up to two characters
        QString kodePegawai;
        QString namaPegawai;
        QString kodeCabang;
        QString namaCabang;
        bool ubahHarga = false;
        bool ubahDiscount = false;
        bool cs = false;
        int maxHari = 0;
        bool hasPassword = false; // the hash itself never leaves the store
    };
    // One line of the rights grid: a MenuList command, whether it is granted, and the rights inside it.
    struct MenuRight {
        QString menuId;
        QString namaMenu;
        QString ket;
        bool granted = false;
        Rights rights;
    };
    struct Choice {
        QString code;
        QString name;
        QString extra; // the employee's department
    };
    // What is saved: the fields of the screen and the password as typed (blank keeps the stored one).
    struct Entry {
        QString userId;
        QString noUser;
        QString password;
        QString kodePegawai;
        QString kodeCabang;
        bool ubahHarga = false;
        bool ubahDiscount = false;
    };
    // UnsignableUserId / UnsignablePassword: a text the sign-in boxes would not
    // take (SignInText), so the user could never sign in with it.
    enum SaveResult {
        Saved,
        DuplicateNumber,
        MissingUserId,
        MissingNumber,
        MissingPassword,
        NotWritten,
        UnsignableUserId,
        UnsignablePassword,
        SameIdOtherCase, // a new user id differing from another user's only in case
    };

    explicit UserStore(Db &db) : m_db(db) {}

    // The stored id a typed sign-in name names, by the look-up rule: the
    // exact id (blanks around aside) first, else the one id matching in any
    // case; none for case twins without the exact id, or no match.
    static std::optional<QString> storedUserId(Db &db, const QString &userId);
    // The user of a sign-in name by that rule, or nothing.
    std::optional<User> find(const QString &userId);
    // Every MenuList command in menu-id order with the user number's grants,
    // found by equality on the number. With an empty number nothing is granted.
    QList<MenuRight> rightsOf(const QString &noUser);
    // Every MenuList command, every right ticked (the grid of a screen just opened).
    QList<MenuRight> allMenus(bool ticked);
    QList<Choice> employees();
    QList<Choice> branches(); // the head office "01" with the company name, then every branch

    // Writes the user and the granted rows in one unit of work: the user of
    // exactly that id, else a new one. A new id differing from an existing one
    // only in case is refused (SameIdOtherCase). The number must not belong to
    // another user; a new user needs a password. When the user's
    // number changes, the rights rows of the old number go with it.
    SaveResult save(const Entry &entry, const QList<MenuRight> &grid, const QString &kodePerusahaan);
    // Removes the user the sign-in name names (find's rule) and that user's
    // rights rows; false when nothing was removed.
    bool remove(const QString &userId);

private:
    static QStringList idsInAnyCase(Db &db, const QString &userId);

    Db &m_db;
};

} // namespace lumerak
