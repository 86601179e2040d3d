#include "SavedReport.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

// Every footer of a report, read from the report saved as text as a person reads it, against
// the figures printed above it.

namespace {

const QString kFrom = QStringLiteral("10-Mar-26");
const QString kTo = QStringLiteral("10-Mar-26");

// One money figure ending a printed line, in cents: the label before it ("" on a body line).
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

std::vector<Printed> FiguresOf(const QStringList& lines, const std::vector<Label>& labels) {
    static const QRegularExpression figure(
        QStringLiteral(R"(^(.*?)\s*(-?)\$([0-9]+)\.([0-9]{2})$)"));
    std::vector<Printed> figures;
    for (const QString& line : lines) {
        const auto match = figure.match(line);
        if (!match.hasMatch())
            continue;
        const qint64 cents = match.captured(3).toLongLong() * 100 + match.captured(4).toLongLong();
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

QString MoneyText(qint64 cents) {
    return QStringLiteral("%1$%2.%3")
        .arg(cents < 0 ? "-" : "")
        .arg(std::abs(cents) / 100)
        .arg(std::abs(cents) % 100, 2, 10, QChar(u'0'));
}

// What one footer should show, as the figures above it add up.
using Check = std::function<std::optional<qint64>(const std::vector<Printed>& figures, size_t at)>;

// The body lines since the last footer of this label.
Check BodySinceLast() {
    return [](const std::vector<Printed>& figures, size_t at) -> std::optional<qint64> {
        qint64 sum = 0;
        for (size_t i = at; i-- > 0 && figures[i].label != figures[at].label;)
            sum += figures[i].label.isEmpty() ? figures[i].cents : 0;
        return sum;
    };
}

// Every figure of a label ("" for the body lines) the whole report prints, wherever the
// footer stands.
Check AllOf(const char* label) {
    return [label](const std::vector<Printed>& figures, size_t) -> std::optional<qint64> {
        qint64 sum = 0;
        for (const Printed& printed : figures)
            sum += printed.label == QLatin1String(label) ? printed.cents : 0;
        return sum;
    };
}

// The last figures of these labels above the footer, each added or taken away.
Check LatestOf(std::vector<std::pair<const char*, int>> terms) {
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
void ExpectFootersAddUp(const QStringList& saved, const std::vector<Label>& labels,
                        const std::vector<Footer>& footers) {
    const std::vector<Printed> figures = FiguresOf(saved, labels);
    for (const Footer& footer : footers) {
        int seen = 0;
        int wrong = 0;
        QString firstWrong;
        for (size_t at = 0; at < figures.size(); ++at) {
            if (figures[at].label != QLatin1String(footer.label))
                continue;
            ++seen;
            const auto expected = footer.expected(figures, at);
            const QString shown = MoneyText(figures[at].cents);
            if (expected && shown == MoneyText(*expected))
                continue;
            if (wrong++ == 0)
                firstWrong = QStringLiteral("%1 #%2 shows %3 over figures adding up to %4")
                                 .arg(QLatin1String(footer.label))
                                 .arg(seen)
                                 .arg(shown, expected ? MoneyText(*expected) : QStringLiteral("?"));
        }
        EXPECT_EQ(wrong, 0) << firstWrong.toStdString() << " (" << wrong << " of " << seen << ")";
        EXPECT_GT(seen, 0) << "no " << footer.label << " in\n" << saved.join(u'\n').toStdString();
    }
}

// The footers of each report and what each adds up.
struct ReportFooters {
    qint16 report;
    const char* id;
    std::vector<Label> labels;
    std::vector<Footer> footers;
};

const Label kSubTotal{"Sub Total", "Sub Total"};
const Label kGrandTotal{"Grand Total", R"(Grand Total( \*)?)"};
const Label kTotalSold{"Total Sold", "Total Sold"};
const Label kOrdered{"Ordered Sub Total", "Ordered Sub Total"};
const Label kReceived{"Received Total", "Received Total"};
const Label kFreightBeside{"freight beside", "With:   PO Freight Charges"};
const Label kTotal{"Total", "Total"};

const std::vector<ReportFooters>& SalesReports() {
    static const std::vector<ReportFooters> reports = {
        {0,
         "41",
         {kSubTotal, kGrandTotal},
         {{"Sub Total", BodySinceLast()}, {"Grand Total", AllOf("Sub Total")}}},
        {1, "41", {kGrandTotal}, {{"Grand Total", AllOf("")}}},
        {3,
         "",
         {kSubTotal, kGrandTotal},
         {{"Sub Total", BodySinceLast()}, {"Grand Total", AllOf("Sub Total")}}},
        {9,
         "",
         {kTotalSold, kGrandTotal},
         {{"Total Sold", BodySinceLast()}, {"Grand Total", AllOf("Total Sold")}}},
        {12,
         "",
         {kTotalSold, kGrandTotal},
         {{"Total Sold", BodySinceLast()}, {"Grand Total", AllOf("Total Sold")}}},
        {23,
         "",
         {kSubTotal, kGrandTotal},
         {{"Sub Total", BodySinceLast()}, {"Grand Total", AllOf("Sub Total")}}},
        {24, "2", {{"Total Sales", R"(Total Sales \*)"}}, {{"Total Sales", AllOf("")}}},
        {25,
         "",
         {kSubTotal,
          {"Sales Tax", R"(Sales Tax @ +[0-9.]+ %)"},
          {"Sales Total", "Sales Total"},
          {"Total Sales Tax", "Total Sales Tax"}},
         {{"Sub Total", BodySinceLast()},
          {"Sales Total", AllOf("Sub Total")},
          {"Total Sales Tax", AllOf("Sales Tax")}}},
    };
    return reports;
}

// The order documents: their totals add the figures printed above them.
const std::vector<ReportFooters>& DocumentsAndPurchases() {
    const std::vector<Label> invoice = {kSubTotal,
                                        {"Freight", "Freight Charges"},
                                        {"Sales Tax", R"(Sales Tax @ +[0-9.]+ %)"},
                                        kTotal,
                                        {"Paid", "Paid"},
                                        {"Balance", "Balance"}};
    const std::vector<Footer> invoiceTotals = {
        {"Sub Total", BodySinceLast()},
        {"Total", LatestOf({{"Sub Total", 1}, {"Freight", 1}, {"Sales Tax", 1}})},
        {"Balance", LatestOf({{"Total", 1}, {"Paid", -1}})}};
    const std::vector<Label> purchaseOrder = {
        kSubTotal, {"Freight", "PO Freight Charges"}, {"Taxes", R"(Taxes @ +[0-9.]+ %)"}, kTotal};
    const std::vector<Footer> purchaseOrderTotals = {
        {"Sub Total", BodySinceLast()},
        {"Total", LatestOf({{"Sub Total", 1}, {"Freight", 1}, {"Taxes", 1}})}};
    static const std::vector<ReportFooters> reports = {
        {5, "501", invoice, invoiceTotals},
        {19, "501", invoice, invoiceTotals},
        {20,
         "501",
         {kSubTotal, {"Due", "Due Amount"}, {"Balance", "Balance"}},
         {{"Sub Total", BodySinceLast()}, {"Balance", LatestOf({{"Due", 1}, {"Sub Total", -1}})}}},
        {7, "", {kOrdered, kFreightBeside}, {{"Ordered Sub Total", BodySinceLast()}}},
        {11, "", {kOrdered}, {{"Ordered Sub Total", BodySinceLast()}}},
        {14, "7001", purchaseOrder, purchaseOrderTotals},
        {15, "7001", purchaseOrder, purchaseOrderTotals},
        {16,
         "",
         {kOrdered, {"Freight", "Freight Charges"}, {"Taxes", R"(Taxes @ +[0-9.]+ %)"}, kTotal},
         {{"Ordered Sub Total", BodySinceLast()},
          {"Total", LatestOf({{"Ordered Sub Total", 1}, {"Freight", 1}, {"Taxes", 1}})}}},
        {17, "7001", {kReceived, kFreightBeside}, {{"Received Total", BodySinceLast()}}},
        {18, "", {kReceived, kFreightBeside}, {{"Received Total", BodySinceLast()}}},
    };
    return reports;
}

void RunAndExpectFootersAddUp(ReportRig& rig, const ReportFooters& report) {
    SCOPED_TRACE(report.report);
    rig.reports.RunBuilder(report.report, QLatin1String(report.id), kFrom, kTo);
    ASSERT_TRUE(rig.messages.messages.empty()) << rig.messages.Last().toStdString();
    ExpectFootersAddUp(SavedReport(rig), report.labels, report.footers);
}

// Customer 41's orders of 10-Mar-26, all taken by employee 2, with amounts that print rounded,
// their due and paid amounts stored as they are charged: order 501 two lines of 3 x 0.145 (0.435
// each, charged 0.44) taxed at 8.25 % on 0.88, with a freight of 0.005 (0.01) and two payments
// of 0.005 (0.01 each), due 0.96 and paid 0.02; orders 502 to 511 a line of 0.01 each, at 8.25 %
// a tax of 0.000825 charged as 0.00; orders 512 and 513 a line of 0.005 each, due 0.01.
// Purchase order 7001 of the same day: two lines of 3 x 0.145, received in full, with a
// freight of 0.005 and a tax rate of 8.25 %.
void AddAmountsThatRound(ReportRig& rig) {
    rig.Exec(QStringLiteral("INSERT INTO [Customers] (CustomerID, FirstName, LastName) VALUES "
                            "(41, 'Ann', 'Bell')"));
    rig.Exec(QStringLiteral("INSERT INTO [Employees] (EmployeeID, FirstName, LastName) VALUES "
                            "(2, 'Bob', 'Ray')"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Company Info] (CompanyID, CompanyName) VALUES (1, 'Korv Tools')"));
    rig.Exec(QStringLiteral("INSERT INTO [Suppliers] (SupplierID, SupplierName) VALUES "
                            "(4, 'Acme')"));
    rig.Exec(QStringLiteral("INSERT INTO [Product Categories] (CategoryID, CategoryName) VALUES "
                            "(1, 'Small Parts')"));
    rig.Exec(QStringLiteral("INSERT INTO [Products] (ProductID, ProductName, CategoryID) VALUES "
                            "(1, 'Tack', 1), (2, 'Pin', 1)"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Orders] (OrderID, CustomerID, EmployeeID, OrderDate, DueAmount, "
        "PaidAmount, FreightCharge, SalesTaxRate) WITH RECURSIVE n(i) AS (SELECT 501 UNION ALL "
        "SELECT i + 1 FROM n WHERE i < 513) SELECT i, 41, 2, '2026-03-10 10:00:00', "
        "CASE WHEN i = 501 THEN 0.96 ELSE 0.01 END, "
        "CASE WHEN i = 501 THEN 0.02 ELSE 0 END, CASE WHEN i = 501 THEN 0.005 ELSE 0 END, "
        "CASE WHEN i < 512 THEN 8.25 ELSE 0 END FROM n"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Order Details] (OrderDetailID, OrderID, ProductID, Quantity, "
        "UnitPrice) VALUES (5000, 501, 1, 3, 0.145)"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Order Details] (OrderDetailID, OrderID, ProductID, Quantity, "
        "UnitPrice) SELECT OrderID * 10, OrderID, CASE WHEN OrderID = 501 THEN 1 ELSE 2 END, "
        "CASE WHEN OrderID = 501 THEN 3 ELSE 1 END, "
        "CASE WHEN OrderID = 501 THEN 0.145 WHEN OrderID < 512 THEN 0.01 ELSE 0.005 END "
        "FROM [Sales Orders]"));
    rig.Exec(
        QStringLiteral("INSERT INTO [Payments] (OrderID, PaymentDate, PaidAmount) VALUES "
                       "(501, '2026-03-10 00:00:00', 0.005), (501, '2026-03-10 00:00:00', 0.005)"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Purchase Orders] (PurchaseOrderID, SupplierID, OrderDate, POFreightCharge, "
        "POSalesTaxRate) VALUES (7001, 4, '2026-03-10 09:00:00', 0.005, 8.25)"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Purchase Order Details] (POrderDetailID, PurchaseOrderID, ProductID, "
        "StatusID, UnitsOrdered, UnitsReceived, Cost) VALUES (70011, 7001, 1, 2, 3, 3, 0.145), "
        "(70012, 7001, 1, 2, 3, 3, 0.145)"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Stock] (SourceTypeID, ProductID, OrderID, OrderDetailID, StockDate, Cost, "
        "Units) VALUES (2, 1, 7001, 70011, '2026-03-10 12:00:00', 0.145, 3), "
        "(2, 1, 7001, 70012, '2026-03-10 12:00:00', 0.145, 3)"));
}

} // namespace

// Line totals, order amounts, taxes and payments that print rounded to the cent: each footer
// adds them as printed, the tax of each order as it was charged.
TEST(Footers, EachAddsTheFiguresAsPrintedAboveIt) {
    ReportRig rig;
    AddAmountsThatRound(rig);
    for (const auto* reports : {&SalesReports(), &DocumentsAndPurchases()})
        for (const ReportFooters& report : *reports)
            RunAndExpectFootersAddUp(rig, report);
}

namespace {

// Customer 41's order 601 of one line of $300,000,000,000.00, then 400 orders of one line of
// $0.03 each, due as much, all taken by employee 2: a sum of binary fractions this large drifts
// by a third of a cent every 10 of them.
void AddALargeAmountAndManyCents(ReportRig& rig) {
    rig.Exec(QStringLiteral("INSERT INTO [Customers] (CustomerID, FirstName) VALUES (41, 'Ann')"));
    rig.Exec(QStringLiteral("INSERT INTO [Employees] (EmployeeID, FirstName) VALUES (2, 'Bob')"));
    rig.Exec(QStringLiteral("INSERT INTO [Products] (ProductID, ProductName) VALUES (1, 'Tack')"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Orders] (OrderID, CustomerID, EmployeeID, OrderDate, DueAmount, "
        "FreightCharge, SalesTaxRate) WITH RECURSIVE n(i) AS (SELECT 601 UNION ALL "
        "SELECT i + 1 FROM n WHERE i < 1001) SELECT i, 41, 2, '2026-03-10 10:00:00', "
        "CASE WHEN i = 601 THEN 300000000000 ELSE 0.03 END, 0, 0 FROM n"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Order Details] (OrderDetailID, OrderID, ProductID, Quantity, "
        "UnitPrice) SELECT OrderID, OrderID, 1, 1, DueAmount FROM [Sales Orders]"));
}

} // namespace

TEST(Footers, ALargeAmountAndManyCentsAddUpToTheCent) {
    ReportRig rig;
    AddALargeAmountAndManyCents(rig);
    for (const ReportFooters& report : SalesReports()) {
        // Its due amounts stand in 14 characters: one this large does not fit them.
        if (report.report != 24)
            RunAndExpectFootersAddUp(rig, report);
    }
}

// A total past the money range stops the report with the report's error, whatever the figures
// above it: it never wraps round, nor shows as the range's end.
TEST(Footers, ATotalBeyondTheMoneyRangeStopsTheReport) {
    ReportRig rig;
    rig.Exec(QStringLiteral("INSERT INTO [Customers] (CustomerID, FirstName) VALUES (41, 'Ann')"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Orders] (OrderID, CustomerID, OrderDate, DueAmount) VALUES "
        "(601, 41, '2026-03-10 10:00:00', 500000000000000), "
        "(602, 41, '2026-03-10 11:00:00', 500000000000000)"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Sales Order Details] (OrderDetailID, OrderID, ProductID, Quantity, "
        "UnitPrice) VALUES (1, 601, 1, 1, 500000000000000), (2, 602, 1, 1, 500000000000000)"));
    for (const qint16 report : {0, 1, 3, 12, 23, 25}) {
        SCOPED_TRACE(report);
        rig.messages.messages.clear();
        rig.reports.RunBuilder(report, QStringLiteral("41"), kFrom, kTo);
        EXPECT_EQ(rig.messages.Texts(), QStringList{"Error: A total of the report would be beyond "
                                                    "the largest amount of money."});
        EXPECT_EQ(rig.rig.state.PageCount(), 0);
    }
}
