#include "journals/JurnalReturJual.h"

#include "core/AppState.h"
#include "core/DocumentHold.h"
#include "ledger/Akuntansi.h"
#include "ledger/JournalBuilderRegistry.h"
#include "ledger/SumberJurnal.h"

#include <memory>

namespace lumerak {

LUMERAK_REGISTER_JOURNAL_BUILDER(JournalKind::SalesReturn, 10, [] { return std::make_unique<JurnalReturJual>(); })

JurnalReturJual::JurnalReturJual(QString kodeAccPPNKeluaran) : m_kodeAccPPN(kodeAccPPNKeluaran.trimmed()) {}

JurnalReturJual::JurnalReturJual() : JurnalReturJual(AppState::instance().KodeAccPPNKeluaran) {}

QStringList JurnalReturJual::pending(Db &db, const JournalRunContext &context)
{
    // The day as a range, so a date stored with a time of day still belongs to it.
    QSqlQuery q = db.query(QStringLiteral("SELECT ReturID FROM InvoiceRetur WHERE TglRetur >= ? AND TglRetur < ? "
                                          "AND DiJurnal = FALSE ORDER BY ReturID"),
                           {context.transactionDate, context.transactionDate.addDays(1)});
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

void JurnalReturJual::build(UnitOfWork &unit, const QString &item, const QString &jurnalIdGiven,
                            const JournalRunContext &context)
{
    Db &db = unit.db();
    const QString returId = item.trimmed();
    const QString jurnalId = jurnalIdGiven.trimmed();

    // Read again inside the unit: another workstation may have journalised
    // or deleted it since the run listed it. The customer comes with it
    // (nothing when its row is gone).
    QString kodeCus, noInvoice, customerAccount, customerName;
    double headerNetto = 0, headerPPN = 0;
    if (!DocumentHold::hold(unit, DocumentHold::salesReturn(), returId))
        return;
    {
        QSqlQuery q = db.query(QStringLiteral("SELECT r.KodeCus, r.NoInvoice, r.Netto, r.PPN, r.DiJurnal, c.KodeAcc, "
                                              "c.NamaCus FROM InvoiceRetur r LEFT JOIN Customer c ON c.KodeCus = r.KodeCus "
                                              "WHERE r.ReturID = ?"),
                               {returId});
        if (!q.next() || Db::toBool(q.value(4)))
            return;
        kodeCus = Db::toText(q.value(0));
        noInvoice = Db::toText(q.value(1));
        headerNetto = Db::toDouble(q.value(2));
        headerPPN = Db::toDouble(q.value(3));
        customerAccount = Db::toText(q.value(5)).trimmed();
        customerName = Db::toText(q.value(6));
    }
    const QString memo = QStringLiteral("Sales Return Return No. ") + returId + QStringLiteral(" Customer-") + customerName +
                         QStringLiteral(" (") + kodeCus + u')';

    struct ReturnLineAmounts {
        QString kodeBrg;
        QVariant total, netto, ppn, hpp;
    };
    std::vector<ReturnLineAmounts> lines;
    {
        QSqlQuery q = db.query(QStringLiteral("SELECT KodeBrg, Total, Netto, PPN, HPP FROM InvoiceReturDetail "
                                              "WHERE ReturID = ? ORDER BY ID"),
                               {returId});
        while (q.next())
            lines.push_back({Db::toText(q.value(0)), q.value(1), q.value(2), q.value(3), q.value(4)});
    }

    // The sale's lines on their other sides: the customer, revenue, output
    // tax and cost of sales opposite to their accounts, the inventory on its own.
    SalesJournalLines out(db, m_masters, context.mode == QLatin1String("N"));
    using L = SalesJournalLines;
    if (lines.empty()) {
        out.add(customerAccount, headerNetto, false, L::customerMissing());
        out.add(m_kodeAccPPN, headerPPN, false, L::taxMissing());
    }
    for (const ReturnLineAmounts &l : lines) {
        const SalesJournalMasters::Product &p = m_masters.product(db, l.kodeBrg);
        if (!p.found)
            throw JournalRefusal(L::productMissing(l.kodeBrg));
        out.add(customerAccount, l.total, false, L::customerMissing());
        out.add(p.revenue, l.netto, false, L::revenueMissing(l.kodeBrg));
        out.add(m_kodeAccPPN, l.ppn, false, L::taxMissing());
        out.add(p.cost, l.hpp, false, L::costMissing(l.kodeBrg));
        out.add(p.inventory, l.hpp, true, L::inventoryMissing(l.kodeBrg));
    }
    out.write(unit,
              {jurnalId, context.today, returId, noInvoice, SumberJurnal::name(SumberJurnal::SalesReturns), memo},
              context.ledger);
    unit.exec(QStringLiteral("UPDATE InvoiceReturDetail SET DiJurnal = TRUE, JurnalID = ? WHERE ReturID = ?"),
              {jurnalId, returId});
    unit.exec(QStringLiteral("UPDATE InvoiceRetur SET DiJurnal = TRUE, JurnalID = ? WHERE ReturID = ?"),
              {jurnalId, returId});
    Akuntansi::PostingJurnal(unit, context.ledger, jurnalId);
}

} // namespace lumerak
