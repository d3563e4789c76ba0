/*
 * Keeps hand-keyed journals in the Jurnal table, one row per account line carrying the same
 * header. It loads a journal by id, checks its lines against the chart, searches and prints, and
 * saves, posts and deletes, each in its own unit of work. A save refuses document-source journal
 * types and bad lines before touching the database and drops lines with no amount. Then, under the
 * active-period check and the journal-id lock, it inserts each line as a D or C row and optionally
 * posts. Post and remove repeat the period check inside their unit, and remove refuses any journal
 * a document table names by id. A failing unit returns Aborted.
 */
#include "ledger/GeneralJournalStore.h"
#include "core/AppState.h"
#include "core/ActivePeriod.h"
#include "core/NumberLock.h"
#include "core/UnitOfWork.h"
#include "ledger/Akuntansi.h"
#include "ledger/SumberJurnal.h"

#include <QSqlQuery>

#include <functional>

namespace lumerak {

namespace {
// The general journal's failure box: the driver's error number after "Error No. ".
UnitOfWork::Options errorBox()
{
    // Shared by all four units of work in this file, so every database failure here shows the same
    // box.
    UnitOfWork::Options o;
    o.prefix = QStringLiteral("Error No. ");
    o.title = QStringLiteral("Database Connection");
    return o;
}
} // namespace

// Sums every line, empty ones included; an empty line adds less than half a cent, since isEmpty
// rounds to whole cents.
double GeneralJournalStore::Journal::totalDebit() const
{
    double t = 0;
    for (const Line &l : lines)
        t += l.debit;
    return t;
}

double GeneralJournalStore::Journal::totalKredit() const
{
    double t = 0;
    for (const Line &l : lines)
        t += l.kredit;
    return t;
}

LedgerContext GeneralJournalStore::contextNow()
{
    return LedgerContext::signedIn();
}

QString GeneralJournalStore::nextJournalId(const QString &noUser)
{
    // A proposal only: the save checks again that the id is still free.
    QString id;
    // GetNoJurnal runs inside a unit so that a failure shows the error box; if it throws before
    // returning, id stays empty and the empty string is returned.
    UnitOfWork::run(m_db, [&](UnitOfWork &u) { id = Akuntansi::GetNoJurnal(u, noUser); }, errorBox());
    return id;
}

bool GeneralJournalStore::exists(const QString &jurnalId)
{
    // Only the argument is trimmed, so " J001 " is looked up as "J001"; any line row of the
    // journal counts.
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM Jurnal WHERE JurnalID = ?"), {jurnalId.trimmed()})
               .toLongLong() > 0;
}

std::optional<GeneralJournalStore::Journal> GeneralJournalStore::load(const QString &jurnalId)
{
    QSqlQuery q = m_db.query(QStringLiteral("SELECT JurnalID, TglJurnal, NoRef, NoBukti, TipeNoBukti, Memo, KodeAcc, "
                                            "NamaAcc, Jumlah, DK, Posting FROM Jurnal WHERE JurnalID = ? ORDER BY ID"),
                             {jurnalId.trimmed()});
    // Stays empty when no row matches, so an unknown id gives nullopt rather than a journal
    // without lines.
    std::optional<Journal> j;
    bool allPosted = true;
    while (q.next()) {
        // The header is taken from the first row only; save writes the same header values on every
        // line.
        if (!j) {
            j = Journal{};
            j->jurnalId = Db::toText(q.value(0));
            j->tglJurnal = Db::toDate(q.value(1));
            j->noRef = Db::toText(q.value(2));
            j->noBukti = Db::toText(q.value(3));
            j->tipeNoBukti = Db::toText(q.value(4));
            j->memo = Db::toText(q.value(5));
        }
        Line l;
        l.kodeAcc = Db::toText(q.value(6));
        l.namaAcc = Db::toText(q.value(7));
        const double jumlah = Db::toDouble(q.value(8));
        // Jumlah holds the amount and DK its side, so each loaded line fills exactly one column:
        // 150 with DK "C" becomes kredit 150.
        if (Db::toText(q.value(9)).toUpper() == QLatin1String("D"))
            l.debit = jumlah;
        else
            l.kredit = jumlah;
        // One unposted line makes the whole journal count as unposted.
        allPosted = allPosted && Db::toBool(q.value(10));
        j->lines.append(l);
    }
    if (j)
        j->posted = allPosted;
    return j;
}

std::optional<GeneralJournalStore::Account> GeneralJournalStore::account(const QString &kodeAcc)
{
    QSqlQuery q = m_db.query(QStringLiteral("SELECT KodeAcc, NamaAcc, Detail FROM AccountTab WHERE KodeAcc = ?"),
                             {kodeAcc.trimmed()});
    if (!q.next())
        return std::nullopt;
    // The code comes back trimmed, the name as stored.
    return Account{Db::toText(q.value(0)).trimmed(), Db::toText(q.value(1)), Db::toBool(q.value(2))};
}

QList<GeneralJournalStore::Account> GeneralJournalStore::detailAccounts()
{
    QList<Account> out;
    QSqlQuery q = m_db.query(
        QStringLiteral("SELECT KodeAcc, NamaAcc FROM AccountTab WHERE Detail = ? ORDER BY KodeAcc"), {true});
    while (q.next())
        out.append({Db::toText(q.value(0)).trimmed(), Db::toText(q.value(1)), true});
    return out;
}

GeneralJournalStore::LineProblem GeneralJournalStore::checkLine(const Line &line)
{
    // Amounts are compared in whole cents: 0.004 rounds to 0 and counts as no amount, while -0.01
    // rounds to -1 and is Negative.
    if (qRound64(line.debit * 100) < 0 || qRound64(line.kredit * 100) < 0)
        return LineProblem::Negative;
    // A line with both a debit and a credit is refused even when they would net out, such as debit
    // 100 and credit 100.
    if (qRound64(line.debit * 100) != 0 && qRound64(line.kredit * 100) != 0)
        return LineProblem::BothSides;
    // The chart is queried only after the amount checks pass, so a bad amount is reported before
    // an unknown or header account.
    const auto a = account(line.kodeAcc);
    if (!a)
        return LineProblem::UnknownAccount;
    if (!a->detail)
        return LineProblem::NotDetail;
    return LineProblem::None;
}

bool GeneralJournalStore::isDocumentSource(const QString &tipeNoBukti)
{
    // The name is trimmed and upper-cased first, so case and surrounding spaces do not matter.
    switch (SumberJurnal::fromName(tipeNoBukti.trimmed().toUpper())) {
    case SumberJurnal::Sales:
    case SumberJurnal::Receives:
    case SumberJurnal::Purchases:
    case SumberJurnal::Payments:
        return true;
    default:
        return false;
    }
}

namespace {
// Everything that names a journal by its id: the documents and their lines,
// the vouchers, the opening cash/bank entries and the stock card.
bool namedByDocument(const QString &id, const std::function<QVariant(const QString &, const QVariantList &)> &scalar)
{
    // Each table is probed with its own query, and the loop stops at the first hit; Persediaan
    // needs a separate query because its column is NoJurnal.
    static const char *const kOwners[] = {
        "BKM", "BKMDetail", "BKK", "Invoice", "InvoiceDetail", "InvoiceRetur", "InvoiceReturDetail", "Faktur",
        "FakturDetail", "FakturBayar", "FakturRetur", "FakturReturDetail", "MaterialRequest", "MaterialRequestDetail",
        "JurnalBank"};
    // Any valid value from the probe is taken as a row that names the id.
    for (const char *table : kOwners)
        if (scalar(QStringLiteral("SELECT 1 FROM %1 WHERE JurnalID = ?").arg(QLatin1String(table)), {id}).isValid())
            return true;
    return scalar(QStringLiteral("SELECT 1 FROM Persediaan WHERE NoJurnal = ?"), {id}).isValid();
}
} // namespace

bool GeneralJournalStore::ownedByDocument(const QString &jurnalId)
{
    // The probes run on the plain connection, outside any unit; remove runs the same probes inside
    // its own unit.
    return namedByDocument(jurnalId.trimmed(), [this](const QString &sql, const QVariantList &values) {
        return m_db.scalar(sql, values);
    });
}

// Keeps the input order and drops lines whose amounts both round to zero cents.
QList<GeneralJournalStore::Line> GeneralJournalStore::storedLines(const QList<Line> &lines)
{
    QList<Line> out;
    for (const Line &l : lines)
        if (!l.isEmpty())
            out.append(l);
    return out;
}

GeneralJournalStore::SaveResult GeneralJournalStore::save(const Journal &journal, const LedgerContext &ctx,
                                                          bool post, int *badLine)
{
    // The checks run in this order before any database write: source type, then each non-empty
    // line, then whether anything is left to store.
    if (isDocumentSource(journal.tipeNoBukti))
        return SaveResult::DocumentSource;
    // The reported index is the position in journal.lines with empty lines counted, not the
    // position among the stored lines.
    for (int i = 0; i < journal.lines.size(); ++i) {
        if (journal.lines.at(i).isEmpty())
            continue;
        if (checkLine(journal.lines.at(i)) != LineProblem::None) {
            if (badLine)
                *badLine = i;
            return SaveResult::BadLine;
        }
    }
    // A journal whose amounts all round to zero cents gives NoLines.
    const QList<Line> lines = storedLines(journal.lines);
    if (lines.isEmpty())
        return SaveResult::NoLines;

    // The id is stored trimmed, matching the trimmed lookups in exists and load.
    const QString id = journal.jurnalId.trimmed();
    SaveResult result = SaveResult::Saved;
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        // Another workstation may have closed the month since this one started.
        ActivePeriod::require(u, ctx.periodeAktif);
        // The id was free when it was keyed; another workstation may have used
        // it since. Under the journal ids' lock, a save of the same id that has
        // not committed yet is waited for, not missed.
        NumberLock::acquire(u, Akuntansi::JournalIdSeries);
        // Returning without throwing ends the unit with no line inserted, and IdTaken is reported
        // instead of Aborted.
        if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM Jurnal WHERE JurnalID = ?"), {id}).toLongLong() > 0) {
            result = SaveResult::IdTaken;
            return;
        }
        for (const Line &l : lines) {
            // The side follows the debit column: debit 0 and kredit 250 is written as Jumlah 250
            // with DK "C"; checkLine has already ruled out a line with both sides set.
            const bool debit = qRound64(l.debit * 100) > 0;
            u.exec(QStringLiteral("INSERT INTO Jurnal (JurnalID, TglJurnal, NoRef, NoBukti, TipeNoBukti, Memo, KodeAcc, "
                                  "NamaAcc, Jumlah, DK, Posting, NoUser, Bulan, Tahun, Periode) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {id, journal.tglJurnal, Db::storedText(journal.noRef), Db::storedText(journal.noBukti),
                    Db::storedText(journal.tipeNoBukti.trimmed()), Db::storedText(journal.memo),
                    l.kodeAcc.trimmed(), Db::storedText(l.namaAcc), debit ? l.debit : l.kredit,
                    debit ? QStringLiteral("D") : QStringLiteral("C"), false, ctx.noUser, ctx.bulanAktif,
                    ctx.tahunAktif, ctx.periodeAktif});
        }
        // Posting inside the same unit makes the inserted lines and their posting commit or fail
        // together.
        if (post)
            Akuntansi::PostingJurnal(u, ctx, id);
    }, errorBox());
    // A failed unit gives Aborted, whatever result the lambda had set.
    return done ? result : SaveResult::Aborted;
}

