/*
 * Keeps the per-run masters and turns one document's amounts into journal lines.
 * SalesJournalMasters reads the chart once and reads products either one at a time through
 * product() or a group's worth through readProducts(). add() resolves each amount's side against
 * the chart. journal() checks the balance at cents and builds a DocumentJournal, and write()
 * inserts it through JournalGroup. SalesDocumentJournal::read holds a group of documents, reads
 * their headers and lines with the subclass's queries, then preloads the products those lines
 * name.
 */
#include "journals/SalesJournalLines.h"

#include "ledger/JournalBuilder.h"

#include <algorithm>
#include <cmath>

namespace lumerak {

namespace {
// Rounds half away from zero to integer cents so sides compare exactly: 0.125 becomes 13.
qint64 cents(double amount) { return std::llround(amount * 100.0); }
} // namespace

void SalesJournalMasters::readChart(Db &db)
{
    // The chart is read only once per masters object. Every SalesJournalLines constructor calls
    // this, and later calls return at once.
    if (m_chartRead)
        return;
    QSqlQuery q = db.query(QStringLiteral("SELECT KodeAcc, NamaAcc, DK, Detail FROM AccountTab ORDER BY KodeAcc"));
    // A duplicate KodeAcc keeps the later row, because QHash::insert replaces the earlier one.
    while (q.next())
        m_chart.insert(Db::toText(q.value(0)), {Db::toText(q.value(1)), Db::toText(q.value(2)), Db::toBool(q.value(3))});
    m_chartRead = true;
}

const SalesJournalMasters::Account *SalesJournalMasters::account(const QString &code) const
{
    // An empty code always counts as missing, so a product with no account set is refused wherever
    // an amount needs that account.
    if (code.isEmpty())
        return nullptr;
    const auto it = m_chart.constFind(code);
    return it == m_chart.constEnd() ? nullptr : &*it;
}

const SalesJournalMasters::Product &SalesJournalMasters::product(Db &db, const QString &kodeBrg)
{
    // Products are cached per code, misses included: a product not found is stored with found
    // false and is not queried again.
    auto it = m_products.find(kodeBrg);
    if (it == m_products.end()) {
        Product p;
        QSqlQuery q = db.query(QStringLiteral("SELECT Tipe, KodeAcc1, KodeAcc2, KodeAcc3 FROM Produk WHERE KodeBrg = ?"),
                               {kodeBrg});
        if (q.next()) {
            p.found = true;
            // A NULL Tipe reads as 0. The codes are trimmed so that padded values match the chart
            // keys.
            p.tipe = q.value(0).isNull() ? 0 : q.value(0).toInt();
            p.inventory = Db::toText(q.value(1)).trimmed();
            p.revenue = Db::toText(q.value(2)).trimmed();
            p.cost = Db::toText(q.value(3)).trimmed();
        }
        it = m_products.insert(kodeBrg, p);
    }
    return *it;
}

void SalesJournalMasters::readProducts(Db &db, const QStringList &kodeBrg)
{
    // Codes already cached and repeated codes are dropped, so each product is queried at most once
    // per run.
    QStringList unread;
    for (const QString &k : kodeBrg)
        if (!m_products.contains(k) && !unread.contains(k))
            unread << k;
    if (unread.isEmpty())
        return;
    JournalGroup::forEachList(unread, 1, [&](const QString &inList, const QVariantList &values) {
        db.forEachRow(QStringLiteral("SELECT KodeBrg, Tipe, KodeAcc1, KodeAcc2, KodeAcc3 FROM Produk WHERE KodeBrg IN (%1)")
                          .arg(inList),
                      values, [&](const QSqlQuery &q) {
                          Product p;
                          p.found = true;
                          p.tipe = q.value(1).isNull() ? 0 : q.value(1).toInt();
                          p.inventory = Db::toText(q.value(2)).trimmed();
                          p.revenue = Db::toText(q.value(3)).trimmed();
                          p.cost = Db::toText(q.value(4)).trimmed();
                          m_products.insert(Db::toText(q.value(0)), p);
                      });
    });
    // These entries mean product() never queries those codes again.
    for (const QString &k : unread)
        if (!m_products.contains(k))
            m_products.insert(k, Product{}); // gone: refused when a line names it
}

SalesJournalLines::SalesJournalLines(Db &db, SalesJournalMasters &masters, bool normalMode)
    : m_masters(masters), m_normalMode(normalMode)
{
    m_masters.readChart(db);
}

// The delegated constructor runs first, so the chart is read before detailOnly is set.
SalesJournalLines::SalesJournalLines(Db &db, SalesJournalMasters &masters, bool normalMode, bool detailOnly)
    : SalesJournalLines(db, masters, normalMode)
{
    m_detailOnly = detailOnly;
}

QString SalesJournalLines::productMissing(const QString &kodeBrg)
{
    return QStringLiteral("Product ") + kodeBrg + QStringLiteral(" not found....");
}

QString SalesJournalLines::revenueMissing(const QString &kodeBrg)
{
    return QStringLiteral("Sales account of ") + kodeBrg + QStringLiteral(" not found....");
}

QString SalesJournalLines::costMissing(const QString &kodeBrg)
{
    return QStringLiteral("Cost of sales account of ") + kodeBrg + QStringLiteral(" not found....");
}

QString SalesJournalLines::inventoryMissing(const QString &kodeBrg)
{
    return QStringLiteral("Inventory account of ") + kodeBrg + QStringLiteral(" not found....");
}

void SalesJournalLines::add(const QString &kodeAcc, const QVariant &amount, bool normalSide, const QString &missingCause)
{
    // Nothing is added for a NULL or invalid amount, nor for 0, a negative amount or NaN, since
    // the comparison below fails for each of them.
    if (amount.isNull() || !amount.isValid())
        return;
    const double jumlah = Db::toDouble(amount);
    if (!(jumlah > 0.0))
        return;
    const SalesJournalMasters::Account *account = m_masters.account(kodeAcc);
    // An account is needed only for an amount above 0. A missing account, or one that is not a
    // detail account when detailOnly is set, refuses with the caller's cause.
    if (!account || (m_detailOnly && !account->detail))
        throw JournalRefusal(missingCause);
    const QString normal = account->dk;
    // The opposite side is C only when DK is D; any other DK gives D.
    const QString opposite = normal == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D");
    // Outside mode N every line flips: a DK D account with normalSide true goes to C.
    const bool useNormal = m_normalMode ? normalSide : !normalSide;
    m_lines.push_back({kodeAcc, jumlah, useNormal ? normal : opposite});
}

DocumentJournal SalesJournalLines::journal(const Header &h) const
{
    qint64 debit = 0, credit = 0;
    // For example, D 100.00 + 10.00 against C 110.00 gives 11000 cents on each side and passes,
    // while a difference of 0.01 refuses.
    for (const Line &l : m_lines)
        (l.dk == QLatin1String("D") ? debit : credit) += cents(l.jumlah);
    if (debit != credit)
        throw JournalRefusal(unbalanced());
    DocumentJournal j;
    j.tglJurnal = h.tglJurnal;
    j.noRef = h.noRef;
    j.tipe = h.tipeNoBukti;
    j.lines.reserve(m_lines.size());
    for (const Line &l : m_lines) {
        // Each line takes its account name from the chart and carries the header's memo and
        // NoBukti.
        const SalesJournalMasters::Account *account = m_masters.account(l.kodeAcc);
        j.lines.push_back({l.kodeAcc, account ? account->nama : QString(), l.dk, l.jumlah, h.memo, h.noBukti});
    }
    return j;
}

void SalesJournalLines::write(UnitOfWork &unit, const Header &h, const LedgerContext &ledger) const
{
    // journal() refuses unbalanced lines before anything is inserted.
    const DocumentJournal j = journal(h);
    // The lines are inserted as a group of one, under the header's jurnalId.
    JournalGroup::insertLines(unit, ledger, {{h.jurnalId, &j}});
}

QHash<QString, SalesDocument> SalesDocumentJournal::read(UnitOfWork &unit, const QStringList &numbers)
{
    Db &db = unit.db();
    // Held, then read again inside the unit: another workstation may have
    // journalised, cancelled or deleted them since the run listed them, and
    // a cancel started now waits until the journal is stored and then refuses.
    JournalGroup::hold(unit, table(), numbers);
    QHash<QString, SalesDocument> out;
    const QString header = headerQuery();
    // Only documents still unjournalled come back, so a number that was held but not returned is
    // missing from the result.
    JournalGroup::forEachList(numbers, 1, [&](const QString &inList, const QVariantList &values) {
        db.forEachRow(header.arg(inList), values, [&](const QSqlQuery &q) {
            SalesDocument d;
            d.kodeCus = Db::toText(q.value(1));
            d.noInvoice = Db::toText(q.value(2));
            d.netto = Db::toDouble(q.value(3));
            d.ppn = Db::toDouble(q.value(4));
            // A NULL joined customer code means the customer or vendor row is gone.
            d.customerFound = !q.value(5).isNull();
            d.customerAccount = Db::toText(q.value(6)).trimmed();
            d.customerName = Db::toText(q.value(7));
            out.insert(Db::toText(q.value(0)), d);
        });
    });
    QStringList products;
    const QString lines = linesQuery();
    JournalGroup::forEachList(numbers, 1, [&](const QString &inList, const QVariantList &values) {
        db.forEachRow(lines.arg(inList), values, [&](const QSqlQuery &q) {
            const auto it = out.find(Db::toText(q.value(0)));
            // Lines belonging to a document that the header read dropped are skipped.
            if (it == out.end())
                return;
            it->lines.push_back({Db::toText(q.value(1)), q.value(2), q.value(3), q.value(4), q.value(5)});
            products << it->lines.back().kodeBrg;
        });
    });
    // Every product the lines name is preloaded, so the builder's product() calls are served from
    // the cache.
    m_masters.readProducts(db, products);
    return out;
}

} // namespace lumerak
