// The loading window: the product name and the company the books belong to.
#include "core/AppState.h"
#include "shell/Splash.h"

#include <QLabel>
#include <QtTest>

namespace {

// Counts the paint events of the splash window itself.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

namespace lumerak::test {

class TstSplash : public QObject {
    Q_OBJECT
private slots:
    void showsProductAndCompany()
    {
        AppState state;
        state.setStartingValues();
        state.HeaderNamaPerusahaan = QStringLiteral("PT Maju");
        state.HeaderSlogan = QStringLiteral("Cepat");
        state.HeaderAlamat1 = QStringLiteral("  Jl. Sudirman 1 ");
        state.HeaderAlamat2 = QStringLiteral(" Jakarta ");
        Splash splash(state);
        QCOMPARE(splash.windowTitle(), QStringLiteral("Lumerak Accounting"));
        splash.showNow();
        auto *block = splash.findChild<QLabel *>(QStringLiteral("LblVersi2"));
        QVERIFY(block);
        QCOMPARE(block->text(), QStringLiteral("PT Maju\nCepat Jl. Sudirman 1\nJakarta"));
        QVERIFY(splash.findChild<QLabel *>(QStringLiteral("lblPublisher"))->text().startsWith(QStringLiteral("Publisher : ")));
        QVERIFY(splash.findChild<QLabel *>(QStringLiteral("lblPublisher2"))->text().startsWith(QStringLiteral("Developer : ")));

        // Shown again after the header lines changed, the block follows them.
        splash.hide();
        state.HeaderNamaPerusahaan = QStringLiteral("PT Baru");
        splash.showNow();
        QVERIFY(block->text().startsWith(QStringLiteral("PT Baru\n")));
    }

    // Shown, the window is drawn before showNow() returns (the loading steps
    // that follow keep the event loop from running) and drawn only once, with
    // the company block of the header lines already in it.
    void paintedOnceWhenShown()
    {
        AppState state;
        state.setStartingValues();
        state.HeaderNamaPerusahaan = QStringLiteral("PT Sekali");
        Splash splash(state);
        PaintCounter counter;
        splash.installEventFilter(&counter);
        splash.showNow();
        QCOMPARE(counter.paints, 1);
        QVERIFY(splash.windowHandle() && splash.windowHandle()->isExposed());
        QApplication::processEvents();
        QCOMPARE(counter.paints, 1);
        QCOMPARE(splash.findChild<QLabel *>(QStringLiteral("LblVersi2"))->text().section(u'\n', 0, 0),
                 QStringLiteral("PT Sekali"));
    }

    void attachedToTheStartUp()
    {
        AppState state;
        state.setStartingValues();
        Startup::Hooks hooks;
        Splash::attach(hooks, state);
        hooks.showSplash();
        auto visible = [] {
            int n = 0;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<Splash *>(w) && w->isVisible())
                    ++n;
            return n;
        };
        QCOMPARE(visible(), 1);
        hooks.closeSplash();
        QCOMPARE(visible(), 0);
    }
};

} // namespace lumerak::test

QTEST_MAIN(lumerak::test::TstSplash)
#include "tst_splash.moc"
