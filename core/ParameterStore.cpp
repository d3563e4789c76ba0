/*
 * Edits the GlobalKons parameter rows: reading them, sorting each row into a Kind by the leading
 * number of its NoUrut text, and converting between the stored code and the text the value box
 * shows. kindOf drives shownValue, normalise and save. choiceCode is the one test of a typed
 * choice, used by normalise to rewrite the box and by save to decide what is stored. save only
 * issues an UPDATE on the given number, inside a UnitOfWork, so it never adds a row.
 */
#include "ParameterStore.h"

#include "core/AppState.h"
#include "core/TypedNumber.h"

#include <QRegularExpression>

namespace lumerak {

namespace {

// The number a text starts with, the way the parameter screen reads IDs and
// switch values ("03" -> 3, "Yes" -> 0, " 12abc" -> 12).
double leadingNumber(const QString &text)
{
    // A decimal point needs a digit after it, so "12." reads as 12 and "-.5" as -0.5. Text with no
    // leading number reads as 0.
    static const QRegularExpression re(QStringLiteral("^\\s*[-+]?\\d*\\.?\\d+"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

// The tolerance lets a parsed 11.0000000001 still count as 11.
bool isWhole(double v, int n) { return qAbs(v - n) < 1e-9; }

// The word after a choice's digit ("1 - Average" -> "Average").
QString choiceWord(ParameterStore::Kind kind, int digit)
{
    // Digit 1 picks the first choice. A choice with no '-' gives its whole text, because indexOf's
    // -1 plus one is 0.
    const QStringList list = ParameterStore::choices(kind);
    const QString choice = list.value(digit - 1);
    return choice.mid(choice.indexOf(QLatin1Char('-')) + 1).trimmed();
}

// A figure as the loader reads it back: the decimal point, no grouping, no exponent.
QString plainFigure(double value)
{
    // Six decimals, then trailing zeros and a bare point dropped: 12.5 gives "12.5" and 10 gives
    // "10". A tiny negative such as -0.0000001 becomes "-0", then "0". QString::number always
    // writes '.' as the decimal point.
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace

QList<ParameterStore::Row> ParameterStore::all()
{
    QList<Row> rows;
    auto q = m_db.query(QStringLiteral("SELECT NoUrut, Keterangan, Kode FROM GlobalKons ORDER BY NoUrut"));
    while (q.next())
        rows.append({Db::toText(q.value(0)), Db::toText(q.value(1)), Db::toText(q.value(2))});
    return rows;
}

std::optional<ParameterStore::Row> ParameterStore::find(const QString &noUrut)
{
    auto q = m_db.query(QStringLiteral("SELECT NoUrut, Keterangan, Kode FROM GlobalKons WHERE NoUrut = ?"), {noUrut});
    if (!q.next())
        return std::nullopt;
    return Row{Db::toText(q.value(0)), Db::toText(q.value(1)), Db::toText(q.value(2))};
}

QStringList ParameterStore::accountChoices()
{
    QStringList out;
    // Only accounts marked Detail are offered.
    auto q = m_db.query(QStringLiteral("SELECT KodeAcc, NamaAcc FROM AccountTab WHERE Detail = ? ORDER BY KodeAcc"), {true});
    while (q.next())
        out << Db::toText(q.value(0)) + QStringLiteral(" | ") + Db::toText(q.value(1));
    return out;
}

QString ParameterStore::describeAccount(const QString &text)
{
    auto q = m_db.query(QStringLiteral("SELECT KodeAcc, NamaAcc FROM AccountTab WHERE KodeAcc = ?"), {text});
    if (q.next())
        return Db::toText(q.value(0)) + QStringLiteral(" | ") + Db::toText(q.value(1));
    // An unknown code, such as "9999", is shown as typed.
    return text;
}

ParameterStore::Kind ParameterStore::kindOf(const QString &noUrut)
{
    const double n = leadingNumber(noUrut);
    // Any text below 10 counts as an account, including one with no leading number (read as 0).
    // Numbers with no case below, such as 13, 14 or 10.5, are FreeValue.
    if (n < 10)
        return Account;
    if (isWhole(n, 10))
        return Period;
    if (isWhole(n, 11) || isWhole(n, 12))
        return Switch;
    if (isWhole(n, 16))
        return CostingMethod;
    if (isWhole(n, 17))
        return Language;
    if (isWhole(n, 20) || isWhole(n, 21))
        return TaxMode;
    if (isWhole(n, 15) || isWhole(n, 18) || isWhole(n, 23))
        return Figure;
    return FreeValue;
}

QStringList ParameterStore::choices(Kind kind)
{
    switch (kind) {
    case Switch: return {QStringLiteral("Yes"), QStringLiteral("No")};
    case CostingMethod: return {QStringLiteral("1 - Average"), QStringLiteral("2 - FIFO")};
    case Language: return {QStringLiteral("EN"), QStringLiteral("ID")};
    case TaxMode: return {QStringLiteral("1 - Included"), QStringLiteral("2 - Excluded")};
    default: return {};
    }
}

QString ParameterStore::shownValue(Kind kind, const QString &stored)
{
    const double v = leadingNumber(stored);
    switch (kind) {
    // An empty stored value reads as 0 and shows "No". Any value other than 0 or 1 shows an empty
    // text.
    case Switch:
        if (isWhole(v, 1))
            return QStringLiteral("Yes");
        if (isWhole(v, 0))
            return QStringLiteral("No");
        return QString();
    case CostingMethod:
        // A known digit gets its word appended ("2" gives "2 - FIFO"). Any other value, such as
        // "3", shows unchanged.
        if (isWhole(v, 1) && !stored.trimmed().isEmpty())
            return stored + QStringLiteral(" - Average");
        if (isWhole(v, 2))
            return stored + QStringLiteral(" - FIFO");
        return stored;
    case TaxMode:
        if (isWhole(v, 1) && !stored.trimmed().isEmpty())
            return stored + QStringLiteral(" - Included");
        if (isWhole(v, 2))
            return stored + QStringLiteral(" - Excluded");
        return stored;
    default: return stored;
    }
}

std::optional<QString> ParameterStore::choiceCode(Kind kind, const QString &typed)
{
    // Comparison is after trimming. A switch takes exactly "1", "0", "Yes" or "No" in any case, so
    // "01" is refused.
    const QString t = typed.trimmed();
    if (kind == Switch) {
        if (t == u"1" || t.compare(u"Yes", Qt::CaseInsensitive) == 0)
            return QStringLiteral("1");
        if (t == u"0" || t.compare(u"No", Qt::CaseInsensitive) == 0)
            return QStringLiteral("0");
        return std::nullopt;
    }
    if (kind != CostingMethod && kind != TaxMode)
        return std::nullopt;
    // The digit alone, or with its own word as the list writes it ("2 - FIFO", "2- FIFO").
    static const QRegularExpression re(QStringLiteral("^([12])(?:\\s*-\\s*(\\S.*))?$"));
    const auto m = re.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const QString digit = m.captured(1);
    const QString word = m.captured(2).trimmed();
    // A word given must be the digit's own: "2 - fifo" gives "2", while "2 - Average" and "3" give
    // none. Language and other kinds never reach here and always give none.
    if (!word.isEmpty() && word.compare(choiceWord(kind, digit.toInt()), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return digit;
}

QString ParameterStore::choiceRule(Kind kind, bool indonesian)
{
    QStringList named;
    // Language also has two choices, so it gets a rule naming EN and ID. Kinds with no choices get
    // an empty text.
    if (kind == Switch)
        named = {QStringLiteral("Yes (1)"), QStringLiteral("No (0)")};
    else
        named = choices(kind);
    if (named.size() != 2)
        return QString();
    return indonesian ? QStringLiteral("Pilih %1 atau %2...").arg(named[0], named[1])
                      : QStringLiteral("Please choose %1 or %2...").arg(named[0], named[1]);
}

QString ParameterStore::normalise(Kind kind, const QString &typed)
{
    // A text that is none of the row's choices stays as typed, for Save to refuse.
    const std::optional<QString> code = choiceCode(kind, typed);
    switch (kind) {
    case Switch:
        if (!code)
            return typed;
        return *code == u"1" ? QStringLiteral("Yes") : QStringLiteral("No");
    case CostingMethod:
    case TaxMode:
        if (!code)
            return typed;
        // Each rewritten text passes choiceCode again: "1- Average" and "2- Excluded" both match
        // the pattern with their own word. Leaving the box twice therefore gives the same text.
        if (*code == u"1")
            return *code + (kind == CostingMethod ? QStringLiteral("- Average") : QStringLiteral(" - Included"));
        return *code + (kind == CostingMethod ? QStringLiteral("- FIFO") : QStringLiteral("- Excluded"));
    default: return typed;
    }
}

bool ParameterStore::validPeriod(const QString &period)
{
    // The pattern is anchored, so "12024" and "0120250" both fail.
    static const QRegularExpression re(QStringLiteral("^(0[1-9]|1[0-2])\\d{4}$"));
    return re.match(period).hasMatch();
}

bool ParameterStore::save(const QString &noUrut, const QString &keterangan, const QString &value, QString *message)
{
    // Cleared first, so a false return with an empty message can only come from UnitOfWork::run.
    if (message)
        message->clear();
    const Kind kind = kindOf(noUrut);
    const QString v = value.trimmed();
    const QString sql = QStringLiteral("UPDATE GlobalKons SET Keterangan = ?, Kode = ? WHERE NoUrut = ?");
    QVariantList args;
    switch (kind) {
    // Only the first four characters are stored: "1101 | Kas" is stored as "1101".
    case Account: args = {keterangan, v.left(4), noUrut}; break;
    case Period:
        // Only the first six characters are checked and stored, so "0120251" saves "012025".
        if (!validPeriod(v.left(6))) {
            if (message)
                *message = QStringLiteral("The active period must be written as MMYYYY, with a month from 01 to 12.");
            return false;
        }
        args = {keterangan, v.left(6), noUrut};
        break;
    case CostingMethod:
    case TaxMode:
    case Switch: {
        // The stored value is the bare digit, whatever wording was typed.
        const std::optional<QString> code = choiceCode(kind, v);
        if (!code) {
            if (message)
                *message = choiceRule(kind, AppState::instance().indonesian());
            return false;
        }
        args = {keterangan, *code, noUrut};
        break;
    }
    case Figure: {
        // A plain number, never below 0, stored as the loader reads it.
        double figure = 0;
        const TypedNumberCheck check = CheckTypedNumber(v, &figure);
        // A figure is refused when the check fails or when it is negative. TooLarge has its own
        // message; every other failure gets PesanNumerik.
        if (check != TypedNumberCheck::Ok || figure < 0) {
            if (message)
                *message = check == TypedNumberCheck::TooLarge ? TooLargeMessage()
                                                                : AppState::instance().PesanNumerik;
            return false;
        }
        args = {keterangan, plainFigure(figure), noUrut};
        break;
    }
    // Language and FreeValue rows store the trimmed text without any check.
    default: args = {keterangan, v, noUrut}; break;
    }
    // The result is run's own: true once the update has run.
    return UnitOfWork::run(m_db, [&](UnitOfWork &u) { u.exec(sql, args); },
                           {.title = QString(), .prefix = QString()});
}

} // namespace lumerak
