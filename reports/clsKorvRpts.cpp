#include "clsKorvRpts.h"

#include "BusyPointer.h"
#include "DataGuard.h"
#include "DateText.h"
#include "MessageService.h"
#include "NumericText.h"
#include "PageModel.h"
#include "PreviewState.h"
#include "ReportCatalogue.h"
#include "ReportFigures.h"
#include "SharedHelpers.h"
#include "SpoolFile.h"

#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

// Each report by its number: its builder, and how its pages are framed: lines per page, the
// left footer and the label of the total of its body that stands in the right footer of every
// page ("" for none: the reports whose last page alone shows a total set it themselves).
struct ReportEntry {
    clsKorvRpts::ReportBuilder builder;
    int linesPerPage;
    const char* leftFooter;
    const char* pageTotalLabel;
};

constexpr char kDiscontinued[] = "* Discontinued.";
constexpr char kTaxFreightExcluded[] = "* The Sales Tax and Freight Charges are not included.";

using R = clsKorvRpts;

constexpr std::array<ReportEntry, kReportCount> kReports = {{
    {&R::RptCustSalesDetails, 46, "", " Grand Total "},
    {&R::RptCustSales, 46, kTaxFreightExcluded, "Grand Total * "},
    {&R::RptCustReturns, 46, "", ""},
    {&R::RptCustomers, 46, kTaxFreightExcluded, "Grand Total * "},
    {&R::RptEmpSales, 46, "", ""},
    {&R::RptInvoice, 42, "", ""},
    {&R::RptLowStock, 46, kDiscontinued, ""},
    {&R::RptOutstandingPOs, 46, "", ""},
    {&R::RptProductDetail, 46, "", ""},
    {&R::RptProdSalesByCategory, 46, kDiscontinued, ""},
    {&R::RptProdHistory, 46, kDiscontinued, ""},
    {&R::RptProdPOs, 46, kDiscontinued, ""},
    {&R::RptProdSales, 46, kDiscontinued, ""},
    {&R::RptProducts, 46, kDiscontinued, ""},
    {&R::RptPurchaseOrder, 42, "", ""},
    {&R::RptPODetail, 42, "", ""},
    {&R::RptPOs, 46, "", ""},
    {&R::RptReceivedPODetail, 42, "", ""},
    {&R::RptReceivedPOs, 46, "", ""},
    {&R::RptSaleOrderDetail, 42, "", ""},
    {&R::RptCustPayments, 42, "", ""},
    {&R::RptSOBalances, 46, "", ""},
    {&R::RptSONonZeroBalances, 46, "", ""},
    {&R::RptSaleOrders, 46, "", ""},
    {&R::RptEmpSalesDetail, 42, "* The Sales Tax and Freight Charges are included.", ""},
    {&R::RptSalesTax, 46, "", ""},
}};

qint16 NumberOf(const clsKorvRpts::ReportBuilder& builder) {
    const auto at = std::find_if(kReports.begin(), kReports.end(), [&](const ReportEntry& entry) {
        return entry.builder == builder;
    });
    return static_cast<qint16>(at - kReports.begin());
}

template <class... Calls> struct Overloaded : Calls... { using Calls::operator()...; };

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
    // A report reads only its own copy of the file, taken at its first read and kept until its
    // pages are built: the file itself is only read, and nothing is made beside it.
    if (!m_snapshot) {
        // Opened on first use and kept for the copies of later runs.
        if (!m_connection)
            m_connection = db::Connection::OpenForReading(m_connStr);
        const QString folder = m_spool.SpoolDir();
        m_snapshot = m_connection->Snapshot(folder.isEmpty() ? preview::DefaultSpoolDir() : folder);
    }
    return *m_snapshot;
}

void clsKorvRpts::EndRead() {
    m_snapshot.reset();
}

void clsKorvRpts::RunBuilder(qint16 reportNumber, const QString& id, const QString& from,
                             const QString& to) {
    m_from = from;
    m_to = to;
    m_readFailed = false;
    const auto endRead = qScopeGuard([this] { EndRead(); });
    // A number outside the catalogue runs nothing.
    if (reportNumber < 0 || reportNumber >= kReportCount)
        return;
    std::visit(Overloaded{[&](PlainBuilder run) { (this->*run)(); },
                          [&](IdBuilder run) { (this->*run)(id); },
                          [&](RangeBuilder run) { (this->*run)(from, to); },
                          [&](IdRangeBuilder run) { (this->*run)(id, from, to); }},
               kReports[static_cast<std::size_t>(reportNumber)].builder);
}

