#pragma once

// A report's footers, read from the report saved as text as a person reads it, against the
// figures printed above them.

#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <vector>

// One figure ending a printed line, in cents (or, for counts, as the whole number it is): the
// label before it ("" on a body line).
struct Printed {
    QString label;
    qint64 cents;
};

// A footer's label, as a pattern of the whole text before its figure, named as the checks
// below name it.
struct Label {
    const char* name;
    const char* pattern;
};

// What a report's footers add up: money ("$1.50"), or whole numbers such as units and counts.
enum class Figures { Money, Counts };

inline std::vector<Printed> FiguresOf(const QStringList& lines, const std::vector<Label>& labels,
                                      Figures kind = Figures::Money) {
    static const QRegularExpression money(
        QStringLiteral(R"(^(.*?)\s*(-?)\$([0-9]+)\.([0-9]{2})$)"));
    // A count ends a line after other text: a line of a lone number is a page's number.
    static const QRegularExpression count(QStringLiteral(R"(^(.*\S)\s+(-?)([0-9]+)()$)"));
    std::vector<Printed> figures;
    for (const QString& line : lines) {
        const auto match = (kind == Figures::Money ? money : count).match(line);
        if (!match.hasMatch())
            continue;
        const qint64 whole = match.captured(3).toLongLong();
        const qint64 cents =
            kind == Figures::Money ? whole * 100 + match.captured(4).toLongLong() : whole;
        Printed printed{QString(), match.captured(2).isEmpty() ? cents : -cents};
        for (const Label& label : labels) {
            // The label alone, or after the left footer of the page.
            const QRegularExpression labelled(
                QStringLiteral(R"((^|\s\s)(%1)$)").arg(QString::fromLatin1(label.pattern)));
            if (labelled.match(match.captured(1).trimmed()).hasMatch())
                printed.label = QString::fromLatin1(label.name);
        }
        figures.push_back(printed);
    }
    return figures;
}

inline QString MoneyText(qint64 cents) {
    return QStringLiteral("%1$%2.%3")
        .arg(cents < 0 ? "-" : "")
        .arg(std::abs(cents) / 100)
        .arg(std::abs(cents) % 100, 2, 10, QChar(u'0'));
}

// What one footer should show, as the figures above it add up.
using Check = std::function<std::optional<qint64>(const std::vector<Printed>& figures, size_t at)>;

// The body lines since the last footer of this label.
inline Check BodySinceLast() {
    return [](const std::vector<Printed>& figures, size_t at) -> std::optional<qint64> {
        qint64 sum = 0;
        for (size_t i = at; i-- > 0 && figures[i].label != figures[at].label;)
            sum += figures[i].label.isEmpty() ? figures[i].cents : 0;
        return sum;
    };
}

// Every figure of a label ("" for the body lines) the whole report prints, wherever the
// footer stands.
inline Check AllOf(const char* label) {
    return [label](const std::vector<Printed>& figures, size_t) -> std::optional<qint64> {
        qint64 sum = 0;
        for (const Printed& printed : figures)
            sum += printed.label == QLatin1String(label) ? printed.cents : 0;
        return sum;
    };
}

// The last figures of these labels above the footer, each added or taken away.
inline Check LatestOf(std::vector<std::pair<const char*, int>> terms) {
    return [terms](const std::vector<Printed>& figures, size_t at) -> std::optional<qint64> {
        qint64 sum = 0;
        for (const auto& [label, sign] : terms) {
            size_t i = at;
            while (i-- > 0 && figures[i].label != QLatin1String(label)) {
            }
            if (i >= at)
                return std::nullopt;
            sum += sign * figures[i].cents;
        }
        return sum;
    };
}

struct Footer {
    const char* label;
    Check expected;
};

// Each footer of these labels against what its check adds up, the first that does not for
// each label told; every label found at least once.
inline void ExpectFootersAddUp(const QStringList& saved, const std::vector<Label>& labels,
                               const std::vector<Footer>& footers, Figures kind = Figures::Money) {
    const std::vector<Printed> figures = FiguresOf(saved, labels, kind);
    const auto text = [kind](qint64 figure) {
        return kind == Figures::Money ? MoneyText(figure) : QString::number(figure);
    };
    for (const Footer& footer : footers) {
        int seen = 0;
        int wrong = 0;
        QString firstWrong;
        for (size_t at = 0; at < figures.size(); ++at) {
            if (figures[at].label != QLatin1String(footer.label))
                continue;
            ++seen;
            const auto expected = footer.expected(figures, at);
            const QString shown = text(figures[at].cents);
            if (expected && shown == text(*expected))
                continue;
            if (wrong++ == 0)
                firstWrong = QStringLiteral("%1 #%2 shows %3 over figures adding up to %4")
                                 .arg(QLatin1String(footer.label))
                                 .arg(seen)
                                 .arg(shown, expected ? text(*expected) : QStringLiteral("?"));
        }
        EXPECT_EQ(wrong, 0) << firstWrong.toStdString() << " (" << wrong << " of " << seen << ")";
        EXPECT_GT(seen, 0) << "no " << footer.label << " in\n" << saved.join(u'\n').toStdString();
    }
}

