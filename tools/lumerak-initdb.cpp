// lumerak-initdb: makes the books of a new installation. It creates an empty
// database, loads every table, the saved queries and the starting rows, adds
// the first administrator with every right, and writes the program's data
// source. It never overwrites a database. With --ledger the company keeps its
// general ledger in the books from the month given (MMYYYY) on; the chart of
// accounts is left empty for the user to enter.
//   lumerak-initdb --sqlite Data/LumerakAccounting.db --admin ADMIN
//   lumerak-initdb --sqlite Data/LumerakAccounting.db --admin ADMIN --ledger 032024
//   echo secret | lumerak-initdb --sqlite books.db --admin ADMIN --password-stdin
//   lumerak-initdb --dsn "Lumerak Accounting" --admin ADMIN   (an empty PostgreSQL database)
//   lumerak-initdb --sqlite Data/LumerakAccounting.db --first-start   (asks every question)
// The administrator's id and password must be texts the sign-in window takes;
// asked on the terminal, a refused one is asked again. A data source of that
// name that names other books or a server is kept unless the user says so.
// A PostgreSQL data source loaded with --dsn is given the connection's
// keep-alive settings when it has none (OdbcSetup::postgresLinkSettings).
#include "core/AppPaths.h"
#include "core/DatabaseInitialiser.h"
#include "core/FirstStart.h"
#include "core/OdbcSetup.h"
#include "core/SignInText.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <termios.h>
#include <unistd.h>

using namespace lumerak;

namespace {

// Reads one line from the terminal, with echo switched off when hidden;
// nullopt at the end of the input.
std::optional<QString> askLine(const QString &prompt, bool hidden)
{
    std::cerr << prompt.toStdString() << std::flush;
    termios old {};
    const bool tty = hidden && isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &old) == 0;
    if (tty) {
        termios quiet = old;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    const bool got = static_cast<bool>(std::getline(std::cin, line));
    if (tty) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
        std::cerr << '\n';
    }
    if (!got)
        return std::nullopt;
    return QString::fromStdString(line);
}

FirstStart::Terminal terminal()
{
    return {askLine, [](const QString &text) { std::cout << text.toStdString() << std::endl; }};
}

