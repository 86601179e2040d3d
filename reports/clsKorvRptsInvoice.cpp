/*
 * Prints a sales invoice for one order. RptInvoice fills a Builder and hands it to RunFrame. The
 * header blocks print the company header and PrintInvoiceHeader, which runs the invoice query
 * again and reads only its first row. printRow prints each sale line once and adds its total.
 * close turns that sum, together with the freight, tax rate and paid amount taken from the first
 * row, into the invoice totals through ChargeOf.
 */
#include "clsKorvRpts.h"

#include "DateText.h"
#include "NumericText.h"
#include "PageModel.h"
#include "ReportFigures.h"
#include "SharedHelpers.h"

using namespace Qt::Literals::StringLiterals;
using preview::PadFigure;
using preview::PadLeft;
using preview::PadRight;

namespace {

// One row per sale line of the order with its customer and product; the line's own unit
// price is the one read, as the order's freight, tax and payment were set against it. A line
// whose product is gone keeps its row with blank product columns.
const QString kInvoiceSql = QStringLiteral(
    "SELECT c.CustomerID, c.FirstName, c.LastName, so.OrderID, so.OrderDate, "
    "so.PurchaseOrderNumber, so.ShippingMethodID, so.ShipDate, so.SOPaymentTerms, "
    "so.FreightCharge, so.SalesTaxRate, so.PaidAmount, sod.OrderDetailID, sod.ProductID, "
    "sod.Quantity, sod.UnitPrice, p.ProductName, p.UserField1 "
    "FROM [Sales Orders] so INNER JOIN [Customers] c ON c.CustomerID = so.CustomerID "
    "INNER JOIN [Sales Order Details] sod ON sod.OrderID = so.OrderID "
    "LEFT JOIN [Products] p ON p.ProductID = sod.ProductID "
    "WHERE so.OrderID = ? ORDER BY sod.ProductID, sod.OrderDetailID");

} // namespace

// An order with no rows prints no header at all. Without a shipping address the ship fields become
// 42 + 23 = 65 blanks, the width of the filled case (15 + 27 and 13 + 10), so the row keeps its
// layout.
void clsKorvRpts::PrintInvoiceHeader(const QString& orderID, int& page, int& row) {
    db::RowReader rows = Inventory().Read(kInvoiceSql, {IdValue(orderID)});
    if (rows.IsEOF())
        return;
    const auto f = [&](const char* column) { return GetFieldText(rows, QLatin1String(column)); };
    const QString orderText = f("OrderID");
    const QString shipping = HasShippingAddress(orderID)
                                 ? QStringLiteral("Ship via:      ") +
                                       PadRight(LookupShippingMethod(f("ShippingMethodID")), 27) +
                                       QStringLiteral("Ship Date:   ") +
                                       PadRight(DayText(rows.Field(QStringLiteral("ShipDate"))), 10)
                                 : PadRight(QString(), 42) + PadRight(QString(), 23);
    AddRows(
        page, row,
        {{QStringLiteral("Invoice Date: ") + PadRight(korv::FormatDay(korv::Now().date()), 11),
          QStringLiteral("Customer Name: ") + PadRight(f("FirstName") + u' ' + f("LastName"), 37) +
              QStringLiteral("Customer ID: ") + PadRight(f("CustomerID"), 10)},
         {QStringLiteral("Order ID:     ") + PadRight(orderText, 11),
          QStringLiteral("PO Number: ") + PadRight(f("PurchaseOrderNumber"), 63) + u' '},
         {QStringLiteral("Order Date:   ") +
              PadRight(DayTimeText(rows.Field(QStringLiteral("OrderDate"))), 21),
          shipping}});
    ClosingRule(row);
    AddRows(
        page, row,
        {{QStringLiteral("Terms:        ") + PadRight(f("SOPaymentTerms"), 86) + u' ', QString()}});
    ClosingRule(row);
    // The customer ID is copied out before the reader is closed, because PrintBillShipInfo needs
    // it afterwards.
    const QString customerID = f("CustomerID");
    rows.Close();
    PrintBillShipInfo(orderID, customerID, page, row);
}

void clsKorvRpts::RptInvoice(const QString& orderID) {
    m_model.ColumnHeadLeft = ProductColumnHeading();
    m_model.ColumnHeadRight =
        PadRight(QStringLiteral(" Product Name"), 47) + PadLeft(QStringLiteral(" Quantity"), 9) +
        PadLeft(QStringLiteral("Unit Price"), 14) + PadLeft(QStringLiteral("Line Total"), 19);
    // State shared by the printRow and close lambdas below, which capture it by reference.
    bool first = true;
    korv::Money freight, taxRate, paid;
    PrintedTotal subTotal;
    qint32 detail = -1;
    Builder builder;
    builder.sql = kInvoiceSql;
    builder.params = {IdValue(orderID)};
    builder.blocks = [&](int& page, int& row) {
        PrintCompanyHeader(page, row);
        PrintInvoiceHeader(orderID, page, row);
    };
    builder.printRow = [&](const db::RowReader& rows, int& page, int& row) {
        const auto f = [&](const QString& column) { return GetFieldText(rows, column); };
        // Freight, tax rate and paid amount belong to the order, not the line, so they are read
        // once from the first row.
        if (first) {
            freight = AmountOf(rows.Field(u"FreightCharge"_s));
            taxRate = AmountOf(rows.Field(u"SalesTaxRate"_s));
            paid = AmountOf(rows.Field(u"PaidAmount"_s));
            first = false;
        }
        const qint32 lineKey = GroupKey(rows.Field(u"OrderDetailID"_s));
        if (lineKey == detail)
            return;
        // The same total is printed and added to the subtotal, so the invoice sum matches the
        // printed lines.
        const korv::Money lineTotal = ChargedLine(rows, u"Quantity"_s, u"UnitPrice"_s);
        m_model.AddLine(page, row, WideProductColumn(rows),
                        PadRight(u' ' + f(u"ProductName"_s), 47) + PadFigure(f(u"Quantity"_s), 9) +
                            PadFigure(UnitFigure(rows, u"UnitPrice"_s), 14) +
                            PadFigure(m_model.FormatMoney(lineTotal), 19),
                        kNotBold, kReportPoints);
        subTotal.Add(lineTotal);
        detail = lineKey;
    };
    builder.close = [&](int page, int&) {
        // Totals are worked out once, after all lines. The rate column prints the rate as read,
        // while the other figures come from the computed charge.
        const korv::OrderCharge charge = ChargeOf(subTotal.Sum(), freight, taxRate, paid);
        m_model.EndPageInvoiceTotals(charge.subTotal.PlainText(), charge.freight.PlainText(),
                                     taxRate.PlainText(), charge.tax.PlainText(),
                                     charge.total.PlainText(), charge.paid.PlainText(),
                                     charge.balance.PlainText(), page);
    };
    RunFrame(&clsKorvRpts::RptInvoice, orderID, builder);
}
