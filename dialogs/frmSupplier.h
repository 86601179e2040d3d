#pragma once

#include "RecordFrame.h"

// Adds and modifies a supplier (table 7): its name, contact, billing address and terms.
class frmSupplier : public RecordFrame {
    Q_OBJECT
public:
    frmSupplier();

protected:
    void Form_Load() override;
    bool ValidateFields() override;
};
