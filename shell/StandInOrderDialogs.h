#pragma once

// Registers the stand-ins for the order, line, purchase order and stock dialogs that
// the main window's commands open before their own come.
void RegisterOrderStandIns();
