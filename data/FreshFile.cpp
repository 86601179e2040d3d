/*
 * Builds a file under a hidden name for this process beside its target, then gives it the target's
 * name by one rename or by a publish that refuses an existing file. MakeWhole first sweeps hidden
 * files whose makers have ended and clears stray engine files beside the target name. It then runs
 * the caller's make on the hidden name and releases the engine's connection before publishing. On
 * a db::Error the hidden file is released and removed before the error goes on. FreshNameFor, the
 * sweep and MakerOf all depend on the one prefix FreshPrefix gives.
 */
#include "FreshFile.h"

#include "Connection.h"
#include "DbError.h"
#include "EngineFiles.h"
#include "FileHolders.h"
#include "FreeName.h"
#include "ProcessAlive.h"
#include "SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>

namespace {

// For "stock.db" this gives ".stock.db.new-" and the process id follows it. The sweep's pattern
// and MakerOf read names by this exact prefix.
QString FreshPrefix(const QString& path) {
    return QStringLiteral(".%1.new-").arg(QFileInfo(path).fileName());
}

// The process id a hidden name of path was made by, with an engine's ending allowed after it;
// 0 for a name of another kind.
qint64 MakerOf(const QString& name, const QString& prefix) {
    // One of the engine's endings is chopped when present, so a name of prefix + "4242" followed
    // by such an ending still gives 4242.
    QString rest = name.mid(prefix.size());
    for (const char* ending : korv::kEngineFileEndings)
        if (rest.endsWith(QLatin1String(ending)))
            rest.chop(static_cast<int>(qstrlen(ending)));
    bool isNumber = false;
    const qint64 pid = rest.toLongLong(&isNumber);
    // A rest that is not all digits, or a number of 0 or below, gives 0, and the sweep skips such
    // names.
    return isNumber && pid > 0 ? pid : 0;
}

void RemoveFile(const QString& path) {
    QFile::remove(path);
}

// The engine's files beside a name that holds no file of its own would be taken for the new
// file's: those no program holds go, else the name is not free.
void FreeTheName(const QString& path) {
    // There is nothing to clear when the name holds a non-empty file, because the publish step
    // decides that case, or when no engine files lie beside it.
    if ((QFileInfo::exists(path) && !IsEmptyFile(path)) || !db::HasEngineFilesBeside(path))
        return;
    for (const char* ending : korv::kEngineFileEndings) {
        const QString beside = path + QLatin1String(ending);
        if (!QFileInfo::exists(beside))
            continue;
        // A file that another program holds, or one that will not go, stops the make before the
        // rename, so the new file is never published beside it.
        if (korv::OtherHolders(beside) != korv::Holding::None || !QFile::remove(beside))
            throw db::Error(QStringLiteral("The file '%1', left beside '%2' by an earlier file of "
                                           "that name, may still be in use by a program: once "
                                           "none has it open, remove it and try again")
                                .arg(beside, path));
    }
}

} // namespace

bool IsEmptyFile(const QString& path) {
    // lstat is used rather than stat, so a symlink to an empty file does not count as empty here.
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode) &&
           status.st_size == 0;
}

QString FreshNameFor(const QString& path) {
    const QFileInfo file(path);
    return file.absolutePath() + u'/' + FreshPrefix(path) +
           QString::number(QCoreApplication::applicationPid());
}

void RemoveAbandonedFreshFiles(const QString& path) {
    const QFileInfo file(path);
    const QString prefix = FreshPrefix(path);
    const QStringList names =
        QDir(file.absolutePath())
            .entryList({prefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const qint64 maker = MakerOf(name, prefix);
        // Files named with this process's own id are left here, because MakeWhole clears that name
        // itself. Files of a live process may be another maker at work.
        if (maker > 0 && maker != QCoreApplication::applicationPid() && !korv::ProcessAlive(maker))
            RemoveFile(file.absolutePath() + u'/' + name);
    }
}

bool MakeWhole(const QString& path, const std::function<bool(const QString& fresh)>& make,
               Publishing publishing) {
    RemoveAbandonedFreshFiles(path);
    const QString fresh = FreshNameFor(path);
    // Clears whatever this process's hidden name still holds, with its engine files, so make
    // starts from nothing.
    db::RemoveWithEngineFiles(fresh);
    try {
        const bool needed = make(fresh);
        // The engine's kept connection to the hidden file is closed before the file is renamed or
        // removed.
        db::Connection::Release(fresh);
        if (!needed) {
            RemoveFile(fresh);
            return false;
        }
        FreeTheName(path);
        const QByteArray from = QFile::encodeName(fresh);
        const QByteArray to = QFile::encodeName(path);
        // With Replacing, or when the target is only an empty leftover, rename takes the name and
        // replaces what is there in one step. Otherwise the publish refuses an existing file.
        if (publishing == Publishing::Replacing || IsEmptyFile(path)) {
            if (std::rename(from.constData(), to.constData()) != 0)
                throw db::Error(db::WriteFailureText(path, errno));
        } else if (!korv::PublishWithoutOverwrite(fresh, path)) {
            // EEXIST means some other file took the name first. The made file is then dropped and
            // false is returned instead of an error.
            if (errno != EEXIST)
                throw db::Error(db::WriteFailureText(path, errno));
            RemoveFile(fresh);
            return false;
        }
    } catch (const db::Error&) {
        db::Connection::Release(fresh);
        RemoveFile(fresh);
        throw;
    }
    return true;
}
