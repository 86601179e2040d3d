#pragma once

#include "Connection.h"
#include "Money.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace preview {
class PageModel;
class PreviewState;
class SpoolFile;
} // namespace preview

// The report class: the 26 report builders over the one frame every report follows, with the
// field reading, the look-ups and the information blocks they share. One object builds one
// report into the page model; what became of it shows only in the preview's visibility.
class clsKorvRpts {
public:
    clsKorvRpts(preview::PageModel& model, preview::PreviewState& state, preview::SpoolFile& spool);

    // Set before a report runs: the product column shows the SKU in place of the id.
    bool SkuMode = false;

    void InitReports(const QString& connStr, const QString& currencySymbol);

    // Runs the builder of a report number with the command line's id and dates; a number
    // outside 0 to 25 runs nothing.
    void RunBuilder(qint16 reportNumber, const QString& id, const QString& from, const QString& to);
    // Ends the report's read of the file: the next read takes a new copy of its state. A run of
    // RunBuilder reads one copy from its first look-up to its last row.
    void EndRead();

    // A builder as the table of reports holds it, by the arguments it takes; the table gives
    // each its number.
    using PlainBuilder = void (clsKorvRpts::*)();
    using IdBuilder = void (clsKorvRpts::*)(const QString& id);
    using RangeBuilder = void (clsKorvRpts::*)(const QString& from, const QString& to);
    using IdRangeBuilder = void (clsKorvRpts::*)(const QString& id, const QString& from,
                                                 const QString& to);
    using ReportBuilder = std::variant<PlainBuilder, IdBuilder, RangeBuilder, IdRangeBuilder>;

    // Builders.
    void RptCustSalesDetails(const QString& customerID, const QString& from, const QString& to);
    void RptCustSales(const QString& customerID, const QString& from, const QString& to);
    void RptCustReturns(const QString& from, const QString& to);
    void RptCustomers(const QString& from, const QString& to);
    void RptEmpSales(const QString& from, const QString& to);
    void RptInvoice(const QString& orderID);
    void RptLowStock();
    void RptProductDetail(const QString& productID);
    void RptProdHistory();
    void RptProducts();
    void RptSaleOrderDetail(const QString& orderID);
    void RptCustPayments(const QString& orderID);
    void RptSOBalances(const QString& from, const QString& to);
    void RptSONonZeroBalances(const QString& from, const QString& to);
    void RptSaleOrders(const QString& from, const QString& to);
    void RptEmpSalesDetail(const QString& employeeID, const QString& from, const QString& to);
    void RptSalesTax(const QString& from, const QString& to);
    void RptOutstandingPOs(const QString& from, const QString& to);
    void RptProdSalesByCategory(const QString& from, const QString& to);
    void RptProdPOs(const QString& from, const QString& to);
    void RptProdSales(const QString& from, const QString& to);
    void RptPurchaseOrder(const QString& id);
    void RptPODetail(const QString& id);
    void RptReceivedPODetail(const QString& id);
    void RptPOs(const QString& from, const QString& to);
    void RptReceivedPOs(const QString& from, const QString& to);

    // Field reading and look-ups.
    QString GetFieldText(const db::RowReader& rows, const QString& column);
    QString GetFieldText(const db::RowReader& rows, QLatin1String column);
    QString GetFieldText(const db::Recordset& rows, const QString& column);
    QString LookupShippingMethod(const QString& id);
    QString LookupCategoryName(const QString& id);
    QString LookupSupplierName(const QString& id);
    QString LookupEmployeeName(const QString& id);
    QString LookupCustomerName(const QString& id);
    bool HasShippingAddress(const QString& orderID);
    bool TableIsEmpty(const QString& tableName);
    // The sale lines' amounts of a customer ("" for all) over the range, summed exactly; shows
    // the error of a failed read and gives "0". The footers of the reports add up the figures
    // their bodies print instead.
    QString GetSalesGrandTotal(const QString& customerID, const QString& from, const QString& to);

