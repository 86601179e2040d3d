#pragma once

// What the sales dialogs share.
namespace sales {

// The boxes of a sale detail line, Text1(0) to Text1(6), in the order of its columns.
enum SaleDetailField {
    kOrderDetailID = 0,
    kOrderID = 1,
    kProductID = 2,
    kQuantity = 3,
    kCost = 4,
    kDiscount = 5,
    kUnitPrice = 6,
    kSaleDetailFieldCount = 7,
};

} // namespace sales
