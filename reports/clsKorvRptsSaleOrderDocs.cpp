/*
 * Prints two documents for a single sale order: its line-item invoice and its list of payments.
 * OrderDocument builds the shared Builder. The order ID is the query's only parameter, and the
 * blocks step reads the order head through OrderHead, lets the report print its own head rows from
 * it, then draws a rule and the bill and ship information. Each report's head-rows callback also
 * copies the amounts its close step needs into locals, which printRow and close capture by
 * reference. As a result, the foot figures come from the order head, while the listed rows come
 * from the report's own query.
 */
#include "clsKorvRpts.h"

#include "DataGuard.h"
#include "DisplayFormat.h"
#include "NumericText.h"
#include "PageModel.h"
#include "ReportFigures.h"
#include "SharedHelpers.h"

using namespace Qt::Literals::StringLiterals;
using preview::PadFigure;
using preview::PadLeft;
using preview::PadRight;

namespace {

// The sale line's own Cost and UnitPrice, not the product's current ones: the order's stored
// amounts rest on them. A line whose product is gone keeps its row with blank product columns.
const QString kOrderDetailSql = QStringLiteral(
    "SELECT sod.OrderDetailID, sod.ProductID, sod.Quantity, sod.Cost, sod.Discount, "
    "sod.UnitPrice, p.ProductName, p.UserField1 "
    "FROM [Sales Orders] so INNER JOIN [Customers] c ON c.CustomerID = so.CustomerID "
    "INNER JOIN [Sales Order Details] sod ON sod.OrderID = so.OrderID "
    "LEFT JOIN [Products] p ON p.ProductID = sod.ProductID "
    "WHERE so.OrderID = ? ORDER BY sod.ProductID, sod.OrderDetailID");
// Customers is LEFT JOINed here, so the head is still found, with blank names, when the customer
// row is gone; kOrderDetailSql INNER JOINs it instead.
const QString kOrderHeadSql = QStringLiteral(
    "SELECT so.OrderID, so.CustomerID, so.EmployeeID, so.OrderDate, so.PurchaseOrderNumber, "
    "so.ShipDate, so.ShippingMethodID, so.FreightCharge, so.SalesTaxRate, so.PaidAmount, "
    "so.DueAmount, c.FirstName, c.LastName FROM [Sales Orders] so "
    "LEFT JOIN [Customers] c ON c.CustomerID = so.CustomerID WHERE so.OrderID = ?");
// One row per payment: a payment whose method is 0, empty or gone shows a blank method.
const QString kPaymentsSql = QStringLiteral(
    "SELECT pmt.PaymentID, pmt.PaymentMethodID, pmt.PaymentDate, pmt.CCAuthorizationNum, "
    "pmt.PaidAmount, pm.PaymentMethod FROM [Payments] pmt "
    "LEFT JOIN [Payment Methods] pm ON pm.PaymentMethodID = pmt.PaymentMethodID "
    "WHERE pmt.OrderID = ? ORDER BY pmt.PaymentDate, pmt.PaymentID");

} // namespace

// Stored order dates are shown with both day and time.
QString clsKorvRpts::OrderDateText(const QString& storedDate) {
    return korv::FormatText(storedDate, korv::kFormatDayTime);
}

// Both texts are 11 characters, matching the 11-wide ProductColumn each row uses.
QString clsKorvRpts::SkuOrProductHeading() const {
    return PadLeft(SkuMode ? QStringLiteral("        SKU") : QStringLiteral(" Product ID"), 11);
}

// Returns the head positioned on its first row. It returns nothing when the order has no row or
// the guarded query does not complete, and callers then print no head.
std::optional<db::Recordset> clsKorvRpts::OrderHead(const QString& orderID) {
    std::optional<db::Recordset> head;
    RunGuarded([&] {
        db::Recordset rows = Inventory().Query(kOrderHeadSql, {IdValue(orderID)});
        if (rows.IsEmpty())
            return;
        // Moved to the first row so that GetFieldText reads the head's fields.
        rows.MoveFirst();
        head = std::move(rows);
    });
    return head;
}

