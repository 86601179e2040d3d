// One sale order, its totals stored as the program stores them, and every report that prints it:
// each shows the figures the order is charged, and one balance.
#include "AppSettings.h"
#include "BareForm.h"
#include "DisplayFormat.h"
#include "InventorySchema.h"
#include "SavedReport.h"
#include "clsTable.h"

#include <QFileInfo>

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kDay = QStringLiteral("10-Mar-26");

struct Line {
    int quantity;
    const char* price;
    int count = 1; // lines like it
};

// An order of customer 41 taken by employee 2, and the figures it is charged.
struct ChargeCase {
    const char* name;
    std::vector<Line> lines;
    const char* freight;
    const char* rate;
    std::vector<const char*> payments;
    // As printed, and the rate as a caption shows it.
    const char* subTotal;
    const char* shownFreight;
    const char* shownRate;
    const char* tax;
    const char* total;
    const char* paid;
    const char* balance;
};

const ChargeCase kCases[] = {
    {"a rate of three places",
     {{1, "200"}},
     "0",
     "8.875",
     {},
     "$200.00",
     "$0.00",
     "8.875",
     "$17.75",
     "$217.75",
     "$0.00",
     "$217.75"},
    {"a price of four places",
     {{1, "1.1495"}},
     "0",
     "10",
     {},
     "$1.15",
     "$0.00",
     "10.00",
     "$0.12",
     "$1.27",
     "$0.00",
     "$1.27"},
    {"forty lines of half a cent",
     {{1, "0.005", 40}},
     "0",
     "8.25",
     {},
     "$0.40",
     "$0.00",
     "8.25",
     "$0.03",
     "$0.43",
     "$0.00",
     "$0.43"},
    {"lines, freight and payments of fractions of a cent",
     {{3, "0.145", 3}},
     "0.005",
     "8.25",
     {"0.005", "0.005", "0.005"},
     "$1.32",
     "$0.01",
     "8.25",
     "$0.11",
     "$1.44",
     "$0.03",
     "$1.41"},
    {"a line of half a cent over",
     {{1, "2.485"}},
     "0",
     "8.25",
     {},
     "$2.49",
     "$0.00",
     "8.25",
     "$0.21",
     "$2.70",
     "$0.00",
     "$2.70"},
    {"a return larger than the sale",
     {{-1, "23.45"}},
     "5",
     "10",
     {},
     "-$23.45",
     "$5.00",
     "10.00",
     "-$2.35",
     "-$20.80",
     "$0.00",
     "-$20.80"},
    // Amounts whose doubles need more than fifteen digits: read as the file holds them.
    {"a line of twelve million million",
     {{1, "12345678901234.56"}},
     "0",
     "0",
     {},
     "$12345678901234.56",
     "$0.00",
     "0.00",
     "$0.00",
     "$12345678901234.56",
     "$0.00",
     "$12345678901234.56"},
    {"a price of twelve million million taxed",
     {{1, "12345678901234"}},
     "0",
     "8.875",
     {},
     "$12345678901234.00",
     "$0.00",
     "8.875",
     "$1095679002484.52",
     "$13441357903718.52",
     "$0.00",
     "$13441357903718.52"},
    {"a price of four places over a hundred thousand million",
     {{1, "100000000000.0045"}},
     "0",
     "0",
     {},
     "$100000000000.00",
     "$0.00",
     "0.00",
     "$0.00",
     "$100000000000.00",
     "$0.00",
     "$100000000000.00"},
    {"a line a cent below two to the forty-sixth",
     {{1, "70368744177663.99"}},
     "0",
     "0",
     {},
     "$70368744177663.99",
     "$0.00",
     "0.00",
     "$0.00",
     "$70368744177663.99",
     "$0.00",
     "$70368744177663.99"},
};

