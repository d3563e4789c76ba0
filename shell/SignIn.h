// SignIn: the front door. A user gives a user id, a password and a branch code;
// the password is checked against the stored hash and the branch against the
// user's own. Every press of OK counts for the whole run: from the fourth press
// on, an unknown user id or a wrong password ends the program. A branch that
// does not match is only refused. A user signed in reads again what the start
// reads from the books (Startup::readFromBooks: the company's header lines, the
// parameters, messages and lists), then the branch's header lines over the
// company's.
//   SignIn s(db);
//   if (s.press("ADMIN", "secret", "01") == SignIn::SignedIn) ...
#pragma once

#include <QString>

namespace lumerak {

class Db;

class SignIn {
public:
    enum Outcome { SignedIn, UserRefused, PasswordRefused, BranchRefused, EndProgram };

    explicit SignIn(Db &db) : m_db(db) {}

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
    int m_presses = 0; // never set back, not even by a log off
};

} // namespace lumerak
