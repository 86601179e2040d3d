/*
 * Decides whether a record may be deleted. Decide finds the table's catalogue number and its
 * Guard: deletion is allowed, refused with a fixed message, or probed. A probe asks each referring
 * table for a row holding the record's key in a column named after the key field, and one match
 * refuses. CanDelete and CanDeleteBasic differ only in the edition flag, which drops the sales
 * tables from the probes for Employees and Products. Refusals show a message unless silent, and
 * any error thrown inside leaves the answer false.
 */
#include "clsTable.h"

#include "DataGuard.h"
#include "FieldValues.h"
#include "MessageService.h"
#include "NumericText.h"
#include "OwnerForm.h"
#include "Tables.h"

#include <cmath>
#include <vector>

namespace {

const QString kDependencies = QStringLiteral("You cannot delete this record: It has dependencies.");

// Allowed deletes without a look, Refused always refuses, and Probe refuses only when a referring
// table holds the key.
enum class Rule { Allowed, Refused, Probe };

struct Guard {
    Rule rule = Rule::Allowed;
    QString refusal;
    std::vector<QString> referringTables; // probed by the deleted table's key field name
};

Guard GuardOf(qint16 table, bool basicEdition) {
    switch (table) {
    case kProductCategories:
        return {Rule::Probe, kDependencies, {"Products"}};
    case kEmployees:
        return basicEdition
                   ? Guard{Rule::Probe, kDependencies, {"Purchase Orders"}}
                   : Guard{Rule::Probe, kDependencies, {"Purchase Orders", "Sales Orders"}};
    case kCompanyInfo:
        return {Rule::Refused, QStringLiteral("You cannot delete Company Info record."), {}};
    case kProducts:
        return basicEdition ? Guard{Rule::Probe, kDependencies, {"Purchase Order Details"}}
                            : Guard{Rule::Probe,
                                    kDependencies,
                                    {"Purchase Order Details", "Sales Order Details"}};
    case kPurchaseOrders:
        return {Rule::Probe, kDependencies, {"Purchase Order Details"}};
    case kShippingMethods:
        return {Rule::Probe, kDependencies, {"Sales Orders"}};
    case kSuppliers:
        return {Rule::Probe, kDependencies, {"Purchase Orders", "Products"}};
    case kCustomers:
        return {Rule::Probe, kDependencies, {"Sales Orders"}};
    case kSalesOrders:
        // Payments are probed too, so that no payment is left without its order.
        return {Rule::Probe, kDependencies, {"Sales Order Details", "Payments"}};
    case kPaymentMethods:
        return {Rule::Probe, kDependencies, {"Payments"}};
    case kStock:
        return {Rule::Refused,
                QStringLiteral("You cannot delete Stock History record - ") +
                    QStringLiteral("Use 'Reconcile Stock' for any adjustments."),
                {}};
    // Tables without a case here have no guard.
    default:
        return {Rule::Allowed, QString(), {}};
    }
}

qint16 TableNumberOf(const QString& tableName) {
    for (qint16 table = 0; table < kTableCount; ++table)
        if (Tables[table].TableName == tableName)
            return table;
    // An unknown name throws, so CanDelete returns false for it.
    throw db::Error(QStringLiteral("'%1' is not a table of the inventory").arg(tableName));
}

bool Refuse(const QString& message, bool silent) {
    // Silent callers get only the false result.
    if (!silent)
        korv::RestorePointerAndShow(message, korv::MessageIcon::Exclamation);
    return false;
}

bool Decide(const QString& tableName, const QString& keyFieldName, const QString& recordKey,
            bool silent, bool basicEdition, db::Connection& connection, const OwnerForm* owner) {
    const qint16 table = TableNumberOf(tableName);
    // With an empty key, the form's box 0 supplies it when there is an owner form.
    const QString keyText = recordKey.isEmpty() && owner ? owner->Text1(0) : recordKey;
    // The key is rounded to the nearest whole number, so text read as 12.6 probes for 13.
    const qint64 key = std::llround(korv::NumericValue(keyText));
    const Guard guard = GuardOf(table, basicEdition);
    if (guard.rule == Rule::Allowed)
        return true;
    if (guard.rule == Rule::Refused)
        return Refuse(guard.refusal, silent);
    // The walk-in customer is refused before any probe, even with no orders.
    if (table == kCustomers && key == kWalkInCustomerID)
        return Refuse(QStringLiteral("This is a Walk-in customer record. It cannot be deleted."),
                      silent);
    // The key field name is used as the column in every referring table, so it must be the table's
    // own first field; any other name throws.
    if (keyFieldName != Tables[table].FieldNames[0])
        throw db::Error(QStringLiteral("'%1' is not the key of %2").arg(keyFieldName, tableName));
    // Probes stop at the first referring table that holds the key.
    for (const QString& referring : guard.referringTables) {
        const db::Recordset found =
            connection.Query(QStringLiteral("SELECT 1 FROM %1 WHERE [%2] = ? LIMIT 1")
                                 .arg(Bracketed(referring), keyFieldName),
                             {key});
        if (!found.IsEmpty())
            return Refuse(guard.refusal, silent);
    }
    return true;
}

} // namespace

bool clsTable::CanDelete(const QString& tableName, const QString& keyFieldName,
                         const QString& recordKey, bool silent) {
    // Stays false when Decide throws, so an error counts as a refusal.
    bool allowed = false;
    RunGuarded([&] {
        allowed = Decide(tableName, keyFieldName, recordKey, silent, false, *Connect(), m_owner);
    });
    return allowed;
}

bool clsTable::CanDeleteBasic(const QString& tableName, const QString& keyFieldName,
                              const QString& recordKey, bool silent) {
    bool allowed = false;
    RunGuarded([&] {
        allowed = Decide(tableName, keyFieldName, recordKey, silent, true, *Connect(), m_owner);
    });
    return allowed;
}
