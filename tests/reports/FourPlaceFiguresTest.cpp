// Every report over one inventory of prices and costs of up to four places, made by every way a
// line enters the file: each printed line of a quantity, a unit figure and an amount adds up as
// printed, every unit figure prints to its places, and every footer is the sum of what it foots.
#include "AppSettings.h"
#include "AverageCostPrompt.h"
#include "BareForm.h"
#include "DisplayFormat.h"
#include "InputLayout.h"
#include "InventorySchema.h"
#include "NumericText.h"
#include "PrintedFooters.h"
#include "SavedReport.h"
#include "Tables.h"
#include "clsTable.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using korv::Money;

// Takes every proposed average cost, so that receipts change products' costs and prices too.
class AcceptedAverages : public AverageCostPrompt {
public:
    AcceptedAverages() { SetAverageCostPrompt(this); }
    ~AcceptedAverages() override { SetAverageCostPrompt(nullptr); }
    std::optional<double> Ask(const AverageCostQuestion& question) override {
        return question.proposedCost;
    }
};

QString StoredDay(int daysAgo) {
    return korv::Now().date().addDays(-daysAgo).toString(Qt::ISODate) + QStringLiteral(" 10:00:00");
}

// A file of the previous version: its sale order and purchase order 5901 (received in full)
// with prices and costs as an older version's divisions left them.
void MakePreviousVersionFile(const QString& path) {
    CreateInventoryFile(path, korv::kDefaultInventoryPassword, InventoryEdition::PreviousVersion);
    auto c = db::Connection::OpenFile(path, korv::kDefaultInventoryPassword);
    c->ExecuteScript(QStringLiteral(
        "INSERT INTO [Company Info] (CompanyID, CompanyName) VALUES (1, 'Korv Tools');"
        "INSERT INTO [Employees] (EmployeeID, FirstName, LastName) VALUES (1, 'Ann', 'Lee');"
        "INSERT INTO [Suppliers] (SupplierID, SupplierName) VALUES (4, 'Acme');"
        "INSERT INTO [Customers] (CustomerID, FirstName, LastName) VALUES (1, 'Bo', 'Bell');"));
    c->Execute(QStringLiteral("INSERT INTO [Products] (ProductID, ProductName, SupplierID, Cost, "
                              "UnitPrice) VALUES (1, 'Hammer', 4, ?, 21.0033), "
                              "(2, 'Nails', 4, ?, 0.0933), (3, 'Tacks', 4, 0.0033, 0.0049)"),
               {76.40 / 6, 0.28 / 3});
    c->Execute(QStringLiteral("INSERT INTO [Sales Orders] (OrderID, CustomerID, EmployeeID, "
                              "OrderDate, FreightCharge, SalesTaxRate) VALUES "
                              "(1, 1, 1, ?, 1.115, 8.25)"),
               {StoredDay(10)});
    c->Execute(QStringLiteral("INSERT INTO [Sales Order Details] (OrderID, ProductID, Quantity, "
                              "Cost, UnitPrice) VALUES (1, 2, 20, ?, 0.0933), "
                              "(1, 1, 3, ?, 21.0033), (1, 3, 10, 0.0033, 0.0049)"),
               {0.28 / 3, 76.40 / 6});
    c->Execute(QStringLiteral("INSERT INTO [Payments] (OrderID, PaymentDate, PaidAmount) "
                              "VALUES (1, ?, 5)"),
               {StoredDay(10)});
    c->Execute(QStringLiteral("INSERT INTO [Purchase Orders] (PurchaseOrderID, SupplierID, "
                              "EmployeeID, OrderDate, POFreightCharge, POSalesTaxRate) VALUES "
                              "(5901, 4, 1, ?, 1.115, 8.25)"),
               {StoredDay(10)});
    c->Execute(QStringLiteral("INSERT INTO [Purchase Order Details] (PurchaseOrderID, ProductID, "
                              "StatusID, UnitsOrdered, UnitsReceived, Cost) VALUES "
                              "(5901, 1, 4, 6, 6, ?), (5901, 2, 4, 1000, 1000, ?), "
                              "(5901, 3, 4, 1000, 1000, 0.0049)"),
               {76.40 / 6, 0.28 / 3});
    c->Execute(QStringLiteral("INSERT INTO [Stock] (SourceTypeID, ProductID, SupplierID, OrderID, "
                              "OrderDetailID, StockDate, Cost, Units) SELECT 2, ProductID, 4, "
                              "PurchaseOrderID, POrderDetailID, ?, Cost, UnitsReceived "
                              "FROM [Purchase Order Details]"),
               {StoredDay(9)});
    c.reset();
    db::Connection::Release(path);
}

