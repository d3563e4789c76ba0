// LUMERAK_BOTH_ENGINES
// LUMERAK_X_PLATFORM
// A walk over every box a user keys a code into: every window the program
// registers (a document or master with New, its search frame with Find, a
// report as it opens and with each kind of report), the line editor of
// every document that has one, the receipt dialogs and the sign-in panel. Each editable list and text box shown is keyed a known
// record's code in small letters ("c01": a customer, vendor, employee,
// department, cash/bank, cost item, category, product, unit and special
// price each hold the code C01, named ALFA) and left with Tab; a box is a
// code box by what that does (a statement bound with the typed code, a row
// of the box or the record's name shown), never by how the window built it.
// Every box found must be in the table below with its verdict: one that
// looks a code up must say how (the rule, or a rule of its own), and one
// that follows the rule must be seen looking it up. Each box that follows
// the rule is then keyed in a fresh window: c01, C01 and " c01 " take ALFA,
// the case twin tW1 typed exactly takes its own (TWIN DUA), and TW1, which
// only Tw1 and tW1 match in case, takes neither.
#include "core/AppState.h"
#include "core/Db.h"
#include "core/DocumentScreen.h"
#include "core/MasterScreen.h"
#include "core/ScreenRegistry.h"
#include "core/ScreenToolbar.h"
#include "ledger/ReportDialog.h"
#include "sales/Bayar.h"
#include "shell/MainWindow.h"
#include "shell/SignIn.h"
#include "tests/shell/ShellFixture.h"
#include "tests/cash/CashFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// The books: C01 ALFA and the case twins Tw1 TWIN SATU and tW1 TWIN DUA in
// every table of records a box may name; user ADMIN and the twins' users.
void books(Db &db)
{
    CashFixture::books(db);
    db.exec(QStringLiteral("UPDATE Customer SET NamaCus = 'ALFA' WHERE KodeCus = 'C01'"));
    const std::pair<const char *, const char *> records[] = {{"C01", "ALFA"}, {"Tw1", "TWIN SATU"}, {"tW1", "TWIN DUA"}};
    for (const auto &[c, n] : records) {
        const QString code = QString::fromLatin1(c), name = QString::fromLatin1(n);
        if (code != QLatin1String("C01"))
            db.exec(QStringLiteral("INSERT INTO Customer (KodeCus, NamaCus, Kota) VALUES (?, ?, 'Bandung')"), {code, name});
        db.exec(QStringLiteral("INSERT INTO Supplier (KodeSup, NamaSup, SaldoAwal, SaldoAkhir, KodeAcc) VALUES (?, ?, 0, 0, '2110')"),
                {code, name});
        db.exec(QStringLiteral("INSERT INTO Karyawan (Kode, Nama) VALUES (?, ?)"), {code, name});
        db.exec(QStringLiteral("INSERT INTO Departement (KodeDept, NamaDept) VALUES (?, ?)"), {code, name});
        CashFixture::bank(db, code, name, QStringLiteral("1110"), false, 0, QString());
        db.exec(QStringLiteral("INSERT INTO JenisBiaya (KodeJenisBiaya, JenisBiaya) VALUES (?, ?)"), {code, name});
        db.exec(QStringLiteral("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeJenisBiaya, KodeAcc) VALUES (?, ?, ?, '5110')"),
                {code, name, code});
        db.exec(QStringLiteral("INSERT INTO JenisProduk (KodeJenisProduk, JenisProduk) VALUES (?, ?)"), {code, name});
        db.exec(QStringLiteral("INSERT INTO JenisCustomer (KodeJenisCus, JenisCus) VALUES (?, ?)"), {code, name});
        db.exec(QStringLiteral("INSERT INTO TbSatuan (Satuan, Simbol, Dimensi) VALUES (?, ?, 0)"), {code, name.left(10)});
        db.exec(QStringLiteral("INSERT INTO SpecialPrice (Kode, Description, Type, Range, Nilai) VALUES (?, ?, 4, 1, 0)"),
                {code, name});
        db.exec(QStringLiteral("INSERT INTO Produk (KodeBrg, NamaBrg, Spesifikasi, JenisBrg, SatuanJual, HargaJual, PecahanJual, "
                               "SatuanBeli, HargaBeli, PecahanBeli, Satuan, Pecahan, Tipe, OnHand, QGudang) "
                               "VALUES (?, ?, '', ?, 'PCS', 1000, 1, 'PCS', 900, 1, 'PCS', 1, 1, 5, 5)"),
                {code, name, code});
    }
}

