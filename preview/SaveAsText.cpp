/*
 * Writes the spooled report as plain text lines into a new file beside the target, and gives that
 * file the target's name only after every byte was written and synced. TextPages turns each spool
 * record into text through TextLines and writes its buffer out whenever it reaches the flush size.
 * WriteText drives the reader and returns the first errno. SaveAsText turns any errno, or a name
 * already taken, into one shown error and removes the partial file.
 */
#include "SaveAsText.h"

#include "DbError.h"
#include "FreeName.h"
#include "MessageService.h"
#include "SafeFile.h"
#include "SpoolFile.h"
#include "TextLines.h"

#include <QFileInfo>
#include <cerrno>
#include <string>
#include <string_view>
#include <unistd.h>

namespace preview {
namespace {

// 65536 bytes; the buffer is reserved a little larger because one record can push it past this
// before it is written.
constexpr size_t kFlushSize = 1 << 16;

std::string_view Text(const SpoolRecordView& record) {
    // A record with no value lines, such as a page start or end, gives an empty text.
    if (record.count == 0)
        return {};
    return std::string_view(record.values[0].data(), size_t(record.values[0].size()));
}

// The report's lines, handed to the file in pieces, straight to it so that a failed write keeps
// its errno.
class TextPages {
public:
    explicit TextPages(QFile& out) : m_out(out) { m_lines.Written().reserve(kFlushSize + 1024); }

    // The errno of a write that failed, or 0.
    int Add(const SpoolRecordView& record) {
        m_lines.Add(record.kind, Text(record));
        return m_lines.Written().size() < kFlushSize ? 0 : Flush();
    }

    int Flush() {
        std::string& buffer = m_lines.Written();
        const int error = korv::WriteAll(m_out.handle(), buffer.data(), qint64(buffer.size()));
        // Cleared even after a failed write; the caller stops at the errno anyway.
        buffer.clear();
        return error;
    }

private:
    QFile& m_out;
    TextLines m_lines{"\r\n"};
};

// The errno of what failed, or 0.
int WriteText(SpoolReader& reader, QFile& out, const std::function<void()>& yieldToEvents) {
    TextPages pages(out);
    SpoolRecordView record;
    while (reader.Next(record)) {
        if (const int error = pages.Add(record))
            return error;
        if (record.kind == RecordKind::PageStart && yieldToEvents)
            yieldToEvents();
    }
    if (const int error = pages.Flush())
        return error;
    // fsync puts the data on disk before the file is given its name.
    return ::fsync(out.handle()) == 0 ? 0 : errno;
}

bool Fail(const QString& description) {
    korv::ShowError(description);
    return false;
}

} // namespace

bool SaveAsText(SpoolFile& spool, const QString& path, const std::function<void()>& yieldToEvents) {
    // Checked before anything is written; it is checked again after a failure, since the name may
    // have been taken meanwhile.
    if (const QString taken = korv::NameNotFreeText(path, korv::Naming::QuotedPath);
        !taken.isEmpty())
        return Fail(taken);
    SpoolReader reader(spool);
    // Only one reader may hold the spool at a time; a busy spool is refused, not waited for.
    if (reader.IsBusy())
        return Fail(QStringLiteral("The report is being read; save it again in a moment"));
    if (!reader.IsOpen())
        return Fail(QStringLiteral("The report cannot be read"));
    QFile out;
    if (!korv::OpenNewFileBeside(out, path))
        return Fail(db::WriteFailureText(path, errno));
    int error = WriteText(reader, out, yieldToEvents);
    out.close();
    if (error == 0) {
        if (korv::PublishWithoutOverwrite(out.fileName(), path))
            return true;
        // errno is read straight after the publish failed, before remove can change it.
        error = errno;
    }
    // The partial file is removed on every failure, so nothing is left behind.
    out.remove();
    const QString taken = korv::NameNotFreeText(path, korv::Naming::QuotedPath);
    return Fail(taken.isEmpty() ? db::WriteFailureText(path, error) : taken);
}

} // namespace preview
