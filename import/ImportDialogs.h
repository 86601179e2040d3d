#pragma once

// Registers the text import wizard and the Basic-edition inventory import wizard under their
// form names, in place of any earlier ones.
void RegisterImportDialogs();
