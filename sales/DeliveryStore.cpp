#include "sales/DeliveryStore.h"
#include "sales/InvoiceRemain.h"

#include "core/AppState.h"
#include "core/ColumnAdditions.h"
#include "core/DocumentHold.h"
#include "core/Numbering.h"
#include "core/Prompter.h"
#include "core/UnitOfWork.h"
#include "masterdata/StockEffects.h"
#include "masterdata/StockUnits.h"
#include "report/CetakLaporan.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace lumerak {

namespace {

const AppState &app() { return AppState::instance(); }

qint64 cents(double v) { return std::llround(v * 100.0); }

// Where deliveries live: Collected and CollectedDetail, the quantity in
// ItemAmbil; a line also reads what returns released, its key, whether it
// moved stock and its pricing quantity (columns 18 to 21).
HandOverStore::Stage deliveryStage()
{
    return {QStringLiteral("Collected"),       QStringLiteral("NoPengambilan"),   QStringLiteral("TglPengambilan"),
            QStringLiteral("JamPengambilan"),  QStringLiteral("CollectedDetail"), QStringLiteral("ItemAmbil"),
            QStringLiteral("d.ItemReturLepas, d.ID, d.Jasa, d.QtyOrder")};
}

// The stock quantity a sale put on order per unit of the line's quantity:
// the line's pricing quantity (QtyOrder, its sizes in) per unit, times its
// unit factor. A delivery of q takes q times this off OnOrder, so delivering
// a whole line takes back exactly what the invoice put on order.
double stockPerUnit(double qty, double qtyOrder, double qty2)
{
    if (cents(qty) == 0)
        return 0.0;
    return InvoiceStore::storedStockQuantity(qtyOrder / qty, StockUnits::nullToOne(qty2));
}

// The stored invoice as the checks need it.
struct StoredInvoice {
    bool found = false;
    QString cusPO;
    QString kodeCus;
    double saldo = 0;
    bool qc = false, cod = false, canceled = false, deleted = false;
};

StoredInvoice readInvoice(const DocumentStore::Read &read, const QString &no)
{
    StoredInvoice inv;
    QSqlQuery q = read(QStringLiteral("SELECT CusPO, KodeCus, QC, COD, CANCELED, DELETED, Saldo FROM Invoice "
                                     "WHERE NoInvoice = ?"),
                      QVariantList{no});
    if (q.isActive() && q.next()) {
        inv.found = true;
        inv.cusPO = Db::toText(q.value(0));
        inv.kodeCus = Db::toText(q.value(1));
        inv.qc = Db::toBool(q.value(2));
        inv.cod = Db::toBool(q.value(3));
        inv.canceled = Db::toBool(q.value(4));
        inv.deleted = Db::toBool(q.value(5));
        inv.saldo = Db::toDouble(q.value(6));
    }
    q.finish();
    return inv;
}

// Why an invoice cannot be delivered, in the order the checks run; "" when it can.
QString refusalOf(const StoredInvoice &inv)
{
    if (!inv.found)
        return DeliveryStore::orderNotFound();
    if (inv.canceled)
        return DeliveryStore::orderCancelled();
    if (inv.deleted)
        return DeliveryStore::orderDeleted();
    if (!inv.qc)
        return DeliveryStore::notPacked();
    // Cash on delivery: the goods went with the sale.
    if (inv.cod)
        return DeliveryStore::nothingToDeliver();
    return QString();
}

} // namespace

// What a save or an un-delivery needs of a stored invoice line.
struct DeliveryStore::StoredLine {
    QVariant id;
    double left = 0;
    double stockPerUnit = 0; // stock units per unit of the line's quantity
    bool jasa = false;       // the sale moved no stock
};

DeliveryStore::DeliveryStore(Db &db, SalesSettings settings)
    : HandOverStore(db, std::move(settings), deliveryStage(), &AppState::NamaAplikasi)
{
}

DeliveryLine DeliveryStore::lineOf(const QSqlQuery &q, StoredLine *stored)
{
    DeliveryLine l;
    readLine(q, l);
    l.deliveredBefore = Db::toDouble(q.value(16));
    l.released = Db::toDouble(q.value(18));
    l.delivered = l.left();
    if (stored) {
        stored->id = q.value(19);
        stored->left = l.left();
        stored->jasa = Db::toBool(q.value(20));
        stored->stockPerUnit = stockPerUnit(l.qty, Db::toDouble(q.value(21)), Db::toDouble(q.value(7)));
    }
    return l;
}

