#pragma once

#include "RecordFrame.h"

// Adds and modifies the records of the tables of one name: product categories (table 0),
// shipping methods (6) and payment methods (12); CurTable says which.
class frmSnglField : public RecordFrame {
    Q_OBJECT
public:
    frmSnglField();

protected:
    void Form_Load() override;
    bool ValidateFields() override;
};
