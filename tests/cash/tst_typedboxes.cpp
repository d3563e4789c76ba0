// Every box that takes an amount or a percent, found by walking the screen
// registry (the documents' tax percent, every AmountField, every cost line
// editor's amount, the document line editors' quantity, prices and discount,
// the general journal's debit and credit): keyed with a table of typed texts,
// left, then Add or Save. Only a plain number passes; anything else is refused
// with PesanNumerik before the box rewrites its text or the line is repriced,
// and nothing is stored.
#include "cash/AdvancePayment.h"
#include "cash/CashBankPicker.h"
#include "cash/CostLineEditor.h"
#include "cash/CostPayment.h"
#include "cash/OtherVoucherScreen.h"
#include "cash/VoucherKit.h"
#include "core/Helpers.h"
#include "core/ScreenRegistry.h"
#include "documents/FrameIsiBarang.h"
#include "documents/LineModel.h"
#include "documents/TradeDocumentScreen.h"
#include "ledger/JurnalUmum.h"
#include "tests/cash/CashFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QCheckBox>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace lumerak;
using namespace lumerak::test;
using F = CashFixture;

namespace {

enum class Takes { Percent, Amount };

// A box the walk found: where it is, what it takes, and how a window that
// holds it gets it ready, makes it commit (Add for a line, else Save) and
// counts its lines.
struct TypedBox {
    QString window;     // registry key
    QString name;       // the box's object name
    Takes takes = Takes::Amount;
    bool lineBox = false;
    bool emptyRefused = false; // an empty box is no figure (else it reads 0)
    bool signedBox = false;    // a figure below 0 is one it takes (a line's discount)
};

const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");

// The refusals a line's Add may answer with for a box that was refused on
// leaving: the numeric-values messages, or a quantity that is none.
QStringList addRefusals()
{
    return {AppState::instance().PesanNumerik, QStringLiteral("Please Enter number values for debt/credit column..."),
            QStringLiteral("Please enter order quantity with numeric values..."),
            QStringLiteral("Please enter unit price with numeric values..."),
            QStringLiteral("Please enter discount with numeric values..."),
            QStringLiteral("Please enter order quantity ...")};
}

// A trade document's line editor that prices lines (not a hand-over, not a return).
FrameIsiBarang *pricingEditor(QWidget *w)
{
    auto *t = qobject_cast<TradeDocumentScreen *>(w);
    if (!t || t->documentSettings().handOverEditor || !t->editor() || t->editor()->settings().quantityOnly ||
        t->editor()->settings().handOverLayout)
        return nullptr;
    return t->editor();
}

QString key(const TypedBox &b) { return b.window + QLatin1Char('/') + b.name; }

std::unique_ptr<QWidget> open(TestDatabase &t, const QString &window)
{
    std::unique_ptr<QWidget> w(ScreenRegistry::find(window)(ScreenContext{&t.db(), Rights::all(), window, window}));
    if (w) {
        w->show(); // loads as the menu's window does
        QCoreApplication::processEvents();
    }
    return w;
}

// The boxes of one window that take an amount or a percent.
QList<TypedBox> boxesOf(const QString &window, QWidget *w)
{
    QList<TypedBox> out;
    // A hand-over (packing, delivery) keys its quantities alone; the tax is the invoice's.
    if (auto *t = qobject_cast<TradeDocumentScreen *>(w); t && !t->documentSettings().handOverEditor)
        out << TypedBox{window, t->TxtPPN()->objectName(), Takes::Percent, false};
    const auto *other = qobject_cast<OtherVoucherScreen *>(w);
    for (AmountField *f : w->findChildren<AmountField *>())
        out << TypedBox{window, f->box()->objectName(), Takes::Amount, other && f->box() == other->txtDebit()};
    for (CostLineEditor *e : w->findChildren<CostLineEditor *>())
        out << TypedBox{window, e->jumlah()->objectName(), Takes::Amount, true};
    if (FrameIsiBarang *e = pricingEditor(w)) {
        const bool purchase = e->settings().numericChecks;
        for (QLineEdit *box : {e->txtQty(), e->txtHarga(), e->txtHarga2(), e->TxtDis()})
            out << TypedBox{window, box->objectName(), Takes::Amount, true, purchase, box == e->TxtDis()};
    }
    if (auto *j = qobject_cast<JurnalUmum *>(w))
        for (QLineEdit *box : {j->txtDebit(), j->txtKredit()})
            out << TypedBox{window, box->objectName(), Takes::Amount, true, true, false};
    return out;
}

QLineEdit *boxNamed(QWidget *w, const TypedBox &b)
{
    if (auto *e = w->findChild<CostLineEditor *>(); e && b.lineBox && e->jumlah()->objectName() == b.name)
        return e->jumlah();
    if (FrameIsiBarang *e = pricingEditor(w); e && b.lineBox)
        return e->findChild<QLineEdit *>(b.name);
    if (auto *j = qobject_cast<JurnalUmum *>(w); j && b.lineBox)
        return j->FrameIsiBarang()->findChild<QLineEdit *>(b.name);
    return w->findChild<QLineEdit *>(b.name);
}

// The header a Save checks before the amount, filled as a user does; a line
// box's editor opened on the entry row with a line ready but for the amount.
void prepare(QWidget *w, const TypedBox &b)
{
    if (auto *o = qobject_cast<OtherVoucherScreen *>(w)) {
        o->TxtCaraBayar()->setEditText(QStringLiteral("CASH"));
        o->paymentMethodStep();
        o->TxtRekening()->lineEdit()->setText(QStringLiteral("101"));
        o->TxtNamaPenerima()->setText(QStringLiteral("PAK ADI"));
        o->TxtMemo()->setText(QStringLiteral("typed boxes"));
        if (b.lineBox) {
            o->openLine(o->OrderGrid()->rowCount() - 1);
            o->txtKodeAcc()->setText(QStringLiteral("5110"));
            o->codeLookUp();
        }
    } else if (auto *a = qobject_cast<AdvancePayment *>(w)) {
        a->txtTglJurnal()->setDate(F::day());
        a->TxtCaraBayar()->setCurrentText(QStringLiteral("CASH"));
        a->paymentMethodLeft();
        a->TxtRekening()->setCurrentText(QStringLiteral("101"));
        a->TxtRekening()->complete();
        a->TxtNamaPenerima()->setCurrentIndex(1);
        a->TxtRekening2()->setCurrentText(QStringLiteral("109"));
        a->TxtRekening2()->complete();
    } else if (auto *c = qobject_cast<CostPayment *>(w)) {
        c->OrderGrid()->setCurrentCell(c->OrderGrid()->rowCount() - 1, 0);
        c->openLineEditor();
        c->TxtBiaya()->setCurrentIndex(c->TxtBiaya()->findData(QStringLiteral("B01")));
        c->costItemLeft();
    } else if (FrameIsiBarang *e = pricingEditor(w); e && b.lineBox) {
        // The user's click on the entry row leaves the box that had the focus
        // first (an order's own number, which runs its check and blanks the
        // form on leaving); the editor opens after. The item looked up on the
        // entry row; the special price typed through its own option.
        auto *t = qobject_cast<TradeDocumentScreen *>(w);
        t->OrderGrid()->setFocus(Qt::MouseFocusReason);
        e->openRow(t->lines().lineCount() - 1);
        e->TxtKodeBrg()->setEditText(QStringLiteral("TB1"));
        e->itemLookUp();
        e->txtQty()->setText(QStringLiteral("2"));
        if (b.name == e->txtHarga2()->objectName() && e->settings().specialPrices) {
            e->chkOpsi()->setChecked(true);
            e->txtOpsi()->setEditText(QStringLiteral("C4"));
            e->optionChosen();
        }
    } else if (auto *j = qobject_cast<JurnalUmum *>(w); j && b.lineBox) {
        j->openEditor(j->OrderGrid()->rowCount() - 1);
        j->txtKodeAcc()->setText(QStringLiteral("5110"));
        j->accountLookUp();
    }
}

// Add for a line box, Save for the rest.
void commit(QWidget *w, const TypedBox &b)
{
    if (b.lineBox) {
        if (auto *o = qobject_cast<OtherVoucherScreen *>(w))
            o->bttnAddLine()->click();
        else if (FrameIsiBarang *f = pricingEditor(w))
            f->bttnAddLine()->click();
        else if (auto *j = qobject_cast<JurnalUmum *>(w))
            j->bttnAddLine()->click();
        else if (auto *e = w->findChild<CostLineEditor *>())
            e->addButton()->click();
        return;
    }
    qobject_cast<DocumentScreen *>(w)->toolbar()->button(ScreenToolbar::Save)->click();
}

int lineRows(QWidget *w)
{
    int rows = 0;
    for (QTableWidget *g : w->findChildren<QTableWidget *>())
        rows += g->rowCount();
    if (auto *t = qobject_cast<TradeDocumentScreen *>(w))
        rows += t->lines().lineCount();
    return rows;
}

// The box left by the user (Tab): what leaving it runs. The line edit tells
// it only for a text typed since (setText is none), so it is told here then.
void leave(QLineEdit *box)
{
    QSignalSpy finished(box, &QLineEdit::editingFinished);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
    if (finished.isEmpty())
        emit box->editingFinished();
}

// Every document a refused box could have stored.
QString stored(Db &db)
{
    QStringList parts{F::snapshot(db)};
    for (const char *table : {"SalesOrder", "Invoice", "PO", "Faktur", "FakturRetur", "InvoiceRetur"})
        parts << QString::number(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toLongLong());
    return parts.join(u'\n');
}

QStringList texts(const ScriptedPrompter &p)
{
    QStringList out;
    for (const auto &a : p.asked)
        out << a.text;
    return out;
}

} // namespace

