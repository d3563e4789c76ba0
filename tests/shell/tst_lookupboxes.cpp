// LUMERAK_BOTH_ENGINES
// LUMERAK_X_PLATFORM
// The look-up boxes of the document windows, keyed as a user keys them: a box
// shows nothing while nothing is chosen (never a lone bar), and a code typed
// and Enter finds its record, as a pick from the list does. The item box of
// every line editor: a code typed and the box left with Enter, Tab or a click
// elsewhere fills the line (name, unit, price), also when an item's name
// begins with the code (the list's rows begin with the names), and Down opens
// the list without taking its first row; a code that names no item leaves the
// line as typed and Add refuses it, naming the code. The partner boxes: a
// partner's code typed and the box left finds that partner, also when another
// partner's name begins with the code or is the code. The cost vouchers'
// payee box saves an employee's code typed as that employee's entry and any
// other payee as typed; the product window's unit boxes store a symbol as
// typed; and every list box of records (accounts, employees, departments,
// categories, cost items, cash/bank accounts, vendors, customers, special
// prices, in masters, documents and report dialogs) never turns a code typed
// into another record's entry that begins with it, while a record's own code
// still finds it.
// The keys go to the window, one at a time at a clerk's speed, as a keyboard
// sends them (on the X platform too, the window active).
#include "cash/AdvancePayment.h"
#include "cash/CashBankPicker.h"
#include "cash/CostPayment.h"
#include "core/AppState.h"
#include "core/DocumentScreen.h"
#include "core/MasterScreen.h"
#include "core/ScreenRegistry.h"
#include "core/ScreenToolbar.h"
#include "documents/LookUpBox.h"
#include "masterdata/fProduk.h"
#include "sales/Bayar.h"
#include "shell/fKonstanta.h"
#include "tests/cash/CashFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QRadioButton>
#include <QTableView>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

#include "tests/support/Waits.h"

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Books with one record behind each box: customer C01 TOKO ABADI, vendor S01
// PT MAJU, employee E01 ANI, department 01 STORE, cash 101 KAS BESAR, the chart.
void books(Db &db)
{
    CashFixture::books(db);
    CashFixture::costItems(db);
    db.exec(QStringLiteral("INSERT INTO Supplier (KodeSup, NamaSup, SaldoAwal, SaldoAkhir, KodeAcc) "
                           "VALUES ('S01', 'PT MAJU', 0, 0, '2110')"));
    db.exec(QStringLiteral("INSERT INTO Departement (KodeDept, NamaDept) VALUES ('01', 'STORE')"));
    // Item P01 KERTAS A4: sold by the ream at 45,000, bought by the box at 40,000; 10 on hand.
    db.exec(QStringLiteral("INSERT INTO Produk (KodeBrg, NamaBrg, Spesifikasi, SatuanJual, HargaJual, PecahanJual, "
                           "SatuanBeli, HargaBeli, PecahanBeli, Satuan, Pecahan, Tipe, OnHand, QGudang) "
                           "VALUES ('P01', 'KERTAS A4', '', 'RIM', 45000, 1, 'BOX', 40000, 5, 'RIM', 1, 1, 10, 10)"));
}

QString textOf(QWidget *w)
{
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    return QString();
}

// The pause between two keys of a clerk typing: the typing's pace, not a
// wait for anything.
constexpr int kKeyPauseMs = 40;

// A key as the keyboard sends it: to the window, which hands it to the widget
// with the focus (or the list that is open).
void press(QWidget *w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(w->window()->windowHandle(), key, modifiers, kKeyPauseMs);
}

void type(QWidget *w, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(w->window()->windowHandle(), c.toLatin1(), Qt::NoModifier, kKeyPauseMs);
}

// A click into another box, as the mouse gives it.
void clickInto(QWidget *target)
{
    QWidget *top = target->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      target->mapTo(top, target->rect().center()), kKeyPauseMs);
}

// How the box is left: Enter, Tab or a click into the other box.
enum class Leave { Enter, Tab, Click };

void leave(QWidget *box, Leave how, QWidget *other)
{
    if (how == Leave::Enter)
        press(box, Qt::Key_Return);
    else if (how == Leave::Tab)
        press(box, Qt::Key_Tab);
    else
        clickInto(other);
    QCoreApplication::processEvents();
}

// The window shown and active, as the user has it before typing.
bool shownActive(QWidget *w)
{
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w, patienceMs());
}

// Opens the window, shown and active, and starts a new document.
bool openNewDocument(Db &db, const QString &window, std::unique_ptr<QWidget> &w)
{
    if (!ScreenRegistry::has(window))
        return false;
    w.reset(ScreenRegistry::find(window)(ScreenContext{&db, Rights::all(), window, window}));
    auto *doc = qobject_cast<DocumentScreen *>(w.get());
    if (!doc || !shownActive(w.get()))
        return false;
    doc->toolbar()->button(ScreenToolbar::New)->click();
    QCoreApplication::processEvents();
    return doc->mode() != DocumentScreen::Browse;
}

// Opens the window, starts a new document and opens the line editor on the
// grid's empty last row as a user does: Enter on it.
bool openLineEditor(Db &db, const QString &window, std::unique_ptr<QWidget> &w, QFrame *&editor)
{
    if (!openNewDocument(db, window, w))
        return false;
    auto *grid = w->findChild<QTableView *>(QStringLiteral("OrderGrid"));
    if (!grid)
        return false;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 1, 0));
    press(grid, Qt::Key_Return);
    editor = w->findChild<QFrame *>(QStringLiteral("FrameIsiBarang"));
    return editor && editor->isVisible();
}

