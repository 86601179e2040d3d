/*
 * Builds the shared catalogue of inventory tables that the rest of the program reads through
 * Tables. A fixed list of table and field definitions, indexed by table number, is turned by
 * InitTables into TableInfo entries, and money captions are completed with the currency symbol
 * from the user's regional settings. InitTables must run before captions are read, because
 * FillTable reads CurrencySymbol as it writes them; running it again rewrites the captions with
 * whatever symbol is then current. CatalogueFormats works from the definition list alone,
 * TableDisplayName from the filled names, and PresetTextFlags sets text flags without consulting
 * the catalogue.
 */
#include "Tables.h"

#include "DataGuard.h"
#include "DisplayFormat.h"
#include "RegionalSettings.h"
#include "SharedHelpers.h"

#include <vector>

// Slots 0 to 13 are filled by InitTables in table-number order. Slot 14 keeps its default empty
// name and a FieldCount of 0.
std::array<TableInfo, kTableSlots> Tables;
// FillTable reads this when it completes money captions. InitTables resets it to "$" and then to
// the user's setting, if there is one.
QString CurrencySymbol = QStringLiteral("$");
QString DefaultCountry = QStringLiteral("USA");

namespace {

// Only Text, Day and DayTime fields get a text flag. Key, Text and Number fields get an empty
// format from FormatOf's default case.
enum class Kind { Key, Text, Number, Money, Rate, UnitFigure, Day, DayTime, Whole, Stamp };

// One field of the catalogue. A money caption is a stem that the currency symbol and ")"
// complete; Stamp is a date column written as a number (the stock ledger's date); Rate is a
// tax rate, a money column whose record dialog box shows all its places; UnitFigure is a price
// or cost of one unit, a money column of up to four places whose boxes and list cells show all
// its places.
struct FieldDef {
    const char* name;
    const char* caption;
    Kind kind;
    bool moneyCaption = false;
};

struct TableDef {
    const char* name;
    std::vector<FieldDef> fields;
};

// Each entry's position is its TableNumber, and InitTables fills Tables[i] from entry i, so the
// entries must stay in enum order. Within a table, fields are in column order with the key first.
// TableTransfer takes field 0 as the key and copies older files' Company Info and Products by
// their first 14 and 15 fields, so any added columns must come after those. No table may have more
// than kMaxFields fields, the size of TableInfo's arrays.
const std::vector<TableDef>& Catalogue() {
    static const std::vector<TableDef> tables = {
        {"Product Categories",
         {{"CategoryID", "Category ID", Kind::Key}, {"CategoryName", "Category Name", Kind::Text}}},
        {"Employees",
         {{"EmployeeID", "Employee ID", Kind::Key},
          {"FirstName", "First Name", Kind::Text},
          {"LastName", "Last Name", Kind::Text},
          {"Title", "Title", Kind::Text},
          {"EMail", "EMail Address", Kind::Text},
          {"Extension", "Extension", Kind::Text},
          {"WorkPhone", "Work Phone", Kind::Text}}},
        {"Purchase Order Details",
         {{"POrderDetailID", "PO Detail ID", Kind::Key},
          {"TransactionDate", "Transaction Date", Kind::Day},
          {"StatusID", "Status", Kind::Number},
          {"ProductID", "Product ID", Kind::Number},
          {"PurchaseOrderID", "POrder ID", Kind::Number},
          {"TransactionDescription", "Description", Kind::Text},
          {"BackOrdered", "Backordered", Kind::Number},
          {"BackOrderID", "Backorder ID", Kind::Number},
          {"UnitsOrdered", "# Ordered", Kind::Whole},
          {"UnitsReceived", "# Received", Kind::Whole},
          {"Cost", "Initial Cost (", Kind::UnitFigure, true}}},
        {"Company Info",
         {{"CompanyID", "Company ID", Kind::Key},
          {"CompanyName", "Company Name", Kind::Text},
          {"Address", "Address", Kind::Text},
          {"City", "City/County", Kind::Text},
          {"StateOrProvince", "State/Province", Kind::Text},
          {"PostalCode", "Postal Code", Kind::Text},
          {"Country", "Country", Kind::Text},
          {"PhoneNumber", "Phone Number", Kind::Text},
          {"FaxNumber", "Fax Number", Kind::Text},
          {"POSalesTaxRate", "PO Tax Rate (%)", Kind::Rate},
          {"PONotes", "PO Notes", Kind::Text},
          {"SalesTaxRate", "Sales Tax Rate (%)", Kind::Rate},
          {"SalesMarkup", "Sales Markup (%)", Kind::Money},
          {"SOPaymentTerms", "Sales Payment Terms", Kind::Text},
          {"AccountNumber", "Account #", Kind::Text},
          {"Email", "EMail Address", Kind::Text},
          {"URL", "Website", Kind::Text}}},
        {"Products",
         {{"ProductID", "Product ID", Kind::Key},
          {"ProductName", "Product Name", Kind::Text},
          {"ProductDescription", "Description", Kind::Text},
          {"CategoryID", "Category ID", Kind::Number},
          {"SupplierID", "Supplier ID", Kind::Number},
          {"SerialNumber", "Serial Number", Kind::Text},
          {"Cost", "Cost (", Kind::UnitFigure, true},
          {"Markup", "Markup (%)", Kind::Money},
          {"UnitPrice", "Unit Price (", Kind::UnitFigure, true},
          {"QuantityPerUnit", "Quantity per Unit", Kind::Whole},
          {"UnitsInStock", "Units in Stock", Kind::Whole},
          {"UnitsOnOrder", "Units on Order", Kind::Whole},
          {"UnitsToReorder", "Units to Reorder", Kind::Whole},
          {"ReorderLevel", "Reorder Level", Kind::Whole},
          {"Discontinued", "Discontinued", Kind::Number},
          {"UserField1", "SKU", Kind::Text},
          {"UserField2", "MPN", Kind::Text}}},
        {"Purchase Orders",
         {{"PurchaseOrderID", "POrder ID", Kind::Key},
          {"PurchaseOrderNumber", "Order Number", Kind::Text},
          {"PurchaseOrderDescription", "Description", Kind::Text},
          {"SupplierID", "Supplier ID", Kind::Number},
          {"EmployeeID", "Employee ID", Kind::Number},
          {"OrderDate", "Order Date", Kind::Day},
          {"RequiredDate", "Required Date", Kind::Day},
          {"PromisedDate", "Promised Date", Kind::Day},
          {"FilledDate", "Filled Date", Kind::Day},
          {"Filled", "Filled", Kind::Number},
          {"POFreightCharge", "PO Freight Charge (", Kind::Money, true},
          {"POSalesTaxRate", "PO Tax Rate (%)", Kind::Rate},
          {"PONotes", "PO Notes", Kind::Text}}},
        {"Shipping Methods",
         {{"ShippingMethodID", "Shipping Method ID", Kind::Key},
          {"ShippingMethod", "Shipping Method", Kind::Text}}},
        {"Suppliers",
         {{"SupplierID", "Supplier ID", Kind::Key},
          {"SupplierName", "Supplier Name", Kind::Text},
          {"ContactName", "Contact Name", Kind::Text},
          {"ContactTitle", "Contact Title", Kind::Text},
          {"Address", "Address", Kind::Text},
          {"City", "City/County", Kind::Text},
          {"StateOrProvince", "State/Province", Kind::Text},
          {"PostalCode", "Postal Code", Kind::Text},
          {"Country", "Country", Kind::Text},
          {"PhoneNumber", "Phone Number", Kind::Text},
          {"FaxNumber", "Fax Number", Kind::Text},
          {"PaymentTerms", "Payment Terms", Kind::Text},
          {"EmailAddress", "Email Address", Kind::Text},
          {"Notes", "Notes", Kind::Text}}},
        {"Customers",
         {{"CustomerID", "Customer ID", Kind::Key},
          {"CompanyName", "Company Name", Kind::Text},
          {"FirstName", "First Name", Kind::Text},
          {"LastName", "Last Name", Kind::Text},
          {"BillingAddress", "Billing Address", Kind::Text},
          {"City", "City/County", Kind::Text},
          {"StateOrProvince", "State/Province", Kind::Text},
          {"PostalCode", "Postal Code", Kind::Text},
          {"Country", "Country", Kind::Text},
          {"PhoneNumber", "Phone Number", Kind::Text},
          {"FaxNumber", "Fax Number", Kind::Text},
          {"EMail", "Email Address", Kind::Text},
          {"URL", "Website", Kind::Text},
          {"Notes", "Notes", Kind::Text}}},
        {"Sales Order Details",
         {{"OrderDetailID", "Order Detail ID", Kind::Key},
          {"OrderID", "Sale Order ID", Kind::Number},
          {"ProductID", "Product ID", Kind::Number},
          {"Quantity", "Quantity", Kind::Whole},
          {"Cost", "Cost (", Kind::UnitFigure, true},
          {"Discount", "Discount (%)", Kind::Money},
          {"UnitPrice", "Unit Price (", Kind::UnitFigure, true}}},
        {"Sales Orders",
         {{"OrderID", "Sale Order ID", Kind::Key},
          {"CustomerID", "Customer ID", Kind::Number},
          {"EmployeeID", "Employee ID", Kind::Number},
          {"OrderDate", "Order Date", Kind::DayTime},
          {"PurchaseOrderNumber", "PO Number", Kind::Text},
          {"ShippingName", "Shipping Name", Kind::Text},
          {"ShippingAddress", "Shipping Address", Kind::Text},
          {"City", "City/County", Kind::Text},
          {"StateOrProvince", "State/Province", Kind::Text},
          {"PostalCode", "Postal Code", Kind::Text},
          {"Country", "Country", Kind::Text},
          {"PhoneNumber", "Phone Number", Kind::Text},
          {"ShipDate", "Shipping Date", Kind::Day},
          {"ShippingMethodID", "Shipping Method ID", Kind::Number},
          {"FreightCharge", "Freight Charge (", Kind::Money, true},
          {"SalesTaxRate", "Sales Tax Rate (%)", Kind::Rate},
          {"DueAmount", "Sales Amount (", Kind::Money, true},
          {"PaidAmount", "Paid Amount (", Kind::Money, true},
          {"SOPaymentTerms", "Sales Payment Terms", Kind::Text}}},
        {"Payments",
         {{"PaymentID", "Payment ID", Kind::Key},
          {"OrderID", "Sale Order ID", Kind::Number},
          {"PaymentMethodID", "Payment Method ID", Kind::Number},
          {"DueAmount", "Due Amount (", Kind::Money, true},
          {"PaidAmount", "Paid Amount (", Kind::Money, true},
          {"PaymentDate", "Payment Date", Kind::Day},
          {"CreditCardNumber", "CreditCard Number", Kind::Text},
          {"CardholdersName", "Cardholder's Name", Kind::Text},
          {"CreditCardExpDate", "CreditCard Exp Date", Kind::Day},
          {"CCAuthorizationNum", "CC Authorization #", Kind::Text}}},
        {"Payment Methods",
         {{"PaymentMethodID", "Payment Method ID", Kind::Key},
          {"PaymentMethod", "Payment Method", Kind::Text}}},
        {"Stock",
         {{"StockID", "Stock ID", Kind::Key},
          {"SourceTypeID", "Source Type", Kind::Number},
          {"ProductID", "Product ID", Kind::Whole},
          {"SupplierID", "Supplier ID", Kind::Whole},
          {"OrderID", "Order ID", Kind::Whole},
          {"OrderDetailID", "Order Detail ID", Kind::Whole},
          {"StockDate", "Stock Date", Kind::Stamp},
          {"Cost", "Cost (", Kind::UnitFigure, true},
          {"Units", "# Units +/-", Kind::Whole}}},
    };
    return tables;
}

// Day and DayTime dates count as text. A Stamp date, stored as a number, does not.
bool IsTextKind(Kind kind) {
    return kind == Kind::Text || kind == Kind::Day || kind == Kind::DayTime;
}

QString FormatOf(Kind kind) {
    switch (kind) {
    case Kind::Money:
    case Kind::Rate:
    case Kind::UnitFigure:
        return korv::kFormatMoney;
    case Kind::Whole:
        return korv::kFormatWhole;
    case Kind::Day:
    case Kind::Stamp:
        return korv::kFormatDay;
    case Kind::DayTime:
        return korv::kFormatDayTime;
    default:
        return QString();
    }
}

// Only the first FieldCount slots are written. Later slots keep whatever they held before, such as
// the flags set by PresetTextFlags.
void FillTable(TableInfo& info, const TableDef& def) {
    info.FieldCount = static_cast<qint16>(def.fields.size());
    info.TableName = QString::fromUtf8(def.name);
    for (int i = 0; i < info.FieldCount; ++i) {
        const FieldDef& field = def.fields[i];
        info.FieldNames[i] = QString::fromUtf8(field.name);
        info.Captions[i] = QString::fromUtf8(field.caption);
        // For example, the stem "Cost (" with the symbol "$" becomes "Cost ($)". A caption such as
        // "PO Tax Rate (%)" is not a money caption and stays as written.
        if (field.moneyCaption)
            info.Captions[i] += CurrencySymbol + u')';
        info.IsText[i] = IsTextKind(field.kind);
        info.Formats[i] = FormatOf(field.kind);
        // IsRate and IsUnitFigure follow from the kind alone. Both kinds also get the money format
        // from FormatOf above.
        info.IsRate[i] = field.kind == Kind::Rate;
        info.IsUnitFigure[i] = field.kind == Kind::UnitFigure;
    }
}

} // namespace

