// Screens hold no SQL, kept over the sources. A screen's file is one that
// includes a header of Qt's widgets (or its printing dialogs), itself or
// through its own header, or registers a window: a window, a window's part,
// a box. Its string literals (adjacent ones joined into one text) are walked:
// a text that is a statement (a verb and its table) or a piece of one (an
// upper-case WHERE, FROM, JOIN, ORDER BY, GROUP BY or SET clause) fails,
// unless it is listed below by its file and its statement, with the reason
// and how many of them the file holds. What a window reads or writes belongs
// to its data class, which takes a Db& and knows no widgets.
#include "core/AppPaths.h"
#include "tests/support/SourceTexts.h"

#include <QDirIterator>
#include <QHash>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace lumerak;
using lumerak::test::literalTexts;
using lumerak::test::SqlText;
using lumerak::test::statementOf;

namespace {

const QStringList kProgram{QStringLiteral("cash"),     QStringLiteral("core"),       QStringLiteral("documents"),
                           QStringLiteral("journals"), QStringLiteral("ledger"),     QStringLiteral("masterdata"),
                           QStringLiteral("purchasing"), QStringLiteral("report"),   QStringLiteral("sales"),
                           QStringLiteral("shell"),    QStringLiteral("plugins"),    QStringLiteral("tools")};

// The SQL a text is, named by its statement ("SELECT FROM Bank") or, for a
// piece of one, by its own words; empty for a text that is no SQL.
QString sqlOf(const QString &text)
{
    // The program writes its SQL in capitals: "Select the invoice" is a caption.
    const QString first = text.simplified().section(u' ', 0, 0);
    const QString statement = first == first.toUpper() ? statementOf(text) : QString();
    if (!statement.isEmpty())
        return statement;
    static const QRegularExpression clause(
        QStringLiteral("(^|[\\s(])(WHERE|FROM|JOIN|ORDER BY|GROUP BY|SET)(\\s|$)"));
    return clause.match(text).hasMatch() ? text.simplified() : QString();
}

// A file's includes: "area/File.h" from the source root, "File.h" beside it, <QClass>.
QStringList includesOf(const QString &source)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*[<\"]([^>\"]+)[>\"]"),
                                            QRegularExpression::MultilineOption);
    QStringList out;
    for (auto it = include.globalMatch(source); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

// A screen's SQL listed, by file and statement, with how many texts of it the
// file holds and why it is there.
struct Allowed {
    const char *file;
    const char *sql;
    int count;
    const char *reason;
};
const Allowed allowed[] = {
    {"cash/CashBankPicker.cpp", "SELECT FROM QryDaftarKasBank", 1,
     "the cash/bank box every voucher window takes fills itself with the accounts"},
    {"cash/CashBankPicker.cpp", "SELECT FROM Bank", 1, "the cash/bank box checks that a typed account is there"},
    {"cash/CostLineEditor.cpp", "SELECT FROM QryDaftarJenisBiaya", 1, "the cost line's category box fills"},
    {"cash/CostLineEditor.cpp", "SELECT FROM Biaya", 1, "the cost line's cost box fills"},
    {"cash/CostLineEditor.cpp", "SELECT FROM QryDaftarBiaya", 1, "the category of the chosen cost"},
    {"cash/VoucherKit.cpp", "UPDATE Bank", 1,
     "CashVoucherStore's cash/bank move (moveBank), in one file with the payment windows' parts"},
    {"cash/VoucherKit.cpp", "SELECT FROM BKK", 2, "CashVoucherStore's check that a payment number is taken"},
    {"cash/VoucherKit.cpp", "SELECT FROM BKM", 2, "CashVoucherStore's check that a receipt number is taken"},
    {"cash/VoucherKit.cpp", "SELECT FROM Karyawan", 1, "the payment windows' payee box fills (fillPayees)"},
    {"core/TextLimit.cpp", "SELECT FROM information_schema", 1,
     "a text box's limit is its column's declared size (PostgreSQL's catalogue)"},
    {"core/TextLimit.cpp", "SELECT FROM pragma_table_info", 1, "the same size on the embedded engine"},
    {"documents/VoucherCommon.cpp", "WHERE", 2,
     "the voucher windows' search criterion joined to the statement their store gives"},
    {"ledger/TutupPeriode.cpp", "SELECT FROM BB", 1, "the closing window opens in set-up mode while the books have no ledger"},
    {"masterdata/fProduk.cpp", "SELECT FROM Supplier", 2, "the product window's vendor box fills and names its vendor"},
    {"masterdata/fProduk.cpp", "SELECT FROM JenisProduk", 1, "the product window's category box fills its list"},
    {"masterdata/fProduk.cpp", "SELECT FROM TbSatuan", 1, "the product window's unit boxes fill"},
    {"sales/Billing.cpp", "SELECT FROM QryInvoiceSum", 1, "the invoice print's report statement"},
    {"shell/MainMenu.cpp", "SELECT FROM MenuList", 2, "the menu's captions in the chosen language"},
};

} // namespace

