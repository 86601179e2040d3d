#pragma once

#include <QString>

// Where the program folder cannot be written, the template and the default inventory are kept
// in the per-user data folder: copies of the program folder's files, made when missing there.
// An existing file is never replaced.
void ProvideInventoryFiles(const QString& programFolder, const QString& filesFolder);
