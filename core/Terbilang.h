// Amounts in words, as vouchers, receipts, invoices and orders carry their total
// in the Terbilang column: English with the currency code, or Indonesian.
//   GetTerbilang("1234")  -> " One Thousand Two Hundred Thirty Four USD"
//   GetTerbilang("2500")  -> "Dua Ribu Lima Ratus Idr"          (Bahasa "ID", currency IDR)
#pragma once

#include <QString>

namespace lumerak {

// In the language of the shared state's Bahasa, ending with its KodeMataUang.
// The text is a whole number ("#0") or the amount written with the regional
// decimal separator; the Indonesian words speak its fraction as "sen".
QString GetTerbilang(const QString &amountText);
// The same for an amount held as a number: it is written the way each language
// reads it (a full stop for English, the regional separator for Indonesian).
QString GetTerbilang(double amount);
// The same with the language, currency code and decimal separator given.
QString GetTerbilang(const QString &amountText, const QString &bahasa, const QString &kodeMataUang,
                     QChar decimalSeparator);

// English words: commas are group separators, the fraction is dropped; up to
// fifteen whole digits (more give ""); 0 gives "zero!".
QString TerbilangInggris(const QString &amountText, const QString &kodeMataUang);
// Indonesian words in proper case with the currency code after the whole part
// and the fraction as "sen".
QString TerbilangIndonesia(const QString &amountText, const QString &currencyCode,
                           QChar decimalSeparator = QLatin1Char('.'));
// Indonesian words of a whole number of at most fifteen digits; more digits
// are refused with "Value out of scope" and give "".
QString TerbilangAngka(qint64 n);
QString TerbilangAngka(const QString &digits);
// The Indonesian word of one digit followed by a blank; 0 gives a single blank.
QString KataDigit(int d);

// The first letter of every word upper case, the other letters lower case.
QString ProperCase(const QString &text);

} // namespace lumerak
