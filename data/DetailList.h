#pragma once

#include "SqlCriteria.h"

#include <QString>
#include <optional>

class clsTable;
class GridControl;

// The lines the detail grid lists for the record selected in the main grid: the lines of that
// record, and the lines whose owner is 0, which show under every record.
class DetailList {
public:
    // The list of a main table (4 Products, 5 Purchase Orders, 8 Customers, 10 Sales Orders)
    // for the record whose key a box shows; none for any other table.
    static std::optional<DetailList> Of(qint16 mainTable, const QString& key);

    qint16 DetailTable() const { return m_detailTable; }
    // The criteria of the list, as the grid keeps them.
    const ::SqlCriteria& Criteria() const { return m_criteria; }

    // Fills the grid with the header rebuilt and at most the first 500 lines in key order,
    // highlighting rowToHighlight when the grid has it. False after the error box.
    bool Fill(clsTable& data, GridControl& grid, qint32 rowToHighlight) const;

private:
    DetailList(qint16 detailTable, ::SqlCriteria criteria)
        : m_detailTable(detailTable), m_criteria(std::move(criteria)) {}

    qint16 m_detailTable = 0;
    ::SqlCriteria m_criteria;
};
