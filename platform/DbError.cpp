#include "DbError.h"

namespace db {

namespace {
const QString kDamaged = QStringLiteral("' is damaged");
}

QString NotInventoryText(const QString& path) {
    return QStringLiteral("The file '%1' is not an inventory file, or the inventory password is "
                          "wrong")
        .arg(path);
}

QString DamagedText(const QString& path) {
    return QStringLiteral("The inventory file '") + path + kDamaged;
}

QString DiskFullText(const QString& path) {
    return QStringLiteral("The disk is full: '%1' cannot be written").arg(path);
}

QString ReadOnlyText(const QString& path) {
    return QStringLiteral("The inventory file '%1' is read-only, so nothing was written").arg(path);
}

QString BusyText() {
    return QStringLiteral("Another computer is busy with the inventory, so nothing was written. "
                          "Try again in a moment");
}

bool ReportsDamage(const QString& description) {
    return description.startsWith(QStringLiteral("The inventory file '")) &&
           description.endsWith(kDamaged);
}

} // namespace db
