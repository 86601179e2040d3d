#pragma once

#include <QString>

// What the purchase order dialog frmPOrder gives back after OK, beyond the record-dialog
// protocol.
class PurchaseOrderResults {
public:
    virtual ~PurchaseOrderResults() = default;

    QString SupplierID; // the order's supplier when above 0, else ""
};
