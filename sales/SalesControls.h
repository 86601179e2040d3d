#pragma once

#include "FormToolkit.h"
#include "ToolIcons.h"

#include <QString>

class QToolButton;
class QWidget;
class TextBox;

// Controls the sales dialogs share, placed in twips.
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

using korv::form::GreyBox;
using korv::form::MakeGrey;

} // namespace sales