class TestTypedBoxes : public QObject {
    Q_OBJECT
private slots:
    void everyAmountAndPercentBox_data()
    {
        QTest::addColumn<bool>("ledger");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");     // read as 7
        QTest::addColumn<bool>("emptyCase"); // a case of the boxes where empty is no figure alone
        for (const bool ledger : {true, false}) {
            const char *on = ledger ? "ledger" : "no ledger";
            auto row = [&](const char *name, const char *typed, bool taken, bool percentOnly = false) {
                QTest::addRow("%s, %s", on, name) << ledger << QString::fromLatin1(typed) << taken << percentOnly;
            };
            row("exponent", "1e1", false);
            row("letters after digits", "12abc", false);
            row("two points", "1.2.3", false);
            row("groups of one digit", "1,2,3", false);
            row("the Indonesian pattern", "1.000,50", false);
            row("the Indonesian pattern with cents", "12.345,67", false);
            row("an exponent of three", "1e3", false);
            row("negative", "-10", false);
            row("empty", "", false, true);
            QTest::addRow("%s, an emoji", on) << ledger << kEmoji << false << false;
            row("blanks around", " 7 ", true);
        }
    }

    void everyAmountAndPercentBox()
    {
        QFETCH(bool, ledger);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QFETCH(bool, emptyCase);
        F::setState(QStringLiteral("EN"), ledger);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        F::books(db);
        F::costItems(db);
        // An item bought and sold by the piece, and a special price typed by the user.
        db.exec(QStringLiteral("INSERT INTO TbSatuan (Satuan, Simbol, Dimensi, Label1, Label2, Label3) "
                               "VALUES ('Piece', 'PCS', 0, '', '', '')"));
        db.exec(QStringLiteral("INSERT INTO Produk (KodeBrg, NamaBrg, Spesifikasi, SatuanBeli, HargaBeli, PecahanBeli, "
                               "Satuan, Pecahan, SatuanJual, PecahanJual, HargaJual, Tipe) "
                               "VALUES ('TB1', 'TYPED BOX', 'details', 'PCS', 50, 1, 'PCS', 1, 'PCS', 1, 80, 0)"));
        db.exec(QStringLiteral("INSERT INTO SpecialPrice (Kode, Description, Type, Range, Nilai) "
                               "VALUES ('C4', 'OWN PRICE', 4, 1, 0)"));
        AppState::instance().SesiUbahHarga = true;
        AppState::instance().SesiUbahDiscount = true;
        const QString numeric = AppState::instance().PesanNumerik;
        PrompterScope p;

        // The walk: every registered window's boxes.
        QList<TypedBox> boxes;
        for (const QString &window : ScreenRegistry::keys()) {
            std::unique_ptr<QWidget> w = open(t, window);
            if (w && qobject_cast<DocumentScreen *>(w.get()))
                boxes << boxesOf(window, w.get());
        }
        const QString before = stored(db);

        QStringList reached, failures;
        for (const TypedBox &b : std::as_const(boxes)) {
            const bool isPercent = b.takes == Takes::Percent;
            if (emptyCase && !isPercent && !b.emptyRefused)
                continue;
            std::unique_ptr<QWidget> w = open(t, b.window);
            auto *screen = qobject_cast<DocumentScreen *>(w.get());
            p->asked.clear();
            screen->New();
            prepare(w.get(), b);
            QLineEdit *box = boxNamed(w.get(), b);
            if (!box || !box->isVisibleTo(w.get()) || !box->isEnabled() || box->isReadOnly() ||
                screen->mode() == DocumentScreen::Browse)
                continue; // not keyed in this state of the books
            reached << key(b);
            box->setFocus(); // the user in the box (leaving the box before it runs its rule)
            p->asked.clear();
            const int rows = lineRows(w.get());
            auto fail = [&](const QString &what) {
                failures << key(b) + QStringLiteral(" \"") + typed + QStringLiteral("\": ") + what +
                                QStringLiteral(" [") + texts(*p).join(u';') + u']';
            };
            box->setText(typed);
            leave(box);
            // A discount below 0 is one the line takes, priced as it always was.
            const bool signedFigure = b.signedBox && typed == QLatin1String("-10");
            if (taken || signedFigure) {
                if (!p->asked.isEmpty())
                    fail(QStringLiteral("told on leaving"));
                else if (!b.lineBox && std::abs(TextToNumber(box->text()) - 7.0) > 0.001)
                    fail(QStringLiteral("read as ") + box->text());
                continue;
            }
            // Refused on leaving where the box's leaving runs (a text its key
            // filter keeps out never makes it run): told, the text as typed.
            for (const QString &told : texts(*p))
                if (told != numeric)
                    fail(QStringLiteral("told on leaving: ") + told);
            if (box->text() != typed)
                fail(QStringLiteral("rewritten as ") + box->text());
            // Refused again at Add or Save: told, nothing kept.
            p->asked.clear();
            commit(w.get(), b);
            const QStringList told = texts(*p);
            const bool refused = b.lineBox ? told.size() == 1 && addRefusals().contains(told.first())
                                           : told == QStringList{numeric};
            if (!refused)
                fail(QStringLiteral("not refused at ") + (b.lineBox ? QStringLiteral("Add") : QStringLiteral("Save")));
            if (screen->mode() == DocumentScreen::Browse)
                fail(QStringLiteral("the entry ended"));
            if (lineRows(w.get()) != rows)
                fail(QStringLiteral("a line was added"));
            if (stored(db) != before)
                fail(QStringLiteral("something was stored"));
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));

