#pragma once

// Registers the forms of stock control: the automatic purchase order and the two stock
// reconciliation dialogs. Call it after the shell's registration, whose stand-ins it replaces.
void RegisterStockDialogs();
