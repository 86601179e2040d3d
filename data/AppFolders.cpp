#include "AppFolders.h"

#include "AppSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

QString ProgramFolder() {
    return QCoreApplication::applicationDirPath();
}

QString InventoryFilesFolder() {
    return InventoryFilesFolderFor(ProgramFolder());
}

QString InventoryFilesFolderFor(const QString& programFolder) {
    if (QFileInfo(programFolder).isWritable())
        return programFolder;
    // The main program's folder, whichever program asks: it is the one the main program fills
    // at its start, and the report program saves its reports there too.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' +
           korv::kMainProgramName;
}

QString TemplatePath() {
    return InventoryFilesFolder() + u'/' + kTemplateFileName;
}

QString DefaultInventoryPath() {
    return InventoryFilesFolder() + u'/' + kDefaultInventoryFileName;
}
