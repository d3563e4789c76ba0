// LUMERAK_BOTH_ENGINES
// LUMERAK_X_PLATFORM
// The product window shows product A (10 on hand at 7.00); while it is open
// another workstation saves a sale of 2 of A or a purchase of 10 more; then
// the user saves A, having changed nothing, the name, a figure or the
// inventory account. A figure box the user did not type in (on hand, average
// cost, opening quantity) is the figure stored when Save runs: OnHand and
// QGudang, HPPRata and HPPAkhir, QAwal, the month row, the journal and the
// stock card are what the other document left, plus what was typed,
// journalled as a typed figure always was. Nothing is written for the
// figures unless the quantity, the cost or the account changed; an account
// changed alone moves the stored value to it. A figure typed and left with
// Tab (the box rewrites it as it is left) counts as typed, so does one typed
// as the text shown. With the general ledger in use and without it.
// A save refused because another workstation closed the month meanwhile
// leaves each figure box typed in as typed and shows the stored figure in
// every other; Save again stores the same. A figure typed while another
// workstation's sale of the product is being saved is stored against the
// figures that sale leaves: the save holds the product's row before it reads
// them.
#include "core/Formats.h"
#include "core/ScreenToolbar.h"
#include "ledger/PeriodClosing.h"
#include "masterdata/ProdukStore.h"
#include "masterdata/StockEffects.h"
#include "masterdata/fProduk.h"
#include "tests/purchasing/PurchaseBooks.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlRecord>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

const QString kMarch = QStringLiteral("032024");
const QString kCode = QStringLiteral("A");

// The pause between two keys of a clerk typing: the typing's pace, not a
// wait for anything.
constexpr int kKeyPauseMs = 20;

void signIn(bool ledger)
{
    signInForTheClosing(kMarch);
    signInForSales();
    AppState &a = AppState::instance();
    a.KodeAccPPNKeluaran = QStringLiteral("2120");
    a.KodeAccPPNMasukan = QStringLiteral("1150");
    a.fillDaftarCaraBayar();
    a.AkuntansiAktif = ledger ? 1 : 0;
}

// March 2024 open; vendor V1, customer C1; product A: 10 on hand (QGudang
// too) at 7.00 (HPPAkhir too), opening quantity 10, its stock-card row and
// purchase layer.
void books(Db &db, bool ledger)
{
    QList<Account> accounts = chart(false);
    accounts << Account{"1150", "INPUT TAX", "D", true} << Account{"2120", "OUTPUT TAX", "C", true};
    addChart(db, accounts);
    addPeriodRows(db, kMarch);
    setGlobal(db, QStringLiteral("10"), kMarch);
    setGlobal(db, QStringLiteral("12"), ledger ? QStringLiteral("1") : QStringLiteral("0"));
    addSupplier(db, QStringLiteral("V1"));
    addCustomer(db, QStringLiteral("C1"), 0);
    addProduct(db, {kCode, 10, 7});
    db.exec(QStringLiteral("UPDATE Produk SET QGudang = 10, HPPAkhir = 7, QAwal = 10 WHERE KodeBrg = ?"), {kCode});
    addCardIn(db, kCode, 10, 7);
    addLayer(db, QStringLiteral("PO-A"), kCode, 10, 1, 70, 10);
}

// Another workstation closes March into April on its own connection.
bool closeMarch(Db &other)
{
    const PeriodClosing::Request march{QStringLiteral("03"), QStringLiteral("2024"), QStringLiteral("04"),
                                       QStringLiteral("2024"), false};
    return PeriodClosing(other, {QStringLiteral("3200"), QStringLiteral("3120")}).run(march) == PeriodClosing::Done;
}

// The other workstation's document, on its own connection.
bool saveOther(Db &other, const QString &kind)
{
    if (kind == QLatin1String("sale"))
        return InvoiceStore(other, salesSettings(2))
            .save(invoiceHeader(QStringLiteral("01.24.00001")), {invoiceLine(kCode, 2, 20)})
            .ok();
    return !buy(other, {purchaseLine(kCode, 10, 11)}, 2, 0).isEmpty();
}

qint64 cents(const QVariant &v) { return qRound64(Db::toDouble(v) * 100.0); }

