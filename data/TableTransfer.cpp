#include "TableTransfer.h"

#include "AppSettings.h"
#include "Connection.h"
#include "FieldValues.h"
#include "Tables.h"

#include <QFileInfo>
#include <QStringList>
#include <array>
#include <vector>

namespace {

const QString kSourceAlias = QStringLiteral("src");

// Columns of the older files: Company Info ends at SOPaymentTerms, Products at Discontinued.
constexpr int kOlderCompanyFields = 14;
constexpr int kOlderProductFields = 15;

// These tables number their records after the walk-in customer's 2999, so their shift counts
// only the keys above it.
constexpr qint64 kNumberedAfter = 2999;

struct Reference {
    const char* column;
    int table; // the table the column refers to
};

// One table of a copy: it runs when the list names the table listedAs.
struct Step {
    int table;
    int listedAs;
    bool keyShifted;
    std::vector<Reference> references;
};

// In this order, so that every table is copied after the tables its references are shifted by.
const std::vector<Step>& Steps() {
    static const std::vector<Step> steps = {
        {kCompanyInfo, kCompanyInfo, false, {}},
        {kEmployees, kEmployees, true, {}},
        {kProductCategories, kProductCategories, true, {}},
        {kSuppliers, kSuppliers, true, {}},
        {kProducts,
         kProducts,
         true,
         {{"CategoryID", kProductCategories}, {"SupplierID", kSuppliers}}},
        {kPurchaseOrders,
         kPurchaseOrders,
         true,
         {{"SupplierID", kSuppliers}, {"EmployeeID", kEmployees}}},
        {kPurchaseOrderDetails,
         kPurchaseOrders,
         true,
         {{"ProductID", kProducts}, {"PurchaseOrderID", kPurchaseOrders}}},
        {kStock,
         kProducts,
         true,
         {{"ProductID", kProducts},
          {"SupplierID", kSuppliers},
          {"OrderID", kPurchaseOrders},
          {"OrderDetailID", kPurchaseOrderDetails}}},
        {kShippingMethods, kShippingMethods, true, {}},
        {kPaymentMethods, kPaymentMethods, true, {}},
        {kCustomers, kCustomers, true, {}},
        {kSalesOrders,
         kSalesOrders,
         true,
         {{"CustomerID", kCustomers}, {"EmployeeID", kEmployees}}},
        {kSalesOrderDetails,
         kSalesOrders,
         true,
         {{"OrderID", kSalesOrders}, {"ProductID", kProducts}}},
        {kPayments,
         kPayments,
         true,
         {{"OrderID", kSalesOrders}, {"PaymentMethodID", kPaymentMethods}}},
    };
    return steps;
}

const TableInfo& CatalogueTable(int table) {
    if (table < 0 || table >= kTableCount)
        throw db::Error(QStringLiteral("There is no table number %1").arg(table));
    return Tables[table];
}

qint64 HighestKeyIn(db::Connection& connection, const QString& schema, int table) {
    const TableInfo& info = CatalogueTable(table);
    const db::Recordset highest =
        connection.Query(QStringLiteral("SELECT max([%1]) FROM %2.%3")
                             .arg(info.FieldNames[0], schema, Bracketed(info.TableName)));
    return highest.IsEmpty() ? 0 : highest.Field(0).toInteger();
}

bool IsListed(const QString& tableList, int table) {
    return tableList.contains(u'[' + Tables[table].TableName + u']');
}

qint64 ShiftOf(db::Connection& connection, int table) {
    const qint64 highest = HighestKey(connection, table);
    const bool numberedAfter = table == kProducts || table == kPurchaseOrders ||
                               table == kCustomers || table == kSalesOrders;
    return numberedAfter && highest >= kNumberedAfter ? highest - kNumberedAfter : highest;
}

int CopiedFieldCount(int table, bool olderVersionSource) {
    if (olderVersionSource && table == kCompanyInfo)
        return kOlderCompanyFields;
    if (olderVersionSource && table == kProducts)
        return kOlderProductFields;
    return Tables[table].FieldCount;
}

const Reference* FindReference(const Step& step, const QString& column) {
    for (const Reference& reference : step.references)
        if (column == QLatin1String(reference.column))
            return &reference;
    return nullptr;
}

void CopyTable(db::Connection& connection, const Step& step,
               const std::array<qint64, kTableCount>& shifts, bool olderVersionSource) {
    const TableInfo& info = Tables[step.table];
    QStringList names;
    QStringList expressions;
    db::Params params;
    for (int field = 0; field < CopiedFieldCount(step.table, olderVersionSource); ++field) {
        const QString name = u'[' + info.FieldNames[field] + u']';
        names << name;
        if (field == 0 && step.keyShifted) {
            expressions << name + QStringLiteral(" + ?");
            params.emplace_back(shifts[step.table]);
        } else if (const Reference* reference = FindReference(step, info.FieldNames[field])) {
            expressions << QStringLiteral("CASE WHEN %1 > 0 THEN %1 + ? ELSE %1 END").arg(name);
            params.emplace_back(shifts[reference->table]);
        } else {
            expressions << name;
        }
    }
    const QString table = Bracketed(info.TableName);
    connection.Execute(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM %4.%1")
                           .arg(table, names.join(QStringLiteral(", ")),
                                expressions.join(QStringLiteral(", ")), kSourceAlias),
                       params);
}

} // namespace

