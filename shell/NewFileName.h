#pragma once

#include "FileDialogService.h"

#include <optional>

// Asks for the name of a file to write, as every save dialog of the program does: a name that is
// not free (a file of that name, or the engine's files of an earlier one beside it) is refused
// with its own message and the dialog comes back, so that no file is ever replaced or taken over. A
// name typed without an extension gets defaultExtension when one is given. None when the dialog was
// cancelled.
std::optional<QString> AskNewFileName(const korv::FileDialogRequest& request,
                                      const QString& defaultExtension = QString());
