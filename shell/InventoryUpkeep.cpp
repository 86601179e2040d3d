/*
 * Binds each upkeep job to the data object's method of the same name, in one table made on the
 * first call and kept for the run.
 */
#include "InventoryUpkeep.h"

#include "clsTable.h"

InventoryUpkeep& Upkeep() {
    // Aggregate initialisation fills the fields in declaration order, so both lists must stay in
    // step.
    static InventoryUpkeep upkeep{
        [](clsTable& data, const QString& connectString, bool checkTables) {
            return data.CheckInventory(connectString, checkTables);
        },
        [](clsTable& data, const QString& oldFile) { return data.UpgradeInventory(oldFile); },
        [](clsTable& data, const QString& backupFile) { return data.ResetSalesData(backupFile); },
        [](clsTable& data) { data.EnsureWalkInCustomer(); },
        [](clsTable& data) { data.CopyCompanyToTemplate(); },
        [](clsTable& data) { return data.LockImport(); },
    };
    return upkeep;
}