// A file of the Basic edition: a purchase order of 1.005 and 0.0033, partly received.
void MakeBasicFile(const QString& path) {
    CreateInventoryFile(path, korv::kDefaultInventoryPassword, InventoryEdition::Basic);
    auto c = db::Connection::OpenFile(path, korv::kDefaultInventoryPassword);
    c->ExecuteScript(QStringLiteral(
        "INSERT INTO [Suppliers] (SupplierID, SupplierName) VALUES (1, 'Bolt Co');"
        "INSERT INTO [Products] (ProductID, ProductName, SupplierID, Cost, UnitPrice) VALUES "
        "(1, 'Tape', 1, 1.005, 1.005), (2, 'Pins', 1, 0.0033, 0.0049);"));
    c->Execute(QStringLiteral("INSERT INTO [Purchase Orders] (PurchaseOrderID, SupplierID, "
                              "OrderDate, POFreightCharge, POSalesTaxRate) VALUES "
                              "(1, 1, ?, 0.005, 10)"),
               {StoredDay(8)});
    c->ExecuteScript(QStringLiteral(
        "INSERT INTO [Purchase Order Details] (POrderDetailID, PurchaseOrderID, ProductID, "
        "StatusID, UnitsOrdered, UnitsReceived, Cost) VALUES (1, 1, 1, 3, 12, 5, 1.005), "
        "(2, 1, 2, 4, 1000, 1000, 0.0033);"));
    c->Execute(QStringLiteral("INSERT INTO [Stock] (SourceTypeID, ProductID, SupplierID, OrderID, "
                              "OrderDetailID, StockDate, Cost, Units) VALUES "
                              "(2, 1, 1, 1, 1, ?1, 1.005, 5), (2, 2, 1, 1, 2, ?1, 0.0033, 1000)"),
               {StoredDay(7)});
    c.reset();
    db::Connection::Release(path);
}

// The ids the reports are run with.
struct Ids {
    QStringList customers, orders, products, purchaseOrders, employees;
};

// The inventory of the test, made as a shop makes it: the upgrade of a previous version's file,
// the Basic import, the text import of purchase-order lines, sales on the pane and in the line
// dialog, a customer return, AutoOrder, a line of the purchase-order line dialog, receipts at
// the line's cost and at a typed one, and a receipt taken back.
class FourPlaceShop {
public:
    explicit FourPlaceShop(ReportRig& rig) : m_rig(rig) {
        m_folder = QFileInfo(rig.inventory.path).absolutePath();
        m_data.Bind(&m_form, rig.inventory.connectString);
        Upgrade();
        ImportBasicFile();
        AddProducts();
        Sell();
        OrderAndReceive();
        ImportLinesOfATextFile();
        rig.reports.EndRead();
        rig.messages.messages.clear();
    }

    Ids ReportIds() const {
        const auto ids = [&](const char* sql) {
            return QueryRows(*m_rig.inventory.Open(), QLatin1String(sql));
        };
        return {ids("SELECT DISTINCT CustomerID FROM [Sales Orders] ORDER BY 1"),
                ids("SELECT OrderID FROM [Sales Orders] ORDER BY 1"),
                ids("SELECT ProductID FROM [Products] ORDER BY 1"),
                ids("SELECT PurchaseOrderID FROM [Purchase Orders] ORDER BY 1"),
                ids("SELECT EmployeeID FROM [Employees] ORDER BY 1")};
    }

private:
    std::shared_ptr<db::Connection> File() const { return m_rig.inventory.Open(); }
    qint64 Number(const QString& sql, const db::Params& params = {}) const {
        return File()->Query(sql, params).Field(0).toInteger();
    }

    void Upgrade() {
        const QString old = m_folder + QStringLiteral("/old.tov02");
        MakePreviousVersionFile(old);
        const QString templatePath = m_folder + QStringLiteral("/Korpro.maina");
        CreateInventoryFile(templatePath, korv::kDefaultInventoryPassword);
        ASSERT_EQ(m_data.UpgradeInventory(old, templatePath), QString());
    }

