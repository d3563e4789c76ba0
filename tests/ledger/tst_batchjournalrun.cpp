// LUMERAK_BOTH_ENGINES
// The batch journal run: kinds in their fixed order with their header and
// Finish lines, the general-journal kind posting exactly the day's unposted
// journals of its sources once, each document kept whole or not at all
// whatever the answer to a failure, a sales day journalised in groups read
// at once giving exactly the journals of its documents run one by one, and
// two runs of one day at once each counting and listing only the documents
// it journalised. A run stopped by a month another workstation closed lists
// the kind it stopped as left for a later run and every ticked kind after it
// as not run, and the same run again journalises the rest into the open
// month once.
#include "core/ActivePeriod.h"
#include "core/AppState.h"
#include "journals/JurnalAdvance.h"
#include "journals/JurnalBKK.h"
#include "journals/JurnalBKKBKM.h"
#include "journals/JurnalBKM.h"
#include "journals/JurnalInvoice.h"
#include "journals/JurnalMaterialRequest.h"
#include "journals/JurnalReturBeli.h"
#include "journals/JurnalReturJual.h"
#include "journals/PurchaseJournal.h"
#include "ledger/BatchJournalRun.h"
#include "ledger/GeneralJournalPosting.h"
#include "ledger/JournalBuilderRegistry.h"
#include "ledger/PeriodClosing.h"
#include "tests/ledger/LedgerBooks.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <QtTest>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

using namespace lumerak;
using namespace lumerak::test;

