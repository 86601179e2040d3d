#include "TableTransfer.h"

#include "AppSettings.h"
#include "Connection.h"
#include "DbError.h"
#include "FieldValues.h"
#include "Tables.h"
#include "TextTable.h"

#include <QStringList>
#include <array>
#include <limits>
#include <optional>
#include <utility>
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
    // A row means nothing without the row this refers to: a ledger row without its product,
    // a line without its order or product, a payment without its sale order.
    bool required = false;
    // The rows in which the column refers to the table; null for every row.
    const char* when = nullptr;
};

// Only a receipt's ledger row names a purchase order and its line; a customer return's names
// a sale order and its line in the same columns.
constexpr const char* kReceiptRow = "[SourceTypeID] = 2";

// One table of a copy, with the tables whose rows travel with it: purchase order lines with
// their orders, sale order lines with theirs, and the stock ledger with the products.
struct Step {
    int table;
    bool keyShifted;
    std::vector<Reference> references;
};

struct TableCopy {
    int listedAs; // the table the list names
    std::vector<Step> steps;
};

// In this order, so that every table is copied after the tables its references are shifted by;
// the stock ledger refers to purchase orders copied after it, whose shifts it reads first.
const std::vector<TableCopy>& Copies() {
    static const std::vector<TableCopy> copies = {
        {kCompanyInfo, {{kCompanyInfo, false, {}}}},
        {kEmployees, {{kEmployees, true, {}}}},
        {kProductCategories, {{kProductCategories, true, {}}}},
        {kSuppliers, {{kSuppliers, true, {}}}},
        {kProducts,
         {{kProducts, true, {{"CategoryID", kProductCategories}, {"SupplierID", kSuppliers}}},
          {kStock,
           true,
           {{"ProductID", kProducts, true},
            {"SupplierID", kSuppliers},
            {"OrderID", kPurchaseOrders, false, kReceiptRow},
            {"OrderDetailID", kPurchaseOrderDetails, false, kReceiptRow}}}}},
        {kPurchaseOrders,
         {{kPurchaseOrders, true, {{"SupplierID", kSuppliers}, {"EmployeeID", kEmployees}}},
          {kPurchaseOrderDetails,
           true,
           {{"ProductID", kProducts, true}, {"PurchaseOrderID", kPurchaseOrders, true}}}}},
        {kShippingMethods, {{kShippingMethods, true, {}}}},
        {kPaymentMethods, {{kPaymentMethods, true, {}}}},
        {kCustomers, {{kCustomers, true, {}}}},
        {kSalesOrders,
         {{kSalesOrders, true, {{"CustomerID", kCustomers}, {"EmployeeID", kEmployees}}},
          {kSalesOrderDetails,
           true,
           {{"OrderID", kSalesOrders, true}, {"ProductID", kProducts, true}}}}},
        {kPayments,
         {{kPayments,
           true,
           {{"OrderID", kSalesOrders, true}, {"PaymentMethodID", kPaymentMethods}}}}},
    };
    return copies;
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

int ListedAs(int table) {
    for (const TableCopy& copy : Copies())
        for (const Step& step : copy.steps)
            if (step.table == table)
                return copy.listedAs;
    return table;
}

// The shifts of one run: each read once, the first time a copy needs it, and kept, so that the
// stock ledger and the purchase orders copied after it move by the same amount. A table the
// list does not name moves nothing.
class Shifts {
public:
    Shifts(db::Connection& connection, const QString& tableList)
        : m_connection(connection), m_tableList(tableList) {}

    qint64 Of(int table) {
        if (!IsListed(m_tableList, ListedAs(table)))
            return 0;
        if (!m_read[table])
            m_read[table] = ShiftOf(m_connection, table);
        return *m_read[table];
    }

private:
    db::Connection& m_connection;
    const QString& m_tableList;
    std::array<std::optional<qint64>, kTableCount> m_read{};
};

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

// The reset and the upgrade copy every row as it is; the import of another inventory copies
// only what the rows of the source point to in the source itself.
enum class CopyMode { AsItIs, SourceHeld };

QString Column(const Reference& reference) {
    return u'[' + QLatin1String(reference.column) + u']';
}

// True where the column names a row that the attached file holds: NULL, a text such as 'x'
// or a key the file does not have names none.
QString HeldBySource(const Reference& reference) {
    const TableInfo& target = Tables[reference.table];
    return QStringLiteral("(ifnull(%1, 0) > 0 AND %1 IN (SELECT r.[%2] FROM %3.%4 AS r))")
        .arg(Column(reference), target.FieldNames[0], kSourceAlias, Bracketed(target.TableName));
}

QString Refers(const Reference& reference) {
    return reference.when ? QLatin1String(reference.when) : QStringLiteral("1");
}

// The rows of a step that are copied: in the import, those whose required references are
// held by the source.
QString CopiedRows(const Step& step, CopyMode mode) {
    QStringList held;
    if (mode == CopyMode::SourceHeld)
        for (const Reference& reference : step.references)
            if (reference.required)
                held << HeldBySource(reference);
    return held.isEmpty() ? QStringLiteral("1") : held.join(QStringLiteral(" AND "));
}

// A column refers to its table only in the rows its condition names: in the others it moves
// by nothing. The import brings only rows the source holds of that table, so a reference in
// any other row (a return's sale order, which the import never brings) becomes 0, none.
QString ShiftedReference(const Reference& reference, CopyMode mode) {
    if (mode == CopyMode::AsItIs)
        return QStringLiteral("CASE WHEN %1 AND %2 > 0 THEN %2 + ? ELSE %2 END")
            .arg(Refers(reference), Column(reference));
    return QStringLiteral("CASE WHEN %1 AND %2 THEN %3 + ? ELSE 0 END")
        .arg(Refers(reference), HeldBySource(reference), Column(reference));
}

// The kind of a column of this file's table; Text for a name it does not have.
db::TextType ColumnKind(const std::vector<db::FieldInfo>& columns, const QString& name) {
    for (const db::FieldInfo& column : columns)
        if (column.name == name)
            return db::TextTypeOf(column.type);
    return db::TextType::Text;
}

void CopyTable(db::Connection& connection, const Step& step, Shifts& shifts,
               bool olderVersionSource, CopyMode mode) {
    const TableInfo& info = Tables[step.table];
    const std::vector<db::FieldInfo> columns = TableColumns(connection, info.TableName);
    QStringList names;
    QStringList expressions;
    db::Params params;
    for (int field = 0; field < CopiedFieldCount(step.table, olderVersionSource); ++field) {
        const QString name = u'[' + info.FieldNames[field] + u']';
        names << name;
        if (field == 0 && step.keyShifted) {
            expressions << name + QStringLiteral(" + ?");
            params.emplace_back(shifts.Of(step.table));
        } else if (const Reference* reference = FindReference(step, info.FieldNames[field])) {
            expressions << ShiftedReference(*reference, mode);
            params.emplace_back(shifts.Of(reference->table));
        } else if (ColumnKind(columns, info.FieldNames[field]) == db::TextType::Date) {
            // A date the program reads in another form is kept in the form it writes.
            expressions << QStringLiteral("date_as_stored(%1)").arg(name);
        } else {
            expressions << name;
        }
    }
    const QString table = Bracketed(info.TableName);
    connection.Execute(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM %4.%1 WHERE %5")
                           .arg(table, names.join(QStringLiteral(", ")),
                                expressions.join(QStringLiteral(", ")), kSourceAlias,
                                CopiedRows(step, mode)),
                       params);
}

// The rows of a step the import leaves out because their product or order is not in the source.
qint64 RowsLeftOut(db::Connection& connection, const Step& step) {
    return connection
        .Query(QStringLiteral("SELECT count(*) FROM %1.%2 WHERE NOT (%3)")
                   .arg(kSourceAlias, Bracketed(Tables[step.table].TableName),
                        CopiedRows(step, CopyMode::SourceHeld)))
        .Field(0)
        .toInteger();
}

void CopyListedTable(db::Connection& connection, const TableCopy& copy, Shifts& shifts,
                     bool olderVersionSource, CopyMode mode) {
    const qint64 productsBefore =
        copy.listedAs == kProducts ? HighestKey(connection, kProducts) : 0;
    for (const Step& step : copy.steps) {
        CopyTable(connection, step, shifts, olderVersionSource, mode);
        // Products of an older file bring no SKU: the copies get their own id.
        if (step.table == kProducts && olderVersionSource)
            SetDefaultSkuIn(connection, productsBefore, true);
    }
}

bool RowsRefer(db::Connection& connection, const Step& step, const Reference& reference) {
    return !connection
                .Query(QStringLiteral("SELECT 1 FROM %1.%2 WHERE %3 AND %4 AND %5 LIMIT 1")
                           .arg(kSourceAlias, Bracketed(Tables[step.table].TableName),
                                CopiedRows(step, CopyMode::SourceHeld), Refers(reference),
                                HeldBySource(reference)))
                .IsEmpty();
}

// A copied row would keep pointing at a row of a table the list leaves behind, which in this
// file is some other record: the person is told which tables to take as well.
void RefuseReferencesLeftBehind(db::Connection& connection, const QString& tableList,
                                const TableCopy& copy) {
    QStringList needed;
    for (const Step& step : copy.steps)
        for (const Reference& reference : step.references) {
            const QString table = Tables[ListedAs(reference.table)].TableName;
            if (!IsListed(tableList, ListedAs(reference.table)) && !needed.contains(table) &&
                RowsRefer(connection, step, reference))
                needed << table;
        }
    if (!needed.isEmpty())
        throw db::Error(
            QStringLiteral("Nothing was imported: %1 of the Input file refer to its "
                           "%2. Select %2 as well")
                .arg(Tables[copy.listedAs].TableName, needed.join(QStringLiteral(", "))));
}

// A failure while working on one table of the import, told as such.
template <class Work> auto NamingTheTable(const TableCopy& copy, Work work) {
    try {
        return work();
    } catch (const db::Error& error) {
        if (db::ReportsDamage(error.description()))
            throw; // the caller tells which file is damaged
        throw db::Error(QStringLiteral("Nothing was imported: %1 could not be copied. %2")
                            .arg(Tables[copy.listedAs].TableName, error.description()));
    }
}

// A copied key moved up by its shift must leave room for the records added after it: past
// the largest key there is no next one, and every later addition to the table would fail.
void RefuseKeysBeyondTheLargest(db::Connection& connection, const TableCopy& copy, Shifts& shifts) {
    constexpr qint64 kLargestKey = std::numeric_limits<qint64>::max();
    for (const Step& step : copy.steps) {
        if (!step.keyShifted)
            continue;
        const auto [shift, highest] = NamingTheTable(copy, [&] {
            return std::pair(shifts.Of(step.table),
                             HighestKeyIn(connection, kSourceAlias, step.table));
        });
        if (highest > 0 && shift >= kLargestKey - highest)
            throw db::Error(QStringLiteral("Nothing was imported: %1 of the Input file have ids "
                                           "too large to be numbered after those of this "
                                           "inventory")
                                .arg(Tables[step.table].TableName));
    }
}

// Why the column refuses the value it holds in a row of the attached file, NULL when it takes
// it: by the text import's conversion, so the copy takes exactly what a text import would.
QString RefusalOf(const db::FieldInfo& column) {
    return QStringLiteral("held_value_refusal([%1], %2)")
        .arg(column.name)
        .arg(static_cast<int>(db::TextTypeOf(column.type)));
}

// The copied columns of a step whose values are checked: not the key, the file's own row
// number, nor a text column, which takes any value; in the import not a reference either,
// which is copied as none where it names no row of the source (a text among them).
std::vector<db::FieldInfo> CheckedColumns(db::Connection& connection, const Step& step,
                                          bool olderVersionSource, CopyMode mode) {
    const TableInfo& info = Tables[step.table];
    std::vector<db::FieldInfo> checked;
    const std::vector<db::FieldInfo> columns = TableColumns(connection, info.TableName);
    for (int field = 1; field < CopiedFieldCount(step.table, olderVersionSource); ++field)
        for (const db::FieldInfo& column : columns)
            if (column.name == info.FieldNames[field] &&
                db::TextTypeOf(column.type) != db::TextType::Text &&
                !(mode == CopyMode::SourceHeld && FindReference(step, column.name)))
                checked.push_back(column);
    return checked;
}

// Why the copy is refused for the first copied row of the step, by its key, holding a value
// not of its column's kind, naming the table, the record and the column; none when no row does.
std::optional<QString> ValueNotOfItsKind(db::Connection& connection, const Step& step,
                                         bool olderVersionSource, CopyMode mode) {
    const std::vector<db::FieldInfo> checked =
        CheckedColumns(connection, step, olderVersionSource, mode);
    if (checked.empty())
        return std::nullopt;
    QStringList whichColumn;
    for (size_t i = 0; i < checked.size(); ++i)
        whichColumn
            << QStringLiteral("WHEN %1 IS NOT NULL THEN %2").arg(RefusalOf(checked[i])).arg(i);
    const TableInfo& info = Tables[step.table];
    const QString key = u'[' + info.FieldNames[0] + u']';
    const QString table = Bracketed(info.TableName);
    const db::Recordset first = connection.Query(
        QStringLiteral("SELECT %1, CASE %2 END AS bad FROM %3.%4 WHERE %5 AND bad IS NOT NULL "
                       "ORDER BY %1 LIMIT 1")
            .arg(key, whichColumn.join(u' '), kSourceAlias, table, CopiedRows(step, mode)));
    if (first.IsEmpty())
        return std::nullopt;
    const db::FieldInfo& column = checked.at(first.Field(1).toInteger());
    const db::Recordset refusal =
        connection.Query(QStringLiteral("SELECT %1 FROM %2.%3 WHERE %4 = ?")
                             .arg(RefusalOf(column), kSourceAlias, table, key),
                         {first.Field(0)});
    return QStringLiteral("Nothing was imported: %1 of the Input file, the record with %2 %3: "
                          "%4 (%5)")
        .arg(info.TableName, info.FieldNames[0], first.Text(0), refusal.Text(0), column.name);
}

std::optional<QString> FirstValueNotOfItsKind(db::Connection& connection, const TableCopy& copy,
                                              bool olderVersionSource, CopyMode mode) {
    for (const Step& step : copy.steps)
        if (auto found = ValueNotOfItsKind(connection, step, olderVersionSource, mode))
            return found;
    return std::nullopt;
}

// A value of the table, or of the rows that go with it, that the copy would bring into a
// column of another kind refuses the whole copy.
void RefuseValuesNotOfTheirKind(db::Connection& connection, const TableCopy& copy,
                                bool olderVersionSource, CopyMode mode) {
    const auto check = [&] {
        return FirstValueNotOfItsKind(connection, copy, olderVersionSource, mode);
    };
    // The import names the table it failed on; the upgrade tells its failure as it is.
    const auto refusal = mode == CopyMode::SourceHeld ? NamingTheTable(copy, check) : check();
    if (refusal)
        throw db::Error(*refusal);
}

} // namespace

