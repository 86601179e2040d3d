/*
 * Stores a report's pages as a spool file of CR LF lines, in which each record is a tag line such
 * as "@Y" followed by a fixed number of value lines, and reads them back. SpoolFile appends
 * records to a pending buffer and writes it to a plain descriptor in pieces of 65536 bytes. It
 * records the file offset where each page starts, and it stops writing for good after the first
 * failed write. SpoolReader closes the writer, takes the spool for itself, and reads from a page's
 * offset in large chunks, handing out record values as views into its own buffer; SpoolRecord
 * keeps copies of them.
 */
#include "SpoolFile.h"

#include "DbError.h"
#include "NumericText.h"
#include "ProcessAlive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace preview {
namespace {

// Indexed by RecordKind: each tag line with its CR LF, and the number of value lines after it.
// Tag texts are fixed for the system; readers compare whole lines. The tags of every text are
// short: they are most of what a report's spool holds.
struct KindInfo {
    // The tag line with its CR LF; the tag alone is this minus its last two bytes.
    std::string_view line;
    // Box records carry six value lines, page start and end none, and the rest one.
    int valueLines;
};

constexpr std::array<KindInfo, 12> kKinds{{
    {"@Page\r\n", 0},
    {"@End\r\n", 0},
    {"@Size\r\n", 1},
    {"@Bold\r\n", 1},
    {"@Y\r\n", 1},
    {"@X\r\n", 1},
    {"@L\r\n", 1},
    {"@C\r\n", 1},
    {"@R\r\n", 1},
    {"@Fill\r\n", 1},
    {"@FillColor\r\n", 1},
    {"@Box\r\n", 6},
}};

constexpr std::string_view TagLine(RecordKind kind) {
    // The table is indexed without a check, so kind must be one of its 12 entries.
    return kKinds[static_cast<size_t>(kind)].line;
}

std::optional<RecordKind> KindOfTag(QByteArrayView line) {
    // Every tag starts with "@"; most lines are values and leave at the first test.
    if (line.isEmpty() || line.front() != '@')
        return std::nullopt;
    const std::string_view text(line.data(), size_t(line.size()));
    for (size_t i = 0; i < kKinds.size(); ++i) {
        // The tag without its CR LF, compared with a line whose CR LF the reader has already
        // removed.
        const std::string_view tag = kKinds[i].line.substr(0, kKinds[i].line.size() - 2);
        // The length and the letter after "@" tell most tags apart.
        if (tag.size() == text.size() && tag[1] == text[1] && tag.substr(2) == text.substr(2))
            return static_cast<RecordKind>(i);
    }
    // An unknown line starting with "@" is no tag; the reader skips it like a value line.
    return std::nullopt;
}

// A buffer of at least needed bytes, at least twice as large as before, keeping its first used.
void GrowBuffer(std::unique_ptr<char[]>& buffer, size_t& capacity, size_t used, size_t needed) {
    // Doubling keeps repeated growth cheap: a buffer of 100 bytes that needs 150 grows to 200.
    capacity = std::max(2 * capacity, needed);
    // The new bytes are left uninitialized; only the first used bytes are copied in.
    auto larger = std::make_unique_for_overwrite<char[]>(capacity);
    if (used > 0)
        std::memcpy(larger.get(), buffer.get(), used);
    buffer = std::move(larger);
}

// The reader's read size; the buffer is grown so that at least this much is free before each read.
constexpr size_t kReadChunk = 1 << 16;
// The bytes scanned by hand for a line feed before memchr takes over.
constexpr size_t kShortLine = 16;
// The pending size at which FlushWhenFull writes the bytes out.
constexpr size_t kWriteChunk = 1 << 16;

} // namespace

QStringView FirstLine(QStringView text) {
    // Keeps the text before the first line feed and then before the first carriage return, so a
    // value never spans lines: "a\r\nb" gives "a".
    const qsizetype lineFeed = text.indexOf(QChar(u'\n'));
    if (lineFeed >= 0)
        text = text.left(lineFeed);
    const qsizetype carriageReturn = text.indexOf(QChar(u'\r'));
    return carriageReturn >= 0 ? text.left(carriageReturn) : text;
}

