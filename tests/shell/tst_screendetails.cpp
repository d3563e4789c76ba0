// Details of the main window and its screens: the status bar's panels keep
// their places while the name walks through the first one, the about box is a
// borderless child window at the top left of the working area (signed in or
// not), the company screen paints its dark background, command buttons
// carry their pictures, and every document window's Delete asks with the
// buttons of its own screen's rule.
#include "core/ButtonPicture.h"
#include "core/ChildForms.h"
#include "core/DocumentScreen.h"
#include "core/ScreenRegistry.h"
#include "core/ScreenToolbar.h"
#include "shell/Company.h"
#include "shell/MainWindow.h"
#include "shell/frmAbout.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace lumerak;
using namespace lumerak::test;

class TestScreenDetails : public QObject {
    Q_OBJECT
private slots:
    void statusBarPanelsKeepTheirPlaces()
    {
        LUMERAK_TEST_DB(t);
        resetState(t.db());
        PrompterScope prompts;
        MainWindow w(t.db());
        w.setEndProgram([] {});
        w.resize(1000, 700);
        w.show();
        QVERIFY(windowExposed(&w));
        auto panel = [&w](int i) { return w.findChild<QLabel *>(QStringLiteral("Panel%1").arg(i)); };
        QTimer *scroller = w.findChild<QTimer *>(QStringLiteral("Timer2"));
        QVERIFY(scroller);
        scroller->stop(); // the test ticks it itself
        auto settle = [&w] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            w.statusBar()->layout()->activate();
        };
        settle();
        QList<QRect> places;
        for (int i = 1; i <= 5; ++i)
            places << panel(i)->geometry();
        QVERIFY(places[4].right() <= w.statusBar()->contentsRect().right()); // the user panel is not cut

        // A whole walk of the name: out to the right, then back in from the left.
        int widest = 0;
        for (int tick = 0; tick < 300; ++tick) {
            QVERIFY(QMetaObject::invokeMethod(scroller, "timeout"));
            widest = qMax(widest, panel(1)->indent()); // the name walks by the panel's indent
            if (tick % 7 != 0)
                continue;
            settle();
            for (int i = 1; i <= 5; ++i)
                QCOMPARE(panel(i)->geometry(), places[i - 1]);
        }
        QVERIFY(widest > panel(1)->width() / 2); // the name did walk
    }

    void aboutBoxIsAChildWindowAtTheTopLeft_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("before sign-in") << false;
        QTest::newRow("signed in") << true;
    }
    void aboutBoxIsAChildWindowAtTheTopLeft()
    {
        QFETCH(bool, signedIn);
        LUMERAK_TEST_DB(t);
        resetState(t.db());
        PrompterScope prompts;
        MainWindow w(t.db());
        w.setEndProgram([] {});
        w.resize(1000, 700);
        w.show();
        QVERIFY(windowExposed(&w));
        if (signedIn)
            w.SetLogin(true);
        w.choose(QStringLiteral("mnuHelpAbout"));
        auto *about = w.findChild<frmAbout *>();
        QVERIFY(about);
        QVERIFY(about->isVisible());
        QVERIFY(!about->isWindow());
        QCOMPARE(about->window(), &w);
        // The box, or the child window holding it, sits at the working area's top left.
        QWidget *box = about;
        QWidget *area = w.centralWidget();
        if (QMdiSubWindow *sub = childWindowOf(about)) {
            QVERIFY(signedIn);
            QVERIFY(sub->windowFlags() & Qt::FramelessWindowHint);
            box = sub;
            area = w.findChild<QMdiArea *>()->viewport();
        }
        QCOMPARE(box->mapTo(&w, QPoint(0, 0)), area->mapTo(&w, QPoint(0, 0)));
        QVERIFY(box->width() >= frmAbout::boxSize().width());
        about->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        LUMERAK_TRY_VERIFY(!w.findChild<frmAbout *>());
    }

    void companyScreenPaintsItsDarkBackground()
    {
        LUMERAK_TEST_DB(t);
        resetState(t.db());
        PrompterScope prompts;
        Company s(ScreenContext{&t.db(), Rights::none(), QStringLiteral("mnuUtilCompany"), QStringLiteral("Company Setup")});
        s.resize(700, 500);
        s.show();
        QVERIFY(windowExposed(&s));
        const QImage shot = s.grab().toImage();
        // Below the last row of boxes the screen shows nothing but its background.
        QCOMPARE(shot.pixelColor(10, shot.height() - 10), QColor(0x40, 0x40, 0x40));
        // Beside a caption: the yellow text stands on the same dark grey.
        const QLabel *caption = s.findChild<QLabel *>(QStringLiteral("LblCompany"));
        const QPoint beside = caption->mapTo(&s, QPoint(1, 1));
        QCOMPARE(shot.pixelColor(beside), QColor(0x40, 0x40, 0x40));
    }

    void commandButtonsCarryPictures_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *f : {"add.bmp", "ok.bmp", "edit.bmp", "cancel.bmp", "delete.bmp", "search.bmp", "print.bmp",
                              "close.bmp", "process.bmp"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void commandButtonsCarryPictures()
    {
        QFETCH(QString, file);
        QVERIFY(!buttonPicture(file).isNull());
        QVERIFY(!buttonPicture(file).pixmap(32, 32).isNull());
    }

    void toolbarButtonsShowTheirPictures()
    {
        ScreenToolbar bar;
        bar.ShowButtons(Rights::all()); // a command the rights deny shows no picture
        const auto buttons = bar.findChildren<QToolButton *>();
        QVERIFY(buttons.size() >= 8);
        const QSet<QString> entryOnly{QStringLiteral("bttnOk"), QStringLiteral("bttnCancel")};
        for (QToolButton *b : buttons)
            if (!entryOnly.contains(b->objectName()))
                QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName()));
        bar.Hidebuttons(); // entry: Save and Cancel
        for (QToolButton *b : buttons)
            if (entryOnly.contains(b->objectName()))
                QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName()));
        QVERIFY(buttonPicture(QStringLiteral("no-such-picture.bmp")).isNull());
    }

    // The delete question's buttons of every document window: OK and Cancel
    // where the window's rule says so, Yes and No elsewhere. The packing, the
    // delivery and the write-off request ask in a frame or a box of their own.
    void deleteQuestionButtons()
    {
        LUMERAK_TEST_DB(t);
        resetState(t.db());
        PrompterScope prompts;
        const QSet<QString> okCancel{QStringLiteral("T05"), QStringLiteral("T08"), QStringLiteral("T09"),
                                     QStringLiteral("T10"), QStringLiteral("T15"), QStringLiteral("T20"),
                                     QStringLiteral("T21")};
        const QSet<QString> ownQuestion{QStringLiteral("T02"), QStringLiteral("T11"), QStringLiteral("T17")};
        int documents = 0;
        for (const QString &key : ScreenRegistry::keys()) {
            std::unique_ptr<QWidget> w(
                ScreenRegistry::find(key)(ScreenContext{&t.db(), Rights::all(), key, key}));
            auto *d = qobject_cast<DocumentScreen *>(w.get());
            if (!d || ownQuestion.contains(key))
                continue;
            ++documents;
            QVERIFY2(d->deleteAsksOkCancel() == okCancel.contains(key), qPrintable(key));
        }
        QVERIFY(documents >= 13);
    }
};

QTEST_MAIN(TestScreenDetails)
#include "tst_screendetails.moc"
