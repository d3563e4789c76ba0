// TransferStore: money moved from one cash or bank account into another (menu
// T15, "Withdrawl and Deposit", the window cash/SetoranDanPenarikan). A
// transfer is a withdrawal voucher (BKK) on the account the money leaves and a
// deposit voucher (BKM) on the account it enters, both Status "21" and tied to
// each other:
//   BKK NoBKK 000000000301  RekID 101 (From)  NamaBankCek 102 (To)  NoTarik 000000000501
//   BKM NoBKM 000000000501  RekID 102 (To)    NamaBank 101 (From)   NoSetor 000000000301
// One unit writes both rows and moves both balances; the delete takes back
// exactly the stored pair and is refused once either row is journalled
// (journals/JurnalBKKBKM).
#pragma once

#include "cash/VoucherKit.h"

namespace lumerak {

class TransferStore : public CashVoucherStore {
public:
    struct Transfer : VoucherHeader {
        // VoucherHeader: number (the withdrawal's NoBKK), rekId (From), person
        // (prepared by), noCek (reference), tglJtp (posted date), jumlah.
        QString toRekId;
        QString toNamaBank; // loaded
        QString noBkm;      // loaded: the deposit's number
    };

    TransferStore(Db &db, const QString &noUser, LedgerContext ledger = VoucherKit::ledgerNow());

    // proposeNumber(), exists(): the payment series (CashVoucherStore).
    bool numberInUse(const QString &number) const { return exists(number); }
    // A transfer by its withdrawal's number; nullopt when no "21" voucher has it.
    std::optional<Transfer> load(const QString &number) const;
    VoucherOutcome frozen(const QString &number) const;

    VoucherOutcome save(const Transfer &transfer);
    VoucherOutcome remove(const QString &number);

    enum class Criterion { None, Number, Date, CashBank };
    // Number, date, method, From, its name, To, its name, amount, prepared by, notes.
    static std::optional<VoucherKit::Query> search(Criterion c, const QString &value);
    static ReportRequest printRequest(const QString &number, bool printRight);
};

} // namespace lumerak