    // Information blocks at the head of a report's first page.
    void PrintDateRange(const QString& from, const QString& to, int& page, int& line);
    void PrintCustomerInfo(const QString& customerID, const QString& from, const QString& to,
                           int& page, int& line);
    void PrintBillShipInfo(const QString& orderID, const QString& customerID, int& page, int& line);
    void PrintProductInfo(const QString& productID, int& page, int& line);
    void PrintCompanyHeader(int& page, int& line);
    void PrintCompanySupplierInfo(const QString& supplierID, int& page, int& line);

private:
    // What a builder gives the frame: its query, what stands on the first page above the column
    // headings, one step per row and the closing of the last page.
    struct Builder {
        QString sql;
        db::Params params;
        // The query's first two parameters are the report's date range (m_from, m_to).
        bool inDateRange = false;
        std::function<void(int& page, int& row)> blocks;
        // What stands above the column headings that is read from the first row.
        std::function<void(const db::RowReader& first, int& page, int& row)> firstRowBlocks;
        std::function<void(const db::RowReader& rows, int& page, int& row)> printRow;
        std::function<void(int page, int& row)> close;
        // Where the right footer of every page shows the total of the body: that total, the sum
        // of the figures the body prints, worked out before the body from the rows of
        // pageTotalSql, a query of the same rows as sql's (with the same parameters) that reads
        // only what the total needs.
        QString pageTotalSql;
        std::function<korv::Money(db::RowReader& rows)> pageTotal;
    };
    // Binds the range after the leading values and keeps it for the right footer; shows the
    // error and gives false when either end is no date.
    bool SetDateRange(Builder& builder, db::Params leading, const QString& from, const QString& to);
    // Runs a builder's query through the frame of its report (report: the builder's own entry
    // in the table of reports).
    void RunFrame(const ReportBuilder& report, const QString& id, const Builder& builder);
    // How a report's pages ended: whole, with no record to print, or with the preview closed.
    enum class FrameEnd { Whole, NoRecords, Closed };
    // The frame's reading and spooling, from its own copy of the file; throws when a read or a
    // line fails.
    FrameEnd BuildPages(qint16 reportNumber, const QString& id, const Builder& builder);
    // The first page's head, a line or more per row and the last page's close.
    FrameEnd SpoolPages(db::RowReader& rows, qint16 reportNumber, const QString& id,
                        const Builder& builder);
    // No page to see, print or save: after the error, when one is given, the preview shows.
    void ShowEmptyPreview(const std::optional<QString>& error = std::nullopt);
    void DrawColumnHeadings(int& row);
    // The catalogue's right footer of a report, worked out before its body.
    QString RightFooterOf(qint16 reportNumber, const Builder& builder, const db::Params& params);
    QString ProductColumnHeading() const;
    // The product's id as a figure, or in SKU mode its SKU as a text, right-aligned.
    QString ProductColumn(const db::RowReader& rows, int width = 10);
    // A text right-aligned after a blank, cut to its column as texts are, whatever it looks
    // like (a SKU, an MPN): the blank keeps it from the cell before it.
    static QString TextColumn(const QString& text, int width);
    // The product column after "*" for a discontinued product (" " for any other).
    QString MarkedProductColumn(const db::RowReader& rows);
    // A price or cost field as every report prints a unit figure: to every place it has
    // (UnitFigureText).
    QString UnitFigure(const db::RowReader& rows, const QString& column) const;
    QString UnitFigure(const db::Recordset& rows, const QString& column) const;
    // The product column of the sales documents and summaries, one character wider.
    QString WideProductColumn(const db::RowReader& rows);
    // A group's closing: short rule, its total line and a grey line.
    void GroupFooter(int& page, int& row, const QString& label, const QString& value);
    // The grey line below the next row that closes a group.
    void GreyLine(int& row);
    // The plain footer of the last page.
    void EndLastPage(int page);
    // The order header lines above the lines of a purchase order's detail reports.
    void PrintPOHeader(const db::RowReader& first, int& page, int& row);
    void PrintPONotes(const db::RowReader& first, int& page, int& row);
    // A list over the date range: its query takes the range, its first page shows it.
    Builder DateRangeList(const QString& sql);
    // A group's footer: a short rule from ruleFrom, its total lines and a grey line.
    void PrintGroupFooter(int& page, int& row, float ruleFrom,
                          std::initializer_list<std::pair<QString, QString>> totals);
    // A purchase order's footer: its total, then the whole order's freight and tax rate beside it
    // (not added to it).
    void PrintPOFreightFooter(int& page, int& row, float ruleFrom, const QString& totalLabel,
                              korv::Money total, const QString& freight, const QString& taxRate);
    // The grand total of a list, in the right footer of its last page.
    void SetGrandTotalFooter(korv::Money grandTotal);
    // The documents of reports 14 and 15: the same lines and totals, their own columns.
    void RunPODocument(const ReportBuilder& report, const QString& id, const QString& sql,
                       const std::function<QString(const db::RowReader&)>& lineLeft);
    // The order lists of reports 7 and 16: the same columns, their own query and footer.
    // subTotal: the sum of the order's line totals as printed.
    using OrderFooter = std::function<void(int& page, int& row, korv::Money subTotal,
                                           const QString& freight, const QString& taxRate)>;
    void RunPurchaseOrderList(const ReportBuilder& report, const QString& sql,
                              const OrderFooter& footer);

