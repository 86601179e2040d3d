#include "TextEncoding.h"

#include "DbError.h"

#include <QStringDecoder>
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
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

QString DecodeWindows1252(const QByteArray& bytes) {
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
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        throw db::Error(QStringLiteral("The file '%1' is UTF-16 text, which cannot be read: "
                                       "save it as ANSI or UTF-8 text")
                            .arg(fileName));
    const bool marked = bytes.startsWith(kUtf8ByteOrderMark);
    const QByteArrayView body =
        marked ? QByteArrayView(bytes).sliced(kUtf8ByteOrderMark.size()) : QByteArrayView(bytes);
    if (auto text = DecodeUtf8(body))
        return *text;
    if (set == CharacterSet::Utf8 || marked)
        throw db::Error(QStringLiteral("The file '%1' is not UTF-8 text").arg(fileName));
    return DecodeWindows1252(bytes);
}

} // namespace korv
