// Every SQL value is bound, kept over the program's sources. A text that is
// SQL (adjacent literals joined into one) may be built of names and pieces
// (a table, a column, a clause with its own marks, a list of marks), never of
// a value: the walk fails where a value stands in it,
//   - an arg() filling a place a value takes: after a comparison (=, <>, <,
//     >, LIKE, BETWEEN), an operator (+, -, *, /, ||), THEN, ELSE, LIMIT or
//     OFFSET, inside quotes, or among the items of VALUES (...) or IN (...);
//     a %n that also names something elsewhere in the text is a name;
//   - a text ending in such a place joined with `+` to what is no literal
//     (a text, a number turned into one).
// What fills such a place and stays the program's own is passed: a literal,
// a choice between literals, a constant (kColumns, Db::x, X::sql()), a list
// of marks (marks, "?" joined). The rest is listed below by file and the
// code given, with the reason; an entry the walk no longer meets fails too.
#include "core/AppPaths.h"
#include "tests/support/SourceTexts.h"

#include <QDirIterator>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace lumerak;
using lumerak::test::codeOf;

namespace {

const QStringList kProgram{QStringLiteral("cash"),     QStringLiteral("core"),       QStringLiteral("documents"),
                           QStringLiteral("journals"), QStringLiteral("ledger"),     QStringLiteral("masterdata"),
                           QStringLiteral("purchasing"), QStringLiteral("report"),   QStringLiteral("sales"),
                           QStringLiteral("shell"),    QStringLiteral("plugins"),    QStringLiteral("tools")};

struct WrittenValue {
    int line = 0;
    QString given; // what is written into the text, as in the source
    QString sql;   // the text, shortened
};

bool isSql(const QString &text)
{
    static const QRegularExpression word(QStringLiteral(
        "(^|[\\s(,])(SELECT|INSERT INTO|UPDATE|DELETE FROM|WHERE|FROM|SET|VALUES|JOIN|ORDER BY|GROUP BY|HAVING|AND|OR|"
        "LIKE|IN|BETWEEN|IS NULL|LIMIT)(\\s|\\(|$)"));
    return word.match(text).hasMatch();
}

// Whether what stands before a place of `text` makes it a value's place.
bool valuePlace(const QString &text, qsizetype at)
{
    const QString before = text.left(at);
    static const QRegularExpression operatorBefore(QStringLiteral(
        "(=|<>|!=|<|>|'|\\bLIKE|\\bBETWEEN|\\bLIMIT|\\bOFFSET|\\+|-|\\*|/|\\|\\||\\bTHEN|\\bELSE|\\bWHEN)\\s*$"));
    if (operatorBefore.match(before).hasMatch())
        return true;
    // An item of VALUES (...) or IN (...): marks and places only since its '('.
    int depth = 0;
    for (qsizetype k = before.size() - 1; k >= 0; --k) {
        if (before[k] == u')') {
            ++depth;
        } else if (before[k] == u'(') {
            if (depth-- > 0)
                continue;
            static const QRegularExpression list(QStringLiteral("\\b(VALUES|IN)\\s*$"));
            static const QRegularExpression items(QStringLiteral("^[\\s,?%\\d]*$"));
            return list.match(before.left(k)).hasMatch() && items.match(before.mid(k + 1)).hasMatch();
        }
    }
    return false;
}

// The arguments of the call whose '(' stands at `open`, as spans of `code`.
QList<std::pair<int, int>> argumentSpans(const QString &code, int open, int *end)
{
    QList<std::pair<int, int>> out;
    int depth = 0;
    int from = open + 1;
    int i = open;
    for (; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u')' || c == u']' || c == u'}') {
            if (--depth == 0)
                break;
        } else if (c == u',' && depth == 1) {
            out.append({from, i});
            from = i + 1;
        }
    }
    if (i > from && !code.mid(from, i - from).trimmed().isEmpty())
        out.append({from, i});
    *end = i + 1;
    return out;
}

