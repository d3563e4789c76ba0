// LUMERAK_BOTH_ENGINES
// LUMERAK_X_PLATFORM
// The cash/bank, customer and vendor windows show a record; another
// workstation then saves a document that moves its balance (a cost payment
// from cash 101, a sale to customer C1, a purchase on credit from vendor V1),
// and the user changes the record and saves. A balance box the user did not
// type in keeps what the other document posted: the stored balance, the
// month row and the reversing pair take the balance the books hold when Save
// runs (the pair cancels out, or moves that balance whole to a changed
// account). A balance the user typed is stored and journalled as typed: a
// figure, the shown text typed again, a figure the box rewrote as it was left
// with Tab. Nothing else the other document left moves. With the general
// ledger in use and without it. When the other workstation has also closed
// the month, the save is refused once and the window follows the books in
// both balance boxes the user did not type in, keeping what was typed; Save
// again writes that into the open month. A save whose record a document is
// posting to at that moment waits for it, and keeps what it posted.
#include "cash/CostPaymentStore.h"
#include "core/Formats.h"
#include "core/MasterScreen.h"
#include "core/ScreenToolbar.h"
#include "ledger/PeriodClosing.h"
#include "ledger/SumberJurnal.h"
#include "masterdata/BankStore.h"
#include "masterdata/CustomerStore.h"
#include "masterdata/PartnerScreen.h"
#include "masterdata/SupplierStore.h"
#include "masterdata/fBank.h"
#include "masterdata/fCustomer.h"
#include "masterdata/fSupplier.h"
#include "purchasing/PurchaseInvoiceStore.h"
#include "sales/InvoiceStore.h"
#include "tests/cash/CashFixture.h"
#include "tests/purchasing/PurchaseBooks.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlRecord>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace lumerak;
using namespace lumerak::test;
using F = CashFixture;

