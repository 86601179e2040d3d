#pragma once

#include "DbValue.h"

#include <QMetaType>
#include <QString>
#include <optional>

class clsTable;
class GridControl;

// The lines the detail grid lists for the record selected in the main grid: the lines of that
// record, and the lines whose owner is 0, which show under every record.
//
// Local to the main window until the data layer's criteria can say "in" and "or": the list is
// read here with bound values and written to the grid by the data layer's cell rules.
class DetailList {
public:
    // The list of a main table (4 Products, 5 Purchase Orders, 8 Customers, 10 Sales Orders)
    // for the record with key id; none for any other table.
    static std::optional<DetailList> Of(qint16 mainTable, double id);

    qint16 DetailTable() const { return m_detailTable; }
    // The criteria as people read them, without the word WHERE: "ProductID in (0, 12)".
    QString Text() const;

    // Fills the grid with the header rebuilt and at most the first 500 lines in key order,
    // highlighting rowToHighlight when the grid has it. False after the error box.
    bool Fill(clsTable& data, GridControl& grid, qint32 rowToHighlight) const;

    DetailList() = default;

private:
    DetailList(qint16 mainTable, qint16 detailTable, double id)
        : m_mainTable(mainTable), m_detailTable(detailTable), m_id(id) {}
    QString SqlWhere() const;
    db::Params Params() const;

    qint16 m_mainTable = 0;
    qint16 m_detailTable = 0;
    double m_id = 0;
};

Q_DECLARE_METATYPE(DetailList)
