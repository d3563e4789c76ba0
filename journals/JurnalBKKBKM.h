// JurnalBKKBKM: the journal of money moved between cash/bank accounts, in the
// payments kind of the batch run (after JurnalBKK, before JurnalAdvance). A
// transfer ("21") or a cost advance paid out ("11") is a payment voucher (BKK)
// and the receipt voucher (BKM) whose NoSetor names it; each such voucher of
// the day that has no journal yet becomes one journal, posted at once:
//   D 1115 BANK   2,500.00   (receiving: the BKM rows, on the account's normal side)
//   C 1110 CASH   2,500.00   (paying: the BKK rows, on the other side)
// source "GENERAL JOURNALS" for a transfer, "OTHER PAYMENTS" for an advance.
// A voucher that cannot make a balanced journal of detail accounts is refused
// whole and listed by the run.
#pragma once

#include "ledger/JournalBuilder.h"

#include <QHash>

namespace lumerak {

class JurnalBKKBKM : public JournalBuilder {
public:
    QStringList pending(Db &db, const JournalRunContext &context) override;
    void build(UnitOfWork &unit, const QString &item, const QString &jurnalId,
               const JournalRunContext &context) override;

    // "Voucher No. " + number + " not journalled: " + cause
    static QString refusalText(const QString &noBkk, const QString &cause);
    QString refusalLine(const QString &item, const QString &cause) const override { return refusalText(item, cause); }

private:
    struct Account { QString kodeAcc; QString namaAcc; QString dk; bool detail = false; };
    void loadMasters(Db &db);

    bool m_loaded = false;
    QHash<QString, Account> m_accounts;
    QHash<QString, QString> m_banks; // RekID -> KodeAcc
};

} // namespace lumerak
