// The three stock reports: the stock card (every stock movement of a date
// range, product by product, with the running stock after each), the current
// stock of every product or of one product category, and the stock used and
// sold (the sales-invoice lines of a date range with their quantities).
//   ReportRequest r = InventoryReports::currentStock("001 | BAHAN BAKU", false);
#pragma once

#include "report/ReportRequest.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace lumerak {

class Db;

class InventoryReports {
public:
    // The product categories as list entries "code | name", in code order.
    static QStringList categories(Db &db);

    // `formatTanggal` writes the dates of the period text.
    static ReportRequest stockCard(const QDate &from, const QDate &to, const QString &formatTanggal, bool indonesian);
    // The category is the code of the entry (the text before its bar, whole);
    // an empty or blank entry lists every product.
    static ReportRequest currentStock(const QString &categoryEntry);
    static ReportRequest stockUsage(const QDate &from, const QDate &to, const QString &formatTanggal, bool indonesian);
};

} // namespace lumerak