// The stored lines of an invoice by line key (the first line of a key).
QHash<QString, DeliveryStore::StoredLine> DeliveryStore::storedLines(UnitOfWork &u, const QString &noInvoice) const
{
    QHash<QString, StoredLine> out;
    QSqlQuery q = u.step(linesSql(), {noInvoice, noInvoice});
    while (q.isActive() && q.next()) {
        StoredLine s;
        const DeliveryLine l = lineOf(q, &s);
        const QString k = keyOf(l.kodeBrg, l.itemKe, l.itemTotal);
        if (!out.contains(k))
            out.insert(k, s);
    }
    q.finish();
    return out;
}
QString DeliveryStore::enterNumber() { return QStringLiteral("Please enter Order Number ..."); }
QString DeliveryStore::orderNotFound() { return QStringLiteral("Order not foud..."); }
QString DeliveryStore::orderCancelled() { return QStringLiteral("The Order was CANCELLED..."); }
QString DeliveryStore::orderDeleted() { return QStringLiteral("The Order was DELETED..."); }
QString DeliveryStore::notPacked() { return QStringLiteral("Please enter order packaging process..."); }

QString DeliveryStore::nothingToDeliver()
{
    return QStringLiteral("All items of the order was delivered or canceled or deleted...");
}

QString DeliveryStore::undeliverQuestion() { return QStringLiteral("Are you sure to UN-DELIVERED this record(s)... ? "); }

Prompter::Icon DeliveryStore::refusalIcon(const QString &message) const
{
    return message == nothingToDeliver() ? Prompter::Information : Prompter::NoIcon;
}

QList<DeliveryLine> DeliveryStore::lines(const QString &noInvoice)
{
    return readLines<DeliveryLine>(noInvoice, [](const QSqlQuery &q, bool *) { return lineOf(q, nullptr); });
}

bool DeliveryStore::hasDeliveries(const QString &noInvoice) { return hasDocuments(noInvoice); }

double DeliveryStore::remaining(const QString &noInvoice)
{
    return Db::toDouble(m_db.scalar(
        QStringLiteral("SELECT SUM((Qty - ItemAmbil - ItemReturLepas) * CASE WHEN COALESCE(Qty2, 0) = 0 THEN 1 "
                       "ELSE Qty2 END) FROM InvoiceDetail WHERE NoInvoice = ?"),
        {noInvoice}));
}

DeliveryStore::Start DeliveryStore::start(const QString &noInvoice, const Rights &rights)
{
    Start s;
    startDocument(
        s, noInvoice, rights, enterNumber(), nothingToDeliver(),
        [&] { return refusalOf(readInvoice(reader(m_db), noInvoice)); },
        // Offered: a line with something left.
        [](const QSqlQuery &q, bool *offered) {
            const DeliveryLine l = lineOf(q, nullptr);
            *offered = cents(l.left()) > 0;
            return l;
        });
    return s;
}

