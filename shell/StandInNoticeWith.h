#pragma once

#include "StandInNotice.h"

// A stand-in notice for a dialog that the main window also hands members of its own (the order
// of a payment, the supplier of a purchase order): it takes them and closes with nothing done.
template <class Members> class StandInNoticeWith : public StandInNotice, public Members {
public:
    using StandInNotice::StandInNotice;
};
