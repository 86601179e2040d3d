#pragma once

#include "Connection.h"
#include "OrderMoney.h"
#include "SqlCriteria.h"
#include "StoredRecords.h"
#include "TableInfo.h"

#include <QDateTime>
#include <QString>
#include <functional>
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
//
// It shows two faces: the typed face first, which a form calls, and the text face last, the
// operations by their texts, each a thin adapter over its typed twin.
class clsTable {
public:
    clsTable();
    ~clsTable();
    clsTable(const clsTable&) = delete;
    clsTable& operator=(const clsTable&) = delete;

    void Bind(OwnerForm* ownerForm, const QString& connectString);
    const QString& ConnStr() const { return m_connStr; }

    // ---- The typed face: what a form calls ----------------------------------------------------
    // Ids, counts, Money and dates go in and typed results come out; text is only what a box
    // shows. Every typed read of one record gives std::optional<T>: the record, or none when no
    // record has the key or the read failed (the error box has then said so). Inside a record,
    // a column the record may lack is itself an optional; a Null column of any other field reads
    // as 0 or "". A command gives its figure, or none (false) after the error box.

    // A product's prices, units in stock and name.
    struct ProductPrices {
        korv::Money cost;
        korv::Money unitPrice;
        qint64 unitsInStock = 0;
        QString productName;
    };
    std::optional<ProductPrices> ProductPricesOf(qint64 productID);
    // A product's units in stock and name.
    struct ProductCount {
        qint64 unitsInStock = 0;
        QString productName;
    };
    std::optional<ProductCount> ProductCountOf(qint64 productID);
    // A product's figures for a purchase order line.
    struct ProductOrderFigures {
        std::optional<korv::Money> cost;
        std::optional<qint64> unitsOnOrder;
        std::optional<qint64> unitsToReorder;
        std::optional<qint64> unitsInStock;
        QString productName;
    };
    std::optional<ProductOrderFigures> ProductOrderFiguresOf(qint64 productID);

    // The head of a sale order and of a purchase order.
    struct SaleOrderHead {
        QString poNumber;
        std::optional<qint64> shippingMethodID;
        std::optional<korv::Money> freightCharge;
        std::optional<korv::Money> salesTaxRate;
        std::optional<QDateTime> orderDate;
        std::optional<QDateTime> shipDate;
        std::optional<qint64> employeeID;
    };
    std::optional<SaleOrderHead> SaleOrderHeadOf(qint64 orderID);
    struct PurchaseOrderHead {
        QString description;
        std::optional<korv::Money> freightCharge;
        std::optional<korv::Money> taxRate;
        std::optional<QDateTime> orderDate;
        std::optional<QDateTime> requiredDate;
        std::optional<QDateTime> filledDate;
        std::optional<qint64> employeeID;
    };
    std::optional<PurchaseOrderHead> PurchaseOrderHeadOf(qint64 purchaseOrderID);
    // An employee's first name, a blank and last name; none for an id not above 0.
    std::optional<QString> EmployeeNameOf(qint64 employeeID);
    // A sale order's sub total (its line amounts each to the cent) and the sum of its payments
    // (each to the cent), and a purchase order's sub total alike: 0 for an order without lines
    // or payments, as a Null reads; none only after the error box, for a sum beyond the money
    // range too.
    std::optional<korv::Money> SaleOrderSubTotalOf(qint64 orderID);
    std::optional<korv::Money> SaleOrderPaidOf(qint64 orderID);
    std::optional<korv::Money> PurchaseOrderSubTotalOf(qint64 purchaseOrderID);
    // A sale order's due and paid amounts.
    struct OrderAmounts {
        korv::Money dueAmount;
        korv::Money paidAmount;
    };
    std::optional<OrderAmounts> ReadOrderAmounts(qint64 orderID);
    // The company's defaults for a new sale order or purchase order.
    struct OrderDefaults {
        korv::Money taxRate;
        QString notes; // the sales payment terms, or the purchase order notes
    };
    std::optional<OrderDefaults> ReadSalesDefaults();
    std::optional<OrderDefaults> ReadPODefaults();
    // A customer's address block and name, a supplier's name and address block.
    struct NameAndAddress {
        QString name;
        QString address;
    };
    std::optional<NameAndAddress> ReadCustomerAddress(qint64 customerID);
    std::optional<NameAndAddress> ReadSupplierInfo(qint64 supplierID);

