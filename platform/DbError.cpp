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

namespace {

QString WhatFailed(Access access) {
    return access == Access::Reading ? QStringLiteral("it could not be read")
                                     : QStringLiteral("nothing was written");
}

} // namespace

QString BusyText(Access access) {
    return QStringLiteral("Another program or computer is busy with the inventory, so %1. Try "
                          "again in a moment")
        .arg(WhatFailed(access));
}

QString GoneText(const QString& path, Access access) {
    return QStringLiteral("The inventory file '%1' is no longer there (deleted, moved, or its "
                          "disk cannot be reached), so %2. Open the inventory again")
        .arg(path, WhatFailed(access));
}

QString DiskFailureText(const QString& path, Access access) {
    return QStringLiteral("The disk of the inventory file '%1' failed, so %2. Check the disk and "
                          "try again")
        .arg(path, WhatFailed(access));
}

bool ReportsDamage(const QString& description) {
    return description.startsWith(QStringLiteral("The inventory file '")) &&
           description.endsWith(kDamaged);
}

} // namespace db