// The product's figures as stored.
struct Stored {
    double onHand = 0, qGudang = 0, hppRata = 0, hppAkhir = 0, qAwal = 0;
    QString kodeAcc;
};

Stored stored(Db &db)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT OnHand, QGudang, HPPRata, HPPAkhir, QAwal, KodeAcc1 FROM Produk "
                                          "WHERE KodeBrg = ?"),
                           {kCode});
    Stored s;
    if (q.next())
        s = {Db::toDouble(q.value(0)), Db::toDouble(q.value(1)), Db::toDouble(q.value(2)), Db::toDouble(q.value(3)),
             Db::toDouble(q.value(4)), Db::toText(q.value(5)).trimmed()};
    return s;
}

QString figuresText(double onHand, double qGudang, double hppRata, double hppAkhir, double qAwal)
{
    return QStringLiteral("OnHand %1, QGudang %2, HPPRata %3, HPPAkhir %4, QAwal %5")
        .arg(qRound64(onHand * 100))
        .arg(qRound64(qGudang * 100))
        .arg(qRound64(hppRata * 100))
        .arg(qRound64(hppAkhir * 100))
        .arg(qRound64(qAwal * 100));
}

QString figuresText(const Stored &s) { return figuresText(s.onHand, s.qGudang, s.hppRata, s.hppAkhir, s.qAwal); }

// The rows of a query, one a line, numbers at cents.
QStringList rowsOf(Db &db, const QString &sql)
{
    QStringList out;
    QSqlQuery q = db.query(sql, {});
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            bool number = false;
            const double d = v.toDouble(&number);
            row << (number && v.typeId() != QMetaType::QString ? QString::number(qRound64(d * 100)) : Db::toText(v).trimmed());
        }
        out << row.join(u'|');
    }
    return out;
}

// The product's month rows: "month/year|SaldoAwal|SaldoAkhir", amounts at cents.
QStringList monthRows(Db &db)
{
    QStringList out;
    QSqlQuery q = db.query(QStringLiteral("SELECT Bulan, Tahun, SaldoAwal, SaldoAkhir FROM ProdukSaldo "
                                          "WHERE KodeBrg = 'A' ORDER BY Tahun, Bulan"));
    while (q.next())
        out << QStringLiteral("%1/%2|%3|%4").arg(q.value(0).toInt()).arg(q.value(1).toInt())
                   .arg(cents(q.value(2))).arg(cents(q.value(3)));
    return out;
}

QStringList journalLines(Db &db)
{
    QStringList lines = rowsOf(db, QStringLiteral("SELECT NoRef, KodeAcc, DK, Jumlah, Memo FROM Jurnal"));
    lines.sort();
    return lines;
}

// The stock card (what is left open of each row apart) and what is left open.
QStringList cardRows(Db &db)
{
    return rowsOf(db, QStringLiteral("SELECT Memo, Qty1, Harga1, Qty2, Harga2, Saldo FROM Persediaan "
                                     "WHERE KodeBrg = 'A' ORDER BY ID"));
}

qint64 openOnCard(Db &db)
{
    return cents(db.scalar(QStringLiteral("SELECT COALESCE(SUM(QtySisa), 0) FROM Persediaan WHERE KodeBrg = 'A'")));
}

QString amountText(double v) { return QString::number(qRound64(v * 100)); }

// Keys as the keyboard sends them: to the window, which hands them to the
// widget with the focus.
void type(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    for (const QChar c : text)
        QTest::keyClick(box->window()->windowHandle(), c.toLatin1(), Qt::NoModifier, kKeyPauseMs);
}

} // namespace

class TestUntypedProductFigures : public QObject {
    Q_OBJECT
private slots:
    void savedOverAnotherDocument_data();
    void savedOverAnotherDocument();
    void refusedByAClosing_data();
    void refusedByAClosing();
    void typedWhileASaleIsSaved();
};

