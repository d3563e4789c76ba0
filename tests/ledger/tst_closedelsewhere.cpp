// LUMERAK_BOTH_ENGINES
// A month closed on another workstation while this one still holds it as its
// active period. Every save, delete, posting and batch run that writes into
// the period is refused at most once, told which month was closed and which
// is open now; the program takes the open period into its state, writes
// nothing of the refused command, and the same command run again (nothing
// restarted, the window's store kept) goes through into the open period,
// leaving the closed month as the closing left it. A cost payment window
// opened before a closing, this workstation's own or another's, saves after
// it into the new period, keeping what was typed across the refusal. A
// closing refused because the month was closed elsewhere leaves the program
// on the open period too. The balances window showing the closed month's row
// of an account follows the refusal to the open month's row, keeping only
// what the user changed, so its Save or Delete again acts on the open month.
// A master window's save that goes through after a closing (nothing refused
// it) writes the opening balance only when the user typed it: the one the
// closing carried forward stays.
#include "cash/CashBankPicker.h"
#include "cash/CostAdvanceStore.h"
#include "cash/CostPayment.h"
#include "cash/CostPaymentStore.h"
#include "cash/OtherPaymentStore.h"
#include "cash/OtherReceiptStore.h"
#include "cash/TransferStore.h"
#include "core/ActivePeriod.h"
#include "ledger/AccountStore.h"
#include "ledger/BalanceStore.h"
#include "ledger/GeneralJournalStore.h"
#include "ledger/JournalKind.h"
#include "ledger/JurnalOffLine.h"
#include "ledger/PeriodClosing.h"
#include "ledger/SaldoAcc.h"
#include "ledger/TutupPeriode.h"
#include "masterdata/BankStore.h"
#include "masterdata/CustomerStore.h"
#include "masterdata/ProdukStore.h"
#include "masterdata/SupplierStore.h"
#include "masterdata/fBank.h"
#include "masterdata/fCustomer.h"
#include "masterdata/fProduk.h"
#include "masterdata/fSupplier.h"
#include "core/TypedNumber.h"
#include "purchasing/PurchaseReturnStore.h"
#include "sales/SalesReturnStore.h"
#include "tests/cash/CashFixture.h"
#include "tests/purchasing/PurchaseBooks.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;
using F = CashFixture;

namespace {

const QString kMarch = QStringLiteral("032024");
const QString kApril = QStringLiteral("042024");
const QDate kDay(2024, 3, 15);

// User 07 of company 01, branch 01, signed in while March 2024 was open: the
// ledger in use, current-year profit 3200, retained earnings 3120.
void signIn(const QString &bahasa = QStringLiteral("EN"))
{
    signInForTheClosing(kMarch);
    signInForSales(bahasa);
    AppState &a = AppState::instance();
    a.KodeAccPPNKeluaran = QStringLiteral("2120");
    a.KodeAccPPNMasukan = QStringLiteral("1150");
    a.fillDaftarCaraBayar();
}

// March 2024 open in the books: the small chart with a bank, prepaid and tax
// accounts; cash 101 (5,000.00), bank 102, prepaid 108; the cost items B01
// (salaries 5110) and B02 (bank charges 8110); vendor V1, customer C1 and
// product A (10 on hand at 7.00, one purchase layer).
void books(Db &db)
{
    QList<Account> accounts = chart(false);
    accounts << Account{"1115", "BANK", "D", true} << Account{"1140", "PREPAID COSTS", "D", true}
             << Account{"1150", "INPUT TAX", "D", true} << Account{"2120", "OUTPUT TAX", "C", true};
    addChart(db, accounts);
    addPeriodRows(db, kMarch);
    setGlobal(db, QStringLiteral("10"), kMarch);
    setGlobal(db, QStringLiteral("12"), QStringLiteral("1"));
    F::bank(db, QStringLiteral("101"), QStringLiteral("KAS BESAR"), QStringLiteral("1110"), false, 5000, QStringLiteral("ANI"));
    F::bank(db, QStringLiteral("102"), QStringLiteral("BANK BCA"), QStringLiteral("1115"), false, 0, QStringLiteral("PT LUMERAK"));
    F::bank(db, QStringLiteral("108"), QStringLiteral("UANG MUKA"), QStringLiteral("1140"), true, 0, QString());
    F::costItems(db);
    addSupplier(db, QStringLiteral("V1"));
    addCustomer(db, QStringLiteral("C1"), 0);
    addProduct(db, {"A", 10, 7});
    addCardIn(db, QStringLiteral("A"), 10, 7);
    addLayer(db, QStringLiteral("PO-A"), QStringLiteral("A"), 10, 1, 70, 10);
}

// Another workstation closes March into April on its own connection.
bool closeMarch(Db &other)
{
    const PeriodClosing::Request march{QStringLiteral("03"), QStringLiteral("2024"), QStringLiteral("04"),
                                       QStringLiteral("2024"), false};
    return PeriodClosing(other, {QStringLiteral("3200"), QStringLiteral("3120")}).run(march) == PeriodClosing::Done;
}

qint64 rows(Db &db, const QString &sql, const QVariantList &values = {}) { return db.scalar(sql, values).toLongLong(); }
qint64 centsOf(Db &db, const QString &sql, const QVariantList &values = {})
{
    return qRound64(Db::toDouble(db.scalar(sql, values)) * 100.0);
}
qint64 realisasi(Db &db, const QString &periode, const QString &kodeAcc)
{
    return centsOf(db, QStringLiteral("SELECT Realisasi FROM BB WHERE Periode = ? AND KodeAcc = ?"), {periode, kodeAcc});
}

// The rows of the queries, amounts at cents.
QString rowsOf(Db &db, std::initializer_list<const char *> sqls)
{
    QStringList parts;
    for (const char *sql : sqls) {
        QSqlQuery q = db.query(QString::fromLatin1(sql));
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                bool number = false;
                const double d = v.toDouble(&number);
                row << (number && v.typeId() != QMetaType::QString ? QString::number(qRound64(d * 100)) : Db::toText(v));
            }
            parts << row.join(u'|');
        }
    }
    return parts.join(u'\n');
}

// Everything a command of the table writes.
QString figures(Db &db)
{
    return rowsOf(db, {"SELECT RekID, SaldoAkhir FROM Bank ORDER BY RekID",
                       "SELECT Periode, KodeAcc, SaldoAwal, SaldoAkhir, Anggaran, Realisasi FROM BB ORDER BY Periode, KodeAcc",
                       "SELECT KodeCus, SaldoAkhir FROM Customer ORDER BY KodeCus",
                       "SELECT KodeSup, SaldoAkhir FROM Supplier ORDER BY KodeSup",
                       "SELECT KodeBrg, OnHand FROM Produk ORDER BY KodeBrg",
                       "SELECT (SELECT COUNT(*) FROM BKK), (SELECT COUNT(*) FROM BKM), (SELECT COUNT(*) FROM BKMDetail), "
                       "(SELECT COUNT(*) FROM Jurnal), (SELECT COUNT(*) FROM Jurnal WHERE Posting = TRUE), "
                       "(SELECT COUNT(*) FROM Koreksi), (SELECT COUNT(*) FROM InvoiceRetur), "
                       "(SELECT COUNT(*) FROM FakturRetur), (SELECT COUNT(*) FROM BankSaldo), "
                       "(SELECT COUNT(*) FROM CustomerSaldo), (SELECT COUNT(*) FROM SupplierSaldo), "
                       "(SELECT COUNT(*) FROM ProdukSaldo), (SELECT COUNT(*) FROM BKK WHERE COALESCE(JurnalID, '') <> '')"});
}

