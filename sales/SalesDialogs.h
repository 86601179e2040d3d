#pragma once

// Puts the sale order and sale line dialogs into the dialog registry under their form names,
// in place of the shell's stand-ins.
void RegisterSalesDialogs();