GeneralJournalStore::PostResult GeneralJournalStore::post(const QString &jurnalId, const LedgerContext &ctx)
{
    const QString id = jurnalId.trimmed();
    PostResult result = PostResult::Posted;
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        // The period check comes first, so a closed month refuses even a missing or already posted
        // journal.
        ActivePeriod::require(u, ctx.periodeAktif);
        if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM Jurnal WHERE JurnalID = ?"), {id}).toLongLong() == 0) {
            result = PostResult::NotFound;
            return;
        }
        // A single unposted line is enough; PostingJurnal then receives the whole journal id.
        if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM Jurnal WHERE JurnalID = ? AND Posting = ?"), {id, false})
                .toLongLong() == 0) {
            result = PostResult::AlreadyPosted;
            return;
        }
        Akuntansi::PostingJurnal(u, ctx, id);
    }, errorBox());
    return done ? result : PostResult::Aborted;
}

GeneralJournalStore::DeleteResult GeneralJournalStore::remove(const QString &jurnalId, const LedgerContext &ctx)
{
    const QString id = jurnalId.trimmed();
    DeleteResult result = DeleteResult::Deleted;
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        ActivePeriod::require(u, ctx.periodeAktif);
        // Existence is probed with SELECT 1 and the same valid-value test the document probes use.
        if (!u.scalar(QStringLiteral("SELECT 1 FROM Jurnal WHERE JurnalID = ?"), {id}).isValid()) {
            result = DeleteResult::NotFound;
            return;
        }
        // Whatever its source: a journal a document names goes with that document.
        if (namedByDocument(id, [&u](const QString &sql, const QVariantList &values) { return u.scalar(sql, values); })) {
            result = DeleteResult::OwnedByDocument;
            return;
        }
        // Runs only after both refusals above, with the same context the period check used.
        Akuntansi::HapusJurnal(u, ctx, id);
    }, errorBox());
    return done ? result : DeleteResult::Aborted;
}

