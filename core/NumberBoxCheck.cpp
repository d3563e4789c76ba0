/*
 * Checks a number box's text at the moment the box is left. The check is a child QObject of the
 * box, found again by its object name, so watch reuses an existing one and the static wrappers let
 * a box without one pass. eventFilter turns FocusOut and Enter/Return/Tab/Backtab into a check.
 * verdict adds the sign, empty-is-zero and whole-only rules to CheckTypedNumber, and check adds
 * the message and puts the focus back. m_telling keeps the message's own focus change from
 * starting a second check.
 */
#include "core/NumberBoxCheck.h"
#include "core/Helpers.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace lumerak {

NumberBoxCheck::NumberBoxCheck(QLineEdit *box, Sign sign, bool emptyIsZero)
    : QObject(box)
    , m_box(box)
    , m_sign(sign)
    , m_emptyIsZero(emptyIsZero)
{
    // of() searches by this object name; without it, watch would not find this check and would
    // install a second filter on the box.
    setObjectName(QStringLiteral("NumberBoxCheck"));
    box->installEventFilter(this);
}

NumberBoxCheck *NumberBoxCheck::watch(QLineEdit *box, Sign sign, bool emptyIsZero)
{
    // Watching a box again only updates its sign and empty rule; m_wholeOnly is kept as it was.
    if (NumberBoxCheck *c = of(box)) {
        c->m_sign = sign;
        c->m_emptyIsZero = emptyIsZero;
        return c;
    }
    return new NumberBoxCheck(box, sign, emptyIsZero);
}

NumberBoxCheck *NumberBoxCheck::of(const QLineEdit *box)
{
    return box ? box->findChild<NumberBoxCheck *>(QStringLiteral("NumberBoxCheck"), Qt::FindDirectChildrenOnly)
               : nullptr;
}

bool NumberBoxCheck::taken(const QLineEdit *box)
{
    const NumberBoxCheck *c = of(box);
    // A box without a check, or one that cannot be keyed now, passes without its text being read.
    return !c || !c->checked() || c->verdict() == TypedNumberCheck::Ok;
}

bool NumberBoxCheck::checkBox(QLineEdit *box)
{
    NumberBoxCheck *c = of(box);
    return !c || !c->checked() || c->check();
}

bool NumberBoxCheck::checked() const
{
    return m_box->isEnabled() && !m_box->isHidden() && !m_box->isReadOnly();
}

TypedNumberCheck NumberBoxCheck::verdict() const
{
    const QString text = m_box->text();
    // With emptyIsZero, a blank or all-space text passes; without it, the empty text goes to
    // CheckTypedNumber.
    if (m_emptyIsZero && text.trimmed().isEmpty())
        return TypedNumberCheck::Ok;
    double v = 0;
    const TypedNumberCheck c = CheckTypedNumber(text, &v);
    // A negative value in a NotNegative box gets the same verdict as unreadable text: "-5" reads
    // as Ok with v = -5 and becomes NotNumber.
    if (c == TypedNumberCheck::Ok && m_sign == Sign::NotNegative && v < 0)
        return TypedNumberCheck::NotNumber;
    if (c == TypedNumberCheck::Ok && m_wholeOnly && !IsWholeNumber(text))
        return TypedNumberCheck::NotWhole;
    return c;
}

bool NumberBoxCheck::check()
{
    // A check that starts while this check's message is showing fails at once, with no second
    // message.
    if (m_telling)
        return false;
    const TypedNumberCheck c = verdict();
    if (c == TypedNumberCheck::Ok)
        return true;
    // The message's own event loop may close the window (and the box with this check).
    m_telling = true;
    QPointer<NumberBoxCheck> self(this);
    TellTypedNumber(c);
    // The message's loop may have deleted this check, so no member is touched after that.
    if (!self)
        return false;
    // The focus goes back while m_telling is still set, so a leave event this causes on the box is
    // swallowed instead of being checked again.
    m_box->setFocus();
    m_telling = false;
    return false;
}

bool NumberBoxCheck::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_box)
        return false;
    bool leaving = false;
    if (event->type() == QEvent::FocusOut) {
        leaving = true;
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        leaving = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab;
    }
    // Returning false lets the event go on to the window's own filters unchanged.
    if (!leaving || !checked())
        return false;
    // The focus the message itself takes is no leave of the box.
    if (m_telling)
        return true;
    // Another window in front, or a popup of the box's own (its menu): a refused
    // text stays unread, without a word until the user leaves the box.
    if (event->type() == QEvent::FocusOut && leftForAnotherWindow(static_cast<QFocusEvent *>(event)->reason()))
        return verdict() != TypedNumberCheck::Ok;
    // A failed check returns true, so the leave stops here.
    return !check();
}

} // namespace lumerak
