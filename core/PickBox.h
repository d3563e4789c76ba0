// PickBox: an editable list box whose rows are records (accounts, employees,
// departments, units, categories, cost items, cash/bank accounts, partners of
// a report): what the user types stays as typed. Nothing completes the typed
// text from the rows, so a code typed that begins another record's code
// (E0 before E01, 111 before 1110), or a code whose own row comes after
// another that begins with it (rows by name, or codes in mixed case), never
// becomes that other record's entry when the box is left; the box's own
// leave handling looks the typed code up, and a row comes into the box only
// when picked from the open list.
//
// The look-up rule (indexOfCode, rowOfCode): codes are keys that tell case
// apart, so a row whose code is exactly the typed text (blanks around aside)
// comes first; otherwise the one row whose code matches in any case; several
// rows matching only in case name none of them by the code alone (the caller
// may open the list on them: openOn).
//
// takesTypedCodes gives a box the whole leave handling: Enter, Tab or a click
// elsewhere looks the typed code up and shows the found row's entry as a pick
// from the list does; several rows matching only in case open the list on
// them and nothing is taken; a code that names no row stays as typed. A
// window's Print or Save settles every such box of the window first
// (settleAll: the box the focus is still in was never left) and stops at
// Several; the master, document and report window bases do so.
//   m_dept->setEditable(true);
//   PickBox::typedStays(m_dept);
//   const int row = PickBox::rowOfCode(m_dept, typed); // -1: no record has the code
//   PickBox::takesTypedCodes(Combo1);                  // a report's box
//   if (PickBox::settle(Combo1) == PickBox::Typed::Several) return; // one box
//   if (!PickBox::settleAll(this)) return;             // at Save or Print
//   PickBox::takesTypedCodes(Combo1, {}, take, source); // list filled by a choice
#pragma once

#include <QList>
#include <QStringList>
#include <functional>

class QComboBox;
class QString;
class QWidget;

namespace lumerak::PickBox {

// The editable box completes nothing from its rows (call it once the box is editable).
void typedStays(QComboBox *box);

// The rule over a list of codes: the index of the typed code's own code;
// -1 when none is, or when several match only in case (then `several`, when
// given, receives their indexes).
int indexOfCode(const QStringList &codes, const QString &typed, QList<int> *several = nullptr);

// The code of a row of the box: the row's data, or its text before the first "|".
QString codeOfRow(const QComboBox *box, int row);
// The row whose code is the one typed, by the rule; -1 when none.
int rowOfCode(const QComboBox *box, const QString &code, QList<int> *several = nullptr);

// Opens the box's list on those rows only (the others come back when the
// list closes); nothing is taken.
void openOn(QComboBox *box, const QList<int> &rows);

// What settle() found for the box's text.
enum class Typed {
    Empty,   // nothing typed
    Found,   // a row's entry, now shown (taken by `take`)
    Unknown, // no row has the code: the text stays as typed
    Several, // rows matching only in case: the list opened on them, nothing taken
};
// Shows a row as a pick from the list does (the default: the row current,
// its text in the box).
using Take = std::function<void(QComboBox *, int)>;
void showRow(QComboBox *box, int row);
// Looks the code of the box's text up (the text before "|") and shows the
// row found; picked is then called with its row.
Typed settle(QComboBox *box, const std::function<void(int)> &picked = {}, const Take &take = showRow);
// Leaving the box (Tab, a click elsewhere) and Enter in it settle it; picked
// is called on leaving with the row found. The box completes nothing.
void takesTypedCodes(QComboBox *box, std::function<void(int)> picked = {}, Take take = showRow);
// A box whose list the window fills only after another choice (a sort
// option, a report kind) may be keyed before: while it holds no rows of the
// window's own, settling asks its source for the records whose code matches
// the typed code in any case (a store's read, given when the box is
// registered), puts them in the box and applies the rule to them as to a
// filled list. A list the window fills afterwards replaces them.
using Source = std::function<void(QComboBox *, const QString &code)>;
void takesTypedCodes(QComboBox *box, std::function<void(int)> picked, Take take, Source source);
// Settles each box of the window that takes typed codes, shown and open to
// keying, as leaving it does (its take, and its picked when the box changed);
// false when one opened its list on several rows (the window saves or prints
// nothing then).
bool settleAll(QWidget *window);

} // namespace lumerak::PickBox
