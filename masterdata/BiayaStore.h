// BiayaStore: the cost items (table Biaya) that cost payments and advances
// charge: a code of up to ten characters (proposed as the next ten-digit
// number), a description in capitals, a cost category, the expense account
// the payment journals debit and the cost-of-goods-sold flag ("1" or "0").
// While the general ledger is in use an item needs a detail account of class
// 1, 5, 6 or 8; an item that vouchers or budgets name is not deleted.
//   BiayaStore s(db);
//   s.RekamData({"0000000042", "Fuel", "001", "6100", false}, true);
#pragma once

#include "masterdata/CodeTable.h"
#include "report/ReportRequest.h"

#include <QList>
#include <QString>
#include <optional>

namespace lumerak {

class BiayaStore {
public:
    struct Item {
        QString kodeBiaya;
        QString diskripsi;
        QString kodeJenisBiaya;
        QString kodeAcc;
        bool cop = false;
    };
    // A row of the list (QryDaftarBiaya): the item with its category's and account's names.
    struct Row {
        Item item;
        QString jenisBiaya;
        QString namaAcc;
    };
    enum class SaveResult {
        Saved,
        NoCode,
        Duplicate,
        NotFound,
        NoCategory,     // the category is not in JenisBiaya (a change needs one; a new item may go without)
        AccountRefused, // ledger in use: missing, unknown, header or wrong-class account
        Aborted,
    };
    using DeleteResult = SetupDelete;

    explicit BiayaStore(Db &db);

    bool exists(const QString &code);
    std::optional<Item> find(const QString &code);
    bool categoryExists(const QString &kodeJenisBiaya);
    QList<Row> list();
    // The largest all-digit code + 1 as ten digits (64-bit, so "0000032767" goes on to "0000032768").
    QString NomorKode();
    static QList<int> accountClasses() { return {1, 5, 6, 8}; }

    // A new item; an empty category is allowed, an unknown one is not.
    // Without the ledger no account is stored.
    SaveResult RekamData(const Item &item, bool ledgerInUse);
    // A change; the category must exist. Without the ledger the stored account stays.
    SaveResult RekamData2(const Item &item, bool ledgerInUse);
    // Refused (InUse) while a payment voucher line or a budget row names the item.
    // What remove() would answer, without deleting: Deleted when it may go.
    DeleteResult deletable(const QString &code);
    DeleteResult remove(const QString &code);

    static ReportRequest printRequest();

private:
    SaveResult check(const Item &item, bool ledgerInUse, bool categoryRequired);
    Db &m_db;
    CodeTable m_rows;
};

} // namespace lumerak
