#include "FileDialogService.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace korv {
namespace {

class QtFileDialogs : public FileDialogService {
public:
    std::optional<QString> Ask(const FileDialogRequest& request) override {
        QFileDialog dialog(QApplication::activeWindow(), request.title, request.folder,
                           request.filterName + u'(' + request.pattern + u')');
        const bool saving = request.mode == FileDialogMode::Save;
        dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setOption(QFileDialog::ReadOnly, false);
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }
};

QtFileDialogs g_dialogs;
FileDialogService* g_service = &g_dialogs;

} // namespace

void SetFileDialogService(FileDialogService* service) {
    g_service = service ? service : &g_dialogs;
}

std::optional<QString> AskFileName(const FileDialogRequest& request) {
    return g_service->Ask(request);
}

QString WithDefaultExtension(const QString& path, const QString& extension) {
    if (path.isEmpty() || QFileInfo(path).fileName().contains(u'.'))
        return path;
    return path + extension;
}

} // namespace korv