void PrintTo(const ChargeCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr int kOrder = 701;

void AddOrder(ReportRig& rig, const ChargeCase& c) {
    rig.Exec(QStringLiteral("INSERT INTO [Customers] (CustomerID, FirstName, LastName) VALUES "
                            "(41, 'Ann', 'Bell')"));
    rig.Exec(QStringLiteral("INSERT INTO [Employees] (EmployeeID, FirstName, LastName) VALUES "
                            "(2, 'Bob', 'Ray')"));
    rig.Exec(QStringLiteral("INSERT INTO [Products] (ProductID, ProductName) VALUES (1, 'Tack')"));
    rig.Exec(QStringLiteral(
        "INSERT INTO [Company Info] (CompanyID, CompanyName) VALUES (1, 'Korv Tools')"));
    rig.Exec(QStringLiteral("INSERT INTO [Sales Orders] (OrderID, CustomerID, EmployeeID, "
                            "OrderDate, FreightCharge, SalesTaxRate) VALUES (%1, 41, 2, "
                            "'2026-03-10 10:00:00', %2, %3)")
                 .arg(kOrder)
                 .arg(QLatin1String(c.freight), QLatin1String(c.rate)));
    for (const Line& line : c.lines)
        for (int i = 0; i < line.count; ++i)
            rig.Exec(QStringLiteral("INSERT INTO [Sales Order Details] (OrderID, ProductID, "
                                    "Quantity, UnitPrice) VALUES (%1, 1, %2, %3)")
                         .arg(kOrder)
                         .arg(line.quantity)
                         .arg(QLatin1String(line.price)));
    for (const char* payment : c.payments)
        rig.Exec(QStringLiteral("INSERT INTO [Payments] (OrderID, PaymentDate, PaidAmount) "
                                "VALUES (%1, '2026-03-10 12:00:00', %2)")
                     .arg(kOrder)
                     .arg(QLatin1String(payment)));
    // The order's totals as the program stores them after each of its changes.
    BareForm form;
    clsTable data;
    data.Bind(&form, rig.inventory.connectString);
    ASSERT_TRUE(data.UpdateOrderTotals(QString::number(kOrder)));
    rig.reports.EndRead();
}

// The stored due and paid amounts as "##0.00" after the currency symbol.
QStringList Stored(ReportRig& rig) {
    const auto rows = rig.inventory.Open()->Query(
        QStringLiteral("SELECT DueAmount, PaidAmount FROM [Sales Orders] WHERE OrderID = ?"),
        {kOrder});
    return {korv::FormatMoney(rows.Field(0).toMoney(), QStringLiteral("$")),
            korv::FormatMoney(rows.Field(1).toMoney(), QStringLiteral("$"))};
}

QStringList Report(ReportRig& rig, qint16 report, const QString& id = QString()) {
    rig.messages.messages.clear();
    rig.reports.RunBuilder(report, id, kDay, kDay);
    if (!rig.messages.messages.empty())
        return {rig.messages.Last()};
    return SavedReport(rig);
}

const QRegularExpression kFigure(QStringLiteral(R"(-?\$[0-9]+\.[0-9]{2})"));

// The figure ending the last line whose text before it ends with the label.
QString Figure(const QStringList& saved, const QString& label) {
    QString found = QStringLiteral("(no ") + label + u')';
    for (const QString& line : saved) {
        const QString text = line.simplified();
        const auto match = kFigure.match(text);
        if (!match.hasMatch() || match.capturedEnd() != text.size())
            continue;
        if (text.left(match.capturedStart()).trimmed().endsWith(label))
            found = match.captured();
    }
    return found;
}

// The figures of the body row of the order.
QStringList RowFigures(const QStringList& saved, int order = kOrder) {
    for (const QString& line : saved) {
        if (!line.simplified().startsWith(QString::number(order) + u' '))
            continue;
        QStringList figures;
        for (auto it = kFigure.globalMatch(line); it.hasNext();)
            figures << it.next().captured();
        return figures;
    }
    return {QStringLiteral("(no row)")};
}

class OrderCharge : public ::testing::TestWithParam<ChargeCase> {};

TEST_P(OrderCharge, EveryReportShowsTheFiguresTheOrderIsCharged) {
    const ChargeCase& c = GetParam();
    ReportRig rig;
    AddOrder(rig, c);
    const QString rateLabel = QStringLiteral("Sales Tax @ ") + QLatin1String(c.shownRate) + " %";
    EXPECT_EQ(Stored(rig), (QStringList{c.total, c.paid}));

    for (const qint16 invoice : {5, 19}) {
        SCOPED_TRACE(invoice);
        const QStringList saved = Report(rig, invoice, QString::number(kOrder));
        EXPECT_EQ((QStringList{Figure(saved, "Sub Total"), Figure(saved, "Freight Charges"),
                               Figure(saved, rateLabel), Figure(saved, "Total"),
                               Figure(saved, "Paid"), Figure(saved, "Balance")}),
                  (QStringList{c.subTotal, c.shownFreight, c.tax, c.total, c.paid, c.balance}));
    }
    // The payments of the order, when it has any.
    if (!c.payments.empty()) {
        const QStringList payments = Report(rig, 20, QString::number(kOrder));
        EXPECT_EQ((QStringList{Figure(payments, "Sub Total"), Figure(payments, "Due Amount"),
                               Figure(payments, "Balance")}),
                  (QStringList{c.paid, c.total, c.balance}));
    }
    for (const qint16 balances : {21, 22}) {
        SCOPED_TRACE(balances);
        EXPECT_EQ(RowFigures(Report(rig, balances)), (QStringList{c.total, c.paid, c.balance}));
    }
    const QStringList salesTax = Report(rig, 25);
    EXPECT_EQ((QStringList{Figure(salesTax, "Sub Total"), Figure(salesTax, rateLabel),
                           Figure(salesTax, "Sales Total"), Figure(salesTax, "Total Sales Tax")}),
              (QStringList{c.subTotal, c.tax, c.subTotal, c.tax}));
    // The order's amount before freight and tax, and its due.
    EXPECT_EQ(Figure(Report(rig, 0, "41"), "Sub Total"), c.subTotal);
    EXPECT_EQ(RowFigures(Report(rig, 1, "41")).value(0), c.subTotal);
    EXPECT_EQ(RowFigures(Report(rig, 3)).value(0), c.subTotal);
    EXPECT_EQ(Figure(Report(rig, 23), "Grand Total"), c.subTotal);
    EXPECT_EQ(Figure(Report(rig, 24, "2"), "Total Sales *"), c.total);
}

INSTANTIATE_TEST_SUITE_P(Orders, OrderCharge, ::testing::ValuesIn(kCases), [](const auto& info) {
    QString name = QString::fromLatin1(info.param.name);
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z]")), "_");
    return name.toStdString();
});

