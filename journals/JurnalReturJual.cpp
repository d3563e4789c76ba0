/*
 * Builds the sales return journal on the shared sales-document reads. pending lists the day's
 * unjournalled returns. The base read() holds and loads them with their customers and lines
 * through headerQuery and linesQuery. build turns one return into lines on the sides opposite to a
 * sale, checks their balance and hands the journal with its marks to put. The output-tax account
 * is fixed, trimmed, when the builder is made.
 */
#include "journals/JurnalReturJual.h"

#include "core/AppState.h"
#include "core/DocumentHold.h"
#include "ledger/Akuntansi.h"
#include "ledger/JournalBuilderRegistry.h"
#include "ledger/SumberJurnal.h"

#include <memory>

namespace lumerak {

LUMERAK_REGISTER_JOURNAL_BUILDER(JournalKind::SalesReturn, 10, [] { return std::make_unique<JurnalReturJual>(); })

JurnalReturJual::JurnalReturJual(QString kodeAccPPNKeluaran) { m_kodeAccPPN = kodeAccPPNKeluaran.trimmed(); }

// The shared state's output-tax account is copied into the builder here, so a later change to that
// state does not reach this builder.
JurnalReturJual::JurnalReturJual() : JurnalReturJual(AppState::instance().KodeAccPPNKeluaran) {}

QStringList JurnalReturJual::pending(Db &db, const JournalRunContext &context)
{
    // Only returns dated on the run's day and not yet marked are listed, in ReturID order, so the
    // run meets them in a stable order.
    QSqlQuery q = db.query(QStringLiteral("SELECT ReturID FROM InvoiceRetur WHERE ") + JournalRunContext::onTheDay(QStringLiteral("TglRetur")) +
                               QStringLiteral(" AND DiJurnal = FALSE ORDER BY ReturID"),
                           context.dayValues());
    QStringList out;
    while (q.next())
        out << Db::toText(q.value(0));
    return out;
}

QString JurnalReturJual::progressLine(const QString &item) const { return QStringLiteral("Sales Return No. ") + item; }

QString JurnalReturJual::refusalLine(const QString &item, const QString &cause) const
{
    return QStringLiteral("Sales Return No. ") + item + QStringLiteral(" not journalled: ") + cause;
}

QString JurnalReturJual::headerQuery() const
{
    // The query selects c.KodeCus as well as r.KodeCus because read() treats a NULL in the sixth
    // column as a customer row that is gone. DiJurnal = FALSE drops returns journalled since they
    // were listed.
    return QStringLiteral("SELECT r.ReturID, r.KodeCus, r.NoInvoice, r.Netto, r.PPN, c.KodeCus, c.KodeAcc, c.NamaCus "
                          "FROM InvoiceRetur r LEFT JOIN Customer c ON c.KodeCus = r.KodeCus "
                          "WHERE r.ReturID IN (%1) AND r.DiJurnal = FALSE");
}

QString JurnalReturJual::linesQuery() const
{
    // The column order must match read(): number, KodeBrg, Total, Netto, PPN, HPP. Ordering by ID
    // keeps each return's lines in entry order.
    return QStringLiteral("SELECT ReturID, KodeBrg, Total, Netto, PPN, HPP FROM InvoiceReturDetail "
                          "WHERE ReturID IN (%1) ORDER BY ReturID, ID");
}

void JurnalReturJual::build(UnitOfWork &unit, const QString &item, const QString &jurnalIdGiven,
                            const JournalRunContext &context)
{
    Db &db = unit.db();
    const QString returId = item.trimmed();

    // In a group the return was held and read with the others; alone it is now.
    const SalesDocument *found = document(unit, returId);
    if (!found)
        return; // gone or journalled meanwhile
    const SalesDocument &r = *found;
    const QString memo = QStringLiteral("Sales Return Return No. ") + returId + QStringLiteral(" Customer-") +
                         r.customerName + QStringLiteral(" (") + r.kodeCus + u')';

    // The sale's lines on their other sides: the customer, revenue, output
    // tax and cost of sales opposite to their accounts, the inventory on its own.
    SalesJournalLines out(db, m_masters, context.mode == QLatin1String("N"));
    using L = SalesJournalLines;
    // A return with no lines is journalled from its header: the customer at Netto and the output
    // tax at PPN, each opposite to its account. journal() then refuses it unless those two lines
    // balance.
    if (r.lines.empty()) {
        out.add(r.customerAccount, r.netto, false, L::customerMissing());
        out.add(m_kodeAccPPN, r.ppn, false, L::taxMissing());
    }
    // In mode N with a D customer, C revenue, C tax, D cost and D inventory, a line with Total
    // 110, Netto 100, PPN 10 and HPP 60 gives C 110, D 100, D 10, C 60 and D 60, so debits and
    // credits are 170 each.
    for (const SalesDocument::Line &l : r.lines) {
        const SalesJournalMasters::Product &p = m_masters.product(db, l.kodeBrg);
        if (!p.found)
            throw JournalRefusal(L::productMissing(l.kodeBrg));
        out.add(r.customerAccount, l.total, false, L::customerMissing());
        out.add(p.revenue, l.netto, false, L::revenueMissing(l.kodeBrg));
        out.add(m_kodeAccPPN, l.ppn, false, L::taxMissing());
        out.add(p.cost, l.hpp, false, L::costMissing(l.kodeBrg));
        out.add(p.inventory, l.hpp, true, L::inventoryMissing(l.kodeBrg));
    }
    // NoRef carries the return and NoBukti the invoice it came from. The id is left empty here;
    // the run's id goes to put.
    DocumentJournal journal = out.journal(
        {QString(), context.today, returId, r.noInvoice, SumberJurnal::name(SumberJurnal::SalesReturns), memo});
    journal.item = returId;
    // The detail table is marked before the header, both keyed by ReturID.
    journal.marks = {{QStringLiteral("InvoiceReturDetail"), QStringLiteral("ReturID")},
                     {QStringLiteral("InvoiceRetur"), QStringLiteral("ReturID")}};
    put(unit, context, std::move(journal), jurnalIdGiven.trimmed());
}

} // namespace lumerak