inline const Label kSubTotal{"Sub Total", "Sub Total"};
inline const Label kGrandTotal{"Grand Total", R"(Grand Total( \*)?)"};
inline const Label kTotalSold{"Total Sold", "Total Sold"};
inline const Label kOrdered{"Ordered Sub Total", "Ordered Sub Total"};
inline const Label kReceived{"Received Total", "Received Total"};
inline const Label kFreightBeside{"freight beside", "With:   PO Freight Charges"};
inline const Label kTotal{"Total", "Total"};

// Every report's footers and what each adds; none for a report without footers.
struct ReportTotals {
    std::vector<Label> labels;
    std::vector<Footer> footers;
    Figures figures = Figures::Money;
};

inline const ReportTotals& TotalsOfReport(qint16 report) {
    const Label units{"Total", "Total"};
    const ReportTotals subAndGrand{
        {kSubTotal, kGrandTotal},
        {{"Sub Total", BodySinceLast()}, {"Grand Total", AllOf("Sub Total")}}};
    const ReportTotals soldAndGrand{
        {kTotalSold, kGrandTotal},
        {{"Total Sold", BodySinceLast()}, {"Grand Total", AllOf("Total Sold")}}};
    const ReportTotals invoice{
        {kSubTotal,
         {"Freight", "Freight Charges"},
         {"Sales Tax", R"(Sales Tax @ +[0-9.]+ %)"},
         kTotal,
         {"Paid", "Paid"},
         {"Balance", "Balance"}},
        {{"Sub Total", BodySinceLast()},
         {"Total", LatestOf({{"Sub Total", 1}, {"Freight", 1}, {"Sales Tax", 1}})},
         {"Balance", LatestOf({{"Total", 1}, {"Paid", -1}})}}};
    const ReportTotals purchaseOrder{
        {kSubTotal, {"Freight", "PO Freight Charges"}, {"Taxes", R"(Taxes @ +[0-9.]+ %)"}, kTotal},
        {{"Sub Total", BodySinceLast()},
         {"Total", LatestOf({{"Sub Total", 1}, {"Freight", 1}, {"Taxes", 1}})}}};
    const ReportTotals receipts{{kReceived, kFreightBeside}, {{"Received Total", BodySinceLast()}}};
    static const std::map<qint16, ReportTotals> totals = {
        {0, subAndGrand},
        {1, {{kGrandTotal}, {{"Grand Total", AllOf("")}}}},
        {2, {{units}, {{"Total", BodySinceLast()}}, Figures::Counts}},
        {3, subAndGrand},
        {4, {{units}, {{"Total", AllOf("")}}, Figures::Counts}},
        {5, invoice},
        {7, {{kOrdered, kFreightBeside}, {{"Ordered Sub Total", BodySinceLast()}}}},
        {9, soldAndGrand},
        {11, {{kOrdered}, {{"Ordered Sub Total", BodySinceLast()}}}},
        {12, soldAndGrand},
        {14, purchaseOrder},
        {15, purchaseOrder},
        {16,
         {{kOrdered, {"Freight", "Freight Charges"}, {"Taxes", R"(Taxes @ +[0-9.]+ %)"}, kTotal},
          {{"Ordered Sub Total", BodySinceLast()},
           {"Total", LatestOf({{"Ordered Sub Total", 1}, {"Freight", 1}, {"Taxes", 1}})}}}},
        {17, receipts},
        {18, receipts},
        {19, invoice},
        {20,
         {{kSubTotal, {"Due", "Due Amount"}, {"Balance", "Balance"}},
          {{"Sub Total", BodySinceLast()},
           {"Balance", LatestOf({{"Due", 1}, {"Sub Total", -1}})}}}},
        {23, subAndGrand},
        {24, {{{"Total Sales", R"(Total Sales \*)"}}, {{"Total Sales", AllOf("")}}}},
        {25,
         {{kSubTotal,
           {"Sales Tax", R"(Sales Tax @ +[0-9.]+ %)"},
           {"Sales Total", "Sales Total"},
           {"Total Sales Tax", "Total Sales Tax"}},
          {{"Sub Total", BodySinceLast()},
           {"Sales Total", AllOf("Sub Total")},
           {"Total Sales Tax", AllOf("Sales Tax")}}}},
    };
    static const ReportTotals none;
    const auto found = totals.find(report);
    return found == totals.end() ? none : found->second;
}

// Each footer of the report against what its check adds up.
inline void ExpectReportFootersAddUp(const QStringList& saved, qint16 report) {
    const ReportTotals& totals = TotalsOfReport(report);
    ExpectFootersAddUp(saved, totals.labels, totals.footers, totals.figures);
}
