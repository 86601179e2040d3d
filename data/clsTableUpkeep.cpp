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

#include <functional>

namespace {

constexpr qint64 kWalkInCustomerID = 2999;

const QString kResetList = QStringLiteral("[Company Info][Employees][Product Categories][Products]"
                                          "[Purchase Orders][Suppliers]"
                                          "[Shipping Methods][Payment Methods][Customers]");
const QString kUpgradeList = kResetList + QStringLiteral("[Sales Orders][Payments]");
const QString kBasicUpgradeList =
    QStringLiteral("[Company Info][Employees][Product Categories][Products]"
                   "[Purchase Orders][Suppliers]");

QString TemplateOr(const QString& templatePath) {
    return templatePath.isEmpty() ? TemplatePath() : templatePath;
}

// The template may hold a company record; the one copied in takes its place.
void DeleteCompany(db::Connection& connection) {
    connection.Execute(QStringLiteral("DELETE FROM [Company Info] WHERE CompanyID >= 1"));
}

// A row stored under the source's highest key moves the table's AutoNumber counter past it
// and leaves again at once: new records of the table are numbered after the source's.
void NumberAfterSource(db::Connection& connection, int table) {
    const TableInfo& info = Tables[table];
    const qint64 last = HighestSourceKey(connection, table);
    connection.Execute(QStringLiteral("INSERT INTO main.%1 ([%2]) VALUES (?)")
                           .arg(Bracketed(info.TableName), info.FieldNames[0]),
                       {last});
    connection.Execute(QStringLiteral("DELETE FROM main.%1 WHERE [%2] = ?")
                           .arg(Bracketed(info.TableName), info.FieldNames[0]),
                       {last});
}

// Builds the new file for target from a copy of startFrom and fills it from sourceFile in one
// transaction: first the job's own statements, then the tables of the list. Only a complete
// file replaces target. A failure of the job's own statements gives "Error" after the error
// box; a failure of the copy its import error text.
QString RebuildInventory(const QString& startFrom, const QString& target, const QString& sourceFile,
                         const QString& tableList,
                         const std::function<void(db::Connection&)>& ownStatements) {
    bool importing = false;
    try {
        InventoryRebuild rebuild(startFrom, target);
        {
            auto connection = rebuild.Open();
            importing = true;
            AttachedInventory source(*connection, sourceFile);
            db::Transaction transaction(*connection);
            importing = false;
            ownStatements(*connection);
            importing = true;
            CopyInventoryTables(*connection, tableList, IsOlderVersionFile(sourceFile));
            transaction.Commit();
            importing = false;
        }
        rebuild.Replace();
        return QString();
    } catch (const db::Error& e) {
        if (importing)
            return ImportErrorText(e.description());
        ShowError(e.description());
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
    return QStringLiteral("Error");
}

// The upgrade of the bound inventory, an empty copy of the template, from an older file; the
// company record then goes into the template too, whatever the outcome.
QString Upgrade(clsTable& data, const QString& oldFile, const QString& tableList,
                const QString& templatePath) {
    QString inventory;
    QString result = QStringLiteral("Error");
    if (RunGuarded([&] { inventory = db::Connection::Open(data.ConnStr())->Path(); }))
        result = RebuildInventory(inventory, inventory, oldFile, tableList, DeleteCompany);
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

QString clsTable::ResetSalesData(const QString& inventoryPath, const QString& backupFile,
                                 const QString& templatePath) {
    return RebuildInventory(TemplateOr(templatePath), inventoryPath, backupFile, kResetList,
                            [](db::Connection& connection) {
                                DeleteCompany(connection);
                                NumberAfterSource(connection, kSalesOrders);
                                NumberAfterSource(connection, kPayments);
                            });
}

QString clsTable::UpgradeInventory(const QString& oldFile, const QString& templatePath) {
    return Upgrade(*this, oldFile, kUpgradeList, templatePath);
}

QString clsTable::UpgradeInventoryBasic(const QString& oldFile, const QString& templatePath) {
    return Upgrade(*this, oldFile, kBasicUpgradeList, templatePath);
}

bool clsTable::SetDefaultSKU(qint32 productID, bool allAfter) {
    return RunGuarded([&] { SetDefaultSkuIn(*Connect(), productID, allAfter); });
}