    // Sale lines. A sale-line write changes the line, the product's units in stock, the stock
    // ledger and the order's totals together, and gives the product's units in stock
    // afterwards. It works from the line as stored and refuses a line that is gone or no longer
    // holds the figures its dialog loaded.
    // A new sale line; the quantity must be above 0.
    struct SaleLineValues {
        qint64 orderID = 0;
        qint64 productID = 0;
        qint64 quantity = 0;
        korv::Money cost;
        korv::Money discount;
        korv::Money unitPrice;
    };
    std::optional<qint64> AddSaleLine(const SaleLineValues& line);
    // A sale line taken back whole, as the dialog loaded it (product and quantity).
    std::optional<qint64> DeleteSaleLine(qint64 orderDetailID, qint64 productID, qint64 quantity);
    // Units a customer brings back on a sale line, as a customer return: the line as the dialog
    // loaded it (order, product, quantity) loses them, stock and ledger gain them, and the
    // order's totals follow. Units to return must be above 0 and at most the line's quantity.
    struct SaleLineReturn {
        qint64 orderDetailID = 0;
        qint64 orderID = 0;
        qint64 productID = 0;
        qint64 quantityBefore = 0;
        qint64 unitsReturned = 0;
    };
    std::optional<qint64> ReturnSaleUnits(const SaleLineReturn& line);
    // What a sale order is charged now, and what it is charged once units are taken back from
    // one of its lines: a customer return's reimbursement is the fall between them. None, after
    // the error, for a line that is gone or a charge beyond the money range.
    struct ReturnCharges {
        korv::OrderCharge before;
        korv::OrderCharge after;
    };
    std::optional<ReturnCharges> ChargesOfReturn(qint64 orderDetailID, qint64 unitsReturned);

    // A purchase order line as a dialog holds it, with its units on order; changes and
    // deletions refuse a line gone or changed since it was loaded.
    struct POLineValues {
        qint64 poDetailID = 0;
        std::optional<QDateTime> transactionDate;
        qint64 statusID = 0;
        qint64 productID = 0;
        qint64 purchaseOrderID = 0;
        QString description;
        bool backOrdered = false;
        qint64 backOrderID = 0;
        qint64 unitsOrdered = 0;
        qint64 unitsReceived = 0;
        korv::Money cost;
    };
    bool AddPOLine(const POLineValues& line);
    // The cost of a line's last receipt at its full precision; none before its first.
    std::optional<korv::Money> ReceiptCostOf(qint64 productID, qint64 purchaseOrderID,
                                             qint64 poDetailID);
    // The line as changed, refused unless it still orders the units it was loaded with.
    bool UpdatePOLine(const POLineValues& line, qint64 orderedBefore);
    bool DeletePOLine(qint64 poDetailID, qint64 productID, qint64 unitsOrdered);
    // Goods received on a purchase order line, and a receipt taken back: the line as loaded,
    // the units received now and the cost, and what the line becomes. The average-cost
    // question is asked before anything is written; then the ledger, the line, the counts and
    // (after Yes) the cost and price change together. A line whose status or units received
    // are no longer those the dialog loaded is refused.
    struct POReceiptValues {
        qint64 supplierID = 0;
        qint64 poDetailID = 0;
        qint64 productID = 0;
        qint64 purchaseOrderID = 0;
        qint64 statusBefore = 0;
        qint64 unitsOrdered = 0;
        qint64 receivedBefore = 0;
        qint64 receivedNow = 0;
        korv::Money cost;
        // The person typed the cost: it is taken as given, even where it shows the stored cost.
        bool costEdited = false;
        qint64 statusID = 0;
        bool backOrdered = false;
        qint64 backOrderID = 0;
    };
    bool ReceivePOLine(const POReceiptValues& line);
    bool UnreceivePOLine(const POReceiptValues& line);

    // ---- Through the owner form's boxes, in grids, and the file as a whole --------------------
    // Forms call these too; they have no text twins.

    // Records of the record dialogs, through the owner's Text1 boxes. The record loaded, and the
    // rows the lists show, are kept: a change saved over a loaded record, or the removal of a
    // loaded or listed one, is refused when another computer has changed the record's fields
    // (live counts and totals aside) since, or removed it.
    void LoadFormRecord(const TableInfo& table, const SqlCriteria& where);
    bool AddRecord(const TableInfo& table, QString& newRecordID);
    // A new product from the owner's boxes with its opening-balance row in the ledger (its
    // supplier, cost and units in stock) and, when the SKU box is blank, its id as SKU: all
    // written together or nothing.
    bool AddNewProduct(QString& newRecordID);
    bool UpdateRecord(const TableInfo& table);
    // A product changed from the owner's boxes and, when the SKU box is blank, its id as SKU:
    // both written together or neither.
    bool UpdateProduct();
    bool InsertRecord(const TableInfo& table);
    bool RemoveRecord(const TableInfo& table, const QString& recordID, const QString& orderID);
    // The amount the owner's box `field` stands for: the loaded record's amount at its full
    // precision while the box still shows it as loaded ("##0.00") and the person has not edited
    // it, else the amount its text gives. Throws db::Error for a text beyond the range of money.
    korv::Money BoxAmount(const TableInfo& table, int field) const;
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

