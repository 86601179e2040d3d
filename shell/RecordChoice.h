#pragma once

#include "SqlCriteria.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

class QToolButton;
class QWidget;

// A record chosen through the search dialog, or added or modified through its table's record
// dialog, shown modally over the form that asks. Nothing is chosen after Cancel, and nothing
// either when the dialog hands back no key.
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
// The key of a record added with the table's record dialog.
std::optional<QString> AddRecord(QWidget* owner, qint16 table);
// The record modified with the table's record dialog; true after its OK.
bool ModifyRecord(QWidget* owner, qint16 table, qint32 recordID);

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
