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
// still finds it. Codes that differ only in case are each their own
// record's: a code typed takes the row whose code is exactly it, else the one
// row matching in any case; several matching only in case open the list on
// them and nothing is taken. A report window's box looks a typed code up as
// it is left and at Print, shows the record's entry, and the report printed
// (its title and rows) is that record's. A master window's Save pressed by
// its key with the focus still in such a box looks the typed code up first.
// The keys go to the window, one at a time at a clerk's speed, as a keyboard
// sends them (on the X platform too, the window active).
#include "cash/AdvancePayment.h"
#include "cash/CashBankPicker.h"
#include "cash/CostPayment.h"
#include "cash/MaterialDistribution.h"
#include "core/AppState.h"
#include "core/DocumentScreen.h"
#include "core/MasterScreen.h"
#include "core/ScreenRegistry.h"
#include "core/ScreenToolbar.h"
#include "documents/LookUpBox.h"
#include "ledger/ReportChoice.h"
#include "ledger/ReportDialog.h"
#include "report/ReportRows.h"
#include "masterdata/fProduk.h"
#include "sales/Bayar.h"
#include "sales/SalesLookups.h"
#include "shell/WindowKeys.h"
#include "shell/fKonstanta.h"
#include "tests/cash/CashFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QComboBox>
#include <QFrame>
#include <QRadioButton>
#include <QTableView>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QStandardItemModel>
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

// The keyboard and the mouse reach the window in front: a window that another
// took the front from (a window manager on a busy display may, for a moment)
// is brought back and waited for right before the next key or click acts,
// as the user comes back to it; the clerk's pause follows the key's press.
void toFront(QWidget *w)
{
    QWidget *top = w->window();
    // What the window system told already counts.
    QCoreApplication::processEvents();
    if (top->isActiveWindow())
        return;
    top->activateWindow();
    (void)windowActive(top);
}

// A key as the keyboard sends it: to the window, which hands it to the widget
// with the focus (or the list that is open).
void press(QWidget *w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    toFront(w);
    QWindow *window = w->window()->windowHandle();
    QTest::keyPress(window, key, modifiers, 0);
    QTest::keyRelease(window, key, modifiers, kKeyPauseMs);
}

void type(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        toFront(w);
        QWindow *window = w->window()->windowHandle();
        QTest::keyPress(window, c.toLatin1(), Qt::NoModifier, 0);
        QTest::keyRelease(window, c.toLatin1(), Qt::NoModifier, kKeyPauseMs);
    }
}

// A click into another box, as the mouse gives it.
void clickInto(QWidget *target)
{
    toFront(target);
    QWidget *top = target->window();
    const QPoint at = target->mapTo(top, target->rect().center());
    QTest::mousePress(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at, 0);
    QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at, kKeyPauseMs);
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

