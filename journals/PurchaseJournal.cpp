/*
 * Writes one journal for purchase documents, both invoices and returns. A Shape names the tables,
 * the texts, the source and whether the document is a return. pending lists the day's unjournalled
 * documents. The base read() holds and loads them through headerQuery and linesQuery, which fill
 * the sales-document layout with the vendor in the customer's place. build turns each line into
 * inventory, input-tax and payable lines and hands the journal with its marks to put. JurnalFaktur
 * is the invoice setup and is registered here.
 */
#include "journals/PurchaseJournal.h"

#include "core/AppState.h"
#include "ledger/Akuntansi.h"
#include "ledger/JournalBuilderRegistry.h"
#include "ledger/SumberJurnal.h"

#include <cmath>
#include <memory>

namespace lumerak {

LUMERAK_REGISTER_JOURNAL_BUILDER(JournalKind::Purchases, 10, [] { return std::make_unique<JurnalFaktur>(); })

PurchaseJournal::PurchaseJournal(Shape shape, QString kodeAccPPNMasukan) : m_shape(std::move(shape))
{
    m_kodeAccPPN = kodeAccPPNMasukan.trimmed();
}

// The shape's returned flag chooses which table the documents are held on.
DocumentHold::Table PurchaseJournal::table() const
{
    return m_shape.returned ? DocumentHold::purchaseReturn() : DocumentHold::purchaseInvoice();
}

// The NULL third column leaves noInvoice empty for a purchase document.
QString PurchaseJournal::headerQuery() const
{
    // The vendor in the customer's place; %1 is the list of numbers.
    return QStringLiteral("SELECT h.NoFaktur, h.KodeSup, NULL, h.Netto, h.PPN, s.KodeSup, s.KodeAcc, s.NamaSup FROM ") +
           m_shape.headerTable +
           QStringLiteral(" h LEFT JOIN Supplier s ON s.KodeSup = h.KodeSup WHERE h.NoFaktur IN (%1) AND h.DiJurnal = FALSE");
}

// The last column, HPP, is always NULL because build adds no cost line.
QString PurchaseJournal::linesQuery() const
{
    // A return's goods are worked out from its Total and PPN (no Netto read).
    return QStringLiteral("SELECT NoFaktur, KodeBrg, Total, ") +
           (m_shape.returned ? QStringLiteral("NULL") : QStringLiteral("Netto")) + QStringLiteral(", PPN, NULL FROM ") +
           m_shape.lineTable + QStringLiteral(" WHERE NoFaktur IN (%1) ORDER BY NoFaktur, ID");
}

// Both tables are dated by TglFaktur. Only unjournalled documents are listed, in number order.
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

    // In a group the document was held and read with the others (its vendor
    // with it); alone it is now. Another workstation may have journalised it
    // since the run listed it.
    const SalesDocument *found = document(unit, number);
    // A document that is gone or was journalled meanwhile is skipped silently, not refused.
    if (!found)
        return;
    const SalesDocument &doc = *found;
    using L = SalesJournalLines;
    // A vendor row that is gone refuses the document before any product is looked up.
    if (!doc.customerFound)
        throw JournalRefusal(L::vendorMissing());
    const QString memo = m_shape.memoPrefix + number + QStringLiteral(" Vendor- ") + doc.customerName +
                         QStringLiteral(" (") + doc.kodeCus + u')';

    // An invoice puts every line on its account's normal side; a return puts every line on the
    // other side.
    const bool own = !m_shape.returned;
    // With detailOnly set, an account that is not a detail account refuses with that line's own
    // cause.
    SalesJournalLines out(db, m_masters, context.mode == QLatin1String("N"), true);
    for (const SalesDocument::Line &l : doc.lines) {
        const SalesJournalMasters::Product &p = m_masters.product(db, l.kodeBrg);
        if (!p.found)
            throw JournalRefusal(L::productMissing(l.kodeBrg));
        QVariant netto = l.netto;
        if (m_shape.returned) {
            // The goods' part of the line: its total less its tax, at cents.
            netto = QVariant();
            // For example, Total 110.00 and PPN 10.00 give 100.00. A NULL in either leaves the
            // amount empty, so no inventory line is written for that row.
            if (!l.total.isNull() && !l.ppn.isNull())
                netto = double(std::llround((Db::toDouble(l.total) - Db::toDouble(l.ppn)) * 100.0)) / 100.0;
        }
        // In mode N, an invoice with a D inventory account, a D tax account and a C payable
        // account balances per line when Netto + PPN equals Total.
        out.add(p.inventory, netto, own, L::inventoryMissing(l.kodeBrg));
        out.add(m_kodeAccPPN, l.ppn, own, L::taxMissing());
        out.add(doc.customerAccount, l.total, own, L::vendorMissing());
    }
    DocumentJournal journal =
        out.journal({QString(), context.today, number, number, SumberJurnal::name(m_shape.source), memo});
    journal.item = number;
    // The lines table is marked before the header table, both keyed by NoFaktur.
    journal.marks = {{m_shape.lineTable, QStringLiteral("NoFaktur")}, {m_shape.headerTable, QStringLiteral("NoFaktur")}};
    put(unit, context, std::move(journal), jurnalIdGiven.trimmed());
}

// The invoice shape uses the Faktur and FakturDetail tables, the PO texts and the Purchases
// source, with returned false.
JurnalFaktur::JurnalFaktur(QString kodeAccPPNMasukan)
    : PurchaseJournal({QStringLiteral("Faktur"), QStringLiteral("FakturDetail"), QStringLiteral("Purchases  PO No. "),
                       QStringLiteral("Purchases  PO No. "), QStringLiteral("Purchases; P.O No. "), SumberJurnal::Purchases,
                       false},
                      std::move(kodeAccPPNMasukan))
{
}

// Reads the input-tax account from the shared state when the builder is made.
JurnalFaktur::JurnalFaktur() : JurnalFaktur(AppState::instance().KodeAccPPNMasukan) {}

} // namespace lumerak
