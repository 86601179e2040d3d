#include "SaveAsText.h"

#include "MessageService.h"
#include "SafeFile.h"
#include "SpoolFile.h"

#include <QFileInfo>
#include <string>
#include <string_view>
#include <unistd.h>

namespace preview {
namespace {

constexpr size_t kFlushSize = 1 << 16;
constexpr std::string_view kLineEnd = "\r\n";
const std::string kRuleLine(102, '-');

std::string_view Text(const SpoolRecordView& record) {
    return std::string_view(record.values[0].data(), size_t(record.values[0].size()));
}

// Turns the records of the spool into lines: a left text waits for the right text of its
// row; a rule, a centred text or the next left text writes it alone.
class TextPages {
public:
    explicit TextPages(QFile& out) : m_out(out) { m_buffer.reserve(kFlushSize + 1024); }

    bool Add(const SpoolRecordView& record) {
        switch (record.kind) {
        case RecordKind::PageStart:
            m_started = true;
            break;
        case RecordKind::LineRecord:
            WritePending();
            WriteLine(kRuleLine);
            break;
        case RecordKind::TextCentered:
            WritePending();
            WriteLine(Text(record));
            break;
        case RecordKind::TextLeft:
            WritePending();
            m_pending = Text(record);
            break;
        case RecordKind::TextRight:
            WriteLine(m_pending, ' ', Text(record));
            m_pending.clear();
            break;
        default:
            break;
        }
        return m_buffer.size() < kFlushSize || Flush();
    }

    bool Flush() {
        const qint64 size = qint64(m_buffer.size());
        const bool written = m_out.write(m_buffer.data(), size) == size;
        m_buffer.clear();
        return written;
    }

private:
    void WritePending() {
        if (!m_pending.empty())
            WriteLine(m_pending);
        m_pending.clear();
    }

    template <typename... Parts> void WriteLine(const Parts&... parts) {
        if (!m_started)
            return;
        (m_buffer += ... += parts);
        m_buffer += kLineEnd;
    }

    QFile& m_out;
    std::string m_buffer;
    std::string m_pending;
    bool m_started = false;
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
