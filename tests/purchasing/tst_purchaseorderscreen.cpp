// The purchase order window driven through its widgets over a stand-in store:
// the toolbar by the window's rights, New's number, keying lines with their
// totals in both tax modes, the line editor's refusals, the vendor look-ups
// and the vendor window's hand-back, a stored order shown, the number box,
// Edit's refusals, the writes handed to the store, and the captions.
#include "documents/LookupList.h"
#include "core/AppPaths.h"
#include "core/ScreenRegistry.h"
#include "masterdata/SupplierLookUpTarget.h"
#include "purchasing/PurchasesOrder.h"
#include "tests/purchasing/PurchaseFixture.h"
#include "tests/purchasing/PurchaseScreenHelpers.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Records what the window hands over; saves by keeping the order's number.
class FakeStorage : public PurchaseOrderStorage {
public:
    // The window owns its store through a unique_ptr, so what it hands over is read back through
    // this log. Each test declares the log before the window, so the log is destroyed after the
    // window and the store's reference never dangles.
    struct Log {
        // saved, savedLines and editing are appended together on each save call, so the same index
        // in all three refers to the same call.
        QList<PurchaseOrderHeader> saved;
        QList<QList<DocumentLine>> savedLines;
        QList<bool> editing;
        // Order numbers passed to processCancel, remove and print, in call order. Delete and Print
        // tests compare these lists whole.
        QStringList canceled, removed, printed;
    };
    explicit FakeStorage(Log &log) : m_log(log) {}
    // Copies the header, the lines and the editing flag into the log and reports success. The
    // header is left untouched, so the number the window proposed is the number that is kept.
    bool save(PurchaseOrderHeader &h, const QList<DocumentLine> &lines, bool editing, const QString &,
              const QString &, const Rights &) override
    {
        m_log.saved.append(h);
        m_log.savedLines.append(lines);
        m_log.editing.append(editing);
        return true;
    }
    // Always answers Process, so a cancel from the window goes straight on to processCancel with
    // no further step.
    CancelStep openCancel(const QString &, const Rights &) override { return CancelStep::Process; }
    bool processCancel(const QString &number, const QDate &, const QString &, const Rights &, QWidget *) override
    {
        m_log.canceled.append(number);
        return true;
    }
    bool remove(const QString &number, const Rights &) override
    {
        m_log.removed.append(number);
        return true;
    }
    void print(const QString &number, const Rights &, QWidget *) override { m_log.printed.append(number); }

private:
    // A reference, not a copy: the test's Log sees every call made through the window.
    Log &m_log;
};

// Builds the window on the test database with the given rights. With a log, a FakeStorage is
// installed before Load. Without one, the window keeps whatever store it gets otherwise:
// screenAndStoreTogether uses that as the registered store, and writesWithoutAStoreSaySo clears
// the factory first.
std::unique_ptr<PurchasesOrder> makeScreen(TestDatabase &tdb, Rights rights = Rights::all(),
                                           FakeStorage::Log *log = nullptr)
{
    auto w = std::make_unique<PurchasesOrder>(ScreenContext{&tdb.db(), rights, QStringLiteral("T06"),
                                                            QStringLiteral("Purchasing Order")});
    if (log)
        w->setStorage(std::make_unique<FakeStorage>(*log));
    w->Load();
    return w;
}


// A stand-in for another purchase window (the invoice window) keying its own document.
class OtherPurchaseWindow : public QWidget, public SupplierLookUpTarget {
public:
    // Always claims to be keying, so it would accept any supplier handed to it. Its taken list
    // staying empty therefore shows that a vendor window's choice reaches only its own opener.
    bool keyingDocument() const override { return true; }
    void takeSupplier(const LookedUpSupplier &s) override { taken.append(s.code); }
    QStringList taken;
};

} // namespace

// QtTest runs the private slots below as test functions. Each slot with a matching _data slot is
// run once per data row.
class TestPurchaseOrderScreen : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so each one starts from the fixture's default language and
    // tax mode. linesAndTotals and captionsByLanguage call setState again with their own values.
    void init() { PurchaseFixture::setState(); }

    void toolbarByRights_data();
    void toolbarByRights();
    void newProposesTheBranchNumber();
    void linesAndTotals_data();
    void linesAndTotals();
    void discountsReopenedUnchanged();
    void editorRefusals_data();
    void editorRefusals();
    void doubleItemAsked();
    void vendorLookUps_data();
    void vendorLookUps();
    void vendorWindowHandsBackToItsOpenerOnly();
    void storedOrderShown();
    void numberBoxWhileKeying_data();
    void numberBoxWhileKeying();
    void editRefusals_data();
    void editRefusals();
    void writesGoToTheStore();
    // QtTest runs slots in the order declared, so this one must stay ahead of
    // writesWithoutAStoreSaySo.
    void screenAndStoreTogether(); // before the store is taken away
    // Clears PurchaseOrderStorage's factory, which is why it is declared after the test that needs
    // the registered store.
    void writesWithoutAStoreSaySo();
    void searchFrame();
    void captionsByLanguage_data();
    void captionsByLanguage();
};

