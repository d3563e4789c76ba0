// PartnerRecord: what the customer and vendor records share beyond every
// record with a balance (BalanceRecord): the address, contact, terms,
// balances, notes and ledger account (Details) and their columns, the sales
// or purchase terms as the screens type them and checked before a save, and
// the address as one searchable text.
//   double days = 0;
//   PartnerRecord::termDays("30", &days);         // true: 30
//   PartnerRecord::termDays("40000", &days);      // false: beyond a 16-bit whole number
#pragma once

#include "masterdata/BalanceRecord.h"

#include <QString>

namespace lumerak {

class PartnerRecord {
public:
    using Settings = BalanceRecord::Settings;
    using Removal = BalanceRecord::Removal;

    // What a customer and a vendor both hold besides their code and name.
    struct Details {
        QString alamat1, alamat2, alamat3;
        QString kota; // captioned "Email" on the screens
        QString telp;
        QString fax;  // captioned "Zip" on the screens
        QString contax;
        QString jabatan;
        double nDis = 0;  // discount percent
        double nwDis = 0; // days within which the discount holds
        double nJTP = 0;  // days to the due date
        double saldoAwal = 0;
        double saldoAkhir = 0;
        QString ket;
        QString kodeAcc;
        QString kodePerusahaan;
        QString kodeCabang;
    };

    // The columns of a partner T (derived from Details): its code and name,
    // then the Details columns but the discount, which each side writes its own way.
    template <typename T>
    static QList<BalanceRecord::Column<T>> columns(const char *codeColumn, QString T::*code, const char *nameColumn,
                                                   QString T::*name)
    {
        using W = BalanceRecord::Write;
        return {{codeColumn, code, W::Code}, {nameColumn, name, W::Name},
                {"Alamat_1", &T::alamat1}, {"Alamat_2", &T::alamat2}, {"Alamat_3", &T::alamat3}, {"Kota", &T::kota},
                {"Telp", &T::telp}, {"Fax", &T::fax}, {"Contax", &T::contax}, {"Jabatan", &T::jabatan},
                {"nwDis", &T::nwDis, W::Whole}, {"nJTP", &T::nJTP, W::Whole}, {"SaldoAwal", &T::saldoAwal, W::Opening},
                {"SaldoAkhir", &T::saldoAkhir, W::Balance}, {"Ket", &T::ket}, {"KodeAcc", &T::kodeAcc, W::Account},
                {"KodePerusahaan", &T::kodePerusahaan, W::Company}, {"KodeCabang", &T::kodeCabang, W::Branch}};
    }

    // The amounts are numbers and the term days whole numbers of 16 bits
    // (also `more`, a side's own amounts); false otherwise.
    static bool termsFit(const Details &d, double more = 0);

    // A discount typed in the user's number settings ("2.5", "1,000"); false
    // when it is empty or no number.
    static bool termDiscount(const QString &text, double *value);
    // Days of a term: a number that rounds to a whole number from -32768 to
    // 32767 ("2.5" passes as 3); false when empty, no number or out of range.
    static bool termDays(const QString &text, double *value);
    static bool daysInRange(double days) { return days >= -32768.5 && days < 32767.5; }

    // The partner's address lines and town as one text to search in; a
    // missing line counts as empty, so it hides no partner.
    static QString addressExpression();
};

} // namespace lumerak
