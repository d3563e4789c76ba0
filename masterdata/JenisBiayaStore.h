// JenisBiayaStore: the cost categories (table JenisBiaya) into which cost
// items are grouped: a code ("001", proposed as the next three-digit number)
// and a name, both kept in capitals. A category that cost items still use is
// not deleted.
//   JenisBiayaStore s(db);
//   s.RekamData({"004", "Transport"});   // stored as 004 / TRANSPORT
#pragma once

#include "core/Db.h"
#include "report/ReportRequest.h"

#include <QList>
#include <QString>
#include <optional>

namespace lumerak {

class JenisBiayaStore {
public:
    struct Category {
        QString kodeJenisBiaya;
        QString jenisBiaya;
    };
    enum class SaveResult { Saved, NoCode, Duplicate, NotFound, Aborted };
    enum class DeleteResult { Deleted, NotFound, InUse, Aborted };

    explicit JenisBiayaStore(Db &db) : m_db(db) {}

    bool exists(const QString &code);
    std::optional<Category> find(const QString &code);
    // Every category in code order.
    QList<Category> list();
    // The largest all-digit code + 1, three digits at least ("1000" after "999").
    QString NomorKode();

    SaveResult RekamData(const Category &category);
    SaveResult RekamData2(const Category &category);
    // Refused (InUse) while a cost item names the category.
    // What remove() would answer, without deleting: Deleted when it may go.
    DeleteResult deletable(const QString &code);
    DeleteResult remove(const QString &code);

    static ReportRequest printRequest();

private:
    Db &m_db;
};

} // namespace lumerak
