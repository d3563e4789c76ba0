// The company's own row: name, slogan, address, phone, fax, ZIP and e-mail,
// which also head every report until a user signs in at a branch.
#pragma once

#include "UnitOfWork.h"

namespace lumerak {

struct CompanyRecord {
    QString kodePerusahaan, namaPerusahaan, slogan, alamat1, alamat2, kota, phone, fax, zip, email;
};

// The report-header lines a company or branch row gives.
struct HeaderLines {
    QString namaPerusahaan, slogan, alamat1, alamat2, kota, zip, phone, fax;
};

class CompanyStore {
public:
    explicit CompanyStore(Db &db) : m_db(db) {}

    // The first Company row; when the table is empty a row "01" carrying the
    // current header name is added and an empty company is shown.
    CompanyRecord load(const QString &currentHeaderName);
    // Writes the boxes into the first row (adding one when there is none).
    bool save(const CompanyRecord &c);
    // The header lines after a save: trimmed texts, "Phone. " / "Fax. " in front when given.
    static HeaderLines headerLines(const CompanyRecord &c);

private:
    Db &m_db;
};

} // namespace lumerak