DeliveryStore::Result DeliveryStore::save(const Delivery &d, const Rights &rights, const QString &deliverCaption)
{
    const QString refusal =
        saveRefusal(d.lines, rights, deliverCaption, [](const DeliveryLine &l) { return l.delivered; });
    if (!refusal.isEmpty())
        return refuse(d.noPengambilan, refusal);

    QString number = d.noPengambilan.trimmed();
    Result r = inUnit(number, [&](UnitOfWork &u) {
        holdInvoice(u, d.noInvoice);
        const StoredInvoice inv = readInvoice(reader(u), d.noInvoice);
        const QString invoiceRefusal = refusalOf(inv);
        if (!invoiceRefusal.isEmpty())
            throw DocumentRefusal{invoiceRefusal};
        // The invoice before its order (LockOrder), whose delivered mark is set below.
        if (!inv.cusPO.isEmpty())
            DocumentHold::hold(u, DocumentHold::salesOrder(), inv.cusPO);

        // What is left of each line now: another workstation may have delivered meanwhile.
        const QHash<QString, StoredLine> stored = storedLines(u, d.noInvoice);
        QHash<QString, double> left;
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            left.insert(it.key(), it.value().left);
        checkLeft(d.lines, left, [](const DeliveryLine &l) { return l.delivered; });

        // The number is drawn under the lock of the delivery series; one
        // taken meanwhile by another workstation gives way to the next free.
        number = drawNumber(u, d.noPengambilan.trimmed());

        u.exec(QStringLiteral("INSERT INTO Collected (NoPengambilan, TglPengambilan, Ket, NoInvoice, KodeCus, "
                              "JamPengambilan, NoUser, TglEntry, KodePerusahaan, KodeCabang) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {number, d.tglPengambilan, d.ket, d.noInvoice, inv.kodeCus, d.jamPengambilan, m_settings.noUser,
                QDateTime::currentDateTime(), m_settings.company, m_settings.branch});

        // The lines in a few statements: a delivery line per line above 0,
        // its invoice line raised, the products' OnOrder lowered.
        ColumnAdditions delivered, offOrder;
        QStringList products;
        QVariantList rows;
        int inRows = 0;
        auto insertRows = [&] {
            if (inRows == 0)
                return;
            QString marks;
            for (int i = 0; i < inRows; ++i)
                marks += (i ? QStringLiteral(", ") : QString()) +
                         QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            u.exec(QStringLiteral("INSERT INTO CollectedDetail (NoPengambilan, NoInvoice, KodeBrg, NamaBrg, Qty, "
                                  "ItemAmbil, ItemMerk, ItemRemak, Satuan, Panjang, Lebar, Qty2, ItemKe, ItemTotal, "
                                  "KodePerusahaan, KodeCabang) VALUES ") +
                       marks,
                   rows);
            rows.clear();
            inRows = 0;
        };
        for (const DeliveryLine &l : d.lines) {
            if (cents(l.delivered) <= 0)
                continue;
            const StoredLine line = stored.value(keyOf(l.kodeBrg, l.itemKe, l.itemTotal));
            rows << number << d.noInvoice << l.kodeBrg << l.namaBrg << l.qty << l.delivered << l.itemMerk
                 << l.itemRemark << l.satuan << nullToOne(l.panjang) << nullToOne(l.lebar) << nullToOne(l.qty2)
                 << l.itemKe << l.itemTotal << m_settings.company << m_settings.branch;
            if (++inRows == 50)
                insertRows();
            delivered.add(line.id, l.delivered);
            if (!line.jasa) {
                offOrder.add(l.kodeBrg, -l.delivered * line.stockPerUnit);
                products << l.kodeBrg;
            }
        }
        insertRows();
        delivered.apply(u, QStringLiteral("InvoiceDetail"), QStringLiteral("ItemAmbil"), QStringLiteral("ID"));
        // The products held all at once in code order (LockOrder), then lowered by one statement.
        StockEffects(u).hold(products);
        offOrder.apply(u, QStringLiteral("Produk"), QStringLiteral("OnOrder"), QStringLiteral("KodeBrg"));
        u.exec(QStringLiteral("UPDATE Invoice SET TAKE = TRUE, PcsSisa = %1 WHERE NoInvoice = ?").arg(InvoiceRemain::ofLines()),
               {d.noInvoice, d.noInvoice});
        if (!inv.cusPO.isEmpty())
            u.exec(QStringLiteral("UPDATE SalesOrder SET TAKE = TRUE WHERE NoSO = ?"), {inv.cusPO});
    });
    r.number = number;
    return r;
}

