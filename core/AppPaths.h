// Where the program finds its folders: Data, Report (with ID), Help, icons and
// the database scripts. By default they sit beside the program; tests point the
// program folder at a temporary one.
#pragma once

#include <QString>

namespace lumerak {

class AppPaths {
public:
    static QString programDir();
    static void setProgramDir(const QString &dir); // empty = beside the executable
    static QString dataDir();       // programDir/Data
    static QString databaseFile();  // programDir/Data/LumerakAccounting.db
    static QString reportRoot();    // programDir/Report
    static QString helpDir();       // programDir/Help (the shipped pages when it has none)
    static QString iconsDir();      // programDir/icons
    // The schema, view and seed scripts: programDir/sql when present, else the source tree's.
    static QString sqlDir();
    // The report templates shipped with the sources, used when programDir has no Report folder.
    static QString sourceReportRoot();
    // The sql folder of the source tree (the fallback of sqlDir).
    static QString sourceSqlDir();
};

} // namespace lumerak
