#pragma once

namespace korv {

// Makes Qt's message boxes the default message service; a program with windows calls it
// once at its start.
void InstallMessageBoxes();

} // namespace korv
