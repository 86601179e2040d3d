/*
 * Draws the information blocks that head a report's first page: the date range, a customer, an
 * order's billing and shipping addresses, a product, the company, and the company beside a
 * supplier. Each block reads its records through Inventory(), the report's one copy of the file,
 * inside RunGuarded. It writes rows through AddRows or AddLine, which move the caller's page and
 * line counters, and most blocks end with ClosingRule. When a looked-up record is missing, Missing
 * shows a message and the block, or whatever of it is still unprinted, is left out while the
 * report goes on.
 */
#include "clsKorvRpts.h"

#include "DataGuard.h"
#include "DisplayFormat.h"
#include "MessageService.h"
#include "PageModel.h"
#include "SharedHelpers.h"
#include "StartArguments.h"

using preview::PadLeft;
using preview::PadRight;

namespace {

// One customer row by its numeric id; shared by the customer block and the billing half of the
// bill/ship block.
const QString kCustomerSql = QStringLiteral(
    "SELECT c.CustomerID, c.CompanyName, c.FirstName, c.LastName, c.EMail, c.URL, c.Notes, "
    "c.BillingAddress, c.City, c.StateOrProvince, c.PostalCode, c.Country, c.PhoneNumber, "
    "c.FaxNumber FROM [Customers] c WHERE c.CustomerID = ?");
// Bound to the order's id, although the message for an empty result names the customer.
const QString kOrderShippingSql = QStringLiteral(
    "SELECT so.ShippingName, so.ShippingAddress, so.City, so.StateOrProvince, so.PostalCode, "
    "so.Country, so.PhoneNumber FROM [Sales Orders] so WHERE so.OrderID = ?");
const QString kProductSql = QStringLiteral(
    "SELECT p.ProductID, p.ProductName, p.ProductDescription, p.SerialNumber, p.CategoryID, "
    "p.SupplierID, p.QuantityPerUnit, p.UnitsInStock, p.UnitsOnOrder, p.UnitsToReorder, "
    "p.ReorderLevel, p.Discontinued, p.Cost, p.Markup, p.UnitPrice, p.UserField1, p.UserField2 "
    "FROM [Products] p WHERE p.ProductID = ?");
// Takes no parameter; with several company rows, only the lowest CompanyID is used.
const QString kCompanySql = QStringLiteral(
    "SELECT c.CompanyName, c.Address, c.City, c.StateOrProvince, c.PostalCode, c.Country, "
    "c.PhoneNumber, c.FaxNumber, c.URL, c.Email, c.AccountNumber FROM [Company Info] c "
    "ORDER BY c.CompanyID LIMIT 1");
const QString kSupplierSql = QStringLiteral(
    "SELECT sp.SupplierName, sp.Address, sp.City, sp.StateOrProvince, sp.PostalCode, "
    "sp.Country, sp.PhoneNumber FROM [Suppliers] sp WHERE sp.SupplierID = ?");

// The company's name heads its block in larger bold type.
constexpr bool kBold = true;
constexpr int kCompanyNamePoints = 10;

// Each indent is as wide as the label it stands under: "Billing Info: " and "Supplier:     " are
// 14 characters, and " Shipping Info: " is 16.
const QString kIndent14(14, u' ');
const QString kIndent16(16, u' ');

// Only shows the message; each caller then returns from its guarded lambda, so the block's rows
// and closing rule are skipped.
void Missing(const QString& text) {
    korv::ShowMessage(text, korv::MessageIcon::Exclamation);
}

} // namespace

// The line moves on before the rule is drawn, so the rule gets a row of its own below the last
// text row. The rule is a zero-height box across the page from x 1 to 20.
void clsKorvRpts::ClosingRule(int& line) {
    ++line;
    const float y = preview::RowY(line);
    m_model.DrawBox(1.0f, y, 20.0f, y, 0.2f);
}

void clsKorvRpts::AddRows(int& page, int& line,
                          std::initializer_list<std::pair<QString, QString>> rows) {
    for (const auto& [left, right] : rows)
        m_model.AddLine(page, line, left, right, kNotBold, kReportPoints);
}

