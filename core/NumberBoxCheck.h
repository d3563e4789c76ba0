// NumberBoxCheck: the check of a typed number (TypedNumber) made the moment a
// box is left, for a box whose figure its window reprices or reformats on
// leaving (a line editor's quantity, price and discount, a journal's debit and
// credit, a product's unit factors). One check, the same at Add or Save.
//   NumberBoxCheck::watch(m_price, NumberBoxCheck::Sign::NotNegative); // after the window's own filters
//   NumberBoxCheck::watch(m_factor, NumberBoxCheck::Sign::Any, true)->setWholeOnly(true); // no fraction
//   if (!NumberBoxCheck::checkBox(m_price)) return false;             // at Add: told, focus back
#pragma once

#include "core/TypedNumber.h"

#include <QObject>

class QLineEdit;

namespace lumerak {

// The check of a number box made the moment the user leaves it (Tab, a click
// elsewhere, Enter), before anything its window does on leaving (a reprice, a
// rewrite of the figure as "#,##0.00") can read the text: a text that is no
// plain number, or a negative one in a box that takes none, or an empty one
// where empty does not stand for 0, or a fraction in a box of whole numbers
// only (NotWholeMessage), is told (ReadNumberBox/ReadUnsignedBox),
// stays as typed, keeps the focus, and the leave stops here: the window's
// filters and the box's editingFinished never see it. A read-only, disabled
// or hidden box is not checked. Install it after the window's own filters on
// the box (the last filter installed runs first).
class NumberBoxCheck : public QObject {
    Q_OBJECT
public:
    enum class Sign { Any, NotNegative };
    static NumberBoxCheck *watch(QLineEdit *box, Sign sign, bool emptyIsZero = false);
    // The check watching the box, or null.
    static NumberBoxCheck *of(const QLineEdit *box);
    // Static wrappers that take any box: one without a check passes.
    static bool taken(const QLineEdit *box);      // silent: may the text be read?
    static bool checkBox(QLineEdit *box);         // told: at Add or Save

    void setEmptyIsZero(bool on) { m_emptyIsZero = on; }
    bool emptyIsZero() const { return m_emptyIsZero; }
    // A box whose figure is a count (a unit's factor): a fraction is refused.
    void setWholeOnly(bool on) { m_wholeOnly = on; }
    bool wholeOnly() const { return m_wholeOnly; }
    Sign sign() const { return m_sign; }
    // The rule alone, without a word.
    TypedNumberCheck verdict() const;
    // The rule with its message, the focus back in the box on a refusal.
    bool check();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    NumberBoxCheck(QLineEdit *box, Sign sign, bool emptyIsZero);
    bool checked() const; // the box can be keyed now
    QLineEdit *m_box;
    Sign m_sign;
    bool m_emptyIsZero;
    bool m_wholeOnly = false;
    bool m_telling = false;
};

} // namespace lumerak