// The closed month's ledger as the closing left it.
QString march(Db &db)
{
    return rowsOf(db, {"SELECT KodeAcc, SaldoAwal, SaldoAkhir, Anggaran, Realisasi, TutupBuku FROM BB "
                       "WHERE Periode = '032024' ORDER BY KodeAcc",
                       "SELECT COUNT(*) FROM Koreksi WHERE Periode = '032024'"});
}

CostPaymentStore::Voucher costPayment(double amount)
{
    CostPaymentStore::Voucher v;
    v.tgl = kDay;
    v.caraBayar = QStringLiteral("CASH");
    v.rekId = QStringLiteral("101");
    v.penerima = QStringLiteral("E01 | ANI");
    v.lines << CostPaymentStore::Line{QStringLiteral("B01"), QStringLiteral("K01"), {}, amount};
    return v;
}

CostAdvanceStore::Payout payout(double amount)
{
    CostAdvanceStore::Payout p;
    p.tgl = kDay;
    p.caraBayar = QStringLiteral("CASH");
    p.rekId = QStringLiteral("101");
    p.prepaidRekId = QStringLiteral("108");
    p.person = QStringLiteral("E01 | ANI");
    p.jumlah = amount;
    return p;
}

template <typename V> V voucher(const QString &rekId, const QString &kodeAcc, double amount)
{
    V v;
    v.tgl = kDay;
    v.caraBayar = QStringLiteral("CASH");
    v.rekId = rekId;
    v.person = QStringLiteral("ANI");
    v.memo = QStringLiteral("March");
    v.lines << VoucherLine{kodeAcc, QString(), amount};
    return v;
}

TransferStore::Transfer transfer(double amount)
{
    TransferStore::Transfer t;
    t.tgl = kDay;
    t.caraBayar = QStringLiteral("CASH");
    t.rekId = QStringLiteral("101");
    t.toRekId = QStringLiteral("102");
    t.person = QStringLiteral("ANI");
    t.jumlah = amount;
    return t;
}

GeneralJournalStore::Journal journal(const QString &id, double amount)
{
    GeneralJournalStore::Journal j;
    j.jurnalId = id;
    j.tglJurnal = kDay;
    j.noRef = j.noBukti = QStringLiteral("GJ-1");
    j.tipeNoBukti = QStringLiteral("GENERAL JOURNALS");
    j.memo = QStringLiteral("capital paid in");
    j.lines = {{QStringLiteral("1110"), QStringLiteral("CASH"), amount, 0},
               {QStringLiteral("3110"), QStringLiteral("PAID IN CAPITAL"), 0, amount}};
    return j;
}

// A sales return of 2 of A from an invoice of 3, saved in March.
QString salesReturn(Db &db)
{
    const auto invoice = InvoiceStore(db, salesSettings(2)).save(invoiceHeader(QStringLiteral("01.24.00001")),
                                                                 {invoiceLine("A", 3, 20)});
    if (!invoice.ok())
        qFatal("invoice not saved: %s", qPrintable(invoice.message));
    SalesReturn r;
    r.tglRetur = kDay;
    r.noInvoice = invoice.number;
    SalesReturnLine l;
    l.noUrutNota = 1;
    l.kodeBrg = QStringLiteral("A");
    l.qty = 2;
    r.lines << l;
    SalesReturnStore store(db, salesSettings(2));
    r.returId = store.proposal();
    const auto saved = store.save(r, Rights::all());
    if (!saved.ok())
        qFatal("sales return not saved: %s", qPrintable(saved.message));
    return r.returId;
}

// A purchase return of 4 of A from a purchase of 10 on credit, saved in March.
QString purchaseReturn(Db &db)
{
    PurchaseInvoiceHeader h = purchaseHeader(QStringLiteral("NEW"));
    h.cashOnDelivery = false;
    const auto bought = PurchaseInvoiceStore(db, purchaseSettings()).save(h, {purchaseLine("A", 10, 10)});
    if (!bought.ok())
        qFatal("purchase not saved: %s", qPrintable(bought.message));
    PurchaseReturnStore store(db, purchaseSettings());
    const auto start = store.start(bought.number);
    if (!start.ok || start.lines.size() != 1)
        qFatal("return not started: %s", qPrintable(start.message));
    PurchaseReturn r;
    r.returnNo = store.proposal();
    r.tglFaktur = kDay;
    r.invoiceNo = bought.number;
    r.ket = PurchaseReturnStore::noteOf(r.returnNo, start.invoice);
    r.lines = start.lines;
    r.lines[0].qty = 4;
    r.lines[0] = PurchaseReturnStore::priced(r.lines[0]);
    const auto saved = store.save(r, Rights::all(), false);
    if (!saved.ok())
        qFatal("purchase return not saved: %s", qPrintable(saved.message));
    return saved.number;
}

// A document journalised by the other workstation's batch run after the
// closing: its journal, posted into April.
void journalisedInApril(Db &other, const QString &table, const QString &column, const QString &number,
                        const QString &debit, const QString &credit)
{
    const QString id = QStringLiteral("J-") + number;
    postJournal(other, id, debit, credit, 40, kApril, QStringLiteral("3200"), kDay, QStringLiteral("SALES RETURN"));
    other.exec(QStringLiteral("UPDATE %1 SET DiJurnal = TRUE, JurnalID = ? WHERE %2 = ?").arg(table, column), {id, number});
}

// The chart window's save of a detail asset account, with the signed-in period.
bool saveAccount(AccountStore &store, const char *code, const char *name)
{
    const AppState &a = AppState::instance();
    return store.save({QString::fromLatin1(code), QString::fromLatin1(name), QStringLiteral("D"), true}, a.PeriodeAktif,
                      a.KodeAccLabaBerjalan) == AccountStore::SaveResult::Saved;
}

ScreenContext contextFor(Db &db, const QString &menuId, const QString &title = QString())
{
    return ScreenContext{&db, Rights::all(), menuId, title};
}

// This workstation's closing window asked to close March into April, Yes
// and OK answered.
void closeMarchInTheWindow(Db &db, ScriptedPrompter &prompts)
{
    TutupPeriode closing(contextFor(db, QStringLiteral("T14")));
    closing.TxtBl1()->setEditText(QStringLiteral("March"));
    closing.txtTgl1()->setText(QStringLiteral("2024"));
    closing.txtTgl1_LostFocus();
    prompts.queue({Prompter::AnswerYes, Prompter::AnswerOk});
    closing.bttnOk_Click();
}

// A command as a window runs it: `open` makes what it needs in the books
// while March is open and returns the command (true: done, false: refused),
// holding whatever the window holds from its opening; `elsewhere` runs on
// the other workstation after its closing; `landed` checks what the command
// run again wrote into April.
struct Writer {
    std::function<std::function<bool()>(Db &db)> open;
    std::function<void(Db &db)> landed;
    std::function<void(Db &other)> elsewhere = {};
};

