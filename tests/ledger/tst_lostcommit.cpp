// LUMERAK_BOTH_ENGINES
// A connection lost at COMMIT, before the server's answer came back (a relay
// between the program and the test server forwards the COMMIT and cuts the
// connection), or cut on the workstation's side at a statement before it: a
// save, the month closing and a group of the batch run are told what the
// server says became of them, never "not saved" for what was stored, and
// after what was not stored they go through again at once, the program's own
// old server process no longer holding their rows. And the closing window
// stays usable after a closing that was not done.
#include "core/AppState.h"
#include "core/ScreenRegistry.h"
#include "ledger/BatchJournalRun.h"
#include "ledger/JournalBuilderRegistry.h"
#include "ledger/JurnalUmum.h"
#include "ledger/TutupPeriode.h"
#include "tests/ledger/LedgerBooks.h"
#include "tests/ledger/LedgerFixture.h"
#include "tests/support/CommitCutRelay.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <functional>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// CutOnThisSide: the program's side of the link cut before the COMMIT left
// it, the server's side kept open (a VPN reconnecting): the server process
// sits idle in the unit, holding its rows, until the program ends it.
// CutBeforeCommit: the same at a statement of the unit before its COMMIT.
enum class Fate { Stored, NotStored, CannotAsk, CutOnThisSide, CutBeforeCommit };

// Boxes answered by a function (the relay is let through again while a box shows).
struct ActingPrompter : Prompter {
    QList<ScriptedPrompter::Asked> asked;
    std::function<Answer(Buttons)> answer;
    Answer ask(Buttons b, Icon icon, const QString &title, const QString &text) override
    {
        asked.append({b, icon, title, text});
        if (answer)
            return answer(b);
        return b == AbortRetryIgnore ? AnswerAbort : b == RetryCancel ? AnswerCancel : b == YesNo ? AnswerYes : AnswerOk;
    }
};

struct Installed {
    std::shared_ptr<ActingPrompter> box = std::make_shared<ActingPrompter>();
    std::shared_ptr<Prompter> previous = Prompter::install(box);
    ~Installed() { Prompter::install(previous); }
    ActingPrompter *operator->() { return box.get(); }
};

// Arms the relay for the fate asked (CutBeforeCommit: at the first message
// holding `statement`); a commit that cannot be asked is refused its new
// connection until the first box after a second Retry / Cancel.
void arm(CommitCutRelay &relay, Installed &box, Fate fate, const QByteArray &statement)
{
    if (fate == Fate::CutBeforeCommit) {
        relay.cutAtStatement(statement, 1, CommitCutRelay::Unsent);
        return;
    }
    relay.cutAtNextCommit(fate == Fate::NotStored       ? CommitCutRelay::BeforeServer
                          : fate == Fate::CutOnThisSide ? CommitCutRelay::ProgramSideOnly
                                                        : CommitCutRelay::AfterServerAnswer);
    if (fate != Fate::CannotAsk)
        return;
    relay.refuseConnections(true);
    // The commit's box: Cancel (the server cannot be asked). The next one
    // (what the window reads next): the server is back, Retry.
    box->answer = [&relay, &box, n = 0](Prompter::Buttons b) mutable {
        if (b == Prompter::YesNo)
            return Prompter::AnswerYes;
        if (b != Prompter::RetryCancel)
            return Prompter::AnswerOk;
        if (n++ == 0)
            return Prompter::AnswerCancel;
        relay.refuseConnections(false);
        box->answer = {};
        return Prompter::AnswerRetry;
    };
}

void addFates()
{
    QTest::addColumn<Fate>("fate");
    QTest::newRow("stored, its answer lost") << Fate::Stored;
    QTest::newRow("not stored") << Fate::NotStored;
    QTest::newRow("the server cannot be asked") << Fate::CannotAsk;
    QTest::newRow("cut on the workstation's side") << Fate::CutOnThisSide;
    QTest::newRow("cut on the workstation's side before the commit") << Fate::CutBeforeCommit;
}

// What the relay cut: the COMMIT, or the statement chosen before it.
int cuts(const CommitCutRelay &relay, Fate fate)
{
    return fate == Fate::CutBeforeCommit ? relay.statementsCut() : relay.commitsCut();
}

