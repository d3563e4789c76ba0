/*
 * Builds and writes a voucher's balanced journal against a chart that readChart loads once per
 * run. account() and amount() check the inputs, and every fault goes through refuse() as a
 * JournalRefusal. journal() swaps sides outside mode "N", compares the cent totals and fills a
 * DocumentJournal. write() hands that journal to JournalGroup::insertLines under the given journal
 * id.
 */
#include "journals/VoucherJournal.h"

namespace lumerak {

namespace {
// Whole cents let the totals compare as integers: 0.10 + 0.20 as doubles is not 0.30, but 10 + 20
// cents is 30.
qint64 cents(double v) { return qRound64(v * 100.0); }
[[noreturn]] void refuse(const QString &cause) { throw JournalRefusal(cause); }
} // namespace

void VoucherJournal::readChart(Db &db)
{
    m_accounts.clear();
    // Keyed by the trimmed code while the Account keeps the code as stored; account() looks the
    // code up exactly as given, so callers pass it trimmed.
    auto a = db.query(QStringLiteral("SELECT KodeAcc, NamaAcc, DK, Detail FROM AccountTab"));
    while (a.next())
        m_accounts.insert(Db::toText(a.value(0)).trimmed(),
                          {Db::toText(a.value(0)), Db::toText(a.value(1)), Db::toText(a.value(2)), Db::toBool(a.value(3))});
}

VoucherJournal::Account VoucherJournal::account(const QString &code, const QString &owner) const
{
    if (code.isEmpty())
        refuse(owner + QStringLiteral(" has no ledger account"));
    const auto it = m_accounts.constFind(code);
    if (it == m_accounts.constEnd())
        refuse(QStringLiteral("account ") + code + QStringLiteral(" of ") + owner +
               QStringLiteral(" is not in the chart of accounts"));
    if (!it->detail)
        refuse(QStringLiteral("account ") + code + QStringLiteral(" of ") + owner + QStringLiteral(" is not a detail account"));
    return *it;
}

double VoucherJournal::amount(const QVariant &v)
{
    if (v.isNull())
        refuse(QStringLiteral("an amount is empty"));
    return Db::toDouble(v);
}

QString VoucherJournal::side(const QString &dk)
{
    // Anything but "D" after trimming and upper-casing counts as credit: " d " gives "D", while
    // "x" and an empty text give "C".
    return dk.trimmed().toUpper() == QLatin1String("D") ? QStringLiteral("D") : QStringLiteral("C");
}

QString VoucherJournal::other(const QString &dk)
{
    return side(dk) == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D");
}

DocumentJournal VoucherJournal::journal(QList<Line> lines, const QString &item, const QString &tipe,
                                        const JournalRunContext &context)
{
    if (context.mode != QLatin1String("N"))
        for (Line &l : lines)
            l.dk = other(l.dk);
    qint64 debit = 0, credit = 0;
    for (const Line &l : lines)
        (l.dk == QLatin1String("D") ? debit : credit) += cents(l.amount);
    if (debit != credit)
        refuse(QStringLiteral("debits %1 and credits %2 differ").arg(debit / 100.0, 0, 'f', 2).arg(credit / 100.0, 0, 'f', 2));

    DocumentJournal j;
    j.item = item;
    j.tglJurnal = context.today;
    j.noRef = item;
    j.tipe = tipe;
    j.lines.reserve(size_t(lines.size()));
    for (const Line &l : lines)
        j.lines.push_back({l.kodeAcc, l.namaAcc, l.dk, l.amount, l.memo, l.noBukti.isEmpty() ? item : l.noBukti});
    return j;
}

void VoucherJournal::write(UnitOfWork &u, QList<Line> lines, const QString &jurnalId, const QString &item,
                           const QString &tipe, const JournalRunContext &context)
{
    const DocumentJournal j = journal(std::move(lines), item, tipe, context);
    JournalGroup::insertLines(u, context.ledger, {{jurnalId, &j}});
}

} // namespace lumerak
