/*
 * Prints purchase-order lists over a date range: outstanding lines, all lines, and received stock.
 * Each list starts from DateRangeList, whose header block prints the range from m_from and m_to,
 * so every entry point sets them first. Rows arrive sorted by order, and printRow uses OpensGroup
 * on the order ID to print a heading row when a new order starts, passing the running order's
 * footer as the callback. close prints the footer of the last order and ends the page. Group state
 * sits in a shared struct captured by both lambdas.
 */
#include "clsKorvRpts.h"

#include "NumericText.h"
#include "PageModel.h"
#include "ReportFigures.h"
#include "SharedHelpers.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;
using preview::PadFigure;
using preview::PadLeft;
using preview::PadRight;

namespace {

// The lines of the purchase orders dated in the range, with their status and product.
const QString kOrderLinesSelect = QStringLiteral(
    "SELECT po.PurchaseOrderID, po.OrderDate, po.POFreightCharge, po.POSalesTaxRate, "
    "pod.POrderDetailID, pod.ProductID, pod.UnitsOrdered, pod.UnitsReceived, pod.Cost, "
    "p.ProductName, p.UserField1, s.Status "
    "FROM [Products] p, [Status] s, [Purchase Orders] po, [Purchase Order Details] pod WHERE "
    "s.StatusID = pod.StatusID AND pod.PurchaseOrderID = po.PurchaseOrderID AND "
    "p.ProductID = pod.ProductID AND po.OrderDate >= ? AND po.OrderDate < ? ");
// Sorting by order ID first keeps each order's rows together, which the per-order grouping relies
// on.
const QString kOrderLinesOrder =
    QStringLiteral("ORDER BY pod.PurchaseOrderID, pod.ProductID, pod.POrderDetailID");
// Only the lines not yet closed (status 4).
const QString kOutstandingPOsSql =
    kOrderLinesSelect + QStringLiteral("AND pod.StatusID < 4 ") + kOrderLinesOrder;
// No status filter here, so every line of each order in the range is listed. The select's trailing
// space lets a filter or the ORDER BY follow directly.
const QString kPOsSql = kOrderLinesSelect + kOrderLinesOrder;

// Every purchase order receipt (stock source type 2) of the lines of the orders dated in the
// range, whenever it was booked.
const QString kReceivedPOsSql = QStringLiteral(
    "SELECT po.PurchaseOrderID, po.OrderDate, po.POFreightCharge, po.POSalesTaxRate, "
    "pod.POrderDetailID, pod.ProductID, pod.UnitsOrdered, p.ProductName, p.UserField1, "
    "s.Status, st.Units AS StockUnits, st.Cost AS StockCost "
    "FROM [Products] p, [Status] s, [Stock] st, [Purchase Orders] po, "
    "[Purchase Order Details] pod WHERE "
    "pod.PurchaseOrderID = po.PurchaseOrderID AND st.SourceTypeID = 2 AND "
    "st.OrderID = pod.PurchaseOrderID AND st.OrderDetailID = pod.POrderDetailID AND "
    "st.ProductID = pod.ProductID AND s.StatusID = pod.StatusID AND "
    "p.ProductID = pod.ProductID AND po.OrderDate >= ? AND po.OrderDate < ? "
    "ORDER BY pod.PurchaseOrderID, pod.ProductID, pod.POrderDetailID, st.StockID");

// 7 blanks, the width of the PO ID column in RunPurchaseOrderList, so line rows start in the
// order-date column.
const QString kOrderLineIndent(7, u' ');
// 60 columns, the left heading of RptReceivedPOs (9 + 11 + 31 + 9), so receipt figures sit under
// the right-hand heads.
const QString kReceiptIndent(60, u' ');

} // namespace

