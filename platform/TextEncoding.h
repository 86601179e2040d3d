#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace korv {

// The character sets a text file may be read in.
enum class CharacterSet {
    // The 8-bit set of the computers such files come from, Windows-1252 (Latin-1 with
    // typographic characters in 0x80-0x9F). A file that is valid UTF-8, or starts with the
    // UTF-8 byte-order mark, is read as UTF-8 all the same: a text made in Windows-1252 is
    // almost never valid UTF-8 unless it is plain ASCII, where both agree, while today's
    // spreadsheets write UTF-8 whatever the file was declared.
    Ansi,
    // UTF-8 only; bytes that are not UTF-8 are an error rather than a guess.
    Utf8,
};

// The text of a file's bytes in the given set, without a byte-order mark. UTF-16 text is read
// as such whatever the set, byte-order mark or not. Throws db::Error naming fileName when the
// set is Utf8 and the bytes are not UTF-8, or when UTF-16 text is cut short or broken.
QString DecodeText(const QByteArray& bytes, CharacterSet set, const QString& fileName);

enum class Utf16Order { LittleEndian, BigEndian };

// The byte order of UTF-16 text: by its byte-order mark, or, without one, by the NUL that text
// of Latin letters, digits and punctuation has in every other byte (the high byte of each
// character: second in little-endian, first in big-endian). 8-bit text holds no NUL bytes, so a
// file with a few NULs scattered over both halves of its pairs stays 8-bit text. Looks at the
// first kilobyte only; nothing when the bytes are not UTF-16.
std::optional<Utf16Order> Utf16OrderOf(QByteArrayView bytes);

// Windows-1252 bytes as text. Decoded by our own table rather than by name through Qt, whose
// codec for it exists only in builds with ICU. The five bytes the set leaves undefined keep
// their Latin-1 meaning (C1 controls), so no byte is lost.
QString DecodeWindows1252(const QByteArray& bytes);

} // namespace korv