// The box that asks to connect again after a COMMIT whose answer was lost, and after a read.
const QString commitNotMadeAgain = QStringLiteral("The connection to the books was lost and cannot be made again now. "
                                                  "What you were saving may have been saved. Retry tries to connect again.");
const QString readNotMadeAgain = QStringLiteral("The connection to the books was lost and cannot be made again now. "
                                                "Retry tries to connect again.");


// A batch builder of the test's own: a two-line journal per invoice of the day.
const QDate kDay(2024, 3, 15);

JournalRunContext runContext()
{
    JournalRunContext c;
    c.transactionDate = kDay;
    c.today = QDate(2024, 3, 20);
    c.ledger = {"032024", "03", "2024", "07", "3200"};
    return c;
}

struct InvoiceBuilder : JournalBuilder {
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
        for (const auto &[acc, dk] : {std::pair{QString("1120"), QString("D")}, std::pair{QString("4110"), QString("C")}})
            unit.exec("INSERT INTO Jurnal (JurnalID, TglJurnal, NoRef, TipeNoBukti, KodeAcc, Jumlah, DK, Posting, NoUser, "
                      "Bulan, Tahun, Periode) VALUES (?, ?, ?, 'SALES', ?, 100, ?, FALSE, ?, ?, ?, ?)",
                      {jurnalId, c.today, item, acc, dk, c.ledger.noUser, c.ledger.bulanAktif, c.ledger.tahunAktif,
                       c.ledger.periodeAktif});
        unit.exec("UPDATE Invoice SET DiJurnal = TRUE, JurnalID = ? WHERE NoInvoice = ?", {jurnalId, item});
        took();
    }
};


ScreenContext contextFor(Db &db, const QString &menuId)
{
    ScreenContext c;
    c.db = &db;
    c.menuId = menuId;
    c.rights = Rights::all();
    return c;
}

int count(Db &db, const QString &sql) { return db.scalar(sql).toInt(); }

} // namespace

Q_DECLARE_METATYPE(Fate)