// The books of the report windows besides books(): each record beside
// another whose code begins with its code, each with a movement in March
// 2024 of its own: customers C01 / C010, vendors S01 / S010, cash K01 KAS
// KECIL / K010, cost categories K01 / K010, product categories BK / BK0
// (P01 KERTAS A4 in BK, P02 named after its own code in BK0, P010 ALPHA),
// journal lines of 1110 CASH and 1115 BANK.
void reportBooks(Db &db)
{
    const QDate day(2024, 3, 10);
    ReceiptFixture::customer(db, QStringLiteral("C010"), QStringLiteral("TOKO LAIN"), 0);
    ReceiptFixture::invoice(db, QStringLiteral("INV-A"), QStringLiteral("C01"), 1234.5, QString(), 0, false, day);
    ReceiptFixture::invoice(db, QStringLiteral("INV-B"), QStringLiteral("C010"), 99, QString(), 0, false, day);
    db.exec(QStringLiteral("INSERT INTO Supplier (KodeSup, NamaSup, SaldoAwal, SaldoAkhir, KodeAcc) "
                           "VALUES ('S010', 'PT LAIN', 0, 0, '2110')"));
    const QString faktur = QStringLiteral("INSERT INTO Faktur (NoFaktur, TglFaktur, KodeSup, Total, Saldo) VALUES (?, ?, ?, ?, ?)");
    db.exec(faktur, {QStringLiteral("FAK-A"), day, QStringLiteral("S01"), 1234.5, 1234.5});
    db.exec(faktur, {QStringLiteral("FAK-B"), day, QStringLiteral("S010"), 99.0, 99.0});
    CashFixture::bank(db, QStringLiteral("K01"), QStringLiteral("KAS KECIL"), QStringLiteral("1110"), false, 0, QString());
    CashFixture::bank(db, QStringLiteral("K010"), QStringLiteral("KAS LAIN"), QStringLiteral("1110"), false, 0, QString());
    const QString bkm = QStringLiteral("INSERT INTO BKM (NoBKM, TglBKM, RekID, Jumlah, Status) VALUES (?, ?, ?, ?, '14')");
    db.exec(bkm, {QStringLiteral("BKM-A"), day, QStringLiteral("K01"), 1234.5});
    db.exec(bkm, {QStringLiteral("BKM-B"), day, QStringLiteral("K010"), 99.0});
    db.exec(QStringLiteral("INSERT INTO JenisBiaya (KodeJenisBiaya, JenisBiaya) VALUES ('K010', 'LAIN')"));
    db.exec(QStringLiteral("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeJenisBiaya) VALUES ('B04', 'LAIN LAIN', 'K010')"));
    const QString bkk = QStringLiteral("INSERT INTO BKK (NoBKK, TglBKK, Penerima, RekID, Jumlah, KodeBiaya, JumlahBiaya, Status) "
                                       "VALUES (?, ?, 'ANI', '101', ?, ?, ?, '10')");
    db.exec(bkk, {QStringLiteral("BKK-A"), day, 1234.5, QStringLiteral("B01"), 1234.5});
    db.exec(bkk, {QStringLiteral("BKK-B"), day, 99.0, QStringLiteral("B04"), 99.0});
    db.exec(QStringLiteral("INSERT INTO JenisProduk (KodeJenisProduk, JenisProduk) VALUES ('BK', 'BUKU')"));
    db.exec(QStringLiteral("INSERT INTO JenisProduk (KodeJenisProduk, JenisProduk) VALUES ('BK0', 'BUKU LAMA')"));
    db.exec(QStringLiteral("UPDATE Produk SET JenisBrg = 'BK' WHERE KodeBrg = 'P01'"));
    const QString produk = QStringLiteral("INSERT INTO Produk (KodeBrg, NamaBrg, Spesifikasi, JenisBrg, SatuanJual, HargaJual, "
                                          "PecahanJual, SatuanBeli, HargaBeli, PecahanBeli, Satuan, Pecahan, Tipe, OnHand, QGudang) "
                                          "VALUES (?, ?, '', ?, 'PCS', 1000, 1, 'PCS', 900, 1, 'PCS', 1, 1, 5, 5)");
    db.exec(produk, {QStringLiteral("P02"), QStringLiteral("P02"), QStringLiteral("BK0")});
    db.exec(produk, {QStringLiteral("P010"), QStringLiteral("ALPHA"), QStringLiteral("BK0")});
    const QString jurnal = QStringLiteral("INSERT INTO Jurnal (JurnalID, TglJurnal, NoRef, KodeAcc, NamaAcc, Jumlah, DK, Posting, "
                                          "Bulan, Tahun, Periode, Memo) VALUES ('J-A', ?, '', ?, ?, 1234.5, ?, ?, '03', '2024', "
                                          "'032024', 'MEMO')");
    db.exec(jurnal, {day, QStringLiteral("1110"), QStringLiteral("CASH"), QStringLiteral("D"), false});
    db.exec(jurnal, {day, QStringLiteral("1115"), QStringLiteral("BANK"), QStringLiteral("C"), false});
}

// Opens a report window (a menu key) shown and active, the kind of report
// chosen (an option's name, or none), March 2024 in its dates, month and
// year; each print it hands on recorded.
bool openReport(Db &db, const QString &window, const QString &option, std::unique_ptr<QWidget> &w,
                QList<ReportRequest> &printed)
{
    if (!ScreenRegistry::has(window))
        return false;
    w.reset(ScreenRegistry::find(window)(ScreenContext{&db, Rights::all(), window, window}));
    auto *dialog = qobject_cast<ReportDialog *>(w.get());
    if (!dialog || !shownActive(w.get()))
        return false;
    dialog->setLauncher([&printed](Db &, const ReportRequest &r, QWidget *) { printed << r; });
    if (!option.isEmpty()) {
        auto *o = w->findChild<QRadioButton *>(option);
        if (!o)
            return false;
        o->click();
    }
    // The first date box is the range's first day, the second its last.
    const QList<QDateEdit *> dates = w->findChildren<QDateEdit *>();
    for (int i = 0; i < dates.size() && i < 2; ++i) {
        dates.at(i)->setMinimumDate(QDate(2024, 3, 1));
        dates.at(i)->setDate(i == 0 ? QDate(2024, 3, 1) : QDate(2024, 3, 31));
    }
    if (auto *month = shownBox(w.get(), QStringLiteral("Text1")))
        month->setEditText(QStringLiteral("3"));
    if (auto *year = shownBox(w.get(), QStringLiteral("Text2")))
        year->setEditText(QStringLiteral("2024"));
    QCoreApplication::processEvents();
    return true;
}

