#include "PageModel.h"

#include "MessageService.h"
#include "PreviewState.h"
#include "SpoolFile.h"
#include "TextMeasurer.h"

#include <bit>
#include <cmath>

namespace preview {
namespace {

constexpr float kTwipsPerCm = 567.0f;
constexpr int kLineLength = 100;

float Twips(float centimetres) {
    return centimetres * kTwipsPerCm;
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
    if (blanks > 0)
        title += QString(blanks, u' ');
    if (!Writing())
        return;
    m_spool.WriteRecord(RecordKind::PageStart);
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
    const bool writing = Writing();
    if (writing)
        m_spool.WriteRecord(RecordKind::PageEnd);
    AddPageNumber(page);
    m_spool.CloseWriter();
    if (writing)
        m_spool.StoreNextPageOffset(page);
}

void PageModel::DrawTextLeft(float x, float y, const QString& text, int size, bool bold) {
    WriteText(Align::Left, Twips(x), y, text, size, bold);
}

void PageModel::DrawTextRight(float x, float y, const QString& text, int size, bool bold) {
    WriteText(Align::Right, Twips(x), y, text, size, bold);
}

void PageModel::DrawTextCentered(float x, float y, const QString& text, int size, bool bold) {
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
    m_spool.WriteAsciiRecord(RecordKind::SetFontSize, NumberText(static_cast<float>(size)));
    m_spool.WriteAsciiRecord(RecordKind::SetFontBold, bold ? "-1" : "0");
    m_spool.WriteAsciiRecord(RecordKind::SetCurrentY, NumberText(Twips(y)));
    m_spool.WriteAsciiRecord(RecordKind::SetCurrentX, NumberText(xTwips));
    const RecordKind kind = align == Align::Left       ? RecordKind::TextLeft
                            : align == Align::Centered ? RecordKind::TextCentered
                                                       : RecordKind::TextRight;
    m_spool.WriteRecord(kind, text);
}

const QByteArray& PageModel::NumberText(float value) {
    const auto bits = std::bit_cast<quint32>(value);
    // Multiplicative hashing: the values of a report differ mostly in the high bits.
    NumberSlot& slot = m_numberTexts[(bits * 2654435769u) >> 26];
    if (!slot.used || slot.bits != bits)
        slot = NumberSlot{true, bits, SingleText(value).toLatin1()};
    return slot.text;
}

void PageModel::WriteLineRecord(const QString& x1, const QString& y1, const QString& x2,
                                const QString& y2, const QString& color, const QString& style) {
    m_spool.WriteRecord(RecordKind::SetFillStyle, QStringLiteral("1"));
    m_spool.WriteRecord(RecordKind::SetFillColor, QStringLiteral("0"));
    m_spool.WriteRecord(RecordKind::LineRecord);
    for (const QString* value : {&x1, &y1, &x2, &y2, &color, &style})
        m_spool.WriteSpool(*value);
}

void PageModel::DrawBox(float x1, float y1, float x2, float y2, float yOffset) {
    if (!Writing())
        return;
    WriteLineRecord(SingleText(Twips(x1)), SingleText(Twips(y1 + yOffset)), SingleText(Twips(x2)),
                    SingleText(Twips(y2 + yOffset)), QString(), QStringLiteral("B"));
}

void PageModel::DrawFilledBox(float x1, float y1, float x2, float y2, qint32 color) {
    if (!Writing())
        return;
    // The y values are worked out in double precision, the x values in single.
    const auto yTwips = [](float y) { return (static_cast<double>(y) + 0.2) * kTwipsPerCm; };
    WriteLineRecord(SingleText(Twips(x1)), DoubleText(yTwips(y1)), SingleText(Twips(x2)),
                    DoubleText(yTwips(y2)), QString::number(color), QStringLiteral("BF"));
}

void PageModel::AddPageNumber(int page) {
    if (m_state.PreviewAborted()) {
        m_state.RequestClose();
        return;
    }
    if (page == 1)
        m_state.ClearPages();
    m_state.AddPage(QString::number(page));
    if (m_state.CurrentIndex() < 0)
        m_state.SelectPage(0);
}

void PageModel::ShowPageInfo() {
    m_state.ShowPageInfo();
}

} // namespace preview