// The pause between two keys of a clerk typing.
constexpr int kKeyPauseMs = 5;

void press(QWidget *w, Qt::Key key)
{
    QTest::keyClick(w->window()->windowHandle(), key, Qt::NoModifier, kKeyPauseMs);
}

void type(QWidget *w, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(w->window()->windowHandle(), c.toLatin1(), Qt::NoModifier, kKeyPauseMs);
}

// A window closed as the user closes it: the box with the focus left first,
// while the window is whole.
struct CloseWindow {
    void operator()(QWidget *w) const
    {
        if (QWidget *f = QApplication::focusWidget(); f && w->isAncestorOf(f))
            f->clearFocus();
        w->hide();
        QCoreApplication::processEvents();
        delete w;
    }
};
using Window = std::unique_ptr<QWidget, CloseWindow>;

bool shownActive(QWidget *w)
{
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w, patienceMs());
}

// The kinds of report a report window offers: its options named opLap.
QStringList reportKinds(Db &db, const QString &key)
{
    QStringList out;
    std::unique_ptr<QWidget> w(ScreenRegistry::find(key)(ScreenContext{&db, Rights::all(), key, key}));
    if (qobject_cast<ReportDialog *>(w.get()))
        for (QRadioButton *o : w->findChildren<QRadioButton *>())
            if (o->objectName().startsWith(QLatin1String("opLap"), Qt::CaseInsensitive))
                out << o->objectName();
    out.sort();
    return out;
}

// A place a walk opens: a registered window (its menu key), a report window
// with a kind chosen ("L13 opLap3"), a document's line editor ("T01 line
// editor"), a receipt dialog ("Bayar", "Bayar2", "BayarDP") or the sign-in
// panel ("sign-in").
QStringList places(Db &db)
{
    QStringList out;
    for (const QString &key : ScreenRegistry::keys()) {
        out << key;
        for (const QString &kind : reportKinds(db, key))
            out << key + QLatin1Char(' ') + kind;
        out << key + QStringLiteral(" search");
    }
    for (const char *doc : {"T01", "T03", "T06", "T18", "T11"})
        out << QString::fromLatin1(doc) + QStringLiteral(" line editor");
    out << QStringLiteral("Bayar") << QStringLiteral("Bayar2") << QStringLiteral("BayarDP") << QStringLiteral("sign-in");
    return out;
}

// Opens the place shown and active, as the user has it before keying: a
// document with New, a master with New, the line editor on the grid's empty
// row. The widget returned is the window that holds the boxes.
Window open(Db &db, const QString &place)
{
    Window w;
    if (place == QLatin1String("sign-in")) {
        auto *main = new MainWindow(db);
        main->setEndProgram([] {});
        main->SetLogin(false);
        w.reset(main);
        return shownActive(w.get()) ? std::move(w) : nullptr;
    }
    if (place.startsWith(QLatin1String("Bayar"))) {
        const auto kind = place == QLatin1String("Bayar2")    ? ReceiptStore::Kind::Bayar2
                          : place == QLatin1String("BayarDP") ? ReceiptStore::Kind::BayarDP
                                                              : ReceiptStore::Kind::Bayar;
        w.reset(new Bayar(db, kind, QString(), QStringLiteral("C01"), QStringLiteral("ALFA"), Rights::all()));
        return shownActive(w.get()) ? std::move(w) : nullptr;
    }
    const QString key = place.section(QLatin1Char(' '), 0, 0);
    if (!ScreenRegistry::has(key))
        return nullptr;
    w.reset(ScreenRegistry::find(key)(ScreenContext{&db, Rights::all(), key, key}));
    if (!w || !shownActive(w.get()))
        return nullptr;
    const bool search = place.endsWith(QLatin1String(" search"));
    if (auto *doc = qobject_cast<DocumentScreen *>(w.get())) {
        doc->toolbar()->button(search ? ScreenToolbar::Find : ScreenToolbar::New)->click();
        QCoreApplication::processEvents();
    } else if (auto *master = qobject_cast<MasterScreen *>(w.get())) {
        if (search)
            master->Find();
        else
            master->New();
    }
    const QString kind = place.section(QLatin1Char(' '), 1, 1);
    if (kind.startsWith(QLatin1String("opLap"), Qt::CaseInsensitive)) {
        auto *option = w->findChild<QRadioButton *>(kind);
        if (!option)
            return nullptr;
        option->click();
    }
    if (place.endsWith(QLatin1String("line editor"))) {
        auto *grid = w->findChild<QTableView *>(QStringLiteral("OrderGrid"));
        if (!grid)
            return nullptr;
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 1, 0));
        press(grid, Qt::Key_Return);
        auto *editor = w->findChild<QFrame *>(QStringLiteral("FrameIsiBarang"));
        if (!editor || !editor->isVisible())
            return nullptr;
    }
    QCoreApplication::processEvents();
    return w;
}

