#pragma once

// Registers the shell's own forms and a stand-in for every dialog the main window opens before
// its own comes. Call it before any later subsystem's registration: one registered after it
// under the same form name replaces the stand-in.
void RegisterShellDialogs();
