// LUMERAK_BOTH_ENGINES
// The batch run and the closing behind a row another workstation holds, as
// the user sees them: the window answers after one wait of about a minute,
// keeps painting all the while (a timer of the program's fires all through
// it) and says that it waits for another workstation; the box that then
// asks leaves nothing half-written, and Ignore journalises nothing of the
// group that waited; after Ignore or Abort the run's list says the kind's
// documents were left for a later run, in place of Finish. The waits are the
// server's row locks: PostgreSQL only.
#include "core/AppState.h"
#include "journals/JurnalInvoice.h"
#include "ledger/JournalBuilderRegistry.h"
#include "ledger/JurnalOffLine.h"
#include "ledger/TutupPeriode.h"
#include "tests/journals/SalesJournalBooks.h"
#include "tests/ledger/LedgerBooks.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/Waits.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSemaphore>
#include <QTimer>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

ScreenContext contextFor(Db &db, const QString &menuId)
{
    ScreenContext c;
    c.db = &db;
    c.menuId = menuId;
    c.rights = Rights::all();
    return c;
}

// Another workstation's unit holding one row (an edit under way) until let go.
class HeldRow {
public:
    HeldRow(const QString &dsn, const QString &sql)
        : m_other(dsn, [this, sql](Db &other) {
              UnitOfWork::Options o;
              o.askOnFailure = false;
              UnitOfWork u(other, o);
              u.exec(sql);
              m_holds.release();
              m_letGo.tryAcquire(1, patienceMs()); // far beyond any wait of the program
              u.rollback();
          })
    {
        m_holds.acquire();
    }
    QString letGo()
    {
        m_letGo.release();
        return m_other.join();
    }

private:
    QSemaphore m_holds, m_letGo;
    OtherWorkstation m_other;
};

// A timer of the program's, started before the command: how often it fired
// (and how often while the window said it waits for another workstation),
// how long it went without firing at the most, and whether the window's text
// said it waits (and was painted saying so) at one of its ticks.
struct Ticks {
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longestGap = 0;
    int fired = 0;
    int firedWaiting = 0;
    bool toldWaiting = false;
    Ticks(const std::function<QString()> &shownText)
    {
        timer.setInterval(100);
        QObject::connect(&timer, &QTimer::timeout, [this, shownText] {
            const qint64 now = clock.elapsed();
            longestGap = qMax(longestGap, now - last);
            last = now;
            ++fired;
            if (shownText().startsWith(QStringLiteral("Waiting for another workstation, which is changing the same records ("))) {
                toldWaiting = true;
                ++firedWaiting;
            }
        });
        clock.start();
        timer.start();
    }
    // The gap up to the command's end counts too.
    void stop()
    {
        longestGap = qMax(longestGap, clock.elapsed() - last);
        timer.stop();
    }
    // The window lived through the wait: its timer fired all through it. A
    // window whose statement waits alone is silent for the whole wait; one
    // that paints between the wait's tries (a quarter of a second each) ticks
    // at every try, and a machine busy with other work stretches the tries
    // to a second and a gap now and then to a fifth of the wait (at a load of
    // sixteen times the cores). Told apart with a wide margin both ways: no
    // gap of half the wait, and a tick for every five seconds of it.
    QString frozen(qint64 waitedMs) const
    {
        if (longestGap < waitedMs / 2 && fired >= waitedMs / 5000)
            return QString();
        return QStringLiteral("%1 ticks in %2 ms, %3 ms at the most without one").arg(fired).arg(waitedMs).arg(longestGap);
    }
    // The window waited once: while it says it waits, the timer fires at
    // most once between two tries (the window paints there), and each try
    // waits a quarter of a second at the least, so one wait's tries bound the
    // ticks; a wait run again ticks as often again.
    QString waitedMoreThanOnce() const
    {
        constexpr int kTriesOfOneWait = Db::longLockWaitMs / Db::heldRowTryMs;
        if (firedWaiting <= kTriesOfOneWait)
            return QString();
        return QStringLiteral("%1 ticks while waiting, more than the %2 tries of one wait")
            .arg(firedWaiting)
            .arg(kTriesOfOneWait);
    }
};