    void ImportBasicFile() {
        const QString basic = m_folder + QStringLiteral("/basic.tov01");
        MakeBasicFile(basic);
        QString error;
        ASSERT_TRUE(m_data.ImportTables(QStringLiteral("[Suppliers][Products][Purchase Orders]"),
                                        basic, error))
            << qPrintable(error);
    }

    // Products as the product dialog stores them, with the supplier of the upgraded file; those
    // below their reorder level are ordered by AutoOrder.
    void AddProducts() {
        File()->Execute(QStringLiteral(
            "INSERT INTO [Products] (ProductID, ProductName, SupplierID, Cost, UnitPrice, "
            "UnitsInStock, ReorderLevel, UnitsToReorder) VALUES "
            "(101, 'Lamp', 4, 0.0533, 0.0933, 0, 5, 20), "
            "(102, 'Bulb', 4, 0.0033, 0.0049, 0, 5, 1000), "
            "(103, 'Safe', 4, 99999.9999, 99999.9999, 0, 5, 3), "
            "(104, 'Cord', 4, 0.5, 1.005, 50, 5, 0), "
            "(105, 'Drill', 4, 12.7333, 21.0033, 50, 5, 0)"));
    }

    qint64 NewSaleOrder(int customer) {
        return File()->Insert(QStringLiteral("INSERT INTO [Sales Orders] (CustomerID, EmployeeID, "
                                             "OrderDate, FreightCharge, SalesTaxRate) VALUES "
                                             "(?, 1, ?, 1.115, 8.25)"),
                              {customer, StoredDay(1)});
    }

    void Sell() {
        File()->Execute(QStringLiteral(
            "INSERT INTO [Customers] (CustomerID, FirstName, LastName) VALUES (7, 'Cy', 'Dunn')"));
        const QString order = QString::number(NewSaleOrder(7));
        // The point-of-sale pane sells at the product's own figures.
        for (const auto& [product, quantity] :
             {std::pair{"101", "20"}, {"102", "10"}, {"105", "3"}, {"103", "1"}})
            ASSERT_TRUE(m_data.SellProduct(order, QLatin1String(product), QLatin1String(quantity)));
        // The line dialog, its boxes left as shown, and with a discount of 10 % off the whole
        // price.
        const qint64 orderID = order.toLongLong();
        for (const qint64 product : {104, 101}) {
            const auto prices = m_data.ProductPricesOf(product);
            ASSERT_TRUE(prices);
            ASSERT_TRUE(m_data.AddSaleLine(
                {orderID, product, 3, prices->cost, Money(), prices->unitPrice}));
        }
        ASSERT_TRUE(m_data.AddSaleLine({orderID, 104, 7, Money::FromText("0.5"),
                                        Money::FromWhole(10), Money::FromText("0.9045")}));
        File()->Execute(QStringLiteral("INSERT INTO [Payments] (OrderID, PaymentDate, PaidAmount) "
                                       "VALUES (?, ?, 10)"),
                        {orderID, StoredDay(1)});
        ASSERT_TRUE(m_data.UpdateOrderTotals(order));
        // 3 of the 10 bulbs at 0.0049 come back.
        const qint64 bulbLine = Number(QStringLiteral("SELECT OrderDetailID FROM [Sales Order "
                                                      "Details] WHERE OrderID = ? AND ProductID = "
                                                      "102"),
                                       {orderID});
        ASSERT_TRUE(m_data.ReturnSaleUnits({bulbLine, orderID, 102, 10, 3}));
        // A second order of the customer of the older file, sold on the pane.
        const QString second = QString::number(NewSaleOrder(1));
        ASSERT_TRUE(m_data.SellProduct(second, QStringLiteral("101"), QStringLiteral("13")));
        ASSERT_TRUE(m_data.SellProduct(second, QStringLiteral("104"), QStringLiteral("1")));
    }

