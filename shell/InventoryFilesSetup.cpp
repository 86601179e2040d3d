#include "InventoryFilesSetup.h"

#include "AppFolders.h"
#include "AppSettings.h"
#include "Connection.h"
#include "TemplateFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The program folder's files are made with the default password (mkinventory).
void CopyWhole(const QString& source, const QString& target) {
    if (!QFileInfo::exists(source))
        return;
    try {
        db::Connection::OpenFile(source, korv::kDefaultInventoryPassword)->CopyTo(target);
    } catch (const db::Error&) {
    }
    db::Connection::Release(source);
}

// Each install makes the program folder's template again where its tables differ, so the user's
// copy may hold other tables only once that one is newer; looked at, it is marked as checked.
void FollowSchema(const QString& templatePath, const QString& programsTemplate) {
    if (!QFileInfo::exists(programsTemplate) ||
        QFileInfo(programsTemplate).lastModified() <= QFileInfo(templatePath).lastModified())
        return;
    try {
        MakeTemplateFollowSchema(templatePath, korv::kDefaultInventoryPassword);
        ::utimensat(AT_FDCWD, QFile::encodeName(templatePath).constData(), nullptr, 0);
    } catch (const db::Error&) {
    }
}

} // namespace

void ProvideInventoryFiles(const QString& programFolder, const QString& filesFolder) {
    if (QDir(programFolder) == QDir(filesFolder))
        return;
    QDir().mkpath(filesFolder);
    for (const QString& name : {kTemplateFileName, kDefaultInventoryFileName}) {
        const QString target = filesFolder + u'/' + name;
        const QString source = programFolder + u'/' + name;
        if (!QFileInfo::exists(target))
            CopyWhole(source, target);
        else if (name == kTemplateFileName)
            FollowSchema(target, source);
    }
}
