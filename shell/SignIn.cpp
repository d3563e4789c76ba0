#include "shell/SignIn.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/PasswordHash.h"
#include "core/Startup.h"
#include "shell/UserStore.h"

namespace lumerak {

QString SignIn::userRefusalText()
{
    return QStringLiteral("Your user id is invalid ") + QLatin1Char('\n')
        + QStringLiteral("Please Enter The Correct user id ...");
}

QString SignIn::passwordRefusalText()
{
    return QStringLiteral("Your Password is Invalid ") + QLatin1Char('\n')
        + QStringLiteral("Please Enter The Correct Password ...");
}

SignIn::Outcome SignIn::press(const QString &userId, const QString &password, const QString &branch)
{
    ++m_presses;
    AppState &st = m_state;

    // The user id goes in as a bound value, trimmed as the user screen stores
    // it, and names its user by the look-up rule (UserStore::storedUserId):
    // case twins without the exact id name no one, so no password is checked.
    const std::optional<QString> id = UserStore::storedUserId(m_db, userId);
    if (!id)
        return m_presses <= 3 ? UserRefused : EndProgram;
    QSqlQuery q = m_db.query(QStringLiteral(
        "SELECT UserID, NoUser, Password, KodePerusahaan, KodeCabang, KodePegawai, UbahHarga, UbahDiscount, CS "
        "FROM T_User WHERE UserID = ?"), {*id});
    if (!q.next())
        return m_presses <= 3 ? UserRefused : EndProgram;

    const QString stored = Db::toText(q.value(2));
    // An empty stored password never matches: such a user cannot sign in until one is set.
    if (stored.isEmpty() || !verifyPassword(password, stored)) {
        if (m_presses > 3)
            return EndProgram;
        st.SesiUserID.clear();
        st.SesiNoUser.clear();
        st.SesiLogin = false;
        return PasswordRefused;
    }

    st.SesiUserID = Db::toText(q.value(0));
    st.SesiNoUser = Db::toText(q.value(1));
    st.SesiKodePerusahaan = Db::toText(q.value(3));
    st.SesiKodeCabang = Db::toText(q.value(4));
    st.SesiKodePegawai = Db::toText(q.value(5));
    st.SesiUbahHarga = Db::toBool(q.value(6));
    st.SesiUbahDiscount = Db::toBool(q.value(7));
    st.SesiCS = Db::toBool(q.value(8));
    if (st.SesiKodePerusahaan.isEmpty())
        st.SesiKodePerusahaan = QStringLiteral("001");
    if (st.SesiKodeCabang.isEmpty())
        st.SesiKodeCabang = QStringLiteral("01");

    if (branch.trimmed().toUpper() != st.SesiKodeCabang.trimmed().toUpper())
        return BranchRefused;

    st.SesiLogin = true;
    // The books as they are now, read as a restart reads them, from its
    // starting values: another workstation may have saved the parameters or
    // closed a month since, and nothing of the previous sign-in stays (the
    // staff name included). A failure is told and the user goes on with what
    // was held.
    Startup::readAtSignIn(m_db, st, Prompter::get());
    takeBranchHeader();
    return SignedIn;
}

void SignIn::takeBranchHeader()
{
    AppState &st = m_state;
    QSqlQuery q = m_db.query(QStringLiteral(
        "SELECT NamaCabang, AlamatCabang1, AlamatCabang2, KotaCabang, NoTelpCabang, FaxCabang, KodePosCabang "
        "FROM Cabang WHERE KodeCabang = ? AND KodePerusahaan = ?"), {st.SesiKodeCabang, st.SesiKodePerusahaan});
    if (!q.next())
        return; // the head office, or a branch without a row: the lines stay as they are
    st.HeaderSlogan = Db::toText(q.value(0));
    st.HeaderAlamat1 = Db::toText(q.value(1));
    st.HeaderAlamat2 = Db::toText(q.value(2));
    st.HeaderKota = Db::toText(q.value(3));
    const QString phone = Db::toText(q.value(4));
    const QString fax = Db::toText(q.value(5));
    st.HeaderPhone = phone.isEmpty() ? QString() : QStringLiteral("Phone. ") + phone;
    st.HeaderFax = fax.isEmpty() ? QString() : QStringLiteral("Fax. ") + fax;
    st.HeaderZip = Db::toText(q.value(6));
}

} // namespace lumerak