// What stays the program's own: a literal, a choice between literals, a
// constant, a list of marks.
bool programsOwn(const QString &given)
{
    const QString lit = QStringLiteral("(?:(?:QStringLiteral|QLatin1String|QLatin1StringView|QString|QLatin1Char)\\s*\\(\\s*"
                                       "(?:\"[^\"]*\"|'[^']*')\\s*\\)|\"[^\"]*\")");
    const QString constant = QStringLiteral("(?:(?:\\w+::)+\\w+(?:\\(\\s*\\))?|k[A-Z]\\w*|[A-Z][A-Z0-9_]+)");
    const QString one = QStringLiteral("(?:%1|%2|QLatin1String\\(\\s*%2\\s*\\))").arg(lit, constant);
    const QRegularExpression whole(QRegularExpression::anchoredPattern(one));
    const QRegularExpression choice(QRegularExpression::anchoredPattern(QStringLiteral("[^?]*\\?\\s*(%1)\\s*:\\s*(%1)").arg(one)));
    static const QRegularExpression marks(QStringLiteral("\\b\\w*[mM]arks\\b|\"\\?\""));
    const QString g = given.trimmed();
    return whole.match(g).hasMatch() || choice.match(g).hasMatch() ||
           (marks.match(g).hasMatch() && !g.contains(QLatin1String("QString::number")));
}

// The values one source writes into its SQL texts.
QList<WrittenValue> writtenValues(const QString &src)
{
    const QString code = codeOf(src);
    QList<WrittenValue> out;
    auto lineOf = [&](qsizetype at) { return int(QStringView(code).left(at).count(u'\n')) + 1; };
    // The literals, as spans between their quotes; adjacent ones (nothing but
    // space between) are one text.
    QList<QList<std::pair<int, int>>> texts;
    int open = -1;
    for (int i = 0; i < code.size(); ++i) {
        if (code[i] != u'"')
            continue;
        if (open < 0) {
            open = i;
            continue;
        }
        if (!texts.isEmpty() && code.mid(texts.last().last().second + 1, open - texts.last().last().second - 1).trimmed().isEmpty())
            texts.last().append({open, i});
        else
            texts.append({{open, i}});
        open = -1;
    }
    static const QRegularExpression wrapperOpen(QStringLiteral("(QStringLiteral|QLatin1String|QLatin1StringView|QString)\\s*\\(\\s*$"));
    static const QRegularExpression place(QStringLiteral("%(\\d+)"));
    for (const auto &parts : std::as_const(texts)) {
        QString text;
        for (const auto &[from, to] : parts)
            text += src.mid(from + 1, to - from - 1);
        if (!isSql(text))
            continue;
        const QString shown = text.simplified().left(100);
        const int first = parts.first().first;
        // After the text: its wrapper's ')' and the arg() calls.
        int at = parts.last().second + 1;
        while (at < code.size() && code[at].isSpace())
            ++at;
        if (at < code.size() && code[at] == u')' && wrapperOpen.match(code.left(first)).hasMatch())
            ++at;
        QStringList given;
        for (;;) {
            int p = at;
            while (p < code.size() && code[p].isSpace())
                ++p;
            if (!QStringView(code).mid(p).startsWith(QLatin1String(".arg")))
                break;
            int end = 0;
            for (const auto &[from, to] : argumentSpans(code, int(code.indexOf(u'(', p)), &end))
                given << src.mid(from, to - from).trimmed();
            at = end;
        }
        if (!given.isEmpty()) {
            QList<int> numbers;
            for (auto it = place.globalMatch(text); it.hasNext();) {
                const int n = it.next().captured(1).toInt();
                if (!numbers.contains(n))
                    numbers << n;
            }
            std::sort(numbers.begin(), numbers.end());
            for (int k = 0; k < numbers.size() && k < given.size(); ++k) {
                bool aValue = false, aName = false;
                const QRegularExpression thisPlace(QStringLiteral("%%1(?!\\d)").arg(numbers[k]));
                for (auto it = thisPlace.globalMatch(text); it.hasNext();)
                    (valuePlace(text, it.next().capturedStart()) ? aValue : aName) = true;
                if (aValue && !aName && !programsOwn(given[k]))
                    out.append({lineOf(first), given[k], shown});
            }
            continue;
        }
        // Joined with `+`: the text ending in a value's place, followed by
        // what is no literal (a text, a number turned into one).
        static const QRegularExpression joinedAfter(
            QStringLiteral("^\\s*\\+\\s*(?!QStringLiteral|QLatin1String|QLatin1Char|QString\\s*\\(|\")([^;\\n]*)"));
        const QRegularExpressionMatch next = joinedAfter.match(QStringView(code).mid(at));
        if (next.hasMatch() && valuePlace(text, text.size())) {
            const int from = int(at + next.capturedStart(1));
            const QString joined = next.captured(1).section(u'+', 0, 0).trimmed();
            if (!programsOwn(src.mid(from, joined.size())))
                out.append({lineOf(first), joined, shown});
        }
    }
    return out;
}

