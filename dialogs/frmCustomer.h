#pragma once

#include "RecordFrame.h"

// Adds, modifies and shows a customer (table 8). The walk-in customer is only shown: its
// dialog has no OK.
class frmCustomer : public RecordFrame {
    Q_OBJECT
public:
    frmCustomer();

protected:
    void Form_Load() override;
    bool ValidateFields() override;
};