    // The inventory file as a whole. Reset and upgrade build the new file beside the one they
    // replace and rename it into place only when it is complete, so a job that fails or stops
    // leaves the file as it was; they return "" on success, else the text to show. A
    // templatePath of "" names the template beside the programs.
    void GetMaxID(qint16 tableIndex, qint32& maxID);
    bool CheckInventory(const QString& connectString, bool checkTables);
    void EnsureWalkInCustomer();
    void CopyCompanyToTemplate(const QString& templatePath = QString());
    // Empties the sales of the bound inventory in place, after a sound keyed copy of it as it
    // stood has been written to backupFile (a new file): one transaction removes the sale
    // orders, their lines and the payments; new orders and payments number on after the old.
    // "" on success, else "Error" after the error box.
    QString ResetSalesData(const QString& backupFile);
    // A sound keyed copy of an inventory file (its path, "" for the default inventory) written
    // to target, a new file, as it stands; false after the error box.
    static bool CopyInventoryFile(QString sourcePath, const QString& target);
    // Fills the bound (new, empty) inventory from an inventory of the previous version.
    QString UpgradeInventory(const QString& oldFile, const QString& templatePath = QString());
    QString UpgradeInventoryBasic(const QString& oldFile, const QString& templatePath = QString());
    bool SetDefaultSKU(qint32 productID, bool allAfter);

    // The import lock between computers, and a list written to a CSV file.
    bool LockImport();
    bool UnlockImport();
    bool ExportList(qint16 tableIndex, const QString& tableName, const QString& folder,
                    const QString& fileName, const SqlCriteria& criteria, QString& errMsg);

    // Imports: whole tables of another inventory file, all of them in one transaction, and the
    // records of a text file as the text import wizard lays it out, in one transaction. A text
    // import tells progress, when asked, as records written of the file's data records, now and
    // then and once at the end.
    using ImportProgress = std::function<void(qint64 written, qint64 records)>;
    // The Basic import tells, when asked, how many rows it left out because their product or
    // order is not in the source.
    bool ImportTables(const QString& tableList, const QString& sourceFile, QString& errMsg,
                      qint64* rowsLeftOut = nullptr);
    bool CheckImportSource(const QString& connectString);
    // The columns of an import table, whose types the test run and the preview convert by.
    bool ImportColumns(const QString& tableName, std::vector<db::FieldInfo>& columns);
    bool ImportTextFile(qint32 recordsToSkip, bool hasHeader, const TableInfo& tableInfo,
                        const QString& folder, const QString& fileName,
                        const struct InputLayout& layout, QString& errMsg, bool shiftCategoryIDs,
                        bool shiftSupplierIDs, const ImportProgress& progress = {});
    // The target fields of one input field's mapping, the table's key left out.
    static void SplitFieldList(const QString& mapTo, const TableInfo& tableInfo,
                               QStringList& names);

    // One movement of a product's stock, as the ledger records it.
    struct Posting {
        qint64 productID = 0;
        qint64 supplierID = 0;
        qint64 orderID = 0;
        qint64 orderDetailID = 0;
        korv::Money cost;
        qint64 units = 0;
        qint64 sourceTypeID = 0;
    };

    // The last SELECT that loaded a record, searched or browsed; the browsing requery runs it.
    struct Select {
        QString sql;
        db::Params params;
    };
    const Select& LastSelect() const { return m_lastSelect; }

    // ---- The text face: the operations by their given names -----------------------------------
    // Ids, counts, amounts and dates go in as texts and outputs come back as texts; a new form
    // calls the typed face instead. An operation with a typed twin (named beside it) is a thin
    // adapter over the twin's read or step, never a second copy of its SQL or rule. Each returns
    // false only after the error box. A record that does not exist, or a column it has no value
    // for, leaves an output as it was, unless the comment says otherwise.

