// FirstStart: the questions the first start of a new installation asks on
// the terminal (lumerak-initdb --first-start, which scripts/run.sh runs when
// the embedded books are missing), and where the books' data source goes.
//  - the administrator's user id and password: asked again until the sign-in
//    window's boxes would take them (SignInText), the password twice;
//  - whether the company keeps its general ledger here, and from which month;
//  - the data source: a "Lumerak Accounting" that already names other books
//    or a database server is told and kept unless the user says otherwise;
//    keeping the system one writes the per-user one for the new books.
// A Terminal is two callables, so tests script the answers.
//   FirstStart::Terminal t{ask, say};
//   const auto answers = FirstStart::ask(t, QDate::currentDate());
#pragma once

#include "core/OdbcSetup.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace lumerak {

class FirstStart {
public:
    struct Terminal {
        // The line typed after the prompt (hidden: without echo); nullopt when the input ended.
        std::function<std::optional<QString>(const QString &prompt, bool hidden)> ask;
        std::function<void(const QString &text)> say;
    };
    struct Answers {
        QString admin;
        QString password;
        QString ledgerPeriod; // MMYYYY, empty: the ledger stays off
    };

    // Every question in turn; nullopt when the input ended before the answers were complete.
    static std::optional<Answers> ask(Terminal &t, const QDate &today);
    static std::optional<QString> askAdministrator(Terminal &t);
    static std::optional<QString> askPassword(Terminal &t);
    // "" for no ledger, else the first open period.
    static std::optional<QString> askLedger(Terminal &t, const QDate &today);

    // Where the data source of the new books goes.
    struct DataSourcePlan {
        bool write = true;
        OdbcSetup::Scope scope = OdbcSetup::System;
    };
    // An existing data source of that name is looked at, the per-user one
    // first: one that names other books (another database file) or a server
    // is told, and changed only when the user answers yes (the default is
    // no). Keeping a system one writes the per-user one; keeping a per-user
    // one writes nothing. Otherwise the system one, or the per-user one when
    // the system file cannot be written.
    static DataSourcePlan planDataSource(Terminal &t, const QString &dsn, const QString &databaseFile);
    // Writes the data source as planned; the line to show, or *error.
    static bool writeDataSource(Terminal &t, const QString &dsn, const QString &databaseFile, QString *error);

    // Whether the existing data source of a scope names these books (empty when none exists).
    static QString otherBooks(OdbcSetup::Scope scope, const QString &dsn, const QString &databaseFile);
};

} // namespace lumerak
