#include "ledger/GeneralJournalPosting.h"

#include "ledger/Akuntansi.h"
#include "ledger/SumberJurnal.h"

namespace lumerak {

QStringList GeneralJournalPosting::pending(Db &db, const JournalRunContext &context)
{
    const QStringList sources = SumberJurnal::generalStepNames();
    QString marks;
    // The day as a range, so a date stored with a time of day still belongs to it.
    QVariantList values{context.transactionDate, context.transactionDate.addDays(1)};
    for (const QString &s : sources) {
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        values << s;
    }
    QSqlQuery q = db.query(QStringLiteral("SELECT JurnalID FROM Jurnal WHERE TglJurnal >= ? AND TglJurnal < ? AND Posting = FALSE "
                                          "AND TipeNoBukti IN (") +
                               marks + QStringLiteral(") GROUP BY JurnalID ORDER BY MIN(ID)"),
                           values);
    QStringList out;
    while (q.next())
        out << Db::toText(q.value(0));
    return out;
}

void GeneralJournalPosting::build(UnitOfWork &unit, const QString &jurnalId, const QString &,
                                  const JournalRunContext &context)
{
    Akuntansi::PostingJurnal(unit, context.ledger, jurnalId);
}

} // namespace lumerak
