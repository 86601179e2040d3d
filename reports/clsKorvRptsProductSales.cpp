/*
 * Builds three product reports over a date range: sales grouped by category and product,
 * purchase-order lines by product, and sales by product. Each report sets the column headings in
 * m_model, gets a Builder from DateRangeList for its query, fills in the printRow and close
 * lambdas, and hands the builder to RunFrame. The lambdas share one heap-held group state through
 * shared_ptr. printRow compares each row's keys with the previous row's to decide when to print
 * headings and footers, and close prints the final footer and the grand total. Each query's ORDER
 * BY keeps a group's rows together, and the key comparisons depend on that.
 */
#include "clsKorvRpts.h"

#include "NumericText.h"
#include "PageModel.h"
#include "ReportFigures.h"
#include "SharedHelpers.h"

#include <QStringBuilder>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using preview::PadFigure;
using preview::PadLeft;
using preview::PadRight;

namespace {

// The sale lines of the orders dated in the range with their product. A product's category
// name is looked up once per line: an uncategorised product (CategoryID 0 or Null) keeps its
// lines, and so does every product while no category exists; otherwise a product whose
// category is gone is left out. A line whose product is gone counts as uncategorised, with
// blank product columns.
const QString kCategorySalesSelect = QStringLiteral(
    "SELECT p.CategoryID, p.ProductName, p.SerialNumber, p.Discontinued, p.UserField1, "
    "so.OrderID, sod.OrderDetailID, sod.ProductID, sod.Quantity, sod.UnitPrice, "
    "pc.CategoryName "
    "FROM [Sales Order Details] sod JOIN [Sales Orders] so ON so.OrderID = sod.OrderID "
    "LEFT JOIN [Products] p ON p.ProductID = sod.ProductID "
    "LEFT JOIN [Product Categories] pc ON pc.CategoryID = p.CategoryID "
    "WHERE so.OrderDate >= ? AND so.OrderDate < ? ");
// Rows are sorted by category, then product, then order and line, so every group's rows sit next
// to each other. printRow only compares a row's keys with the previous row's. If the rows of one
// category or product were split apart, its heading and footer would print twice.
const QString kCategorySalesOrder =
    QStringLiteral("ORDER BY p.CategoryID, sod.ProductID, sod.OrderID, sod.OrderDetailID");
// This query is used while at least one category exists. The extra condition drops a line only
// when its product names a CategoryID with no matching category row, which the LEFT JOIN shows as
// a Null pc.CategoryID.
const QString kCategorySalesSql =
    kCategorySalesSelect +
    QStringLiteral("AND (pc.CategoryID IS NOT NULL OR p.CategoryID = 0 OR p.CategoryID IS NULL) ") +
    kCategorySalesOrder;
// This query is used while Product Categories is empty. No row is filtered, so every sale line in
// the range is listed, and printRow gives all of them a blank category name.
const QString kUncategorisedSalesSql = kCategorySalesSelect + kCategorySalesOrder;

// Every line, whatever its status, of the purchase orders dated in the range, by product; a
// line whose product is gone keeps its row under its product id with blank product columns.
const QString kProdPOsSql = QStringLiteral(
    "SELECT pod.ProductID, p.ProductName, p.Discontinued, p.UserField1, s.Status, "
    "po.PurchaseOrderID, pod.POrderDetailID, pod.UnitsOrdered, pod.UnitsReceived, pod.Cost "
    "FROM [Purchase Orders] po INNER JOIN [Purchase Order Details] pod "
    "ON pod.PurchaseOrderID = po.PurchaseOrderID "
    "INNER JOIN [Status] s ON s.StatusID = pod.StatusID "
    "LEFT JOIN [Products] p ON p.ProductID = pod.ProductID "
    "WHERE po.OrderDate >= ? AND po.OrderDate < ? "
    "ORDER BY pod.ProductID, pod.POrderDetailID");

// The sale lines of the orders dated in the range, by product and order; a line whose product
// is gone keeps its row under its product id with blank product columns.
const QString kProdSalesSql = QStringLiteral(
    "SELECT sod.ProductID, p.ProductName, p.SerialNumber, p.Discontinued, p.UserField1, "
    "so.OrderID, sod.OrderDetailID, sod.Quantity, sod.UnitPrice "
    "FROM [Sales Orders] so INNER JOIN [Sales Order Details] sod ON sod.OrderID = so.OrderID "
    "LEFT JOIN [Products] p ON p.ProductID = sod.ProductID "
    "WHERE so.OrderDate >= ? AND so.OrderDate < ? "
    "ORDER BY sod.ProductID, sod.OrderID, sod.OrderDetailID");

// Key held before the first group opens; printRow checks for it so the first category does not
// print a footer for a category before it.
constexpr double kNoGroup = -1;

// The 47 blanks fill the left headings of both sales reports: 8+10+15+14 by category, and 11+22+14
// by product. The order ID that follows therefore sits under "SaleOrderID" in the category report,
// and starts the right half in the product report.
const QString kSaleLineIndent(47, u' ');

} // namespace

