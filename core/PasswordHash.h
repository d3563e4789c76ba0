// Passwords of the people who sign in, kept as salted slow hashes (Argon2id):
// the books never hold a password itself. The sign-in compares passwords
// without surrounding blanks and without regard to case, so both functions
// work on the password trimmed and in upper case.
//   T_User.Password = hashPassword("secret");
//   verifyPassword(" Secret ", stored) == true
#pragma once

#include <QString>

namespace lumerak {

// A new hash of the password (a fresh salt each time): a text of about 100
// characters that starts with "$argon2id$". Empty when hashing failed.
QString hashPassword(const QString &plain);

// Whether the password matches a stored hash; false for an empty or malformed one.
bool verifyPassword(const QString &plain, const QString &stored);

// Test programs make hundreds of throw-away databases, each with an
// administrator; they switch to the cheapest hashing cost to stay fast. The
// program itself never calls this. A stored hash names its own cost, so
// verifyPassword reads either kind.
void useCheapPasswordHashingForTests();

} // namespace lumerak
