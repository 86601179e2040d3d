#include "clsTable.h"

#include "AppFolders.h"
#include "BusyPointer.h"
#include "DataGuard.h"
#include "FieldValues.h"
#include "InventoryRebuild.h"
#include "NumericText.h"
#include "SharedHelpers.h"
#include "TableTransfer.h"
#include "Tables.h"

#include <QFile>
#include <QScopeGuard>
#include <functional>

namespace {

const QString kUpgradeList =
    QStringLiteral("[Company Info][Employees][Product Categories][Products]"
                   "[Purchase Orders][Suppliers]"
                   "[Shipping Methods][Payment Methods][Customers]"
                   "[Sales Orders][Payments]");
const QString kBasicUpgradeList =
    QStringLiteral("[Company Info][Employees][Product Categories][Products]"
                   "[Purchase Orders][Suppliers]");

QString TemplateOr(const QString& templatePath) {
    return templatePath.isEmpty() ? TemplatePath() : templatePath;
}

// Works out the due and paid amounts of one sale order as the program stores them.
using OrderTotals = std::function<void(db::Connection&, qint64 orderID)>;

// Every sale order the copy brought, numbered after those the file held, has its due and paid
// amounts worked out as the program works out its own: an older file stored them by another
// rule, and one order would otherwise show two balances.
void WorkOutCopiedOrders(db::Connection& connection, qint64 ordersBefore,
                         const OrderTotals& workOut) {
    const db::Recordset orders = connection.Query(
        QStringLiteral("SELECT OrderID FROM [Sales Orders] WHERE OrderID > ? ORDER BY OrderID"),
        {ordersBefore});
    for (int row = 0; row < orders.RecordCount(); ++row)
        workOut(connection, orders.Row(row)[0].toInteger());
}

// The template may hold a company record; the one copied in takes its place.
void DeleteCompany(db::Connection& connection) {
    connection.Execute(QStringLiteral("DELETE FROM [Company Info] WHERE CompanyID >= 1"));
}

// Builds the new file for inventory from a copy of it and fills it from sourceFile in one
// transaction: first its company record goes, then the tables of the list come. Only a
// complete file replaces the inventory. A failure of the company delete gives "Error" after
// the error box; a failure of the copy its import error text.
QString RebuildInventory(const QString& inventory, const QString& sourceFile,
                         const QString& tableList, const OrderTotals& orderTotals) {
    bool importing = false;
    const auto error = ErrorTextOf([&] {
        InventoryRebuild rebuild(inventory, inventory);
        rebuild.Fill([&](db::Connection& connection) {
            importing = true;
            AttachedInventory source(connection, sourceFile);
            try {
                db::Transaction transaction(connection);
                importing = false;
                DeleteCompany(connection);
                importing = true;
                const qint64 ordersBefore = HighestKey(connection, kSalesOrders);
                CopyInventoryTables(connection, tableList, IsOlderVersionFile(sourceFile));
                WorkOutCopiedOrders(connection, ordersBefore, orderTotals);
                transaction.Commit();
                importing = false;
            } catch (const db::Error& error) {
                throw source.NamingTheDamagedFile(error);
            }
        });
        rebuild.Replace();
    });
    if (!error)
        return QString();
    if (importing)
        return ImportErrorText(*error);
    ShowError(*error);
    return QStringLiteral("Error");
}

// The upgrade of the bound inventory, an empty copy of the template, from an older file; the
// company record then goes into the template too, whatever the outcome.
QString Upgrade(clsTable& data, const QString& oldFile, const QString& tableList,
                const QString& templatePath, const OrderTotals& orderTotals) {
    QString inventory;
    QString result = QStringLiteral("Error");
    if (RunGuarded([&] { inventory = db::Connection::Open(data.ConnStr())->Path(); }))
        result = RebuildInventory(inventory, oldFile, tableList, orderTotals);
    data.CopyCompanyToTemplate(templatePath);
    return result;
}

} // namespace