// Each row names the buttons expected usable, greyed and hidden for one set of rights. The fields
// are taken in the order given by the comment below.
void TestPurchaseOrderScreen::toolbarByRights_data()
{
    QTest::addColumn<Rights>("rights");
    QTest::addColumn<QStringList>("usable");
    QTest::addColumn<QStringList>("greyed");
    QTest::addColumn<QStringList>("hidden");
    // Rights{view, add, edit, hapus, print}
    QTest::newRow("all") << Rights::all()
                         << QStringList{"bttnAdd", "bttnEdit", "bttnDelete", "bttnhapus", "bttnFind", "bttnPrint",
                                        "bttnClose"}
                         << QStringList{} << QStringList{"bttnOk", "bttnCancel"};
    // Add without edit greys Edit and both delete buttons but leaves it visible.
    QTest::newRow("add without edit") << Rights{true, true, false, false, true}
                                      << QStringList{"bttnAdd", "bttnFind", "bttnPrint", "bttnClose"}
                                      << QStringList{"bttnEdit", "bttnDelete", "bttnhapus"} << QStringList{};
    // Edit without add hides Edit outright rather than greying it, and denies Print too since
    // print is false.
    QTest::newRow("edit without add") << Rights{true, false, true, false, false}
                                      << QStringList{"bttnFind", "bttnClose"}
                                      << QStringList{"bttnAdd", "bttnDelete", "bttnhapus", "bttnPrint"}
                                      << QStringList{"bttnEdit"};
    // Delete only: even Find and Print are greyed, while both delete buttons stay usable.
    QTest::newRow("delete only") << Rights{false, false, false, true, false}
                                 << QStringList{"bttnDelete", "bttnhapus", "bttnClose"}
                                 << QStringList{"bttnAdd", "bttnFind", "bttnPrint"} << QStringList{"bttnEdit"};
}

// After checking the button states, runs New, EditDocument and Delete regardless of the rights, to
// show that a denied command does nothing even when called directly.
void TestPurchaseOrderScreen::toolbarByRights()
{
    QFETCH(Rights, rights);
    QFETCH(QStringList, usable);
    QFETCH(QStringList, greyed);
    QFETCH(QStringList, hidden);
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    PurchaseFixture::book(tdb.db());
    FakeStorage::Log log;
    auto w = makeScreen(tdb, rights, &log);
    for (const QString &b : usable)
        QVERIFY2(test::usable(*w, b), qPrintable(b));
    for (const QString &b : greyed)
        QVERIFY2(grey(*w, b), qPrintable(b));
    for (const QString &b : hidden)
        QVERIFY2(button(*w, b)->isHidden(), qPrintable(b));
    // A command the rights deny does nothing when run anyway.
    w->New();
    // keying is true only when the add right allowed New to start an entry.
    QCOMPARE(w->keying(), rights.add);
    if (rights.add) {
        // ModeBeli is 1 after New. Elsewhere it is 2 after Edit and 0 after Cancel.
        QCOMPARE(w->ModeBeli(), 1);
        QVERIFY(test::usable(*w, QStringLiteral("bttnOk")));
        QVERIFY(test::usable(*w, QStringLiteral("bttnCancel")));
        // While keying, Delete is hidden even in the "all" row where it was usable in browse.
        QVERIFY(button(*w, QStringLiteral("bttnDelete"))->isHidden());
        w->Cancel();
    }
    PurchaseFixture::order(tdb.db(), {QStringLiteral("01.24.00007")});
    w->TxtNoPO()->setText(QStringLiteral("01.24.00007"));
    // Entry starts only when both edit and add are granted. The "edit without add" row shows that
    // the edit right alone is not enough.
    w->EditDocument();
    QCOMPARE(w->keying(), rights.edit && rights.add);
    w->Cancel();
    // Runs in browse after Cancel, on the order typed into the box. It reaches the store only when
    // hapus is granted, and it never causes a cancel.
    w->Delete();
    QCOMPARE(log.removed.size(), rights.hapus ? 1 : 0);
    QVERIFY(log.canceled.isEmpty());
}

void TestPurchaseOrderScreen::newProposesTheBranchNumber()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    PurchaseFixture::book(db);
    // Two-digit year taken from today, so the expected number follows the clock instead of a fixed
    // year.
    const QString year = QDate::currentDate().toString(QStringLiteral("yy"));
    auto w = makeScreen(tdb);
    w->New();
    // No orders are stored yet, so the proposal starts at 00001 for branch 01.
    QCOMPARE(w->TxtNoPO()->text(), QStringLiteral("01.") + year + QStringLiteral(".00001"));
    QVERIFY(w->TxtNoPO()->isEnabled());
    w->Cancel();
    // Orders of earlier years count; another branch's or company's do not.
    PurchaseFixture::order(db, {QStringLiteral("01.23.00041")});
    // Branch 02's order, with vendor V009, carries a higher sequence (90) that must not be picked
    // up.
    PurchaseFixture::order(db, {QStringLiteral("02.24.00090"), QStringLiteral("V009"), QStringLiteral("02")});
    w->New();
    // 00041 from the earlier year of the same branch plus one gives 00042. Branch 02's 00090 is
    // ignored.
    QCOMPARE(w->TxtNoPO()->text(), QStringLiteral("01.") + year + QStringLiteral(".00042"));
    // Nothing was reserved.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PO")).toInt(), 2);
    QVERIFY(prompter->asked.isEmpty());
}

void TestPurchaseOrderScreen::linesAndTotals_data()
{
    QTest::addColumn<int>("taxMode");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("total");
    // The lines of keyThreePurchaseLines: gross 114,400.00, discount 10,000.00.
    QTest::newRow("tax added") << 2 << "104,400.00" << "10,440.00" << "114,840.00";
    // Tax included: the 104,400.00 after discount is the total. 104,400 / 1.1 = 94,909.09 net, and
    // the remaining 9,490.91 is tax.
    QTest::newRow("tax included") << 1 << "94,909.09" << "9,490.91" << "104,400.00";
}

