/*
 * Keeps line edits within what their stored column holds and free of split surrogate pairs and NUL
 * characters. columnSize reads a text column's declared length from the database and caches it.
 * The fit functions turn that length into the box's maximum length and install a
 * WholeTextValidator, which chains to whatever validator the box had before.
 */
#include "TextLimit.h"

#include "Db.h"

#include <QHash>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QRegularExpression>

namespace lumerak {

int TextLimit::columnSize(Db &db, const QString &table, const QString &column)
{
    // The program's schema is the same in every set of books: read each column once.
    static QHash<QString, int> known;
    // Keyed by engine and the upper-cased table and column, so "Company"/"zip" and "COMPANY"/"Zip"
    // share one entry.
    const QString key = QString::number(int(db.engine())) + u'.' + table.toUpper() + u'.' + column.toUpper();
    if (auto it = known.constFind(key); it != known.cend())
        return *it;
    int size = 0;
    try {
        if (db.isPostgres()) {
            size = db.scalar(QStringLiteral("SELECT character_maximum_length FROM information_schema.columns "
                                            "WHERE table_schema = current_schema() AND LOWER(table_name) = LOWER(?) "
                                            "AND LOWER(column_name) = LOWER(?)"),
                             {table, column})
                       .toInt();
        } else {
            const QString type = Db::toText(db.scalar(
                QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE UPPER(name) = UPPER(?)"), {table, column}));
            // Only character types carry a size: "VARCHAR(50)" gives 50, "CHARACTER VARYING (30)"
            // gives 30, and "TEXT" matches nothing and stays 0.
            static const QRegularExpression re(QStringLiteral("^\\s*(?:VAR)?CHAR(?:ACTER)?(?:\\s+VARYING)?\\s*\\(\\s*(\\d+)\\s*\\)"),
                                               QRegularExpression::CaseInsensitiveOption);
            const auto m = re.match(type);
            if (m.hasMatch())
                size = m.captured(1).toInt();
        }
    } catch (const DbError &) {
        return 0; // unknown now; asked again next time
    }
    // A size of 0 is cached as well; only a failed query is asked again.
    known.insert(key, size);
    return size;
}

void TextLimit::fitToColumn(QLineEdit *box, Db &db, const QString &table, const QString &column, int screenLimit)
{
    int limit = columnSize(db, table, column);
    // The smaller positive limit wins: column 10 and screen 5 give 5. When both are 0 the box only
    // gets the validator.
    if (screenLimit > 0 && (limit <= 0 || screenLimit < limit))
        limit = screenLimit;
    if (limit > 0)
        fit(box, limit);
    else
        keepWhole(box);
}

void TextLimit::fitToPick(QLineEdit *box, Db &db, const QString &table, const QString &codeColumn,
                          const QString &nameColumn)
{
    const int code = columnSize(db, table, codeColumn);
    const int name = columnSize(db, table, nameColumn);
    // Unknown sizes count as 50 for the code and 100 for the name, and 3 covers " | ": code 20
    // with an unknown name gives 123.
    fit(box, (code > 0 ? code : 50) + 3 + (name > 0 ? name : 100));
}

void TextLimit::fit(QLineEdit *box, int characters)
{
    box->setMaxLength(characters);
    keepWhole(box);
}

void TextLimit::keepWhole(QLineEdit *box)
{
    // A box is wrapped only once, so keepAllWhole can run over boxes already fitted.
    if (qobject_cast<const WholeTextValidator *>(box->validator()))
        return;
    box->setValidator(new WholeTextValidator(box->validator(), box));
}

bool TextLimit::isTyped(const QLineEdit *box)
{
    // The line edit inside a date or number spin box has the spin box as parent and is passed by.
    return !box->isReadOnly() && !qobject_cast<const QAbstractSpinBox *>(box->parentWidget());
}

void TextLimit::keepAllWhole(QWidget *window)
{
    for (QLineEdit *box : window->findChildren<QLineEdit *>())
        if (isTyped(box))
            keepWhole(box);
}

QString TextLimit::cut(const QString &text, int characters)
{
    if (characters < 0 || text.size() <= characters)
        return text;
    int n = characters;
    // Never end on the first half of a pair.
    if (n > 0 && text.at(n - 1).isHighSurrogate() && text.at(n).isLowSurrogate())
        --n;
    return text.left(n);
}

QString TextLimit::withoutHalves(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                out += c;
                out += text.at(++i);
            }
        } else if (!c.isLowSurrogate()) {
            out += c;
        }
    }
    return out;
}

WholeTextValidator::WholeTextValidator(const QValidator *next, QObject *parent) : QValidator(parent), m_next(next) {}

QValidator::State WholeTextValidator::validate(QString &input, int &pos) const
{
    if (input.contains(QChar(0)))
        return Invalid; // the edit is undone: the box keeps what it had
    const QString whole = TextLimit::withoutHalves(input);
    if (whole.size() != input.size()) {
        // The box's limit cut a pair in two: the half goes, and the cursor with it.
        pos -= int(input.size() - whole.size());
        if (pos < 0)
            pos = 0;
        if (pos > whole.size())
            pos = int(whole.size());
        input = whole;
    }
    // With no earlier validator, the cleaned text is accepted.
    return m_next ? m_next->validate(input, pos) : Acceptable;
}

void WholeTextValidator::fixup(QString &input) const
{
    if (m_next)
        m_next->fixup(input);
}

} // namespace lumerak
