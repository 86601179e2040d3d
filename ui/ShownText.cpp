#include "ShownText.h"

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

} // namespace korv
