// Every window of the menu as a user sees it inside the main window, opened
// by its menu command on a 1366 x 768 and a 1920 x 1080 screen, in English
// and in Indonesian: its title bar carries its own caption, no two visible
// controls overlap (a label does not even touch another control), no caption
// is wider than its label, button or grid column, no control is laid out
// below its minimum height (what does not fit scrolls), every toolbar command
// has a key of its own and a picture, every date box shows the user's
// pattern, and a window's search frame, once open, shows at least ten result
// rows with its column headings.
//
// LUMERAK_LAYOUT_SHOTS=<folder> also saves each window as a picture
// (<key>-<language>-<width>[-search].png) to look at.
#include "core/AppState.h"
#include "core/ChildForms.h"
#include "core/DocumentScreen.h"
#include "core/MasterScreen.h"
#include <QTimer>
#include "core/ScreenRegistry.h"
#include "core/ScreenToolbar.h"
#include "tests/ledger/LedgerBooks.h"
#include "core/DatePattern.h"
#include "shell/MainWindow.h"
#include "shell/MenuDispatcher.h"
#include "shell/WindowKeys.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>
#include <QStatusBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

#include <memory>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// The controls a user reads or keys; what lies inside one of them (a combo
// box's line edit, a grid's headers) belongs to it.
bool isControl(const QWidget *w)
{
    return qobject_cast<const QLabel *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractButton *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QPlainTextEdit *>(w) ||
           qobject_cast<const QTextEdit *>(w) || qobject_cast<const QAbstractItemView *>(w);
}

QString nameOf(const QWidget *w)
{
    QString name = w->objectName();
    if (name.isEmpty()) {
        if (auto *l = qobject_cast<const QLabel *>(w))
            name = QLatin1Char('"') + l->text() + QLatin1Char('"');
        else if (auto *b = qobject_cast<const QAbstractButton *>(w))
            name = QLatin1Char('"') + b->text() + QLatin1Char('"');
        else
            name = QString::fromLatin1(w->metaObject()->className());
    }
    return name;
}

// The controls of form shown now, each with its rectangle in the form's coordinates.
QList<QPair<QWidget *, QRect>> shownControls(QWidget *form)
{
    QList<QPair<QWidget *, QRect>> out;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (!isControl(w) || !w->isVisibleTo(form) || w->width() <= 0 || w->height() <= 0)
            continue;
        bool inner = false;
        for (QWidget *p = w->parentWidget(); p && p != form; p = p->parentWidget())
            if (isControl(p) || !p->isVisibleTo(form))
                inner = true;
        if (inner)
            continue;
        out.append({w, QRect(w->mapTo(form, QPoint(0, 0)), w->size())});
    }
    return out;
}

// Commands of the window that share an accelerator (Alt + the underlined letter).
QStringList sharedKeys(QWidget *form)
{
    QStringList faults;
    QHash<QKeySequence, QString> taken;
    for (QAbstractButton *b : form->findChildren<QAbstractButton *>()) {
        // Commands: push and tool buttons (a tick box is no command).
        if (!qobject_cast<QPushButton *>(b) && !qobject_cast<QToolButton *>(b))
            continue;
        if (!b->isVisibleTo(form) || !b->isEnabled())
            continue;
        const QKeySequence key = QKeySequence::mnemonic(b->text());
        if (key.isEmpty())
            continue;
        if (taken.contains(key))
            faults << QStringLiteral("%1 and %2 share %3").arg(taken.value(key), nameOf(b), key.toString());
        else
            taken.insert(key, nameOf(b));
    }
    return faults;
}

