/*
 * Stores packings of invoices on the hand-over store, set up for the QC tables. start offers the
 * invoice lines still to pack. save re-checks, writes one packing and adds its pieces to the
 * invoice lines' ItemQC. unpack removes one packing and takes its pieces back. save and unpack
 * both hold the invoice first, re-read its flags, and match lines to invoice lines by item code,
 * ItemKe and ItemTotal.
 */
#include "sales/PackingStore.h"

#include "core/AppState.h"
#include "core/ColumnAdditions.h"
#include "core/Prompter.h"
#include "core/UnitOfWork.h"

namespace lumerak {

namespace {

const AppState &app() { return AppState::instance(); }

// Where packings live: QC and QCDetail, the pieces in ItemQC.
HandOverStore::Stage packingStage()
{
    return {QStringLiteral("QC"),      QStringLiteral("NoQC"),     QStringLiteral("TglQC"),
            QStringLiteral("JamQC"),   QStringLiteral("QCDetail"), QStringLiteral("ItemQC"),
            QString()};
}

// The stored invoice as the checks need it.
struct StoredInvoice {
    bool found = false;
    QString cusPO;
    bool qc = false, take = false, cod = false, canceled = false, deleted = false;
    // Delivered (cash on delivery is delivered at the sale), cancelled or deleted.
    bool closed() const { return take || cod || canceled || deleted; }
};

// Reads through the given reader so the same check serves start and the units. An invoice that is
// not found leaves found and every flag false.
StoredInvoice readInvoice(const DocumentStore::Read &read, const QString &no)
{
    StoredInvoice inv;
    QSqlQuery q = read(QStringLiteral("SELECT CusPO, QC, TAKE, COD, CANCELED, DELETED FROM Invoice WHERE NoInvoice = ?"),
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

// The invoice line each line key packs: the first of the key, in one read.
QHash<QString, QVariant> lineIds(UnitOfWork &u, const QString &noInvoice,
                                 QString (*keyOf)(const QString &, int, int))
{
    QHash<QString, QVariant> ids;
    QSqlQuery q = u.step(QStringLiteral("SELECT KodeBrg, ItemKe, ItemTotal, ID FROM InvoiceDetail WHERE NoInvoice = ? "
                                        "ORDER BY NoUrutNota, ID"),
                         {noInvoice});
    while (q.isActive() && q.next()) {
        const QString k = keyOf(Db::toText(q.value(0)), q.value(1).toInt(), q.value(2).toInt());
        // Rows are ordered by NoUrutNota then ID, and only the first ID of a key is kept, so a
        // repeated key resolves to its earliest line.
        if (!ids.contains(k))
            ids.insert(k, q.value(3));
    }
    q.finish();
    return ids;
}

} // namespace

PackingStore::PackingStore(Db &db, SalesSettings settings)
    : HandOverStore(db, std::move(settings), packingStage(), &AppState::JudulPesan)
{
}

// Columns 16 and 17, after those readLine reads, hold the pieces packed before and the count of
// earlier packings. packed starts as what is left; for example, qty 10 with 4 packed before gives
// 6.
PackingLine PackingStore::lineOf(const QSqlQuery &q, bool *everPacked)
{
    PackingLine l;
    readLine(q, l);
    l.packedBefore = Db::toDouble(q.value(16));
    l.packed = l.qty - l.packedBefore;
    if (everPacked)
        *everPacked = q.value(17).toLongLong() > 0;
    return l;
}

QString PackingStore::nothingToPack()
{
    return QStringLiteral("All items of the order was packaging or canceled or deleted...");
}

QString PackingStore::notUnpackable()
{
    return QStringLiteral("You can not taking this order because was taked, canceled or not passes of quality control ...");
}

QList<PackingLine> PackingStore::lines(const QString &noInvoice)
{
    // Lines for display ignore whether a line was ever packed.
    return readLines<PackingLine>(noInvoice, [](const QSqlQuery &q, bool *) { return lineOf(q, nullptr); });
}

bool PackingStore::hasPackings(const QString &noInvoice) { return hasDocuments(noInvoice); }

PackingStore::Shown PackingStore::latest(const QString &noInvoice)
{
    // The stage's latest document, with its number copied into noQC.
    Shown s{HandOverStore::latest(noInvoice), QString()};
    s.noQC = s.number;
    return s;
}

PackingStore::Start PackingStore::start(const QString &noInvoice, const Rights &rights)
{
    Start s;
    startDocument(
        s, noInvoice, rights, app().PesanNumerik, nothingToPack(),
        [&] {
            const StoredInvoice inv = readInvoice(reader(m_db), noInvoice);
            // A missing, delivered, cash-on-delivery, cancelled or deleted invoice gets the
            // nothing-to-pack message.
            return !inv.found || inv.closed() ? nothingToPack() : QString();
        },
        // Offered: a line never packed, or one with pieces left.
        [](const QSqlQuery &q, bool *offered) {
            bool everPacked = false;
            const PackingLine l = lineOf(q, &everPacked);
            *offered = !everPacked || cents(l.packed) > 0;
            return l;
        });
    return s;
}

PackingStore::Result PackingStore::save(const Packing &p, const Rights &rights, const QString &packCaption)
{
    const AppState &s = app();
    // The typed lines are checked against the rights and the caption before any unit starts; a
    // refusal keeps the typed number.
    const QString refusal = saveRefusal(p.lines, rights, packCaption, [](const PackingLine &l) { return l.packed; });
    if (!refusal.isEmpty())
        return refuse(p.noQC, refusal);

    QString number = p.noQC.trimmed();
    Result r = inUnit(number, [&](UnitOfWork &u) {
        // The invoice is held first, so the flags and left pieces below are read under that hold.
        holdInvoice(u, p.noInvoice);
        const StoredInvoice inv = readInvoice(reader(u), p.noInvoice);
        if (!inv.found || inv.closed())
            throw DocumentRefusal{nothingToPack()};

        // What is left of each line now: another workstation may have packed meanwhile.
        QHash<QString, double> left;
        QSqlQuery q = u.step(linesSql(), {p.noInvoice, p.noInvoice});
        while (q.isActive() && q.next()) {
            const PackingLine l = lineOf(q, nullptr);
            const QString k = keyOf(l.kodeBrg, l.itemKe, l.itemTotal);
            // Only the first row of a repeated key sets what is left for it.
            if (!left.contains(k))
                left.insert(k, l.packed);
        }
        q.finish();
        checkLeft(p.lines, left, [](const PackingLine &l) { return l.packed; });

        // The number is drawn under the lock of the packing series; one
        // taken meanwhile by another workstation gives way to the next free.
        number = drawNumber(u, p.noQC.trimmed());

        const QDateTime now = QDateTime::currentDateTime();
        u.exec(QStringLiteral("INSERT INTO QC (NoQC, TglQC, JamQC, Ket, NoInvoice, NoUser, TglEntry, KodePerusahaan, "
                              "KodeCabang) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {number, p.tglQC, p.jamQC, p.ket, p.noInvoice, m_settings.noUser, now, m_settings.company,
                m_settings.branch});
        const QHash<QString, QVariant> ids = lineIds(u, p.noInvoice, &keyOf);
        ColumnAdditions packed;
        for (const PackingLine &l : p.lines) {
            // Lines with nothing above zero in cents get no detail row and add nothing.
            if (cents(l.packed) <= 0)
                continue;
            const QVariant id = ids.value(keyOf(l.kodeBrg, l.itemKe, l.itemTotal));
            if (!id.isValid())
                throw DocumentRefusal{s.PesanTidakAda + u'\n' + l.kodeBrg};
            u.exec(QStringLiteral("INSERT INTO QCDetail (NoQC, KodeBrg, NamaBrg, Qty, Satuan, ItemQC, ItemMerk, "
                                  "ItemRemak, Panjang, Lebar, Qty2, ItemKe, ItemTotal, KodePerusahaan, KodeCabang) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {number, l.kodeBrg, l.namaBrg, l.qty, l.satuan, l.packed, l.itemMerk, l.itemRemark,
                    nullToOne(l.panjang), nullToOne(l.lebar), nullToOne(l.qty2), l.itemKe, l.itemTotal,
                    m_settings.company, m_settings.branch});
            // Additions are gathered per invoice line ID and applied to ItemQC in one step, after
            // every detail row is written.
            packed.add(id, l.packed);
        }
        packed.apply(u, QStringLiteral("InvoiceDetail"), QStringLiteral("ItemQC"), QStringLiteral("ID"));
        // The invoice, and its sales order when it names one, are marked packed.
        u.exec(QStringLiteral("UPDATE Invoice SET QC = TRUE WHERE NoInvoice = ?"), {p.noInvoice});
        if (!inv.cusPO.isEmpty())
            u.exec(QStringLiteral("UPDATE SalesOrder SET QC = TRUE WHERE NoSO = ?"), {inv.cusPO});
    });
    // The caller gets the number actually drawn, which may be later than the typed one.
    r.number = number;
    return r;
}

PackingStore::Result PackingStore::unpack(const QString &noInvoice, const QString &noQC, const Rights &rights)
{
    const AppState &s = app();
    // Without the delete right the buttons do nothing.
    if (!rights.hapus)
        return {Outcome::Refused, noQC, QString()};

    return inUnit(
        noQC,
        [&](UnitOfWork &u) {
            holdInvoice(u, noInvoice);
            const StoredInvoice inv = readInvoice(reader(u), noInvoice);
            // Only a found, packed invoice that is not closed can be unpacked.
            if (!inv.found || !inv.qc || inv.closed())
                throw DocumentRefusal{notUnpackable()};
            checkBelongs(u, noQC, noInvoice);

            // The packing's own lines take back exactly what they added.
            const QList<StoredRow> rows = storedRows(u, noQC);
            const QHash<QString, QVariant> ids = lineIds(u, noInvoice, &keyOf);
            ColumnAdditions unpacked;
            for (const StoredRow &r : rows) {
                const QVariant id = ids.value(keyOf(r.kodeBrg, r.itemKe, r.itemTotal));
                if (!id.isValid())
                    throw DocumentRefusal{s.PesanTidakAda + u'\n' + r.kodeBrg};
                // Each stored row subtracts its own quantity from the first invoice line of its
                // key; for example, a packing of 3 on a line with ItemQC 7 leaves 4.
                unpacked.add(id, -r.quantity);
            }
            unpacked.apply(u, QStringLiteral("InvoiceDetail"), QStringLiteral("ItemQC"), QStringLiteral("ID"));
            // The packed marks stay while another packing of the invoice remains.
            if (removeDocument(u, noQC, noInvoice)) {
                u.exec(QStringLiteral("UPDATE Invoice SET QC = FALSE WHERE NoInvoice = ?"), {noInvoice});
                if (!inv.cusPO.isEmpty())
                    u.exec(QStringLiteral("UPDATE SalesOrder SET QC = FALSE WHERE NoSO = ?"), {inv.cusPO});
            }
        },
        QStringLiteral("Err No "), Prompter::Information);
}

} // namespace lumerak
