#pragma once

#include "SaleOrderInputs.h"

#include <QStringList>

// What the customer return dialog is handed: the order, and the lines the main window lists
// for it (their OrderDetailIDs, in the order listed), from which the person picks one.
class CustomerReturnInputs : public SaleOrderInputs {
public:
    QStringList OrderDetailIDs;
};
