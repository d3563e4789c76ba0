// JenisCustomerStore: the customer categories (table JenisCustomer) that
// customers are filed under: a code of up to three capitals, chosen by the
// user, and a name kept as typed. A category that customers use is not
// deleted. The print lists every category with its number of customers.
//   JenisCustomerStore s(db);
//   s.RekamData({"ret", "Retail"});   // stored as RET / Retail
#pragma once

#include "core/Db.h"
#include "report/ReportRequest.h"

#include <QList>
#include <QString>
#include <optional>

namespace lumerak {

class JenisCustomerStore {
public:
    struct Category {
        QString kodeJenisCus;
        QString jenisCus;
    };
    enum class SaveResult { Saved, NoCode, Duplicate, NotFound, Aborted };
    enum class DeleteResult { Deleted, NotFound, InUse, Aborted };
    static constexpr int codeWidth = 3;

    explicit JenisCustomerStore(Db &db) : m_db(db) {}

    bool exists(const QString &code);
    std::optional<Category> find(const QString &code);
    // Every category in code order.
    QList<Category> list();

    SaveResult RekamData(const Category &category);
    SaveResult RekamData2(const Category &category);
    // Refused (InUse) while a customer names the category; what remove()
    // would answer, without deleting.
    DeleteResult deletable(const QString &code);
    DeleteResult remove(const QString &code);

    // Every category with its number of customers (0 for none), by code.
    static ReportRequest printRequest();

private:
    static QString key(const QString &code) { return code.trimmed().toUpper().left(codeWidth); }
    Db &m_db;
};

} // namespace lumerak
