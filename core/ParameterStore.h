// The numbered global parameters (GlobalKons): posting accounts, the active
// period, switches, currency, costing method, language, tax modes. Only existing
// rows are edited; each row's number decides how its value is shown and stored:
//   03 -> account "1101 | Kas" stored as "1101"; 11 -> "Yes" stored as '1';
//   16 -> "2 - FIFO" stored as '2'; 10 -> "012025" (MMYYYY); 23 -> "11" (a figure).
// A text that is none of the row's choices, or no plain figure, is refused.
#pragma once

#include "UnitOfWork.h"

#include <optional>

namespace lumerak {

class ParameterStore {
public:
    enum Kind { Account, Period, Switch, CostingMethod, Language, TaxMode, Figure, FreeValue };
    struct Row {
        QString noUrut, keterangan, kode;
    };

    explicit ParameterStore(Db &db) : m_db(db) {}

    QList<Row> all();
    std::optional<Row> find(const QString &noUrut); // exact text: "3" does not find "03"
    // The detail accounts offered for account rows: "code | name".
    QStringList accountChoices();
    // "code | name" for a code in the chart, else the text unchanged.
    QString describeAccount(const QString &text);

    static Kind kindOf(const QString &noUrut);
    static QStringList choices(Kind kind);
    // What the value box shows for a stored value.
    static QString shownValue(Kind kind, const QString &stored);
    // What the value box turns a typed text into when it is left: a choice
    // written as the list writes it; any other text stays as typed.
    static QString normalise(Kind kind, const QString &typed);
    // The stored code of a typed choice of a switch ("Yes"/"1" -> "1",
    // "No"/"0" -> "0", any case) or of a costing or tax row ("1", "2", or the
    // digit with its own word: "2 - FIFO"); none for any other text.
    static std::optional<QString> choiceCode(Kind kind, const QString &typed);
    // The refusal of a text that is none of the row's two choices, naming them.
    static QString choiceRule(Kind kind, bool indonesian);
    // A period is MMYYYY with month 01-12 and a four-digit year.
    static bool validPeriod(const QString &period);

    // Saves one row; false with *message for bad input (nothing written) or
    // with an empty message when the user gave the save up. A switch, costing
    // or tax row takes only one of its choices (choiceRule names them); the
    // member discount, express surcharge and tax percent (Figure) a plain
    // number not below 0 (TypedNumber's rule, refused with PesanNumerik); the
    // active period a real MMYYYY.
    bool save(const QString &noUrut, const QString &keterangan, const QString &value, QString *message);

private:
    Db &m_db;
};

} // namespace lumerak