int fail(const QString &text)
{
    std::cerr << "lumerak-initdb: " << text.toStdString() << std::endl;
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumerak-initdb"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Creates the database of Lumerak Accounting."));
    parser.addHelpOption();
    const QCommandLineOption sqliteOpt(QStringLiteral("sqlite"), QStringLiteral("New SQLite database file to create."),
                                       QStringLiteral("file"));
    const QCommandLineOption dsnOpt(QStringLiteral("dsn"),
                                    QStringLiteral("Existing data source of an empty PostgreSQL database to load."),
                                    QStringLiteral("name"));
    const QCommandLineOption adminOpt(QStringLiteral("admin"), QStringLiteral("User id of the first administrator."),
                                      QStringLiteral("id"));
    const QCommandLineOption stdinOpt(QStringLiteral("password-stdin"),
                                      QStringLiteral("Read the administrator's password from standard input."));
    const QCommandLineOption sqlDirOpt(QStringLiteral("sql-dir"), QStringLiteral("Folder of the database scripts."),
                                       QStringLiteral("dir"));
    const QCommandLineOption dsnNameOpt(
        QStringLiteral("write-dsn"),
        QStringLiteral("Name of the data source to write for a new SQLite file (default \"Lumerak Accounting\")."),
        QStringLiteral("name"), QStringLiteral("Lumerak Accounting"));
    const QCommandLineOption noDsnOpt(QStringLiteral("no-dsn"),
                                      QStringLiteral("Do not write a data source for the new SQLite file."));
    const QCommandLineOption ledgerOpt(
        QStringLiteral("ledger"),
        QStringLiteral("Keep the general ledger in these books, the first open period being MMYYYY "
                       "(without it the ledger starts switched off)."),
        QStringLiteral("MMYYYY"));
    const QCommandLineOption firstStartOpt(
        QStringLiteral("first-start"),
        QStringLiteral("Ask on the terminal for the administrator, the ledger and the password (the first start)."));
    parser.addOptions({sqliteOpt, dsnOpt, adminOpt, stdinOpt, sqlDirOpt, dsnNameOpt, noDsnOpt, ledgerOpt, firstStartOpt});
    parser.process(app);

    const bool toSqlite = parser.isSet(sqliteOpt);
    const bool toDsn = parser.isSet(dsnOpt);
    if (toSqlite == toDsn)
        return fail(QStringLiteral("give either --sqlite FILE or --dsn NAME (see --help)."));
    FirstStart::Terminal term = terminal();
    const bool asking = parser.isSet(firstStartOpt);
    QString admin = parser.value(adminOpt).trimmed();
    if (admin.isEmpty() && !asking)
        return fail(QStringLiteral("give the first administrator's user id with --admin ID."));
    if (!admin.isEmpty() && !SignInText::fits(admin)) {
        if (!asking)
            return fail(SignInText::rule(QStringLiteral("The administrator's user id")));
        term.say(SignInText::rule(QStringLiteral("The administrator's user id")));
        admin.clear();
    }
    QString ledger = parser.value(ledgerOpt).trimmed();
    if (parser.isSet(ledgerOpt) && !DatabaseInitialiser::validLedgerPeriod(ledger))
        return fail(QStringLiteral("give the first open period of the ledger as MMYYYY, for example 012025."));
    const QString sqlDir = parser.isSet(sqlDirOpt) ? parser.value(sqlDirOpt) : AppPaths::sqlDir();

    if (admin.isEmpty()) {
        const auto asked = FirstStart::askAdministrator(term);
        if (!asked)
            return fail(QStringLiteral("no administrator was given; nothing was created."));
        admin = *asked;
    }
    if (asking && !parser.isSet(ledgerOpt)) {
        const auto asked = FirstStart::askLedger(term, QDate::currentDate());
        if (!asked)
            return fail(QStringLiteral("the input ended; nothing was created."));
        ledger = *asked;
    }

    QString password;
    if (parser.isSet(stdinOpt)) {
        std::string line;
        std::getline(std::cin, line);
        password = QString::fromStdString(line);
        if (!password.trimmed().isEmpty() && !SignInText::fits(password))
            return fail(SignInText::rule(QStringLiteral("The administrator's password")));
    } else {
        const auto asked = FirstStart::askPassword(term);
        if (!asked)
            return fail(QStringLiteral("no password was given; nothing was created."));
        password = *asked;
    }
    if (password.trimmed().isEmpty())
        return fail(QStringLiteral("the password is empty; nothing was created."));

    QString error;
    if (toSqlite) {
        const QString file = QFileInfo(parser.value(sqliteOpt)).absoluteFilePath();
        if (!DatabaseInitialiser::createSqliteDatabase(file, sqlDir, admin, password, &error, ledger))
            return fail(error);
        std::cout << "Created " << file.toStdString() << std::endl;
        if (!ledger.isEmpty())
            std::cout << "The general ledger is in use from period " << ledger.toStdString() << std::endl;
        if (!parser.isSet(noDsnOpt)) {
            const QString dsn = parser.value(dsnNameOpt);
            QString err;
            if (!FirstStart::writeDataSource(term, dsn, file, &err))
                return fail(QStringLiteral("the database was created, but the data source \"%1\" could not be "
                                           "written: %2").arg(dsn, err));
        }
    } else {
        const QString dsn = parser.value(dsnOpt);
        if (!DatabaseInitialiser::initialiseDataSource(dsn, sqlDir, admin, password, &error, ledger))
            return fail(error);
        std::cout << "Loaded the books into the data source \"" << dsn.toStdString() << "\"" << std::endl;
    }
    return 0;
}
