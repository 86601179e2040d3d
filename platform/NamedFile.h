#pragma once

#include <QFile>
#include <QString>

namespace korv {

// The one place the program opens a file a person named (an import's source, an old inventory
// to upgrade), and only for reading. A file the engine holds, by whatever name it is given (a
// hard or symbolic link, a bind mount), is refused before any handle of it is open: closing
// any handle of a file drops every record lock the process holds on it, the engine's among
// them. The engine's files are the open inventory files and their journals, logs and indexes.

// A handle of the file at path, or -1: errno tells why, and a file the engine holds sets
// refusal (when given) to the words that say so.
int OpenNamedFile(const QString& path, QString* refusal = nullptr);

// The same into file, which then owns the handle. False on failure, with the words of the
// refusal or of the system's failure in reason.
bool OpenNamedFile(QFile& file, const QString& path, QString& reason);

// The words for a file the engine holds named where another file is wanted, or "" when the
// engine holds no file of that device and inode.
QString EngineFileRefusal(const QString& path);

} // namespace korv
