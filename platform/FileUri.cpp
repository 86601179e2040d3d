/*
 * Gives the engine a file by its full path, or by a URI built from it.
 */
#include "FileUri.h"

#include <QFileInfo>
#include <QUrl>

namespace db {

QString FullPath(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // The canonical path is empty where the file does not exist yet.
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

QString UriOf(const QString& path, const QString& options) {
    return QStringLiteral("file:") +
           QString::fromLatin1(QUrl::toPercentEncoding(FullPath(path), "/")) + u'?' + options;
}

} // namespace db
