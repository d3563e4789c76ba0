// What the voucher journals of the batch run share, receipts (JurnalBKM) and
// payments (JurnalBKK: "PAYMENTS" for vouchers with FakturBayar rows, else
// "OTHER PAYMENTS"): the chart read once per run, an account required to be in
// the chart and a detail account, an amount required to be there, and the
// writing of a voucher's lines (every side turned in another mode than "N",
// debits and credits compared at cents, the rows in a few statements). A fault
// is a JournalRefusal with its cause, so the voucher is rolled back and listed.
//   VoucherJournal chart; chart.readChart(db);
//   lines << VoucherJournal::Line{cash.kodeAcc, cash.namaAcc, "D", memo, VoucherJournal::amount(v)};
//   VoucherJournal::write(unit, lines, jurnalId, noBkk, "PAYMENTS", context);
#pragma once

#include "journals/JournalGroup.h"
#include "ledger/JournalBuilder.h"

#include <QHash>
#include <QList>
#include <QVariant>

namespace lumerak {

class VoucherJournal {
public:
    struct Account {
        QString kodeAcc;
        QString namaAcc;
        QString dk;
        bool detail = false;
    };
    struct Line {
        QString kodeAcc, namaAcc, dk, memo;
        double amount = 0;
        QString noBukti = {}; // empty: the voucher's own number
    };

    void readChart(Db &db);
    // The account of a code, for the owner named in a refusal ("vendor V01").
    Account account(const QString &code, const QString &owner) const;
    // An amount as stored; an empty one refuses the voucher.
    static double amount(const QVariant &v);
    static QString side(const QString &dk);
    static QString other(const QString &dk);
    // Turns every side in another mode, refuses unequal debits and credits,
    // then inserts the lines under the journal id (not posted yet).
    static void write(UnitOfWork &unit, QList<Line> lines, const QString &jurnalId, const QString &item,
                      const QString &tipe, const JournalRunContext &context);
    // The same lines as a voucher's journal (no id yet, no marks), refused as write() refuses them.
    static DocumentJournal journal(QList<Line> lines, const QString &item, const QString &tipe,
                                   const JournalRunContext &context);

private:
    QHash<QString, Account> m_accounts;
};

} // namespace lumerak