    // Selling: product and customer look-ups and sale lines. A sale-line write changes the
    // line, the product's units in stock, the stock ledger and the order's totals together.
    // The figures a change or deletion is given are those its dialog loaded: it works from the
    // line as stored and refuses a line that is gone or no longer holds them.
    // Twin ReadCustomerAddress: "" for a customer that does not exist, as GetSupplierInfo (twin
    // ReadSupplierInfo) gives for a supplier.
    bool GetCustomerAddress(const QString& customerID, QString& address, QString& name);
    bool FindProductBySerial(const QString& serial, QString& result);
    // The one product with a serial number (as FindProductBySerial matches it) with its units
    // in stock and name, in one read; false, the outputs untouched, when no product or several
    // have it, or after the error box of a failed read.
    bool GetProductBySerial(const QString& serial, QString& productID, QString& unitsInStock,
                            QString& productName);
    bool GetProductSerial(const QString& productID, QString& serial);
    // Whether a serial box's text still names the product shown, read again before a command
    // books it: the product's own serial exactly (as a box's leave rule keeps it, even where
    // another product shares the serial), else the one product the serial finds. An empty
    // text names none and so contradicts no product chosen otherwise; a product that no longer
    // exists is left to the command to refuse.
    bool SerialNamesProduct(const QString& serial, const QString& productID);
    // Twins ProductPricesOf and ProductOrderFiguresOf: the product's one look-up read.
    bool GetProductPrices(const QString& productID, QString& cost, QString& unitPrice,
                          QString& unitsInStock, QString& productName);
    bool GetProductOrderInfo(const QString& productID, QString& cost, QString& unitsOnOrder,
                             QString& unitsToReorder, QString& unitsInStock, QString& productName,
                             QString& markup);
    // Twin AddSaleLine: at the product's cost and list price, without discount.
    bool SellProduct(const QString& orderID, const QString& productID, const QString& quantity);
    // Twins AddSaleLine and DeleteSaleLine.
    bool AddSaleDetail(const QString& orderID, const QString& productID, const QString& quantity,
                       const QString& cost, const QString& discount, const QString& unitPrice,
                       QString& unitsInStock);
    bool DeleteSaleDetail(const QString& orderDetailID, const QString& productID,
                          const QString& cost, const QString& quantity, QString& unitsInStock);
    // Stores a figure as the product's units in stock. The commands never call it: they change
    // a count by the units they move (ChangeUnitsInStockIn), as another computer may have
    // changed it meanwhile.
    bool SetUnitsInStock(const QString& productID, const QString& unitsInStock);
    bool GetSalesMarkup(QString& markup);

    // Order heads, address blocks and a sale order's totals.
    // Twins ReadSalesDefaults and ReadPODefaults: "0.00" and "" without a company row.
    bool GetSalesDefaults(QString& salesTaxRate, QString& paymentTerms);
    bool GetPODefaults(QString& poTaxRate, QString& poNotes);
    // Twins SaleOrderSubTotalOf and EmployeeNameOf; a sum here is preset "0.00 ", with its
    // blank.
    bool GetSOSubTotal(const QString& orderID, QString& subTotal);
    bool GetEmployeeFullName(const QString& employeeID, QString& name);
    // Twins SaleOrderHeadOf and PurchaseOrderHeadOf: the PO number or description and the
    // employee's name are cleared first.
    bool GetSaleOrderInfo(const QString& orderID, QString& poNumber, QString& shippingMethodID,
                          QString& freightCharge, QString& salesTaxRate, QString& orderDate,
                          QString& shipDate, QString& employeeName);
    bool GetCustomerShipInfo(const QString& customerID, QString& name, QString& billingAddress,
                             QString& city, QString& stateOrProvince, QString& postalCode,
                             QString& country, QString& phoneNumber);
    // Twin ReadOrderAmounts: "0.00" for an order that does not exist.
    bool GetOrderAmounts(const QString& orderID, QString& dueAmount, QString& paidAmount);
    // Twin SaleOrderPaidOf.
    bool GetSOTotalPaid(const QString& orderID, QString& totalPaid);
    bool UpdateOrderTotals(const QString& orderID);
    bool GetSupplierInfo(const QString& supplierID, QString& supplierName, QString& addressBlock);
    bool GetPurchaseOrderInfo(const QString& purchaseOrderID, QString& description,
                              QString& poFreightCharge, QString& poTaxRate, QString& orderDate,
                              QString& requiredDate, QString& filledDate, QString& employeeName);
    bool GetCompanyInfo(QString& companyName, QString& address, QString& city,
                        QString& stateOrProvince, QString& postalCode, QString& country,
                        QString& phoneNumber, QString& faxNumber);
    bool GetCompanyAddress(QString& block);

