#include "ledger/GeneralJournalPosting.h"

#include "ledger/AccountCode.h"
#include "ledger/Akuntansi.h"
#include "ledger/SumberJurnal.h"

namespace lumerak {

QStringList GeneralJournalPosting::pending(Db &db, const JournalRunContext &context)
{
    const QStringList sources = SumberJurnal::generalStepNames();
    QString marks;
    QVariantList values = context.dayValues();
    for (const QString &s : sources) {
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        values << s;
    }
    QSqlQuery q = db.query(QStringLiteral("SELECT JurnalID FROM Jurnal WHERE ") + JournalRunContext::onTheDay(QStringLiteral("TglJurnal")) +
                               QStringLiteral(" AND Posting = FALSE "
                                          "AND TipeNoBukti IN (") +
                               marks + QStringLiteral(") GROUP BY JurnalID ORDER BY MIN(ID)"),
                           values);
    QStringList out;
    while (q.next())
        out << Db::toText(q.value(0));
    return out;
}

QString GeneralJournalPosting::accountMissing(const QString &kodeAcc)
{
    return QStringLiteral("Account ") + kodeAcc + QStringLiteral(" not found....");
}

void GeneralJournalPosting::build(UnitOfWork &unit, const QString &jurnalId, const QString &,
                                  const JournalRunContext &context)
{
    // The journal's unposted lines held first (each set to itself): another
    // workstation's run posting the same journal waits here and then finds
    // none left, so the journal is posted, counted and listed by one run.
    if (unit.exec(QStringLiteral("UPDATE Jurnal SET Posting = Posting WHERE JurnalID = ? AND Posting = FALSE"),
                  {jurnalId}) == 0)
        return;
    // An unposted line whose account the chart lacks (deleted since, or
    // written by another path) refuses the journal: posting would make up a
    // balance row the chart and the reports do not know.
    // (A code that is no code at all is told as such by the posting.)
    QString missing;
    unit.db().forEachRow(
        QStringLiteral("SELECT DISTINCT j.KodeAcc FROM Jurnal j WHERE j.JurnalID = ? AND j.Posting = FALSE"
                       " AND NOT EXISTS (SELECT 1 FROM AccountTab a WHERE a.KodeAcc = j.KodeAcc) ORDER BY j.KodeAcc"),
        {jurnalId}, [&](const QSqlQuery &q) {
            const QString code = Db::toText(q.value(0));
            if (missing.isEmpty() && AccountCode::isValid(code))
                missing = code;
        });
    if (!missing.isEmpty())
        throw JournalRefusal(accountMissing(missing));
    Akuntansi::PostingJurnal(unit, context.ledger, jurnalId);
    took();
}

} // namespace lumerak
