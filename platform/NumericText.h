#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace korv {

// The leading number of a text, as every box and every value read back as text is taken:
// blanks, tabs and line feeds are ignored wherever they stand; the longest leading part that
// reads as a decimal number (sign, digits, one point, exponent) counts; "&H" and "&O" start
// hexadecimal and octal whole numbers; a text that does not start with a number counts as 0.
double NumericValue(const QString& text);

// The leading decimal number of a text in the same rule, read whole and written as plain
// digits without an exponent ("-12.50" for " - 12.5 0abc", "0.0000001" for "1e-7", "1500" for
// "1.5E3"), so that money can be taken from it without binary rounding. Hexadecimal and octal
// prefixes give their decimal value; a text without a number gives "0".
QString NumericDigits(const QString& text);

// True when the whole text (blanks around it ignored) reads as one number.
bool IsNumeric(const QString& text);
// True when it reads as one number and that number is whole ("7", "-3", "7.0"; not "7.5" or
// "7 pcs").
bool IsWholeNumber(const QString& text);

// The numeric value of a text rounded to the nearest 32-bit whole number (halves to even,
// as a whole-number conversion does); values beyond the range are clamped.
qint32 WholeNumberValue(const QString& text);

// The numeric value of a text rounded to the nearest whole number (halves to even), or none
// when it lies outside lowest..highest (bounds within 2^53): a value beyond a column's range
// is refused, never clamped. "1e15" is beyond a 32-bit range; so is "1e400".
std::optional<qint64> WholeNumberWithin(const QString& text, qint64 lowest, qint64 highest);

// A double rounded to the nearest 32-bit whole number, halves to even, clamped to the range.
qint32 RoundToInt32(double value);

// The text of a number as people and SQL read it: "." as decimal point whatever the locale,
// no exponent for ordinary magnitudes, no trailing zeros ("12", "2.5", "-0.125").
QString NumberText(double value);
// The text of a whole number, "-12".
QString WholeNumberText(qint64 value);
// The shortest text that reads back as exactly this double ("2.5", "3.0000000000000004",
// "1e+300"), "Inf" or "-Inf" when it is not finite: what a file holds, told as it is.
QString ExactNumberText(double value);

} // namespace korv