void TestPurchaseOrderScreen::linesAndTotals()
{
    QFETCH(int, taxMode);
    QFETCH(QString, net);
    QFETCH(QString, tax);
    QFETCH(QString, total);
    // Replaces the state set by init with English and this row's tax mode, before the database and
    // window are made.
    PurchaseFixture::setState(QStringLiteral("EN"), taxMode);
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    PurchaseFixture::book(tdb.db());
    auto w = makeScreen(tdb);
    w->New();
    QCOMPARE(w->ModeBeli(), 1);

    keyThreePurchaseLines(*w);
    // A failed QVERIFY inside the helper only returns from the helper, so the test must stop here
    // itself.
    if (QTest::currentTestFailed())
        return;
    FrameIsiBarang *e = w->editor();
    QCOMPARE(w->TxtJumNetto()->text(), net);
    QCOMPARE(w->TxtJumPPN()->text(), tax);
    QCOMPARE(w->txtJumTotal()->text(), total);
    // The balance box shows the whole total, the same text as txtJumTotal.
    QCOMPARE(w->TxtSaldo()->text(), total);
    QCOMPARE(w->txtTotQty()->text(), QStringLiteral("36")); // 2 x 12 + 3 + 1.5 x 6 = 36

    // The stock unit: factor 1; the unit box follows the unit typed.
    e->openRow(0);
    e->TxtSatuan()->setText(QStringLiteral("PCS"));
    QCOMPARE(e->TxtUnit()->text(), QStringLiteral("1"));
    QVERIFY(e->commitLine());
    QCOMPARE(w->lines().line(0).faktor, 1.0);
    // The first line's 2 now counts as 2 pieces instead of 24. With 3 and 9 from the other lines,
    // the total is 14.
    QCOMPARE(w->txtTotQty()->text(), QStringLiteral("14")); // 2 + 3 + 9

    // "." takes a line out; the totals follow.
    w->OrderGrid()->setCurrentIndex(w->lines().index(2, 0));
    // Pressing "." on the grid removes the current row, here the third line.
    QTest::keyClick(w->OrderGrid(), '.');
    // While keying, lineCount includes the blank entry row, so 3 means two lines plus that row.
    QCOMPARE(w->lines().lineCount(), 3);
    // 114,400.00 − 100,900.00 = 13,500.00, the gross of the line that was taken out.
    QCOMPARE(w->TxtJumBru()->text(), QStringLiteral("100,900.00"));
    QVERIFY(prompter->asked.isEmpty());
}

void TestPurchaseOrderScreen::discountsReopenedUnchanged()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    PurchaseFixture::book(tdb.db());
    auto w = makeScreen(tdb);
    w->New();
    // The check itself is shared with other purchase windows and runs on an order already opened
    // by New.
    test::discountsReopenedUnchanged(*w);
}

void TestPurchaseOrderScreen::editorRefusals_data()
{
    // The refusal rows come from the shared screen helpers, so every purchase window is checked
    // against the same cases.
    editorRefusalRows();
}

void TestPurchaseOrderScreen::editorRefusals()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    PurchaseFixture::book(tdb.db());
    auto w = makeScreen(tdb);
    w->New();
    // Dereferences the scope's pointer to pass the ScriptedPrompter itself to the shared helper.
    editorRefusal(*w, *prompter.operator->());
}

void TestPurchaseOrderScreen::doubleItemAsked()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    PurchaseFixture::book(tdb.db());
    auto w = makeScreen(tdb);
    w->New();
    QVERIFY(keyLine(*w, QStringLiteral("P1"), QStringLiteral("1")));
    QVERIFY(keyLine(*w, QStringLiteral("S3"), QStringLiteral("1")));
    // The next question is answered No, so the repeated item is refused.
    prompter->queue({Prompter::AnswerNo});
    QVERIFY(!keyLine(*w, QStringLiteral("P1"), QStringLiteral("2")));
    QCOMPARE(prompter->asked.last().title, QStringLiteral("Double"));
    QCOMPARE(prompter->lastText(), QStringLiteral("Item already at list ,\nDo you want  to add  ?"));
    // Still two lines plus the entry row: the refused P1 was not added.
    QCOMPARE(w->lines().lineCount(), 3);
    prompter->queue({Prompter::AnswerYes});
    // The refused line is still open in the editor. Committing again asks again, and the queued
    // Yes adds it as a fourth row.
    QVERIFY(w->editor()->commitLine());
    QCOMPARE(w->lines().lineCount(), 4);
    // A line changed in place is not asked about.
    const int asked = int(prompter->asked.size());
    // Reopening and recommitting an existing line must not count as adding a duplicate. The number
    // of questions asked stays the same.
    w->editor()->openRow(0);
    QVERIFY(w->editor()->commitLine());
    QCOMPARE(int(prompter->asked.size()), asked);
}

void TestPurchaseOrderScreen::vendorLookUps_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("third");
    // The fourth column is what TxtAlamat3 ends up showing after the look-up.
    QTest::newRow("phone") << "0811" << "V001" << "Sumber Makmur" << "0811";
    // Typing V001 finds V002, whose phone is V001, rather than the vendor coded V001. The phone is
    // tried first.
    QTest::newRow("phone before code") << "V001" << "V002" << "Toko O'Neil" << "V001";
    QTest::newRow("code") << "V004" << "V004" << "1000 Kardus" << "0814";
    QTest::newRow("name start") << "sumber" << "V001" << "Sumber Makmur" << "0811";
    QTest::newRow("quote") << "Toko O'" << "V002" << "Toko O'Neil" << "V001";
    // "%" is matched as a plain character. No vendor starts with "10%", so the typed text stays
    // and name and third box are empty.
    QTest::newRow("percent is literal") << "10%" << "10%" << "" << "";
    QTest::newRow("percent found") << "100%" << "V003" << "100% Kertas" << "0813";
    // Vendors of other branches are found too.
    QTest::newRow("another branch's vendor") << "0819" << "V009" << "Cabang Lain" << "0819";
    // When nothing matches, the typed text stays in the box and the name is cleared.
    QTest::newRow("nothing") << "zzz" << "zzz" << "" << "";
}

