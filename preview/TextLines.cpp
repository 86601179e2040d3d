/*
 * Turns spool records into plain text lines collected in m_written. Nothing is written until a
 * PageStart is seen. A left text is held in m_pending until a right text joins it with one space,
 * or until another record writes it alone. Rules become a fixed line of dashes. Finish must follow
 * the last record, or a held left text is lost.
 */
#include "TextLines.h"

namespace preview {
namespace {

const std::string kRuleLine(kRuleDashes, '-');

} // namespace

TextLines::TextLines(std::string_view lineEnd) : m_lineEnd(lineEnd) {}

void TextLines::Add(RecordKind kind, std::string_view text) {
    switch (kind) {
    case RecordKind::PageStart:
        m_started = true;
        break;
    case RecordKind::LineRecord:
        WritePending();
        WriteLine(kRuleLine);
        break;
    case RecordKind::TextCentered:
        WritePending();
        WriteLine(text);
        break;
    case RecordKind::TextLeft:
        WritePending();
        m_pending = text;
        break;
    case RecordKind::TextRight:
        // A right text with no left text before it still gets the space, so its line is a space
        // and then the text.
        WriteLine(m_pending, ' ', text);
        m_pending.clear();
        break;
    default:
        break;
    }
}

void TextLines::Finish() {
    WritePending();
}

void TextLines::WritePending() {
    if (!m_pending.empty())
        WriteLine(m_pending);
    m_pending.clear();
}

template <typename... Parts> void TextLines::WriteLine(const Parts&... parts) {
    if (!m_started)
        return;
    (m_written += ... += parts);
    m_written += m_lineEnd;
}

} // namespace preview
