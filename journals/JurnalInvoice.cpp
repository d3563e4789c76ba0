#include "journals/JurnalInvoice.h"

#include "core/AppState.h"
#include "core/DocumentHold.h"
#include "ledger/Akuntansi.h"
#include "ledger/JournalBuilderRegistry.h"
#include "ledger/SumberJurnal.h"

#include <memory>

namespace lumerak {

LUMERAK_REGISTER_JOURNAL_BUILDER(JournalKind::Sales, 10, [] { return std::make_unique<JurnalInvoice>(); })

JurnalInvoice::JurnalInvoice(QString kodeAccPPNKeluaran) : m_kodeAccPPN(kodeAccPPNKeluaran.trimmed()) {}

JurnalInvoice::JurnalInvoice() : JurnalInvoice(AppState::instance().KodeAccPPNKeluaran) {}

QStringList JurnalInvoice::pending(Db &db, const JournalRunContext &context)
{
    // The day as a range, so a date stored with a time of day still belongs to it.
    QSqlQuery q = db.query(QStringLiteral("SELECT NoInvoice FROM Invoice WHERE TglInvoice >= ? AND TglInvoice < ? "
                                          "AND DiJurnal = FALSE AND CANCELED = FALSE ORDER BY NoInvoice"),
                           {context.transactionDate, context.transactionDate.addDays(1)});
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

void JurnalInvoice::build(UnitOfWork &unit, const QString &item, const QString &jurnalIdGiven,
                          const JournalRunContext &context)
{
    Db &db = unit.db();
    const QString noInvoice = item.trimmed();
    const QString jurnalId = jurnalIdGiven.trimmed();

    // Held, then read again inside the unit: another workstation may have
    // journalised or cancelled it since the run listed it, and a cancel
    // started now waits until the journal is stored and then refuses.
    if (!DocumentHold::hold(unit, DocumentHold::invoice(), noInvoice))
        return;
    QString kodeCus;
    double headerNetto = 0, headerPPN = 0;
    {
        QSqlQuery q = db.query(QStringLiteral("SELECT KodeCus, Netto, PPN, DiJurnal, CANCELED FROM Invoice "
                                              "WHERE NoInvoice = ?"),
                               {noInvoice});
        if (!q.next())
            return;
        if (Db::toBool(q.value(3)) || Db::toBool(q.value(4)))
            return;
        kodeCus = Db::toText(q.value(0));
        headerNetto = Db::toDouble(q.value(1));
        headerPPN = Db::toDouble(q.value(2));
    }

    QString customerAccount, customerName;
    bool customerFound = false;
    {
        QSqlQuery q = db.query(QStringLiteral("SELECT KodeAcc, NamaCus FROM Customer WHERE KodeCus = ?"), {kodeCus});
        if (q.next()) {
            customerFound = true;
            customerAccount = Db::toText(q.value(0)).trimmed();
            customerName = Db::toText(q.value(1));
        }
    }
    const QString memo = QStringLiteral("Sales Invoice No. ") + noInvoice + QStringLiteral(" Customer- ") +
                         (customerFound ? customerName : QString()) + QStringLiteral(" (") + kodeCus + u')';

    struct InvoiceLineAmounts {
        QString kodeBrg;
        QVariant total, netto, ppn, hpp;
    };
    std::vector<InvoiceLineAmounts> lines;
    {
        QSqlQuery q = db.query(QStringLiteral("SELECT KodeBrg, Total, Netto, PPN, HPP FROM InvoiceDetail "
                                              "WHERE NoInvoice = ? ORDER BY NoUrutNota, ID"),
                               {noInvoice});
        while (q.next())
            lines.push_back({Db::toText(q.value(0)), q.value(1), q.value(2), q.value(3), q.value(4)});
    }

    SalesJournalLines out(db, m_masters, context.mode == QLatin1String("N"));
    using L = SalesJournalLines;
    if (lines.empty()) {
        out.add(customerAccount, headerNetto, true, L::customerMissing());
        out.add(m_kodeAccPPN, headerPPN, true, L::taxMissing());
    }
    for (const InvoiceLineAmounts &l : lines) {
        const SalesJournalMasters::Product &p = m_masters.product(db, l.kodeBrg);
        if (!p.found)
            throw JournalRefusal(L::productMissing(l.kodeBrg));
        out.add(customerAccount, l.total, true, L::customerMissing());
        out.add(p.revenue, l.netto, true, L::revenueMissing(l.kodeBrg));
        out.add(m_kodeAccPPN, l.ppn, true, L::taxMissing());
        if (p.tipe == 1) {
            out.add(p.cost, l.hpp, true, L::costMissing(l.kodeBrg));
            out.add(p.inventory, l.hpp, false, L::inventoryMissing(l.kodeBrg));
        }
    }
    out.write(unit,
              {jurnalId, context.today, noInvoice, noInvoice, SumberJurnal::name(SumberJurnal::Sales), memo},
              context.ledger);
    unit.exec(QStringLiteral("UPDATE InvoiceDetail SET DiJurnal = TRUE, JurnalID = ? WHERE NoInvoice = ?"),
              {jurnalId, noInvoice});
    unit.exec(QStringLiteral("UPDATE Invoice SET DiJurnal = TRUE, JurnalID = ? WHERE NoInvoice = ?"), {jurnalId, noInvoice});
    Akuntansi::PostingJurnal(unit, context.ledger, jurnalId);
}

} // namespace lumerak
