-- The tables of an inventory file. The first columns of each table are the ones the
-- programs address by position; keep their order.
-- Kinds: INTEGER PRIMARY KEY AUTOINCREMENT the AutoNumber key, LONG whole numbers,
-- CURRENCY money and percentages, DATETIME dates held as 'YYYY-MM-DD HH:MM:SS',
-- YESNO -1/0, VARCHAR(n) texts compared without regard to letter case.

CREATE TABLE [Product Categories] (
    CategoryID INTEGER PRIMARY KEY AUTOINCREMENT,
    CategoryName VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE [Employees] (
    EmployeeID INTEGER PRIMARY KEY AUTOINCREMENT,
    FirstName VARCHAR(50) COLLATE NOCASE,
    LastName VARCHAR(50) COLLATE NOCASE,
    Title VARCHAR(50) COLLATE NOCASE,
    EMail VARCHAR(100) COLLATE NOCASE,
    Extension VARCHAR(30) COLLATE NOCASE,
    WorkPhone VARCHAR(30) COLLATE NOCASE
);

CREATE TABLE [Purchase Order Details] (
    POrderDetailID INTEGER PRIMARY KEY AUTOINCREMENT,
    TransactionDate DATETIME,
    StatusID LONG DEFAULT 0,
    ProductID LONG DEFAULT 0,
    PurchaseOrderID LONG DEFAULT 0,
    TransactionDescription VARCHAR(255) COLLATE NOCASE,
    BackOrdered YESNO DEFAULT 0,
    BackOrderID LONG DEFAULT 0,
    UnitsOrdered LONG DEFAULT 0,
    UnitsReceived LONG DEFAULT 0,
    Cost CURRENCY DEFAULT 0
);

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
    SOPaymentTerms VARCHAR(255) COLLATE NOCASE,
    AccountNumber VARCHAR(50) COLLATE NOCASE,
    Email VARCHAR(100) COLLATE NOCASE,
    URL VARCHAR(255) COLLATE NOCASE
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
    Discontinued YESNO DEFAULT 0,
    UserField1 VARCHAR(50) COLLATE NOCASE,
    UserField2 VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE [Purchase Orders] (
    PurchaseOrderID INTEGER PRIMARY KEY AUTOINCREMENT,
    PurchaseOrderNumber VARCHAR(50) COLLATE NOCASE,
    PurchaseOrderDescription VARCHAR(255) COLLATE NOCASE,
    SupplierID LONG DEFAULT 0,
    EmployeeID LONG DEFAULT 0,
    OrderDate DATETIME,
    RequiredDate DATETIME,
    PromisedDate DATETIME,
    FilledDate DATETIME,
    Filled YESNO DEFAULT 0,
    POFreightCharge CURRENCY DEFAULT 0,
    POSalesTaxRate CURRENCY DEFAULT 0,
    PONotes VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE [Shipping Methods] (
    ShippingMethodID INTEGER PRIMARY KEY AUTOINCREMENT,
    ShippingMethod VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE [Suppliers] (
    SupplierID INTEGER PRIMARY KEY AUTOINCREMENT,
    SupplierName VARCHAR(100) COLLATE NOCASE,
    ContactName VARCHAR(100) COLLATE NOCASE,
    ContactTitle VARCHAR(50) COLLATE NOCASE,
    Address VARCHAR(255) COLLATE NOCASE,
    City VARCHAR(50) COLLATE NOCASE,
    StateOrProvince VARCHAR(50) COLLATE NOCASE,
    PostalCode VARCHAR(20) COLLATE NOCASE,
    Country VARCHAR(50) COLLATE NOCASE,
    PhoneNumber VARCHAR(30) COLLATE NOCASE,
    FaxNumber VARCHAR(30) COLLATE NOCASE,
    PaymentTerms VARCHAR(255) COLLATE NOCASE,
    EmailAddress VARCHAR(100) COLLATE NOCASE,
    Notes VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE [Customers] (
    CustomerID INTEGER PRIMARY KEY AUTOINCREMENT,
    CompanyName VARCHAR(100) COLLATE NOCASE,
    FirstName VARCHAR(50) COLLATE NOCASE,
    LastName VARCHAR(50) COLLATE NOCASE,
    BillingAddress VARCHAR(255) COLLATE NOCASE,
    City VARCHAR(50) COLLATE NOCASE,
    StateOrProvince VARCHAR(50) COLLATE NOCASE,
    PostalCode VARCHAR(20) COLLATE NOCASE,
    Country VARCHAR(50) COLLATE NOCASE,
    PhoneNumber VARCHAR(30) COLLATE NOCASE,
    FaxNumber VARCHAR(30) COLLATE NOCASE,
    EMail VARCHAR(100) COLLATE NOCASE,
    URL VARCHAR(255) COLLATE NOCASE,
    Notes VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE [Sales Order Details] (
    OrderDetailID INTEGER PRIMARY KEY AUTOINCREMENT,
    OrderID LONG DEFAULT 0,
    ProductID LONG DEFAULT 0,
    Quantity LONG DEFAULT 0,
    Cost CURRENCY DEFAULT 0,
    Discount CURRENCY DEFAULT 0,
    UnitPrice CURRENCY DEFAULT 0
);

CREATE TABLE [Sales Orders] (
    OrderID INTEGER PRIMARY KEY AUTOINCREMENT,
    CustomerID LONG DEFAULT 0,
    EmployeeID LONG DEFAULT 0,
    OrderDate DATETIME,
    PurchaseOrderNumber VARCHAR(50) COLLATE NOCASE,
    ShippingName VARCHAR(100) COLLATE NOCASE,
    ShippingAddress VARCHAR(255) COLLATE NOCASE,
    City VARCHAR(50) COLLATE NOCASE,
    StateOrProvince VARCHAR(50) COLLATE NOCASE,
    PostalCode VARCHAR(20) COLLATE NOCASE,
    Country VARCHAR(50) COLLATE NOCASE,
    PhoneNumber VARCHAR(30) COLLATE NOCASE,
    ShipDate DATETIME,
    ShippingMethodID LONG DEFAULT 0,
    FreightCharge CURRENCY DEFAULT 0,
    SalesTaxRate CURRENCY DEFAULT 0,
    DueAmount CURRENCY DEFAULT 0,
    PaidAmount CURRENCY DEFAULT 0,
    SOPaymentTerms VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE [Payments] (
    PaymentID INTEGER PRIMARY KEY AUTOINCREMENT,
    OrderID LONG DEFAULT 0,
    PaymentMethodID LONG DEFAULT 0,
    DueAmount CURRENCY DEFAULT 0,
    PaidAmount CURRENCY DEFAULT 0,
    PaymentDate DATETIME,
    CreditCardNumber VARCHAR(30) COLLATE NOCASE,
    CardholdersName VARCHAR(100) COLLATE NOCASE,
    CreditCardExpDate DATETIME,
    CCAuthorizationNum VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE [Payment Methods] (
    PaymentMethodID INTEGER PRIMARY KEY AUTOINCREMENT,
    PaymentMethod VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE [Stock] (
    StockID INTEGER PRIMARY KEY AUTOINCREMENT,
    SourceTypeID LONG DEFAULT 0,
    ProductID LONG DEFAULT 0,
    SupplierID LONG DEFAULT 0,
    OrderID LONG DEFAULT 0,
    OrderDetailID LONG DEFAULT 0,
    StockDate DATETIME,
    Cost CURRENCY DEFAULT 0,
    Units LONG DEFAULT 0
);

-- The import lock: one row while a computer imports.
CREATE TABLE [IStatus] (
    ID LONG,
    UID VARCHAR(50) COLLATE NOCASE,
    MName VARCHAR(255) COLLATE NOCASE
);

-- Names of the purchase-order line states and the stock source types, for the reports.
CREATE TABLE [Status] (
    StatusID LONG,
    Status VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE [Stock Source] (
    SourceTypeID LONG,
    SourceType VARCHAR(50) COLLATE NOCASE
);

-- Look-ups that run on every sale, receipt and list.
CREATE INDEX [Products by serial] ON [Products] (SerialNumber);
CREATE INDEX [Stock by product] ON [Stock] (ProductID, SourceTypeID, OrderID, OrderDetailID);
CREATE INDEX [Sale lines by order] ON [Sales Order Details] (OrderID);
CREATE INDEX [Sale lines by product] ON [Sales Order Details] (ProductID);
CREATE INDEX [Payments by order] ON [Payments] (OrderID);
CREATE INDEX [PO lines by order] ON [Purchase Order Details] (PurchaseOrderID);
CREATE INDEX [PO lines by product] ON [Purchase Order Details] (ProductID);

INSERT INTO [Status] (StatusID, Status) VALUES (1, 'New');
INSERT INTO [Status] (StatusID, Status) VALUES (2, 'Open');
INSERT INTO [Status] (StatusID, Status) VALUES (3, 'Backorder');
INSERT INTO [Status] (StatusID, Status) VALUES (4, 'Closed');

INSERT INTO [Stock Source] (SourceTypeID, SourceType) VALUES (1, 'Opening Balance');
INSERT INTO [Stock Source] (SourceTypeID, SourceType) VALUES (2, 'Purchase Order');
INSERT INTO [Stock Source] (SourceTypeID, SourceType) VALUES (3, 'Customer Return');
INSERT INTO [Stock Source] (SourceTypeID, SourceType) VALUES (4, 'Sold');
INSERT INTO [Stock Source] (SourceTypeID, SourceType) VALUES (5, 'Reconciliation');

-- Products, purchase orders, customers and sale orders are numbered from 3000 on: the
-- walk-in customer is 2999, and a table copied in from another inventory is shifted past
-- the keys above that.
INSERT INTO sqlite_sequence (name, seq) VALUES ('Products', 2999);
INSERT INTO sqlite_sequence (name, seq) VALUES ('Purchase Orders', 2999);
INSERT INTO sqlite_sequence (name, seq) VALUES ('Customers', 2999);
INSERT INTO sqlite_sequence (name, seq) VALUES ('Sales Orders', 2999);
