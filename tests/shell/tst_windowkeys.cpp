// LUMERAK_X_PLATFORM
// The keys of every registered window, pressed as a user does (Alt + the
// underlined letter on the widget that has the focus): the Exit key closes the
// window as its Exit button does, in browse state and after a Save, and never
// types into a box; the New key starts a new record after a Save. A record
// that holds something keyed (a product's photo chosen or taken too) stays as
// typed at the Exit key. A dialog, a
// question or a look-up list a window opens keeps its keys: the window's Exit
// and Save pressed from inside them never reach the window behind. Each
// underlined letter of the main window's menu bar opens its menu, also right
// after a child window was closed by its key.
#include "cash/CashBankPicker.h"
#include "cash/OtherVoucherScreen.h"
#include "core/AppState.h"
#include "core/Prompter.h"
#include "core/ChildForms.h"
#include "core/DocumentScreen.h"
#include "core/MasterScreen.h"
#include "core/ScreenRegistry.h"
#include "core/ScreenToolbar.h"
#include "ledger/JurnalUmum.h"
#include "masterdata/ProdukStore.h"
#include "masterdata/fProduk.h"
#include "masterdata/frmCamera.h"
#include "sales/Bayar.h"
#include "sales/Billing.h"
#include "sales/SalesOrder.h"
#include "shell/MainMenu.h"
#include "shell/MainWindow.h"
#include "shell/MenuDispatcher.h"
#include "shell/WindowKeys.h"
#include "tests/cash/CashFixture.h"
#include "tests/masterdata/StandInCamera.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// The main window as the program has it: a menu bar whose menus take Alt
// keys too, the child windows' area and the keys' precedence.
struct Desk {
    QMainWindow main;
    QMdiArea *area;
    std::unique_ptr<WindowKeys> keys;
    Desk()
    {
        main.menuBar()->addMenu(QStringLiteral("&File"));
        main.menuBar()->addMenu(QStringLiteral("&Sales"));
        main.menuBar()->addMenu(QStringLiteral("&Cash/Bank"));
        area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.resize(1366, 768);
        keys = std::make_unique<WindowKeys>(area);
        main.show();
        setChildFormArea(area);
        QApplication::setActiveWindow(&main);
    }
    ~Desk() { setChildFormArea(nullptr); }
};

void settle()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // a closed window goes
    }
}

void grantEverything(Db &db)
{
    QStringList keys = ScreenRegistry::keys();
    keys << QStringLiteral("S01") << QStringLiteral("F05") << QStringLiteral("F01");
    keys.removeDuplicates();
    db.exec(QStringLiteral("DELETE FROM SecurityUser WHERE UserID = '01'"));
    for (const QString &key : keys)
        db.exec(QStringLiteral("INSERT INTO SecurityUser (UserID, MenuID, View, \"Add\", Edit, Hapus, Print) "
                               "VALUES ('01', ?, ?, ?, ?, ?, ?)"),
                {key, true, true, true, true, true});
}

QMdiSubWindow *open(MenuDispatcher &menu, QMdiArea *area, const QString &key)
{
    const bool viaMenu = MenuDispatcher::find(key) != nullptr;
    if (!(viaMenu ? menu.OpenMenu(key) : menu.OpenDirect(key)))
        return nullptr;
    settle();
    return area->activeSubWindow();
}

// The screen inside a child window (under its title band in a scroll area).
QWidget *formOf(QMdiSubWindow *sub)
{
    for (auto *m : sub->findChildren<MasterScreen *>())
        return m;
    for (auto *d : sub->findChildren<DocumentScreen *>())
        return d;
    return sub->widget();
}

// Alt + key on the widget that has the focus, as the keyboard delivers it
// (to the active window when nothing has the focus).
void pressAlt(QWidget *fallback, Qt::Key key)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow() ? QApplication::activeWindow() : fallback;
    QTest::keyClick(target, key, Qt::AltModifier);
    settle();
}

