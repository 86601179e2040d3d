#pragma once

// Puts the record dialogs of the master tables, the record-id picker and the go-to prompt
// into the dialog registry under their form names, in place of any registered before.
void RegisterRecordDialogs();
