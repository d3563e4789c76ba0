// LUMERAK_BOTH_ENGINES
// Every number box of every registered window, found by what the window does
// when the box is left: each window is opened and keyed as a user does (New,
// the least record a master takes, a line opened in its line editor with an
// item or account, a line already in the grid), and each box the user keys is
// typed two figures and left; a box that rewrites its own figure, or reprices
// another box, is a number box (a code or number look-up, which does the same
// with either figure, is none). A window added later is walked the same way.
// Each number box is then keyed with a table of typed texts and left: only a
// plain number within the largest passes; anything else is told (PesanNumerik,
// or the too-large message) before the box rewrites its text or the window
// reprices anything, the text stays as typed and the focus in the box; Add (a
// line editor's box) or Save (the rest) refuses it again with one message, and
// nothing is stored. A fraction is taken as typed, but by a box of whole
// numbers (the product's unit factors), which refuses it the same way with
// the factor's message, never showing one figure and storing another.
#include "cash/AdvancePayment.h"
#include "cash/CashBankPicker.h"
#include "cash/CostPayment.h"
#include "cash/OtherVoucherScreen.h"
#include "core/DocumentScreen.h"
#include "core/Helpers.h"
#include "core/MasterScreen.h"
#include "core/ScreenRegistry.h"
#include "core/ScreenToolbar.h"
#include "core/TypedNumber.h"
#include "documents/FrameIsiBarang.h"
#include "documents/LineModel.h"
#include "documents/TradeDocumentScreen.h"
#include "ledger/JurnalUmum.h"
#include "tests/cash/CashFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <map>
#include <memory>
#include <optional>
#include <set>

using namespace lumerak;
using namespace lumerak::test;
using F = CashFixture;