// orderID and headRows are captured by value, so the blocks step does not depend on the arguments
// after this returns.
clsKorvRpts::Builder clsKorvRpts::OrderDocument(const QString& sql, const QString& orderID,
                                                const OrderHeadRows& headRows) {
    Builder builder;
    builder.sql = sql;
    builder.params = {IdValue(orderID)};
    builder.blocks = [this, orderID, headRows](int& page, int& line) {
        // The head is queried when the blocks step runs. Without a head, none of the head rows,
        // the rule or the bill and ship lines print.
        const auto head = OrderHead(orderID);
        if (!head)
            return;
        const FieldOf f = [&](const char* column) {
            return GetFieldText(*head, QLatin1String(column));
        };
        // The report's own rows come first, then the rule under them, then the bill and ship
        // details for the head's CustomerID.
        headRows(f, page, line);
        ClosingRule(line);
        PrintBillShipInfo(orderID, f("CustomerID"), page, line);
    };
    return builder;
}

// Prints the invoice for one order: its line items, then subtotal, freight, tax, total, paid and
// balance at the foot. lastDetail, subTotal and the amounts are locals shared by reference with
// the lambdas below.
void clsKorvRpts::RptSaleOrderDetail(const QString& orderID) {
    PrintedTotal subTotal;
    QString freight, rate, paid, lastDetail;
    Builder builder =
        OrderDocument(kOrderDetailSql, orderID, [&](const FieldOf& f, int& page, int& line) {
            AddRows(
                page, line,
                {{QStringLiteral("Order ID:     ") + PadRight(ZeroToEmpty(f("OrderID")), 19) + u' ',
                  QStringLiteral("PO Number:  ") + PadRight(f("PurchaseOrderNumber"), 13) + u' ' +
                      QStringLiteral("Employee:      ") +
                      PadRight(LookupEmployeeName(f("EmployeeID")), 26) + u' '},
                 {QStringLiteral("Customer ID:  ") + PadRight(ZeroToEmpty(f("CustomerID")), 11) +
                      u' ',
                  QStringLiteral("Order Date: ") + PadRight(OrderDateText(f("OrderDate")), 21) +
                      u' ' + QStringLiteral("Customer Name: ") +
                      PadRight(f("FirstName") + u' ' + f("LastName"), 27)},
                 {QStringLiteral("Ship Date:    ") +
                      PadRight(korv::FormatText(f("ShipDate"), korv::kFormatDay), 11) + u' ',
                  QStringLiteral("Ship via:   ") +
                      PadRight(LookupShippingMethod(f("ShippingMethodID")), 55) + u' '}});
            // Kept as text from the head for close to turn into amounts; the rate is also printed
            // as stored.
            freight = f("FreightCharge");
            rate = f("SalesTaxRate");
            paid = f("PaidAmount");
        });
    // The left headings total 11+25+9 = 45 characters, the same widths each row pads to.
    m_model.ColumnHeadLeft = SkuOrProductHeading() + PadRight(QStringLiteral(" Description"), 25) +
                             PadLeft(QStringLiteral(" Quantity"), 9);
    m_model.ColumnHeadRight =
        PadLeft(QStringLiteral(" Cost"), 12) + PadLeft(QStringLiteral(" Discount(%)"), 12) +
        PadLeft(QStringLiteral("Unit Price"), 12) + PadLeft(QStringLiteral("Line Total"), 19);
    builder.printRow = [&](const db::RowReader& rows, int& page, int& line) {
        const auto f = [&](const QString& column) { return GetFieldText(rows, column); };
        // Consecutive rows with the same OrderDetailID print and count only once; ordering by
        // ProductID then OrderDetailID keeps such rows adjacent.
        const QString detail = f(u"OrderDetailID"_s);
        if (detail == lastDetail)
            return;
        lastDetail = detail;
        // ChargedLine's figure from Quantity and UnitPrice feeds the subtotal that close charges
        // on.
        const korv::Money lineTotal = ChargedLine(rows, u"Quantity"_s, u"UnitPrice"_s);
        subTotal.Add(lineTotal);
        m_model.AddLine(page, line,
                        ProductColumn(rows, 11) + PadRight(u' ' + f(u"ProductName"_s), 25) +
                            PadFigure(f(u"Quantity"_s), 9),
                        PadFigure(UnitFigure(rows, u"Cost"_s), 12) +
                            PadFigure(korv::FormatText(f(u"Discount"_s), korv::kFormatMoney), 12) +
                            PadFigure(UnitFigure(rows, u"UnitPrice"_s), 12) +
                            PadFigure(m_model.FormatMoney(lineTotal), 19),
                        kNotBold, kReportPoints);
    };
    // ChargeOf derives subtotal, freight, tax, total, paid and balance from the summed lines and
    // the head's freight, rate and paid amounts. If no head was found, those three texts are still
    // empty when AmountOf reads them.
    builder.close = [&](int page, int&) {
        const korv::OrderCharge charge =
            ChargeOf(subTotal.Sum(), AmountOf(db::Value(freight)), AmountOf(db::Value(rate)),
                     AmountOf(db::Value(paid)));
        m_model.EndPageInvoiceTotals(charge.subTotal.PlainText(), charge.freight.PlainText(), rate,
                                     charge.tax.PlainText(), charge.total.PlainText(),
                                     charge.paid.PlainText(), charge.balance.PlainText(), page);
    };
    RunFrame(&clsKorvRpts::RptSaleOrderDetail, orderID, builder);
}