namespace {
const QDate kDay(2024, 3, 15);
const QString kDateText = QStringLiteral("15/03/2024");

JournalRunContext context()
{
    JournalRunContext c;
    c.transactionDate = kDay;
    c.today = QDate(2024, 3, 20);
    c.ledger = {"032024", "03", "2024", "07", "3200"};
    return c;
}

void makeLedger(Db &db)
{
    addChart(db, chart(false));
    addPeriodRows(db, "032024");
    setGlobal(db, "10", "032024");
}

// A sales-invoice builder of the test's own: two lines per invoice, then the
// marks; the invoice failingItem fails halfway while failuresLeft lasts.
struct InvoiceBuilder : JournalBuilder {
    static inline int failuresLeft = 0;
    static inline QString failingItem = QStringLiteral("B");
    static inline QStringList calls;
    static inline std::function<void(Db &, const QString &)> beforeBuild; // what happens meanwhile
    static inline std::function<void()> afterPending;
    QStringList pending(Db &db, const JournalRunContext &c) override
    {
        QStringList out;
        QSqlQuery q = db.query("SELECT NoInvoice FROM Invoice WHERE TglInvoice = ? AND DiJurnal = ? ORDER BY NoInvoice",
                               {c.transactionDate, false});
        while (q.next())
            out << q.value(0).toString();
        if (afterPending)
            afterPending();
        return out;
    }
    QString progressLine(const QString &item) const override { return "Sales Invoice No. " + item; }
    void build(UnitOfWork &unit, const QString &item, const QString &jurnalId, const JournalRunContext &c) override
    {
        calls << item + ":" + jurnalId;
        if (beforeBuild)
            beforeBuild(unit.db(), item);
        // Journalised meanwhile by another workstation's run: not taken.
        if (Db::toBool(unit.scalar("SELECT DiJurnal FROM Invoice WHERE NoInvoice = ?", {item})))
            return;
        const double total = Db::toDouble(unit.scalar("SELECT Total FROM Invoice WHERE NoInvoice = ?", {item}));
        for (const auto &[acc, dk] : {std::pair{QString("1120"), QString("D")}, std::pair{QString("4110"), QString("C")}}) {
            unit.exec("INSERT INTO Jurnal (JurnalID, TglJurnal, NoRef, TipeNoBukti, KodeAcc, Jumlah, DK, Posting, NoUser, "
                      "Bulan, Tahun, Periode) VALUES (?, ?, ?, 'SALES', ?, ?, ?, FALSE, ?, ?, ?, ?)",
                      {jurnalId, c.today, item, acc, total, dk, c.ledger.noUser, c.ledger.bulanAktif, c.ledger.tahunAktif,
                       c.ledger.periodeAktif});
            if (item == failingItem && failuresLeft > 0) {
                --failuresLeft;
                unit.exec("INSERT INTO NoSuchTable (X) VALUES (1)");
            }
        }
        unit.exec("UPDATE Invoice SET DiJurnal = TRUE, JurnalID = ? WHERE NoInvoice = ?", {jurnalId, item});
        Akuntansi::PostingJurnal(unit, c.ledger, jurnalId);
        took();
    }
};

// A builder that only records that its kind ran.
struct Recorder : JournalBuilder {
    static inline QStringList order;
    QString name;
    explicit Recorder(QString n) : name(std::move(n)) {}
    QStringList pending(Db &, const JournalRunContext &) override
    {
        order << name;
        return {};
    }
    void build(UnitOfWork &, const QString &, const QString &, const JournalRunContext &) override {}
};

struct RegisteredBuilders {
    QList<QPair<JournalKind::Kind, int>> added;
    void add(JournalKind::Kind kind, int order, JournalBuilderFactory f)
    {
        JournalBuilderRegistry::add(kind, order, std::move(f));
        added << qMakePair(kind, order);
    }
    ~RegisteredBuilders()
    {
        for (const auto &k : added)
            JournalBuilderRegistry::remove(k.first, k.second);
    }
};

int count(Db &db, const QString &sql, const QVariantList &v = {}) { return db.scalar(sql, v).toInt(); }

// A sales builder that never takes a group: each document held, read and
// written on its own, in its own savepoint, as the run did before groups.
template <typename Builder> struct OneByOne : Builder {
    bool beginGroup(UnitOfWork &, const QStringList &, const JournalRunContext &) override { return false; }
};

// A sales day: customers C1, C2 on 1120; P1 a stock product (inventory 1130,
// sales 4110, cost 6110), P2 a service (sales 4110); cash 101 on 1110,
// prepaid 109 on 2110. Invoices, receipts and returns of every shape, among
// them some the builders refuse (a product or a bank gone, no customer, no
// rows) and an invoice that writes no line at all.
void makeSalesDay(Db &db)
{
    addChart(db, chart(false) << Account{"2120", "OUTPUT TAX", "C", true});
    addPeriodRows(db, "032024");
    setGlobal(db, "10", "032024");
    AppState::instance().KodeAccPPNKeluaran = QStringLiteral("2120");
    db.exec("INSERT INTO Customer (KodeCus, NamaCus, KodeAcc) VALUES ('C1', 'Toko Satu', '1120'), ('C2', 'Toko Dua', '1120')");
    db.exec("INSERT INTO Produk (KodeBrg, NamaBrg, Satuan, Tipe, KodeAcc1, KodeAcc2, KodeAcc3) VALUES "
            "('P1', 'Stock', 'PCS', 1, '1130', '4110', '6110'), ('P2', 'Service', 'PCS', 0, '', '4110', '')");
    db.exec("INSERT INTO Bank (RekID, NamaBank, KodeAcc, Prepaid) VALUES ('101', 'Cash', '1110', FALSE), "
            "('109', 'Deposit', '2110', TRUE)");
    auto invoice = [&](const QString &no, const QString &cus, double netto, double ppn, bool canceled = false) {
        db.exec("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Netto, PPN, Total, CANCELED, NoUser) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, '07')",
                {no, kDay, cus, netto, ppn, netto + ppn, canceled});
    };
    auto invoiceLine = [&](const QString &no, int n, const QString &brg, double netto, double hpp) {
        db.exec("INSERT INTO InvoiceDetail (NoInvoice, KodeBrg, Qty, Netto, PPN, Total, HPP, NoUrutNota) "
                "VALUES (?, ?, 1, ?, ?, ?, ?, ?)",
                {no, brg, netto, netto / 10, netto * 1.1, hpp, n});
    };
    invoice("I01", "C1", 300, 30);
    invoiceLine("I01", 1, "P1", 100, 60);
    invoiceLine("I01", 2, "P2", 200, 0);
    invoice("I02", "C2", 150, 15);
    invoiceLine("I02", 1, "P1", 150, 90.5);
    invoice("I03", "C1", 80, 8); // refused: its product is gone
    invoiceLine("I03", 1, "PX", 80, 40);
    invoice("I04", "C2", 50, 5); // refused: no lines, the header's amounts do not balance
    invoice("I05", "C1", 0, 0);  // nothing to write, marked all the same
    invoice("I06", "C2", 120, 12);
    invoiceLine("I06", 1, "P2", 120, 0);
    invoice("I07", "C1", 70, 7, true); // cancelled: not the run's
    invoiceLine("I07", 1, "P1", 70, 30);
    invoice("I08", "CX", 90, 9); // refused: no customer account
    invoiceLine("I08", 1, "P2", 90, 0);
    invoice("I09", "C1", 40.05, 4.01);
    invoiceLine("I09", 1, "P1", 40.05, 20.02);

    auto voucher = [&](const QString &no, const QString &rek, double amount, const QString &status) {
        db.exec("INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah, Keterangan, Status) VALUES (?, ?, ?, ?, ?, ?)",
                {no, kDay, rek, amount, "Receipt " + no, status});
    };
    voucher("R01", "101", 0, "0");
    db.exec("INSERT INTO InvoiceBayar (NoBKM, NoInvoice, KodeCus, Jumlah, TglBKM) VALUES "
            "('R01', 'X1', 'C1', 100, ?), ('R01', 'X2', 'C1', 25.5, ?)", {kDay, kDay});
    voucher("R02", "101", 0, "");
    db.exec("INSERT INTO SalesOrderBayar (NoBKM, NoSO, KodeCus, Jumlah, TglBKM) VALUES ('R02', 'SO1', 'C2', 60, ?)", {kDay});
    voucher("R03", "109", 0, "10");
    db.exec("INSERT INTO InvoiceBayar (NoBKM, NoInvoice, KodeCus, Jumlah, TglBKM) VALUES ('R03', 'X3', 'C2', 40, ?)", {kDay});
    voucher("R04", "101", 100, "10");
    db.exec("INSERT INTO BKMDetail (NoBKM, KodeAcc, Jumlah) VALUES ('R04', '4110', 70), ('R04', '7110', 30)");
    voucher("R05", "B99", 0, "0"); // refused: its bank is gone
    db.exec("INSERT INTO InvoiceBayar (NoBKM, NoInvoice, KodeCus, Jumlah, TglBKM) VALUES ('R05', 'X4', 'C1', 10, ?)", {kDay});
    voucher("R06", "101", 0, "0"); // refused: no rows
    voucher("R07", "101", 0, "0");
    db.exec("INSERT INTO InvoiceBayar (NoBKM, NoInvoice, KodeCus, Jumlah, TglBKM) VALUES ('R07', 'X5', 'C2', 33.33, ?)", {kDay});

    auto ret = [&](const QString &id, const QString &cus, const QString &inv, double netto, double ppn) {
        db.exec("INSERT INTO InvoiceRetur (ReturID, NoInvoice, TglRetur, KodeCus, Netto, PPN, Total, NoUser) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, '07')",
                {id, inv, kDay, cus, netto, ppn, netto + ppn});
    };
    auto retLine = [&](const QString &id, const QString &brg, double netto, double hpp) {
        db.exec("INSERT INTO InvoiceReturDetail (ReturID, TglRetur, KodeBrg, Qty, Netto, PPN, Total, HPP) "
                "VALUES (?, ?, ?, 1, ?, ?, ?, ?)",
                {id, kDay, brg, netto, netto / 10, netto * 1.1, hpp});
    };
    ret("T01", "C1", "I01", 100, 10);
    retLine("T01", "P1", 60, 36);
    retLine("T01", "P2", 40, 0);
    ret("T02", "C2", "I02", 50, 5); // refused: its product is gone
    retLine("T02", "PX", 50, 20);
    ret("T03", "C2", "I02", 30, 3);
    retLine("T03", "P1", 30, 18);
}

// Everything the run writes, as text: the journal lines in the order written
// (every column but the row id), the marks of every document and line, the
// period's balance rows.
QStringList booksAfterTheRun(Db &db)
{
    QStringList out;
    auto rows = [&](const QString &title, const QString &sql) {
        QSqlQuery q = db.query(sql);
        while (q.next()) {
            QStringList fields;
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                fields << (q.value(i).isNull() ? QStringLiteral("NULL")
                           : q.value(i).typeId() == QMetaType::Double
                               ? QString::number(cents(Db::toDouble(q.value(i))))
                               : Db::toText(q.value(i)));
            out << title + ": " + fields.join(u'|');
        }
    };
    rows("Jurnal", "SELECT JurnalID, TglJurnal, NoRef, NoBukti, TipeNoBukti, KodeAcc, NamaAcc, Jumlah, DK, Posting, "
                   "NoUser, Bulan, Tahun, Periode, Memo FROM Jurnal ORDER BY ID");
    rows("Invoice", "SELECT NoInvoice, DiJurnal, JurnalID FROM Invoice ORDER BY NoInvoice");
    rows("InvoiceDetail", "SELECT NoInvoice, DiJurnal, JurnalID FROM InvoiceDetail ORDER BY ID");
    rows("BKM", "SELECT NoBKM, DiJurnal, JurnalID FROM BKM ORDER BY NoBKM");
    rows("InvoiceBayar", "SELECT NoBKM, DiJurnal, JurnalID FROM InvoiceBayar ORDER BY ID");
    rows("SalesOrderBayar", "SELECT NoBKM, DiJurnal, JurnalID FROM SalesOrderBayar ORDER BY ID");
    rows("BKMDetail", "SELECT NoBKM, DiJurnal, JurnalID FROM BKMDetail ORDER BY ID");
    rows("InvoiceRetur", "SELECT ReturID, DiJurnal, JurnalID FROM InvoiceRetur ORDER BY ReturID");
    rows("InvoiceReturDetail", "SELECT ReturID, DiJurnal, JurnalID FROM InvoiceReturDetail ORDER BY ID");
    rows("BB", "SELECT * FROM BB WHERE Periode = '032024' ORDER BY KodeAcc");
    return out;
}

struct SalesDayRun {
    QString error;
    bool unavailable = false;
    QStringList books;
    QStringList listed;
    QStringList asked;
    BatchJournalRun::Result result;
};

// The sales day on fresh books, journalised by the run in groups of
// groupSize with the real builders (grouped) or builders that never take a
// group; journalRefused: a document whose journal lines the database refuses
// to store, answered with `answers`.
SalesDayRun runSalesDay(bool grouped, int groupSize, const QString &mode, const QString &journalRefused,
                        const QList<int> &answers)
{
    SalesDayRun out;
    TestDatabase t;
    out.unavailable = t.unavailable();
    out.error = t.error();
    if (!t.ok())
        return out;
    Db &db = t.db();
    out.error = ensureBooks(db);
    if (!out.error.isEmpty())
        return out;
    makeSalesDay(db);
    if (!journalRefused.isEmpty()) {
        if (db.isPostgres())
            db.exec(QStringLiteral("ALTER TABLE Jurnal ADD CONSTRAINT test_refused CHECK (NoRef <> '%1')").arg(journalRefused));
        else
            db.exec(QStringLiteral("CREATE TRIGGER test_refused BEFORE INSERT ON Jurnal WHEN NEW.NoRef = '%1' "
                                   "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")
                        .arg(journalRefused));
    }
    RegisteredBuilders reg;
    if (grouped) {
        reg.add(JournalKind::Sales, 10, [] { return std::make_unique<JurnalInvoice>(); });
        reg.add(JournalKind::Receipts, 10, [] { return std::make_unique<JurnalBKM>(); });
        reg.add(JournalKind::SalesReturn, 10, [] { return std::make_unique<JurnalReturJual>(); });
    } else {
        reg.add(JournalKind::Sales, 10, [] { return std::make_unique<OneByOne<JurnalInvoice>>(); });
        reg.add(JournalKind::Receipts, 10, [] { return std::make_unique<OneByOne<JurnalBKM>>(); });
        reg.add(JournalKind::SalesReturn, 10, [] { return std::make_unique<OneByOne<JurnalReturJual>>(); });
    }
    PrompterScope prompts;
    for (int a : answers)
        prompts->answers.enqueue(Prompter::Answer(a));
    JournalRunContext c = context();
    c.mode = mode;
    BatchJournalRun run(db, c, kDateText);
    run.setGroupSize(groupSize);
    out.result = run.run({JournalKind::Sales, JournalKind::Receipts, JournalKind::SalesReturn},
                         [&](const QString &l) { out.listed << l; });
    for (const auto &box : prompts->asked)
        out.asked << box.text.section(u'\n', 0, 0);
    out.books = booksAfterTheRun(db);
    return out;
}
// Two runs of one day at once, on two connections: every builder's pending()
// gives its documents only once the other run's same builder has read its
// own, so both runs go on from the same list and meet at the documents'
// holds, whichever of them the machine lets run first.
class Rendezvous {
public:
    static inline Rendezvous *current = nullptr;
    explicit Rendezvous(const Db &first) : m_first(&first) { current = this; }
    ~Rendezvous() { current = nullptr; }
    void meet(const Db &db)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const int side = &db == m_first ? 0 : 1;
        const int round = ++m_arrived[side];
        m_changed.notify_all();
        if (!m_changed.wait_for(lock, std::chrono::milliseconds(patienceMs()),
                                [&] { return m_arrived[1 - side] >= round; }))
            m_missed = true;
    }
    bool missed() const { return m_missed; }

private:
    const Db *m_first;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_arrived[2] = {0, 0};
    bool m_missed = false;
};

template <typename Builder> struct Together : Builder {
    QStringList pending(Db &db, const JournalRunContext &c) override
    {
        const QStringList items = Builder::pending(db, c);
        if (Rendezvous::current)
            Rendezvous::current->meet(db);
        return items;
    }
};