void TestPurchaseOrderScreen::vendorLookUps()
{
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, third);
    LUMERAK_TEST_DB(tdb);
    PurchaseFixture::book(tdb.db());
    auto w = makeScreen(tdb);
    // Nothing is read while the window opens; when wanted, every vendor is listed, by name.
    LookupList *list = qobject_cast<LookupList *>(w->txtKodeSup()->model());
    QVERIFY(list);
    QCOMPARE(w->txtKodeSup()->count(), 0);
    list->ensureRead();
    // All five vendors, the other branch's included.
    QCOMPARE(w->txtKodeSup()->count(), 5);
    QVERIFY(w->txtKodeSup()->findText(QStringLiteral("Cabang Lain")) >= 0); // another branch's too
    // Narrowed to the vendors whose phone, code or name begins with the text, any case.
    list->setPrefix(QStringLiteral("sumber"));
    list->ensureRead();
    QCOMPARE(w->txtKodeSup()->count(), 1);
    QVERIFY(w->txtKodeSup()->findText(QStringLiteral("Sumber Makmur")) >= 0);
    // The prefix is cleared again so it no longer narrows the list for the look-ups that follow.
    list->setPrefix(QString());
    w->New();
    // Preset so the rows expecting an empty name prove that the look-up overwrote the box.
    w->txtNamaSup()->setText(QStringLiteral("typed before"));
    w->txtKodeSup()->setEditText(typed);
    w->CariSupplier();
    QCOMPARE(w->txtKodeSup()->currentText(), code);
    QCOMPARE(w->txtNamaSup()->text(), name);
    QCOMPARE(w->TxtAlamat3()->text(), third);
    // An empty text looks nothing up.
    w->txtNamaSup()->setText(QStringLiteral("kept"));
    // Whitespace only counts as empty. The name box keeps its text.
    w->txtKodeSup()->setEditText(QStringLiteral("  "));
    w->CariSupplier();
    QCOMPARE(w->txtNamaSup()->text(), QStringLiteral("kept"));
    // While browsing nothing is looked up.
    w->Cancel();
    w->txtKodeSup()->setEditText(QStringLiteral("0811"));
    w->CariSupplier();
    QCOMPARE(w->txtNamaSup()->text(), QString());
}

void TestPurchaseOrderScreen::vendorWindowHandsBackToItsOpenerOnly()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    PurchaseFixture::book(tdb.db());
    auto w1 = makeScreen(tdb);
    // Two order windows are kept open and both are keying. Only w1 opens the vendor window.
    auto w2 = makeScreen(tdb);
    OtherPurchaseWindow invoice;
    w1->New();
    w2->New();
    w2->txtKodeSup()->setEditText(QStringLiteral("0811"));
    // w2 now shows V001. Later checks confirm this is untouched by w1's hand-back.
    w2->CariSupplier();

    QWidget fake;
    QString openedAs;
    // The menu opener is replaced so that opening screen F01 returns the local widget and records
    // the id asked for. Any other id gets nullptr.
    ScreenRegistry::setMenuOpener([&](const QString &id) {
        openedAs = id;
        return id == QLatin1String("F01") ? &fake : nullptr;
    });
    // Opening from w1 asks for F01 and binds the returned widget to w1 as its target.
    w1->bttnCusClick();
    QCOMPARE(openedAs, QStringLiteral("F01"));
    QCOMPARE(SupplierLookUpTarget::of(&fake), static_cast<SupplierLookUpTarget *>(w1.get()));
    // Another purchase window that opens the vendor window meanwhile takes it over for itself only.
    QWidget other;
    // The other purchase window opens its own vendor window. The binding of the first one must not
    // change.
    SupplierLookUpTarget::open(&invoice, [&other] { return &other; });
    QCOMPARE(SupplierLookUpTarget::of(&fake), static_cast<SupplierLookUpTarget *>(w1.get()));

    LookedUpSupplier v{QStringLiteral("0899"), QStringLiteral("Vendor Baru"), QStringLiteral("V010"),
                       QStringLiteral("Jl. Tiga"), QStringLiteral("RT 4"), QStringLiteral("Blok E"),
                       QStringLiteral("Depok")};
    // handBack succeeds only because w1 is still keying. The first field of the supplier, 0899,
    // lands in TxtAlamat3.
    QVERIFY(SupplierLookUpTarget::handBack(&fake, v));
    QCOMPARE(w1->txtKodeSup()->currentText(), QStringLiteral("V010"));
    QCOMPARE(w1->txtNamaSup()->text(), QStringLiteral("Vendor Baru"));
    QCOMPARE(w1->TxtAlamat3()->text(), QStringLiteral("0899"));
    // The others keep their entries.
    QCOMPARE(w2->txtKodeSup()->currentText(), QStringLiteral("V001"));
    QVERIFY(invoice.taken.isEmpty());
    // A window that no longer keys takes nothing back.
    w1->Cancel();
    // After Cancel, w1 is no longer keying, so handBack refuses and returns false.
    QVERIFY(!SupplierLookUpTarget::handBack(&fake, v));
    // A closed opener: nothing to hand back to.
    w1.reset();
    QVERIFY(!SupplierLookUpTarget::of(&fake));
    // Reset because the lambda holds references to locals that end with this function.
    ScreenRegistry::setMenuOpener({});
}

