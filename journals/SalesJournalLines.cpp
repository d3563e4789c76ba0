#include "journals/SalesJournalLines.h"

#include "ledger/JournalBuilder.h"

#include <algorithm>
#include <cmath>

namespace lumerak {

namespace {
qint64 cents(double amount) { return std::llround(amount * 100.0); }
} // namespace

void SalesJournalMasters::readChart(Db &db)
{
    if (m_chartRead)
        return;
    QSqlQuery q = db.query(QStringLiteral("SELECT KodeAcc, NamaAcc, DK, Detail FROM AccountTab ORDER BY KodeAcc"));
    while (q.next())
        m_chart.insert(Db::toText(q.value(0)), {Db::toText(q.value(1)), Db::toText(q.value(2)), Db::toBool(q.value(3))});
    m_chartRead = true;
}

const SalesJournalMasters::Account *SalesJournalMasters::account(const QString &code) const
{
    if (code.isEmpty())
        return nullptr;
    const auto it = m_chart.constFind(code);
    return it == m_chart.constEnd() ? nullptr : &*it;
}

const SalesJournalMasters::Product &SalesJournalMasters::product(Db &db, const QString &kodeBrg)
{
    auto it = m_products.find(kodeBrg);
    if (it == m_products.end()) {
        Product p;
        QSqlQuery q = db.query(QStringLiteral("SELECT Tipe, KodeAcc1, KodeAcc2, KodeAcc3 FROM Produk WHERE KodeBrg = ?"),
                               {kodeBrg});
        if (q.next()) {
            p.found = true;
            p.tipe = q.value(0).isNull() ? 0 : q.value(0).toInt();
            p.inventory = Db::toText(q.value(1)).trimmed();
            p.revenue = Db::toText(q.value(2)).trimmed();
            p.cost = Db::toText(q.value(3)).trimmed();
        }
        it = m_products.insert(kodeBrg, p);
    }
    return *it;
}

SalesJournalLines::SalesJournalLines(Db &db, SalesJournalMasters &masters, bool normalMode)
    : m_masters(masters), m_normalMode(normalMode)
{
    m_masters.readChart(db);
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
    if (amount.isNull() || !amount.isValid())
        return;
    const double jumlah = Db::toDouble(amount);
    if (!(jumlah > 0.0))
        return;
    const SalesJournalMasters::Account *account = m_masters.account(kodeAcc);
    if (!account)
        throw JournalRefusal(missingCause);
    const QString normal = account->dk;
    const QString opposite = normal == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D");
    const bool useNormal = m_normalMode ? normalSide : !normalSide;
    m_lines.push_back({kodeAcc, jumlah, useNormal ? normal : opposite});
}

void SalesJournalLines::write(UnitOfWork &unit, const Header &h, const LedgerContext &ledger) const
{
    qint64 debit = 0, credit = 0;
    for (const Line &l : m_lines)
        (l.dk == QLatin1String("D") ? debit : credit) += cents(l.jumlah);
    if (debit != credit)
        throw JournalRefusal(unbalanced());
    if (m_lines.empty())
        return;

    // The lines in a few statements, well inside every engine's limit of bound values.
    static const QString head = QStringLiteral(
        "INSERT INTO Jurnal (JurnalID, TglJurnal, NoRef, NoBukti, TipeNoBukti, KodeAcc, NamaAcc, Jumlah, DK, Posting, "
        "NoUser, Bulan, Tahun, Periode, Memo) VALUES ");
    static const QString row = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, FALSE, ?, ?, ?, ?, ?)");
    constexpr size_t perStatement = 50;
    for (size_t from = 0; from < m_lines.size(); from += perStatement) {
        const size_t to = std::min(m_lines.size(), from + perStatement);
        QString sql = head;
        QVariantList values;
        values.reserve(int(to - from) * 14);
        for (size_t i = from; i < to; ++i) {
            if (i > from)
                sql += u',';
            sql += row;
            const Line &l = m_lines[i];
            const SalesJournalMasters::Account *account = m_masters.account(l.kodeAcc);
            values << h.jurnalId << h.tglJurnal << h.noRef << h.noBukti << h.tipeNoBukti << l.kodeAcc
                   << (account ? account->nama : QString()) << l.jumlah << l.dk << ledger.noUser << ledger.bulanAktif
                   << ledger.tahunAktif << ledger.periodeAktif << h.memo;
        }
        unit.exec(sql, values);
    }
}

} // namespace lumerak
