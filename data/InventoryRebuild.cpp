#include "InventoryRebuild.h"

#include "AppSettings.h"
#include "Connection.h"
#include "EngineFiles.h"
#include "FreeName.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

InventoryRebuild::InventoryRebuild(const QString& startFrom, const QString& target)
    : m_target(target), m_path(korv::WorkFileName(target, QStringLiteral("new"))) {
    auto source = db::Connection::OpenFile(startFrom, korv::InventoryPassword());
    try {
        m_inUse = source->CopyTo(m_path);
    } catch (const db::Error& error) {
        throw NamingTheTarget(error);
    }
}

InventoryRebuild::~InventoryRebuild() {
    if (m_replaced)
        return;
    db::Connection::Release(m_path);
    // A fill the disk stopped leaves its journal (the engine could not undo the change in the
    // file), which nothing else would remove before the next start.
    db::RemoveWithEngineFiles(m_path);
}

void InventoryRebuild::Fill(const std::function<void(db::Connection&)>& fill) {
    try {
        fill(*db::Connection::OpenFile(m_path, korv::InventoryPassword()));
    } catch (const db::Error& error) {
        throw NamingTheTarget(error);
    }
}

db::Error InventoryRebuild::NamingTheTarget(const db::Error& error) const {
    QString description = error.description();
    for (const QString& name : {QFileInfo(m_path).canonicalFilePath(), m_path})
        if (!name.isEmpty())
            description.replace(name, m_target);
    return db::Error(description);
}

void InventoryRebuild::Replace() {
    db::Connection::Release(m_path);
    db::Connection::Release(m_target);
    // The file keeps the permissions it had (the copy was made owner-only).
    if (QFileInfo::exists(m_target))
        QFile::setPermissions(m_path, QFile::permissions(m_target));
    if (std::rename(QFile::encodeName(m_path).constData(),
                    QFile::encodeName(m_target).constData()) != 0)
        throw db::Error(QStringLiteral("The inventory file '%1' cannot be replaced (%2)")
                            .arg(m_target, QString::fromLocal8Bit(std::strerror(errno))));
    m_replaced = true;
    // Only once no connection of the file is open: closing any handle of a file drops the
    // engine's locks on it.
    m_inUse = korv::WorkFileInUse();
}
