#pragma once

#include <QString>
#include <optional>

namespace korv {

enum class FileDialogMode { Open, Save };

// What a file dialog asks for: the title, one filter ("Inventory files " and "*.tov02a"), the
// folder it starts in and the name it offers.
struct FileDialogRequest {
    FileDialogMode mode = FileDialogMode::Open;
    QString title;
    QString filterName;
    QString pattern;
    QString folder;
    QString fileName;
};

// Every open and save dialog of the programs goes through one service, so that tests can
// script the names chosen. Neither kind asks before replacing a file: the caller decides.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The chosen path, or none when the dialog was cancelled.
    virtual std::optional<QString> Ask(const FileDialogRequest& request) = 0;
};

// Puts a service in place (nullptr: the real file dialogs again).
void SetFileDialogService(FileDialogService* service);

std::optional<QString> AskFileName(const FileDialogRequest& request);

// The path with extension (".tov02a") added when its file name has none.
QString WithDefaultExtension(const QString& path, const QString& extension);

} // namespace korv
