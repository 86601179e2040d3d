#pragma once

#include <QString>

// How the engine is given a file: by its full path, or by a URI that carries open options.
namespace db {

// The path with links and ".." resolved where the file exists.
QString FullPath(const QString& path);
// The file as the engine opens it with the given URI options.
QString UriOf(const QString& path, const QString& options);

} // namespace db
