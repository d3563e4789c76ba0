// JurnalBKK: the payment journal of the batch run (the payments kind runs it
// first, then transfers and advance pay-outs, then advance settlements). Each
// payment voucher (BKK) of the day that has no journal yet becomes one
// journal, posted at once:
//   supplier payment (FakturBayar rows)   "PAYMENTS", per invoice paid:
//     D 2110 PAYABLE    1,000.00  Payment; P.O. No. P-7 Vendor- V01
//     C 1110 CASH       1,000.00  Payment; P.O. No. : P-7 Vendor- V01
//   cost or other payment (BKK rows)      "OTHER PAYMENTS": one debit per
//     voucher line on its cost account (a cost item's account, or the
//     account code the line names), one credit of the voucher total on the
//     paying cash/bank account.
// A voucher that cannot make a balanced journal of detail accounts is refused
// whole and listed by the run; it is journalised by the first run after the
// fault is mended. In the run's groups the vouchers are held and read with
// their invoice rows all at once and their journals written at the group's
// end (JournalGroup), as the receipts are.
#pragma once

#include "journals/JournalGroup.h"
#include "journals/VoucherJournal.h"
#include "ledger/JournalBuilder.h"

#include <QHash>

namespace lumerak {

// A payment voucher as its journal needs it: its BKK rows and the supplier
// invoices it paid, each in the order written.
struct PaymentVoucher {
    struct CostRow {
        QString rekId;
        QVariant jumlah;
        QVariant jumlahBiaya;
        QString keterangan;
        QString status;
        QString kodeBiaya;
    };
    struct PaidRow {
        QString noFaktur;
        QString kodeSup;
        QString rekId;
        QVariant jumlah;
    };
    QList<CostRow> rows;
    QList<PaidRow> paid;
};

class JurnalBKK : public GroupedJournalBuilder<PaymentVoucher> {
public:
    QStringList pending(Db &db, const JournalRunContext &context) override;
    void build(UnitOfWork &unit, const QString &item, const QString &jurnalId,
               const JournalRunContext &context) override;

    // "Payment No. " + number + " not journalled: " + cause
    static QString refusalText(const QString &noBkk, const QString &cause);
    QString refusalLine(const QString &item, const QString &cause) const override { return refusalText(item, cause); }

protected:
    // The vouchers held, then those still ours read with their rows.
    QHash<QString, PaymentVoucher> read(UnitOfWork &unit, const QStringList &numbers) override;
    QString number(const QString &item) const override { return item; }

private:
    void loadMasters(Db &db);
    VoucherJournal::Account cashAccount(const QString &rekId) const;

    bool m_loaded = false;
    VoucherJournal m_chart;
    QHash<QString, QString> m_banks;     // RekID -> KodeAcc
    QHash<QString, QString> m_suppliers; // KodeSup -> KodeAcc
    QHash<QString, QString> m_costs;     // KodeBiaya -> KodeAcc
};

} // namespace lumerak