// What is wrong with the form's layout as it stands; empty when nothing.
// columns: also a grid column narrower than its caption (the window as it opens).
QStringList layoutFaults(QWidget *form, bool columns = true)
{
    QStringList faults = sharedKeys(form);
    const auto controls = shownControls(form);
    for (int i = 0; i < controls.size(); ++i) {
        QWidget *w = controls[i].first;
        const QRect r = controls[i].second;
        for (int j = i + 1; j < controls.size(); ++j) {
            const QRect both = r.intersected(controls[j].second);
            // A label may not touch another control beside it at all (a gap of 2 px
            // at least); other controls may share a frame's edge.
            const QRect other = controls[j].second;
            const bool label = qobject_cast<QLabel *>(w) || qobject_cast<QLabel *>(controls[j].first);
            if (label) {
                const int gap = qMax(r.left(), other.left()) - qMin(r.right(), other.right()) - 1;
                const int side = qMin(r.bottom(), other.bottom()) - qMax(r.top(), other.top()) + 1;
                if (side > 2 && gap < 2)
                    faults << QStringLiteral("%1 touches %2 (gap %3 px)").arg(nameOf(w), nameOf(controls[j].first)).arg(gap);
            } else if (both.width() > 2 && both.height() > 2) {
                faults << QStringLiteral("%1 overlaps %2").arg(nameOf(w), nameOf(controls[j].first));
            }
        }
        // Every column of a grid is at least as wide as its caption.
        if (auto *grid = qobject_cast<QTableView *>(w); grid && columns) {
            const QHeaderView *head = grid->horizontalHeader();
            const QFontMetrics fm(head->font());
            for (int c = 0; head->isVisible() && c < head->count(); ++c) {
                if (head->isSectionHidden(c) || head->sectionSize(c) == 0)
                    continue;
                const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
                int need = 0;
                for (const QString &part : caption.split(QLatin1Char('\n')))
                    need = qMax(need, fm.horizontalAdvance(part.trimmed()));
                if (head->sectionSize(c) < need)
                    faults << QStringLiteral("column %1 \"%2\" of %3 is %4 px (caption %5)")
                                  .arg(c)
                                  .arg(caption, nameOf(grid))
                                  .arg(head->sectionSize(c))
                                  .arg(need);
            }
        }
        // A caption wider (or taller) than what shows it is cut.
        if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->text().isEmpty() || l->pixmap().isNull() == false)
                continue;
            const QSize need = l->wordWrap() ? QSize(0, l->heightForWidth(l->width())) : l->sizeHint();
            if (need.width() > l->width() + 1 || need.height() > l->height() + 1)
                faults << QStringLiteral("caption %1 cut (%2x%3 in %4x%5)")
                              .arg(nameOf(l))
                              .arg(need.width())
                              .arg(need.height())
                              .arg(l->width())
                              .arg(l->height());
        } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) ||
                   qobject_cast<QPushButton *>(w)) {
            auto *b = static_cast<QAbstractButton *>(w);
            if (!b->text().isEmpty() && b->sizeHint().width() > b->width() + 1)
                faults << QStringLiteral("caption %1 cut (%2 in %3)")
                              .arg(nameOf(b))
                              .arg(b->sizeHint().width())
                              .arg(b->width());
        }
        // Every command of a window's toolbar the rights allow has its picture
        // and a key (Alt + its underlined letter).
        if (auto *b = qobject_cast<QToolButton *>(w)) {
            if (qobject_cast<ScreenToolbar *>(b->parentWidget()) && b->isEnabled() && b->icon().isNull())
                faults << QStringLiteral("command %1 without a picture").arg(nameOf(b));
            if (qobject_cast<ScreenToolbar *>(b->parentWidget()) && b->isEnabled() &&
                QKeySequence::mnemonic(b->text()).isEmpty() && b->shortcut().isEmpty())
                faults << QStringLiteral("command %1 without a key").arg(nameOf(b));
        }
        // Enter on a command button that has the focus presses it.
        if (auto *b = qobject_cast<QPushButton *>(w); b && !b->autoDefault())
            faults << QStringLiteral("button %1 does not answer Enter").arg(nameOf(b));
        // Never squeezed below the height the control needs.
        const int least = w->minimumSizeHint().height();
        if (least > 0 && w->height() + 1 < least && w->maximumHeight() >= least)
            faults << QStringLiteral("%1 squeezed to %2 px (needs %3)").arg(nameOf(w)).arg(w->height()).arg(least);
    }
    return faults;
}

