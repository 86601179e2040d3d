#include "NewFileName.h"

#include "MessageService.h"

#include <QFileInfo>

std::optional<QString> AskNewFileName(const korv::FileDialogRequest& request,
                                      const QString& defaultExtension) {
    for (;;) {
        auto chosen = korv::AskFileName(request);
        if (chosen && !defaultExtension.isEmpty())
            chosen = korv::WithDefaultExtension(*chosen, defaultExtension);
        if (!chosen || !QFileInfo::exists(*chosen))
            return chosen;
        korv::ShowMessage(QFileInfo(*chosen).fileName() + QStringLiteral(" already exists - ") +
                              QStringLiteral("You must choose a different name."),
                          korv::MessageIcon::Exclamation);
    }
}
