/*
 * Turns column values into the text that reports print, looks up single names and flags by id, and
 * builds the date and grand-total parameters that the reports bind. Reads and lookups run inside
 * RunGuarded, so a failing query leaves empty text, false or "0" rather than letting the exception
 * reach the caller. DateRangeParams instead throws on a bad date, for its callers to guard. Every
 * name lookup goes through LookupRow, which skips the query for a zero id and hands back the row
 * positioned on its first record.
 */
#include "clsKorvRpts.h"

#include "BusyPointer.h"
#include "DataGuard.h"
#include "DateText.h"
#include "FieldValues.h"
#include "Money.h"
#include "NumericText.h"
#include "OrderMoney.h"
#include "SharedHelpers.h"
#include "SpoolFile.h"

namespace {

// A column as a report prints it: a Null number reads "0", a Null Yes/No "No", any other Null
// ""; a Yes/No reads "Yes" or "No"; the rest as the value's own text up to its first line
// break, so that the columns after it on the row still print.
QString FieldText(const db::FieldInfo& info, const db::Value& value) {
    // Only these three types read "0" when Null; any other type reads as empty text.
    const bool isNumber = info.type == db::AdoType::Integer || info.type == db::AdoType::Double ||
                          info.type == db::AdoType::Currency;
    if (info.type == db::AdoType::Boolean)
        return !value.isNull() && value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    if (value.isNull())
        return isNumber ? QStringLiteral("0") : QString();
    QString text = value.toText();
    // For example, "12 Main St\nSuite 4" prints as "12 Main St".
    const qsizetype firstLineLength = preview::FirstLine(text).size();
    if (firstLineLength < text.size())
        text.truncate(firstLineLength);
    return text;
}

// Shared by the GetFieldText overloads; the text stays empty when anything in the guarded read
// throws.
template <class Rows, class Name> QString ReadField(const Rows& rows, const Name& column) {
    QString text;
    RunGuarded([&] {
        const int index = rows.FieldIndex(column);
        const db::Value& value = index < 0 ? rows.Field(QString(column)) : rows.Field(index);
        text = FieldText(rows.Info(index), value);
    });
    return text;
}

const QString kShippingMethodSql = QStringLiteral(
    "SELECT sm.ShippingMethod FROM [Shipping Methods] sm WHERE sm.ShippingMethodID = ?");
const QString kCategoryNameSql =
    QStringLiteral("SELECT pc.CategoryName FROM [Product Categories] pc WHERE pc.CategoryID = ?");
const QString kSupplierNameSql =
    QStringLiteral("SELECT s.SupplierName FROM [Suppliers] s WHERE s.SupplierID = ?");
const QString kEmployeeNameSql =
    QStringLiteral("SELECT e.FirstName, e.LastName FROM [Employees] e WHERE e.EmployeeID = ?");
const QString kCustomerNameSql =
    QStringLiteral("SELECT c.FirstName, c.LastName FROM [Customers] c WHERE c.CustomerID = ?");
const QString kShippingAddressSql =
    QStringLiteral("SELECT so.ShippingAddress FROM [Sales Orders] so WHERE so.OrderID = ?");
// Only the lines' unit price times quantity count, each to the cent as its order is charged:
// no freight, tax or discount. Summed in whole ten-thousandths, which cannot drift as a sum of
// binary fractions does.
const QString kGrandTotalSql =
    QStringLiteral("SELECT sum(%1) AS [GrandTotal] FROM [Sales Order Details] sod, [Sales Orders] "
                   "so WHERE so.OrderID = sod.OrderID AND so.OrderDate >= ? AND so.OrderDate < ?")
        .arg(korv::LineAmountUnitsSql(QStringLiteral("sod.Quantity"),
                                      QStringLiteral("sod.UnitPrice")));
// The customer placeholder comes last, after the two dates, which is where GetSalesGrandTotal
// appends the id.
const QString kCustomerGrandTotalSql = kGrandTotalSql + QStringLiteral(" AND so.CustomerID = ?");

} // namespace

// Returns the first day and the day after the last, for queries of the form date >= ? AND date <
// ?, so the whole last day is included and the same day given twice covers exactly one day. The
// error names from when from fails, and to otherwise.
db::Params DateRangeParams(const QString& from, const QString& to) {
    const auto first = korv::ParseDateText(from);
    const auto last = korv::ParseDateText(to);
    if (!first || !last)
        throw db::Error(QStringLiteral("'%1' is not a date").arg(first ? to : from));
    return {db::Value(first->date()), db::Value(last->date().addDays(1))};
}

QString clsKorvRpts::GetFieldText(const db::RowReader& rows, const QString& column) {
    return ReadField(rows, column);
}

