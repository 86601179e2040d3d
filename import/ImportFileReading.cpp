#include "ImportFileReading.h"

#include "DbError.h"
#include "ImportLayout.h"
#include "NamedFile.h"
#include "TextEncoding.h"

#include <QFile>
#include <QStringDecoder>
#include <string>

namespace import {
namespace {

constexpr qint64 kBlock = 1 << 20;
constexpr qint64 kFirstRead = 64 * 1024;
constexpr int kLinesSplit = 99;

void OpenForReading(QFile& file, const QString& path) {
    QString reason;
    if (!korv::OpenNamedFile(file, path, reason))
        throw db::Error(korv::EngineFileRefusal(path).isEmpty()
                            ? QStringLiteral("Cannot read the file %1: %2").arg(path, reason)
                            : reason);
}

bool IsAscii(const char* at, qsizetype size) {
    for (qsizetype i = 0; i < size; ++i)
        if (static_cast<unsigned char>(at[i]) >= 0x80)
            return false;
    return true;
}

QString DecodeLine(const char* at, qsizetype size, const QString& path) {
    if (IsAscii(at, size))
        return QString::fromLatin1(at, size);
    return korv::DecodeText(QByteArray(at, size), korv::CharacterSet::Ansi, path);
}

// The end of the last whole line (after its line break), 0 when there is none.
template <class Text> qsizetype WholeLinesEnd(const Text& text) {
    for (qsizetype at = text.size(); at > 0; --at)
        if (text[at - 1] == u'\n' || text[at - 1] == u'\r')
            return at;
    return 0;
}

// Cuts text handed over in pieces of any size into lines: each ends at CR LF, a lone LF or a
// lone CR, even when the piece ends between the two of a CR LF, and the last needs no end.
// Char is a byte of 8-bit text, decoded line by line, or a UTF-16 code unit.
template <class Char> class LineCutter {
public:
    using Decode = std::function<QString(const Char* at, qsizetype size)>;
    using Take = std::function<bool(const QString& line)>;
    LineCutter(Decode decode, const Take& take) : m_decode(std::move(decode)), m_take(take) {}

    // False once take has asked to stop.
    bool Feed(const Char* at, const Char* end) {
        if (m_afterCr && at < end && *at == Char('\n'))
            ++at;
        m_afterCr = false;
        const Char* lineStart = at;
        for (; at < end; ++at) {
            if (*at != Char('\n') && *at != Char('\r'))
                continue;
            QString line;
            if (m_pending.empty()) {
                line = m_decode(lineStart, at - lineStart);
            } else {
                m_pending.append(lineStart, at - lineStart);
                line = m_decode(m_pending.data(), qsizetype(m_pending.size()));
                m_pending.clear();
            }
            if (!m_take(line))
                return false;
            if (*at == Char('\r')) {
                if (at + 1 == end)
                    m_afterCr = true;
                else if (at[1] == Char('\n'))
                    ++at;
            }
            lineStart = at + 1;
        }
        m_pending.append(lineStart, end - lineStart);
        return true;
    }
    void Finish() {
        if (!m_pending.empty())
            m_take(m_decode(m_pending.data(), qsizetype(m_pending.size())));
    }

private:
    Decode m_decode;
    const Take& m_take;
    std::basic_string<Char> m_pending; // the start of a line that runs on into the next piece
    bool m_afterCr = false;
};

void CheckRead(const QFile& file, const QString& path) {
    if (file.error() != QFileDevice::NoError)
        throw db::Error(
            QStringLiteral("Cannot read the file %1: %2").arg(path, file.errorString()));
}

// UTF-16 is decoded block by block before it is cut: its line breaks are two bytes wide.
void ForEachUtf16Line(QFile& file, const QString& path, QByteArray block, korv::Utf16Order order,
                      const std::function<bool(const QString& line)>& take) {
    QStringDecoder decoder(order == korv::Utf16Order::LittleEndian ? QStringDecoder::Utf16LE
                                                                   : QStringDecoder::Utf16BE);
    LineCutter<char16_t> cutter(
        [](const char16_t* at, qsizetype size) { return QString::fromUtf16(at, size); }, take);
    for (; !block.isEmpty(); block = file.read(kBlock)) {
        const QString text = decoder.decode(block);
        const auto* at = reinterpret_cast<const char16_t*>(text.constData());
        if (!cutter.Feed(at, at + text.size()))
            return;
    }
    CheckRead(file, path);
    cutter.Finish();
}

// The text of the whole lines among the bytes read so far, or of all of them at the end.
QString WholeLinesText(const QByteArray& bytes, bool atEnd, const QString& path) {
    if (korv::Utf16OrderOf(bytes)) {
        QString text = korv::DecodeText(atEnd ? bytes : bytes.left(bytes.size() / 2 * 2),
                                        korv::CharacterSet::Ansi, path);
        if (!atEnd)
            text.truncate(WholeLinesEnd(text));
        return text;
    }
    return korv::DecodeText(atEnd ? bytes : bytes.left(WholeLinesEnd(bytes)),
                            korv::CharacterSet::Ansi, path);
}

} // namespace

void ForEachLine(const QString& path, const std::function<bool(const QString& line)>& take) {
    QFile file;
    OpenForReading(file, path);
    QByteArray block = file.read(kBlock);
    if (const auto order = korv::Utf16OrderOf(block)) {
        ForEachUtf16Line(file, path, std::move(block), *order, take);
        return;
    }
    LineCutter<char> cutter(
        [&path](const char* at, qsizetype size) { return DecodeLine(at, size, path); }, take);
    for (; !block.isEmpty(); block = file.read(kBlock))
        if (!cutter.Feed(block.constData(), block.constData() + block.size()))
            return;
    CheckRead(file, path);
    cutter.Finish();
}

FileAnalysis AnalyzeFile(const QString& path) {
    FileAnalysis analysis;
    analysis.parts = QStringList{QString(), QString()};
    // Lines are split one at a time, so a quoted field that runs on into the next line, which
    // the import reads whole, would read as unclosed here: it is no failure to show.
    QString quiet;
    ForEachLine(path, [&](const QString& line) {
        ++analysis.records;
        analysis.longest = std::max<qint64>(analysis.longest, line.size());
        if (analysis.records <= kLinesSplit)
            SplitRecord(line, analysis.parts, analysis.delimiter, quiet);
        return true;
    });
    return analysis;
}

std::vector<db::TextRecord> FirstRecords(const RecordSource& source, QString& failure) {
    QFile file;
    OpenForReading(file, source.path);
    QByteArray bytes;
    std::vector<db::TextRecord> records;
    for (qint64 chunk = kFirstRead;; chunk *= 2) {
        bytes += file.read(chunk);
        const bool atEnd = file.atEnd();
        const QString text = WholeLinesText(bytes, atEnd, source.path);
        if (!atEnd && text.isEmpty())
            continue; // not yet one whole line
        auto reader = source.fixed ? db::TextRecordReader::FixedLength(text, source.widths)
                                   : db::TextRecordReader::Delimited(text, source.delimiter);
        records.clear();
        failure.clear();
        db::TextRecord record;
        try {
            while (reader.Next(record)) {
                if (record.line < source.startLine)
                    continue;
                // A record after the last one wanted shows that the last one is whole.
                if (int(records.size()) == source.maxRecords)
                    return records;
                records.push_back(record);
            }
        } catch (const db::Error& e) {
            failure = e.description(); // perhaps only cut short by the end of what was read
        }
        if (atEnd)
            return records;
    }
}

} // namespace import
