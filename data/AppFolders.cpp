#include "AppFolders.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

QString ProgramFolder() {
    return QCoreApplication::applicationDirPath();
}

QString InventoryFilesFolder() {
    const QString programFolder = ProgramFolder();
    if (QFileInfo(programFolder).isWritable())
        return programFolder;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString TemplatePath() {
    return InventoryFilesFolder() + u'/' + kTemplateFileName;
}

QString DefaultInventoryPath() {
    return InventoryFilesFolder() + u'/' + kDefaultInventoryFileName;
}
