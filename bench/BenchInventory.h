#pragma once

#include "Connection.h"
#include "InventorySchema.h"
#include "Money.h"

#include <QTemporaryDir>
#include <functional>

// The inventory a benchmark works on: made once per run in a temporary folder with the
// project's own schema, filled by the benchmark, keyed with the default password.
inline QString BenchInventoryPath() {
    static QTemporaryDir folder;
    return folder.path() + QStringLiteral("/shop.tov02a");
}

inline void MakeBenchInventory(const std::function<void(db::Connection&)>& fill) {
    CreateInventoryFile(BenchInventoryPath(), QStringLiteral("8096"));
    auto connection = db::Connection::OpenFile(BenchInventoryPath(), QStringLiteral("8096"));
    db::Transaction transaction(*connection);
    fill(*connection);
    transaction.Commit();
}

// count products "Product 1", "Product 2"... with costs, prices and stock counts that vary.
inline void AddBenchProducts(db::Connection& connection, int count) {
    for (int id = 1; id <= count; ++id)
        connection.Execute(
            QStringLiteral("INSERT INTO Products (ProductName, ProductDescription, CategoryID, "
                           "SupplierID, SerialNumber, Cost, Markup, UnitPrice, QuantityPerUnit, "
                           "UnitsInStock, Discontinued, UserField1) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("Product %1").arg(id), QStringLiteral("A product"), id % 20, id % 50,
             QStringLiteral("SN%1").arg(id), korv::Money::FromUnits(id * 37),
             korv::Money::FromWhole(25), korv::Money::FromUnits(id * 46), 1, id % 90,
             db::Value::YesNo(id % 9 == 0), QString::number(id)});
}

// count products "Product 1"... with serial numbers "SN1"..., varying costs and prices, and
// 1000 in stock each.
inline void AddSerialProducts(db::Connection& connection, int count) {
    for (int id = 1; id <= count; ++id)
        connection.Execute(QStringLiteral("INSERT INTO Products (ProductName, SerialNumber, Cost, "
                                          "UnitPrice, UnitsInStock) VALUES (?, ?, ?, ?, 1000)"),
                           {QStringLiteral("Product %1").arg(id), QStringLiteral("SN%1").arg(id),
                            korv::Money::FromUnits(id * 37), korv::Money::FromUnits(id * 46)});
}

// rows goods-received ledger rows spread over the first products products.
inline void AddLedgerRows(db::Connection& connection, int rows, int products) {
    for (int row = 1; row <= rows; ++row)
        connection.Execute(QStringLiteral("INSERT INTO Stock (SourceTypeID, ProductID, OrderID, "
                                          "OrderDetailID, StockDate, Cost, Units) VALUES (2, ?, ?, "
                                          "?, '2026-01-01 00:00:00', 1, 5)"),
                           {row % products + 1, row / 10, row});
}

// count empty sale orders numbered from 1, each with a freight charge of 5 and a tax rate of 8 %.
inline void AddSaleOrders(db::Connection& connection, int count) {
    for (int order = 1; order <= count; ++order)
        connection.Execute(QStringLiteral("INSERT INTO [Sales Orders] (OrderID, CustomerID, "
                                          "FreightCharge, SalesTaxRate) VALUES (?, 0, 5, 8)"),
                           {order});
}

// Customer 3000 "Ann" with sale orders numbered from 3000 through 2026, 10 lines each: lines in
// all, the line i selling product firstProduct + i % products.
inline void AddOneCustomersYear(db::Connection& connection, int lines, int firstProduct,
                                int products) {
    constexpr int linesPerOrder = 10;
    connection.Execute(QStringLiteral("INSERT INTO [Customers] (CustomerID, FirstName) "
                                      "VALUES (3000, 'Ann')"));
    connection.Execute(
        QStringLiteral("INSERT INTO [Sales Orders] (OrderID, CustomerID, OrderDate) "
                       "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                       "WHERE i < %1) SELECT 3000 + i, 3000, "
                       "datetime('2026-01-01', '+' || (i % 360) || ' days', '+9 hours') FROM n")
            .arg(lines / linesPerOrder - 1));
    connection.Execute(
        QStringLiteral("INSERT INTO [Sales Order Details] (OrderID, ProductID, Quantity, "
                       "UnitPrice) WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM "
                       "n WHERE i < %1) SELECT 3000 + i / %2, %3 + i % %4, 1 + i % 7, "
                       "(i % 1000) / 4.0 FROM n")
            .arg(lines - 1)
            .arg(linesPerOrder)
            .arg(firstProduct)
            .arg(products));
}
