#pragma once

#include <QAccessible>
#include <QString>

class QTextCursor;

namespace korv {

// Where the piece a screen reader asks for lies from the offset it names.
enum class TextSide { At, Before, After };

// A piece of a text: its characters and where they start and end; -1 for both when there is
// none.
struct TextPiece {
    QString text;
    int start = -1;
    int end = -1;
};

// Every reader of text of the programs answers a screen reader's questions (text at, before and
// after an offset, by character, word, sentence, line or paragraph) here, for any text and any
// offset, at once.
//
// A plain text (a line, a label, a page) is split as the toolkit's own reader of a line splits
// it, with the same answers wherever that one answers; where it searches for ever (a word or a
// sentence at the text's end, a word at the start of a text that opens with a blank, a quote or
// a sign) the search stops at the text's edge. An offset of -1 stands for the text's end.
TextPiece PlainTextPiece(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                         TextSide side);

// A block's text is split as the toolkit's block reader splits it: by the cursor's words, the
// laid-out lines and the paragraphs of the block's document. `cursor` is the block's own: an
// offset outside the text is read where that cursor stands, as the toolkit's reader does.
TextPiece BlockTextPiece(const QTextCursor& cursor, int offset,
                         QAccessible::TextBoundaryType boundary, TextSide side);

// A reader's answer: the piece's text, its start and end given back through the pointers.
QString Answer(const TextPiece& piece, int* startOffset, int* endOffset);

} // namespace korv