// Marks fields 1 to 18 of each of tables 0 to 13 as text, and fields 0 and 19 as not text,
// whatever the catalogue says. If InitTables runs afterwards, FillTable overwrites the flags of
// each table's catalogued fields.
void PresetTextFlags() {
    for (int table = 0; table < kTableCount; ++table) {
        Tables[table].IsText.fill(false);
        for (int field = 1; field <= 18; ++field)
            Tables[table].IsText[field] = true;
    }
}

// Both outputs are reset to "$" and "USA" first. A setting the user lacks therefore gives the
// default rather than the caller's previous value.
void ReadRegionalSettings(QString& currency, QString& country) {
    currency = QStringLiteral("$");
    country = QStringLiteral("USA");
    const korv::RegionalSettings settings = korv::ReadUserRegionalSettings();
    if (settings.country)
        country = *settings.country;
    if (settings.currencySymbol)
        currency = *settings.currencySymbol;
    // A longer symbol keeps only its first two characters. A three-character symbol "abc" becomes
    // "ab", and a cost caption then reads "Cost (ab)".
    if (currency.size() > 2)
        currency.truncate(2);
}

void InitTables() {
    RunGuarded([] {
        // The currency is read before any table is filled, because FillTable appends it to the
        // money captions.
        CurrencySymbol = QStringLiteral("$");
        ReadRegionalSettings(CurrencySymbol, DefaultCountry);
        const auto& catalogue = Catalogue();
        // Only slots 0 to 13 are filled; slot 14 is left as it was.
        for (int table = 0; table < kTableCount; ++table)
            FillTable(Tables[table], catalogue[table]);
    });
}