// A builder of the sales invoices that never takes a group: each invoice
// held, read and written on its own.
struct OneByOneInvoices : JurnalInvoice {
    bool beginGroup(UnitOfWork &, const QStringList &, const JournalRunContext &) override { return false; }
};

// Three invoices of 15 March 2024 for a service, on the sales books.
void makeInvoices(Db &db)
{
    makeSalesJournalBooks(db);
    db.exec("INSERT INTO Customer (KodeCus, NamaCus, KodeAcc) VALUES ('C1', 'Toko Satu', '1120')");
    db.exec("INSERT INTO Produk (KodeBrg, NamaBrg, Satuan, Tipe, KodeAcc1, KodeAcc2, KodeAcc3) VALUES "
            "('P2', 'Service', 'PCS', 0, '', '4110', '')");
    for (const char *no : {"I01", "I02", "I03"}) {
        db.exec("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Netto, PPN, Total, CANCELED, NoUser) "
                "VALUES (?, ?, 'C1', 100, 10, 110, FALSE, '07')",
                {QString::fromLatin1(no), kSalesJournalDay});
        db.exec("INSERT INTO InvoiceDetail (NoInvoice, KodeBrg, Qty, Netto, PPN, Total, HPP, NoUrutNota) "
                "VALUES (?, 'P2', 1, 100, 10, 110, 0, 1)",
                {QString::fromLatin1(no)});
    }
}

int count(Db &db, const QString &sql) { return db.scalar(sql).toInt(); }

} // namespace

