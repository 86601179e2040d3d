#include "InventoryFilesSetup.h"

#include "AppFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void ProvideInventoryFiles(const QString& programFolder, const QString& filesFolder) {
    if (QDir(programFolder) == QDir(filesFolder))
        return;
    QDir().mkpath(filesFolder);
    for (const QString& name : {kTemplateFileName, kDefaultInventoryFileName}) {
        const QString target = filesFolder + u'/' + name;
        const QString source = programFolder + u'/' + name;
        if (!QFileInfo::exists(target) && QFileInfo::exists(source))
            QFile::copy(source, target);
    }
}