class TestLostCommit : public QObject {
    Q_OBJECT
private slots:
    // A general journal saved through the window, the COMMIT's answer lost.
    // Stored: the window goes on as after a save, and Save is not pressed
    // again on an entry that would be stored twice (or its number refused).
    // Not stored: today's text, the entry kept, Save again stores it once;
    // also where the server never heard of the COMMIT and kept the unit
    // open (the program ends its own old server process, which held the rows).
    // Unknown: it may have been saved, and the window shows what is stored.
    void documentSave_data() { addFates(); }
    void documentSave()
    {
        QFETCH(Fate, fate);
        LUMERAK_TEST_DB(t);
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the server's connection");
        LedgerFixture::setState();
        Db &db = t.db();
        LedgerFixture::chart(db);
        CommitCutRelay relay(qEnvironmentVariable("LUMERAK_PG_HOST"), qEnvironmentVariableIntValue("LUMERAK_PG_PORT"));
        QVERIFY(throughRelay(t, relay));
        Installed box;
        std::unique_ptr<JurnalUmum> w(
            new JurnalUmum(ScreenContext{&db, Rights::all(), QStringLiteral("T12"), QStringLiteral("General Journal")}));
        QVERIFY(w->Load());
        w->toolbar()->button(ScreenToolbar::New)->click();
        const QString number = w->TxtNoJurnal()->text();
        QCOMPARE(number, QStringLiteral("000000000101"));
        w->TxtTipeNoBukti()->setCurrentText(QStringLiteral("GENERAL JOURNALS"));
        w->TxtMemo()->setText(QStringLiteral("Sales of the day"));
        w->TxtTglJurnal()->setText(QStringLiteral("15/03/2024"));
        for (const auto &[code, debit, credit] : {std::tuple{"1111", "1,500", "0"}, std::tuple{"4111", "0", "1,500"}}) {
            w->openEditor(w->OrderGrid()->rowCount() - 1);
            w->txtKodeAcc()->setText(QString::fromLatin1(code));
            w->accountLookUp();
            w->txtDebit()->setText(QString::fromLatin1(debit));
            w->txtKredit()->setText(QString::fromLatin1(credit));
            w->bttnAddLine()->click();
        }
        QCOMPARE(w->OrderGrid()->rowCount(), 3);
        QVERIFY(box->asked.isEmpty());

        arm(relay, box, fate, "INSERT INTO Jurnal");
        QElapsedTimer clock;
        clock.start();
        w->toolbar()->button(ScreenToolbar::Save)->click();
        qInfo("the save was answered after %lld ms", clock.elapsed());
        QCOMPARE(cuts(relay, fate), 1);
        const QString journals = QStringLiteral("SELECT COUNT(DISTINCT JurnalID) FROM Jurnal");
        switch (fate) {
        case Fate::Stored:
            QVERIFY2(box->asked.isEmpty(), qPrintable(box->asked.value(0).text));
            QCOMPARE(w->mode(), DocumentScreen::Browse);
            QCOMPARE(w->TxtNoJurnal()->text(), number);
            break;
        case Fate::NotStored:
        case Fate::CutOnThisSide:
        case Fate::CutBeforeCommit:
            QCOMPARE(box->asked.size(), 1);
            QCOMPARE(box->asked[0].text, Db::connectionMadeAgainText());
            QCOMPARE(w->mode(), DocumentScreen::NewDocument);
            QCOMPARE(w->OrderGrid()->rowCount(), 3); // the entry kept
            QCOMPARE(count(db, journals), 0);
            clock.restart();
            w->toolbar()->button(ScreenToolbar::Save)->click(); // pressed again: stored once
            qInfo("the save pressed again was answered after %lld ms", clock.elapsed());
            QCOMPARE(box->asked.last().text, Db::connectionMadeAgainText()); // not a refusal
            QCOMPARE(box->asked.size(), 1);
            QCOMPARE(w->mode(), DocumentScreen::Browse);
            break;
        case Fate::CannotAsk:
            // The commit's box says it may have been saved; the window's read
            // after it is a read, and says nothing of saving.
            QCOMPARE(box->asked.size(), 2);
            QCOMPARE(box->asked[0].buttons, Prompter::RetryCancel);
            QVERIFY2(box->asked[0].text.startsWith(commitNotMadeAgain + u'\n'), qPrintable(box->asked[0].text));
            QVERIFY2(box->asked[1].text.startsWith(readNotMadeAgain + u'\n'),
                     qPrintable(box->asked[1].text));
            QVERIFY(!box->asked[1].text.contains(QStringLiteral("saving")));
            // Shown as stored: browse mode, its number and lines.
            QCOMPARE(w->mode(), DocumentScreen::Browse);
            QCOMPARE(w->TxtNoJurnal()->text(), number);
            QCOMPARE(w->TxtMemo()->text(), QStringLiteral("Sales of the day"));
            QCOMPARE(w->OrderGrid()->rowCount(), 3);
            break;
        }
        QCOMPARE(count(db, journals), 1);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE JurnalID = '000000000101'"), 2);
        // Save again does nothing in browse mode: never a second journal.
        const int asked = box->asked.size();
        w->toolbar()->button(ScreenToolbar::Save)->click();
        QCOMPARE(count(db, journals), 1);
        QCOMPARE(box->asked.size(), asked);
    }

