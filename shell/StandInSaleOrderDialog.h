#pragma once

#include "SaleOrderResults.h"
#include "StandInRecordDialog.h"

// Stand-in for the sale order dialog frmInvoice until its own comes: the order's fields in one
// box each, a new order dated now for the default employee; after OK it gives back the order's
// customer and shipping block, so that the point-of-sale pane can sell on it.
class StandInSaleOrderDialog : public StandInRecordDialog, public SaleOrderResults {
    Q_OBJECT
public:
    StandInSaleOrderDialog();

protected:
    void Form_Load() override;
    bool SaveRecord() override;
};
