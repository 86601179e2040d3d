/*
 * Lists every product on its own line: product column, name, serial number, unit price, and units
 * on order and in stock. Rows are sorted by the Discontinued flag descending, then by product ID.
 * The builder has no parameters or header blocks, and its close step only ends the last page.
 */
#include "clsKorvRpts.h"

#include "PageModel.h"

using preview::PadFigure;
using preview::PadLeft;
using preview::PadRight;

namespace {

// Every product, those still sold first.
const QString kProductsSql = QStringLiteral(
    "SELECT p.ProductID, p.ProductName, p.SerialNumber, p.UnitPrice, p.UnitsOnOrder, "
    "p.UnitsInStock, p.Discontinued, p.UserField1 FROM [Products] p "
    "ORDER BY p.Discontinued DESC, p.ProductID");

} // namespace

void clsKorvRpts::RptProducts() {
    m_model.ColumnHeadLeft = ProductColumnHeading() + PadRight(QStringLiteral(" Description"), 27) +
                             PadRight(QStringLiteral(" Serial Number"), 18);
    m_model.ColumnHeadRight = PadLeft(QStringLiteral(" Unit Price"), 14) +
                              PadLeft(QStringLiteral(" Units on Order"), 15) +
                              PadLeft(QStringLiteral(" Units in Stock"), 15);
    Builder builder;
    builder.sql = kProductsSql;
    // Each row prints as it comes. There are no groups or totals, so printRow keeps no state.
    builder.printRow = [this](const db::RowReader& rows, int& page, int& row) {
        // Takes plain column names as char pointers and wraps them as Latin-1 for GetFieldText.
        const auto f = [&](const char* column) {
            return GetFieldText(rows, QLatin1String(column));
        };
        m_model.AddLine(page, row,
                        MarkedProductColumn(rows) + PadRight(u' ' + f("ProductName"), 27) +
                            PadRight(u' ' + f("SerialNumber"), 18),
                        PadFigure(u' ' + UnitFigure(rows, QStringLiteral("UnitPrice")), 14) +
                            PadLeft(u' ' + f("UnitsOnOrder"), 15) +
                            PadLeft(u' ' + f("UnitsInStock"), 15),
                        kNotBold, kReportPoints);
    };
    // Ends the last page with the current left and right footers, passing the page number between
    // them.
    builder.close = [this](int page, int&) {
        m_model.EndPage(m_model.LeftFooter, QString::number(page), m_model.RightFooter, page);
    };
    RunFrame(&clsKorvRpts::RptProducts, QString(), builder);
}