const QString& TagText(RecordKind kind) {
    // Built once, on first use, from the same table as the tag lines.
    static const std::array<QString, 12> texts = [] {
        std::array<QString, 12> result;
        for (size_t i = 0; i < result.size(); ++i)
            result[i] = QString::fromLatin1(kKinds[i].line.substr(0, kKinds[i].line.size() - 2));
        return result;
    }();
    return texts[static_cast<size_t>(kind)];
}

QString SingleText(float value) {
    // Seven significant digits: all a single-precision value holds.
    return QString::number(static_cast<double>(value), 'g', 7);
}

QString DoubleText(double value) {
    return korv::NumberText(value);
}

float ValDecimal(QString& text) {
    // Changes the caller's text: a decimal comma becomes a point before it is read, so "1,5" reads
    // as 1.5.
    text.replace(u',', u'.');
    return static_cast<float>(korv::NumericValue(text));
}

QString DefaultSpoolDir() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // The temporary folder is used when no application data folder is known.
    if (base.isEmpty())
        base = QDir::tempPath();
    const QString dir = base + QStringLiteral("/spool");
    QDir().mkpath(dir);
    // Only the owner may read, write or enter the spool folder.
    QFile::setPermissions(dir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return dir;
}

SpoolFile::SpoolFile(QString spoolBase, QString spoolDir)
    : m_spoolBase(std::move(spoolBase)), m_spoolDir(std::move(spoolDir)),
      m_fileName(m_spoolBase + u'-' + QString::number(QCoreApplication::applicationPid()) +
                 QStringLiteral(".dat")),
      m_pageOffsets{QStringLiteral("0"), QStringLiteral("0")} {}

SpoolFile::~SpoolFile() {
    CloseWriter();
}

QString SpoolFile::FilePath() const {
    return m_spoolDir + u'/' + m_fileName;
}

void SpoolFile::ResetSpool() {
    m_pageOffsets = QStringList{QStringLiteral("0"), QStringLiteral("0")};
    if (m_spoolDir.isEmpty())
        m_spoolDir = DefaultSpoolDir();
    m_pendingSize = 0;
    // m_pendingSize is cleared first, so the old report's unwritten bytes are dropped instead of
    // flushed when the writer closes.
    CloseWriter();
    // A new report may write again after an earlier one failed.
    m_writeError = 0;
    QFile::remove(FilePath());
    RemoveFilesOfEndedRuns();
}

void SpoolFile::RemoveFilesOfEndedRuns() const {
    const QString prefix = m_spoolBase + u'-';
    QDir dir(m_spoolDir);
    const QStringList names =
        dir.entryList(QStringList{prefix + QStringLiteral("*.dat")}, QDir::Files);
    for (const QString& name : names) {
        bool isNumber = false;
        // The text between the prefix and ".dat": "rep-4711.dat" gives 4711.
        const qint64 pid =
            name.mid(prefix.size(), name.size() - prefix.size() - 4).toLongLong(&isNumber);
        // Files of processes still running are kept.
        if (isNumber && pid > 0 && !korv::ProcessAlive(pid))
            dir.remove(name);
    }
}

bool SpoolFile::OpenWriter() {
    // A failed write is sticky: nothing is opened or written again until ResetSpool clears it.
    if (m_writeError != 0)
        return false;
    if (m_writer >= 0)
        return true;
    if (m_spoolDir.isEmpty())
        m_spoolDir = DefaultSpoolDir();
    // A plain descriptor: the writer opens and closes at every page of a long report.
    const QByteArray path = QFile::encodeName(FilePath());
    // O_APPEND adds to what the file already holds; mode 0600 lets only its owner read and write
    // it.
    m_writer = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (m_writer < 0) {
        m_writeError = errno;
        return false;
    }
    // m_fileLength starts at the file's size, so page offsets stay true after the writer is
    // reopened.
    const off_t length = ::lseek(m_writer, 0, SEEK_END);
    m_fileLength = length > 0 ? length : 0;
    return true;
}