// Reads the definition list directly rather than Tables, so it does not depend on InitTables
// having run. A number outside 0 to 13 gives an empty list.
QStringList CatalogueFormats(qint16 tableNumber) {
    QStringList formats;
    if (tableNumber < 0 || tableNumber >= kTableCount)
        return formats;
    for (const FieldDef& field : Catalogue()[tableNumber].fields)
        formats << (field.kind == Kind::UnitFigure ? korv::kFormatRate : FormatOf(field.kind));
    return formats;
}

// Three tables have their own names. Any other table drops the last character of its name, so
// "Sales Orders" gives "Sales Order". The three special tables would not shorten correctly that
// way: "Stock" would give "Stoc".
QString TableDisplayName(qint16 tableNumber) {
    switch (tableNumber) {
    case kProductCategories:
        return QStringLiteral("Product Category");
    case kCompanyInfo:
        return QStringLiteral("Company Info");
    case kStock:
        return QStringLiteral("Stock History");
    default:
        // Slot 14 passes this check, but its name is empty. QString::left with a negative count
        // returns the whole string, so the result is empty. The same holds for any slot read
        // before InitTables has run.
        if (tableNumber < 0 || tableNumber >= kTableSlots)
            return QString();
        const QString& name = Tables[tableNumber].TableName;
        return name.left(name.size() - 1);
    }
}
