#pragma once

#include "Money.h"

#include <QChar>
#include <QString>
#include <optional>

namespace korv {

enum class FigureKind { WholeNumber, Amount };

// The figure a person wrote in a box, read whole as the region writes figures: the region's
// grouping mark only where the region puts it (a whole part that begins "0." groups nothing),
// the region's decimal mark or, where that is no point, a point that cannot be a grouping as
// the decimal point, and the everyday variants of the region's grouping mark (an ordinary
// blank for a no-break one, the apostrophe key for a typographic one). Given back as the
// programs write figures: plain digits, a leading minus, the point; "" for a blank text.
// None when the text is no figure of that kind, or could be read two ways ("1.500" where the
// region's decimal mark is a comma, unless the region groups with the point and writes 1500 so:
// many such regions group thousands with it), so a separator never changes a figure's size
// unseen.
std::optional<QString> ReadRegionalFigure(const QString& text, FigureKind kind);

// A figure as the programs write it (plain digits, a leading minus, the point: "-1234.50")
// written as the region writes it, without grouping, its minus sign included ("-1234,50" where
// the comma divides, "−1234,50" under sv_SE), so that ReadRegionalFigure reads it back as it
// was and a digit added to it keeps its place. The blanks around it stay; any other text is
// given back as it is. Every figure a screen shows is written by it; reports, lists, exports and
// the file keep the programs' own writing.
QString WriteRegionalFigure(const QString& figure);

// Money ("##0.00"), a rate (with every place it has beyond two) and a count as a screen shows
// them: their programs' writing (FormatMoney, FormatRate) written as the region writes figures.
QString RegionalMoneyText(Money amount);
QString RegionalRateText(Money rate);
QString RegionalCountText(qint64 count);

// A character that may stand between the digits of a figure the region writes: the point,
// the comma, the region's own marks, and the variants of its grouping mark.
bool IsRegionalSeparator(QChar character);

// A minus: the keyboard's hyphen-minus, or the minus sign (U+2212) with which regions such as
// sv_SE write a negative figure, in every region alike.
bool IsMinusSign(QChar character);

// A figure pasted as a region writes it, without the invisible marks some regions write
// around its sign to keep it in its place among letters written right to left.
QString WithoutDirectionMarks(QString text);

// The region's decimal mark, which the keypad's decimal key types.
QString RegionalDecimalMark();

} // namespace korv
