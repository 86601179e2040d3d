#pragma once

#include <QString>

// What the sale order dialog frmInvoice gives back after OK, beyond the record-dialog protocol.
class SaleOrderResults {
public:
    virtual ~SaleOrderResults() = default;

    QString CustomerID; // the saved order's customer; "" when it is 0
    QString ShipTo;     // its shipping name and address, each line "  " + value + CR LF
};
