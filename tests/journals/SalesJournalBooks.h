// The books of the sales journal tests: the small chart with an output-tax
// account, the March 2024 period active, a run dated 20 March for the
// transactions of 15 March, and the journal lines of a document read back as
// "KodeAcc DK cents".
#pragma once

#include "core/AppState.h"
#include "ledger/BatchJournalRun.h"
#include "tests/ledger/LedgerBooks.h"

#include <QSqlQuery>

namespace lumerak::test {

inline const QDate kSalesJournalDay(2024, 3, 15);

inline JournalRunContext salesJournalContext(const QString &mode = QStringLiteral("N"))
{
    JournalRunContext c;
    c.transactionDate = kSalesJournalDay;
    c.today = QDate(2024, 3, 20);
    c.ledger = {"032024", "03", "2024", "07", "3200"};
    c.mode = mode;
    return c;
}

inline void makeSalesJournalBooks(Db &db)
{
    QList<Account> accounts = chart(false);
    accounts << Account{"2120", "OUTPUT TAX", "C", true};
    addChart(db, accounts);
    addPeriodRows(db, "032024");
    setGlobal(db, "10", "032024"); // the active period
    AppState::instance().KodeAccPPNKeluaran = QStringLiteral("2120");
}

// The document's journal lines in the order written.
inline QStringList journalLines(Db &db, const QString &noRef)
{
    QStringList out;
    QSqlQuery q = db.query(QStringLiteral("SELECT KodeAcc, DK, Jumlah FROM Jurnal WHERE NoRef = ? ORDER BY ID"), {noRef});
    while (q.next())
        out << QStringLiteral("%1 %2 %3").arg(Db::toText(q.value(0)), Db::toText(q.value(1))).arg(cents(Db::toDouble(q.value(2))));
    return out;
}

// The account's balance in the period.
inline double saldo(Db &db, const QString &kodeAcc)
{
    return saldo(db, QStringLiteral("032024"), kodeAcc);
}

// The batch run of one kind; the lines it listed.
inline QStringList runJournals(Db &db, JournalKind::Kind kind, const JournalRunContext &c = salesJournalContext())
{
    QStringList lines;
    BatchJournalRun run(db, c, QStringLiteral("15/03/2024"));
    run.run({kind}, [&](const QString &l) { lines << l; });
    return lines;
}

} // namespace lumerak::test
