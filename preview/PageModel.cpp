/*
 * Writes the records of preview pages to a spool file and lists each finished page in the preview
 * state. StartPage pads the title, writes the page start and draws the heading; the Draw methods
 * turn centimetre coordinates into twips and write text and line records; EndPage draws the
 * footer, ends the page, closes the writer and lists the page number. Each writing call first
 * checks that the preview was not aborted. Number, colour and placement texts are kept in
 * KeptTexts caches keyed by the value's bits, so a record repeated on every page is formatted
 * once.
 */
#include "PageModel.h"

#include "Failure.h"
#include "MessageService.h"
#include "PreviewState.h"
#include "SpoolFile.h"
#include "TextMeasurer.h"

#include <bit>
#include <cmath>

namespace preview {
namespace {

// 1440 twips per inch over 2.54 centimetres gives 566.9, taken as 567.
constexpr float kTwipsPerCm = 567.0f;
// Characters a heading line is padded to.
constexpr int kLineLength = 100;

float Twips(float centimetres) {
    return centimetres * kTwipsPerCm;
}

// Multiplicative hashing: the values of a report differ mostly in their high bits.
size_t Spread(quint32 bits) {
    // The product wraps at 32 bits and the shift keeps its top 16, so the result is below 65536.
    return (bits * 2654435769u) >> 16;
}

} // namespace

PageModel::PageModel(SpoolFile& spool, PreviewState& state, const TextMeasurer& measurer)
    : m_spool(spool), m_state(state), m_measurer(measurer) {}

bool PageModel::Writing() const {
    return !m_state.PreviewAborted();
}

void PageModel::StartPage(QString& title, const QString& dateText) {
    // A title too long for the line keeps its length; the date still ends at the right edge.
    const qsizetype blanks = kLineLength - title.size() - dateText.size();
    // A 30-character title with a 10-character date gets 60 blanks, making a 100-character line.
    // The title is padded even when nothing is written, since it is the caller's string.
    if (blanks > 0)
        title += QString(blanks, u' ');
    if (!Writing())
        return;
    m_spool.WriteRecord(RecordKind::PageStart);
    // A rule 0.01 cm tall across the page under the heading, from 1 cm to 20 cm.
    DrawBox(1.0f, 0.9f, 20.0f, 0.91f, 0.0f);
    DrawTextLeft(1.0f, 0.45f, title, 10, true);
    DrawTextRight(20.0f, 0.45f, dateText, 10, true);
}

void PageModel::EndPage(const QString& leftFooter, const QString& pageText,
                        const QString& rightFooter, int page) {
    DrawBox(1.0f, 26.0f, 20.0f, 26.01f, 0.0f);
    DrawTextLeft(1.0f, 26.1f, leftFooter, 8, true);
    DrawTextRight(20.0f, 26.1f, rightFooter, 8, true);
    DrawTextCentered(10.0f, 27.1f, pageText, 8, true);
    // Read once, so that the page end and the stored offset follow the same decision.
    const bool writing = Writing();
    if (writing)
        m_spool.WriteRecord(RecordKind::PageEnd);
    // Closed and checked before the page is listed, so a page the file refused is never shown.
    CloseSpoolWriter();
    AddPageNumber(page);
    if (writing)
        m_spool.StoreNextPageOffset(page);
}

void PageModel::CloseSpoolWriter() {
    m_spool.CloseWriter();
    // A page the file did not take stops the report here: the pages after it would make a
    // report with a hole, or with no end, pass for whole.
    if (m_spool.WriteFailed())
        throw korv::Failure(m_spool.WriteErrorText());
}

void PageModel::DrawTextLeft(float x, float y, const QString& text, int size, bool bold) {
    WriteText(Align::Left, Twips(x), y, text, size, bold);
}

void PageModel::DrawTextRight(float x, float y, const QString& text, int size, bool bold) {
    WriteText(Align::Right, Twips(x), y, text, size, bold);
}

void PageModel::DrawTextCentered(float x, float y, const QString& text, int size, bool bold) {
    // With x 10 cm (5670 twips) and a text 1001 twips wide, half is floored to 500 and the text
    // starts at 5170. A start left of the page edge shows a message and draws nothing.
    const double halfWidth = std::floor(m_measurer.WidthInTwips(text, size, bold) / 2);
    const float left = Twips(x) - static_cast<float>(halfWidth);
    if (left < 0) {
        korv::ShowMessage(QStringLiteral("Invalid coordinates."), korv::MessageIcon::Exclamation);
        return;
    }
    WriteText(Align::Centered, left, y, text, size, bold);
}

void PageModel::WriteText(Align align, float xTwips, float y, const QString& text, int size,
                          bool bold) {
    if (!Writing())
        return;
    const RecordKind kind = align == Align::Left       ? RecordKind::TextLeft
                            : align == Align::Centered ? RecordKind::TextCentered
                                                       : RecordKind::TextRight;
    // The four records before the text repeat on every page: written as made the first time.
    m_spool.WriteRecord(Placement(size, bold, Twips(y), xTwips), kind, text);
}

const QByteArray& PageModel::NumberText(float value) {
    // Keyed by the float's bits, so 0.0 and -0.0 are separate keys; the text is made only on a
    // miss or when the cache is full.
    const auto bits = std::bit_cast<quint32>(value);
    return m_numberTexts.Get(bits, Spread(bits), [value] { return SingleText(value).toLatin1(); });
}

const QByteArray& PageModel::DoubleNumberText(double value) {
    const auto bits = std::bit_cast<quint64>(value);
    // The 64 bits fold into 32 by spreading the high half and xoring it with the low half.
    const auto hash = Spread(quint32(bits) ^ Spread(quint32(bits >> 32)));
    return m_doubleTexts.Get(bits, hash, [value] { return DoubleText(value).toLatin1(); });
}

const QByteArray& PageModel::ColorText(qint32 color) {
    const auto bits = quint32(color);
    return m_colorTexts.Get(bits, Spread(bits), [color] { return QByteArray::number(color); });
}

const QByteArray& PageModel::Placement(int size, bool bold, float yTwips, float xTwips) {
    const auto y = std::bit_cast<quint32>(yTwips);
    const auto x = std::bit_cast<quint32>(xTwips);
    // Size and bold share one word (size * 2 + bold); y and x go by their bits.
    const std::array<quint32, 3> key{quint32(size) << 1 | quint32(bold), y, x};
    return m_placements.Get(key, Spread(key[0] ^ Spread(y) ^ Spread(x)), [&] {
        QByteArray records =
            SpoolFile::AsciiRecord(RecordKind::SetFontSize, {NumberText(static_cast<float>(size))});
        records += SpoolFile::AsciiRecord(RecordKind::SetFontBold, {bold ? "-1" : "0"});
        records += SpoolFile::AsciiRecord(RecordKind::SetCurrentY, {NumberText(yTwips)});
        records += SpoolFile::AsciiRecord(RecordKind::SetCurrentX, {NumberText(xTwips)});
        return records;
    });
}

void PageModel::WriteLineRecord(QByteArrayView x1, QByteArrayView y1, QByteArrayView x2,
                                QByteArrayView y2, QByteArrayView color, QByteArrayView style) {
    m_spool.WriteAsciiRecord(RecordKind::SetFillStyle, {"1"});
    m_spool.WriteAsciiRecord(RecordKind::SetFillColor, {"0"});
    m_spool.WriteAsciiRecord(RecordKind::LineRecord, {x1, y1, x2, y2, color, style});
}

void PageModel::DrawBox(float x1, float y1, float x2, float y2, float yOffset) {
    if (!Writing())
        return;
    // An outline box: empty colour and style "B", where DrawFilledBox writes "BF" with a colour.
    WriteLineRecord(NumberText(Twips(x1)), NumberText(Twips(y1 + yOffset)), NumberText(Twips(x2)),
                    NumberText(Twips(y2 + yOffset)), "", "B");
}

void PageModel::DrawFilledBox(float x1, float y1, float x2, float y2, qint32 color) {
    if (!Writing())
        return;
    // The y values are worked out in double precision, the x values in single.
    const auto yTwips = [](float y) { return (static_cast<double>(y) + 0.2) * kTwipsPerCm; };
    WriteLineRecord(NumberText(Twips(x1)), DoubleNumberText(yTwips(y1)), NumberText(Twips(x2)),
                    DoubleNumberText(yTwips(y2)), ColorText(color), "BF");
}

void PageModel::AddPageNumber(int page) {
    if (m_state.PreviewAborted()) {
        m_state.RequestClose();
        return;
    }
    // Page 1 clears the list, so a new run of the report starts from an empty list.
    if (page == 1)
        m_state.ClearPages();
    m_state.AddPage(QString::number(page));
    // The first page listed is selected when none is.
    if (m_state.CurrentIndex() < 0)
        m_state.SelectPage(0);
}

void PageModel::ShowPageInfo() {
    m_state.ShowPageInfo();
}

} // namespace preview
