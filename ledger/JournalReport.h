// The journal report: the journal lines of a date range, either for every
// account in journal order (template "Jurnal") or for one detail account as
// its ledger card (template "Jurnal2"). The range applies to the journal date
// of the lines or to their transaction date, the date of the document the
// journal was written for (QueryJurnal), the journal's own date when none.
// Every line is listed once and only once: two equal lines of one journal
// are two postings and both print, so the totals agree with the ledger.
//   JournalReport::Choice c;  c.from = c.to = QDate(2024, 3, 5);
//   ReportRequest r = JournalReport::request(c, false);   // all accounts, by journal date
#pragma once

#include "report/ReportRequest.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace lumerak {

class Db;

class JournalReport {
public:
    struct Choice {
        QString account;              // the account entry "code | name"; empty: all accounts
        bool byTransactionDate = false;
        QDate from;
        QDate to;
        QString formatTanggal;        // short-date pattern of the period text
    };

    // The detail accounts in code order, as list entries "code       | name".
    static QStringList accounts(Db &db);

    // The request for a choice whose dates are in order (to >= from).
    static ReportRequest request(const Choice &choice, bool indonesian);

    // "LIST OF JOURNAL " or, for one account, "LIST OF JOURNAL ( 1110       - KAS )".
    static QString judul(const QString &account, bool indonesian);
    // The period text of the two dates (same day, same month, any other range).
    static QString periodText(const QDate &from, const QDate &to, const QString &formatTanggal, bool indonesian);
};

} // namespace lumerak