AttachedInventory::AttachedInventory(db::Connection& connection, const QString& path)
    : m_connection(connection) {
    // The file's own write lock would keep its second opening waiting until the busy timeout.
    if (QFileInfo(path).canonicalFilePath() == connection.Path())
        throw db::Error(
            QStringLiteral("The inventory file '%1' cannot be imported into itself").arg(path));
    m_connection.Attach(path, korv::InventoryPassword(), kSourceAlias);
}

AttachedInventory::~AttachedInventory() {
    try {
        m_connection.Detach(kSourceAlias);
    } catch (const db::Error&) {
        // Detaching fails only on a connection that is being closed.
    }
}

bool IsOlderVersionFile(const QString& path) {
    const QString lower = path.toLower();
    return lower.endsWith(QStringLiteral(".tov02")) || lower.endsWith(QStringLiteral(".tov01"));
}

void CopyInventoryTables(db::Connection& connection, const QString& tableList,
                         bool olderVersionSource) {
    std::array<qint64, kTableCount> shifts{};
    for (const Step& step : Steps()) {
        if (!IsListed(tableList, step.listedAs))
            continue;
        if (step.keyShifted)
            shifts[step.table] = ShiftOf(connection, step.table);
        const qint64 productsBefore =
            step.table == kProducts ? HighestKey(connection, kProducts) : 0;
        CopyTable(connection, step, shifts, olderVersionSource);
        // Products of an older file bring no SKU: the copies get their own id.
        if (step.table == kProducts && olderVersionSource)
            SetDefaultSkuIn(connection, productsBefore, true);
    }
}

qint64 HighestKey(db::Connection& connection, int table) {
    return HighestKeyIn(connection, QStringLiteral("main"), table);
}

void CheckTablesReadable(db::Connection& connection, std::initializer_list<int> tables) {
    for (const int table : tables)
        connection.Query(QStringLiteral("SELECT * FROM %1 LIMIT 1")
                             .arg(Bracketed(CatalogueTable(table).TableName)));
}

void SetDefaultSkuIn(db::Connection& connection, qint64 productID, bool allAfter) {
    connection.Execute(allAfter ? QStringLiteral("UPDATE [Products] SET UserField1 = ProductID "
                                                 "WHERE ProductID > ?")
                                : QStringLiteral("UPDATE [Products] SET UserField1 = ProductID "
                                                 "WHERE ProductID = ?"),
                       {productID});
}

QString ImportErrorText(const QString& description) {
    return QStringLiteral("Error importing file - ") + description + u'.';
}