// Returns the filtered query when categories exist and the unfiltered one otherwise. For example,
// when TableIsEmpty reports no category rows, RptProdSalesByCategory passes false and gets
// kUncategorisedSalesSql.
const QString& CategorySalesSql(bool categoriesExist) {
    return categoriesExist ? kCategorySalesSql : kUncategorisedSalesSql;
}

// The range is stored in m_from and m_to; DateRangeList below receives only the SQL.
void clsKorvRpts::RptProdSalesByCategory(const QString& from, const QString& to) {
    m_from = from;
    m_to = to;
    // Checked once per run. It picks the query here, and in printRow it decides whether a category
    // name is shown at all.
    const bool noCategories = TableIsEmpty(QStringLiteral("Product Categories"));
    // The left headings total 8+10+15+14+12 = 59 characters; a sale line's 47-blank indent plus
    // its 12-wide order ID line up with them.
    m_model.ColumnHeadLeft =
        PadRight(QStringLiteral("Category"), 8) +
        PadLeft(SkuMode ? QStringLiteral("       SKU") : QStringLiteral(" ProductID"), 10) +
        PadRight(QStringLiteral(" Description"), 15) +
        PadLeft(QStringLiteral(" Serial Number"), 14) + PadLeft(QStringLiteral(" SaleOrderID"), 12);
    m_model.ColumnHeadRight = PadLeft(QStringLiteral(" Unit Price"), 12) +
                              PadLeft(QStringLiteral(" Units Sold"), 11) +
                              PadLeft(QStringLiteral(" Line Total"), 18);
    // Running state for one run: the category, product and sale line last printed (compared with
    // each new row to find changes), the open category's total, and the sum of the printed
    // category totals.
    struct Groups {
        double categoryID = kNoGroup;
        double productID = kNoGroup;
        double lineID = kNoGroup;
        PrintedTotal categoryTotal;
        PrintedTotal grandTotal;
    };
    // Held through shared_ptr so the footer, printRow and close lambdas, which each capture it by
    // value, all read and update the same state, and the state lives as long as any of them.
    auto groups = std::make_shared<Groups>();
    // Prints the open category's "Total Sold" and then adds that same sum into the grand total, so
    // the grand total is the sum of the category totals as printed. It runs once per category:
    // when the category changes, and at close.
    const auto footer = [this, groups](int& page, int& row) {
        PrintGroupFooter(
            page, row, 12.0f,
            {{QStringLiteral("Total Sold"), m_model.FormatMoney(groups->categoryTotal.Sum())}});
        groups->grandTotal.Add(groups->categoryTotal.Sum());
    };
    Builder builder = DateRangeList(CategorySalesSql(!noCategories));
    builder.printRow = [this, groups, footer, noCategories](const db::RowReader& rows, int& page,
                                                            int& row) {
        const auto f = [&](const QString& column) { return GetFieldText(rows, column); };
        // A row whose OrderDetailID equals the line just printed is skipped before any total is
        // touched, so a repeated line is neither shown nor counted twice. Only consecutive repeats
        // are caught; the ORDER BY ending on OrderDetailID keeps such repeats together.
        const double lineID = rows.Field(u"OrderDetailID"_s).toDouble();
        if (lineID == groups->lineID)
            return;
        const double categoryID = rows.Field(u"CategoryID"_s).toDouble();
        // On a new category the previous one is closed (except before the first row, when none is
        // open), and the category total restarts at zero.
        if (categoryID != groups->categoryID) {
            if (groups->categoryID != kNoGroup)
                footer(page, row);
            groups->categoryTotal = PrintedTotal();
        }
        const double productID = rows.Field(u"ProductID"_s).toDouble();
        // groups->categoryID is only updated at the end of this block. So the check just below
        // still sees the previous category and prints the category heading before the product
        // line.
        if (productID != groups->productID) {
            if (categoryID != groups->categoryID) {
                // Uncategorised lines (CategoryID 0 or below) and every line while no categories
                // exist get a single blank as the name, padded to 28 like a real name.
                const QString name =
                    !noCategories && categoryID > 0 ? f(u"CategoryName"_s) : QStringLiteral(" ");
                m_model.AddLine(page, row, PadRight(name, 28), QString(), kNotBold, kReportPoints);
            }
            m_model.AddLine(page, row,
                            PadLeft(QString(), 7) + MarkedProductColumn(rows) +
                                PadRight(u' ' + f(u"ProductName"_s), 15) +
                                PadRight(u' ' + f(u"SerialNumber"_s), 28),
                            QString(), kNotBold, kReportPoints);
            groups->categoryID = categoryID;
            groups->productID = productID;
        }
        // The line total, computed from Quantity and UnitPrice, is added to the category total
        // before printing, so the footer that later closes this category includes it.
        const korv::Money lineTotal = LineTotal(rows, u"Quantity"_s, u"UnitPrice"_s);
        groups->categoryTotal.Add(lineTotal);
        // Left half: the 47-blank indent and the 12-wide order ID. Right half: unit price, units
        // and line total at the 12, 11 and 18 widths of ColumnHeadRight.
        m_model.AddLine(page, row, kSaleLineIndent % PadFigure(IdText(rows, u"OrderID"_s), 12),
                        PadFigure(UnitFigure(rows, u"UnitPrice"_s), 12) %
                            PadFigure(f(u"Quantity"_s), 11) %
                            PadFigure(m_model.FormatMoney(lineTotal), 18),
                        kNotBold, kReportPoints);
        // Recorded only after the line is printed, for the repeat check at the top of printRow.
        groups->lineID = lineID;
    };
    // No later row closes the last category, so its footer runs here, before the grand total is
    // set and the last page is ended.
    builder.close = [this, groups, footer](int page, int& row) {
        footer(page, row);
        SetGrandTotalFooter(groups->grandTotal.Sum());
        EndLastPage(page);
    };
    RunFrame(&clsKorvRpts::RptProdSalesByCategory, QString(), builder);
}