    // Purchase order lines with the products' units on order, and the stock ledger. Changes,
    // deletions, receipts and their undo refuse a line gone or changed since it was loaded.
    // Twins AddPOLine, UpdatePOLine and DeletePOLine; each hands back the units in stock too.
    bool AddPODetail(const QString& transactionDate, const QString& statusID,
                     const QString& productID, const QString& purchaseOrderID,
                     const QString& description, const QString& backOrdered,
                     const QString& backOrderID, const QString& unitsOrdered,
                     const QString& unitsReceived, const QString& cost, QString& unitsInStock);
    bool UpdatePODetail(const QString& poDetailID, const QString& transactionDate,
                        const QString& statusID, const QString& productID,
                        const QString& purchaseOrderID, const QString& description,
                        const QString& backOrdered, const QString& backOrderID,
                        const QString& unitsOrdered, const QString& unitsReceived,
                        const QString& cost, const QString& orderedBefore, QString& unitsInStock);
    bool DeletePODetail(const QString& poDetailID, const QString& productID,
                        const QString& unitsOrdered, QString& unitsInStock);
    bool SetUnitsOnOrder(const QString& productID, QString& unitsOnOrder);
    bool AddStockEntry(const QString& productID, const QString& supplierID, const QString& orderID,
                       const QString& orderDetailID, const QString& cost, const QString& units,
                       const QString& sourceTypeID);
    bool DeleteProductStock(const QString& productID);
    bool DeleteDetailStock(const QString& orderDetailID, const QString& sourceTypeID);
    // Twin ReceiptCostOf.
    bool GetReceiptCost(const QString& productID, const QString& orderID,
                        const QString& orderDetailID, QString& cost);
    bool ReconcileStock(const QString& productID, const QString& oldUnits, const QString& newUnits);
    bool PostStock(const QString& productID, const QString& supplierID, const QString& orderID,
                   const QString& orderDetailID, const QString& cost, const QString& units,
                   const QString& sourceTypeID);

    // Goods received on a purchase order line, and a receipt taken back. The average-cost
    // question is asked before anything is written; then the ledger, the line, the counts and
    // (after Yes) the cost and price change together. A line whose status or units received
    // are no longer those the dialog loaded is refused.
    struct PODetailValues {
        QString supplierID;
        QString poDetailID;
        QString transactionDate;
        QString statusID;
        QString productID;
        QString purchaseOrderID;
        QString description;
        QString backOrdered;
        QString backOrderID;
        QString unitsOrdered;
        QString receivedNow;
        QString receivedBefore;
        QString receivedTotal;
        QString cost;
        QString orderedBefore;
        QString unitsInStock; // in and out: the product's units in stock as read
        QString statusBefore; // the line's status as the dialog loaded it
    };
    // Twins ReceivePOLine and UnreceivePOLine.
    bool ReceivePODetail(PODetailValues& line);
    bool UnreceivePODetail(PODetailValues& line);
    // Stores figures as the product's units on order and in stock, unchanged, also below 0.
    // The receipt and its undo change the counts by the units they move instead.
    bool SetProductStockCounts(const QString& productID, const QString& unitsOnOrder,
                               const QString& unitsInStock);
    bool SetProductCostAndPrice(const QString& productID, const QString& cost,
                                const QString& unitPrice);
    bool RemoveReceiptFromAverage(const QString& productID, const QString& orderID,
                                  const QString& orderDetailID, QString& units,
                                  QString& averageCost);

    // A purchase order as a whole. GetPOSubTotal's twin is PurchaseOrderSubTotalOf.
    bool GetPOSubTotal(const QString& purchaseOrderID, QString& subTotal);
    bool AutoOrder(const QString& purchaseOrderID, const QString& supplierID,
                   bool useDefaultQuantity, const QString& defaultQuantity,
                   bool includeDiscontinued);
    bool AddPurchaseOrder(const QString& supplierID, const QString& poSalesTaxRate,
                          const QString& description, const QString& poNotes,
                          QString& purchaseOrderID);

    // Whether a record may be deleted: no other record may refer to it.
    bool CanDelete(const QString& tableName, const QString& keyFieldName, const QString& recordKey,
                   bool silent);
    bool CanDeleteBasic(const QString& tableName, const QString& keyFieldName,
                        const QString& recordKey, bool silent);

protected:
    // The bound inventory's connection; throws db::Error when unbound or when it cannot open.
    std::shared_ptr<db::Connection> Connect() const;
    OwnerForm& Form() const;

