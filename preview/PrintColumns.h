#pragma once

#include <QString>
#include <QStringView>

namespace preview {

// The character that starts at index at of the text, a pair of UTF-16 units taken whole; at moves
// past it.
char32_t NextCharacter(QStringView text, qsizetype& at);

// The index after the marks (and other characters of no width) that start at index at.
qsizetype AfterMarks(QStringView text, qsizetype at);

// How many columns of the fixed-pitch report font a character prints across: 2 for the wide
// letters of Chinese, Japanese and Korean (and the full-width forms), 0 for a mark that prints
// on the letter before it, 1 for every other character.
int PrintColumns(char32_t character);
// The columns a text prints across.
int PrintColumns(QStringView text);

// The text's beginning that prints within at most width columns: a mark stays with its letter,
// and a letter is never split (a pair of UTF-16 units or a wide letter that would straddle the
// end is left out, so the result may be a column short).
QStringView FirstColumns(QStringView text, int width);

// True when every character of the text prints in one column of the report font as it stands,
// so the text can be drawn in one piece.
bool IsPlainReportText(QStringView text);

} // namespace preview
