#include "ledger/PeriodClosing.h"

#include "core/ActivePeriod.h"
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
    UnitOfWork unit(m_db, options);

    // Read inside the unit and held until it ends: another workstation may
    // have closed meanwhile, and none writes into the period while it closes.
    const Outcome refusal = check(request, ActivePeriod::holdForClosing(unit));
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
    // same after the closing as before. The opening month takes the closing
    // month's month-end balances.
    for (const Roll &roll : rolls) {
        const QString table = QString::fromLatin1(roll.table);
        const QString master = QString::fromLatin1(roll.master);
        const QString key = QString::fromLatin1(roll.key);
        const QString openingColumn = QString::fromLatin1(roll.openingColumn);
        // The further columns as "Pecahan, Satuan, ..." and their values ("m.Pecahan, ...").
        const QStringList extraCols = QString::fromLatin1(roll.extraCols).split(u',', Qt::SkipEmptyParts);
        const QStringList extraValues = QString::fromLatin1(roll.extraValues).split(u',', Qt::SkipEmptyParts);

        // Every master has its row in the closing month (a placeholder
        // first, the values set below).
        m_db.exec(QStringLiteral("INSERT INTO %1 (Bulan, Tahun, %2, SaldoAwal, SaldoAkhir) "
                                 "SELECT CAST(? AS INTEGER), CAST(? AS INTEGER), m.%2, 0, 0 FROM %3 m "
                                 "WHERE NOT EXISTS (SELECT 1 FROM %1 s WHERE s.%2 = m.%2 AND s.Bulan = ? AND s.Tahun = ?)")
                      .arg(table, key, master),
                  {closing.month(), closing.year(), closing.month(), closing.year()});

        // Closing month: from the opening balance it had to the month-end
        // balance, the master's further columns with it.
        // The month-end balance straight from the master row and its later
        // movements, the master read once per row.
        const BookBalances::BalanceJoin monthEnd = BookBalances::balanceJoin(roll.book);
        QString set = QStringLiteral("SaldoAwal = m.%1, SaldoAkhir = %2").arg(openingColumn, monthEnd.balance);
        QString changed = QStringLiteral("r.SaldoAwal IS DISTINCT FROM m.%1 OR r.SaldoAkhir IS DISTINCT FROM %2")
                              .arg(openingColumn, monthEnd.balance);
        for (int i = 0; i < extraCols.size(); ++i) {
            const QString col = extraCols.at(i).trimmed(), value = extraValues.at(i).trimmed();
            set += QStringLiteral(", %1 = %2").arg(col, value);
            changed += QStringLiteral(" OR r.%1 IS DISTINCT FROM %2").arg(col, value);
        }
        m_db.exec(QStringLiteral("UPDATE %1 AS r SET %2 FROM %3 WHERE r.%4 = m.%4 AND r.Bulan = ? AND r.Tahun = ? AND (%5)")
                      .arg(table, set, monthEnd.from, key, changed),
                  {openingFirstDay, closing.month(), closing.year()});

        // Opening month: the closing month's month-end balance in both.
        // Usually the month has no rows yet: they are added straight from
        // the masters and the rule's balances, the values just written into
        // the closing month. Reading them back from the closing month's rows
        // would make SQLite copy the whole selection aside first, as a
        // statement that inserts into the table it reads from must.
        if (!m_db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE Bulan = ? AND Tahun = ?").arg(table),
                         {opening.month(), opening.year()})
                 .isValid()) {
            m_db.exec(QStringLiteral("INSERT INTO %1 (Bulan, Tahun, %2, SaldoAwal, SaldoAkhir%3) "
                                     "SELECT CAST(? AS INTEGER), CAST(? AS INTEGER), m.%2, %4, %4%5 FROM %6")
                          .arg(table, key, QString::fromLatin1(roll.extraCols), monthEnd.balance,
                               QString::fromLatin1(roll.extraValues), monthEnd.from),
                      {opening.month(), opening.year(), openingFirstDay});
        } else {
            // Rows entered into it before the closing are written over where
            // a value differs, and the masters without one added.
            QString carry = QStringLiteral("SaldoAwal = c.SaldoAkhir, SaldoAkhir = c.SaldoAkhir");
            QString carryChanged =
                QStringLiteral("r.SaldoAwal IS DISTINCT FROM c.SaldoAkhir OR r.SaldoAkhir IS DISTINCT FROM c.SaldoAkhir");
            QString carriedCols, carriedValues;
            for (const QString &c : extraCols) {
                const QString col = c.trimmed();
                carry += QStringLiteral(", %1 = c.%1").arg(col);
                carryChanged += QStringLiteral(" OR r.%1 IS DISTINCT FROM c.%1").arg(col);
                carriedCols += QStringLiteral(", ") + col;
                carriedValues += QStringLiteral(", c.") + col;
            }
            m_db.exec(QStringLiteral("UPDATE %1 AS r SET %2 FROM %1 c INNER JOIN %3 m ON m.%4 = c.%4 "
                                     "WHERE c.%4 = r.%4 AND c.Bulan = ? AND c.Tahun = ? AND r.Bulan = ? AND r.Tahun = ? "
                                     "AND (%5)")
                          .arg(table, carry, master, key, carryChanged),
                      {closing.month(), closing.year(), opening.month(), opening.year()});
            m_db.exec(QStringLiteral("INSERT INTO %1 (Bulan, Tahun, %2, SaldoAwal, SaldoAkhir%3) "
                                     "SELECT CAST(? AS INTEGER), CAST(? AS INTEGER), c.%2, c.SaldoAkhir, c.SaldoAkhir%4 "
                                     "FROM %1 c INNER JOIN %5 m ON m.%2 = c.%2 WHERE c.Bulan = ? AND c.Tahun = ? "
                                     "AND NOT EXISTS (SELECT 1 FROM %1 s WHERE s.%2 = c.%2 AND s.Bulan = ? AND s.Tahun = ?)")
                          .arg(table, key, carriedCols, carriedValues, master),
                      {opening.month(), opening.year(), closing.month(), closing.year(), opening.month(), opening.year()});
        }

        // The master opens the new month with the balance carried into it.
        m_db.exec(QStringLiteral("UPDATE %1 SET %2 = s.SaldoAwal FROM %3 s "
                                 "WHERE s.%4 = %1.%4 AND s.Bulan = ? AND s.Tahun = ? AND %1.%2 IS DISTINCT FROM s.SaldoAwal")
                      .arg(master, openingColumn, table, key),
                  {opening.month(), opening.year()});
    }
}

} // namespace lumerak
