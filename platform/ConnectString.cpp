/*
 * Builds and reads connection strings of one fixed form: "DBQ=", the path, the fixed driver text,
 * the password, then ";". Parsing splits at the last driver text, so a path holding ";" stays
 * whole.
 */
#include "ConnectString.h"

namespace db {
namespace {
const QString kPathPrefix = QStringLiteral("DBQ=");
const QString kDriverPart =
    QStringLiteral(";DRIVER={Microsoft Access Driver (*.mdb)}; UID=admin;PWD=");
const QString kEnd = QStringLiteral(";");
} // namespace

QString MakeConnectString(const QString& path, const QString& password) {
    return kPathPrefix + path + kDriverPart + password + kEnd;
}

std::optional<ConnectTarget> ParseConnectString(const QString& connectString) {
    if (!connectString.startsWith(kPathPrefix) || !connectString.endsWith(kEnd))
        return std::nullopt;
    // The driver part is fixed text; the path before it may hold anything, ";" included.
    const qsizetype driverAt = connectString.lastIndexOf(kDriverPart);
    // Also catches lastIndexOf's -1 when the driver text is absent.
    if (driverAt < kPathPrefix.size())
        return std::nullopt;
    const qsizetype passwordAt = driverAt + kDriverPart.size();
    if (passwordAt > connectString.size() - kEnd.size())
        return std::nullopt;
    ConnectTarget target;
    // E.g. "DBQ=a;b" + driver text + "x;" gives path "a;b" and password "x".
    target.path = connectString.mid(kPathPrefix.size(), driverAt - kPathPrefix.size());
    target.password =
        connectString.mid(passwordAt, connectString.size() - kEnd.size() - passwordAt);
    // An empty path is refused here; NamesNoFile tells that case apart.
    if (target.path.isEmpty())
        return std::nullopt;
    return target;
}

bool NamesNoFile(const QString& connectString) {
    return connectString.startsWith(kPathPrefix + kDriverPart);
}

} // namespace db