    // The month closing through its window, the COMMIT's answer lost.
    void closing_data() { addFates(); }
    void closing()
    {
        QFETCH(Fate, fate);
        LUMERAK_TEST_DB(t);
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the server's connection");
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        addChart(db, chart(false));
        addPeriodRows(db, "032024");
        setGlobal(db, "10", "032024");
        signInForTheClosing("032024");
        CommitCutRelay relay(qEnvironmentVariable("LUMERAK_PG_HOST"), qEnvironmentVariableIntValue("LUMERAK_PG_PORT"));
        QVERIFY(throughRelay(t, relay));
        TutupPeriode screen(contextFor(db, "T14"));
        Installed box;
        screen.TxtBl1()->setEditText("March");
        screen.txtTgl1()->setText("2024");
        screen.txtTgl1_LostFocus();
        arm(relay, box, fate, "UPDATE GlobalKons");
        screen.bttnOk_Click();
        QCOMPARE(cuts(relay, fate), 1);
        QVERIFY(box->asked.size() >= 2);
        QCOMPARE(box->asked[0].title, QStringLiteral("Closing ")); // the question
        const QString told = box->asked.last().text;
        const qsizetype boxes = box->asked.size();
        // Read by the test (where the connection was given up, after a Retry).
        const QString active = Db::toText(db.scalar("SELECT Kode FROM GlobalKons WHERE NoUrut = '10'"));
        switch (fate) {
        case Fate::Stored:
            QCOMPARE(box->asked.size(), 2);
            QCOMPARE(told, QStringLiteral("Process has been completed..."));
            QCOMPARE(screen.lblKet()->text(), QStringLiteral("Process has been completed..."));
            QCOMPARE(AppState::instance().PeriodeAktif, QStringLiteral("042024"));
            QCOMPARE(active, QStringLiteral("042024"));
            break;
        case Fate::NotStored:
        case Fate::CutOnThisSide:
        case Fate::CutBeforeCommit: {
            QCOMPARE(box->asked.size(), 2);
            QVERIFY2(told.startsWith(QStringLiteral("The closing was not done: the period stands as it was.\n")),
                     qPrintable(told));
            QCOMPARE(AppState::instance().PeriodeAktif, QStringLiteral("032024"));
            QCOMPARE(active, QStringLiteral("032024"));
            // Nothing of it holds the period any more: OK again closes it.
            box->asked.clear();
            QElapsedTimer clock;
            clock.start();
            screen.bttnOk_Click();
            qInfo("the closing run again was answered after %lld ms", clock.elapsed());
            QCOMPARE(box->asked.size(), 2);
            QCOMPARE(box->asked[1].text, QStringLiteral("Process has been completed..."));
            QCOMPARE(Db::toText(db.scalar("SELECT Kode FROM GlobalKons WHERE NoUrut = '10'")), QStringLiteral("042024"));
            break;
        }
        case Fate::CannotAsk:
            // Told once, in the box that asked to connect again; the window
            // says it may have been done, and stays usable.
            QCOMPARE(boxes, 2);
            QVERIFY2(told.startsWith(commitNotMadeAgain), qPrintable(told));
            QVERIFY2(screen.lblKet()->text().startsWith(QStringLiteral("The closing may have been done")),
                     qPrintable(screen.lblKet()->text()));
            QVERIFY(!screen.bttnOk()->isHidden());
            QCOMPARE(active, QStringLiteral("042024")); // it was
            // Run again: refused, the period having moved.
            box->asked.clear();
            screen.bttnOk_Click();
            QCOMPARE(box->asked.size(), 2);
            QVERIFY2(box->asked[1].text.contains(QStringLiteral("has been closed")), qPrintable(box->asked[1].text));
            QCOMPARE(Db::toText(db.scalar("SELECT Kode FROM GlobalKons WHERE NoUrut = '10'")), QStringLiteral("042024"));
            break;
        }
    }

