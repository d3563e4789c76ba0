// TypedNumber: the one check of a typed amount or quantity. A box that takes
// one accepts only a plain number: blanks around it, one sign in front, digits
// (grouped by the user's thousands separator in threes, if at all: "1,2,3" is
// refused), at most one decimal point of the user's pattern and digits after
// it. Anything else ("1e3", "12abc", "0x10", "", "-") is answered with
// PesanNumerik before TextToNumber, which skips every character it does not
// know, ever reads it. ReadUnsignedBox also refuses a figure below 0. A number
// beyond kLargestTypedNumber (999,999,999,999.99, typed or worked out:
// WithinTypedLimit) is refused with TooLargeMessage(), so no balance ever runs
// out of range. A box of whole numbers only (a unit's factor) refuses a
// fraction as well, with NotWholeMessage() (NumberBoxCheck::setWholeOnly).
//   double amount = 0;
//   if (!ReadNumberBox(m_amount, &amount)) // told, the focus back in the box
//       return;
#pragma once

#include <QLocale>
#include <QString>

class QLineEdit;

namespace lumerak {

// The largest amount or quantity a box takes, either sign (twelve whole
// digits and the cents: "999,999,999,999.99").
inline constexpr double kLargestTypedNumber = 999999999999.99;

// Whether the text is a plain number in the locale's pattern (see above);
// digits grouped at all are grouped by three ("1,234", never "1,2,3").
bool IsPlainNumber(const QString &text, const QLocale &locale = QLocale());
// Whether a figure (typed or worked out: a line's quantity x price) lies
// within the largest a box takes; NaN and infinity never do.
bool WithinTypedLimit(double value);

// Whether the text of a plain number holds no fraction: nothing but zeros
// after its decimal point ("12", "1,234", "3.00"; never "0.5", "1,234.56").
// Read on the text, so no fraction is lost to a double's rounding.
bool IsWholeNumber(const QString &text, const QLocale &locale = QLocale());

// NotWhole: a plain number with a fraction in a box of whole numbers only.
enum class TypedNumberCheck { Ok, NotNumber, TooLarge, NotWhole };
// The check alone, without a word: Ok puts TextToNumber of the text in *value.
TypedNumberCheck CheckTypedNumber(const QString &text, double *value = nullptr, const QLocale &locale = QLocale());
// The message of a figure beyond the largest, in the user's language.
QString TooLargeMessage(const QLocale &locale = QLocale());
// The message of a fraction in a box of whole numbers only, in the user's language.
QString NotWholeMessage();
// Tells the refusal of a check through the Prompter (PesanNumerik,
// TooLargeMessage or NotWholeMessage, with the program's title); nothing for Ok.
void TellTypedNumber(TypedNumberCheck check, const QLocale &locale = QLocale());

// The check and its message: true with the number in *value, else told.
bool ReadTypedNumber(const QString &text, double *value, const QLocale &locale = QLocale());
// The same for a box: on a refusal the focus goes back to the box, whose
// text stays as typed.
bool ReadNumberBox(QLineEdit *box, double *value, const QLocale &locale = QLocale());
// A box whose figure is never below 0 (an amount its key filter gives no
// sign, a tax percent): a negative figure is refused with PesanNumerik as
// well. With emptyIsZero an empty box reads 0; else it is refused like any
// other text. On a refusal the focus goes back to the box, its text as typed.
bool ReadUnsignedBox(QLineEdit *box, double *value, bool emptyIsZero, const QLocale &locale = QLocale());

} // namespace lumerak