void TestUntypedProductFigures::savedOverAnotherDocument_data()
{
    QTest::addColumn<bool>("ledger");
    QTest::addColumn<QString>("other");   // the other workstation's document: sale or purchase
    QTest::addColumn<QString>("name");    // typed into the name box; empty: left
    QTest::addColumn<QString>("onHand");  // typed into the on-hand box; empty: left as shown
    QTest::addColumn<QString>("hppRata"); // typed into the average-cost box; empty: left as shown
    QTest::addColumn<bool>("tab");        // the figure typed is left with Tab before Save
    QTest::addColumn<QString>("account"); // typed into the inventory account box; empty: left
    for (const bool ledger : {true, false}) {
        for (const char *other : {"sale", "purchase"}) {
            const auto row = [&](const char *how, const char *name, const char *onHand, const char *hpp, bool tab,
                                 const char *account) {
                QTest::addRow("%s, %s, %s", ledger ? "ledger" : "no ledger", other, how)
                    << ledger << QString::fromLatin1(other) << QString::fromLatin1(name) << QString::fromLatin1(onHand)
                    << QString::fromLatin1(hpp) << tab << QString::fromLatin1(account);
            };
            row("nothing typed", "", "", "", false, "");
            row("name changed", "SHIRT A", "", "", false, "");
            row("on hand typed", "", "12", "", false, "");
            row("average cost typed", "", "", "8", false, "");
            row("on hand typed as shown", "", "10.00", "", false, "");
            row("average cost typed, left with Tab", "", "", "8", true, "");
            if (ledger) // without the ledger the account lists are not shown
                row("account changed", "", "", "", false, "1120");
        }
    }
}

void TestUntypedProductFigures::savedOverAnotherDocument()
{
    QFETCH(bool, ledger);
    QFETCH(QString, other);
    QFETCH(QString, name);
    QFETCH(QString, onHand);
    QFETCH(QString, hppRata);
    QFETCH(bool, tab);
    QFETCH(QString, account);
    signIn(ledger);
    LUMERAK_TEST_DB(t);
    Db &db = t.db();
    PrompterScope prompts;
    books(db, ledger);

    fProduk w(ScreenContext{&db, Rights::all(), QStringLiteral("F03"), QStringLiteral("F03")});
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w, patienceMs()));
    w.Load();
    w.codeField()->setText(kCode);
    QTest::keyClick(w.codeField(), Qt::Key_Return);
    QCOMPARE(w.TxtOnHand()->text(), QStringLiteral("10.00"));
    QCOMPARE(w.TxtHPPRata()->text(), QStringLiteral("7.00"));
    w.toolbar()->button(ScreenToolbar::Edit)->click();
    QCOMPARE(w.ModeForm(), MasterScreen::Editing);

    // The user types.
    if (!name.isEmpty())
        type(w.findChild<QLineEdit *>(QStringLiteral("txtNama")), name);
    if (!onHand.isEmpty())
        type(w.TxtOnHand(), onHand);
    if (!hppRata.isEmpty())
        type(w.TxtHPPRata(), hppRata);
    if (!account.isEmpty()) {
        auto *acc = w.findChild<QComboBox *>(QStringLiteral("TxtKodeAcc1"));
        QVERIFY(acc && acc->lineEdit());
        type(acc->lineEdit(), account);
    }
    if (tab) {
        QLineEdit *box = hppRata.isEmpty() ? w.TxtOnHand() : w.TxtHPPRata();
        QTest::keyClick(w.windowHandle(), Qt::Key_Tab, Qt::NoModifier, kKeyPauseMs);
        QTRY_VERIFY_WITH_TIMEOUT(!box->hasFocus(), patienceMs());
        // Rewritten as it was left.
        QCOMPARE(box->text(), QStringLiteral("8.00"));
    }

    // Meanwhile another workstation saves its document.
    {
        auto second = t.openAnother();
        QVERIFY(second);
        QVERIFY(saveOther(*second, other));
    }
    const Stored before = stored(db);
    if (other == QLatin1String("sale"))
        QCOMPARE(qRound64(before.onHand * 100), qint64(800));
    else
        QVERIFY(qRound64(before.hppRata * 100) != 700);
    const QStringList monthsBefore = monthRows(db);
    const QStringList journalBefore = journalLines(db);
    const QStringList cardBefore = cardRows(db);
    const qint64 openBefore = openOnCard(db);
    QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));

    w.toolbar()->button(ScreenToolbar::Save)->click();
    QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
    QCOMPARE(w.ModeForm(), MasterScreen::Browse);

    // What the other document left, plus what was typed.
    const double typedOnHand = onHand.isEmpty() ? before.onHand : onHand.toDouble();
    const double typedHpp = hppRata.isEmpty() ? before.hppRata : hppRata.toDouble();
    const Stored after = stored(db);
    QCOMPARE(figuresText(after), figuresText(typedOnHand, onHand.isEmpty() ? before.qGudang : typedOnHand, typedHpp,
                                             hppRata.isEmpty() ? before.hppAkhir : typedHpp, before.qAwal));
    QCOMPARE(after.kodeAcc, account.isEmpty() || !ledger ? before.kodeAcc : account);

    const double diff = typedOnHand - before.onHand;
    const bool qtyChanged = qRound64(diff * 100) != 0;
    const bool changed = qtyChanged || qRound64((typedHpp - before.hppRata) * 100) != 0 || !account.isEmpty();
    const double oldValue = ProdukStore::stockValue(before.onHand, before.hppRata);
    const double newValue = ProdukStore::stockValue(typedOnHand, typedHpp);

    // The stock card: a row for the quantity typed, at the average cost the row keeps.
    QStringList card = cardBefore;
    if (qtyChanged) {
        const QString memo = QStringLiteral("Balance Changed A");
        card << (diff > 0 ? QStringList{memo, amountText(diff), amountText(typedHpp), "0", "0", amountText(typedOnHand)}
                          : QStringList{memo, "0", "0", amountText(-diff), amountText(typedHpp), amountText(typedOnHand)})
                    .join(u'|');
    }
    QCOMPARE(cardRows(db), card);
    QCOMPARE(openOnCard(db), openBefore + qRound64(diff * 100));

    // The reversing pair and the month row, only with the ledger and only for a change.
    QStringList journal = journalBefore;
    QStringList months = monthsBefore;
    if (ledger && changed) {
        const QString memo = ProdukStore::memoReversing(kCode, name.isEmpty() ? QStringLiteral("Item A") : name);
        const QString newAcc = account.isEmpty() ? before.kodeAcc : account;
        journal << QStringList{kCode, newAcc, "D", amountText(newValue), memo}.join(u'|')
                << QStringList{kCode, before.kodeAcc, "C", amountText(oldValue), memo}.join(u'|');
        journal.sort();
        // March's row: its closing set, its opening kept; a new row opens with the value too.
        const QString march = QStringLiteral("3/2024");
        qsizetype at = -1;
        for (qsizetype i = 0; i < months.size(); ++i)
            if (months[i].section(u'|', 0, 0) == march)
                at = i;
        if (at < 0)
            months << march + u'|' + amountText(newValue) + u'|' + amountText(newValue);
        else
            months[at] = march + u'|' + months[at].section(u'|', 1, 1) + u'|' + amountText(newValue);
    }
    QCOMPARE(journalLines(db), journal);
    QCOMPARE(monthRows(db), months);
}