void clsTable::GetMaxID(qint16 tableIndex, qint32& maxID) {
    maxID = 0;
    qint64 highest = 0;
    if (RunGuarded([&] { highest = HighestKey(*Connect(), tableIndex); }))
        maxID = korv::RoundToInt32(static_cast<double>(highest));
}

bool clsTable::CheckInventory(const QString& connectString, bool checkTables) {
    return RunGuarded([&] {
        auto connection = db::Connection::Open(connectString);
        if (!checkTables)
            return;
        korv::BusyPointer busy;
        CheckTablesReadable(*connection,
                            {kProductCategories, kEmployees, kPurchaseOrderDetails, kCompanyInfo,
                             kProducts, kPurchaseOrders, kShippingMethods, kSuppliers, kCustomers,
                             kSalesOrderDetails, kSalesOrders, kPayments, kPaymentMethods, kStock});
    });
}

void clsTable::EnsureWalkInCustomer() {
    RunGuarded([&] {
        auto connection = Connect();
        db::Transaction transaction(*connection);
        if (connection
                ->Query(QStringLiteral("SELECT 1 FROM [Customers] WHERE CustomerID = ?"),
                        {kWalkInCustomerID})
                .IsEmpty())
            connection->Execute(
                QStringLiteral("INSERT INTO [Customers] (CustomerID, FirstName) VALUES (?, ?)"),
                {kWalkInCustomerID, QStringLiteral("WALK-IN")});
        transaction.Commit();
    });
}

void clsTable::CopyCompanyToTemplate(const QString& templatePath) {
    RunGuarded([&] {
        const TableInfo& company = Tables[kCompanyInfo];
        const QString select = QStringLiteral("SELECT * FROM ") + Bracketed(company.TableName);
        const db::Recordset records = Connect()->Query(select);
        if (records.RecordCount() != 1)
            return;
        QString path = TemplateOr(templatePath);
        auto target = db::Connection::Open(GetConnectString(path));
        db::Transaction transaction(*target);
        if (!target->Query(select).IsEmpty())
            return;
        // Every column but the key, which the template numbers itself.
        QStringList names;
        db::Params values;
        for (int field = 1; field < company.FieldCount; ++field) {
            names << u'[' + company.FieldNames[field] + u']';
            values.push_back(records.Row(0).at(field));
        }
        target->Execute(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(Bracketed(company.TableName), names.join(QStringLiteral(", ")),
                     QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
            values);
        transaction.Commit();
    });
}

// In place, so that what other computers commit is never lost and the file keeps its owner and
// rights: their writes wait while this transaction holds the write lock, from the backup to the
// last delete. The AutoNumber counters outlive the deletes, so new sales never take old numbers.
QString clsTable::ResetSalesData(const QString& backupFile) {
    const bool done = RunGuarded([&] {
        auto connection = Connect();
        db::Transaction transaction(*connection);
        connection->CopyTo(backupFile);
        // A reset that fails changes nothing, and leaves no backup of itself.
        auto dropBackup = qScopeGuard([&] { QFile::remove(backupFile); });
        for (const int table : {kSalesOrderDetails, kPayments, kSalesOrders})
            connection->Execute(QStringLiteral("DELETE FROM ") +
                                Bracketed(Tables[table].TableName));
        transaction.Commit();
        dropBackup.dismiss();
    });
    return done ? QString() : QStringLiteral("Error");
}

bool clsTable::CopyInventoryFile(QString sourcePath, const QString& target) {
    return RunGuarded([&] { db::Connection::Open(GetConnectString(sourcePath))->CopyTo(target); });
}

QString clsTable::UpgradeInventory(const QString& oldFile, const QString& templatePath) {
    return Upgrade(*this, oldFile, kUpgradeList, templatePath, &UpdateCopiedOrderTotalsIn);
}

QString clsTable::UpgradeInventoryBasic(const QString& oldFile, const QString& templatePath) {
    return Upgrade(*this, oldFile, kBasicUpgradeList, templatePath, &UpdateCopiedOrderTotalsIn);
}

bool clsTable::SetDefaultSKU(qint32 productID, bool allAfter) {
    return RunGuarded([&] { SetDefaultSkuIn(*Connect(), productID, allAfter); });
}
