#pragma once

// Puts the record dialogs of the master tables, the record-id picker, the go-to prompt and
// the card-expiry picker into the dialog registry under their form names, in place of any
// registered before.
void RegisterRecordDialogs();
