#include "ParameterStore.h"

#include <QRegularExpression>

namespace lumerak {

namespace {

// The number a text starts with, the way the parameter screen reads IDs and
// switch values ("03" -> 3, "Yes" -> 0, " 12abc" -> 12).
double leadingNumber(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*[-+]?\\d*\\.?\\d+"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

bool isWhole(double v, int n) { return qAbs(v - n) < 1e-9; }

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
    return text;
}

ParameterStore::Kind ParameterStore::kindOf(const QString &noUrut)
{
    const double n = leadingNumber(noUrut);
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
    case Switch:
        if (isWhole(v, 1))
            return QStringLiteral("Yes");
        if (isWhole(v, 0))
            return QStringLiteral("No");
        return QString();
    case CostingMethod:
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

QString ParameterStore::normalise(Kind kind, const QString &typed)
{
    switch (kind) {
    case Switch: {
        if (typed == u"Yes")
            return typed;
        const double v = leadingNumber(typed);
        if (isWhole(v, 1))
            return QStringLiteral("Yes");
        if (isWhole(v, 0))
            return QStringLiteral("No");
        return typed;
    }
    case CostingMethod:
    case TaxMode: {
        QString t = typed.trimmed();
        if (t.size() > 1)
            t = t.left(1);
        if (t == u"1")
            return t + (kind == CostingMethod ? QStringLiteral("- Average") : QStringLiteral(" - Included"));
        if (t == u"2")
            return t + (kind == CostingMethod ? QStringLiteral("- FIFO") : QStringLiteral("- Excluded"));
        return t;
    }
    default: return typed;
    }
}

bool ParameterStore::validPeriod(const QString &period)
{
    static const QRegularExpression re(QStringLiteral("^(0[1-9]|1[0-2])\\d{4}$"));
    return re.match(period).hasMatch();
}

bool ParameterStore::save(const QString &noUrut, const QString &keterangan, const QString &value, QString *message)
{
    if (message)
        message->clear();
    const Kind kind = kindOf(noUrut);
    const QString v = value.trimmed();
    QString sql = QStringLiteral("UPDATE GlobalKons SET Keterangan = ?, Kode = ? WHERE NoUrut = ?");
    QVariantList args;
    switch (kind) {
    case Account: args = {keterangan, v.left(4), noUrut}; break;
    case Period:
        if (!validPeriod(v.left(6))) {
            if (message)
                *message = QStringLiteral("The active period must be written as MMYYYY, with a month from 01 to 12.");
            return false;
        }
        args = {keterangan, v.left(6), noUrut};
        break;
    case CostingMethod:
    case TaxMode: args = {keterangan, v.left(1), noUrut}; break;
    case Switch: {
        const QString first = v.left(1);
        if (first == u"Y" || first == u"1") {
            args = {keterangan, QStringLiteral("1"), noUrut};
        } else if (first == u"N" || first == u"0") {
            args = {keterangan, QStringLiteral("0"), noUrut};
        } else {
            sql = QStringLiteral("UPDATE GlobalKons SET Kode = ? WHERE NoUrut = ?");
            args = {value, noUrut};
        }
        break;
    }
    default: args = {keterangan, v, noUrut}; break;
    }
    return UnitOfWork::run(m_db, [&](UnitOfWork &u) { u.exec(sql, args); },
                           {.title = QString(), .prefix = QString()});
}

} // namespace lumerak