QString clsKorvRpts::GetFieldText(const db::RowReader& rows, QLatin1String column) {
    return ReadField(rows, column);
}

QString clsKorvRpts::GetFieldText(const db::Recordset& rows, const QString& column) {
    return ReadField(rows, column);
}

// An id whose numeric value is 0 gives no row without querying; an empty result restores the
// default pointer and gives no row; otherwise the rows come back positioned on the first one.
std::optional<db::Recordset> clsKorvRpts::LookupRow(const QString& sql, const QString& id) {
    if (korv::NumericValue(id) == 0)
        return std::nullopt;
    db::Recordset rows = Inventory().Query(sql, {IdValue(id)});
    if (rows.IsEmpty()) {
        korv::RestoreDefaultPointer();
        return std::nullopt;
    }
    rows.MoveFirst();
    return rows;
}

namespace {

// Runs a lookup under RunGuarded; the name stays empty if the lookup throws.
template <class Lookup> QString GuardedName(Lookup&& lookup) {
    QString name;
    RunGuarded([&] { name = lookup(); });
    return name;
}

} // namespace

// First column of the looked-up row as text, or empty for an id of 0, for no row, or for a failed
// query.
QString clsKorvRpts::LookupName(const QString& sql, const QString& id) {
    return GuardedName([&] {
        const auto row = LookupRow(sql, id);
        return row ? row->Text(0) : QString();
    });
}

QString clsKorvRpts::LookupShippingMethod(const QString& id) {
    return LookupName(kShippingMethodSql, id);
}

QString clsKorvRpts::LookupCategoryName(const QString& id) {
    return LookupName(kCategoryNameSql, id);
}

QString clsKorvRpts::LookupSupplierName(const QString& id) {
    return LookupName(kSupplierNameSql, id);
}

// First and last names joined by one space; each part goes through GetFieldText, so a Null part
// reads as empty.
QString clsKorvRpts::LookupEmployeeName(const QString& id) {
    return GuardedName([&] {
        const auto row = LookupRow(kEmployeeNameSql, id);
        return row ? GetFieldText(*row, QStringLiteral("FirstName")) + u' ' +
                         GetFieldText(*row, QStringLiteral("LastName"))
                   : QString();
    });
}

QString clsKorvRpts::LookupCustomerName(const QString& id) {
    return GuardedName([&] {
        const auto row = LookupRow(kCustomerNameSql, id);
        return row ? GetFieldText(*row, QStringLiteral("FirstName")) + u' ' +
                         GetFieldText(*row, QStringLiteral("LastName"))
                   : QString();
    });
}

// True only when the order's row exists and its address has non-blank text; a failed query leaves
// it false.
bool clsKorvRpts::HasShippingAddress(const QString& orderID) {
    bool has = false;
    RunGuarded([&] {
        db::Recordset rows = Inventory().Query(kShippingAddressSql, {IdValue(orderID)});
        if (rows.IsEmpty())
            return;
        rows.MoveFirst();
        has = !GetFieldText(rows, QStringLiteral("ShippingAddress")).trimmed().isEmpty();
    });
    return has;
}

// A blank name gives false without a query; a failed query also gives false and sets m_readFailed,
// which this method sets but never clears.
bool clsKorvRpts::TableIsEmpty(const QString& tableName) {
    const QString name = tableName.trimmed();
    if (name.isEmpty())
        return false;
    bool empty = false;
    m_readFailed |= !RunGuarded([&] {
        // The name is a table of the inventory's own, never a text from outside; a name that
        // could close its brackets is refused by the statement failing.
        if (name.contains(u']'))
            throw db::Error(QStringLiteral("'%1' is no table of the inventory").arg(name));
        // LIMIT 1 reads at most one row, which is enough to tell an empty table from one with
        // rows.
        const db::Recordset rows =
            Inventory().Query(QStringLiteral("SELECT 1 FROM [%1] LIMIT 1").arg(name));
        empty = rows.IsEmpty();
        if (empty)
            korv::RestoreDefaultPointer();
    });
    return empty;
}

QString clsKorvRpts::GetSalesGrandTotal(const QString& customerID, const QString& from,
                                        const QString& to) {
    // Stays "0" when no line lies in the range, or when a date or the query fails. An empty
    // customerID sums all customers.
    QString total = QStringLiteral("0");
    RunGuarded([&] {
        db::Params params = DateRangeParams(from, to);
        if (!customerID.isEmpty())
            params.push_back(IdValue(customerID));
        // Null when no line lies in the range.
        const auto sum = MoneySum(
            Inventory(), customerID.isEmpty() ? kGrandTotalSql : kCustomerGrandTotalSql, params,
            QStringLiteral("The grand total would be beyond the largest amount of money"));
        if (sum)
            total = sum->PlainText();
    });
    return total;
}
