/*
 * Gives the packing and delivery stores their shared queries over a stage's header and lines
 * tables. The constructor checks the Stage's names and builds the invoice-lines query once;
 * readLines runs it with the invoice number bound twice, and readLine reads its first sixteen
 * columns. proposal, latest and hasDocuments read through the store's Db, while drawNumber,
 * checkBelongs, storedRows and removeDocument run inside the caller's UnitOfWork, so they see what
 * that unit has already done. Stage names are spliced into the SQL text; typed values are bound.
 */
#include "sales/HandOverStore.h"

#include "core/UnitOfWork.h"

namespace lumerak {

HandOverStore::HandOverStore(Db &db, SalesSettings settings, Stage stage, QString AppState::*title)
    : DocumentStore(db, title), m_settings(std::move(settings)), m_stage(std::move(stage))
{
    // Each of these six names is later pasted into SQL text, so checkedName sees it before any
    // query is built.
    for (const QString *name : {&m_stage.table, &m_stage.number, &m_stage.date, &m_stage.time, &m_stage.lines,
                                &m_stage.quantity})
        DocumentHold::checkedName(*name);
    m_linesSql = linesSqlOf(m_stage);
}

QString HandOverStore::aboveRemaining()
{
    return AppState::instance().Bahasa == QStringLiteral("ID")
               ? QStringLiteral("Qty melebihi sisa ...")
               : QStringLiteral("Qty is greater than the remaining qty ...");
}

QString HandOverStore::keyOf(const QString &code, int itemKe, int itemTotal)
{
    // Joins the parts with the 0x1f control character, e.g. code A1 as item 2 of 5 gives A1, 0x1f,
    // 2, 0x1f, 5; checkLeft looks lines up in its left hash by this key.
    return code + u'\x1f' + QString::number(itemKe) + u'\x1f' + QString::number(itemTotal);
}

void HandOverStore::holdInvoice(UnitOfWork &u, const QString &noInvoice)
{
    DocumentHold::hold(u, DocumentHold::invoice(), noInvoice);
}

QString HandOverStore::linesSqlOf(const Stage &stage)
{
    // The derived table h sums the stage quantity and counts stage lines per line key over all the
    // invoice's documents; the LEFT JOIN keeps invoice lines nothing was handed over of, with
    // Handed and NLines null. The extra columns get their leading comma only when there are some.
    // The first ? is the subquery's invoice, the second the outer query's.
    return QStringLiteral(
               "SELECT d.KodeBrg, d.Diskripsi, d.Qty, d.Satuan, d.Bruto, d.Disc, d.Total, d.Qty2, d.Panjang, "
               "d.Lebar, d.ItemMerk, d.ItemRemark, d.SpecialPrice, d.OriginalPrice, d.ItemKe, d.ItemTotal, "
               "h.Handed, h.NLines%1 FROM InvoiceDetail d LEFT JOIN (SELECT A.KodeBrg, A.ItemKe, A.ItemTotal, "
               "SUM(A.%2) AS Handed, COUNT(*) AS NLines FROM %3 A INNER JOIN %4 B ON A.%5 = B.%5 "
               "WHERE B.NoInvoice = ? GROUP BY A.KodeBrg, A.ItemKe, A.ItemTotal) h ON h.KodeBrg = d.KodeBrg "
               "AND h.ItemKe = d.ItemKe AND h.ItemTotal = d.ItemTotal WHERE d.NoInvoice = ? "
               "ORDER BY d.NoUrutNota, d.ID")
        .arg(stage.lineColumns.isEmpty() ? QString() : QStringLiteral(", ") + stage.lineColumns, stage.quantity,
             stage.lines, stage.table, stage.number);
}

void HandOverStore::readLine(const QSqlQuery &q, HandOverLine &l)
{
    l.kodeBrg = Db::toText(q.value(0));
    l.namaBrg = Db::toText(q.value(1));
    l.qty = Db::toDouble(q.value(2));
    l.satuan = Db::toText(q.value(3));
    l.bruto = Db::toDouble(q.value(4));
    l.disc = Db::toDouble(q.value(5));
    l.total = Db::toDouble(q.value(6));
    // A value that rounds to 0 cents (0, or 0.004) becomes 1, so Qty x Qty2 in readLines counts
    // such a line by its Qty.
    l.qty2 = nullToOne(Db::toDouble(q.value(7)));
    l.panjang = nullToOne(Db::toDouble(q.value(8)));
    l.lebar = nullToOne(Db::toDouble(q.value(9)));
    l.itemMerk = Db::toText(q.value(10));
    l.itemRemark = Db::toText(q.value(11));
    l.specialPrice = Db::toText(q.value(12));
    l.originalPrice = Db::toDouble(q.value(13));
    l.itemKe = q.value(14).toInt();
    l.itemTotal = q.value(15).toInt();
}

QString HandOverStore::proposal()
{
    return Numbering::nomorCabang(m_db, {m_stage.table, m_stage.number, m_settings.company, m_settings.branch});
}

bool HandOverStore::hasDocuments(const QString &noInvoice) const
{
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NoInvoice = ?").arg(m_stage.table), {noInvoice})
               .toLongLong() > 0;
}

HandOverDocument HandOverStore::latest(const QString &noInvoice)
{
    HandOverDocument d;
    // Newest TglEntry first, the higher number breaking a tie; only the first row is read.
    QSqlQuery q = m_db.query(QStringLiteral("SELECT %1, %2, %3, Ket FROM %4 WHERE NoInvoice = ? "
                                            "ORDER BY TglEntry DESC, %1 DESC")
                                 .arg(m_stage.number, m_stage.date, m_stage.time, m_stage.table),
                             {noInvoice});
    if (q.next()) {
        d.found = true;
        d.number = Db::toText(q.value(0));
        d.date = Db::toDate(q.value(1));
        d.time = q.value(2).toDateTime();
        d.notes = Db::toText(q.value(3));
    }
    q.finish();
    return d;
}

QString HandOverStore::drawNumber(UnitOfWork &u, const QString &typed) const
{
    return freeNumber(u, {m_stage.table, m_stage.number, m_settings.company, m_settings.branch}, typed);
}

void HandOverStore::checkBelongs(UnitOfWork &u, const QString &number, const QString &noInvoice) const
{
    // A missing document is refused only while the unit is not ignored(); with ignored() set the
    // check passes.
    if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND NoInvoice = ?")
                     .arg(m_stage.table, m_stage.number),
                 {number, noInvoice})
                .toLongLong() == 0 &&
        !u.ignored())
        throw DocumentRefusal{AppState::instance().PesanTidakAda};
}

QList<HandOverStore::StoredRow> HandOverStore::storedRows(UnitOfWork &u, const QString &number) const
{
    QList<StoredRow> rows;
    QSqlQuery q = u.step(QStringLiteral("SELECT KodeBrg, ItemKe, ItemTotal, %1 FROM %2 WHERE %3 = ? ORDER BY ID")
                             .arg(m_stage.quantity, m_stage.lines, m_stage.number),
                         {number});
    // isActive is tested first, so a query the unit's step left inactive gives an empty list.
    while (q.isActive() && q.next())
        rows.append({Db::toText(q.value(0)), q.value(1).toInt(), q.value(2).toInt(), Db::toDouble(q.value(3))});
    q.finish();
    return rows;
}

bool HandOverStore::removeDocument(UnitOfWork &u, const QString &number, const QString &noInvoice) const
{
    removeRows(u, {m_stage.table, m_stage.number}, m_stage.lines, number);
    // Counted after removeRows in the same unit, so the removal is seen; a zero count on a unit
    // that is not ignored() gives true.
    return u.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NoInvoice = ?").arg(m_stage.table), {noInvoice})
                   .toLongLong() == 0 &&
           !u.ignored();
}

} // namespace lumerak
