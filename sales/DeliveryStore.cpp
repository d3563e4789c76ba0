#include "sales/DeliveryStore.h"
#include "sales/InvoiceRemain.h"

#include "core/AppState.h"
#include "core/ColumnAdditions.h"
#include "core/DocumentHold.h"
#include "core/Numbering.h"
#include "core/Prompter.h"
#include "core/UnitOfWork.h"
#include "masterdata/StockUnits.h"
#include "report/CetakLaporan.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace lumerak {

namespace {

// A refusal found inside the unit: the unit is rolled back and the message shown.
struct Refusal {
    QString message;
};

const AppState &app() { return AppState::instance(); }

qint64 cents(double v) { return std::llround(v * 100.0); }

double nullToOne(double v) { return cents(v) == 0 ? 1.0 : v; }

QString keyOf(const QString &code, int itemKe, int itemTotal)
{
    return code + u'\x1f' + QString::number(itemKe) + u'\x1f' + QString::number(itemTotal);
}

// Every line of an invoice with what its deliveries hold, in line order.
const QString kLinesSql = QStringLiteral(
    "SELECT d.KodeBrg, d.Diskripsi, d.Qty, d.Satuan, d.Bruto, d.Disc, d.Total, d.Qty2, d.Panjang, d.Lebar, "
    "d.ItemMerk, d.ItemRemark, d.SpecialPrice, d.OriginalPrice, d.ItemKe, d.ItemTotal, c.Delivered, "
    "d.ItemReturLepas, d.ID, d.Jasa, d.QtyOrder "
    "FROM InvoiceDetail d LEFT JOIN (SELECT A.KodeBrg, A.ItemKe, A.ItemTotal, SUM(A.ItemAmbil) AS Delivered "
    "FROM CollectedDetail A INNER JOIN Collected B ON A.NoPengambilan = B.NoPengambilan WHERE B.NoInvoice = ? "
    "GROUP BY A.KodeBrg, A.ItemKe, A.ItemTotal) c ON c.KodeBrg = d.KodeBrg AND c.ItemKe = d.ItemKe "
    "AND c.ItemTotal = d.ItemTotal WHERE d.NoInvoice = ? ORDER BY d.NoUrutNota, d.ID");

// What a save or an un-delivery needs of a stored invoice line.
struct StoredLine {
    QVariant id;
    double left = 0;
    double stockPerUnit = 0; // stock units per unit of the line's quantity
    bool jasa = false;       // the sale moved no stock
};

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

DeliveryLine lineOf(const QSqlQuery &q, StoredLine *stored)
{
    DeliveryLine l;
    l.kodeBrg = Db::toText(q.value(0));
    l.namaBrg = Db::toText(q.value(1));
    l.qty = Db::toDouble(q.value(2));
    l.satuan = Db::toText(q.value(3));
    l.bruto = Db::toDouble(q.value(4));
    l.disc = Db::toDouble(q.value(5));
    l.total = Db::toDouble(q.value(6));
    l.qty2 = nullToOne(Db::toDouble(q.value(7)));
    l.panjang = nullToOne(Db::toDouble(q.value(8)));
    l.lebar = nullToOne(Db::toDouble(q.value(9)));
    l.itemMerk = Db::toText(q.value(10));
    l.itemRemark = Db::toText(q.value(11));
    l.specialPrice = Db::toText(q.value(12));
    l.originalPrice = Db::toDouble(q.value(13));
    l.itemKe = q.value(14).toInt();
    l.itemTotal = q.value(15).toInt();
    l.deliveredBefore = Db::toDouble(q.value(16));
    l.released = Db::toDouble(q.value(17));
    l.delivered = l.left();
    if (stored) {
        stored->id = q.value(18);
        stored->left = l.left();
        stored->jasa = Db::toBool(q.value(19));
        stored->stockPerUnit = stockPerUnit(l.qty, Db::toDouble(q.value(20)), Db::toDouble(q.value(7)));
    }
    return l;
}

// The stored invoice as the checks need it.
struct StoredInvoice {
    bool found = false;
    QString cusPO;
    QString kodeCus;
    double saldo = 0;
    bool qc = false, cod = false, canceled = false, deleted = false;
};

template <typename Run> StoredInvoice readInvoice(Run &&run, const QString &no)
{
    StoredInvoice inv;
    QSqlQuery q = run(QStringLiteral("SELECT CusPO, KodeCus, QC, COD, CANCELED, DELETED, Saldo FROM Invoice "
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

// Holds the invoice row to the end of the unit: two workstations delivering
// or un-delivering one invoice take turns, and each reads what the other stored.
void holdInvoice(UnitOfWork &u, const QString &noInvoice)
{
    DocumentHold::hold(u, DocumentHold::invoice(), noInvoice);
}

// The stored lines of an invoice by line key (the first line of a key).
QHash<QString, StoredLine> storedLines(UnitOfWork &u, const QString &noInvoice)
{
    QHash<QString, StoredLine> out;
    QSqlQuery q = u.step(kLinesSql, {noInvoice, noInvoice});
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

} // namespace

DeliveryStore::DeliveryStore(Db &db, SalesSettings settings) : m_db(db), m_settings(std::move(settings)) {}

QString DeliveryStore::noPrivilege() { return QStringLiteral("You did not have privilege ..."); }
QString DeliveryStore::enterNumber() { return QStringLiteral("Please enter Order Number ..."); }
QString DeliveryStore::orderNotFound() { return QStringLiteral("Order not foud..."); }
QString DeliveryStore::orderCancelled() { return QStringLiteral("The Order was CANCELLED..."); }
QString DeliveryStore::orderDeleted() { return QStringLiteral("The Order was DELETED..."); }
QString DeliveryStore::notPacked() { return QStringLiteral("Please enter order packaging process..."); }

QString DeliveryStore::nothingToDeliver()
{
    return QStringLiteral("All items of the order was delivered or canceled or deleted...");
}

QString DeliveryStore::aboveRemaining()
{
    return app().Bahasa == QStringLiteral("ID") ? QStringLiteral("Qty melebihi sisa ...")
                                                 : QStringLiteral("Qty is greater than the remaining qty ...");
}

QString DeliveryStore::undeliverQuestion() { return QStringLiteral("Are you sure to UN-DELIVERED this record(s)... ? "); }

DeliveryStore::Result DeliveryStore::refuse(const QString &number, const QString &message)
{
    Prompter::get().tell(message, app().NamaAplikasi, message == nothingToDeliver() ? Prompter::Information
                                                                                    : Prompter::NoIcon);
    return {Outcome::Refused, number, message};
}

QList<DeliveryLine> DeliveryStore::lines(const QString &noInvoice)
{
    QList<DeliveryLine> out;
    QSqlQuery q = m_db.query(kLinesSql, {noInvoice, noInvoice});
    while (q.next())
        out << lineOf(q, nullptr);
    q.finish();
    return out;
}

bool DeliveryStore::hasDeliveries(const QString &noInvoice)
{
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM Collected WHERE NoInvoice = ?"), {noInvoice}).toLongLong() > 0;
}

DeliveryStore::Shown DeliveryStore::latest(const QString &noInvoice)
{
    Shown s;
    QSqlQuery q = m_db.query(QStringLiteral("SELECT NoPengambilan, TglPengambilan, JamPengambilan, Ket FROM Collected "
                                            "WHERE NoInvoice = ? ORDER BY TglEntry DESC, NoPengambilan DESC"),
                             {noInvoice});
    if (q.next()) {
        s.found = true;
        s.noPengambilan = Db::toText(q.value(0));
        s.tglPengambilan = Db::toDate(q.value(1));
        s.jamPengambilan = q.value(2).toDateTime();
        s.ket = Db::toText(q.value(3));
    }
    q.finish();
    return s;
}

double DeliveryStore::remaining(const QString &noInvoice)
{
    return Db::toDouble(m_db.scalar(
        QStringLiteral("SELECT SUM((Qty - ItemAmbil - ItemReturLepas) * CASE WHEN COALESCE(Qty2, 0) = 0 THEN 1 "
                       "ELSE Qty2 END) FROM InvoiceDetail WHERE NoInvoice = ?"),
        {noInvoice}));
}

QString DeliveryStore::proposal()
{
    return Numbering::nomorCabang(
        m_db, {QStringLiteral("Collected"), QStringLiteral("NoPengambilan"), m_settings.company, m_settings.branch});
}

DeliveryStore::Start DeliveryStore::start(const QString &noInvoice, const Rights &rights)
{
    Start s;
    auto refused = [&](const QString &message) {
        refuse(QString(), message);
        s.message = message;
        return s;
    };
    if (!rights.add)
        return refused(noPrivilege());
    // Blanks are a number (one that no invoice has).
    if (noInvoice.isEmpty())
        return refused(enterNumber());

    const StoredInvoice inv =
        readInvoice([this](const QString &sql, const QVariantList &v) { return m_db.query(sql, v); }, noInvoice);
    const QString refusal = refusalOf(inv);
    if (!refusal.isEmpty())
        return refused(refusal);

    double pieces = 0;
    QSqlQuery q = m_db.query(kLinesSql, {noInvoice, noInvoice});
    while (q.next()) {
        const DeliveryLine l = lineOf(q, nullptr);
        pieces += l.qty * l.qty2;
        if (cents(l.left()) > 0)
            s.lines << l;
    }
    q.finish();
    s.totalPieces = qint32(std::lrint(pieces));
    if (s.lines.isEmpty())
        return refused(nothingToDeliver());
    s.earlierDeliveries = hasDeliveries(noInvoice);
    s.proposal = proposal();
    s.ok = true;
    return s;
}

DeliveryStore::Result DeliveryStore::save(const Delivery &d, const Rights &rights, const QString &deliverCaption)
{
    const AppState &s = app();
    if (!rights.add)
        return refuse(d.noPengambilan, noPrivilege());
    bool anyDelivered = false;
    for (const DeliveryLine &l : d.lines)
        anyDelivered = anyDelivered || cents(l.delivered) > 0;
    if (!anyDelivered)
        return refuse(d.noPengambilan, s.PesanIsikan + deliverCaption.trimmed());

    QString number = d.noPengambilan.trimmed();
    QString refusal;
    const bool committed = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        try {
            holdInvoice(u, d.noInvoice);
            const StoredInvoice inv =
                readInvoice([&u](const QString &sql, const QVariantList &v) { return u.step(sql, v); }, d.noInvoice);
            const QString invoiceRefusal = refusalOf(inv);
            if (!invoiceRefusal.isEmpty())
                throw Refusal{invoiceRefusal};

            // What is left of each line now: another workstation may have delivered meanwhile.
            const QHash<QString, StoredLine> stored = storedLines(u, d.noInvoice);
            QHash<QString, double> asked;
            for (const DeliveryLine &l : d.lines) {
                if (cents(l.delivered) <= 0)
                    continue;
                const QString k = keyOf(l.kodeBrg, l.itemKe, l.itemTotal);
                if (!stored.contains(k))
                    throw Refusal{s.PesanTidakAda + u'\n' + l.kodeBrg};
                asked[k] += l.delivered;
                if (cents(asked.value(k)) > cents(stored.value(k).left))
                    throw Refusal{aboveRemaining() + u'\n' + l.kodeBrg};
            }

            // The number is drawn under the lock of the delivery series; one
            // taken meanwhile by another workstation gives way to the next free.
            const QString next = Numbering::nomorCabang(
                u, {QStringLiteral("Collected"), QStringLiteral("NoPengambilan"), m_settings.company, m_settings.branch});
            if (number.isEmpty() ||
                u.scalar(QStringLiteral("SELECT COUNT(*) FROM Collected WHERE NoPengambilan = ?"), {number}).toLongLong() > 0)
                number = next;

            u.exec(QStringLiteral("INSERT INTO Collected (NoPengambilan, TglPengambilan, Ket, NoInvoice, KodeCus, "
                                  "JamPengambilan, NoUser, TglEntry, KodePerusahaan, KodeCabang) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {number, d.tglPengambilan, d.ket, d.noInvoice, inv.kodeCus, d.jamPengambilan, m_settings.noUser,
                    QDateTime::currentDateTime(), m_settings.company, m_settings.branch});

            // The lines in a few statements: a delivery line per line above 0,
            // its invoice line raised, the products' OnOrder lowered.
            ColumnAdditions delivered, offOrder;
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
                if (!line.jasa)
                    offOrder.add(l.kodeBrg, -l.delivered * line.stockPerUnit);
            }
            insertRows();
            delivered.apply(u, QStringLiteral("InvoiceDetail"), QStringLiteral("ItemAmbil"), QStringLiteral("ID"));
            offOrder.apply(u, QStringLiteral("Produk"), QStringLiteral("OnOrder"), QStringLiteral("KodeBrg"));
            u.exec(QStringLiteral("UPDATE Invoice SET TAKE = TRUE, PcsSisa = %1 WHERE NoInvoice = ?").arg(InvoiceRemain::ofLines()),
                   {d.noInvoice, d.noInvoice});
            if (!inv.cusPO.isEmpty())
                u.exec(QStringLiteral("UPDATE SalesOrder SET TAKE = TRUE WHERE NoSO = ?"), {inv.cusPO});
        } catch (const Refusal &r) {
            refusal = r.message;
            u.rollback();
        }
    });
    if (!refusal.isEmpty())
        return refuse(number, refusal);
    if (!committed)
        return {Outcome::Aborted, number, QString()};
    return {Outcome::Done, number, QString()};
}

DeliveryStore::Result DeliveryStore::undeliver(const QString &noInvoice, const QString &noPengambilan,
                                               const Rights &rights)
{
    const AppState &s = app();
    // Without the delete right the command does nothing; an invoice without
    // a delivery has nothing to take back.
    if (!rights.hapus || noPengambilan.trimmed().isEmpty())
        return {Outcome::Refused, noPengambilan, QString()};

    QString refusal;
    const bool committed = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        try {
            holdInvoice(u, noInvoice);
            const StoredInvoice inv =
                readInvoice([&u](const QString &sql, const QVariantList &v) { return u.step(sql, v); }, noInvoice);
            if (!inv.found)
                throw Refusal{s.PesanTidakAda};
            // A sales return counted on what was delivered: the delivery stays.
            if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM InvoiceRetur WHERE NoInvoice = ?"), {noInvoice})
                    .toLongLong() > 0 &&
                !u.ignored())
                throw Refusal{s.PesanTidakBisaHapus};
            if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM Collected WHERE NoPengambilan = ? AND NoInvoice = ?"),
                         {noPengambilan, noInvoice})
                        .toLongLong() == 0 &&
                !u.ignored())
                throw Refusal{s.PesanTidakAda};

            // The delivery's own lines take back exactly what they added.
            const QHash<QString, StoredLine> stored = storedLines(u, noInvoice);
            struct Row {
                QString kodeBrg;
                int itemKe, itemTotal;
                double delivered;
            };
            QList<Row> rows;
            QSqlQuery q = u.step(QStringLiteral("SELECT KodeBrg, ItemKe, ItemTotal, ItemAmbil FROM CollectedDetail "
                                                "WHERE NoPengambilan = ? ORDER BY ID"),
                                 {noPengambilan});
            while (q.isActive() && q.next())
                rows.append({Db::toText(q.value(0)), q.value(1).toInt(), q.value(2).toInt(), Db::toDouble(q.value(3))});
            q.finish();
            ColumnAdditions delivered, onOrder;
            for (const Row &r : std::as_const(rows)) {
                const QString k = keyOf(r.kodeBrg, r.itemKe, r.itemTotal);
                if (!stored.contains(k))
                    throw Refusal{s.PesanTidakAda + u'\n' + r.kodeBrg};
                const StoredLine line = stored.value(k);
                delivered.add(line.id, -r.delivered);
                if (!line.jasa)
                    onOrder.add(r.kodeBrg, r.delivered * line.stockPerUnit);
            }
            delivered.apply(u, QStringLiteral("InvoiceDetail"), QStringLiteral("ItemAmbil"), QStringLiteral("ID"));
            onOrder.apply(u, QStringLiteral("Produk"), QStringLiteral("OnOrder"), QStringLiteral("KodeBrg"));
            u.exec(QStringLiteral("DELETE FROM CollectedDetail WHERE NoPengambilan = ?"), {noPengambilan});
            u.exec(QStringLiteral("DELETE FROM Collected WHERE NoPengambilan = ?"), {noPengambilan});
            // The delivered marks stay while another delivery of the invoice remains.
            const bool lastDelivery =
                u.scalar(QStringLiteral("SELECT COUNT(*) FROM Collected WHERE NoInvoice = ?"), {noInvoice}).toLongLong() == 0 &&
                !u.ignored();
            u.exec(QStringLiteral("UPDATE Invoice SET TAKE = %1, PcsSisa = %2 WHERE NoInvoice = ?")
                       .arg(lastDelivery ? QStringLiteral("FALSE") : QStringLiteral("TAKE"), InvoiceRemain::ofLines()),
                   {noInvoice, noInvoice});
            if (lastDelivery) {
                if (!inv.cusPO.isEmpty())
                    u.exec(QStringLiteral("UPDATE SalesOrder SET TAKE = FALSE WHERE NoSO = ?"), {inv.cusPO});
            }
        } catch (const Refusal &r) {
            refusal = r.message;
            u.rollback();
        }
    });
    if (!refusal.isEmpty()) {
        Prompter::get().tell(refusal, s.NamaAplikasi, Prompter::Information);
        return {Outcome::Refused, noPengambilan, refusal};
    }
    return {committed ? Outcome::Done : Outcome::Aborted, noPengambilan, QString()};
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
    const StoredInvoice inv = readInvoice(
        [this](const QString &sql, const QVariantList &v) { return m_db.query(sql, v); }, noInvoice.trimmed());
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
