// The branches (outlets) of a company: the rows of Cabang. The head office is
// branch "01"; a new branch is proposed as the highest numeric code + 1.
#pragma once

#include "UnitOfWork.h"

#include <optional>

namespace lumerak {

struct Branch {
    QString kodeCabang, namaCabang, alamat1, alamat2, kota, telp, fax, kodePos, email, kodePerusahaan;
};

class BranchStore {
public:
    explicit BranchStore(Db &db) : m_db(db) {}

    std::optional<Branch> find(const QString &code, const QString &company);
    // The list of every company's branches: code, name, address line, phone, fax, e-mail.
    QList<QStringList> list();
    QString proposeCode(const QString &company);
    // Insert / update / delete, each one unit; false when the unit was aborted.
    bool insert(const Branch &b);
    bool update(const Branch &b);
    bool remove(const QString &code, const QString &company, QString *error = nullptr);
    // The rows the branch list report prints.
    static QString reportSql() { return QStringLiteral("SELECT * FROM Cabang ORDER BY KodeCabang"); }

private:
    Db &m_db;
};

} // namespace lumerak
