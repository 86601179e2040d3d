#include "SaveAsText.h"

#include "MessageService.h"
#include "SafeFile.h"
#include "SpoolFile.h"
#include "TextLines.h"

#include <QFileInfo>
#include <string>
#include <string_view>
#include <unistd.h>

namespace preview {
namespace {

constexpr size_t kFlushSize = 1 << 16;

std::string_view Text(const SpoolRecordView& record) {
    if (record.count == 0)
        return {};
    return std::string_view(record.values[0].data(), size_t(record.values[0].size()));
}

// The report's lines, handed to the file in pieces.
class TextPages {
public:
    explicit TextPages(QFile& out) : m_out(out) { m_lines.Written().reserve(kFlushSize + 1024); }

    bool Add(const SpoolRecordView& record) {
        m_lines.Add(record.kind, Text(record));
        return m_lines.Written().size() < kFlushSize || Flush();
    }

    bool Flush() {
        std::string& buffer = m_lines.Written();
        const qint64 size = qint64(buffer.size());
        const bool written = m_out.write(buffer.data(), size) == size;
        buffer.clear();
        return written;
    }

private:
    QFile& m_out;
    TextLines m_lines{"\r\n"};
};

bool WriteText(SpoolReader& reader, QFile& out, const std::function<void()>& yieldToEvents) {
    TextPages pages(out);
    SpoolRecordView record;
    while (reader.Next(record)) {
        if (!pages.Add(record))
            return false;
        if (record.kind == RecordKind::PageStart && yieldToEvents)
            yieldToEvents();
    }
    return pages.Flush() && out.flush() && ::fsync(out.handle()) == 0;
}

bool Fail(const QString& description) {
    korv::ShowError(description);
    return false;
}

} // namespace

bool SaveAsText(SpoolFile& spool, const QString& path, const std::function<void()>& yieldToEvents) {
    const QString exists = QStringLiteral("The file '%1' already exists").arg(path);
    const QString notWritten = QStringLiteral("The file '%1' cannot be written").arg(path);
    if (QFileInfo::exists(path))
        return Fail(exists);
    SpoolReader reader(spool);
    if (reader.IsBusy())
        return Fail(QStringLiteral("The report is being read; save it again in a moment"));
    if (!reader.IsOpen())
        return Fail(QStringLiteral("The report cannot be read"));
    QFile out;
    if (!korv::OpenNewFileBeside(out, path))
        return Fail(notWritten);
    const bool written = WriteText(reader, out, yieldToEvents);
    out.close();
    if (written && korv::PublishWithoutOverwrite(out.fileName(), path))
        return true;
    out.remove();
    return Fail(QFileInfo::exists(path) ? exists : notWritten);
}

} // namespace preview
