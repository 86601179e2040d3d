#include "ImportFileReading.h"

#include "DbError.h"
#include "ImportLayout.h"
#include "TextEncoding.h"

#include <QFile>

namespace import {
namespace {

constexpr qint64 kBlock = 1 << 20;
constexpr qint64 kFirstRead = 64 * 1024;
constexpr int kLinesSplit = 99;

void OpenForReading(QFile& file) {
    if (!file.open(QIODevice::ReadOnly))
        throw db::Error(
            QStringLiteral("Cannot read the file %1: %2").arg(file.fileName(), file.errorString()));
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

// The end of the last whole line in bytes (after its line break), 0 when there is none.
qsizetype WholeLinesEnd(const QByteArray& bytes) {
    for (qsizetype at = bytes.size(); at > 0; --at)
        if (bytes[at - 1] == '\n' || bytes[at - 1] == '\r')
            return at;
    return 0;
}

} // namespace

void ForEachLine(const QString& path, const std::function<bool(const QString& line)>& take) {
    QFile file(path);
    OpenForReading(file);
    QByteArray pending; // the start of a line that runs on into the next block
    bool afterCr = false;
    for (;;) {
        const QByteArray block = file.read(kBlock);
        if (block.isEmpty())
            break;
        const char* at = block.constData();
        const char* end = at + block.size();
        if (afterCr && *at == '\n')
            ++at; // the LF of a CR LF split between two blocks
        afterCr = false;
        const char* lineStart = at;
        for (; at < end; ++at) {
            if (*at != '\n' && *at != '\r')
                continue;
            QString line;
            if (pending.isEmpty()) {
                line = DecodeLine(lineStart, at - lineStart, path);
            } else {
                pending.append(lineStart, at - lineStart);
                line = DecodeLine(pending.constData(), pending.size(), path);
                pending.clear();
            }
            if (!take(line))
                return;
            if (*at == '\r') {
                if (at + 1 == end)
                    afterCr = true;
                else if (at[1] == '\n')
                    ++at;
            }
            lineStart = at + 1;
        }
        pending.append(lineStart, end - lineStart);
    }
    if (file.error() != QFileDevice::NoError)
        throw db::Error(
            QStringLiteral("Cannot read the file %1: %2").arg(path, file.errorString()));
    if (!pending.isEmpty())
        take(DecodeLine(pending.constData(), pending.size(), path));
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
    QFile file(source.path);
    OpenForReading(file);
    QByteArray bytes;
    std::vector<db::TextRecord> records;
    for (qint64 chunk = kFirstRead;; chunk *= 2) {
        bytes += file.read(chunk);
        const bool atEnd = file.atEnd();
        const qsizetype usable = atEnd ? bytes.size() : WholeLinesEnd(bytes);
        if (!atEnd && usable == 0)
            continue; // not yet one whole line
        const QString text =
            korv::DecodeText(bytes.left(usable), korv::CharacterSet::Ansi, source.path);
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