void TestPurchaseOrderScreen::storedOrderShown()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    PurchaseFixture::book(db);
    // Branch 01 order dated 2024-05-06 with a stored total of 110,000. The two true values are
    // what lblBILL and lblTake reflect below.
    PurchaseFixture::order(db, {QStringLiteral("01.24.00005"), QStringLiteral("V002"), QStringLiteral("01"),
                                QDate(2024, 5, 6), 110000, true, true});
    // Lines stored out of order; a box of 12 and 10 pieces with a 5 % discount.
    PurchaseFixture::orderLine(db, QStringLiteral("01.24.00005"), 2, QStringLiteral("S3"), 10, QStringLiteral("PCS"),
                               20, 1, 10, 5);
    // Sequence 1 is stored after sequence 2. The grid still shows P1 first, so lines are shown in
    // sequence order, not insert order.
    PurchaseFixture::orderLine(db, QStringLiteral("01.24.00005"), 1, QStringLiteral("P1"), 2.5,
                               QStringLiteral("BOX"), 40000, 12);
    // The same number's twin in another branch is not this branch's.
    PurchaseFixture::order(db, {QStringLiteral("02.24.00005"), QStringLiteral("V009"), QStringLiteral("02")});
    auto w = makeScreen(tdb);
    // Typed into the number box, a stored number shows at once.
    w->TxtNoPO()->setText(QStringLiteral("01.24.00005"));
    QCOMPARE(w->txtKodeSup()->currentText(), QStringLiteral("V002"));
    QCOMPARE(w->txtNamaSup()->text(), QStringLiteral("Toko O'Neil"));
    QCOMPARE(w->TxtAlamat3()->text(), QStringLiteral("Blok D"));
    QCOMPARE(w->TxtTglPO()->date(), QDate(2024, 5, 6));
    QCOMPARE(w->txtDeliveryDate()->date(), QDate(2024, 5, 6)); // none stored: the order date
    QCOMPARE(w->TxtKet()->text(), QStringLiteral("stored note"));
    // The tax rate comes from the stored order, 11, not from the current state.
    QCOMPARE(w->TxtPPN()->text(), QStringLiteral("11"));
    QVERIFY(!w->label(QStringLiteral("lblBILL"))->isHidden());
    QVERIFY(!w->label(QStringLiteral("lblTake"))->isHidden());
    QVERIFY(w->label(QStringLiteral("lblCanceled"))->isHidden());
    QCOMPARE(w->lines().lineCount(), 2);
    QCOMPARE(cell(*w, 0, LineModel::ColKode), QStringLiteral("P1"));
    // The quantity is shown as typed, with no forced decimals.
    QCOMPARE(cell(*w, 0, LineModel::ColQty), QStringLiteral("2.5"));
    QCOMPARE(cell(*w, 0, LineModel::ColSubTotal), QStringLiteral("100,000.00")); // 2.5 x 40,000
    QCOMPARE(cell(*w, 1, LineModel::ColDisc), QStringLiteral("10.00"));
    // 2.5 boxes of 12 give 30, plus 10 pieces at factor 1, for a total of 40.
    QCOMPARE(w->txtTotQty()->text(), QStringLiteral("40")); // 2.5 x 12 + 10
    QCOMPARE(w->txtJumTotal()->text(), QStringLiteral("110,000.00"));
    // Another branch's number: nothing shown, the quantity total "0".
    w->TxtNoPO()->clear();
    w->Cancel();
    // The box is cleared and Cancel is run first. CetakData then refuses the other branch's twin
    // number and leaves the screen empty.
    QVERIFY(!w->CetakData(QStringLiteral("02.24.00005")));
    QCOMPARE(w->txtKodeSup()->currentText(), QString());
    QCOMPARE(w->txtTotQty()->text(), QStringLiteral("0"));
    // A cancelled order hides Edit.
    db.exec(QStringLiteral("UPDATE PO SET CANCELED = TRUE, BILL = FALSE WHERE NoPO = '01.24.00005'"));
    QVERIFY(w->CetakData(QStringLiteral("01.24.00005")));
    QVERIFY(button(*w, QStringLiteral("bttnEdit"))->isHidden());
    db.exec(QStringLiteral("UPDATE PO SET CANCELED = FALSE WHERE NoPO = '01.24.00005'"));
    // Shown again once uncancelled: Edit returns to usable.
    QVERIFY(w->CetakData(QStringLiteral("01.24.00005")));
    QVERIFY(usable(*w, QStringLiteral("bttnEdit")));
    QVERIFY(prompter->asked.isEmpty());
}

void TestPurchaseOrderScreen::numberBoxWhileKeying_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("keying");
    // An empty number is refused with a message, and entry continues.
    QTest::newRow("empty") << "" << "Please enter value of  P.O. Number..." << true;
    // A number already stored ends the entry with a message. The second row shows this holds
    // across branches too.
    QTest::newRow("taken here") << "01.24.00005" << "Record(s) already exits ..." << false;
    QTest::newRow("taken in another branch") << "02.24.00005" << "Record(s) already exits ..." << false;
    // A number not yet used gives no message.
    QTest::newRow("free") << "01.24.X0099" << QString() << true;
}

