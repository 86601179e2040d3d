#pragma once

#include <QString>

// Process-wide values the main window sets and every form reads.

// Full path of the open inventory file; "" until one is chosen.
extern QString InventoryPath;
// The employee preset in new orders; "0" when the user was asked and chose none.
extern QString DefaultEmployeeID;
