// PurchaseLookups: what the purchase document screens read for their vendor
// box — the vendor list, a page at a time, and the vendor look-up. Reads only; every typed value
// is bound.
//   PurchaseLookups l(db);
//   auto v = l.findSupplier("0812-555");   // by phone, then code (any case), then name start
#pragma once

#include "documents/PartnerRow.h"

#include <QList>
#include <QString>
#include <optional>

namespace lumerak {

class Db;

using SupplierRow = PartnerRow;

class PurchaseLookups {
public:
    explicit PurchaseLookups(Db &db) : m_db(db) {}

    // A page of the vendor list (by name): those whose phone, code or name
    // begins with the prefix (any case; every vendor for an empty one).
    QList<SupplierRow> supplierPage(const QString &prefix, int offset, int limit);
    // The vendor a typed text names: a phone number as stored, else a code by
    // the look-up rule, else the first name that begins with the text ("%" and
    // "_" are plain characters). Nothing for an empty text; nothing either
    // when several codes match it only in case (their codes into `several`).
    std::optional<SupplierRow> findSupplier(const QString &typed, QStringList *several = nullptr);
    std::optional<SupplierRow> supplier(const QString &code);

private:
    Db &m_db;
};

} // namespace lumerak
