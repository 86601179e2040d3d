/*
 * Builds three stock reports into the page model: products whose stock plus units on order is
 * below the reorder level or at most zero, grouped by default supplier; one product's stock
 * ledger; and every product's ledger, grouped by product. Each method sets the left and right
 * column headings, fills a Builder with its query and callbacks, and hands it to RunFrame. The
 * printRow callback pads each field to the same width as its heading so the columns line up, and
 * the close callback ends the last page. The grouped reports keep the last group key in a local
 * captured by reference, so it persists from row to row.
 */
#include "clsKorvRpts.h"

#include "NumericText.h"
#include "PageModel.h"
#include "SharedHelpers.h"

using preview::PadFigure;
using preview::PadLeft;
using preview::PadRight;

namespace {

// Products to reorder, the active ones first, by default supplier.
const QString kLowStockSql = QStringLiteral(
    "SELECT p.ProductID, p.ProductName, p.SerialNumber, p.SupplierID, p.UnitsInStock, "
    "p.UnitsOnOrder, p.ReorderLevel, p.Discontinued, p.UserField1 FROM [Products] p "
    "WHERE p.UnitsInStock + p.UnitsOnOrder < p.ReorderLevel "
    "OR p.UnitsInStock + p.UnitsOnOrder <= 0 "
    "ORDER BY p.Discontinued DESC, p.SupplierID, p.ProductID");
// One product's stock ledger in ledger order.
const QString kProductStockSql = QStringLiteral(
    "SELECT s.StockID, s.SupplierID, s.OrderID, s.OrderDetailID, s.StockDate, s.Cost, s.Units, "
    "ss.SourceType FROM [Stock] s, [Stock Source] ss "
    "WHERE s.ProductID = ? AND ss.SourceTypeID = s.SourceTypeID ORDER BY s.StockID");
// Every stock ledger row with its product, the active products first; a row whose product is
// gone keeps its place under its product id with blank product columns.
const QString kProductsHistorySql = QStringLiteral(
    "SELECT s.StockID, s.ProductID, s.SupplierID, s.OrderID, s.OrderDetailID, s.Cost, s.Units, "
    "ss.SourceType, p.ProductName, p.UnitsInStock, p.UnitsOnOrder, p.Discontinued, "
    "p.UserField1 FROM [Stock] s INNER JOIN [Stock Source] ss "
    "ON ss.SourceTypeID = s.SourceTypeID LEFT JOIN [Products] p ON p.ProductID = s.ProductID "
    "ORDER BY p.Discontinued DESC, s.ProductID, s.StockID");

// Eleven blanks, the width of the Product heading column in RptProdHistory, so ledger rows under a
// product heading start at the Stock Source column.
const QString kProductIndent(11, u' ');

} // namespace

void clsKorvRpts::RptLowStock() {
    m_model.ColumnHeadLeft = ProductColumnHeading() + PadRight(QStringLiteral(" Description"), 27) +
                             PadRight(QStringLiteral(" Serial Number"), 18);
    m_model.ColumnHeadRight = PadLeft(QStringLiteral(" Units on Order"), 15) +
                              PadLeft(QStringLiteral(" Reorder Level"), 14) +
                              PadLeft(QStringLiteral(" Units in Stock"), 15);
    // Captured by reference so the key seen last survives between printRow calls; OpensGroup
    // compares each row's SupplierID against it and is handed a callback that draws a grey line.
    qint32 supplier = -1;
    Builder builder;
    builder.sql = kLowStockSql;
    builder.printRow = [this, &supplier](const db::RowReader& rows, int& page, int& row) {
        const auto f = [&](const char* column) {
            return GetFieldText(rows, QLatin1String(column));
        };
        const QString supplierID = f("SupplierID");
        // A supplier id whose GroupKey is 0 gets the no-default heading instead of its number, and
        // the heading fills only the left column.
        if (OpensGroup(supplier, supplierID, [&] { GreyLine(row); })) {
            m_model.AddLine(page, row,
                            GroupKey(supplierID) != 0
                                ? QStringLiteral("Default SupplierID: ") + PadLeft(supplierID, 10)
                                : QStringLiteral("No Default Supplier Provided:"),
                            QString(), kNotBold, kReportPoints);
        }
        // The widths match the headings, 27 and 18 on the left after the product column and 15, 14
        // and 15 on the right, with each field led by a blank as each heading is.
        m_model.AddLine(page, row,
                        MarkedProductColumn(rows) + PadRight(u' ' + f("ProductName"), 27) +
                            PadRight(u' ' + f("SerialNumber"), 18),
                        PadLeft(u' ' + f("UnitsOnOrder"), 15) +
                            PadLeft(u' ' + f("ReorderLevel"), 14) +
                            PadLeft(u' ' + f("UnitsInStock"), 15),
                        kNotBold, kReportPoints);
    };
    // The grey line closes the last supplier group before the final page is ended.
    builder.close = [this](int page, int& row) {
        GreyLine(row);
        EndLastPage(page);
    };
    // The empty string stands where RptProductDetail passes its product id.
    RunFrame(&clsKorvRpts::RptLowStock, QString(), builder);
}

