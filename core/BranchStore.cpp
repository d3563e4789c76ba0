/*
 * Reads and writes the Cabang rows behind BranchStore. find and list read through Db queries.
 * insert and update each run one statement inside UnitOfWork::run. remove opens its own
 * transaction on Db: it rolls back on a DbError and hands the error's text to the caller. find,
 * update and remove pick a row by branch code and company code together.
 */
#include "BranchStore.h"

#include "Numbering.h"

namespace lumerak {

std::optional<Branch> BranchStore::find(const QString &code, const QString &company)
{
    auto q = m_db.query(QStringLiteral("SELECT KodeCabang, NamaCabang, AlamatCabang1, AlamatCabang2, KotaCabang, "
                                       "NoTelpCabang, FaxCabang, KodePosCabang, EmailCabang, KodePerusahaan "
                                       "FROM Cabang WHERE KodeCabang = ? AND KodePerusahaan = ?"),
                        {code, company});
    if (!q.next())
        return std::nullopt;
    Branch b;
    // The pointers follow the SELECT's column order one for one, and the 10 in the loop is their
    // count, so a column added to the query needs its field at the same place here.
    QString *fields[] = {&b.kodeCabang, &b.namaCabang, &b.alamat1, &b.alamat2, &b.kota,
                         &b.telp,       &b.fax,        &b.kodePos, &b.email,   &b.kodePerusahaan};
    for (int i = 0; i < 10; ++i)
        *fields[i] = Db::toText(q.value(i));
    return b;
}

QList<QStringList> BranchStore::list()
{
    QList<QStringList> rows;
    // COALESCE turns each NULL part into an empty string so one missing part does not make the
    // whole joined address NULL; a branch with only AlamatCabang1 "A" and KotaCabang "K" gives "A
    // K Zip. " with a doubled space.
    auto q = m_db.query(QStringLiteral(
        "SELECT KodeCabang, NamaCabang, COALESCE(AlamatCabang1, '') || ' ' || COALESCE(AlamatCabang2, '') || ' ' || "
        "COALESCE(KotaCabang, '') || ' Zip. ' || COALESCE(KodePosCabang, ''), NoTelpCabang, FaxCabang, EmailCabang "
        "FROM Cabang ORDER BY KodeCabang"));
    while (q.next()) {
        QStringList r;
        // The 6 must stay equal to the number of columns in the SELECT above.
        for (int i = 0; i < 6; ++i)
            r << Db::toText(q.value(i));
        rows << r;
    }
    return rows;
}

QString BranchStore::proposeCode(const QString &company)
{
    // Passing KodePerusahaan and the company limits the numbering to that company's branches.
    return Numbering::nomorKode(m_db, {QStringLiteral("Cabang"), QStringLiteral("KodeCabang"), 2, QString(),
                                       QStringLiteral("KodePerusahaan"), company});
}

bool BranchStore::insert(const Branch &b)
{
    return UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        // The column list runs phone, postal code, city, fax, which is not find's order, so each
        // bound value must stay matched to this list rather than to the struct's order.
        u.exec(QStringLiteral("INSERT INTO Cabang (KodeCabang, NamaCabang, AlamatCabang1, AlamatCabang2, NoTelpCabang, "
                              "KodePosCabang, KotaCabang, FaxCabang, EmailCabang, KodePerusahaan) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {b.kodeCabang, b.namaCabang, b.alamat1, b.alamat2, b.telp, b.kodePos, b.kota, b.fax, b.email,
                b.kodePerusahaan});
    });
}

bool BranchStore::update(const Branch &b)
{
    return UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        // The two key values come last because the WHERE's placeholders follow the eight SET ones;
        // an update never changes a branch's code or company.
        u.exec(QStringLiteral("UPDATE Cabang SET NamaCabang = ?, AlamatCabang1 = ?, AlamatCabang2 = ?, KotaCabang = ?, "
                              "NoTelpCabang = ?, KodePosCabang = ?, FaxCabang = ?, EmailCabang = ? "
                              "WHERE KodeCabang = ? AND KodePerusahaan = ?"),
               {b.namaCabang, b.alamat1, b.alamat2, b.kota, b.telp, b.kodePos, b.fax, b.email, b.kodeCabang,
                b.kodePerusahaan});
    });
}

bool BranchStore::remove(const QString &code, const QString &company, QString *error)
{
    // A failure in begin, exec or commit arrives as DbError; the rollback undoes whatever was
    // opened, and the message is written only when the caller passed an error string.
    try {
        m_db.begin();
        m_db.exec(QStringLiteral("DELETE FROM Cabang WHERE KodeCabang = ? AND KodePerusahaan = ?"), {code, company});
        m_db.commit();
        return true;
    } catch (const DbError &e) {
        m_db.rollback();
        if (error)
            *error = e.text();
        return false;
    }
}

} // namespace lumerak
