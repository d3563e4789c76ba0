// What the sales report screens offer in their lists: customers, products and
// product categories as records of three fields (code, name, and the phone,
// the product's Spesifikasi or nothing), and the cashier report's plain customer
// entries. Reads only.
//   auto rows = SalesReportLists::customers(db, SalesReportLists::ByName);
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace lumerak {

class Db;

// One row of a pick list: the code the report filters on, the name and a third
// field (a customer's phone, a product's specification; empty for categories).
struct PickRecord {
    QString code, name, third;
    friend bool operator==(const PickRecord &, const PickRecord &) = default;
};

class SalesReportLists {
public:
    // The order of a customer list. Blank (Null) names and phones come first
    // on both engines; customers with the same name or phone follow their codes.
    enum CustomerOrder { ByCode, ByName, ByPhone };
    static QList<PickRecord> customers(Db &db, CustomerOrder order);
    // The customers whose code is the code given in any case (blanks around
    // aside), by code: the rows a customer list not yet filled looks a typed
    // code up in.
    static QList<PickRecord> customersOfCode(Db &db, const QString &code);
    static QList<PickRecord> products(Db &db);   // by code
    static QList<PickRecord> categories(Db &db); // by code
    // The cashier report's customer entries "code | name", the code filled to
    // ten characters, in code order.
    static QStringList customerEntries(Db &db);
};

} // namespace lumerak
