// TextLimit: a text box takes no more characters than the column it is
// stored in holds (its size read from the books), never keeps half of a
// character (the two halves of an emoji or another character beyond the basic
// plane stay together or go together), and refuses text with a NUL character
// in it (pasted from a binary source: the database would cut the text there
// without a word). fitToColumn for a stored text, fitToPick for a picked
// "code | name", fitNumber for an amount or quantity, fit(box, n) for a search
// value; every ChildScreen and report dialog runs keepAllWhole once shown, and
// tests/shell/tst_textboxes refuses any window with a box that has no limit.
//   TextLimit::fitToColumn(m_nama, db, "Company", "NamaPerusahaan");
//   TextLimit::fitToColumn(m_zip, db, "Company", "Zip", 5); // the screen's own, smaller limit
#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

namespace lumerak {

class Db;

class TextLimit {
public:
    // The characters a text column holds; 0 when unknown or without a limit.
    static int columnSize(Db &db, const QString &table, const QString &column);
    // Limits the box to the column's size (and to screenLimit when that is
    // smaller and above 0) and keeps its text whole (see above).
    static void fitToColumn(QLineEdit *box, Db &db, const QString &table, const QString &column, int screenLimit = 0);
    // Limits the box to `characters` and keeps its text whole.
    static void fit(QLineEdit *box, int characters);
    // An amount or quantity box: the largest number typed with its sign,
    // separators and blanks around it ("-999,999,999,999.99").
    static void fitNumber(QLineEdit *box) { fit(box, numberCharacters); }
    static constexpr int numberCharacters = 24;
    // A report's choice from a list ("code | name"): a code and a name.
    static constexpr int pickCharacters = 160;
    // A box that shows a picked row as "code | name": the two columns and the bar.
    static void fitToPick(QLineEdit *box, Db &db, const QString &table, const QString &codeColumn,
                          const QString &nameColumn);
    // Only keeps the box's text whole, without a limit of its own.
    static void keepWhole(QLineEdit *box);
    // keepWhole for every box the user keys text into inside a window
    // (date and number spin boxes, read-only boxes passed by).
    static void keepAllWhole(QWidget *window);
    // Whether a box is one the user keys text into (what keepAllWhole covers).
    static bool isTyped(const QLineEdit *box);

    // The text cut to at most `characters` UTF-16 units without splitting a pair.
    static QString cut(const QString &text, int characters);
    // The text without unpaired surrogate halves.
    static QString withoutHalves(const QString &text);
};

// The validator behind keepWhole: NUL refused, unpaired halves dropped; an
// earlier validator of the box is asked next.
class WholeTextValidator : public QValidator {
    Q_OBJECT
public:
    explicit WholeTextValidator(const QValidator *next, QObject *parent);
    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

private:
    const QValidator *m_next;
};

} // namespace lumerak
