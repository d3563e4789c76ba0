/*
 * Reads structure out of four-digit account codes. The first digit is the class, which indexes the
 * name and normal-side tables, and the first zero or blank after it sets the level. headerCodes
 * derives the parent codes by zeroing digits from the right, and postingHeaders and profitRows
 * filter that list. The class tables answer only for classes 1 to 8.
 */
#include "ledger/AccountCode.h"

namespace lumerak {

namespace {
// Slot 0 is padding so that a class number indexes the tables directly; className and normalSide
// reject anything outside 1..8 before indexing.
const char *const kClassNames[] = {"", "ASSET", "LIABILITY", "EQUITY", "INCOMES", "EXPENSES",
                                   "COST OF SALES", "OTHER INCOMES", "OTHER EXPENSES"};
const char kNormalSide[] = {' ', 'D', 'C', 'C', 'C', 'D', 'D', 'C', 'D'};

bool zeroOrBlank(const QString &code, int index)
{
    // A position past the end counts as zero, so a short code such as "41" is level 2.
    return index >= code.size() || code.at(index) == QLatin1Char('0') || code.at(index) == QLatin1Char(' ');
}
} // namespace

bool AccountCode::isValid(const QString &code)
{
    if (code.size() != 4)
        return false;
    for (QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    const int cls = accountClass(code);
    return cls >= 1 && cls <= 8;
}

int AccountCode::accountClass(const QString &code)
{
    if (code.isEmpty() || !code.at(0).isDigit())
        return 0;
    return code.at(0).digitValue();
}

int AccountCode::level(const QString &code)
{
    // "4101": the second character '1' passes and the third is '0', so the level is 2; "1111"
    // reaches 4.
    if (zeroOrBlank(code, 1))
        return 1;
    if (zeroOrBlank(code, 2))
        return 2;
    if (zeroOrBlank(code, 3))
        return 3;
    return 4;
}

QStringList AccountCode::headerCodes(const QString &code)
{
    // For "1110" this gives "1110", "1100", "1000", and the first entry is the code itself.
    return {code.left(3) + QLatin1String("0"), code.left(2) + QLatin1String("00"),
            code.left(1) + QLatin1String("000")};
}

QStringList AccountCode::postingHeaders(const QString &code)
{
    QStringList out;
    for (const QString &h : headerCodes(code))
        if (h != code && !out.contains(h))
            out.append(h);
    return out;
}

QStringList AccountCode::profitRows(const QString &kodeAccLabaBerjalan)
{
    QStringList out;
    // A blank profit account moves no rows, so the list stays empty.
    if (kodeAccLabaBerjalan.trimmed().isEmpty())
        return out;
    for (const QString &h : headerCodes(kodeAccLabaBerjalan))
        if (!out.contains(h))
            out.append(h);
    return out;
}

bool AccountCode::isProfitAccount(const QString &code)
{
    return accountClass(code) > 3;
}

QString AccountCode::className(int accountClass)
{
    if (accountClass < 1 || accountClass > 8)
        return QString();
    return QString::fromLatin1(kClassNames[accountClass]).leftJustified(19, QLatin1Char(' '));
}

QString AccountCode::normalSide(int accountClass)
{
    if (accountClass < 1 || accountClass > 8)
        return QString();
    return QString(QLatin1Char(kNormalSide[accountClass]));
}

QString AccountCode::reportGroup(int accountClass)
{
    if (accountClass < 1)
        return QString();
    if (accountClass <= 3)
        return QStringLiteral("ACTIVA").leftJustified(17, QLatin1Char(' '));
    if (accountClass <= 7)
        return QStringLiteral("PROFIT  AND LOSS ");
    return QStringLiteral("INCOME STATMENT-SUMMARY ");
}

} // namespace lumerak
