#pragma once

// Registers the text import wizard under its form name, in place of any earlier one.
void RegisterImportDialogs();