void SpoolFile::GrowPending(size_t bytes) {
    GrowBuffer(m_pending, m_pendingCapacity, m_pendingSize, m_pendingSize + bytes);
}

inline char* SpoolFile::PendingRoom(size_t bytes) {
    // Grows only when the free room is too small; the caller writes at the returned pointer and
    // advances m_pendingSize itself.
    if (m_pendingSize + bytes > m_pendingCapacity)
        GrowPending(bytes);
    return m_pending.get() + m_pendingSize;
}

void SpoolFile::AppendLine(QStringView line) {
    line = FirstLine(line);
    // UTF-8 needs at most three bytes for each UTF-16 unit.
    char* out = m_encoder.appendToBuffer(PendingRoom(size_t(line.size()) * 3 + 2), line);
    *out++ = '\r';
    *out++ = '\n';
    // The size is taken from where the encoder stopped, since the UTF-8 length is known only after
    // encoding.
    m_pendingSize = size_t(out - m_pending.get());
}

void SpoolFile::AppendAscii(std::string_view bytes) {
    std::memcpy(PendingRoom(bytes.size()), bytes.data(), bytes.size());
    m_pendingSize += bytes.size();
}

bool SpoolFile::FlushPending() {
    const char* data = m_pending.get();
    // After a lost piece nothing more is written: the lines after it would read as part of a
    // report they do not belong to.
    size_t left = m_writeError == 0 ? m_pendingSize : 0;
    while (left > 0) {
        // write may take only part of the bytes; the loop sends the rest.
        const ssize_t count = ::write(m_writer, data, left);
        // Interrupted by a signal before anything was written: tried again.
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            // A write of zero bytes counts as a full disk, so the loop cannot spin.
            m_writeError = count < 0 ? errno : ENOSPC;
            break;
        }
        // m_fileLength counts only bytes actually written; StoreNextPageOffset stores this count.
        m_fileLength += count;
        data += count;
        left -= size_t(count);
    }
    // The pending bytes are dropped, even after a failure.
    m_pendingSize = 0;
    return m_writeError == 0;
}

bool SpoolFile::FlushWhenFull() {
    // Below 65536 bytes nothing is written yet; the bytes wait for more.
    return m_pendingSize < kWriteChunk || FlushPending();
}

bool SpoolFile::WriteSpool(QStringView line) {
    if (!OpenWriter())
        return false;
    AppendLine(line);
    return FlushWhenFull();
}

void SpoolFile::WriteRecord(RecordKind kind) {
    if (!OpenWriter())
        return;
    AppendAscii(TagLine(kind));
    // The result is not used here; a failure stays in m_writeError for WriteErrorText and for
    // later writes.
    FlushWhenFull();
}

void SpoolFile::WriteRecord(RecordKind kind, QStringView value) {
    if (!OpenWriter())
        return;
    AppendAscii(TagLine(kind));
    AppendLine(value);
    FlushWhenFull();
}

// Puts ready-made ASCII records, as built by AsciiRecord, and one text record into the buffer with
// a single flush check.
void SpoolFile::WriteRecord(QByteArrayView asciiRecords, RecordKind kind, QStringView value) {
    if (!OpenWriter())
        return;
    AppendAscii(std::string_view(asciiRecords.data(), size_t(asciiRecords.size())));
    AppendAscii(TagLine(kind));
    AppendLine(value);
    FlushWhenFull();
}

QByteArray SpoolFile::AsciiRecord(RecordKind kind, std::initializer_list<QByteArrayView> values) {
    // Values are copied as bytes, unencoded, each followed by CR LF.
    QByteArray record(TagLine(kind).data(), qsizetype(TagLine(kind).size()));
    for (const QByteArrayView value : values) {
        record += value;
        record += "\r\n";
    }
    return record;
}

