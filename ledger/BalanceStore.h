// BalanceStore: the balance rows (BB) of the active period with their
// beginning balance, current balance and budget. Setting the amounts of a
// detail account moves its header accounts' rows by the same differences
// (each distinct header once, in its own normal sense) and, for an income or
// expense account, the current-year profit rows the way posting does, so the
// ledger still adds up. An amount handed as std::nullopt (a box the user did
// not type in) keeps the figure stored when the unit reads the row, so what
// another window or workstation posted meanwhile stays and the headers move
// only by what was typed.
//   BalanceStore s(db);
//   s.setAmounts("1111", 150, 300, 500, settings);  // 1110, 1100, 1000 move by the differences
//   s.setAmounts("1111", std::nullopt, std::nullopt, 500, settings); // the budget alone
#pragma once

#include "core/Db.h"
#include "report/ReportRequest.h"

#include <QList>
#include <QString>
#include <optional>

namespace lumerak {

class BalanceStore {
public:
    struct Row {
        QString kodeAcc;
        QString namaAcc;
        QString dk;
        bool detail = false;
        double saldoAwal = 0;
        double saldoAkhir = 0;
        double anggaran = 0;
        double realisasi = 0;
    };
    enum class Result {
        Saved,
        Deleted,
        NotFound,    // no row of the account in the active period
        NotDetail,   // a header account's row: it only collects its accounts
        HasBalance,  // a row that still holds an amount is not deleted
        InChart,     // the account is still in the chart: postings need its row
        Aborted,
    };

    explicit BalanceStore(Db &db) : m_db(db) {}

    // The period's rows in code order.
    QList<Row> rows(const QString &periode);
    std::optional<Row> find(const QString &periode, const QString &kodeAcc);

    // Sets a detail account's three amounts (each std::nullopt: as stored);
    // header and profit rows follow.
    Result setAmounts(const QString &kodeAcc, std::optional<double> saldoAwal, std::optional<double> saldoAkhir,
                      std::optional<double> anggaran,
                      const QString &periode, const QString &kodeAccLabaBerjalan);
    // Deletes a detail account's row when it holds no amount at all and the
    // account has left the chart of accounts (postings to an account of the
    // chart would otherwise miss its row).
    Result remove(const QString &kodeAcc, const QString &periode);

    // The Saldo print of a period.
    static ReportRequest printRequest(const QString &periode);

private:
    Db &m_db;
};

} // namespace lumerak