    // A batch run of groups of two, the first group's COMMIT answer lost.
    void batchGroup_data() { addFates(); }
    void batchGroup()
    {
        QFETCH(Fate, fate);
        LUMERAK_TEST_DB(t);
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the server's connection");
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        addChart(db, chart(false));
        addPeriodRows(db, "032024");
        setGlobal(db, "10", "032024");
        for (const char *no : {"A", "B", "C"})
            db.exec("INSERT INTO Invoice (NoInvoice, TglInvoice, KodeCus, Total) VALUES (?, ?, 'C01', 100)",
                    {QString(no), kDay});
        JournalBuilderRegistry::add(JournalKind::Sales, 10, [] { return std::make_unique<InvoiceBuilder>(); });
        struct Unregister {
            ~Unregister() { JournalBuilderRegistry::remove(JournalKind::Sales, 10); }
        } unregister;
        CommitCutRelay relay(qEnvironmentVariable("LUMERAK_PG_HOST"), qEnvironmentVariableIntValue("LUMERAK_PG_PORT"));
        QVERIFY(throughRelay(t, relay));
        Installed box;
        if (fate == Fate::CannotAsk) {
            // Cancel to the box that asks to connect again; nothing more is read.
            relay.cutAtNextCommit(CommitCutRelay::AfterServerAnswer);
            relay.refuseConnections(true);
        } else {
            // Before the COMMIT: inside the group, at the second invoice's
            // first journal line (its journal's number bound to it; the
            // statement's text went with the first invoice's).
            arm(relay, box, fate, "000000000207");
        }
        QStringList lines;
        BatchJournalRun run(db, runContext(), QStringLiteral("15/03/2024"));
        run.setGroupSize(2);
        const auto result = run.run({JournalKind::Sales}, [&](const QString &l) { lines << l; });
        QCOMPARE(cuts(relay, fate), 1);
        relay.refuseConnections(false);
        QVERIFY(db.reconnect());
        const int journalised = count(db, "SELECT COUNT(*) FROM Invoice WHERE DiJurnal = TRUE");
        switch (fate) {
        case Fate::Stored:
            // Listed as committed, and the run went on with the next group.
            QVERIFY2(box->asked.isEmpty(), qPrintable(box->asked.value(0).text));
            QVERIFY(!result.connectionLost);
            QCOMPARE(result.journalised, 3);
            QCOMPARE(lines, (QStringList{"Sales Journal Date :15/03/2024", "Sales Invoice No. A", "Sales Invoice No. B",
                                         "Sales Invoice No. C", BatchJournalRun::finishLine()}));
            QCOMPARE(journalised, 3);
            break;
        case Fate::NotStored:
        case Fate::CutOnThisSide:
        case Fate::CutBeforeCommit:
            QVERIFY(result.connectionLost);
            QCOMPARE(result.journalised, 0);
            QCOMPARE(lines, (QStringList{"Sales Journal Date :15/03/2024", BatchJournalRun::stoppedLine()}));
            QCOMPARE(journalised, 0);
            // Nothing of it holds the invoices any more: run again, all three are journalised.
            {
                const qsizetype asked = box->asked.size();
                QElapsedTimer clock;
                clock.start();
                const int again = BatchJournalRun(db, runContext(), QStringLiteral("15/03/2024"))
                                      .run({JournalKind::Sales}, [](const QString &) {})
                                      .journalised;
                qInfo("the run again ended after %lld ms", clock.elapsed());
                QCOMPARE(box->asked.last().text, BatchJournalRun::connectionLostText()); // not a refusal
                QCOMPARE(box->asked.size(), asked);
                QCOMPARE(again, 3);
            }
            QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE TipeNoBukti = 'SALES'"), 6);
            return;
        case Fate::CannotAsk:
            // Stopped, the group not listed as committed; run again for the
            // date, a stored group has nothing left to journalise.
            QVERIFY(result.connectionLost);
            QCOMPARE(box->asked.size(), 1);
            QVERIFY2(box->asked[0].text.startsWith(commitNotMadeAgain), qPrintable(box->asked[0].text));
            QCOMPARE(journalised, 2);
            break;
        }
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE TipeNoBukti = 'SALES'"), 2 * journalised);
    }

    // A closing that failed (the books refused a statement) leaves the
    // window usable: OK runs the closing again, without closing the window.
    void closingWindowStaysUsableAfterAFailure()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        QCOMPARE(ensureBooks(db), QString());
        addChart(db, chart(false));
        addPeriodRows(db, "032024");
        setGlobal(db, "10", "032024");
        signInForTheClosing("032024");
        // The vendors' month rows are rolled after the ledger: their table away, the closing fails there.
        db.exec("ALTER TABLE SupplierSaldo RENAME TO SupplierSaldoAway");
        TutupPeriode screen(contextFor(db, "T14"));
        PrompterScope prompts;
        screen.TxtBl1()->setEditText("March");
        screen.txtTgl1()->setText("2024");
        screen.txtTgl1_LostFocus();
        prompts->queue({Prompter::AnswerYes, Prompter::AnswerOk});
        screen.bttnOk_Click();
        QVERIFY2(prompts->lastText().startsWith(QStringLiteral("The closing was not done: the period stands as it was.\n")),
                 qPrintable(prompts->lastText()));
        QCOMPARE(Db::toText(db.scalar("SELECT Kode FROM GlobalKons WHERE NoUrut = '10'")), QStringLiteral("032024"));
        QVERIFY(!screen.bttnOk()->isHidden());
        QVERIFY(!screen.bttnCancel()->isHidden());

        // The cause mended: OK in the same window closes the month.
        db.exec("ALTER TABLE SupplierSaldoAway RENAME TO SupplierSaldo");
        prompts->queue({Prompter::AnswerYes, Prompter::AnswerOk});
        screen.bttnOk_Click();
        QCOMPARE(prompts->lastText(), QStringLiteral("Process has been completed..."));
        QCOMPARE(AppState::instance().PeriodeAktif, QStringLiteral("042024"));
    }
};

QTEST_MAIN(TestLostCommit)
#include "tst_lostcommit.moc"
