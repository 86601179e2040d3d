#pragma once

// Registers the shell's own forms. Called first at start: a later subsystem's registration
// under the same form name replaces what is registered before it.
void RegisterShellDialogs();