namespace {

const QString kMarch = QStringLiteral("032024");
const QDate kDay(2024, 3, 15);

// User 07 of company 01, branch 01, signed in while March 2024 is open.
void signIn(bool ledger)
{
    signInForTheClosing(kMarch);
    signInForSales(QStringLiteral("EN"));
    AppState &a = AppState::instance();
    a.KodeAccPPNKeluaran = QStringLiteral("2120");
    a.KodeAccPPNMasukan = QStringLiteral("1150");
    a.fillDaftarCaraBayar();
    a.AkuntansiAktif = ledger ? 1 : 0;
}

// March 2024 open: the small chart with a bank, prepaid and tax accounts;
// cash 101 (opening 700.00, balance 900.00 on 1110), customer C1 (300.00,
// 357.91 on 1120), vendor V1 (20.00, -36.00 on 2110); the cost item B01 and
// product A (10 on hand at 7.00) for the other workstation's documents.
void books(Db &db, bool ledger)
{
    QList<Account> accounts = chart(false);
    accounts << Account{"1115", "BANK", "D", true} << Account{"1140", "PREPAID COSTS", "D", true}
             << Account{"1150", "INPUT TAX", "D", true} << Account{"2120", "OUTPUT TAX", "C", true};
    addChart(db, accounts);
    addPeriodRows(db, kMarch);
    setGlobal(db, QStringLiteral("10"), kMarch);
    setGlobal(db, QStringLiteral("12"), ledger ? QStringLiteral("1") : QStringLiteral("0"));
    F::bank(db, QStringLiteral("101"), QStringLiteral("KAS BESAR"), QStringLiteral("1110"), false, 900, QStringLiteral("ANI"));
    db.exec(QStringLiteral("UPDATE Bank SET SaldoAwal = 700 WHERE RekID = '101'"));
    F::costItems(db);
    addSupplier(db, QStringLiteral("V1"), -36);
    db.exec(QStringLiteral("UPDATE Supplier SET SaldoAwal = 20 WHERE KodeSup = 'V1'"));
    addCustomer(db, QStringLiteral("C1"), 357.91);
    db.exec(QStringLiteral("UPDATE Customer SET SaldoAwal = 300 WHERE KodeCus = 'C1'"));
    addProduct(db, {"A", 10, 7});
    addCardIn(db, QStringLiteral("A"), 10, 7);
    addLayer(db, QStringLiteral("PO-A"), QStringLiteral("A"), 10, 1, 70, 10);
}

// The other workstation's document that moves the record's balance (the
// n-th of its kind).
bool otherDocument(Db &other, const QString &menu, int n = 1)
{
    if (menu == QLatin1String("F06")) { // 40.00 paid out of cash 101
        CostPaymentStore::Voucher v;
        v.tgl = kDay;
        v.caraBayar = QStringLiteral("CASH");
        v.rekId = QStringLiteral("101");
        v.penerima = QStringLiteral("E01 | ANI");
        v.lines << CostPaymentStore::Line{QStringLiteral("B01"), QStringLiteral("K01"), {}, 40};
        return CostPaymentStore(other).save(v).ok();
    }
    if (menu == QLatin1String("F05")) // 5 of A sold to C1 on credit: 550.00 with the tax
        return InvoiceStore(other, salesSettings(2))
            .save(invoiceHeader(QStringLiteral("01.24.%1").arg(n, 5, 10, QLatin1Char('0'))),
                  {invoiceLine(QStringLiteral("A"), 5, 100)})
            .ok();
    PurchaseInvoiceHeader h = purchaseHeader(QStringLiteral("NEW")); // 10 of A bought from V1 on credit
    h.cashOnDelivery = false;
    return PurchaseInvoiceStore(other, purchaseSettings()).save(h, {purchaseLine(QStringLiteral("A"), 10, 10)}).ok();
}

// The rows of the queries, amounts at cents, each query bound to `code`.
QString rowsOf(Db &db, const QStringList &sqls, const QString &code)
{
    QStringList parts;
    for (const QString &text : sqls) {
        QSqlQuery q = db.query(text, text.contains(u'?') ? QVariantList{code} : QVariantList{});
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                bool number = false;
                const double d = v.toDouble(&number);
                row << (number && v.typeId() != QMetaType::QString ? QString::number(qRound64(d * 100))
                                                                   : Db::toText(v).trimmed());
            }
            parts << row.join(u'|');
        }
    }
    return parts.join(u'\n');
}

// Everything but the record's own row, month row and reversing pair: what
// the other document left.
QString rest(Db &db, const QString &code)
{
    return rowsOf(db, {"SELECT RekID, SaldoAwal, SaldoAkhir, KodeAcc FROM Bank WHERE RekID <> ? ORDER BY RekID",
                       "SELECT KodeCus, SaldoAwal, SaldoAkhir, KodeAcc FROM Customer WHERE KodeCus <> ? ORDER BY KodeCus",
                       "SELECT KodeSup, SaldoAwal, SaldoAkhir, KodeAcc FROM Supplier WHERE KodeSup <> ? ORDER BY KodeSup",
                       "SELECT JurnalID, KodeAcc, Jumlah, DK, Posting FROM Jurnal WHERE NoRef <> ? "
                       "ORDER BY JurnalID, KodeAcc, DK",
                       "SELECT Periode, KodeAcc, SaldoAkhir, Realisasi FROM BB ORDER BY Periode, KodeAcc",
                       "SELECT NoInvoice, Total, Saldo FROM Invoice ORDER BY NoInvoice",
                       "SELECT NoFaktur, Total, Saldo FROM Faktur ORDER BY NoFaktur",
                       "SELECT NoBKK, RekID, Jumlah FROM BKK ORDER BY NoBKK",
                       "SELECT KodeBrg, OnHand, QGudang FROM Produk ORDER BY KodeBrg",
                       "SELECT COUNT(*) FROM BankSaldo WHERE RekID <> ?",
                       "SELECT COUNT(*) FROM CustomerSaldo WHERE KodeCus <> ?",
                       "SELECT COUNT(*) FROM SupplierSaldo WHERE KodeSup <> ?"},
                  code);
}

