#include "SpoolFile.h"

#include "NumericText.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <array>
#include <cerrno>
#include <csignal>

namespace preview {
namespace {

struct KindInfo {
    QString tag;
    int valueLines;
};

const std::array<KindInfo, 12>& Kinds() {
    // Indexed by RecordKind. Tag texts are fixed for the system; readers compare whole lines.
    // The tags of every text are short: they are most of what a report's spool holds.
    static const std::array<KindInfo, 12> kinds{{
        {QStringLiteral("@Page"), 0},
        {QStringLiteral("@End"), 0},
        {QStringLiteral("@Size"), 1},
        {QStringLiteral("@Bold"), 1},
        {QStringLiteral("@Y"), 1},
        {QStringLiteral("@X"), 1},
        {QStringLiteral("@L"), 1},
        {QStringLiteral("@C"), 1},
        {QStringLiteral("@R"), 1},
        {QStringLiteral("@Fill"), 1},
        {QStringLiteral("@FillColor"), 1},
        {QStringLiteral("@Box"), 6},
    }};
    return kinds;
}

// The tags as the bytes a reader meets, for comparing lines without decoding them.
const std::array<QByteArray, 12>& TagBytes() {
    static const std::array<QByteArray, 12> bytes = [] {
        std::array<QByteArray, 12> result;
        for (size_t i = 0; i < result.size(); ++i)
            result[i] = Kinds()[i].tag.toUtf8();
        return result;
    }();
    return bytes;
}

std::optional<RecordKind> KindOfTag(QByteArrayView line) {
    // Every tag starts with "@"; most lines are values and leave at the first test.
    if (!line.startsWith('@'))
        return std::nullopt;
    const auto& tags = TagBytes();
    for (size_t i = 0; i < tags.size(); ++i)
        if (line == tags[i])
            return static_cast<RecordKind>(i);
    return std::nullopt;
}

QStringView FirstLine(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'\r' || text[i] == u'\n')
            return text.left(i);
    return text;
}

bool IsRunning(qint64 pid) {
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

constexpr qsizetype kReadChunk = 1 << 16;
constexpr qsizetype kWriteChunk = 1 << 16;

} // namespace

const QString& TagText(RecordKind kind) {
    return Kinds()[static_cast<size_t>(kind)].tag;
}

int ValueLineCount(RecordKind kind) {
    return Kinds()[static_cast<size_t>(kind)].valueLines;
}

QString SingleText(float value) {
    // Seven significant digits: all a single-precision value holds.
    return QString::number(static_cast<double>(value), 'g', 7);
}

QString DoubleText(double value) {
    return korv::NumberText(value);
}

float ValDecimal(QString& text) {
    text.replace(u',', u'.');
    return static_cast<float>(korv::NumericValue(text));
}

QString DefaultSpoolDir() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    const QString dir = base + QStringLiteral("/spool");
    QDir().mkpath(dir);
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
    m_pending.clear();
    CloseWriter();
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
        const qint64 pid =
            name.mid(prefix.size(), name.size() - prefix.size() - 4).toLongLong(&isNumber);
        if (isNumber && pid > 0 && !IsRunning(pid))
            dir.remove(name);
    }
}