        // Every box the fault was found in is among those the walk reached.
        QStringList expected{"T01/TxtPPN", "T03/TxtPPN", "T06/TxtPPN", "T18/TxtPPN"};
        // The line editors: the purchase invoice's and order's boxes and the general journal's.
        expected << "T18/txtQty" << "T18/txtHarga" << "T18/TxtDis";
        expected << "T06/txtQty" << "T06/txtHarga" << "T06/TxtDis";
        if (ledger)
            expected << "T12/txtDebit" << "T12/txtKredit";
        if (!emptyCase) {
            expected << "T03/txtQty" << "T03/txtHarga" << "T03/txtHarga2" << "T03/TxtDis";
            expected << "T01/txtQty" << "T01/txtHarga" << "T01/txtHarga2" << "T01/TxtDis";
            expected << "T15/TxtJumlah" << "T10/TxtUangMuka" << "T09/TxtJumlah";
            if (ledger)
                expected << "T20/txtDebit" << "T21/txtDebit";
            else
                expected << "T20/TxtJumlah" << "T21/TxtJumlah";
        }
        for (const QString &k : std::as_const(expected))
            QVERIFY2(reached.contains(k), qPrintable(k + QStringLiteral(" not reached; reached: ") + reached.join(u' ')));
    }
};

QTEST_MAIN(TestTypedBoxes)
#include "tst_typedboxes.moc"