// A box the user keys text into: an editable list or a text box, shown,
// enabled, not read-only; a list's or a number or date box's own line is
// theirs. In the line editor's place, only the editor's boxes.
QList<QWidget *> boxesOf(QWidget *w, const QString &place)
{
    QWidget *root = w;
    if (place.endsWith(QLatin1String("line editor")))
        root = w->findChild<QFrame *>(QStringLiteral("FrameIsiBarang"));
    if (place == QLatin1String("sign-in"))
        root = w->findChild<QWidget *>(QStringLiteral("loginBox"));
    // A window's search frame, when Find brings one up; the window's other
    // boxes are walked with New.
    if (place.endsWith(QLatin1String(" search"))) {
        root = nullptr;
        for (QFrame *f : w->findChildren<QFrame *>(QStringLiteral("frmCari")))
            if (f->isVisible())
                root = f;
    }
    QList<QWidget *> out;
    if (!root)
        return out;
    for (QWidget *c : root->findChildren<QWidget *>()) {
        if (!c->isVisible() || !c->isEnabled())
            continue;
        if (auto *combo = qobject_cast<QComboBox *>(c)) {
            if (combo->isEditable() && combo->lineEdit() && !combo->lineEdit()->isReadOnly())
                out << c;
        } else if (auto *e = qobject_cast<QLineEdit *>(c)) {
            if (e->isReadOnly() || e->echoMode() != QLineEdit::Normal || qobject_cast<QComboBox *>(e->parentWidget()) ||
                qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
                continue;
            out << c;
        }
    }
    return out;
}

// The name a box has in the table: its object's name, else its parent's
// with "/line"; a second box of the same name is told by "#2".
QString nameOf(QWidget *box, QMap<QString, int> &seen)
{
    QString name = box->objectName();
    if (name.isEmpty() && box->parentWidget())
        name = box->parentWidget()->objectName() + QStringLiteral("/line");
    const int n = ++seen[name];
    return n > 1 ? name + QStringLiteral("#") + QString::number(n) : name;
}

QString textOf(const QWidget *w)
{
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    return QString();
}

// What the window shows: the text of every box and label shown.
QString shown(QWidget *w)
{
    QStringList out;
    for (QWidget *c : w->findChildren<QWidget *>())
        if (c->isVisible() && (qobject_cast<QComboBox *>(c) || qobject_cast<QLabel *>(c) ||
                               (qobject_cast<QLineEdit *>(c) && !qobject_cast<QComboBox *>(c->parentWidget()))))
            out << textOf(c);
    return out.join(QLatin1Char('\n'));
}

// A dialog the box opens as it is left (a list of records, a master
// window) is closed at once; its title is kept. The place itself may be a
// modal dialog (the receipt dialogs): it is no dialog the box opened.
struct DialogCloser {
    QString opened;
    QTimer timer;
    explicit DialogCloser(QWidget *place)
    {
        timer.setInterval(50);
        QObject::connect(&timer, &QTimer::timeout, [this, place] {
            if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != place) {
                opened = modal->windowTitle().isEmpty() ? modal->objectName() : modal->windowTitle();
                modal->close();
            }
        });
        timer.start();
    }
};

// What leaving a box keyed with a code did.
struct Outcome {
    QString how;    // what told that the code was looked up; empty: nothing did
    QString before; // what the window showed before
    QString after;  // and after
};

bool bindsCode(const QVariantList &values, const QString &typed)
{
    const QString code = typed.trimmed();
    for (const QVariant &v : values)
        if (v.typeId() == QMetaType::QString && v.toString().contains(code, Qt::CaseInsensitive))
            return true;
    return false;
}

