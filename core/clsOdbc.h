// clsOdbc: one request to the ODBC installer about a data source — add,
// change or remove it, as a per-user or a system data source — given the way
// the data-source setup screen speaks: a request number, a driver number and
// the attributes as "KEY=value" pairs each ended by a NUL character.
//   clsOdbc odbc;
//   QString err = odbc.ExecuteDSN(clsOdbc::ChangeSystem, 1,
//                                 "DSN=Lumerak Accounting\0DBQ=/books/x.db\0"); // "" on success
#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace lumerak {

class clsOdbc {
public:
    // The installer's request codes.
    enum Request { AddUser = 1, ChangeUser = 2, RemoveUser = 3, AddSystem = 4, ChangeSystem = 5, RemoveSystem = 6 };

    // ODBC_DRIVER_NAME and ODBC_ATTRIBUTES: used when a request gives driver 0 or no attributes.
    void setODBC_DRIVER_NAME(const QString &sDriver) { m_driver = sDriver; }
    void setODBC_ATTRIBUTES(const QString &sAttrib) { m_attributes = sAttrib; }

    // Empty on success, else the text to show in the "Error" box.
    QString ExecuteDSN(int DSNType, int sDriver, const QString &sAttributes);
    // Writes a file data source: DRIVER and the "key=value" parts of strAttr
    // (separated by bars) into its "ODBC" section. Always empty.
    QString ExecuteFileDSN(const QString &dsn_name, int sDriver, const QString &strAttr);

    // 1: the embedded database's driver, 2: the PostgreSQL server's; "" for any other number.
    static QString GetDriverName(int sDriver);
    // "KEY=value" pairs ended by NUL characters (a second NUL ends the list).
    static QString attributeText(const QList<QPair<QString, QString>> &pairs);

private:
    QString m_driver;
    QString m_attributes;
};

} // namespace lumerak
