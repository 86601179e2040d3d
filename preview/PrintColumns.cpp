#include "PrintColumns.h"

#include <QChar>
#include <algorithm>
#include <iterator>

namespace preview {
namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// The East Asian letters, signs and punctuation that print two columns wide: Hangul, the CJK
// radicals, symbols and punctuation, kana, Bopomofo, the ideographs, Yi, the vertical, small and
// full-width forms, and the ideographic planes. In order, for a binary search.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xA960, 0xA97F},   {0xAC00, 0xD7A3},
    {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4}, {0x17000, 0x18CFF}, {0x1AFF0, 0x1B2FF},
    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

bool IsWide(char32_t character) {
    const auto after =
        std::upper_bound(std::begin(kWide), std::end(kWide), character,
                         [](char32_t c, const Range& range) { return c < range.first; });
    return after != std::begin(kWide) && character <= std::prev(after)->last;
}

// Marks and format characters print on or between the letters around them; the medial and final
// Hangul jamo join the initial before them into one syllable.
bool PrintsOnTheLetterBefore(char32_t character) {
    if ((character >= 0x1160 && character <= 0x11FF) ||
        (character >= 0xD7B0 && character <= 0xD7FF))
        return true;
    switch (QChar::category(character)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
        return true;
    default:
        return false;
    }
}

} // namespace

char32_t NextCharacter(QStringView text, qsizetype& at) {
    const QChar unit = text[at++];
    if (unit.isHighSurrogate() && at < text.size() && text[at].isLowSurrogate())
        return QChar::surrogateToUcs4(unit, text[at++]);
    return unit.unicode();
}

qsizetype AfterMarks(QStringView text, qsizetype at) {
    while (at < text.size()) {
        qsizetype next = at;
        if (PrintColumns(NextCharacter(text, next)) != 0)
            break;
        at = next;
    }
    return at;
}

int PrintColumns(char32_t character) {
    if (character < 0x300)
        return 1;
    if (IsWide(character))
        return 2;
    return PrintsOnTheLetterBefore(character) ? 0 : 1;
}

int PrintColumns(QStringView text) {
    int columns = 0;
    for (qsizetype at = 0; at < text.size();)
        columns += PrintColumns(NextCharacter(text, at));
    return columns;
}

QStringView FirstColumns(QStringView text, int width) {
    int columns = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        qsizetype after = end;
        columns += PrintColumns(NextCharacter(text, after));
        if (columns > width)
            break;
        end = after;
    }
    return text.left(end);
}

bool IsPlainReportText(QStringView text) {
    // Latin-1 is in the report font, one column a letter.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
}

} // namespace preview
