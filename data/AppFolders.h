#pragma once

#include <QString>

// Where the programs and their inventory files live.

// The folder of the running program.
QString ProgramFolder();

// The folder of the template and the default inventory: the program folder, or the main
// program's per-user data folder where the program folder cannot be written (for the report
// program too).
QString InventoryFilesFolder();
// The same for programs kept in programFolder.
QString InventoryFilesFolderFor(const QString& programFolder);

// "Korpro.maina", the empty inventory that new inventories are copied from.
QString TemplatePath();
// "KoviPro.tov02a", the inventory used when none is named.
QString DefaultInventoryPath();

inline const QString kTemplateFileName = QStringLiteral("Korpro.maina");
inline const QString kDefaultInventoryFileName = QStringLiteral("KoviPro.tov02a");
