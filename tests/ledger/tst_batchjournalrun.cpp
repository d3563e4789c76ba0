// LUMERAK_BOTH_ENGINES
// The batch journal run: kinds in their fixed order with their header and
// Finish lines, the general-journal kind posting exactly the day's unposted
// journals of its sources once, and each document kept whole or not at all
// whatever the answer to a failure.
#include "ledger/BatchJournalRun.h"
#include "ledger/JournalBuilderRegistry.h"
#include "tests/ledger/LedgerBooks.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QRegularExpression>
#include <QtTest>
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
    QStringList pending(Db &db, const JournalRunContext &c) override
    {
        QStringList out;
        QSqlQuery q = db.query("SELECT NoInvoice FROM Invoice WHERE TglInvoice = ? AND DiJurnal = ? ORDER BY NoInvoice",
                               {c.transactionDate, false});
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    QString progressLine(const QString &item) const override { return "Sales Invoice No. " + item; }
    void build(UnitOfWork &unit, const QString &item, const QString &jurnalId, const JournalRunContext &c) override
    {
        calls << item + ":" + jurnalId;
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
};

QTEST_MAIN(TestBatchJournalRun)
#include "tst_batchjournalrun.moc"