QList<std::pair<QString, Writer>> writers()
{
    QList<std::pair<QString, Writer>> w;
    w << std::pair{QStringLiteral("cost payment save"), Writer{[](Db &db) {
        auto store = std::make_shared<CostPaymentStore>(db); // the window's, made as it opens
        return std::function<bool()>([store] { return store->save(costPayment(50)).ok(); });
    }, [](Db &db) {
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM BKK WHERE Status = '10'"), qint64(1));
        QCOMPARE(realisasi(db, kApril, "5110"), qint64(5000));
    }}};
    w << std::pair{QStringLiteral("cost payment delete"), Writer{[](Db &db) {
        auto store = std::make_shared<CostPaymentStore>(db);
        const QString number = store->save(costPayment(50)).noBkk;
        return std::function<bool()>([store, number] { return store->remove(number).ok(); });
    }, [](Db &db) {
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM BKK"), qint64(0));
        QCOMPARE(realisasi(db, kApril, "5110"), qint64(-5000));
    }}};
    w << std::pair{QStringLiteral("cost advance payout"), Writer{[](Db &db) {
        auto store = std::make_shared<CostAdvanceStore>(db);
        return std::function<bool()>([store] { return store->payout(payout(200)).result == VoucherOutcome::Saved; });
    }, [](Db &db) {
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM BKK WHERE Status = '11'"), qint64(1));
        QCOMPARE(centsOf(db, "SELECT SaldoAkhir FROM Bank WHERE RekID = '108'"), qint64(20000));
    }}};
    w << std::pair{QStringLiteral("cost advance settlement"), Writer{[](Db &db) {
        auto store = std::make_shared<CostAdvanceStore>(db);
        const QString advance = store->payout(payout(200)).number;
        return std::function<bool()>([store, advance] {
            CostAdvanceStore::Settlement s;
            s.advanceNumber = advance;
            s.tgl = kDay;
            s.caraBayar = QStringLiteral("CASH");
            s.rekId = QStringLiteral("101");
            s.person = QStringLiteral("E01 | ANI");
            s.lines << CostAdvanceStore::CostLine{QStringLiteral("B01"), QStringLiteral("K01"), {}, 150};
            return store->settle(s).result == VoucherOutcome::Saved;
        });
    }, [](Db &db) {
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM BKK WHERE Status = '12'"), qint64(1));
        QCOMPARE(realisasi(db, kApril, "5110"), qint64(15000));
    }}};
    w << std::pair{QStringLiteral("cost advance delete"), Writer{[](Db &db) {
        auto store = std::make_shared<CostAdvanceStore>(db);
        const QString advance = store->payout(payout(200)).number;
        return std::function<bool()>([store, advance] { return store->remove(advance).result == VoucherOutcome::Saved; });
    }, [](Db &db) {
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM BKK"), qint64(0));
        QCOMPARE(centsOf(db, "SELECT SaldoAkhir FROM Bank WHERE RekID = '101'"), qint64(500000));
    }}};
    w << std::pair{QStringLiteral("other payment save"), Writer{[](Db &db) {
        auto store = std::make_shared<OtherPaymentStore>(db, true, QStringLiteral("07"));
        return std::function<bool()>([store] {
            return store->save(voucher<OtherPaymentStore::Voucher>("101", "5110", 50)).ok();
        });
    }, [](Db &db) {
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM BKK WHERE Status = '14'"), qint64(1));
        QCOMPARE(realisasi(db, kApril, "5110"), qint64(5000));
    }}};
    w << std::pair{QStringLiteral("other payment delete"), Writer{[](Db &db) {
        auto store = std::make_shared<OtherPaymentStore>(db, true, QStringLiteral("07"));
        const QString number = store->save(voucher<OtherPaymentStore::Voucher>("101", "5110", 50)).number;
        return std::function<bool()>([store, number] { return store->remove(number).ok(); });
    }, [](Db &db) {
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM BKK"), qint64(0));
        QCOMPARE(realisasi(db, kApril, "5110"), qint64(-5000));
    }}};
    w << std::pair{QStringLiteral("other receipt save"), Writer{[](Db &db) {
        auto store = std::make_shared<OtherReceiptStore>(db, true, QStringLiteral("07"));
        return std::function<bool()>([store] {
            return store->save(voucher<OtherReceiptStore::Voucher>("102", "7110", 50)).ok();
        });
    }, [](Db &db) {
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM BKMDetail WHERE KodeAcc = '7110'"), qint64(1));
        QCOMPARE(centsOf(db, "SELECT SaldoAkhir FROM Bank WHERE RekID = '102'"), qint64(5000));
    }}};
    w << std::pair{QStringLiteral("other receipt delete"), Writer{[](Db &db) {
        auto store = std::make_shared<OtherReceiptStore>(db, true, QStringLiteral("07"));
        const QString number = store->save(voucher<OtherReceiptStore::Voucher>("102", "7110", 50)).number;
        return std::function<bool()>([store, number] { return store->remove(number).ok(); });
    }, [](Db &db) {
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM BKM"), qint64(0));
        QCOMPARE(centsOf(db, "SELECT SaldoAkhir FROM Bank WHERE RekID = '102'"), qint64(0));
    }}};
    // The window asks first whether the receipt may change (its journal in
    // the open period), then deletes it.
    w << std::pair{QStringLiteral("journalised other receipt delete"), Writer{[](Db &db) {
        auto store = std::make_shared<OtherReceiptStore>(db, true, QStringLiteral("07"));
        const QString number = store->save(voucher<OtherReceiptStore::Voucher>("102", "7110", 50)).number;
        return std::function<bool()>([store, number] {
            return store->frozen(number).ok() && store->remove(number).ok();
        });
    }, [](Db &db) {
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM BKM"), qint64(0));
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM Koreksi WHERE Periode = '042024'"), qint64(2));
    }, [](Db &other) {
        const QString number = Db::toText(other.scalar("SELECT NoBKM FROM BKM"));
        journalisedInApril(other, QStringLiteral("BKM"), QStringLiteral("NoBKM"), number, QStringLiteral("1115"),
                           QStringLiteral("7110"));
    }}};
    w << std::pair{QStringLiteral("transfer save"), Writer{[](Db &db) {
        auto store = std::make_shared<TransferStore>(db, QStringLiteral("07"));
        return std::function<bool()>([store] { return store->save(transfer(100)).result == VoucherOutcome::Saved; });
    }, [](Db &db) {
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM BKK WHERE Status = '21'"), qint64(1));
        QCOMPARE(centsOf(db, "SELECT SaldoAkhir FROM Bank WHERE RekID = '102'"), qint64(10000));
    }}};
    w << std::pair{QStringLiteral("transfer delete"), Writer{[](Db &db) {
        auto store = std::make_shared<TransferStore>(db, QStringLiteral("07"));
        const QString number = store->save(transfer(100)).number;
        return std::function<bool()>([store, number] { return store->remove(number).result == VoucherOutcome::Saved; });
    }, [](Db &db) {
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM BKK"), qint64(0));
        QCOMPARE(centsOf(db, "SELECT SaldoAkhir FROM Bank WHERE RekID = '102'"), qint64(0));
    }}};
    // The general journal window takes the signed-in context at each command.
    w << std::pair{QStringLiteral("general journal save"), Writer{[](Db &db) {
        auto store = std::make_shared<GeneralJournalStore>(db);
        const QString id = store->nextJournalId(QStringLiteral("07"));
        return std::function<bool()>([store, id] {
            return store->save(journal(id, 75), GeneralJournalStore::contextNow(), true) ==
                   GeneralJournalStore::SaveResult::Saved;
        });
    }, [](Db &db) {
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM Jurnal WHERE Periode = '042024' AND Posting = TRUE"), qint64(2));
        QCOMPARE(qRound64(saldo(db, kApril, "1110") * 100), qint64(7500));
    }}};
    w << std::pair{QStringLiteral("general journal posting"), Writer{[](Db &db) {
        auto store = std::make_shared<GeneralJournalStore>(db);
        const QString id = store->nextJournalId(QStringLiteral("07"));
        if (store->save(journal(id, 75), GeneralJournalStore::contextNow(), false) != GeneralJournalStore::SaveResult::Saved)
            qFatal("journal not saved");
        return std::function<bool()>([store, id] {
            return store->post(id, GeneralJournalStore::contextNow()) == GeneralJournalStore::PostResult::Posted;
        });
    }, [](Db &db) {
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM Jurnal WHERE Posting = TRUE"), qint64(2));
        QCOMPARE(qRound64(saldo(db, kApril, "1110") * 100), qint64(7500));
    }}};
    w << std::pair{QStringLiteral("general journal delete"), Writer{[](Db &db) {
        auto store = std::make_shared<GeneralJournalStore>(db);
        const QString id = store->nextJournalId(QStringLiteral("07"));
        if (store->save(journal(id, 75), GeneralJournalStore::contextNow(), false) != GeneralJournalStore::SaveResult::Saved)
            qFatal("journal not saved");
        return std::function<bool()>([store, id] {
            return store->remove(id, GeneralJournalStore::contextNow()) == GeneralJournalStore::DeleteResult::Deleted;
        });
    }, [](Db &db) {
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM Jurnal"), qint64(0));
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM Koreksi WHERE Periode = '042024'"), qint64(2));
    }}};
    // The balance window passes the signed-in period at each save.
    w << std::pair{QStringLiteral("balance edit"), Writer{[](Db &db) {
        return std::function<bool()>([&db] {
            const AppState &a = AppState::instance();
            return BalanceStore(db).setAmounts(QStringLiteral("1110"), 10, 10, 0, a.PeriodeAktif, a.KodeAccLabaBerjalan) ==
                   BalanceStore::Result::Saved;
        });
    }, [](Db &db) {
        QCOMPARE(qRound64(saldo(db, kApril, "1110", "SaldoAwal") * 100), qint64(1000));
        QCOMPARE(qRound64(saldo(db, kApril, "1000", "SaldoAwal") * 100), qint64(1000));
    }}};
    // The chart window passes the signed-in period at each save and delete:
    // an account's balance row is the open period's.
    w << std::pair{QStringLiteral("chart account save"), Writer{[](Db &db) {
        auto store = std::make_shared<AccountStore>(db);
        return std::function<bool()>([store] { return saveAccount(*store, "1160", "DEPOSITS"); });
    }, [](Db &db) {
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM BB WHERE KodeAcc = '1160' AND Periode = '042024'"), qint64(1));
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM BB WHERE KodeAcc = '1160'"), qint64(1));
    }}};
    w << std::pair{QStringLiteral("chart account rename"), Writer{[](Db &db) {
        auto store = std::make_shared<AccountStore>(db);
        return std::function<bool()>([store] { return saveAccount(*store, "1115", "BANK BCA"); });
    }, [](Db &db) {
        QCOMPARE(Db::toText(db.scalar("SELECT NamaAcc FROM BB WHERE KodeAcc = '1115' AND Periode = '042024'")),
                 QStringLiteral("BANK BCA"));
        QCOMPARE(Db::toText(db.scalar("SELECT NamaAcc FROM BB WHERE KodeAcc = '1115' AND Periode = '032024'")),
                 QStringLiteral("BANK"));
    }}};
    w << std::pair{QStringLiteral("chart account delete"), Writer{[](Db &db) {
        auto store = std::make_shared<AccountStore>(db);
        if (!saveAccount(*store, "1160", "DEPOSITS"))
            qFatal("account not saved");
        return std::function<bool()>([store] {
            return store->remove(QStringLiteral("1160"), AppState::instance().PeriodeAktif) ==
                   AccountStore::DeleteResult::Deleted;
        });
    }, [](Db &db) {
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM AccountTab WHERE KodeAcc = '1160'"), qint64(0));
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM BB WHERE KodeAcc = '1160' AND Periode = '042024'"), qint64(0));
    }}};
    // The master windows read the signed-in settings at each save.
    w << std::pair{QStringLiteral("cash/bank opening"), Writer{[](Db &db) {
        return std::function<bool()>([&db] {
            BankStore::Account a;
            a.rekId = QStringLiteral("B1");
            a.namaBank = QStringLiteral("BANK MANDIRI");
            a.saldoAwal = a.saldoAkhir = 250;
            a.kodeAcc = QStringLiteral("1115");
            return BankStore(db).RekamData(a, BankStore::Settings::now()) == BankStore::SaveResult::Saved;
        });
    }, [](Db &db) {
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM Jurnal WHERE NoRef = 'B1' AND Periode = '042024'"), qint64(1));
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM BankSaldo WHERE RekID = 'B1' AND Bulan = 4 AND Tahun = 2024"), qint64(1));
    }}};
    w << std::pair{QStringLiteral("cash/bank balance change"), Writer{[](Db &db) {
        return std::function<bool()>([&db] {
            BankStore store(db);
            BankStore::Account a = *store.find(QStringLiteral("102"));
            a.saldoAkhir = 40;
            return store.RekamData2(a, BankStore::Settings::now()) == BankStore::SaveResult::Saved;
        });
    }, [](Db &db) {
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM Jurnal WHERE NoRef = '102' AND Periode = '042024'"), qint64(1));
        QCOMPARE(centsOf(db, "SELECT SaldoAkhir FROM BankSaldo WHERE RekID = '102' AND Bulan = 4 AND Tahun = 2024"),
                 qint64(4000));
    }}};
    w << std::pair{QStringLiteral("customer opening"), Writer{[](Db &db) {
        return std::function<bool()>([&db] {
            CustomerStore::Customer c;
            c.kodeCus = QStringLiteral("C2");
            c.namaCus = QStringLiteral("TOKO BARU");
            c.saldoAwal = c.saldoAkhir = 300;
            c.kodeAcc = QStringLiteral("1120");
            return CustomerStore(db).RekamData(c, PartnerRecord::Settings::now()) == CustomerStore::SaveResult::Saved;
        });
    }, [](Db &db) {
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM Jurnal WHERE NoRef = 'C2' AND Periode = '042024'"), qint64(1));
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM CustomerSaldo WHERE KodeCus = 'C2' AND Bulan = 4 AND Tahun = 2024"),
                 qint64(1));
    }}};
    w << std::pair{QStringLiteral("vendor opening"), Writer{[](Db &db) {
        return std::function<bool()>([&db] {
            SupplierStore::Vendor v;
            v.kodeSup = QStringLiteral("V2");
            v.namaSup = QStringLiteral("PT PEMASOK");
            v.saldoAwal = v.saldoAkhir = 400;
            v.kodeAcc = QStringLiteral("2110");
            return SupplierStore(db).RekamData(v, PartnerRecord::Settings::now()) == SupplierStore::SaveResult::Saved;
        });
    }, [](Db &db) {
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM Jurnal WHERE NoRef = 'V2' AND Periode = '042024'"), qint64(1));
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM SupplierSaldo WHERE KodeSup = 'V2' AND Bulan = 4 AND Tahun = 2024"),
                 qint64(1));
    }}};
    w << std::pair{QStringLiteral("product opening"), Writer{[](Db &db) {
        return std::function<bool()>([&db] {
            ProdukStore::Product p;
            p.kodeBrg = QStringLiteral("P2");
            p.namaBrg = QStringLiteral("Shirt");
            p.tipe = 1;
            p.satuan = p.satuanJual = p.satuanBeli = QStringLiteral("PCS");
            p.qAwal = p.onHand = 5;
            p.hppRata = 8;
            p.kodeAcc = {QStringLiteral("1130"), QStringLiteral("4110"), QStringLiteral("6110"), QString(), QString()};
            return ProdukStore(db).RekamData(p, {}, ProdukStore::Settings::now()) == ProdukStore::SaveResult::Saved;
        });
    }, [](Db &db) {
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM Jurnal WHERE NoRef = 'P2' AND Periode = '042024'"), qint64(1));
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM ProdukSaldo WHERE KodeBrg = 'P2' AND Bulan = 4 AND Tahun = 2024"),
                 qint64(1));
    }}};
    // The return windows make their store at each command.
    w << std::pair{QStringLiteral("journalised sales return delete"), Writer{[](Db &db) {
        const QString number = salesReturn(db);
        return std::function<bool()>([&db, number] {
            return SalesReturnStore(db, salesSettings(2)).remove(number, Rights::all(), false).ok();
        });
    }, [](Db &db) {
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM InvoiceRetur"), qint64(0));
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM Koreksi WHERE Periode = '042024'"), qint64(2));
    }, [](Db &other) {
        const QString number = Db::toText(other.scalar("SELECT ReturID FROM InvoiceRetur"));
        journalisedInApril(other, QStringLiteral("InvoiceRetur"), QStringLiteral("ReturID"), number,
                           QStringLiteral("4110"), QStringLiteral("1120"));
    }}};
    w << std::pair{QStringLiteral("journalised purchase return delete"), Writer{[](Db &db) {
        const QString number = purchaseReturn(db);
        return std::function<bool()>([&db, number] {
            return PurchaseReturnStore(db, purchaseSettings()).remove(number, Rights::all(), false).ok();
        });
    }, [](Db &db) {
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM FakturRetur"), qint64(0));
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM Koreksi WHERE Periode = '042024'"), qint64(2));
    }, [](Db &other) {
        const QString number = Db::toText(other.scalar("SELECT NoFaktur FROM FakturRetur"));
        journalisedInApril(other, QStringLiteral("FakturRetur"), QStringLiteral("NoFaktur"), number,
                           QStringLiteral("2110"), QStringLiteral("1130"));
    }}};
    // The batch run's window, open before the closing with Payments ticked.
    w << std::pair{QStringLiteral("batch run"), Writer{[](Db &db) {
        CostPaymentStore(db).save(costPayment(50));
        auto screen = std::make_shared<JurnalOffLine>(contextFor(db, QStringLiteral("T13")));
        screen->TxtTglTrans()->setDate(kDay);
        screen->Check(JournalKind::box(JournalKind::Payments))->setChecked(true);
        return std::function<bool()>([&db, screen] {
            screen->cmdProses_Click();
            const bool done = rows(db, "SELECT COUNT(*) FROM BKK WHERE COALESCE(JurnalID, '') <> ''") > 0;
            // The list ends as the run did: Finish when done, the payments
            // left for a later run when refused. A list that says otherwise
            // turns the answer round, so the row fails.
            const QListWidget *list = screen->txtStatus();
            const QString last = list->count() ? list->item(list->count() - 1)->text() : QString();
            const bool listed = last == QString(68, QLatin1Char('.')) +
                                            (done ? QStringLiteral(" Finish ") : QStringLiteral(" Left for a later run "));
            if (!listed)
                qWarning("the run's list ends with \"%s\"", qPrintable(last));
            return listed ? done : !done;
        });
    }, [](Db &db) {
        const QString id = Db::toText(db.scalar("SELECT JurnalID FROM BKK"));
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM Jurnal WHERE JurnalID = ? AND Periode = '042024' AND Posting = TRUE", {id}),
                 qint64(2));
        QCOMPARE(qRound64(saldo(db, kApril, "5110") * 100), qint64(5000));
    }}};
    return w;
}

} // namespace

