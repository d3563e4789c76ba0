// Small helpers for the main-window and user-screen tests: users with their
// rights rows, menu captions, the shared state as the start-up leaves it, an
// invoice and an order with a balance to pay, the program's own questions.
#pragma once

#include "core/AppState.h"
#include "core/Db.h"
#include "core/PasswordHash.h"
#include "core/Prompter.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <memory>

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

// One global parameter (a GlobalKons row) as the books hold it; a sign-in reads it.
inline void setParameter(Db &db, const QString &noUrut, const QString &kode)
{
    db.exec(QStringLiteral("UPDATE GlobalKons SET Kode = ? WHERE NoUrut = ?"), {kode, noUrut});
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

// An invoice I9 (500) and a sales order S9 (800) of customer C01 dated `day`,
// nothing paid: the Paid of each window opens its receipt dialog.
inline void storeOpenDocuments(Db &db, const QDate &day)
{
    db.exec(QStringLiteral("INSERT INTO Invoice (NoInvoice, TglInvoice, JamTglInvoice, TglOrder, KodeCus, Ket, Bruto, "
                           "Disc, Netto, PPN, Expres, Total, Bayar, Saldo, TypeTaxJual, KodeSales, PAID, QC, TAKE, "
                           "EXPRESS, CANCELED, BILL, COD, KodePerusahaan, KodeCabang) "
                           "VALUES ('I9', ?, ?, ?, 'C01', 'stored', 500, 0, 500, 0, 0, 500, 0, 500, 2, 'E01', FALSE, "
                           "FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, '001', '01')"),
            {day, QDateTime(day, QTime(9, 30)), day});
    db.exec(QStringLiteral("INSERT INTO SalesOrder (NoSO, TglSO, KodeCus, TypeTaxJual, Ket, Bruto, Netto, PPN, Disc, "
                           "Total, Bayar, Expres, Saldo, KodeSales, BILL, QC, PAID, TAKE, CANCELED, EXPRESS, "
                           "KodePerusahaan, KodeCabang) VALUES ('S9', ?, 'C01', 2, 'stored', 800, 800, 0, 0, 800, 0, 0, "
                           "800, 'E01', FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, '001', '01')"),
            {day});
}

// The program's own message boxes for the lifetime of the object.
struct RealQuestions {
    std::shared_ptr<Prompter> previous = Prompter::install(std::make_shared<MessageBoxPrompter>());
    ~RealQuestions() { Prompter::install(previous); }
};

inline int count(Db &db, const QString &sql, const QVariantList &values = {})
{
    return db.scalar(sql, values).toInt();
}

} // namespace lumerak::test
