#include "LockOrder.h"

#include "UnitOfWork.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QRegularExpression>
#include <QtGlobal>

#include <algorithm>

namespace lumerak {

QStringList LockOrder::inCodeOrder(const QStringList &codes)
{
    QStringList out;
    for (const QString &c : codes)
        if (!c.trimmed().isEmpty() && !out.contains(c))
            out << c;
    std::sort(out.begin(), out.end(), [](const QString &a, const QString &b) { return a.toUtf8() < b.toUtf8(); });
    return out;
}

namespace {

void holdRows(UnitOfWork &u, const QString &table, const QString &key, const QStringList &codes)
{
    const QStringList sorted = LockOrder::inCodeOrder(codes);
    if (sorted.isEmpty())
        return;
    QString marks;
    QVariantList values;
    for (const QString &c : sorted) {
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        values << c;
    }
    // The rows come out of the sort one by one and are locked as they come:
    // in code order, whatever order the codes were given in.
    u.step(QStringLiteral("SELECT %2 FROM %1 WHERE %2 IN (%3) ORDER BY %2 COLLATE \"C\" FOR NO KEY UPDATE")
               .arg(DocumentHold::checkedName(table), DocumentHold::checkedName(key), marks),
           values)
        .finish();
}

} // namespace

void LockOrder::holdBalances(UnitOfWork &u, const Balances &rows)
{
    reach(u, Stage::Partners, QStringLiteral("Customer"), inCodeOrder(rows.customers));
    reach(u, Stage::Partners, QStringLiteral("Supplier"), inCodeOrder(rows.vendors));
    reach(u, Stage::CashBank, QStringLiteral("Bank"), inCodeOrder(rows.accounts));
    if (!u.db().isPostgres())
        return; // the embedded unit holds the whole database already
    holdRows(u, QStringLiteral("Customer"), QStringLiteral("KodeCus"), rows.customers);
    holdRows(u, QStringLiteral("Supplier"), QStringLiteral("KodeSup"), rows.vendors);
    holdRows(u, QStringLiteral("Bank"), QStringLiteral("RekID"), rows.accounts);
}

QStringList LockOrder::holdDocuments(UnitOfWork &u, const DocumentHold::Table &table, const QStringList &numbers)
{
    QStringList held;
    for (const QString &n : inCodeOrder(numbers))
        if (DocumentHold::hold(u, table, n))
            held << n;
    return held;
}

namespace {

const QString kBudgets = QStringLiteral("SELECT KodeAcc FROM BB WHERE Periode = ? AND KodeAcc IN (%1) "
                                        "ORDER BY KodeAcc COLLATE \"C\" FOR NO KEY UPDATE");

// The ledger rows' hold, in chunks that keep account order, each statement
// run by `run`.
void holdLedgerRows(UnitOfWork &u, const QString &periode, const QStringList &accounts,
                    const std::function<void(const QString &, const QVariantList &)> &run)
{
    const QStringList sorted = LockOrder::inCodeOrder(accounts);
    LockOrder::reach(u, LockOrder::Stage::Ledger, QStringLiteral("BB"), sorted);
    if (!u.db().isPostgres())
        return; // the embedded unit holds the whole database already
    constexpr int kChunk = 500;
    for (int from = 0; from < sorted.size(); from += kChunk) {
        QString marks;
        QVariantList values{periode};
        for (const QString &a : sorted.mid(from, kChunk)) {
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            values << a;
        }
        run(kBudgets.arg(marks), values);
    }
}

} // namespace

void LockOrder::holdBudgets(UnitOfWork &u, const QString &periode, const QStringList &accounts)
{
    holdLedgerRows(u, periode, accounts,
                   [&u](const QString &sql, const QVariantList &values) { u.step(sql, values).finish(); });
}

void LockOrder::holdBudgetsInGroup(UnitOfWork &u, const QString &periode, const QStringList &accounts)
{
    holdLedgerRows(u, periode, accounts,
                   [&u](const QString &sql, const QVariantList &values) { u.db().query(sql, values).finish(); });
}

QStringList LockOrder::costAccounts(UnitOfWork &u, const QStringList &costItems)
{
    const QStringList items = inCodeOrder(costItems);
    QStringList accounts;
    if (items.isEmpty())
        return accounts;
    QString marks;
    QVariantList values;
    for (const QString &c : items) {
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        values << c;
    }
    QSqlQuery q = u.step(QStringLiteral("SELECT KodeAcc FROM Biaya WHERE KodeBiaya IN (%1)").arg(marks), values);
    while (q.isActive() && q.next())
        accounts << Db::toText(q.value(0));
    q.finish();
    return accounts;
}

// ---- The order as a check (debug builds) ----

namespace {

QMutex &checkLock()
{
    static QMutex m;
    return m;
}

LockOrder::BreakHandler &breakHandler()
{
    static LockOrder::BreakHandler h;
    return h;
}

// What a unit has taken so far.
struct LockStages {
    LockOrder::Stage reached = LockOrder::Stage::None;
    QString reachedBy;                  // the take that reached it, for the message
    QHash<QString, QSet<QString>> held; // per table, the keys taken ("*": by a write of its own)
    QHash<QString, QString> highest;    // per table, the highest key taken
};

// The record of each unit running now, by unit (units run on several threads).
QHash<const UnitOfWork *, LockStages> &stagesOf()
{
    static QHash<const UnitOfWork *, LockStages> stages;
    return stages;
}

[[maybe_unused]] const char *stageName(LockOrder::Stage s)
{
    switch (s) {
    case LockOrder::Stage::None: return "nothing";
    case LockOrder::Stage::Documents: return "documents";
    case LockOrder::Stage::Products: return "products";
    case LockOrder::Stage::Partners: return "partners";
    case LockOrder::Stage::CashBank: return "cash/bank accounts";
    case LockOrder::Stage::Ledger: return "ledger rows";
    }
    return "";
}

[[maybe_unused]] void breakFound(const QString &text)
{
    LockOrder::BreakHandler handler;
    {
        QMutexLocker lock(&checkLock());
        handler = breakHandler();
    }
    if (handler) {
        handler(text);
        return;
    }
    qFatal("%s", qPrintable(text));
}

// A take of rows of a stage: the keys named, or with none (`statement`) the
// rows a write of the unit's own takes, which counts only while the unit has
// taken no rows of that table. Returns what breaks the order, if anything.
[[maybe_unused]] QString take(const UnitOfWork &u, LockOrder::Stage stage, const QString &table,
                              const QStringList &keys, bool statement)
{
    QMutexLocker lock(&checkLock());
    LockStages &s = stagesOf()[&u];
    QSet<QString> &held = s.held[table];
    if (statement && !held.isEmpty())
        return QString(); // rows held before are written in any order
    QStringList fresh;
    for (const QString &k : keys)
        if (!held.contains(k) && !fresh.contains(k))
            fresh << k;
    if (!statement && fresh.isEmpty())
        return QString(); // held already: no new take
    const QString what = QStringLiteral("%1 (%2%3)")
                             .arg(QLatin1String(stageName(stage)), table,
                                  statement ? QStringLiteral(", a write") : u' ' + fresh.join(QStringLiteral(", ")));
    if (stage < s.reached)
        return QStringLiteral("Lock order broken: a unit takes %1 after %2").arg(what, s.reachedBy);
    // Rows of one kind come in code order (documents in the order of rule 1).
    if (stage != LockOrder::Stage::Documents) {
        QString &highest = s.highest[table];
        for (const QString &k : std::as_const(fresh)) {
            if (!highest.isEmpty() && k.toUtf8() < highest.toUtf8())
                return QStringLiteral("Lock order broken: a unit takes %1 %2 %3 after %4 (out of code order)")
                    .arg(QLatin1String(stageName(stage)), table, k, highest);
            highest = k;
        }
    }
    for (const QString &k : std::as_const(fresh))
        held.insert(k);
    if (statement)
        held.insert(QStringLiteral("*"));
    if (stage > s.reached || s.reachedBy.isEmpty()) {
        s.reached = stage;
        s.reachedBy = what;
    }
    return QString();
}

} // namespace

LockOrder::BreakHandler LockOrder::setBreakHandler(BreakHandler handler)
{
    QMutexLocker lock(&checkLock());
    std::swap(breakHandler(), handler);
    return handler;
}

void LockOrder::unitEnded(const UnitOfWork *unit)
{
    QMutexLocker lock(&checkLock());
    stagesOf().remove(unit);
}

void LockOrder::reach(UnitOfWork &u, Stage stage, const QString &table, const QStringList &keys)
{
#ifdef NDEBUG
    Q_UNUSED(u);
    Q_UNUSED(stage);
    Q_UNUSED(table);
    Q_UNUSED(keys);
#else
    if (keys.isEmpty())
        return;
    const QString broken = take(u, stage, table, keys, false);
    if (!broken.isEmpty())
        breakFound(broken);
#endif
}

void LockOrder::noteStatement(UnitOfWork &u, const QString &sql)
{
#ifdef NDEBUG
    Q_UNUSED(u);
    Q_UNUSED(sql);
#else
    static const QRegularExpression write(QStringLiteral("^\\s*(?:UPDATE|INSERT\\s+INTO)\\s+(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = write.match(sql);
    if (!m.hasMatch())
        return;
    static const QHash<QString, std::pair<Stage, QString>> tables{
        {QStringLiteral("produk"), {Stage::Products, QStringLiteral("Produk")}},
        {QStringLiteral("customer"), {Stage::Partners, QStringLiteral("Customer")}},
        {QStringLiteral("supplier"), {Stage::Partners, QStringLiteral("Supplier")}},
        {QStringLiteral("bank"), {Stage::CashBank, QStringLiteral("Bank")}},
        {QStringLiteral("bb"), {Stage::Ledger, QStringLiteral("BB")}},
    };
    const auto it = tables.constFind(m.captured(1).toLower());
    if (it == tables.cend())
        return;
    const QString broken = take(u, it->first, it->second, {}, true);
    if (!broken.isEmpty())
        breakFound(broken);
#endif
}

} // namespace lumerak
