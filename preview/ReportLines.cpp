#include "BusyPointer.h"
#include "DateText.h"
#include "DbError.h"
#include "DisplayFormat.h"
#include "MessageService.h"
#include "Money.h"
#include "NumericText.h"
#include "PageModel.h"
#include "PreviewState.h"
#include "PrintColumns.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace preview {
namespace {

// The text cut or filled with blanks to exactly width columns of the report font, wide letters
// counting two; a long text keeps its beginning.
QString Padded(const QString& text, int width, bool blanksFirst) {
    if (width < 0) {
        korv::ShowError(QStringLiteral("A width below 0 cannot be padded to"));
        return QString();
    }
    const bool plain = IsPlainReportText(text);
    const QStringView kept = plain ? QStringView(text).left(width) : FirstColumns(text, width);
    const qsizetype blanks = width - (plain ? kept.size() : PrintColumns(kept));
    if (blanks == 0 && kept.size() == text.size())
        return text;
    // Made in one piece: a report pads every column of every line.
    QString padded(kept.size() + blanks, Qt::Uninitialized);
    QChar* out = padded.data();
    if (!blanksFirst)
        out = std::copy(kept.begin(), kept.end(), out);
    std::fill_n(out, blanks, QChar(u' '));
    if (blanksFirst)
        std::copy(kept.begin(), kept.end(), out + blanks);
    return padded;
}

// The amount a text shows; one beyond the money range stops the report rather than print as
// the range's end.
korv::Money AmountWithinRange(const QString& text) {
    const korv::Money amount = korv::Money::FromText(text);
    // Only an amount at either end of the range can be one clamped to it.
    constexpr qint64 kHighest = std::numeric_limits<qint64>::max();
    constexpr qint64 kLowest = std::numeric_limits<qint64>::min();
    if (amount.Units() != kHighest && amount.Units() != kLowest)
        return amount;
    if (!korv::Money::FromTextWithin(text))
        throw db::Error(QStringLiteral("'%1' is too large a number").arg(text.trimmed()));
    return amount;
}

// A figure as a report prints it, blanks around it allowed: an id, a count, a rate or a
// percentage ("1234", "-5", "8.875%"), or an amount after its currency symbol, which always has
// its cents ("-$8.50", "kr1,234.50", "CHF0.09"). Letters before digits without a decimal part
// make a text, such as a SKU ("AB123456789012").
bool IsPrintedFigure(const QString& text) {
    static const QRegularExpression figure(
        QStringLiteral("^\\s*(?:-?\\d[\\d.,]*%?|-?[^\\s\\d.,-]{1,3}-?\\d[\\d,]*\\.\\d+)\\s*$"));
    return figure.match(text).hasMatch();
}

} // namespace

float RowY(int row) {
    return static_cast<float>(row * 0.5 + 1.0);
}

QString PadLeft(const QString& text, int width) {
    // A figure is never cut short, whatever its column: cut, it would read as another.
    if (width >= 0 && PrintColumns(text) >= width && IsPrintedFigure(text))
        return PadFigure(text, width);
    return PadTextLeft(text, width);
}

QString PadTextLeft(const QString& text, int width) {
    return Padded(text, width, true);
}

QString PadRight(const QString& text, int width) {
    return Padded(text, width, false);
}

QString PadFigure(const QString& figure, int width) {
    // A currency symbol may be a wide letter ("\uFFE5" in Japan).
    if (PrintColumns(figure) < width)
        return Padded(figure, width, true);
    // Printed whole, it fills its column or runs past it: a blank keeps it from the cell beside.
    return figure.startsWith(u' ') ? figure : u' ' + figure;
}

QString PageModel::FormatMoney(const QString& text) const {
    const korv::Money amount = AmountWithinRange(text);
    // A text that is no number shows as it stands after the symbol, unless it starts with a
    // negative amount.
    if (!amount.RoundedToCents().IsNegative() && !korv::IsNumeric(text))
        return CurrencySymbol + text;
    return FormatMoney(amount);
}

QString PageModel::FormatMoney(korv::Money amount) const {
    // The sign is taken after rounding, so an amount that shows as 0.00 never carries "-".
    return korv::FormatMoney(amount, CurrencySymbol);
}

QString PageModel::FormatMoney(double amount) const {
    // Read as a stored amount is read, so that the report prints what the screens show.
    if (const auto money = korv::Money::FromStored(amount))
        return FormatMoney(*money);
    if (!std::isfinite(amount))
        throw db::Error(QStringLiteral("A report amount is too large a number"));
    throw db::Error(QStringLiteral("'%1' is too large a number").arg(korv::NumberText(amount)));
}

void PageModel::AddLine(int& page, int& row, const QString& leftText, const QString& rightText,
                        bool bold, int size) {
    if (row >= LinesPerPage) {
        BreakPage(page, row);
        if (m_state.PreviewAborted())
            return;
    }
    ++row;
    const float y = RowY(row);
    DrawTextLeft(1.0f, y, leftText, size, bold);
    if (!rightText.isEmpty())
        DrawTextRight(20.0f, y, rightText, size, bold);
}

const QString& PageModel::TodayText() {
    // A day starts on a whole minute: the clock's time zone is looked up once a minute at most.
    const qint64 minute = QDateTime::currentSecsSinceEpoch() / 60;
    if (minute != m_todayMinute) {
        m_todayText = korv::FormatDay(korv::Now().date());
        m_todayMinute = minute;
    }
    return m_todayText;
}

void PageModel::BreakPage(int& page, int& row) {
    EndPage(LeftFooter, QString::number(page), RightFooter, page);
    row = -1;
    ++page;
    korv::RestoreDefaultPointer();
    m_state.SetVisible(true);
    if (m_host)
        m_host->YieldAtPageBreak();
    // The preview may have been closed meanwhile: its spool is gone, and stays gone.
    if (m_state.PreviewAborted())
        return;
    ShowPageInfo();
    StartPage(PageTitle, TodayText());
    ++row;
    DrawTextLeft(1.0f, RowY(row) + 0.05f, ColumnHeadLeft, 8, false);
    if (!ColumnHeadRight.isEmpty())
        DrawTextRight(20.0f, RowY(row) + 0.05f, ColumnHeadRight, 8, false);
    ++row;
    DrawBox(1.0f, 1.5f, 20.0f, 1.5f, 0.2f);
}

} // namespace preview