// Another workstation closes March into April.
bool closeMarch(Db &other)
{
    const PeriodClosing::Request march{QStringLiteral("03"), QStringLiteral("2024"), QStringLiteral("04"),
                                       QStringLiteral("2024"), false};
    return PeriodClosing(other, {QStringLiteral("3200"), QStringLiteral("3120")}).run(march) == PeriodClosing::Done;
}

qint64 cents(const QVariant &v) { return qRound64(Db::toDouble(v) * 100); }

// What the user does in the record's window after Edit.
enum class Change {
    Nothing,        // Save at once
    Name,           // the name typed
    CreditLimit,    // the customer's credit limit typed
    Balance,        // the current balance typed
    BalanceAsShown, // the current balance's shown text typed again
    BalanceTab,     // the current balance typed and left with Tab: the box rewrites it
    Account,        // another ledger account chosen, the balance untouched
};

struct Window {
    const char *label, *menu, *code;
    const char *table, *codeColumn, *months; // the record's table, its code column, its month table
    const char *nameBox;
    const char *account, *otherAccount; // its ledger account, and one to change to
    const char *side;                   // where its balance stands in the ledger
    double opening;
};

const Window kWindows[] = {
    {"cash/bank", "F06", "101", "Bank", "RekID", "BankSaldo", "txtNamaBank", "1110", "1115", "D", 700},
    {"customer", "F05", "C1", "Customer", "KodeCus", "CustomerSaldo", "txtNama", "1120", "1150", "D", 300},
    {"vendor", "F01", "V1", "Supplier", "KodeSup", "SupplierSaldo", "txtNama", "2110", "2120", "C", 20},
};

const Window &windowOf(const QString &menu)
{
    for (const Window &w : kWindows)
        if (menu == QLatin1String(w.menu))
            return w;
    qFatal("no window %s", qPrintable(menu));
}

// The window shown and active, as the user has it before typing.
std::unique_ptr<MasterScreen> openWindow(Db &db, const QString &menu)
{
    const ScreenContext context{&db, Rights::all(), menu, QString()};
    std::unique_ptr<MasterScreen> w;
    if (menu == QLatin1String("F06"))
        w.reset(new fBank(context));
    else if (menu == QLatin1String("F05"))
        w.reset(new fCustomer(context));
    else
        w.reset(new fSupplier(context));
    w->show();
    w->Load();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get(), patienceMs()))
        return nullptr;
    return w;
}

void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// The reversing pair a save writes: `balance` on the account the record
// stands on now, the balance the books held (`posted`) off the one it stood on.
QString pairOf(const Window &w, const QString &account, qint64 balance, qint64 posted)
{
    const QString tipe = SumberJurnal::name(SumberJurnal::ReversingJournals);
    const QString side = QString::fromLatin1(w.side);
    const QString otherSide = side == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D");
    QStringList lines{QStringLiteral("%1|%2|%3|%4").arg(account).arg(balance).arg(side, tipe),
                      QStringLiteral("%1|%2|%3|%4").arg(QString::fromLatin1(w.account)).arg(posted).arg(otherSide, tipe)};
    std::sort(lines.begin(), lines.end(),
              [](const QString &a, const QString &b) { return a.section(u'|', 2, 2) < b.section(u'|', 2, 2); });
    return lines.join(u'\n');
}

} // namespace

class TestUntypedBalances : public QObject {
    Q_OBJECT
private slots:
    void saveKeepsWhatWasPosted_data();
    void saveKeepsWhatWasPosted();
    void refusedSaveFollowsTheBooks_data();
    void refusedSaveFollowsTheBooks();
    void saveWaitsForAPostingUnderWay_data();
    void saveWaitsForAPostingUnderWay();
};

