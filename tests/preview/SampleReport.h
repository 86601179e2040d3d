#pragma once

#include "PageModel.h"
#include "PreviewState.h"

#include <QString>

// A products list as a report builder writes it: the first page's header, headings and rule,
// a grey bar, then rows through AddLine, ended by the footer of its last page. Like a builder
// it stops before its next row once the preview has been closed. Gives the rows written.
inline int WriteSampleReport(preview::PageModel& model, preview::PreviewState& state, int rows) {
    using preview::PadLeft;
    using preview::PadRight;
    model.PageTitle = QStringLiteral("Products List");
    model.LinesPerPage = 46;
    model.CurrencySymbol = QStringLiteral("$");
    model.ColumnHeadLeft = PadRight(QStringLiteral("ID"), 8) +
                           PadRight(QStringLiteral("Product"), 40) +
                           PadLeft(QStringLiteral("In Stock"), 12);
    model.ColumnHeadRight = QStringLiteral("Unit Price");
    model.LeftFooter = QStringLiteral("* Discontinued products are not listed.");
    state.SetCaption(model.PageTitle);
    state.SetPreviewAborted(false);
    model.StartPage(model.PageTitle, QStringLiteral("14-Dec-26"));
    model.DrawTextLeft(1.0f, 1.05f, model.ColumnHeadLeft, 8, false);
    model.DrawTextRight(20.0f, 1.05f, model.ColumnHeadRight, 8, false);
    model.DrawBox(1.0f, 1.5f, 20.0f, 1.5f, 0.2f);
    model.DrawFilledBox(1.0f, 1.8f, 20.0f, 2.2f, 128 + 128 * 256 + 128 * 65536);
    int page = 1;
    int row = 1;
    int written = 0;
    for (int i = 0; i < rows && !state.PreviewAborted(); ++i) {
        const QString left =
            PadLeft(QString::number(i + 1), 6) + QStringLiteral("  ") +
            PadRight(QStringLiteral("Hex bolt M%1 zinc plated").arg(i % 17 + 3), 40) +
            PadLeft(QString::number((i * 37) % 500), 12);
        model.AddLine(page, row, left,
                      model.FormatMoney(QString::number((i * 7919) % 10000 / 100.0)), false, 8);
        if (!state.PreviewAborted())
            ++written;
    }
    if (!state.PreviewAborted())
        model.EndPage(model.LeftFooter, QString::number(page), model.RightFooter, page);
    return written;
}
