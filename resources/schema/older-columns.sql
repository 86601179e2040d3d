-- The two tables whose later columns files of the previous version and of the Basic
-- edition lack: Company Info ends at SOPaymentTerms, Products at Discontinued. Every other
-- table of such a file is as in inventory.sql.

CREATE TABLE [Company Info] (
    CompanyID INTEGER PRIMARY KEY AUTOINCREMENT,
    CompanyName VARCHAR(100) COLLATE NOCASE,
    Address VARCHAR(255) COLLATE NOCASE,
    City VARCHAR(50) COLLATE NOCASE,
    StateOrProvince VARCHAR(50) COLLATE NOCASE,
    PostalCode VARCHAR(20) COLLATE NOCASE,
    Country VARCHAR(50) COLLATE NOCASE,
    PhoneNumber VARCHAR(30) COLLATE NOCASE,
    FaxNumber VARCHAR(30) COLLATE NOCASE,
    POSalesTaxRate CURRENCY DEFAULT 0,
    PONotes VARCHAR(255) COLLATE NOCASE,
    SalesTaxRate CURRENCY DEFAULT 0,
    SalesMarkup CURRENCY DEFAULT 0,
    SOPaymentTerms VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE [Products] (
    ProductID INTEGER PRIMARY KEY AUTOINCREMENT,
    ProductName VARCHAR(100) COLLATE NOCASE,
    ProductDescription VARCHAR(255) COLLATE NOCASE,
    CategoryID LONG DEFAULT 0,
    SupplierID LONG DEFAULT 0,
    SerialNumber VARCHAR(50) COLLATE NOCASE,
    Cost CURRENCY DEFAULT 0,
    Markup CURRENCY DEFAULT 0,
    UnitPrice CURRENCY DEFAULT 0,
    QuantityPerUnit LONG DEFAULT 0,
    UnitsInStock LONG DEFAULT 0,
    UnitsOnOrder LONG DEFAULT 0,
    UnitsToReorder LONG DEFAULT 0,
    ReorderLevel LONG DEFAULT 0,
    Discontinued YESNO DEFAULT 0
);