void TestPurchaseOrderScreen::numberBoxWhileKeying()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(bool, keying);
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    PurchaseFixture::book(db);
    PurchaseFixture::order(db, {QStringLiteral("01.24.00005")});
    PurchaseFixture::order(db, {QStringLiteral("02.24.00005"), QStringLiteral("V009"), QStringLiteral("02")});
    auto w = makeScreen(tdb);
    w->New();
    QVERIFY(keyLine(*w, QStringLiteral("P1"), QStringLiteral("1")));
    w->TxtKet()->setText(QStringLiteral("typed"));
    // Letters are upper-cased as they are typed.
    w->TxtNoPO()->clear();
    // Typed in lower case, key by key, to check that the box upper-cases as it goes.
    QTest::keyClicks(w->TxtNoPO(), typed.toLower());
    QCOMPARE(w->TxtNoPO()->text(), typed);
    // numberLeft is what runs when focus leaves the number box.
    w->numberLeft();
    QCOMPARE(w->keying(), keying);
    QCOMPARE(prompter->lastText(), message);
    if (keying && !typed.isEmpty()) {
        // A free number: a fresh order, Save offered.
        QCOMPARE(w->lines().lines().size(), 0);
        QVERIFY(usable(*w, QStringLiteral("bttnOk")));
    }
}

void TestPurchaseOrderScreen::editRefusals_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message");
    // A number not in this branch is reported as not found, even when the other branch stores it.
    QTest::newRow("not found") << "01.24.00077" << "Record(s) not found ..., P.O. Number : 01.24.00077";
    QTest::newRow("another branch") << "02.24.00005" << "Record(s) not found ..., P.O. Number : 02.24.00005";
    // 01.24.00006 is created with the sixth fixture value true, and Edit is refused for it.
    QTest::newRow("billed") << "01.24.00006" << "Record(s) can not be deleted...";
}

void TestPurchaseOrderScreen::editRefusals()
{
    QFETCH(QString, number);
    QFETCH(QString, message);
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    PurchaseFixture::book(db);
    PurchaseFixture::order(db, {QStringLiteral("01.24.00005")});
    PurchaseFixture::order(db, {QStringLiteral("01.24.00006"), QStringLiteral("V001"), QStringLiteral("01"),
                                QDate(2024, 5, 6), 100, true});
    PurchaseFixture::order(db, {QStringLiteral("02.24.00005"), QStringLiteral("V009"), QStringLiteral("02")});
    auto w = makeScreen(tdb);
    // The screen first shows 01.24.00005, to check later that a refused Edit leaves it as it was.
    w->TxtNoPO()->setText(QStringLiteral("01.24.00005"));
    const QString shownVendor = w->txtKodeSup()->currentText();
    w->TxtNoPO()->setText(number);
    w->EditDocument();
    QCOMPARE(prompter->lastText(), message);
    QVERIFY(!w->keying());
    QVERIFY(usable(*w, QStringLiteral("bttnAdd")));
    if (number == QLatin1String("01.24.00077"))
        QCOMPARE(w->txtKodeSup()->currentText(), shownVendor); // the screen as it was

    // Edit of a stored order: its lines open for change, its number locked.
    prompter->asked.clear();
    w->TxtNoPO()->setText(QStringLiteral("01.24.00005"));
    w->EditDocument();
    // ModeBeli 2 marks editing a stored order. The number box is locked so the order cannot be
    // renamed.
    QCOMPARE(w->ModeBeli(), 2);
    QVERIFY(!w->TxtNoPO()->isEnabled());
    // The last grid row is the blank entry row, ready for new lines.
    QVERIFY(w->lines().isEntryRow(w->lines().lineCount() - 1));
    w->Cancel();
    QVERIFY(w->TxtNoPO()->isEnabled());
    // Cancel unlocks the number box and returns ModeBeli to 0.
    QCOMPARE(w->ModeBeli(), 0);
}

void TestPurchaseOrderScreen::writesGoToTheStore()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    PurchaseFixture::book(db);
    PurchaseFixture::order(db, {QStringLiteral("01.24.00005")});
    PurchaseFixture::orderLine(db, QStringLiteral("01.24.00005"), 1, QStringLiteral("P1"), 2, QStringLiteral("BOX"),
                               40000, 12);
    FakeStorage::Log log;
    auto w = makeScreen(tdb, Rights::all(), &log);
    w->New();
    // The number New proposed, which the store is expected to receive unchanged.
    const QString number = w->TxtNoPO()->text();
    QCOMPARE(w->TxtKet()->text(), QString()); // a new order starts with empty notes
    w->txtKodeSup()->setEditText(QStringLiteral("0811"));
    w->CariSupplier();
    // Three of P1 with 10 typed in as discount. The saved line keeps the factor of 12 and the
    // discount of 10.
    QVERIFY(keyLine(*w, QStringLiteral("P1"), QStringLiteral("3"), QStringLiteral("10")));
    w->Save();
    QCOMPARE(log.saved.size(), 1);
    QCOMPARE(log.editing.at(0), false);
    QCOMPARE(log.saved.at(0).noPO, number);
    QCOMPARE(log.saved.at(0).kodeSup, QStringLiteral("V001"));
    // Tax mode 2 and rate 10 come from the state that init set.
    QCOMPARE(log.saved.at(0).typeTaxBeli, 2);
    QCOMPARE(log.saved.at(0).nPPN, 10.0);
    QCOMPARE(log.savedLines.at(0).size(), 1);
    QCOMPARE(log.savedLines.at(0).at(0).faktor, 12.0);
    QCOMPARE(log.savedLines.at(0).at(0).typedDiscount, 10.0);
    // A successful save ends the entry.
    QVERIFY(!w->keying());

    // Edit hands over the changed order as an edit.
    w->TxtNoPO()->setText(QStringLiteral("01.24.00005"));
    w->EditDocument();
    // The stored P1 line plus this S3 line make the two lines handed over as an edit.
    QVERIFY(keyLine(*w, QStringLiteral("S3"), QStringLiteral("1")));
    w->Save();
    QCOMPARE(log.editing.last(), true);
    QCOMPARE(log.saved.last().noPO, QStringLiteral("01.24.00005"));
    QCOMPARE(log.savedLines.last().size(), 2);

    // Cancel and delete act on the order shown, not on what the box says.
    w->TxtNoPO()->setText(QStringLiteral("01.24.00005"));
    // The cancel button only opens the cancel frame. CmdBatalin then passes the shown order's
    // number to processCancel.
    w->bttnBatal()->click();
    QVERIFY(!w->FrameCancel()->isHidden());
    w->CmdBatalin()->click();
    QCOMPARE(log.canceled, QStringList{QStringLiteral("01.24.00005")});
    w->TxtNoPO()->setText(QStringLiteral("01.24.00005"));
    w->Print();
    QCOMPARE(log.printed, QStringList{QStringLiteral("01.24.00005")});
    w->TxtNoPO()->setText(QStringLiteral("01.24.00077"));
    // Print is refused for a number that is not found. The printed log stays at one entry and a
    // message is shown.
    w->Print();
    QCOMPARE(log.printed.size(), 1);
    QCOMPARE(prompter->lastText(), QStringLiteral("Record(s) not found ..."));
    w->TxtNoPO()->setText(QStringLiteral("01.24.00005"));
    // Delete is handed the order shown, 01.24.00005, once.
    w->Delete();
    QCOMPARE(log.removed, QStringList{QStringLiteral("01.24.00005")});
}

