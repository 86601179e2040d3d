/*
 * Gives the sale order tests a shop to work in. SetUp registers the sales dialogs and a scripted
 * search named "frmSearch", and sets the default employee to 1. It then writes the shop rows
 * inside one transaction that becomes visible only at the final Commit. TearDown clears the
 * default employee before the base teardown runs.
 */
#pragma once

#include "DialogTestSupport.h"
#include "Globals.h"
#include "OrderDialogFakes.h"
#include "SalesDialogs.h"

// A shop with a walk-in customer and one named customer, an employee, two shipping methods,
// a lamp (cost 25, list price 40, 10 in stock), a product without a list price, and sale order
// 4000 of Ann Lee (freight 5, tax 8 %, PO-77). The search is scripted.
class SalesDialogTest : public RecordDialogTest {
protected:
    static constexpr qint32 kLamp = 3000;
    static constexpr qint32 kFree = 3001;
    // The product and order IDs the tests pass to SQL and to Run.
    static constexpr qint32 kOrder = 4000;

    void SetUp() override {
        RecordDialogTest::SetUp();
        RegisterSalesDialogs();
        // Tests set search->choice to script what the search returns and read search->tables to
        // see which tables were searched.
        search = &RegisterFakeNamed<FakeSearch>("frmSearch");
        DefaultEmployeeID = "1";
        auto c = inventory.Open();
        db::Transaction t(*c);
        c->Execute("INSERT INTO [Company Info] (CompanyName, SalesTaxRate, SOPaymentTerms) "
                   "VALUES ('Acme', 8.25, 'Net 30')");
        c->Execute("INSERT INTO Employees (EmployeeID, FirstName, LastName) VALUES "
                   "(1, 'Bob', 'Stone')");
        c->Execute("INSERT INTO Customers (CustomerID, FirstName, LastName) VALUES "
                   "(2999, 'WALK-IN', 'CUSTOMER')");
        c->Execute("INSERT INTO Customers (CustomerID, FirstName, LastName, BillingAddress, City, "
                   "StateOrProvince, PostalCode, Country, PhoneNumber) VALUES (5, 'Ann', 'Lee', "
                   "'1 Main St', 'Springfield', 'IL', '62701', 'USA', '555-0100')");
        c->Execute("INSERT INTO [Shipping Methods] (ShippingMethodID, ShippingMethod) VALUES "
                   "(1, 'Ground'), (2, 'Air')");
        c->Execute("INSERT INTO Products (ProductID, ProductName, Cost, UnitPrice, UnitsInStock) "
                   "VALUES (?, 'Lamp', 25, 40, 10), (?, 'Sample', 0, 0, 3)",
                   {kLamp, kFree});
        c->Execute("INSERT INTO [Sales Orders] (OrderID, CustomerID, EmployeeID, OrderDate, "
                   "PurchaseOrderNumber, ShippingMethodID, FreightCharge, SalesTaxRate, "
                   "DueAmount, PaidAmount) VALUES "
                   "(?, 5, 1, '2026-03-05 14:15:00', 'PO-77', 2, 5, 8, 5, 0)",
                   {kOrder});
        t.Commit();
    }
    void TearDown() override {
        // DefaultEmployeeID is a global, so a value set by one test, such as "7", would otherwise
        // reach the next.
        DefaultEmployeeID.clear();
        RecordDialogTest::TearDown();
    }

    FakeSearch* search = nullptr;
};