DeliveryStore::Result DeliveryStore::undeliver(const QString &noInvoice, const QString &noPengambilan,
                                               const Rights &rights)
{
    const AppState &s = app();
    // Without the delete right the command does nothing; an invoice without
    // a delivery has nothing to take back.
    if (!rights.hapus || noPengambilan.trimmed().isEmpty())
        return {Outcome::Refused, noPengambilan, QString()};

    return inUnit(
        noPengambilan,
        [&](UnitOfWork &u) {
            holdInvoice(u, noInvoice);
            const StoredInvoice inv = readInvoice(reader(u), noInvoice);
            if (!inv.found)
                throw DocumentRefusal{s.PesanTidakAda};
            // The invoice before its order (LockOrder), whose delivered mark may go below.
            if (!inv.cusPO.isEmpty())
                DocumentHold::hold(u, DocumentHold::salesOrder(), inv.cusPO);
            // A sales return counted on what was delivered: the delivery stays.
            if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM InvoiceRetur WHERE NoInvoice = ?"), {noInvoice})
                        .toLongLong() > 0 &&
                !u.ignored())
                throw DocumentRefusal{s.PesanTidakBisaHapus};
            checkBelongs(u, noPengambilan, noInvoice);

            // The delivery's own lines take back exactly what they added.
            const QHash<QString, StoredLine> stored = storedLines(u, noInvoice);
            ColumnAdditions delivered, onOrder;
            QStringList products;
            for (const StoredRow &r : storedRows(u, noPengambilan)) {
                const QString k = keyOf(r.kodeBrg, r.itemKe, r.itemTotal);
                if (!stored.contains(k))
                    throw DocumentRefusal{s.PesanTidakAda + u'\n' + r.kodeBrg};
                const StoredLine line = stored.value(k);
                delivered.add(line.id, -r.quantity);
                if (!line.jasa) {
                    onOrder.add(r.kodeBrg, r.quantity * line.stockPerUnit);
                    products << r.kodeBrg;
                }
            }
            delivered.apply(u, QStringLiteral("InvoiceDetail"), QStringLiteral("ItemAmbil"), QStringLiteral("ID"));
            // The products held all at once in code order (LockOrder), then raised by one statement.
            StockEffects(u).hold(products);
            onOrder.apply(u, QStringLiteral("Produk"), QStringLiteral("OnOrder"), QStringLiteral("KodeBrg"));
            // The delivered marks stay while another delivery of the invoice remains.
            const bool lastDelivery = removeDocument(u, noPengambilan, noInvoice);
            u.exec(QStringLiteral("UPDATE Invoice SET TAKE = %1, PcsSisa = %2 WHERE NoInvoice = ?")
                       .arg(lastDelivery ? QStringLiteral("FALSE") : QStringLiteral("TAKE"), InvoiceRemain::ofLines()),
                   {noInvoice, noInvoice});
            if (lastDelivery && !inv.cusPO.isEmpty())
                u.exec(QStringLiteral("UPDATE SalesOrder SET TAKE = FALSE WHERE NoSO = ?"), {inv.cusPO});
        },
        QStringLiteral("Err No "), Prompter::Information);
}

bool DeliveryStore::mayTakePayment(const QString &noInvoice, const Rights &rights)
{
    const AppState &s = app();
    if (!rights.add) {
        Prompter::get().tell(noPrivilege(), s.NamaAplikasi, Prompter::NoIcon);
        return false;
    }
    if (noInvoice.isEmpty()) {
        Prompter::get().tell(enterNumber(), s.NamaAplikasi, Prompter::NoIcon);
        return false;
    }
    // The stored balance, not what the screen showed last: a payment taken
    // meanwhile (here or elsewhere) closes the dialog's way.
    const StoredInvoice inv = readInvoice(reader(m_db), noInvoice.trimmed());
    return inv.found && cents(inv.saldo) > 0;
}

DeliveryStore::Print DeliveryStore::printRequest(const QString &noInvoice, const Rights &rights)
{
    const AppState &a = app();
    Print p;
    if (!rights.print) {
        p.message = noPrivilege();
        Prompter::get().tell(p.message, a.NamaAplikasi, Prompter::NoIcon);
        return p;
    }
    ReportRequest r = CetakLaporan::defaultsFor(a, rights.print);
    r.reportName = QStringLiteral("InvoiceLumerak");
    r.sql = QStringLiteral("SELECT * FROM QryInvoiceSum WHERE NoInvoice = ? ORDER BY NoInvoice, KodeBrg, NoUrutNota");
    r.values << noInvoice;
    r.windowTitle = QStringLiteral("Print Invoice");
    // No reprint mark: this print leaves the invoice's printed flag alone.
    r.parameters << ReportParameter{QStringLiteral("REPRINT"), QString()};
    p.request = r;
    p.ok = true;
    return p;
}

} // namespace lumerak