// Keys the code into the box, as the clerk does (the box's text chosen
// first), and leaves it with Tab.
Outcome keyAndLeave(Db &db, QWidget *w, QWidget *box, const QString &typed)
{
    Outcome out;
    QStringList bound;
    Db::StatementWatch earlier = db.setStatementWatch({});
    db.setStatementWatch([&](const QString &sql, const QVariantList &values) {
        if (earlier)
            earlier(sql, values);
        if (bindsCode(values, typed))
            bound << sql.simplified().left(100);
    });
    box->setFocus();
    QCoreApplication::processEvents();
    if (auto *c = qobject_cast<QComboBox *>(box))
        c->lineEdit()->selectAll();
    else
        static_cast<QLineEdit *>(box)->selectAll();
    out.before = shown(w);
    DialogCloser closer(w);
    type(box, typed);
    press(box, Qt::Key_Tab);
    QCoreApplication::processEvents();
    db.setStatementWatch(earlier);
    out.after = shown(w);
    const auto *combo = qobject_cast<QComboBox *>(box);
    if (!bound.isEmpty())
        out.how = QStringLiteral("bound: ") + bound.first();
    else if (combo && combo->view()->isVisible())
        out.how = QStringLiteral("its list opened");
    else if (!closer.opened.isEmpty())
        out.how = QStringLiteral("opened ") + closer.opened;
    else if (out.after.count(QStringLiteral("ALFA")) > out.before.count(QStringLiteral("ALFA")))
        out.how = QStringLiteral("the record shown");
    if (combo && combo->view()->isVisible())
        press(box, Qt::Key_Escape);
    return out;
}

// The boxes of a place, by their names in the table.
QStringList boxNames(Db &db, const QString &place)
{
    QStringList out;
    Window w = open(db, place);
    if (!w)
        return out;
    QMap<QString, int> seen;
    for (QWidget *box : boxesOf(w.get(), place))
        out << nameOf(box, seen);
    return out;
}

// The box of that name in the place freshly opened.
QWidget *boxNamed(QWidget *w, const QString &place, const QString &name)
{
    QMap<QString, int> seen;
    for (QWidget *box : boxesOf(w, place))
        if (nameOf(box, seen) == name)
            return box;
    return nullptr;
}

enum class Verdict {
    Rule,     // a record's code by the look-up rule
    RuleCaps, // the rule over the capitals the window forces as it is typed (tW1 is TW1)
    NotACode, // a name, an amount, a date, a note: no record looked up
    OwnKey,   // the new record's own code or number, checked free as typed
    Digits,   // an account number or a month: digits, no case to tell
    Capitals, // a document's number the window turns to capitals before looking it up
    OwnRule,  // a rule of the Parts' own (the note says which)
    Search,   // a search's criterion or value: rows containing it in any case (Db::likeAnyCase)
};

struct TableRow {
    const char *place, *box;
    Verdict verdict;
    const char *note;
};

#include "tests/shell/BoxWalkTable.h"

} // namespace

