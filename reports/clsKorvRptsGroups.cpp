#include "clsKorvRpts.h"

#include "PageModel.h"

namespace {

// RGB 128, 128, 128.
constexpr qint32 kGrey = 0x808080;

} // namespace

void clsKorvRpts::PrintGroupFooter(int& page, int& row, float ruleFrom,
                                   std::initializer_list<std::pair<QString, QString>> totals) {
    ++row;
    m_model.DrawBox(ruleFrom, preview::RowY(row), 20.0f, preview::RowY(row), 0.2f);
    for (const auto& [label, value] : totals)
        m_model.AddLine(page, row, preview::PadLeft(label, 80), preview::PadLeft(value, 20), false,
                        8);
    ++row;
    m_model.DrawFilledBox(1.0f, preview::RowY(row), 20.0f, preview::RowY(row), kGrey);
}

clsKorvRpts::Builder clsKorvRpts::DateRangeList(const QString& sql) {
    Builder builder;
    builder.sql = sql;
    builder.inDateRange = true;
    builder.blocks = [this](int& page, int& row) { PrintDateRange(m_from, m_to, page, row); };
    return builder;
}

void clsKorvRpts::EndListPage(int page) {
    m_model.EndPage(m_model.LeftFooter, QString::number(page), m_model.RightFooter, page);
}
