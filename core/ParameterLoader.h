// Loads the global parameters (the numbered GlobalKons rows: tax accounts, the
// active period, the ledger switch, currency, costing method, language, tax
// modes), the special-price captions, the message texts of the language and the
// customer and product category lists into the shared state, at the start and
// again at each sign-in (Startup::readParameters).
//   if (!ParameterLoader::LoadGlobalKons(db, state)) return; // reported, the program ends
#pragma once

#include "core/AppState.h"
#include "core/Db.h"
#include "core/Prompter.h"

#include <QString>

namespace lumerak {

class ParameterLoader {
public:
    // Reads GlobalKons into the parameters and sets FolderReport. A missing row
    // takes its default; a row that cannot be read keeps the value held before.
    // False (after "Error on database connection ...") when the table cannot be
    // read at all; the caller then ends the program.
    static bool LoadGlobalKons(Db &db, AppState &state, Prompter &prompter = Prompter::get());
    // Captions of the five special-price kinds in the state's language.
    static void LoadOpsiHarga(AppState &state);
    // The message texts: Indonesian for exactly "ID", English otherwise.
    static void LoadPesan(AppState &state, const QString &bahasa);
    // "code | name" lists of the categories; on a failure the message is shown,
    // the list keeps what it held and false is returned (the program goes on).
    static bool LoadJenisCustomer(Db &db, AppState &state, Prompter &prompter = Prompter::get());
    static bool LoadJenisProduk(Db &db, AppState &state, Prompter &prompter = Prompter::get());

    // The same on the shared state and its connection.
    static bool LoadGlobalKons();
    static bool LoadJenisCustomer();
    static bool LoadJenisProduk();

    // An active period is "MMYYYY" with a month 01-12.
    static bool isPeriode(const QString &text);
    // The active period and its month and year into the state, as the books
    // hold it: at start, after a parameter save, a restore or a sign-in, and
    // when a unit finds that another workstation closed the month (ActivePeriod).
    static void setPeriodeAktif(AppState &state, const QString &periode);
    // A stored period into the state when it is a real MMYYYY period (else the
    // state keeps its own): what the books hold, as read at start or found
    // moved by a unit (ActivePeriod) or a refused closing.
    static void takePeriode(AppState &state, const QString &stored);
    // The report folder of a language: <program>/Report, or <program>/Report/ID for "ID".
    static QString folderReport(const QString &bahasa);
    // "Error on database connection " + line break + the error's text.
    static QString connectionErrorText(const QString &error);

private:
    static bool loadCategories(Db &db, AppState &state, Prompter &prompter, const QString &sql,
                               QStringList *list, qint16 *count);
    static void reportFailure(AppState &state, Prompter &prompter, const QString &error);
};

} // namespace lumerak
