#pragma once

#include <QString>

// The sale order a dialog works for: set by the opener before the show (payment, payments list,
// customer return and sale line dialogs).
class SaleOrderInputs {
public:
    virtual ~SaleOrderInputs() = default;

    QString SalesOrderID;
    QString PONumber; // the order's purchase order number, shown beside its id
};
