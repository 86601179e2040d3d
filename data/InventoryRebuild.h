#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "DbError.h"
#include "SafeFile.h"

namespace db {
class Connection;
}

// A new inventory file for a path, built beside it under a hidden work name from a copy of
// another inventory file and put in its place by one rename only when it is complete. Until
// then the file at the path stays as it was; dropped unfinished, the new file is removed, so
// a job that fails or stops half way leaves the old file whole. One a crash leaves behind is
// removed at the next start (korv::RemoveAbandonedWorkFiles).
class InventoryRebuild {
public:
    // Copies startFrom (keyed as it is) into the folder of target. Throws db::Error.
    InventoryRebuild(const QString& startFrom, const QString& target);
    ~InventoryRebuild();
    InventoryRebuild(const InventoryRebuild&) = delete;
    InventoryRebuild& operator=(const InventoryRebuild&) = delete;

    // Runs fill on the connection of the new file. A failure of the new file, there or in the
    // copy it starts from, names the target: the person never chose its hidden work name.
    void Fill(const std::function<void(db::Connection&)>& fill);
    // Closes the kept connections of both files and renames the new file over the target.
    // The caller holds no connection of either file any more. Throws db::Error.
    void Replace();

private:
    db::Error NamingTheTarget(const db::Error& error) const;

    QString m_target;
    QString m_path;
    korv::WorkFileInUse m_inUse; // from before the copy has its work name
    bool m_replaced = false;
};
