/*
 * Defines the two process-wide strings; both start empty until the main window sets them.
 */
#include "Globals.h"

QString InventoryPath;
QString DefaultEmployeeID;