class TestClosedElsewhere : public QObject {
    Q_OBJECT
private slots:
    void init() { signIn(); }

    void commandsFollowTheBooks_data();
    void commandsFollowTheBooks();
    void costPaymentWindowOpenAcrossAClosing_data();
    void costPaymentWindowOpenAcrossAClosing();
    void closingRefusedFollowsTheBooks();
    void balanceWindowOpenAcrossAClosing_data();
    void balanceWindowOpenAcrossAClosing();
    void masterWindowOpenAcrossAClosing_data();
    void masterWindowOpenAcrossAClosing();
    void masterSavedOverACarriedOpening_data();
    void masterSavedOverACarriedOpening();
};

void TestClosedElsewhere::commandsFollowTheBooks_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("bahasa");
    QTest::addColumn<QString>("told");
    const QString english = QStringLiteral("Periode : 032024 has been closed. Proses canceled ... !\n"
                                           "The period open now is 042024: please do it again.");
    for (const auto &[name, writer] : writers())
        QTest::newRow(qPrintable(name)) << name << QStringLiteral("EN") << english;
    QTest::newRow("cost payment save, Indonesian")
        << QStringLiteral("cost payment save") << QStringLiteral("ID")
        << QStringLiteral("Periode : 032024 has been closed. Proses canceled ... !\n"
                          "Periode yang terbuka sekarang 042024: silakan ulangi.");
}

