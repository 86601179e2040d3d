#pragma once

#include "ReportHost.h"

#include <QString>
#include <memory>

namespace korv {
class EndSignals;
}

// The start of the report program: the command line read and checked, the edition's
// settings, the connection string and the arguments, then the report run. Returns the run
// while its preview shows (the program then lives until the preview closes), or nothing when
// the run is already over: the command line refused, nothing found, an unknown report number,
// or the preview closed while the report was built. spoolDir: "" for the private folder.
// endSignals: when given, each of them closes the preview as its user would, from the start
// of the run on.
std::unique_ptr<ReportHost> StartReportProgram(const QString& commandLine,
                                               const QString& spoolDir = QString(),
                                               const korv::EndSignals* endSignals = nullptr);

// "Korvane Report", the title of the program's message boxes.
extern const QString kReportProgramTitle;