// One more item sold and bought like P01.
void item(Db &db, const QString &code, const QString &name)
{
    db.exec(QStringLiteral("INSERT INTO Produk (KodeBrg, NamaBrg, Spesifikasi, SatuanJual, HargaJual, PecahanJual, "
                           "SatuanBeli, HargaBeli, PecahanBeli, Satuan, Pecahan, Tipe, OnHand, QGudang) "
                           "VALUES (?, ?, '', 'PCS', 1000, 1, 'PCS', 900, 1, 'PCS', 1, 1, 5, 5)"),
            {code, name});
}

// Keys what the cost voucher on the screen still lacks besides its payee (a
// cash payment from 101 on the 15th of March: a line of B01 for the cost
// payment, 108 as the prepaid account for the advance) and saves it; false
// when it was not saved.
bool saveCostVoucher(QWidget *w)
{
    auto *v = qobject_cast<CostVoucherScreen *>(w);
    if (!v)
        return false;
    v->txtTglJurnal()->setDate(CashFixture::day());
    v->TxtCaraBayar()->setCurrentText(QStringLiteral("CASH"));
    v->paymentMethodLeft();
    v->TxtRekening()->setCurrentText(QStringLiteral("101"));
    v->TxtRekening()->complete();
    if (auto *pay = qobject_cast<CostPayment *>(w)) {
        pay->OrderGrid()->setCurrentCell(pay->OrderGrid()->rowCount() - 1, 0);
        pay->openLineEditor();
        pay->TxtBiaya()->setCurrentIndex(pay->TxtBiaya()->findData(QStringLiteral("B01")));
        pay->costItemLeft();
        pay->TxtJumlah()->setText(QStringLiteral("1500"));
        pay->amountLeft();
        pay->bttnAddLine()->click();
    } else if (auto *advance = qobject_cast<AdvancePayment *>(w)) {
        advance->TxtRekening2()->setCurrentText(QStringLiteral("108"));
        advance->TxtRekening2()->complete();
        advance->TxtUangMuka()->setText(QStringLiteral("1500"));
    }
    v->toolbar()->button(ScreenToolbar::Save)->click();
    QCoreApplication::processEvents();
    return v->mode() == DocumentScreen::Browse;
}

// Opens a window as the list box of the row needs it to be keyed: a document
// window with New (and its line editor open), a master window with New (the
// parameter window on the row named, with Edit), a report dialog as it opens
// (with a report kind chosen), the customer receipt dialog of a sales window.
//   prepare: "" | "line editor" | "special price" | "option:<radio>" | "parameter:<id>"
bool openForKeying(Db &db, const QString &window, const QString &prepare, std::unique_ptr<QWidget> &w)
{
    if (prepare == QLatin1String("line editor") || prepare == QLatin1String("special price")) {
        QFrame *editor = nullptr;
        if (!openLineEditor(db, window, w, editor))
            return false;
        if (prepare == QLatin1String("special price")) {
            auto *item = editor->findChild<QComboBox *>(QStringLiteral("TxtKodeBrg"));
            type(item, QStringLiteral("P01"));
            press(item, Qt::Key_Tab);
            QCoreApplication::processEvents();
            auto *special = editor->findChild<QCheckBox *>(QStringLiteral("chkOpsi"));
            if (!special)
                return false;
            special->click();
        }
        return true;
    }
    if (window == QLatin1String("Bayar")) {
        w.reset(new Bayar(db, ReceiptStore::Kind::Bayar, QString(), QStringLiteral("C01"), QStringLiteral("TOKO ABADI"),
                          Rights::all()));
        return shownActive(w.get());
    }
    if (!ScreenRegistry::has(window))
        return false;
    w.reset(ScreenRegistry::find(window)(ScreenContext{&db, Rights::all(), window, window}));
    if (qobject_cast<DocumentScreen *>(w.get()))
        return openNewDocument(db, window, w);
    if (!shownActive(w.get()))
        return false;
    if (prepare.startsWith(QLatin1String("option:"))) {
        auto *option = w->findChild<QRadioButton *>(prepare.mid(7));
        if (!option)
            return false;
        option->click();
    } else if (auto *parameters = qobject_cast<fKonstanta *>(w.get())) {
        parameters->txtKode()->setText(prepare.section(QLatin1Char(':'), 1));
        parameters->EditRecord();
        return parameters->ModeForm() == MasterScreen::Editing;
    } else if (auto *master = qobject_cast<MasterScreen *>(w.get())) {
        master->New();
        return master->ModeForm() == MasterScreen::Adding;
    }
    QCoreApplication::processEvents();
    return true;
}

// The visible list box of that name.
QComboBox *shownBox(QWidget *w, const QString &name)
{
    for (QComboBox *c : w->findChildren<QComboBox *>(name))
        if (c->isVisible())
            return c;
    return nullptr;
}

// Another box of the window a click moves the focus into: a text, list,
// number or date box, never a button or the box itself.
QWidget *otherBox(QWidget *w, const QComboBox *box)
{
    for (QWidget *o : w->findChildren<QWidget *>()) {
        if (!o->isVisible() || !o->isEnabled() || o == box || box->isAncestorOf(o) ||
            !(o->focusPolicy() & Qt::ClickFocus))
            continue;
        if (auto *e = qobject_cast<QLineEdit *>(o))
            if (!e->isReadOnly() && !qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
                return o;
        if (qobject_cast<QAbstractSpinBox *>(o))
            return o;
    }
    return nullptr;
}

} // namespace

