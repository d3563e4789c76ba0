// What happens when the program starts, before the sign-in panel: refuse a
// second running copy, give the shared state its starting values, reach the
// books through the data source, take the report-header lines from the
// company, load the parameters, messages and constant tables. The program's
// main() decides whether to go on or end. What it reads from the books is read
// again, the same way and from the same starting values, at each sign-in
// (readAtSignIn), so a parameter saved on another workstation is in force from
// the next sign-in on, and a sign-in holds what a restart would. The data
// source is repaired once, and only when it is missing or names the embedded
// driver; a server that cannot be reached gets one box naming the data source
// (serverUnreachableText) with Retry and Quit, the data source unchanged. Missing embedded books get
// "Database file doesn't exist!" and how to make them (lumerak-initdb).
//   Startup startup(programDir);
//   if (!startup.run(hooks)) return 1;   // the reason was shown to the user
#pragma once

#include "core/AppState.h"
#include "core/Prompter.h"

#include <QLocale>
#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>

namespace lumerak {

class Startup {
public:
    enum Outcome {
        Ready,                // the main window may be shown
        AlreadyRunning,       // another copy holds the program; nothing was touched
        DatabaseUnreachable,  // the books could not be opened, even after repairing the data source
        ParametersUnreadable, // the global parameters could not be read
    };

    // What run() ends with; true only when the main window may be shown.
    struct Result {
        Outcome outcome = Ready;
        explicit operator bool() const { return outcome == Ready; }
        bool operator==(Outcome o) const { return outcome == o; }
    };

    struct Hooks {
        std::function<void()> showSplash;  // drawn before the long loading steps
        std::function<void()> closeSplash; // after the lists are loaded
        // Re-creates the data source after the first connection failed; a thrown
        // std::exception is reported like a failed second connection. Empty = RepairDSN.
        std::function<void()> repairDataSource;
    };

    // programDir empty = beside the executable.
    explicit Startup(const QString &programDir = QString(), AppState &state = AppState::instance(),
                     Prompter &prompter = Prompter::get());
    ~Startup(); // gives up the single-copy lock

    Result run(const Hooks &hooks = Hooks{});

    // The locale whose short-date layout gives FormatTanggal (the user's by default).
    void setLocale(const QLocale &locale) { m_locale = locale; }

    // "[Lumerak Accounting] has been active in your computer..."
    static QString alreadyActiveText();
    // The books' server named by the data source cannot be reached (first line of the box).
    QString serverUnreachableText(const QString &dsnName) const;
    // Where the single-copy lock of a program folder lives.
    static QString lockFilePath(const QString &programDir);

    // What the start reads from the books, in the start's order: the company's
    // report-header lines (readCompanyHeader), then the parameters with what
    // goes with them (readParameters). A sign-in reads it through
    // readAtSignIn before it takes the branch's header lines. False, after "Error on database connection ...",
    // when the company or the parameters cannot be read; the state keeps what
    // it held of what was not read.
    static bool readFromBooks(Db &db, AppState &state, Prompter &prompter);
    // A sign-in's reading: readFromBooks from a fresh start's values
    // (AppState::startAfresh), so what the books cannot give is what a restart
    // has; when the books cannot be read the state goes back to what it held
    // of them, without the staff name.
    static bool readAtSignIn(Db &db, AppState &state, Prompter &prompter);
    // The first Company row into the header lines; no row leaves them as they are.
    static bool readCompanyHeader(Db &db, AppState &state, Prompter &prompter);
    // The global parameters, the price options and messages in the language
    // read, the ledger's fixed lists when the ledger is in use, the payment
    // methods and the category lists.
    // False when the parameters cannot be read.
    static bool readParameters(Db &db, AppState &state, Prompter &prompter);

private:
    bool takeSingleCopyLock();
    std::unique_ptr<Db> connect(const Hooks &hooks);

    QString m_programDir;
    AppState &m_state;
    Prompter &m_prompter;
    QLocale m_locale;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace lumerak
