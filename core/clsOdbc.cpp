/*
 * Carries out clsOdbc's installer requests without the installer's setup dialogs. ExecuteDSN picks
 * the driver and the attribute text, either from its arguments or from the values set beforehand.
 * configDataSource then splits the NUL-ended pairs, takes out DSN, renames keys for the SQLite
 * driver through keyFor, and hands the add, change or remove to OdbcSetup in the user or system
 * scope. ExecuteFileDSN instead writes a file data source's ODBC section through SQLWriteFileDSN.
 * Every refusal reaches the caller as the single kInvalidAttributes text.
 */
#include "clsOdbc.h"

#include "OdbcSetup.h"

#include <QList>
#include <QPair>
#include <sql.h>
#include <odbcinst.h>

namespace lumerak {

namespace {

const QString kInvalidAttributes = QStringLiteral("Error: ") + u'\n' + QStringLiteral("Invalid attributes") + u'\n';

// The embedded driver keeps the database file under "Database"; the setup
// screen names it DBQ, as the installer's callers always have.
QString keyFor(const QString &driver, const QString &key)
{
    const QString upper = key.trimmed().toUpper();
    // Keys are renamed only for drivers whose name starts with SQLite, compared without case: DBQ
    // and DATABASE both become Database, so "dbq" lands on the driver's key. Any other key, and
    // every key for another driver, comes back only trimmed.
    if (driver.startsWith(u"SQLite", Qt::CaseInsensitive)) {
        if (upper == u"DBQ" || upper == u"DATABASE")
            return QStringLiteral("Database");
        if (upper == u"DESCRIPTION")
            return QStringLiteral("Description");
    }
    return key.trimmed();
}

// What SQLConfigDataSource does for a driver without a setup dialog: the
// request on the odbc.ini file of its scope. False when the installer would refuse.
bool configDataSource(int request, const QString &driver, const QString &attributes)
{
    QList<QPair<QString, QString>> pairs;
    QString dsn;
    // Splitting on NUL leaves empty parts after the last pair and at the list's closing NUL; those
    // are skipped, so "DSN=a\0DBQ=b\0\0" gives two parts.
    for (const QString &part : attributes.split(QChar(u'\0'))) {
        if (part.isEmpty())
            continue;
        const int eq = part.indexOf(u'=');
        // A part with no '=', or with '=' first and so no key, refuses the whole request before
        // anything is written.
        if (eq <= 0)
            return false;
        const QString key = part.left(eq).trimmed();
        const QString value = part.mid(eq + 1);
        // DSN names the data source and is not written as one of its attributes; a later DSN part
        // overrides an earlier one.
        if (key.compare(u"DSN", Qt::CaseInsensitive) == 0)
            dsn = value.trimmed();
        else
            pairs.append({keyFor(driver, key), value});
    }
    if (dsn.isEmpty())
        return false;
    // Codes 1 to 3 are the per-user requests and 4 to 6 the system ones, so ChangeSystem (5) works
    // in the system scope.
    const OdbcSetup::Scope scope = request <= clsOdbc::RemoveUser ? OdbcSetup::User : OdbcSetup::System;
    switch (request) {
    case clsOdbc::AddUser:
    case clsOdbc::AddSystem: {
        if (!OdbcSetup::driverInstalled(driver))
            return false;
        OdbcSetup::Attributes all;
        // For SQLite the add starts from the attributes OdbcSetup::sqliteAttributes gives for the
        // file named by Database (the DBQ key before keyFor); it refuses when no file is named.
        if (driver.startsWith(u"SQLite", Qt::CaseInsensitive)) {
            QString file;
            for (const auto &p : pairs)
                if (p.first == u"Database")
                    file = p.second;
            if (file.trimmed().isEmpty())
                return false;
            all = OdbcSetup::sqliteAttributes(file);
        }
        // Each given pair overwrites every default with the same key (ignoring case) and is
        // appended when none matches, so given values win over defaults.
        for (const auto &p : pairs) {
            bool replaced = false;
            for (auto &a : all)
                if (a.first.compare(p.first, Qt::CaseInsensitive) == 0) {
                    a.second = p.second;
                    replaced = true;
                }
            if (!replaced)
                all.append(p);
        }
        return OdbcSetup::writeDataSource(scope, dsn, driver, all);
    }
    case clsOdbc::ChangeUser:
    case clsOdbc::ChangeSystem:
        if (!OdbcSetup::dataSourceExists(scope, dsn))
            return false;
        // A change writes the pairs one at a time and stops at the first failure; pairs already
        // written stay written.
        for (const auto &p : pairs)
            if (!OdbcSetup::setAttribute(scope, dsn, p.first, p.second))
                return false;
        return true;
    case clsOdbc::RemoveUser:
    case clsOdbc::RemoveSystem:
        if (!OdbcSetup::dataSourceExists(scope, dsn))
            return false;
        return OdbcSetup::removeDataSource(scope, dsn);
    default: return false;
    }
}

} // namespace

QString clsOdbc::GetDriverName(int sDriver)
{
    switch (sDriver) {
    case 1: return OdbcSetup::sqliteDriverName();
    case 2: return QStringLiteral("PostgreSQL Unicode");
    default: return QString();
    }
}

QString clsOdbc::attributeText(const QList<QPair<QString, QString>> &pairs)
{
    QString out;
    for (const auto &p : pairs)
        out += p.first + u'=' + p.second + QChar(u'\0');
    return out;
}

QString clsOdbc::ExecuteDSN(int DSNType, int sDriver, const QString &sAttributes)
{
    // Codes outside 1..6 are refused before any driver or attribute is looked at.
    if (DSNType < AddUser || DSNType > RemoveSystem)
        return QStringLiteral("Invalid DSN type");
    QString driver;
    // Driver 0 means the name set with setODBC_DRIVER_NAME. Empty attribute text likewise falls
    // back to the text set with setODBC_ATTRIBUTES.
    if (sDriver != 0) {
        driver = GetDriverName(sDriver);
        if (driver.isEmpty())
            return QStringLiteral("Unknow Driver") + u'\n' + QStringLiteral("You need specific a correct driver");
    } else {
        if (m_driver.isEmpty())
            return QStringLiteral("You need first initialize ODBC_DRIVER_NAME");
        driver = m_driver;
    }
    QString attributes = sAttributes;
    if (attributes.isEmpty()) {
        if (m_attributes.isEmpty())
            return QStringLiteral("You need first initialize ODBC_ATTRIBUTES");
        attributes = m_attributes;
    }
    return configDataSource(DSNType, driver, attributes) ? QString() : kInvalidAttributes;
}

QString clsOdbc::ExecuteFileDSN(const QString &dsn_name, int sDriver, const QString &strAttr)
{
    const QByteArray file = dsn_name.toLocal8Bit();
    // DRIVER is written first, then each bar-separated key=value part; parts without '=' are
    // skipped, and an unknown driver number writes an empty DRIVER value.
    SQLWriteFileDSN(file.constData(), "ODBC", "DRIVER", GetDriverName(sDriver).toLocal8Bit().constData());
    for (const QString &part : strAttr.split(u'|', Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(u'=');
        if (eq < 0)
            continue;
        SQLWriteFileDSN(file.constData(), "ODBC", part.left(eq).toLocal8Bit().constData(),
                        part.mid(eq + 1).toLocal8Bit().constData());
    }
    return QString();
}

} // namespace lumerak