void TestUntypedBalances::saveKeepsWhatWasPosted_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<bool>("ledger");
    QTest::addColumn<int>("change");
    for (const Window &w : kWindows) {
        for (const bool ledger : {true, false}) {
            const auto row = [&](const char *how, Change change) {
                QTest::addRow("%s, %s, %s", w.label, how, ledger ? "ledger" : "no ledger")
                    << QString::fromLatin1(w.menu) << ledger << int(change);
            };
            row("nothing typed", Change::Nothing);
            row("name typed", Change::Name);
            if (QLatin1String(w.menu) == QLatin1String("F05"))
                row("credit limit typed", Change::CreditLimit);
            row("balance typed", Change::Balance);
            row("balance typed as shown", Change::BalanceAsShown);
            row("balance typed and left with Tab", Change::BalanceTab);
            if (ledger) // without the ledger the account box is not shown
                row("account changed", Change::Account);
        }
    }
}

void TestUntypedBalances::saveKeepsWhatWasPosted()
{
    QFETCH(QString, menu);
    QFETCH(bool, ledger);
    QFETCH(int, change);
    const Change how = Change(change);
    const Window &win = windowOf(menu);
    const QString code = QString::fromLatin1(win.code);
    const QString table = QString::fromLatin1(win.table);
    const QString where = QStringLiteral(" FROM %1 WHERE %2 = ?").arg(table, QString::fromLatin1(win.codeColumn));
    signIn(ledger);
    LUMERAK_TEST_DB(t);
    Db &db = t.db();
    PrompterScope prompts;
    books(db, ledger);
    const qint64 shownCents = cents(db.scalar(QStringLiteral("SELECT SaldoAkhir") + where, {code}));

    std::unique_ptr<MasterScreen> w = openWindow(db, menu);
    QVERIFY(w);
    w->codeField()->setText(code);
    QTest::keyClick(w->codeField(), Qt::Key_Return);
    auto *balanceBox = w->findChild<QLineEdit *>(QStringLiteral("txtSaldoAkhir"));
    QVERIFY(balanceBox);
    QCOMPARE(balanceBox->text(), Formats::amount(shownCents / 100.0));
    w->toolbar()->button(ScreenToolbar::Edit)->click();
    QCOMPARE(w->ModeForm(), MasterScreen::Editing);

    // The balance the user typed, in cents; none when the box is left alone.
    std::optional<qint64> typedCents;
    QString account = QString::fromLatin1(win.account);
    switch (how) {
    case Change::Nothing: break;
    case Change::Name: typeInto(w->findChild<QLineEdit *>(QLatin1String(win.nameBox)), QStringLiteral("RENAMED")); break;
    case Change::CreditLimit: typeInto(w->findChild<QLineEdit *>(QStringLiteral("txtCreditLimit")), QStringLiteral("2500")); break;
    case Change::Balance:
        typeInto(balanceBox, QStringLiteral("1234.5"));
        typedCents = 123450;
        break;
    case Change::BalanceAsShown: {
        const QString shown = balanceBox->text();
        typeInto(balanceBox, shown);
        QCOMPARE(balanceBox->text(), shown);
        typedCents = shownCents;
        break;
    }
    case Change::BalanceTab:
        typeInto(balanceBox, QStringLiteral("1234.5"));
        // Tab as the keyboard sends it, to the window: the box is left and
        // shows the figure in the amount format.
        QTest::keyClick(w->windowHandle(), Qt::Key_Tab);
        QVERIFY(!balanceBox->hasFocus());
        QCOMPARE(balanceBox->text(), Formats::amount(1234.5));
        typedCents = 123450;
        break;
    case Change::Account: {
        account = QString::fromLatin1(win.otherAccount);
        QComboBox *box = w->findChild<QComboBox *>(QStringLiteral("TxtKodeAcc"));
        QVERIFY(box);
        box->setEditText(account);
        if (auto *bank = qobject_cast<fBank *>(w.get()))
            bank->accountLookUp();
        else
            static_cast<PartnerScreen *>(w.get())->accountLookUp();
        QVERIFY2(box->currentText().startsWith(account), qPrintable(box->currentText()));
        break;
    }
    }

    {
        auto other = t.openAnother();
        QVERIFY(other);
        QVERIFY(otherDocument(*other, menu));
    }
    // What the other document alone leaves.
    const qint64 postedCents = cents(db.scalar(QStringLiteral("SELECT SaldoAkhir") + where, {code}));
    QVERIFY(postedCents != shownCents);
    const QString left = rest(db, code);
    QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));

    w->toolbar()->button(ScreenToolbar::Save)->click();
    QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
    QCOMPARE(w->ModeForm(), MasterScreen::Browse);

    const qint64 balance = typedCents.value_or(postedCents);
    QSqlQuery stored = db.query(QStringLiteral("SELECT SaldoAkhir, SaldoAwal, KodeAcc") + where, {code});
    QVERIFY(stored.next());
    QCOMPARE(cents(stored.value(0)), balance);
    QCOMPARE(cents(stored.value(1)), qRound64(win.opening * 100));
    QCOMPARE(Db::toText(stored.value(2)).trimmed(), account);
    // The window shows what it stored.
    QCOMPARE(balanceBox->text(), Formats::amount(balance / 100.0));
    // A name or credit limit typed follows the save.
    const QString nameColumn = menu == QLatin1String("F06")   ? QStringLiteral("NamaBank")
                               : menu == QLatin1String("F05") ? QStringLiteral("NamaCus")
                                                              : QStringLiteral("NamaSup");
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT ") + nameColumn + where, {code})).trimmed() ==
                 QLatin1String("RENAMED"),
             how == Change::Name);
    if (how == Change::CreditLimit)
        QCOMPARE(cents(db.scalar(QStringLiteral("SELECT CreditLimit") + where, {code})), qint64(250000));

    // The record's month rows: March's balance, and how many there are.
    const QString monthTable = QString::fromLatin1(win.months);
    const QString monthWhere = QStringLiteral(" FROM %1 WHERE %2 = ?").arg(monthTable, QString::fromLatin1(win.codeColumn));
    const QString march = rowsOf(db, {QStringLiteral("SELECT SaldoAkhir") + monthWhere + QStringLiteral(" AND Bulan = 3 AND Tahun = 2024")}, code);
    const qint64 monthRows = db.scalar(QStringLiteral("SELECT COUNT(*)") + monthWhere, {code}).toLongLong();
    const QString pair = rowsOf(db, {"SELECT KodeAcc, Jumlah, DK, TipeNoBukti FROM Jurnal WHERE NoRef = ? ORDER BY DK"},
                                code);
    if (ledger) {
        // March's month row holds the balance; the pair puts it on the
        // account it stands on now and takes the balance the books held off
        // the account it stood on.
        QCOMPARE(march, QString::number(balance));
        QCOMPARE(monthRows, qint64(1));
        QCOMPARE(pair, pairOf(win, account, balance, postedCents));
    } else {
        QCOMPARE(monthRows, qint64(0));
        QCOMPARE(pair, QString());
    }
    QCOMPARE(rest(db, code), left);

    // Shown again as saved, nothing typed since: Save again keeps a second
    // document's posting too.
    w->toolbar()->button(ScreenToolbar::Edit)->click();
    QCOMPARE(w->ModeForm(), MasterScreen::Editing);
    {
        auto other = t.openAnother();
        QVERIFY(other);
        QVERIFY(otherDocument(*other, menu, 2));
    }
    const qint64 again = cents(db.scalar(QStringLiteral("SELECT SaldoAkhir") + where, {code}));
    QVERIFY(again != balance);
    w->toolbar()->button(ScreenToolbar::Save)->click();
    QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
    QCOMPARE(w->ModeForm(), MasterScreen::Browse);
    QCOMPARE(cents(db.scalar(QStringLiteral("SELECT SaldoAkhir") + where, {code})), again);
}

