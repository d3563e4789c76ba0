/*
 * Journalises the day's sales invoices that are neither journalled nor cancelled. pending lists
 * them. headerQuery and linesQuery supply the SQL the shared sales base uses to hold and read a
 * group. build turns one read invoice into receivable, revenue, tax and, for Tipe 1 products, cost
 * and inventory lines through SalesJournalLines. It then hands the journal, with the invoice and
 * detail tables to mark, to put.
 */
#include "journals/JurnalInvoice.h"

#include "core/AppState.h"
#include "core/DocumentHold.h"
#include "ledger/Akuntansi.h"
#include "ledger/JournalBuilderRegistry.h"
#include "ledger/SumberJurnal.h"

#include <memory>

namespace lumerak {

LUMERAK_REGISTER_JOURNAL_BUILDER(JournalKind::Sales, 10, [] { return std::make_unique<JurnalInvoice>(); })

JurnalInvoice::JurnalInvoice(QString kodeAccPPNKeluaran) { m_kodeAccPPN = kodeAccPPNKeluaran.trimmed(); }

// The default takes the output-tax account from the shared application state.
JurnalInvoice::JurnalInvoice() : JurnalInvoice(AppState::instance().KodeAccPPNKeluaran) {}

QStringList JurnalInvoice::pending(Db &db, const JournalRunContext &context)
{
    // The same DiJurnal and CANCELED filters reappear in headerQuery, so an invoice changed after
    // listing is not read.
    QSqlQuery q = db.query(QStringLiteral("SELECT NoInvoice FROM Invoice WHERE ") + JournalRunContext::onTheDay(QStringLiteral("TglInvoice")) +
                               QStringLiteral(" AND DiJurnal = FALSE AND CANCELED = FALSE ORDER BY NoInvoice"),
                           context.dayValues());
    QStringList out;
    while (q.next())
        out << Db::toText(q.value(0));
    return out;
}

QString JurnalInvoice::progressLine(const QString &item) const { return QStringLiteral("Sales Invoice No. ") + item; }

QString JurnalInvoice::refusalLine(const QString &item, const QString &cause) const
{
    return QStringLiteral("Sales Invoice No. ") + item + QStringLiteral(" not journalled: ") + cause;
}

QString JurnalInvoice::headerQuery() const
{
    // The LEFT JOIN keeps invoices whose customer row is gone; c.KodeCus then comes back null.
    return QStringLiteral("SELECT i.NoInvoice, i.KodeCus, NULL, i.Netto, i.PPN, c.KodeCus, c.KodeAcc, c.NamaCus "
                          "FROM Invoice i LEFT JOIN Customer c ON c.KodeCus = i.KodeCus "
                          "WHERE i.NoInvoice IN (%1) AND i.DiJurnal = FALSE AND i.CANCELED = FALSE");
}

QString JurnalInvoice::linesQuery() const
{
    // Lines come in NoUrutNota then ID order, so the journal lines follow the invoice's line
    // order.
    return QStringLiteral("SELECT NoInvoice, KodeBrg, Total, Netto, PPN, HPP FROM InvoiceDetail "
                          "WHERE NoInvoice IN (%1) ORDER BY NoInvoice, NoUrutNota, ID");
}

void JurnalInvoice::build(UnitOfWork &unit, const QString &item, const QString &jurnalIdGiven,
                          const JournalRunContext &context)
{
    Db &db = unit.db();
    const QString noInvoice = item.trimmed();

    // In a group the invoice was held and read with the others; alone it is now.
    const SalesDocument *found = document(unit, noInvoice);
    if (!found)
        return; // gone, journalled or cancelled meanwhile
    const SalesDocument &invoice = *found;
    // The customer's name is left out when no customer row was found, e.g. "Sales Invoice No. X
    // Customer-  (C001)".
    const QString memo = QStringLiteral("Sales Invoice No. ") + noInvoice + QStringLiteral(" Customer- ") +
                         (invoice.customerFound ? invoice.customerName : QString()) + QStringLiteral(" (") +
                         invoice.kodeCus + u')';

    // The flag tells the line builder whether the run is in mode "N".
    SalesJournalLines out(db, m_masters, context.mode == QLatin1String("N"));
    using L = SalesJournalLines;
    // An invoice without detail rows journals only its header Netto to the customer account and
    // PPN to the tax account.
    if (invoice.lines.empty()) {
        out.add(invoice.customerAccount, invoice.netto, true, L::customerMissing());
        out.add(m_kodeAccPPN, invoice.ppn, true, L::taxMissing());
    }
    for (const SalesDocument::Line &l : invoice.lines) {
        const SalesJournalMasters::Product &p = m_masters.product(db, l.kodeBrg);
        if (!p.found)
            throw JournalRefusal(L::productMissing(l.kodeBrg));
        out.add(invoice.customerAccount, l.total, true, L::customerMissing());
        out.add(p.revenue, l.netto, true, L::revenueMissing(l.kodeBrg));
        out.add(m_kodeAccPPN, l.ppn, true, L::taxMissing());
        // Only Tipe 1 products move HPP; it is added once to the cost account and once to the
        // inventory account.
        if (p.tipe == 1) {
            out.add(p.cost, l.hpp, true, L::costMissing(l.kodeBrg));
            out.add(p.inventory, l.hpp, false, L::inventoryMissing(l.kodeBrg));
        }
    }
    DocumentJournal journal =
        out.journal({QString(), context.today, noInvoice, noInvoice, SumberJurnal::name(SumberJurnal::Sales), memo});
    // The journal carries the trimmed number, so the marks and the refusal list use the same key
    // as the read.
    journal.item = noInvoice;
    journal.marks = {{QStringLiteral("InvoiceDetail"), QStringLiteral("NoInvoice")},
                     {QStringLiteral("Invoice"), QStringLiteral("NoInvoice")}};
    put(unit, context, std::move(journal), jurnalIdGiven.trimmed());
}

} // namespace lumerak