// The program's main window as far as keys go: a child window in its area,
// the window's Alt keys its commands' (shell/WindowKeys).
struct Desk {
    QMainWindow main;
    QMdiArea *area;
    std::unique_ptr<WindowKeys> keys;
    Desk()
    {
        area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.resize(1366, 768);
        keys = std::make_unique<WindowKeys>(area);
    }
    // The window (a menu key) in a child window, the main window shown and active.
    QWidget *open(Db &db, const QString &window)
    {
        if (!ScreenRegistry::has(window))
            return nullptr;
        QWidget *w = ScreenRegistry::find(window)(ScreenContext{&db, Rights::all(), window, window});
        area->addSubWindow(w)->showMaximized();
        return shownActive(&main) ? w : nullptr;
    }
};

// Print, clicked as the mouse clicks it.
void clickPrint(QWidget *w)
{
    auto *dialog = qobject_cast<ReportDialogFrame *>(w);
    QVERIFY(dialog);
    clickInto(dialog->printButton());
    QCoreApplication::processEvents();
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

    // Codes that differ only in case are each a record of its own
    // (employees E01 ANI and e01 BUDI, cost categories K01 PEGAWAI and k01
    // KECIL, product categories HW HARDWARE and hw small hardware): the code
    // typed takes the row whose code is exactly it, in every box that looks a
    // typed code up in its list (the staff box and the payee box, the cost
    // line's category, the product's category). The payee box types in
    // capitals: e01 typed there is E01.
    void caseTwinTakesItsOwn_data()
    {
        listBoxRows({
            {"T01", "sales order staff E01", "txtPIC", "", "E01", "E01 | ANI"},
            {"T01", "sales order staff e01", "txtPIC", "", "e01", "e01 | BUDI"},
            {"T03", "sales invoice staff E01", "txtPIC", "", "E01", "E01 | ANI"},
            {"T03", "sales invoice staff e01", "txtPIC", "", "e01", "e01 | BUDI"},
            {"T09", "cost payment payee E01", "TxtNamaPenerima", "", "E01", "E01 | ANI"},
            {"T09", "cost payment payee e01, typed in capitals", "TxtNamaPenerima", "", "e01", "E01 | ANI"},
            {"T09", "cost payment's cost category K01", "TxtJenisBiaya", "line editor", "K01", "K01 | PEGAWAI"},
            {"T09", "cost payment's cost category k01", "TxtJenisBiaya", "line editor", "k01", "k01 | KECIL"},
            {"F03", "product's category HW", "Combo1", "", "HW", "HW | HARDWARE"},
            {"F03", "product's category hw", "Combo1", "", "hw", "hw | small hardware"},
        });
    }
    void caseTwinTakesItsOwn() { keyListBox(true); }

    // Another window coming to the front while a category code is half typed
    // into the product window is no leave of the box: the part typed stays,
    // the focus comes back to the box with the window, the rest of the code
    // is typed there, and leaving the box then finds the category.
    void categoryKeptThroughWindowSwitch_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Tab") << int(Leave::Tab);
        QTest::newRow("a click elsewhere") << int(Leave::Click);
    }
    void categoryKeptThroughWindowSwitch()
    {
        QFETCH(int, how);
        LUMERAK_TEST_DB(t);
        CashFixture::setState();
        books(t.db());
        t.db().exec(QStringLiteral("INSERT INTO JenisProduk (KodeJenisProduk, JenisProduk) VALUES ('HWX', 'hardware extra')"));
        t.db().exec(QStringLiteral("INSERT INTO JenisProduk (KodeJenisProduk, JenisProduk) VALUES ('hw', 'small hardware')"));
        PrompterScope prompts;
        std::unique_ptr<QWidget> w;
        QVERIFY(openForKeying(t.db(), QStringLiteral("F03"), QString(), w));
        auto *product = qobject_cast<fProduk *>(w.get());
        QVERIFY(product);
        QComboBox *combo = product->Combo1();
        combo->setFocus();
        LUMERAK_TRY_VERIFY(combo->hasFocus());
        type(combo, QStringLiteral("h"));
        {
            QWidget other;
            other.setWindowTitle(QStringLiteral("another window"));
            QVERIFY(shownActive(&other));
            QCOMPARE(combo->currentText(), QStringLiteral("h"));
        }
        w->activateWindow();
        QVERIFY(windowActive(w.get()));
        LUMERAK_TRY_VERIFY(combo->hasFocus());
        type(combo, QStringLiteral("w"));
        QCOMPARE(combo->currentText(), QStringLiteral("hw"));
        leave(combo, Leave(how), otherBox(w.get(), combo));
        QCOMPARE(combo->currentText(), QStringLiteral("hw | small hardware"));
        QCOMPARE(product->findChild<QLineEdit *>(QStringLiteral("TxtJenis"))->text(), QStringLiteral("hw"));
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
    }

    // The staff a sales document saves is looked up again by its code: the
    // employee whose code is exactly the one given, else the one matching in
    // any case; none when several match only in case (Ab1 ALFA, aB1 BETA).
    void staffMemberByTheRule_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("found"); // the employee's code, empty for none
        QTest::newRow("E01, e01 beside it") << "E01" << "E01";
        QTest::newRow("e01, E01 beside it") << "e01" << "e01";
        QTest::newRow("e01 with blanks around") << " e01 " << "e01";
        QTest::newRow("k010 in small letters, the only one") << "k010" << "K010";
        QTest::newRow("AB1, two matching only in case") << "AB1" << "";
        QTest::newRow("E0, the start of codes") << "E0" << "";
    }
    void staffMemberByTheRule()
    {
        QFETCH(QString, code);
        QFETCH(QString, found);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        for (const auto &[kode, nama] : {std::pair{"E01", "ANI"}, std::pair{"e01", "BUDI"}, std::pair{"K010", "KARTO"},
                                         std::pair{"Ab1", "ALFA"}, std::pair{"aB1", "BETA"}})
            db.exec(QStringLiteral("INSERT INTO Karyawan (Kode, Nama) VALUES (?, ?)"), {kode, nama});
        const std::optional<StaffRow> s = SalesLookups(db).staffMember(code);
        QCOMPARE(s ? s->kode : QString(), found);
    }

    // Codes that match the typed one only in case (employees Ab1 ALFA and aB1
    // BETA, customers Cx1 and cX1): the box left with Tab opens its list on
    // them, nothing taken; Save or Print does nothing (without a word) until
    // one is picked from the list; the one picked is then printed.
    void severalOnlyInCaseOpenTheList_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::newRow("sales order staff") << "T01" << "" << "txtPIC" << "AB1";
        QTest::newRow("cost payment payee") << "T09" << "" << "TxtNamaPenerima" << "AB1";
        QTest::newRow("receivables book") << "L07" << "" << "Combo1" << "CX1";
        QTest::newRow("turnover by customer") << "L13" << "opLap3" << "Combo1" << "CX1";
    }
    void severalOnlyInCaseOpenTheList()
    {
        QFETCH(QString, window);
        QFETCH(QString, option);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        LUMERAK_TEST_DB(t);
        CashFixture::setState();
        AppState::instance().SesiKodePegawai.clear();
        Db &db = t.db();
        books(db);
        reportBooks(db);
        db.exec(QStringLiteral("INSERT INTO Karyawan (Kode, Nama) VALUES ('Ab1', 'ALFA')"));
        db.exec(QStringLiteral("INSERT INTO Karyawan (Kode, Nama) VALUES ('aB1', 'BETA')"));
        ReceiptFixture::customer(db, QStringLiteral("Cx1"), QStringLiteral("SATU"), 0);
        ReceiptFixture::customer(db, QStringLiteral("cX1"), QStringLiteral("DUA"), 0);
        ReceiptFixture::invoice(db, QStringLiteral("INV-X"), QStringLiteral("Cx1"), 10, QString(), 0, false, QDate(2024, 3, 10));
        ReceiptFixture::invoice(db, QStringLiteral("INV-Y"), QStringLiteral("cX1"), 20, QString(), 0, false, QDate(2024, 3, 10));
        PrompterScope prompts;
        std::unique_ptr<QWidget> w;
        QList<ReportRequest> printed;
        const bool report = window.startsWith(QLatin1Char('L'));
        if (report)
            QVERIFY(openReport(db, window, option, w, printed));
        else
            QVERIFY(openForKeying(db, window, QString(), w));
        const qsizetype toldAtNew = prompts->asked.size();
        QComboBox *combo = shownBox(w.get(), box);
        QVERIFY(combo);
        QWidget *other = otherBox(w.get(), combo);
        QVERIFY(other);
        combo->setFocus();
        LUMERAK_TRY_VERIFY(combo->hasFocus());
        type(combo, typed);
        leave(combo, Leave::Tab, other);
        QAbstractItemView *list = combo->view();
        LUMERAK_TRY_VERIFY(list->isVisible());
        // The list shows the two, and the box still what was typed.
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            if (auto *v = qobject_cast<QListView *>(list); v ? !v->isRowHidden(i) : !static_cast<QTableView *>(list)->isRowHidden(i))
                shown << (combo->itemData(i).isValid() ? combo->itemData(i).toString()
                                                        : ReportChoice::codeOf(combo->itemText(i)));
        shown.sort();
        QCOMPARE(shown.join(QLatin1Char(',')), typed.startsWith(QLatin1Char('A')) ? QStringLiteral("Ab1,aB1")
                                                                                  : QStringLiteral("Cx1,cX1"));
        QCOMPARE(combo->currentText(), typed);
        press(combo, Qt::Key_Escape);
        LUMERAK_TRY_VERIFY(!list->isVisible());
        QCOMPARE(combo->currentText(), typed);
        if (report) {
            clickPrint(w.get());
            QVERIFY(printed.isEmpty());
        } else {
            qobject_cast<DocumentScreen *>(w.get())->toolbar()->button(ScreenToolbar::Save)->click();
            QCoreApplication::processEvents();
        }
        // Nothing said, nothing taken: the list opened on the two again.
        QVERIFY2(prompts->asked.size() == toldAtNew, qPrintable(prompts->lastText()));
        LUMERAK_TRY_VERIFY(list->isVisible());
        QCOMPARE(combo->currentText(), typed);
        // The first of them picked from the list, as the clerk takes it.
        press(combo, Qt::Key_Return);
        LUMERAK_TRY_VERIFY(!list->isVisible());
        const QString picked = ReportChoice::codeOf(combo->currentText());
        QVERIFY2(picked.compare(typed, Qt::CaseInsensitive) == 0 && picked != typed, qPrintable(combo->currentText()));
        if (report) {
            clickPrint(w.get());
            QCOMPARE(printed.size(), 1);
            QVERIFY2(printed.first().values.contains(QVariant(picked)), qPrintable(picked));
        }
    }

    // The customer log's list, filled only when a sort option is clicked,
    // keyed before: a code typed is looked up by the rule all the same
    // (customers C01, C010 and the case twins Tw1 and tW1), as the box is
    // left with Tab or at Print with the focus still in it; the receivables
    // printed are the record's, and twins typed open the list on them and
    // print nothing, without a word.
    void customerListNotYetFilled_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code"); // empty: the list opens on the twins
        QTest::addColumn<int>("how");
        const struct {
            const char *row, *typed, *code;
        } rows[] = {
            {"small letters", "c01", "C01"},
            {"its own code", "C01", "C01"},
            {"blanks around", "  c01 ", "C01"},
            {"a case twin exactly", "tW1", "tW1"},
            {"twins matching only in case", "TW1", ""},
        };
        for (const auto &r : rows)
            for (const auto &[how, howName] : {std::pair{Leave::Tab, "Tab"}, std::pair{Leave::Enter, "Print at once"}})
                QTest::addRow("%s, %s", r.row, howName)
                    << QString::fromLatin1(r.typed) << QString::fromLatin1(r.code) << int(how);
    }
    void customerListNotYetFilled()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(int, how);
        LUMERAK_TEST_DB(t);
        CashFixture::setState();
        Db &db = t.db();
        books(db);
        reportBooks(db);
        ReceiptFixture::customer(db, QStringLiteral("Tw1"), QStringLiteral("SATU"), 0);
        ReceiptFixture::customer(db, QStringLiteral("tW1"), QStringLiteral("DUA"), 0);
        ReceiptFixture::invoice(db, QStringLiteral("INV-X"), QStringLiteral("Tw1"), 10, QString(), 0, false, QDate(2024, 3, 10));
        ReceiptFixture::invoice(db, QStringLiteral("INV-Y"), QStringLiteral("tW1"), 20, QString(), 0, false, QDate(2024, 3, 10));
        PrompterScope prompts;
        std::unique_ptr<QWidget> w;
        QList<ReportRequest> printed;
        // The receivables report: the customer box shown, no sort option clicked.
        QVERIFY(openReport(db, QStringLiteral("L11"), QStringLiteral("opLap4"), w, printed));
        QComboBox *combo = shownBox(w.get(), QStringLiteral("Combo1"));
        QVERIFY(combo);
        QCOMPARE(combo->count(), 0);
        QWidget *other = otherBox(w.get(), combo);
        QVERIFY(other);
        combo->setFocus();
        LUMERAK_TRY_VERIFY(combo->hasFocus());
        type(combo, typed);
        // The twins shown in the open list, the box still as typed.
        const auto twinsListed = [&] {
            QStringList shown;
            for (int i = 0; i < combo->count(); ++i)
                if (!static_cast<QTableView *>(combo->view())->isRowHidden(i))
                    shown << combo->itemData(i, Qt::UserRole).toString();
            shown.sort();
            return combo->view()->isVisible() && combo->currentText() == typed &&
                   shown.join(QLatin1Char(',')) == QLatin1String("Tw1,tW1");
        };
        if (Leave(how) == Leave::Tab) {
            // A window manager on a busy display may take the front from the
            // window for a moment (the focus to no window); the list, a popup,
            // closes with it and stays closed for the user's return, as
            // leaving the box for another window does: Print opens it again,
            // checked below.
            const auto lost = std::make_shared<bool>(false);
            const auto front = connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
                                       [lost](QWindow *now) { *lost = *lost || !now; });
            const auto lostFront = [lost] { return *lost; };
            leave(combo, Leave::Tab, other);
            if (code.isEmpty()) {
                LUMERAK_TRY_VERIFY(twinsListed() || lostFront());
                if (lostFront() && !combo->view()->isVisible())
                    qWarning("the window lost the front after Tab: its list is checked at Print");
                else {
                    press(combo, Qt::Key_Escape);
                    LUMERAK_TRY_VERIFY(!combo->view()->isVisible());
                }
            } else {
                QCOMPARE(ReportChoice::codeOf(combo->currentText()), code);
            }
            disconnect(front);
        }
        clickPrint(w.get());
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        if (code.isEmpty()) {
            QVERIFY(printed.isEmpty());
            LUMERAK_TRY_VERIFY(twinsListed());
            press(combo, Qt::Key_Escape);
            return;
        }
        QCOMPARE(printed.size(), 1);
        QCOMPARE(ReportChoice::codeOf(combo->currentText()), code);
        QVERIFY2(combo->currentText().contains(QStringLiteral(" | ")), qPrintable(combo->currentText()));
        // The record's receivables: its code the criterion, never the text typed.
        QVERIFY2(printed.first().values.contains(QVariant(code)), qPrintable(printed.first().sql));
        if (typed != code)
            QVERIFY(!printed.first().values.contains(QVariant(typed)));
    }

    // The list boxes of the master windows that look a typed code up, and the
    // write-off's department box, a new record keyed and Save pressed by its
    // key (Alt+S) with the focus still in the box: the code looked up as
    // leaving the box does it. Each list holds Q01, the case twins E01 and
    // e01, and Ab1 and aB1: q01 typed is stored Q01, each twin typed exactly
    // is stored as itself, and AB1 stores nothing (without a word) and opens
    // the list on the two. The stored row is read back (the write-off's, the
    // only one of its table).
    void saveKeySettlesTheBox_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: nothing stored, the list open
        struct Box {
            const char *window, *name, *box, *table, *key, *column;
        };
        struct Typed {
            const char *row, *typed, *stored;
        };
        for (const Box b : {Box{"F10", "employee's department", "TxtDept", "Karyawan", "Kode", "Dept"},
                            Box{"F05", "customer's account manager", "txtPIC", "Customer", "KodeCus", "AccountManager"},
                            Box{"F03", "product's category", "Combo1", "Produk", "KodeBrg", "JenisBrg"},
                            Box{"F03", "product's vendor", "TxtKodeSup", "Produk", "KodeBrg", "KodeSup"},
                            Box{"F08", "cost item's category", "TxtJenisBiaya", "Biaya", "KodeBiaya", "KodeJenisBiaya"},
                            Box{"T11", "write-off's department", "txtDept", "MaterialRequest", "", "KodeDept"}})
            for (const Typed t : {Typed{"a code in small letters", "q01", "Q01"}, Typed{"case twin E01", "E01", "E01"},
                                  Typed{"case twin e01", "e01", "e01"},
                                  Typed{"several only in case", "AB1", ""}})
                QTest::addRow("%s, %s", b.name, t.row)
                    << QString::fromLatin1(b.window) << QString::fromLatin1(b.box) << QString::fromLatin1(b.table)
                    << QString::fromLatin1(b.key) << QString::fromLatin1(b.column) << QString::fromLatin1(t.typed)
                    << QString::fromLatin1(t.stored);
    }
    void saveKeySettlesTheBox()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        LUMERAK_TEST_DB(t);
        CashFixture::setState(QStringLiteral("EN"), false);
        Db &db = t.db();
        const std::pair<const char *, const char *> rows[] = {
            {"Q01", "QUEEN"}, {"E01", "ATAS"}, {"e01", "BAWAH"}, {"Ab1", "ALFA"}, {"aB1", "BETA"}};
        for (const auto &[kode, nama] : rows) {
            db.exec(QStringLiteral("INSERT INTO Departement (KodeDept, NamaDept) VALUES (?, ?)"), {kode, nama});
            db.exec(QStringLiteral("INSERT INTO Karyawan (Kode, Nama) VALUES (?, ?)"), {kode, nama});
            db.exec(QStringLiteral("INSERT INTO JenisProduk (KodeJenisProduk, JenisProduk) VALUES (?, ?)"), {kode, nama});
            db.exec(QStringLiteral("INSERT INTO JenisBiaya (KodeJenisBiaya, JenisBiaya) VALUES (?, ?)"), {kode, nama});
            db.exec(QStringLiteral("INSERT INTO Supplier (KodeSup, NamaSup, SaldoAwal, SaldoAkhir) VALUES (?, ?, 0, 0)"),
                    {kode, nama});
        }
        // The write-off's item: 5 on hand, costed by its card.
        item(db, QStringLiteral("P01"), QStringLiteral("KERTAS A4"));
        db.exec(QStringLiteral("INSERT INTO Persediaan (NoJurnal, NoRef, Tanggal, Memo, KodeBrg, NamaBrg, Qty1, Harga1, "
                               "QtySisa, Qty2, Harga2, Saldo) VALUES ('OPEN', '', ?, 'IN', 'P01', 'KERTAS A4', 5, 900, 5, "
                               "0, 0, 5)"),
                {QDate(2024, 3, 1)});
        PrompterScope prompts;
        Desk desk;
        QWidget *w = desk.open(db, window);
        QVERIFY(w);
        auto *master = qobject_cast<MasterScreen *>(w);
        auto *writeOff = qobject_cast<MaterialDistribution *>(w);
        QString code;
        if (master) {
            master->New();
            QCOMPARE(master->ModeForm(), MasterScreen::Adding);
            if (master->codeField()->text().trimmed().isEmpty())
                master->codeField()->setText(QStringLiteral("X01"));
            code = master->codeField()->text().trimmed();
            auto *name = master->findChild<QLineEdit *>(QStringLiteral("txtNama"));
            QVERIFY(name);
            name->setText(QStringLiteral("NEW RECORD"));
        } else {
            QVERIFY(writeOff);
            writeOff->toolbar()->button(ScreenToolbar::New)->click();
            QCOMPARE(writeOff->mode(), DocumentScreen::NewDocument);
            writeOff->TxtTglReq()->setDate(CashFixture::day());
            writeOff->openEditor(writeOff->OrderGrid()->rowCount() - 1);
            writeOff->TxtKodeBrg()->setEditText(QStringLiteral("P01"));
            writeOff->itemLookUp();
            writeOff->txtQty()->setText(QStringLiteral("2"));
            writeOff->bttnAddLine()->click();
            QCOMPARE(writeOff->lines().size(), 1);
            writeOff->txtKodeOutput()->setEditText(QStringLiteral("6110 | SUPPLIES"));
        }
        auto saved = [&] {
            return master ? master->ModeForm() == MasterScreen::Browse : writeOff->mode() == DocumentScreen::Browse;
        };
        QComboBox *combo = shownBox(w, box);
        QVERIFY2(combo && combo->isEnabled(), qPrintable(box));
        combo->setFocus();
        LUMERAK_TRY_VERIFY(combo->hasFocus());
        type(combo, typed);
        // Save by its key, the focus still in the box.
        press(combo, Qt::Key_S, Qt::AltModifier);
        // The new record's row: the one of its code, or the only one of its table.
        const QString where = key.isEmpty() ? QString() : QStringLiteral(" WHERE %1 = ?").arg(key);
        const QVariantList byCode = key.isEmpty() ? QVariantList() : QVariantList{code};
        const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + table + where;
        if (stored.isEmpty()) {
            LUMERAK_TRY_VERIFY(combo->view()->isVisible());
            QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
            QCOMPARE(db.scalar(count, byCode).toLongLong(), qint64(0));
            QVERIFY(!saved());
            QCOMPARE(combo->currentText(), typed);
            press(combo, Qt::Key_Escape);
            LUMERAK_TRY_VERIFY(!combo->view()->isVisible());
            return;
        }
        LUMERAK_TRY_VERIFY(saved() || !prompts->asked.isEmpty());
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        QCOMPARE(db.scalar(count, byCode).toLongLong(), qint64(1));
        QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT TRIM(%1) FROM %2").arg(column, table) + where, byCode)),
                 stored);
    }

    // A report window's box: a record's code typed (in small letters, or a
    // code that begins another record's code, or a product named after its
    // own code) and the box left with Tab, a click elsewhere, or Print at once:
    // the box shows the record's entry as a pick from the list shows it, and
    // the report printed is that record's: every row of it (or the code the
    // report is of) and the journal report's title.
    void typedReportCodeNamesItsRecord_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("column"); // the rows' column of the code; empty: the code bound
        QTest::addColumn<QString>("judul");
        QTest::addColumn<int>("how");
        struct Row {
            const char *window, *row, *option, *typed, *code, *name, *column, *judul;
        };
        const Row rows[] = {
            {"L05", "cash book, small letters", "", "k01", "K01", "KAS KECIL", "RekID", ""},
            {"L05", "cash book, a code beginning another's", "", "K01", "K01", "KAS KECIL", "RekID", ""},
            {"L06", "payables book, small letters", "", "s01", "S01", "PT MAJU", "KodeSup", ""},
            {"L06", "payables book, a code beginning another's", "", "S01", "S01", "PT MAJU", "KodeSup", ""},
            {"L07", "receivables book, small letters", "", "c01", "C01", "TOKO ABADI", "KodeCus", ""},
            {"L07", "receivables book, a code beginning another's", "", "C01", "C01", "TOKO ABADI", "KodeCus", ""},
            {"L02", "purchase invoice balance, small letters", "opLap4", "s01", "S01", "PT MAJU", "KodeSup", ""},
            {"L02", "purchase invoice balance, a code beginning another's", "opLap4", "S01", "S01", "PT MAJU", "KodeSup", ""},
            {"L03", "cost report, small letters", "", "k01", "K01", "PEGAWAI", "KodeJenisBiaya", ""},
            {"L03", "cost report, a code beginning another's", "", "K01", "K01", "PEGAWAI", "KodeJenisBiaya", ""},
            {"L04", "current stock, small letters", "opLap1", "bk", "BK", "BUKU", "JenisBrg", ""},
            {"L04", "current stock, a code beginning another's", "opLap1", "BK", "BK", "BUKU", "JenisBrg", ""},
            {"L08", "journal of an account", "", "1110", "1110", "CASH", "KodeAcc", "LIST OF JOURNAL ( 1110       - CASH )"},
            {"L12", "cashier's receipts, small letters", "opLap1", "c01", "C01", "TOKO ABADI", "", ""},
            {"L12", "cashier's receipts, a code beginning another's", "opLap1", "C01", "C01", "TOKO ABADI", "", ""},
            {"L13", "turnover by product, named after its own code", "opLap2", "p02", "P02", "P02", "", ""},
            {"L13", "turnover by product, a code beginning another's", "opLap2", "P01", "P01", "KERTAS A4", "", ""},
            {"L13", "turnover by customer, small letters", "opLap3", "c01", "C01", "TOKO ABADI", "", ""},
        };
        const std::pair<Leave, const char *> leaving[] = {{Leave::Tab, "Tab"}, {Leave::Click, "a click elsewhere"},
                                                          {Leave::Enter, "Print at once"}};
        for (const Row &r : rows)
            for (const auto &[how, howName] : leaving)
                QTest::addRow("%s, %s", r.row, howName)
                    << QString::fromLatin1(r.window) << QString::fromLatin1(r.option) << QString::fromLatin1(r.typed)
                    << QString::fromLatin1(r.code) << QString::fromLatin1(r.name) << QString::fromLatin1(r.column)
                    << QString::fromLatin1(r.judul) << int(how);
    }
    void typedReportCodeNamesItsRecord()
    {
        QFETCH(QString, window);
        QFETCH(QString, option);
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, column);
        QFETCH(QString, judul);
        QFETCH(int, how);
        LUMERAK_TEST_DB(t);
        CashFixture::setState();
        Db &db = t.db();
        books(db);
        reportBooks(db);
        PrompterScope prompts;
        std::unique_ptr<QWidget> w;
        QList<ReportRequest> printed;
        QVERIFY(openReport(db, window, option, w, printed));
        QComboBox *combo = shownBox(w.get(), QStringLiteral("Combo1"));
        QVERIFY(combo);
        // The current stock shows no other box: a click on its report's option.
        QWidget *other = otherBox(w.get(), combo);
        if (!other && !option.isEmpty())
            other = w->findChild<QRadioButton *>(option);
        QVERIFY(other);
        combo->setFocus();
        LUMERAK_TRY_VERIFY(combo->hasFocus());
        type(combo, typed);
        // Enter stands for Print with the focus still in the box.
        if (Leave(how) != Leave::Enter) {
            leave(combo, Leave(how), other);
            QVERIFY(!combo->hasFocus());
            QCOMPARE(ReportChoice::codeOf(combo->currentText()), code);
            QVERIFY2(combo->currentText().contains(QStringLiteral(" | ") + name), qPrintable(combo->currentText()));
        }
        clickPrint(w.get());
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        QCOMPARE(printed.size(), 1);
        QCOMPARE(ReportChoice::codeOf(combo->currentText()), code);
        QVERIFY2(combo->currentText().contains(QStringLiteral(" | ") + name), qPrintable(combo->currentText()));
        const ReportRequest &r = printed.first();
        if (column.isEmpty()) {
            QVERIFY2(r.values.contains(QVariant(code)), qPrintable(r.sql));
            if (typed != code)
                QVERIFY(!r.values.contains(QVariant(typed)));
        } else {
            const ReportRows rows = ReportRows::fromQuery(db, r.sql, r.values);
            const int at = rows.fieldIndex(column);
            QVERIFY2(at >= 0, qPrintable(r.sql));
            QVERIFY2(rows.size() > 0, "the record's movement is printed");
            for (int i = 0; i < rows.size(); ++i)
                QCOMPARE(Db::toText(rows.value(i, at)).trimmed(), code);
        }
        if (!judul.isEmpty()) {
            QString title;
            for (const ReportParameter &p : r.parameters)
                if (p.name == QLatin1String("Judul"))
                    title = p.value.toString();
            QCOMPARE(title, judul);
        }
    }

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
    // C4 (with caseTwins also employee e01 BUDI, cost category k01 KECIL and
    // product category HW HARDWARE); the row's box keyed and left, and what
    // it shows compared.
    void keyListBox(bool caseTwins = false)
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
        if (caseTwins) {
            // Records whose codes differ from others' only in case.
            db.exec(QStringLiteral("INSERT INTO Karyawan (Kode, Nama) VALUES ('e01', 'BUDI')"));
            db.exec(QStringLiteral("INSERT INTO JenisBiaya (KodeJenisBiaya, JenisBiaya) VALUES ('k01', 'KECIL')"));
            db.exec(QStringLiteral("INSERT INTO JenisProduk (KodeJenisProduk, JenisProduk) VALUES ('HW', 'HARDWARE')"));
        }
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
