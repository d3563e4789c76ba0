// The books the sales benchmarks work on: many products, each with its stock
// card (the oldest rows used up) and two purchase layers, and one customer;
// written set-based in one unit.
#pragma once

#include "core/Db.h"
#include "core/UnitOfWork.h"
#include "tests/support/TestDatabase.h"

#include <QDate>
#include <QString>
#include <cstdio>

namespace lumerak::bench {

inline QString numbers(int n)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n);
}

inline const QString kCode = QStringLiteral("'P' || CAST(100000 + i AS VARCHAR(10))");

// Books in use have their statistics; a server that has just been handed a
// million rows has not, and would plan as if the tables were empty.
inline void analyse(Db &db)
{
    if (db.isPostgres())
        db.exec(QStringLiteral("ANALYZE"));
}

#define LUMERAK_TEST_DB_BENCH(var)                                                   \
    TestDatabase var;                                                                \
    if (!var.ok()) {                                                                 \
        std::fprintf(stderr, "no database: %s\n", qPrintable(var.error()));          \
        return;                                                                      \
    }

inline void stockBooks(Db &db, int products, int cardPerProduct)
{
    UnitOfWork unit(db);
    unit.exec(numbers(products) +
              QStringLiteral("INSERT INTO Produk (KodeBrg, NamaBrg, JenisBrg, Satuan, Pecahan, SatuanJual, PecahanJual, "
                             "HargaJual, Tipe, OnHand, HPPRata, KodeAcc1, KodeAcc2, KodeAcc3) SELECT %1, "
                             "'PRODUCT ' || CAST(i AS VARCHAR(10)), 'J1', 'PCS', 1, 'BOX', 12, 120, 1, 1000, 11, "
                             "'1130', '4110', '6110' FROM n")
                  .arg(kCode));
    // Ten stock-card rows a product, the oldest ones used up.
    unit.exec(numbers(products * cardPerProduct) +
              QStringLiteral("INSERT INTO Persediaan (NoJurnal, NoRef, Tanggal, Memo, KodeBrg, NamaBrg, Qty1, Harga1, "
                             "QtySisa, Qty2, Harga2, Saldo) SELECT 'IN', '', ?, 'IN', "
                             "'P' || CAST(100000 + (i % %1) + 1 AS VARCHAR(10)), 'PRODUCT', 100, 11, "
                             "CASE WHEN i / %1 < %2 THEN 0 ELSE 100 END, 0, 0, 1000 FROM n")
                  .arg(products)
                  .arg(cardPerProduct - 3),
              {QDate(2024, 1, 1)});
    // Two purchase layers a product: 4 boxes of 12 left of the first, 50 pieces of the second.
    unit.exec(numbers(products) +
              QStringLiteral("INSERT INTO FakturDetail (NoFaktur, KodeBrg, Qty, Qty2, Satuan, Netto, Total, QtySisa, JurnalID) "
                             "SELECT 'F' || CAST(i AS VARCHAR(10)), %1, 10, 12, 'BOX', 1200, 1320, 48, 'J' FROM n")
                  .arg(kCode));
    unit.exec(numbers(products) +
              QStringLiteral("INSERT INTO FakturDetail (NoFaktur, KodeBrg, Qty, Qty2, Satuan, Netto, Total, QtySisa, JurnalID) "
                             "SELECT 'G' || CAST(i AS VARCHAR(10)), %1, 50, 1, 'PCS', 600, 660, 50, 'J' FROM n")
                  .arg(kCode));
    unit.exec(QStringLiteral("INSERT INTO Customer (KodeCus, NamaCus, SaldoAkhir, KodeAcc) VALUES ('C1', 'CUSTOMER', 0, '1120')"));
    unit.commit();
    analyse(db);
}

} // namespace lumerak::bench
