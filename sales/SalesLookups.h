// SalesLookups: what the sales document screens read to fill their look-ups —
// customers, staff, special-price options — and the customer look-up itself
// (items and units: documents/ProductLookups). Reads only; every typed value is bound.
//   SalesLookups l(db);
//   auto c = l.findCustomer("0812-555");   // by phone, then code (any case), then name start
#pragma once

#include "documents/LinePricing.h"
#include "documents/PartnerRow.h"

#include <QList>
#include <QString>
#include <optional>

namespace lumerak {

class Db;

struct CustomerRow : PartnerRow {
    bool langganan = false; // a member: gets the members' discount
};

struct StaffRow {
    QString kode, nama, jabatan;
};

class SalesLookups {
public:
    explicit SalesLookups(Db &db) : m_db(db) {}

    // One page of the customer list (by name): the customers whose phone, code or name begins
    // with the prefix (without regard to case; every customer for an empty
    // prefix; any company and branch), by name, from the offset on. An indexed
    // read (the customer box's list).
    QList<CustomerRow> customerPage(const QString &prefix, int offset, int limit);
    QList<StaffRow> staff();                 // by code
    // The employee a typed staff code names (blanks around it aside): the one
    // whose code is the typed text, else the one matching in any case; nothing
    // for an empty code, one no employee has, or several matching only in case.
    std::optional<StaffRow> staffMember(const QString &code);
    QList<PriceOption> specialPrices();      // the options of range 1 and 3, by code
    // The customer a typed text names: a phone number as stored, else a code
    // by the look-up rule, else the first name that begins with the text ("%"
    // and "_" are plain characters). Nothing for an empty text; nothing either
    // when several codes match it only in case (their codes into `several`).
    std::optional<CustomerRow> findCustomer(const QString &typed, QStringList *several = nullptr);
    // The customers whose code matches the given one in any case.
    QStringList customersSameCode(const QString &code);
    std::optional<CustomerRow> customer(const QString &code);

private:
    Db &m_db;
};

} // namespace lumerak