void TestUntypedBalances::refusedSaveFollowsTheBooks_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<bool>("typed"); // the current balance typed, else left as shown
    for (const Window &w : kWindows) {
        QTest::addRow("%s, name typed", w.label) << QString::fromLatin1(w.menu) << false;
        QTest::addRow("%s, name and balance typed", w.label) << QString::fromLatin1(w.menu) << true;
    }
}

// The window shows a record while March is open; the user types a name (and
// perhaps a balance); another workstation saves a document that moves the
// record's balance, then closes March, carrying that balance into the
// record's opening. Save is refused once; the boxes the user did not type in
// then show the books' figures, and Save again stores them, with the month
// row and the pair in April.
void TestUntypedBalances::refusedSaveFollowsTheBooks()
{
    QFETCH(QString, menu);
    QFETCH(bool, typed);
    const Window &win = windowOf(menu);
    const QString code = QString::fromLatin1(win.code);
    const QString where = QStringLiteral(" FROM %1 WHERE %2 = ?").arg(QString::fromLatin1(win.table),
                                                                      QString::fromLatin1(win.codeColumn));
    signIn(true);
    LUMERAK_TEST_DB(t);
    Db &db = t.db();
    PrompterScope prompts;
    books(db, true);

    std::unique_ptr<MasterScreen> w = openWindow(db, menu);
    QVERIFY(w);
    w->codeField()->setText(code);
    QTest::keyClick(w->codeField(), Qt::Key_Return);
    auto *openingBox = w->findChild<QLineEdit *>(QStringLiteral("txtSaldoAwal"));
    auto *balanceBox = w->findChild<QLineEdit *>(QStringLiteral("txtSaldoAkhir"));
    auto *nameBox = w->findChild<QLineEdit *>(QLatin1String(win.nameBox));
    QVERIFY(openingBox && balanceBox && nameBox);
    w->toolbar()->button(ScreenToolbar::Edit)->click();
    QCOMPARE(w->ModeForm(), MasterScreen::Editing);
    typeInto(nameBox, QStringLiteral("RENAMED"));
    if (typed)
        typeInto(balanceBox, QStringLiteral("1234.5"));
    {
        auto other = t.openAnother();
        QVERIFY(other);
        QVERIFY(otherDocument(*other, menu));
        QVERIFY(closeMarch(*other));
    }
    const qint64 posted = cents(db.scalar(QStringLiteral("SELECT SaldoAkhir") + where, {code}));
    const qint64 carried = cents(db.scalar(QStringLiteral("SELECT SaldoAwal") + where, {code}));
    QCOMPARE(carried, posted);
    QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));

    w->toolbar()->button(ScreenToolbar::Save)->click();
    QCOMPARE(prompts->asked.size(), 1);
    QCOMPARE(prompts->lastText(), QStringLiteral("Periode : 032024 has been closed. Proses canceled ... !\n"
                                                 "The period open now is 042024: please do it again."));
    QCOMPARE(w->ModeForm(), MasterScreen::Editing);
    QCOMPARE(nameBox->text(), QStringLiteral("RENAMED"));
    QCOMPARE(openingBox->text(), Formats::amount(carried / 100.0));
    QCOMPARE(balanceBox->text(), typed ? QStringLiteral("1234.5") : Formats::amount(posted / 100.0));

    w->toolbar()->button(ScreenToolbar::Save)->click();
    QVERIFY2(prompts->asked.size() == 1, qPrintable(prompts->lastText()));
    QCOMPARE(w->ModeForm(), MasterScreen::Browse);
    const qint64 balance = typed ? 123450 : posted;
    QSqlQuery stored = db.query(QStringLiteral("SELECT SaldoAkhir, SaldoAwal") + where, {code});
    QVERIFY(stored.next());
    QCOMPARE(cents(stored.value(0)), balance);
    QCOMPARE(cents(stored.value(1)), carried);
    const QString monthWhere = QStringLiteral(" FROM %1 WHERE %2 = ? AND Bulan = 4 AND Tahun = 2024")
                                   .arg(QString::fromLatin1(win.months), QString::fromLatin1(win.codeColumn));
    QCOMPARE(rowsOf(db, {QStringLiteral("SELECT SaldoAkhir") + monthWhere}, code), QString::number(balance));
    QCOMPARE(rowsOf(db, {"SELECT KodeAcc, Jumlah, DK, TipeNoBukti FROM Jurnal WHERE NoRef = ? AND Periode = '042024' "
                         "ORDER BY DK"},
                    code),
             pairOf(win, QString::fromLatin1(win.account), balance, posted));
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Jurnal WHERE NoRef = ? AND Periode = '032024'"), {code})
                 .toLongLong(),
             qint64(0));
}