    clsTable::POReceiptValues Receipt(qint64 line, qint64 now, Money cost, qint64 status) const {
        const auto stored = File()->Query(
            QStringLiteral("SELECT ProductID, PurchaseOrderID, StatusID, UnitsOrdered, "
                           "UnitsReceived FROM [Purchase Order Details] WHERE POrderDetailID = ?"),
            {line});
        clsTable::POReceiptValues receipt;
        receipt.supplierID = 4;
        receipt.poDetailID = line;
        receipt.productID = stored.Field(0).toInteger();
        receipt.purchaseOrderID = stored.Field(1).toInteger();
        receipt.statusBefore = stored.Field(2).toInteger();
        receipt.unitsOrdered = stored.Field(3).toInteger();
        receipt.receivedBefore = stored.Field(4).toInteger();
        receipt.receivedNow = now;
        receipt.cost = cost;
        receipt.costEdited = true;
        receipt.statusID = status;
        receipt.backOrdered = status == 3;
        receipt.backOrderID = status == 3 ? receipt.purchaseOrderID : 0;
        return receipt;
    }
    qint64 LineOf(const QString& order, int product) const {
        return Number(QStringLiteral("SELECT POrderDetailID FROM [Purchase Order Details] WHERE "
                                     "PurchaseOrderID = ? AND ProductID = ?"),
                      {order.toLongLong(), product});
    }

    void OrderAndReceive() {
        QString order;
        ASSERT_TRUE(m_data.AddPurchaseOrder(QStringLiteral("4"), QStringLiteral("8.25"),
                                            QStringLiteral("Restock"), QString(), order));
        ASSERT_TRUE(
            m_data.AutoOrder(order, QStringLiteral("4"), false, QStringLiteral("0"), false));
        // The line dialog with the product's cost left as it stands.
        for (const auto& [product, units] : {std::pair{104, 12}, {105, 6}}) {
            clsTable::POLineValues line;
            line.statusID = 2;
            line.productID = product;
            line.purchaseOrderID = order.toLongLong();
            line.unitsOrdered = units;
            line.cost = m_data.ProductOrderFiguresOf(product)->cost.value();
            ASSERT_TRUE(m_data.AddPOLine(line));
        }
        AcceptedAverages averages;
        const auto at = [](const char* cost) { return Money::FromText(QLatin1String(cost)); };
        ASSERT_TRUE(m_data.ReceivePOLine(Receipt(LineOf(order, 101), 20, at("0.0533"), 4)));
        ASSERT_TRUE(m_data.ReceivePOLine(Receipt(LineOf(order, 102), 600, at("0.0037"), 3)));
        ASSERT_TRUE(m_data.ReceivePOLine(Receipt(LineOf(order, 102), 400, at("0.0033"), 4)));
        ASSERT_TRUE(m_data.ReceivePOLine(Receipt(LineOf(order, 103), 3, at("99999.9999"), 4)));
        ASSERT_TRUE(m_data.UnreceivePOLine(Receipt(LineOf(order, 103), 0, at("99999.9999"), 2)));
        ASSERT_TRUE(m_data.ReceivePOLine(Receipt(LineOf(order, 103), 2, at("99999.9999"), 3)));
        ASSERT_TRUE(m_data.ReceivePOLine(Receipt(LineOf(order, 105), 6, at("12.7333"), 4)));
    }

    void ImportLinesOfATextFile() {
        QString order;
        ASSERT_TRUE(m_data.AddPurchaseOrder(QStringLiteral("4"), QStringLiteral("10"),
                                            QStringLiteral("From a list"), QString(), order));
        const QString path = m_folder + QStringLiteral("/lines.csv");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("105,%1,6,12.733333333333334\n101,%1,1000,0.09333333333333334\n"
                                  "103,%1,1,99999.9999\n104,%1,3,1.005\n")
                       .arg(order)
                       .toUtf8());
        file.close();
        InputLayout layout;
        layout.RecType = QStringLiteral("VARIABLE");
        layout.Delim = QStringLiteral(",");
        for (const char* field : {"ProductID", "PurchaseOrderID", "UnitsOrdered", "Cost"})
            layout.Fields.push_back({QLatin1String(field), {}, {}, 0, QLatin1String(field)});
        layout.NumFields = 4;
        TableInfo lines = Tables[kPurchaseOrderDetails];
        QString error;
        ASSERT_TRUE(m_data.ImportTextFile(0, false, lines, m_folder, QStringLiteral("lines.csv"),
                                          layout, error, false, false))
            << qPrintable(error);
    }

    ReportRig& m_rig;
    QString m_folder;
    BareForm m_form;
    clsTable m_data;
};