class TestHeldRowWaits : public QObject {
    Q_OBJECT
private slots:
    // The batch run, its second invoice held by another workstation: the
    // window waits about a minute saying so, then asks; Ignore leaves the
    // whole group (all three invoices) unjournalised and the books as they
    // were. Run again once the row is free, every invoice is journalised.
    void batchRunBehindAHeldInvoice_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::newRow("the group read at once") << true;
        QTest::newRow("one invoice at a time") << false;
    }
    void batchRunBehindAHeldInvoice()
    {
        QFETCH(bool, grouped);
        LUMERAK_TEST_DB(t);
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the server's row locks");
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        signInForTheClosing("032024");
        makeInvoices(db); // with the output tax account of the signed-in state
        if (!grouped)
            JournalBuilderRegistry::add(JournalKind::Sales, 10, [] { return std::make_unique<OneByOneInvoices>(); });
        struct RealBuilderBack {
            ~RealBuilderBack()
            {
                JournalBuilderRegistry::add(JournalKind::Sales, 10, [] { return std::make_unique<JurnalInvoice>(); });
            }
        } realBuilderBack;

        JurnalOffLine screen(contextFor(db, "T13"));
        screen.show();
        screen.TxtTglTrans()->setDate(kSalesJournalDay);
        screen.Check(2)->setChecked(true); // Sales
        QCOMPARE(JournalKind::fromBox(2), JournalKind::Sales);
        PrompterScope box;
        box->queue({Prompter::AnswerIgnore});

        HeldRow held(t.dsnName(), "UPDATE Invoice SET NoInvoice = NoInvoice WHERE NoInvoice = 'I02'");
        auto shown = [&] {
            const int n = screen.txtStatus()->count();
            return n ? screen.txtStatus()->item(n - 1)->text() : QString();
        };
        Ticks ticks(shown);
        QElapsedTimer clock;
        clock.start();
        screen.cmdProses_Click();
        const qint64 answered = clock.elapsed();
        ticks.stop();
        QCOMPARE(held.letGo(), QString());
        qInfo("the batch run answered after %lld ms; its window's timer ticked %d times (%d saying it waits), "
              "going %lld ms at the most without a tick",
              answered, ticks.fired, ticks.firedWaiting, ticks.longestGap);

        QVERIFY2(ticks.waitedMoreThanOnce().isEmpty(), qPrintable(ticks.waitedMoreThanOnce()));
        QVERIFY2(answered >= Db::longLockWaitMs - 2000, qPrintable(QString::number(answered))); // it waited
        QVERIFY2(ticks.frozen(answered).isEmpty(), qPrintable(ticks.frozen(answered)));
        QVERIFY(ticks.toldWaiting);
        QCOMPARE(box->asked.size(), 1);
        QCOMPARE(box->asked[0].buttons, Prompter::AbortRetryIgnore);
        QCOMPARE(box->asked[0].text, BatchJournalRun::errorText(QStringLiteral("55P03"), Db::conflictText()));
        // Listed: the kind and that it was left for a later run, no waiting
        // line left, none of the group.
        QCOMPARE(screen.txtStatus()->count(), 2);
        QCOMPARE(screen.txtStatus()->item(1)->text(),
                 QString(68, QLatin1Char('.')) + QStringLiteral(" Left for a later run "));

        // Nothing half-written, nothing of the group journalised.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Invoice WHERE DiJurnal = TRUE"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM InvoiceDetail WHERE DiJurnal = TRUE"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM BB WHERE ABS(SaldoAkhir) >= 0.005 OR ABS(SaldoAwal) >= 0.005"), 0);

        // The row free, the same run journalises the three, once each.
        screen.cmdProses_Click();
        QCOMPARE(box->asked.size(), 1);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Invoice WHERE DiJurnal = TRUE"), 3);
        QCOMPARE(count(db, "SELECT COUNT(DISTINCT JurnalID) FROM Jurnal"), 3);
        QCOMPARE(cents(saldo(db, "032024", "1120")), cents(330));
    }

    // The run's third invoice held by another workstation, in groups of two:
    // the first group is journalised and listed, the second given up after
    // the wait; whether the box is answered Ignore or Abort, the sales kind
    // ends saying its documents were left for a later run, in the language
    // of the books, and the next ticked kind runs to its Finish.
    void groupGivenUpIsLeftForALaterRun_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("bahasa");
        QTest::addColumn<QString>("leftLine");
        QTest::newRow("Ignore") << int(Prompter::AnswerIgnore) << "EN"
                                << QString(68, QLatin1Char('.')) + " Left for a later run ";
        QTest::newRow("Abort, in Indonesian") << int(Prompter::AnswerAbort) << "ID"
                                              << QString(68, QLatin1Char('.')) + " Ditunda ke proses berikutnya ";
    }
    void groupGivenUpIsLeftForALaterRun()
    {
        QFETCH(int, answer);
        QFETCH(QString, bahasa);
        QFETCH(QString, leftLine);
        LUMERAK_TEST_DB(t);
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the server's row locks");
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        signInForTheClosing("032024");
        AppState::instance().Bahasa = bahasa;
        makeInvoices(db);
        PrompterScope box;
        box->queue({Prompter::Answer(answer)});

        HeldRow held(t.dsnName(), "UPDATE Invoice SET NoInvoice = NoInvoice WHERE NoInvoice = 'I03'");
        BatchJournalRun run(db, salesJournalContext(), QStringLiteral("15/03/2024"));
        run.setGroupSize(2);
        QStringList lines;
        const BatchJournalRun::Result result =
            run.run({JournalKind::Sales, JournalKind::GeneralJournal}, [&](const QString &l) { lines << l; });
        QCOMPARE(held.letGo(), QString());

        QCOMPARE(box->asked.size(), 1);
        QCOMPARE(box->asked[0].text, BatchJournalRun::errorText(QStringLiteral("55P03"), Db::conflictText()));
        QCOMPARE(lines, (QStringList{"Sales Journal Date :15/03/2024", "Sales Invoice No. I01", "Sales Invoice No. I02",
                                     leftLine, "Common Journal Date :15/03/2024", BatchJournalRun::finishLine()}));
        QCOMPARE(result.journalised, 2);
        QCOMPARE(result.skipped, answer == Prompter::AnswerIgnore ? 1 : 0);
        QCOMPARE(result.aborted, answer == Prompter::AnswerAbort ? 1 : 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Invoice WHERE DiJurnal = TRUE AND NoInvoice <> 'I03'"), 2);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Invoice WHERE DiJurnal = TRUE AND NoInvoice = 'I03'"), 0);
        AppState::instance().Bahasa = QStringLiteral("EN");
    }

    // The closing, a ledger row held by another workstation: the window waits
    // about a minute saying so in its status text, then says the closing was
    // not done; the period stands as it was. OK once the row is free closes it.
    void closingBehindAHeldRow()
    {
        LUMERAK_TEST_DB(t);
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the server's row locks");
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        addChart(db, chart(false));
        addPeriodRows(db, "032024");
        setGlobal(db, "10", "032024");
        signInForTheClosing("032024");
        postJournal(db, "000000000107", "1110", "3110", 25, "032024", "3200", QDate(2024, 3, 15), "GENERAL JOURNALS", true);
        TutupPeriode screen(contextFor(db, "T14"));
        screen.show();
        screen.TxtBl1()->setEditText("March");
        screen.txtTgl1()->setText("2024");
        screen.txtTgl1_LostFocus();
        PrompterScope box;
        box->queue({Prompter::AnswerYes, Prompter::AnswerOk});

        HeldRow held(t.dsnName(), "UPDATE BB SET SaldoAkhir = SaldoAkhir WHERE Periode = '032024' AND KodeAcc = '1110'");
        Ticks ticks([&] { return screen.lblKet()->text(); });
        QElapsedTimer clock;
        clock.start();
        screen.bttnOk_Click();
        const qint64 answered = clock.elapsed();
        ticks.stop();
        QCOMPARE(held.letGo(), QString());
        qInfo("the closing answered after %lld ms; its window's timer ticked %d times (%d saying it waits), "
              "going %lld ms at the most without a tick",
              answered, ticks.fired, ticks.firedWaiting, ticks.longestGap);

        QVERIFY2(ticks.waitedMoreThanOnce().isEmpty(), qPrintable(ticks.waitedMoreThanOnce()));
        QVERIFY2(answered >= Db::longLockWaitMs - 2000, qPrintable(QString::number(answered)));
        QVERIFY2(ticks.frozen(answered).isEmpty(), qPrintable(ticks.frozen(answered)));
        QVERIFY(ticks.toldWaiting);
        QCOMPARE(box->asked.size(), 2);
        QCOMPARE(box->lastText(), QStringLiteral("The closing was not done: the period stands as it was.\n") +
                                      Db::conflictText());
        QCOMPARE(screen.lblKet()->text(), QStringLiteral("The closing was not done: the period stands as it was."));
        QCOMPARE(Db::toText(db.scalar("SELECT Kode FROM GlobalKons WHERE NoUrut = '10'")), QStringLiteral("032024"));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM BB WHERE Periode = '042024'"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM BB WHERE TutupBuku = TRUE"), 0);

        // The row free: OK in the same window closes the month.
        box->queue({Prompter::AnswerYes, Prompter::AnswerOk});
        screen.bttnOk_Click();
        QCOMPARE(box->lastText(), QStringLiteral("Process has been completed..."));
        QCOMPARE(Db::toText(db.scalar("SELECT Kode FROM GlobalKons WHERE NoUrut = '10'")), QStringLiteral("042024"));
        QCOMPARE(cents(saldo(db, "042024", "1110")), cents(25));
    }
};

QTEST_MAIN(TestHeldRowWaits)
#include "tst_heldrowwaits.moc"
