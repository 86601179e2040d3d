#include "clsTable.h"

#include "CsvWriter.h"
#include "DataGuard.h"
#include "FieldValues.h"
#include "MessageService.h"
#include "Tables.h"

namespace {

// Rates and percentages are held as currency but are no amounts of money.
db::TextType ExportType(const db::FieldInfo& column, const QString& caption) {
    if (column.type == db::AdoType::Currency && caption.contains(QStringLiteral("(%)")))
        return db::TextType::Double;
    return db::TextTypeOf(column.type);
}

// The columns of the export file: every column of the table in its order, each written as its
// type and catalogue caption say, a unit figure with every place it has, as the list shows it.
// The layout stays in memory; nothing is written beside the file.
std::vector<db::TextColumn> WriteExportSchema(db::Connection& connection, qint16 tableIndex,
                                              const QString& tableName) {
    if (tableIndex < 0 || tableIndex >= kTableCount)
        throw db::Error(QStringLiteral("There is no table number %1").arg(tableIndex));
    const TableInfo& catalogue = Tables[tableIndex];
    std::vector<db::TextColumn> columns;
    for (const db::FieldInfo& column : TableColumns(connection, tableName)) {
        const int field = static_cast<int>(columns.size());
        const QString caption =
            field < catalogue.FieldCount ? catalogue.Captions[field] : QString();
        db::TextColumn exported{column.name, ExportType(column, caption)};
        exported.allPlaces = GridColumnRuleOf(caption, column.name, catalogue).allPlaces;
        columns.push_back(exported);
    }
    return columns;
}

} // namespace

bool clsTable::LockImport() {
    QString machine;
    GetMachineName(machine);
    std::optional<QString> holder;
    // Read and take the lock in one write transaction, so that two computers asking at once
    // are served one after the other.
    const bool read = RunGuarded([&] {
        auto connection = Connect();
        db::Transaction transaction(*connection);
        const db::Recordset rows = connection->Query(QStringLiteral("SELECT MName FROM [IStatus]"));
        if (rows.IsEmpty())
            connection->Execute(
                QStringLiteral("INSERT INTO [IStatus] (ID, UID, MName) VALUES (1, 'Admin', ?)"),
                {machine});
        else if (rows.Row(0).at(0).toText() != machine)
            holder = rows.Row(0).at(0).toText();
        transaction.Commit();
    });
    if (!read)
        return false;
    if (holder) {
        korv::ShowMessage(QStringLiteral("You cannot import data: The User Admin on machine '") +
                              *holder + QStringLiteral("' is currently importing data."),
                          korv::MessageIcon::Critical);
        return false;
    }
    return true;
}

bool clsTable::UnlockImport() {
    return RunGuarded(
        [&] { Connect()->Execute(QStringLiteral("DELETE FROM [IStatus] WHERE ID > 0")); });
}

bool clsTable::ExportList(qint16 tableIndex, const QString& tableName, const QString& folder,
                          const QString& fileName, const SqlCriteria& criteria, QString& errMsg) {
    errMsg.clear();
    std::vector<db::TextColumn> columns;
    if (!RunGuarded([&] { columns = WriteExportSchema(*Connect(), tableIndex, tableName); })) {
        korv::RestorePointerAndShow(QStringLiteral("Error occured before starting to export file."),
                                    korv::MessageIcon::Critical);
        return false;
    }
    return RunCollectingError(
        [&] {
            // In key order, as the grid lists the rows.
            const db::Recordset rows =
                Connect()->Query(QStringLiteral("SELECT * FROM ") + Bracketed(tableName) +
                                     criteria.SqlWhere() + QStringLiteral(" ORDER BY 1"),
                                 criteria.Params());
            db::CsvWriter writer(folder + u'/' + fileName, std::move(columns), CurrencySymbol);
            for (int row = 0; row < rows.RecordCount(); ++row)
                writer.WriteRow(rows.Row(row));
            writer.Publish();
        },
        errMsg,
        [](const QString& error) {
            return QStringLiteral("Error exporting list - ") + error + u'.';
        });
}
