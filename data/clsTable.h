#pragma once

#include "Connection.h"
#include "SqlCriteria.h"
#include "TableInfo.h"

#include <QString>
#include <memory>
#include <optional>

class GridControl;
class ListControl;
class OwnerForm;

// The main program's one gateway to the inventory file. Each form that touches data owns one,
// bound to the form and to the connection string of the open inventory. Every operation
// catches its own failure, shows it in the error box and returns its failure value; a job
// of several writes commits whole or not at all. Nothing stays open between operations but
// the browsing recordset.
class clsTable {
public:
    clsTable();
    ~clsTable();
    clsTable(const clsTable&) = delete;
    clsTable& operator=(const clsTable&) = delete;

    void Bind(OwnerForm* ownerForm, const QString& connectString);
    OwnerForm* Owner() const { return m_owner; }
    const QString& ConnStr() const { return m_connStr; }

    // Records of the record dialogs, through the owner's Text1 boxes.
    void LoadFormRecord(const TableInfo& table, const SqlCriteria& where);
    bool AddRecord(const TableInfo& table, QString& newRecordID);
    bool UpdateRecord(const TableInfo& table);
    bool InsertRecord(const TableInfo& table);
    bool RemoveRecord(const TableInfo& table, const QString& recordID, const QString& orderID);
    void FillCombo(ListControl& combo, const QString& tableName);
    bool RecordsExist(const TableInfo& table, const SqlCriteria& where);

    // Lists of records in grids.
    void SetGridHeader(const TableInfo& table, GridControl& grid);
    bool FillGrid(const TableInfo& table, const SqlCriteria& criteria, GridControl& grid,
                  qint32 rowToHighlight, bool rebuildHeader);
    void RefreshGridRow(const TableInfo& table, const SqlCriteria& criteria, GridControl& grid,
                        qint32 row);
    bool FindGridRow(GridControl& grid, const QString& key);
    bool BuildSearchCriteria(const TableInfo& table, SqlCriteria& criteria);

    // Order totals and the stock ledger of a product.
    bool UpdateOrderTotals(const QString& orderID);
    bool DeleteProductStock(const QString& productID);

    // Browsing one table record by record in the owner form.
    std::optional<db::Recordset>& CurrentRecordset() { return m_currentRecordset; }
    void CloseRecordset();
    bool OpenRecordset(const TableInfo& table, const SqlCriteria& where);
    void RequeryRecordset();
    void GoToRecordID(qint32 id, qint16 fieldCount);
    void ShowFieldLabels(qint16 fieldCount, const TableInfo& table);
    void OpenTableInForm(const TableInfo& table, const SqlCriteria& where);
    void MoveFirstInForm(qint16 fieldCount);
    void MoveLastInForm(qint16 fieldCount);
    void MovePreviousInForm(qint16 fieldCount);
    void MoveNextInForm(qint16 fieldCount);
    void ShowRecordInForm(qint16 fieldCount, bool& withLookups);

    // The last SELECT that loaded a record, searched or browsed; the browsing requery runs it.
    struct Select {
        QString sql;
        db::Params params;
    };
    const Select& LastSelect() const { return m_lastSelect; }

protected:
    // The bound inventory's connection; throws db::Error when unbound or when it cannot open.
    std::shared_ptr<db::Connection> Connect() const;
    OwnerForm& Form() const;

private:
    void WriteSelectedRecord(const db::Recordset& record, qint16 fieldCount);
    void UpdateOrderTotalsIn(db::Connection& connection, qint64 orderID);
    void DeleteProductStockIn(db::Connection& connection, qint64 productID);

    OwnerForm* m_owner = nullptr;
    QString m_connStr;
    Select m_lastSelect;
    std::optional<db::Recordset> m_currentRecordset;
};
