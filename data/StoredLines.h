#pragma once

#include "Connection.h"
#include "clsTable.h"

#include <QString>
#include <optional>

// What the line writes read of a line inside their own transaction before they change it.
// Several computers share one file, so a write works from the line as it is stored, never
// from the figures a dialog read earlier; a line that is gone, or that no longer holds what
// the dialog loaded, is refused (throws db::Error) and nothing is written.

// A stored line holds the figures a new line is written with.
using StoredSaleLine = clsTable::SaleLineValues;
StoredSaleLine ReadStoredSaleLine(db::Connection& connection, const QString& orderDetailID);

struct StoredPurchaseLine {
    qint64 statusID = 0;
    qint64 productID = 0;
    qint64 purchaseOrderID = 0;
    qint64 unitsOrdered = 0;
    qint64 unitsReceived = 0;
    korv::Money cost;
};
StoredPurchaseLine ReadStoredPurchaseLine(db::Connection& connection, const QString& poDetailID);

// The cost of a purchase order line's last receipt, as the ledger holds it (full precision);
// none before its first. The dialog shows it, and a receipt works at it while it is as shown.
std::optional<korv::Money> LastReceiptCostIn(db::Connection& connection, qint64 productID,
                                             qint64 purchaseOrderID, qint64 poDetailID);

// Throws the refusal of a line that changed since it was loaded unless it is unchanged.
void RequireUnchangedSaleLine(bool unchanged, const QString& orderDetailID);
void RequireUnchangedPurchaseLine(bool unchanged, const QString& poDetailID);

// Throws "There is no ... with ... n" for an order that does not exist.
void RequireSaleOrder(db::Connection& connection, const QString& orderID);
void RequirePurchaseOrder(db::Connection& connection, const QString& purchaseOrderID);
