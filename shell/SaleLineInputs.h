#pragma once

#include "SaleOrderInputs.h"

// What the sale line dialog frmRecordSales is told before the show: the order, and whether it
// modifies or deletes a line (both false: a new line). The opener names that line, so the
// dialog never reads the main window's boxes.
class SaleLineInputs : public SaleOrderInputs {
public:
    bool DeleteRecord = false;
    bool ModifyRecord = false;
    QString OrderDetailID; // the line to delete; "" for a new line
};