class TestLookUpBoxes : public QObject {
    Q_OBJECT
private slots:
    void shownAndCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a record") << "E01" << "ANI" << "E01 | ANI";
        QTest::newRow("no name") << "E01" << "" << "E01";
        QTest::newRow("nothing chosen") << "" << "" << "";
        QTest::newRow("a name without a code") << "" << "KASIR SATU" << "";
    }
    void shownAndCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(LookUpBox::shown(code, name), shown);
        QCOMPARE(LookUpBox::codeOf(shown), code.trimmed());
    }

    // Each row: the window, its box, the code typed, and where the record
    // found shows (the box itself, or the box of the record's name).
    void typedCodeFindsItsRecord_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownIn");
        QTest::addColumn<QString>("shown");
        QTest::newRow("sales order staff") << "T01" << "txtPIC" << "E01" << "txtPIC" << "E01 | ANI";
        QTest::newRow("sales order staff, small letters") << "T01" << "txtPIC" << "e01" << "txtPIC" << "E01 | ANI";
        // A blank before the code: the box's own completion finds no entry that begins so.
        QTest::newRow("sales order staff, a blank before") << "T01" << "txtPIC" << " e01" << "txtPIC" << "E01 | ANI";
        QTest::newRow("sales invoice staff, a blank before") << "T03" << "txtPIC" << " E01" << "txtPIC" << "E01 | ANI";
        QTest::newRow("sales invoice staff") << "T03" << "txtPIC" << "E01" << "txtPIC" << "E01 | ANI";
        QTest::newRow("sales order customer") << "T01" << "txtKodeCus" << "C01" << "TxtNamaCus" << "TOKO ABADI";
        QTest::newRow("sales invoice customer") << "T03" << "txtKodeCus" << "C01" << "TxtNamaCus" << "TOKO ABADI";
        QTest::newRow("purchase order vendor") << "T06" << "txtKodeSup" << "S01" << "txtNamaSup" << "PT MAJU";
        QTest::newRow("other receipt cash") << "T20" << "TxtRekening" << "101" << "TxtRekening" << "101 | KAS BESAR";
        QTest::newRow("other payment cash") << "T21" << "TxtRekening" << "101" << "TxtRekening" << "101 | KAS BESAR";
        QTest::newRow("cost payment cash") << "T09" << "TxtRekening" << "101" << "TxtRekening" << "101 | KAS BESAR";
        QTest::newRow("transfer from") << "T15" << "TxtRekening" << "101" << "TxtRekening" << "101 | KAS BESAR";
        QTest::newRow("write-off department") << "T11" << "txtDept" << "01" << "txtDept" << "01 | STORE";
        QTest::newRow("write-off account") << "T11" << "txtKodeOutput" << "5110" << "txtKodeOutput"
                                           << "5110 | SALARIES";
    }
    void typedCodeFindsItsRecord()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shownIn);
        QFETCH(QString, shown);
        LUMERAK_TEST_DB(t);
        CashFixture::setState();
        // A user without a staff code of their own: the staff box starts empty.
        AppState::instance().SesiKodePegawai.clear();
        books(t.db());
        PrompterScope prompts;
        std::unique_ptr<QWidget> w;
        QVERIFY(openNewDocument(t.db(), window, w));
        const qsizetype toldAtNew = prompts->asked.size(); // the invoice asks for its order's number
        auto *combo = w->findChild<QComboBox *>(box);
        QVERIFY2(combo, qPrintable(box));
        // Nothing chosen: nothing shown.
        QCOMPARE(combo->currentText().trimmed(), QString());
        combo->setFocus();
        LUMERAK_TRY_VERIFY(combo->hasFocus());
        type(combo, typed);
        press(combo, Qt::Key_Return);
        QCoreApplication::processEvents();
        QWidget *where = w->findChild<QWidget *>(shownIn);
        QVERIFY2(where, qPrintable(shownIn));
        QCOMPARE(textOf(where), shown);
        QVERIFY2(prompts->asked.size() == toldAtNew, qPrintable(prompts->lastText()));
    }

    // The item box of every line editor, keyed as a user keys it: the empty
    // last row of the grid opened with Enter, a code typed and the box left
    // with Enter, Tab or a click into the name box. The line takes the item's
    // name, unit and price, whatever the names of the items (the list's rows
    // begin with them): P01's own name beginning with the code, in either
    // case, or another item's name beginning with it.
    void typedItemCodeFillsTheLine_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");  // P01's name
        QTest::addColumn<QString>("other"); // another item's name (P02), or none
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("price");
        struct W {
            const char *key, *name, *unit, *price;
        };
        struct Names {
            const char *name, *other, *row;
        };
        const std::pair<Leave, const char *> leaving[] = {
            {Leave::Enter, "Enter"}, {Leave::Tab, "Tab"}, {Leave::Click, "a click elsewhere"}};
        for (const W w : {W{"T01", "sales order", "RIM", "45,000.00"}, W{"T03", "sales invoice", "RIM", "45,000.00"},
                          W{"T06", "purchase order", "BOX", "40,000.00"},
                          W{"T18", "purchase invoice", "BOX", "40,000.00"}, W{"T11", "write-off", "RIM", ""}})
            for (const auto &[how, howName] : leaving) {
                for (const char *typed : {"P01", "p01"})
                    QTest::addRow("%s, %s, %s", w.name, typed, howName)
                        << QString::fromLatin1(w.key) << int(how) << QString::fromLatin1(typed) << "KERTAS A4"
                        << QString() << QString::fromLatin1(w.unit) << QString::fromLatin1(w.price);
                for (const Names n : {Names{"P01 paper", "", "its name begins with the code"},
                                      Names{"p01 paper", "", "its name begins with the code in small letters"},
                                      Names{"KERTAS A4", "P01 copy", "another item's name begins with the code"}})
                    QTest::addRow("%s, P01, %s, %s", w.name, howName, n.row)
                        << QString::fromLatin1(w.key) << int(how) << "P01" << QString::fromLatin1(n.name)
                        << QString::fromLatin1(n.other) << QString::fromLatin1(w.unit)
                        << QString::fromLatin1(w.price);
            }
    }
    void typedItemCodeFillsTheLine()
    {
        QFETCH(QString, window);
        QFETCH(int, how);
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QString, other);
        QFETCH(QString, unit);
        QFETCH(QString, price);
        LUMERAK_TEST_DB(t);
        CashFixture::setState();
        books(t.db());
        t.db().exec(QStringLiteral("UPDATE Produk SET NamaBrg = ? WHERE KodeBrg = 'P01'"), {name});
        if (!other.isEmpty())
            item(t.db(), QStringLiteral("P02"), other);
        PrompterScope prompts;
        std::unique_ptr<QWidget> w;
        QFrame *editor = nullptr;
        QVERIFY(openLineEditor(t.db(), window, w, editor));
        const qsizetype toldAtNew = prompts->asked.size();
        auto *item = editor->findChild<QComboBox *>(QStringLiteral("TxtKodeBrg"));
        auto *nameBox = editor->findChild<QLineEdit *>(QStringLiteral("TxtDiskripsi"));
        QVERIFY(item && item->hasFocus());
        type(item, typed);
        leave(item, Leave(how), nameBox);
        QVERIFY(!item->hasFocus());
        QCOMPARE(item->currentText(), QStringLiteral("P01"));
        QCOMPARE(nameBox->text(), name);
        QCOMPARE(textOf(editor->findChild<QWidget *>(QStringLiteral("TxtSatuan"))), unit);
        if (!price.isEmpty())
            QCOMPARE(editor->findChild<QLineEdit *>(QStringLiteral("txtHarga"))->text(), price);
        QVERIFY2(prompts->asked.size() == toldAtNew, qPrintable(prompts->lastText()));
    }

    // Down in the item box opens the list (narrowed to what was typed) and
    // leaves the code typed in the box, never the list's first row (here
    // P010 ALPHA, before P01 KERTAS A4 by name). A row picked from the open
    // list (Down to it, Enter) puts its code into the box, and leaving the box
    // fills the line with that item.
    void downOpensTheItemList_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("sales order") << "T01";
        QTest::newRow("sales invoice") << "T03";
        QTest::newRow("purchase order") << "T06";
        QTest::newRow("purchase invoice") << "T18";
        QTest::newRow("write-off") << "T11";
    }
    void downOpensTheItemList()
    {
        QFETCH(QString, window);
        LUMERAK_TEST_DB(t);
        CashFixture::setState();
        books(t.db());
        item(t.db(), QStringLiteral("P010"), QStringLiteral("ALPHA"));
        PrompterScope prompts;
        std::unique_ptr<QWidget> w;
        QFrame *editor = nullptr;
        QVERIFY(openLineEditor(t.db(), window, w, editor));
        const qsizetype toldAtNew = prompts->asked.size(); // the invoice asks for its order's number
        auto *item = editor->findChild<QComboBox *>(QStringLiteral("TxtKodeBrg"));
        auto *nameBox = editor->findChild<QLineEdit *>(QStringLiteral("TxtDiskripsi"));
        QVERIFY(item && item->hasFocus());
        type(item, QStringLiteral("P01"));
        press(item, Qt::Key_Down);
        QCOMPARE(item->currentText(), QStringLiteral("P01"));
        QAbstractItemView *list = item->view();
        LUMERAK_TRY_VERIFY(list->isVisible());
        QCOMPARE(list->model()->rowCount(), 2);
        // The clerk goes down the list to P010 and takes it.
        for (int i = 0; i < 3 && list->currentIndex().data(Qt::UserRole).toString() != QLatin1String("P010"); ++i)
            press(item, Qt::Key_Down);
        QCOMPARE(list->currentIndex().data(Qt::UserRole).toString(), QStringLiteral("P010"));
        press(item, Qt::Key_Return);
        LUMERAK_TRY_VERIFY(!list->isVisible());
        QCOMPARE(item->currentText(), QStringLiteral("P010"));
        if (item->hasFocus())
            leave(item, Leave::Tab, nameBox);
        QCOMPARE(item->currentText(), QStringLiteral("P010"));
        QCOMPARE(nameBox->text(), QStringLiteral("ALPHA"));
        QVERIFY2(prompts->asked.size() == toldAtNew, qPrintable(prompts->lastText()));
    }

    // The partner box of the order and invoice windows: the code of C01 TOKO
    // ABADI (S01 PT MAJU) typed and the box left finds that partner, also when
    // another partner's name (the list's column shown) begins with the code or
    // is the code. The box is left with Enter, Tab or a click into the name box.
    void typedPartnerCodeFindsItsPartner_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("nameBox");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("other"); // the other partner's name
        QTest::addColumn<int>("how");
        struct W {
            const char *key, *row, *box, *nameBox, *code, *name;
        };
        const std::pair<Leave, const char *> leaving[] = {
            {Leave::Enter, "Enter"}, {Leave::Tab, "Tab"}, {Leave::Click, "a click elsewhere"}};
        for (const W w : {W{"T01", "sales order", "txtKodeCus", "TxtNamaCus", "C01", "TOKO ABADI"},
                          W{"T03", "sales invoice", "txtKodeCus", "TxtNamaCus", "C01", "TOKO ABADI"},
                          W{"T06", "purchase order", "txtKodeSup", "txtNamaSup", "S01", "PT MAJU"},
                          W{"T18", "purchase invoice", "txtKodeSup", "txtNamaSup", "S01", "PT MAJU"}})
            for (const auto &[how, howName] : leaving)
                for (const auto &[other, otherRow] :
                     {std::pair{QString::fromLatin1(w.code) + QStringLiteral(" shop"), "begins with the code"},
                      std::pair{QString::fromLatin1(w.code), "is the code"}})
                    QTest::addRow("%s, %s, another's name %s", w.row, howName, otherRow)
                        << QString::fromLatin1(w.key) << QString::fromLatin1(w.box) << QString::fromLatin1(w.nameBox)
                        << QString::fromLatin1(w.code) << QString::fromLatin1(w.name) << other << int(how);
    }
    void typedPartnerCodeFindsItsPartner()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, nameBox);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, other);
        QFETCH(int, how);
        LUMERAK_TEST_DB(t);
        CashFixture::setState();
        books(t.db());
        ReceiptFixture::customer(t.db(), QStringLiteral("C02"),
                                 code == QLatin1String("C01") ? other : QStringLiteral("CV LAIN"), 0);
        t.db().exec(QStringLiteral("INSERT INTO Supplier (KodeSup, NamaSup, SaldoAwal, SaldoAkhir, KodeAcc) "
                                   "VALUES ('S02', ?, 0, 0, '2110')"),
                    {code == QLatin1String("S01") ? other : QStringLiteral("PT LAIN")});
        PrompterScope prompts;
        std::unique_ptr<QWidget> w;
        QVERIFY(openNewDocument(t.db(), window, w));
        auto *combo = w->findChild<QComboBox *>(box);
        auto *shown = w->findChild<QLineEdit *>(nameBox);
        QVERIFY(combo && shown);
        combo->setFocus();
        LUMERAK_TRY_VERIFY(combo->hasFocus());
        type(combo, code);
        leave(combo, Leave(how), shown);
        QCOMPARE(combo->currentText().trimmed(), code);
        QCOMPARE(shown->text(), name);
    }

    // The payee box of the cost payment and cost advance windows, its list
    // "code | name" by the employees' names: E010 ADI, E01 ANI, SOPIR01 JOKO.
    // A payee typed one key at a time and the box left with Enter, Tab or a
    // click into the notes is saved as that employee's entry when it is an
    // employee's code (E01, whose list entry comes after E010's), and as typed
    // otherwise, also when it begins an employee's code. The voucher's
    // Penerima and KodePenerima are read back.
    void typedPayeeIsSaved_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("penerima");
        QTest::addColumn<QString>("kode");
        struct Typed {
            const char *typed, *row, *penerima, *kode;
        };
        const std::pair<Leave, const char *> leaving[] = {
            {Leave::Enter, "Enter"}, {Leave::Tab, "Tab"}, {Leave::Click, "a click elsewhere"}};
        for (const auto &[window, windowName] : {std::pair{"T09", "cost payment"}, std::pair{"T10", "cost advance"}})
            for (const auto &[how, howName] : leaving)
                for (const Typed t :
                     {Typed{"E01", "an employee's code, another's entry before it", "E01 | ANI", "E01"},
                      Typed{"e01", "an employee's code in small letters", "E01 | ANI", "E01"},
                      Typed{"E0", "no employee's code, the start of others'", "E0", "E0"},
                      Typed{"SOPIR", "a name that begins an employee's code", "SOPIR", "SOPIR"}})
                    QTest::addRow("%s, %s, %s", windowName, howName, t.row)
                        << QString::fromLatin1(window) << QString::fromLatin1(t.typed) << int(how)
                        << QString::fromLatin1(t.penerima) << QString::fromLatin1(t.kode);
    }
    void typedPayeeIsSaved()
    {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        QFETCH(int, how);
        QFETCH(QString, penerima);
        QFETCH(QString, kode);
        LUMERAK_TEST_DB(t);
        CashFixture::setState();
        books(t.db());
        t.db().exec(QStringLiteral("UPDATE BB SET Anggaran = 100000 WHERE Periode = '032024' AND KodeAcc = '5110'"));
        t.db().exec(QStringLiteral("INSERT INTO Karyawan (Kode, Nama) VALUES ('E010', 'ADI')"));
        t.db().exec(QStringLiteral("INSERT INTO Karyawan (Kode, Nama) VALUES ('SOPIR01', 'JOKO')"));
        PrompterScope prompts;
        std::unique_ptr<QWidget> w;
        QVERIFY(openNewDocument(t.db(), window, w));
        auto *payee = w->findChild<QComboBox *>(QStringLiteral("TxtNamaPenerima"));
        auto *notes = w->findChild<QLineEdit *>(QStringLiteral("TxtMemo"));
        QVERIFY(payee && notes);
        QCOMPARE(payee->itemText(1), QStringLiteral("E010 | ADI"));
        payee->setFocus();
        LUMERAK_TRY_VERIFY(payee->hasFocus());
        type(payee, typed);
        leave(payee, Leave(how), notes);
        QCOMPARE(payee->currentText(), penerima);
        QVERIFY(saveCostVoucher(w.get()));
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        auto q = t.db().query(QStringLiteral("SELECT Penerima, KodePenerima FROM BKK"));
        QVERIFY(q.next());
        QCOMPARE(Db::toText(q.value(0)), penerima);
        QCOMPARE(Db::toText(q.value(1)), kode);
    }

    // The unit boxes of the product window, their lists the unit symbols by
    // the units' names (Pieces PCS before Single piece PC): a symbol typed one
    // key at a time and the box left with Enter, Tab or a click into the name
    // is stored as typed, never the symbol of another unit that begins with
    // it, whether or not a unit has the symbol typed.
    void typedUnitIsSaved_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("factor"); // the box of its factor (a unit is stored with a factor above 1)
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("unitPc"); // Single piece PC in the books
        const std::pair<Leave, const char *> leaving[] = {
            {Leave::Enter, "Enter"}, {Leave::Tab, "Tab"}, {Leave::Click, "a click elsewhere"}};
        struct Box {
            const char *box, *factor, *column;
        };
        for (const Box b : {Box{"txtSatuan", "", "Satuan"}, Box{"TxtSatuanJual", "TxtPecahanJual", "SatuanJual"},
                            Box{"TxtSatuanBeli", "TxtPecahanBeli", "SatuanBeli"}})
            for (const auto &[how, howName] : leaving)
                for (const bool unitPc : {true, false})
                    QTest::addRow("%s, %s, %s", b.box, howName,
                                  unitPc ? "a unit's symbol, another's before it" : "no unit's symbol, another's begins with it")
                        << QString::fromLatin1(b.box) << QString::fromLatin1(b.factor) << QString::fromLatin1(b.column)
                        << int(how) << unitPc;
    }
    void typedUnitIsSaved()
    {
        QFETCH(QString, box);
        QFETCH(QString, factor);
        QFETCH(QString, column);
        QFETCH(int, how);
        QFETCH(bool, unitPc);
        LUMERAK_TEST_DB(t);
        CashFixture::setState(QStringLiteral("EN"), false);
        t.db().exec(QStringLiteral("INSERT INTO TbSatuan (Satuan, Simbol, Dimensi) VALUES ('Pieces', 'PCS', 0)"));
        if (unitPc)
            t.db().exec(QStringLiteral("INSERT INTO TbSatuan (Satuan, Simbol, Dimensi) VALUES ('Single piece', 'PC', 0)"));
        PrompterScope prompts;
        std::unique_ptr<QWidget> w(
            ScreenRegistry::find(QStringLiteral("F03"))(ScreenContext{&t.db(), Rights::all(), "F03", "Product Item"}));
        auto *product = qobject_cast<fProduk *>(w.get());
        QVERIFY(product && shownActive(w.get()));
        product->New();
        const QString code = product->txtKode()->text();
        product->txtNama()->setText(QStringLiteral("PAKU"));
        product->option(1)->click();
        auto *unit = w->findChild<QComboBox *>(box);
        QVERIFY(unit);
        QCOMPARE(unit->itemText(0), QStringLiteral("PCS"));
        unit->setFocus();
        LUMERAK_TRY_VERIFY(unit->hasFocus());
        type(unit, QStringLiteral("PC"));
        leave(unit, Leave(how), product->txtNama());
        QCOMPARE(unit->currentText(), QStringLiteral("PC"));
        if (!factor.isEmpty()) {
            auto *pack = w->findChild<QLineEdit *>(factor);
            QVERIFY(pack);
            pack->selectAll();
            QTest::keyClicks(pack, QStringLiteral("12"));
            emit pack->editingFinished();
        }
        product->Save();
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        QCOMPARE(product->ModeForm(), MasterScreen::Browse);
        QCOMPARE(Db::toText(t.db().scalar(QStringLiteral("SELECT %1 FROM Produk WHERE KodeBrg = ?").arg(column), {code})),
                 QStringLiteral("PC"));
    }

    // Every list box of the program whose rows are records, keyed as a user
    // keys it: a code typed one key at a time and the box left with Tab or a
    // click into another box never becomes the entry of another record that
    // begins with it (the box completes nothing from its rows). A code that
    // names no record (E0 while E01 is listed, 111 while 1110 is) stays as
    // typed, or the box empties where its window clears an unknown code; a
    // record's code whose entry comes after another's that begins with it
    // (codes in other cases: K010 before k01, HWX before hw) takes its own.
    void typedCodeTakesNoOtherRecord_data()
    {
        listBoxRows({
            {"F01", "vendor's account", "TxtKodeAcc", "", "211", "211"},
            {"F03", "product's category", "Combo1", "", "H", ""},
            {"F03", "product's category, a code in small letters", "Combo1", "", "hw", "hw | small hardware"},
            {"F03", "product's vendor", "TxtKodeSup", "", "S0", "S0"},
            {"F03", "product's inventory account", "TxtKodeAcc1", "", "111", "111"},
            {"F05", "customer's account", "TxtKodeAcc", "", "111", "111"},
            {"F05", "customer's category", "Combo1", "", "Gro", "Gro"},
            {"F05", "customer's account manager", "txtPIC", "", "E0", "E0"},
            {"F06", "cash/bank account's ledger account", "TxtKodeAcc", "", "111", "111"},
            {"F08", "cost item's category", "TxtJenisBiaya", "", "K0", "K0"},
            {"F08", "cost item's account", "TxtKodeAcc", "", "511", "511"},
            {"F10", "employee's department", "TxtDept", "", "0", "0"},
            {"L02", "purchase report's vendor", "Combo1", "option:opLap3", "S0", "S0"},
            {"L03", "cost report's category", "Combo1", "", "K0", "K0"},
            {"L04", "stock report's category", "Combo1", "", "H", "H"},
            {"L05", "cash book's account", "Combo1", "", "10", "10"},
            {"L06", "payables book's vendor", "Combo1", "", "S0", "S0"},
            {"L07", "receivables book's customer", "Combo1", "", "C0", "C0"},
            {"L08", "journal report's account", "Combo1", "", "111", "111"},
            {"L12", "cashier report's customer", "Combo1", "option:opLap1", "C0", "C0"},
            {"S01", "parameter's account", "TxtKodeAcc", "parameter:03", "111", "111"},
            {"T01", "sales order staff", "txtPIC", "", "E0", "E0"},
            {"T01", "sales order staff, a code in small letters", "txtPIC", "", "k01", "k01 | KIKI"},
            {"T01", "sales order special price", "txtOpsi", "special price", "C", ""},
            {"T03", "sales invoice staff", "txtPIC", "", "E0", "E0"},
            {"T04", "customer receipt account", "TxtRekening", "", "10", "10"},
            {"T07", "vendor payment account", "TxtRekening", "", "10", "10"},
            {"Bayar", "sales window's receipt account", "TxtRekening", "", "10", ""},
            {"T09", "cost payment's cost item", "TxtBiaya", "line editor", "B0", ""},
            {"T09", "cost payment's cost category", "TxtJenisBiaya", "line editor", "K0", ""},
            {"T11", "write-off department", "txtDept", "", "0", "0"},
            {"T11", "write-off account", "txtKodeOutput", "", "111", "111"},
            {"T20", "other receipt account", "TxtNamaAcc", "", "111", ""},
            {"T21", "other payment account", "TxtNamaAcc", "", "111", ""},
        });
    }
    void typedCodeTakesNoOtherRecord() { keyListBox(); }

    // A record's own code typed into the list boxes whose windows look the
    // code up themselves, the box left with Tab or a click elsewhere: the
    // record is found as before, its code in any case (a cost item, a cost
    // category, a special price), a listed account's code typed alone into
    // the other vouchers' account name box, the write-off's account and
    // department.
    void ownCodeFindsItsRecord_data()
    {
        listBoxRows({
            {"T09", "cost payment's cost item in small letters", "TxtBiaya", "line editor", "b01", "B01 | GAJI"},
            {"T09", "cost payment's cost category in small letters", "TxtJenisBiaya", "line editor", "k01",
             "K01 | PEGAWAI"},
            {"T01", "sales order special price in small letters", "txtOpsi", "special price", "c4", "C4 | OWN PRICE"},
            {"T20", "other receipt account", "TxtNamaAcc", "", "1110", "CASH"},
            {"T21", "other payment account", "TxtNamaAcc", "", "1110", "CASH"},
            {"T11", "write-off department", "txtDept", "", "01", "01 | STORE"},
            {"T11", "write-off account", "txtKodeOutput", "", "5110", "5110 | SALARIES"},
        });
    }
    void ownCodeFindsItsRecord() { keyListBox(); }

    // Add with a code in the item box that the box was never left with (put
    // there while the box kept the focus): the line still takes its item's
    // name and price, never 0.00.
    void addTakesTheItemOfTheBox_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("price");
        QTest::newRow("sales order") << "T01" << "45,000.00";
        QTest::newRow("sales invoice") << "T03" << "45,000.00";
        QTest::newRow("purchase order") << "T06" << "40,000.00";
        QTest::newRow("purchase invoice") << "T18" << "40,000.00";
        QTest::newRow("write-off") << "T11" << "";
    }
    void addTakesTheItemOfTheBox()
    {
        QFETCH(QString, window);
        QFETCH(QString, price);
        LUMERAK_TEST_DB(t);
        CashFixture::setState();
        books(t.db());
        PrompterScope prompts;
        std::unique_ptr<QWidget> w;
        QFrame *editor = nullptr;
        QVERIFY(openLineEditor(t.db(), window, w, editor));
        const qsizetype toldAtNew = prompts->asked.size();
        auto *item = editor->findChild<QComboBox *>(QStringLiteral("TxtKodeBrg"));
        item->setEditText(QStringLiteral("P01"));
        editor->findChild<QLineEdit *>(QStringLiteral("txtQty"))->setText(QStringLiteral("2"));
        QVERIFY(item->hasFocus());
        editor->findChild<QPushButton *>(QStringLiteral("bttnAddLine"))->click();
        QCoreApplication::processEvents();
        QVERIFY2(prompts->asked.size() == toldAtNew, qPrintable(prompts->lastText()));
        auto *grid = w->findChild<QTableView *>(QStringLiteral("OrderGrid"));
        QStringList row;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            row << grid->model()->index(0, c).data().toString().trimmed();
        const QString shown = row.join(QLatin1Char('|'));
        QVERIFY2(row.contains(QStringLiteral("P01")), qPrintable(shown));
        QVERIFY2(row.contains(QStringLiteral("KERTAS A4")), qPrintable(shown));
        if (!price.isEmpty())
            QVERIFY2(row.contains(price), qPrintable(shown));
    }

    // A code that names no item: leaving the box leaves the line as typed,
    // without a word; Add refuses the line, naming the code.
    void unknownItemCodeRefusedAtAdd_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *key : {"T01", "T03", "T06", "T18", "T11"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }
    void unknownItemCodeRefusedAtAdd()
    {
        QFETCH(QString, window);
        LUMERAK_TEST_DB(t);
        CashFixture::setState();
        books(t.db());
        PrompterScope prompts;
        std::unique_ptr<QWidget> w;
        QFrame *editor = nullptr;
        QVERIFY(openLineEditor(t.db(), window, w, editor));
        const qsizetype toldAtNew = prompts->asked.size();
        auto *item = editor->findChild<QComboBox *>(QStringLiteral("TxtKodeBrg"));
        auto *name = editor->findChild<QLineEdit *>(QStringLiteral("TxtDiskripsi"));
        auto *qty = editor->findChild<QLineEdit *>(QStringLiteral("txtQty"));
        type(item, QStringLiteral("ZZ9"));
        press(item, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(item->currentText(), QStringLiteral("ZZ9"));
        QCOMPARE(name->text(), QString());
        QVERIFY2(prompts->asked.size() == toldAtNew, qPrintable(prompts->lastText()));
        name->setText(QStringLiteral("HAND TYPED"));
        qty->setText(QStringLiteral("2"));
        editor->findChild<QPushButton *>(QStringLiteral("bttnAddLine"))->click();
        QCoreApplication::processEvents();
        QCOMPARE(prompts->asked.size(), toldAtNew + 1);
        QCOMPARE(prompts->lastText(), AppState::instance().PesanTidakAda + QStringLiteral("\nZZ9"));
        // Nothing was added: the editor is still open on the line as typed.
        QVERIFY(editor->isVisible());
        QCOMPARE(item->currentText(), QStringLiteral("ZZ9"));
        QCOMPARE(name->text(), QStringLiteral("HAND TYPED"));
    }

    // The sales order saves with a staff code typed and Enter (the box's
    // record, not a text "| E01" the window refuses).
    void salesOrderSavesTypedStaff()
    {
        LUMERAK_TEST_DB(t);
        CashFixture::setState();
        AppState::instance().SesiKodePegawai.clear();
        AppState::instance().SesiNamaPegawai.clear();
        books(t.db());
        PrompterScope prompts;
        std::unique_ptr<QWidget> w(
            ScreenRegistry::find(QStringLiteral("T01"))(ScreenContext{&t.db(), Rights::all(), "T01", "Sales Order"}));
        auto *doc = qobject_cast<DocumentScreen *>(w.get());
        QVERIFY(shownActive(w.get()));
        doc->toolbar()->button(ScreenToolbar::New)->click();
        auto *pic = w->findChild<QComboBox *>(QStringLiteral("txtPIC"));
        QCOMPARE(pic->currentText(), QString());
        pic->setFocus();
        LUMERAK_TRY_VERIFY(pic->hasFocus());
        type(pic, QStringLiteral("E01"));
        press(pic, Qt::Key_Return);
        QCOMPARE(LookUpBox::codeOf(pic->currentText()), QStringLiteral("E01"));
        // Save: whatever else the order lacks, the staff is not what is refused.
        doc->toolbar()->button(ScreenToolbar::Save)->click();
        for (const auto &a : prompts->asked)
            QVERIFY2(a.text != QLatin1String("Please enter employes names ...."), "the typed staff was refused");
    }

private:
    // A list box of a window: its window (a menu key, or "Bayar"), its name,
    // what it needs before it is keyed (openForKeying), the text typed and
    // what the box shows once left, each row left with Tab and with a click.
    struct ListRow {
        const char *window, *name, *box, *prepare, *typed, *shown;
    };
    static void listBoxRows(std::initializer_list<ListRow> rows)
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("prepare");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("how");
        for (const ListRow &r : rows)
            for (const auto &[how, howName] : {std::pair{Leave::Tab, "Tab"}, std::pair{Leave::Click, "a click elsewhere"}})
                QTest::addRow("%s, %s", r.name, howName)
                    << QString::fromLatin1(r.window) << QString::fromLatin1(r.box) << QString::fromLatin1(r.prepare)
                    << QString::fromLatin1(r.typed) << QString::fromLatin1(r.shown) << int(how);
    }
    // The books besides books(): employees K010 KARTO and k01 KIKI, product
    // categories HWX and hw, the customer category Grosir, the special price
    // C4; the row's box keyed and left, and what it shows compared.
    void keyListBox()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, prepare);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, how);
        LUMERAK_TEST_DB(t);
        CashFixture::setState();
        AppState::instance().SesiKodePegawai.clear();
        Db &db = t.db();
        books(db);
        db.exec(QStringLiteral("INSERT INTO Karyawan (Kode, Nama) VALUES ('K010', 'KARTO')"));
        db.exec(QStringLiteral("INSERT INTO Karyawan (Kode, Nama) VALUES ('k01', 'KIKI')"));
        db.exec(QStringLiteral("INSERT INTO JenisProduk (KodeJenisProduk, JenisProduk) VALUES ('HWX', 'hardware extra')"));
        db.exec(QStringLiteral("INSERT INTO JenisProduk (KodeJenisProduk, JenisProduk) VALUES ('hw', 'small hardware')"));
        db.exec(QStringLiteral("INSERT INTO JenisCustomer (KodeJenisCus, JenisCus) VALUES ('GRS', 'Grosir')"));
        db.exec(QStringLiteral("INSERT INTO SpecialPrice (Kode, Description, Type, Range, Nilai) "
                               "VALUES ('C4', 'OWN PRICE', 4, 1, 0)"));
        PrompterScope prompts;
        std::unique_ptr<QWidget> w;
        QVERIFY(openForKeying(db, window, prepare, w));
        QComboBox *combo = shownBox(w.get(), box);
        QVERIFY2(combo && combo->isEnabled(), qPrintable(box));
        QVERIFY2(combo->count() > 0, "the list has its rows");
        QWidget *other = otherBox(w.get(), combo);
        QVERIFY(other);
        combo->setFocus();
        LUMERAK_TRY_VERIFY(combo->hasFocus());
        combo->lineEdit()->selectAll();
        type(combo, typed);
        leave(combo, Leave(how), other);
        QVERIFY(!combo->hasFocus());
        QCOMPARE(combo->currentText(), shown);
    }
};

QTEST_MAIN(TestLookUpBoxes)
#include "tst_lookupboxes.moc"