AttachedInventory::AttachedInventory(db::Connection& connection, const QString& path)
    : m_connection(connection), m_path(path) {
    // The file's own write lock would keep its second opening waiting until the busy timeout,
    // whatever name it is opened by.
    if (connection.IsFileAt(path))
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

db::Error AttachedInventory::NamingTheDamagedFile(const db::Error& error) const {
    if (!db::ReportsDamage(error.description()))
        return error;
    try {
        const db::Recordset check =
            m_connection.Query(QStringLiteral("PRAGMA %1.quick_check(1)").arg(kSourceAlias));
        if (check.IsEmpty() || check.Field(0).toText() != u"ok")
            return db::Error(db::DamagedText(m_path));
    } catch (const db::Error&) {
        return db::Error(db::DamagedText(m_path));
    }
    return db::Error(db::DamagedText(m_connection.Path()));
}

bool IsOlderVersionFile(const QString& path) {
    const QString lower = path.toLower();
    return lower.endsWith(QStringLiteral(".tov02")) || lower.endsWith(QStringLiteral(".tov01"));
}

void CopyInventoryTables(db::Connection& connection, const QString& tableList,
                         bool olderVersionSource) {
    // Every value is checked before the first row is written.
    for (const TableCopy& copy : Copies())
        if (IsListed(tableList, copy.listedAs))
            RefuseValuesNotOfTheirKind(connection, copy, olderVersionSource, CopyMode::AsItIs);
    Shifts shifts(connection, tableList);
    for (const TableCopy& copy : Copies()) {
        if (!IsListed(tableList, copy.listedAs))
            continue;
        db::Transaction transaction(connection);
        CopyListedTable(connection, copy, shifts, olderVersionSource, CopyMode::AsItIs);
        transaction.Commit();
    }
}

qint64 ImportInventoryTables(db::Connection& connection, const QString& tableList,
                             bool olderVersionSource) {
    for (const TableCopy& copy : Copies())
        if (IsListed(tableList, copy.listedAs)) {
            RefuseReferencesLeftBehind(connection, tableList, copy);
            RefuseValuesNotOfTheirKind(connection, copy, olderVersionSource, CopyMode::SourceHeld);
        }
    // Every shift is read before the first row is written, so these are the shifts the copy
    // uses.
    Shifts shifts(connection, tableList);
    for (const TableCopy& copy : Copies())
        if (IsListed(tableList, copy.listedAs))
            RefuseKeysBeyondTheLargest(connection, copy, shifts);
    qint64 leftOut = 0;
    for (const TableCopy& copy : Copies()) {
        if (!IsListed(tableList, copy.listedAs))
            continue;
        NamingTheTable(copy, [&] {
            for (const Step& step : copy.steps)
                leftOut += RowsLeftOut(connection, step);
            CopyListedTable(connection, copy, shifts, olderVersionSource, CopyMode::SourceHeld);
        });
    }
    return leftOut;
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