    db::Connection& Inventory();

    // Shared by the sale order reports.
    // The text of an id field, blank for 0 or none; tested on the field's value, so that a blank
    // one's text is never made.
    QString IdText(const db::RowReader& rows, const QString& column);
    static QString OrderDateText(const QString& storedDate);
    QString SkuOrProductHeading() const;
    // The order with its customer's name, for the head of the order documents.
    std::optional<db::Recordset> OrderHead(const QString& orderID);
    using FieldOf = std::function<QString(const char* column)>;
    using OrderHeadRows = std::function<void(const FieldOf& field, int& page, int& line)>;
    // An order document's builder with its head: the rows of headRows from the order, the rule
    // under them and the billing and shipping addresses.
    Builder OrderDocument(const QString& sql, const QString& orderID,
                          const OrderHeadRows& headRows);
    void SOBalances(const ReportBuilder& report, const QString& sql, const QString& from,
                    const QString& to);
    // A builder of a query over a date range, its bounds bound and the range's line at its
    // head; none, after showing the error, when a date is no date.
    std::optional<Builder> DateRangeBuilder(const QString& sql, const QString& from,
                                            const QString& to);
    void OrderFooterRule(float fromX, int& line);
    struct OrderLines;
    void RunOrderLines(const ReportBuilder& report, const QString& from, const QString& to,
                       const OrderLines& lines);
    // The first row of a look-up query, or none.
    std::optional<db::Recordset> LookupRow(const QString& sql, const QString& id);
    // A closing rule below the next row.
    void ClosingRule(int& line);
    void AddRows(int& page, int& line, std::initializer_list<std::pair<QString, QString>> rows);
    // The company's name, address, telephone and fax, with its closing rule.
    void PrintCompanyRows(const db::Recordset& company, const QString& rightOfName, int& page,
                          int& line);
    // The invoice's order, customer and terms lines and the bill-to and ship-to block.
    void PrintInvoiceHeader(const QString& orderID, int& page, int& row);
    // The first column of a look-up's row, or "".
    QString LookupName(const QString& sql, const QString& id);

    preview::PageModel& m_model;
    preview::PreviewState& m_state;
    preview::SpoolFile& m_spool;
    QString m_connStr;
    // "There are no records matching the selected criteria."
    QString m_noRecordsText;
    std::shared_ptr<db::Connection> m_connection;
    // The copy of the file the report running reads, taken by its frame.
    std::shared_ptr<db::Connection> m_snapshot;
    // The command line's arguments of the report running, for its right footer.
    QString m_from, m_to;
    // A read the report made before its frame failed and showed its error: the frame then
    // shows the empty preview, never a body built on what that read missed.
    bool m_readFailed = false;
};

// The query of report 9, with its product categories or, while none exists, without.
const QString& CategorySalesSql(bool categoriesExist);

// Every line of a report body is regular 8-point text.
inline constexpr bool kNotBold = false;
inline constexpr int kReportPoints = 8;

// The numeric value of an id as it enters a statement: "12abc" is 12, letters are 0.
db::Value IdValue(const QString& id);

// A date column as a report prints it, "dd-mmm-yy" or "dd-mmm-yy hh:mm AMPM" whatever its time
// of day; a value that is no date reads as its text.
QString DayText(const db::Value& value);
QString DayTimeText(const db::Value& value);

// The key of a group of rows: the whole-number value of its field's text.
qint32 GroupKey(const QString& text);

// The same key read from an id field's value, without making its text.
inline qint32 GroupKey(const db::Value& value) {
    return static_cast<qint32>(value.toDouble());
}

// Whether a row opens a new group: its key (a field's text or value) differs from the current
// one (-1 before the first group). The group before it, if any, is first closed by
// closePrevious.
template <class Key, class Close>
bool OpensGroup(qint32& current, const Key& keyField, Close&& closePrevious) {
    const qint32 key = GroupKey(keyField);
    if (key == current)
        return false;
    if (current != -1)
        closePrevious();
    current = key;
    return true;
}

// The bounds of a date range as bound values: From itself and the day after To, so that the
// whole last day counts. Throws db::Error when either text is no date.
db::Params DateRangeParams(const QString& from, const QString& to);