// Used by both sales reports before they end their last page: " Grand Total " right-aligned in 20
// characters, followed by the money figure in 20.
void clsKorvRpts::SetGrandTotalFooter(korv::Money grandTotal) {
    m_model.RightFooter = PadLeft(QStringLiteral(" Grand Total "), 20) +
                          PadFigure(m_model.FormatMoney(grandTotal), 20);
}

// Lists purchase-order lines grouped by product, with a subtotal per product. Unlike the sales
// reports, it keeps no grand total.
void clsKorvRpts::RptProdPOs(const QString& from, const QString& to) {
    m_from = from;
    m_to = to;
    m_model.ColumnHeadLeft = ProductColumnHeading() + PadRight(QStringLiteral(" Description"), 15) +
                             PadLeft(QStringLiteral(" PO ID"), 9);
    m_model.ColumnHeadRight =
        PadRight(QStringLiteral(" Status"), 15) + PadLeft(QStringLiteral(" Quantity"), 9) +
        PadLeft(QStringLiteral(" Received"), 9) + PadLeft(QStringLiteral(" Initial Cost"), 13) +
        PadLeft(QStringLiteral(" Line Total"), 19);
    // Running state: the current product key (-1 before the first group) and the open product's
    // subtotal.
    struct Group {
        qint32 product = -1;
        PrintedTotal subTotal;
    };
    auto group = std::make_shared<Group>();
    // Passed to OpensGroup in printRow, and run once more at close for the last product; it prints
    // the open product's subtotal.
    const auto footer = [this, group](int& page, int& row) {
        PrintGroupFooter(
            page, row, 10.0f,
            {{QStringLiteral("Ordered Sub Total   "), m_model.FormatMoney(group->subTotal.Sum())}});
    };
    Builder builder = DateRangeList(kProdPOsSql);
    builder.printRow = [this, group, footer](const db::RowReader& rows, int& page, int& row) {
        const auto f = [&](const QString& column) { return GetFieldText(rows, column); };
        // OpensGroup receives the running product key and the footer callback. When it reports a
        // new group, the product line is printed and the subtotal restarts at zero, so every
        // following line counts toward that product.
        if (OpensGroup(group->product, rows.Field(u"ProductID"_s), [&] { footer(page, row); })) {
            m_model.AddLine(page, row,
                            MarkedProductColumn(rows) + PadRight(u' ' + f(u"ProductName"_s), 31),
                            QString(), kNotBold, kReportPoints);
            group->subTotal = PrintedTotal();
        }
        // The line total comes from UnitsOrdered and Cost, so units received do not change it.
        const korv::Money lineTotal = LineTotal(rows, u"UnitsOrdered"_s, u"Cost"_s);
        group->subTotal.Add(lineTotal);
        // The 26 blanks stand in for the product and description columns, putting the PO ID under
        // its heading.
        m_model.AddLine(
            page, row, PadLeft(QString(), 26) + PadFigure(IdText(rows, u"PurchaseOrderID"_s), 9),
            PadRight(u' ' + f(u"Status"_s), 15) + PadLeft(u' ' + f(u"UnitsOrdered"_s), 9) +
                PadLeft(u' ' + f(u"UnitsReceived"_s), 9) +
                PadFigure(u' ' + UnitFigure(rows, u"Cost"_s), 13) +
                PadFigure(m_model.FormatMoney(lineTotal), 19),
            kNotBold, kReportPoints);
    };
    // Closes the last product, which no later row closes.
    builder.close = [this, footer](int page, int& row) {
        footer(page, row);
        EndLastPage(page);
    };
    RunFrame(&clsKorvRpts::RptProdPOs, QString(), builder);
}

