// PickBox: an editable list box whose rows are records (accounts, employees,
// departments, units, categories, cost items, cash/bank accounts, partners of
// a report): what the user types stays as typed. Nothing completes the typed
// text from the rows, so a code typed that begins another record's code
// (E0 before E01, 111 before 1110), or a code whose own row comes after
// another that begins with it (rows by name, or codes in mixed case), never
// becomes that other record's entry when the box is left; the box's own
// leave handling looks the typed code up, and a row comes into the box only
// when picked from the open list.
// rowOfCode finds the row of a typed code wherever the list has it, in any
// case, for a leave handling that takes the typed code's own entry.
//   m_dept->setEditable(true);
//   PickBox::typedStays(m_dept);
//   const int row = PickBox::rowOfCode(m_dept, typed); // -1: no record has the code
#pragma once

class QComboBox;
class QString;

namespace lumerak::PickBox {

// The editable box completes nothing from its rows (call it once the box is editable).
void typedStays(QComboBox *box);
// The row whose code is the one typed (the row's data, or its text before the
// first "|"), blanks around it and case aside; -1 when none.
int rowOfCode(const QComboBox *box, const QString &code);

} // namespace lumerak::PickBox
