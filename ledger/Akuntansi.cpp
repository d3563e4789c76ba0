#include "ledger/Akuntansi.h"
#include "core/AppState.h"
#include "core/LockOrder.h"
#include "core/NumberLock.h"
#include "ledger/AccountCode.h"
#include "ledger/PostingPlan.h"
#include "ledger/SumberJurnal.h"
#include "core/Prompter.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace lumerak {

namespace {

const QString kBlankKasBank = QStringLiteral("    ");

struct JournalLine {
    QString jurnalId;
    QString kodeAcc;
    double jumlah = 0;
    QString dk;
    bool posting = false;
    bool hasRow = false;  // the account has a BB row in the active period
    bool isKasBank = false;
};

// Statements that take a list of journals or rows have a few fixed lengths:
// a list is padded up to the next one by repeating its last entry (harmless
// in an IN list, and after the real entries in a CASE), so the same few texts
// come back, each compiled and kept once.
constexpr int kListSizes[] = {1, 4, 16, 64, 128};
constexpr int kMaxList = 128;

int paddedSize(int n)
{
    for (int size : kListSizes)
        if (n <= size)
            return size;
    return kMaxList;
}

QString marks(int n)
{
    QString text;
    text.reserve(n * 3);
    for (int i = 0; i < n; ++i)
        text += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return text;
}

// A PostgreSQL array literal of texts: every element quoted.
QString textArray(const QStringList &ids)
{
    QString text = QStringLiteral("{");
    for (const QString &id : ids) {
        if (text.size() > 1)
            text += QLatin1Char(',');
        QString quoted = id;
        quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
        text += QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    return text + QLatin1Char('}');
}

// The journals of a set, as a statement names them. On PostgreSQL one array
// parameter: the whole set in one statement, whose one text the connection
// keeps prepared whatever the set's size and which the server plans as index
// probes on JurnalID once it has the journal's statistics (the batch run
// takes them after its first group; a list of 128 marks planned for an empty
// journal ran as a filter over a scan of the whole table, each group slower
// than the last). On SQLite a list of marks, each id looked up in the index,
// the lists cut at kMaxList and padded to one of a few lengths.
QList<QStringList> idChunks(Db &db, const QStringList &ids)
{
    QList<QStringList> chunks;
    if (db.isPostgres()) {
        chunks.append(ids);
        return chunks;
    }
    for (int from = 0; from < ids.size(); from += kMaxList)
        chunks.append(ids.mid(from, kMaxList));
    return chunks;
}

// The condition on JurnalID for one chunk of idChunks, its values appended.
QString idCondition(Db &db, const QStringList &chunk, QVariantList &values, const QString &column)
{
    if (db.isPostgres()) {
        values << textArray(chunk);
        return column + QStringLiteral(" = ANY(CAST(? AS VARCHAR[]))");
    }
    const int size = paddedSize(int(chunk.size()));
    for (int i = 0; i < size; ++i)
        values << chunk.at(std::min(i, int(chunk.size()) - 1));
    return column + QStringLiteral(" IN (%1)").arg(marks(size));
}

// The lines of the journals, in the order written, each with whether its
// account has a row in the active period and whether it is a cash/bank
// account.
QList<JournalLine> readLines(Db &db, const QString &periode, const QStringList &ids)
{
    QList<JournalLine> lines;
    for (const QStringList &chunk : idChunks(db, ids)) {
        QVariantList values{periode};
        const QString condition = idCondition(db, chunk, values, QStringLiteral("j.JurnalID"));
        // Few columns: the driver describes every column of every read.
        db.forEachRow(QStringLiteral(
            "SELECT j.JurnalID, j.KodeAcc, j.Jumlah, j.DK, j.Posting,"
            " CASE WHEN b.KodeAcc IS NULL THEN 0 ELSE 2 END"
            " + CASE WHEN EXISTS (SELECT 1 FROM Bank k WHERE k.KodeAcc = j.KodeAcc) THEN 1 ELSE 0 END"
            " FROM Jurnal j LEFT JOIN BB b ON b.Periode = ? AND b.KodeAcc = j.KodeAcc"
            " WHERE %1 ORDER BY j.ID").arg(condition),
            values, [&](const QSqlQuery &q) {
                JournalLine l;
                l.jurnalId = Db::toText(q.value(0));
                l.kodeAcc = Db::toText(q.value(1));
                l.jumlah = Db::toDouble(q.value(2));
                l.dk = Db::toText(q.value(3));
                l.posting = Db::toBool(q.value(4));
                const int marks = q.value(5).toInt();
                l.hasRow = marks & 2;
                l.isKasBank = marks & 1;
                lines.append(l);
            });
    }
    return lines;
}

QList<JournalLine> readLines(Db &db, const QString &periode, const QString &jurnalId)
{
    return readLines(db, periode, QStringList{jurnalId});
}

// The active period's row of an account that has none yet, with an opening
// balance of 0, taken from the chart; an account the chart no longer has
// gets a detail row on its class's normal side, so its movement is not lost.
void ensureRow(Db &db, const LedgerContext &ctx, const JournalLine &line)
{
    const int added = db.exec(QStringLiteral(
        "INSERT INTO BB (Bulan, Tahun, Periode, KodeAcc, NamaAcc, DK, Detail, TutupBuku,"
        " SaldoAwal, SaldoAkhir, Anggaran, Realisasi)"
        " SELECT ?, ?, ?, KodeAcc, NamaAcc, DK, Detail, FALSE, 0, 0, 0, 0 FROM AccountTab WHERE KodeAcc = ?"),
        {ctx.bulanAktif, ctx.tahunAktif, ctx.periodeAktif, line.kodeAcc});
    if (added > 0)
        return;
    // Named as the journal line names it.
    const QString namaAcc = Db::toText(db.scalar(
        QStringLiteral("SELECT NamaAcc FROM Jurnal WHERE JurnalID = ? AND KodeAcc = ? ORDER BY ID"),
        {line.jurnalId, line.kodeAcc}));
    db.exec(QStringLiteral(
        "INSERT INTO BB (Bulan, Tahun, Periode, KodeAcc, NamaAcc, DK, Detail, TutupBuku,"
        " SaldoAwal, SaldoAkhir, Anggaran, Realisasi)"
        " VALUES (?, ?, ?, ?, ?, ?, TRUE, FALSE, 0, 0, 0, 0)"),
        {ctx.bulanAktif, ctx.tahunAktif, ctx.periodeAktif, line.kodeAcc, namaAcc,
         AccountCode::normalSide(AccountCode::accountClass(line.kodeAcc))});
}

void ensureRows(Db &db, const LedgerContext &ctx, const QList<JournalLine> &lines)
{
    // In account order, as every unit takes its ledger rows (LockOrder).
    QList<JournalLine> sorted = lines;
    std::stable_sort(sorted.begin(), sorted.end(), [](const JournalLine &a, const JournalLine &b) {
        return a.kodeAcc.toUtf8() < b.kodeAcc.toUtf8();
    });
    QSet<QString> done;
    for (const JournalLine &l : std::as_const(sorted)) {
        if (l.hasRow || done.contains(l.kodeAcc))
            continue;
        ensureRow(db, ctx, l);
        done.insert(l.kodeAcc);
    }
}

// Moves the rows by arithmetic updates, so two workstations posting at the
// same time add to each other's balances instead of overwriting them. Own and
// header movements are in the debit sense (a credit-normal row takes their
// opposite; header movements reach header rows only); profit movements are
// added as they are.
// Up to kMaxList rows move in one statement, with a list of amounts per kind
// of movement over the rows that have one. The embedded engine's driver
// compiles every statement each time it runs it, and that compiling costs
// more than the updates themselves: few statements, each as short as it can
// be, are what count. Each list is padded to one of a few lengths, so the
// texts come from a small family the connection keeps prepared.
void applyPlan(Db &db, const QString &periode, const PostingPlan &plan)
{
    const QList<PostingPlan::Move> &moves = plan.moves();
    for (int from = 0; from < moves.size(); from += kMaxList) {
        const int count = std::min(int(moves.size()) - from, kMaxList);
        // "CASE KodeAcc WHEN ? THEN ? ... ELSE 0 END" over the rows whose
        // amount of that kind is not nil, the last one repeated as padding
        // (the first match counts); the first amount is cast so both engines
        // take them all as numbers.
        auto amounts = [&](double PostingPlan::Move::*kind, QVariantList &values) {
            int listed = 0;
            const PostingPlan::Move *last = nullptr;
            for (int i = from; i < from + count; ++i) {
                const PostingPlan::Move &m = moves.at(i);
                if (m.*kind == 0.0)
                    continue;
                values << m.kodeAcc << m.*kind;
                last = &m;
                ++listed;
            }
            if (!listed)
                return QStringLiteral("0");
            const int size = paddedSize(listed);
            for (int i = listed; i < size; ++i)
                values << last->kodeAcc << last->*kind;
            QString text = QStringLiteral("CASE KodeAcc WHEN ? THEN CAST(? AS DOUBLE PRECISION)");
            for (int i = 1; i < size; ++i)
                text += QStringLiteral(" WHEN ? THEN ?");
            return text + QStringLiteral(" ELSE 0 END");
        };
        QVariantList values;
        const QString own = amounts(&PostingPlan::Move::own, values);
        const QString header = amounts(&PostingPlan::Move::header, values);
        const QString profit = amounts(&PostingPlan::Move::profit, values);
        const int size = paddedSize(count);
        values << periode;
        for (int i = 0; i < size; ++i)
            values << moves.at(from + std::min(i, count - 1)).kodeAcc;
        db.exec(QStringLiteral("UPDATE BB SET SaldoAkhir = SaldoAkhir + CASE WHEN DK = 'D' THEN 1 ELSE -1 END"
                               " * (%1 + CASE WHEN Detail = FALSE THEN %2 ELSE 0 END) + %3"
                               " WHERE Periode = ? AND KodeAcc IN (%4)")
                    .arg(own, header, profit, marks(size)),
                values);
    }
}

// The rows a plan moves held first, in account order (LockOrder), before any
// is inserted or moved: the one UPDATE of them all locks its rows in the
// order the server's plan reads them (a bitmap or sequential scan: where the
// rows lie, which every update changes), not in account order, so two units
// moving the same accounts could each hold one the other needs.
void holdRows(UnitOfWork &u, const QString &periode, const PostingPlan &plan)
{
    QStringList accounts;
    for (const PostingPlan::Move &m : plan.moves())
        accounts << m.kodeAcc;
    LockOrder::holdBudgetsInGroup(u, periode, accounts);
}

PostingPlan planOf(const QList<JournalLine> &lines, const QString &kodeAccLabaBerjalan)
{
    QList<PostingPlan::Line> planLines;
    planLines.reserve(lines.size());
    for (const JournalLine &l : lines)
        planLines.append({l.kodeAcc, l.jumlah, l.dk});
    return PostingPlan::build(planLines, kodeAccLabaBerjalan);
}

[[noreturn]] void changedMeanwhile(const QStringList &jurnalIds)
{
    if (jurnalIds.size() == 1)
        throw DbError(QString(),
                      QStringLiteral("Journal %1 was changed at another workstation; try again.").arg(jurnalIds.first()));
    throw DbError(QString(), QStringLiteral("One of the journals %1 ... %2 was changed at another workstation; try again.")
                                 .arg(jurnalIds.first(), jurnalIds.last()));
}

// What posting a set of journals found in their lines.
struct SetToPost {
    QList<JournalLine> unposted;           // lines of the journals to post, in the order read
    QMap<QString, QStringList> byKasBank;  // the journals to post, by the cash/bank account they are marked with
    QHash<QString, int> linesOf;           // unposted lines per journal to post
    QList<Akuntansi::Refusal> refused;     // in the order of the set
};

// Sorts the journals' lines: a journal with an unposted line that cannot be
// posted as it stands is refused whole, the others' unposted lines are posted.
SetToPost sortLines(const QStringList &ids, const QList<JournalLine> &lines)
{
    QHash<QString, QString> kasBank;    // the first cash/bank line of a journal in the order written
    QHash<QString, QString> refusedFor; // journal -> cause
    for (const JournalLine &l : lines) {
        if (l.isKasBank && !kasBank.contains(l.jurnalId))
            kasBank.insert(l.jurnalId, l.kodeAcc);
        if (l.posting || refusedFor.contains(l.jurnalId))
            continue;
        if (!AccountCode::isValid(l.kodeAcc))
            refusedFor.insert(l.jurnalId, QStringLiteral("Account code not valid: \"%1\" (journal %2).")
                                              .arg(l.kodeAcc, l.jurnalId));
        else if (l.dk != QLatin1String("D") && l.dk != QLatin1String("C"))
            refusedFor.insert(l.jurnalId, QStringLiteral("Debit/credit side not valid: \"%1\" (journal %2, account %3).")
                                              .arg(l.dk, l.jurnalId, l.kodeAcc));
    }
    SetToPost set;
    for (const JournalLine &l : lines) {
        if (l.posting || refusedFor.contains(l.jurnalId))
            continue;
        set.unposted.append(l);
        if (set.linesOf[l.jurnalId]++ == 0)
            set.byKasBank[kasBank.value(l.jurnalId, kBlankKasBank)].append(l.jurnalId);
    }
    QSet<QString> listed;
    for (const QString &id : ids)
        if (refusedFor.contains(id) && !listed.contains(id)) {
            set.refused.append({id, refusedFor.value(id)});
            listed.insert(id);
        }
    return set;
}

// Marks the set's unposted lines posted, which claims them: a second
// workstation posting the same journals waits here and then finds nothing
// left to post. One statement for the journals marked with the same
// cash/bank account (on SQLite for up to kMaxList of them).
void claim(Db &db, const SetToPost &set)
{
    for (auto it = set.byKasBank.cbegin(); it != set.byKasBank.cend(); ++it) {
        for (const QStringList &chunk : idChunks(db, it.value())) {
            QVariantList values{it.key(), it.key()};
            const QString condition = idCondition(db, chunk, values, QStringLiteral("JurnalID"));
            int expected = 0;
            for (const QString &id : chunk)
                expected += set.linesOf.value(id);
            const int claimed = db.exec(
                QStringLiteral("UPDATE Jurnal SET Posting = TRUE, accKasBank = CASE WHEN KodeAcc = ? THEN accKasBank ELSE ? END"
                               " WHERE Posting = FALSE AND %1").arg(condition),
                values);
            if (claimed != expected)
                changedMeanwhile(chunk);
        }
    }
}

} // namespace

QList<Akuntansi::Refusal> Akuntansi::PostingJurnal(UnitOfWork &u, const LedgerContext &ctx,
                                                  const QStringList &jurnalIds)
{
    QList<Refusal> refused;
    QStringList ids;
    QSet<QString> seen;
    for (const QString &id : jurnalIds)
        if (!seen.contains(id)) {
            seen.insert(id);
            ids.append(id);
        }
    if (ids.isEmpty())
        return refused;
    u.group([&] {
        Db &db = u.db();
        SetToPost set = sortLines(ids, readLines(db, ctx.periodeAktif, ids));
        refused = set.refused;
        if (set.unposted.isEmpty())
            return;
        claim(db, set);
        const PostingPlan plan = planOf(set.unposted, ctx.kodeAccLabaBerjalan);
        holdRows(u, ctx.periodeAktif, plan);
        ensureRows(db, ctx, set.unposted);
        applyPlan(db, ctx.periodeAktif, plan);
    });
    return refused;
}

namespace {
// The sets open on units, by unit: one at most per unit.
QHash<const UnitOfWork *, Akuntansi::PostingSet *> &openSets()
{
    static QHash<const UnitOfWork *, Akuntansi::PostingSet *> sets;
    return sets;
}
} // namespace

Akuntansi::PostingSet::PostingSet(UnitOfWork &u, const LedgerContext &ctx) : m_unit(u), m_ctx(ctx)
{
    openSets().insert(&u, this);
}

Akuntansi::PostingSet::~PostingSet()
{
    if (openSets().value(&m_unit) == this)
        openSets().remove(&m_unit);
}

QList<Akuntansi::Refusal> Akuntansi::PostingSet::post()
{
    if (openSets().value(&m_unit) == this)
        openSets().remove(&m_unit);
    const QStringList ids = m_ids;
    m_ids.clear();
    return PostingJurnal(m_unit, m_ctx, ids);
}

void Akuntansi::PostingJurnal(UnitOfWork &u, const LedgerContext &ctx, const QString &jurnalId)
{
    if (PostingSet *set = openSets().value(&u)) {
        if (set->m_ctx.periodeAktif == ctx.periodeAktif
            && set->m_ctx.kodeAccLabaBerjalan == ctx.kodeAccLabaBerjalan) {
            if (!set->m_ids.contains(jurnalId))
                set->m_ids.append(jurnalId);
            return;
        }
    }
    u.group([&] {
        Db &db = u.db();
        const SetToPost set = sortLines({jurnalId}, readLines(db, ctx.periodeAktif, jurnalId));
        // Refused before anything is written, as a failure of the caller's step.
        if (!set.refused.isEmpty())
            throw PostingRefused(set.refused.first().cause);
        if (set.unposted.isEmpty())
            return;
        claim(db, set);
        const PostingPlan plan = planOf(set.unposted, ctx.kodeAccLabaBerjalan);
        holdRows(u, ctx.periodeAktif, plan);
        ensureRows(db, ctx, set.unposted);
        applyPlan(db, ctx.periodeAktif, plan);
    });
}

void Akuntansi::HapusJurnal(UnitOfWork &u, const LedgerContext &ctx, const QString &jurnalId)
{
    u.group([&] {
        Db &db = u.db();
        const QList<JournalLine> all = readLines(db, ctx.periodeAktif, jurnalId);
        if (all.isEmpty())
            return;
        const int logged = db.exec(QStringLiteral(
            "INSERT INTO Koreksi (tglHapus, JurnalId, tglJurnal, NoRef, noBukti, TipeNoBukti, Memo, KodeAcc,"
            " NamaAcc, Jumlah, DK, Posting, NoUser, Bulan, Tahun, Periode)"
            " SELECT ?, JurnalID, TglJurnal, NoRef, NoBukti, TipeNoBukti, Memo, KodeAcc, NamaAcc, Jumlah, DK,"
            " Posting, ?, ?, ?, ? FROM Jurnal WHERE JurnalID = ? ORDER BY ID"),
            {QDate::currentDate(), ctx.noUser, ctx.bulanAktif, ctx.tahunAktif, ctx.periodeAktif, jurnalId});
        const int deleted = db.exec(QStringLiteral("DELETE FROM Jurnal WHERE JurnalID = ?"), {jurnalId});
        if (logged != all.size() || deleted != all.size())
            changedMeanwhile({jurnalId});

        QList<JournalLine> posted;
        for (const JournalLine &l : all)
            if (l.posting)
                posted.append(l);
        if (posted.isEmpty())
            return;
        const PostingPlan plan = planOf(posted, ctx.kodeAccLabaBerjalan).reversed();
        holdRows(u, ctx.periodeAktif, plan);
        ensureRows(db, ctx, posted);
        applyPlan(db, ctx.periodeAktif, plan);
    });
}

QStringList Akuntansi::RowsMoved(const QStringList &accounts, const QString &kodeAccLabaBerjalan)
{
    QList<PostingPlan::Line> lines;
    for (const QString &a : accounts)
        if (!a.trimmed().isEmpty())
            lines.append({a.trimmed(), 1.0, QStringLiteral("D")});
    const PostingPlan plan = PostingPlan::build(lines, kodeAccLabaBerjalan);
    QStringList rows;
    for (const PostingPlan::Move &m : plan.moves())
        rows << m.kodeAcc;
    return rows;
}

QStringList Akuntansi::RowsOfJournal(UnitOfWork &u, const LedgerContext &ctx, const QString &jurnalId)
{
    QStringList accounts;
    if (jurnalId.trimmed().isEmpty())
        return accounts;
    QSqlQuery q = u.step(QStringLiteral("SELECT KodeAcc FROM Jurnal WHERE JurnalID = ? AND Posting = ?"), {jurnalId, true});
    while (q.isActive() && q.next())
        accounts << Db::toText(q.value(0));
    q.finish();
    return RowsMoved(accounts, ctx.kodeAccLabaBerjalan);
}

QString Akuntansi::GetNoJurnal(UnitOfWork &u, const QString &noUser)
{
    // Held until the unit ends: another workstation's draw waits until this
    // journal is stored (or given up), then sees it.
    NumberLock::acquire(u, JournalIdSeries);
    // The user's highest ten-digit counter (what the saved query QryIDJurnal
    // groups for every user): the ids of one suffix have one length, so among
    // those whose first ten characters are digits the highest id holds the
    // highest counter. Read from the top of the suffix's index, this costs the
    // same however many journals the user has written. The opening journals'
    // ids, which begin with "99", never count for a user.
    const QVariant last = u.scalar(
        QStringLiteral("SELECT JurnalID FROM Jurnal WHERE SUBSTR(JurnalID, 11) = ? "
                       "AND SUBSTR(JurnalID, 1, 2) <> '99' "
                       "AND LTRIM(SUBSTR(JurnalID, 1, 10), '0123456789') = '' "
                       "ORDER BY JurnalID DESC LIMIT 1"),
        {noUser});
    qint64 counter = 0;
    for (QChar c : Db::toText(last).left(10)) { // the counter before the suffix
        if (!c.isDigit() || counter > MaxCounter)
            break;
        counter = counter * 10 + c.digitValue();
    }
    if (counter >= MaxCounter)
        throw DbError(QStringLiteral("6"),
                      QStringLiteral("Journal numbers of user %1 are used up.").arg(noUser));
    return QStringLiteral("%1").arg(counter + 1, 10, 10, QLatin1Char('0')) + noUser;
}

QString Akuntansi::GetKodeAccBiaya(Db &db, const QString &kodeBiaya)
{
    return Db::toText(db.scalar(QStringLiteral("SELECT KodeAcc FROM Biaya WHERE KodeBiaya = ?"), {kodeBiaya}));
}

QStringList Akuntansi::LoadAkunDetail(Db &db)
{
    QStringList list;
    try {
        QSqlQuery q = db.query(QStringLiteral(
            "SELECT KodeAcc, NamaAcc FROM AccountTab WHERE Detail = TRUE ORDER BY KodeAcc"));
        while (q.next())
            list.append(Db::toText(q.value(0)) + QStringLiteral(" | ") + Db::toText(q.value(1)));
    } catch (const DbError &e) {
        Prompter::get().ask(Prompter::Ok, Prompter::Critical, QStringLiteral("Database Connection"),
                            QStringLiteral("error databases connection...") + QLatin1Char('\n') + e.text());
    }
    return list;
}

bool Akuntansi::CekAnggaran(Db &db, const QString &periode, const QString &kodeAcc, double jumlah)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT Anggaran, Realisasi FROM BB WHERE KodeAcc = ? AND Periode = ?"),
                           {kodeAcc, periode});
    if (!q.next())
        return true;
    // Whole amounts, a half going to the even neighbour; 64-bit so that
    // budgets beyond two thousand million still compare.
    const auto whole = [](double v) { return static_cast<qint64>(std::nearbyint(v)); };
    return whole(Db::toDouble(q.value(0))) >= whole(Db::toDouble(q.value(1)) + jumlah);
}

void Akuntansi::PostingJurnalUmum(UnitOfWork &u, const LedgerContext &ctx, const QDate &tanggal)
{
    const QStringList sources = SumberJurnal::generalStepNames();
    QVariantList values{tanggal, tanggal.addDays(1)};
    for (const QString &s : sources)
        values.append(s);
    QStringList ids;
    {
        // The day as a range, so a date stored with a time of day still belongs to it.
        QSqlQuery q = u.step(QStringLiteral(
            "SELECT JurnalID FROM Jurnal WHERE TglJurnal >= ? AND TglJurnal < ? AND Posting = FALSE"
            " AND TipeNoBukti IN (?, ?, ?, ?, ?, ?, ?) GROUP BY JurnalID ORDER BY MIN(ID)"),
            values);
        while (q.isActive() && q.next())
            ids.append(Db::toText(q.value(0)));
    }
    // Posted as one set. A journal that cannot be posted as it stands is
    // then posted alone, so its refusal is asked about as a failed step of
    // the unit (Abort / Retry / Ignore), as when each journal was posted alone.
    for (const Refusal &r : PostingJurnal(u, ctx, ids))
        PostingJurnal(u, ctx, r.jurnalId);
}

} // namespace lumerak