void TestClosedElsewhere::commandsFollowTheBooks()
{
    QFETCH(QString, writer);
    QFETCH(QString, bahasa);
    QFETCH(QString, told);
    Writer w;
    for (const auto &[name, found] : writers())
        if (name == writer)
            w = found;
    QVERIFY(w.open);
    signIn(bahasa);
    LUMERAK_TEST_DB(t);
    Db &db = t.db();
    PrompterScope prompts;
    books(db);
    const std::function<bool()> command = w.open(db);
    QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));

    // Another workstation closes March (and journalises what it needs).
    {
        auto other = t.openAnother();
        QVERIFY(other);
        QVERIFY(closeMarch(*other));
        if (w.elsewhere)
            w.elsewhere(*other);
    }
    QCOMPARE(AppState::instance().PeriodeAktif, kMarch);
    const QString closed = march(db);
    const QString before = figures(db);

    // Refused once: told which month was closed and which is open, nothing
    // written, the open period taken into the program's state.
    QVERIFY(!command());
    QCOMPARE(prompts->asked.size(), 1);
    QCOMPARE(prompts->asked[0].text, told);
    QCOMPARE(figures(db), before);
    const AppState &a = AppState::instance();
    QCOMPARE(a.PeriodeAktif, kApril);
    QCOMPARE(a.BulanAktif, QStringLiteral("04"));
    QCOMPARE(a.TahunAktif, QStringLiteral("2024"));

    // The same command again: done, into April, not told again.
    QVERIFY2(command(), qPrintable(prompts->lastText()));
    QCOMPARE(prompts->asked.size(), 1);
    w.landed(db);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(march(db), closed);
    QCOMPARE(ActivePeriod::stored(db), kApril);
}

void TestClosedElsewhere::costPaymentWindowOpenAcrossAClosing_data()
{
    QTest::addColumn<bool>("here");
    QTest::newRow("closed on this workstation") << true;
    QTest::newRow("closed on another workstation") << false;
}

