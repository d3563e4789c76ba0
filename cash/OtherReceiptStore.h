// OtherReceiptStore: money received into one cash or bank account for a
// reason other than a sales invoice (menu T20): a BKM row with Status "10"
// and, with the ledger in use, one BKMDetail row per account line credited.
// A customer advance ("Prepaid") credits prepaid cash/bank accounts instead:
// each advance line names the prepaid account (KodeRek), its ledger account
// (KodeAcc), the customer (KodeCus), and raises that account's SaldoAkhir.
//   BKM 000000000301  RekID 101  Jumlah 500.00  Status 10
//     BKMDetail  KodeAcc 7110  Jumlah 500.00                     (ordinary)
//     BKMDetail  KodeAcc 2110  KodeRek 109  KodeCus C01  Jumlah 500.00   (advance)
// Deleting takes back the receiving and advance balances and the lines; a
// journalled receipt takes its journal with it while the journal lies in the
// active period, and is refused once that period was closed.
#pragma once

#include "cash/VoucherKit.h"

namespace lumerak {

class OtherReceiptStore : public CashVoucherStore {
public:
    struct Voucher : VoucherHeader {
        bool advance = false; // "Prepaid": the lines are prepaid cash/bank accounts
        QString kodeCus;
        QString namaCus;      // loaded
        QList<VoucherLine> lines;
    };

    OtherReceiptStore(Db &db, bool ledgerInUse, const QString &noUser, LedgerContext ledger = VoucherKit::ledgerNow());

    // proposeNumber(), exists(): the receipt series (CashVoucherStore).
    // An other receipt by its number (Status "10", no invoice or order paid).
    std::optional<Voucher> load(const QString &number) const;
    VoucherOutcome frozen(const QString &number) const;
    QString customerName(const QString &kodeCus) const;

    VoucherOutcome save(const Voucher &voucher);
    VoucherOutcome remove(const QString &number);

    enum class Criterion { None, Number, Date, CashBank, Notes };
    static std::optional<VoucherKit::Query> search(Criterion c, const QString &value);
    // The advance's customer: code, name, address, phone; by code, name or
    // address (any of its lines and the city), or every customer.
    enum class CustomerCriterion { None, Code, Name, Address };
    static VoucherKit::Query customerSearch(CustomerCriterion c, const QString &value);
    static ReportRequest printRequest(const QString &number, bool printRight);
};

} // namespace lumerak