void TestUntypedBalances::saveWaitsForAPostingUnderWay_data()
{
    QTest::addColumn<QString>("menu");
    for (const Window &w : kWindows)
        QTest::addRow("%s", w.label) << QString::fromLatin1(w.menu);
}

// A document's unit on this workstation has added 50.00 to the record's
// balance and is still open when another workstation saves the record with
// a new name and both balances as shown. The save waits for the document's
// unit and reads the balance it leaves: the stored balance, the month row
// and the pair all hold it.
void TestUntypedBalances::saveWaitsForAPostingUnderWay()
{
    QFETCH(QString, menu);
    const Window &win = windowOf(menu);
    const QString code = QString::fromLatin1(win.code);
    const QString where = QStringLiteral(" FROM %1 WHERE %2 = ?").arg(QString::fromLatin1(win.table),
                                                                      QString::fromLatin1(win.codeColumn));
    signIn(true);
    LUMERAK_TEST_DB(t);
    Db &db = t.db();
    books(db, true);
    const qint64 shown = cents(db.scalar(QStringLiteral("SELECT SaldoAkhir") + where, {code}));
    const BalanceRecord::Settings settings = BalanceRecord::Settings::now();
    const BalanceRecord::Boxes asShown{BalanceJournal::OpeningBox::AsShown, BalanceJournal::OpeningBox::AsShown};
    const auto save = [&](Db &other) {
        bool saved = false;
        if (menu == QLatin1String("F06")) {
            BankStore store(other);
            auto a = *store.find(code);
            a.namaBank = QStringLiteral("RENAMED");
            saved = store.RekamData2(a, settings, asShown) == BankStore::SaveResult::Saved;
        } else if (menu == QLatin1String("F05")) {
            CustomerStore store(other);
            auto c = *store.find(code);
            c.namaCus = QStringLiteral("RENAMED");
            saved = store.RekamData2(c, settings, asShown) == CustomerStore::SaveResult::Saved;
        } else {
            SupplierStore store(other);
            auto v = *store.find(code);
            v.namaSup = QStringLiteral("RENAMED");
            saved = store.RekamData2(v, settings, asShown) == SupplierStore::SaveResult::Saved;
        }
        if (!saved)
            throw DbError(QString(), QStringLiteral("not saved"));
    };

    UnitOfWork::Options o;
    o.askOnFailure = false;
    auto document = std::make_unique<UnitOfWork>(db, o);
    document->exec(QStringLiteral("UPDATE %1 SET SaldoAkhir = SaldoAkhir + 50 WHERE %2 = ?")
                       .arg(QString::fromLatin1(win.table), QString::fromLatin1(win.codeColumn)),
                   {code});
    OtherWorkstation second(t.dsnName(), save);
    QVERIFY(second.stillWaitingAfter(400));
    document->commit();
    document.reset();
    QCOMPARE(second.join(), QString());

    const qint64 posted = shown + 5000;
    QSqlQuery stored = db.query(QStringLiteral("SELECT SaldoAkhir, SaldoAwal") + where, {code});
    QVERIFY(stored.next());
    QCOMPARE(cents(stored.value(0)), posted);
    QCOMPARE(cents(stored.value(1)), qRound64(win.opening * 100));
    QCOMPARE(rowsOf(db, {QStringLiteral("SELECT SaldoAkhir FROM %1 WHERE %2 = ? AND Bulan = 3 AND Tahun = 2024")
                             .arg(QString::fromLatin1(win.months), QString::fromLatin1(win.codeColumn))},
                    code),
             QString::number(posted));
    QCOMPARE(rowsOf(db, {"SELECT KodeAcc, Jumlah, DK, TipeNoBukti FROM Jurnal WHERE NoRef = ? ORDER BY DK"}, code),
             pairOf(win, QString::fromLatin1(win.account), posted, posted));
}

QTEST_MAIN(TestUntypedBalances)
#include "tst_untypedbalances.moc"
