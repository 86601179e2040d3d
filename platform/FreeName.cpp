#include "FreeName.h"

#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <sys/stat.h>

namespace korv {

namespace {

// Anything at all of that name: a link that leads nowhere takes the name too.
bool SomethingAt(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// A super-journal beside path: "<name>-mj" and a random tail.
QString SuperJournalBeside(const QString& path) {
    const QFileInfo target(path);
    const QByteArray prefix =
        QFile::encodeName(target.fileName() + QLatin1String(kSuperJournalMark));
    DIR* folder = ::opendir(QFile::encodeName(target.absolutePath()).constData());
    if (!folder)
        return QString();
    QString found;
    while (const dirent* entry = ::readdir(folder)) {
        if (QByteArray::fromRawData(entry->d_name, qstrlen(entry->d_name)).startsWith(prefix)) {
            found = target.absolutePath() + u'/' + QFile::decodeName(entry->d_name);
            break;
        }
    }
    ::closedir(folder);
    return found;
}

} // namespace

QString FileInTheWayOf(const QString& path) {
    if (SomethingAt(path))
        return path;
    for (const char* suffix : kEngineFileEndings) {
        const QString beside = path + QLatin1String(suffix);
        if (SomethingAt(beside))
            return beside;
    }
    return SuperJournalBeside(path);
}

QString NameNotFreeText(const QString& path, Naming naming) {
    const QString inTheWay = FileInTheWayOf(path);
    if (inTheWay.isEmpty())
        return QString();
    const auto named = [naming](const QString& file) {
        return naming == Naming::FileName ? QFileInfo(file).fileName()
                                          : QStringLiteral("The file '%1'").arg(file);
    };
    if (inTheWay == path)
        return named(path) + QStringLiteral(" already exists");
    return named(inTheWay) +
           QStringLiteral(", left beside %1 by an earlier file of that name, already exists")
               .arg(naming == Naming::FileName ? QFileInfo(path).fileName() : u'\'' + path + u'\'');
}

} // namespace korv