// The cost payment window opened and a voucher typed while March is open;
// then March is closed, on this workstation through its closing window or on
// another; Save. Closed here: saved at once. Closed elsewhere: refused once,
// the voucher kept as typed, and Save again saves it. Either way its costs
// are April's.
void TestClosedElsewhere::costPaymentWindowOpenAcrossAClosing()
{
    QFETCH(bool, here);
    LUMERAK_TEST_DB(t);
    Db &db = t.db();
    PrompterScope prompts;
    books(db);
    db.exec("UPDATE BB SET Anggaran = 100000 WHERE Periode = '032024' AND KodeAcc = '5110'");
    CostPayment w(contextFor(db, QStringLiteral("T09"), QStringLiteral("Cost Payment")));
    w.Load();
    w.toolbar()->button(ScreenToolbar::New)->click();
    w.txtTglJurnal()->setDate(kDay);
    w.TxtCaraBayar()->setCurrentText(QStringLiteral("cash"));
    w.paymentMethodLeft();
    w.TxtRekening()->setCurrentText(QStringLiteral("101"));
    w.TxtRekening()->complete();
    w.TxtNamaPenerima()->setCurrentIndex(1);
    w.OrderGrid()->setCurrentCell(w.OrderGrid()->rowCount() - 1, 0);
    w.openLineEditor();
    w.TxtBiaya()->setCurrentIndex(w.TxtBiaya()->findData(QStringLiteral("B01")));
    w.costItemLeft();
    w.TxtJumlah()->setText(QStringLiteral("500"));
    w.amountLeft();
    w.bttnAddLine()->click();
    QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
    QCOMPARE(w.lblJumBAYAR()->text(), QStringLiteral("500.00"));

    if (here) {
        closeMarchInTheWindow(db, *prompts);
        QCOMPARE(prompts->lastText(), QStringLiteral("Process has been completed..."));
        QCOMPARE(AppState::instance().PeriodeAktif, kApril);
        prompts->asked.clear();
    } else {
        auto other = t.openAnother();
        QVERIFY(other);
        QVERIFY(closeMarch(*other));
    }
    const QString closed = march(db);

    w.toolbar()->button(ScreenToolbar::Save)->click();
    if (!here) {
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked[0].text, QStringLiteral("Periode : 032024 has been closed. Proses canceled ... !\n"
                                                        "The period open now is 042024: please do it again."));
        QCOMPARE(rows(db, "SELECT COUNT(*) FROM BKK"), qint64(0));
        // What was typed stays for Save again.
        QCOMPARE(w.mode(), DocumentScreen::NewDocument);
        QCOMPARE(w.OrderGrid()->item(0, 0)->text(), QStringLiteral("B01"));
        QCOMPARE(w.lblJumBAYAR()->text(), QStringLiteral("500.00"));
        QCOMPARE(w.TxtRekening()->rekId(), QStringLiteral("101"));
        prompts->asked.clear();
        w.toolbar()->button(ScreenToolbar::Save)->click();
    }
    QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
    QCOMPARE(w.mode(), DocumentScreen::Browse);
    QCOMPARE(rows(db, "SELECT COUNT(*) FROM BKK WHERE Status = '10'"), qint64(1));
    QCOMPARE(realisasi(db, kApril, "5110"), qint64(50000));
    QCOMPARE(march(db), closed);
    QCOMPARE(centsOf(db, "SELECT SaldoAkhir FROM Bank WHERE RekID = '101'"), qint64(450000));
}

// This workstation's closing window asked to close March after another
// closed it: refused in the closing's own words, and the program takes April,
// the month the books hold open, so the cost payment saved next goes into
// April at once, told nothing more.
void TestClosedElsewhere::closingRefusedFollowsTheBooks()
{
    LUMERAK_TEST_DB(t);
    Db &db = t.db();
    PrompterScope prompts;
    books(db);
    {
        auto other = t.openAnother();
        QVERIFY(other);
        QVERIFY(closeMarch(*other));
    }
    const QString closed = march(db);

    closeMarchInTheWindow(db, *prompts);
    QCOMPARE(prompts->asked.size(), 2);
    QCOMPARE(prompts->lastText(), QStringLiteral("Periode : 032024 has been closed. Proses canceled ... !"));
    const AppState &a = AppState::instance();
    QCOMPARE(a.PeriodeAktif, kApril);
    QCOMPARE(a.BulanAktif, QStringLiteral("04"));
    QCOMPARE(a.TahunAktif, QStringLiteral("2024"));

    prompts->asked.clear();
    QVERIFY(CostPaymentStore(db).save(costPayment(50)).ok());
    QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
    QCOMPARE(realisasi(db, kApril, "5110"), qint64(5000));
    QCOMPARE(march(db), closed);
}

void TestClosedElsewhere::balanceWindowOpenAcrossAClosing_data()
{
    QTest::addColumn<bool>("remove");   // Delete, else Edit and Save
    QTest::addColumn<QString>("opening"); // typed into the opening box; empty: left as shown
    QTest::addColumn<QString>("budget");  // typed into the budget box
    QTest::addColumn<double>("stored");   // April's opening after Save again
    QTest::newRow("budget changed") << false << QString() << QStringLiteral("10") << -23.0;
    QTest::newRow("opening and budget changed") << false << QStringLiteral("-40") << QStringLiteral("10") << -40.0;
    QTest::newRow("opening changed back to March's") << false << QStringLiteral("-36") << QStringLiteral("0") << -36.0;
    QTest::newRow("opening typed as shown") << false << QStringLiteral("-36.00") << QStringLiteral("0") << -36.0;
    QTest::newRow("delete") << true << QString() << QString() << -23.0;
}

