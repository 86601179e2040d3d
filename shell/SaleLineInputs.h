#pragma once

#include "SaleOrderInputs.h"

// What the sale line dialog frmRecordSales is told before the show: the order, and whether it
// modifies or deletes the line whose id the main window shows (both false: a new line).
class SaleLineInputs : public SaleOrderInputs {
public:
    bool DeleteRecord = false;
    bool ModifyRecord = false;
};
