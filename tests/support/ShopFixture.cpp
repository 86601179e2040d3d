/*
 * Builds and reads back the inventory files the tests work on. MakeShopFile creates a file of the
 * given edition, fills every table in one transaction and releases the path's connection once the
 * data is committed. TableRows, FileBytes and FolderEntries turn a table, a file or a folder into
 * plain text, bytes or names, so that a test can compare them with what it expects or with what
 * they were before.
 */
#include "ShopFixture.h"

#include "AppSettings.h"

#include <QDir>
#include <QFile>

void MakeShopFile(const QString& path, InventoryEdition edition) {
    CreateInventoryFile(path, korv::kDefaultInventoryPassword, edition);
    // Opened with the password the file was just created with.
    auto c = db::Connection::OpenFile(path, korv::kDefaultInventoryPassword);
    // Both scripts below run inside this transaction and are stored together by the Commit that
    // follows them.
    db::Transaction transaction(*c);
    c->ExecuteScript(R"(
INSERT INTO [Company Info] (CompanyID, CompanyName, City, SalesTaxRate, SOPaymentTerms)
    VALUES (1, 'Kiosk O''Neill', 'Turku', 8.25, 'Net 30');
INSERT INTO Employees (EmployeeID, FirstName, LastName) VALUES (1, 'Ann', 'Lee'), (2, 'Bo', 'Ek');
INSERT INTO [Product Categories] (CategoryID, CategoryName) VALUES (1, 'Disks'), (2, 'Cables');
INSERT INTO Suppliers (SupplierID, SupplierName) VALUES (1, 'Acme'), (2, 'Bolt & Co');
INSERT INTO Products (ProductID, ProductName, CategoryID, SupplierID, SerialNumber, Cost, UnitPrice,
                      UnitsInStock, UnitsOnOrder, Discontinued)
    VALUES (3000, 'Disk', 1, 2, 'SN-1', 2.5, 4, 9, 0, -1),
           (3001, 'Cable', 0, 0, 'SN-2', 1, 2.25, 0, 3, 0);
INSERT INTO [Purchase Orders] (PurchaseOrderID, PurchaseOrderNumber, SupplierID, EmployeeID,
                               OrderDate, Filled)
    VALUES (1, 'PO-1', 2, 1, '2026-01-05 00:00:00', -1), (2, 'PO-2', 0, 0, NULL, 0);
INSERT INTO [Purchase Order Details] (POrderDetailID, TransactionDate, StatusID, ProductID,
                                      PurchaseOrderID, UnitsOrdered, UnitsReceived, Cost)
    VALUES (1, '2026-01-06 00:00:00', 4, 3000, 1, 5, 5, 2.5), (2, NULL, 2, 3001, 2, 3, 0, 1);
INSERT INTO Stock (StockID, SourceTypeID, ProductID, SupplierID, OrderID, OrderDetailID, StockDate,
                   Cost, Units)
    VALUES (1, 1, 3000, 0, 0, 0, '2026-01-01 00:00:00', 2.5, 5),
           (2, 2, 3000, 2, 1, 1, '2026-01-06 00:00:00', 2.5, 5),
           (3, 4, 3000, 0, 0, 0, '2026-02-01 00:00:00', 2.5, -1);
INSERT INTO [Shipping Methods] (ShippingMethodID, ShippingMethod) VALUES (1, 'Post');
INSERT INTO [Payment Methods] (PaymentMethodID, PaymentMethod) VALUES (1, 'Cash'), (2, 'Card');
INSERT INTO Customers (CustomerID, FirstName, LastName) VALUES (2999, 'WALK-IN', NULL),
                                                               (3000, 'Eva', 'Berg');
INSERT INTO [Sales Orders] (OrderID, CustomerID, EmployeeID, OrderDate, ShippingMethodID,
                            DueAmount, PaidAmount)
    VALUES (41, 3000, 2, '2026-02-01 10:30:00', 1, 4, 4);
INSERT INTO [Sales Order Details] (OrderDetailID, OrderID, ProductID, Quantity, Cost, UnitPrice)
    VALUES (5, 41, 3000, 1, 2.5, 4);
INSERT INTO Payments (PaymentID, OrderID, PaymentMethodID, PaidAmount, PaymentDate)
    VALUES (17, 41, 1, 4, '2026-02-01 00:00:00');
)");
    // Only the current edition has these columns, so an older edition's file is left with the
    // records above alone. UserField1 becomes "SKU-" followed by the product's ID: product 3000
    // gets "SKU-3000".
    if (edition == InventoryEdition::Current)
        c->ExecuteScript("UPDATE [Company Info] SET AccountNumber = 'A-1', Email = 'k@x.fi';"
                         "UPDATE Products SET UserField1 = 'SKU-' || ProductID, UserField2 = 'M';");
    transaction.Commit();
    // Called only after the commit, once the file holds every record.
    db::Connection::Release(path);
}

QStringList TableRows(db::Connection& connection, const QString& table, int columns) {
    // ORDER BY 1 sorts on each table's first column, so the rows come back in the same order on
    // every run.
    const db::Recordset rows =
        connection.Query(QStringLiteral("SELECT * FROM [%1] ORDER BY 1").arg(table));
    QStringList texts;
    for (int r = 0; r < rows.RecordCount(); ++r) {
        QStringList cells;
        // A negative count, which is the default, takes every field of the row; a count of 2 takes
        // only the first two.
        const int count = columns < 0 ? rows.FieldCount() : columns;
        for (int i = 0; i < count; ++i)
            cells << rows.Row(r).at(i).toText();
        // A row whose first cells read "1" and "Disks" becomes "1|Disks".
        texts << cells.join(u'|');
    }
    return texts;
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened, such as a missing one, gives an empty array, the same as an
    // empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList FolderEntries(const QString& folder) {
    // Files only, hidden ones among them, without "." and "..", sorted by name; subfolders are not
    // listed.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