void SpoolFile::WriteAsciiRecord(RecordKind kind, std::initializer_list<QByteArrayView> values) {
    if (!OpenWriter())
        return;
    AppendAscii(TagLine(kind));
    for (const QByteArrayView value : values) {
        AppendAscii(std::string_view(value.data(), size_t(value.size())));
        AppendAscii("\r\n");
    }
    FlushWhenFull();
}

void SpoolFile::CloseWriter() {
    if (m_writer < 0)
        return;
    // The pending bytes are written before the descriptor closes, so a reader opened next sees the
    // whole file.
    FlushPending();
    ::close(m_writer);
    m_writer = -1;
}

QString SpoolFile::WriteErrorText() const {
    // The spool is one of the report's working files.
    if (db::IsSizeLimit(m_writeError))
        return db::WorkFolderSizeLimitText(QFileInfo(FilePath()).absolutePath());
    const QString what = db::IsNoRoom(m_writeError)
                             ? db::DiskFullText(FilePath())
                             : QStringLiteral("The report's pages cannot be written to '%1' (%2)")
                                   .arg(FilePath(), qt_error_string(m_writeError));
    return what + QStringLiteral(", so the report stopped");
}

void SpoolFile::StoreNextPageOffset(int page) {
    // A negative page stores nothing.
    if (page < 0)
        return;
    // The list is padded with empty entries, which SeekToPage refuses because they are not
    // numbers; with 2 entries, page 3 appends 3 and sets entry 4.
    while (m_pageOffsets.size() < page + 2)
        m_pageOffsets.append(QString());
    // The current m_fileLength becomes the seek offset of page + 1.
    m_pageOffsets[page + 1] = QString::number(m_fileLength);
}