// Lists sales by product, with a footer per product and a grand total of the printed product
// totals. Unlike the category report, it has no repeated-line check.
void clsKorvRpts::RptProdSales(const QString& from, const QString& to) {
    m_from = from;
    m_to = to;
    m_model.ColumnHeadLeft =
        PadLeft(SkuMode ? QStringLiteral("       SKU") : QStringLiteral(" ProductID"), 11) +
        PadRight(QStringLiteral(" Description"), 22) +
        PadLeft(QStringLiteral(" Serial Number"), 14);
    m_model.ColumnHeadRight =
        PadLeft(QStringLiteral(" SaleOrderID"), 12) + PadLeft(QStringLiteral(" Unit Price"), 12) +
        PadLeft(QStringLiteral(" Units Sold"), 11) + PadLeft(QStringLiteral(" Line Total"), 18);
    // Product key (-1 before the first row), the open product's total, and the sum of all product
    // totals printed so far.
    struct Group {
        qint32 product = -1;
        PrintedTotal productTotal;
        PrintedTotal grandTotal;
    };
    auto group = std::make_shared<Group>();
    // Prints "Total Sold" for the product and adds the same figure into the grand total.
    const auto footer = [this, group](int& page, int& row) {
        PrintGroupFooter(
            page, row, 12.0f,
            {{QStringLiteral("Total Sold"), m_model.FormatMoney(group->productTotal.Sum())}});
        group->grandTotal.Add(group->productTotal.Sum());
    };
    Builder builder = DateRangeList(kProdSalesSql);
    builder.printRow = [this, group, footer](const db::RowReader& rows, int& page, int& row) {
        const auto f = [&](const QString& column) { return GetFieldText(rows, column); };
        if (OpensGroup(group->product, rows.Field(u"ProductID"_s), [&] { footer(page, row); })) {
            m_model.AddLine(page, row,
                            MarkedProductColumn(rows) + PadRight(u' ' + f(u"ProductName"_s), 22) +
                                PadRight(u' ' + f(u"SerialNumber"_s), 28),
                            QString(), kNotBold, kReportPoints);
            group->productTotal = PrintedTotal();
        }
        const korv::Money lineTotal = LineTotal(rows, u"Quantity"_s, u"UnitPrice"_s);
        group->productTotal.Add(lineTotal);
        // The 47 blanks fill the 11+22+14 left heading, so the right half starts with the order ID
        // under "SaleOrderID".
        m_model.AddLine(page, row, kSaleLineIndent,
                        PadFigure(IdText(rows, u"OrderID"_s), 12) %
                            PadFigure(UnitFigure(rows, u"UnitPrice"_s), 12) %
                            PadFigure(f(u"Quantity"_s), 11) %
                            PadFigure(m_model.FormatMoney(lineTotal), 18),
                        kNotBold, kReportPoints);
    };
    // Prints the final product's footer, then puts the grand total in the right footer, then ends
    // the page.
    builder.close = [this, group, footer](int page, int& row) {
        footer(page, row);
        SetGrandTotalFooter(group->grandTotal.Sum());
        EndLastPage(page);
    };
    RunFrame(&clsKorvRpts::RptProdSales, QString(), builder);
}
