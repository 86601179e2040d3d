#include "ShownText.h"

#include "TextBoundaries.h"

namespace korv {

void ShownText::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
}

QString ShownText::text(int startOffset, int endOffset) const {
    return Shown().mid(startOffset, endOffset - startOffset);
}

int ShownText::characterCount() const {
    return static_cast<int>(Shown().size());
}

QString ShownText::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

QString ShownText::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                    int* startOffset, int* endOffset) const {
    return Answer(PlainTextPiece(Shown(), offset, boundaryType, TextSide::Before), startOffset,
                  endOffset);
}

QString ShownText::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                   int* startOffset, int* endOffset) const {
    return Answer(PlainTextPiece(Shown(), offset, boundaryType, TextSide::After), startOffset,
                  endOffset);
}

QString ShownText::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                int* startOffset, int* endOffset) const {
    return Answer(PlainTextPiece(Shown(), offset, boundaryType, TextSide::At), startOffset,
                  endOffset);
}

} // namespace korv
