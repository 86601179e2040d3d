#pragma once

// Puts the record dialogs of the master tables into the dialog registry under their form
// names, in place of any registered before.
void RegisterRecordDialogs();
