#include "clsKorvRpts.h"

#include "BusyPointer.h"
#include "DataGuard.h"
#include "DateText.h"
#include "MessageService.h"
#include "NumericText.h"
#include "PageModel.h"
#include "PreviewState.h"
#include "ReportCatalogue.h"
#include "SharedHelpers.h"
#include "SpoolFile.h"

#include <array>

namespace {

enum class GrandTotal { None, OfCustomer, OfAll };

// How each report's pages are framed, by report number: lines per page, the left footer and
// the right footer that stands on every page (the reports whose last page alone shows a total
// set it themselves).
struct ReportPages {
    int linesPerPage;
    const char* leftFooter;
    GrandTotal grandTotal;
    const char* grandTotalLabel;
};

constexpr char kDiscontinued[] = "* Discontinued.";
constexpr char kTaxFreightExcluded[] = "* The Sales Tax and Freight Charges are not included.";

constexpr std::array<ReportPages, kReportCount> kReportPages = {{
    {46, "", GrandTotal::OfCustomer, " Grand Total "},
    {46, kTaxFreightExcluded, GrandTotal::OfCustomer, "Grand Total * "},
    {46, "", GrandTotal::None, ""},
    {46, kTaxFreightExcluded, GrandTotal::OfAll, "Grand Total * "},
    {46, "", GrandTotal::None, ""},
    {42, "", GrandTotal::None, ""},
    {46, kDiscontinued, GrandTotal::None, ""},
    {46, "", GrandTotal::None, ""},
    {46, "", GrandTotal::None, ""},
    {46, kDiscontinued, GrandTotal::None, ""},
    {46, kDiscontinued, GrandTotal::None, ""},
    {46, kDiscontinued, GrandTotal::None, ""},
    {46, kDiscontinued, GrandTotal::None, ""},
    {46, kDiscontinued, GrandTotal::None, ""},
    {42, "", GrandTotal::None, ""},
    {42, "", GrandTotal::None, ""},
    {46, "", GrandTotal::None, ""},
    {42, "", GrandTotal::None, ""},
    {46, "", GrandTotal::None, ""},
    {42, "", GrandTotal::None, ""},
    {42, "", GrandTotal::None, ""},
    {46, "", GrandTotal::None, ""},
    {46, "", GrandTotal::None, ""},
    {46, "", GrandTotal::None, ""},
    {42, "* The Sales Tax and Freight Charges are included.", GrandTotal::None, ""},
    {46, "", GrandTotal::None, ""},
}};

} // namespace

db::Value IdValue(const QString& id) {
    return db::Value(korv::NumericValue(id));
}

clsKorvRpts::clsKorvRpts(preview::PageModel& model, preview::PreviewState& state,
                         preview::SpoolFile& spool)
    : m_model(model), m_state(state), m_spool(spool) {}

void clsKorvRpts::InitReports(const QString& connStr, const QString& currencySymbol) {
    m_connStr = connStr;
    m_model.CurrencySymbol = currencySymbol;
    m_noRecordsText = QStringLiteral("There are no records matching the selected criteria.");
    m_state.SetVisible(false);
    m_model.ColumnHeadLeft.clear();
    m_model.ColumnHeadRight.clear();
}

db::Connection& clsKorvRpts::Inventory() {
    // Opened on first use and kept: deriving the key costs more than most look-ups.
    if (!m_connection)
        m_connection = db::Connection::OpenForReading(m_connStr);
    return *m_connection;
}

void clsKorvRpts::RunBuilder(qint16 reportNumber, const QString& id, const QString& from,
                             const QString& to) {
    m_from = from;
    m_to = to;
    switch (reportNumber) {
    case 0:
        RptCustSalesDetails(id, from, to);
        return;
    case 1:
        RptCustSales(id, from, to);
        return;
    case 2:
        RptCustReturns(from, to);
        return;
    case 3:
        RptCustomers(from, to);
        return;
    case 4:
        RptEmpSales(from, to);
        return;
    case 5:
        RptInvoice(id);
        return;
    case 6:
        RptLowStock();
        return;
    case 8:
        RptProductDetail(id);
        return;
    case 10:
        RptProdHistory();
        return;
    case 7:
        RptOutstandingPOs(from, to);
        return;
    case 9:
        RptProdSalesByCategory(from, to);
        return;
    case 11:
        RptProdPOs(from, to);
        return;
    case 12:
        RptProdSales(from, to);
        return;
    case 13:
        RptProducts();
        return;
    case 19:
        RptSaleOrderDetail(id);
        return;
    case 20:
        RptCustPayments(id);
        return;
    case 21:
        RptSOBalances(from, to);
        return;
    case 22:
        RptSONonZeroBalances(from, to);
        return;
    case 23:
        RptSaleOrders(from, to);
        return;
    case 24:
        RptEmpSalesDetail(id, from, to);
        return;
    case 25:
        RptSalesTax(from, to);
        return;
    case 14:
        RptPurchaseOrder(id);
        return;
    case 15:
        RptPODetail(id);
        return;
    case 16:
        RptPOs(from, to);
        return;
    case 17:
        RptReceivedPODetail(id);
        return;
    case 18:
        RptReceivedPOs(from, to);
        return;
    default:
        // A number outside the catalogue runs nothing.
        break;
    }
}