class TestBoxWalk : public QObject {
    Q_OBJECT
private slots:
    // Every box of every place, keyed c01 and left: in the table, and its
    // verdict agreeing with what leaving it did.
    void everyBoxHasItsVerdict()
    {
        LUMERAK_TEST_DB(t);
        CashFixture::setState();
        Db &db = t.db();
        books(db);
        PrompterScope prompts;
        QMap<QString, const TableRow *> table;
        for (const TableRow &r : kTable)
            table.insert(QString::fromLatin1(r.place) + QLatin1Char('\t') + QString::fromLatin1(r.box), &r);
        QStringList found, missing, wrong;
        int boxes = 0;
        for (const QString &place : places(db)) {
            const QStringList names = boxNames(db, place);
            for (const QString &name : names) {
                Window w = open(db, place);
                QVERIFY2(w, qPrintable(place));
                QWidget *box = boxNamed(w.get(), place, name);
                QVERIFY2(box, qPrintable(place + QLatin1Char('/') + name));
                ++boxes;
                const Outcome o = keyAndLeave(db, w.get(), box, QStringLiteral("c01"));
                const QString key = place + QLatin1Char('\t') + name;
                found << key + QLatin1Char('\t') + (o.how.isEmpty() ? QStringLiteral("-") : o.how);
                const TableRow *row = table.value(key);
                if (!row) {
                    missing << key + QStringLiteral(" (") + (o.how.isEmpty() ? QStringLiteral("nothing looked up") : o.how) +
                                   QLatin1Char(')');
                    continue;
                }
                if (row->verdict == Verdict::NotACode && !o.how.isEmpty())
                    wrong << key + QStringLiteral(": said not a code, but ") + o.how;
                if ((row->verdict == Verdict::Rule || row->verdict == Verdict::RuleCaps) && o.how.isEmpty() &&
                    QString::fromLatin1(row->note).isEmpty())
                    wrong << key + QStringLiteral(": said to follow the rule, but nothing was looked up");
            }
        }
        // The boxes found and what told a look-up, for a new window's rows.
        if (qEnvironmentVariableIsSet("LUMERAK_BOXWALK_LIST")) {
            QFile out(qEnvironmentVariable("LUMERAK_BOXWALK_LIST"));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(found.join(QLatin1Char('\n')).toUtf8());
        }
        QVERIFY(boxes > 200);
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("boxes not in the table: ") + missing.join(QStringLiteral("; "))));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    // Each box that follows the rule, keyed in a fresh window and left with
    // Tab: the record of the code typed in any case, blanks around aside;
    // the twin typed exactly is its own; twins matching only in case, none.
    void ruleBoxesTakeTheRecord_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name"); // the record's name shown; empty: neither twin's
        const struct {
            const char *row, *typed, *name;
        } cases[] = {{"c01", "c01", "ALFA"},
                     {"C01", "C01", "ALFA"},
                     {"blanks around", "  c01 ", "ALFA"},
                     {"a twin exactly", "tW1", "TWIN DUA"},
                     {"twins only in case", "TW1", ""}};
        for (const TableRow &r : kTable) {
            if ((r.verdict != Verdict::Rule && r.verdict != Verdict::RuleCaps) || !QString::fromLatin1(r.note).isEmpty())
                continue;
            // Capitals forced, the twin typed exactly is both twins' code in any case.
            const bool caps = r.verdict == Verdict::RuleCaps;
            for (const auto &c : cases)
                QTest::addRow("%s %s, %s", r.place, r.box, c.row)
                    << QString::fromLatin1(r.place) << QString::fromLatin1(r.box) << QString::fromLatin1(c.typed)
                    << (caps && QLatin1String(c.typed) == QLatin1String("tW1") ? QString() : QString::fromLatin1(c.name));
        }
    }
    void ruleBoxesTakeTheRecord()
    {
        QFETCH(QString, place);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, name);
        LUMERAK_TEST_DB(t);
        CashFixture::setState();
        Db &db = t.db();
        books(db);
        PrompterScope prompts;
        Window w = open(db, place);
        QVERIFY(w);
        QWidget *b = boxNamed(w.get(), place, box);
        QVERIFY(b);
        const Outcome o = keyAndLeave(db, w.get(), b, typed);
        const auto more = [&o](const QString &n) { return o.after.count(n) > o.before.count(n); };
        const QString seen = o.after.simplified().left(400);
        if (name.isEmpty()) {
            QVERIFY2(!more(QStringLiteral("TWIN SATU")) && !more(QStringLiteral("TWIN DUA")), qPrintable(seen));
        } else {
            QVERIFY2(more(name), qPrintable(seen));
            for (const QString &other : {QStringLiteral("ALFA"), QStringLiteral("TWIN SATU"), QStringLiteral("TWIN DUA")})
                if (other != name)
                    QVERIFY2(!more(other), qPrintable(seen));
        }
    }

    // The sign-in panel's user box, by the rule at OK: users C01, and the
    // twins Tw1 and tW1 with passwords of their own.
    void signInUserByTheRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("user"); // empty: refused
        QTest::newRow("c01") << "c01" << "satu" << "C01";
        QTest::newRow("C01") << "C01" << "satu" << "C01";
        QTest::newRow("blanks around") << "  c01 " << "satu" << "C01";
        QTest::newRow("a twin exactly") << "tW1" << "tiga" << "tW1";
        QTest::newRow("the other twin exactly") << "Tw1" << "dua" << "Tw1";
        QTest::newRow("twins only in case") << "TW1" << "dua" << "";
    }
    void signInUserByTheRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, password);
        QFETCH(QString, user);
        LUMERAK_TEST_DB(t);
        resetState(t.db());
        addUser(t.db(), QStringLiteral("C01"), QStringLiteral("11"), QStringLiteral("satu"), QStringLiteral("01"));
        addUser(t.db(), QStringLiteral("Tw1"), QStringLiteral("12"), QStringLiteral("dua"), QStringLiteral("01"));
        addUser(t.db(), QStringLiteral("tW1"), QStringLiteral("13"), QStringLiteral("tiga"), QStringLiteral("01"));
        PrompterScope prompts;
        SignIn signIn(t.db());
        const SignIn::Outcome outcome = signIn.press(typed, password, QStringLiteral("01"));
        if (user.isEmpty()) {
            QVERIFY(outcome != SignIn::SignedIn);
        } else {
            QCOMPARE(outcome, SignIn::SignedIn);
            QCOMPARE(AppState::instance().SesiUserID, user);
        }
    }
};

QTEST_MAIN(TestBoxWalk)
#include "tst_boxwalk.moc"
