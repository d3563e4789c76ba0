// The cents rule, kept over the sources. The embedded engine's driver types a
// computed column by the first value it returns: a bare integer 0 there
// (`COALESCE(SUM(x), 0)`, `IFNULL(x, 0)`, `THEN 0`, `ELSE 0`, `0 AS x`) turns
// every later 66.67 of that column into 66, and only a reader whose own test
// happens to start at 0 would see it. Every SQL text of the program (its
// string literals, the adjacent ones joined into one text) and every
// statement of sql/views.sql is walked: a bare 0 of those shapes outside a
// CAST fails, unless the statement is listed below as one whose zero is no
// amount read back (a write into a typed column, a flag, a count, an order
// key), with the reason. An amount's zero is written 0.0, never listed.
#include "core/AppPaths.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

using namespace lumerak;

namespace {

struct SqlText {
    int line = 0;
    QString text;
};

// The string literals of a C++ source, adjacent ones (joined by nothing but
// spaces, comments, `+` and the QStringLiteral/QLatin1String wrappers) taken
// as one text. Comments and character literals are skipped.
QList<SqlText> literalTexts(const QString &src)
{
    static const QStringList wrappers{QStringLiteral("QStringLiteral"), QStringLiteral("QLatin1String"),
                                      QStringLiteral("QLatin1StringView"), QStringLiteral("QString"), QStringLiteral("u8"),
                                      QStringLiteral("u"), QStringLiteral("L")};
    QList<SqlText> out;
    bool joinable = false;
    int line = 1;
    const int n = int(src.size());
    int i = 0;
    auto skipQuoted = [&](QChar quote, QString *into) {
        ++i;
        while (i < n && src[i] != quote) {
            if (src[i] == u'\\' && i + 1 < n) {
                const QChar e = src[i + 1];
                if (into)
                    *into += e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e;
                i += 2;
                continue;
            }
            if (src[i] == u'\n')
                ++line;
            if (into)
                *into += src[i];
            ++i;
        }
        ++i;
    };
    while (i < n) {
        const QChar c = src[i];
        if (c == u'\n') {
            ++line;
            ++i;
        } else if (c == u'/' && i + 1 < n && src[i + 1] == u'/') {
            while (i < n && src[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && src[i + 1] == u'*') {
            const int end = int(src.indexOf(QLatin1String("*/"), i + 2));
            const int stop = end < 0 ? n : end + 2;
            line += int(QStringView(src).mid(i, stop - i).count(u'\n'));
            i = stop;
        } else if (c == u'\'') {
            skipQuoted(c, nullptr);
            joinable = false;
        } else if (c == u'"') {
            const int at = line;
            QString s;
            skipQuoted(c, &s);
            if (joinable && !out.isEmpty())
                out.last().text += s;
            else
                out.append({at, s});
            joinable = true;
        } else if (c.isLetterOrNumber() || c == u'_') {
            const int start = i;
            while (i < n && (src[i].isLetterOrNumber() || src[i] == u'_'))
                ++i;
            int next = i;
            while (next < n && src[next] == u' ')
                ++next;
            const bool wrapper = wrappers.contains(src.mid(start, i - start)) && next < n &&
                                 (src[next] == u'(' || src[next] == u'"');
            if (!wrapper)
                joinable = false;
        } else {
            if (!(c.isSpace() || c == u'+' || c == u'(' || c == u')'))
                joinable = false;
            ++i;
        }
    }
    return out;
}

// The statements of an SQL file, `--` comments left out, each with the line
// it starts on.
QList<SqlText> fileStatements(const QString &src)
{
    QList<SqlText> out;
    SqlText cur;
    int line = 0;
    for (const QString &raw : src.split(u'\n')) {
        ++line;
        const QString l = raw.left(int(raw.indexOf(QLatin1String("--"))));
        const QStringList parts = l.split(u';');
        for (int p = 0; p < parts.size(); ++p) {
            if (p > 0) {
                if (!cur.text.trimmed().isEmpty())
                    out.append(cur);
                cur = SqlText();
            }
            if (cur.text.trimmed().isEmpty() && !parts.at(p).trimmed().isEmpty())
                cur.line = line;
            cur.text += parts.at(p) + u' ';
        }
    }
    if (!cur.text.trimmed().isEmpty())
        out.append(cur);
    return out;
}

// The bare zeros of one SQL text that are read back as a value: each with the
// shape it takes. A zero inside a CAST(...) or a quoted SQL text is typed.
QStringList bareZeros(const QString &sql)
{
    const int n = int(sql.size());
    // For each character: inside a CAST's parentheses or an SQL quote?
    QList<bool> typed(n, false);
    struct Open {
        bool cast = false;
        bool coalesce = false;
        int lastComma = -1;
    };
    QList<Open> stack;
    QStringList found;
    int casts = 0;
    static const QRegularExpression callBefore(QStringLiteral("\\b(CAST|COALESCE|IFNULL)\\s*$"),
                                               QRegularExpression::CaseInsensitiveOption);
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'') {
            typed[i] = true;
            for (++i; i < n; ++i) {
                typed[i] = true;
                if (sql[i] == u'\'') {
                    if (i + 1 < n && sql[i + 1] == u'\'')
                        typed[++i] = true;
                    else
                        break;
                }
            }
            continue;
        }
        typed[i] = casts > 0;
        if (c == u'(') {
            const QRegularExpressionMatch m = callBefore.match(QStringView(sql).left(i).right(24));
            Open o;
            if (m.hasMatch()) {
                o.cast = m.captured(1).compare(QLatin1String("CAST"), Qt::CaseInsensitive) == 0;
                o.coalesce = !o.cast;
            }
            if (o.cast)
                ++casts;
            stack.append(o);
        } else if (c == u',' && !stack.isEmpty()) {
            stack.last().lastComma = i;
        } else if (c == u')' && !stack.isEmpty()) {
            const Open o = stack.takeLast();
            if (o.cast)
                --casts;
            if (o.coalesce && o.lastComma >= 0 && casts == 0 &&
                QStringView(sql).mid(o.lastComma + 1, i - o.lastComma - 1).trimmed() == u"0")
                found << QStringLiteral("COALESCE/IFNULL(..., 0)");
        }
    }
    static const QRegularExpression shapes(
        QStringLiteral("\\b(THEN|ELSE)\\s+0(?![\\w.])|(?<![\\w.])0\\s+AS\\s+\\w+"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = shapes.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (typed[m.capturedStart()])
            continue;
        found << (m.captured(1).isEmpty() ? QStringLiteral("0 AS column") : m.captured(1).toUpper() + QStringLiteral(" 0"));
    }
    return found;
}

// Statements whose bare zero is no amount read back, each keyed by its file
// and a text that names it, with the reason.
struct Exempt {
    const char *file;
    const char *text;
    const char *reason;
};
const Exempt exempt[] = {
    {"cash/OtherPaymentStore.cpp", "MAX(CASE WHEN DiJurnal THEN 1 ELSE 0 END)", "a flag: was the voucher posted"},
    {"ledger/Akuntansi.cpp", "CASE WHEN b.KodeAcc IS NULL THEN 0 ELSE 2 END", "a flag code: has the account a BB row, is it a bank's"},
    {"ledger/Akuntansi.cpp", "UPDATE BB SET SaldoAkhir = SaldoAkhir +", "a write into BB's typed column"},
    {"ledger/Akuntansi.cpp", " ELSE 0 END",
     "a write: the end of the CASE whose amounts the posting adds to BB.SaldoAkhir (applyPlan)"},
    {"ledger/PeriodClosing.cpp", "INSERT INTO BB (Bulan", "a write: the next period's BB rows"},
    {"ledger/PeriodClosing.cpp", "ELSE c.SaldoAkhir END, CASE WHEN c.KodeAcc IS NULL THEN 0",
     "a write: the same INSERT INTO BB, its second piece"},
    {"ledger/PeriodClosing.cpp", " THEN 0 ", "a write: the yearly closing's opening at nil inside the same INSERT INTO BB"},
    {"core/ColumnAdditions.h", "UPDATE %1 SET %2 = %2 + CASE", "a write: adds to a typed column"},
    {"masterdata/StockEffects.cpp", "HPPRata = CASE WHEN OnHand + CAST", "a write: the average cost of a receipt"},
    {"masterdata/StockEffects.cpp", ", HPPRata = CASE WHEN OnHand - CAST", "a write: the average cost of an issue"},
    {"masterdata/StockEffects.cpp", "CASE WHEN COALESCE(HargaJual, 0) = 0", "a write: a compared price, the zero never read"},
    {"masterdata/StockEffects.cpp", "UPDATE Produk SET QGudang = COALESCE(QGudang, 0)", "a write into Produk's typed column"},
    {"purchasing/PurchaseInvoiceStore.cpp", "UPDATE Supplier SET SaldoAkhir = COALESCE(SaldoAkhir, 0)",
     "a write into Supplier's typed column"},
    {"purchasing/PurchaseOrderStore.cpp", "UPDATE Produk SET HargaBeli", "a write: the product's buying price"},
    {"sales/DeliveryStore.cpp", "CASE WHEN COALESCE(Qty2, 0) = 0 THEN 1", "a comparison: the zero is compared, never read"},
    {"sales/SalesReportLists.cpp", "CASE WHEN NamaCus IS NULL THEN 0 ELSE 1 END", "an order key"},
    {"sales/SalesReportLists.cpp", "CASE WHEN Telp IS NULL THEN 0 ELSE 1 END", "an order key"},
    {"shell/UserStore.cpp", "ORDER BY CASE WHEN KodePerusahaan = ? THEN 0 ELSE 1 END", "an order key"},
};

} // namespace

class TestCentsRule : public QObject {
    Q_OBJECT
private slots:
    void findsBareZeros_data();
    void findsBareZeros();
    void joinsAdjacentLiterals();
    void everyReadTakesARealZero();
};

void TestCentsRule::findsBareZeros_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("found");
    const QStringList none;
    const QStringList coalesce{QStringLiteral("COALESCE/IFNULL(..., 0)")};
    QTest::newRow("COALESCE(SUM, 0)") << "SELECT COALESCE(SUM(Jumlah), 0) FROM BKK" << coalesce;
    QTest::newRow("IFNULL(x, 0)") << "SELECT ifnull(Saldo, 0) AS Saldo FROM Invoice" << coalesce;
    QTest::newRow("COALESCE(SUM, 0.0)") << "SELECT COALESCE(SUM(Jumlah), 0.0) FROM BKK" << none;
    QTest::newRow("in a cast") << "SELECT CAST(COALESCE(SUM(Jumlah), 0) AS DOUBLE PRECISION) FROM BKK" << none;
    QTest::newRow("a cast ends first")
        << "SELECT CAST(a AS VARCHAR), COALESCE(b, 0) - COALESCE(c, 0.0) AS Net FROM T" << coalesce;
    QTest::newRow("zero not the last") << "SELECT COALESCE(NULLIF(a, 0), b), COALESCE(f(x, 0), y) FROM T" << none;
    QTest::newRow("a quoted zero") << "SELECT COALESCE(Kode, '0'), 'ELSE 0' FROM T" << none;
    QTest::newRow("THEN 0") << "SELECT CASE WHEN DK = 'D' THEN 0 ELSE Jumlah END FROM Jurnal" << QStringList{"THEN 0"};
    QTest::newRow("ELSE 0") << "SELECT CASE WHEN DK = 'D' THEN Jumlah ELSE 0 END FROM Jurnal" << QStringList{"ELSE 0"};
    QTest::newRow("THEN 0.0, ELSE 10") << "SELECT CASE WHEN a THEN 0.0 ELSE 10 END, CASE WHEN b THEN 0.00 END" << none;
    QTest::newRow("CASE in a cast")
        << "SELECT CAST(CASE WHEN DK = 'D' THEN Jumlah ELSE 0 END AS DOUBLE PRECISION) AS Debit" << none;
    QTest::newRow("0 AS column") << "SELECT i.Total AS Debit, 0 AS Kredit FROM Invoice i" << QStringList{"0 AS column"};
    QTest::newRow("0.0 AS, 10 AS, CAST(0 AS)") << "SELECT 0.0 AS a, 10 AS b, CAST(0 AS DOUBLE PRECISION) AS c" << none;
    QTest::newRow("each one")
        << "SELECT COALESCE(a, 0), CASE WHEN b THEN 0 ELSE 0 END, 0 AS c"
        << QStringList{"COALESCE/IFNULL(..., 0)", "THEN 0", "ELSE 0", "0 AS column"};
}

