#pragma once

// Purchase orders whose lines or freight carry fractions of a cent, or whose rate has more than
// two places, with the figures each is charged: each line to the cent, the sub total their sum,
// the tax at every place of the rate on it to the cent, the freight to the cent, the total the
// three added. The pane and every document of such an order show these figures.
struct ChargedPurchaseOrder {
    const char* lines; // a SELECT of the lines' UnitsOrdered and Cost
    const char* freight;
    const char* rate;
    const char* shownRate;
    const char* subTotal;
    const char* shownFreight;
    const char* tax;
    const char* total;
};

inline const ChargedPurchaseOrder kChargedPurchaseOrders[] = {
    {"SELECT 1, 0.145 UNION ALL SELECT 1, 0.005", "1.115", "10", "10.00", "0.16", "1.12", "0.02",
     "1.30"},
    {"SELECT 1, 200", "0", "8.875", "8.875", "200.00", "0.00", "17.75", "217.75"},
    {"SELECT 1, 1.1495", "0", "10", "10.00", "1.15", "0.00", "0.12", "1.27"},
    {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
     "SELECT 1, 0.005 FROM n",
     "0", "8.25", "8.25", "0.40", "0.00", "0.03", "0.43"},
    {"SELECT 3, 0.145", "0.005", "8.25", "8.25", "0.44", "0.01", "0.04", "0.49"},
    {"SELECT 1, 2.485", "0", "8.25", "8.25", "2.49", "0.00", "0.21", "2.70"},
};