// Shared by RptOutstandingPOs and RptPOs. It prints one heading row per order and one row per
// order line, and the caller supplies the footer, which receives the order's subtotal, freight and
// tax rate.
void clsKorvRpts::RunPurchaseOrderList(const ReportBuilder& report, const QString& sql,
                                       const OrderFooter& footer) {
    m_model.ColumnHeadLeft = PadLeft(QStringLiteral("PO ID"), 7) +
                             PadRight(QStringLiteral(" Order Date"), 11) + ProductColumnHeading() +
                             PadRight(QStringLiteral(" Description"), 21);
    m_model.ColumnHeadRight =
        PadLeft(QStringLiteral(" Quantity"), 9) + PadLeft(QStringLiteral(" Received"), 9) +
        PadLeft(QStringLiteral(" Initial Cost"), 13) + PadLeft(QStringLiteral(" Line Total"), 19);
    // order is -1 until the first row. subTotal, freight and taxRate belong to the order now being
    // printed.
    struct Group {
        qint32 order = -1;
        PrintedTotal subTotal;
        QString freight, taxRate;
    };
    auto group = std::make_shared<Group>();
    Builder builder = DateRangeList(sql);
    builder.printRow = [this, group, footer](const db::RowReader& rows, int& page, int& row) {
        const auto f = [&](const QString& column) { return GetFieldText(rows, column); };
        // Any footer call made by OpensGroup happens inside this call, so the footer sees the old
        // order's figures before they are reset below.
        if (OpensGroup(group->order, rows.Field(u"PurchaseOrderID"_s), [&] {
                footer(page, row, group->subTotal.Sum(), group->freight, group->taxRate);
            })) {
            group->subTotal = PrintedTotal();
            // The order's own fields, the same on each of its rows.
            group->freight = f(u"POFreightCharge"_s);
            group->taxRate = f(u"POSalesTaxRate"_s);
            m_model.AddLine(page, row,
                            PadFigure(IdText(rows, u"PurchaseOrderID"_s), 7) +
                                PadLeft(DayText(f(u"OrderDate"_s)), 11),
                            QString(), kNotBold, kReportPoints);
        }
        // Every row adds its line total to the order's subtotal, which the footer later prints or
        // charges.
        const korv::Money lineTotal = LineTotal(rows, u"UnitsOrdered"_s, u"Cost"_s);
        group->subTotal.Add(lineTotal);
        m_model.AddLine(page, row,
                        kOrderLineIndent + PadLeft(f(u"Status"_s), 11) + ProductColumn(rows, 11) +
                            PadRight(u' ' + f(u"ProductName"_s), 21),
                        PadLeft(u' ' + f(u"UnitsOrdered"_s), 9) +
                            PadLeft(u' ' + f(u"UnitsReceived"_s), 9) +
                            PadFigure(u' ' + UnitFigure(rows, u"Cost"_s), 13) +
                            PadFigure(m_model.FormatMoney(lineTotal), 19),
                        kNotBold, kReportPoints);
    };
    // The last order has no following row to close it, so its footer is printed here before the
    // final page is ended.
    builder.close = [this, group, footer](int page, int& row) {
        footer(page, row, group->subTotal.Sum(), group->freight, group->taxRate);
        EndLastPage(page);
    };
    RunFrame(report, QString(), builder);
}

// Three footer lines: the given total, the freight text formatted as money, and the tax rate
// through RateText.
void clsKorvRpts::PrintPOFreightFooter(int& page, int& row, float ruleFrom,
                                       const QString& totalLabel, korv::Money total,
                                       const QString& freight, const QString& taxRate) {
    PrintGroupFooter(
        page, row, ruleFrom,
        {{totalLabel, m_model.FormatMoney(total)},
         {QStringLiteral("With:   PO Freight Charges  "), m_model.FormatMoney(freight)},
         {QStringLiteral("PO Tax Rate (%)     "), RateText(taxRate)}});
}

// m_from and m_to must be set before the run, because the date-range header reads them.
void clsKorvRpts::RptOutstandingPOs(const QString& from, const QString& to) {
    m_from = from;
    m_to = to;
    RunPurchaseOrderList(&clsKorvRpts::RptOutstandingPOs, kOutstandingPOsSql,
                         [this](int& page, int& row, korv::Money subTotal, const QString& freight,
                                const QString& taxRate) {
                             // Outstanding lists show the ordered subtotal with freight and tax
                             // rate, without computing tax or a total.
                             PrintPOFreightFooter(page, row, 10.0f,
                                                  QStringLiteral("Ordered Sub Total   "), subTotal,
                                                  freight, taxRate);
                         });
}

