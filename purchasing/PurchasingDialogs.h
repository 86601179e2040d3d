#pragma once

// Puts the purchasing dialogs into the dialog registry under their form names: the purchase
// order (frmPOrder).
void RegisterPurchasingDialogs();