// A value the walk finds that is the program's own: a file, the code given,
// how many times, and why.
struct Exemption {
    const char *file;
    const char *given;
    int count;
    const char *reason;
};

const Exemption kExemptions[] = {
    {"core/Db.cpp", "windowLockWaitMs", 1, "SET takes no bound value; the window's lock wait is the program's constant"},
    {"core/Db.cpp", "heldRowTryMs", 1, "SET takes no bound value; a try of the long wait is the program's constant"},
    {"core/Numbering.cpp", "filter", 2, "a clause \" AND column = ?\" of its own, its value bound"},
    {"journals/JurnalBKK.cpp", "inList", 2, "JournalGroup::forEachList's \"?, ?, ...\", the numbers bound"},
    {"journals/JurnalBKM.cpp", "inList", 2, "JournalGroup::forEachList's \"?, ?, ...\", the numbers bound"},
    {"journals/SalesJournalLines.cpp", "inList", 1, "JournalGroup::forEachList's \"?, ?, ...\", the codes bound"},
    {"ledger/Akuntansi.cpp", "header", 1, "a CASE of the accounts' amounts, each amount and code bound"},
    {"ledger/Akuntansi.cpp", "profit", 1, "a CASE of the accounts' amounts, each amount and code bound"},
    {"ledger/PeriodClosing.cpp", "master", 1, "the master table's name, qualifying its key column"},
    {"ledger/PeriodClosing.cpp", "balance", 1, "the opening balance's expression over the tables' columns"},
    {"core/PagedQuery.cpp", "wanted", 1,
     "a page's size, a figure of the program (never typed), written so that the page read is planned for it"},
    {"documents/LookupPrefix.cpp", "qMax(", 2,
     "a look-up list's page size and place, figures of the program (never typed), written so that the read is "
     "planned for the page"},
    {"sales/TurnoverReports.cpp", "word(", 7, "the report's words for an order's stage, a choice between fixed texts"},
};

} // namespace

