#pragma once

// Puts the payment dialog, the payments list and the customer return dialog into the dialog
// registry under their form names, in place of any registered before.
void RegisterPaymentDialogs();
