#include "LockOrder.h"

#include "UnitOfWork.h"
#include "WrittenRows.h"

#include <QHash>
#include <QMutex>
#include <QSet>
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

using Run = std::function<void(const QString &sql, const QVariantList &values)>;

// The rows of `sorted` (codes in code order) of a table held on PostgreSQL,
// in chunks that keep the order, each statement run by `run`: the rows come
// out of the sort one by one and are locked as they come. `condition` and
// its values come before the key's list.
void holdSorted(const QString &table, const QString &key, const QString &condition, const QVariantList &fixed,
                const QStringList &sorted, const Run &run)
{
    constexpr int kChunk = 500;
    for (int from = 0; from < sorted.size(); from += kChunk) {
        QString marks;
        QVariantList values = fixed;
        for (const QString &c : sorted.mid(from, kChunk)) {
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            values << c;
        }
        run(QStringLiteral("SELECT %2 FROM %1 WHERE %3%2 IN (%4) ORDER BY %2 COLLATE \"C\" FOR NO KEY UPDATE")
                .arg(DocumentHold::checkedName(table), DocumentHold::checkedName(key), condition, marks),
            values);
    }
}

Run inUnit(UnitOfWork &u)
{
    return [&u](const QString &sql, const QVariantList &values) { u.step(sql, values).finish(); };
}

// Records the take of a stage's rows and holds them (PostgreSQL; an embedded
// unit holds the whole database already).
void holdRows(UnitOfWork &u, LockOrder::Stage stage, const QString &table, const QString &key,
              const QStringList &codes, const QString &condition = QString(), const QVariantList &fixed = {},
              const Run &run = {}, const QString &scope = QString())
{
    const QStringList sorted = LockOrder::inCodeOrder(codes);
    LockOrder::reach(u, stage, table, sorted, scope);
    if (u.db().isPostgres())
        holdSorted(table, key, condition, fixed, sorted, run ? run : inUnit(u));
}

} // namespace

void LockOrder::holdBalances(UnitOfWork &u, const Balances &rows)
{
    holdRows(u, Stage::Partners, QStringLiteral("Customer"), QStringLiteral("KodeCus"), rows.customers);
    holdRows(u, Stage::Partners, QStringLiteral("Supplier"), QStringLiteral("KodeSup"), rows.vendors);
    holdRows(u, Stage::CashBank, QStringLiteral("Bank"), QStringLiteral("RekID"), rows.accounts);
}

QStringList LockOrder::holdDocuments(UnitOfWork &u, const DocumentHold::Table &table, const QStringList &numbers)
{
    QStringList held;
    for (const QString &n : inCodeOrder(numbers))
        if (DocumentHold::hold(u, table, n))
            held << n;
    return held;
}

void LockOrder::holdDocumentSet(UnitOfWork &u, const DocumentHold::Table &table, const QStringList &numbers)
{
    holdRows(u, Stage::Documents, table.table, table.key, numbers);
}

void LockOrder::holdBudgets(UnitOfWork &u, const QString &periode, const QStringList &accounts)
{
    holdRows(u, Stage::Ledger, QStringLiteral("BB"), QStringLiteral("KodeAcc"), accounts, QStringLiteral("Periode = ? AND "),
             {periode}, {}, periode);
}

void LockOrder::holdBudgetsInGroup(UnitOfWork &u, const QString &periode, const QStringList &accounts)
{
    holdRows(u, Stage::Ledger, QStringLiteral("BB"), QStringLiteral("KodeAcc"), accounts, QStringLiteral("Periode = ? AND "),
             {periode}, [&u](const QString &sql, const QVariantList &values) { u.db().query(sql, values).finish(); },
             periode);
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
    QHash<QString, QSet<QString>> held; // per table or part (rowSet), the keys taken (held, or written by the unit)
    QSet<QString> heldByHold;           // tables the unit has held rows of through a hold
    QHash<QString, QString> highest;    // per table or part of one, the highest key taken
    bool wholeBooks = false;            // holds the books against every other writer: takes whatever it needs
};

// The rows of a table whose key has two columns are taken by the first one's
// value (BB's period): each part of the table has its own rows and code order.
QString rowSet(const QString &table, const QString &scope)
{
    return scope.isEmpty() ? table : table + u'\x1f' + scope;
}

// A row as a message names it.
[[maybe_unused]] QString rowText(const QString &scope, const QString &key)
{
    return scope.isEmpty() ? key : key + QStringLiteral(" of ") + scope;
}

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

// How rows are taken: by a hold, or by a statement of the unit's own.
enum class How { Hold, Write, Delete };

[[maybe_unused]] QString howText(How how)
{
    switch (how) {
    case How::Hold: return QString();
    case How::Write: return QStringLiteral(", a write");
    case How::Delete: return QStringLiteral(", a delete");
    }
    return QString();
}

