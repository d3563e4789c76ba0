// The cents rule, kept over the sources. The embedded engine's driver types a
// computed column by the first value it returns: a bare integer 0 there
// (`COALESCE(SUM(x), 0)`, `IFNULL(x, 0)`, `THEN 0`, `ELSE 0`, `0 AS x`) turns
// every later 66.67 of that column into 66, and only a reader whose own test
// happens to start at 0 would see it. Every SQL text of the program (its
// string literals, the adjacent ones joined into one text) and every
// statement of sql/views.sql is walked: a bare 0 of those shapes outside a
// CAST fails, unless the statement is listed below, by its verb and table or
// as a piece by its whole text, as one whose zero is no amount read back (a
// write into a typed column, a flag, a count, an order key), with the reason;
// an entry that names two statements fails too. An amount's zero is written
// 0.0, never listed.
#include "core/AppPaths.h"
#include "tests/support/SourceTexts.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

using namespace lumerak;
using lumerak::test::literalTexts;
using lumerak::test::SqlText;
using lumerak::test::statementOf;

namespace {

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

// A statement whose bare zero is no amount read back (a write into a typed
// column, a flag, a count, an order key), with the reason. It names its one
// statement: by its verb and table (`statement`, as statementOf gives it)
// and, where the file holds more than one of those with a bare zero, a text
// that statement holds; a piece of a statement built in parts, which has no
// verb of its own, by its whole text (`statement` empty). An entry that
// matches two statements fails the walk, so a new statement with a bare zero
// is never let through by another's entry.
struct Exempt {
    const char *file;
    const char *statement;
    const char *text;
    const char *reason;
};
const Exempt exempt[] = {
    {"cash/OtherPaymentStore.cpp", "SELECT FROM BKK", "MAX(CASE WHEN DiJurnal THEN 1 ELSE 0 END)",
     "a flag: was the voucher posted"},
    {"ledger/Akuntansi.cpp", "SELECT FROM Jurnal", "CASE WHEN b.KodeAcc IS NULL THEN 0 ELSE 2 END",
     "a flag code: has the account a BB row, is it a bank's"},
    {"ledger/Akuntansi.cpp", "UPDATE BB", "SET SaldoAkhir = SaldoAkhir +", "a write into BB's typed column"},
    {"ledger/Akuntansi.cpp", "", "ELSE 0 END",
     "a write: the end of the CASE whose amounts the posting adds to BB.SaldoAkhir (applyPlan)"},
    {"ledger/PeriodClosing.cpp", "INSERT INTO BB", "", "a write: the next period's BB rows"},
    {"ledger/PeriodClosing.cpp", "", "ELSE c.SaldoAkhir END, CASE WHEN c.KodeAcc IS NULL THEN 0",
     "a write: the same INSERT INTO BB, its second piece"},
    {"ledger/PeriodClosing.cpp", "", "THEN 0", "a write: the yearly closing's opening at nil inside the same INSERT INTO BB"},
    {"core/BalanceWriteTable.cpp", "INSERT INTO BB", "WHEN SUBSTR(a.KodeAcc, 1, 1) IN",
     "the closing's write as its shape, compared with what runs, never run"},
    {"core/BalanceWriteTable.cpp", "INSERT INTO BB", "WHEN a.KodeAcc IN (?) THEN c.SaldoAwal",
     "the closing's write as its shape, compared with what runs, never run"},
    {"core/BalanceWriteTable.cpp", "UPDATE Produk", "SET HPPRata = CASE WHEN OnHand +",
     "a receipt's write as its shape, compared with what runs, never run"},
    {"core/BalanceWriteTable.cpp", "UPDATE Produk", "HPPRata = CASE WHEN OnHand - CAST",
     "an issue's write as its shape, compared with what runs, never run"},
    {"core/ColumnAdditions.h", "UPDATE %1", "", "a write: adds to a typed column"},
    {"masterdata/StockEffects.cpp", "",
     "HPPRata = CASE WHEN OnHand + CAST(? AS DOUBLE PRECISION) > 0 THEN (COALESCE(HPPRata, 0) * OnHand + CAST(? AS "
     "DOUBLE PRECISION)) / (OnHand + CAST(? AS DOUBLE PRECISION)) ELSE 0 END",
     "a write: the average cost of a receipt"},
    {"masterdata/StockEffects.cpp", "",
     ", HPPRata = CASE WHEN OnHand - CAST(? AS DOUBLE PRECISION) > 0 AND COALESCE(HPPRata, 0) * OnHand - CAST(? AS "
     "DOUBLE PRECISION) > 0 THEN (COALESCE(HPPRata, 0) * OnHand - CAST(? AS DOUBLE PRECISION)) / (OnHand - CAST(? AS "
     "DOUBLE PRECISION)) ELSE 0 END",
     "a write: the average cost of an issue"},
    {"masterdata/StockEffects.cpp", "",
     "CASE WHEN COALESCE(HargaJual, 0) = 0 THEN (%1) * (CASE WHEN TRIM(COALESCE(SatuanJual, '')) = '' OR "
     "COALESCE(PecahanJual, 0) = 0 THEN 1 ELSE PecahanJual END) ELSE HargaJual END",
     "a write: a compared price, the zero never read"},
    {"masterdata/StockEffects.cpp", "UPDATE Produk", "SET QGudang = COALESCE(QGudang, 0)",
     "a write into Produk's typed column"},
    {"purchasing/PurchaseInvoiceStore.cpp", "UPDATE Supplier", "SET SaldoAkhir = COALESCE(SaldoAkhir, 0)",
     "a write into Supplier's typed column"},
    {"purchasing/PurchaseOrderStore.cpp", "UPDATE Produk", "HargaBeli", "a write: the product's buying price"},
    {"sales/DeliveryStore.cpp", "SELECT FROM InvoiceDetail", "CASE WHEN COALESCE(Qty2, 0) = 0 THEN 1",
     "a comparison: the zero is compared, never read"},
    {"sales/SalesReportLists.cpp", "", "CASE WHEN NamaCus IS NULL THEN 0 ELSE 1 END, NamaCus, KodeCus", "an order key"},
    {"sales/SalesReportLists.cpp", "", "CASE WHEN Telp IS NULL THEN 0 ELSE 1 END, Telp, KodeCus", "an order key"},
    {"shell/UserStore.cpp", "SELECT FROM Cabang", "ORDER BY CASE WHEN KodePerusahaan = ? THEN 0 ELSE 1 END",
     "an order key"},
};

// Does the entry name this text?
bool names(const Exempt &e, const QString &text)
{
    if (!*e.statement)
        return text.simplified() == QLatin1String(e.text);
    return statementOf(text) == QLatin1String(e.statement) && text.simplified().contains(QLatin1String(e.text));
}

// What the walk finds in the texts of each file (file -> texts): a bare zero
// in a statement no entry names, an entry naming more than one statement or
// none, an entry naming a piece that has a verb of its own.
QStringList judge(const QList<Exempt> &entries, const QList<std::pair<QString, QList<SqlText>>> &files)
{
    QStringList found;
    QList<QStringList> matched(entries.size());
    for (const auto &[name, texts] : files) {
        for (const SqlText &t : texts) {
            const QStringList zeros = bareZeros(t.text);
            if (zeros.isEmpty())
                continue;
            bool listed = false;
            for (qsizetype e = 0; e < entries.size(); ++e) {
                if (name == QLatin1String(entries.at(e).file) && names(entries.at(e), t.text)) {
                    matched[e] << QStringLiteral("%1:%2").arg(name).arg(t.line);
                    listed = true;
                }
            }
            if (!listed)
                found << QStringLiteral("%1:%2: %3 in: %4")
                             .arg(name)
                             .arg(t.line)
                             .arg(zeros.join(QLatin1String(", ")), t.text.simplified().left(200));
        }
    }
    for (qsizetype e = 0; e < entries.size(); ++e) {
        const Exempt &x = entries.at(e);
        const QString entry = QStringLiteral("%1: the listed statement \"%2%3%4\"")
                                  .arg(QLatin1String(x.file), QLatin1String(x.statement),
                                       *x.statement && *x.text ? QStringLiteral(" ... ") : QString(), QLatin1String(x.text));
        if (matched.at(e).isEmpty())
            found << entry + QStringLiteral(" is no longer found: take it off the list");
        else if (matched.at(e).size() > 1)
            found << entry + QStringLiteral(" names %1 statements (%2): name its one statement")
                                 .arg(matched.at(e).size())
                                 .arg(matched.at(e).join(QLatin1String(", ")));
        if (!*x.statement && !statementOf(QLatin1String(x.text)).isEmpty())
            found << entry + QStringLiteral(" is a whole statement: name it by its verb and table");
    }
    return found;
}

} // namespace

