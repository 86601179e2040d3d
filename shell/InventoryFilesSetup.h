#pragma once

#include <QString>

// Where the program folder cannot be written, the template and the default inventory are kept
// in the per-user data folder: copies of the program folder's files, made when missing there,
// each appearing whole or not at all. An existing inventory is never replaced; the template
// follows the program folder's tables, which each install makes follow its build's: once that
// one is newer, the user's is made again where the tables differ, keeping its company record
// (MakeTemplateFollowSchema). What cannot be done now is tried again at the next start.
void ProvideInventoryFiles(const QString& programFolder, const QString& filesFolder);