QList<GeneralJournalStore::Found> GeneralJournalStore::search(Criterion criterion, const QString &text,
                                                              const QDate &date)
{
    QString where;
    QVariantList values;
    // Each criterion fills one WHERE clause and its single parameter; All leaves both empty and
    // lists every journal.
    switch (criterion) {
    case Criterion::All:
        break;
    case Criterion::JournalId:
        where = QStringLiteral(" WHERE ") + Db::likeAnyCase(QStringLiteral("JurnalID"));
        // The id and the reference match anywhere in the text, ignoring case, while the memo must
        // start with it.
        values << Db::containsPattern(text);
        break;
    case Criterion::Reference:
        where = QStringLiteral(" WHERE ") + Db::likeAnyCase(QStringLiteral("Noref"));
        values << Db::containsPattern(text);
        break;
    case Criterion::Memo:
        where = QStringLiteral(" WHERE ") + Db::likeAnyCase(QStringLiteral("Memo"));
        values << Db::startsWithPattern(text);
        break;
    case Criterion::TransactionDate:
    case Criterion::JournalDate:
        // An invalid date returns no rows without querying. TransactionDate filters on the source
        // document's Tanggal, and JournalDate on TglJurnal.
        if (!date.isValid())
            return {};
        where = criterion == Criterion::TransactionDate ? QStringLiteral(" WHERE Tanggal = ?")
                                                        : QStringLiteral(" WHERE TglJurnal = ?");
        values << date;
        break;
    }
    // Lines are summed per journal, and a credit counts whether stored as "C" or "K". Because
    // Posting and Tanggal are also grouped on, a journal whose lines differ in either comes back
    // as several rows.
    QSqlQuery q = m_db.query(
        QStringLiteral("SELECT JurnalID, TglJurnal, Noref, TipeNoBukti, Memo, "
                       "CAST(SUM(CASE WHEN DK = 'D' THEN Jumlah ELSE 0 END) AS DOUBLE PRECISION) AS D, "
                       "CAST(SUM(CASE WHEN DK = 'C' OR DK = 'K' THEN Jumlah ELSE 0 END) AS DOUBLE PRECISION) AS K, Posting, Tanggal "
                       "FROM QueryJurnal") +
            where +
            QStringLiteral(" GROUP BY JurnalID, TglJurnal, Noref, TipeNoBukti, Memo, Posting, Tanggal ORDER BY MIN(ID)"),
        values);
    QList<Found> out;
    while (q.next()) {
        Found f;
        f.jurnalId = Db::toText(q.value(0));
        f.tglJurnal = Db::toDate(q.value(1));
        f.noRef = Db::toText(q.value(2));
        f.tipeNoBukti = Db::toText(q.value(3));
        f.memo = Db::toText(q.value(4));
        f.debit = Db::toDouble(q.value(5));
        f.kredit = Db::toDouble(q.value(6));
        f.posting = Db::toBool(q.value(7));
        f.tanggal = Db::toDate(q.value(8));
        out.append(f);
    }
    return out;
}

// Each line gets Debit and Kredit columns: Jumlah goes to Debit when DK is "D" and to Kredit for
// any other side, so a "K" line prints as a credit.
ReportRequest GeneralJournalStore::printRequest(const QString &jurnalId)
{
    ReportRequest r;
    r.reportName = QStringLiteral("Jurnal");
    r.sql = QStringLiteral("SELECT JurnalID, TglJurnal, NoRef, NoBukti, TipeNoBukti, Memo, KodeAcc, NamaAcc, Jumlah, DK, "
                           "CAST(CASE WHEN DK = 'D' THEN Jumlah ELSE 0 END AS DOUBLE PRECISION) AS Debit, "
                           "CAST(CASE WHEN DK = 'D' THEN 0 ELSE Jumlah END AS DOUBLE PRECISION) AS Kredit, Posting "
                           "FROM Jurnal WHERE JurnalID = ? ORDER BY ID");
    r.values = {jurnalId.trimmed()};
    r.windowTitle = QStringLiteral("Cetak Jurnal");
    return r;
}

} // namespace lumerak