class TestCentsRule : public QObject {
    Q_OBJECT
private slots:
    void findsBareZeros_data();
    void findsBareZeros();
    void joinsAdjacentLiterals();
    void namesTheStatement_data();
    void namesTheStatement();
    void anEntryNamesOneStatement_data();
    void anEntryNamesOneStatement();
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

    // A call's argument is a text of its own, as is what follows the call.
    const QList<SqlText> pieces = literalTexts(QStringLiteral(
        "x = QStringLiteral(\"WHEN \") + test(QStringLiteral(\"a.KodeAcc\")) + QStringLiteral(\" THEN 0 \");\n"));
    QCOMPARE(pieces.size(), 3);
    QCOMPARE(pieces.at(1).text, QStringLiteral("a.KodeAcc"));
    QCOMPARE(pieces.at(2).text, QStringLiteral(" THEN 0 "));

    const QList<SqlText> statements =
        fileStatements(QStringLiteral("-- ELSE 0 in a comment\nCREATE VIEW A AS\nSELECT 0 AS x; CREATE VIEW B AS SELECT\n1 AS y;\n"));
    QCOMPARE(statements.size(), 2);
    QCOMPARE(statements.at(0).line, 2);
    QCOMPARE(bareZeros(statements.at(0).text), QStringList{"0 AS column"});
    QCOMPARE(statements.at(1).line, 3);
    QCOMPARE(bareZeros(statements.at(1).text), QStringList());
}