bool SpoolFile::OpenWriter() {
    if (m_writer.isOpen())
        return true;
    if (m_spoolDir.isEmpty())
        m_spoolDir = DefaultSpoolDir();
    m_writer.setFileName(FilePath());
    if (!m_writer.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    m_fileLength = m_writer.size();
    return true;
}

void SpoolFile::AppendLine(QStringView line) {
    line = FirstLine(line);
    // Report texts are nearly always ASCII: copied byte by byte, anything else encoded whole.
    const qsizetype start = m_pending.size();
    m_pending.resize(start + line.size() + 2);
    char* out = m_pending.data() + start;
    for (const QChar c : line) {
        if (c.unicode() >= 0x80) {
            m_pending.resize(start);
            m_pending += line.toUtf8();
            m_pending += "\r\n";
            return;
        }
        *out++ = static_cast<char>(c.unicode());
    }
    out[0] = '\r';
    out[1] = '\n';
}

bool SpoolFile::FlushPending() {
    const qint64 count = m_writer.write(m_pending);
    if (count > 0)
        m_fileLength += count;
    const bool written = count == m_pending.size();
    m_pending.resize(0);
    return written;
}

bool SpoolFile::WriteSpool(QStringView line) {
    if (!OpenWriter())
        return false;
    AppendLine(line);
    return m_pending.size() < kWriteChunk || FlushPending();
}

void SpoolFile::WriteRecord(RecordKind kind) {
    WriteSpool(TagText(kind));
}

void SpoolFile::WriteRecord(RecordKind kind, QStringView value) {
    WriteSpool(TagText(kind));
    WriteSpool(value);
}

void SpoolFile::CloseWriter() {
    if (!m_writer.isOpen())
        return;
    FlushPending();
    m_writer.close();
}

void SpoolFile::StoreNextPageOffset(int page) {
    if (page < 0)
        return;
    while (m_pageOffsets.size() < page + 2)
        m_pageOffsets.append(QString());
    m_pageOffsets[page + 1] = QString::number(m_fileLength);
}

SpoolReader::SpoolReader(SpoolFile& spool) : m_spool(spool) {
    if (spool.m_readerActive) {
        m_busy = true;
        return;
    }
    spool.CloseWriter();
    m_file.setFileName(spool.FilePath());
    if (m_file.open(QIODevice::ReadOnly))
        spool.m_readerActive = true;
}

SpoolReader::~SpoolReader() {
    if (m_file.isOpen()) {
        m_file.close();
        m_spool.m_readerActive = false;
    }
}

bool SpoolReader::SeekToPage(int page) {
    if (!IsOpen() || page < 0 || page >= m_spool.m_pageOffsets.size())
        return false;
    bool isNumber = false;
    const qint64 offset = m_spool.m_pageOffsets[page].toLongLong(&isNumber);
    if (!isNumber || !m_file.seek(offset))
        return false;
    m_buffer.clear();
    m_position = 0;
    m_pageCounter = offset > 0 ? page - 1 : 0;
    return true;
}

bool SpoolReader::FillBuffer() {
    m_buffer.remove(0, m_position);
    m_position = 0;
    const QByteArray more = m_file.read(kReadChunk);
    if (more.isEmpty())
        return false;
    m_buffer += more;
    return true;
}

bool SpoolReader::ReadLine(QByteArrayView& line) {
    for (;;) {
        const qsizetype end = m_buffer.indexOf('\n', m_position);
        if (end >= 0) {
            qsizetype length = end - m_position;
            if (length > 0 && m_buffer[end - 1] == '\r')
                --length;
            line = QByteArrayView(m_buffer.constData() + m_position, length);
            m_position = end + 1;
            return true;
        }
        if (!FillBuffer()) {
            // A last line without its CR LF still counts.
            if (m_position >= m_buffer.size())
                return false;
            line = QByteArrayView(m_buffer).sliced(m_position);
            m_position = m_buffer.size();
            return true;
        }
    }
}

bool SpoolReader::Next(SpoolRecord& record) {
    if (!IsOpen())
        return false;
    QByteArrayView line;
    while (ReadLine(line)) {
        const auto kind = KindOfTag(line);
        if (!kind)
            continue;
        record.kind = *kind;
        const int count = ValueLineCount(*kind);
        record.values.resize(count);
        for (QByteArray& value : record.values) {
            // Keeps the value's storage from record to record.
            value.resize(0);
            if (ReadLine(line))
                value.append(line);
        }
        if (*kind == RecordKind::PageStart)
            ++m_pageCounter;
        return true;
    }
    return false;
}

std::optional<std::vector<SpoolRecord>> ReadPageRecords(SpoolFile& spool, int page) {
    SpoolReader reader(spool);
    if (!reader.SeekToPage(page))
        return std::nullopt;
    std::vector<SpoolRecord> records;
    SpoolRecord record;
    while (reader.Next(record)) {
        if (reader.PageCounter() > page)
            break;
        if (reader.PageCounter() != page || record.kind == RecordKind::PageStart)
            continue;
        if (record.kind == RecordKind::PageEnd)
            break;
        records.push_back(record);
    }
    return records;
}

} // namespace preview