    // The parts of the writes above, inside a transaction the caller holds.
    static void UpdateOrderTotalsIn(db::Connection& connection, qint64 orderID);
    // The same for an order a copy brought in: a sum beyond the range of money is refused
    // naming the order, which no dialog shows.
    static void UpdateCopiedOrderTotalsIn(db::Connection& connection, qint64 orderID);
    // The reads the typed reads and their text twins share; none when there is no such record.
    static std::optional<OrderAmounts> ReadOrderAmountsIn(db::Connection& connection,
                                                          qint64 orderID);
    // The tax rate and notes of the company row: the columns of the sales or the purchase side.
    static std::optional<OrderDefaults> ReadOrderDefaultsIn(db::Connection& connection,
                                                            bool purchasing);
    static std::optional<SaleOrderHead> SaleOrderHeadIn(db::Connection& connection, qint64 orderID);
    static std::optional<PurchaseOrderHead> PurchaseOrderHeadIn(db::Connection& connection,
                                                                qint64 purchaseOrderID);
    static std::optional<QString> EmployeeNameIn(db::Connection& connection,
                                                 const db::Value& employeeID);
    // The totals of each order named, once; none stands for no order.
    static void UpdateTotalsOfOrdersIn(db::Connection& connection,
                                       std::initializer_list<std::optional<qint64>> orderIDs);
    static void DeleteProductStockIn(db::Connection& connection, qint64 productID);
    static void PostStockIn(db::Connection& connection, const Posting& posting);
    static void AddStockEntryIn(db::Connection& connection, const Posting& posting);
    // Changes a product's units in stock by a number of units; returns the new figure.
    static qint64 ChangeUnitsInStockIn(db::Connection& connection, qint64 productID, qint64 change);
    // Changes a product's units on order, never below 0; returns the new figure.
    static qint64 ChangeUnitsOnOrderIn(db::Connection& connection, qint64 productID, qint64 change);
    static void MoveUnitsOnOrderIn(db::Connection& connection, qint64 oldProductID, qint64 oldUnits,
                                   qint64 newProductID, qint64 newUnits);
    static void AddPOLineIn(db::Connection& connection, const POLineValues& line);
    static void UpdatePOLineIn(db::Connection& connection, const POLineValues& line,
                               qint64 orderedBefore);
    static void DeletePOLineIn(db::Connection& connection, qint64 poDetailID, qint64 productID,
                               qint64 unitsOrdered);
    // Each returns the product's new units in stock.
    static qint64 AddSaleLineIn(db::Connection& connection, const SaleLineValues& line);
    // AddSaleLineIn's write, for a caller that has checked the quantity, order and product.
    static qint64 WriteSaleLineIn(db::Connection& connection, const SaleLineValues& line);
    static qint64 DeleteSaleLineIn(db::Connection& connection, qint64 orderDetailID,
                                   qint64 productID, qint64 quantity);
    static qint64 ReturnSaleUnitsIn(db::Connection& connection, const SaleLineReturn& line);

private:
    std::optional<LoadedRecord> ShownRecord(const TableInfo& table, qint64 key) const;
    // A receipt and its undo; each returns the product's units in stock as read before it.
    qint64 ReceiveLine(const POReceiptValues& line);
    qint64 UnreceiveLine(const POReceiptValues& line);
    // Runs an add in one transaction; newRecordID is the new key once it is committed, else
    // "0".
    bool AddWith(QString& newRecordID, const std::function<qint64(db::Connection&)>& addRows);
    // A record from the owner's boxes with the follow-up its table needs; returns its key.
    qint64 AddRecordIn(db::Connection& connection, const TableInfo& table);
    // The record whose key is in the owner's box 0 changed from its boxes, with the totals
    // its table keeps; returns the key.
    qint64 UpdateRecordIn(db::Connection& connection, const TableInfo& table);
    // Runs a change of the loaded record in one transaction; once it is committed, the record
    // as written counts as loaded.
    bool ChangeWith(const TableInfo& table,
                    const std::function<qint64(db::Connection&)>& changeRows);

    OwnerForm* m_owner = nullptr;
    QString m_connStr;
    Select m_lastSelect;
    std::optional<LoadedRecord> m_loaded;
    ListedRecords m_listed;
    std::optional<db::Recordset> m_currentRecordset;
};