// Every box's text, to see that no key was typed into one.
QStringList boxTexts(QWidget *form)
{
    QStringList out;
    for (auto *e : form->findChildren<QLineEdit *>())
        out << e->objectName() + QLatin1Char('=') + e->text();
    return out;
}

bool keying(QWidget *form)
{
    if (auto *m = qobject_cast<MasterScreen *>(form))
        return m->ModeForm() != MasterScreen::Browse;
    if (auto *d = qobject_cast<DocumentScreen *>(form))
        return d->mode() != DocumentScreen::Browse;
    return false;
}

bool hasNew(QWidget *form)
{
    ScreenToolbar *bar = nullptr;
    if (auto *m = qobject_cast<MasterScreen *>(form))
        bar = m->toolbar();
    else if (auto *d = qobject_cast<DocumentScreen *>(form))
        bar = d->toolbar();
    return bar && bar->button(ScreenToolbar::New)->isVisible() && bar->button(ScreenToolbar::New)->isEnabled() &&
           bar->button(ScreenToolbar::New)->text() == QLatin1String("&New");
}

// A record keyed with the least a master window takes: a code where none
// is proposed, "1" in every empty box of the record, the first entry of
// every list left empty.
void fillMaster(MasterScreen *m, const QString &key)
{
    QWidget *last = nullptr;
    if (m->codeField() && m->codeField()->text().trimmed().isEmpty())
        m->codeField()->setText(key == QLatin1String("F06") ? QStringLiteral("201") : QStringLiteral("Z1"));
    for (QLineEdit *e : m->findChildren<QLineEdit *>()) {
        if (e == m->codeField() || !e->isVisibleTo(m) || !e->isEnabled() || e->isReadOnly() ||
            !e->text().trimmed().isEmpty() || qobject_cast<QComboBox *>(e->parentWidget()) ||
            (m->frmCari() && m->frmCari()->isAncestorOf(e)))
            continue;
        e->setText(QStringLiteral("1"));
        last = e;
    }
    for (QComboBox *c : m->findChildren<QComboBox *>()) {
        if (!c->isVisibleTo(m) || !c->isEnabled() || c->count() == 0 || c->currentIndex() >= 0 ||
            (m->frmCari() && m->frmCari()->isAncestorOf(c)))
            continue;
        c->setCurrentIndex(0);
        emit c->activated(0);
    }
    // The user saves from the record's boxes, not from the code box.
    if (last)
        last->setFocus();
}

// An other receipt or payment: one line of 25 on account 5110, paid in cash from 101.
void fillVoucher(OtherVoucherScreen *w)
{
    w->openLine(w->OrderGrid()->rowCount() - 1);
    w->txtKodeAcc()->setText(QStringLiteral("5110"));
    w->codeLookUp();
    w->txtDebit()->setText(QStringLiteral("25"));
    emit w->txtDebit()->editingFinished();
    w->bttnAddLine()->click();
    w->TxtCaraBayar()->setEditText(QStringLiteral("CASH"));
    w->paymentMethodStep();
    w->TxtRekening()->lineEdit()->setText(QStringLiteral("101"));
    w->TxtNamaPenerima()->setText(QStringLiteral("ANI"));
    w->TxtMemo()->setText(QStringLiteral("keys"));
    w->TxtMemo()->setFocus();
}

// The windows whose Save the walk must see done (the others save where the
// least record above is enough; the other document windows are not saved:
// their lines need a window's own keying, and T20/T21 take the shared path).
const QStringList &mustSave()
{
    static const QStringList keys{"F01", "F02", "F06", "F10", "T20", "T21"};
    return keys;
}

