/*
 * Shared helpers for the report builders. They turn date fields into day text and numeric text
 * into group keys, and they draw group footers on the page model. A footer goes through
 * PrintGroupFooter, which draws a rule on a new row, then one line per label and value, then
 * GreyLine's shaded band on the row after.
 */
#include "clsKorvRpts.h"

#include "DateText.h"
#include "NumericText.h"
#include "PageModel.h"
#include "SharedHelpers.h"

namespace {

constexpr qint32 kGrey = 128 + 128 * 256 + 128 * 65536;

} // namespace

// A value that is not a date prints as its own text, so a blank or unparsed field is shown as
// stored.
QString DayText(const db::Value& value) {
    const auto date = value.toDate();
    return date ? korv::FormatDay(date->date()) : value.toText();
}

QString DayTimeText(const db::Value& value) {
    const auto date = value.toDate();
    return date ? korv::FormatDayTime(*date) : value.toText();
}

qint32 GroupKey(const QString& text) {
    return static_cast<qint32>(korv::NumericValue(text));
}

QString clsKorvRpts::WideProductColumn(const db::RowReader& rows) {
    return ProductColumn(rows, 11);
}

// The row is advanced first, so the band never lands on the last printed line.
void clsKorvRpts::GreyLine(int& row) {
    ++row;
    // The page model lowers a filled box by its 0.2 cm itself.
    const float y = preview::RowY(row);
    m_model.DrawFilledBox(1.0f, y, 20.0f, y, kGrey);
}

void clsKorvRpts::GroupFooter(int& page, int& row, const QString& label, const QString& value) {
    PrintGroupFooter(page, row, 12.0f, {{label, value}});
}

void clsKorvRpts::PrintGroupFooter(int& page, int& row, float ruleFrom,
                                   std::initializer_list<std::pair<QString, QString>> totals) {
    ++row;
    const float y = preview::RowY(row);
    m_model.DrawBox(ruleFrom, y, 20.0f, y, 0.2f);
    for (const auto& [label, value] : totals)
        m_model.AddLine(page, row, preview::PadLeft(label, 80), preview::PadLeft(value, 20),
                        kNotBold, kReportPoints);
    GreyLine(row);
}

// The header block reads m_from and m_to when it runs, not when the builder is made, so a caller
// sets them before RunFrame.
clsKorvRpts::Builder clsKorvRpts::DateRangeList(const QString& sql) {
    Builder builder;
    builder.sql = sql;
    builder.inDateRange = true;
    builder.blocks = [this](int& page, int& row) { PrintDateRange(m_from, m_to, page, row); };
    return builder;
}

void clsKorvRpts::EndLastPage(int page) {
    m_model.EndPage(m_model.LeftFooter, QString::number(page), m_model.RightFooter, page);
}