void TestPurchaseOrderScreen::writesWithoutAStoreSaySo()
{
    PrompterScope prompter;
    // The factory is cleared before the window is made, so this window gets no store.
    PurchaseOrderStorage::setFactory({});
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    PurchaseFixture::book(db);
    auto w = makeScreen(tdb);
    w->New();
    w->txtKodeSup()->setEditText(QStringLiteral("V001"));
    w->CariSupplier();
    QVERIFY(keyLine(*w, QStringLiteral("P1"), QStringLiteral("1")));
    w->Save();
    // With no store, Save shows a message and keeps the entry open instead of writing.
    QVERIFY(w->keying()); // nothing written: the entry stays
    QCOMPARE(prompter->lastText(), QStringLiteral("Purchase orders cannot be stored in this program."));
    // Nothing reached PO directly either.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PO")).toInt(), 0);
}

void TestPurchaseOrderScreen::searchFrame()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    PurchaseFixture::book(db);
    PurchaseFixture::order(db, {QStringLiteral("01.24.00005")});
    PurchaseFixture::order(db, {QStringLiteral("02.24.00006"), QStringLiteral("V009"), QStringLiteral("02")});
    auto w = makeScreen(tdb);
    // The criterion box offers twelve fields to search on.
    QCOMPARE(w->txtKreteria()->count(), 12);
    w->Find();
    // A date criterion with a value that is no date: told, the last results kept.
    w->txtKreteria()->setCurrentIndex(1); // "PO. Date"
    w->txtValue()->setText(QStringLiteral("soon"));
    w->cmdExecute();
    // The example date in the message is today's date formatted dd/MM/yyyy.
    QCOMPARE(prompter->lastText(), QStringLiteral("Invalid date format,\nExample : ") +
                                       QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // Every company's and branch's orders are listed.
    w->txtKreteria()->setCurrentIndex(0); // "PO. Number"
    // ".24." matches both order numbers, including the other branch's.
    w->txtValue()->setText(QStringLiteral(".24."));
    w->cmdExecute();
    QCOMPARE(w->searchModel()->rowCount(), 2);
    QCOMPARE(w->searchModel()->horizontalHeaderItem(2)->text(), QStringLiteral("P.O. No."));
    // Taking a row shows the order through CetakData: another branch's shows nothing.
    w->grdCari()->setCurrentIndex(w->searchModel()->index(1, 0));
    w->cmdTutup();
    QCOMPARE(w->TxtNoPO()->text(), QStringLiteral("02.24.00006"));
    QCOMPARE(w->txtKodeSup()->currentText(), QString());
    w->Find();
    w->grdCari()->setCurrentIndex(w->searchModel()->index(0, 0));
    w->cmdTutup();
    // Row 0 is this branch's order, shown with the fixture's vendor V001.
    QCOMPARE(w->txtKodeSup()->currentText(), QStringLiteral("V001"));
    // Taking a row closes the search frame.
    QVERIFY(w->frmCari()->isHidden());
}