// Opens the window, keys the least record and saves it with the Save key.
// True when the window saved (and says so).
bool saveIn(QWidget *form, const QString &key, Desk &desk)
{
    if (!hasNew(form))
        return false;
    pressAlt(&desk.main, Qt::Key_N);
    if (!keying(form))
        return false;
    if (auto *m = qobject_cast<MasterScreen *>(form))
        fillMaster(m, key);
    else if (auto *v = qobject_cast<OtherVoucherScreen *>(form))
        fillVoucher(v);
    else {
        pressAlt(&desk.main, Qt::Key_C); // Cancel: not saved here (see mustSave)
        return false;
    }
    if (QApplication::focusWidget() == nullptr)
        form->setFocus();
    pressAlt(&desk.main, Qt::Key_S);
    if (auto *m = qobject_cast<MasterScreen *>(form)) {
        // Saved: browse state, or a new record again with an empty form.
        const bool saved = m->ModeForm() == MasterScreen::Browse ||
                           (m->codeField() && m->codeField()->text().trimmed().isEmpty());
        if (!saved)
            pressAlt(&desk.main, Qt::Key_C);
        return saved;
    }
    const bool saved = !keying(form);
    if (!saved)
        pressAlt(&desk.main, Qt::Key_C);
    return saved;
}

// Text typed into a box key by key, as the keyboard does.
void typeInto(QWidget *box, const QString &text)
{
    box->setFocus();
    QTest::keyClicks(box, text);
    settle();
}

// Lines of the window's line grid (0 for a master window).
int lineCount(QWidget *form)
{
    auto *d = qobject_cast<DocumentScreen *>(form);
    return d ? d->lineGrid()->rowCount() : 0;
}

QString firstLine(QWidget *form)
{
    auto *d = qobject_cast<DocumentScreen *>(form);
    if (!d || d->lineGrid()->rowCount() == 0 || !d->lineGrid()->item(0, 0))
        return QString();
    return d->lineGrid()->item(0, 0)->text();
}

// Something keyed into the new record: a department's code and name; the
// general journal's memo and one line; an other payment's line, account and memo.
void keySomething(QWidget *form)
{
    if (auto *m = qobject_cast<MasterScreen *>(form)) {
        if (m->codeField()->text().trimmed().isEmpty())
            typeInto(m->codeField(), QStringLiteral("Z1"));
        for (QLineEdit *e : m->findChildren<QLineEdit *>())
            if (e != m->codeField() && e->isVisible() && e->isEnabled() && !e->isReadOnly() &&
                e->text().isEmpty() && !qobject_cast<QComboBox *>(e->parentWidget()) &&
                !(m->frmCari() && m->frmCari()->isAncestorOf(e))) {
                typeInto(e, QStringLiteral("KEUANGAN"));
                break;
            }
    } else if (auto *j = qobject_cast<JurnalUmum *>(form)) {
        j->openEditor(0);
        typeInto(j->txtKodeAcc(), QStringLiteral("5110"));
        j->accountLookUp();
        j->txtDebit()->clear();
        typeInto(j->txtDebit(), QStringLiteral("25"));
        j->bttnAddLine()->click();
        settle();
        typeInto(j->TxtMemo(), QStringLiteral("keyed"));
    } else if (auto *v = qobject_cast<OtherVoucherScreen *>(form)) {
        fillVoucher(v);
        typeInto(v->TxtMemo(), QStringLiteral(" more"));
    }
}

// Runs step from inside the exec() of the next modal window (a dialog or a
// question) other than `notThis`, once it is shown. The watch ends with it
// (the caller deletes a watch that saw no modal window).
QPointer<QTimer> insideNextModal(const std::function<void(QWidget *)> &step, QWidget *notThis = nullptr)
{
    auto *poll = new QTimer;
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, step, notThis] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == notThis || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        if (QApplication::activeWindow() != modal)
            QApplication::setActiveWindow(modal);
        step(modal);
    });
    poll->start();
    return poll;
}

// The books and rights every test of the keys starts from.
void keysBooks(Db &db)
{
    CashFixture::setState();
    CashFixture::books(db);
    CashFixture::costItems(db);
    grantEverything(db);
}

} // namespace

