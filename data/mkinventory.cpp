// Build step: makes the template and the default inventory beside the programs. An
// existing file is left alone, since a default inventory may already hold a shop's data.
#include "AppSettings.h"
#include "DbError.h"
#include "InventorySchema.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList paths = app.arguments().mid(1);
    if (paths.isEmpty()) {
        std::fprintf(stderr, "usage: mkinventory <file>...\n");
        return 2;
    }
    for (const QString& path : paths) {
        if (QFileInfo::exists(path))
            continue;
        try {
            CreateInventoryFile(path, korv::kDefaultInventoryPassword);
        } catch (const db::Error& e) {
            std::fprintf(stderr, "mkinventory: %s\n", qPrintable(e.description()));
            return 1;
        }
    }
    return 0;
}