// A figure as a line prints it: an amount or unit figure after "$" ("-$3.00"), or a count.
std::optional<Money> MoneyOf(const QString& token) {
    const bool negative = token.startsWith(u'-');
    const QString unsigned_ = negative ? token.mid(1) : token;
    if (!unsigned_.startsWith(u'$') || !korv::IsNumeric(unsigned_.mid(1)))
        return std::nullopt;
    const Money value = Money::FromText(unsigned_.mid(1));
    return negative ? -value : value;
}
std::optional<qint64> CountOf(const QString& token) {
    bool whole = false;
    const qint64 count = token.toLongLong(&whole);
    return whole ? std::optional(count) : std::nullopt;
}

// What a report prints at the end of its body lines: its last columns, as headed, one figure
// each, and what each figure is on a line that prints them all: "q" a quantity, "u" the unit
// figure the quantity is charged at, "a" their amount, "f" another unit figure, "d" and "p"
// an amount and the part of it paid, "b" the balance left. Columns without a letter may print
// anything.
struct Columns {
    QStringList headings;
    QString roles;
};

Columns ColumnsOf(const char* headed) {
    Columns columns;
    for (const QString& column : QString::fromLatin1(headed).split(u'|', Qt::SkipEmptyParts)) {
        columns.headings << column.section(u':', 0, 0);
        columns.roles += column.contains(u':') ? column.section(u':', 1).at(0) : QChar(u'.');
    }
    return columns;
}

// One body line read by its columns: none when a figure is not of its column's kind.
std::optional<std::map<QChar, Money>> FiguresOfLine(const QString& line, const Columns& columns) {
    const QStringList tokens = line.simplified().split(u' ');
    const qsizetype first = tokens.size() - columns.roles.size();
    if (first < 0)
        return std::nullopt;
    std::map<QChar, Money> figures;
    for (qsizetype i = 0; i < columns.roles.size(); ++i) {
        const QChar role = columns.roles[i];
        const QString& token = tokens[first + i];
        if (role == u'.')
            continue;
        if (role == u'q') {
            const auto count = CountOf(token);
            if (!count)
                return std::nullopt;
            figures[role] = Money::FromWhole(*count);
        } else if (const auto money = MoneyOf(token)) {
            figures[role] = *money;
        } else {
            return std::nullopt;
        }
    }
    return figures;
}

struct LineCheck {
    int lines = 0;
    QStringList wrong;
};

// Every body line that prints its columns' figures: the amount is the quantity times the unit
// figure to the cent, the balance the amount less the part paid, and every unit figure is one
// the file holds, to its places.
LineCheck CheckLines(const QStringList& saved, const Columns& columns,
                     const std::set<QString>& heldUnitFigures) {
    LineCheck check;
    for (const QString& line : saved) {
        const auto figures = FiguresOfLine(line, columns);
        if (!figures)
            continue;
        ++check.lines;
        const auto has = [&](char role) { return figures->count(QChar(role)) > 0; };
        const auto figure = [&](char role) { return figures->at(QChar(role)); };
        bool right = true;
        if (has('a'))
            right &= figure('a') == figure('q').MultipliedBy(figure('u')).RoundedToCents();
        if (has('b'))
            right &= figure('b') == figure('d') - figure('p');
        for (const char unit : {'u', 'f'})
            if (has(unit))
                right &= heldUnitFigures.count(korv::FormatRate(figure(unit), u"$")) > 0;
        if (!right)
            check.wrong << line.simplified();
    }
    return check;
}

// Every unit figure the file holds, as a report prints it to its places.
std::set<QString> HeldUnitFigures(db::Connection& file) {
    std::set<QString> held;
    const db::Recordset rows = file.Query(
        QStringLiteral("SELECT Cost FROM [Products] UNION SELECT UnitPrice FROM [Products] "
                       "UNION SELECT Cost FROM [Sales Order Details] UNION SELECT UnitPrice FROM "
                       "[Sales Order Details] UNION SELECT Cost FROM [Purchase Order Details] "
                       "UNION SELECT Cost FROM [Stock]"));
    for (int row = 0; row < rows.RecordCount(); ++row)
        held.insert(korv::FormatRate(rows.Row(row)[0].toMoney(), u"$"));
    return held;
}

// Each report with the ids it is run for and the columns its body lines end with.
struct ReportCheck {
    qint16 report;
    QStringList Ids::*ids; // none: the report takes no id
    const char* columns;   // "": no line of figures
};

