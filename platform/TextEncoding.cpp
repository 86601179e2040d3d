/*
 * Turns a file's bytes into text. UTF-16 is tried first, by mark or by its NUL pattern; then
 * UTF-8, with or without its mark; then Windows-1252 when the set allows a guess. Decoders are
 * stateless, so each call stands alone and its errors are read from hasError.
 */
#include "TextEncoding.h"

#include "DbError.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>

namespace korv {
namespace {

const QByteArray kUtf8ByteOrderMark("\xEF\xBB\xBF");

// 0x80-0x9F of Windows-1252; the rest of the set is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The bytes as UTF-8, or nothing when they are not UTF-8.
std::optional<QString> DecodeUtf8(QByteArrayView bytes) {
    // Stateless keeps nothing between calls, so hasError reports on these bytes alone.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The bytes as UTF-16 text in that order, without a byte-order mark.
QString DecodeUtf16(QByteArrayView bytes, Utf16Order order, const QString& fileName) {
    QStringDecoder decoder(order == Utf16Order::LittleEndian ? QStringDecoder::Utf16LE
                                                             : QStringDecoder::Utf16BE,
                           QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // An odd byte count leaves half a code unit, which is refused as cut short.
    if (decoder.hasError() || bytes.size() % 2 != 0)
        throw db::Error(QStringLiteral("The file '%1' is UTF-16 text that is cut short or damaged")
                            .arg(fileName));
    return text;
}

} // namespace

std::optional<Utf16Order> Utf16OrderOf(QByteArrayView bytes) {
    if (bytes.startsWith("\xFF\xFE"))
        return Utf16Order::LittleEndian;
    if (bytes.startsWith("\xFE\xFF"))
        return Utf16Order::BigEndian;
    constexpr qsizetype kLookedAt = 1024;
    // An odd last byte inside the looked-at part is left out of the pairs.
    const qsizetype pairs = std::min(bytes.size(), kLookedAt) / 2;
    qsizetype nulFirst = 0;
    qsizetype nulSecond = 0;
    for (qsizetype pair = 0; pair < pairs; ++pair) {
        nulFirst += bytes[2 * pair] == '\0';
        nulSecond += bytes[2 * pair + 1] == '\0';
    }
    // Most characters Latin, and NULs on the other side at most a rare character's.
    const auto mostlyOneSide = [pairs](qsizetype nuls, qsizetype others) {
        // At least a quarter of the pairs carry a NUL on that side, and the other side has fewer
        // than an eighth as many. For 512 pairs of Latin little-endian text, nulSecond=512 and
        // nulFirst=0, giving 512*4 >= 512 and 0 < 4096, so the result is LittleEndian.
        return nuls > 0 && nuls * 4 >= pairs && others * 8 < nuls;
    };
    if (mostlyOneSide(nulSecond, nulFirst))
        return Utf16Order::LittleEndian;
    if (mostlyOneSide(nulFirst, nulSecond))
        return Utf16Order::BigEndian;
    return std::nullopt;
}

QString DecodeWindows1252(const QByteArray& bytes) {
    // Each byte gives exactly one BMP character, so the text is sized to the byte count and filled
    // in place.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte);
    }
    return text;
}

QString DecodeText(const QByteArray& bytes, CharacterSet set, const QString& fileName) {
    // Read as 8-bit text, UTF-16 would give every other character as NUL.
    if (const auto order = Utf16OrderOf(bytes))
        return DecodeUtf16(bytes, *order, fileName);
    // The mark is stripped only for the UTF-8 attempt; the Windows-1252 path is reached only when
    // it is absent.
    const bool marked = bytes.startsWith(kUtf8ByteOrderMark);
    const QByteArrayView body =
        marked ? QByteArrayView(bytes).sliced(kUtf8ByteOrderMark.size()) : QByteArrayView(bytes);
    if (auto text = DecodeUtf8(body))
        return *text;
    // A UTF-8 mark claims UTF-8, so broken bytes after it are an error even under Ansi.
    if (set == CharacterSet::Utf8 || marked)
        throw db::Error(QStringLiteral("The file '%1' is not UTF-8 text").arg(fileName));
    return DecodeWindows1252(bytes);
}

} // namespace korv
