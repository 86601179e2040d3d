#pragma once

#include "Connection.h"
#include "InventorySchema.h"

#include <QTemporaryDir>
#include <functional>

// The inventory a benchmark works on: made once per run in a temporary folder with the
// project's own schema, filled by the benchmark, keyed with the default password.
inline QString BenchInventoryPath() {
    static QTemporaryDir folder;
    return folder.path() + QStringLiteral("/shop.tov02a");
}

inline void MakeBenchInventory(const std::function<void(db::Connection&)>& fill) {
    CreateInventoryFile(BenchInventoryPath(), QStringLiteral("8096"));
    auto connection = db::Connection::OpenFile(BenchInventoryPath(), QStringLiteral("8096"));
    db::Transaction transaction(*connection);
    fill(*connection);
    transaction.Commit();
}
