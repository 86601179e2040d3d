#include "clsTable.h"

#include "BusyPointer.h"
#include "DataGuard.h"
#include "DateText.h"
#include "DisplayFormat.h"
#include "FieldValues.h"
#include "ImportField.h"
#include "InputLayout.h"
#include "MessageService.h"
#include "TableTransfer.h"
#include "Tables.h"
#include "TextTable.h"

#include <QDir>
#include <QSet>

namespace {

const TableInfo& CatalogueEntry(const QString& tableName) {
    for (int table = 0; table < kTableCount; ++table)
        if (Tables[table].TableName == tableName)
            return Tables[table];
    throw db::Error(QStringLiteral("'%1' is not a table of the inventory").arg(tableName));
}

int FieldNumber(const TableInfo& table, const QString& name) {
    for (int field = 1; field < table.FieldCount; ++field)
        if (table.FieldNames[field] == name)
            return field;
    throw db::Error(
        QStringLiteral("'%1' is not a field of the table %2").arg(name, table.TableName));
}

bool IsImported(const InputField& field, const TableInfo& table) {
    return field.MapTo != kNotAssigned && field.MapTo != table.FieldNames[0];
}

// How a text file goes into a table: the layout the file is read with, the table fields each
// input field fills (in the order of its mapping), the fields that take their defaults and the
// table's columns as the inventory describes them.
struct ImportPlan {
    db::TextSchema schema;
    std::vector<std::vector<int>> targets;
    std::vector<int> defaulted;
    std::vector<db::FieldInfo> columns;
};

void CheckLayout(const InputLayout& layout) {
    if (layout.NumFields <= 0)
        throw db::Error(QStringLiteral("The layout of the input file holds no fields"));
    if (layout.NumFields > static_cast<int>(layout.Fields.size()))
        throw db::Error(QStringLiteral("The layout of the input file names %1 fields but "
                                       "describes %2")
                            .arg(layout.NumFields)
                            .arg(layout.Fields.size()));
    if (layout.RecType != u"FIXED" && layout.Delim.size() != 1)
        throw db::Error(
            QStringLiteral("The field delimiter of the input file must be one character"));
}

// The layout of the input file as the text layer reads it: a column per input field, "Column"
// + its number, read as text; each of its targets converts that text by its own type, since
// one field may fill fields of different types. It is held in memory; nothing is written
// beside the file.
ImportPlan WriteImportSchema(bool hasHeader, const TableInfo& table, const InputLayout& layout,
                             std::vector<db::FieldInfo> columns) {
    CheckLayout(layout);
    ImportPlan plan;
    plan.columns = std::move(columns);
    const bool fixed = layout.RecType == u"FIXED";
    plan.schema.format = fixed ? db::RecordFormat::FixedLength : db::RecordFormat::Delimited;
    if (!fixed)
        plan.schema.delimiter = layout.Delim == u"T" ? QChar(u'\t') : layout.Delim.at(0);
    plan.schema.hasHeader = hasHeader;
    QSet<int> filled;
    for (int i = 0; i < layout.NumFields; ++i) {
        const InputField& input = layout.Fields[i];
        const db::TextColumn column{QStringLiteral("Column%1").arg(i + 1), db::TextType::Text,
                                    input.Width};
        std::vector<int> targets;
        if (IsImported(input, table)) {
            QStringList names;
            clsTable::SplitFieldList(input.MapTo, table, names);
            for (const QString& name : names) {
                const int field = FieldNumber(table, name);
                if (filled.contains(field))
                    throw db::Error(
                        QStringLiteral("%1 is filled by more than one input field").arg(name));
                filled.insert(field);
                targets.push_back(field);
            }
        }
        plan.schema.columns.push_back(column);
        plan.targets.push_back(std::move(targets));
    }
    for (int field = 1; field < table.FieldCount; ++field)
        if (!filled.contains(field) && !korv::IsDateFormat(table.Formats[field]))
            plan.defaulted.push_back(field);
    return plan;
}

// The highest ids a Products import adds its relative category and supplier ids to, and the
// highest product id before it.
struct IdBase {
    qint64 product = 0;
    qint64 category = 0;
    qint64 supplier = 0;
};

QString InsertStatement(const TableInfo& table, const ImportPlan& plan) {
    QStringList names;
    for (const auto& targets : plan.targets)
        for (const int field : targets)
            names << u'[' + table.FieldNames[field] + u']';
    for (const int field : plan.defaulted)
        names << u'[' + table.FieldNames[field] + u']';
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(Bracketed(table.TableName), names.join(QStringLiteral(", ")),
             QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

db::Value DefaultValue(const TableInfo& table, int field, const db::FieldInfo& column) {
    if (table.IsText[field])
        return QString();
    return column.type == db::AdoType::Currency ? db::Value(korv::Money()) : db::Value(0);
}

// A relative id is moved past the highest id the table holds; 0 means none and stays.
db::Value Shifted(const db::Value& value, qint64 base) {
    if (base == 0 || value.toDouble() <= 0)
        return value;
    return value.toInteger() + base;
}

db::Value TargetValue(const TableInfo& table, int field, const db::Value& value,
                      const IdBase& base) {
    if (table.TableName != u"Products")
        return value;
    if (table.FieldNames[field] == u"CategoryID")
        return Shifted(value, base.category);
    if (table.FieldNames[field] == u"SupplierID")
        return Shifted(value, base.supplier);
    return value;
}

qint64 LineOfRow(const QString& path, const db::TextSchema& schema, size_t row) {
    const auto records = db::SplitTextFile(path, schema);
    return row < records.size() ? records[row].line : 0;
}

// What a field's text becomes in one of its target fields, converted as that field's type
// takes it; a text the field refuses is refused, naming the record's line and the field.
db::Value ConvertedFor(const db::Value& text, const db::TextColumn& target, const QString& path,
                       const db::TextSchema& schema, size_t row) {
    db::FieldConversion converted =
        db::ConvertField(text.isNull() ? QString() : text.toText(), target, schema);
    if (converted.refusal.isEmpty())
        return std::move(converted.value);
    throw db::Error(QStringLiteral("Line %1: %2 (%3)")
                        .arg(LineOfRow(path, schema, row))
                        .arg(converted.refusal, target.name));
}

// A text longer than its field would not be kept whole: refused, naming the record's line.
void CheckLength(const db::Value& value, const db::FieldInfo& column, const QString& path,
                 const db::TextSchema& schema, size_t row) {
    if (!IsTooLongFor(value, column))
        return;
    throw db::Error(QStringLiteral("Line %1: the text of %2 is longer than %3 characters")
                        .arg(LineOfRow(path, schema, row))
                        .arg(column.name)
                        .arg(column.definedSize));
}

// A record that fills no field of the table would add a record of defaults only.
void CheckNotEmpty(const db::TextRow& values, const ImportPlan& plan, const QString& path,
                   size_t row) {
    for (size_t input = 0; input < plan.targets.size(); ++input)
        if (!plan.targets[input].empty() && !IsEmptyImportValue(values[input]))
            return;
    throw db::Error(QStringLiteral("Line %1: the record fills no field of the table")
                        .arg(LineOfRow(path, plan.schema, row)));
}

void InsertRows(db::Connection& connection, const TableInfo& table, const ImportPlan& plan,
                const std::vector<db::TextRow>& rows, const IdBase& base, const QString& path,
                const clsTable::ImportProgress& progress) {
    constexpr size_t kProgressEvery = 1000;
    const auto& columns = plan.columns;
    std::vector<db::TextColumn> takes;
    for (const db::FieldInfo& column : columns)
        takes.push_back(ImportColumnFor(column));
    const QString insert = InsertStatement(table, plan);
    db::Params defaults;
    for (const int field : plan.defaulted)
        defaults.push_back(DefaultValue(table, field, columns.at(field)));
    db::Params params;
    for (size_t row = 0; row < rows.size(); ++row) {
        params.clear();
        for (size_t input = 0; input < plan.targets.size(); ++input)
            for (const int field : plan.targets[input]) {
                const db::Value value =
                    ConvertedFor(rows[row][input], takes.at(field), path, plan.schema, row);
                params.push_back(TargetValue(table, field, value, base));
                CheckLength(params.back(), columns.at(field), path, plan.schema, row);
            }
        CheckNotEmpty(rows[row], plan, path, row);
        params.insert(params.end(), defaults.begin(), defaults.end());
        connection.Execute(insert, params);
        if (progress && (row + 1) % kProgressEvery == 0)
            progress(qint64(row + 1), qint64(rows.size()));
    }
    if (progress)
        progress(qint64(rows.size()), qint64(rows.size()));
}

// A large import keeps the pages it writes in memory until its commit, rather than writing
// them out early and reading them back for the ledger rows: a page cache of up to 64 MB while
// it runs, the connection's own size again afterwards.
class ImportPageCache {
public:
    explicit ImportPageCache(db::Connection& connection)
        : m_connection(connection),
          m_previous(connection.Query(QStringLiteral("PRAGMA cache_size")).Field(0).toInteger()) {
        m_connection.ExecuteScript(QStringLiteral("PRAGMA cache_size = -65536"));
    }
    ~ImportPageCache() {
        try {
            m_connection.ExecuteScript(QStringLiteral("PRAGMA cache_size = %1").arg(m_previous));
        } catch (const db::Error&) {
            // The size only matters for speed.
        }
    }
    ImportPageCache(const ImportPageCache&) = delete;
    ImportPageCache& operator=(const ImportPageCache&) = delete;

private:
    db::Connection& m_connection;
    qint64 m_previous;
};

// Every product the import added gets its opening balance in the stock ledger.
void AddOpeningBalances(db::Connection& connection, qint64 productsBefore) {
    connection.Execute(QStringLiteral("INSERT INTO [Stock] (ProductID, Cost, Units, SourceTypeID, "
                                      "SupplierID, OrderID, OrderDetailID, StockDate) "
                                      "SELECT ProductID, Cost, UnitsInStock, 1, 0, 0, 0, ? "
                                      "FROM [Products] WHERE [Products].ProductID > ?"),
                       {korv::Now().date(), productsBefore});
}

} // namespace

void clsTable::SplitFieldList(const QString& mapTo, const TableInfo& tableInfo,
                              QStringList& names) {
    names.clear();
    if (!mapTo.contains(u',')) {
        names << mapTo;
        return;
    }
    for (const QString& piece : mapTo.split(u','))
        if (piece != tableInfo.FieldNames[0])
            names << piece;
    if (names.isEmpty())
        names << QString();
}

// The import is one command: every table goes, or none does.
bool clsTable::ImportTables(const QString& tableList, const QString& sourceFile, QString& errMsg,
                            qint64* rowsLeftOut) {
    errMsg.clear();
    qint64 leftOut = 0;
    const bool done = RunCollectingError(
        [&] {
            auto connection = Connect();
            AttachedInventory source(*connection, sourceFile);
            try {
                db::Transaction transaction(*connection);
                leftOut =
                    ImportInventoryTables(*connection, tableList, IsOlderVersionFile(sourceFile));
                transaction.Commit();
            } catch (const db::Error& error) {
                throw source.NamingTheDamagedFile(error);
            }
        },
        errMsg, ImportErrorText);
    if (rowsLeftOut)
        *rowsLeftOut = done ? leftOut : 0;
    return done;
}

bool clsTable::ImportColumns(const QString& tableName, std::vector<db::FieldInfo>& columns) {
    columns.clear();
    return RunGuarded(
        [&] { columns = TableColumns(*Connect(), CatalogueEntry(tableName).TableName); });
}

bool clsTable::CheckImportSource(const QString& connectString) {
    return RunGuarded([&] {
        auto connection = db::Connection::Open(connectString);
        korv::BusyPointer busy;
        CheckTablesReadable(*connection,
                            {kCompanyInfo, kEmployees, kProductCategories, kProducts,
                             kPurchaseOrders, kPurchaseOrderDetails, kStock, kSuppliers});
    });
}

// The wizard passes the records before its start record, but the whole file is imported: its
// start and end records bound only the test run and the preview.
bool clsTable::ImportTextFile(qint32 /*recordsToSkip*/, bool hasHeader, const TableInfo& tableInfo,
                              const QString& folder, const QString& fileName,
                              const InputLayout& layout, QString& errMsg, bool shiftCategoryIDs,
                              bool shiftSupplierIDs, const ImportProgress& progress) {
    errMsg.clear();
    const TableInfo* table = nullptr;
    ImportPlan plan;
    if (!RunGuarded([&] {
            table = &CatalogueEntry(tableInfo.TableName);
            plan = WriteImportSchema(hasHeader, *table, layout,
                                     TableColumns(*Connect(), table->TableName));
        })) {
        korv::RestorePointerAndShow(QStringLiteral("Error occured before starting to import file."),
                                    korv::MessageIcon::Critical);
        return false;
    }
    return RunCollectingError(
        [&] {
            const QString path = QDir(folder).filePath(fileName);
            const std::vector<db::TextRow> rows = db::ReadTextFile(path, plan.schema);
            auto connection = Connect();
            ImportPageCache cache(*connection);
            db::Transaction transaction(*connection);
            const bool products = table->TableName == u"Products";
            IdBase base;
            if (products) {
                base.product = HighestKey(*connection, kProducts);
                base.category = shiftCategoryIDs ? HighestKey(*connection, kProductCategories) : 0;
                base.supplier = shiftSupplierIDs ? HighestKey(*connection, kSuppliers) : 0;
            }
            InsertRows(*connection, *table, plan, rows, base, path, progress);
            if (products)
                AddOpeningBalances(*connection, base.product);
            transaction.Commit();
        },
        errMsg, ImportErrorText);
}
