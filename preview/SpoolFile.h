#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringEncoder>
#include <QStringList>
#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace preview {

// The kinds of drawing records a report is spooled as. Each starts with its own tag line and
// carries a fixed number of value lines.
enum class RecordKind {
    PageStart,
    PageEnd,
    SetFontSize,
    SetFontBold,
    SetCurrentY,
    SetCurrentX,
    TextLeft,
    TextCentered,
    TextRight,
    SetFillStyle,
    SetFillColor,
    LineRecord,
};

const QString& TagText(RecordKind kind);

// One record as a reader meets it; the values are the bytes of their lines.
struct SpoolRecord {
    RecordKind kind = RecordKind::PageStart;
    std::vector<QByteArray> values;

    QString Value(int index) const { return QString::fromUtf8(values.at(index)); }
};

// One record as the reader holds it in place: the values are valid until its next record.
struct SpoolRecordView {
    static constexpr int kMostValues = 6;
    RecordKind kind = RecordKind::PageStart;
    int count = 0;
    std::array<QByteArrayView, kMostValues> values;
};

// The text of a position held in single precision ("963.9") and of one held in double
// precision, "." as the decimal point whatever the locale: the readers take either.
QString SingleText(float value);
QString DoubleText(double value);

// A number read back from a value line: its commas become points (in the caller's text too),
// then its leading number counts, in single precision.
float ValDecimal(QString& text);

// A text up to its first line break: all of a value that a spooled line can hold.
QStringView FirstLine(QStringView text);

// The private folder of the spool files, made owner-only on first use.
QString DefaultSpoolDir();

// The spool file of one run of the report program: one file of its own in a private folder,
// so that two reports shown at once never remove each other's pages. The writer keeps its
// handle open within a page; the page model closes it at every page end.
class SpoolFile {
public:
    // spoolBase: the edition's base name ("z$_abc02"); spoolDir: the folder, or empty for
    // DefaultSpoolDir, worked out by the first reset.
    explicit SpoolFile(QString spoolBase, QString spoolDir = QString());
    ~SpoolFile();
    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;

    // An empty spool for a new report: the offsets back to ("0", "0"), the writer closed and
    // this run's file removed, with any file left by a run that no longer lives. Files of runs
    // that are still going are left alone.
    void ResetSpool();
    // Appends one line. A text holding a line break is written up to the break, so no value
    // can pass for another record. False when the line could not be written; lines are
    // handed to the file in pieces, and at the latest when the writer closes.
    bool WriteSpool(QStringView line);
    void WriteRecord(RecordKind kind);
    void WriteRecord(RecordKind kind, QStringView value);
    // The same after records made as AsciiRecord makes them, in one step.
    void WriteRecord(QByteArrayView asciiRecords, RecordKind kind, QStringView value);
    // A record whose values the writer makes itself (numbers, flags): ASCII, one line each,
    // copied as they stand.
    void WriteAsciiRecord(RecordKind kind, std::initializer_list<QByteArrayView> values);
    // The lines of such a record.
    static QByteArray AsciiRecord(RecordKind kind, std::initializer_list<QByteArrayView> values);
    void CloseWriter();
    bool SpoolOpen() const { return m_writer >= 0; }
    // True once a line could not be handed to the file (a full disk, say): from then on
    // nothing more is written until the next reset, and the spool is not the whole report.
    bool WriteFailed() const { return m_writeError != 0; }
    // What stopped the report, for its error box.
    QString WriteErrorText() const;

    // Entry k: the byte offset of page k's first line, as decimal text.
    const QStringList& PageOffsets() const { return m_pageOffsets; }
    // Records the file's length as the offset of the page after page; the writer is closed.
    void StoreNextPageOffset(int page);

    QString SpoolDir() const { return m_spoolDir; }
    QString FilePath() const;

private:
    friend class SpoolReader;
    void RemoveFilesOfEndedRuns() const;
    bool OpenWriter();
    void AppendLine(QStringView line);
    char* PendingRoom(size_t bytes);
    void GrowPending(size_t bytes);
    void AppendAscii(std::string_view bytes);
    bool FlushPending();
    bool FlushWhenFull();

    QString m_spoolBase;
    QString m_spoolDir;
    QString m_fileName;
    int m_writer = -1; // the descriptor the writer appends with, while open
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    // Written lines not yet handed to the file.
    std::unique_ptr<char[]> m_pending;
    size_t m_pendingSize = 0;
    size_t m_pendingCapacity = 0;
    qint64 m_fileLength = 0; // what the file holds of them, as of the last time it was open
    QStringList m_pageOffsets;
    bool m_readerActive = false;
    int m_writeError = 0; // the system's error of the first write that failed
};

// A reader of the spool. One reader at a time: a second one finds the spool busy and does
// not open. The writer's handle is closed first, so every finished page can be read.
class SpoolReader {
public:
    explicit SpoolReader(SpoolFile& spool);
    ~SpoolReader();
    SpoolReader(const SpoolReader&) = delete;
    SpoolReader& operator=(const SpoolReader&) = delete;

    bool IsOpen() const { return m_file.isOpen(); }
    bool IsBusy() const { return m_busy; }
    // Jumps to the first line of page k by its stored offset, without reading the pages before
    // it; the page counter then stands at k - 1 (at 0 from the start of the file). False when
    // page k has no stored offset.
    bool SeekToPage(int page);
    // The number of pages started so far, counted from the position the reader jumped to.
    int PageCounter() const { return m_pageCounter; }
    // The next record; lines that are no tag are skipped. False at the end of the file.
    bool Next(SpoolRecord& record);
    // The same, without copying the values out of the reader.
    bool Next(SpoolRecordView& record);

private:
    // A line of the buffer, from the start of the record being read.
    // No initial values: a record's list of them is left unfilled.
    struct Span {
        size_t start;
        size_t length;
    };
    // The next line without its CR LF.
    bool ReadLine(Span& line);
    bool FillBuffer();
    QByteArrayView InRecord(Span span) const;

    SpoolFile& m_spool;
    QFile m_file;
    std::unique_ptr<char[]> m_buffer;
    size_t m_capacity = 0;
    size_t m_recordStart = 0; // kept in the buffer while its record is read
    size_t m_position = 0;
    size_t m_end = 0;
    int m_pageCounter = 0;
    bool m_busy = false;
};

// The records drawn on page k (its own PageStart and PageEnd left out), or nothing when the
// spool is busy or page k has no stored offset.
std::optional<std::vector<SpoolRecord>> ReadPageRecords(SpoolFile& spool, int page);

} // namespace preview
