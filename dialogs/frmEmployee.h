#pragma once

#include "RecordFrame.h"

// Adds and modifies an employee (table 1). The names of an employee named on any purchase or
// sale order stay as they are: their boxes are disabled.
class frmEmployee : public RecordFrame {
    Q_OBJECT
public:
    frmEmployee();

protected:
    void Form_Load() override;
    bool ValidateFields() override;

private:
    void LockNamesWhenOnOrders();
};
