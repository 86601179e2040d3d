#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

// What the programs know of one inventory table: its name and, per field in column order,
// the column name, how its value is written (text or number), its caption and its format.
constexpr int kMaxFields = 20;

struct TableInfo {
    qint16 FieldCount = 0;
    QString TableName;
    std::array<QString, kMaxFields> FieldNames;
    std::array<bool, kMaxFields> IsText{};
    std::array<QString, kMaxFields> Captions;
    std::array<QString, kMaxFields> Formats;
    // A tax rate in percent: its column and format are money's, but the record dialog's box
    // shows it to every place it has, as the order is charged at all of them.
    std::array<bool, kMaxFields> IsRate{};
    // A unit figure (a price or cost of one unit): money of up to four places, which its boxes
    // and list cells show to every place it has, as it is charged at all of them.
    std::array<bool, kMaxFields> IsUnitFigure{};
};

// Table numbers: every form and the data layer address a table by its number.
enum TableNumber : qint16 {
    kProductCategories = 0,
    kEmployees = 1,
    kPurchaseOrderDetails = 2,
    kCompanyInfo = 3,
    kProducts = 4,
    kPurchaseOrders = 5,
    kShippingMethods = 6,
    kSuppliers = 7,
    kCustomers = 8,
    kSalesOrderDetails = 9,
    kSalesOrders = 10,
    kPayments = 11,
    kPaymentMethods = 12,
    kStock = 13,
};

constexpr int kTableCount = 14; // tables 0 to 13
constexpr int kTableSlots = 15; // the last slot is never filled
