#include "ledger/PeriodClosing.h"

#include "core/AppState.h"

#include "core/ActivePeriod.h"
#include "core/LockOrder.h"
#include "core/UnitOfWork.h"

#include <QDate>
#include "ledger/AccountCode.h"
#include "ledger/BookBalances.h"
#include "ledger/PeriodKey.h"

namespace lumerak {

namespace {
// Income and expense accounts: the first digit of the code is 4 or more.
const char *const kProfitClasses = "SUBSTR(%1, 1, 1) IN ('4', '5', '6', '7', '8', '9')";

QString profitClassTest(const QString &column) { return QString::fromLatin1(kProfitClasses).arg(column); }

// Income credits less expense debits: a credit-normal row counts as it stands,
// a debit-normal row against it. Detail rows only: header rows repeat them.
QString resultSql()
{
    return QStringLiteral("SELECT SUM(CASE WHEN DK = 'D' THEN -SaldoAkhir ELSE SaldoAkhir END) FROM BB "
                          "WHERE Periode = ? AND Detail = ? AND ") +
           profitClassTest(QStringLiteral("KodeAcc"));
}
} // namespace

PeriodClosing::PeriodClosing(Db &db, Settings settings) : m_db(db), m_settings(std::move(settings))
{
    m_settings.kodeAccLabaBerjalan = m_settings.kodeAccLabaBerjalan.trimmed();
    m_settings.kodeAccLabaDitahan = m_settings.kodeAccLabaDitahan.trimmed();
}

double PeriodClosing::result(const QString &periode)
{
    return Db::toDouble(m_db.scalar(resultSql(), {periode, true}));
}

QString PeriodClosing::activePeriod()
{
    return Db::toText(m_db.scalar(QStringLiteral("SELECT Kode FROM GlobalKons WHERE NoUrut = '10'"))).trimmed();
}

QString PeriodClosing::refusalText(Outcome outcome, const Request &request, const QString &activePeriod)
{
    const QString c = request.closingPeriod();
    const QString o = request.openingPeriod();
    switch (outcome) {
    case AlreadyClosed: return QStringLiteral("Periode : ") + c + QStringLiteral(" has been closed. Proses canceled ... !");
    case NoLedgerRows:
        return QStringLiteral("Periode : ") + c + QStringLiteral(" has no general ledger balances. Proses canceled ... !");
    case NotActivePeriod:
        return QStringLiteral("Periode : ") + c + QStringLiteral(" is not the active periode (") + activePeriod +
               QStringLiteral("). Proses canceled ... !");
    case NotNextMonth:
        return QStringLiteral("Periode : ") + o + QStringLiteral(" is not the month after ") + c +
               QStringLiteral(". Proses canceled ... !");
    case YearlyNotAtYearEnd:
        return QStringLiteral("Yearly closing is only for the month of December. Proses canceled ... !");
    case OpeningHasMovements:
        return QStringLiteral("Periode : ") + o + QStringLiteral(" already has transactions. Proses canceled ... !");
    case Done: break;
    }
    return QString();
}

PeriodClosing::Outcome PeriodClosing::check(const Request &request, const QString &active)
{
    const QString c = request.closingPeriod();
    const QString o = request.openingPeriod();
    if (m_db.scalar(QStringLiteral("SELECT 1 FROM BB WHERE Periode = ? AND TutupBuku = ?"), {c, true}).isValid())
        return AlreadyClosed;
    if (!m_db.scalar(QStringLiteral("SELECT 1 FROM BB WHERE Periode = ?"), {c}).isValid())
        return NoLedgerRows;
    if (c != active)
        return NotActivePeriod;
    const PeriodKey closing = PeriodKey::fromText(c);
    const PeriodKey opening = PeriodKey::fromText(o);
    if (!closing.isValid() || !opening.isValid() || closing.next() != opening)
        return NotNextMonth;
    if (request.yearly && closing.month() != 12)
        return YearlyNotAtYearEnd;
    if (m_db.scalar(QStringLiteral("SELECT 1 FROM Jurnal WHERE Periode = ?"), {o}).isValid() ||
        m_db.scalar(QStringLiteral("SELECT 1 FROM BB WHERE Periode = ? AND (ABS(SaldoAkhir - SaldoAwal) >= 0.005 "
                                   "OR ABS(Realisasi) >= 0.005)"),
                    {o})
            .isValid())
        return OpeningHasMovements;
    return Done;
}

QString PeriodClosing::notDoneText(const DbError &e)
{
    const bool id = AppState::instance().indonesian();
    if (e.mayHaveCommitted())
        // Lost at its commit, and the server could not say: run again, a
        // closing that was stored is refused by the period it moved.
        return id ? QStringLiteral("Tutup buku mungkin sudah dijalankan: koneksi ke data terputus saat tutup buku "
                                   "disimpan.\nJalankan lagi: periode yang sudah ditutup akan ditolak.")
                  : QStringLiteral("The closing may have been done: the connection to the books was lost as it was "
                                   "being stored.\nRun it again: a period already closed is refused.");
    const QString notDone = id ? QStringLiteral("Tutup buku tidak dijalankan: periode tetap seperti semula.")
                               : QStringLiteral("The closing was not done: the period stands as it was.");
    if (e.connectionLost())
        return notDone + QLatin1Char('\n') +
               (id ? QStringLiteral("Koneksi ke data terputus dan telah dibuat kembali; silakan jalankan tutup buku lagi.")
                   : QStringLiteral("The connection to the books was lost and has been made again; please run the "
                                    "closing again."));
    return notDone + QLatin1Char('\n') + e.text();
}

void PeriodClosing::moveWithHeaders(const QString &periode, const QString &kodeAcc, double delta, bool includeOwnRow)
{
    const QVariant dk = m_db.scalar(QStringLiteral("SELECT DK FROM BB WHERE Periode = ? AND KodeAcc = ?"),
                                    {periode, kodeAcc});
    if (!dk.isValid())
        return;
    if (includeOwnRow)
        m_db.exec(QStringLiteral("UPDATE BB SET SaldoAkhir = SaldoAkhir + ? WHERE Periode = ? AND KodeAcc = ?"),
                  {delta, periode, kodeAcc});
    // The same amount in the debit sense, so each header row moves by its own side.
    const double debit = Db::toText(dk).trimmed() == QLatin1String("D") ? delta : -delta;
    for (const QString &h : AccountCode::postingHeaders(kodeAcc))
        m_db.exec(QStringLiteral("UPDATE BB SET SaldoAkhir = SaldoAkhir + CASE WHEN DK = 'D' THEN CAST(? AS DOUBLE PRECISION) "
                                 "ELSE CAST(? AS DOUBLE PRECISION) END "
                                 "WHERE Periode = ? AND KodeAcc = ? AND Detail = ?"),
                  {debit, -debit, periode, h, false});
}

PeriodClosing::Outcome PeriodClosing::run(const Request &request, const Progress &progress)
{
    auto say = [&](const QString &text) {
        if (progress)
            progress(text);
    };
    UnitOfWork::Options options;
    options.askOnFailure = false; // a closing is kept whole or not at all
    options.waitsLong = true;     // for the saves under way on other workstations to end
    UnitOfWork unit(m_db, options);

    // Read inside the unit and held until it ends: another workstation may
    // have closed meanwhile, and none writes into the period while it closes.
    const Outcome refusal = check(request, ActivePeriod::holdForClosing(unit));
    // Held against every unit that writes ledger rows (each holds the period
    // first), the closing writes whole tables without holding each row first:
    // the ledger rows, then the masters in the stages' order (LockOrder).
    LockOrder::reachWholeBooks(unit);
    if (refusal != Done) {
        unit.rollback();
        return refusal;
    }
    const QString c = request.closingPeriod();
    const QString o = request.openingPeriod();
    const QString laba = m_settings.kodeAccLabaBerjalan;
    const QString ditahan = m_settings.kodeAccLabaDitahan;

    say(QStringLiteral("  Calculating  The Profit/ Lost For ") + c + QStringLiteral("..."));
    const double r = Db::toDouble(unit.scalar(resultSql(), {c, true}));

    // Posting has moved the current-year profit rows with every income and
    // expense line. When the profit account is one of those rows the result is
    // already on it; a detail profit account below them is given the year's
    // result here, its header rows having it already.
    if (!laba.isEmpty() && !AccountCode::profitRows(laba).contains(laba))
        unit.exec(QStringLiteral("UPDATE BB SET SaldoAkhir = SaldoAwal + ? WHERE Periode = ? AND KodeAcc = ?"),
                  {r, c, laba});

    if (request.yearly && !laba.isEmpty() && !ditahan.isEmpty() && laba != ditahan) {
        const QVariant profit =
            unit.scalar(QStringLiteral("SELECT SaldoAkhir FROM BB WHERE Periode = ? AND KodeAcc = ?"), {c, laba});
        const bool retainedRow =
            unit.scalar(QStringLiteral("SELECT 1 FROM BB WHERE Periode = ? AND KodeAcc = ?"), {c, ditahan}).isValid();
        // The profit moves only when it has somewhere to go; the header rows of
        // both accounts move with them, so a shared equity header stays as it is.
        if (profit.isValid() && retainedRow) {
            const double t = Db::toDouble(profit);
            moveWithHeaders(c, laba, -t, true);
            moveWithHeaders(c, ditahan, t, true);
        }
    }

    say(QStringLiteral("  Creating Ladger For  ") + o + QStringLiteral("..."));
    unit.exec(QStringLiteral("UPDATE BB SET TutupBuku = TRUE WHERE Periode = ? AND KodeAcc IN (SELECT KodeAcc FROM AccountTab)"),
              {c});
    unit.exec(QStringLiteral("DELETE FROM BB WHERE Periode = ? AND KodeAcc IN (SELECT KodeAcc FROM AccountTab)"), {o});

    // Carried forward: the closing balance of every account; the profit and
    // retained-earnings accounts keep the year's opening balance in SaldoAwal
    // between monthly closings; a yearly closing opens classes 4 and up at 0.
    const QString zeroAtYearStart =
        request.yearly ? QStringLiteral("WHEN ") + profitClassTest(QStringLiteral("a.KodeAcc")) + QStringLiteral(" THEN 0 ")
                       : QString();
    const QString keepOpening =
        request.yearly ? QString() : QStringLiteral("WHEN a.KodeAcc IN (?, ?) THEN c.SaldoAwal ");
    QVariantList values{request.openingMonth, request.openingYear, o};
    if (!request.yearly)
        values << laba << ditahan;
    values << c;
    unit.exec(QStringLiteral("INSERT INTO BB (Bulan, Tahun, Periode, KodeAcc, NamaAcc, DK, Detail, TutupBuku, "
                             "SaldoAwal, SaldoAkhir, Anggaran, Realisasi) "
                             "SELECT ?, ?, ?, a.KodeAcc, a.NamaAcc, a.DK, a.Detail, FALSE, "
                             "CASE WHEN c.KodeAcc IS NULL THEN 0 ") +
                  zeroAtYearStart + keepOpening +
                  QStringLiteral("ELSE c.SaldoAkhir END, "
                                 "CASE WHEN c.KodeAcc IS NULL THEN 0 ") +
                  zeroAtYearStart +
                  QStringLiteral("ELSE c.SaldoAkhir END, 0, 0 "
                                 "FROM AccountTab a LEFT JOIN BB c ON c.KodeAcc = a.KodeAcc AND c.Periode = ?"),
              values);

    unit.exec(QStringLiteral("UPDATE GlobalKons SET Kode = ? WHERE NoUrut = '10'"), {o});

    rollMonthRows(request);
    // Thousands of pages: the commit syncs the log, and the log is folded
    // into the books on a thread of its own while the user goes on.
    m_db.foldLogApart();
    unit.commit();
    return Done;
}

void PeriodClosing::rollMonthRows(const Request &request)
{
    const PeriodKey closing = PeriodKey::fromText(request.closingPeriod());
    const PeriodKey opening = PeriodKey::fromText(request.openingPeriod());
    // The month-end balances: what the books count as the month's end, so a
    // document entered into the opening month before this closing stays in
    // the opening month and is never carried twice.
    const QDate openingFirstDay(opening.year(), opening.month(), 1);
    struct Roll {
        BookBalances::Book book;
        const char *table;     // month rows
        const char *master;    // master table
        const char *key;       // code column
        const char *openingColumn; // the master's opening balance
        const char *extraCols;     // further columns of the month row
        const char *extraValues;   // their values from the master row
    };
    static const Roll rolls[] = {
        {BookBalances::Stock, "ProdukSaldo", "Produk", "KodeBrg", "QAwal",
         ", Pecahan, Satuan, HargaAwal, HargaAkhir, HargaRata", ", m.Pecahan, m.Satuan, m.HPPAwal, m.HPPAkhir, m.HPPRata"},
        {BookBalances::Customer, "CustomerSaldo", "Customer", "KodeCus", "SaldoAwal", "", ""},
        {BookBalances::Vendor, "SupplierSaldo", "Supplier", "KodeSup", "SaldoAwal", "", ""},
        {BookBalances::CashBank, "BankSaldo", "Bank", "RekID", "SaldoAwal", "", ""},
    };
    // Table and column names come from the list above, never from input.
    // Rows are written in place and only where a value changes: a month of a
    // large shop's books has tens of thousands of rows, most of them the
    // same after the closing as before. Each month is written by one
    // statement that adds the row of every master without one and writes
    // over a row whose values differ; rows of codes no master has are left
    // as they are.
    // Each book's movements after the month's end are summed once, into a
    // table of the closing's own (code, net), which the closing month's write
    // and the update of the masters join: on books where the next month has
    // begun, summing them in each statement was most of the closing. The
    // table is made and dropped inside the closing's unit, so a closing rolled
    // back leaves nothing of it.
    // On SQLite the table is its key's own tree (no row id beside it): one
    // look-up per code joined, one tree written per code summed. SQLite sums
    // the movements into it row by row, each movement's net added to its
    // code's row as it comes (a grouped sum sorts every movement first, at
    // three times the cost). Every movement source has an amount on one side
    // and a plain 0 on the other, so with a missing amount counted as nothing
    // each code comes to what the books' grouped sum gives it.
    const QString later = QStringLiteral("ClosingLaterMovements");
    const bool sqlite = !m_db.isPostgres();
    m_db.exec(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS %1 (Kode VARCHAR NOT NULL PRIMARY KEY, "
                             "Net DOUBLE PRECISION)%2")
                  .arg(later, sqlite ? QStringLiteral(" WITHOUT ROWID") : QString()));
    for (const Roll &roll : rolls) {
        const QString table = QString::fromLatin1(roll.table);
        const QString key = QString::fromLatin1(roll.key);
        const QString master = QString::fromLatin1(roll.master), openingColumn = QString::fromLatin1(roll.openingColumn);
        // The further columns as "Pecahan, Satuan, ..." and their values ("m.Pecahan, ...").
        const QStringList extraCols = QString::fromLatin1(roll.extraCols).split(u',', Qt::SkipEmptyParts);
        // The month-end balance straight from the master row and its later
        // movements, the master read once per row.
        const BookBalances::BalanceJoin monthEnd = BookBalances::balanceJoin(roll.book, later);
        m_db.exec(QStringLiteral("DELETE FROM %1").arg(later));
        // Movements without a code reach no master.
        if (sqlite) {
            m_db.exec(QStringLiteral("INSERT INTO %1 (Kode, Net) SELECT Kode, Net FROM (%2) x WHERE Kode IS NOT NULL "
                                     "ON CONFLICT (Kode) DO UPDATE SET Net = Net + excluded.Net")
                          .arg(later, monthEnd.movedAfter),
                      {openingFirstDay});
        } else {
            m_db.exec(QStringLiteral("INSERT INTO %1 (Kode, Net) SELECT Kode, Net FROM (%2) x WHERE Kode IS NOT NULL")
                          .arg(later, monthEnd.netAfter),
                      {openingFirstDay});
        }
        QString set, changed;
        for (QString col : QStringList{QStringLiteral("SaldoAwal"), QStringLiteral("SaldoAkhir")} + extraCols) {
            col = col.trimmed();
            set += QStringLiteral("%1%2 = excluded.%2").arg(set.isEmpty() ? QString() : QStringLiteral(", "), col);
            changed += QStringLiteral("%1r.%2 IS DISTINCT FROM excluded.%2")
                           .arg(changed.isEmpty() ? QString() : QStringLiteral(" OR "), col);
        }
        // "WHERE TRUE": SQLite reads ON CONFLICT after a SELECT's join as
        // part of the join unless a WHERE comes between.
        auto writeMonth = [&](const PeriodKey &month, const QString &saldoAwal, const QString &saldoAkhir,
                              const QString &from) {
            m_db.exec(QStringLiteral("INSERT INTO %1 AS r (Bulan, Tahun, %2, SaldoAwal, SaldoAkhir%3) "
                                     "SELECT CAST(? AS INTEGER), CAST(? AS INTEGER), m.%2, %4, %5%6 FROM %7 WHERE TRUE "
                                     "ON CONFLICT (Bulan, Tahun, %2) DO UPDATE SET %8 WHERE %9")
                          .arg(table, key, QString::fromLatin1(roll.extraCols), saldoAwal, saldoAkhir,
                               QString::fromLatin1(roll.extraValues), from, set, changed),
                      {month.month(), month.year()});
        };
        // Closing month: from the opening balance it had to the month-end
        // balance, the master's further columns with it.
        writeMonth(closing, QStringLiteral("m.") + openingColumn, monthEnd.balance, monthEnd.from);

        // The master opens the new month with the balance carried into it:
        // the stored balance where nothing was entered after the month's end
        // (the most of them), less the later movements where something was.
        if (sqlite) {
            // One plain update in the master's own order, each code's later
            // movements looked up by key: SQLite's update from a join first
            // copies every row it will write aside, at about twice the cost
            // of the update itself. The rows written are those whose opening
            // can change: the stored balance differs from it, or something
            // was entered after the month's end. So a row costs one look-up
            // where the balance alone decides; a row whose later movements
            // bring the balance back to its opening is written unchanged.
            const QString balance = QStringLiteral("(%1 - COALESCE((SELECT a.Net FROM %2 a WHERE a.Kode = %3.%4), 0.0))")
                                        .arg(monthEnd.current, later, master, key);
            m_db.exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IS DISTINCT FROM %4 "
                                     "OR EXISTS (SELECT 1 FROM %5 a WHERE a.Kode = %1.%6)")
                          .arg(master, openingColumn, balance, monthEnd.current, later, key));
        } else {
            // The first, over the most rows, reads no join; the second joins
            // only the codes with later movements.
            m_db.exec(QStringLiteral("UPDATE %1 AS m SET %2 = m.%3 WHERE m.%2 IS DISTINCT FROM m.%3 "
                                     "AND NOT EXISTS (SELECT 1 FROM %4 a WHERE a.Kode = m.%5)")
                          .arg(master, openingColumn, monthEnd.current, later, key));
            m_db.exec(QStringLiteral("UPDATE %1 AS m SET %2 = %3 FROM %4 a WHERE a.Kode = m.%5 AND m.%2 IS DISTINCT FROM %3")
                          .arg(master, openingColumn, monthEnd.balance, later, key));
        }
        // Opening month: the month-end balance in both, also over rows
        // entered into it before the closing; the master holds it now, so
        // this write reads the master alone.
        const QString carried = QStringLiteral("m.") + openingColumn;
        writeMonth(opening, carried, carried, master + QStringLiteral(" m"));
    }
    m_db.exec(QStringLiteral("DROP TABLE %1").arg(later));
}

} // namespace lumerak
