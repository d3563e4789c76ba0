// Answers a modal dialog the code under test opens and waits on (a print
// dialog, a file dialog, a window's own modal dialog), as the user would.
//   answerModal<QPrintDialog>([&](QPrintDialog *d) { printToFile(d, path); return true; });
//   QVERIFY(givePreviewCommand(dlg, CetakLaporan::printActionName)); // opens it; answered inside
// An answer is armed before the code opens its dialog and answers the next
// dialog of its kind, from the event loop the dialog runs. Its patience
// counts from the moment that dialog opens, however long the code took to
// get there: `answer` fills the dialog in and closes it, or returns false to
// be asked again a moment later, until the patience (`patienceMs()`, a third
// of QtTest's function time-out) has passed. Then the dialog is rejected and
// the running test function fails, naming the dialog it waited on. A dialog
// of a kind that was ever armed and that opens with no answer armed for it in
// the running test function (a second one, or one after an answer gave up)
// is rejected at once and fails the test the same way: the test function
// returns instead of waiting on a click that never comes.
#pragma once

#include "Waits.h"

#include <QDialog>
#include <QStringList>
#include <functional>

namespace lumerak::test {

namespace modal {
void arm(const QMetaObject *kind, std::function<bool(QDialog *)> answer, int patienceMs);
// Where a dialog left unanswered is told: by default the running test
// function fails (QTest::qFail). Returns the previous teller.
using Teller = std::function<void(const QString &)>;
Teller setTeller(Teller teller);
// Every failure told in this program so far.
QStringList failures();
} // namespace modal

template <typename D>
void answerModal(std::function<bool(D *)> answer, int patience = patienceMs())
{
    modal::arm(&D::staticMetaObject, [answer](QDialog *d) { return answer(static_cast<D *>(d)); }, patience);
}

} // namespace lumerak::test