const std::vector<ReportCheck>& EveryReport() {
    const char* saleLines = "Quantity:q|Unit Price:u|Line Total:a";
    const char* orderLines = "Quantity:q|Received|Initial Cost:u|Line Total:a";
    const char* receipts = "Received:q|Cost:u|Line Total:a";
    const char* balances = "Due Amount:d|Paid:p|Balance:b";
    const char* orderedLines = "Quantity:q|Cost:u|Line Total:a";
    const char* soldLines = "Unit Price:u|Units Sold:q|Line Total:a";
    const char* stockLines = "Cost:f|Units Added/Taken out";
    static const std::vector<ReportCheck> reports = {
        {0, &Ids::customers, saleLines},
        {1, &Ids::customers, ""},
        {2, nullptr, ""},
        {3, nullptr, ""},
        {4, nullptr, ""},
        {5, &Ids::orders, saleLines},
        {6, nullptr, ""},
        {7, nullptr, orderLines},
        {8, &Ids::products, stockLines},
        {9, nullptr, soldLines},
        {10, nullptr, stockLines},
        {11, nullptr, orderLines},
        {12, nullptr, soldLines},
        {13, nullptr, "Unit Price:f|Units on Order|Units in Stock"},
        {14, &Ids::purchaseOrders, orderedLines},
        {15, &Ids::purchaseOrders, orderedLines},
        {16, nullptr, orderLines},
        {17, &Ids::purchaseOrders, receipts},
        {18, nullptr, receipts},
        {19, &Ids::orders, "Quantity:q|Cost:f|Discount(%)|Unit Price:u|Line Total:a"},
        {20, &Ids::orders, ""},
        {21, nullptr, balances},
        {22, nullptr, balances},
        {23, nullptr, saleLines},
        {24, &Ids::employees, ""},
        {25, nullptr, saleLines},
    };
    return reports;
}

// The line of column headings: the one that ends with the columns' headings.
bool HeadsItsColumns(const QStringList& saved, const Columns& columns) {
    const QString headings = columns.headings.join(u' ');
    return std::any_of(saved.begin(), saved.end(),
                       [&](const QString& line) { return line.simplified().endsWith(headings); });
}

} // namespace

TEST(FourPlaceFigures, EveryReportAddsUpLineByLineAndFooterByFooter) {
    ReportRig rig;
    FourPlaceShop shop(rig);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(rig.messages.messages.empty()) << rig.messages.Last().toStdString();
    const Ids ids = shop.ReportIds();
    const std::set<QString> held = HeldUnitFigures(*rig.inventory.Open());
    const QString from = korv::FormatDay(korv::Now().date().addDays(-30));
    const QString to = korv::FormatDay(korv::Now().date());
    ASSERT_EQ(EveryReport().size(), std::size_t(26));
    for (const ReportCheck& check : EveryReport()) {
        const QStringList runFor = check.ids ? ids.*check.ids : QStringList{QString()};
        const Columns columns = ColumnsOf(check.columns);
        int printed = 0;
        int lines = 0;
        for (const QString& id : runFor) {
            SCOPED_TRACE(
                QStringLiteral("report %1 for '%2'").arg(check.report).arg(id).toStdString());
            rig.messages.messages.clear();
            rig.reports.RunBuilder(check.report, id, from, to);
            for (const QString& message : rig.messages.Texts())
                EXPECT_EQ(message, u"There are no records matching the selected criteria.");
            if (rig.rig.state.PageCount() == 0)
                continue;
            ++printed;
            const QStringList saved = SavedReport(rig);
            if (!columns.roles.isEmpty()) {
                EXPECT_TRUE(HeadsItsColumns(saved, columns))
                    << "no heading ending \"" << columns.headings.join(u' ').toStdString()
                    << "\" in\n"
                    << saved.join(u'\n').toStdString();
                const LineCheck lineCheck = CheckLines(saved, columns, held);
                lines += lineCheck.lines;
                EXPECT_TRUE(lineCheck.wrong.isEmpty())
                    << "lines that do not add up as printed:\n"
                    << lineCheck.wrong.join(u'\n').toStdString() << "\nin\n"
                    << saved.join(u'\n').toStdString();
            }
            ExpectReportFootersAddUp(saved, check.report);
        }
        EXPECT_GT(printed, 0) << "report " << check.report << " printed nothing";
        if (!columns.roles.isEmpty()) {
            EXPECT_GT(lines, 0) << "report " << check.report << " printed no line of figures";
        }
    }
}
