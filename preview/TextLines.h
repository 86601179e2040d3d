#pragma once

#include "SpoolFile.h"

#include <string>
#include <string_view>

namespace preview {

// A rule is written as a line of this many dashes.
inline constexpr int kRuleDashes = 102;

// The texts and rules of a report's pages as plain lines, without positions, fonts or fills:
// a left text waits for the right text of its row; a rule, a centred text or the next left
// text writes it alone; a rule is a line of dashes. Nothing before the first page is written.
// Saving a report as text and reading the shown page to a screen reader both read it so.
class TextLines {
public:
    explicit TextLines(std::string_view lineEnd);

    // One record of the spool; text is the UTF-8 of its first value (a text record's text).
    void Add(RecordKind kind, std::string_view text);
    // Writes a left text still waiting for its row's right text.
    void Finish();
    // The lines written so far, each ended; the caller may take them and empty it.
    std::string& Written() { return m_written; }

private:
    void WritePending();
    template <typename... Parts> void WriteLine(const Parts&... parts);

    std::string_view m_lineEnd;
    std::string m_written;
    std::string m_pending;
    bool m_started = false;
};

} // namespace preview
