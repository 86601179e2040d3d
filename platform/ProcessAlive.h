#pragma once

#include <QtGlobal>

namespace korv {

// True while a process of this id runs, or when the system will not say (one of another user):
// a file named after it is then kept, never swept from under its owner. The id must be above 0;
// 0 and below name groups of processes.
bool ProcessAlive(qint64 pid);

} // namespace korv