// Each printed line holding one of the prices, as the price and the figure ending the line.
QStringList PricedLines(const QStringList& saved, const QStringList& prices) {
    static const QRegularExpression amount(QStringLiteral(R"(-?\$[0-9]+\.[0-9]+)"));
    QStringList found;
    for (const QString& line : saved) {
        QString last;
        for (auto it = amount.globalMatch(line); it.hasNext();)
            last = it.next().captured();
        for (const QString& price : prices)
            if (line.contains(price + u' '))
                found << price + u' ' + last;
    }
    return found;
}

// Sale lines priced finer than the cent, as a till stores a product's price or the upgrade
// brings an older line: every report that prints a line's unit price prints it to its places,
// beside the line's amount to the cent, so each line adds up as printed.
TEST(LinePrices, EveryReportPrintsALinesPriceToItsPlaces) {
    ReportRig rig;
    const ChargeCase order{"four-place prices",
                           {{20, "0.0933"}, {3, "21.0033"}},
                           "0",
                           "0",
                           {},
                           "",
                           "",
                           "",
                           "",
                           "",
                           "",
                           ""};
    AddOrder(rig, order);
    const QStringList prices{"$0.0933", "$21.0033"};
    const struct {
        qint16 report;
        const char* id;
    } reports[] = {{0, "41"}, {5, "701"}, {9, ""}, {12, ""}, {19, "701"}, {23, ""}, {25, ""}};
    for (const auto& r : reports) {
        SCOPED_TRACE(r.report);
        EXPECT_EQ(PricedLines(Report(rig, r.report, QLatin1String(r.id)), prices),
                  (QStringList{"$0.0933 $1.87", "$21.0033 $63.01"}));
    }
}

// An order stored before its figures were charged to the cent keeps its due until it is next
// worked out: the customers summary works its sale amount back from that due, rounded once.
TEST(StoredDue, TheSaleAmountIsWorkedBackFromTheStoredDueRoundedOnce) {
    ReportRig rig;
    rig.Exec(QStringLiteral("INSERT INTO [Customers] (CustomerID, FirstName) VALUES (41, 'Ann')"));
    rig.Exec(QStringLiteral("INSERT INTO [Sales Orders] (OrderID, CustomerID, OrderDate, "
                            "DueAmount, FreightCharge, SalesTaxRate) VALUES "
                            "(701, 41, '2026-03-10 10:00:00', 2.69, 0, 8.25)"));
    rig.Exec(QStringLiteral("INSERT INTO [Sales Order Details] (OrderID, ProductID, Quantity, "
                            "UnitPrice) VALUES (701, 1, 1, 2.485)"));
    EXPECT_EQ(RowFigures(Report(rig, 3)), QStringList{"$2.48"});
}

// A balance is the due less the paid amount as each is printed: an order whose paid amount is
// stored with a fraction of a cent more than its payments show has the balance its row adds up
// to, and none left to list.
TEST(StoredDue, TheBalanceIsWhatTheRowsFiguresLeave) {
    ReportRig rig;
    rig.Exec(QStringLiteral("INSERT INTO [Sales Orders] (OrderID, CustomerID, OrderDate, "
                            "DueAmount, PaidAmount) VALUES "
                            "(701, 41, '2026-03-10 10:00:00', 1.42, 1.415)"));
    EXPECT_EQ(RowFigures(Report(rig, 21)), (QStringList{"$1.42", "$1.42", "$0.00"}));
    EXPECT_EQ(Report(rig, 22), QStringList{"There are no records matching the selected criteria."});
}

