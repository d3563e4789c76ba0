/*
 * Reads and writes the program's single company record in the Company table and turns it into
 * report header lines. Load and save both use the row with the lowest ID and ignore any others.
 * Load adds a row coded "01" when the table is empty. Save runs in a unit of work and adds a row
 * when none exists.
 */
#include "CompanyStore.h"

namespace lumerak {

namespace {
// Column order matters: load reads values 0-9 by position, and the insert in load fills these ten
// places in the same order.
const QString kColumns = QStringLiteral(
    "KodePerusahaan, NamaPerusahaan, Slogan, Alamat_1, Alamat_2, Kota, Phone, Fax, Zip, Email");
}

CompanyRecord CompanyStore::load(const QString &currentHeaderName)
{
    CompanyRecord c;
    auto q = m_db.query(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM Company ORDER BY ID"));
    // Only the first row by ID is taken; any later rows are never read.
    if (q.next()) {
        c.kodePerusahaan = Db::toText(q.value(0));
        c.namaPerusahaan = Db::toText(q.value(1));
        c.slogan = Db::toText(q.value(2));
        c.alamat1 = Db::toText(q.value(3));
        c.alamat2 = Db::toText(q.value(4));
        c.kota = Db::toText(q.value(5));
        c.phone = Db::toText(q.value(6));
        c.fax = Db::toText(q.value(7));
        c.zip = Db::toText(q.value(8));
        c.email = Db::toText(q.value(9));
        return c;
    }
    // Ends the read before the unit of work runs on the same connection.
    q.finish();
    UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        u.exec(QStringLiteral("INSERT INTO Company (") + kColumns +
                   QStringLiteral(") VALUES (?, ?, '', '', '', '', '', '', '', '')"),
               {QStringLiteral("01"), currentHeaderName});
    });
    // The row just added holds "01" and the header name, but the caller gets an empty record.
    return c; // the boxes stay empty, as on a first start
}

bool CompanyStore::save(const CompanyRecord &c)
{
    return UnitOfWork::run(
        m_db,
        [&](UnitOfWork &u) {
            const QVariant first = u.scalar(QStringLiteral("SELECT MIN(ID) FROM Company"));
            const QVariantList values{c.namaPerusahaan, c.slogan, c.alamat1, c.alamat2, c.kota,
                                      c.phone,          c.fax,    c.zip,     c.email};
            // MIN(ID) is null only when the table is empty; the insert then leaves KodePerusahaan
            // unset.
            if (first.isNull() || !first.isValid()) {
                u.exec(QStringLiteral("INSERT INTO Company (NamaPerusahaan, Slogan, Alamat_1, Alamat_2, Kota, Phone, "
                                      "Fax, Zip, Email) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       values);
            } else {
                QVariantList args = values;
                // The ID goes last to match WHERE ID = ? after the nine SET values.
                args << first;
                u.exec(QStringLiteral("UPDATE Company SET NamaPerusahaan = ?, Slogan = ?, Alamat_1 = ?, Alamat_2 = ?, "
                                      "Kota = ?, Phone = ?, Fax = ?, Zip = ?, Email = ? WHERE ID = ?"),
                       args);
            }
        },
        {.title = QStringLiteral("Error"), .prefix = QString()});
}

HeaderLines CompanyStore::headerLines(const CompanyRecord &c)
{
    HeaderLines h;
    h.namaPerusahaan = c.namaPerusahaan;
    h.slogan = c.slogan.trimmed();
    h.alamat1 = c.alamat1.trimmed();
    h.alamat2 = c.alamat2.trimmed();
    h.kota = c.kota.trimmed();
    // The label is added only when there is a value: phone "123" becomes "Phone. 123", and an
    // empty phone stays empty.
    h.phone = c.phone.isEmpty() ? QString() : QStringLiteral("Phone. ") + c.phone;
    h.fax = c.fax.isEmpty() ? QString() : QStringLiteral("Fax. ") + c.fax;
    h.zip = c.zip;
    return h;
}

} // namespace lumerak
