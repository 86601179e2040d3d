/*
 * Finds the piece of text (a character, word, sentence, line, paragraph or the whole) at, before
 * or after an offset. PlainTextPiece works on a string, reading lines by line feeds and other
 * pieces by QTextBoundaryFinder, counting only boundaries where an item starts or ends.
 * BlockTextPiece works on a document by moving a copy of a QTextCursor. Answer copies a piece's
 * ends into a screen reader's out parameters and returns its text.
 */
#include "TextBoundaries.h"

#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace korv {

namespace {

TextPiece Piece(const QString& text, int start, int end) {
    return {text.mid(start, end - start), start, end};
}

// The line holding the offset, or the one before or after it: a line ends after its line feed.
TextPiece LinePiece(const QString& text, int offset, TextSide side) {
    const int length = static_cast<int>(text.size());
    if (side == TextSide::After) {
        // After: the next line feed at or past the offset ends this line, so the next line starts
        // one past it; with no line feed left there is no next line. In "ab\ncd" offset 0 finds
        // the feed at 2 and reads "cd", from 3 to 5.
        offset = static_cast<int>(text.indexOf(QChar::LineFeed, std::min(offset, length - 1)));
        if (offset < 0)
            return {};
        ++offset;
    } else if (side == TextSide::Before) {
        // Before: the last line feed before the offset ends the previous line, and the offset
        // moves onto it. In "ab\ncd" offset 4 finds 2 and reads "ab\n", from 0 to 3.
        offset = static_cast<int>(text.lastIndexOf(QChar::LineFeed, std::max(offset - 1, 0)));
        if (offset < 0)
            return {};
    }
    const int start =
        offset > 0 ? static_cast<int>(text.lastIndexOf(QChar::LineFeed, offset - 1)) + 1 : 0;
    int end = static_cast<int>(text.indexOf(QChar::LineFeed, std::min(offset, length - 1))) + 1;
    // A line's end includes its line feed; the last line, which has none, ends at the text's end.
    if (end <= 0 || end > length)
        end = length;
    return Piece(text, start, end);
}

QTextBoundaryFinder::BoundaryType FinderType(QAccessible::TextBoundaryType boundary) {
    switch (boundary) {
    case QAccessible::WordBoundary:
        return QTextBoundaryFinder::Word;
    case QAccessible::SentenceBoundary:
        return QTextBoundaryFinder::Sentence;
    default:
        // Characters, and any other boundary, are read as grapheme clusters, so a base letter and
        // its combining marks read as one.
        return QTextBoundaryFinder::Grapheme;
    }
}

bool AtItemEdge(const QTextBoundaryFinder& finder) {
    return finder.boundaryReasons() &
           (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
}

// Back from where the finder stands to the nearest start or end of an item, at most to the
// text's start.
int BackToItemEdge(QTextBoundaryFinder& finder) {
    while (finder.position() > 0 && !AtItemEdge(finder))
        finder.toPreviousBoundary();
    return static_cast<int>(finder.position());
}

// On from where the finder stands to the next start or end of an item, at most to the text's end.
int OnToItemEdge(QTextBoundaryFinder& finder, int length) {
    for (;;) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            return length;
        if (next >= length || AtItemEdge(finder))
            return static_cast<int>(next);
    }
}

TextPiece PlainAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    const int length = static_cast<int>(text.size());
    if (text.isEmpty() || offset < 0 || offset > length)
        return {};
    if (offset == length && boundary == QAccessible::CharBoundary)
        return {};
    QTextBoundaryFinder finder(FinderType(boundary), text);
    finder.setPosition(offset);
    // In "hello world" at offset 2 the finder goes back to 0, where the word starts, then on to 5,
    // where it ends, giving "hello".
    const int start = BackToItemEdge(finder);
    return Piece(text, start, OnToItemEdge(finder, length));
}

// Where no boundary lies before the end found, nothing comes before: the toolkit's reader then
// gives a start of -1 with an end of 0, a piece of no text.
TextPiece PlainBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    if (text.isEmpty() || offset <= 0 || offset > text.size())
        return {};
    QTextBoundaryFinder finder(FinderType(boundary), text);
    finder.setPosition(offset);
    const int end = BackToItemEdge(finder);
    // From the end found, steps back to the previous item edge. A finder with no boundary left
    // stands at -1, which gives no piece.
    while (finder.toPreviousBoundary() > 0)
        if (AtItemEdge(finder))
            break;
    const int start = static_cast<int>(finder.position());
    if (start < 0)
        return {};
    return Piece(text, start, end);
}

TextPiece PlainAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    const int length = static_cast<int>(text.size());
    if (text.isEmpty() || offset < 0 || offset >= length)
        return {};
    QTextBoundaryFinder finder(FinderType(boundary), text);
    finder.setPosition(offset);
    const auto nextEdge = [&finder, length] {
        for (;;) {
            const qsizetype next = finder.toNextBoundary();
            // Each call moves on to the next item edge or to the text's end, so the first call
            // gives the start of the piece after and the second gives its end.
            if (AtItemEdge(finder) || next < 0 || next >= length)
                return static_cast<int>(finder.position());
        }
    };
    const int start = nextEdge();
    const int end = nextEdge();
    if (start == -1 || end == -1 || start == end)
        return {};
    return Piece(text, start, end);
}

