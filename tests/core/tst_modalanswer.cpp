// The tests' modal answers (tests/support/ModalAnswer.h): an answer waits
// for its dialog however late the code opens it, counts its patience from
// the dialog's opening, and a dialog it cannot answer, or one that opens
// with no answer left for it, is rejected and told as a failure, so the code
// that opened it goes on.
#include "tests/support/ModalAnswer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

using namespace lumerak::test;

namespace {

// The failures the answers tell, caught instead of failing this test.
struct CaughtFailures {
    QStringList told;
    modal::Teller previous;
    CaughtFailures()
    {
        previous = modal::setTeller([this](const QString &text) { told.append(text); });
    }
    ~CaughtFailures() { modal::setTeller(previous); }
};

// An input dialog the code under test opens modally and waits on.
int askName(QString *name = nullptr)
{
    QInputDialog d;
    d.setLabelText(QStringLiteral("Name"));
    const int result = d.exec();
    if (name)
        *name = d.textValue();
    return result;
}

// Lets the event loop run for `ms`: the code under test taking its time
// before it opens its dialog.
void busyFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

class TestModalAnswer : public QObject {
    Q_OBJECT
private slots:
    // A dialog that opens long after its answer was armed (longer than the
    // answer's patience) is still answered: the patience starts when the
    // dialog opens.
    void answersADialogThatOpensLate()
    {
        CaughtFailures caught;
        const int patience = 300;
        answerModal<QInputDialog>(
            [](QInputDialog *d) {
                d->setTextValue(QStringLiteral("SITI"));
                d->accept();
                return true;
            },
            patience);
        busyFor(3 * patience);
        QString name;
        QCOMPARE(askName(&name), int(QDialog::Accepted));
        QCOMPARE(name, QStringLiteral("SITI"));
        QCOMPARE(caught.told, QStringList());
    }

    // An answer that does not take is asked again until the patience has
    // passed since the dialog opened; then the dialog is rejected and the
    // failure names it. A dialog of the kind that opens later, with no
    // answer left for it, is rejected at once and told the same way.
    void rejectsWhatItCannotAnswer()
    {
        CaughtFailures caught;
        const int patience = 300;
        int tries = 0;
        answerModal<QInputDialog>(
            [&tries](QInputDialog *) {
                ++tries;
                return false;
            },
            patience);
        busyFor(2 * patience); // before the dialog: no patience spent
        QElapsedTimer open;
        open.start();
        QCOMPARE(askName(), int(QDialog::Rejected));
        QVERIFY2(open.elapsed() >= patience, qPrintable(QString::number(open.elapsed())));
        QVERIFY(tries > 1);
        QCOMPARE(caught.told.size(), 1);
        QVERIFY2(caught.told.at(0).contains(QLatin1String("QInputDialog")), qPrintable(caught.told.at(0)));

        const int triesBefore = tries;
        QCOMPARE(askName(), int(QDialog::Rejected));
        QCOMPARE(caught.told.size(), 2);
        QVERIFY2(caught.told.at(1).contains(QLatin1String("QInputDialog")), qPrintable(caught.told.at(1)));
        QCOMPARE(tries, triesBefore); // the used answer is not asked again
    }

    // Without a teller of its own, an answer that gives up fails the test
    // function that runs (expected here, so this function passes).
    void failsTheRunningFunction()
    {
        answerModal<QInputDialog>([](QInputDialog *) { return false; }, 100);
        QEXPECT_FAIL("", "the dialog left unanswered fails the function", Continue);
        QCOMPARE(askName(), int(QDialog::Rejected));
        QVERIFY(!modal::failures().isEmpty());
        QVERIFY2(modal::failures().last().contains(QLatin1String("QInputDialog")), qPrintable(modal::failures().last()));
    }

    // An answer is for the next dialog of its own kind in its own test
    // function: a dialog of another kind is left to the test.
    void answersItsOwnKindOnly()
    {
        CaughtFailures caught;
        bool fileAsked = false;
        answerModal<QFileDialog>([&fileAsked](QFileDialog *d) {
            fileAsked = true;
            d->reject();
            return true;
        });
        answerModal<QInputDialog>([](QInputDialog *d) {
            d->accept();
            return true;
        });
        QCOMPARE(askName(), int(QDialog::Accepted));
        QVERIFY(!fileAsked);
        QCOMPARE(caught.told, QStringList());
    }

    // An answer armed in an earlier test function that never saw its dialog
    // does not answer this function's dialog: the dialog is rejected and told.
    void leavesAnEarlierFunctionsAnswer()
    {
        CaughtFailures caught;
        QFileDialog d;
        d.setOption(QFileDialog::DontUseNativeDialog);
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        QCOMPARE(caught.told.size(), 1);
        QVERIFY2(caught.told.at(0).contains(QLatin1String("QFileDialog")), qPrintable(caught.told.at(0)));
    }
};

QTEST_MAIN(TestModalAnswer)
#include "tst_modalanswer.moc"