// The balances window shows March's row of payable 2110 (opening -36.00,
// closing -23.00 after a movement of 13); another workstation closes March
// and posts 5 more into April (April: opening -23.00, closing -18.00). Save
// (or Delete) is refused once; the window then shows April's row, keeping
// what was typed, and the list April's rows; Save again writes April's
// figures with what was typed, the headers moved by the differences from
// April's stored row, March as the closing left it.
void TestClosedElsewhere::balanceWindowOpenAcrossAClosing()
{
    QFETCH(bool, remove);
    QFETCH(QString, opening);
    QFETCH(QString, budget);
    QFETCH(double, stored);
    LUMERAK_TEST_DB(t);
    Db &db = t.db();
    PrompterScope prompts;
    books(db);
    db.exec("UPDATE BB SET SaldoAwal = -36, SaldoAkhir = -36 WHERE Periode = '032024' AND KodeAcc IN ('2110', '2100', '2000')");
    postJournal(db, QStringLiteral("GJ-MAR"), QStringLiteral("1110"), QStringLiteral("2110"), 13, kMarch,
                QStringLiteral("3200"));
    QCOMPARE(qRound64(saldo(db, kMarch, "2110") * 100), qint64(-2300));

    SaldoAcc w(contextFor(db, QStringLiteral("T16"), QStringLiteral("Budgeting And Account Balances")));
    w.Load();
    w.TxtKodeAcc()->setText(QStringLiteral("2110"));
    QTest::keyClick(w.TxtKodeAcc(), Qt::Key_Return);
    QCOMPARE(w.TxtSaldoAwal()->text(), QStringLiteral("-36.00"));
    QCOMPARE(w.TxtSaldoAkhir()->text(), QStringLiteral("-23.00"));
    if (!remove) {
        w.toolbar()->button(ScreenToolbar::Edit)->click();
        QCOMPARE(w.ModeForm(), MasterScreen::Editing);
        // Typed as the user types: key by key over the shown text.
        for (auto [box, text] : {std::pair{w.TxtSaldoAwal(), opening}, std::pair{w.txtAnggaran(), budget}}) {
            if (text.isEmpty())
                continue;
            box->selectAll();
            QTest::keyClicks(box, text);
        }
    }
    {
        auto other = t.openAnother();
        QVERIFY(other);
        QVERIFY(closeMarch(*other));
        postJournal(*other, QStringLiteral("GJ-APR"), QStringLiteral("1110"), QStringLiteral("2110"), 5, kApril,
                    QStringLiteral("3200"), QDate(2024, 4, 2));
    }
    const QString closed = march(db);
    const QString before = figures(db);
    const qint64 aprilRows = rows(db, "SELECT COUNT(*) FROM BB WHERE Periode = '042024'");
    QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));

    // Refused once, nothing written.
    w.toolbar()->button(remove ? ScreenToolbar::Delete : ScreenToolbar::Save)->click();
    QCOMPARE(prompts->lastText(), QStringLiteral("Periode : 032024 has been closed. Proses canceled ... !\n"
                                                 "The period open now is 042024: please do it again."));
    const qsizetype told = prompts->asked.size();
    QCOMPARE(told, remove ? 2 : 1); // Delete asks first
    QCOMPARE(figures(db), before);

    // The window on April's row: what was typed kept, the rest April's; the list April's.
    QCOMPARE(w.ModeForm(), remove ? MasterScreen::Browse : MasterScreen::Editing);
    QCOMPARE(w.TxtKodeAcc()->text(), QStringLiteral("2110"));
    QCOMPARE(w.TxtSaldoAwal()->text(), opening.isEmpty() ? QStringLiteral("-23.00") : opening);
    QCOMPARE(w.TxtSaldoAkhir()->text(), QStringLiteral("-18.00"));
    QCOMPARE(w.txtAnggaran()->text(), remove ? QStringLiteral("0.00") : budget);
    QCOMPARE(qint64(w.gridModel()->rowCount()), aprilRows);
    const QModelIndex listed =
        w.gridModel()->match(w.gridModel()->index(0, 0), Qt::DisplayRole, QStringLiteral("2110")).value(0);
    QVERIFY(listed.isValid());
    QCOMPARE(w.gridModel()->index(listed.row(), 2).data().toString(), QStringLiteral("-23.00"));
    QCOMPARE(w.gridModel()->index(listed.row(), 3).data().toString(), QStringLiteral("-18.00"));

    // Again: into April, not told the closing again.
    w.toolbar()->button(remove ? ScreenToolbar::Delete : ScreenToolbar::Save)->click();
    QCOMPARE(march(db), closed);
    if (remove) {
        // A row holding an amount stays: refused in the window's own words.
        QCOMPARE(prompts->lastText(), QStringLiteral("This account can not be deleted ..."));
        QCOMPARE(figures(db), before);
        return;
    }
    QVERIFY2(prompts->asked.size() == told, qPrintable(prompts->lastText()));
    QCOMPARE(w.ModeForm(), MasterScreen::Browse);
    if (opening.isEmpty()) // the open month opens where the closed one closed
        QCOMPARE(qRound64(saldo(db, kApril, "2110", "SaldoAwal") * 100), qRound64(saldo(db, kMarch, "2110") * 100));
    // The account and its headers: the opening as typed (headers moved by the
    // difference from April's stored -23), April's closing, the budget typed.
    const qint64 budgetCents = qRound64(budget.toDouble() * 100);
    for (const char *code : {"2110", "2100", "2000"}) {
        QCOMPARE(qRound64(saldo(db, kApril, code, "SaldoAwal") * 100), qRound64(stored * 100));
        QCOMPARE(qRound64(saldo(db, kApril, code) * 100), qint64(-1800));
        QCOMPARE(qRound64(saldo(db, kApril, code, "Anggaran") * 100), budgetCents);
    }
}

void TestClosedElsewhere::masterWindowOpenAcrossAClosing_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("setup");   // March's figures of the record
    QTest::addColumn<QString>("opening"); // the opening box's name
    QTest::addColumn<QString>("change");  // the box the user changes (and its text)
    QTest::addColumn<QString>("typed");   // typed into the opening box; empty: left as shown
    QTest::addColumn<double>("stored");   // the record's opening after Save again
    QTest::addColumn<QString>("table");   // where it is stored
    // The closing carries each book's month-end balance into the master's opening.
    QTest::newRow("cash/bank") << "F06" << "101" << QString() << "txtSaldoAwal" << "txtNamaBank=KAS KECIL" << QString()
                               << 5000.0 << "SELECT SaldoAwal FROM Bank WHERE RekID = '101'";
    QTest::newRow("cash/bank, opening typed") << "F06" << "101" << QString() << "txtSaldoAwal" << "txtNamaBank=KAS KECIL"
                                              << "7" << 7.0 << "SELECT SaldoAwal FROM Bank WHERE RekID = '101'";
    QTest::newRow("customer") << "F05" << "C1" << "UPDATE Customer SET SaldoAkhir = 80 WHERE KodeCus = 'C1'"
                              << "txtSaldoAwal" << "txtNama=TOKO C1" << QString() << 80.0
                              << "SELECT SaldoAwal FROM Customer WHERE KodeCus = 'C1'";
    QTest::newRow("vendor") << "F01" << "V1" << "UPDATE Supplier SET SaldoAkhir = 150 WHERE KodeSup = 'V1'"
                            << "txtSaldoAwal" << "txtNama=PT V1" << QString() << 150.0
                            << "SELECT SaldoAwal FROM Supplier WHERE KodeSup = 'V1'";
    QTest::newRow("product") << "F03" << "A" << QString() << "TxtQAwal" << "TxtOnHand=12" << QString() << 10.0
                             << "SELECT QAwal FROM Produk WHERE KodeBrg = 'A'";
}

// A master window shows a record while March is open; another workstation
// closes March, carrying the record's month-end balance into its opening;
// the user changes a box and saves: refused once, the opening box then shows
// the opening carried (unless typed over), and Save again stores that.
void TestClosedElsewhere::masterWindowOpenAcrossAClosing()
{
    QFETCH(QString, menu);
    QFETCH(QString, code);
    QFETCH(QString, setup);
    QFETCH(QString, opening);
    QFETCH(QString, change);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(QString, table);
    LUMERAK_TEST_DB(t);
    Db &db = t.db();
    PrompterScope prompts;
    books(db);
    if (!setup.isEmpty())
        db.exec(setup);
    const ScreenContext context = contextFor(db, menu);
    std::unique_ptr<MasterScreen> w;
    if (menu == QLatin1String("F06"))
        w.reset(new fBank(context));
    else if (menu == QLatin1String("F05"))
        w.reset(new fCustomer(context));
    else if (menu == QLatin1String("F01"))
        w.reset(new fSupplier(context));
    else
        w.reset(new fProduk(context));
    w->Load();
    w->codeField()->setText(code);
    QTest::keyClick(w->codeField(), Qt::Key_Return);
    auto *openingBox = w->findChild<QLineEdit *>(opening);
    QVERIFY(openingBox);
    auto figure = [](QLineEdit *box) {
        double v = 0;
        return CheckTypedNumber(box->text(), &v) == TypedNumberCheck::Ok ? qRound64(v * 100) : qint64(-1);
    };
    QCOMPARE(figure(openingBox), qint64(0));
    w->toolbar()->button(ScreenToolbar::Edit)->click();
    QCOMPARE(w->ModeForm(), MasterScreen::Editing);
    auto *changed = w->findChild<QLineEdit *>(change.section(u'=', 0, 0));
    QVERIFY(changed);
    changed->selectAll(); // typed as the user types: a figure set otherwise counts as left alone
    QTest::keyClicks(changed, change.section(u'=', 1));
    if (!typed.isEmpty()) { // typed as the user types
        openingBox->selectAll();
        QTest::keyClicks(openingBox, typed);
    }
    {
        auto other = t.openAnother();
        QVERIFY(other);
        QVERIFY(closeMarch(*other));
    }
    const QString closed = march(db);
    const QString before = figures(db);
    const qint64 carried = centsOf(db, table);
    QVERIFY(carried != 0);
    QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));

    w->toolbar()->button(ScreenToolbar::Save)->click();
    QCOMPARE(prompts->asked.size(), 1);
    QCOMPARE(prompts->lastText(), QStringLiteral("Periode : 032024 has been closed. Proses canceled ... !\n"
                                                 "The period open now is 042024: please do it again."));
    QCOMPARE(figures(db), before);
    QCOMPARE(w->ModeForm(), MasterScreen::Editing);
    QCOMPARE(figure(openingBox), typed.isEmpty() ? carried : qRound64(stored * 100));
    QCOMPARE(changed->text(), change.section(u'=', 1));

    w->toolbar()->button(ScreenToolbar::Save)->click();
    QVERIFY2(prompts->asked.size() == 1, qPrintable(prompts->lastText()));
    QCOMPARE(w->ModeForm(), MasterScreen::Browse);
    QCOMPARE(centsOf(db, table), qRound64(stored * 100));
    QCOMPARE(march(db), closed);
}