// The page is not used because the range always takes a single row.
void clsKorvRpts::PrintDateRange(const QString& from, const QString& to, int& page, int& line) {
    Q_UNUSED(page);
    ++line;
    // A word that is no date prints as it came, through DateArgument.
    m_model.DrawTextLeft(1.0f, preview::RowY(line) + 0.1f,
                         QStringLiteral("Between ") + DateArgument(from) + QStringLiteral(" and ") +
                             DateArgument(to),
                         kReportPoints, kNotBold);
    ClosingRule(line);
}

void clsKorvRpts::PrintCustomerInfo(const QString& customerID, const QString& from,
                                    const QString& to, int& page, int& line) {
    // The date range prints only after the customer is found, so a missing customer leaves out the
    // range line as well.
    RunGuarded([&] {
        const db::Recordset c = Inventory().Query(kCustomerSql, {IdValue(customerID)});
        if (c.IsEmpty()) {
            Missing(QStringLiteral("No information was found for Customer #") + customerID + u'.');
            return;
        }
        const auto f = [&](const char* column) { return GetFieldText(c, QLatin1String(column)); };
        PrintDateRange(from, to, page, line);
        AddRows(
            page, line,
            {{QStringLiteral("Customer ID: ") + PadRight(ZeroToEmpty(f("CustomerID")), 9) + u' ',
              QStringLiteral("Company Name: ") + PadRight(f("CompanyName"), 25) +
                  QStringLiteral(" Contact: ") +
                  PadRight(f("FirstName") + u' ' + f("LastName"), 31)},
             {QStringLiteral("E-Mail:      ") + PadRight(f("EMail"), 49),
              QStringLiteral("Website: ") + PadRight(f("URL"), 31)},
             {QStringLiteral("Notes:       ") + PadRight(f("Notes"), 90), QString()},
             {QStringLiteral("   "), QString()}});
        // The seven billing rows print only when the billing address has text other than blanks;
        // the rule below is drawn either way.
        if (!f("BillingAddress").trimmed().isEmpty())
            AddRows(page, line,
                    {{QStringLiteral("Billing Info: ") + PadRight(f("BillingAddress"), 45), {}},
                     {kIndent14 + PadRight(f("City"), 45), {}},
                     {kIndent14 + PadRight(f("StateOrProvince"), 45), {}},
                     {kIndent14 + PadRight(f("PostalCode"), 45), {}},
                     {kIndent14 + PadRight(f("Country"), 45), {}},
                     {QStringLiteral("              Tel: ") + PadRight(f("PhoneNumber"), 45), {}},
                     {QStringLiteral("              Fax: ") + PadRight(f("FaxNumber"), 45), {}}});
        ClosingRule(line);
    });
}

void clsKorvRpts::PrintBillShipInfo(const QString& orderID, const QString& customerID, int& page,
                                    int& line) {
    RunGuarded([&] {
        const db::Recordset so = Inventory().Query(kOrderShippingSql, {IdValue(orderID)});
        if (so.IsEmpty()) {
            Missing(QStringLiteral("No Shipping Info was found for Customer #") + customerID +
                    u'.');
            return;
        }
        const auto s = [&](const char* column) { return GetFieldText(so, QLatin1String(column)); };
        // Seven empty strings, so the right column stays blank row by row when the order has no
        // shipping address.
        QStringList ship(7);
        if (!s("ShippingAddress").trimmed().isEmpty())
            ship = {QStringLiteral(" Shipping Info: ") + PadRight(s("ShippingName"), 45),
                    kIndent16 + PadRight(s("ShippingAddress"), 45),
                    kIndent16 + PadRight(s("City"), 45),
                    kIndent16 + PadRight(s("StateOrProvince"), 45),
                    kIndent16 + PadRight(s("PostalCode"), 45),
                    kIndent16 + PadRight(s("Country"), 45),
                    kIndent16 + PadRight(QStringLiteral("Tel: ") + s("PhoneNumber"), 45)};
        const db::Recordset c = Inventory().Query(kCustomerSql, {IdValue(customerID)});
        if (c.IsEmpty()) {
            Missing(QStringLiteral("No Billing Info was found for Customer #") + customerID + u'.');
            return;
        }
        const auto f = [&](const char* column) { return GetFieldText(c, QLatin1String(column)); };
        // Nothing at all prints, not even the rule, when both addresses are blank. If only the
        // billing address is blank, its rows still print with empty fields beside the shipping
        // ones.
        if (f("BillingAddress").trimmed().isEmpty() && ship[0].isEmpty())
            return;
        // The billing column is 35 wide here, against 45 in the customer block, to leave room for
        // the shipping column on its right. The seventh row pads the left side so that the
        // shipping telephone lines up.
        AddRows(page, line,
                {{QStringLiteral("Billing Info: ") + PadRight(f("BillingAddress"), 35), ship[0]},
                 {kIndent14 + PadRight(f("City"), 35), ship[1]},
                 {kIndent14 + PadRight(f("StateOrProvince"), 35), ship[2]},
                 {kIndent14 + PadRight(f("PostalCode"), 35), ship[3]},
                 {kIndent14 + PadRight(f("Country"), 35), ship[4]},
                 {kIndent14 + PadRight(QStringLiteral("Tel: ") + f("PhoneNumber"), 35), ship[5]},
                 {kIndent14 + QString(35, u' '), ship[6]}});
        ClosingRule(line);
    });
}

