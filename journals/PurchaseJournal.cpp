#include "journals/PurchaseJournal.h"

#include "core/AppState.h"
#include "ledger/Akuntansi.h"
#include "ledger/JournalBuilderRegistry.h"
#include "ledger/SumberJurnal.h"

#include <cmath>
#include <memory>

namespace lumerak {

LUMERAK_REGISTER_JOURNAL_BUILDER(JournalKind::Purchases, 10, [] { return std::make_unique<JurnalFaktur>(); })

PurchaseJournal::PurchaseJournal(Shape shape, QString kodeAccPPNMasukan)
    : m_shape(std::move(shape)), m_kodeAccPPN(kodeAccPPNMasukan.trimmed())
{
}

QStringList PurchaseJournal::pending(Db &db, const JournalRunContext &context)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT NoFaktur FROM ") + m_shape.headerTable + QStringLiteral(" WHERE ") +
                               JournalRunContext::onTheDay(QStringLiteral("TglFaktur")) +
                               QStringLiteral(" AND DiJurnal = FALSE ORDER BY NoFaktur"),
                           context.dayValues());
    QStringList out;
    while (q.next())
        out << Db::toText(q.value(0));
    return out;
}

QString PurchaseJournal::progressLine(const QString &item) const { return m_shape.progress + item; }

QString PurchaseJournal::refusalLine(const QString &item, const QString &cause) const
{
    return m_shape.refusal + item + QStringLiteral(" not journalled: ") + cause;
}

void PurchaseJournal::build(UnitOfWork &unit, const QString &item, const QString &jurnalIdGiven,
                            const JournalRunContext &context)
{
    Db &db = unit.db();
    const QString number = item.trimmed();
    const QString jurnalId = jurnalIdGiven.trimmed();

    // Read again inside the unit: another workstation may have journalised
    // it since the run listed it. The vendor comes with it.
    QString noBukti, kodeSup, vendorAccount, vendorName;
    bool vendorFound = false;
    {
        QSqlQuery q = db.query(QStringLiteral("SELECT h.NoFaktur, h.KodeSup, h.DiJurnal, s.KodeSup, s.KodeAcc, s.NamaSup "
                                              "FROM %1 h LEFT JOIN Supplier s ON s.KodeSup = h.KodeSup "
                                              "WHERE h.NoFaktur = ?")
                                   .arg(m_shape.headerTable),
                               {number});
        if (!q.next() || Db::toBool(q.value(2))) {
            nothingToTake();
            return;
        }
        noBukti = Db::toText(q.value(0));
        kodeSup = Db::toText(q.value(1));
        vendorFound = !q.value(3).isNull();
        vendorAccount = Db::toText(q.value(4)).trimmed();
        vendorName = Db::toText(q.value(5));
    }
    using L = SalesJournalLines;
    if (!vendorFound)
        throw JournalRefusal(L::vendorMissing());
    const QString memo = m_shape.memoPrefix + number + QStringLiteral(" Vendor- ") + vendorName + QStringLiteral(" (") +
                         kodeSup + u')';

    struct LineAmounts {
        qint64 id = 0;
        QString kodeBrg;
        QVariant netto, ppn, total;
    };
    std::vector<LineAmounts> lines;
    {
        QSqlQuery q = db.query(QStringLiteral("SELECT ID, KodeBrg, Total, PPN%1 FROM %2 WHERE NoFaktur = ? ORDER BY ID")
                                   .arg(m_shape.returned ? QString() : QStringLiteral(", Netto"), m_shape.lineTable),
                               {number});
        while (q.next()) {
            LineAmounts l;
            l.id = q.value(0).toLongLong();
            l.kodeBrg = Db::toText(q.value(1));
            l.total = q.value(2);
            l.ppn = q.value(3);
            if (m_shape.returned) {
                // The goods' part of the line: its total less its tax, at cents.
                if (!l.total.isNull() && !l.ppn.isNull())
                    l.netto = double(std::llround((Db::toDouble(l.total) - Db::toDouble(l.ppn)) * 100.0)) / 100.0;
            } else {
                l.netto = q.value(4);
            }
            lines.push_back(std::move(l));
        }
    }

    const bool own = !m_shape.returned;
    SalesJournalLines out(db, m_masters, context.mode == QLatin1String("N"), true);
    for (const LineAmounts &l : lines) {
        const SalesJournalMasters::Product &p = m_masters.product(db, l.kodeBrg);
        if (!p.found)
            throw JournalRefusal(L::productMissing(l.kodeBrg));
        out.add(p.inventory, l.netto, own, L::inventoryMissing(l.kodeBrg));
        out.add(m_kodeAccPPN, l.ppn, own, L::taxMissing());
        out.add(vendorAccount, l.total, own, L::vendorMissing());
    }
    out.write(unit, {jurnalId, context.today, number, noBukti, SumberJurnal::name(m_shape.source), memo},
              context.ledger);
    // The lines read, marked by their row ids.
    for (size_t from = 0; from < lines.size(); from += 100) {
        const size_t to = std::min(lines.size(), from + 100);
        QString marks;
        QVariantList values{jurnalId};
        for (size_t i = from; i < to; ++i) {
            marks += i == from ? QStringLiteral("?") : QStringLiteral(", ?");
            values << lines[i].id;
        }
        unit.exec(QStringLiteral("UPDATE %1 SET DiJurnal = TRUE, JurnalID = ? WHERE ID IN (%2)").arg(m_shape.lineTable, marks),
                  values);
    }
    unit.exec(QStringLiteral("UPDATE %1 SET DiJurnal = TRUE, JurnalID = ? WHERE NoFaktur = ?").arg(m_shape.headerTable),
              {jurnalId, number});
    Akuntansi::PostingJurnal(unit, context.ledger, jurnalId);
}

JurnalFaktur::JurnalFaktur(QString kodeAccPPNMasukan)
    : PurchaseJournal({QStringLiteral("Faktur"), QStringLiteral("FakturDetail"), QStringLiteral("Purchases  PO No. "),
                       QStringLiteral("Purchases  PO No. "), QStringLiteral("Purchases; P.O No. "), SumberJurnal::Purchases,
                       false},
                      std::move(kodeAccPPNMasukan))
{
}

JurnalFaktur::JurnalFaktur() : JurnalFaktur(AppState::instance().KodeAccPPNMasukan) {}

} // namespace lumerak
