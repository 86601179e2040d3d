#pragma once

#include "Failure.h"

#include <QString>

namespace db {

// A failure of the database layer.
class Error : public korv::Failure {
public:
    using korv::Failure::Failure;
};

// The words for a file that is no inventory at all, for one whose contents are damaged, and
// for a disk without room, whether the engine or a file copy finds out.
QString NotInventoryText(const QString& path);
QString DamagedText(const QString& path);
QString DiskFullText(const QString& path);
// The words for a write refused because the file is read-only, and for a lock another program
// held past the busy timeout: nothing was written, and the person may try again.
QString ReadOnlyText(const QString& path);
QString BusyText();
// True for a description DamagedText made.
bool ReportsDamage(const QString& description);

} // namespace db