void clsKorvRpts::PrintProductInfo(const QString& productID, int& page, int& line) {
    RunGuarded([&] {
        const db::Recordset p = Inventory().Query(kProductSql, {IdValue(productID)});
        if (p.IsEmpty()) {
            Missing(QStringLiteral("No information was found for Product #") + productID + u'.');
            return;
        }
        const auto f = [&](const char* column) { return GetFieldText(p, QLatin1String(column)); };
        // Padded to 40 so that the right-hand text starts at the same place on both layouts.
        const QString idText =
            PadRight(QStringLiteral("Product ID:        ") + ZeroToEmpty(f("ProductID")), 40);
        // In SKU mode the SKU and MPN sit beside the id and the name takes a row of its own.
        // Otherwise the name sits beside the id.
        if (SkuMode)
            AddRows(
                page, line,
                {{idText, PadRight(QStringLiteral(" SKU: ") + f("UserField1"), 30) +
                              PadRight(QStringLiteral(" MPN: ") + f("UserField2"), 30)},
                 {PadRight(QStringLiteral("Product Name:      ") + f("ProductName"), 100), {}}});
        else
            AddRows(page, line,
                    {{idText, PadRight(QStringLiteral(" Product Name: ") + f("ProductName"), 60)}});
        const auto row = [](const QString& text) {
            return std::pair<QString, QString>{PadRight(text, 100), {}};
        };
        // Read once and used both for the printed id and for the name look-up.
        const QString supplierID = f("SupplierID");
        AddRows(
            page, line,
            {row(QStringLiteral("Description:       ") + f("ProductDescription")),
             row(QStringLiteral("Serial Number:     ") + f("SerialNumber")),
             row(QStringLiteral("Product Category:  ") + LookupCategoryName(f("CategoryID"))),
             {PadRight(QStringLiteral("Supplier ID:       ") + ZeroToEmpty(supplierID), 40),
              PadRight(QStringLiteral(" Supplier Name: ") + LookupSupplierName(supplierID), 60)}});
        // One rule divides the descriptive rows from the stock and price rows, and another closes
        // the block.
        ClosingRule(line);
        AddRows(page, line,
                {row(QStringLiteral("Quantity per Unit: ") + f("QuantityPerUnit")),
                 row(QStringLiteral("Units in Stock:    ") + f("UnitsInStock")),
                 row(QStringLiteral("Units on Order:    ") + f("UnitsOnOrder")),
                 row(QStringLiteral("Units to Reorder:  ") + f("UnitsToReorder")),
                 row(QStringLiteral("Reorder Level:     ") + f("ReorderLevel")),
                 row(QStringLiteral("Discontinued:      ") + f("Discontinued")),
                 {QStringLiteral("   "), {}},
                 row(QStringLiteral("Cost              ") + UnitFigure(p, QStringLiteral("Cost"))),
                 row(QStringLiteral("Markup (%)        ") +
                     korv::FormatText(f("Markup"), korv::kFormatMoney)),
                 row(QStringLiteral("Unit Price        ") +
                     UnitFigure(p, QStringLiteral("UnitPrice")))});
        ClosingRule(line);
    });
}

namespace {

// Rows 7 and 8 of a company block: the website and e-mail address, shown only for inventories
// of the current version, and only when there is one.
QString CompanyContact(bool skuMode, const char* label, const QString& value) {
    if (!skuMode || value.trimmed().isEmpty())
        return QString();
    // Both labels are nine characters, so a value that fits its 36 characters already makes the
    // text 45 wide.
    return PadLeft(QLatin1String(label) + PadLeft(value, 36), 45);
}

} // namespace

