// PartnerLookup: how a document's partner box finds the customer or vendor a
// typed text names — a phone number as stored, else a code by the look-up
// rule (core/CodeRule: the code exactly, else the one code matching in any
// case; several matching only in case name none, and their codes come back
// for the list to open on), else the first name (in name order) that begins
// with the text in any case; "%" and "_" are plain characters, every value is
// bound. Nothing for an empty text.
//   PartnerLookup::findCode(db, PartnerLookup::suppliers(), "0812-555").code  // "V.00012", or empty
#pragma once

#include "core/CodeRule.h"

#include <QString>
#include <QStringList>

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

// The code of the partner the typed text names (empty when none), or the
// codes that match it only in case (nothing taken then).
CodeRule::Found findCode(Db &db, const Table &table, const QString &typed);

// The partners whose code matches the given one in any case (blanks around
// aside), through the caller's connection or unit.
QStringList sameCodeAnyCase(const CodeRule::Read &read, const Table &table, const QString &code);

} // namespace PartnerLookup
} // namespace lumerak
