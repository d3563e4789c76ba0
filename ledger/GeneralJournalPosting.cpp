#include "ledger/GeneralJournalPosting.h"

#include "ledger/JournalPosting.h"
#include "ledger/SumberJurnal.h"

namespace lumerak {

QStringList GeneralJournalPosting::pending(Db &db, const JournalRunContext &context)
{
    const QStringList sources = SumberJurnal::generalStepNames();
    QString marks;
    QVariantList values{context.transactionDate, false};
    for (const QString &s : sources) {
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        values << s;
    }
    QSqlQuery q = db.query(QStringLiteral("SELECT JurnalID FROM Jurnal WHERE TglJurnal = ? AND Posting = ? "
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
    JournalPosting::post(unit, jurnalId, context.periode, context.kodeAccLabaBerjalan);
}

} // namespace lumerak