void TestUntypedProductFigures::refusedByAClosing_data()
{
    QTest::addColumn<QString>("onHand");  // typed into the on-hand box; empty: left as shown
    QTest::addColumn<QString>("hppRata"); // typed into the average-cost box and left with Tab; empty: left
    QTest::newRow("nothing typed") << QString() << QString();
    QTest::newRow("on hand typed") << QStringLiteral("12") << QString();
    QTest::newRow("average cost typed, left with Tab") << QString() << QStringLiteral("8");
}

// The window shows A; the user types (or not) and, on another workstation,
// a purchase of A is saved and March closed. Save is refused once; the boxes
// then show what was typed and, in the others, the figures stored now; Save
// again stores those.
void TestUntypedProductFigures::refusedByAClosing()
{
    QFETCH(QString, onHand);
    QFETCH(QString, hppRata);
    signIn(true);
    LUMERAK_TEST_DB(t);
    Db &db = t.db();
    PrompterScope prompts;
    books(db, true);

    fProduk w(ScreenContext{&db, Rights::all(), QStringLiteral("F03"), QStringLiteral("F03")});
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w, patienceMs()));
    w.Load();
    w.codeField()->setText(kCode);
    QTest::keyClick(w.codeField(), Qt::Key_Return);
    w.toolbar()->button(ScreenToolbar::Edit)->click();
    QCOMPARE(w.ModeForm(), MasterScreen::Editing);
    if (!onHand.isEmpty())
        type(w.TxtOnHand(), onHand);
    if (!hppRata.isEmpty()) {
        type(w.TxtHPPRata(), hppRata);
        QTest::keyClick(w.windowHandle(), Qt::Key_Tab, Qt::NoModifier, kKeyPauseMs);
        QTRY_VERIFY_WITH_TIMEOUT(!w.TxtHPPRata()->hasFocus(), patienceMs());
        QCOMPARE(w.TxtHPPRata()->text(), QStringLiteral("8.00"));
    }
    {
        auto second = t.openAnother();
        QVERIFY(second);
        QVERIFY(saveOther(*second, QStringLiteral("purchase")));
        QVERIFY(closeMarch(*second));
    }
    const Stored before = stored(db);
    QCOMPARE(qRound64(before.onHand * 100), qint64(2000));
    QVERIFY(qRound64(before.hppRata * 100) != 700);

    w.toolbar()->button(ScreenToolbar::Save)->click();
    QCOMPARE(prompts->asked.size(), 1);
    QCOMPARE(w.ModeForm(), MasterScreen::Editing);
    QCOMPARE(figuresText(stored(db)), figuresText(before));
    QCOMPARE(w.TxtOnHand()->text(), onHand.isEmpty() ? Formats::amount(before.onHand) : onHand);
    QCOMPARE(w.TxtHPPRata()->text(), hppRata.isEmpty() ? Formats::amount(before.hppRata) : QStringLiteral("8.00"));
    QCOMPARE(w.TxtQAwal()->text(), Formats::amount(before.qAwal));

    w.toolbar()->button(ScreenToolbar::Save)->click();
    QVERIFY2(prompts->asked.size() == 1, qPrintable(prompts->lastText()));
    QCOMPARE(w.ModeForm(), MasterScreen::Browse);
    const double typedOnHand = onHand.isEmpty() ? before.onHand : onHand.toDouble();
    const double typedHpp = hppRata.isEmpty() ? before.hppRata : hppRata.toDouble();
    QCOMPARE(figuresText(stored(db)), figuresText(typedOnHand, onHand.isEmpty() ? before.qGudang : typedOnHand, typedHpp,
                                                  hppRata.isEmpty() ? before.hppAkhir : typedHpp, before.qAwal));
}

