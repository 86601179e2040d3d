#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

class QToolButton;
class QWidget;

// A record of another table chosen from inside a dialog, through that table's search or its
// record dialog, shown modally over the dialog. Each gives nothing when the person cancelled
// or chose no record.
namespace choice {

// The key of the record found with the search dialog.
std::optional<QString> FindRecord(QWidget* dialog, qint16 table);
// The key of a record added with the table's record dialog.
std::optional<QString> AddRecord(QWidget* dialog, qint16 table);
// The record modified with the table's record dialog; true after its OK.
bool ModifyRecord(QWidget* dialog, qint16 table, qint32 recordID);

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
