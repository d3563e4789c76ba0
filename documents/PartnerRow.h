// PartnerRow: a customer or vendor as the document windows list and show it
// (code, name, three address lines, town, phone), and the reads both sides'
// look-ups make of one: a page of the list, or the partner of a code. A side
// reads what else it needs after these columns (extra).
//   QSqlQuery q = PartnerRows::page(db, PartnerLookup::suppliers(), {}, "PT", 0, 100);
//   while (q.next()) { PartnerRow r; PartnerRows::read(q, r); ... }
#pragma once

#include "documents/PartnerLookup.h"

#include <QSqlQuery>
#include <QString>

namespace lumerak {

class Db;

struct PartnerRow {
    QString kode, nama, alamat1, alamat2, alamat3, kota, telp;
    // Address lines and town joined by single blanks (missing parts keep their blanks).
    QString address() const;
};

namespace PartnerRows {

// Columns 0 to 6 into row.
void read(const QSqlQuery &q, PartnerRow &row);
// A page of the list (by name, then code): the partners whose phone, code or
// name begins with the prefix (any case; every partner for an empty one).
// extra: the side's own columns, from column 7 on.
QSqlQuery page(Db &db, const PartnerLookup::Table &table, const QString &extra, const QString &prefix, int offset,
               int limit);
// The partner whose code is `code` (as stored).
QSqlQuery byCode(Db &db, const PartnerLookup::Table &table, const QString &extra, const QString &code);

} // namespace PartnerRows
} // namespace lumerak
