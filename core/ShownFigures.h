// ShownFigures: the figures a window shows from the books that a closing
// moves (a balance row's amounts, a master's opening balance), each box's
// text as the record put it there. A save refused because the month was
// closed meanwhile (ActivePeriod takes the open period into AppState and
// tells the user) leaves the boxes as they were; the window then puts the
// figures stored now into the boxes the user left as shown, keeping what was
// typed, so the command run again writes nothing of the closed month.
//   m_awal->setText(Formats::amount(row.saldoAwal));
//   m_figures.remember(m_awal);                      // as the record is shown
//   const QString periode = AppState::instance().PeriodeAktif;
//   if (!store.save(...) && ShownFigures::periodMoved(periode))
//       m_figures.follow(m_awal, Formats::amount(stored.saldoAwal));
#pragma once

#include <QHash>
#include <QString>

class QLineEdit;

namespace lumerak {

class ShownFigures {
public:
    // The box's text now is the figure as shown.
    void remember(QLineEdit *box);
    // Whether the box still shows the figure remembered (a box never
    // remembered counts as typed).
    bool untouched(QLineEdit *box) const;
    // The figure stored now into a box left untouched (remembered as
    // shown); a box typed over keeps what was typed.
    void follow(QLineEdit *box, const QString &stored);
    // Whether the program's active period is no longer `periode`: a command
    // refused by a closing made meanwhile took the open one.
    static bool periodMoved(const QString &periode);

private:
    QHash<const QLineEdit *, QString> m_shown;
};

} // namespace lumerak