void clsKorvRpts::RptProductDetail(const QString& productID) {
    m_model.ColumnHeadLeft = PadRight(QStringLiteral("Stock Source"), 16) +
                             PadLeft(QStringLiteral(" Supplier ID"), 12) +
                             PadLeft(QStringLiteral(" Order ID"), 11);
    m_model.ColumnHeadRight = PadLeft(QStringLiteral(" OrderDetail ID"), 16) +
                              PadLeft(QStringLiteral(" Stock Date"), 11) +
                              PadLeft(QStringLiteral(" Cost"), 12) +
                              PadLeft(QStringLiteral(" Units Added/Taken out"), 22);
    Builder builder;
    builder.sql = kProductStockSql;
    // Binds the product id to the single placeholder in kProductStockSql.
    builder.params = {IdValue(productID)};
    // Prints the product's own details, skips a row, draws the Stock History title one unit from
    // the left, then a rule.
    builder.blocks = [this, productID](int& page, int& row) {
        PrintProductInfo(productID, page, row);
        ++row;
        m_model.DrawTextLeft(1.0f, preview::RowY(row), QStringLiteral("Stock History"), 10, true);
        ClosingRule(row);
    };
    builder.printRow = [this](const db::RowReader& rows, int& page, int& row) {
        const auto f = [&](const char* column) {
            return GetFieldText(rows, QLatin1String(column));
        };
        // The left part is 16+12+11 = 39 characters and the right part 16+11+12+22 = 61, as in the
        // headings; Cost goes through UnitFigure and PadFigure rather than plain text, and
        // StockDate goes through DayText.
        m_model.AddLine(page, row,
                        PadRight(f("SourceType"), 16) +
                            PadLeft(u' ' + ZeroToEmpty(f("SupplierID")), 12) +
                            PadLeft(u' ' + ZeroToEmpty(f("OrderID")), 11),
                        PadLeft(u' ' + ZeroToEmpty(f("OrderDetailID")), 16) +
                            PadLeft(u' ' + DayText(rows.Field(QStringLiteral("StockDate"))), 11) +
                            PadFigure(u' ' + UnitFigure(rows, QStringLiteral("Cost")), 12) +
                            PadLeft(u' ' + f("Units"), 22),
                        kNotBold, kReportPoints);
    };
    // There are no groups here, so unlike the other two reports no closing grey line is drawn.
    builder.close = [this](int page, int&) { EndLastPage(page); };
    RunFrame(&clsKorvRpts::RptProductDetail, productID, builder);
}

void clsKorvRpts::RptProdHistory() {
    m_model.ColumnHeadLeft = PadRight(QStringLiteral("Product"), 11) +
                             PadRight(QStringLiteral(" Stock Source"), 16) +
                             PadLeft(QStringLiteral(" Supplier ID"), 12);
    m_model.ColumnHeadRight = PadLeft(QStringLiteral(" Order ID"), 11) +
                              PadLeft(QStringLiteral(" OrderDetail ID"), 16) +
                              PadLeft(QStringLiteral(" Cost"), 12) +
                              PadLeft(QStringLiteral(" Units Added/Taken out"), 22);
    // Holds the last product id for OpensGroup, starting at -1 like the supplier key in
    // RptLowStock.
    qint32 product = -1;
    Builder builder;
    builder.sql = kProductsHistorySql;
    builder.printRow = [this, &product](const db::RowReader& rows, int& page, int& row) {
        const auto f = [&](const char* column) {
            return GetFieldText(rows, QLatin1String(column));
        };
        // Grouping compares the raw ProductID field, so ledger rows whose product is gone still
        // form a group under their own id.
        if (OpensGroup(product, rows.Field(QStringLiteral("ProductID")), [&] { GreyLine(row); })) {
            m_model.AddLine(page, row,
                            MarkedProductColumn(rows) +
                                PadRight(QStringLiteral(" - ") + f("ProductName"), 38),
                            QString(), kNotBold, kReportPoints);
        }
        // kProductIndent fills the 11-character Product column, so the ledger fields sit under the
        // Stock Source and Supplier ID headings.
        m_model.AddLine(page, row,
                        kProductIndent + PadRight(u' ' + f("SourceType"), 16) +
                            PadLeft(u' ' + ZeroToEmpty(f("SupplierID")), 12),
                        PadLeft(u' ' + ZeroToEmpty(f("OrderID")), 11) +
                            PadLeft(u' ' + ZeroToEmpty(f("OrderDetailID")), 16) +
                            PadFigure(u' ' + UnitFigure(rows, QStringLiteral("Cost")), 12) +
                            PadLeft(u' ' + f("Units"), 22),
                        kNotBold, kReportPoints);
    };
    // As in RptLowStock, the grey line closes the last product group.
    builder.close = [this](int page, int& row) {
        GreyLine(row);
        EndLastPage(page);
    };
    RunFrame(&clsKorvRpts::RptProdHistory, QString(), builder);
}
