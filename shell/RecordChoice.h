#pragma once

#include "SqlCriteria.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>
#include <optional>

class QDialog;
class QToolButton;
class QWidget;

// A record chosen through the search dialog, or added or modified through its table's record
// dialog or another dialog over its records, shown modally over the form that asks. This is the
// one way a form opens a record dialog modally: nothing comes back after Cancel, nor when the
// table has no record dialog. (Auto Order alone opens without waiting, from the main menu.)
namespace choice {

// The record found with the search dialog and what the search hands back with it.
struct Found {
    QString id;
    QString customerID;     // sale orders: the order's customer
    QString shipTo;         // sale orders: its shipping block
    QString supplierID;     // purchase orders: its supplier, "" when none
    ::SqlCriteria criteria; // the search that found it
};
std::optional<Found> FindRecord(QWidget* owner, qint16 table);

// What a record dialog hands back after its OK. A dialog that does not give a field leaves it "".
struct Opened {
    QString id;         // the key OK inserted; "" when none (a modify, or OK on an empty form)
    QString customerID; // sale orders: the saved order's customer
    QString shipTo;     // sale orders: its shipping block
    QString supplierID; // purchase orders: its supplier, "" when none
};
// Sets what a dialog takes beyond the record-dialog protocol (the order of a payment, say),
// before it loads.
using Inputs = std::function<void(QDialog&)>;
// A new record through the table's record dialog.
std::optional<Opened> AddRecord(QWidget* owner, qint16 table, const Inputs& inputs = {});
// The record of recordID through the table's record dialog.
std::optional<Opened> ModifyRecord(QWidget* owner, qint16 table, qint32 recordID,
                                   const Inputs& inputs = {});
// The record of recordID, or a new record when there is none, through another dialog over the
// table's records, registered under formName (Reconcile Stock over a product, a sale line, a
// customer return, the payments of a sale order).
std::optional<Opened> OpenRecordWith(QWidget* owner, const QString& formName, qint16 table,
                                     std::optional<qint32> recordID, const Inputs& inputs = {});

// The three small picture buttons beside an id box, from the left: modify, add and find.
struct Buttons {
    QToolButton* edit = nullptr;
    QToolButton* add = nullptr;
    QToolButton* find = nullptr;
};
// Names and tool tips in that order; left and top in twips.
Buttons BuildButtons(QWidget* dialog, const std::array<const char*, 3>& names,
                     const std::array<const char*, 3>& toolTips, int left, int top);

} // namespace choice