class TestScreenSql : public QObject {
    Q_OBJECT
private slots:
    void namesSql_data();
    void namesSql();
    void screensHoldNoSql();
};

void TestScreenSql::namesSql_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sql");
    QTest::newRow("a statement") << "SELECT KodeBrg FROM Produk WHERE KodeBrg = ?" << "SELECT FROM Produk";
    QTest::newRow("a write") << "UPDATE Produk SET HargaJual = ?" << "UPDATE Produk";
    QTest::newRow("a condition") << " WHERE " << "WHERE";
    QTest::newRow("an order") << " ORDER BY KodeBrg" << "ORDER BY KodeBrg";
    QTest::newRow("a join") << "x JOIN Produk p ON p.KodeBrg = d.KodeBrg" << "x JOIN Produk p ON p.KodeBrg = d.KodeBrg";
    QTest::newRow("a caption") << "ORDER NUMBER" << "";
    QTest::newRow("a sentence") << "Select the invoice to pay, then press Save." << "";
    QTest::newRow("a word in a caption") << "Date from" << "";
}

void TestScreenSql::namesSql()
{
    QFETCH(QString, text);
    QFETCH(QString, sql);
    QCOMPARE(sqlOf(text), sql);
}

void TestScreenSql::screensHoldNoSql()
{
    const QDir root = QFileInfo(AppPaths::sourceSqlDir()).dir();
    // Qt's widget and printing-dialog classes, by the headers Qt installs.
    QSet<QString> widgetHeaders;
    for (const char *module : {"QtWidgets", "QtPrintSupport", "QtMultimediaWidgets"}) {
        const QDir dir(QLibraryInfo::path(QLibraryInfo::HeadersPath) + u'/' + QLatin1String(module));
        for (const QString &name : dir.entryList(QDir::Files))
            if (name.startsWith(u'Q') && !name.contains(u'.'))
                widgetHeaders.insert(name);
        widgetHeaders.insert(QLatin1String(module));
    }
    QVERIFY2(widgetHeaders.contains(QStringLiteral("QWidget")), "Qt's widget headers are not where QLibraryInfo says");

    QHash<QString, QString> sources; // path from the root -> text
    for (const QString &area : kProgram) {
        QDirIterator it(root.filePath(area), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
            sources.insert(root.relativeFilePath(path), QString::fromUtf8(f.readAll()));
        }
    }
    QVERIFY(sources.size() > 200);

    // A screen's file: it or its own header includes a header of Qt's
    // widgets, or it registers a window.
    auto takesWidgets = [&](const QString &source) {
        const QStringList includes = includesOf(source);
        return std::any_of(includes.cbegin(), includes.cend(),
                           [&](const QString &inc) { return widgetHeaders.contains(inc.section(u'/', -1)); });
    };
    auto isScreen = [&](const QString &path) {
        const QString text = sources.value(path);
        const QString ownHeader = path.endsWith(QLatin1String(".cpp")) ? path.chopped(4) + QStringLiteral(".h") : QString();
        return takesWidgets(text) || (sources.contains(ownHeader) && takesWidgets(sources.value(ownHeader))) ||
               text.contains(QLatin1String("\nLUMERAK_REGISTER_SCREEN("));
    };

    QStringList found;
    QHash<const Allowed *, int> seen;
    int screens = 0;
    for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
        if (!isScreen(it.key()))
            continue;
        ++screens;
        for (const SqlText &t : literalTexts(it.value())) {
            const QString sql = sqlOf(t.text);
            if (sql.isEmpty())
                continue;
            const Allowed *listed = nullptr;
            for (const Allowed &a : allowed)
                if (it.key() == QLatin1String(a.file) && sql == QLatin1String(a.sql))
                    listed = &a;
            if (listed)
                ++seen[listed];
            else
                found << QStringLiteral("%1:%2: a screen's file holds SQL (%3): %4")
                             .arg(it.key())
                             .arg(t.line)
                             .arg(sql.left(60), t.text.simplified().left(160));
        }
    }
    QVERIFY(screens > 100);
    for (const Allowed &a : allowed) {
        if (seen.value(&a) != a.count)
            found << QStringLiteral("%1: the listed \"%2\" stands there %3 times, listed for %4: list each statement")
                         .arg(QLatin1String(a.file), QLatin1String(a.sql))
                         .arg(seen.value(&a))
                         .arg(a.count);
    }
    found.sort();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

QTEST_MAIN(TestScreenSql)
#include "tst_screensql.moc"