void TestCentsRule::namesTheStatement_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("statement");
    QTest::newRow("select") << "SELECT a, (SELECT 1 FROM Bank k) FROM Jurnal j LEFT JOIN BB b ON 1 = 1"
                            << "SELECT FROM Jurnal";
    QTest::newRow("select from a select") << "select COUNT(*) from (SELECT 0 AS x FROM T) q" << "SELECT FROM (";
    QTest::newRow("quoted from") << "SELECT 'a FROM b', x FROM Invoice" << "SELECT FROM Invoice";
    QTest::newRow("update") << "  UPDATE BB SET SaldoAkhir = 0" << "UPDATE BB";
    QTest::newRow("update of a table named later") << "UPDATE %1 SET %2 = 0" << "UPDATE %1";
    QTest::newRow("insert") << "INSERT INTO BB (a) SELECT 0 FROM AccountTab" << "INSERT INTO BB";
    QTest::newRow("delete") << "delete from Koreksi WHERE 1 = 0" << "DELETE FROM Koreksi";
    QTest::newRow("view") << "CREATE VIEW QryBank AS SELECT 0 AS x FROM Bank" << "CREATE VIEW QryBank";
    QTest::newRow("with") << "WITH t AS (SELECT 1 FROM A) SELECT x FROM t JOIN B ON 1 = 1" << "SELECT FROM t";
    QTest::newRow("a piece") << " ELSE 0 END" << "";
    QTest::newRow("a piece naming a verb") << "CASE WHEN x THEN 0 END, NamaCus FROM Customer" << "";
}

void TestCentsRule::namesTheStatement()
{
    QFETCH(QString, sql);
    QFETCH(QString, statement);
    QCOMPARE(statementOf(sql), statement);
}

