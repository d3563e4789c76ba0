/*
 * Checks and formats ledger account codes against the chart table AccountTab. check tries its
 * refusals in a fixed order: missing, not found, not a detail account, wrong class. The display
 * helpers build and split the "code | name" box text, so codeOf undoes display.
 */
#include "masterdata/LedgerAccount.h"
#include "ledger/AccountCode.h"

#include <QSqlQuery>

namespace lumerak {

LedgerAccount::Check LedgerAccount::check(Db &db, const QString &kodeAcc, const QList<int> &classes)
{
    const QString code = kodeAcc.trimmed();
    if (code.isEmpty())
        return Check::Missing;
    QSqlQuery q = db.query(QStringLiteral("SELECT Detail FROM AccountTab WHERE KodeAcc = ?"), {code});
    if (!q.next())
        return Check::NotFound;
    if (!Db::toBool(q.value(0)))
        return Check::NotDetail;
    if (!classes.contains(AccountCode::accountClass(code)))
        return Check::WrongClass;
    return Check::Fits;
}

QString LedgerAccount::codeOf(const QString &text)
{
    // The text is split at the first bar, so "1112 | Cash" gives "1112", and a text without a bar
    // is taken as the code itself.
    const int bar = text.indexOf(QLatin1Char('|'));
    return (bar < 0 ? text : text.left(bar)).trimmed();
}

QString LedgerAccount::display(const QString &kodeAcc, const QString &namaAcc)
{
    return kodeAcc + QStringLiteral(" | ") + namaAcc;
}

QString LedgerAccount::displayOf(Db &db, const QString &kodeAcc)
{
    const QString code = kodeAcc.trimmed();
    if (code.isEmpty())
        return QString();
    QSqlQuery q = db.query(QStringLiteral("SELECT KodeAcc, NamaAcc FROM AccountTab WHERE KodeAcc = ?"), {code});
    // A code the chart lacks comes back as passed in, untrimmed, rather than as "code | name".
    if (!q.next())
        return kodeAcc;
    return display(Db::toText(q.value(0)), Db::toText(q.value(1)));
}

} // namespace lumerak
