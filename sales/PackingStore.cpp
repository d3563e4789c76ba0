#include "sales/PackingStore.h"

#include "core/AppState.h"
#include "core/ColumnAdditions.h"
#include "core/DocumentHold.h"
#include "core/Numbering.h"
#include "core/Prompter.h"
#include "core/UnitOfWork.h"

#include <cmath>

namespace lumerak {

namespace {

// A refusal found inside the unit: the unit is rolled back and the message shown.
struct Refusal {
    QString message;
};

const QString kNoPrivilege = QStringLiteral("You did not have privilege ...");

const AppState &app() { return AppState::instance(); }

qint64 cents(double v) { return std::llround(v * 100.0); }

double nullToOne(double v) { return cents(v) == 0 ? 1.0 : v; }

// Every line of an invoice with the pieces its packings hold, in line order.
const QString kLinesSql = QStringLiteral(
    "SELECT d.KodeBrg, d.Diskripsi, d.Qty, d.Satuan, d.Bruto, d.Disc, d.Total, d.Qty2, d.Panjang, d.Lebar, "
    "d.ItemMerk, d.ItemRemark, d.SpecialPrice, d.OriginalPrice, d.ItemKe, d.ItemTotal, p.Packed, p.NLines "
    "FROM InvoiceDetail d LEFT JOIN (SELECT A.KodeBrg, A.ItemKe, A.ItemTotal, SUM(A.ItemQC) AS Packed, "
    "COUNT(*) AS NLines FROM QCDetail A INNER JOIN QC B ON A.NoQC = B.NoQC WHERE B.NoInvoice = ? "
    "GROUP BY A.KodeBrg, A.ItemKe, A.ItemTotal) p ON p.KodeBrg = d.KodeBrg AND p.ItemKe = d.ItemKe "
    "AND p.ItemTotal = d.ItemTotal WHERE d.NoInvoice = ? ORDER BY d.NoUrutNota, d.ID");

PackingLine lineOf(const QSqlQuery &q, bool *everPacked)
{
    PackingLine l;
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
    l.packedBefore = Db::toDouble(q.value(16));
    l.packed = l.qty - l.packedBefore;
    if (everPacked)
        *everPacked = q.value(17).toLongLong() > 0;
    return l;
}

// The stored invoice as the checks need it.
struct StoredInvoice {
    bool found = false;
    QString cusPO;
    bool qc = false, take = false, cod = false, canceled = false, deleted = false;
    // Delivered (cash on delivery is delivered at the sale), cancelled or deleted.
    bool closed() const { return take || cod || canceled || deleted; }
};

template <typename Run> StoredInvoice readInvoice(Run &&run, const QString &no)
{
    StoredInvoice inv;
    QSqlQuery q = run(QStringLiteral("SELECT CusPO, QC, TAKE, COD, CANCELED, DELETED FROM Invoice WHERE NoInvoice = ?"),
                      QVariantList{no});
    if (q.isActive() && q.next()) {
        inv.found = true;
        inv.cusPO = Db::toText(q.value(0));
        inv.qc = Db::toBool(q.value(1));
        inv.take = Db::toBool(q.value(2));
        inv.cod = Db::toBool(q.value(3));
        inv.canceled = Db::toBool(q.value(4));
        inv.deleted = Db::toBool(q.value(5));
    }
    q.finish();
    return inv;
}

// Holds the invoice row to the end of the unit: two workstations packing or
// un-packing one invoice take turns, and each reads what the other stored.
void holdInvoice(UnitOfWork &u, const QString &noInvoice)
{
    DocumentHold::hold(u, DocumentHold::invoice(), noInvoice);
}

QString keyOf(const QString &code, int ke, int tot)
{
    return code + u'\x1f' + QString::number(ke) + u'\x1f' + QString::number(tot);
}

// The invoice line each line key packs: the first of the key, in one read.
QHash<QString, QVariant> lineIds(UnitOfWork &u, const QString &noInvoice)
{
    QHash<QString, QVariant> ids;
    QSqlQuery q = u.step(QStringLiteral("SELECT KodeBrg, ItemKe, ItemTotal, ID FROM InvoiceDetail WHERE NoInvoice = ? "
                                        "ORDER BY NoUrutNota, ID"),
                         {noInvoice});
    while (q.isActive() && q.next()) {
        const QString k = keyOf(Db::toText(q.value(0)), q.value(1).toInt(), q.value(2).toInt());
        if (!ids.contains(k))
            ids.insert(k, q.value(3));
    }
    q.finish();
    return ids;
}

} // namespace

PackingStore::PackingStore(Db &db, SalesSettings settings) : m_db(db), m_settings(std::move(settings)) {}

QString PackingStore::nothingToPack()
{
    return QStringLiteral("All items of the order was packaging or canceled or deleted...");
}

QString PackingStore::notUnpackable()
{
    return QStringLiteral("You can not taking this order because was taked, canceled or not passes of quality control ...");
}

QString PackingStore::aboveRemaining()
{
    return app().Bahasa == QStringLiteral("ID") ? QStringLiteral("Qty melebihi sisa ...")
                                                 : QStringLiteral("Qty is greater than the remaining qty ...");
}

PackingStore::Result PackingStore::refuse(const QString &number, const QString &message)
{
    Prompter::get().tell(message, app().JudulPesan);
    return {Outcome::Refused, number, message};
}

QList<PackingLine> PackingStore::lines(const QString &noInvoice)
{
    QList<PackingLine> out;
    QSqlQuery q = m_db.query(kLinesSql, {noInvoice, noInvoice});
    while (q.next())
        out << lineOf(q, nullptr);
    q.finish();
    return out;
}

bool PackingStore::hasPackings(const QString &noInvoice)
{
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM QC WHERE NoInvoice = ?"), {noInvoice}).toLongLong() > 0;
}

PackingStore::Shown PackingStore::latest(const QString &noInvoice)
{
    Shown s;
    QSqlQuery q = m_db.query(QStringLiteral("SELECT NoQC, TglQC, JamQC, Ket, Print FROM QC WHERE NoInvoice = ? "
                                            "ORDER BY TglEntry DESC, NoQC DESC"),
                             {noInvoice});
    if (q.next()) {
        s.found = true;
        s.noQC = Db::toText(q.value(0));
        s.tglQC = Db::toDate(q.value(1));
        s.jamQC = q.value(2).toDateTime();
        s.ket = Db::toText(q.value(3));
        s.print = Db::toBool(q.value(4));
    }
    q.finish();
    return s;
}

QString PackingStore::proposal()
{
    return Numbering::nomorCabang(m_db, {QStringLiteral("QC"), QStringLiteral("NoQC"), m_settings.company, m_settings.branch});
}

PackingStore::Start PackingStore::start(const QString &noInvoice, const Rights &rights)
{
    Start s;
    auto refused = [&](const QString &message) {
        Prompter::get().tell(message, app().JudulPesan, message == nothingToPack() ? Prompter::Information : Prompter::NoIcon);
        s.message = message;
        return s;
    };
    if (!rights.add)
        return refused(kNoPrivilege);
    if (noInvoice.isEmpty())
        return refused(app().PesanNumerik);

    const StoredInvoice inv =
        readInvoice([this](const QString &sql, const QVariantList &v) { return m_db.query(sql, v); }, noInvoice);
    if (!inv.found || inv.closed())
        return refused(nothingToPack());

    double pieces = 0;
    QSqlQuery q = m_db.query(kLinesSql, {noInvoice, noInvoice});
    while (q.next()) {
        bool everPacked = false;
        const PackingLine l = lineOf(q, &everPacked);
        pieces += l.qty * l.qty2;
        if (!everPacked || cents(l.packed) > 0)
            s.lines << l;
    }
    q.finish();
    s.totalPieces = qint32(std::lrint(pieces));
    if (s.lines.isEmpty())
        return refused(nothingToPack());
    s.earlierPackings = hasPackings(noInvoice);
    s.proposal = proposal();
    s.ok = true;
    return s;
}

PackingStore::Result PackingStore::save(const Packing &p, const Rights &rights, const QString &packCaption)
{
    const AppState &s = app();
    if (!rights.add)
        return refuse(p.noQC, kNoPrivilege);
    bool anyPacked = false;
    for (const PackingLine &l : p.lines)
        anyPacked = anyPacked || cents(l.packed) > 0;
    if (!anyPacked)
        return refuse(p.noQC, s.PesanIsikan + packCaption.trimmed());

    QString number = p.noQC.trimmed();
    QString refusal;
    const bool committed = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        try {
            holdInvoice(u, p.noInvoice);
            const StoredInvoice inv =
                readInvoice([&u](const QString &sql, const QVariantList &v) { return u.step(sql, v); }, p.noInvoice);
            if (!inv.found || inv.closed())
                throw Refusal{nothingToPack()};

            // What is left of each line now: another workstation may have packed meanwhile.
            QHash<QString, double> left;
            QSqlQuery q = u.step(kLinesSql, {p.noInvoice, p.noInvoice});
            while (q.isActive() && q.next()) {
                const PackingLine l = lineOf(q, nullptr);
                const QString k = keyOf(l.kodeBrg, l.itemKe, l.itemTotal);
                if (!left.contains(k))
                    left.insert(k, l.packed);
            }
            q.finish();
            QHash<QString, double> asked;
            for (const PackingLine &l : p.lines) {
                if (cents(l.packed) <= 0)
                    continue;
                const QString k = keyOf(l.kodeBrg, l.itemKe, l.itemTotal);
                if (!left.contains(k))
                    throw Refusal{s.PesanTidakAda + u'\n' + l.kodeBrg};
                asked[k] += l.packed;
                if (cents(asked.value(k)) > cents(left.value(k)))
                    throw Refusal{aboveRemaining() + u'\n' + l.kodeBrg};
            }

            // The number is drawn under the lock of the packing series; one
            // taken meanwhile by another workstation gives way to the next free.
            const QString next = Numbering::nomorCabang(
                u, {QStringLiteral("QC"), QStringLiteral("NoQC"), m_settings.company, m_settings.branch});
            if (number.isEmpty() ||
                u.scalar(QStringLiteral("SELECT COUNT(*) FROM QC WHERE NoQC = ?"), {number}).toLongLong() > 0)
                number = next;

            const QDateTime now = QDateTime::currentDateTime();
            u.exec(QStringLiteral("INSERT INTO QC (NoQC, TglQC, JamQC, Ket, NoInvoice, NoUser, TglEntry, KodePerusahaan, "
                                  "KodeCabang) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {number, p.tglQC, p.jamQC, p.ket, p.noInvoice, m_settings.noUser, now, m_settings.company,
                    m_settings.branch});
            const QHash<QString, QVariant> ids = lineIds(u, p.noInvoice);
            ColumnAdditions packed;
            for (const PackingLine &l : p.lines) {
                if (cents(l.packed) <= 0)
                    continue;
                const QVariant id = ids.value(keyOf(l.kodeBrg, l.itemKe, l.itemTotal));
                if (!id.isValid())
                    throw Refusal{s.PesanTidakAda + u'\n' + l.kodeBrg};
                u.exec(QStringLiteral("INSERT INTO QCDetail (NoQC, KodeBrg, NamaBrg, Qty, Satuan, ItemQC, ItemMerk, "
                                      "ItemRemak, Panjang, Lebar, Qty2, ItemKe, ItemTotal, KodePerusahaan, KodeCabang) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {number, l.kodeBrg, l.namaBrg, l.qty, l.satuan, l.packed, l.itemMerk, l.itemRemark,
                        nullToOne(l.panjang), nullToOne(l.lebar), nullToOne(l.qty2), l.itemKe, l.itemTotal,
                        m_settings.company, m_settings.branch});
                packed.add(id, l.packed);
            }
            packed.apply(u, QStringLiteral("InvoiceDetail"), QStringLiteral("ItemQC"), QStringLiteral("ID"));
            u.exec(QStringLiteral("UPDATE Invoice SET QC = TRUE WHERE NoInvoice = ?"), {p.noInvoice});
            if (!inv.cusPO.isEmpty())
                u.exec(QStringLiteral("UPDATE SalesOrder SET QC = TRUE WHERE NoSO = ?"), {inv.cusPO});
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

PackingStore::Result PackingStore::unpack(const QString &noInvoice, const QString &noQC, const Rights &rights)
{
    const AppState &s = app();
    // Without the delete right the buttons do nothing.
    if (!rights.hapus)
        return {Outcome::Refused, noQC, QString()};

    QString refusal;
    const bool committed = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        try {
            holdInvoice(u, noInvoice);
            const StoredInvoice inv =
                readInvoice([&u](const QString &sql, const QVariantList &v) { return u.step(sql, v); }, noInvoice);
            if (!inv.found || !inv.qc || inv.closed())
                throw Refusal{notUnpackable()};
            if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM QC WHERE NoQC = ? AND NoInvoice = ?"), {noQC, noInvoice})
                    .toLongLong() == 0 &&
                !u.ignored())
                throw Refusal{s.PesanTidakAda};

            // The packing's own lines take back exactly what they added.
            struct Row {
                QString kodeBrg;
                int itemKe, itemTotal;
                double packed;
            };
            QList<Row> rows;
            QSqlQuery q = u.step(QStringLiteral("SELECT KodeBrg, ItemKe, ItemTotal, ItemQC FROM QCDetail WHERE NoQC = ? "
                                                "ORDER BY ID"),
                                 {noQC});
            while (q.isActive() && q.next())
                rows.append({Db::toText(q.value(0)), q.value(1).toInt(), q.value(2).toInt(), Db::toDouble(q.value(3))});
            q.finish();
            const QHash<QString, QVariant> ids = lineIds(u, noInvoice);
            ColumnAdditions unpacked;
            for (const Row &r : std::as_const(rows)) {
                const QVariant id = ids.value(keyOf(r.kodeBrg, r.itemKe, r.itemTotal));
                if (!id.isValid())
                    throw Refusal{s.PesanTidakAda + u'\n' + r.kodeBrg};
                unpacked.add(id, -r.packed);
            }
            unpacked.apply(u, QStringLiteral("InvoiceDetail"), QStringLiteral("ItemQC"), QStringLiteral("ID"));
            u.exec(QStringLiteral("DELETE FROM QCDetail WHERE NoQC = ?"), {noQC});
            u.exec(QStringLiteral("DELETE FROM QC WHERE NoQC = ?"), {noQC});
            // The packed marks stay while another packing of the invoice remains.
            if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM QC WHERE NoInvoice = ?"), {noInvoice}).toLongLong() == 0 &&
                !u.ignored()) {
                u.exec(QStringLiteral("UPDATE Invoice SET QC = FALSE WHERE NoInvoice = ?"), {noInvoice});
                if (!inv.cusPO.isEmpty())
                    u.exec(QStringLiteral("UPDATE SalesOrder SET QC = FALSE WHERE NoSO = ?"), {inv.cusPO});
            }
        } catch (const Refusal &r) {
            refusal = r.message;
            u.rollback();
        }
    });
    if (!refusal.isEmpty()) {
        Prompter::get().tell(refusal, s.JudulPesan, Prompter::Information);
        return {Outcome::Refused, noQC, refusal};
    }
    return {committed ? Outcome::Done : Outcome::Aborted, noQC, QString()};
}

} // namespace lumerak
