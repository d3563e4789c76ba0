/*
 * Builds the journal report for the report screen: it lists the detail accounts to choose from,
 * composes the title and period lines, and turns a Choice into a ReportRequest. The SQL, the bound
 * values and the template depend on whether one account was chosen. request fills the "Judul"
 * parameter from judul and the "Judul2" parameter from periodText. The account entries made by
 * accounts are the "code | name" text that Choice::account holds, and request takes the code from
 * that text with ReportChoice::codeOf.
 */
#include "ledger/JournalReport.h"
#include "ledger/ReportChoice.h"
#include "core/DatePattern.h"
#include "core/Db.h"
#include "core/Helpers.h"

namespace lumerak {

QStringList JournalReport::accounts(Db &db)
{
    QStringList out;
    // Only accounts whose Detail column matches the bound true are listed, in code order, so
    // summary accounts never appear in the picker.
    QSqlQuery q = db.query(QStringLiteral("SELECT KodeAcc, NamaAcc FROM AccountTab WHERE Detail = ? ORDER BY KodeAcc"),
                           {true});
    while (q.next())
        out << ReportChoice::entry(Db::toText(q.value(0)), Db::toText(q.value(1)), 10);
    return out;
}

QString JournalReport::judul(const QString &account, bool indonesian)
{
    // An empty or whitespace-only account gives the all-accounts title, which keeps its trailing
    // space; the same test in request picks the all-accounts query, so the title and the rows
    // agree.
    if (account.trimmed().isEmpty())
        return indonesian ? QStringLiteral("LIST JURNAL ") : QStringLiteral("LIST OF JOURNAL ");
    // The "|" of the entry becomes "-", so the entry "1110 | KAS" prints as "LIST OF JOURNAL (
    // 1110 - KAS )".
    return (indonesian ? QStringLiteral("LIST JURNAL ( ") : QStringLiteral("LIST OF JOURNAL ( "))
           + ReplaceText(account, QStringLiteral("|"), QStringLiteral("-")) + QStringLiteral(" )");
}

QString JournalReport::periodText(const QDate &from, const QDate &to, const QString &formatTanggal, bool indonesian)
{
    // The month name and the year come from the start date only; the range that crosses months
    // uses formatted dates instead.
    const QString month = NamaBulan(qint16(from.month()));
    const QString year = QString::number(from.year());
    // A single day, e.g. 5 March 2024 in English, gives "PERIOD  5 " + the month name of 3 + "
    // 2024".
    if (from == to)
        return (indonesian ? QStringLiteral("PERIODE ") : QStringLiteral("PERIOD  "))
               + QString::number(from.day()) + QLatin1Char(' ') + month + QLatin1Char(' ') + year;
    // Within one month, e.g. 1 to 15 March 2024, the text is "1  - 15 " + month + " 2024"; the
    // Indonesian form adds " : " after its label.
    if (from.month() == to.month() && from.year() == to.year())
        return (indonesian ? QStringLiteral("PERIODE  : ") : QStringLiteral("PERIOD  "))
               + QString::number(from.day()) + QStringLiteral("  - ") + QString::number(to.day())
               + QLatin1Char(' ') + month + QLatin1Char(' ') + year;
    // Any other range writes both dates with formatTanggal; nothing here checks that to is not
    // before from.
    return (indonesian ? QStringLiteral("PERIODE  ") : QStringLiteral("PERIOD  "))
           + DatePattern::formatDate(from, formatTanggal) + QStringLiteral("  - ")
           + DatePattern::formatDate(to, formatTanggal);
}

ReportRequest JournalReport::request(const Choice &choice, bool indonesian)
{
    ReportRequest r;
    // Debit and credit as two columns, so the report adds up each side per
    // journal and over the range.
    static const QString sides = QStringLiteral(
        "CAST(CASE WHEN DK = 'D' THEN Jumlah ELSE 0 END AS DOUBLE PRECISION) AS Debit, "
        "CAST(CASE WHEN DK = 'D' THEN 0 ELSE Jumlah END AS DOUBLE PRECISION) AS Kredit");
    // The range filters on the transaction date (Tanggal) or on the journal date (TglJurnal),
    // while both queries still sort by TglJurnal.
    const QString dateColumn = choice.byTransactionDate ? QStringLiteral("Tanggal") : QStringLiteral("TglJurnal");
    // The code is only bound in the one-account branch; for an empty account it is not used.
    const QString code = ReportChoice::codeOf(choice.account);
    if (choice.account.trimmed().isEmpty()) {
        r.reportName = QStringLiteral("Jurnal");
        r.windowTitle = QStringLiteral("Cetak Jurnal");
        r.extraSwitch = true;
        // Within a journal "C" lines come before "D" lines, then in the order written.
        r.sql = QStringLiteral("SELECT JurnalID, TglJurnal, Tanggal, Noref, NoBukti, TipeNoBukti, Memo, KodeAcc, "
                               "NamaAcc, Jumlah, DK, Posting, ") + sides +
                QStringLiteral(" FROM QueryJurnal WHERE ") + dateColumn +
                QStringLiteral(" BETWEEN ? AND ? ORDER BY TglJurnal, JurnalID, DK, ID");
        // The two placeholders are the BETWEEN bounds, bound in the order from, to.
        r.values = {choice.from, choice.to};
    } else {
        r.reportName = QStringLiteral("Jurnal2");
        r.windowTitle = QStringLiteral("Laporan Jurnal ");
        r.reportTitle = r.windowTitle;
        r.extraSwitch = true;
        // The ledger-card form drops the reference columns and selects Tanggal last; the Jurnal2
        // template reads these columns.
        r.sql = QStringLiteral("SELECT JurnalID, TglJurnal, Memo, KodeAcc, NamaAcc, Jumlah, DK, Posting, Tanggal, ")
                + sides + QStringLiteral(" FROM QueryJurnal WHERE KodeAcc = ? AND ") + dateColumn +
                QStringLiteral(" BETWEEN ? AND ? ORDER BY KodeAcc, TglJurnal, JurnalID, ID");
        // The values follow the placeholders: the account code for KodeAcc = ?, then the two range
        // bounds.
        r.values = {code, choice.from, choice.to};
    }
    // Both template parameters are worked out here, so the title and the period always follow the
    // same choice as the query.
    r.parameters = {{QStringLiteral("Judul"), judul(choice.account, indonesian)},
                    {QStringLiteral("Judul2"), periodText(choice.from, choice.to, choice.formatTanggal, indonesian)}};
    return r;
}

} // namespace lumerak
