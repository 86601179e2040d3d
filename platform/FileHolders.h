#pragma once

#include <QList>
#include <QString>

namespace korv {

// The processes of this computer, other than this one, that hold the file at path open, by any
// name of it, as far as the system shows them: an ordinary user sees the open files of their own
// processes only, and a program on another computer is never seen. Nothing is opened: the
// process table is only looked at.
QList<qint64> OtherProcessesHolding(const QString& path);

} // namespace korv
