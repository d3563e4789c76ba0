#include "ledger/Akuntansi.h"
#include "core/AppState.h"
#include "core/NumberLock.h"
#include "ledger/AccountCode.h"
#include "ledger/PostingPlan.h"
#include "ledger/SumberJurnal.h"
#include "core/Prompter.h"

#include <cmath>

namespace lumerak {

namespace {

const QString kBlankKasBank = QStringLiteral("    ");

struct JournalLine {
    QString kodeAcc;
    QString namaAcc;
    double jumlah = 0;
    QString dk;
    bool posting = false;
    bool hasRow = false;  // the account has a BB row in the active period
    bool isKasBank = false;
};

// The journal's lines in the order written, each with whether its account
// has a row in the active period and whether it is a cash/bank account: one
// read per journal.
QList<JournalLine> readLines(Db &db, const QString &periode, const QString &jurnalId)
{
    QList<JournalLine> lines;
    db.forEachRow(QStringLiteral(
        "SELECT j.KodeAcc, j.NamaAcc, j.Jumlah, j.DK, j.Posting,"
        " (SELECT COUNT(*) FROM BB b WHERE b.Periode = ? AND b.KodeAcc = j.KodeAcc),"
        " (SELECT COUNT(*) FROM Bank k WHERE k.KodeAcc = j.KodeAcc)"
        " FROM Jurnal j WHERE j.JurnalID = ? ORDER BY j.ID"),
        {periode, jurnalId}, [&](const QSqlQuery &q) {
            JournalLine l;
            l.kodeAcc = Db::toText(q.value(0));
            l.namaAcc = Db::toText(q.value(1));
            l.jumlah = Db::toDouble(q.value(2));
            l.dk = Db::toText(q.value(3));
            l.posting = Db::toBool(q.value(4));
            l.hasRow = q.value(5).toLongLong() > 0;
            l.isKasBank = q.value(6).toLongLong() > 0;
            lines.append(l);
        });
    return lines;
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
    db.exec(QStringLiteral(
        "INSERT INTO BB (Bulan, Tahun, Periode, KodeAcc, NamaAcc, DK, Detail, TutupBuku,"
        " SaldoAwal, SaldoAkhir, Anggaran, Realisasi)"
        " VALUES (?, ?, ?, ?, ?, ?, TRUE, FALSE, 0, 0, 0, 0)"),
        {ctx.bulanAktif, ctx.tahunAktif, ctx.periodeAktif, line.kodeAcc, line.namaAcc,
         AccountCode::normalSide(AccountCode::accountClass(line.kodeAcc))});
}

void ensureRows(Db &db, const LedgerContext &ctx, const QList<JournalLine> &lines)
{
    QStringList done;
    for (const JournalLine &l : lines) {
        if (l.hasRow || done.contains(l.kodeAcc))
            continue;
        ensureRow(db, ctx, l);
        done.append(l.kodeAcc);
    }
}

// Moves the rows by arithmetic updates, so two workstations posting at the
// same time add to each other's balances instead of overwriting them. Own and
// header movements are in the debit sense (a credit-normal row takes their
// opposite; header movements reach header rows only); profit movements are
// added as they are.
// All rows of a journal move in one statement (a few hundred rows at most in
// each), with a short list of amounts per kind of movement: the embedded
// engine's driver compiles every statement it runs, and that compiling costs
// more than the updates themselves.
void applyPlan(Db &db, const QString &periode, const PostingPlan &plan)
{
    constexpr int rowsPerStatement = 200;
    const QList<PostingPlan::Move> &moves = plan.moves();
    for (int from = 0; from < moves.size(); from += rowsPerStatement) {
        const int to = std::min(int(moves.size()), from + rowsPerStatement);
        // "CASE KodeAcc WHEN ? THEN ? ... ELSE 0 END" over the rows whose
        // amount of that kind is not nil; the first amount is cast so both
        // engines take them all as numbers.
        auto amounts = [&](double PostingPlan::Move::*kind, QVariantList &values) {
            QString text;
            for (int i = from; i < to; ++i) {
                const PostingPlan::Move &m = moves.at(i);
                if (m.*kind == 0.0)
                    continue;
                text += text.isEmpty() ? QStringLiteral("CASE KodeAcc WHEN ? THEN CAST(? AS DOUBLE PRECISION)")
                                       : QStringLiteral(" WHEN ? THEN ?");
                values << m.kodeAcc << m.*kind;
            }
            return text.isEmpty() ? QStringLiteral("0") : text + QStringLiteral(" ELSE 0 END");
        };
        QVariantList values;
        const QString own = amounts(&PostingPlan::Move::own, values);
        const QString header = amounts(&PostingPlan::Move::header, values);
        const QString profit = amounts(&PostingPlan::Move::profit, values);
        QString codes;
        values << periode;
        for (int i = from; i < to; ++i) {
            codes += i > from ? QStringLiteral(", ?") : QStringLiteral("?");
            values << moves.at(i).kodeAcc;
        }
        db.exec(QStringLiteral("UPDATE BB SET SaldoAkhir = SaldoAkhir + CASE WHEN DK = 'D' THEN 1 ELSE -1 END"
                               " * (%1 + CASE WHEN Detail = FALSE THEN %2 ELSE 0 END) + %3"
                               " WHERE Periode = ? AND KodeAcc IN (%4)")
                    .arg(own, header, profit, codes),
                values);
    }
}

PostingPlan planOf(const QList<JournalLine> &lines, const QString &kodeAccLabaBerjalan)
{
    QList<PostingPlan::Line> planLines;
    planLines.reserve(lines.size());
    for (const JournalLine &l : lines)
        planLines.append({l.kodeAcc, l.jumlah, l.dk});
    return PostingPlan::build(planLines, kodeAccLabaBerjalan);
}

[[noreturn]] void changedMeanwhile(const QString &jurnalId)
{
    throw DbError(QString(),
                  QStringLiteral("Journal %1 was changed at another workstation; try again.").arg(jurnalId));
}

} // namespace

void Akuntansi::PostingJurnal(UnitOfWork &u, const LedgerContext &ctx, const QString &jurnalId)
{
    u.group([&] {
        Db &db = u.db();
        const QList<JournalLine> all = readLines(db, ctx.periodeAktif, jurnalId);
        QList<JournalLine> unposted;
        QString kasBank;
        for (const JournalLine &l : all) {
            if (kasBank.isEmpty() && l.isKasBank)
                kasBank = l.kodeAcc; // the first cash/bank line in the order written
            if (l.posting)
                continue;
            if (!AccountCode::isValid(l.kodeAcc))
                throw PostingRefused(
                    QStringLiteral("Account code not valid: \"%1\" (journal %2).").arg(l.kodeAcc, jurnalId));
            if (l.dk != QLatin1String("D") && l.dk != QLatin1String("C"))
                throw PostingRefused(QStringLiteral("Debit/credit side not valid: \"%1\" (journal %2, account %3).")
                                         .arg(l.dk, jurnalId, l.kodeAcc));
            unposted.append(l);
        }
        if (unposted.isEmpty())
            return;
        if (kasBank.isEmpty())
            kasBank = kBlankKasBank;

        // Marking the lines first claims them: a second workstation posting
        // the same journal waits here and then finds nothing left to post.
        const int claimed = db.exec(QStringLiteral(
            "UPDATE Jurnal SET Posting = TRUE, accKasBank = CASE WHEN KodeAcc = ? THEN accKasBank ELSE ? END"
            " WHERE JurnalID = ? AND Posting = FALSE"),
            {kasBank, kasBank, jurnalId});
        if (claimed != unposted.size())
            changedMeanwhile(jurnalId);

        ensureRows(db, ctx, unposted);
        applyPlan(db, ctx.periodeAktif, planOf(unposted, ctx.kodeAccLabaBerjalan));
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
            changedMeanwhile(jurnalId);

        QList<JournalLine> posted;
        for (const JournalLine &l : all)
            if (l.posting)
                posted.append(l);
        if (posted.isEmpty())
            return;
        ensureRows(db, ctx, posted);
        applyPlan(db, ctx.periodeAktif, planOf(posted, ctx.kodeAccLabaBerjalan).reversed());
    });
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

void Akuntansi::LoadAkunDetail(Db &db, AppState &state)
{
    const QStringList list = LoadAkunDetail(db);
    state.DaftarAkunDetail = QStringList{QString()} + list;
    state.JmlAkunDetail = qint16(list.size());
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
    for (const QString &id : ids)
        PostingJurnal(u, ctx, id);
}

} // namespace lumerak