// On hand typed 12 and saved while another workstation's sale of 2 holds A:
// the save waits for it and journals from the 8 it leaves.
void TestUntypedProductFigures::typedWhileASaleIsSaved()
{
    signIn(true);
    LUMERAK_TEST_DB(t);
    if (!t.db().isPostgres())
        QSKIP("An embedded unit holds the whole database; rows are held on PostgreSQL only");
    Db &db = t.db();
    PrompterScope prompts;
    books(db, true);
    ProdukStore::Product p = *ProdukStore(db).find(kCode);
    p.onHand = 12;

    auto holder = t.openAnother();
    QVERIFY(holder);
    UnitOfWork::Options quiet;
    quiet.askOnFailure = false;
    auto sale = std::make_unique<UnitOfWork>(*holder, quiet);
    QVERIFY(StockEffects(*sale).move(kCode, -2, 0).found);

    ProdukStore::SaveResult result = ProdukStore::SaveResult::Aborted;
    OtherWorkstation window(t.dsnName(), [&](Db &other) {
        result = ProdukStore(other).RekamData2(p, {}, ProdukStore::Settings::now());
    });
    QVERIFY(window.stillWaitingAfter(300));
    sale->commit();
    sale.reset();
    QCOMPARE(window.join(), QString());
    QCOMPARE(result, ProdukStore::SaveResult::Saved);

    QCOMPARE(figuresText(stored(db)), figuresText(12, 12, 7, 7, 10));
    QCOMPARE(cardRows(db).last(), QStringLiteral("Balance Changed A|400|700|0|0|1200"));
    const QString memo = ProdukStore::memoReversing(kCode, QStringLiteral("Item A"));
    QCOMPARE(journalLines(db), QStringList({QStringLiteral("A|1130|C|5600|") + memo,
                                            QStringLiteral("A|1130|D|8400|") + memo}));
    QCOMPARE(monthRows(db), QStringList{QStringLiteral("3/2024|8400|8400")});
}

QTEST_MAIN(TestUntypedProductFigures)
#include "tst_untypedproductfigures.moc"