namespace {

const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");

// How a typed text is to be answered.
enum class Answer {
    Refused,  // no plain number: PesanNumerik
    TooLarge, // beyond the largest: the too-large message
    Taken,    // read as 7
    Either,   // a box takes it (empty is 0, a discount below 0) or refuses it as no figure, the same way throughout
    Fraction, // read as typed, or refused as no whole number by a box of whole numbers (NotWholeMessage)
};

// The boxes of whole numbers: the product's unit factors (its stock unit's
// factor is never shown).
const QStringList &wholeNumberBoxes()
{
    static const QStringList boxes{QStringLiteral("F03/TxtPecahanJual"), QStringLiteral("F03/TxtPecahanBeli")};
    return boxes;
}

// How far into entry the walk keys a window before it types into a box: the
// line editor's own price box shows only with the special price chosen.
enum class Stage { Entry, OwnPrice };

// A number box the walk found: its window, the stage it is keyed in, and its
// place (its name, the nth box of that name; a combo box's edit is named by it).
struct FoundBox {
    QString window;
    Stage stage = Stage::Entry;
    QString name;
    int nth = 0;
    QString key() const { return window + u'/' + name + (nth ? QStringLiteral("#") + QString::number(nth) : QString()); }
};

QString nameOf(const QLineEdit *e)
{
    if (auto *c = qobject_cast<QComboBox *>(e->parentWidget()))
        return c->objectName() + QStringLiteral(".edit");
    return e->objectName();
}

int nthOf(QWidget *w, const QLineEdit *box)
{
    int n = 0;
    for (QLineEdit *e : w->findChildren<QLineEdit *>()) {
        if (e == box)
            return n;
        if (nameOf(e) == nameOf(box))
            ++n;
    }
    return -1;
}

QLineEdit *boxAt(QWidget *w, const QString &name, int nth)
{
    int n = 0;
    for (QLineEdit *e : w->findChildren<QLineEdit *>())
        if (nameOf(e) == name && n++ == nth)
            return e;
    return nullptr;
}

// A box the user keys text into now (a date or spin box's own edit is none).
bool keyable(QWidget *w, const QLineEdit *e)
{
    return e && e->isVisibleTo(w) && e->isEnabled() && !e->isReadOnly() &&
           !qobject_cast<QAbstractSpinBox *>(e->parentWidget());
}

// The page of a tabbed window a box is on, shown as the user clicks its tab;
// the box itself (or null).
QLineEdit *bringForward(QLineEdit *box)
{
    for (QWidget *a = box; a && a->parentWidget(); a = a->parentWidget())
        if (auto *stack = qobject_cast<QStackedWidget *>(a->parentWidget()))
            stack->setCurrentWidget(a);
    return box;
}

// Every box's text, by its place.
std::map<QString, QString> snapshot(QWidget *w, const QLineEdit *except = nullptr)
{
    std::map<QString, QString> out;
    std::map<QString, int> seen;
    for (QLineEdit *e : w->findChildren<QLineEdit *>()) {
        const QString name = nameOf(e);
        const int n = seen[name]++;
        if (e != except)
            out[name + u'#' + QString::number(n)] = e->text();
    }
    return out;
}

QStringList differences(const std::map<QString, QString> &before, const std::map<QString, QString> &after)
{
    QStringList out;
    for (const auto &[k, v] : after) {
        auto it = before.find(k);
        if (it == before.end() || it->second != v)
            out << k + QStringLiteral(" \"") + (it == before.end() ? QString() : it->second) + QStringLiteral("\" -> \"") +
                       v + u'"';
    }
    return out;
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

bool offersNew(ScreenToolbar *bar)
{
    QToolButton *b = bar ? bar->button(ScreenToolbar::New) : nullptr;
    return b && b->isVisible() && b->isEnabled();
}

// The least record a master window takes: a code where none is proposed, "1"
// in every empty box, the first entry of every list left empty.
void fillMaster(MasterScreen *m, const QString &window)
{
    if (m->codeField() && m->codeField()->text().trimmed().isEmpty())
        m->codeField()->setText(window == QLatin1String("F06") ? QStringLiteral("201") : QStringLiteral("Z1"));
    for (QLineEdit *e : m->findChildren<QLineEdit *>()) {
        if (e == m->codeField() || !keyable(m, e) || !e->text().trimmed().isEmpty() ||
            qobject_cast<QComboBox *>(e->parentWidget()) || (m->frmCari() && m->frmCari()->isAncestorOf(e)))
            continue;
        e->setText(QStringLiteral("1"));
    }
    for (QComboBox *c : m->findChildren<QComboBox *>()) {
        if (!c->isVisibleTo(m) || !c->isEnabled() || c->count() == 0 || c->currentIndex() >= 0 ||
            (m->frmCari() && m->frmCari()->isAncestorOf(c)))
            continue;
        c->setCurrentIndex(0);
        emit c->activated(0);
    }
}

// A document window's lines keyed as a user does: the header a Save checks
// before its amounts, the line editor opened on the entry row with a line
// ready but for the figure (a trade document with one line in the grid
// already, so its totals move with the tax).
void keyLines(QWidget *w, Stage stage)
{
    if (auto *o = qobject_cast<OtherVoucherScreen *>(w)) {
        o->TxtCaraBayar()->setEditText(QStringLiteral("CASH"));
        o->paymentMethodStep();
        o->TxtRekening()->lineEdit()->setText(QStringLiteral("101"));
        o->TxtNamaPenerima()->setText(QStringLiteral("PAK ADI"));
        o->TxtMemo()->setText(QStringLiteral("typed boxes"));
        o->openLine(o->OrderGrid()->rowCount() - 1);
        o->txtKodeAcc()->setText(QStringLiteral("5110"));
        o->codeLookUp();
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
    } else if (FrameIsiBarang *e = pricingEditor(w)) {
        // The user's click on the entry row leaves the box that had the focus
        // first (an order's own number, which runs its check and blanks the
        // form on leaving); the editor opens after. The item looked up on the
        // entry row; the special price typed through its own option.
        auto *t = qobject_cast<TradeDocumentScreen *>(w);
        auto openEntryRow = [&] {
            t->OrderGrid()->setFocus(Qt::MouseFocusReason);
            e->openRow(t->lines().lineCount() - 1);
            e->TxtKodeBrg()->setEditText(QStringLiteral("TB1"));
            e->itemLookUp();
            e->txtQty()->setText(QStringLiteral("2"));
        };
        openEntryRow();
        e->bttnAddLine()->click();
        openEntryRow();
        if (stage == Stage::OwnPrice) {
            e->chkOpsi()->setChecked(true);
            e->txtOpsi()->setEditText(QStringLiteral("C4"));
            e->optionChosen();
        }
    } else if (auto *j = qobject_cast<JurnalUmum *>(w)) {
        j->openEditor(j->OrderGrid()->rowCount() - 1);
        j->txtKodeAcc()->setText(QStringLiteral("5110"));
        j->accountLookUp();
    }
}

// A window opened by its command and keyed into entry.
struct Keyed {
    std::unique_ptr<QWidget> w;
    QWidget *elsewhere = nullptr;     // where the focus goes when a box is left

    Keyed() = default;
    Keyed(const Keyed &) = delete;
    ~Keyed() { close(); }
    // Closed as its title bar closes it (what leaving its box runs then runs on a whole window), then gone.
    void close()
    {
        if (!w)
            return;
        w->close();
        QCoreApplication::processEvents();
        w.reset();
    }

    bool open(TestDatabase &t, const QString &window, Stage stage)
    {
        close();
        w.reset(ScreenRegistry::find(window)(ScreenContext{&t.db(), Rights::all(), window, window}));
        if (!w)
            return false;
        elsewhere = new QWidget(w.get());
        elsewhere->setObjectName(QStringLiteral("elsewhere"));
        elsewhere->setFocusPolicy(Qt::StrongFocus);
        elsewhere->setGeometry(0, 0, 1, 1);
        w->show(); // loads as the menu's window does
        w->activateWindow();
        if (!windowActive(w.get()))
            return false;
        QCoreApplication::processEvents();
        if (auto *m = qobject_cast<MasterScreen *>(w.get())) {
            if (stage != Stage::Entry)
                return false;
            if (offersNew(m->toolbar())) {
                m->New();
                fillMaster(m, window);
            }
            return true;
        }
        if (auto *d = qobject_cast<DocumentScreen *>(w.get())) {
            if (stage == Stage::OwnPrice && !(pricingEditor(d) && pricingEditor(d)->settings().specialPrices))
                return false;
            d->New();
            if (d->mode() != DocumentScreen::Browse)
                keyLines(d, stage);
            return true;
        }
        // Any other window is walked as it opens.
        return stage == Stage::Entry;
    }
    // The record's own code or number (looked up as it is left) or the box
    // whose leaving asks to save the record: never a figure.
    bool isCode(const QLineEdit *e) const
    {
        if (auto *m = qobject_cast<MasterScreen *>(w.get()))
            return e == m->codeField() || e == m->confirmField();
        if (auto *d = qobject_cast<DocumentScreen *>(w.get()))
            return e == d->numberField();
        return false;
    }
    bool keying() const
    {
        if (auto *m = qobject_cast<MasterScreen *>(w.get()))
            return m->ModeForm() != MasterScreen::Browse;
        if (auto *d = qobject_cast<DocumentScreen *>(w.get()))
            return d->mode() != DocumentScreen::Browse;
        return true;
    }
};

// The user in the box, typing (or pasting) the text over what it holds; what
// the box holds then (a limit cuts a long paste). A text its key filter keeps
// out is put there as it stands, as if it had gone past the filter.
QString type(QLineEdit *box, const QString &text, bool *keptOut)
{
    // What leaving the box that had the focus runs (a code looked up, the focus
    // sent on to the next box) first, then the click in the box.
    for (int i = 0; i < 3 && QApplication::focusWidget() != box; ++i) {
        box->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    box->selectAll();
    box->insert(text);
    *keptOut = false;
    const bool cut = box->maxLength() > 0 && text.size() > box->maxLength() && text.startsWith(box->text());
    if (box->text() != text && !cut) {
        *keptOut = true;
        box->setText(text);
        box->setModified(true);
    }
    return box->text();
}

// The box left as the user leaves it (Tab), the focus going elsewhere in the
// window. A box tells its leaving only for text typed since; a text its key
// filter keeps out is told here.
void leave(Keyed &k, QLineEdit *box, bool keptOut)
{
    QSignalSpy finished(box, &QLineEdit::editingFinished);
    k.elsewhere->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    if (keptOut && finished.isEmpty() && QApplication::focusWidget() != box)
        emit box->editingFinished();
}

QStringList texts(const ScriptedPrompter &p)
{
    QStringList out;
    for (const auto &a : p.asked)
        out << a.text;
    return out;
}

// Whether the box rewrites a figure or reprices another box: left with two
// figures without a word, its own text is rewritten each time, as the figure
// goes, or another box's text follows the figure (and is no copy of the text
// typed, as a note naming a code is). The figures hold a fraction; a box that
// refuses them is left with two whole ones (a box of whole numbers).
bool numberBox(Keyed &k, const QString &name, int nth, const ScriptedPrompter &p)
{
    struct Left {
        QString own;
        std::map<QString, QString> others;
    };
    bool told = false;
    auto leaveWith = [&](const QString &figure) -> std::optional<Left> {
        QLineEdit *box = k.w ? bringForward(boxAt(k.w.get(), name, nth)) : nullptr;
        if (!keyable(k.w.get(), box))
            return std::nullopt;
        bool keptOut = false;
        if (type(box, figure, &keptOut) != figure)
            return std::nullopt;
        QPointer<QLineEdit> alive(box);
        const qsizetype asked = p.asked.size();
        leave(k, box, keptOut);
        if (!alive)
            return std::nullopt;
        if (p.asked.size() != asked) {
            told = true;
            return std::nullopt;
        }
        return Left{box->text(), snapshot(k.w.get(), box)};
    };
    const std::pair<QString, QString> figures[] = {{QStringLiteral("1234.5"), QStringLiteral("0056.5")},
                                                   {QStringLiteral("01234"), QStringLiteral("0056")}};
    for (const auto &[a, b] : figures) {
        told = false;
        const std::optional<Left> first = leaveWith(a);
        const std::optional<Left> second = first ? leaveWith(b) : std::nullopt;
        if (!first || !second) {
            if (told)
                continue;
            return false;
        }
        if (first->own != a && second->own != b && IsPlainNumber(first->own) && IsPlainNumber(second->own))
            return true;
        for (const auto &[place, text] : second->others) {
            auto other = first->others.find(place);
            if (other != first->others.end() && other->second != text && !text.contains(b)) {
                return true;
            }
        }
        return false;
    }
    return false;
}

// Every number box of every registered window, in the stage it is keyed in.
QList<FoundBox> walk(TestDatabase &t, ScriptedPrompter &p)
{
    QList<FoundBox> found;
    std::set<QString> known;
    for (const QString &window : ScreenRegistry::keys()) {
        for (const Stage stage : {Stage::Entry, Stage::OwnPrice}) {
            Keyed k;
            if (!k.open(t, window, stage))
                continue;
            QList<std::pair<QString, int>> places;
            for (QLineEdit *e : k.w->findChildren<QLineEdit *>())
                if (keyable(k.w.get(), bringForward(e)) && !k.isCode(e))
                    places << std::pair{nameOf(e), nthOf(k.w.get(), e)};
            for (const auto &[name, nth] : std::as_const(places)) {
                const FoundBox box{window, stage, name, nth};
                if (known.count(box.key()))
                    continue;
                if (!k.w && !k.open(t, window, stage))
                    break;
                QLineEdit *e = bringForward(boxAt(k.w.get(), name, nth));
                if (!keyable(k.w.get(), e))
                    continue;
                const QString was = e->text();
                const auto before = snapshot(k.w.get(), e);
                const qsizetype asked = p.asked.size();
                if (numberBox(k, name, nth, p)) {
                    found << box;
                    known.insert(box.key());
                }
                // A box whose leaving changed the window: the next one in a window keyed afresh.
                e = k.w ? boxAt(k.w.get(), name, nth) : nullptr;
                if (!e || p.asked.size() != asked || !k.keying() || snapshot(k.w.get(), e) != before) {
                    k.close();
                } else {
                    e->setText(was);
                }
            }
        }
    }
    return found;
}

// Every record a refused box could have stored.
QString stored(Db &db)
{
    QStringList parts{F::snapshot(db)};
    for (const char *table : {"SalesOrder", "Invoice", "PO", "Faktur", "FakturRetur", "InvoiceRetur", "Customer",
                              "Supplier", "Bank", "Produk", "Jurnal", "BKK", "BKM", "MaterialRequest"})
        parts << QString::number(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toLongLong());
    return parts.join(u'\n');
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

// The Add of the line editor a box is in (the button beside it), or null.
QPushButton *addOf(const QLineEdit *box)
{
    return box->parentWidget() ? box->parentWidget()->findChild<QPushButton *>(QStringLiteral("bttnAddLine"),
                                                                             Qt::FindDirectChildrenOnly)
                               : nullptr;
}

// Add for a line editor's box, Save for the rest; empty where the window has neither.
QString commit(Keyed &k, QLineEdit *box)
{
    if (QPushButton *add = addOf(box)) {
        add->click();
        return QStringLiteral("Add");
    }
    ScreenToolbar *bar = nullptr;
    if (auto *m = qobject_cast<MasterScreen *>(k.w.get()))
        bar = m->toolbar();
    else if (auto *d = qobject_cast<DocumentScreen *>(k.w.get()))
        bar = d->toolbar();
    if (!bar || !k.keying())
        return QString();
    bar->button(ScreenToolbar::Save)->click();
    return QStringLiteral("Save");
}

// The messages a line's Add may refuse a figure with: the numeric-values
// messages, a quantity that is none, a figure beyond the largest.
QStringList addRefusals()
{
    return {AppState::instance().PesanNumerik, QStringLiteral("Please Enter number values for debt/credit column..."),
            QStringLiteral("Please enter order quantity with numeric values..."),
            QStringLiteral("Please enter unit price with numeric values..."),
            QStringLiteral("Please enter discount with numeric values..."),
            QStringLiteral("Please enter order quantity ..."), TooLargeMessage()};
}

// The walk's boxes, found once per state of the ledger in this run.
std::map<bool, QList<FoundBox>> &found()
{
    static std::map<bool, QList<FoundBox>> boxes;
    return boxes;
}

// The box-and-text pairs refused wrongly, over every row of the run.
std::set<QString> &failedPairs()
{
    static std::set<QString> pairs;
    return pairs;
}

} // namespace

Q_DECLARE_METATYPE(Answer)

class TestTypedBoxes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The offscreen platform's note on every window shown would crowd out the walk's own messages.
        static QtMessageHandler qtTest = nullptr;
        qtTest = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (!text.contains(QLatin1String("propagateSizeHints")))
                qtTest(type, context, text);
        });
        // A dialog a box's leaving opens on its own is closed, and named, so the walk goes on.
        auto *guard = new QTimer(this);
        connect(guard, &QTimer::timeout, this, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                m_dialogs << modal->metaObject()->className();
                modal->close();
            }
        });
        guard->start(200);
    }

    void everyNumberBox_data()
    {
        QTest::addColumn<bool>("ledger");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Answer>("answer");
        for (const bool ledger : {true, false}) {
            const char *on = ledger ? "ledger" : "no ledger";
            auto row = [&](const char *name, const QString &typed, Answer answer) {
                QTest::addRow("%s, %s", on, name) << ledger << typed << answer;
            };
            row("exponent", QStringLiteral("1e1"), Answer::Refused);
            row("letters after digits", QStringLiteral("12abc"), Answer::Refused);
            row("two points", QStringLiteral("1.2.3"), Answer::Refused);
            row("groups of one digit", QStringLiteral("1,2,3"), Answer::Refused);
            row("the Indonesian pattern", QStringLiteral("1.000,50"), Answer::Refused);
            row("the Indonesian pattern with cents", QStringLiteral("12.345,67"), Answer::Refused);
            row("an exponent of three", QStringLiteral("1e3"), Answer::Refused);
            row("an emoji", kEmoji, Answer::Refused);
            row("10,000 digits", QString(10000, u'9'), Answer::TooLarge);
            row("negative", QStringLiteral("-10"), Answer::Either);
            row("empty", QString(), Answer::Either);
            row("blanks around", QStringLiteral(" 7 "), Answer::Taken);
            row("a fraction", QStringLiteral("0.5"), Answer::Fraction);
            row("a fraction of a grouped figure", QStringLiteral("1,234.56"), Answer::Fraction);
        }
    }

    void everyNumberBox()
    {
        QFETCH(bool, ledger);
        QFETCH(QString, typed);
        QFETCH(Answer, answer);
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
        PrompterScope p;

        if (!found().count(ledger))
            found()[ledger] = walk(t, *p);
        const QList<FoundBox> &boxes = found()[ledger];
        const QString refusal = answer == Answer::TooLarge ? TooLargeMessage()
                                : answer == Answer::Fraction ? NotWholeMessage()
                                                             : AppState::instance().PesanNumerik;

        QStringList reached, refused, failures;
        for (const FoundBox &b : boxes) {
            Keyed k;
            if (!k.open(t, b.window, b.stage))
                continue;
            QLineEdit *box = bringForward(boxAt(k.w.get(), b.name, b.nth));
            if (!keyable(k.w.get(), box))
                continue; // not keyed in this state of the books
            reached << b.key();
            const int rows = lineRows(k.w.get());
            const QString before = stored(db);
            p->asked.clear();
            bool keptOut = false;
            const QString kept = type(box, typed, &keptOut);
            const auto others = snapshot(k.w.get(), box);
            p->asked.clear();
            QPointer<QLineEdit> alive(box);
            QStringList faults;
            auto fail = [&](const QString &what) { faults << what + QStringLiteral(" [") + texts(*p).join(u';') + u']'; };
            leave(k, box, keptOut);
            const QStringList told = texts(*p);
            if (!alive) {
                fail(QStringLiteral("the window closed"));
            } else if (answer == Answer::Taken) {
                if (!told.isEmpty())
                    fail(QStringLiteral("told on leaving"));
                else if (!addOf(box) && std::abs(TextToNumber(box->text()) - 7.0) > 0.001)
                    fail(QStringLiteral("read as ") + box->text());
            } else if (answer == Answer::Fraction && told.isEmpty()) {
                // Taken: read as typed, never as another figure.
                if (wholeNumberBoxes().contains(b.key()))
                    fail(QStringLiteral("a fraction taken by a box of whole numbers, shown as ") + box->text());
                else if (!addOf(box) && std::abs(TextToNumber(box->text()) - TextToNumber(typed)) > 0.001)
                    fail(QStringLiteral("read as ") + box->text());
            } else if (answer != Answer::Either || !told.isEmpty()) {
                refused << b.key();
                // Refused on leaving: told once, the text as typed, the focus
                // in the box, nothing repriced.
                if (told != QStringList{refusal})
                    fail(QStringLiteral("not told on leaving"));
                if (box->text() != kept)
                    fail(QStringLiteral("rewritten as ") + box->text().left(24));
                if (QApplication::focusWidget() != box)
                    fail(QStringLiteral("the focus left the box"));
                const QStringList changed = differences(others, snapshot(k.w.get(), box));
                if (!changed.isEmpty())
                    fail(QStringLiteral("another box changed: ") + changed.join(QStringLiteral(", ")));
                // Refused again at Add or Save: told once, nothing kept.
                p->asked.clear();
                const QString how = commit(k, box);
                const QStringList again = texts(*p);
                if (how == QLatin1String("Add") && !(again.size() == 1 && addRefusals().contains(again.first())))
                    fail(QStringLiteral("not refused once at Add"));
                if (how == QLatin1String("Save") && again != QStringList{refusal})
                    fail(QStringLiteral("not refused at Save"));
                if (!how.isEmpty() && !k.keying())
                    fail(QStringLiteral("the entry ended"));
                if (lineRows(k.w.get()) != rows)
                    fail(QStringLiteral("a line was added"));
                if (stored(db) != before)
                    fail(QStringLiteral("something was stored"));
            }
            if (!faults.isEmpty()) {
                const QString pair = b.key() + QStringLiteral(" \"") + typed.left(24) + u'"';
                failures << pair + QStringLiteral(": ") + faults.join(QStringLiteral("; "));
                failedPairs().insert(pair);
            }
        }
        for (const QString &f : std::as_const(failures))
            qWarning("%s", qPrintable(f));
        QVERIFY2(failures.isEmpty(), qPrintable(QString::number(failures.size()) + QStringLiteral(" refusals missed")));

        // Every box the fault was found in is among those the walk reached.
        QStringList expected{"T01/TxtPPN", "T03/TxtPPN", "T06/TxtPPN", "T18/TxtPPN"};
        // The line editors: the sales and purchase orders' and invoices' boxes and the general journal's.
        for (const char *w : {"T01", "T03", "T06", "T18"})
            for (const char *box : {"txtQty", "txtHarga", "TxtDis"})
                expected << QString::fromLatin1(w) + u'/' + QLatin1String(box);
        expected << "T01/txtHarga2" << "T03/txtHarga2";
        expected << "T15/TxtJumlah" << "T10/TxtUangMuka" << "T09/TxtJumlah";
        if (ledger)
            expected << "T12/txtDebit" << "T12/txtKredit" << "T20/txtDebit" << "T21/txtDebit";
        else
            expected << "T20/TxtJumlah" << "T21/TxtJumlah";
        // The masters: balances, the credit limit, the product's prices, cost, quantity and factors.
        expected << "F01/txtSaldoAwal" << "F05/txtSaldoAwal" << "F05/txtCreditLimit" << "F06/txtSaldoAwal";
        expected << "F03/TxtHargaJual" << "F03/txtHargaBeli" << "F03/TxtHPPRata" << "F03/TxtQAwal"
                 << "F03/TxtPecahanJual" << "F03/TxtPecahanBeli";
        expected << "F10/TxtBasic" << "F10/txtOT" << "F10/TxtSite";
        for (const QString &k : std::as_const(expected))
            QVERIFY2(reached.contains(k), qPrintable(k + QStringLiteral(" not reached; reached: ") + reached.join(u' ')));
        // A fraction is refused by the boxes of whole numbers.
        if (answer == Answer::Fraction)
            for (const QString &k : wholeNumberBoxes())
                QVERIFY2(refused.contains(k), qPrintable(k + QStringLiteral(" took a fraction")));
    }

    // A figure beyond the largest pasted into a line editor's box and Add
    // pressed (its button clicked, or Enter on it after the box was left): the
    // leaving told it once, Add refuses it with one message of its own, and no
    // line is added.
    void tooLargeAtAdd_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        for (const char *window : {"T06", "T18", "T01", "T03"})
            for (const char *box : {"TxtDis", "txtHarga", "txtQty"})
                QTest::addRow("%s %s", window, box) << QString::fromLatin1(window) << QString::fromLatin1(box);
    }
    void tooLargeAtAdd()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        F::setState(QStringLiteral("EN"), true);
        LUMERAK_TEST_DB(t);
        F::books(t.db());
        t.db().exec(QStringLiteral("INSERT INTO TbSatuan (Satuan, Simbol, Dimensi, Label1, Label2, Label3) "
                                   "VALUES ('Piece', 'PCS', 0, '', '', '')"));
        t.db().exec(QStringLiteral("INSERT INTO Produk (KodeBrg, NamaBrg, Spesifikasi, SatuanBeli, HargaBeli, "
                                   "PecahanBeli, Satuan, Pecahan, SatuanJual, PecahanJual, HargaJual, Tipe) "
                                   "VALUES ('TB1', 'TYPED BOX', 'details', 'PCS', 50, 1, 'PCS', 1, 'PCS', 1, 80, 0)"));
        AppState::instance().SesiUbahHarga = true;
        AppState::instance().SesiUbahDiscount = true;
        PrompterScope p;
        Keyed k;
        QVERIFY(k.open(t, window, Stage::Entry));
        FrameIsiBarang *e = pricingEditor(k.w.get());
        QVERIFY(e);
        QLineEdit *typedBox = e->findChild<QLineEdit *>(box);
        QVERIFY(keyable(k.w.get(), typedBox));
        const int lines = qobject_cast<TradeDocumentScreen *>(k.w.get())->lines().lineCount();
        bool keptOut = false;
        type(typedBox, QString(10000, u'9'), &keptOut);
        QVERIFY(!keptOut);
        p->asked.clear();
        leave(k, typedBox, keptOut);
        QCOMPARE(texts(*p), QStringList{TooLargeMessage()});
        QCOMPARE(QApplication::focusWidget(), typedBox);

        for (const bool click : {true, false}) {
            p->asked.clear();
            if (click) {
                e->bttnAddLine()->click();
            } else {
                // Left for the button by Tab: told again as it is left; Enter then adds.
                e->bttnAddLine()->setFocus(Qt::TabFocusReason);
                QCOMPARE(texts(*p), QStringList{TooLargeMessage()});
                p->asked.clear();
                QTest::keyClick(e->bttnAddLine(), Qt::Key_Return);
            }
            QCOMPARE(texts(*p), QStringList{TooLargeMessage()});
            QCOMPARE(qobject_cast<TradeDocumentScreen *>(k.w.get())->lines().lineCount(), lines);
            QCOMPARE(QApplication::focusWidget(), typedBox);
        }
    }

    void cleanupTestCase()
    {
        std::set<QString> windows;
        for (const QString &pair : failedPairs())
            windows.insert(pair.section(u'/', 0, 0));
        qInfo("box-and-text pairs refused wrongly: %d in %d windows", int(failedPairs().size()), int(windows.size()));
        QVERIFY2(m_dialogs.isEmpty(), qPrintable(m_dialogs.join(u' ')));
    }

private:
    QStringList m_dialogs;
};

QTEST_MAIN(TestTypedBoxes)
#include "tst_typedboxes.moc"