// A take of rows of a stage: the keys named, in the order taken, each of its
// part of the table (`scopes` beside `keys`; none: the table is one part),
// or none (rows an insert cannot name, a take of the stage alone). Keys the
// unit holds already are no new take. Every key is recorded, broken or not,
// so one fault is named once. Returns what breaks the order, if anything.
[[maybe_unused]] QString take(const UnitOfWork &u, LockOrder::Stage stage, const QString &table,
                              const QStringList &scopes, const QStringList &keys, How how)
{
    QMutexLocker lock(&checkLock());
    LockStages &s = stagesOf()[&u];
    if (s.wholeBooks)
        return QString();
    if (how == How::Hold)
        s.heldByHold.insert(table);
    struct Row {
        QString scope, key;
        bool operator==(const Row &o) const { return scope == o.scope && key == o.key; }
    };
    QList<Row> fresh;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const Row r{scopes.value(i), keys.at(i)};
        if (!s.held.value(rowSet(table, r.scope)).contains(r.key) && !fresh.contains(r))
            fresh << r;
    }
    if (!keys.isEmpty() && fresh.isEmpty())
        return QString(); // held already: no new take
    QStringList named;
    for (const Row &r : std::as_const(fresh))
        named << rowText(r.scope, r.key);
    const QString what =
        QStringLiteral("%1 (%2%3%4)")
            .arg(QLatin1String(stageName(stage)), table,
                 fresh.isEmpty() ? QStringLiteral(", rows it cannot name") : u' ' + named.join(QStringLiteral(", ")),
                 howText(how));
    QString broken;
    if (stage < s.reached)
        broken = QStringLiteral("Lock order broken: a unit takes %1 after %2").arg(what, s.reachedBy);
    // Rows of one kind come in code order (documents in the order of rule 1),
    // those of a part of a table among that part's.
    if (stage != LockOrder::Stage::Documents) {
        for (const Row &r : std::as_const(fresh)) {
            QString &highest = s.highest[rowSet(table, r.scope)];
            if (!highest.isEmpty() && r.key.toUtf8() < highest.toUtf8()) {
                if (broken.isEmpty())
                    broken = QStringLiteral("Lock order broken: a unit takes %1 %2 %3 after %4 (out of code order%5)")
                                 .arg(QLatin1String(stageName(stage)), table, rowText(r.scope, r.key),
                                      rowText(r.scope, highest), howText(how));
                continue;
            }
            highest = r.key;
        }
    }
    for (const Row &r : std::as_const(fresh))
        s.held[rowSet(table, r.scope)].insert(r.key);
    if (stage > s.reached || s.reachedBy.isEmpty()) {
        s.reached = stage;
        s.reachedBy = what;
    }
    return broken;
}

