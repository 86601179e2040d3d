#pragma once

#include <QString>
#include <functional>

class clsTable;

// The whole-file jobs the main window runs on its inventory through its data object. They are
// the data layer's; the window reaches them through this one table so that tests can watch
// them or keep them off the shared template.
struct InventoryUpkeep {
    // True when the file opens (and, when asked, every table can be read); false after the
    // error box.
    std::function<bool(clsTable&, const QString& connectString, bool checkTables)> CheckInventory;
    // Fills the bound (new) inventory from a previous-version file; "" on success, else the
    // text to show.
    std::function<QString(clsTable&, const QString& oldFile)> UpgradeInventory;
    // Backs the bound inventory up to backupFile and empties its sales, in place and in one
    // transaction. "" on success, else the text to show.
    std::function<QString(clsTable&, const QString& backupFile)> ResetSalesData;
    // Adds customer 2999 "WALK-IN" when the bound inventory has no customer 2999.
    std::function<void(clsTable&)> EnsureWalkInCustomer;
    // Copies the bound inventory's one company record into the template when that has none.
    std::function<void(clsTable&)> CopyCompanyToTemplate;
    // True when this computer may import now; false after telling the user why not.
    std::function<bool(clsTable&)> LockImport;
};

InventoryUpkeep& Upkeep();
