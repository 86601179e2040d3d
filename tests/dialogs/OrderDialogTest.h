#pragma once

#include "DialogTestSupport.h"
#include "PaymentDialogs.h"
#include "PurchasingDialogs.h"
#include "SalesDialogs.h"

// The record dialogs with those of sale orders, payments and purchase orders beside them; a test
// of it links the sales, payments and purchasing libraries.
class OrderDialogTest : public RecordDialogTest {
protected:
    void SetUp() override {
        RecordDialogTest::SetUp();
        RegisterSalesDialogs();
        RegisterPaymentDialogs();
        RegisterPurchasingDialogs();
    }
};
