// The ledger period key MMYYYY: "032024" is March 2024. Bulan holds its first
// two characters, Tahun its last four. Every journal line is stamped with the
// active period and posting moves only that period's balance rows.
#pragma once

#include <QDate>
#include <QString>

namespace lumerak {

class PeriodKey {
public:
    PeriodKey() = default;
    PeriodKey(int month, int year) : m_month(month), m_year(year) {}
    // From "MMYYYY"; an invalid key when the text is not six digits with a month 1..12.
    static PeriodKey fromText(const QString &periode);
    static PeriodKey fromDate(const QDate &date) { return PeriodKey(date.month(), date.year()); }

    bool isValid() const { return m_month >= 1 && m_month <= 12 && m_year >= 1 && m_year <= 9999; }
    int month() const { return m_month; }
    int year() const { return m_year; }
    QString periode() const; // "MMYYYY"
    QString bulan() const;   // "MM"
    QString tahun() const;   // "YYYY"
    PeriodKey next() const;  // the period a closing opens
    QDate firstDay() const { return QDate(m_year, m_month, 1); }

    bool operator==(const PeriodKey &o) const { return m_month == o.m_month && m_year == o.m_year; }
    bool operator!=(const PeriodKey &o) const { return !(*this == o); }

private:
    int m_month = 0;
    int m_year = 0;
};

} // namespace lumerak