class TestWindowKeys : public QObject {
    Q_OBJECT
private slots:
    void everyWindowAnswersItsKeys_data()
    {
        QTest::addColumn<QString>("key");
        for (const QString &key : ScreenRegistry::keys())
            QTest::addRow("%s", qPrintable(key)) << key;
    }
    void everyWindowAnswersItsKeys()
    {
        QFETCH(QString, key);
        LUMERAK_TEST_DB(t);
        CashFixture::setState();
        CashFixture::books(t.db());
        CashFixture::costItems(t.db());
        grantEverything(t.db());
        PrompterScope prompts;
        Desk desk;
        MenuDispatcher menu(t.db(), desk.area);

        // The Exit key, after a Save where the window can save.
        QPointer<QMdiSubWindow> sub = open(menu, desk.area, key);
        QVERIFY2(sub, qPrintable(key));
        if (!sub->isVisible())
            QSKIP("the window does not open on these books");
        QWidget *form = formOf(sub);
        const bool saved = saveIn(form, key, desk);
        if (mustSave().contains(key))
            QVERIFY2(saved, qPrintable(key + QStringLiteral(" did not save: ") + prompts->lastText()));
        if (keying(form) && !saved)
            QSKIP("the window stays in entry");
        bool exitKey = false; // a window without an Exit command (the data source's) has no key to press
        for (QAbstractButton *b : sub->findChildren<QAbstractButton *>())
            exitKey = exitKey || QKeySequence::mnemonic(b->text()) == QKeySequence(Qt::ALT | Qt::Key_X);
        const QStringList before = boxTexts(form);
        if (exitKey)
            pressAlt(&desk.main, Qt::Key_X);
        else
            sub->close();
        settle();
        if (sub) {
            const QStringList after = boxTexts(form);
            QCOMPARE(after, before); // nothing typed into a box
        }
        QVERIFY2(!sub || !sub->isVisible(), qPrintable(key + (saved ? QStringLiteral(" after a Save") : QString())));

        // The New key after a Save.
        sub = open(menu, desk.area, key);
        QVERIFY(sub);
        form = formOf(sub);
        if (!hasNew(form))
            return; // a window without New
        if (!saveIn(form, key, desk) && keying(form))
            QSKIP("the window stays in entry");
        if (!keying(form))
            pressAlt(&desk.main, Qt::Key_N);
        QVERIFY2(keying(form), qPrintable(key + QStringLiteral(": the New key after a Save")));
        sub->close();
        settle();
    }

