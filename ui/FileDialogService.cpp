#include "FileDialogService.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>

namespace korv {
namespace {

// Icons and types told by a file's name alone. The toolkit's own read the first bytes of every
// file the dialog lists, and closing such a handle drops every record lock this program holds
// on that file: the inventory's shared lock among them, which tells another program that closes
// it that this one still uses the log beside it; without it, that program would fold the log
// into the file and delete it under this one, and what this program commits after would be lost.
class NameOnlyIcons : public QFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override {
        return QFileIconProvider::icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo& info) const override {
        if (info.isDir())
            return QStringLiteral("Folder");
        return info.suffix().isEmpty() ? QStringLiteral("File")
                                       : info.suffix() + QStringLiteral(" File");
    }
};

// Only the wildcards: brackets are common in names ("Inventory [before reset]"), and a name
// with them is saved as typed.
bool IsPattern(const QString& name) {
    return name.contains(u'*') || name.contains(u'?');
}

// The toolkit's own dialog takes a pattern typed as the name ("*.tov02a") for the name of a
// file; here a name with wildcards that names no file narrows the list to it instead.
class FileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        const QStringList chosen = selectedFiles();
        if (!chosen.isEmpty() && !QFileInfo::exists(chosen.constFirst())) {
            const QString name = QFileInfo(chosen.constFirst()).fileName();
            if (IsPattern(name)) {
                ListOnly(name);
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    void ListOnly(const QString& pattern) {
        QStringList filters = nameFilters();
        if (!filters.contains(pattern))
            setNameFilters(filters << pattern);
        selectNameFilter(pattern);
    }
};

class QtFileDialogs : public FileDialogService {
public:
    std::optional<QString> Ask(const FileDialogRequest& request) override {
        FileDialog dialog(QApplication::activeWindow(), request.title, request.folder,
                          request.filterName + u'(' + request.pattern + u')');
        // Always the toolkit's own dialog: a desktop's (GTK's chooser on GNOME or XFCE) opens
        // the files it lists to tell their type. Set first: the widgets the icons are given
        // to are made only for the toolkit's own.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        NameOnlyIcons icons;
        dialog.setIconProvider(&icons);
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
