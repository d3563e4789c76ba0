// PartnerLookup: how a document's partner box finds the customer or vendor a
// typed text names — a phone number as stored, else a code, else the first
// name (in name order) that begins with the text; "%" and "_" are plain
// characters, every value is bound. Nothing for an empty text.
//   PartnerLookup::findCode(db, PartnerLookup::suppliers(), "0812-555")  // "V.00012", or empty
#pragma once

#include <QString>

namespace lumerak {

class Db;

namespace PartnerLookup {

// The partner table and its columns (names of the books, never typed text).
struct Table {
    const char *table;
    const char *code;
    const char *name;
    const char *phone;
};
inline Table customers() { return {"Customer", "KodeCus", "NamaCus", "Telp"}; }
inline Table suppliers() { return {"Supplier", "KodeSup", "NamaSup", "Telp"}; }

// The code of the partner the typed text names; empty when none.
QString findCode(Db &db, const Table &table, const QString &typed);

} // namespace PartnerLookup
} // namespace lumerak