// A write of rows the statement does not name (a key from a sub-select or a
// join, a set update, no condition on the key): only rows the unit has held
// through a hold of their table may be written so. Returns the break, if any.
[[maybe_unused]] QString writeUnnamed(const UnitOfWork &u, LockOrder::Stage stage, const QString &table, How how,
                                      const QString &sql)
{
    QMutexLocker lock(&checkLock());
    const LockStages &s = stagesOf()[&u];
    if (s.wholeBooks || s.heldByHold.contains(table))
        return QString();
    return QStringLiteral("Lock order broken: a unit takes %1 (%2, rows its statement does not name%3) without "
                          "holding them first: %4")
        .arg(QLatin1String(stageName(stage)), table, howText(how), sql.simplified().left(200));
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

void LockOrder::reachWholeBooks(UnitOfWork &u)
{
#ifdef NDEBUG
    Q_UNUSED(u);
#else
    QMutexLocker lock(&checkLock());
    stagesOf()[&u].wholeBooks = true;
#endif
}

void LockOrder::reach(UnitOfWork &u, Stage stage, const QString &table, const QStringList &keys, const QString &scope)
{
#ifdef NDEBUG
    Q_UNUSED(u);
    Q_UNUSED(stage);
    Q_UNUSED(table);
    Q_UNUSED(keys);
    Q_UNUSED(scope);
#else
    if (keys.isEmpty())
        return;
    const QString broken = take(u, stage, table, QStringList(keys.size(), scope), keys, How::Hold);
    if (!broken.isEmpty())
        breakFound(broken);
#endif
}

namespace {

// The tables whose rows the order covers: each one's stage and key column.
struct OrderedTable {
    LockOrder::Stage stage;
    QString table; // as the holds name it
    QString key;
    QString scope = QString(); // the key's column that parts the table (BB's period), if any
};

[[maybe_unused]] const QHash<QString, OrderedTable> &orderedTables()
{
    static const QHash<QString, OrderedTable> tables = [] {
        QHash<QString, OrderedTable> t;
        for (const DocumentHold::Table &d :
             {DocumentHold::salesOrder(), DocumentHold::invoice(), DocumentHold::salesReturn(),
              DocumentHold::receiptVoucher(), DocumentHold::paymentVoucher(), DocumentHold::purchaseOrder(),
              DocumentHold::purchaseInvoice(), DocumentHold::purchaseReturn(), DocumentHold::materialRequest()})
            t.insert(d.table.toLower(), {LockOrder::Stage::Documents, d.table, d.key});
        t.insert(QStringLiteral("produk"), {LockOrder::Stage::Products, QStringLiteral("Produk"), QStringLiteral("KodeBrg")});
        t.insert(QStringLiteral("customer"),
                 {LockOrder::Stage::Partners, QStringLiteral("Customer"), QStringLiteral("KodeCus")});
        t.insert(QStringLiteral("supplier"),
                 {LockOrder::Stage::Partners, QStringLiteral("Supplier"), QStringLiteral("KodeSup")});
        t.insert(QStringLiteral("bank"), {LockOrder::Stage::CashBank, QStringLiteral("Bank"), QStringLiteral("RekID")});
        t.insert(QStringLiteral("bb"), {LockOrder::Stage::Ledger, QStringLiteral("BB"), QStringLiteral("KodeAcc"),
                                        QStringLiteral("Periode")});
        return t;
    }();
    return tables;
}

} // namespace

void LockOrder::noteStatement(UnitOfWork &u, const QString &sql, const QVariantList &values)
{
#ifdef NDEBUG
    Q_UNUSED(u);
    Q_UNUSED(sql);
    Q_UNUSED(values);
#else
    const WrittenRows w = WrittenRows::read(sql, values, [](const QString &table) {
        const auto it = orderedTables().constFind(table.toLower());
        if (it == orderedTables().cend())
            return QStringList();
        return it->scope.isEmpty() ? QStringList{it->key} : QStringList{it->scope, it->key};
    });
    if (w.kind == WrittenRows::None)
        return;
    const OrderedTable &t = orderedTables()[w.table.toLower()];
    const How how = w.kind == WrittenRows::Delete ? How::Delete : How::Write;
    QString broken;
    if (w.named && w.kind != WrittenRows::Insert) {
        // One statement over several rows not held takes them in the order
        // the server reads them, not in code order: they are held first.
        QStringList fresh;
        {
            QMutexLocker lock(&checkLock());
            const LockStages &s = stagesOf()[&u];
            for (qsizetype i = 0; i < w.keys.size(); ++i) {
                const QString scope = w.scopes.value(i);
                const QString row = rowText(scope, w.keys.at(i));
                if (!s.wholeBooks && !s.held.value(rowSet(t.table, scope)).contains(w.keys.at(i)) && !fresh.contains(row))
                    fresh << row;
            }
        }
        if (fresh.size() > 1)
            broken = QStringLiteral("Lock order broken: a unit takes %1 (%2 %3%4) with one statement, in the order "
                                    "the server reads them, without holding them first")
                         .arg(QLatin1String(stageName(t.stage)), t.table, fresh.join(QStringLiteral(", ")), howText(how));
    }
    // A new document: its number is the unit's own, from the draw under its
    // series' NumberLock (which every unit that stores a number of the
    // series takes first) or as the number of a document it holds (the
    // order an invoice bills), both taken among the document's own rows: no
    // other unit can hold or wait for the row, whenever it is inserted.
    if (w.named && w.kind == WrittenRows::Insert && t.stage == Stage::Documents) {
        QMutexLocker lock(&checkLock());
        LockStages &s = stagesOf()[&u];
        const auto numberHeld = [&s](const QString &k) {
            for (const OrderedTable &d : orderedTables())
                if (d.stage == Stage::Documents && s.held.value(d.table).contains(k))
                    return true;
            return false;
        };
        const bool own = !s.held.value(QStringLiteral("NumberLock")).isEmpty() ||
                         std::all_of(w.keys.cbegin(), w.keys.cend(), numberHeld);
        if (own) {
            for (const QString &k : std::as_const(w.keys))
                s.held[t.table].insert(k);
            return;
        }
    }
    // Rows inserted are new ones: the insert takes them in the order it lists
    // them, or, unnamed, the stage alone.
    const QString taken = w.named || w.kind == WrittenRows::Insert ? take(u, t.stage, t.table, w.scopes, w.keys, how)
                                                                    : writeUnnamed(u, t.stage, t.table, how, sql);
    if (broken.isEmpty())
        broken = taken;
    if (!broken.isEmpty())
        breakFound(broken);
#endif
}

} // namespace lumerak