void TestPurchaseOrderScreen::screenAndStoreTogether()
{
    PrompterScope prompter;
    LUMERAK_TEST_DB(tdb);
    Db &db = tdb.db();
    PurchaseFixture::book(db);
    PurchaseFixture::order(db, {QStringLiteral("01.24.00005")});
    PurchaseFixture::orderLine(db, QStringLiteral("01.24.00005"), 1, QStringLiteral("S3"), 1, QStringLiteral("BOX"),
                               2000, 100);
    // The report folder is pointed at the source report root before the window is made. This run
    // uses the real store, whose cancel notice preview is checked below.
    AppState::instance().FolderReport = AppPaths::sourceReportRoot();
    // No log is passed, so the window writes through the registered store into the test database.
    auto w = makeScreen(tdb); // the registered store
    // Save: stored under the proposed number, shown again in browse.
    w->New();
    const QString number = w->TxtNoPO()->text();
    w->txtKodeSup()->setEditText(QStringLiteral("0811"));
    w->CariSupplier();
    QVERIFY(keyLine(*w, QStringLiteral("P1"), QStringLiteral("2"), QStringLiteral("10")));
    w->Save();
    QVERIFY(!w->keying());
    // The row is stored under the number New proposed, with the vendor found from the phone 0811.
    QCOMPARE(db.scalar(QStringLiteral("SELECT KodeSup FROM PO WHERE NoPO = ?"), {number}).toString(),
             QStringLiteral("V001"));
    QCOMPARE(w->txtJumTotal()->text(), QStringLiteral("99,000.00")); // 90,000 + 10 %
    QCOMPARE(w->lines().lineCount(), 1);
    // Edit: a second line, the order changed in place.
    w->EditDocument();
    QVERIFY(keyLine(*w, QStringLiteral("S3"), QStringLiteral("1")));
    // Save asks a question during this edit, and the queued Yes lets it go on.
    prompter->queue({Prompter::AnswerYes});
    w->Save();
    QVERIFY(!w->keying());
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PODetail WHERE NoPO = ?"), {number}).toInt(), 2);
    // The new order plus the fixture's 01.24.00005. The edit changed the row in place instead of
    // adding one.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PO")).toInt(), 2);
    // The cancel frame cancels the order shown, whatever the box says meanwhile.
    w->bttnBatal()->click();
    QVERIFY(!w->FrameCancel()->isHidden());
    w->txtKetBatalin()->setText(QStringLiteral("not needed"));
    w->CmdBatalin()->click();
    // Only the shown order is cancelled. The fixture order keeps CANCELED false.
    QVERIFY(Db::toBool(db.scalar(QStringLiteral("SELECT CANCELED FROM PO WHERE NoPO = ?"), {number})));
    QVERIFY(!Db::toBool(db.scalar(QStringLiteral("SELECT CANCELED FROM PO WHERE NoPO = '01.24.00005'"))));
    QVERIFY(!w->label(QStringLiteral("lblCanceled"))->isHidden());
    // The notice was shown in a preview of this window.
    const auto previews = w->findChildren<QPrintPreviewDialog *>();
    QCOMPARE(int(previews.size()), 1);
    // Each preview is deleted here so none is left open before Delete runs.
    for (QPrintPreviewDialog *d : previews)
        delete d;
    // Delete: the order shown goes, with its lines; the other stays.
    w->Delete();
    // Both the order and its PODetail lines are gone. The fixture order remains, so PO holds one
    // row.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PO WHERE NoPO = ?"), {number}).toInt(), 0);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PODetail WHERE NoPO = ?"), {number}).toInt(), 0);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PO")).toInt(), 1);
}

void TestPurchaseOrderScreen::captionsByLanguage_data()
{
    QTest::addColumn<QString>("bahasa");
    QTest::addColumn<QStringList>("captions"); // LblOrder, LblTgl, LblVendorID, lblShip3, LblPPN, LblJumPPN, lblKet2
    QTest::addColumn<QStringList>("grid");     // columns 1, 4, 8, 9, 10 of the line grid
    // English captions and grid headers. The ID row gives the Indonesian set.
    QTest::newRow("EN") << "EN"
                        << QStringList{"P.O. Number", "P.O. Date", "Vendor", "Shipping Adsress", "Tax(%)", "Tax :",
                                       "Notes"}
                        << QStringList{"I t e m  N a m e", "Price @", "Disc (Rp)", "Amount (Rp)", "Description"};
    QTest::newRow("ID") << "ID"
                        << QStringList{"No. P.O.", "Tgl. P.O", "Suplier", "Alamat Pengiriman", "Pajak(%)", "Pajak :",
                                       "Keterangan"}
                        << QStringList{"N a m a   I t e m", "Harga Satuan", "Diskon (Rp)", "Jumlah (Rp)", "Remark"};
    // The language code is matched case-sensitively: "id" is not "ID" and falls back to English.
    QTest::newRow("id in lower case is English") << "id"
                        << QStringList{"P.O. Number", "P.O. Date", "Vendor", "Shipping Adsress", "Tax(%)", "Tax :",
                                       "Notes"}
                        << QStringList{"I t e m  N a m e", "Price @", "Disc (Rp)", "Amount (Rp)", "Description"};
}

void TestPurchaseOrderScreen::captionsByLanguage()
{
    QFETCH(QString, bahasa);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, grid);
    // The language is set before the window is made, so its captions are built in that language.
    PurchaseFixture::setState(bahasa);
    LUMERAK_TEST_DB(tdb);
    PurchaseFixture::book(tdb.db());
    auto w = makeScreen(tdb);
    const QStringList names{"LblOrder", "LblTgl", "LblVendorID", "lblShip3", "LblPPN", "LblJumPPN", "lblKet2"};
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(w->label(names.at(i))->text(), captions.at(i));
    // Columns 1, 4, 8, 9 and 10 are matched in order with the five grid captions of the row.
    const int columns[] = {1, 4, 8, 9, 10};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(w->lines().headerData(columns[i], Qt::Horizontal).toString(), grid.at(i));
    // The blank entry row: "0" from the price to the remark.
    for (int c : {4, 5, 8, 9, 10})
        QCOMPARE(w->lines().cellText(0, c), QStringLiteral("0"));
    for (int c : {0, 1, 2, 3})
        QCOMPARE(w->lines().cellText(0, c), QString());
    // The grid shows nine columns; the twin's and the sales columns stay hidden.
    int shown = 0;
    // Counts the columns the grid view leaves visible. The model has more columns than the nine
    // shown.
    for (int c = 0; c < w->lines().columnCount(); ++c)
        shown += w->OrderGrid()->isColumnHidden(c) ? 0 : 1;
    QCOMPARE(shown, 9);
}

// Supplies main, which creates the application object Qt widgets need and runs the slots. The moc
// include is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestPurchaseOrderScreen)
#include "tst_purchaseorderscreen.moc"
