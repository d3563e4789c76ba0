// SignInText: what the sign-in window's user id and password boxes take —
// letters, digits, the point and the blank, at most 20 characters. Anything
// that sets a user id or password (the user screen's store, the books'
// initialiser, the first start) takes only such texts, naming the characters
// allowed, so the user can type them when signing in.
//   SignInText::fits("ADMIN.01")  -> true
//   SignInText::fits("adm#1")     -> false (rule() says what is allowed)
#pragma once

#include <QString>

namespace lumerak::SignInText {

// The characters a sign-in box takes, as a regular expression of the whole text.
QString pattern();
// Characters a sign-in box holds at the most.
constexpr int maxLength = 20;
// Not blank, only allowed characters, at most maxLength (outer blanks aside,
// as the sign-in and the user screen drop them).
bool fits(const QString &text);
// "<what> may hold only letters (A-Z, a-z), digits (0-9), the point and the blank, at most 20 characters."
QString rule(const QString &what, bool indonesian = false);

} // namespace lumerak::SignInText