// Prints the payments for one order, with the order's paid amount, due amount and balance at the
// foot.
void clsKorvRpts::RptCustPayments(const QString& orderID) {
    QString due, paid, lastPayment;
    Builder builder =
        OrderDocument(kPaymentsSql, orderID, [&](const FieldOf& f, int& page, int& line) {
            // The same text is both shown and passed to LookupCustomerName.
            const QString customerID = ZeroToEmpty(f("CustomerID"));
            AddRows(
                page, line,
                {{QStringLiteral("Customer ID:  ") + PadRight(customerID, 31) + u' ',
                  QStringLiteral("Customer Name: ") + PadRight(LookupCustomerName(customerID), 40)},
                 {QStringLiteral("Order ID:     ") + PadRight(ZeroToEmpty(f("OrderID")), 31) + u' ',
                  QStringLiteral("Order Date: ") + PadRight(OrderDateText(f("OrderDate")), 43)}});
            // Both are kept as stored text. close prints due as it is and converts both to
            // amounts.
            due = f("DueAmount");
            paid = f("PaidAmount");
        });
    m_model.ColumnHeadLeft = PadLeft(QStringLiteral(" Payment ID"), 11) +
                             PadRight(QStringLiteral(" Payment Method"), 15) +
                             PadRight(QStringLiteral(" CC Authorization #"), 37);
    m_model.ColumnHeadRight =
        PadLeft(QStringLiteral(" Payment Date"), 13) + PadLeft(QStringLiteral(" Paid Amount"), 24);
    builder.printRow = [&](const db::RowReader& rows, int& page, int& line) {
        const auto f = [&](const QString& column) { return GetFieldText(rows, column); };
        // A payment repeated in consecutive rows prints only once; rows are ordered by date then
        // PaymentID, so repeats of one payment stay adjacent.
        const QString payment = f(u"PaymentID"_s);
        if (payment == lastPayment)
            return;
        lastPayment = payment;
        // The method name is shown only when PaymentMethodID is above zero. Otherwise 15 blanks
        // keep the CC authorization column in place.
        const QString method = rows.Field(u"PaymentMethodID"_s).toDouble() > 0
                                   ? PadRight(u' ' + f(u"PaymentMethod"_s), 15)
                                   : QString(15, u' ');
        m_model.AddLine(page, line,
                        PadLeft(ZeroToEmpty(payment), 11) + method +
                            PadRight(u' ' + f(u"CCAuthorizationNum"_s), 37),
                        PadLeft(korv::FormatText(f(u"PaymentDate"_s), korv::kFormatDay), 13) +
                            PadFigure(m_model.FormatMoney(f(u"PaidAmount"_s)), 24),
                        kNotBold, kReportPoints);
    };
    builder.close = [&](int page, int&) {
        // Under the payments, the order's paid amount as it holds it (its payments each to the
        // cent), and its balance as printed.
        const korv::Money paidAmount = AmountOf(db::Value(paid));
        // Balance is due minus paid, taken through PrintedDifference. Due is printed as its stored
        // text, while paid is printed from its amount.
        m_model.EndPagePaymentTotals(
            paidAmount.PlainText(), due,
            PrintedDifference(AmountOf(db::Value(due)), paidAmount).PlainText(), page);
    };
    RunFrame(&clsKorvRpts::RptCustPayments, orderID, builder);
}
