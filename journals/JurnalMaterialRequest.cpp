#include "journals/JurnalMaterialRequest.h"

#include "core/DocumentHold.h"
#include "ledger/Akuntansi.h"
#include "ledger/JournalBuilderRegistry.h"
#include "ledger/SumberJurnal.h"

#include <memory>
#include <vector>

namespace lumerak {

LUMERAK_REGISTER_JOURNAL_BUILDER(JournalKind::Others, 10, [] { return std::make_unique<JurnalMaterialRequest>(); })

QStringList JurnalMaterialRequest::pending(Db &db, const JournalRunContext &context)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT NoReq FROM MaterialRequest WHERE ") + JournalRunContext::onTheDay(QStringLiteral("TglReq")) +
                               QStringLiteral(" AND DiJurnal = FALSE ORDER BY NoReq"),
                           context.dayValues());
    QStringList out;
    while (q.next())
        out << Db::toText(q.value(0));
    return out;
}

QString JurnalMaterialRequest::progressLine(const QString &item) const
{
    return QStringLiteral("Material Cost Request No. ") + item;
}

QString JurnalMaterialRequest::refusalLine(const QString &item, const QString &cause) const
{
    return QStringLiteral("Material Cost Request No. ") + item + QStringLiteral(" not journalled: ") + cause;
}

QString JurnalMaterialRequest::accountMissing(const QString &kodeAcc)
{
    return QStringLiteral("Account ") + kodeAcc + QStringLiteral(" not found....");
}

QString JurnalMaterialRequest::notDetail(const QString &kodeAcc)
{
    return QStringLiteral("Account ") + kodeAcc + QStringLiteral(" is not details account....");
}

void JurnalMaterialRequest::build(UnitOfWork &unit, const QString &item, const QString &jurnalIdGiven,
                                  const JournalRunContext &context)
{
    Db &db = unit.db();
    const QString noReq = item;
    const QString jurnalId = jurnalIdGiven.trimmed();

    // The request row is held and read again inside the unit: another
    // workstation may have journalised or deleted it since the run listed it.
    if (!DocumentHold::hold(unit, DocumentHold::materialRequest(), noReq))
        return;
    QString expense; // the account the user chose; blank when the ledger was off at the save
    {
        QSqlQuery q = db.query(QStringLiteral("SELECT DiJurnal, KodeOutput FROM MaterialRequest WHERE NoReq = ?"), {noReq});
        if (!q.next() || Db::toBool(q.value(0)))
            return;
        expense = Db::toText(q.value(1)).trimmed();
    }

    struct Line {
        QString kodeBrg;
        QString namaBrg;
        QVariant hpp;
    };
    std::vector<Line> lines;
    {
        QSqlQuery q = db.query(QStringLiteral("SELECT d.KodeBrg, p.NamaBrg, d.HPP FROM MaterialRequestDetail d "
                                              "LEFT JOIN Produk p ON p.KodeBrg = d.KodeBrg WHERE d.NoReq = ? ORDER BY d.ID"),
                               {noReq});
        while (q.next())
            lines.push_back({Db::toText(q.value(0)), Db::toText(q.value(1)), q.value(2)});
    }

    // Every line with a cost on its own pair of rows, the cost first, each
    // pair with the line's item as its voucher and memo.
    using L = SalesJournalLines;
    const bool normalMode = context.mode == QLatin1String("N");
    m_masters.readChart(db);
    auto detailAccount = [this](const QString &code, const QString &missing) {
        const SalesJournalMasters::Account *a = m_masters.account(code);
        if (!a)
            throw JournalRefusal(missing);
        if (!a->detail)
            throw JournalRefusal(notDetail(code));
    };
    struct Pair {
        QString kodeBrg;
        QString memo;
        SalesJournalLines rows;
    };
    std::vector<Pair> perLine;
    for (const Line &l : lines) {
        if (!(Db::toDouble(l.hpp) > 0.0))
            continue;
        const SalesJournalMasters::Product &p = m_masters.product(db, l.kodeBrg);
        if (!p.found)
            throw JournalRefusal(L::productMissing(l.kodeBrg));
        // The request's expense account; the product's cost account only for
        // a request saved without one.
        const QString debit = expense.isEmpty() ? p.cost : expense;
        const QString debitMissing = expense.isEmpty() ? L::costMissing(l.kodeBrg) : accountMissing(expense);
        detailAccount(debit, debitMissing);
        detailAccount(p.inventory, L::inventoryMissing(l.kodeBrg));
        SalesJournalLines pair(db, m_masters, normalMode);
        pair.add(debit, l.hpp, true, debitMissing);
        pair.add(p.inventory, l.hpp, false, L::inventoryMissing(l.kodeBrg));
        perLine.push_back({l.kodeBrg,
                           QStringLiteral("Inventory Depreciation; Request No. ") + noReq + QStringLiteral(" , ") +
                               l.kodeBrg + QStringLiteral(" - ") + l.namaBrg,
                           std::move(pair)});
    }

    // The request marked first: this unit journalises it only when the mark
    // finds it still without a journal (held, it cannot have been
    // journalised since it was read).
    if (perLine.empty()) {
        // Nothing cost anything: the request is done, with no journal to name.
        if (unit.exec(QStringLiteral("UPDATE MaterialRequest SET DiJurnal = TRUE WHERE NoReq = ? AND DiJurnal = FALSE"),
                      {noReq}) == 0)
            return;
        unit.exec(QStringLiteral("UPDATE MaterialRequestDetail SET DiJurnal = TRUE WHERE NoReq = ?"), {noReq});
        took();
        return;
    }
    if (unit.exec(QStringLiteral("UPDATE MaterialRequest SET DiJurnal = TRUE, JurnalID = ? WHERE NoReq = ? AND DiJurnal = FALSE"),
                  {jurnalId, noReq}) == 0)
        return;
    unit.exec(QStringLiteral("UPDATE MaterialRequestDetail SET DiJurnal = TRUE, JurnalID = ? WHERE NoReq = ?"),
              {jurnalId, noReq});
    for (const Pair &pair : perLine)
        pair.rows.write(unit,
                        {jurnalId, context.today, noReq, pair.kodeBrg, SumberJurnal::name(SumberJurnal::Costing), pair.memo},
                        context.ledger);
    Akuntansi::PostingJurnal(unit, context.ledger, jurnalId);
    took();
}

} // namespace lumerak
