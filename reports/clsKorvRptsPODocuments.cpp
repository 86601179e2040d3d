/*
 * Prints the documents of one purchase order: the order itself, its lines with their status, and
 * its lines with every receipt booked against them. The first two share RunPODocument and differ
 * only in query, column heads and the lambda that builds each line's left text. RunPODocument
 * picks the short purchase-order heading or the full PrintPOHeader by which report it was given.
 * Running figures live in one shared OrderFigures per run: printRow fills it, reading freight and
 * tax rate from the first line it prints, and close turns it into the totals on the last page.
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

// Column list shared by the three queries below. Each query appends its own tables and filters and
// binds the order ID to its one parameter.
const QString kOrderColumns = QStringLiteral(
    "SELECT po.PurchaseOrderID, po.PurchaseOrderNumber, po.PurchaseOrderDescription, "
    "po.SupplierID, po.EmployeeID, po.OrderDate, po.RequiredDate, po.PromisedDate, "
    "po.FilledDate, po.Filled, po.POFreightCharge, po.POSalesTaxRate, po.PONotes, "
    "pod.POrderDetailID, pod.ProductID, pod.UnitsOrdered, pod.Cost, "
    "p.ProductName, p.UserField1, p.UserField2");

// The lines of one purchase order whose product exists.
const QString kPurchaseOrderSql =
    kOrderColumns + QStringLiteral(" FROM [Products] p, [Purchase Orders] po, "
                                   "[Purchase Order Details] pod WHERE "
                                   "po.PurchaseOrderID = ? AND "
                                   "pod.PurchaseOrderID = po.PurchaseOrderID AND "
                                   "p.ProductID = pod.ProductID "
                                   "ORDER BY pod.ProductID, pod.POrderDetailID");

// The same lines with their status; a line whose status has no name is left out.
const QString kPODetailSql =
    kOrderColumns + QStringLiteral(", s.Status FROM [Products] p, [Status] s, "
                                   "[Purchase Orders] po, [Purchase Order Details] pod WHERE "
                                   "po.PurchaseOrderID = ? AND "
                                   "pod.PurchaseOrderID = po.PurchaseOrderID AND "
                                   "s.StatusID = pod.StatusID AND p.ProductID = pod.ProductID "
                                   "ORDER BY pod.ProductID, pod.POrderDetailID");

// Every purchase order receipt (stock source type 2) of the order's lines.
const QString kReceivedPODetailSql =
    kOrderColumns +
    QStringLiteral(", s.Status, st.Units AS StockUnits, st.Cost AS StockCost "
                   "FROM [Products] p, [Status] s, [Stock] st, [Purchase Orders] po, "
                   "[Purchase Order Details] pod WHERE "
                   "po.PurchaseOrderID = ? AND pod.PurchaseOrderID = po.PurchaseOrderID AND "
                   "st.SourceTypeID = 2 AND st.OrderID = pod.PurchaseOrderID AND "
                   "st.OrderDetailID = pod.POrderDetailID AND st.ProductID = pod.ProductID AND "
                   "s.StatusID = pod.StatusID AND p.ProductID = pod.ProductID "
                   "ORDER BY pod.ProductID, pod.POrderDetailID, st.StockID");

// Sentinel for lastLineID before any line has printed. It lets the first line through and marks
// that the order's figures are still to be read.
constexpr double kNoLine = -1;

// The running figures of an order's document.
struct OrderFigures {
    double lastLineID = kNoLine;
    // Sum of the printed line totals, or of the receipt values in the received detail.
    PrintedTotal total;
    // Kept as the field text, because the totals footers print the tax rate, and the received
    // footer prints both values, exactly as read.
    QString freight, taxRate;
};

// 58 columns, the left heading of RptReceivedPODetail with an 11-wide product column (13 + 11 + 25
// + 9), so receipt figures sit under the right-hand heads.
const QString kReceiptIndent(58, u' ');

// The order's freight and tax rate, the same on each of its rows: read from its first.
void ReadOrderFigures(clsKorvRpts& reports, const db::RowReader& rows, OrderFigures& figures) {
    figures.freight = reports.GetFieldText(rows, u"POFreightCharge"_s);
    figures.taxRate = reports.GetFieldText(rows, u"POSalesTaxRate"_s);
}

} // namespace

// Notes are padded to 90 characters and framed by a closing rule above and below.
void clsKorvRpts::PrintPONotes(const db::RowReader& first, int& page, int& row) {
    ClosingRule(row);
    m_model.AddLine(page, row,
                    QStringLiteral("PO Notes: ") +
                        PadRight(GetFieldText(first, QStringLiteral("PONotes")), 90) + u' ',
                    QString(), kNotBold, kReportPoints);
    ClosingRule(row);
}

// Full header for the detail reports: four rows of order, date, fill and supplier fields, then the
// notes.
void clsKorvRpts::PrintPOHeader(const db::RowReader& first, int& page, int& row) {
    const auto f = [&](const char* column) { return GetFieldText(first, QLatin1String(column)); };
    AddRows(page, row,
            {{QStringLiteral("PO ID:       ") + PadRight(ZeroToEmpty(f("PurchaseOrderID")), 11),
              QStringLiteral("PO Number: ") + PadRight(f("PurchaseOrderNumber"), 19) +
                  QStringLiteral("Description: ") + PadRight(f("PurchaseOrderDescription"), 26)},
             {QStringLiteral("Order Date:  ") + PadRight(DayText(f("OrderDate")), 11),
              QStringLiteral("Required Date: ") + PadRight(DayText(f("RequiredDate")), 15) +
                  QStringLiteral("Promised Date: ") + PadRight(DayText(f("PromisedDate")), 24)},
             {QStringLiteral("Filled Date: ") + PadRight(DayText(f("FilledDate")), 11),
              QStringLiteral("Filled: ") + PadRight(f("Filled"), 61)},
             {QStringLiteral("Supplier:    ") + PadRight(LookupSupplierName(f("SupplierID")), 35),
              QStringLiteral("Employee: ") + PadRight(LookupEmployeeName(f("EmployeeID")), 29)}});
    PrintPONotes(first, page, row);
}

void clsKorvRpts::RptPurchaseOrder(const QString& id) {
    // In SKU mode the left columns show UserField1 and UserField2 instead of the product column.
    // The row lambda below follows the same choice, so each text stays under its heading.
    if (SkuMode) {
        m_model.ColumnHeadLeft = PadLeft(QStringLiteral("SKU"), 11) +
                                 PadLeft(QStringLiteral("MPN"), 11) +
                                 PadRight(QStringLiteral(" Description"), 36);
    } else {
        m_model.ColumnHeadLeft =
            ProductColumnHeading() + PadRight(QStringLiteral(" Description"), 47);
    }
    m_model.ColumnHeadRight = PadLeft(QStringLiteral(" Quantity"), 9) +
                              PadLeft(QStringLiteral("Cost"), 14) +
                              PadLeft(QStringLiteral("Line Total"), 19);
    RunPODocument(&clsKorvRpts::RptPurchaseOrder, id, kPurchaseOrderSql,
                  [this](const db::RowReader& rows) {
                      const auto f = [&](const char* column) {
                          return GetFieldText(rows, QLatin1String(column));
                      };
                      if (SkuMode)
                          return TextColumn(f("UserField1"), 11) + TextColumn(f("UserField2"), 11) +
                                 PadRight(u' ' + f("ProductName"), 36);
                      return ProductColumn(rows, 11) + PadRight(u' ' + f("ProductName"), 47);
                  });
}

void clsKorvRpts::RptPODetail(const QString& id) {
    m_model.ColumnHeadLeft = PadRight(QStringLiteral("Status"), 13) + ProductColumnHeading() +
                             PadRight(QStringLiteral(" Description"), 34);
    m_model.ColumnHeadRight = PadLeft(QStringLiteral(" Quantity"), 9) +
                              PadLeft(QStringLiteral("Cost"), 14) +
                              PadLeft(QStringLiteral("Line Total"), 19);
    RunPODocument(&clsKorvRpts::RptPODetail, id, kPODetailSql, [this](const db::RowReader& rows) {
        return PadRight(GetFieldText(rows, QStringLiteral("Status")), 13) +
               ProductColumn(rows, 11) +
               PadRight(u' ' + GetFieldText(rows, QStringLiteral("ProductName")), 34);
    });
}

// report both names the frame for RunFrame and selects the header. sql must carry the
// kOrderColumns fields, and lineLeft yields the left text of one line, matching the caller's
// ColumnHeadLeft.
void clsKorvRpts::RunPODocument(const ReportBuilder& report, const QString& id, const QString& sql,
                                const std::function<QString(const db::RowReader&)>& lineLeft) {
    // Shared, so the printRow and close lambdas, each holding its own copy of the pointer, update
    // and read the same figures.
    auto figures = std::make_shared<OrderFigures>();
    Builder builder;
    builder.sql = sql;
    builder.params = {IdValue(id)};
    // Any report other than RptPurchaseOrder gets the full PrintPOHeader.
    const bool purchaseOrder = report == ReportBuilder(&clsKorvRpts::RptPurchaseOrder);
    builder.firstRowBlocks = [this, purchaseOrder](const db::RowReader& first, int& page,
                                                   int& row) {
        if (!purchaseOrder) {
            PrintPOHeader(first, page, row);
            return;
        }
        const auto f = [&](const char* column) {
            return GetFieldText(first, QLatin1String(column));
        };
        // Purchase order heading: the supplier block, one line of ID and dates, then the notes.
        PrintCompanySupplierInfo(f("SupplierID"), page, row);
        m_model.AddLine(page, row,
                        QStringLiteral("Purchase Order ID: ") +
                            PadRight(ZeroToEmpty(f("PurchaseOrderID")), 19) + u' ',
                        QStringLiteral("Order Date: ") + PadRight(DayText(f("OrderDate")), 24) +
                            QStringLiteral("Required Date: ") +
                            PadRight(DayText(f("RequiredDate")), 11),
                        kNotBold, kReportPoints);
        PrintPONotes(first, page, row);
    };
    builder.printRow = [this, figures, lineLeft](const db::RowReader& rows, int& page, int& row) {
        const auto f = [&](const QString& column) { return GetFieldText(rows, column); };
        // A line comes once however often the joins repeat it.
        const double lineID = rows.Field(u"POrderDetailID"_s).toDouble();
        // Rows are sorted by ProductID and then POrderDetailID, so repeats of a line are adjacent
        // and this check against the last printed ID catches them.
        if (lineID == figures->lastLineID)
            return;
        // Runs only on the first line printed, while lastLineID is still kNoLine.
        if (figures->lastLineID == kNoLine)
            ReadOrderFigures(*this, rows, *figures);
        const korv::Money lineTotal = LineTotal(rows, u"UnitsOrdered"_s, u"Cost"_s);
        figures->total.Add(lineTotal);
        m_model.AddLine(page, row, lineLeft(rows),
                        PadFigure(f(u"UnitsOrdered"_s), 9) +
                            PadFigure(UnitFigure(rows, u"Cost"_s), 14) +
                            PadFigure(m_model.FormatMoney(lineTotal), 19),
                        kNotBold, kReportPoints);
        // Set after printing, so the next row with the same ID is skipped.
        figures->lastLineID = lineID;
    };
    builder.close = [this, figures](int page, int&) {
        // No paid amount is passed here, unlike the invoice. Freight and tax rate are converted
        // back through AmountOf from the text read on the first line.
        const korv::OrderCharge charge =
            ChargeOf(figures->total.Sum(), AmountOf(db::Value(figures->freight)),
                     AmountOf(db::Value(figures->taxRate)));
        m_model.EndPagePOTotals(charge.subTotal.PlainText(), charge.freight.PlainText(),
                                figures->taxRate, charge.tax.PlainText(), charge.total.PlainText(),
                                page);
    };
    RunFrame(report, id, builder);
}

// Prints one order's lines with their receipts. Each query row is one receipt, so a line heading
// is printed when POrderDetailID changes, followed by one figure row for every receipt. For
// example, a line ordered 10 and received as 4 and then 6 shows one heading row and two receipt
// rows, and both receipts are added to the total.
void clsKorvRpts::RptReceivedPODetail(const QString& id) {
    m_model.ColumnHeadLeft = PadRight(QStringLiteral("Status"), 13) + ProductColumnHeading() +
                             PadRight(QStringLiteral(" Description"), 25) +
                             PadLeft(QStringLiteral(" Quantity"), 9);
    m_model.ColumnHeadRight = PadLeft(QStringLiteral("Received"), 9) +
                              PadLeft(QStringLiteral("Cost"), 14) +
                              PadLeft(QStringLiteral("Line Total"), 19);
    auto figures = std::make_shared<OrderFigures>();
    Builder builder;
    builder.sql = kReceivedPODetailSql;
    builder.params = {IdValue(id)};
    builder.firstRowBlocks = [this](const db::RowReader& first, int& page, int& row) {
        PrintPOHeader(first, page, row);
    };
    builder.printRow = [this, figures](const db::RowReader& rows, int& page, int& row) {
        const auto f = [&](const QString& column) { return GetFieldText(rows, column); };
        const double lineID = rows.Field(u"POrderDetailID"_s).toDouble();
        // A new line. Its heading row carries status, product and ordered quantity, and the right
        // side is left empty for the receipts.
        if (lineID != figures->lastLineID) {
            if (figures->lastLineID == kNoLine)
                ReadOrderFigures(*this, rows, *figures);
            m_model.AddLine(page, row,
                            PadRight(f(u"Status"_s), 13) + ProductColumn(rows, 11) +
                                PadRight(u' ' + f(u"ProductName"_s), 25) +
                                PadFigure(f(u"UnitsOrdered"_s), 9),
                            QString(), kNotBold, kReportPoints);
            figures->lastLineID = lineID;
        }
        // Unlike in RunPODocument, every row is counted, since each is a separate receipt.
        const korv::Money receiptValue = LineTotal(rows, u"StockUnits"_s, u"StockCost"_s);
        figures->total.Add(receiptValue);
        m_model.AddLine(page, row, kReceiptIndent,
                        PadFigure(f(u"StockUnits"_s), 9) +
                            PadFigure(UnitFigure(rows, u"StockCost"_s), 14) +
                            PadFigure(m_model.FormatMoney(receiptValue), 19),
                        kNotBold, kReportPoints);
    };
    // The total is the plain sum of receipt values. Freight and tax rate are passed on as text,
    // with no charge calculation.
    builder.close = [this, figures](int page, int&) {
        m_model.EndPageReceivedPOTotals(figures->total.Sum().PlainText(), figures->freight,
                                        figures->taxRate, page);
    };
    RunFrame(&clsKorvRpts::RptReceivedPODetail, id, builder);
}