void TestCentsRule::findsBareZeros()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, found);
    QCOMPARE(bareZeros(sql), found);
}

void TestCentsRule::joinsAdjacentLiterals()
{
    const QString src = QStringLiteral(
        "// CASE WHEN a THEN 0 END in a comment\n"
        "db.scalar(QStringLiteral(\"SELECT COALESCE(SUM(Jumlah), \"\n"
        "                         \"0) FROM BKK\") + QStringLiteral(\" WHERE a = ?\"), {QStringLiteral(\"x\")});\n"
        "const QChar q = u'\"'; /* \"ELSE 0\" */ s = QStringLiteral(\"a\") + where + QStringLiteral(\"b\\\"c\");\n");
    const QList<SqlText> texts = literalTexts(src);
    QCOMPARE(texts.size(), 4);
    QCOMPARE(texts.at(0).line, 2);
    QCOMPARE(texts.at(0).text, QStringLiteral("SELECT COALESCE(SUM(Jumlah), 0) FROM BKK WHERE a = ?"));
    QCOMPARE(texts.at(1).text, QStringLiteral("x"));
    QCOMPARE(texts.at(2).text, QStringLiteral("a"));
    QCOMPARE(texts.at(3).text, QStringLiteral("b\"c"));
    QCOMPARE(texts.at(3).line, 4);

    const QList<SqlText> statements =
        fileStatements(QStringLiteral("-- ELSE 0 in a comment\nCREATE VIEW A AS\nSELECT 0 AS x; CREATE VIEW B AS SELECT\n1 AS y;\n"));
    QCOMPARE(statements.size(), 2);
    QCOMPARE(statements.at(0).line, 2);
    QCOMPARE(bareZeros(statements.at(0).text), QStringList{"0 AS column"});
    QCOMPARE(statements.at(1).line, 3);
    QCOMPARE(bareZeros(statements.at(1).text), QStringList());
}

