#pragma once

#include <QString>
#include <functional>

namespace preview {

class SpoolFile;

// Writes the whole report in the spool, every page, as plain text lines ended by CR LF to a
// new file at path: the texts and rules of the pages, without positions, fonts or fills.
// The file is written under a name of its own beside path and takes its name only when
// complete, so an existing file is never replaced and a failure leaves nothing behind; a name
// that is not free for a new file (korv::NameNotFreeText) is refused.
// Returns false after showing the error when the file is not saved. yieldToEvents runs at
// each page, so the window stays responsive while a long report is saved.
bool SaveAsText(SpoolFile& spool, const QString& path,
                const std::function<void()>& yieldToEvents = {});

} // namespace preview