// Where the piece holding the cursor's position starts and ends in the block's document.
std::pair<int, int> BlockBoundaries(const QTextCursor& at, QAccessible::TextBoundaryType boundary) {
    // The cursor is a copy, so the one asked about keeps its position for the sentence search.
    QTextCursor cursor = at;
    std::pair<int, int> piece;
    const auto span = [&cursor, &piece](QTextCursor::MoveOperation to,
                                        QTextCursor::MoveOperation on) {
        // Moves to the piece's start, then extends to its end keeping the anchor, so selectedText
        // holds the piece.
        cursor.movePosition(to);
        piece.first = cursor.position();
        cursor.movePosition(on, QTextCursor::KeepAnchor);
        piece.second = cursor.position();
    };
    switch (boundary) {
    case QAccessible::CharBoundary:
        piece.first = cursor.position();
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        piece.second = cursor.position();
        break;
    case QAccessible::WordBoundary:
        span(QTextCursor::StartOfWord, QTextCursor::EndOfWord);
        break;
    case QAccessible::SentenceBoundary: {
        // The cursor has no sentences: they are found within the paragraph.
        span(QTextCursor::StartOfBlock, QTextCursor::EndOfBlock);
        const QString paragraph = cursor.selectedText();
        QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, paragraph);
        // The finder counts from the paragraph's start: a paragraph at 10 with the cursor at 17
        // puts the finder at 7.
        finder.setPosition(at.position() - piece.first);
        qsizetype previous = finder.position();
        if (!(finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem))
            previous = finder.toPreviousBoundary();
        const qsizetype next = finder.toNextBoundary();
        // Where the finder finds no boundary, the paragraph's own end or start is kept.
        if (next != -1)
            piece.second = piece.first + static_cast<int>(next);
        if (previous != -1)
            piece.first += static_cast<int>(previous);
        break;
    }
    case QAccessible::LineBoundary:
        span(QTextCursor::StartOfLine, QTextCursor::EndOfLine);
        break;
    case QAccessible::ParagraphBoundary:
        span(QTextCursor::StartOfBlock, QTextCursor::EndOfBlock);
        break;
    case QAccessible::NoBoundary:
        cursor.movePosition(QTextCursor::End);
        // The whole document, up to its closing separator.
        piece = {0, cursor.position()};
        break;
    }
    return piece;
}

bool InBlock(const QTextCursor& cursor, int offset) {
    return offset >= 0 && offset < cursor.document()->characterCount();
}

} // namespace

TextPiece PlainTextPiece(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                         TextSide side) {
    // -1 stands for the text's end.
    if (offset == -1)
        offset = static_cast<int>(text.size());
    // In a plain string, lines and paragraphs are both read by line feeds.
    const bool lines =
        boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary;
    if (boundary == QAccessible::NoBoundary) {
        if (side != TextSide::At || text.isEmpty() || offset < 0 || offset > text.size())
            return {};
        return Piece(text, 0, static_cast<int>(text.size()));
    }
    switch (side) {
    case TextSide::At:
        if (lines && !text.isEmpty() && offset >= 0 && offset <= text.size())
            return LinePiece(text, offset, side);
        return PlainAt(text, offset, boundary);
    case TextSide::Before:
        if (lines && !text.isEmpty() && offset > 0 && offset <= text.size())
            return LinePiece(text, offset, side);
        return PlainBefore(text, offset, boundary);
    case TextSide::After:
        if (lines && !text.isEmpty() && offset >= 0 && offset < text.size())
            return LinePiece(text, offset, side);
        return PlainAfter(text, offset, boundary);
    }
    return {};
}

TextPiece BlockTextPiece(const QTextCursor& blockCursor, int offset,
                         QAccessible::TextBoundaryType boundary, TextSide side) {
    QTextCursor cursor = blockCursor;
    cursor.clearSelection();
    // An offset outside the document leaves the widget's caret position, so -1 or -2 reads at the
    // caret.
    if (InBlock(cursor, offset))
        cursor.setPosition(offset);
    auto [start, end] = BlockBoundaries(cursor, boundary);
    if (side == TextSide::Before && InBlock(cursor, start - 1))
        cursor.setPosition(start - 1);
    else if (side == TextSide::After)
        cursor.setPosition(end);
    if (side != TextSide::At)
        std::tie(start, end) = BlockBoundaries(cursor, boundary);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    // The piece is selected again to read its text, with paragraph breaks as line feeds.
    return {cursor.selectedText().replace(QChar(QChar::ParagraphSeparator), u'\n'), start, end};
}

QString Answer(const TextPiece& piece, int* startOffset, int* endOffset) {
    *startOffset = piece.start;
    *endOffset = piece.end;
    return piece.text;
}

} // namespace korv
