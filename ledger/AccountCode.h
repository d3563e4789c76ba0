// An account code of the chart: four digits whose first is the class (1 asset
// .. 8 other expenses); the first zero gives the level, a zero inside is fine
// ("4101" sits under "4100"). Header codes are found by zeroing from the right:
// "1111" sits under "1110", "1100", "1000", and postingHeaders moves each
// header once. Balance-sheet classes are 1 to 3; an account of class 4 and
// above is a profit account, whose postings also move the current-year profit
// rows. A journal that cannot post as it stands throws PostingRefused (a
// DbError): screens tell it as any failure, the batch run lists it as a
// refused document.
#pragma once

#include <QString>
#include <QStringList>

namespace lumerak {

class AccountCode {
public:
    // A well-formed code: four digits, the first 1 to 8. A zero inside is
    // fine ("4101" under "4100", "1201" under "1200"): the first zero gives
    // the level and the header walk (postingHeaders) names each header once.
    // "0100" and "9100" have no class.
    static bool isValid(const QString &code);

    // First character read as a number (0 when it is not a digit).
    static int accountClass(const QString &code);
    // 1 when the second character is "0" or a blank, else 2 when the third is,
    // else 3 when the fourth is, else 4: the first zero decides.
    static int level(const QString &code);

    // The three header codes (KodeAccInduk) in their fixed order: level 3
    // (first three + "0"), level 2 (first two + "00"), level 1 (first + "000").
    // For codes of level 3 or less some of them are the code itself.
    static QStringList headerCodes(const QString &code);
    // The header rows a line on this account moves: the header codes without
    // repeats and without the account's own code, in the same order.
    static QStringList postingHeaders(const QString &code);
    // The current-year profit rows: the distinct header codes of the profit
    // account, its own code included when it is one of them (level 3 or less).
    static QStringList profitRows(const QString &kodeAccLabaBerjalan);

    // Classes 4 to 8: income and expense accounts.
    static bool isProfitAccount(const QString &code);

    // Group columns of AccountTab: KelompokAcc, GolonganAcc, SubGolAcc.
    static QString kelompokAcc(const QString &code) { return code.left(1); }
    static QString golonganAcc(const QString &code) { return code.left(2); }
    static QString subGolAcc(const QString &code) { return code.left(3); }

    // Class tables (NamaKelasAkun, SaldoNormal, GrupLaporan) by class 1..8;
    // an empty text for any other class.
    static QString className(int accountClass);   // padded with blanks to 19
    static QString normalSide(int accountClass);  // "D" or "C"
    static QString reportGroup(int accountClass); // the Tipe text of AccountTab
};

} // namespace lumerak
