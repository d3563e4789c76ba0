// The mouse wheel over a form shown as every screen is shown (ShowChildForm:
// a scrolling holder in a child window) scrolls the form and leaves the combo,
// date and spin boxes under the pointer as they were; a box that has the
// focus takes the wheel, and the wheel alone never gives a box the focus.
#include "core/ChildForms.h"
#include "tests/support/Waits.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Notches of the wheel turned towards the user over the middle of box, as the
// window system hands them in (spontaneous, to the widget under the pointer:
// the line edit of an editable box).
void wheelOver(QWidget *box, int notches = 1)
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

// The same, handed to the box itself (where it arrives once its line edit
// has passed it on).
void wheelOnto(QWidget *box)
{
    const QPoint middle = box->rect().center();
    QWheelEvent e(QPointF(middle), QPointF(box->mapToGlobal(middle)), QPoint(), QPoint(0, -120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::sendEvent(box, &e);
}

// A form taller than its child window, with every kind of box the wheel turns.
struct TallForm {
    QWidget *form = new QWidget;
    QComboBox *list = new QComboBox;
    QComboBox *typed = new QComboBox;
    QDateEdit *date = new QDateEdit(QDate(2024, 3, 15));
    QSpinBox *spin = new QSpinBox;
    QDoubleSpinBox *amount = new QDoubleSpinBox;
    TallForm()
    {
        auto *layout = new QVBoxLayout(form);
        list->addItems({"1110 | CASH", "1130 | INVENTORY", "6110 | COST OF GOODS SOLD"});
        list->setCurrentIndex(1);
        typed->setEditable(true);
        typed->addItems({"1110 | CASH", "1130 | INVENTORY", "6110 | COST OF GOODS SOLD"});
        typed->setCurrentIndex(1);
        spin->setRange(0, 100);
        spin->setValue(5);
        amount->setRange(0, 1000);
        amount->setValue(12.5);
        for (QWidget *w : std::initializer_list<QWidget *>{list, typed, date, spin, amount}) {
            layout->addWidget(w);
            layout->addSpacing(250); // each box on a screen of its own
        }
    }
    QString values() const
    {
        return QStringList{list->currentText(), typed->currentText(), date->date().toString(Qt::ISODate),
                           QString::number(spin->value()), QString::number(amount->value())}
            .join(QLatin1Char(','));
    }
};

} // namespace

class TestWheelGuard : public QObject {
    Q_OBJECT
private slots:
    void wheelScrollsTheFormNotItsBoxes()
    {
        QMdiArea area;
        area.resize(700, 400);
        area.show();
        QVERIFY(windowExposed(&area));
        TallForm f;
        QMdiSubWindow *sub = ShowChildForm(f.form, QStringLiteral("Boxes"), &area);
        QVERIFY(sub);
        auto *scroll = qobject_cast<QScrollArea *>(sub->widget());
        QVERIFY(scroll);
        QScrollBar *bar = scroll->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCoreApplication::processEvents();
        const QString before = f.values();
        int position = bar->value();
        for (QWidget *box : std::initializer_list<QWidget *>{f.list, f.typed, f.date, f.spin, f.amount}) {
            scroll->ensureWidgetVisible(box);
            position = bar->value();
            wheelOver(box, 2);
            QCOMPARE(f.values(), before);
            QVERIFY2(bar->value() > position || bar->value() == bar->maximum(), box->metaObject()->className());
            position = bar->value();
            scroll->ensureWidgetVisible(box);
            position = bar->value();
            wheelOnto(box);
            QCOMPARE(f.values(), before);
            QVERIFY2(!box->hasFocus(), box->metaObject()->className()); // the wheel gives no focus
            QVERIFY2(bar->value() > position || bar->value() == bar->maximum(), box->metaObject()->className());
        }
        QCOMPARE(f.values(), before);
    }

    // A box the user has clicked into takes the wheel as before.
    void focusedBoxTakesTheWheel()
    {
        QMdiArea area;
        area.resize(700, 400);
        area.show();
        QVERIFY(windowExposed(&area));
        TallForm f;
        QMdiSubWindow *sub = ShowChildForm(f.form, QStringLiteral("Boxes"), &area);
        QVERIFY(sub);
        QApplication::setActiveWindow(&area);
        f.spin->setFocus();
        LUMERAK_TRY_VERIFY(f.spin->hasFocus());
        wheelOnto(f.spin);
        QCOMPARE(f.spin->value(), 4);
        f.list->setFocus();
        LUMERAK_TRY_VERIFY(f.list->hasFocus());
        wheelOnto(f.list);
        QCOMPARE(f.list->currentIndex(), 2);
    }
};

QTEST_MAIN(TestWheelGuard)
#include "tst_wheelguard.moc"
