// JurnalBKM: the receipt journal of the batch run. Each receipt voucher (BKM)
// of the day that has no journal yet becomes one journal, posted at once:
//   customer receipt (InvoiceBayar rows)    "RECEIVES"
//     D 1110 CASH          1,000.00  Receipt; Invoice No : I-7 Customer-C01
//     C 1120 RECEIVABLE    1,000.00  Receipt; Invoice No. I-7 Cus : C01
//   down payment (SalesOrderBayar rows)     "RECEIVES", the same two lines per order
//   other receipt (BKMDetail rows)          "OTHER RECEIVES": cash/bank debit of the
//                                           voucher, one credit per account line
// A receipt into a prepaid account took the customer's deposit down, so its
// cash/bank line stands on the side opposite to the account's normal side. A
// voucher that cannot make a balanced journal of detail accounts is refused
// whole and listed by the run. In the run's groups the vouchers are held and
// read all at once and their journals written at the group's end
// (JournalGroup).
#pragma once

#include "journals/JournalGroup.h"
#include "journals/VoucherJournal.h"
#include "ledger/JournalBuilder.h"

#include <QHash>

namespace lumerak {

// A receipt voucher as its journal needs it: the header and the rows of the
// first kind it has (invoices, else orders, else account lines).
struct ReceiptVoucher {
    struct Row {
        QString doc;
        QString kodeCus;
        QVariant amount;
    };
    QString rekId;
    QVariant amount;
    QString keterangan;
    int kind = 0; // 0: no rows
    QList<Row> rows;
};

class JurnalBKM : public GroupedJournalBuilder<ReceiptVoucher> {
public:
    QStringList pending(Db &db, const JournalRunContext &context) override;
    void build(UnitOfWork &unit, const QString &item, const QString &jurnalId,
               const JournalRunContext &context) override;

    // "Receipt No. " + number + " not journalled: " + cause
    static QString refusalText(const QString &noBkm, const QString &cause);
    QString refusalLine(const QString &item, const QString &cause) const override { return refusalText(item, cause); }

protected:
    // The vouchers held, then those still ours read with their rows.
    QHash<QString, ReceiptVoucher> read(UnitOfWork &unit, const QStringList &numbers) override;
    QString number(const QString &item) const override { return item; }

private:
    struct Bank { QString kodeAcc; bool prepaid = false; };
    // The masters, read once per run.
    void loadMasters(Db &db);

    bool m_loaded = false;
    VoucherJournal m_chart;
    QHash<QString, Bank> m_banks;
    QHash<QString, QString> m_customers; // KodeCus -> KodeAcc
};

} // namespace lumerak
