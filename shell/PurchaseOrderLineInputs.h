#pragma once

#include <QString>

// What the purchase order line dialog frmPOrderDetail is told before the show: the order, its
// supplier, the line and what to do with it (all flags false: a new line).
class PurchaseOrderLineInputs {
public:
    virtual ~PurchaseOrderLineInputs() = default;

    QString SupplierID; // may be empty
    bool DeleteRecord = false;
    bool ModifyRecord = false;
    bool RecordPOReceived = false;
    QString PODetailID; // "" when adding
    QString POrderID;
    QString POrderDesc; // the order's description, shown beside its id
};
