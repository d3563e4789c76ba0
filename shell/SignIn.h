// SignIn: the front door. A user gives a user id, a password and a branch code;
// the user id names its user by the look-up rule (the exact id, else the one
// user matching in any case; case twins name no one), the password is checked
// against the stored hash and the branch against the user's own. Every press
// of OK counts for the whole run: from the fourth press on, an unknown user id
// or a wrong password ends the program. A branch that
// does not match is only refused. A user signed in reads again what the start
// reads from the books, from the start's own starting values
// (Startup::readAtSignIn: the company's header lines, the parameters, messages
// and lists; no staff name), then the branch's header lines over the company's.
//   SignIn s(db);
//   if (s.press("ADMIN", "secret", "01") == SignIn::SignedIn) ...
#pragma once

#include "core/AppState.h"

#include <QString>

namespace lumerak {

class SignIn {
public:
    enum Outcome { SignedIn, UserRefused, PasswordRefused, BranchRefused, EndProgram };

    explicit SignIn(Db &db, AppState &state = AppState::instance()) : m_db(db), m_state(state) {}

    // One press of OK: fills the signed-in state and, when the branch matches,
    // reads the parameters again and takes the report-header lines from the
    // branch's Cabang row. Throws DbError when the user cannot be read.
    Outcome press(const QString &userId, const QString &password, const QString &branch);
    int presses() const { return m_presses; }

    static QString refusalTitle() { return QStringLiteral("Access Denied "); }
    static QString userRefusalText();
    static QString passwordRefusalText();

private:
    void takeBranchHeader();

    Db &m_db;
    AppState &m_state;
    int m_presses = 0; // never set back, not even by a log off
};

} // namespace lumerak