SpoolReader::SpoolReader(SpoolFile& spool) : m_spool(spool) {
    // Only one reader at a time: a second reader is marked busy and opens nothing.
    if (spool.m_readerActive) {
        m_busy = true;
        return;
    }
    // The writer is closed first so that its pending bytes are in the file before it is read.
    spool.CloseWriter();
    m_file.setFileName(spool.FilePath());
    // Unbuffered: the reader reads in large pieces into a buffer of its own.
    if (m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        spool.m_readerActive = true;
}

SpoolReader::~SpoolReader() {
    // Only a reader that opened the file gives the spool back; a busy reader leaves the flag to
    // the reader that holds it.
    if (m_file.isOpen()) {
        m_file.close();
        m_spool.m_readerActive = false;
    }
}

bool SpoolReader::SeekToPage(int page) {
    // page indexes the offset list; a page past its end cannot be sought.
    if (!IsOpen() || page < 0 || page >= m_spool.m_pageOffsets.size())
        return false;
    bool isNumber = false;
    const qint64 offset = m_spool.m_pageOffsets[page].toLongLong(&isNumber);
    if (!isNumber || !m_file.seek(offset))
        return false;
    // The buffer is emptied, since what it held came from before the seek.
    m_recordStart = m_position = m_end = 0;
    // One below page, so the page start read next brings the counter to page; at offset 0 it
    // starts at 0, and the first page start counts as 1.
    m_pageCounter = offset > 0 ? page - 1 : 0;
    return true;
}

bool SpoolReader::FillBuffer() {
    // The record being read stays: its values are handed out in place.
    const size_t kept = m_end - m_recordStart;
    // The unfinished record moves to the buffer's front, and the position is shifted back by the
    // same amount.
    if (m_recordStart > 0 && kept > 0)
        std::memmove(m_buffer.get(), m_buffer.get() + m_recordStart, kept);
    m_position -= m_recordStart;
    m_end = kept;
    m_recordStart = 0;
    // Grown so that a full chunk always fits after the kept bytes.
    if (m_capacity - m_end < kReadChunk)
        GrowBuffer(m_buffer, m_capacity, m_end, m_end + kReadChunk);
    const qint64 count = m_file.read(m_buffer.get() + m_end, qint64(kReadChunk));
    // 0 at the file's end, negative on a read error; either ends the reading.
    if (count <= 0)
        return false;
    m_end += size_t(count);
    return true;
}

bool SpoolReader::ReadLine(Span& line) {
    for (;;) {
        const char* begin = m_buffer.get() + m_position;
        const char* end = m_buffer.get() + m_end;
        // Most lines are a tag or a number: looked through here before calling memchr.
        const char* found = begin;
        // At most 16 bytes are scanned by hand; a longer line is searched on with memchr from
        // there.
        const char* shortEnd = begin + std::min<size_t>(kShortLine, m_end - m_position);
        while (found < shortEnd && *found != '\n')
            ++found;
        if (found == shortEnd)
            found = found < end
                        ? static_cast<const char*>(std::memchr(found, '\n', size_t(end - found)))
                        : nullptr;
        if (found) {
            size_t length = size_t(found - begin);
            // A CR before the LF is not part of the line; a lone LF also ends a line.
            if (length > 0 && found[-1] == '\r')
                --length;
            // Spans are relative to the record's start, so they stay valid when FillBuffer moves
            // the record to the buffer's front.
            line = Span{m_position - m_recordStart, length};
            m_position += size_t(found - begin) + 1;
            return true;
        }
        // No line end in the buffer: more is read, and the search starts again at the same
        // position.
        if (!FillBuffer()) {
            // A last line without its CR LF still counts.
            if (m_position >= m_end)
                return false;
            line = Span{m_position - m_recordStart, m_end - m_position};
            m_position = m_end;
            return true;
        }
    }
}

QByteArrayView SpoolReader::InRecord(Span span) const {
    return QByteArrayView(m_buffer.get() + m_recordStart + span.start, qsizetype(span.length));
}

bool SpoolReader::Next(SpoolRecordView& record) {
    if (!IsOpen())
        return false;
    Span line{0, 0};
    for (;;) {
        // Each tag line begins a record, and lines that are not tags are skipped until one is
        // found.
        m_recordStart = m_position;
        if (!ReadLine(line))
            return false;
        const auto kind = KindOfTag(InRecord(line));
        if (!kind)
            continue;
        const int count = kKinds[static_cast<size_t>(*kind)].valueLines;
        // Left unfilled: clearing it costs more than a short record takes to read.
        std::array<Span, SpoolRecordView::kMostValues> values;
        for (int i = 0; i < count; ++i)
            if (!ReadLine(values[size_t(i)]))
                values[size_t(i)] = Span{0, 0};
        // Read only now: a value line may have moved the record in the buffer.
        record.kind = *kind;
        record.count = count;
        for (int i = 0; i < count; ++i)
            record.values[size_t(i)] = InRecord(values[size_t(i)]);
        // The counter advances at each page start, so PageCounter gives the page of the record
        // just read.
        if (*kind == RecordKind::PageStart)
            ++m_pageCounter;
        return true;
    }
}

bool SpoolReader::Next(SpoolRecord& record) {
    SpoolRecordView view;
    if (!Next(view))
        return false;
    record.kind = view.kind;
    record.values.resize(size_t(view.count));
    for (int i = 0; i < view.count; ++i) {
        // Keeps the value's storage from record to record.
        QByteArray& value = record.values[size_t(i)];
        value.resize(0);
        value.append(view.values[size_t(i)]);
    }
    return true;
}

std::optional<std::vector<SpoolRecord>> ReadPageRecords(SpoolFile& spool, int page) {
    SpoolReader reader(spool);
    if (!reader.SeekToPage(page))
        return std::nullopt;
    std::vector<SpoolRecord> records;
    SpoolRecord record;
    while (reader.Next(record)) {
        // Reading stops at the next page's start; records of earlier pages, read when the seek
        // lands before page, are passed over.
        if (reader.PageCounter() > page)
            break;
        if (reader.PageCounter() != page || record.kind == RecordKind::PageStart)
            continue;
        if (record.kind == RecordKind::PageEnd)
            break;
        records.push_back(record);
    }
    // A page with no records gives an empty list, whereas a failed seek gives nullopt.
    return records;
}

} // namespace preview