// Every builder of every kind, each made by `make<Builder>()`.
template <template <typename> class Make> void registerEveryBuilder()
{
    JournalBuilderRegistry::add(JournalKind::Purchases, 10, Make<JurnalFaktur>::factory());
    JournalBuilderRegistry::add(JournalKind::Sales, 10, Make<JurnalInvoice>::factory());
    JournalBuilderRegistry::add(JournalKind::Receipts, 10, Make<JurnalBKM>::factory());
    JournalBuilderRegistry::add(JournalKind::GeneralJournal, 10, Make<GeneralJournalPosting>::factory());
    JournalBuilderRegistry::add(JournalKind::Payments, 10, Make<JurnalBKK>::factory());
    JournalBuilderRegistry::add(JournalKind::Payments, 20, Make<JurnalBKKBKM>::factory());
    JournalBuilderRegistry::add(JournalKind::Payments, 30, Make<JurnalAdvance>::factory());
    JournalBuilderRegistry::add(JournalKind::PurchasesReturn, 10, Make<JurnalReturBeli>::factory());
    JournalBuilderRegistry::add(JournalKind::SalesReturn, 10, Make<JurnalReturJual>::factory());
    JournalBuilderRegistry::add(JournalKind::Others, 10, Make<JurnalMaterialRequest>::factory());
}
template <typename Builder> struct MakeTogether {
    static JournalBuilderFactory factory() { return [] { return std::make_unique<Together<Builder>>(); }; }
};
template <typename Builder> struct MakeReal {
    static JournalBuilderFactory factory() { return [] { return std::make_unique<Builder>(); }; }
};

// A day of every kind: 42 documents, every one of which journalises (2
// purchase invoices, 12 sales invoices, 8 receipts, 8 payments, 3
// transfers, an advance paid out, 2 advances settled, a purchase return, 3
// sales returns, 2 write-offs) and 2 general journals to post.
const int kDayDocuments = 42;
const int kDayGeneralJournals = 2;
void makeDayOfEveryKind(Db &db)
{
    addChart(db, chart(false) << Account{"2120", "OUTPUT TAX", "C", true} << Account{"1140", "INPUT TAX", "D", true}
                              << Account{"1150", "PREPAID ADVANCES", "D", true} << Account{"1115", "BANK", "D", true});
    addPeriodRows(db, "032024");
    setGlobal(db, "10", "032024");
    AppState::instance().KodeAccPPNKeluaran = QStringLiteral("2120");
    AppState::instance().KodeAccPPNMasukan = QStringLiteral("1140");
    db.exec("INSERT INTO Customer (KodeCus, NamaCus, KodeAcc) VALUES ('C1', 'Toko Satu', '1120')");
    db.exec("INSERT INTO Supplier (KodeSup, NamaSup, KodeAcc) VALUES ('V1', 'PT Sumber', '2110')");
    db.exec("INSERT INTO Produk (KodeBrg, NamaBrg, Satuan, Tipe, KodeAcc1, KodeAcc2, KodeAcc3) VALUES "
            "('P1', 'Stock', 'PCS', 1, '1130', '4110', '6110'), ('P2', 'Service', 'PCS', 0, '', '4110', '')");
    db.exec("INSERT INTO Bank (RekID, NamaBank, KodeAcc, Prepaid) VALUES ('101', 'Cash', '1110', FALSE), "
            "('102', 'Bank', '1115', FALSE), ('109', 'Advances', '1150', TRUE)");
    db.exec("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeAcc) VALUES ('B01', 'Salaries', '5110')");
    auto no = [](const char *prefix, int n) { return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };

    for (int n = 1; n <= 2; ++n) {
        db.exec("INSERT INTO Faktur (NoFaktur, TglFaktur, KodeSup, Netto, PPN, Total) VALUES (?, ?, 'V1', 500, 50, 550)",
                {no("F", n), kDay});
        db.exec("INSERT INTO FakturDetail (NoFaktur, TglFaktur, KodeSup, KodeBrg, Qty, Netto, PPN, Total, QtySisa, "
                "NoUrutNota) VALUES (?, ?, 'V1', 'P1', 10, 500, 50, 550, 10, 1)",
                {no("F", n), kDay});
    }
    for (int n = 1; n <= 12; ++n) {
        db.exec("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Netto, PPN, Total, CANCELED, NoUser) "
                "VALUES (?, ?, 'C1', 100, 10, 110, FALSE, '07')",
                {no("I", n), kDay});
        db.exec("INSERT INTO InvoiceDetail (NoInvoice, KodeBrg, Qty, Netto, PPN, Total, HPP, NoUrutNota) "
                "VALUES (?, ?, 1, 100, 10, 110, ?, 1)",
                {no("I", n), n % 2 ? "P1" : "P2", n % 2 ? 60.0 : 0.0});
    }
    for (int n = 1; n <= 8; ++n) {
        const bool other = n > 6; // other receipts, else customer receipts
        db.exec("INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah, Keterangan, Status) VALUES (?, ?, '101', 40, 'Receipt', ?)",
                {no("R", n), kDay, other ? "10" : "0"});
        if (other)
            db.exec("INSERT INTO BKMDetail (NoBKM, KodeAcc, Jumlah) VALUES (?, '7110', 40)", {no("R", n)});
        else
            db.exec("INSERT INTO InvoiceBayar (NoBKM, NoInvoice, KodeCus, Jumlah, TglBKM) VALUES (?, 'X1', 'C1', 40, ?)",
                    {no("R", n), kDay});
    }
    auto bkk = [&](const QString &noBkk, const QString &status, const QString &rek, double jumlah, const QString &biaya,
                   double jumlahBiaya, const QString &bankCek = QString()) {
        db.exec("INSERT INTO BKK (NoBKK, TglBKK, RekID, Jumlah, KodeBiaya, JumlahBiaya, NamaBankCek, Keterangan, Status) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, 'Payment', ?)",
                {noBkk, kDay, rek, jumlah, biaya, jumlahBiaya, bankCek, status});
    };
    auto bkm = [&](const QString &noBkm, const QString &status, const QString &rek, double jumlah, const QString &noSetor) {
        db.exec("INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah, Keterangan, Status, NoSetor) "
                "VALUES (?, ?, ?, ?, 'Moved', ?, ?)",
                {noBkm, kDay, rek, jumlah, status, noSetor});
    };
    for (int n = 1; n <= 8; ++n) {
        if (n <= 4) { // vendor payments
            bkk(no("K", n), "0", "101", 70, QString(), 0);
            db.exec("INSERT INTO FakturBayar (NoBKK, NoFaktur, KodeSup, RekID, Jumlah, TglBKK) VALUES (?, 'F01', 'V1', '101', 70, ?)",
                    {no("K", n), kDay});
        } else { // cost payments
            bkk(no("K", n), "10", "101", 30, "B01", 30);
        }
    }
    for (int n = 1; n <= 3; ++n) { // transfers from cash to the bank
        bkk(no("T", n), "21", "101", 200, QString(), 0);
        bkm(no("M-T", n), "21", "102", 200, no("T", n));
    }
    bkk("A01", "11", "101", 300, QString(), 0); // an advance paid out
    bkm("M-A01", "11", "109", 300, "A01");
    bkk("S01", "13", "101", 50, "B01", 350, "109"); // settled with a shortage paid in cash
    bkk("S02", "12", "109", 20, "B01", 280);        // settled with an overplus paid back
    bkm("M-S02", "12", "101", 20, "S02");
    db.exec("INSERT INTO FakturRetur (NoFaktur, NoPO, TglFaktur, KodeSup, Netto, PPN, Total) "
            "VALUES ('FR01', 'F01', ?, 'V1', 50, 5, 55)",
            {kDay});
    db.exec("INSERT INTO FakturReturDetail (NoFaktur, TglFaktur, KodeBrg, Qty, PPN, Total) VALUES ('FR01', ?, 'P1', 1, 5, 55)",
            {kDay});
    for (int n = 1; n <= 3; ++n) {
        db.exec("INSERT INTO InvoiceRetur (ReturID, NoInvoice, TglRetur, KodeCus, Netto, PPN, Total, NoUser) "
                "VALUES (?, 'I02', ?, 'C1', 50, 5, 55, '07')",
                {no("SR", n), kDay});
        db.exec("INSERT INTO InvoiceReturDetail (ReturID, TglRetur, KodeBrg, Qty, Netto, PPN, Total, HPP) "
                "VALUES (?, ?, 'P2', 1, 50, 5, 55, 0)",
                {no("SR", n), kDay});
    }
    for (int n = 1; n <= 2; ++n) {
        db.exec("INSERT INTO MaterialRequest (NoReq, TglReq, KodeOutput) VALUES (?, ?, '5110')", {no("W", n), kDay});
        db.exec("INSERT INTO MaterialRequestDetail (NoReq, TglReq, KodeBrg, Qty, HPP) VALUES (?, ?, 'P1', 1, 25)",
                {no("W", n), kDay});
    }
    postJournal(db, "000000000109", "1110", "3110", 1000, "032024", "3200", kDay, "GENERAL JOURNALS", false);
    postJournal(db, "000000000209", "5110", "1110", 15, "032024", "3200", kDay, "GENERAL JOURNALS", false);
}

