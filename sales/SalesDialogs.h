#pragma once

// Puts the sale order dialog into the dialog registry under their form names,
// in place of the shell's stand-ins.
void RegisterSalesDialogs();
