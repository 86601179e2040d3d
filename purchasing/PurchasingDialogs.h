#pragma once

// Puts the purchasing dialogs into the dialog registry under their form names: the purchase
// order (frmPOrder) and its line, with receiving and taking a receipt back (frmPOrderDetail).
void RegisterPurchasingDialogs();
