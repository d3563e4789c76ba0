// Small helpers for the main-window and user-screen tests: users with their
// rights rows, menu captions and the shared state as the start-up leaves it.
#pragma once

#include "core/AppState.h"
#include "core/Db.h"
#include "core/PasswordHash.h"

#include <QMap>
#include <QString>

namespace lumerak::test {

struct Grant {
    bool view = false, add = false, edit = false, hapus = false, print = false;
};

inline void resetState(Db &db)
{
    AppState &st = AppState::instance();
    st.reset();
    st.setStartingValues();
    st.NamaAplikasi = AppState::productName();
    st.Bahasa = QStringLiteral("EN");
    st.PesanHapus = QStringLiteral("Are you sure to delete this record(s)... ?");
    st.PesanSudahAda = QStringLiteral("Record(s) already exits ...");
    st.PesanTidakAda = QStringLiteral("Record(s) not found ...");
    st.PesanIsikan = QStringLiteral("Please enter value of  ");
    st.HeaderNamaPerusahaan = QStringLiteral("PT Maju");
    st.HeaderSlogan = QStringLiteral("Company slogan");
    st.HeaderAlamat1 = QStringLiteral("Jalan Utama 1");
    Q_UNUSED(db)
}

inline void addUser(Db &db, const QString &userId, const QString &noUser, const QString &password,
                    const QString &branch, const QMap<QString, Grant> &grants = {})
{
    db.exec(QStringLiteral("INSERT INTO T_User (UserID, NoUser, Password, KodePerusahaan, KodeCabang, KodePegawai, "
                           "UbahHarga, UbahDiscount, CS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {userId, noUser, hashPassword(password), QStringLiteral("001"), branch,
             QStringLiteral("K01"), true, false, true});
    for (auto it = grants.constBegin(); it != grants.constEnd(); ++it)
        db.exec(QStringLiteral("INSERT INTO SecurityUser (UserID, MenuID, View, \"Add\", Edit, Hapus, Print) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {noUser, it.key(), it->view, it->add, it->edit, it->hapus, it->print});
}

// MenuList with English captions "<id> en" and Indonesian "<id> id" for the given ids.
inline void setMenuList(Db &db, const QStringList &ids)
{
    db.exec(QStringLiteral("DELETE FROM MenuList"));
    for (const QString &id : ids)
        db.exec(QStringLiteral("INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES (?, ?, ?, ?, ?)"),
                {id, id + QStringLiteral(" name"), id + QStringLiteral(" en"), id + QStringLiteral(" id"),
                 id + QStringLiteral(" remark")});
}

inline int count(Db &db, const QString &sql, const QVariantList &values = {})
{
    return db.scalar(sql, values).toInt();
}

} // namespace lumerak::test