// Orders of the previous version, each stored with the due it worked out from the unrounded
// line amounts, and the figures the order is charged.
struct OlderOrder {
    int order;
    const char* price; // of 3 units
    const char* freight;
    const char* rate;
    const char* payment; // none when null
    const char* storedDue;
    const char* total;
    const char* paid;
    const char* balance;
};

const OlderOrder kOlderOrders[] = {
    {701, "1.1495", "0.30", "8.875", "1.10", "4.05", "$4.06", "$1.10", "$2.96"},
    {702, "1.035", "0", "8.25", nullptr, "3.36", "$3.37", "$0.00", "$3.37"},
};

void MakePreviousVersionFile(const QString& path) {
    CreateInventoryFile(path, korv::kDefaultInventoryPassword, InventoryEdition::PreviousVersion);
    auto c = db::Connection::OpenFile(path, korv::kDefaultInventoryPassword);
    // Stored as the previous version stored its figures: as doubles.
    const auto number = [](const char* text) { return QString::fromLatin1(text).toDouble(); };
    c->Execute(QStringLiteral("INSERT INTO [Company Info] (CompanyID, CompanyName) VALUES "
                              "(1, 'Korv Tools')"));
    c->Execute(
        QStringLiteral("INSERT INTO [Customers] (CustomerID, FirstName) VALUES (41, 'Ann')"));
    c->Execute(
        QStringLiteral("INSERT INTO [Products] (ProductID, ProductName) VALUES (1, 'Tack')"));
    for (const OlderOrder& o : kOlderOrders) {
        c->Execute(QStringLiteral("INSERT INTO [Sales Orders] (OrderID, CustomerID, OrderDate, "
                                  "FreightCharge, SalesTaxRate, DueAmount, PaidAmount) VALUES "
                                  "(?, 41, '2026-03-10 10:00:00', ?, ?, ?, ?)"),
                   {o.order, number(o.freight), number(o.rate), number(o.storedDue),
                    number(o.payment ? o.payment : "0")});
        c->Execute(QStringLiteral("INSERT INTO [Sales Order Details] (OrderID, ProductID, "
                                  "Quantity, UnitPrice) VALUES (?, 1, 3, ?)"),
                   {o.order, number(o.price)});
        if (o.payment)
            c->Execute(QStringLiteral("INSERT INTO [Payments] (OrderID, PaymentDate, PaidAmount) "
                                      "VALUES (?, '2026-03-10 12:00:00', ?)"),
                       {o.order, number(o.payment)});
    }
    c.reset();
    db::Connection::Release(path);
}

// Every order the upgrade brings is worked out as the program works out its own, so the
// stored due, the payment's proposal, the invoice and the balances report give one balance.
TEST(UpgradedOrders, HaveTheFiguresTheyAreChargedStoredAndPrinted) {
    ReportRig rig;
    const QString folder = QFileInfo(rig.inventory.path).absolutePath();
    const QString old = folder + QStringLiteral("/old.tov02");
    const QString templatePath = folder + QStringLiteral("/Korpro.maina");
    MakePreviousVersionFile(old);
    CreateInventoryFile(templatePath, korv::kDefaultInventoryPassword);
    BareForm form;
    clsTable data;
    data.Bind(&form, rig.inventory.connectString);
    ASSERT_EQ(data.UpgradeInventory(old, templatePath), QString());
    rig.reports.EndRead();

    const QStringList balances = Report(rig, 21);
    for (const OlderOrder& o : kOlderOrders) {
        SCOPED_TRACE(o.order);
        const auto amounts = data.ReadOrderAmounts(o.order);
        ASSERT_TRUE(amounts);
        EXPECT_EQ((QStringList{korv::FormatMoney(amounts->dueAmount, QStringLiteral("$")),
                               korv::FormatMoney(amounts->paidAmount, QStringLiteral("$")),
                               korv::FormatMoney(amounts->dueAmount - amounts->paidAmount,
                                                 QStringLiteral("$"))}),
                  (QStringList{o.total, o.paid, o.balance}));
        const QStringList invoice = Report(rig, 5, QString::number(o.order));
        EXPECT_EQ((QStringList{Figure(invoice, "Total"), Figure(invoice, "Balance")}),
                  (QStringList{o.total, o.balance}));
        EXPECT_EQ(RowFigures(balances, o.order), (QStringList{o.total, o.paid, o.balance}));
    }
}

} // namespace