// The main window as the program shows it maximized on a screen of the given
// size (less the desktop's panel), with its menu bar and status bar.
struct Desk {
    QMainWindow main;
    QMdiArea *area;
    explicit Desk(QSize screen)
    {
        main.menuBar()->addMenu(QStringLiteral("&File"));
        main.statusBar()->showMessage(QStringLiteral("Ready"));
        area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.resize(screen.width(), screen.height() - 70); // the panel and the title bar
        main.show();
        setChildFormArea(area);
    }
    ~Desk() { setChildFormArea(nullptr); }
};

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Opens the window's search as its Find command does.
QTableView *openSearch(QWidget *w)
{
    if (auto *m = qobject_cast<MasterScreen *>(w)) {
        if (!m->frmCari() || m->settings().find != MasterSettings::Find::SearchFrame)
            return nullptr;
        m->Find();
        return m->grdCari();
    }
    if (auto *d = qobject_cast<DocumentScreen *>(w)) {
        if (!d->toolbar()->button(ScreenToolbar::Find)->isVisible())
            return nullptr;
        d->Find();
        return d->grdCari();
    }
    return nullptr;
}

// Notches of the mouse wheel towards the user over the middle of box, as the
// window system hands them in (spontaneous, to the widget under the pointer).
void wheelOver(QWidget *box, int notches)
{
    const QPoint middle = box->rect().center();
    QWidget *under = box->childAt(middle);
    QWidget *target = under ? under : box;
    const QPoint local = target->mapFrom(box, middle);
    for (int i = 0; i < notches; ++i) {
        QWheelEvent e(QPointF(local), QPointF(target->mapToGlobal(local)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&e);
        QApplication::sendEvent(target, &e);
    }
}

// What a box shows.
QString valueOf(QWidget *w)
{
    if (auto *c = qobject_cast<QComboBox *>(w))
        return QString::number(c->currentIndex()) + QLatin1Char(' ') + c->currentText();
    if (auto *d = qobject_cast<QAbstractSpinBox *>(w))
        return d->text();
    return QString();
}

// Saves the main window as it is on screen now (LUMERAK_LAYOUT_SHOTS).
void shotOf(QWidget &main, const QString &name)
{
    const QString shots = qEnvironmentVariable("LUMERAK_LAYOUT_SHOTS");
    if (shots.isEmpty())
        return;
    QPixmap picture = QGuiApplication::platformName() == QLatin1String("xcb")
                          ? QGuiApplication::primaryScreen()->grabWindow(0)
                          : main.grab();
    picture.save(QDir(shots).filePath(name + QStringLiteral(".png")));
}

// Each window's caption as its title bar carries it, in both languages: the
// title its menu command opens it with, or its own caption for the windows
// opened without a band.
const QHash<QString, QString> &expectedCaptions()
{
    static const QHash<QString, QString> captions = {
        {"F01", "Vendor"}, {"F02", "Product Category"}, {"F03", "Product Item"}, {"F04", "Customer Category"},
        {"F05", "Customer"}, {"F06", "Cash and Bank"}, {"F07", "Department"}, {"F08", "Cost Item"},
        {"F09", "Cost Category"}, {"F10", "Employee"}, {"F11", "Account Setup"}, {"T01", "Sales Order"},
        {"T02", "Sales Delivering"}, {"T03", "Sales Invoice"}, {"T04", "Customer Receipt"}, {"T05", "Sales Return"},
        {"T06", "Purchasing Order"}, {"T07", "Vendor Payment"}, {"T08", "Purchases Return"}, {"T09", "Cost Payment"},
        {"T10", "Cost Advance"}, {"T11", "Inventory Depriciation"}, {"T12", "General Journal"},
        {"T13", "Batch Journal And Posting"}, {"T15", "Withdrawl and Deposit"},
        {"T16", "Budgeting And Account Balances"}, {"T17", "Packaging Order"}, {"T18", "Purchasing Bill"},
        {"T20", "Other Receipt"}, {"T21", "Other Payment"}, {"L11", "Customer Logs And A/R Report"},
        {"L12", "Cashiers Report"}, {"L13", "Incomes Report"}, {"L02", "Purchases Report"}, {"L03", "Costs Report"},
        {"L04", "Inventory Report"}, {"L05", "Cash/Bank Mutation"}, {"L06", "A/P"}, {"L07", "A/R"},
        {"L08", "Journal Statment"}, {"L09", "Financial Position"}, {"L10", "Comprehensive Income"},
        {"S01", "Parameter Setup"}, {"S02", "User Setup"}, {"S06", "Unit Setup"},
        {"S07", "Configure Sales Price Option"}, {"mnuUtilBranch", "Branch of Company Setup"},
        {"mnuUtilBackup", "Back Up and Restore Files"},
        // Books without rows: the closing window sets the ledger up.
        {"T14", "Creating general ledger for this period..."},
    };
    return captions;
}

// Opens the window of a registered key as its menu command does, with every
// right granted to the signed-in user; null when nothing opened.
QMdiSubWindow *openAsTheMenuDoes(MenuDispatcher &menu, const QString &key)
{
    const bool viaMenu = MenuDispatcher::find(key) != nullptr;
    if (!(viaMenu ? menu.OpenMenu(key) : menu.OpenDirect(key)))
        return nullptr;
    QMdiArea *area = childFormArea();
    return area ? area->activeSubWindow() : nullptr;
}

void grantEverything(Db &db, const QString &noUser)
{
    QStringList keys = ScreenRegistry::keys();
    keys << QStringLiteral("S01");
    keys.removeDuplicates();
    db.exec(QStringLiteral("DELETE FROM SecurityUser WHERE UserID = ?"), {noUser});
    for (const QString &key : keys)
        db.exec(QStringLiteral("INSERT INTO SecurityUser (UserID, MenuID, View, \"Add\", Edit, Hapus, Print) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {noUser, key, true, true, true, true, true});
}

} // namespace

class TestScreenLayout : public QObject {
    Q_OBJECT
private slots:
    void everyWindowFits_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("language");
        for (const QString &key : ScreenRegistry::keys())
            for (const char *language : {"EN", "ID"})
                QTest::addRow("%s %s", qPrintable(key), language) << key << QString::fromLatin1(language);
    }
    void everyWindowFits()
    {
        QFETCH(QString, key);
        QFETCH(QString, language);
        LUMERAK_TEST_DB(t);
        resetState(t.db());
        AppState::instance().Bahasa = language;
        // Another pattern in each language, so no box passes by showing a fixed one.
        const QString pattern = language == QLatin1String("ID") ? QStringLiteral("dd-mm-yyyy")
                                                                : QStringLiteral("mm/dd/yyyy");
        AppState::instance().FormatTanggal = pattern;
        AppState::instance().SesiNoUser = QStringLiteral("01");
        grantEverything(t.db(), QStringLiteral("01"));
        PrompterScope prompts;
        const QString shots = qEnvironmentVariable("LUMERAK_LAYOUT_SHOTS");
        QStringList faults;
        for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080)}) {
            Desk desk(screen);
            MenuDispatcher menu(t.db(), desk.area);
            QMdiSubWindow *sub = openAsTheMenuDoes(menu, key);
            QVERIFY2(sub, qPrintable(key));
            settle();
            if (!sub->isVisible())
                continue; // a window that could not load closes itself
            // The form itself: under its title band in a scroll area, or the child window's own widget.
            QWidget *w = sub->widget();
            if (auto *scroll = qobject_cast<QScrollArea *>(w); scroll && scroll->widget() && scroll->widget()->layout())
                w = scroll->widget()->layout()->itemAt(1)->widget();
            QVERIFY2(w, qPrintable(key));
            const QString size = QString::number(screen.width());
            // The title bar carries the window's own caption.
            const QString caption = expectedCaptions().value(key, AppState::instance().NamaAplikasi);
            if (sub->windowTitle() != caption)
                faults << size + QStringLiteral(" title bar \"%1\", not \"%2\"").arg(sub->windowTitle(), caption);
            for (const QString &f : layoutFaults(w))
                faults << size + QLatin1Char(' ') + f;
            // One date style: every date box shows the user's pattern.
            const QString boxPattern = DatePattern::toQtFormat(pattern);
            for (QDateEdit *d : w->findChildren<QDateEdit *>())
                if (d->displayFormat() != boxPattern)
                    faults << size + QStringLiteral(" date box %1 shows %2").arg(nameOf(d), d->displayFormat());
            if (!shots.isEmpty())
                desk.main.grab().save(QDir(shots).filePath(QStringLiteral("%1-%2-%3.png").arg(key, language, size)));
            if (QTableView *grid = openSearch(w)) {
                settle();
                for (const QString &f : layoutFaults(w, false))
                    faults << size + QStringLiteral(" search open: ") + f;
                // At least ten result rows, under column headings shown before any search.
                const int rows = grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
                if (rows < 10)
                    faults << size + QStringLiteral(" search shows %1 rows").arg(rows);
                if (!grid->horizontalHeader()->isVisible() || grid->model()->columnCount() == 0)
                    faults << size + QStringLiteral(" search grid without headings");
                if (!shots.isEmpty())
                    desk.main.grab().save(
                        QDir(shots).filePath(QStringLiteral("%1-%2-%3-search.png").arg(key, language, size)));
            }
            sub->close();
            settle();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  "))));
    }

    // A window's own accelerator wins over the menu bar's while the window has
    // the focus; a key the window does not use still opens its menu.
    void windowKeysWin_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("menuOpened");
        QTest::newRow("the window's Save") << int(Qt::Key_S) << true << false;
        QTest::newRow("a menu key the window leaves alone") << int(Qt::Key_R) << false << true;
    }
    void windowKeysWin()
    {
        QFETCH(int, key);
        QFETCH(bool, saved);
        QFETCH(bool, menuOpened);
        QMainWindow main;
        QMenu *sales = main.menuBar()->addMenu(QStringLiteral("&Sales"));
        sales->addAction(QStringLiteral("Order"));
        QMenu *reports = main.menuBar()->addMenu(QStringLiteral("&Reports"));
        reports->addAction(QStringLiteral("Turnover"));
        auto *area = new QMdiArea(&main);
        main.setCentralWidget(area);
        WindowKeys keys(area);
        auto *form = new QWidget;
        auto *box = new QLineEdit(form);
        // A tick box underlining the same letter as the command: the command wins.
        auto *sample = new QCheckBox(QStringLiteral("&Sample"), form);
        sample->move(0, 80);
        auto *save = new QPushButton(QStringLiteral("&Save"), form);
        save->move(0, 40);
        int saves = 0;
        connect(save, &QPushButton::clicked, [&saves] { ++saves; });
        QMdiSubWindow *sub = area->addSubWindow(form);
        main.resize(800, 600);
        main.show();
        sub->show();
        QVERIFY(windowExposed(&main));
        main.activateWindow();
        box->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(box, Qt::Key(key), Qt::AltModifier);
        QCoreApplication::processEvents();
        QCOMPARE(saves, saved ? 1 : 0);
        QVERIFY(!sample->isChecked());
        const bool opened = (sales->isVisible() || reports->isVisible());
        QCOMPARE(opened, menuOpened);
        sales->close();
        reports->close();
    }

    // The main window opens maximized over the working area at every start;
    // the size and place the user left serve when it is brought back to
    // normal, kept inside the working area.
    // The name walking through the first panel of the status bar stays whole
    // inside the panel at 1366 x 768, at every tick of a full walk.
    void statusBarNameStaysWhole()
    {
        LUMERAK_TEST_DB(t);
        resetState(t.db());
        PrompterScope prompts;
        MainWindow w(t.db());
        w.resize(1366, 768);
        w.show();
        QCoreApplication::processEvents();
        auto *walk = w.findChild<QTimer *>(QStringLiteral("Timer2"));
        QVERIFY(walk);
        walk->stop();
        QLabel *panel = w.panel(1);
        const QString name = AppState::instance().NamaAplikasi;
        QVERIFY(!name.isEmpty());
        int whole = 0;
        for (int tick = 0; tick < 2 * 200; ++tick) {
            QVERIFY(QMetaObject::invokeMethod(walk, "timeout"));
            const int right = panel->indent() + panel->fontMetrics().horizontalAdvance(panel->text());
            QVERIFY2(right <= panel->contentsRect().width(),
                     qPrintable(QStringLiteral("tick %1: \"%2\" ends at %3 in a panel %4 wide")
                                    .arg(tick).arg(panel->text()).arg(right).arg(panel->contentsRect().width())));
            if (panel->text() == name)
                ++whole;
        }
        QVERIFY(whole > 100); // the name is shown whole for most of the walk
    }
    void mainWindowOpensMaximized_data()
    {
        QTest::addColumn<QRect>("left");
        QTest::addColumn<QRect>("normal"); // relative to the working area's top left; empty: the room
        QTest::newRow("a smaller window") << QRect(40, 30, 600, 400) << QRect(40, 30, 600, 400);
        QTest::newRow("below the screen's bottom") << QRect(100, 5000, 500, 300) << QRect(100, -1, 500, 300);
        QTest::newRow("larger than the screen") << QRect(-50, -50, 9000, 9000) << QRect();
    }
    void mainWindowOpensMaximized()
    {
        QFETCH(QRect, left);
        QFETCH(QRect, normal);
        QTemporaryDir config;
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
        LUMERAK_TEST_DB(t);
        resetState(t.db());
        PrompterScope prompts;
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        auto opensOverTheRoom = [&room](MainWindow &w) {
            w.showAsLastTime();
            QCoreApplication::processEvents();
            QVERIFY(w.isMaximized());
            QVERIFY2(w.geometry().intersected(room) == w.geometry() && w.width() >= room.width() * 9 / 10,
                     qPrintable(QStringLiteral("%1,%2 %3x%4 on a %5x%6 screen")
                                    .arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height())
                                    .arg(room.width()).arg(room.height())));
        };
        {
            MainWindow first(t.db());
            opensOverTheRoom(first);
            first.showNormal();
            first.setGeometry(left.translated(room.topLeft()));
            QCoreApplication::processEvents();
            first.keepSize();
        }
        for (int start = 0; start < 2; ++start) {
            MainWindow again(t.db());
            opensOverTheRoom(again); // every start, whatever was left
            again.showNormal();
            QCoreApplication::processEvents();
            QVERIFY(room.contains(again.geometry()));
            if (normal.isEmpty()) {
                QCOMPARE(again.size(), room.size());
            } else {
                QCOMPARE(again.size(), normal.size());
                // Where it was left (the frame's few pixels aside).
                const int y = normal.y() < 0 ? room.bottom() + 1 - normal.height() : room.y() + normal.y();
                QVERIFY2(qAbs(again.x() - (room.x() + normal.x())) <= 10 && qAbs(again.y() - y) <= 40,
                         qPrintable(QStringLiteral("at %1,%2").arg(again.x()).arg(again.y())));
            }
            again.keepSize(); // left as it was brought back
        }
    }

    // A shown record's locked fields are drawn in the normal colours.
    void lockedFieldsReadable()
    {
        LUMERAK_TEST_DB(t);
        resetState(t.db());
        PrompterScope prompts;
        std::unique_ptr<QWidget> w(ScreenRegistry::find(QStringLiteral("F05"))(
            ScreenContext{&t.db(), Rights::all(), QStringLiteral("F05"), QStringLiteral("Customer")}));
        w->show();
        QCoreApplication::processEvents();
        auto *name = w->findChild<QLineEdit *>(QStringLiteral("txtNama"));
        QVERIFY(name);
        QVERIFY(!name->isEnabled()); // locked while browsing
        const QPalette p = name->palette();
        QCOMPARE(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Active, QPalette::Text));
        QCOMPARE(p.color(QPalette::Disabled, QPalette::Base), p.color(QPalette::Active, QPalette::Base));
        // The toolbar keeps its grey for a denied command.
        auto *m = qobject_cast<MasterScreen *>(w.get());
        const QPalette bar = m->toolbar()->palette();
        QVERIFY(bar.color(QPalette::Disabled, QPalette::ButtonText) != bar.color(QPalette::Active, QPalette::ButtonText));
    }

    // The statements' month and year lists open with nothing chosen; the
    // stock report's dates show the first day of the month and today before a
    // kind is chosen.
    void reportWindowsOpenBlank()
    {
        LUMERAK_TEST_DB(t);
        resetState(t.db());
        PrompterScope prompts;
        for (const char *key : {"L09", "L10"}) {
            std::unique_ptr<QWidget> w(ScreenRegistry::find(QLatin1String(key))(
                ScreenContext{&t.db(), Rights::all(), QLatin1String(key), QLatin1String(key)}));
            w->show();
            QCoreApplication::processEvents();
            for (const char *list : {"Text1", "Text2"}) {
                auto *c = w->findChild<QComboBox *>(QLatin1String(list));
                QVERIFY2(c, key);
                QCOMPARE(c->currentText(), QString());
            }
        }
        std::unique_ptr<QWidget> stock(ScreenRegistry::find(QStringLiteral("L04"))(
            ScreenContext{&t.db(), Rights::all(), QStringLiteral("L04"), QStringLiteral("L04")}));
        stock->show();
        QCoreApplication::processEvents();
        QList<QDateEdit *> dates = stock->findChildren<QDateEdit *>();
        QCOMPARE(dates.size(), 2);
        const QDate today = QDate::currentDate();
        QCOMPARE(dates.at(0)->date(), QDate(today.year(), today.month(), 1));
        QCOMPARE(dates.at(1)->date(), today);
    }

    // The product form of a new product, its accounts listed, scrolled with
    // the wheel from top to bottom over each of its boxes in turn: the form
    // scrolls and no box changes (the accounts above all).
    void wheelScrollsTheProductForm()
    {
        LUMERAK_TEST_DB(t);
        resetState(t.db());
        AppState::instance().AkuntansiAktif = 1;
        addChart(t.db(), chart(false));
        PrompterScope prompts;
        Desk desk(QSize(1366, 768));
        QWidget *w = ScreenRegistry::find(QStringLiteral("F03"))(
            ScreenContext{&t.db(), Rights::all(), QStringLiteral("F03"), QStringLiteral("Products Item")});
        QMdiSubWindow *sub = ShowChildForm(w, QStringLiteral("Products Item"), desk.area);
        QVERIFY(sub);
        settle();
        auto *m = qobject_cast<MasterScreen *>(w);
        QVERIFY(m);
        m->New();
        settle();
        auto *inventory = w->findChild<QComboBox *>(QStringLiteral("TxtKodeAcc1"));
        QVERIFY(inventory && inventory->count() > 2);
        inventory->setCurrentIndex(1); // an account chosen
        auto *scroll = qobject_cast<QScrollArea *>(sub->widget());
        QVERIFY(scroll);
        QList<QWidget *> boxes;
        for (QWidget *b : w->findChildren<QWidget *>())
            if ((qobject_cast<QComboBox *>(b) || qobject_cast<QAbstractSpinBox *>(b)) && b->isVisible() &&
                b->isEnabled())
                boxes << b;
        std::sort(boxes.begin(), boxes.end(), [w](QWidget *a, QWidget *b) {
            return a->mapTo(w, QPoint()).y() < b->mapTo(w, QPoint()).y();
        });
        QVERIFY(boxes.contains(inventory));
        QStringList before;
        for (QWidget *b : boxes)
            before << valueOf(b);
        QWidget *focused = QApplication::focusWidget();
        int scrolled = 0; // boxes over which the wheel moved the form
        for (QWidget *b : boxes) {
            scroll->ensureWidgetVisible(b);
            const int at = scroll->verticalScrollBar()->value();
            wheelOver(b, 3);
            settle();
            if (scroll->verticalScrollBar()->value() > at)
                ++scrolled;
            else
                QCOMPARE(scroll->verticalScrollBar()->value(), scroll->verticalScrollBar()->maximum());
        }
        QVERIFY(scrolled > 0);
        QStringList after;
        for (QWidget *b : boxes)
            after << valueOf(b);
        QCOMPARE(after, before);
        QCOMPARE(QApplication::focusWidget(), focused); // the wheel took no focus
        // Down to the accounts frame with the wheel alone, over whatever lies
        // under the pointer in the window's middle; then the picture.
        QScrollBar *bar = scroll->verticalScrollBar();
        bar->setValue(0);
        settle();
        for (int i = 0; i < 40; ++i) {
            QWidget *viewport = scroll->viewport();
            const QPoint middle = viewport->rect().center();
            QWidget *under = viewport->childAt(middle);
            if (under && (qobject_cast<QComboBox *>(under) || qobject_cast<QAbstractSpinBox *>(under) ||
                          qobject_cast<QComboBox *>(under->parentWidget()) ||
                          qobject_cast<QAbstractSpinBox *>(under->parentWidget()))) {
                wheelOver(under, 1); // a box under the pointer: the form scrolls all the same
            } else {
                // Elsewhere the scroll area takes the wheel as it always did.
                QWheelEvent e(QPointF(middle), QPointF(viewport->mapToGlobal(middle)), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(viewport, &e);
            }
        }
        settle();
        QVERIFY(bar->maximum() == 0 || bar->value() > 0);
        QCOMPARE(valueOf(inventory), before.at(boxes.indexOf(inventory)));
        shotOf(desk.main, QStringLiteral("F03-scrolled-by-the-wheel"));
    }

    // A report dialog shown as the menu shows it: Exit leaves no window behind.
    void reportExitClosesItsWindow()
    {
        LUMERAK_TEST_DB(t);
        resetState(t.db());
        PrompterScope prompts;
        Desk desk(QSize(1366, 768));
        QWidget *w = ScreenRegistry::find(QStringLiteral("L09"))(
            ScreenContext{&t.db(), Rights::all(), QStringLiteral("L09"), QStringLiteral("Financial Position")});
        QVERIFY(ShowChildForm(w, QStringLiteral("Financial Position"), desk.area));
        settle();
        auto *exit = w->findChild<QToolButton *>(QStringLiteral("CancelButton"));
        QVERIFY(exit);
        QTest::mouseClick(exit, Qt::LeftButton);
        LUMERAK_TRY_VERIFY(desk.area->subWindowList().isEmpty());
        settle();
        shotOf(desk.main, QStringLiteral("L09-after-exit"));
    }
};

QTEST_MAIN(TestScreenLayout)
#include "tst_screenlayout.moc"