class TestBoundValues : public QObject {
    Q_OBJECT
private slots:
    // What the walk takes for a value written into SQL, and what it leaves.
    void findsWrittenValues_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("given"); // empty: nothing written
        const QString none;
        QTest::newRow("a code between quotes")
            << "db.exec(\"SELECT * FROM Produk WHERE KodeBrg = '\" + code + \"'\");" << "code";
        QTest::newRow("a number joined")
            << "db.exec(QStringLiteral(\"UPDATE Produk SET Harga = \") + QString::number(price) +\n"
               "        QStringLiteral(\" WHERE KodeBrg = ?\"), {code});"
            << "QString::number(price)";
        QTest::newRow("a date by arg()")
            << "db.query(QStringLiteral(\"SELECT NoInvoice FROM Invoice WHERE TglInvoice >= %1\").arg(day.toString()));"
            << "day.toString()";
        QTest::newRow("a text in quotes by arg()")
            << "db.query(QStringLiteral(\"SELECT 1 FROM Customer\"\n\" WHERE NamaCus LIKE '%1%'\").arg(typed));" << "typed";
        QTest::newRow("an item of VALUES") << "u.exec(QStringLiteral(\"INSERT INTO Bank (KodeBank, Saldo) VALUES (?, %1)\").arg(saldo));"
                                           << "saldo";
        QTest::newRow("a count after LIMIT")
            << "u.step(QStringLiteral(\"SELECT ID FROM Persediaan ORDER BY ID DESC LIMIT %1\").arg(rows.size()));"
            << "rows.size()";
        QTest::newRow("names by arg()")
            << "u.exec(QStringLiteral(\"DELETE FROM %1 WHERE %2 = ?\").arg(table, column), {code});" << none;
        QTest::newRow("a name also compared")
            << "u.exec(QStringLiteral(\"UPDATE %1 SET %2 = %2 WHERE %2 = ?\").arg(table, key), {number});" << none;
        QTest::newRow("marks in IN") << "u.step(QStringLiteral(\"SELECT ID FROM %1 WHERE ID IN (%2)\").arg(table, marks), ids);"
                                     << none;
        QTest::newRow("marks joined in VALUES")
            << "u.exec(QStringLiteral(\"INSERT INTO %1 VALUES (%2)\").arg(t, QStringList(n, QStringLiteral(\"?\")).join(u',')));"
            << none;
        QTest::newRow("a constant") << "db.exec(QStringLiteral(\"UPDATE Invoice SET PcsSisa = %1\").arg(InvoiceRemain::ofLines()));"
                                    << none;
        QTest::newRow("a choice of literals")
            << "u.exec(QStringLiteral(\"UPDATE SO SET CANCELED = %1 WHERE NoSO = ?\").arg(c ? \"TRUE\" : \"FALSE\"), {no});"
            << none;
        QTest::newRow("marks joined") << "db.query(QStringLiteral(\"SELECT 1 FROM Jurnal WHERE TipeNoBukti IN (\") + marks +\n"
                                         "         QStringLiteral(\")\"), values);"
                                      << none;
        QTest::newRow("a clause joined") << "const QString sql = QStringLiteral(\"SELECT * FROM Bank WHERE \") + where;" << none;
        QTest::newRow("a caption by arg()") << "label->setText(tr(\"%1 = %2\").arg(name, value));" << none;
        QTest::newRow("in a comment") << "// db.exec(\"SELECT * FROM Produk WHERE KodeBrg = '\" + code + \"'\");" << none;
    }
    void findsWrittenValues()
    {
        QFETCH(QString, code);
        QFETCH(QString, given);
        QStringList found;
        for (const WrittenValue &v : writtenValues(code))
            found << v.given;
        QCOMPARE(found, given.isEmpty() ? QStringList() : QStringList{given});
    }

    // No value is written into the program's SQL.
    void everyValueIsBound()
    {
        const QDir root = QFileInfo(AppPaths::sourceSqlDir()).dir();
        QStringList found;
        QHash<int, int> used;
        int files = 0;
        for (const QString &area : kProgram) {
            QDirIterator it(root.filePath(area), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                const QString name = root.relativeFilePath(path);
                QFile f(path);
                QVERIFY2(f.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(name));
                ++files;
                for (const WrittenValue &v : writtenValues(QString::fromUtf8(f.readAll()))) {
                    bool exempt = false;
                    for (int e = 0; e < int(std::size(kExemptions)); ++e)
                        if (name == QLatin1String(kExemptions[e].file) && v.given.startsWith(QLatin1String(kExemptions[e].given))) {
                            exempt = true;
                            ++used[e];
                        }
                    if (!exempt)
                        found << QStringLiteral("%1:%2: %3 written into %4").arg(name).arg(v.line).arg(v.given, v.sql);
                }
            }
        }
        QVERIFY2(files > 200, qPrintable(QString::number(files)));
        for (int e = 0; e < int(std::size(kExemptions)); ++e)
            if (used.value(e) != kExemptions[e].count)
                found << QStringLiteral("%1: the listed %2 stands there %3 times, listed for %4")
                             .arg(QLatin1String(kExemptions[e].file), QLatin1String(kExemptions[e].given))
                             .arg(used.value(e))
                             .arg(kExemptions[e].count);
        found.sort();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }
};

QTEST_MAIN(TestBoundValues)
#include "tst_boundvalues.moc"
