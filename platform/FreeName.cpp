#include "FreeName.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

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

// How what stands in the way of a new file's name stands there.
enum class Standing {
    AtTheName,     // a file of that name
    Beside,        // the engine's files of an earlier file of that name
    OwnerOfTheName // the file whose journal, log or index the name is
};

struct Obstacle {
    QString file;
    Standing standing;
    QString ending; // of the name, for OwnerOfTheName
};

// The file whose journal, log or index the engine would take a file named path for: one that
// stands already (not a folder) under that name less its ending. Letter case is ignored, as a
// disk that ignores it (FAT, exFAT) takes "-WAL" for "-wal".
std::optional<Obstacle> OwnerOfTheName(const QString& path) {
    for (const char* ending : kEngineFileEndings) {
        const QLatin1String end(ending);
        if (!path.endsWith(end, Qt::CaseInsensitive) || path.size() == end.size())
            continue;
        const QString owner = path.chopped(end.size());
        struct stat status {};
        if (::stat(QFile::encodeName(owner).constData(), &status) == 0 && !S_ISDIR(status.st_mode))
            return Obstacle{owner, Standing::OwnerOfTheName, end};
    }
    return std::nullopt;
}

std::optional<Obstacle> ObstacleTo(const QString& path) {
    if (SomethingAt(path))
        return Obstacle{path, Standing::AtTheName, QString()};
    for (const char* suffix : kEngineFileEndings) {
        const QString beside = path + QLatin1String(suffix);
        if (SomethingAt(beside))
            return Obstacle{beside, Standing::Beside, QString()};
    }
    if (const QString super = SuperJournalBeside(path); !super.isEmpty())
        return Obstacle{super, Standing::Beside, QString()};
    return OwnerOfTheName(path);
}

} // namespace

QString EngineFileKind(const QString& ending) {
    if (ending.compare(QLatin1String("-journal"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("journal");
    if (ending.compare(QLatin1String("-wal"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("log");
    return QStringLiteral("log's index");
}

QString FileInTheWayOf(const QString& path) {
    const auto obstacle = ObstacleTo(path);
    return obstacle ? obstacle->file : QString();
}

QString NameNotFreeText(const QString& path, Naming naming) {
    const auto obstacle = ObstacleTo(path);
    if (!obstacle)
        return QString();
    const bool byFileName = naming == Naming::FileName;
    const auto named = [byFileName](const QString& file) {
        return byFileName ? QFileInfo(file).fileName() : QStringLiteral("The file '%1'").arg(file);
    };
    switch (obstacle->standing) {
    case Standing::AtTheName:
        return named(path) + QStringLiteral(" already exists");
    case Standing::Beside:
        return named(obstacle->file) +
               QStringLiteral(", left beside %1 by an earlier file of that name, already exists")
                   .arg(byFileName ? QFileInfo(path).fileName() : u'\'' + path + u'\'');
    case Standing::OwnerOfTheName:
        break;
    }
    const QString kind = EngineFileKind(obstacle->ending);
    if (byFileName)
        return QStringLiteral("%1 would be taken for the %2 of %3")
            .arg(QFileInfo(path).fileName(), kind, QFileInfo(obstacle->file).fileName());
    return QStringLiteral("A file named '%1' would be taken for the %2 of the file '%3'")
        .arg(path, kind, obstacle->file);
}

} // namespace korv