void TestCentsRule::everyReadTakesARealZero()
{
    const QDir root = QFileInfo(AppPaths::sourceSqlDir()).dir();
    QStringList found;
    QList<int> used(std::size(exempt), 0);
    int files = 0;
    auto judge = [&](const QString &name, const QList<SqlText> &texts) {
        for (const SqlText &t : texts) {
            const QStringList zeros = bareZeros(t.text);
            if (zeros.isEmpty())
                continue;
            bool listed = false;
            for (size_t e = 0; e < std::size(exempt); ++e) {
                if (name == QLatin1String(exempt[e].file) && t.text.contains(QLatin1String(exempt[e].text))) {
                    ++used[e];
                    listed = true;
                    break;
                }
            }
            if (!listed)
                found << QStringLiteral("%1:%2: %3 in: %4")
                             .arg(name)
                             .arg(t.line)
                             .arg(zeros.join(QLatin1String(", ")), t.text.simplified().left(200));
        }
    };
    for (const char *area : {"cash", "core", "documents", "journals", "ledger", "masterdata", "purchasing", "report",
                             "sales", "shell", "plugins", "tools"}) {
        QDirIterator it(root.filePath(QLatin1String(area)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
            ++files;
            judge(root.relativeFilePath(path), literalTexts(QString::fromUtf8(f.readAll())));
        }
    }
    QFile views(root.filePath(QStringLiteral("sql/views.sql")));
    QVERIFY(views.open(QIODevice::ReadOnly | QIODevice::Text));
    const QList<SqlText> statements = fileStatements(QString::fromUtf8(views.readAll()));
    QVERIFY(statements.size() > 20);
    judge(QStringLiteral("sql/views.sql"), statements);
    QVERIFY(files > 100);
    for (size_t e = 0; e < std::size(exempt); ++e) {
        if (!used[e])
            found << QStringLiteral("%1: the listed statement \"%2\" is no longer found: take it off the list")
                         .arg(QLatin1String(exempt[e].file), QLatin1String(exempt[e].text));
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

QTEST_MAIN(TestCentsRule)
#include "tst_centsrule.moc"