// Every document of the day with the journal id it was marked with, by the
// kind whose run journalised it, in the order the kind takes them.
struct Marked {
    JournalKind::Kind kind;
    QString number;
    QString jurnalId;
};
QList<Marked> markedDocuments(Db &db)
{
    QList<Marked> out;
    auto read = [&](JournalKind::Kind kind, const QString &sql) {
        QSqlQuery q = db.query(sql);
        while (q.next())
            out << Marked{kind, Db::toText(q.value(0)), q.value(1).isNull() ? QString() : Db::toText(q.value(1))};
    };
    const QString journalised = QStringLiteral(" WHERE DiJurnal = TRUE");
    read(JournalKind::Purchases, "SELECT NoFaktur, JurnalID FROM Faktur" + journalised + " ORDER BY NoFaktur");
    read(JournalKind::Sales, "SELECT NoInvoice, JurnalID FROM Invoice" + journalised + " ORDER BY NoInvoice");
    read(JournalKind::Receipts, "SELECT NoBKM, JurnalID FROM BKM" + journalised +
                                    " AND (NoSetor IS NULL OR NoSetor = '') ORDER BY NoBKM");
    read(JournalKind::Payments, "SELECT NoBKK, MIN(JurnalID) FROM BKK" + journalised + " GROUP BY NoBKK ORDER BY NoBKK");
    read(JournalKind::PurchasesReturn, "SELECT NoFaktur, JurnalID FROM FakturRetur" + journalised + " ORDER BY NoFaktur");
    read(JournalKind::SalesReturn, "SELECT ReturID, JurnalID FROM InvoiceRetur" + journalised + " ORDER BY ReturID");
    read(JournalKind::Others, "SELECT NoReq, JurnalID FROM MaterialRequest" + journalised + " ORDER BY NoReq");
    return out;
}

// What a run lists before a document of the kind ("Sales Invoice No. I01").
// Three invoices of the day for a service, 110.00 each with their tax, and an
// other receipt of 100.00 into cash, on books whose March is open, for the
// user signed in on March.
void makeInvoicesAndAReceipt(Db &db)
{
    addChart(db, chart(false) << Account{"2120", "OUTPUT TAX", "C", true});
    addPeriodRows(db, "032024");
    setGlobal(db, "10", "032024");
    AppState::instance().KodeAccPPNKeluaran = QStringLiteral("2120");
    db.exec("INSERT INTO Customer (KodeCus, NamaCus, KodeAcc) VALUES ('C1', 'Toko Satu', '1120')");
    db.exec("INSERT INTO Produk (KodeBrg, NamaBrg, Satuan, Tipe, KodeAcc1, KodeAcc2, KodeAcc3) VALUES "
            "('P2', 'Service', 'PCS', 0, '', '4110', '')");
    for (const char *no : {"I01", "I02", "I03"}) {
        db.exec("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Netto, PPN, Total, CANCELED, NoUser) "
                "VALUES (?, ?, 'C1', 100, 10, 110, FALSE, '07')",
                {QString::fromLatin1(no), kDay});
        db.exec("INSERT INTO InvoiceDetail (NoInvoice, KodeBrg, Qty, Netto, PPN, Total, HPP, NoUrutNota) "
                "VALUES (?, 'P2', 1, 100, 10, 110, 0, 1)",
                {QString::fromLatin1(no)});
    }
    db.exec("INSERT INTO Bank (RekID, NamaBank, KodeAcc, Prepaid) VALUES ('101', 'Cash', '1110', FALSE)");
    db.exec("INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah, Keterangan, Status) VALUES ('R01', ?, '101', 100, 'Rent', '10')",
            {kDay});
    db.exec("INSERT INTO BKMDetail (NoBKM, KodeAcc, Jumlah) VALUES ('R01', '7110', 100)");
}

// Each document with the periods of its journal ("I01|032024"; "R01|" when
// it has none), and how many journals the books hold.
QStringList journalPeriods(Db &db)
{
    QStringList out;
    QSqlQuery q = db.query("SELECT d.No, j.Periode FROM (SELECT NoInvoice AS No, JurnalID FROM Invoice UNION ALL "
                           "SELECT NoBKM, JurnalID FROM BKM) d LEFT JOIN (SELECT DISTINCT JurnalID, Periode FROM Jurnal) j "
                           "ON j.JurnalID = d.JurnalID ORDER BY d.No, j.Periode");
    while (q.next())
        out << Db::toText(q.value(0)) + u'|' + Db::toText(q.value(1));
    out << QStringLiteral("journals: %1").arg(db.scalar("SELECT COUNT(DISTINCT JurnalID) FROM Jurnal").toInt());
    return out;
}

// March's ledger rows as they stand.
QStringList marchRows(Db &db)
{
    QStringList out;
    QSqlQuery q = db.query("SELECT KodeAcc, SaldoAwal, SaldoAkhir, TutupBuku FROM BB WHERE Periode = '032024' ORDER BY KodeAcc");
    while (q.next())
        out << Db::toText(q.value(0)) + u'|' + QString::number(cents(Db::toDouble(q.value(1)))) + u'|' +
                   QString::number(cents(Db::toDouble(q.value(2)))) + u'|' + Db::toText(q.value(3));
    return out;
}

QString progressLineOf(JournalKind::Kind kind, const QString &number)
{
    switch (kind) {
    case JournalKind::Purchases: return JurnalFaktur().progressLine(number);
    case JournalKind::Sales: return JurnalInvoice().progressLine(number);
    case JournalKind::PurchasesReturn: return JurnalReturBeli().progressLine(number);
    case JournalKind::SalesReturn: return JurnalReturJual().progressLine(number);
    case JournalKind::Others: return JurnalMaterialRequest().progressLine(number);
    default: return QString(); // vouchers and general journals are not listed one by one
    }
}
} // namespace

class TestBatchJournalRun : public QObject {
    Q_OBJECT
private slots:
    void generalJournalKindPostsTheDaysJournalsOnce()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        makeLedger(db);
        // Unposted journals: two of the day from general-step sources, one sales
        // journal of the day, one general journal of the next day; one opening
        // journal of the day already posted.
        postJournal(db, "000000000107", "1110", "3110", 1000, "032024", "3200", kDay, "GENERAL JOURNALS", false);
        postJournal(db, "000000000207", "5110", "1110", 40, "032024", "3200", kDay, "ADJUSTMENT JOURNALS", false);
        postJournal(db, "000000000307", "1120", "4110", 500, "032024", "3200", kDay, "SALES", false);
        postJournal(db, "000000000407", "1110", "3110", 70, "032024", "3200", kDay.addDays(1), "GENERAL JOURNALS", false);
        postJournal(db, "000000000507", "1130", "3110", 9, "032024", "3200", kDay, "OPENING BALANCES", true);

