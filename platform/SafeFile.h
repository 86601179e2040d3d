#pragma once

#include <QFile>
#include <QString>

namespace korv {

// Gives a finished, synced temporary file its target name unless that name is taken; the
// temporary name is gone afterwards. Returns false, leaving both names as they were, when the
// target exists or the file cannot be moved there (errno tells which).
// The temporary file must lie in the target's folder: a move never crosses file systems.
bool PublishWithoutOverwrite(const QString& temporary, const QString& target);

// Opens a new, empty file beside target under a name of its own, made with the usual
// permissions (a temporary file's owner-only ones would stay with the published file).
bool OpenNewFileBeside(QFile& file, const QString& target);

} // namespace korv
