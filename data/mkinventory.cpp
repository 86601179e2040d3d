// Build step: makes the template and the default inventory beside the programs.
//   mkinventory [--template TEMPLATE] [INVENTORY...]
// The template follows this build's tables (made again where an earlier build made it); an
// existing inventory is left alone, since a default inventory may already hold a shop's data.
// Each file appears whole or not at all, and what a killed run left goes at the next.
#include "AppSettings.h"
#include "DbError.h"
#include "FreshFile.h"
#include "InventorySchema.h"
#include "TemplateFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

int MakeTemplate(const QString& path) {
    try {
        if (MakeTemplateFollowSchema(path, korv::kDefaultInventoryPassword) ==
            TemplateState::MadeAgain)
            std::printf("Made the template %s again for this build's tables\n", qPrintable(path));
    } catch (const db::Error& e) {
        std::fprintf(stderr, "mkinventory: %s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}

// Made whole or not at all: an install killed meanwhile leaves no file a start would fail on.
int MakeInventory(const QString& path) {
    if (QFileInfo::exists(path) && !IsEmptyFile(path))
        return 0;
    try {
        MakeWhole(
            path,
            [](const QString& fresh) {
                CreateInventoryFile(fresh, korv::kDefaultInventoryPassword);
                return true;
            },
            Publishing::KeepingAFile);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "mkinventory: %s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList paths = app.arguments().mid(1);
    if (paths.isEmpty() || (paths.first() == u"--template" && paths.size() < 2)) {
        std::fprintf(stderr, "usage: mkinventory [--template TEMPLATE] [INVENTORY...]\n");
        return 2;
    }
    if (paths.first() == u"--template") {
        if (const int failed = MakeTemplate(paths.at(1)))
            return failed;
        paths = paths.mid(2);
    }
    for (const QString& path : paths)
        if (const int failed = MakeInventory(path))
            return failed;
    return 0;
}
