/*
 * Checks and words the texts a sign-in box takes: fits trims the text and matches it whole against
 * pattern() within maxLength, and rule builds the message in Indonesian or English.
 */
#include "core/SignInText.h"

#include <QRegularExpression>

namespace lumerak::SignInText {

QString pattern()
{
    return QStringLiteral("[A-Za-z0-9. ]*");
}

bool fits(const QString &text)
{
    // Compiled once, and anchored so that the whole text must match.
    static const QRegularExpression allowed(QRegularExpression::anchoredPattern(pattern()));
    const QString t = text.trimmed();
    return !t.isEmpty() && t.size() <= maxLength && allowed.match(t).hasMatch();
}

QString rule(const QString &what, bool indonesian)
{
    if (indonesian)
        return QStringLiteral("%1 hanya boleh berisi huruf (A-Z, a-z), angka (0-9), titik dan spasi, paling banyak %2 "
                              "karakter.").arg(what).arg(maxLength);
    return QStringLiteral("%1 may hold only letters (A-Z, a-z), digits (0-9), the point and the blank, at most %2 "
                          "characters.").arg(what).arg(maxLength);
}

} // namespace lumerak::SignInText