// Used by both company blocks. The caller supplies the text beside the name: the account number,
// or nothing.
void clsKorvRpts::PrintCompanyRows(const db::Recordset& c, const QString& rightOfName, int& page,
                                   int& line) {
    const auto f = [&](const char* column) { return GetFieldText(c, QLatin1String(column)); };
    // Only the company name is bold and at 10 points; every other row is regular 8-point text.
    m_model.AddLine(page, line, PadRight(f("CompanyName"), 45), rightOfName, kBold,
                    kCompanyNamePoints);
    AddRows(page, line,
            {{PadRight(f("Address"), 45), {}},
             {PadRight(f("City"), 45), {}},
             {PadRight(f("StateOrProvince"), 45), {}},
             {PadRight(f("PostalCode"), 45), {}},
             {PadRight(f("Country"), 45), {}},
             {QStringLiteral("Tel: ") + PadRight(f("PhoneNumber"), 45),
              CompanyContact(SkuMode, "Website: ", f("URL"))},
             {QStringLiteral("Fax: ") + PadRight(f("FaxNumber"), 45),
              CompanyContact(SkuMode, "E-mail:  ", f("Email"))}});
    ClosingRule(line);
}

void clsKorvRpts::PrintCompanyHeader(int& page, int& line) {
    RunGuarded([&] {
        const db::Recordset c = Inventory().Query(kCompanySql);
        if (c.IsEmpty()) {
            Missing(QStringLiteral("No information was found for the Company."));
            return;
        }
        PrintCompanyRows(c, QString(), page, line);
    });
}

void clsKorvRpts::PrintCompanySupplierInfo(const QString& supplierID, int& page, int& line) {
    RunGuarded([&] {
        const db::Recordset c = Inventory().Query(kCompanySql);
        if (c.IsEmpty()) {
            Missing(QStringLiteral("No Company Info was found."));
            return;
        }
        const auto f = [&](const char* column) { return GetFieldText(c, QLatin1String(column)); };
        const QString account = f("AccountNumber");
        // The account number shows only in SKU mode and only when it has text other than blanks.
        PrintCompanyRows(c,
                         SkuMode && !account.trimmed().isEmpty()
                             ? PadLeft(QStringLiteral("Account Number: ") + account, 45)
                             : QString(),
                         page, line);
        // The ship-to column is the company's own address, built before the supplier is read.
        const QStringList shipTo = {
            QStringLiteral(" Shipping Info: ") + PadRight(f("CompanyName"), 45),
            kIndent16 + PadRight(f("Address"), 45),
            kIndent16 + PadRight(f("City"), 45),
            kIndent16 + PadRight(f("StateOrProvince"), 45),
            kIndent16 + PadRight(f("PostalCode"), 45),
            kIndent16 + PadRight(f("Country"), 45),
            kIndent16 + PadRight(QStringLiteral("Tel: ") + f("PhoneNumber"), 45)};
        // The supplier is read after the company rows are already drawn. A missing supplier
        // therefore leaves those rows standing, without the supplier block or a second rule.
        const db::Recordset sp = Inventory().Query(kSupplierSql, {IdValue(supplierID)});
        if (sp.IsEmpty()) {
            Missing(QStringLiteral("No information was found for Supplier #") + supplierID + u'.');
            return;
        }
        const auto s = [&](const char* column) { return GetFieldText(sp, QLatin1String(column)); };
        AddRows(
            page, line,
            {{QStringLiteral("Supplier:     ") + PadRight(s("SupplierName"), 35), shipTo[0]},
             {kIndent14 + PadRight(s("Address"), 35), shipTo[1]},
             {kIndent14 + PadRight(s("City"), 35), shipTo[2]},
             {kIndent14 + PadRight(s("StateOrProvince"), 35), shipTo[3]},
             {kIndent14 + PadRight(s("PostalCode"), 35), shipTo[4]},
             {kIndent14 + PadRight(s("Country"), 35), shipTo[5]},
             {kIndent14 + PadRight(QStringLiteral("Tel: ") + s("PhoneNumber"), 35), shipTo[6]}});
        ClosingRule(line);
    });
}