// A file's texts against the list: what the walk says of them.
void TestCentsRule::anEntryNamesOneStatement_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("found");
    const QString write = QStringLiteral("UPDATE BB SET SaldoAkhir = SaldoAkhir + CASE WHEN x THEN 0 ELSE 1 END");
    const QString flag = QStringLiteral("SELECT CASE WHEN b.KodeAcc IS NULL THEN 0 ELSE 2 END FROM Jurnal");
    const QString piece = QStringLiteral(" ELSE 0 END");
    QTest::newRow("each listed once") << QStringList{write, flag, piece, "SELECT 0.0 AS x FROM BB"} << QStringList();
    QTest::newRow("a new read") << QStringList{write, flag, piece, "SELECT CASE WHEN DK = 'D' THEN 0 ELSE Jumlah END FROM BB"}
                                << QStringList{"f.cpp:4: THEN 0 in: SELECT CASE WHEN DK = 'D' THEN 0 ELSE Jumlah END FROM BB"};
    QTest::newRow("a new read holding a listed piece")
        << QStringList{write, flag, piece, "SELECT SUM(CASE WHEN DK = 'D' THEN Jumlah ELSE 0 END) FROM Jurnal"}
        << QStringList{"f.cpp:4: ELSE 0 in: SELECT SUM(CASE WHEN DK = 'D' THEN Jumlah ELSE 0 END) FROM Jurnal"};
    QTest::newRow("a second statement of a listed one")
        << QStringList{write, flag, piece, "UPDATE BB SET SaldoAkhir = COALESCE(x, 0)"}
        << QStringList{"f.cpp: the listed statement \"UPDATE BB ... SET SaldoAkhir\" names 2 statements (f.cpp:1, "
                       "f.cpp:4): name its one statement"};
    QTest::newRow("the piece twice") << QStringList{write, flag, piece, piece}
                                     << QStringList{"f.cpp: the listed statement \"ELSE 0 END\" names 2 statements "
                                                    "(f.cpp:3, f.cpp:4): name its one statement"};
    QTest::newRow("one gone") << QStringList{write, piece}
                              << QStringList{"f.cpp: the listed statement \"SELECT FROM Jurnal ... CASE WHEN b.KodeAcc IS "
                                             "NULL THEN 0\" is no longer found: take it off the list"};
}

void TestCentsRule::anEntryNamesOneStatement()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, found);
    const QList<Exempt> entries{{"f.cpp", "UPDATE BB", "SET SaldoAkhir", "a write"},
                                {"f.cpp", "SELECT FROM Jurnal", "CASE WHEN b.KodeAcc IS NULL THEN 0", "a flag"},
                                {"f.cpp", "", "ELSE 0 END", "a write's piece"},
                                {"g.cpp", "UPDATE BB", "", "another file's"}};
    QList<SqlText> file;
    for (const QString &t : texts)
        file.append({int(file.size()) + 1, t});
    const QList<SqlText> other{{1, QStringLiteral("UPDATE BB SET SaldoAkhir = CASE WHEN x THEN 0 ELSE 1 END")}};
    const QList<std::pair<QString, QList<SqlText>>> files{{QStringLiteral("f.cpp"), file},
                                                         {QStringLiteral("g.cpp"), other}};
    QCOMPARE(judge(entries, files), found);
}

void TestCentsRule::everyReadTakesARealZero()
{
    const QDir root = QFileInfo(AppPaths::sourceSqlDir()).dir();
    QList<std::pair<QString, QList<SqlText>>> files;
    for (const char *area : {"cash", "core", "documents", "journals", "ledger", "masterdata", "purchasing", "report",
                             "sales", "shell", "plugins", "tools"}) {
        QDirIterator it(root.filePath(QLatin1String(area)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
            files.append({root.relativeFilePath(path), literalTexts(QString::fromUtf8(f.readAll()))});
        }
    }
    QVERIFY(files.size() > 100);
    QFile views(root.filePath(QStringLiteral("sql/views.sql")));
    QVERIFY(views.open(QIODevice::ReadOnly | QIODevice::Text));
    const QList<SqlText> statements = fileStatements(QString::fromUtf8(views.readAll()));
    QVERIFY(statements.size() > 20);
    files.append({QStringLiteral("sql/views.sql"), statements});
    const QStringList found = judge(QList<Exempt>(std::begin(exempt), std::end(exempt)), files);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

QTEST_MAIN(TestCentsRule)
#include "tst_centsrule.moc"