QString clsKorvRpts::RightFooterOf(qint16 reportNumber, const Builder& builder,
                                   const db::Params& params) {
    const ReportEntry& pages = kReports[static_cast<std::size_t>(reportNumber)];
    if (*pages.pageTotalLabel == 0)
        return QString();
    // The total stands on the first page already: the body's rows are read once over for it, from
    // the same copy of the file, and add up as the body will print them.
    db::RowReader rows = Inventory().Read(builder.pageTotalSql, params);
    return preview::PadLeft(QString::fromLatin1(pages.pageTotalLabel), 20) +
           preview::PadFigure(m_model.FormatMoney(builder.pageTotal(rows)), 20);
}

void clsKorvRpts::RunFrame(const ReportBuilder& report, const QString& id, const Builder& builder) {
    if (std::exchange(m_readFailed, false)) {
        m_state.SetPreviewAborted(false);
        ShowEmptyPreview();
        return;
    }
    FrameEnd end = FrameEnd::Whole;
    const auto error = ErrorTextOf([&] { end = BuildPages(NumberOf(report), id, builder); });
    korv::RestoreDefaultPointer();
    m_state.SetBuilding(false);
    if (error) {
        // A report that stopped part way is not to be printed or saved as if whole.
        ShowEmptyPreview(*error);
        return;
    }
    switch (end) {
    case FrameEnd::NoRecords:
        korv::ShowMessage(m_noRecordsText, korv::MessageIcon::Exclamation);
        break;
    case FrameEnd::Closed:
        m_state.RequestClose();
        break;
    case FrameEnd::Whole:
        m_state.SetVisible(true);
        break;
    }
}

clsKorvRpts::FrameEnd clsKorvRpts::BuildPages(qint16 reportNumber, const QString& id,
                                              const Builder& builder) {
    const ReportEntry& pages = kReports[static_cast<std::size_t>(reportNumber)];
    m_model.LeftFooter = QString::fromLatin1(pages.leftFooter);
    m_model.LinesPerPage = pages.linesPerPage;
    korv::BusyPointer::Show();
    m_state.SetPreviewAborted(false);
    m_spool.ResetSpool();
    m_state.ClearPages();
    m_state.SetVisible(false);
    // Print and Save wait until the report is whole, or has stopped.
    m_state.SetBuilding(true);
    // The footer, the blocks and the body are read from one state of the file, so that they
    // agree while tills sell: a private copy (Inventory), for which the tills' commits wait
    // only while its bytes are copied, never while rows are drawn or a box waits for the
    // person. The look-ups before the pages read the same copy; it goes with the pages' end,
    // before any box waits.
    const auto endRead = qScopeGuard([this] { EndRead(); });
    db::Params params = builder.inDateRange ? DateRangeParams(m_from, m_to) : db::Params();
    params.insert(params.end(), builder.params.begin(), builder.params.end());
    // A footer that cannot be worked out stops the report: no body stands over a wrong total.
    m_model.RightFooter = RightFooterOf(reportNumber, builder, params);
    db::RowReader rows = Inventory().Read(builder.sql, params);
    if (rows.IsEOF())
        return FrameEnd::NoRecords;
    return SpoolPages(rows, reportNumber, id, builder);
}

clsKorvRpts::FrameEnd clsKorvRpts::SpoolPages(db::RowReader& rows, qint16 reportNumber,
                                              const QString& id, const Builder& builder) {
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
        if (m_state.PreviewAborted())
            return FrameEnd::Closed;
        builder.printRow(rows, page, row);
    }
    builder.close(page, row);
    m_model.ShowPageInfo();
    return FrameEnd::Whole;
}

void clsKorvRpts::ShowEmptyPreview(const std::optional<QString>& error) {
    m_spool.ResetSpool();
    m_state.ClearPages();
    if (error)
        ShowError(*error);
    m_state.SetVisible(true);
}

void clsKorvRpts::DrawColumnHeadings(int& row) {
    ++row;
    const float y = preview::RowY(row) + 0.05f;
    m_model.DrawTextLeft(1.0f, y, m_model.ColumnHeadLeft, kReportPoints, kNotBold);
    if (!m_model.ColumnHeadRight.isEmpty())
        m_model.DrawTextRight(20.0f, y, m_model.ColumnHeadRight, kReportPoints, kNotBold);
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
    if (SkuMode)
        return TextColumn(GetFieldText(rows, QStringLiteral("UserField1")), width);
    return preview::PadFigure(IdText(rows, QStringLiteral("ProductID")), width);
}

QString clsKorvRpts::UnitFigure(const db::RowReader& rows, const QString& column) const {
    return UnitFigureText(rows.Field(column), m_model.CurrencySymbol);
}

QString clsKorvRpts::UnitFigure(const db::Recordset& rows, const QString& column) const {
    return UnitFigureText(rows.Field(column), m_model.CurrencySymbol);
}

QString clsKorvRpts::TextColumn(const QString& text, int width) {
    return preview::PadTextLeft(u' ' + text, width);
}

QString clsKorvRpts::IdText(const db::RowReader& rows, const QString& column) {
    return rows.Field(column).toDouble() == 0 ? QString() : GetFieldText(rows, column);
}
