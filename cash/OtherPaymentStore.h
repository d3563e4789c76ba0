// OtherPaymentStore: money paid out of one cash or bank account and charged
// to ledger accounts of the user's choice (menu T21). A voucher is the BKK
// rows of one number with Status "14", one row per account line, each
// repeating the header and the voucher total:
//   NoBKK 000000000701  RekID 101  Jumlah 350.00  KodeBiaya 5110  JumlahBiaya 100.00
//   NoBKK 000000000701  RekID 101  Jumlah 350.00  KodeBiaya 8110  JumlahBiaya 250.00
// Saving lowers the account's SaldoAkhir by the total and raises Realisasi of
// each line's account in the active period; with the ledger not in use the
// voucher is one row without an account (KodeBiaya empty, JumlahBiaya 0).
// Deleting is the exact inverse, refused once the voucher is journalled.
// Every save and delete is one unit that first confirms the active period.
#pragma once

#include "cash/VoucherKit.h"

namespace lumerak {

class OtherPaymentStore : public CashVoucherStore {
public:
    struct Voucher : VoucherHeader {
        QList<VoucherLine> lines;
    };

    OtherPaymentStore(Db &db, bool ledgerInUse, const QString &noUser, LedgerContext ledger = VoucherKit::ledgerNow());

    // proposeNumber(), exists(): the payment series (CashVoucherStore).
    // An other payment by its number, lines in the order written; nullopt when
    // no "14" voucher has it.
    std::optional<Voucher> load(const QString &number) const;
    // Why a stored voucher may not be deleted: Saved when it may.
    VoucherOutcome frozen(const QString &number) const;

    VoucherOutcome save(const Voucher &voucher);
    VoucherOutcome remove(const QString &number);

    enum class Criterion { None, Number, Date, CashBank, Notes };
    // Number, date, notes, amount, account, its name and number, paid to; one row per voucher.
    static std::optional<VoucherKit::Query> search(Criterion c, const QString &value);
    static ReportRequest printRequest(const QString &number, bool printRight);
};

} // namespace lumerak
