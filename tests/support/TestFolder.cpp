#include "TestFolder.h"

#include <QDir>
#include <QStandardPaths>

QString TestFolder(const QString& name) {
    QString base = qEnvironmentVariable("KORV_TEST_DIR");
    if (base.isEmpty())
        base = QDir::tempPath() + QStringLiteral("/korv-test");
    const QString path =
        name.isEmpty() ? base + QStringLiteral("/work") : base + QLatin1Char('/') + name;
    QDir().mkpath(path);
    return path;
}
