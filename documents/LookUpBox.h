// LookUpBox: the shared rules of a document window's look-up list box, an
// editable list whose entries read "code | name" (the sales windows' staff
// box, the cost vouchers' payee box, the write-off window's account and
// department boxes):
//  - the box shows nothing when nothing is chosen, never a lone bar
//    (shown("", name) is empty);
//  - nothing completes the typed text from the entries (PickBox): a code
//    typed and Enter, or a code typed and the box left, chooses the entry of
//    that code by the look-up rule (the entry whose code is exactly it, else
//    the one matching in any case; blanks around it aside, wherever the list
//    has it), shown "code | name" as a pick from the list shows it; codes
//    matching only in case open the list on them; a text that names no
//    entry stays as typed (also one that begins another entry's code), for
//    the window's own check at Save;
//  - codeOf(text) reads the code back from what the box shows (the entry of
//    a code: PickBox::rowOfCode).
//   LookUpBox::takeTypedCodes(m_pic, [this](int row) { pickStaff(row); });
//   m_pic->setEditText(LookUpBox::shown(code, name));
#pragma once

#include <QString>
#include <functional>

class QComboBox;

namespace lumerak::LookUpBox {

// What the box shows of a chosen record: "code | name", the code alone when
// it has no name, and nothing when there is no code.
QString shown(const QString &code, const QString &name);
// The code of what the box shows: the text before the first "|", trimmed.
QString codeOf(const QString &text);
// Chooses the entry the box's text names (a typed code, or a shown
// "code | name"): shows it as the list shows it and calls picked with its
// row. False, the text untouched, when it names none.
bool choose(QComboBox *box, const std::function<void(int)> &picked = {});
// Nothing completes the box's typed text; Enter in the box and leaving it
// choose the entry of the typed code (then picked is called, as for a pick
// from the list).
void takeTypedCodes(QComboBox *box, std::function<void(int)> picked = {});

} // namespace lumerak::LookUpBox