void clsKorvRpts::RptPOs(const QString& from, const QString& to) {
    m_from = from;
    m_to = to;
    RunPurchaseOrderList(
        &clsKorvRpts::RptPOs, kPOsSql,
        [this](int& page, int& row, korv::Money subTotal, const QString& freight,
               const QString& taxRate) {
            // Each order's footer works out tax and total from its subtotal, freight and rate
            // through ChargeOf. The rate is right-justified to 6 characters, so the label keeps
            // its width.
            const korv::OrderCharge charge =
                ChargeOf(subTotal, AmountOf(db::Value(freight)), AmountOf(db::Value(taxRate)));
            PrintGroupFooter(
                page, row, 10.0f,
                {{QStringLiteral("Ordered Sub Total   "), m_model.FormatMoney(charge.subTotal)},
                 {QStringLiteral("Freight Charges     "), m_model.FormatMoney(charge.freight)},
                 {QStringLiteral("Taxes @ ") + RateText(taxRate).rightJustified(6) +
                      QStringLiteral(" %    "),
                  m_model.FormatMoney(charge.tax)},
                 {QStringLiteral("Total               "), m_model.FormatMoney(charge.total)}});
        });
}

// Two grouping levels: a heading row per order, then a heading row per order line, then one row
// per receipt. Rows arrive ordered by order, product, line and stock ID, so the rows of each level
// are adjacent.
void clsKorvRpts::RptReceivedPOs(const QString& from, const QString& to) {
    m_from = from;
    m_to = to;
    m_model.ColumnHeadLeft =
        PadLeft(QStringLiteral("PO ID"), 9) + PadLeft(QStringLiteral(" Order Date"), 11) +
        PadRight(QStringLiteral(" Product"), 31) + PadLeft(QStringLiteral(" Quantity"), 9);
    m_model.ColumnHeadRight = PadLeft(QStringLiteral("Received"), 9) +
                              PadLeft(QStringLiteral("Cost"), 12) +
                              PadLeft(QStringLiteral("Line Total"), 19);
    // line tracks the last printed order line, and receivedTotal sums receipt values per order.
    struct Group {
        qint32 order = -1;
        qint32 line = -1;
        PrintedTotal receivedTotal;
        QString freight, taxRate;
    };
    auto group = std::make_shared<Group>();
    // One footer is used both when OpensGroup leaves an order and at close, so both print the same
    // figures.
    const auto footer = [this, group](int& page, int& row) {
        PrintPOFreightFooter(page, row, 12.0f, QStringLiteral("Received Total      "),
                             group->receivedTotal.Sum(), group->freight, group->taxRate);
    };
    Builder builder = DateRangeList(kReceivedPOsSql);
    builder.printRow = [this, group, footer](const db::RowReader& rows, int& page, int& row) {
        const auto f = [&](const QString& column) { return GetFieldText(rows, column); };
        if (OpensGroup(group->order, rows.Field(u"PurchaseOrderID"_s),
                       [&] { footer(page, row); })) {
            group->receivedTotal = PrintedTotal();
            // The order's own fields, the same on each of its rows.
            group->freight = f(u"POFreightCharge"_s);
            group->taxRate = f(u"POSalesTaxRate"_s);
            m_model.AddLine(page, row,
                            PadFigure(IdText(rows, u"PurchaseOrderID"_s), 9) +
                                PadLeft(DayText(f(u"OrderDate"_s)), 11),
                            QString(), kNotBold, kReportPoints);
        }
        // A line has no footer, so the callback does nothing.
        if (OpensGroup(group->line, rows.Field(u"POrderDetailID"_s), [] {})) {
            // In SKU mode the product shows as UserField1, otherwise as its ID.
            const QString product = SkuMode ? f(u"UserField1"_s) : IdText(rows, u"ProductID"_s);
            m_model.AddLine(
                page, row,
                kOrderLineIndent + PadLeft(f(u"Status"_s), 13) +
                    PadRight(u' ' + product + QStringLiteral(" - ") + f(u"ProductName"_s), 31) +
                    PadFigure(f(u"UnitsOrdered"_s), 9),
                QString(), kNotBold, kReportPoints);
        }
        // Every row is a receipt, so each one adds to the order's received total.
        const korv::Money receiptValue = LineTotal(rows, u"StockUnits"_s, u"StockCost"_s);
        group->receivedTotal.Add(receiptValue);
        m_model.AddLine(page, row, kReceiptIndent,
                        PadFigure(f(u"StockUnits"_s), 9) +
                            PadFigure(UnitFigure(rows, u"StockCost"_s), 12) +
                            PadFigure(m_model.FormatMoney(receiptValue), 19),
                        kNotBold, kReportPoints);
    };
    builder.close = [this, footer](int page, int& row) {
        footer(page, row);
        EndLastPage(page);
    };
    RunFrame(&clsKorvRpts::RptReceivedPOs, QString(), builder);
}