    // A record with something keyed (a master, a document with lines, a
    // voucher) stays as typed at the Exit key; one with nothing keyed since New
    // closes at once.
    void keyedRecordStaysAtExitKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("keyed");
        for (const char *key : {"F07", "T12", "T21"}) {
            QTest::addRow("%s keyed", key) << QString::fromLatin1(key) << true;
            QTest::addRow("%s nothing keyed", key) << QString::fromLatin1(key) << false;
        }
    }
    void keyedRecordStaysAtExitKey()
    {
        QFETCH(QString, key);
        QFETCH(bool, keyed);
        LUMERAK_TEST_DB(t);
        keysBooks(t.db());
        PrompterScope prompts;
        Desk desk;
        MenuDispatcher menu(t.db(), desk.area);
        QPointer<QMdiSubWindow> sub = open(menu, desk.area, key);
        QVERIFY(sub && sub->isVisible());
        QWidget *form = formOf(sub);
        pressAlt(&desk.main, Qt::Key_N);
        QVERIFY(keying(form));
        if (!keyed) {
            pressAlt(&desk.main, Qt::Key_X);
            QVERIFY2(!sub || !sub->isVisible(), "a new record with nothing keyed closes at once");
            return;
        }
        keySomething(form);
        const QStringList typed = boxTexts(form);
        const int lines = lineCount(form);
        const QString line = firstLine(form);
        const qsizetype asked = prompts->asked.size();
        QVERIFY2(typed.join(QLatin1Char('|')).contains(QRegularExpression(QStringLiteral("KEUANGAN|keyed| more"))),
                 qPrintable(typed.join(QLatin1Char('|'))));
        if (qobject_cast<DocumentScreen *>(form))
            QVERIFY2(!line.trimmed().isEmpty(), "no line was added");

        pressAlt(&desk.main, Qt::Key_X);
        QVERIFY2(sub && sub->isVisible(), "the Exit key dropped a keyed record");
        QVERIFY(keying(form));
        QCOMPARE(boxTexts(form), typed);
        QCOMPARE(lineCount(form), lines);
        QCOMPARE(firstLine(form), line);
        QCOMPARE(prompts->asked.size(), asked);

        // Cancel ends the entry; the key then closes the window.
        pressAlt(&desk.main, Qt::Key_C);
        QVERIFY(!keying(form));
        pressAlt(&desk.main, Qt::Key_X);
        QVERIFY(!sub || !sub->isVisible());
    }

    // The product window in Edit: a photo chosen from a file (waiting for OK,
    // or shown with it) or taken with the camera is part of the record as a
    // typed box is: the Exit key leaves the window as it is, and the Save key
    // stores the photo. A file chosen and dropped with the panel's Cancel
    // leaves nothing keyed: the key closes the window.
    void photoIsKeyedAtExitKey_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("keyed");
        QTest::newRow("a file chosen") << "file" << true;
        QTest::newRow("a file chosen and shown with OK") << "file OK" << true;
        QTest::newRow("a camera capture") << "camera" << true;
        QTest::newRow("a file chosen, then the panel's Cancel") << "file Cancel" << false;
    }
    void photoIsKeyedAtExitKey()
    {
        QFETCH(QString, source);
        QFETCH(bool, keyed);
        LUMERAK_TEST_DB(t);
        keysBooks(t.db());
        AppState::instance().AkuntansiAktif = 0;
        t.db().exec(QStringLiteral("INSERT INTO Produk (KodeBrg, NamaBrg, Tipe, Satuan, SatuanJual, PecahanJual, "
                                   "SatuanBeli, PecahanBeli) VALUES ('P1', 'PHOTO', 1, 'PCS', 'PCS', 1, 'PCS', 1)"));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString chosen = dir.filePath(QStringLiteral("chosen.png"));
        QImage green(8, 6, QImage::Format_RGB32);
        green.fill(Qt::green);
        QVERIFY(green.save(chosen, "PNG"));
        frmCamera::setCaptureFolder(dir.path());
        frmCamera::setSourceFactory([] { return new StandInCamera; });
        const auto restoreCamera = qScopeGuard([] {
            frmCamera::setSourceFactory({});
            frmCamera::setCaptureFolder(QString());
        });
        PrompterScope prompts;
        Desk desk;
        MenuDispatcher menu(t.db(), desk.area);
        QPointer<QMdiSubWindow> sub = open(menu, desk.area, QStringLiteral("F03"));
        QVERIFY(sub && sub->isVisible());
        auto *product = qobject_cast<fProduk *>(formOf(sub));
        QVERIFY(product);
        product->setPictureChooser([chosen](QWidget *) { return chosen; });
        typeInto(product->txtKode(), QStringLiteral("P1"));
        QTest::keyClick(product->txtKode(), Qt::Key_Return);
        settle();
        QCOMPARE(product->txtNama()->text(), QStringLiteral("PHOTO"));
        pressAlt(&desk.main, Qt::Key_E);
        QCOMPARE(product->ModeForm(), MasterScreen::Editing);
        const QStringList typed = boxTexts(product);

        // Slot 2 chosen by its key; the photo from the panel.
        pressAlt(&desk.main, Qt::Key_2);
        QCOMPARE(product->IndexFoto(), 1);
        QVERIFY(product->FrmFoto()->isVisible());
        auto panel = [product](int i) { return product->findChild<QToolButton *>(QStringLiteral("cmdImg%1").arg(i)); };
        QByteArray photo;
        if (source == QLatin1String("camera")) {
            panel(0)->click();
            frmCamera *camera = product->cameraWindow();
            QVERIFY(camera);
            camera->cmdLoadPic();
            QFile capture(camera->lastCapture());
            QVERIFY(capture.open(QIODevice::ReadOnly));
            photo = capture.readAll();
            camera->cmdClose();
            settle();
            // Back in the product window.
            QApplication::setActiveWindow(&desk.main);
            desk.area->setActiveSubWindow(sub);
            product->txtNama()->setFocus();
            settle();
        } else {
            panel(1)->click();
            QFile file(chosen);
            QVERIFY(file.open(QIODevice::ReadOnly));
            photo = file.readAll();
            if (source == QLatin1String("file OK"))
                panel(2)->click();
            else if (source == QLatin1String("file Cancel"))
                panel(3)->click();
        }
        settle();
        QVERIFY(!photo.isEmpty());
        const qsizetype asked = prompts->asked.size();

        pressAlt(&desk.main, Qt::Key_X);
        if (!keyed) {
            QVERIFY2(!sub || !sub->isVisible(), "nothing was keyed, yet the window stayed");
            QVERIFY(ProdukStore(t.db()).photos(QStringLiteral("P1"))[1].isEmpty());
            return;
        }
        QVERIFY2(sub && sub->isVisible(), "the Exit key dropped a photo chosen for the record");
        QCOMPARE(product->ModeForm(), MasterScreen::Editing);
        QCOMPARE(boxTexts(product), typed);
        QCOMPARE(prompts->asked.size(), asked);

        // Save stores the photo; the key then closes the window.
        product->txtNama()->setFocus();
        pressAlt(&desk.main, Qt::Key_S);
        QCOMPARE(product->ModeForm(), MasterScreen::Browse);
        QCOMPARE(ProdukStore(t.db()).photos(QStringLiteral("P1"))[1], photo);
        pressAlt(&desk.main, Qt::Key_X);
        QVERIFY(!sub || !sub->isVisible());
    }

    // The receipt dialog Paid opens from the sales invoice and from the sales
    // order, and a question it asks, with the window's Exit and Save keys
    // pressed from inside their exec(): each keeps its keys (its own command
    // with the letter, else nothing) and the window behind stays as it was.
    void dialogKeepsItsKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("letter");
        for (const char *key : {"T03", "T01"}) {
            QTest::addRow("%s Exit", key) << QString::fromLatin1(key) << int(Qt::Key_X);
            QTest::addRow("%s Save", key) << QString::fromLatin1(key) << int(Qt::Key_S);
        }
    }
    void dialogKeepsItsKeys()
    {
        QFETCH(QString, key);
        QFETCH(int, letter);
        LUMERAK_TEST_DB(t);
        keysBooks(t.db());
        storeOpenDocuments(t.db(), CashFixture::day());
        PrompterScope prompts;
        Desk desk;
        MenuDispatcher menu(t.db(), desk.area);
        QPointer<QMdiSubWindow> sub = open(menu, desk.area, key);
        QVERIFY(sub && sub->isVisible());
        auto *doc = qobject_cast<SalesDocumentScreen *>(formOf(sub));
        QVERIFY(doc);
        QLineEdit *number = qobject_cast<Billing *>(doc) ? static_cast<Billing *>(doc)->TxtNoInvoice()
                                                          : static_cast<SalesOrder *>(doc)->TxtNoSalesOrder();
        number->setText(key == QLatin1String("T03") ? QStringLiteral("I9") : QStringLiteral("S9"));
        settle();
        QVERIFY2(doc->bttnBayar()->isVisible() && doc->bttnBayar()->isEnabled(), "Paid is not offered");
        const QStringList shown = boxTexts(doc);

        RealQuestions questions;
        bool inDialog = false, inQuestion = false;
        QPointer<QTimer> watch = insideNextModal([&](QWidget *modal) {
            const QPointer<QWidget> guard(modal);
            const auto closed = qScopeGuard([guard] {
                if (guard && guard->isVisible())
                    static_cast<QDialog *>(guard.data())->reject();
            });
            auto *dialog = qobject_cast<Bayar *>(modal);
            QVERIFY2(dialog, qPrintable(modal->metaObject()->className()));
            inDialog = true;
            QLineEdit *box = dialog->TxtNamaPenerima();
            box->setFocus();
            const QString named = box->text();
            if (letter == Qt::Key_S) {
                // The dialog's own Save, refused for an empty amount with a question.
                dialog->txtDibayar()->clear();
                QPointer<QTimer> questionWatch = insideNextModal(
                    [&](QWidget *question) {
                        const QPointer<QWidget> q(question);
                        const auto answered = qScopeGuard([q] {
                            if (q && q->isVisible())
                                static_cast<QDialog *>(q.data())->reject();
                        });
                        QVERIFY(qobject_cast<QMessageBox *>(question));
                        inQuestion = true;
                        QWidget *at = question->focusWidget() ? question->focusWidget() : question;
                        for (Qt::Key k : {Qt::Key_X, Qt::Key_S}) {
                            QTest::keyClick(at, k, Qt::AltModifier);
                            QVERIFY(q && q->isVisible());
                            QVERIFY(dialog->isVisible());
                            QVERIFY(sub && sub->isVisible());
                        }
                    },
                    dialog);
                QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
                const auto watchEnds = qScopeGuard([questionWatch] { delete questionWatch.data(); });
                LUMERAK_TRY_VERIFY(inQuestion); // the dialog's command is clicked as a shortcut clicks it
                settle();
                QApplication::setActiveWindow(dialog); // back from the question
                box->setFocus();
                QVERIFY(!dialog->saved());
                QVERIFY(dialog->isVisible());
                QVERIFY(sub && sub->isVisible());
            }
            // The Exit key: the dialog's own Exit; the window behind stays.
            QTest::keyClick(box, Qt::Key_X, Qt::AltModifier);
            LUMERAK_TRY_VERIFY(!dialog->isVisible());
            QCOMPARE(box->text(), named); // no letter typed into the dialog's box
            QVERIFY(sub && sub->isVisible());
        });
        doc->bttnBayar()->click();
        settle();
        delete watch.data();
        QVERIFY(inDialog);
        QVERIFY2(sub && sub->isVisible(), "the window behind the dialog was closed");
        QVERIFY(!keying(doc));
        QCOMPARE(boxTexts(doc), shown);
    }

    // A look-up list open over a record being keyed: the window's Save and
    // Exit keys pressed in the list neither save nor close the window.
    void listKeepsItsKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("opens"); // the key that opens the list
        QTest::newRow("general journal, proof type") << QStringLiteral("T12") << int(Qt::Key_F4);
        QTest::newRow("sales invoice, customer") << QStringLiteral("T03") << int(Qt::Key_F2);
    }
    void listKeepsItsKeys()
    {
        QFETCH(QString, key);
        QFETCH(int, opens);
        LUMERAK_TEST_DB(t);
        keysBooks(t.db());
        PrompterScope prompts;
        Desk desk;
        MenuDispatcher menu(t.db(), desk.area);
        QPointer<QMdiSubWindow> sub = open(menu, desk.area, key);
        QVERIFY(sub && sub->isVisible());
        QWidget *form = formOf(sub);
        pressAlt(&desk.main, Qt::Key_N);
        QVERIFY(keying(form));
        QComboBox *list = nullptr;
        if (auto *j = qobject_cast<JurnalUmum *>(form)) {
            keySomething(form);
            list = j->TxtTipeNoBukti();
        } else {
            auto *b = qobject_cast<Billing *>(form);
            QVERIFY(b);
            typeInto(b->TxtKet(), QStringLiteral("keyed"));
            list = b->txtKodeCus();
        }
        const qsizetype asked = prompts->asked.size();
        list->setFocus();
        QTest::keyClick(list, Qt::Key(opens));
        settle();
        QVERIFY(QApplication::activePopupWidget());
        for (Qt::Key k : {Qt::Key_S, Qt::Key_X}) {
            QTest::keyClick(list->view(), k, Qt::AltModifier);
            settle();
            QVERIFY2(sub && sub->isVisible(), "the window was closed under its list");
            QVERIFY2(keying(form), "the window was saved under its list");
            QCOMPARE(prompts->asked.size(), asked);
        }
        list->hidePopup();
        settle();
        QVERIFY(keying(form));
    }

    // Each underlined letter of the main window's menu bar opens its menu,
    // with no child window open and right after one was closed by its key.
    void menuLettersOpenTheirMenus_data()
    {
        QTest::addColumn<int>("letter");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<bool>("afterExitKey");
        const struct { Qt::Key letter; const char *menu; } menus[] = {
            {Qt::Key_F, "mnuFile"},       {Qt::Key_S, "mnuSales"},     {Qt::Key_P, "mnuPurchases"},
            {Qt::Key_C, "mnuCosting"},    {Qt::Key_A, "mnuAccounting"}, {Qt::Key_R, "mnuReporting"},
            {Qt::Key_U, "mnuTool"}};
        for (const auto &m : menus)
            for (bool after : {false, true})
                QTest::addRow("%s %s", m.menu, after ? "after a window closed by its key" : "no window open")
                    << int(m.letter) << QString::fromLatin1(m.menu) << after;
    }
    void menuLettersOpenTheirMenus()
    {
        QFETCH(int, letter);
        QFETCH(QString, menu);
        QFETCH(bool, afterExitKey);
        LUMERAK_TEST_DB(t);
        resetState(t.db());
        setMenuList(t.db(), MainMenu::menuIds());
        addUser(t.db(), QStringLiteral("BUDI"), QStringLiteral("07"), QStringLiteral("Rahasia1"), QStringLiteral("01"),
                {{QStringLiteral("F07"), Grant{true, true, true, true, true}}});
        setParameter(t.db(), QStringLiteral("12"), QStringLiteral("1"));
        PrompterScope prompts;
        MainWindow w(t.db());
        w.setEndProgram([] {});
        w.resize(1366, 768);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(windowActive(&w));
        w.txtUserID()->setText(QStringLiteral("BUDI"));
        w.txtPassword()->setText(QStringLiteral("Rahasia1"));
        w.txtKode()->setText(QStringLiteral("01"));
        w.signInPressed();
        settle();
        QVERIFY(AppState::instance().SesiLogin);
        if (afterExitKey) {
            w.choose(QStringLiteral("F07"));
            settle();
            QPointer<QMdiSubWindow> sub = w.mdiArea()->activeSubWindow();
            QVERIFY(sub && sub->isVisible());
            // Keys as the window system delivers them, to the window and on to its focus.
            QTest::keyClick(w.windowHandle(), Qt::Key_X, Qt::AltModifier);
            settle();
            QVERIFY(!sub || !sub->isVisible());
        }
        QMenu *m = w.mainMenu()->menu(menu);
        QVERIFY(m && m->menuAction()->isVisible());
        QTest::keyClick(w.windowHandle(), Qt::Key(letter), Qt::AltModifier);
        settle();
        QVERIFY2(m->isVisible(), qPrintable(menu + QStringLiteral(" did not open; focus on ") +
                                            (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                         : QStringLiteral("nothing"))));
        m->hide();
        settle();
    }
};

QTEST_MAIN(TestWindowKeys)
#include "tst_windowkeys.moc"
