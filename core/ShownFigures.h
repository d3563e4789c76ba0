// ShownFigures: the figures a window shows from the books that other
// documents, workstations or a closing move (a master's current balance,
// on hand and average cost, its opening, a balance row's amounts). A box is
// "typed" once the user edits it (QLineEdit::textEdited) after the record
// was shown; only showing a record again (remember) or following the books
// (follow) makes it untouched. Neither the box's text nor isModified()
// decides: a box rewritten as it is left (AmountBox, the product window's
// number boxes) stays typed, a figure typed as the shown text too, and a box
// changed and changed back counts as typed.
// A save hands an untouched figure's box as "as stored": the store takes the
// value stored in its unit, so what was posted meanwhile stays. A save
// refused because the month was closed meanwhile (ActivePeriod takes the
// open period into AppState and tells the user) leaves the boxes as they
// were; the window then follows the figures stored now in every untouched
// box, keeping what was typed, so the command run again writes nothing of
// the closed month.
//   m_awal->setText(Formats::amount(row.saldoAwal));
//   m_figures.remember(m_awal);                      // as the record is shown
//   const QString periode = AppState::instance().PeriodeAktif;
//   if (!store.save(...) && ShownFigures::periodMoved(periode))
//       m_figures.follow(m_awal, Formats::amount(stored.saldoAwal));
#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <initializer_list>

class QLineEdit;

namespace lumerak {

class ShownFigures {
public:
    // The box shows the record's figure: untouched from now until the user
    // edits it.
    void remember(QLineEdit *box);
    void remember(std::initializer_list<QLineEdit *> boxes);
    // Whether the user left the box alone since it was remembered (a box
    // never remembered counts as typed).
    bool untouched(const QLineEdit *box) const;
    bool typed(const QLineEdit *box) const { return !untouched(box); }
    // The figure stored now into a box left untouched; a box typed in keeps
    // what was typed.
    void follow(QLineEdit *box, const QString &stored);
    // The one step after a refused save: when `periode` is no longer the
    // program's active period, `reread` reads the record again from the
    // open period and follows its figures (with follow() above) into the
    // untouched boxes. Gives whether the period had moved.
    static bool followAfterRefusal(const QString &periode, const std::function<void()> &reread);
    // Whether the program's active period is no longer `periode`: a command
    // refused by a closing made meanwhile took the open one.
    static bool periodMoved(const QString &periode);

private:
    // Per remembered box: whether the user has edited it since.
    QHash<const QLineEdit *, bool> m_edited;
};

} // namespace lumerak