        QStringList lines;
        BatchJournalRun run(db, context(), kDateText);
        const auto result = run.run({JournalKind::GeneralJournal}, [&](const QString &l) { lines << l; });
        QCOMPARE(result.journalised, 2);
        QCOMPARE(lines, QStringList({"Common Journal Date :15/03/2024",
                                     ".................................................................... Finish "}));
        QCOMPARE(cents(saldo(db, "032024", "1110")), cents(1000 - 40));
        QCOMPARE(cents(saldo(db, "032024", "3110")), cents(1000 + 9));
        QCOMPARE(cents(saldo(db, "032024", "5110")), cents(40));
        QCOMPARE(cents(saldo(db, "032024", "3200")), cents(-40));
        QCOMPARE(cents(saldo(db, "032024", "1120")), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE Posting = FALSE"), 4);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE Posting = FALSE AND JurnalID IN ('000000000307', '000000000407')"), 4);

        // Run again: nothing left to post, nothing moves twice.
        BatchJournalRun again(db, context(), kDateText);
        QCOMPARE(again.run({JournalKind::GeneralJournal}, [](const QString &) {}).journalised, 0);
        QCOMPARE(cents(saldo(db, "032024", "1110")), cents(960));
        QCOMPARE(cents(saldo(db, "032024", "1000")), cents(960 + 9));
    }

    // Posted in sets from a journal that was empty when the server last took
    // its statistics (a new book): every group's journals are found through
    // the index whatever the plan kept, each posted once, and the balances
    // add up; on PostgreSQL the run takes the journal's statistics after its
    // first group.
    void postsInGroupsFromAnEmptyJournal()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        makeLedger(db);
        if (db.isPostgres())
            db.exec("ANALYZE Jurnal");
        const int journals = 90;
        qint64 total = 0;
        for (int i = 1; i <= journals; ++i) {
            postJournal(db, QStringLiteral("%1").arg(i, 10, 10, QChar(u'0')) + "07", "1110", i % 3 ? "3110" : "4110",
                        i, "032024", "3200", kDay, "GENERAL JOURNALS", false);
            total += 100 * i;
        }
        BatchJournalRun run(db, context(), kDateText);
        run.setGroupSize(8); // a dozen groups: each statement runs often enough for the server to keep its plan
        QCOMPARE(run.run({JournalKind::GeneralJournal}, [](const QString &) {}).journalised, journals);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE Posting = FALSE"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE Posting = TRUE"), 2 * journals);
        qint64 sales = 0;
        for (int i = 3; i <= journals; i += 3)
            sales += 100 * i;
        QCOMPARE(cents(saldo(db, "032024", "1110")), total);
        QCOMPARE(cents(saldo(db, "032024", "1000")), total);
        QCOMPARE(cents(saldo(db, "032024", "3110")), total - sales);
        QCOMPARE(cents(saldo(db, "032024", "4110")), sales);
        QCOMPARE(cents(saldo(db, "032024", "3200")), sales);
        if (db.isPostgres())
            QVERIFY(db.scalar("SELECT reltuples FROM pg_class WHERE relname = 'jurnal'").toDouble() > 0);
    }

    // A journal of the day that cannot be posted as it stands (an account code
    // that is no code, a side that is no side) is listed with its cause like
    // any refused document, without a box; the others of the day are posted.
    // A code with a zero inside ("4101" under "4100") posts.
    void journalThatCannotBePostedIsListed_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("cause");
        QTest::newRow("class 9") << "9100" << "C" << "Account code not valid: \"9100\"";
        QTest::newRow("five digits") << "31100" << "C" << "Account code not valid: \"31100\"";
        QTest::newRow("side K") << "3110" << "K" << "Debit/credit side not valid: \"K\"";
        QTest::newRow("not in the chart") << "3150" << "C" << "Account 3150 not found....";
    }
    void journalThatCannotBePostedIsListed()
    {
        QFETCH(QString, account);
        QFETCH(QString, side);
        QFETCH(QString, cause);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        makeLedger(db);
        PrompterScope prompts;
        postJournal(db, "000000000107", "1110", "3110", 1000, "032024", "3200", kDay, "GENERAL JOURNALS", false);
        postJournal(db, "000000000207", "1110", "3110", 40, "032024", "3200", kDay, "GENERAL JOURNALS", false);
        db.exec("UPDATE Jurnal SET KodeAcc = ?, DK = ? WHERE JurnalID = '000000000207' AND DK = 'C'", {account, side});
        addChart(db, {{"4101", "SALES OF GOODS", "C", true}});
        db.exec("INSERT INTO BB (Bulan, Tahun, Periode, KodeAcc, NamaAcc, DK, Detail, TutupBuku, SaldoAwal, SaldoAkhir, "
                "Anggaran, Realisasi) VALUES ('03', '2024', '032024', '4101', 'SALES OF GOODS', 'C', TRUE, FALSE, 0, 0, 0, 0)");
        postJournal(db, "000000000307", "1110", "4101", 5, "032024", "3200", kDay, "GENERAL JOURNALS", false);

        QStringList lines;
        BatchJournalRun run(db, context(), kDateText);
        const auto result = run.run({JournalKind::GeneralJournal}, [&](const QString &l) { lines << l; });
        QVERIFY(prompts->asked.isEmpty());
        QCOMPARE(result.journalised, 2);
        QCOMPARE(result.refused, 1);
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[1].startsWith("000000000207 not journalled: " + cause), qPrintable(lines[1]));
        QCOMPARE(cents(saldo(db, "032024", "1110")), cents(1005));
        QCOMPARE(cents(saldo(db, "032024", "4101")), cents(5));
        QCOMPARE(cents(saldo(db, "032024", "4100")), cents(5));
        QCOMPARE(cents(saldo(db, "032024", "4000")), cents(5));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE Posting = FALSE"), 2);
        // Nothing of the refused journal reached the balances.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM BB WHERE KodeAcc IN ('9100', '31100', '3150')"), 0);
        QCOMPARE(cents(saldo(db, "032024", "3110")), cents(1000));
    }

    void kindsRunInTheirFixedOrder()
    {
        LUMERAK_TEST_DB(t);
        QCOMPARE(ensureBooks(t.db()), QString());
        RegisteredBuilders reg;
        Recorder::order.clear();
        for (JournalKind::Kind k : {JournalKind::Payments, JournalKind::Sales, JournalKind::Purchases, JournalKind::Others})
            reg.add(k, 50, [k] { return std::make_unique<Recorder>(JournalKind::name(k)); });
        reg.add(JournalKind::Payments, 60, [] { return std::make_unique<Recorder>("Pay-outs"); });

        QStringList lines;
        BatchJournalRun run(t.db(), context(), kDateText);
        run.run({JournalKind::Others, JournalKind::Payments, JournalKind::GeneralJournal, JournalKind::Sales,
                 JournalKind::Purchases},
                [&](const QString &l) { lines << l; });
        QCOMPARE(Recorder::order, QStringList({"Purchases", "Sales", "Payments", "Pay-outs", "Others"}));
        QStringList headers;
        for (const QString &l : lines)
            if (!l.startsWith('.'))
                headers << l;
        QCOMPARE(headers, QStringList({"Purchases Journal Date :15/03/2024", "Sales Journal Date :15/03/2024",
                                       "Common Journal Date :15/03/2024", "Payables Journal Date :15/03/2024",
                                       "Material Distribution Date :15/03/2024"}));
        QCOMPARE(lines.count(BatchJournalRun::finishLine()), 5);
        QVERIFY(BatchJournalRun(t.db(), context(), kDateText).run({}, [&](const QString &l) { lines << l; }).journalised == 0);
    }

    void aKindWithoutBuildersSaysItDidNothing()
    {
        LUMERAK_TEST_DB(t);
        QCOMPARE(ensureBooks(t.db()), QString());
        makeLedger(t.db());
        // A kind whose builder is not built yet (they come one by one).
        std::optional<JournalKind::Kind> without;
        for (JournalKind::Kind k : JournalKind::runOrder())
            if (k != JournalKind::GeneralJournal && !JournalBuilderRegistry::has(k)) {
                without = k;
                break;
            }
        if (!without)
            QSKIP("every kind has its builder");
        QStringList lines;
        BatchJournalRun run(t.db(), context(), kDateText);
        QCOMPARE(run.run({*without, JournalKind::GeneralJournal}, [&](const QString &l) { lines << l; }).journalised, 0);
        const QStringList notAvailable{JournalKind::headerText(*without) + kDateText,
                                       ".................................................................... Not available: "
                                       "nothing journalised "};
        const QStringList common{"Common Journal Date :15/03/2024", BatchJournalRun::finishLine()};
        const QList<JournalKind::Kind> order = JournalKind::runOrder();
        QCOMPARE(lines, order.indexOf(*without) < order.indexOf(JournalKind::GeneralJournal) ? notAvailable + common
                                                                                             : common + notAvailable);
    }

    void eachDocumentIsKeptWholeOrNotAtAll_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("journalised"); // invoices with DiJurnal afterwards
        QTest::addColumn<double>("receivable");       // 1120 afterwards
        QTest::newRow("retry runs the whole document again") << int(Prompter::AnswerRetry)
                                                             << QStringList({"A", "B", "C"}) << 600.0;
        QTest::newRow("ignore goes on with the next document") << int(Prompter::AnswerIgnore)
                                                               << QStringList({"A", "C"}) << 400.0;
        QTest::newRow("abort keeps the finished documents") << int(Prompter::AnswerAbort) << QStringList({"A"}) << 100.0;
    }
    void eachDocumentIsKeptWholeOrNotAtAll()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, journalised);
        QFETCH(double, receivable);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        makeLedger(db);
        for (const auto &[no, total] : {std::pair{"A", 100.0}, std::pair{"B", 200.0}, std::pair{"C", 300.0}})
            db.exec("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Total) VALUES (?, ?, 'C01', ?)",
                    {QString(no), kDay, total});
        db.exec("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Total) VALUES ('D', ?, 'C01', 50)", {kDay.addDays(-1)});
        postJournal(db, "000000000107", "1110", "3110", 10, "032024", "3200", kDay, "GENERAL JOURNALS", false);

        RegisteredBuilders reg;
        reg.add(JournalKind::Sales, 10, [] { return std::make_unique<InvoiceBuilder>(); });
        InvoiceBuilder::failuresLeft = 1;
        InvoiceBuilder::failingItem = QStringLiteral("B");
        InvoiceBuilder::calls.clear();
        PrompterScope prompts;
        prompts->answers.enqueue(Prompter::Answer(answer));

        QStringList lines;
        BatchJournalRun run(db, context(), kDateText);
        run.run({JournalKind::Sales, JournalKind::GeneralJournal}, [&](const QString &l) { lines << l; });

        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked[0].title, QString("Database Connection"));
        QCOMPARE(prompts->asked[0].buttons, Prompter::AbortRetryIgnore);
        QCOMPARE(prompts->asked[0].icon, Prompter::Critical);
        QVERIFY(prompts->asked[0].text.startsWith("Error No. "));
        // The number with a blank in a sign's place; on PostgreSQL, whose
        // driver numbers every server error 1, the server's SQLSTATE.
        const QString number = t.engine() == Engine::PostgreSQL ? QStringLiteral("42P01") : QStringLiteral("\\d+");
        QVERIFY2(QRegularExpression("^Error No\\.  " + number + "\n\\S").match(prompts->asked[0].text).hasMatch(),
                 qPrintable(prompts->asked[0].text));
        QStringList marked;
        QSqlQuery q = db.query("SELECT NoInvoice FROM Invoice WHERE DiJurnal = TRUE ORDER BY NoInvoice");
        while (q.next())
            marked << q.value(0).toString();
        QCOMPARE(marked, journalised);
        // Every journal written has its two lines, posted; a failed document left none.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE TipeNoBukti = 'SALES'"), 2 * journalised.size());
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE TipeNoBukti = 'SALES' AND Posting = FALSE"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal j WHERE TipeNoBukti = 'SALES' AND NOT EXISTS "
                           "(SELECT 1 FROM Invoice i WHERE i.JurnalID = j.JurnalID)"), 0);
        QCOMPARE(cents(saldo(db, "032024", "1120")), cents(receivable));
        // Invoice B's retry drew the same journal number its failed attempt had.
        if (answer == Prompter::AnswerRetry) {
            const QStringList b = InvoiceBuilder::calls.filter(QRegularExpression("^B:"));
            QCOMPARE(b.size(), 2);
            QCOMPARE(b.at(0), b.at(1));
        }
        // The run went on: the sales kind has its Finish line and the general journals were posted.
        QCOMPARE(lines.first(), QString("Sales Journal Date :15/03/2024"));
        QVERIFY(lines.contains("Sales Invoice No. A"));
        QCOMPARE(lines.count(BatchJournalRun::finishLine()), 2);
        QVERIFY(lines.contains("Common Journal Date :15/03/2024"));
        QCOMPARE(cents(saldo(db, "032024", "3110")), cents(10));

        // A second run journals only what the first one left.
        prompts->answers.clear();
        BatchJournalRun again(db, context(), kDateText);
        const auto second = again.run({JournalKind::Sales}, [](const QString &) {});
        QCOMPARE(second.journalised, 3 - journalised.size());
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE TipeNoBukti = 'SALES'"), 6);
        QCOMPARE(cents(saldo(db, "032024", "1120")), cents(600));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Invoice WHERE NoInvoice = 'D' AND DiJurnal = FALSE"), 1);
    }

    void errorNumberAsItsTextConversionWritesIt_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("positive") << "19" << "Error No.  19\nno such table";
        QTest::newRow("zero") << "0" << "Error No.  0\nno such table";
        QTest::newRow("negative") << "-2147217900" << "Error No. -2147217900\nno such table";
        QTest::newRow("SQLSTATE") << "08006" << "Error No.  08006\nno such table";
    }
    void errorNumberAsItsTextConversionWritesIt()
    {
        QFETCH(QString, number);
        QFETCH(QString, text);
        QCOMPARE(BatchJournalRun::errorText(number, "no such table"), text);
    }

    // Two workstations run the same day at once: the books get one journal
    // per document, and each run lists only the documents it journalised.
    void concurrentRunsListTheirOwnDocuments_data()
    {
        QTest::addColumn<int>("groupSize");
        QTest::newRow("in groups") << 250;
        QTest::newRow("one by one") << 1;
    }
    void concurrentRunsListTheirOwnDocuments()
    {
        QFETCH(int, groupSize);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        makeLedger(db);
        for (const char *no : {"A", "B", "C"})
            db.exec("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Total) VALUES (?, ?, 'C01', 100)",
                    {QString(no), kDay});
        RegisteredBuilders reg;
        reg.add(JournalKind::Sales, 10, [] { return std::make_unique<InvoiceBuilder>(); });
        InvoiceBuilder::failuresLeft = 0;
        auto other = t.openAnother();
        QVERIFY(other);
        // The other workstation's run journalises B after this one listed the day.
        InvoiceBuilder::afterPending = [&] {
            InvoiceBuilder::afterPending = {};
            BatchJournalRun theirs(*other, context(), kDateText);
            QStringList theirLines;
            InvoiceBuilder::beforeBuild = [](Db &, const QString &item) {
                if (item != "B")
                    throw JournalRefusal("left to the first workstation");
            };
            const BatchJournalRun::Result theirResult =
                theirs.run({JournalKind::Sales}, [&](const QString &l) { theirLines << l; });
            InvoiceBuilder::beforeBuild = {};
            QVERIFY(theirLines.contains("Sales Invoice No. B"));
            QCOMPARE(theirResult.journalised, 1);
        };
        PrompterScope prompts;
        QStringList lines;
        BatchJournalRun run(db, context(), kDateText);
        run.setGroupSize(groupSize);
        const BatchJournalRun::Result result = run.run({JournalKind::Sales}, [&](const QString &l) { lines << l; });
        InvoiceBuilder::afterPending = {};
        QCOMPARE(lines, (QStringList{"Sales Journal Date :15/03/2024", "Sales Invoice No. A", "Sales Invoice No. C",
                                     BatchJournalRun::finishLine()}));
        QCOMPARE(result.journalised, 2); // B is the other run's
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Invoice WHERE DiJurnal = TRUE"), 3);
        QCOMPARE(count(db, "SELECT COUNT(DISTINCT JurnalID) FROM Jurnal WHERE TipeNoBukti = 'SALES'"), 3);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE TipeNoBukti = 'SALES'"), 6);
        QVERIFY(prompts->asked.isEmpty());
    }

    // Two workstations press Process at the same moment over a day of every
    // kind, vouchers among them: each document is journalised once, by one
    // of the runs; each run counts exactly the documents it journalised (the
    // two counts add up to the day's documents and general journals) and
    // lists only its own, in its kinds' order.
    void twoRunsAtOnceCountAndListOnlyTheirOwn_data()
    {
        QTest::addColumn<int>("groupSize");
        QTest::newRow("in groups") << 250;
        QTest::newRow("one by one") << 1;
    }
    void twoRunsAtOnceCountAndListOnlyTheirOwn()
    {
        QFETCH(int, groupSize);
        LUMERAK_TEST_DB(t);
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("two workstations on one server");
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        makeDayOfEveryKind(db);
        registerEveryBuilder<MakeTogether>();
        struct RealBuildersBack {
            ~RealBuildersBack() { registerEveryBuilder<MakeReal>(); }
        } realBuildersBack;
        const QList<JournalKind::Kind> order = JournalKind::runOrder();
        const QSet<JournalKind::Kind> every(order.cbegin(), order.cend());
        auto contextOf = [](const QString &noUser) {
            JournalRunContext c = context();
            c.ledger.noUser = noUser; // the journal ids end with the user's number
            return c;
        };

        PrompterScope prompts;
        Rendezvous together(db);
        BatchJournalRun::Result mine, theirs;
        QStringList myLines, theirLines;
        OtherWorkstation other(t.dsnName(), [&](Db &otherDb) {
            BatchJournalRun run(otherDb, contextOf("08"), kDateText);
            run.setGroupSize(groupSize);
            theirs = run.run(every, [&](const QString &l) { theirLines << l; });
        });
        BatchJournalRun run(db, contextOf("07"), kDateText);
        run.setGroupSize(groupSize);
        mine = run.run(every, [&](const QString &l) { myLines << l; });
        QCOMPARE(other.join(), QString());
        QVERIFY(!together.missed());
        QVERIFY(prompts->asked.isEmpty());

        // The books: every document once, under the id of the run that took it.
        const QList<Marked> marked = markedDocuments(db);
        QCOMPARE(marked.size(), kDayDocuments);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE Posting = FALSE"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM (SELECT NoRef FROM Jurnal GROUP BY NoRef "
                           "HAVING COUNT(DISTINCT JurnalID) > 1) AS twice"),
                 0);
        QCOMPARE(count(db, "SELECT COUNT(DISTINCT JurnalID) FROM Jurnal"), kDayDocuments + kDayGeneralJournals);
        int byMe = 0, byThem = 0;
        for (const Marked &m : marked) {
            QVERIFY2(m.jurnalId.endsWith("07") || m.jurnalId.endsWith("08"), qPrintable(m.number + ": " + m.jurnalId));
            (m.jurnalId.endsWith("07") ? byMe : byThem) += 1;
        }
        qInfo("documents journalised: %d by this run (counted %d), %d by the other (counted %d); "
              "%d documents and %d general journals in all",
              byMe, mine.journalised, byThem, theirs.journalised, kDayDocuments, kDayGeneralJournals);

        // The counts: each run its own, the two together the day's.
        QCOMPARE(mine.journalised + theirs.journalised, kDayDocuments + kDayGeneralJournals);
        QVERIFY(mine.journalised >= byMe);
        QVERIFY(theirs.journalised >= byThem);
        for (const BatchJournalRun::Result &r : {mine, theirs}) {
            QCOMPARE(r.refused, 0);
            QCOMPARE(r.skipped, 0);
            QCOMPARE(r.aborted, 0);
        }

        // The lists: each kind's header, the documents that run journalised, Finish.
        auto listOf = [&](const QString &suffix) {
            QStringList lines;
            for (JournalKind::Kind kind : JournalKind::runOrder()) {
                lines << JournalKind::headerText(kind) + kDateText;
                for (const Marked &m : marked)
                    if (m.kind == kind && m.jurnalId.endsWith(suffix) && !progressLineOf(kind, m.number).isEmpty())
                        lines << progressLineOf(kind, m.number);
                lines << BatchJournalRun::finishLine();
            }
            return lines;
        };
        QCOMPARE(myLines, listOf("07"));
        QCOMPARE(theirLines, listOf("08"));
    }

    // The server ends the connection in the middle of a run: the run stops
    // there without a box per kind, lists exactly the documents it committed,
    // marks the kinds after it as not run, and a run for the same date once
    // connected journalises the rest, each once.
    void lostConnectionStopsTheRun()
    {
        LUMERAK_TEST_DB(t);
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the server's connection");
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        makeLedger(db);
        for (const char *no : {"A", "B", "C", "D", "E"})
            db.exec("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Total) VALUES (?, ?, 'C01', 100)",
                    {QString(no), kDay});
        postJournal(db, "000000000107", "1110", "3110", 10, "032024", "3200", kDay, "GENERAL JOURNALS", false);
        RegisteredBuilders reg;
        reg.add(JournalKind::Sales, 10, [] { return std::make_unique<InvoiceBuilder>(); });
        InvoiceBuilder::failuresLeft = 0;
        InvoiceBuilder::calls.clear();
        bool ended = false;
        InvoiceBuilder::beforeBuild = [&](Db &on, const QString &item) {
            if (item != "D" || ended)
                return;
            ended = true;
            endServerConnection(t, on);
        };
        PrompterScope prompts;
        QStringList lines;
        BatchJournalRun run(db, context(), kDateText);
        run.setGroupSize(2); // A and B committed; C and D in the unit that is lost
        const auto result = run.run({JournalKind::Sales, JournalKind::GeneralJournal}, [&](const QString &l) { lines << l; });
        InvoiceBuilder::beforeBuild = {};
        QVERIFY(result.connectionLost);
        QCOMPARE(result.journalised, 2);
        QCOMPARE(lines, (QStringList{"Sales Journal Date :15/03/2024", "Sales Invoice No. A", "Sales Invoice No. B",
                                     BatchJournalRun::stoppedLine(), "Common Journal Date :15/03/2024",
                                     BatchJournalRun::notRunLine()}));
        QCOMPARE(prompts->asked.size(), 1); // told once
        QCOMPARE(prompts->asked[0].text, BatchJournalRun::connectionLostText());
        QCOMPARE(prompts->asked[0].buttons, Prompter::Ok);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Invoice WHERE DiJurnal = TRUE"), 2);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE TipeNoBukti = 'SALES'"), 4);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE JurnalID = '000000000107' AND Posting = FALSE"), 2);

        // Run again for the same date: the rest, once.
        lines.clear();
        BatchJournalRun again(db, context(), kDateText);
        const auto second = again.run({JournalKind::Sales, JournalKind::GeneralJournal}, [&](const QString &l) { lines << l; });
        QVERIFY(!second.connectionLost);
        QCOMPARE(second.journalised, 4); // C, D and E, and the day's general journals posted
        QCOMPARE(lines.mid(0, 4), (QStringList{"Sales Journal Date :15/03/2024", "Sales Invoice No. C",
                                               "Sales Invoice No. D", "Sales Invoice No. E"}));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Invoice WHERE DiJurnal = TRUE"), 5);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE TipeNoBukti = 'SALES'"), 10);
        QCOMPARE(count(db, "SELECT COUNT(DISTINCT JurnalID) FROM Jurnal WHERE TipeNoBukti = 'SALES'"), 5);
        QCOMPARE(cents(saldo(db, "032024", "1120")), cents(500));
        QCOMPARE(cents(saldo(db, "032024", "3110")), cents(10));
        QCOMPARE(prompts->asked.size(), 1);
    }

    // Seven invoices committed three to a unit; E, in the middle of the second
    // unit, fails. Whatever the engine (PostgreSQL runs the unit's documents
    // again one by one), the others are kept and E is as the answers say.
    void failedDocumentInTheMiddleOfAGroup_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("failures");
        QTest::addColumn<QString>("journalised");
        QTest::newRow("retry") << QList<int>{Prompter::AnswerRetry} << 1 << "ABCDEFG";
        QTest::newRow("retry fails again, then ignore")
            << QList<int>{Prompter::AnswerRetry, Prompter::AnswerIgnore} << 5 << "ABCDFG";
        QTest::newRow("ignore") << QList<int>{Prompter::AnswerIgnore} << 1 << "ABCDFG";
        QTest::newRow("abort") << QList<int>{Prompter::AnswerAbort} << 1 << "ABCD";
    }
    void failedDocumentInTheMiddleOfAGroup()
    {
        QFETCH(QList<int>, answers);
        QFETCH(int, failures);
        QFETCH(QString, journalised);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        makeLedger(db);
        const QString all = QStringLiteral("ABCDEFG");
        double expected = 0;
        for (int i = 0; i < all.size(); ++i) {
            const double total = 100.0 * (i + 1);
            db.exec("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Total) VALUES (?, ?, 'C01', ?)",
                    {QString(all.at(i)), kDay, total});
            if (journalised.contains(all.at(i)))
                expected += total;
        }
        RegisteredBuilders reg;
        reg.add(JournalKind::Sales, 10, [] { return std::make_unique<InvoiceBuilder>(); });
        InvoiceBuilder::failuresLeft = failures;
        InvoiceBuilder::failingItem = QStringLiteral("E");
        InvoiceBuilder::calls.clear();
        PrompterScope prompts;
        for (int a : answers)
            prompts->answers.enqueue(Prompter::Answer(a));

        QStringList lines;
        BatchJournalRun run(db, context(), kDateText);
        run.setGroupSize(3);
        const auto result = run.run({JournalKind::Sales}, [&](const QString &l) { lines << l; });

        QCOMPARE(prompts->asked.size(), answers.size());
        for (const auto &box : prompts->asked)
            QVERIFY(box.text.startsWith("Error No. "));
        QString marked;
        QSqlQuery q = db.query("SELECT NoInvoice FROM Invoice WHERE DiJurnal = TRUE ORDER BY NoInvoice");
        while (q.next())
            marked += q.value(0).toString();
        QCOMPARE(marked, journalised);
        QCOMPARE(result.journalised, int(journalised.size()));
        // One journal of two posted lines per kept invoice, each under its own number.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE TipeNoBukti = 'SALES'"), 2 * int(journalised.size()));
        QCOMPARE(count(db, "SELECT COUNT(DISTINCT JurnalID) FROM Jurnal WHERE TipeNoBukti = 'SALES'"),
                 int(journalised.size()));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE TipeNoBukti = 'SALES' AND Posting = FALSE"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal j WHERE TipeNoBukti = 'SALES' AND NOT EXISTS "
                           "(SELECT 1 FROM Invoice i WHERE i.JurnalID = j.JurnalID AND i.NoInvoice = j.NoRef)"), 0);
        QCOMPARE(cents(saldo(db, "032024", "1120")), cents(expected));
        // Every invoice is listed once, however often it was run.
        for (const QChar c : all)
            QCOMPARE(lines.count("Sales Invoice No. " + QString(c)), journalised.contains(c) || c == u'E' ? 1 : 0);
        QCOMPARE(lines.last(), BatchJournalRun::finishLine());
    }

    // A sales day journalised in groups read at once (the real builders)
    // and again on fresh books with every document on its own: the same
    // journal lines in the same order under the same ids, the same marks,
    // balances, listed lines and questions. Refused documents in the middle
    // of a group leave the others as they would be alone.
    void salesDayInGroupsAsOneByOne_data()
    {
        QTest::addColumn<int>("groupSize");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("journalRefused"); // a document whose lines cannot be stored
        QTest::addColumn<QList<int>>("answers");
        QTest::newRow("groups of three") << 3 << "N" << QString() << QList<int>{};
        QTest::newRow("one group") << 250 << "N" << QString() << QList<int>{};
        QTest::newRow("every side turned") << 3 << "R" << QString() << QList<int>{};
        QTest::newRow("lines not stored, ignored") << 3 << "N" << "I06" << QList<int>{Prompter::AnswerIgnore};
        QTest::newRow("lines not stored, retried, ignored")
            << 250 << "N" << "R03" << QList<int>{Prompter::AnswerRetry, Prompter::AnswerIgnore};
        QTest::newRow("lines not stored, aborted") << 3 << "N" << "I06" << QList<int>{Prompter::AnswerAbort};
    }
    void salesDayInGroupsAsOneByOne()
    {
        QFETCH(int, groupSize);
        QFETCH(QString, mode);
        QFETCH(QString, journalRefused);
        QFETCH(QList<int>, answers);
        const SalesDayRun alone = runSalesDay(false, groupSize, mode, journalRefused, answers);
        if (alone.unavailable)
            QSKIP(qPrintable(alone.error));
        QVERIFY2(alone.error.isEmpty(), qPrintable(alone.error));
        const SalesDayRun grouped = runSalesDay(true, groupSize, mode, journalRefused, answers);
        QVERIFY2(grouped.error.isEmpty(), qPrintable(grouped.error));

        QVERIFY(alone.books.size() > 40);
        for (qsizetype i = 0; i < qMin(alone.books.size(), grouped.books.size()); ++i)
            QCOMPARE(grouped.books.at(i), alone.books.at(i));
        QCOMPARE(grouped.books.size(), alone.books.size());
        QCOMPARE(grouped.listed, alone.listed);
        QCOMPARE(grouped.asked, alone.asked);
        QCOMPARE(grouped.asked.size(), answers.size());
        QCOMPARE(grouped.result.journalised, alone.result.journalised);
        QCOMPARE(grouped.result.refused, alone.result.refused);
        QCOMPARE(grouped.result.skipped, alone.result.skipped);
        QCOMPARE(grouped.result.aborted, alone.result.aborted);

        // What the day itself must give: the refused documents listed and
        // left as they were, the cancelled one untouched, an invoice without
        // a line marked with the id the next journal then takes. After Abort
        // the invoices after the failed one are not run (I08 not refused).
        const bool aborted = !answers.isEmpty() && answers.last() == Prompter::AnswerAbort;
        QCOMPARE(grouped.result.refused, aborted ? 5 : 6);
        auto row = [&](const QString &prefix) {
            const QStringList found = grouped.books.filter(QRegularExpression("^" + prefix + "\\|"));
            return found.size() == 1 ? found.first() : QString();
        };
        for (const QString &no : {"I03", "I04", "I07", "I08", "R05", "R06", "T02"}) {
            const QString table = no.startsWith(u'I') ? "Invoice" : no.startsWith(u'R') ? "BKM" : "InvoiceRetur";
            QVERIFY2(row(table + ": " + no).endsWith("|NULL"), qPrintable(no));
            QVERIFY(!grouped.books.filter(QRegularExpression("^Jurnal: [^|]*\\|[^|]*\\|" + no + "\\|")).size());
        }
        for (const QString &no : {"I03", "I04", "I08", "R05", "R06", "T02"})
            QCOMPARE(grouped.listed.filter(QRegularExpression("No\\. " + no + " not journalled: ")).size(),
                     aborted && no == "I08" ? 0 : 1);
        if (!aborted) {
            const QString i05 = row("Invoice: I05"), i06 = row("Invoice: I06");
            QCOMPARE(i05.section(u'|', 2), journalRefused == "I06" ? row("Invoice: I09").section(u'|', 2)
                                                                     : i06.section(u'|', 2));
            QVERIFY(!i05.endsWith("|NULL"));
        }
        if (!journalRefused.isEmpty())
            QVERIFY(row((journalRefused.startsWith(u'I') ? "Invoice: " : "BKM: ") + journalRefused).endsWith("|NULL"));
    }

    // Another workstation closes March while this one runs the day with
    // March still its active period: before the run, or (one invoice to a
    // unit) once the first invoice is journalised. The run is refused once;
    // the sales kind it stopped says it was left for a later run, also when
    // part of it went into March, and each ticked kind after it says it was
    // not run. The same run again, with the period the program now holds,
    // journalises the rest into April, each document once, told nothing.
    void periodClosedElsewhereLeavesTheRestForALaterRun_data()
    {
        const QString dots(68, QLatin1Char('.'));
        const QString sales = QStringLiteral("Sales Journal Date :15/03/2024");
        const QString receipts = QStringLiteral("Receipts Journal Date :15/03/2024");
        const QString finish = dots + QStringLiteral(" Finish ");
        QTest::addColumn<QString>("bahasa");
        QTest::addColumn<bool>("receiptsToo"); // the receipts kind ticked besides the sales
        QTest::addColumn<int>("groupSize");
        QTest::addColumn<QString>("closedAfter"); // the listed line after which March is closed; empty: before the run
        QTest::addColumn<QStringList>("refused"); // what the refused run lists
        QTest::addColumn<QStringList>("again");   // what the run again lists
        QTest::addColumn<QStringList>("journals");
        const QString left = dots + QStringLiteral(" Left for a later run ");
        QTest::newRow("refused at the kind's first group")
            << "EN" << false << 250 << QString() << QStringList{sales, left}
            << QStringList{sales, "Sales Invoice No. I01", "Sales Invoice No. I02", "Sales Invoice No. I03", finish}
            << QStringList{"I01|042024", "I02|042024", "I03|042024", "R01|", "journals: 3"};
        QTest::newRow("refused at its second group, one invoice a group")
            << "EN" << false << 1 << "Sales Invoice No. I01" << QStringList{sales, "Sales Invoice No. I01", left}
            << QStringList{sales, "Sales Invoice No. I02", "Sales Invoice No. I03", finish}
            << QStringList{"I01|032024", "I02|042024", "I03|042024", "R01|", "journals: 3"};
        QTest::newRow("two kinds ticked, the second not reached")
            << "EN" << true << 250 << QString() << QStringList{sales, left, receipts, dots + " Not run "}
            << QStringList{sales, "Sales Invoice No. I01", "Sales Invoice No. I02", "Sales Invoice No. I03", finish,
                           receipts, finish}
            << QStringList{"I01|042024", "I02|042024", "I03|042024", "R01|042024", "journals: 4"};
        QTest::newRow("two kinds ticked, refused at the second group, Indonesian")
            << "ID" << true << 1 << "Sales Invoice No. I01"
            << QStringList{sales, "Sales Invoice No. I01", dots + " Ditunda ke proses berikutnya ", receipts,
                           dots + " Tidak dijalankan "}
            << QStringList{sales, "Sales Invoice No. I02", "Sales Invoice No. I03", finish, receipts, finish}
            << QStringList{"I01|032024", "I02|042024", "I03|042024", "R01|042024", "journals: 4"};
    }
    void periodClosedElsewhereLeavesTheRestForALaterRun()
    {
        QFETCH(QString, bahasa);
        QFETCH(bool, receiptsToo);
        QFETCH(int, groupSize);
        QFETCH(QString, closedAfter);
        QFETCH(QStringList, refused);
        QFETCH(QStringList, again);
        QFETCH(QStringList, journals);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        signInForTheClosing("032024");
        struct SignedOut {
            ~SignedOut() { AppState::instance().reset(); }
        } signedOut;
        AppState::instance().Bahasa = bahasa;
        makeInvoicesAndAReceipt(db);
        RegisteredBuilders reg;
        reg.add(JournalKind::Sales, 10, [] { return std::make_unique<JurnalInvoice>(); });
        reg.add(JournalKind::Receipts, 10, [] { return std::make_unique<JurnalBKM>(); });
        QSet<JournalKind::Kind> ticked{JournalKind::Sales};
        if (receiptsToo)
            ticked << JournalKind::Receipts;
        auto other = t.openAnother();
        QVERIFY(other);
        QStringList closed; // March as the closing left it
        auto closeMarch = [&] {
            const PeriodClosing::Request march{"03", "2024", "04", "2024", false};
            if (PeriodClosing(*other, {"3200", "3120"}).run(march) == PeriodClosing::Done)
                closed = marchRows(db);
        };
        if (closedAfter.isEmpty())
            closeMarch();
        PrompterScope prompts;
        // The window's context: the signed-in user's period as the program holds it.
        auto runContext = [] {
            JournalRunContext c = context();
            c.ledger = LedgerContext::signedIn();
            return c;
        };

        QStringList lines;
        BatchJournalRun run(db, runContext(), kDateText);
        run.setGroupSize(groupSize);
        const auto result = run.run(ticked, [&](const QString &l) {
            lines << l;
            if (l == closedAfter)
                closeMarch();
        });
        QVERIFY2(!closed.isEmpty(), "March was not closed");
        QVERIFY(result.periodMoved);
        QCOMPARE(result.journalised, closedAfter.isEmpty() ? 0 : 1);
        QCOMPARE(lines, refused);
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked[0].text, ActivePeriod::movedText("032024", "042024"));
        QCOMPARE(AppState::instance().PeriodeAktif, QStringLiteral("042024"));

        lines.clear();
        BatchJournalRun second(db, runContext(), kDateText);
        second.setGroupSize(groupSize);
        const auto secondResult = second.run(ticked, [&](const QString &l) { lines << l; });
        QVERIFY(!secondResult.periodMoved);
        QCOMPARE(lines, again);
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(journalPeriods(db), journals);
        QCOMPARE(marchRows(db), closed);
        QCOMPARE(cents(saldo(db, "042024", "1120")), cents(330));
        QCOMPARE(cents(saldo(db, "042024", "1110")), cents(receiptsToo ? 100 : 0));
    }
};

QTEST_MAIN(TestBatchJournalRun)
#include "tst_batchjournalrun.moc"