void TestClosedElsewhere::masterSavedOverACarriedOpening_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("setup");   // March's figures of the record
    QTest::addColumn<QString>("opening"); // the opening box's name
    QTest::addColumn<QString>("name");    // the name box, the name typed into it
    QTest::addColumn<QString>("typed");   // typed into the opening box; empty: left as shown
    QTest::addColumn<bool>("here");       // closed in this workstation's closing window (the ledger in use),
                                          // else on another, the ledger not in use
    QTest::addColumn<double>("stored");   // the record's opening after Save
    QTest::addColumn<QString>("table");   // the record's opening and name as stored
    struct Window {
        const char *label, *menu, *code, *setup, *opening, *name, *table;
        double carried; // the month-end balance the closing carries into the opening
    };
    const Window windows[] = {
        {"cash/bank", "F06", "101", "", "txtSaldoAwal", "txtNamaBank=KAS KECIL",
         "SELECT SaldoAwal, NamaBank FROM Bank WHERE RekID = '101'", 5000},
        {"customer", "F05", "C1", "UPDATE Customer SET SaldoAkhir = 80 WHERE KodeCus = 'C1'", "txtSaldoAwal",
         "txtNama=TOKO C1", "SELECT SaldoAwal, NamaCus FROM Customer WHERE KodeCus = 'C1'", 80},
        {"vendor", "F01", "V1", "UPDATE Supplier SET SaldoAkhir = 150 WHERE KodeSup = 'V1'", "txtSaldoAwal",
         "txtNama=PT V1", "SELECT SaldoAwal, NamaSup FROM Supplier WHERE KodeSup = 'V1'", 150},
        {"product", "F03", "A", "", "TxtQAwal", "txtNama=SHIRT A", "SELECT QAwal, NamaBrg FROM Produk WHERE KodeBrg = 'A'",
         10},
    };
    for (const Window &w : windows) {
        const auto row = [&](const char *how, const QString &typed, bool here, double stored) {
            QTest::addRow("%s, %s", w.label, how)
                << QString::fromLatin1(w.menu) << QString::fromLatin1(w.code) << QString::fromLatin1(w.setup)
                << QString::fromLatin1(w.opening) << QString::fromLatin1(w.name) << typed << here << stored
                << QString::fromLatin1(w.table);
        };
        row("name changed, closed elsewhere", QString(), false, w.carried);
        row("name changed, closed here", QString(), true, w.carried);
        row("opening typed", QStringLiteral("7"), false, 7);
    }
}

// A master window shows a record while March is open, its opening 0. March is
// closed, carrying the record's month-end balance into its opening, and the
// save goes through unrefused: on another workstation with the general ledger
// not in use (the master save writes nothing into a period), or in this
// workstation's own closing window, which takes April into its state. The
// user changes the name, and perhaps types an opening; Save. The name is
// stored, and the opening only when typed: otherwise the one carried stays.
void TestClosedElsewhere::masterSavedOverACarriedOpening()
{
    QFETCH(QString, menu);
    QFETCH(QString, code);
    QFETCH(QString, setup);
    QFETCH(QString, opening);
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(bool, here);
    QFETCH(double, stored);
    QFETCH(QString, table);
    LUMERAK_TEST_DB(t);
    Db &db = t.db();
    PrompterScope prompts;
    books(db);
    if (!setup.isEmpty())
        db.exec(setup);
    if (!here) {
        setGlobal(db, QStringLiteral("12"), QStringLiteral("0"));
        AppState::instance().AkuntansiAktif = 0;
    }
    const ScreenContext context = contextFor(db, menu);
    std::unique_ptr<MasterScreen> w;
    if (menu == QLatin1String("F06"))
        w.reset(new fBank(context));
    else if (menu == QLatin1String("F05"))
        w.reset(new fCustomer(context));
    else if (menu == QLatin1String("F01"))
        w.reset(new fSupplier(context));
    else
        w.reset(new fProduk(context));
    w->Load();
    w->codeField()->setText(code);
    QTest::keyClick(w->codeField(), Qt::Key_Return);
    auto *openingBox = w->findChild<QLineEdit *>(opening);
    QVERIFY(openingBox);
    double shown = -1;
    QCOMPARE(CheckTypedNumber(openingBox->text(), &shown), TypedNumberCheck::Ok);
    QCOMPARE(qRound64(shown * 100), qint64(0));
    w->toolbar()->button(ScreenToolbar::Edit)->click();
    QCOMPARE(w->ModeForm(), MasterScreen::Editing);
    auto *nameBox = w->findChild<QLineEdit *>(name.section(u'=', 0, 0));
    QVERIFY(nameBox);
    nameBox->selectAll();
    QTest::keyClicks(nameBox, name.section(u'=', 1));
    if (!typed.isEmpty()) { // typed as the user types
        openingBox->selectAll();
        QTest::keyClicks(openingBox, typed);
    }
    if (here) {
        closeMarchInTheWindow(db, *prompts);
        QCOMPARE(prompts->lastText(), QStringLiteral("Process has been completed..."));
        QCOMPARE(AppState::instance().PeriodeAktif, kApril);
        prompts->asked.clear();
    } else {
        auto other = t.openAnother();
        QVERIFY(other);
        QVERIFY(closeMarch(*other));
    }
    const QString closed = march(db);
    const qint64 carried = centsOf(db, table);
    QVERIFY(carried != 0);
    if (typed.isEmpty())
        QCOMPARE(carried, qRound64(stored * 100));
    QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));

    // Nothing refuses the save: done at once, told nothing.
    w->toolbar()->button(ScreenToolbar::Save)->click();
    QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
    QCOMPARE(w->ModeForm(), MasterScreen::Browse);
    QSqlQuery q = db.query(table);
    QVERIFY(q.next());
    QCOMPARE(Db::toText(q.value(1)).trimmed(), name.section(u'=', 1));
    QCOMPARE(qRound64(Db::toDouble(q.value(0)) * 100), qRound64(stored * 100));
    QCOMPARE(march(db), closed);
}

QTEST_MAIN(TestClosedElsewhere)
#include "tst_closedelsewhere.moc"