QString clsKorvRpts::RightFooterOf(qint16 reportNumber, const QString& id, const QString& from,
                                   const QString& to) {
    const ReportPages& pages = kReportPages[static_cast<std::size_t>(reportNumber)];
    if (pages.grandTotal == GrandTotal::None)
        return QString();
    const QString customer = pages.grandTotal == GrandTotal::OfCustomer ? id : QString();
    return preview::PadLeft(QString::fromLatin1(pages.grandTotalLabel), 20) +
           preview::PadLeft(m_model.FormatMoney(GetSalesGrandTotal(customer, from, to)), 20);
}

void clsKorvRpts::RunFrame(qint16 reportNumber, const QString& id, const Builder& builder) {
    const ReportPages& pages = kReportPages[static_cast<std::size_t>(reportNumber)];
    db::RowReader rows;
    const bool finished = RunGuarded([&] {
        m_model.LeftFooter = QString::fromLatin1(pages.leftFooter);
        m_model.LinesPerPage = pages.linesPerPage;
        korv::BusyPointer::Show();
        m_model.RightFooter = RightFooterOf(reportNumber, id, m_from, m_to);
        m_state.SetPreviewAborted(false);
        m_spool.ResetSpool();
        m_state.ClearPages();
        m_state.SetVisible(false);
        db::Params params = builder.inDateRange ? DateRangeParams(m_from, m_to) : db::Params();
        params.insert(params.end(), builder.params.begin(), builder.params.end());
        rows = Inventory().Read(builder.sql, params);
        if (rows.IsEOF()) {
            korv::RestoreDefaultPointer();
            rows.Close();
            korv::ShowMessage(m_noRecordsText, korv::MessageIcon::Exclamation);
            return;
        }
        int page = 1;
        int row = -1;
        m_model.PageTitle = ReportTitle(reportNumber, id);
        m_state.SetCaption(m_model.PageTitle);
        m_model.StartPage(m_model.PageTitle, korv::FormatDay(korv::Now().date()));
        if (builder.blocks)
            builder.blocks(page, row);
        if (builder.firstRowBlocks)
            builder.firstRowBlocks(rows, page, row);
        DrawColumnHeadings(row);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            if (m_state.PreviewAborted()) {
                rows.Close();
                m_state.RequestClose();
                return;
            }
            builder.printRow(rows, page, row);
        }
        rows.Close();
        builder.close(page, row);
        m_model.ShowPageInfo();
        korv::RestoreDefaultPointer();
        m_state.SetVisible(true);
    });
    if (!finished) {
        // The pages finished so far stay to be seen.
        korv::RestoreDefaultPointer();
        rows.Close();
        m_state.SetVisible(true);
    }
}

void clsKorvRpts::DrawColumnHeadings(int& row) {
    ++row;
    const float y = preview::RowY(row) + 0.05f;
    m_model.DrawTextLeft(1.0f, y, m_model.ColumnHeadLeft, 8, false);
    if (!m_model.ColumnHeadRight.isEmpty())
        m_model.DrawTextRight(20.0f, y, m_model.ColumnHeadRight, 8, false);
    ++row;
    const float ruleY = preview::RowY(row);
    m_model.DrawBox(1.0f, ruleY, 20.0f, ruleY, 0.2f);
}

QString clsKorvRpts::ProductColumnHeading() const {
    return preview::PadLeft(SkuMode ? QStringLiteral("SKU") : QStringLiteral(" Product ID"), 11);
}

QString clsKorvRpts::MarkedProductColumn(const db::RowReader& rows) {
    const bool discontinued = GetFieldText(rows, QStringLiteral("Discontinued")) == u"Yes";
    return (discontinued ? QStringLiteral("*") : QStringLiteral(" ")) + ProductColumn(rows);
}

QString clsKorvRpts::ProductColumn(const db::RowReader& rows, int width) {
    return preview::PadLeft(ProductCell(rows), width);
}

QString clsKorvRpts::IdText(const db::RowReader& rows, const QString& column) {
    return rows.Field(column).toDouble() == 0 ? QString() : GetFieldText(rows, column);
}

double clsKorvRpts::LineTotal(const db::RowReader& rows, const QString& quantity,
                              const QString& price) {
    return rows.Field(quantity).toDouble() * rows.Field(price).toDouble();
}
