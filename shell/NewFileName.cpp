/*
 * Loops on the file dialog until the person cancels or picks a free name; the default extension is
 * added before the check, so the name tested is the one returned.
 */
#include "NewFileName.h"

#include "FreeName.h"
#include "MessageService.h"

std::optional<QString> AskNewFileName(const korv::FileDialogRequest& request,
                                      const QString& defaultExtension) {
    for (;;) {
        auto chosen = korv::AskFileName(request);
        if (chosen && !defaultExtension.isEmpty())
            chosen = korv::WithDefaultExtension(*chosen, defaultExtension);
        if (!chosen)
            return chosen;
        // An empty text means the name is free; any other text is the reason shown before asking
        // again.
        const QString taken = korv::NameNotFreeText(*chosen, korv::Naming::FileName);
        if (taken.isEmpty())
            return chosen;
        korv::ShowMessage(taken + QStringLiteral(" - You must choose a different name."),
                          korv::MessageIcon::Exclamation);
    }
}
