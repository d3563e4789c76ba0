#include "ledger/JournalLedger.h"
#include "core/AppState.h"
#include "core/Numbering.h"
#include "ledger/PostingPlan.h"

#include <QDate>
#include <QSqlQuery>

namespace lumerak {

namespace {

// Writes a plan's movements into the period's balance rows. Own and header
// movements are in the debit sense: a credit-normal row moves the other way.
// Header movements reach only header rows; profit movements go as they are.
void applyPlan(UnitOfWork &unit, const PostingPlan &plan, const QString &periode)
{
    const QString bySide = QStringLiteral(
        "UPDATE BB SET SaldoAkhir = SaldoAkhir + (CASE WHEN DK = 'D' THEN 1 ELSE -1 END) * ? "
        "WHERE Periode = ? AND KodeAcc = ?");
    for (const PostingPlan::Move &m : plan.moves()) {
        if (qRound64(m.own * 100) != 0)
            unit.exec(bySide, {m.own, periode, m.kodeAcc});
        if (qRound64(m.header * 100) != 0)
            unit.exec(bySide + QStringLiteral(" AND Detail = ?"), {m.header, periode, m.kodeAcc, false});
        if (qRound64(m.profit * 100) != 0)
            unit.exec(QStringLiteral("UPDATE BB SET SaldoAkhir = SaldoAkhir + ? WHERE Periode = ? AND KodeAcc = ?"),
                      {m.profit, periode, m.kodeAcc});
    }
}

} // namespace

JournalLedger::Settings JournalLedger::Settings::current()
{
    const AppState &a = AppState::instance();
    Settings s;
    s.periodeAktif = a.PeriodeAktif;
    s.bulanAktif = a.BulanAktif;
    s.tahunAktif = a.TahunAktif;
    s.kodeAccLabaBerjalan = a.KodeAccLabaBerjalan;
    s.noUser = a.SesiNoUser;
    s.ledgerInUse = a.ledgerInUse();
    return s;
}

QString JournalLedger::GetNoJurnal(Db &db, const QString &noUser)
{
    return Numbering::nomorUser(db, QStringLiteral("QryIDJurnal"), QStringLiteral("NoJurnal"), noUser);
}

QString JournalLedger::GetNoJurnal(UnitOfWork &unit, const QString &noUser)
{
    return Numbering::nomorUser(unit, QStringLiteral("QryIDJurnal"), QStringLiteral("NoJurnal"), noUser);
}

void JournalLedger::PostingJurnal(UnitOfWork &unit, const QString &jurnalId, const Settings &s)
{
    QList<PostingPlan::Line> lines;
    QSqlQuery q = unit.step(
        QStringLiteral("SELECT KodeAcc, Jumlah, DK FROM Jurnal WHERE JurnalID = ? AND Posting = ? ORDER BY ID"),
        {jurnalId, false});
    while (q.isActive() && q.next())
        lines.append({Db::toText(q.value(0)), Db::toDouble(q.value(1)), Db::toText(q.value(2)).toUpper()});
    if (lines.isEmpty())
        return;
    applyPlan(unit, PostingPlan::build(lines, s.kodeAccLabaBerjalan), s.periodeAktif);

    // The journal's cash or bank account (the first line, in the order written,
    // on an account of a cash/bank row) is noted on its other lines.
    QString kasBank = QStringLiteral("    ");
    const QVariant found = unit.scalar(
        QStringLiteral("SELECT j.KodeAcc FROM Jurnal j WHERE j.JurnalID = ? "
                       "AND j.KodeAcc IN (SELECT b.KodeAcc FROM Bank b WHERE b.KodeAcc IS NOT NULL) ORDER BY j.ID"),
        {jurnalId});
    if (found.isValid() && !found.isNull())
        kasBank = Db::toText(found);
    unit.exec(QStringLiteral("UPDATE Jurnal SET accKasBank = ? WHERE JurnalID = ? AND Posting = ? "
                             "AND (KodeAcc IS NULL OR KodeAcc <> ?)"),
              {kasBank, jurnalId, false, kasBank});
    unit.exec(QStringLiteral("UPDATE Jurnal SET Posting = ? WHERE JurnalID = ? AND Posting = ?"),
              {true, jurnalId, false});
}

void JournalLedger::HapusJurnal(UnitOfWork &unit, const QString &jurnalId, const Settings &s)
{
    struct Row {
        QVariant tglJurnal;
        QString noRef, noBukti, tipe, memo, kodeAcc, namaAcc, dk;
        double jumlah = 0;
        bool posting = false;
    };
    QList<Row> rows;
    QSqlQuery q = unit.step(QStringLiteral("SELECT TglJurnal, NoRef, NoBukti, TipeNoBukti, Memo, KodeAcc, NamaAcc, "
                                           "Jumlah, DK, Posting FROM Jurnal WHERE JurnalID = ? ORDER BY ID"),
                            {jurnalId});
    while (q.isActive() && q.next()) {
        Row r;
        r.tglJurnal = q.value(0);
        r.noRef = Db::toText(q.value(1));
        r.noBukti = Db::toText(q.value(2));
        r.tipe = Db::toText(q.value(3));
        r.memo = Db::toText(q.value(4));
        r.kodeAcc = Db::toText(q.value(5));
        r.namaAcc = Db::toText(q.value(6));
        r.jumlah = Db::toDouble(q.value(7));
        r.dk = Db::toText(q.value(8));
        r.posting = Db::toBool(q.value(9));
        rows.append(r);
    }
    if (rows.isEmpty())
        return;

    QList<PostingPlan::Line> posted;
    for (const Row &r : rows)
        if (r.posting)
            posted.append({r.kodeAcc, r.jumlah, r.dk.toUpper()});
    if (!posted.isEmpty())
        applyPlan(unit, PostingPlan::build(posted, s.kodeAccLabaBerjalan).reversed(), s.periodeAktif);

    const QDate today = QDate::currentDate();
    for (const Row &r : rows) {
        const QDate tgl = Db::toDate(r.tglJurnal);
        unit.exec(QStringLiteral("INSERT INTO Koreksi (tglHapus, JurnalId, tglJurnal, NoRef, noBukti, TipeNoBukti, Memo, "
                                 "KodeAcc, NamaAcc, Jumlah, DK, Posting, NoUser, Bulan, Tahun, Periode) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {today, jurnalId, tgl.isValid() ? QVariant(tgl) : QVariant(QMetaType(QMetaType::QDate)), r.noRef,
                   r.noBukti, r.tipe, r.memo, r.kodeAcc, r.namaAcc, r.jumlah, r.dk, r.posting, s.noUser, s.bulanAktif,
                   s.tahunAktif, s.periodeAktif});
    }
    unit.exec(QStringLiteral("DELETE FROM Jurnal WHERE JurnalID = ?"), {jurnalId});
}

} // namespace lumerak
